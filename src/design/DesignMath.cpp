#include "design/DesignMath.h"

#include <cmath>

namespace zelk::design {

void QuarticSolve(double a, double b, double c, double d, double e, double& x) {
  for (int step = 1;; ++step) {
    const double f = (((a * x + b) * x + c) * x + d) * x + e;
    const double slope = ((4 * a * x + 3 * b) * x + 2 * c) * x + d;
    // A zero slope or iterate has no Newton step or relative test: no root.
    if (slope == 0 || x == 0 || !std::isfinite(x)) {
      x = QuarticNoRoot;
      return;
    }
    const double next = x - f / slope;
    if (std::fabs((next - x) / x) < 0.0001) return;
    x = next;
    if (step > 300) {
      x = QuarticNoRoot;
      return;
    }
  }
}

}  // namespace zelk::design
