// Preparation of the working design sections from the user's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "catalog/CatalogTables.h"
#include "design/DesignSectionsPrepare.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/vb/Vb.h"
#include "support/ScriptedHooks.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

double V(const std::string& s) { return vb::Val(s); }

class PrepareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    testsupport::StartNewModel();
    model::UnitSystemSet(1, "9.80665");
    for (auto& shape : catalog::SectionDatabase) shape.assign(catalog::DatabaseRowLimit + 1, {});
    catalog::SectionDatabaseCounts.fill(0);
    WorkDesignSections.assign(static_cast<std::size_t>(DesignSectionCapacity) + 1, DesignSectionRecord{});
  }
  void TearDown() override {
    platform::ProgramFolder = oldProgramFolder_;
    catalog::SectionDatabaseCounts.fill(0);
  }
  DesignSectionRecord& User(int32_t row, const char* symbol, int32_t kind) {
    DesignControl.DesignSectionCount = std::max(DesignControl.DesignSectionCount, row);
    DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(row)];
    r.Symbol = symbol;
    r.MemberKind = DesignKindOf(kind);
    return r;
  }
  static DesignSectionRecord& Work(int32_t row) { return WorkDesignSections[static_cast<std::size_t>(row)]; }
  int32_t Prepare() {
    int32_t errors = -1;
    DesignSectionsPrepare(errors);
    return errors;
  }

  testsupport::TestFolder folder_{"prepare"};
  std::string oldProgramFolder_;
  testing::ScriptedHooks hooks_;
};

TEST_F(PrepareTest, RcBeamInDesignAndCheckMode) {
  DesignSectionRecord& u = User(1, "G1", 1);
  u.RcWidth = "300";
  u.RcDepth = "600";
  for (int32_t method : {0, 1}) {
    SCOPED_TRACE(method == 0 ? "design" : "check");
    DesignControl.DesignMethod = method;
    EXPECT_EQ(Prepare(), 0);
    const DesignSectionRecord& w = Work(1);
    EXPECT_EQ(w.RcShape, 1);
    EXPECT_EQ(w.ConcreteKind, 1);
    EXPECT_EQ(w.ConcreteFc, "21");
    EXPECT_EQ(w.RcDt, "60");
    EXPECT_EQ(w.MainBarGrade, 4);
    EXPECT_EQ(w.MainBarDiameter, 13);
    EXPECT_EQ(w.ShearBarGrade, 4);
    EXPECT_EQ(w.ShearBarDiameter, 10);
    EXPECT_EQ(w.ShearBarCountX, 2);
    EXPECT_EQ(w.ShearBarCountY, 2);
    EXPECT_EQ(w.SlabBarGrade, 4);
    EXPECT_EQ(w.MainBarCount1, method == 1 ? 2 : 0);
    EXPECT_EQ(w.MainBarCount2, method == 1 ? 2 : 0);
    EXPECT_EQ(w.ShearBarPitch, method == 1 ? "200" : "");
  }
  EXPECT_EQ(u.RcDt, "") << "the user row is not touched";
}

