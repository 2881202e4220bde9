#pragma once
// Numerical helpers of the member design.
#include <string>

namespace zelk::design {

// The value that stands for "no solution" in the member design.
inline constexpr double QuarticNoRoot = 9999;

// Newton's method on a x^4 + b x^3 + c x^2 + d x + e from the start value x.
// Stops when a step moves x by less than 0.0001 relative to x and gives the
// value before that step; gives 9999 after 301 steps without convergence, and
// also when a step cannot be taken (zero derivative, zero iterate, a value
// that is not finite).
void QuarticSolve(double a, double b, double c, double d, double e, double& x);

}  // namespace zelk::design
