#pragma once
// The bounds on the terms of an RC or SRC allowable shear, and the check
// ratio of a shear carried by hoops, held once for every kind that forms one:
// a shear-span factor a column may raise less than a beam, a hoop ratio
// credited no further than the standard allows, whatever the hoops given.
#include <cstdint>
#include <string>

namespace zelk::design {

// What the member is to its shear-span factor.
enum class ShearSpan { Beam, Column };
// The most a shear-span factor may raise the concrete's allowable shear.
inline constexpr double BeamShearSpanMost = 2.0, ColumnShearSpanMost = 1.5;

// alpha = 4 / (M / (Q d) + 1), M (N mm), Q (N) and d (mm) as magnitudes:
// 1 where Q d is 0, never below 1, never above the member's bound.
double ShearSpanFactor(double M, double Q, double d, ShearSpan member);

// The most hoop ratio an allowable shear credits: 0.6 % for a long-term
// (term 1) allowable, 1.2 % for a short-term one (term 2).
double HoopRatioMost(int32_t term);

// The ratio of hoops of `legsArea` (mm2, all legs of one set) at `pitch`
// (mm) across a width b (mm): 0 where either is missing.
double HoopRatioGiven(double legsArea, double b, double pitch);

// The check ratio of a shear QD that hoops carry: QD over the allowable QA
// at the given ratio (credited up to its bound by the caller), and no less
// than the least ratio over the given one (too few hoops fail however small
// the shear). QD and QA in one unit.
double HoopShearCheckRatio(double QD, double QA, double pwLeast, double pwGiven);

// A design whose required hoop ratio exceeds the bound `pwMost`: no hoops
// carry it, so the position has no pitch ("…算定できません").
std::string HoopRatioBeyondNote(double pwMost);

}  // namespace zelk::design