// A blank dt in the row falls back to the conditions; blank in both, an RC
// part has no place for its bars and the row is refused as a row missing
// its width is. A filled tube without cover has no bars to place.
TEST_F(PrepareTest, AnRcPartWithoutDtInTheRowOrTheConditionsIsRefused) {
  struct Case {
    int32_t kind;
    const char* name;
    bool refused;
  };
  const Case cases[] = {{1, "RC beam", true},        {2, "RC column", true},  {5, "SRC beam", true},
                        {6, "SRC column", true},     {61, "encased tube", true}, {62, "filled encased tube", true},
                        {63, "filled tube", false},  {4, "steel column", false}};
  for (const Case& c : cases) {
    for (const char* conditions : {"", "50"}) {
      for (const char* row : {"", "40"}) {
        SCOPED_TRACE(std::string(c.name) + " conditions '" + conditions + "' row '" + row + "'");
        DesignControl.RcBeamDt = DesignControl.RcColumnDt = conditions;
        DesignSectionRecord& u = User(1, "S1", c.kind);
        u = DesignSectionRecord{};
        u.Symbol = "S1";
        u.MemberKind = DesignKindOf(c.kind);
        u.RcWidth = "600";
        u.RcDepth = "600";
        u.RcDt = row;
        if (c.kind != 1 && c.kind != 2) {
          u.ShapeX = 4;
          u.ShapeXH = u.ShapeXB = "300";
          u.ShapeXT1 = u.ShapeXT2 = "9";
          u.ConcreteFilling = c.kind >= 62 ? 2 : 0;
        }
        const bool blank = std::string(conditions).empty() && std::string(row).empty();
        if (blank && c.refused) {
          hooks_.ExpectMsgBox(" 1番のデータｄｔが未入力です。必要なデータはすべて入力してください。", platform::vbOK);
          EXPECT_EQ(Prepare(), 1);
        } else {
          EXPECT_EQ(Prepare(), 0);
          if (c.refused) {
            EXPECT_EQ(V(Work(1).RcDt), V(std::string(row).empty() ? conditions : row));
          }
        }
      }
    }
  }
}

TEST_F(PrepareTest, RoundColumnInCheckMode) {
  DesignControl.DesignMethod = 1;
  User(1, "C1", 2).RcWidth = "150";
  EXPECT_EQ(Prepare(), 0);
  const DesignSectionRecord& w = Work(1);
  EXPECT_EQ(w.RcShape, 2);
  EXPECT_GE(w.MainBarCount1, 8);
  EXPECT_EQ(w.ShearBarCountX, 2);
  EXPECT_EQ(w.ShearBarCountY, 1);
  EXPECT_EQ(w.ShearBarPitch, "100");
  EXPECT_EQ(w.RcDt, "60");
}

TEST_F(PrepareTest, SteelBeamTakesItsShapeFromTheModelSectionInMetres) {
  model::UnitSystemSet(2, "9.80665");
  ASSERT_EQ(model::SectionLengthToMm, 1000);
  model::ModelHeader.SectionCount = 1;
  model::SectionRecord& s = model::SectionTable[1];
  s.Symbol = "G2     ";
  s.Shape = 5;
  s.P1Text = "0.4";
  s.P2Text = "0.2";
  s.P3Text = "0.008";
  s.P4Text = "0.013";
  s.RText = "0.013";
  User(1, " G2", 3);
  EXPECT_EQ(Prepare(), 0);
  const DesignSectionRecord& w = Work(1);
  EXPECT_EQ(w.ShapeX, 5);
  EXPECT_EQ(w.ShapeXH, "400.0");
  EXPECT_EQ(w.ShapeXB, "200.0");
  EXPECT_EQ(w.ShapeXT1, "8.0");
  EXPECT_EQ(w.ShapeXT2, "13.0");
  EXPECT_EQ(w.ShapeXR, "13.0");
  EXPECT_NEAR(V(w.DirectA), 8192, 1e-6);
  EXPECT_EQ(w.FlangeSteelGrade, "1");
  EXPECT_NEAR(w.CriticalSlenderness, 3.14159265358979 * std::sqrt(205000 / (0.6 * 235)), 1e-9);
  EXPECT_EQ(w.WidthThicknessNG, 0);
}

