#pragma once
// Options of the check-ratio plot of the section design: which ratios are
// written over the model view, from which ratio a member counts as a warning,
// and the number format of the written values. Every field starts at 0; the
// settings file keeps only the warning level and sets both plot switches on.
#include <algorithm>
#include <cstdint>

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

// The ratio plotted for `checkCase` from the long-term and the two short-term
// ratios of one component (bending or shear).
inline float PlottedCheckRatio(int16_t checkCase, float longTerm, float shortX, float shortY) {
  switch (checkCase) {
    case 0: return longTerm;
    case 1: return shortX;
    case 2: return shortY;
    case 3: return std::max(shortX, shortY);
    default: return std::max({longTerm, shortX, shortY});
  }
}

}  // namespace zelk::design
