#pragma once
// Options of the check-ratio plot of the section design: which ratios are
// written over the model view, from which ratio a member counts as a warning,
// and the number format of the written values. Every field starts at 0; the
// settings file keeps only the warning level and sets both plot switches on.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace zelk::design {

struct CheckRatioPlotSettingsRecord {
  int16_t CheckRatioCase = 0;           // 0 L, 1 SX, 2 SY, 3 S, 4 LS
  int16_t CheckRatioShowM = 0;          // 1: bending ratios written
  int16_t CheckRatioShowQ = 0;          // 1: shear ratios written
  float CheckRatioWarningLevel = 0;     // ratios from here up to 1 drawn as warnings
  int16_t CheckRatioSelectedOnly = 0;   // non-zero: only the designated members
  int16_t CheckRatioIntegerDigits = 0;
  int16_t CheckRatioFractionDigits = 0;
};
inline CheckRatioPlotSettingsRecord CheckRatioPlotSettings;

// The digits the plot formats with: 1 and 2 when both counts are 0.
inline void CheckRatioDigits(const CheckRatioPlotSettingsRecord& s, int& integer, int& fraction) {
  integer = s.CheckRatioIntegerDigits;
  fraction = s.CheckRatioFractionDigits;
  if (integer == 0 && fraction == 0) {
    integer = 1;
    fraction = 2;
  }
}

// The bending and the shear ratio plotted for `checkCase` from a member's six
// ratios of the check-ratio file (bending and shear of L, SX, SY in turn):
// those of its term, the larger short-term pair for S, the largest of all
// three for LS. A case outside 0..4 plots nothing: -1, as a member without a
// line.
inline std::pair<float, float> PlottedPair(int16_t checkCase, const std::array<float, 6>& r) {
  switch (checkCase) {
    case 0: return {r[0], r[1]};
    case 1: return {r[2], r[3]};
    case 2: return {r[4], r[5]};
    case 3: return {std::max(r[2], r[4]), std::max(r[3], r[5])};
    case 4: return {std::max({r[0], r[2], r[4]}), std::max({r[1], r[3], r[5]})};
    default: return {-1.0f, -1.0f};
  }
}

}  // namespace zelk::design