// A steel shape code given negative means the shape of its magnitude whose
// area alone is used: the same area and width-thickness verdict as the code
// itself, and none of the properties that would put a shape's rules to work.
TEST_F(PrepareTest, ANegativeSteelShapeCodeKeepsTheAreaOfItsMagnitudeAlone) {
  for (int32_t row : {1, 2}) {
    DesignSectionRecord& u = User(row, row == 1 ? "S5" : "S-5", 4);
    u.ShapeX = row == 1 ? 5 : -5;
    u.ShapeXH = "400";
    u.ShapeXB = "300";  // a flange of 150 / 6 = 25 > 240 / √235 fails
    u.ShapeXT1 = "8";
    u.ShapeXT2 = "6";
  }
  EXPECT_EQ(Prepare(), 0);
  const DesignSectionRecord &whole = Work(1), &areaOnly = Work(2);
  EXPECT_GT(V(whole.DirectA), 0);
  EXPECT_EQ(areaOnly.DirectA, whole.DirectA);
  EXPECT_EQ(whole.WidthThicknessNG, 1);
  EXPECT_EQ(areaOnly.WidthThicknessNG, 1);
  EXPECT_NE(whole.DirectZX, "");
  for (const std::string* cleared : {&areaOnly.DirectZX, &areaOnly.DirectZY, &areaOnly.DirectAWX,
                                     &areaOnly.DirectAWY, &areaOnly.SecondMomentX, &areaOnly.DirectIX,
                                     &areaOnly.LateralRadiusX})
    EXPECT_EQ(*cleared, "");
  EXPECT_EQ(areaOnly.ShapeX, -5) << "the code stays as the user gave it";
}

TEST_F(PrepareTest, MissingSteelDimensionIsReportedAndCounted) {
  User(1, "G1", 1).RcWidth = "300";
  User(2, "S1", 3);  // shape 0 and no model section: nothing required
  DesignSectionRecord& u = User(3, "C3", 4);
  u.ShapeX = 4;
  u.ShapeXH = "300";
  u.ShapeXB = "300";
  u.ShapeXT2 = "9";
  hooks_.ExpectMsgBox(" 3番のデータｔ１が未入力です。必要なデータはすべて入力してください。", platform::vbOK);
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(Work(3).DirectA, "") << "the row is left unprepared";
}

// A tie that loses a bolt hole (an angle here) cannot have its net area
// formed without a bolt: the blank diameter of the conditions is reported
// before the run; with one the row is prepared.
TEST_F(PrepareTest, ATieWithoutABoltDiameterIsReported) {
  DesignSectionRecord& u = User(1, "T1", 4);
  u.ShapeX = 8;
  u.ShapeXH = u.ShapeXB = "65";
  u.ShapeXT1 = u.ShapeXT2 = "6";
  u.TensionMember = 1;
  DesignControl.SteelColumnBoltDiameter = "";
  hooks_.ExpectMsgBox(" 1番のデータ（算定条件の柱のボルト径）が未入力です。必要なデータはすべて入力してください。",
                      platform::vbOK);
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(Work(1).DirectA, "");
  DesignControl.SteelColumnBoltDiameter = "20";
  EXPECT_EQ(Prepare(), 0);
  EXPECT_NEAR(V(Work(1).DirectA), 744 - 22 * 6 - 59 * 6 / 2.0, 1e-9);
}

// Only a tube with a casing has bars to place: a filled tube, typed as such
// or an SRC column taken as one, is asked for neither dt nor bar grades,
// while an encased tube with the same blanks is refused naming its bars.
TEST_F(PrepareTest, AFilledTubeIsAskedForNoBarsNorDt) {
  struct Case {
    const char* name;
    int32_t kind, filling;
    const char* tube;
    bool refused;
  };
  const Case cases[] = {{"filled tube", 63, 2, "300", false},
                        {"SRC column taken as a filled tube", 6, 2, "570", false},
                        {"encased tube", 61, 1, "300", true}};
  DesignControl.RcColumnDt = "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesignSectionRecord& u = User(1, "CT", c.kind);
    u = DesignSectionRecord{};
    u.Symbol = "CT";
    u.MemberKind = DesignKindOf(c.kind);
    u.RcShape = 1;
    u.RcWidth = u.RcDepth = "600";
    u.ConcreteFc = "24";
    u.ShapeX = 4;
    u.ShapeXH = u.ShapeXB = c.tube;
    u.ShapeXT1 = u.ShapeXT2 = "12";
    u.ConcreteFilling = c.filling;
    u.MainBarGrade = 9;  // no grade of bars
    if (c.refused) {
      hooks_.ExpectMsgBox("断面 CT の主筋の種類が決まりません。断面算定用断面か断面算定用材料で鉄筋の種類を指定してください。",
                          platform::vbOK);
      EXPECT_EQ(Prepare(), 1);
    } else {
      EXPECT_EQ(Prepare(), 0);
      EXPECT_EQ(Work(1).MemberKind, KindFilledTube);
    }
  }
}

