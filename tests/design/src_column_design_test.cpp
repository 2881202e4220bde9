// The SRC column design of a run: stress work files in, the listing block
// out (kN, m). Sections: SC1 an H-300 x 300 x 10 x 15 in 600 x 600; SC2 a
// crossed H in the same outline; SC3 an H with a T across it in a circle of
// 700; C4 the SC1 outline with a steel without section modulus. Member 11
// (SC1) needs bars, member 12 (SC1) is mostly carried by the steel alone,
// member 13 has SC2 at its I end and SC3 at its J end, member 14 has C4.
// Every section's stirrups are SD345 and its main bars SD295, so a strength
// taken from the wrong bars moves the listing.
// The expected listings are written by tests/fixtures/design/
// src_columns_golden.py from the line layouts and its own calculation.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "design/ListingFileLines.h"
#include "design/MemberEndForces.h"
#include "design/RcBeamSectionFixture.h"
#include "design/SteelSectionFixture.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignKindRun.h"
#include "design/CheckRatios.h"
#include "design/members/RcMaxima.h"
#include "design/members/SrcColumn.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

// Forces at the I end of a column (N compression positive, shears along X
// and Y, moments about X and Y); the J end carries the opposite moments.
struct EndForcesAt {
  double N = 0, Qx = 0, Qy = 0, Mx = 0, My = 0;
};

std::string Entry(int member, int nodeI, int nodeJ, const EndForcesAt& f, double jMoments) {
  std::ostringstream s;
  s << member << ",0," << nodeI << "," << f.N << "," << f.Qx << "," << f.Qy << ",0," << f.Mx << "," << f.My
    << ",0\r\n";
  s << nodeJ << "," << -f.N << "," << -f.Qx << "," << -f.Qy << ",0," << jMoments * f.Mx << "," << jMoments * f.My
    << ",0\r\n";
  s << "0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
  return s.str();
}

class SrcColumnDesignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::DataFilePath = folder_.File("frame.dat");
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m";
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignMethod = 1;
    LayoutThreeCasesSet();
    DesignControl.MembersPerSymbol = 1;
    DesignControl.ListingLinesPerPage = 90;
    DesignControl.RcColumnShearMethod = 0;
    DesignControl.DesignSectionCount = 4;
    // No analysis results here: columns have no deflection check, and the
    // real reader would refuse the results that are not there.
    CaseDispReadHook = [](int32_t, int32_t) {};
    DesignSectionCapacity = 4;
    WorkDesignSections.assign(5, DesignSectionRecord{});
    SrcColumnSection(1, "SC1");
    DesignSectionRecord& crossed = SrcColumnSection(2, "SC2");
    crossed.ShapeY = 11;
    crossed.ShapeYH = "200";
    crossed.ShapeYB = "200";
    crossed.ShapeYT1 = "8";
    crossed.ShapeYT2 = "12";
    // Crossed by an H-200 x 200 x 8 x 12 whose web runs along X.
    crossed.DirectA = "17828";
    crossed.DirectZX = "1435573";
    crossed.DirectZY = "757500";
    crossed.DirectAWX = "1408";
    DesignSectionRecord& circle = SrcColumnSection(3, "SC3");
    circle.RcShape = 2;
    circle.RcWidth = "700";
    circle.RcDepth = "0";
    circle.MainBarCount1 = 12;
    circle.MainBarCount2 = 0;
    circle.ShapeY = 12;
    circle.ShapeYH = "150";
    circle.ShapeYB = "300";
    circle.ShapeYT1 = "10";
    circle.ShapeYT2 = "15";
    circle.DirectA = "17550";
    circle.DirectZY = "1100000";
    circle.DirectAWX = "4200";
    SrcColumnSection(4, "C4").DirectZX = "0";
    for (int row = 1; row <= 4; ++row) WorkDesignSections[static_cast<std::size_t>(row)].ShearBarGrade = 5;
    model::ModelHeader.FrameMemberCount = 4;
    const std::array<int32_t, 6> rows[] = {
        {}, {0, 1, 0, 1, 0, 1}, {0, 1, 0, 0, 0, 1}, {0, 2, 0, 0, 0, 3}, {0, 4, 0, 0, 0, 4}};
    const char* const symbols[][2] = {{}, {"SC1", "SC1"}, {"SC1", "SC1"}, {"SC2", "SC3"}, {"C4", "C4"}};
    for (int row = 1; row <= 4; ++row) {
      model::FrameMemberRecord& m = model::FrameMemberTable[static_cast<std::size_t>(row)];
      m.MemberNo = row + 10;
      m.Length = 3.5;
      m.PositionSymbol = {"", symbols[row][0], "", symbols[row][0], "", symbols[row][1]};
      m.PositionSectionRow = rows[row];
      model::MemberIndexByNumber[static_cast<std::size_t>(row + 10)] = row;
      model::MemberNodeI[static_cast<std::size_t>(row)] = 2 * row - 1;
      model::MemberNodeJ[static_cast<std::size_t>(row)] = 2 * row;
    }
    // Long-term and the four short-term cases.
    const EndForcesAt cases[6][5] = {
        {},
        {{}, {0, 40, 60, 300, 200}, {0, 10, 10, 20, 20}, {0, 30, 40, 100, 80}, {0, 5, 5, 5, 5}},
        {{}, {0, 60, 160, 700, 260}, {0, 30, 80, 120, 40}, {0, 60, 160, 510, 120}, {0, 5, 5, 5, 5}},
        {{}, {0, 40, 140, 600, 240}, {0, 10, 60, 100, 30}, {0, 20, 120, 400, 100}, {0, 5, 5, 5, 5}},
        {{}, {0, 140, 60, 300, 600}, {0, 70, 20, 30, 110}, {0, 120, 40, 200, 500}, {0, 5, 5, 5, 5}},
        {{}, {0, 120, 40, 250, 500}, {0, 60, 10, 25, 100}, {0, 100, 20, 150, 400}, {0, 5, 5, 5, 5}},
    };
    const double axial[6][5] = {
        {}, {0, 1500, 500, 2000, 50}, {0, 1800, 600, 2600, 60}, {0, 1200, 400, 1400, 40},
        {0, 1750, 550, 2400, 55}, {0, 1250, 450, 1600, 45},
    };
    for (int k = 1; k <= 5; ++k) {
      std::ofstream file(folder_.File("STRA" + std::to_string(k) + ".WOK"), std::ios::binary);
      for (int row = 1; row <= 4; ++row) {
        EndForcesAt f = cases[k][row];
        f.N = axial[k][row];
        file << Entry(row + 10, 2 * row - 1, 2 * row, f, row == 3 ? 0.4 : 1.0);
      }
    }
    // The run's design stresses: layout 2 forms the short-term combinations
    // L ± X and L ± Y; the design shears have their horizontal part
    // magnified by the column factor 2.
    vb::Open(folder_.File("frame.LST"), vb::OpenMode::Output, 1);
  }
  void TearDown() override {
    if (vb::IsOpen(1)) vb::Close(1);
    CaseDispReadHook = nullptr;
    WorkDesignSections.clear();
    DesignSectionCapacity = 0;
    DesignControlDefaultsSet();
    model::DataFilePath.clear();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  std::vector<std::string> Lines(const std::string& name) { return ListingFileLines(folder_.File(name)); }
  testsupport::TestFolder folder_{"src_column_design"};
};

