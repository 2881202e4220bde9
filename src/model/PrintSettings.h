#pragma once
// The print settings record: page margins and zones, line widths, colour,
// comment block and label scale of printed drawings. The print dialog edits
// it; the view reads the colour switch, the widths and the character scale.
#include <cstdint>
#include <string>

namespace zelk::output {

struct PrintSettingsRecord {
  int16_t PrintEjectEachZone = 0;
  int16_t PrintCommentHidden = 0;
  int16_t PrintInColour = 0;                // 0 black and white, 1 colour
  std::string PrintLineWidthModel;          // "自動" or a number
  std::string PrintLineWidthDiagram;
  double PrintScaleValue = 0;
  double PrintMaxScale = 0;
  double PrintMarginLeft = 0;               // millimetres
  double PrintMarginRight = 0;
  double PrintMarginTop = 0;
  double PrintMarginBottom = 0;
  int16_t PrintZoneX = 0;
  int16_t PrintZonesAcross = 0;
  int16_t PrintZoneY = 0;
  int16_t PrintZonesDown = 0;
  double PrintZoneMarginLeft = 0;
  double PrintZoneMarginBottom = 0;
  int16_t PrintConsiderMinimum = 0;
  std::string PrintComment;
  int16_t PrintLoadCaseComment = 0;
  float PrintCharScale = 0;                 // character scale of printed labels, 0 none
};
inline PrintSettingsRecord PrintSettings;

}  // namespace zelk::output
