/*
 * Tests the three coordinates separately, with the finite check first so that infinity or NaN is
 * never formatted as text.
 */
#include "model/NodeCoordinates.h"

#include <cmath>

#include "model/NumberRule.h"
#include "model/TextUtil.h"

namespace zelk::model {

namespace {

bool Held(double v) {
  return std::isfinite(v) && NumberTextJudge(SignificantFormat(v), RealNumber).fault == NumberFault::None;
}

}  // namespace

bool NodeCoordinatesHeld(double x, double y, double z) { return Held(x) && Held(y) && Held(z); }

}  // namespace zelk::model