TEST_F(PrepareTest, TubeSrcColumnsAreReclassified) {
  struct Case {
    const char* tube;
    int32_t filling, kind;
  };
  const Case cases[] = {{"450", 2, 62}, {"470", 2, 63}, {"450", 1, 61}, {"470", 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tube " << c.tube << " filling " << c.filling);
    DesignSectionRecord& u = User(1, "CT", 6);
    u.RcWidth = "500";
    u.RcDepth = "500";
    u.ShapeX = 4;
    u.ShapeXH = u.ShapeXB = c.tube;
    u.ShapeXT1 = u.ShapeXT2 = "12";
    u.ConcreteFilling = c.filling;
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(Work(1).MemberKind, DesignKindOf(c.kind));
  }
}

// The concrete outline a row without B takes from its model section (cm
// units): a section given by its properties holds A and Ix in P1 and P2, so
// only its drawing shape and drawing dimensions can give an outline.
TEST_F(PrepareTest, RcOutlineFromTheModelSection) {
  struct Case {
    const char* what;
    int16_t shape, drawShape;
    const char *p1, *p2, *drawP1, *drawP2;
    int32_t rcShape;
    const char *width, *depth;
  };
  const Case cases[] = {
      {"rectangle", 1, 0, "60", "80", "", "", 1, "600", "800"},
      {"circle", 2, 0, "60", "", "", "", 2, "600", "0"},
      {"properties, drawn as a rectangle", 0, 1, "3600", "1080000", "60", "80", 1, "600", "800"},
      {"properties, drawn as a circle", 0, 2, "2827", "636000", "60", "", 2, "600", "0"},
      {"properties only", 0, 0, "3600", "1080000", "", "", 1, "", ""},
  };
  model::ModelHeader.SectionCount = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::SectionRecord& s = model::SectionTable[1];
    s.Symbol = "C1     ";
    s.Shape = c.shape;
    s.DrawShape = c.drawShape;
    s.P1Text = c.p1;
    s.P2Text = c.p2;
    s.DrawP1Text = c.drawP1;
    s.DrawP2Text = c.drawP2;
    UserDesignSections[1] = DesignSectionRecord{};
    User(1, "C1", 2);
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(Work(1).RcShape, c.rcShape);
    EXPECT_EQ(Work(1).RcWidth, c.width);
    EXPECT_EQ(Work(1).RcDepth, c.depth);
  }
}

// A filled box tube entered as an SRC column whose analysis section is given
// by its properties has no concrete around it: it is designed as a filled
// tube, never as one encased in an outline made of A and Ix.
TEST_F(PrepareTest, FilledTubeOverASectionGivenByItsProperties) {
  model::ModelHeader.SectionCount = 1;
  model::SectionRecord& s = model::SectionTable[1];
  s.Symbol = "S1     ";
  s.Shape = 0;
  s.P1Text = "100";
  s.P2Text = "20000";
  DesignSectionRecord& u = User(1, "S1", 6);
  u.ShapeX = 4;
  u.ShapeXH = u.ShapeXB = "300";
  u.ShapeXT1 = u.ShapeXT2 = "9";
  u.ConcreteFc = "36";
  u.ConcreteFilling = 2;
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Work(1).MemberKind, KindFilledTube);
  EXPECT_EQ(Work(1).RcWidth, "");
}

TEST_F(PrepareTest, DirectlyGivenValuesBecomeMillimetreUnits) {
  DesignSectionRecord& u = User(1, "S1", 3);
  u.DirectA = "100";
  u.DirectZX = "1.5";
  u.DirectIX = "16.7";
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Work(1).DirectA, " 10000");
  EXPECT_EQ(Work(1).DirectZX, " 1500");
  EXPECT_EQ(Work(1).DirectIX, " 167");
  EXPECT_EQ(u.DirectA, "100");
}

