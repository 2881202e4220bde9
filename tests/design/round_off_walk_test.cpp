// A force the analysis leaves as round-off is no force: every RC kind, every
// force component, at 0, at +-1e-15 and at +-1e-12 of what the section
// carries, gives the same listing, check ratios and run window as at 0.
//
// Inventory:
// - kinds: RC beam (G1, member 11), RC column (C1, member 5), SRC beam (SG1,
//   member 9), SRC column (SC1, member 1), the tube columns encased (61,
//   member 2), filled and encased (62, member 3), filled (63, member 4);
// - components: the axial force N, the shears along X and Y, the torsion,
//   the moments about X and Y, each in place of the member's own value
//   while the others carry real forces (a column its axial force, as the
//   gravity portal whose column top read -1.464167E-15 kN m);
// - what the section carries, as written here: its concrete's Fc over its
//   outline's area (forces) and section modulus about the axis (moments; the
//   torsion the smaller one), the tube's outline for the filled tube.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "design/DesignRunWindow.h"
#include "design/ListingFileLines.h"
#include "design/SectionDesignRun.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "support/DesignRunModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

using Forces = testsupport::DesignRunEndForces;

enum Component { N, Q1, Q2, T, M1, M2 };
constexpr Component Components[] = {N, Q1, Q2, T, M1, M2};

double& Of(Forces& f, Component k) {
  switch (k) {
    case N: return f.N;
    case Q1: return f.Q1;
    case Q2: return f.Q2;
    case T: return f.T;
    case M1: return f.M1;
    default: return f.M2;
  }
}

// A member of the walk: its section's outline B x D (mm; a circle of
// diameter B when D is 0), its Fc, and its real forces.
struct Loaded {
  int32_t member;
  double B, D, Fc;
  Forces forces;
};

// kN and kN m, as the model's result units.
double Carried(const Loaded& l, Component k) {
  const double area = l.D > 0 ? l.B * l.D : 3.14159265358979 * l.B * l.B / 4;
  const double aboutX = l.D > 0 ? l.B * l.D * l.D / 6 : 3.14159265358979 * l.B * l.B * l.B / 32;
  const double aboutY = l.D > 0 ? l.D * l.B * l.B / 6 : aboutX;
  switch (k) {
    case N:
    case Q1:
    case Q2: return l.Fc * area / 1e3;
    case T: return l.Fc * std::min(aboutX, aboutY) / 1e6;
    case M1: return l.Fc * aboutX / 1e6;
    default: return l.Fc * aboutY / 1e6;
  }
}

class RoundOffWalk : public ::testing::Test {
 protected:
  void TearDown() override { testsupport::DesignRunModelRelease(); }

  // What a run gives to compare: the listing, the check-ratio file and the
  // run window, with component k of every loaded member at `share` of what
  // its section carries (0: exactly 0).
  std::vector<std::string> Run(const std::vector<Loaded>& loaded, Component k, double share) {
    std::map<int32_t, Forces> forces;
    for (const Loaded& l : loaded) {
      Forces f = l.forces;
      Of(f, k) = share * Carried(l, k);
      forces[l.member] = f;
    }
    testsupport::DesignRunModelRelease();
    testsupport::DesignRunModelBuild(folder_.File("model.dat"), forces, {});
    testsupport::TubeUserSection(5, "CE1", KindEncasedTube, 4);
    testsupport::TubeUserSection(6, "CFE1", KindFilledEncasedTube, 3);
    testsupport::TubeUserSection(7, "CF1", KindFilledTube, 4);
    DesignControl.DesignSectionCount = 7;
    model::FrameMemberTable[2].DesignSymbol[1] = "CE1";
    model::FrameMemberTable[3].DesignSymbol[1] = "CFE1";
    model::FrameMemberTable[4].DesignSymbol[1] = "CF1";
    DesignControl.DesignMethod = method_;
    // The tube designs read the truss's entry after the frame members.
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary | std::ios::app)
        << testsupport::FrameFixtureIds::TrussNo << ",0,1,0,0,0,0,0,0,0\r\n6,0,0,0,0,0,0,0\r\n"
        << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
    for (const std::string& message : window_.Run()) ADD_FAILURE() << message;
    std::vector<std::string> out = ListingFileLines(folder_.File("model.LST"));
    for (const std::string& line : ListingFileLines(folder_.File("model.PLM"))) out.push_back(line);
    for (const std::string& line : window_.Shown()) out.push_back(line);
    return out;
  }

  void Walk() {
    const Forces column{800, 20, 30, 60, 40, 0, 10, 10};
    const Forces beam{0, 0, 80, -100, 0, 0, 60};
    const std::vector<Loaded> loaded = {
        {11, 300, 600, 21, beam},   {5, 600, 600, 21, column}, {9, 400, 750, 21, beam},  {1, 600, 600, 21, column},
        {2, 800, 800, 24, column}, {3, 800, 800, 24, column}, {4, 300, 300, 24, column},
    };
    for (Component k : Components) {
      SCOPED_TRACE(::testing::Message() << "component " << k);
      const std::vector<std::string> atZero = Run(loaded, k, 0);
      ASSERT_FALSE(atZero.empty());
      for (double share : {1e-15, -1e-15, 1e-12, -1e-12}) {
        SCOPED_TRACE(share);
        const std::vector<std::string> residue = Run(loaded, k, share);
        ASSERT_EQ(residue.size(), atZero.size());
        for (std::size_t i = 0; i < residue.size(); ++i) EXPECT_EQ(residue[i], atZero[i]) << "line " << i;
      }
    }
  }

  int32_t method_ = 1;
  testsupport::TestFolder folder_{"round_off_walk"};
  DesignRunWindow window_;
  testing::ScriptedHooks hooks_;
};

TEST_F(RoundOffWalk, EveryKindAndComponentInACheck) { Walk(); }

TEST_F(RoundOffWalk, EveryKindAndComponentInADesign) {
  method_ = 0;
  Walk();
}

}  // namespace
}  // namespace zelk::design
