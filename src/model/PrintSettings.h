#pragma once
// The print settings record of printed drawings: page margins and zones,
// scale, line widths, colour, comment line and label scale, and the paper of
// the current printer. The printer condition dialog edits it; the view reads
// the colour switch, the widths, the comment switches and the character
// scale. It lives until the program ends; of it only the character scale is
// kept in the settings file.
#include <cstdint>
#include <string>

namespace zelk::output {

struct PrintSettingsRecord {
  std::string PrintSettingText1;            // reserved
  std::string PrintSettingText2;            // reserved
  int16_t PrintSettingSpare1 = 0;           // reserved
  int16_t PrintSettingSpare2 = 1;           // reserved
  int16_t PrintEjectEachZone = 0;           // 1 end the sheet after every zone
  int16_t PrintCommentHidden = 0;           // 1 no comment line
  int16_t PrintInColour = 0;                // 0 black and white, 1 colour
  std::string PrintLineWidthModel;          // "自動" or "1".."10" device pixels
  std::string PrintLineWidthDiagram;
  int16_t PrintMarginLeft = 0;              // sheet margins, millimetres
  int16_t PrintMarginRight = 0;
  int16_t PrintMarginTop = 0;
  int16_t PrintMarginBottom = 0;
  int16_t PrintZoneX = 0;                   // current zone column (1 the left)
  int16_t PrintZonesAcross = 0;
  int16_t PrintZoneY = 0;                   // current zone row (1 the bottom)
  int16_t PrintZonesDown = 0;
  int16_t PrintZoneMarginLeft = 0;          // margins inside a zone, millimetres
  int16_t PrintZoneMarginBottom = 0;
  int16_t PrintConsiderMinimum = 0;         // the extent takes in the smallest X, Y, Z point
  float PrintScaleValue = 0;                // n of 1:n typed, 0 the largest fitting
  float PrintMaxScale = 0;                  // largest fitting n last shown
  std::string PrintComment;
  int16_t PrintLoadCaseComment = 0;         // the comment names the load definition or case
  float PrintCharScale = 0;                 // character scale of printed labels, 0 none
  float PrinterPaperWidth = 0;              // printable area of the current printer, cm
  float PrinterPaperHeight = 0;
  std::string PrinterPaperName;             // "横A4" …
  int32_t PrinterRetryCount = 0;            // paper readings in a row that gave no size
};
inline PrintSettingsRecord PrintSettings;

}  // namespace zelk::output
