#pragma once
// The codes the switches of a load definition take: forced displacements
// and temperature loads 0 (left out) or 1 (taken); the members' self weight
// 0 (none), 1 along −Z, 2 along +X, 3 along +Y. A code outside them would be
// a switch the analysis takes as off without a word: the table and the run
// refuse it by these same rules.
#include "model/NumberRule.h"

namespace zelk::model {

inline constexpr NumberRule ForcedDisplacementCodes = IntegerCode(0, 1);
inline constexpr NumberRule TemperatureLoadCodes = IntegerCode(0, 1);
inline constexpr NumberRule SelfWeightCodes = IntegerCode(0, 3);

}  // namespace zelk::model
