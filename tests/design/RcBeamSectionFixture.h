#pragma once

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "support/ModelInvariants.h"

namespace zelk::design {

// The RC beam the design tests share: 300 x 600, Fc 21, dt 60, main bars D19
// of SD295 and two legs of D10 stirrups of SD345: grades of their own, so
// that a check taking the one for the other reads another value. Bar counts
// and pitch are left to each test.
inline DesignSectionRecord RcBeamSection300x600(const char* symbol) {
  DesignSectionRecord g{};
  g.Symbol = symbol;
  g.MemberKind = KindRcBeam;
  g.ConcreteKind = 1;
  g.ConcreteFc = "21";
  g.RcWidth = "300";
  g.RcDepth = "600";
  g.RcDt = "60";
  g.MainBarGrade = 4;
  g.MainBarDiameter = 19;
  g.ShearBarGrade = 5;
  g.ShearBarDiameter = 10;
  g.ShearBarCountY = 2;
  return g;
}

// Layout 3 with the long-term case 1 and the short-term cases 2 to 5
// (X+, X-, Y+, Y-).
inline void LayoutThreeCasesSet() {
  DesignControl.DesignCaseLayout = 3;
  DesignControl.LongTermCase = 1;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseXMinus = 3;
  DesignControl.CaseYPlus = 4;
  DesignControl.CaseYMinus = 5;
}

// The start the design walks share: a new model, results in kN and
// coordinates in m, the default conditions and materials, layout 3.
inline void DesignWalkStart() {
  testsupport::StartNewModel();
  model::ResultForceToNewton = 1000;
  model::CoordToMm = 1000;
  DesignControlDefaultsSet();
  DesignMaterialDefaultsSet();
  LayoutThreeCasesSet();
}

// Design mode, layout 2 with the long-term case 1 and the horizontal parts
// 2 (X) and 3 (Y), pages of 130, every member listed as it is designed.
inline void DesignModeLayoutTwoSet() {
  DesignControl.DesignMethod = 0;
  DesignControl.DesignCaseLayout = 2;
  DesignControl.LongTermCase = 1;
  DesignControl.CaseXPlus = 2;
  DesignControl.CaseYPlus = 3;
  DesignControl.ListingLinesPerPage = 0;
  DesignControl.MembersPerSymbol = 0;
}

// Stress work files STRA1.WOK, STRA2.WOK, ... of the beams 7, 8, ... (nodes
// 2m + 1 and 2m + 2): for each case and beam its end moment M (-M at the I
// end, M at the J end), shear Q and centre moment. `file` names a file of
// the data folder.
using BeamCase = std::vector<std::array<double, 3>>;
inline void BeamStressFilesWrite(const std::function<std::string(const std::string&)>& file,
                                 const std::vector<BeamCase>& cases) {
  for (std::size_t k = 0; k < cases.size(); ++k) {
    std::ofstream out(file("STRA" + std::to_string(k + 1) + ".WOK"), std::ios::binary);
    for (std::size_t m = 0; m < cases[k].size(); ++m) {
      const double M = cases[k][m][0], Q = cases[k][m][1], Mc = cases[k][m][2];
      out << 7 + m << ",0," << 2 * m + 1 << ",0,0," << Q << ",0," << -M << ",0," << Mc << "\r\n"
          << 2 * m + 2 << ",0,0," << -Q << ",0," << M << ",0,0\r\n"
          << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
    }
  }
}

}  // namespace zelk::design