TEST_F(PrepareTest, CatalogueIsReadAndNeverChanged) {
  const std::string bytes =
      "    0    0    0    1    0    0    0    0    0    0    0\r\n"
      " 300.0, 300.0,   9.0,   0.0,   0.0,   0.0, 4,     103.00,       0.00,   14300.00,   14300.00,"
      "     953.00,     953.00, \"\", \"\"\r\n";
  std::ofstream(folder_.File("ZLK_SECTION.DBL"), std::ios::binary) << bytes;
  DesignSectionRecord& u = User(1, "C9", 4);
  u.ShapeX = 4;
  u.ShapeXH = u.ShapeXB = "300";
  u.ShapeXT1 = u.ShapeXT2 = "9";
  EXPECT_EQ(Prepare(), 0);
  EXPECT_NEAR(V(Work(1).DirectA), 10300, 1e-6);
  EXPECT_EQ(catalog::SectionDatabase[4][1].Dim4, 0);
  std::ifstream in(folder_.File("ZLK_SECTION.DBL"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(PrepareTest, TubeColumnReducedStrengthByItsOutline) {
  // A concrete-encased round tube in a square casing of 600: the reduced Fc
  // takes the casing's area.
  DesignSectionRecord& u = User(1, "CT", 61);
  u.RcWidth = u.RcDepth = "600";
  u.ShapeX = 3;
  u.ShapeXH = "400";
  u.ShapeXB = "9";
  u.ConcreteFc = "24";
  EXPECT_EQ(Prepare(), 0);
  const DesignSectionRecord& w = Work(1);
  EXPECT_EQ(w.MemberKind, KindEncasedTube);
  EXPECT_EQ(w.RcShape, 1);
  const double a = V(w.DirectA);
  EXPECT_NEAR(a, 3.14159265358979 * (400.0 * 400 - 382.0 * 382) / 4, 1e-3);
  EXPECT_NEAR(V(w.ReducedFc), 24 * (1 - 4 * a / (600.0 * 600)), 1e-9);
  EXPECT_NEAR(V(w.SrcFlangeAreaX), a / 4, 0.01) << "an SRC tube's quarter (set before the kind was restored)";
}

TEST_F(PrepareTest, ATubeColumnInARoundCasingIsRefused) {
  // The tube column checks its casing as a rectangle B x D: a round one (a
  // width alone) has no depth to check with.
  DesignSectionRecord& u = User(1, "CT", 61);
  u.RcWidth = "600";
  u.ShapeX = 3;
  u.ShapeXH = "400";
  u.ShapeXB = "9";
  u.ConcreteFc = "24";
  hooks_.ExpectMsgBox(" 1番のデータＲＣ丈が未入力です。必要なデータはすべて入力してください。", platform::vbOK);
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(Work(1).ReducedFc, "");
}

TEST_F(PrepareTest, TubeColumnWithoutOutlineAreaIsReported) {
  DesignSectionRecord& u = User(2, "CT", 62);
  User(1, "G1", 1).RcWidth = "300";
  // No RC width and no model section of the symbol: a rectangle of no size.
  u.ShapeX = 4;
  u.ShapeXH = u.ShapeXB = "400";
  u.ShapeXT1 = u.ShapeXT2 = "12";
  hooks_.ExpectMsgBox(" 2番のデータＲＣ幅が未入力です。必要なデータはすべて入力してください。", platform::vbOK);
  EXPECT_EQ(Prepare(), 1);
  EXPECT_EQ(Work(2).ReducedFc, "");
}

TEST_F(PrepareTest, SrcColumnBPrimeYOfAnOutlineCode10UsesItsOwnDepth) {
  DesignSectionRecord& u = User(1, "C10", 6);
  u.RcWidth = "-700";
  u.RcDepth = "-800";
  u.ShapeX = 5;
  u.ShapeXH = "400";
  u.ShapeXB = "200";
  u.ShapeXT1 = "8";
  u.ShapeXT2 = "13";
  EXPECT_EQ(Prepare(), 0);
  const DesignSectionRecord& w = Work(1);
  EXPECT_EQ(w.RcShape, 10);
  EXPECT_EQ(w.RcWidth, "700");
  EXPECT_NEAR(V(w.BPrimeX), 700 - 200, 1e-9);
  EXPECT_NEAR(V(w.BPrimeY), 800 - 400, 1e-9);
  EXPECT_NEAR(V(w.SrcFlangeAreaX), 200 * 13, 1e-9);
}

// A steel given by its values alone has no shape to derive its flange
// areas from: a blank one stays blank for the design to name, a given one
// (a 0 too) becomes mm2.
TEST_F(PrepareTest, SrcColumnFlangeAreasOfAGivenSteelStayAsEntered) {
  DesignSectionRecord& u = User(1, "SC1", 6);
  u.RcWidth = u.RcDepth = "600";
  u.DirectA = "117";
  u.DirectZX = "1328.85";
  u.DirectZY = "450.15";
  u.SrcFlangeAreaX = "";
  u.SrcFlangeAreaY = "45";
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(Work(1).SrcFlangeAreaX, "");
  EXPECT_NEAR(V(Work(1).SrcFlangeAreaY), 4500, 1e-9);
  u.SrcFlangeAreaX = "0";
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(V(Work(1).SrcFlangeAreaX), 0);
  EXPECT_NE(Work(1).SrcFlangeAreaX, "");
}

// b' of an SRC beam and of an SRC column is the RC width less the steel's
// reach across X, one rule for both: a strong-axis H reaches its flange B;
// a turned H, a box, a solid rectangle and a round shape reach their H.
TEST_F(PrepareTest, SrcBeamAndColumnBPrimeLeaveOutTheSteelsWidthAcrossX) {
  struct Case {
    int shape;
    const char *H, *B, *t1, *t2;
    double bPrime;  // RC width 400
    bool column;    // the column takes this shape alone too
  };
  const Case cases[] = {
      {5, "300", "200", "9", "14", 400 - 200, true},   // strong-axis H: its flange
      {6, "300", "200", "9", "14", 400 - 300, true},   // turned H: its depth lies across
      {4, "200", "300", "12", "12", 400 - 200, true},  // box 200 wide, 300 deep
      {3, "250", "9", "", "", 400 - 250, true},        // pipe
      {1, "100", "200", "", "", 400 - 100, false},     // bar 100 wide, 200 deep
      {2, "150", "", "", "", 400 - 150, false},        // round bar
  };
  for (const Case& c : cases) {
    for (int kind : {5, 6}) {
      if (kind == 6 && !c.column) continue;
      SCOPED_TRACE("shape " + std::to_string(c.shape) + " kind " + std::to_string(kind));
      DesignSectionRecord& u = User(1, "SG", kind);
      u = DesignSectionRecord{};
      u.Symbol = "SG";
      u.MemberKind = DesignKindOf(kind);
      u.RcWidth = "400";
      u.RcDepth = "700";
      u.ShapeX = c.shape;
      u.ShapeXH = c.H;
      u.ShapeXB = c.B;
      u.ShapeXT1 = c.t1;
      u.ShapeXT2 = c.t2;
      EXPECT_EQ(Prepare(), 0);
      EXPECT_NEAR(V(Work(1).BPrimeX), c.bPrime, 1e-9);
    }
  }
}

// A steel given by its values has no width: a blank b' stays blank for the
// check to name, never the whole width.
TEST_F(PrepareTest, SrcBeamBPrimeOfAGivenSteelStaysBlank) {
  DesignSectionRecord& u = User(1, "SG", 5);
  u.RcWidth = "400";
  u.RcDepth = "750";
  u.DirectA = "114.2";
  u.DirectZX = "1910";
  u.DirectZY = "214";
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(vb::Trim(Work(1).BPrimeX), "");
}

// Whether a steel fits inside its concrete, walked over the inventory:
//   kinds: the SRC beam (5), the SRC column (6), the encased tubes (61, 62);
//   shapes: a strong H (5) and a turned H (6), a box (4) and a pipe (3) for
//     every kind that takes them (the tubes a box and a pipe alone); a
//     crossed H (5 with 11) and a T on either H (5 with 12, 6 with 13) for
//     the SRC column; a plate (1) and a round bar (2) for the SRC beam;
//   reach: the steel fits (100 mm to spare), touches (b' 0) or passes its
//     outline by 100 mm, across X (the outline's width, 600) and across Y
//     (its depth, 800).
// The oracle, written here from the shapes' geometry: the reach across X
// and Y of each shape. A steel past its outline in either direction is not
// designed, named with its reach against the outline (X before Y), and its
// b' there stays blank; one that fits or touches takes b' = outline - reach,
// never below 0, across X and (a column, a tube) across Y.
TEST_F(PrepareTest, ASteelFitsItsOutlineOrIsNamed) {
  struct Shape {
    const char* what;
    int32_t shapeX, shapeY;
    bool beam, column, tube;
    // The sizes for a reach `x` across X and `y` across Y.
    std::function<void(DesignSectionRecord&, double x, double y)> size;
  };
  const auto S = [](double v) { return vb::Str(v); };
  const auto H = [&S](DesignSectionRecord& u, double h, double b) {
    u.ShapeXH = S(h), u.ShapeXB = S(b), u.ShapeXT1 = "12", u.ShapeXT2 = "20";
  };
  const Shape shapes[] = {
      {"strong H", 5, 0, true, true, false, [&](DesignSectionRecord& u, double x, double y) { H(u, y, x); }},
      {"turned H", 6, 0, true, true, false, [&](DesignSectionRecord& u, double x, double y) { H(u, x, y); }},
      {"box", 4, 0, true, true, true, [&](DesignSectionRecord& u, double x, double y) { H(u, x, y); }},
      {"pipe", 3, 0, true, true, true,
       [&](DesignSectionRecord& u, double x, double) { u.ShapeXH = S(x), u.ShapeXB = "12"; }},
      {"plate", 1, 0, true, false, false,
       [&](DesignSectionRecord& u, double x, double y) { u.ShapeXH = S(x), u.ShapeXB = S(y); }},
      {"round bar", 2, 0, true, false, false, [&](DesignSectionRecord& u, double x, double) { u.ShapeXH = S(x); }},
      // A crossed H: the second H turned, its depth across X, its flange
      // across Y; the first 300 wide and 300 deep.
      {"crossed H", 5, 11, false, true, false,
       [&](DesignSectionRecord& u, double x, double y) {
         H(u, 300, 300);
         u.ShapeYH = S(x), u.ShapeYB = S(y), u.ShapeYT1 = "12", u.ShapeYT2 = "20";
       }},
      // A T on a strong H's web (t1 12): the whole reaches from a flange tip
      // to the T's end, B/2 + 6 + its depth, B 300.
      {"T on a strong H", 5, 12, false, true, false,
       [&](DesignSectionRecord& u, double x, double y) {
         H(u, y, 300);
         u.ShapeYH = S(x - 150 - 6), u.ShapeYB = "200", u.ShapeYT1 = "12", u.ShapeYT2 = "20";
       }},
      {"T on a turned H", 6, 13, false, true, false,
       [&](DesignSectionRecord& u, double x, double y) {
         H(u, x, 300);
         u.ShapeYH = S(y - 150 - 6), u.ShapeYB = "200", u.ShapeYT1 = "12", u.ShapeYT2 = "20";
       }},
  };
  const double width = 600, depth = 800;
  // A pipe reaches as far across Y as across X.
  const auto reachY = [](const Shape& s, double x, double y) { return s.shapeX == 3 || s.shapeX == 2 ? x : y; };
  for (const Shape& shape : shapes)
    for (int32_t kind : {5, 6, 61, 62}) {
      const bool beam = kind == 5, tube = kind == 61 || kind == 62;
      if ((beam && !shape.beam) || (kind == 6 && !shape.column) || (tube && !shape.tube)) continue;
      for (const char* axis : {"X", "Y"})
        for (double spare : {100.0, 0.0, -100.0}) {
          const bool acrossX = std::string(axis) == "X";
          // The other direction fits with room; a round shape reaches both.
          double x = acrossX ? width - spare : 400, y = acrossX ? 500 : depth - spare;
          if (!acrossX && (shape.shapeX == 3 || shape.shapeX == 2)) x = y;
          y = reachY(shape, x, y);
          SCOPED_TRACE(::testing::Message() << shape.what << " kind " << kind << " across " << axis << " spare "
                                            << spare << " reach " << x << " x " << y);
          DesignSectionRecord& u = User(1, "SX", kind);
          u = DesignSectionRecord{};
          u.Symbol = "SX";
          u.MemberKind = DesignKindOf(kind);
          u.RcWidth = S(width);
          u.RcDepth = S(depth);
          u.ShapeX = shape.shapeX;
          u.ShapeY = shape.shapeY;
          // A strength given as such holds at any thickness: a solid bar
          // as large as these is no plate past the strength table.
          u.FlangeSteelGrade = u.WebSteelGrade = "235";
          shape.size(u, x, y);
          EXPECT_EQ(Prepare(), 0);
          const bool pastX = x > width, pastY = y > depth;
          const auto mm = [](double v) { return vb::Trim(vb::Format(v, "0.0")) + " mm"; };
          // A tube in an SRC column with less than 40 mm of cover across X
          // is taken as a bare steel column: no concrete holds it.
          const bool bare = kind == 6 && (shape.shapeX == 3 || shape.shapeX == 4) && width - x < 40;
          const std::string said = bare    ? ""
                                   : pastX ? "鉄骨の幅 " + mm(x) + " がＲＣ幅 " + mm(width) + " を超える"
                                   : pastY ? "鉄骨のせい " + mm(y) + " がＲＣ丈 " + mm(depth) + " を超える"
                                           : "";
          EXPECT_EQ(SteelNotFitOf(Work(1)), said);
          const DesignSectionRecord& w = Work(1);
          if (pastX) {
            EXPECT_EQ(vb::Trim(w.BPrimeX), "");
          } else {
            EXPECT_NEAR(V(w.BPrimeX), width - x, 1e-9);
          }
          if (beam) continue;
          if (pastY) {
            EXPECT_EQ(vb::Trim(w.BPrimeY), "");
          } else {
            EXPECT_NEAR(V(w.BPrimeY), depth - y, 1e-9);
          }
        }
    }
  // A round outline: its diameter both ways.
  DesignSectionRecord& u = User(1, "SX", 6);
  u = DesignSectionRecord{};
  u.Symbol = "SX";
  u.MemberKind = DesignKindOf(6);
  u.RcWidth = "600";
  u.ShapeX = 5;
  H(u, 700, 300);
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(SteelNotFitOf(Work(1)), "鉄骨のせい 700.0 mm がＲＣ幅 600.0 mm を超える");
  H(u, 500, 300);
  EXPECT_EQ(Prepare(), 0);
  EXPECT_EQ(SteelNotFitOf(Work(1)), "");
}

// A steel part past its grade's strength table is named for its section,
// of every kind with a steel shape.
TEST_F(PrepareTest, APlatePastTheStrengthTableIsNamed) {
  for (int32_t kind : {3, 4, 5, 6}) {
    SCOPED_TRACE(kind);
    DesignSectionRecord& u = User(1, "S1", kind);
    u = DesignSectionRecord{};
    u.Symbol = "S1";
    u.MemberKind = DesignKindOf(kind);
    u.RcWidth = "1200", u.RcDepth = "1500";
    u.ShapeX = 5;
    u.ShapeXH = "900", u.ShapeXB = "400", u.ShapeXT1 = "40", u.ShapeXT2 = "120";
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(SteelNotFitOf(Work(1)), "ｔ２ 120.0 mm が 100 mm を超える");
    u.ShapeXT2 = "100";
    EXPECT_EQ(Prepare(), 0);
    EXPECT_EQ(SteelNotFitOf(Work(1)), "");
  }
}

}  // namespace
}  // namespace zelk::design
