#pragma once
// The diagram print settings as the program starts them.
#include "model/PrintSettings.h"

namespace zelk::output::test {

inline void PrintDefaults() {
  auto& p = PrintSettings;
  p = PrintSettingsRecord{};
  p.PrintLineWidthModel = "自動";
  p.PrintLineWidthDiagram = "自動";
  p.PrintMarginLeft = 15;
  p.PrintMarginRight = 10;
  p.PrintMarginTop = 10;
  p.PrintMarginBottom = 0;
  p.PrintZoneX = p.PrintZonesAcross = p.PrintZoneY = p.PrintZonesDown = 1;
  p.PrintZoneMarginLeft = 15;
  p.PrintZoneMarginBottom = 20;
  p.PrintCharScale = 1;
}

}  // namespace zelk::output::test
