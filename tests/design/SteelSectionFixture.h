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
inline DesignSectionRecord& SteelHSection(int32_t row, const char* symbol, DesignKindCode kind, const char* H, const char* B,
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
  return SteelHSection(row, symbol, KindSteelBeam, "400", "200", "8", "13");
}
inline DesignSectionRecord& SteelColumnH300(int32_t row, const char* symbol) {
  return SteelHSection(row, symbol, KindSteelColumn, "300", "300", "10", "15");
}

// The SRC column section the design tests share: the H-300 x 300 x 10 x 15
// in 600 x 600 (dt 60, Fc 21), 4 + 4 main bars D22 SD295, stirrups D10
// SD295 of 2 + 2 legs at 100, b' 150 and compression flange 300 x 15 both
// ways.
inline DesignSectionRecord& SrcColumnSection(int32_t row, const char* symbol) {
  DesignSectionRecord& s = SteelHSection(row, symbol, KindSrcColumn, "300", "300", "10", "15");
  s.RcShape = 1;
  s.RcWidth = s.RcDepth = "600";
  s.RcDt = "60";
  s.ConcreteKind = 1;
  s.ConcreteFc = "21";
  s.MainBarGrade = 4;
  s.MainBarDiameter = 22;
  s.MainBarCount1 = s.MainBarCount2 = 4;
  s.ShearBarGrade = 4;
  s.ShearBarDiameter = 10;
  s.ShearBarCountX = s.ShearBarCountY = 2;
  s.ShearBarPitch = "100";
  s.BPrimeX = s.BPrimeY = "150";
  s.SrcFlangeAreaX = s.SrcFlangeAreaY = "4500";
  return s;
}

}  // namespace zelk::design
