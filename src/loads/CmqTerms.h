#pragma once
// Fixed-end terms ("CMQ") of member loads: the end moments C of the member
// clamped at both ends, the midspan moment M0 of the same span simply
// supported, and the end shears Q, per component of the load along the
// member's local axes, gathered in one vector of 18 terms. The node weights and
// the floor-load distributions build on them, so they must match the beam
// tables exactly.
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/MemberLoadTypes.h"

namespace zelk::loads {

// Shape code of each user member-load type 0..15, as the table of types
// gives it (entries 16..20 stay 0). Filled by CmqTablesInit; they start with
// the same values, so a computation run before start-up (a test, the engine)
// never meets empty tables.
inline constexpr std::array<int32_t, 21> kCmqLoadTypes = [] {
  std::array<int32_t, 21> shapes{};
  for (std::size_t t = 0; t < model::MemberLoadTypes.size(); ++t) shapes[t] = model::MemberLoadTypes[t].cmqShape;
  return shapes;
}();
inline std::array<int32_t, 21> CmqLoadTypeMap = kCmqLoadTypes;
// Internal direction of each user direction 1..9: 0, 1, 2 local x, y, z;
// 10, 11, 12 global X, Y, Z.
inline constexpr std::array<int32_t, 21> kCmqDirections{0, 0, 1, 2, 10, 11, 12, 10, 11, 12, 0,
                                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline std::array<int32_t, 21> CmqDirectionMap = kCmqDirections;

// Terms 1..18 (element 0 unused):
//  1 iQx  2 iQy  3 iQz  4 -  5 iMy  6 iMz
//  7 jQx  8 jQy  9 jQz 10 - 11 jMy 12 jMz
// 13 Moy 14 Moz 15, 16 -  17, 18 end shears of a negative shape, negated.
using CmqTermVector = std::array<double, 19>;
// Rows and columns 1..3: row k is local axis k (1 x, 2 y, 3 z) in global
// components; the same layout as the member local-axis matrix of the view.
using CmqAxisMatrix = std::array<std::array<double, 4>, 4>;
// Components of the load value along local x, y, z (elements 0..2).
using CmqComponents = std::array<double, 3>;

// The five values of one load component; each building block adds into them.
// A positive load gives Ci >= 0, Cj <= 0, Qi + Qj the total load and M0 the
// positive simple-beam midspan moment.
struct CmqEndValues {
  double Ci = 0;
  double M0 = 0;
  double Cj = 0;
  double Qi = 0;
  double Qj = 0;
};

// Fills CmqLoadTypeMap and CmqDirectionMap. Called once at start-up.
void CmqTablesInit();

// One member load reduced to its terms. L the member length; direction an
// internal direction code; w the load value; shape a signed internal shape code
// (a negative code fills only terms 17 and 18); a1..a4 the shape's parameters;
// axes consulted only for a global direction; components receives the load
// value's local components. Nothing is rejected: a zero length, shape or value
// gives zeros.
void CmqTermsCalc(CmqTermVector& terms, double L, int32_t direction, double w, int32_t shape, double a1,
                  double a2, double a3, double a4, const CmqAxisMatrix& axes, CmqComponents& components);

// The end terms 1..12 rotated into global axes with their sign reversed (the
// reactions of the end nodes on the clamped member); terms 13..18 copied.
void CmqTermsToGlobal(CmqTermVector& global, const CmqTermVector& local, const CmqAxisMatrix& axes);

// A force p at distance a from end i.
void CmqPointLoad(double L, double p, double a, CmqEndValues& v);
// A load varying linearly from q1 at distance a from end i to q2 at distance b
// from end j; a segment shorter than 0.00001 of the span adds nothing.
void CmqLinearSegment(double L, double q1, double q2, double a, double b, CmqEndValues& v);
// A block of height w * r from distance s after end i to distance e before end
// j, rising over length t at its start and falling over length t at its end.
void CmqRampedBlock(double L, double w, double r, double s, double t, double e, CmqEndValues& v);

}  // namespace zelk::loads
