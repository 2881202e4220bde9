#pragma once

#include <cmath>

#include "design/SteelSections.h"
#include "model/DesignTables.h"

namespace zelk::design {

// The steel H sections the design tests share, SS400 (F 235) for flange and
// web, written into working row `row` with their properties from the
// dimensions and the critical slenderness Λ = π √(205000 / (0.6 F)):
// a beam H-400 x 200 x 8 x 13 (kind 3) and a column H-300 x 300 x 10 x 15
// (kind 4), both bent about the strong axis (shape 5).
inline DesignSectionRecord& SteelHSection(int32_t row, const char* symbol, int32_t kind, const char* H, const char* B,
                                          const char* t1, const char* t2) {
  DesignSectionRecord& r = WorkDesignSections.at(static_cast<std::size_t>(row));
  r = DesignSectionRecord{};
  r.Symbol = symbol;
  r.MemberKind = kind;
  r.FlangeSteelGrade = "1";
  r.WebSteelGrade = "1";
  r.ShapeX = 5;
  r.ShapeXH = H;
  r.ShapeXB = B;
  r.ShapeXT1 = t1;
  r.ShapeXT2 = t2;
  SteelSectionProperties(row);
  r.CriticalSlenderness = 3.14159265358979 * std::sqrt(205000 / (0.6 * 235));
  return r;
}
inline DesignSectionRecord& SteelBeamH400(int32_t row, const char* symbol) {
  return SteelHSection(row, symbol, 3, "400", "200", "8", "13");
}
inline DesignSectionRecord& SteelColumnH300(int32_t row, const char* symbol) {
  return SteelHSection(row, symbol, 4, "300", "300", "10", "15");
}

}  // namespace zelk::design