// Check mode, layout 3, pages of 90, one member per type in full: member 11
// ranked before 12 (in the short table), 13 under SC2 and again under SC3,
// 14 with the note of its steel on every row; the NG counts, the bar counts
// per type (C4's failed positions in the E column) and the page fill.
TEST_F(SrcColumnDesignTest, GoldenCheckModeLayoutThree) {
  int32_t lastRow = 4;
  DesignKindRun(lastRow, KindSrcColumn);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "src_columns_layout3_check.txt", model::DataFilePath);
  EXPECT_FALSE(vb::IsOpen(StressChannelL));
  EXPECT_TRUE(BarCountDistribution.empty());
  // Long-term pw is not designed: the largest pw is the short-term 0.1 %.
  EXPECT_DOUBLE_EQ(model::FrameMemberTable[1].MemberPwMax, 0.1);
  EXPECT_NEAR(model::FrameMemberTable[1].MemberPtMax, 1.143, 0.0005);
  EXPECT_FLOAT_EQ(model::FrameMemberTable[4].CheckRatios.Max.M.Written(), static_cast<float>(RatioNotANumber));
}

// A centre on a section that cannot be checked (C4, its steel without a
// section modulus about X) on member 12, whose ends pass: the run counts
// member 12 as failing in bending, and its listing shows why at the centre's
// row of direction X, under both types it is listed with.
TEST_F(SrcColumnDesignTest, ACentreThatCannotBeCheckedShowsWhereItIsCounted) {
  DesignControl.MembersPerSymbol = 0;
  model::FrameMemberRecord& twelve = model::FrameMemberTable[2];
  twelve.DesignSymbolCentre() = "C4";
  twelve.PositionSymbol[3] = "C4";
  twelve.PositionSectionRow[3] = 4;
  int32_t lastRow = 4;
  DesignKindRun(lastRow, KindSrcColumn);
  vb::Close(1);
  const ListedColumnCentres listed = ListedColumnCentresOf(Lines("frame.LST"), "C4");
  // Members 11, 13 and 14 as before, and 12 for its centre.
  EXPECT_EQ(listed.bendingNg, 4);
  EXPECT_FLOAT_EQ(twelve.CheckRatios.Max.M.Written(), static_cast<float>(RatioNotANumber));
  ASSERT_EQ(listed.rows.size(), 2u);
  for (const auto& [x, y] : listed.rows) {
    // The mean axial force of the ends, the centre's moments (none here).
    EXPECT_EQ(x.rfind("    C4      中ＸL   500.00    0.00        ", 0), 0u) << x;
    EXPECT_EQ(y.rfind("              ＹL   500.00    0.00        ", 0), 0u) << y;
    EXPECT_NE(x.find("鉄骨断面性能がないため算定できません"), std::string::npos) << x;
    // About Y the steel has its modulus: that direction is checked, and passes.
    EXPECT_EQ(ListedRatiosOf(y), std::make_pair(0.0, 0.0)) << y;
  }
}

// Design mode, layout 2 (short-term combinations L ± X, L ± Y), pages of
// 130, every member in full as it is designed: no ratio columns, no NG
// lines, no short table; long-term rows show no pitch.
TEST_F(SrcColumnDesignTest, GoldenDesignModeLayoutTwo) {
  DesignModeLayoutTwoSet();
  int32_t lastRow = 4;
  DesignKindRun(lastRow, KindSrcColumn);
  vb::Close(1);
  ExpectListingGolden(folder_.File("frame.LST"), "src_columns_layout2_design.txt", model::DataFilePath);
}

}  // namespace
}  // namespace zelk::design
