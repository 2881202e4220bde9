#pragma once
// Options of the check-ratio plot of the section design: which ratios are
// written over the model view, from which ratio a member counts as a warning,
// and the number format of the written values. Every field starts at 0; the
// settings file keeps only the warning level and sets both plot switches on.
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

}  // namespace zelk::design
