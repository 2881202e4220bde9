#pragma once

#include "model/DesignTables.h"

namespace zelk::design {

// The RC beam the design tests share: 300 x 600, Fc 21, dt 60, main bars D19
// and two legs of D10 stirrups, both of bar grade 4. Bar counts and pitch are
// left to each test.
inline DesignSectionRecord RcBeamSection300x600(const char* symbol) {
  DesignSectionRecord g{};
  g.Symbol = symbol;
  g.MemberKind = 1;
  g.ConcreteKind = 1;
  g.ConcreteFc = "21";
  g.RcWidth = "300";
  g.RcDepth = "600";
  g.RcDt = "60";
  g.MainBarGrade = 4;
  g.MainBarDiameter = 19;
  g.ShearBarGrade = 4;
  g.ShearBarDiameter = 10;
  g.ShearBarCountY = 2;
  return g;
}

}  // namespace zelk::design
