// Steel section properties of working design sections: from the catalogue,
// from the dimensions, checked against hand calculations and the published
// JIS tables; width-thickness limits; the combined steel of SRC columns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "catalog/CatalogTables.h"
#include "design/SteelSections.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "support/LoadedSteelChecks.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double Pi = 3.14159265358979;

class SteelSectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();  // design conditions to their defaults, user sections empty
    WorkDesignSections.assign(static_cast<std::size_t>(DesignSectionCapacity) + 1, DesignSectionRecord{});
    for (auto& shape : catalog::SectionDatabase) shape.assign(catalog::DatabaseRowLimit + 1, {});
    catalog::SectionDatabaseCounts.fill(0);
  }
  void TearDown() override { catalog::SectionDatabaseCounts.fill(0); }

  static DesignSectionRecord& Row(int32_t row, int32_t kind, int32_t shape, const char* h, const char* b,
                                  const char* t1 = "", const char* t2 = "") {
    DesignSectionRecord& r = WorkDesignSections[static_cast<std::size_t>(row)];
    r.MemberKind = DesignKindOf(kind);
    r.ShapeX = shape;
    r.ShapeXH = h;
    r.ShapeXB = b;
    r.ShapeXT1 = t1;
    r.ShapeXT2 = t2;
    return r;
  }
  static void CatalogueRow(int group, const catalog::SectionDbRecord& r) {
    auto& count = catalog::SectionDatabaseCounts[static_cast<std::size_t>(group)];
    ++count;
    catalog::SectionDatabase[static_cast<std::size_t>(group)][static_cast<std::size_t>(count)] = r;
  }
};

double V(const std::string& s) { return vb::Val(s); }

struct Expect {
  const char* field;
  const std::string DesignSectionRecord::*member;
  double value;
};

void ExpectValues(const DesignSectionRecord& r, std::initializer_list<Expect> list, double tolerance) {
  for (const Expect& e : list) {
    SCOPED_TRACE(e.field);
    const std::string& text = r.*(e.member);
    ASSERT_FALSE(text.empty());
    EXPECT_NEAR(V(text), e.value, tolerance) << text;
  }
}

TEST_F(SteelSectionsTest, StrongAxisHByDimensionsWithTheDefaultConditions) {
  DesignSectionRecord& r = Row(1, 3, 5, "400", "200", "8", "13");
  SteelSectionProperties(1);
  ExpectValues(r,
               {{"A", &DesignSectionRecord::DirectA, 8192},
                {"AWX", &DesignSectionRecord::DirectAWX, 3466.67},
                {"AWY", &DesignSectionRecord::DirectAWY, 2992},
                {"Ix", &DesignSectionRecord::SecondMomentX, 229648682.7},
                {"Iy", &DesignSectionRecord::SecondMomentY, 17349290.7},
                {"ZX", &DesignSectionRecord::DirectZX, 1148243.4},
                {"ZY", &DesignSectionRecord::DirectZY, 173492.9},
                {"iX", &DesignSectionRecord::DirectIX, 167.43},
                {"iY", &DesignSectionRecord::DirectIY, 46.02},
                {"lateral X", &DesignSectionRecord::LateralRadiusX, 52.89},
                {"lateral Y", &DesignSectionRecord::LateralRadiusY, 0}},
               0.05);  // the values above are rounded to 0.01 or 0.1
}

TEST_F(SteelSectionsTest, HoleAndWebDeductionsFollowTheMemberKind) {
  struct Case {
    const char* what;
    int32_t kind;
    const char* width;
    int32_t flangeHoles, webHoles, webBending;
    double A, Ix, AWY;
  };
  const Case cases[] = {
      {"flange holes, 4 of 22 mm", 3, "200", 0, 1, 0, 7048, 186798637.3, 2992},
      {"web loss 15 %", 3, "200", 1, 0, 0, 7743.2, 224417320.3, 2543.2},
      {"SRC beam: none of the steel-beam options", 5, "200", 0, 0, 1, 8192, 229648682.7, 2992},
      {"web bending ignored", 3, "200", 1, 1, 1, 8192, 229648682.7 - 8 * 374.0 * 374 * 374 / 12, 2992},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignControl.SteelBeamFlangeHoles = c.flangeHoles;
    DesignControl.SteelBeamWebHoles = c.webHoles;
    DesignControl.SteelBeamWebBending = c.webBending;
    DesignControl.SteelBeamBoltDiameter = "20";
    DesignControl.SteelBeamWebReduction = "15";
    DesignSectionRecord& r = Row(1, c.kind, 5, "400", c.width, "8", "13");
    SteelSectionProperties(1);
    EXPECT_NEAR(V(r.DirectA), c.A, 0.01);
    EXPECT_NEAR(V(r.SecondMomentX), c.Ix, 0.5);
    EXPECT_NEAR(V(r.DirectAWY), c.AWY, 0.01);
  }
  // A flange of 400 takes eight holes: both the area and the second moment
  // lose eight.
  DesignControl.SteelBeamFlangeHoles = 0;
  DesignControl.SteelBeamWebHoles = 1;
  DesignControl.SteelBeamWebBending = 0;
  DesignSectionRecord& wide = Row(2, 3, 5, "400", "400", "8", "13");
  SteelSectionProperties(2);
  const double hw = 374, e = 193.5;
  const double gross = (400 * 400.0 * 400 * 400 - 392 * hw * hw * hw) / 12;
  EXPECT_NEAR(V(wide.DirectA), 400 * 400 - 392 * hw - 8 * 13 * 22, 0.01);
  EXPECT_NEAR(V(wide.SecondMomentX), gross - 8 * (22 * 13.0 * 13 * 13 / 12 + e * e * 13 * 22), 1);
}

TEST_F(SteelSectionsTest, BoxTubeAndOtherShapesByDimensions) {
  DesignSectionRecord& box = Row(1, 4, 4, "300", "300", "6", "6");
  SteelSectionProperties(1);
  ExpectValues(box,
               {{"A", &DesignSectionRecord::DirectA, 7056},
                {"AWX", &DesignSectionRecord::DirectAWX, 3456},
                {"AWY", &DesignSectionRecord::DirectAWY, 3456},
                {"Ix", &DesignSectionRecord::SecondMomentX, 101691072}},
               0.01);
  DesignSectionRecord& tube = Row(2, 4, 3, "500", "5");
  SteelSectionProperties(2);
  ExpectValues(tube,
               {{"A", &DesignSectionRecord::DirectA, 7775.44},
                {"AWX", &DesignSectionRecord::DirectAWX, 3887.72},
                {"AWY", &DesignSectionRecord::DirectAWY, 3887.72}},
               0.01);
  // A plate in tension loses one hole from its larger side: 100 - 22 by 20.
  DesignSectionRecord& plate = Row(3, 3, 1, "100", "20");
  plate.TensionMember = 1;
  SteelSectionProperties(3);
  EXPECT_NEAR(V(plate.DirectA), 1560, 1e-9);
  EXPECT_EQ(V(plate.SecondMomentX), 0);
  EXPECT_EQ(V(plate.DirectZX), 0);
  // A T keeps only its area.
  DesignSectionRecord& tee = Row(4, 6, 12, "200", "150", "9", "12");
  SteelSectionProperties(4);
  EXPECT_NEAR(V(tee.DirectA), 12 * 150 + 9 * 188, 1e-9);
  EXPECT_EQ(tee.SecondMomentX, "");
  EXPECT_EQ(tee.DirectZX, "");
  EXPECT_EQ(tee.DirectIX, "");
}

TEST_F(SteelSectionsTest, NegativeShapeComputesTheAreaOnly) {
  DesignSectionRecord& r = Row(1, 3, -5, "400", "200", "8", "13");
  SteelSectionProperties(1);
  EXPECT_NEAR(V(r.DirectA), 8192, 1e-9);
  for (const std::string* f : {&r.DirectAWX, &r.DirectAWY, &r.SecondMomentX, &r.SecondMomentY, &r.DirectZX,
                               &r.DirectZY, &r.DirectIX, &r.DirectIY, &r.LateralRadiusX, &r.LateralRadiusY}) {
    EXPECT_EQ(*f, "");
  }
}

TEST_F(SteelSectionsTest, MissingDimensionsLeaveTheRowAndAZeroDivisorLeavesItsField) {
  DesignSectionRecord& empty = Row(1, 3, 5, "", "");
  SteelSectionProperties(1);
  EXPECT_EQ(empty.DirectA, "");
  EXPECT_EQ(empty.SecondMomentX, "");
  // An H with no flange width has an area but no modulus about its weak axis.
  DesignSectionRecord& r = Row(2, 6, 5, "400", "0", "8", "13");
  SteelSectionProperties(2);
  EXPECT_NEAR(V(r.DirectA), 8 * 374, 1e-9);
  EXPECT_EQ(r.DirectZY, "");
  EXPECT_EQ(r.DirectZY.find("inf"), std::string::npos);
  EXPECT_NE(r.DirectZX, "");
}

// The computed H lacks the four root fillets that the published tables
// include. Adding them here, independently of the program (each fillet
// (1 - pi/4) r^2 at its own centroid), meets JIS G 3192 at the tables'
// printed precision.
TEST_F(SteelSectionsTest, ComputedHPlusFilletsMeetsThePublishedTable) {
  DesignSectionRecord& r = Row(1, 3, 5, "400", "200", "8", "13");
  SteelSectionProperties(1);
  const double H = 400, B = 200, t1 = 8, t2 = 13, rad = 13;
  const double af = (1 - Pi / 4) * rad * rad;
  const double c = rad * (10 - 3 * Pi) / (12 - 3 * Pi);         // centroid from the two straight edges
  // Second moment of one fillet about its own centroid, parallel to a flange:
  // the r x r square less the quarter circle, taken about the square's edge,
  // then moved to the fillet's centroid.
  const double quarterA = Pi * rad * rad / 4;
  const double quarterArm = rad - 4 * rad / (3 * Pi);
  const double quarterI = Pi * std::pow(rad, 4) / 16 - quarterA * std::pow(4 * rad / (3 * Pi), 2) +
                          quarterA * quarterArm * quarterArm;
  const double ownI = std::pow(rad, 4) / 3 - quarterI - af * c * c;
  const double y = H / 2 - t2 - c;
  const double x = t1 / 2 + c;
  const double A = V(r.DirectA) + 4 * af;
  const double Ix = V(r.SecondMomentX) + 4 * (ownI + af * y * y);
  const double Iy = V(r.SecondMomentY) + 4 * (ownI + af * x * x);
  const auto three = [](double v) {  // three significant digits
    const double scale = std::pow(10, std::floor(std::log10(v)) - 2);
    return std::round(v / scale) * scale;
  };
  EXPECT_NEAR(A / 100, 83.37, 0.005);
  EXPECT_EQ(three(Ix / 1e4), 23500);
  EXPECT_EQ(three(Iy / 1e4), 1740);
  EXPECT_EQ(three(Ix / (H / 2) / 1e3), 1170);
  EXPECT_EQ(three(Iy / (B / 2) / 1e3), 174);
  EXPECT_NEAR(three(std::sqrt(Iy / A) / 10), 4.56, 1e-9);

  DesignSectionRecord& pipe = Row(2, 4, 3, "267.4", "6.0");
  SteelSectionProperties(2);
  EXPECT_NEAR(V(pipe.DirectA) / 100, 49.27, 0.005);
  EXPECT_EQ(three(V(pipe.SecondMomentX) / 1e4), 4210);
  EXPECT_EQ(three(V(pipe.DirectZX) / 1e3), 315);
}

catalog::SectionDbRecord JisH400() {
  catalog::SectionDbRecord c;
  c.Dim1 = 400, c.Dim2 = 200, c.Dim3 = 8, c.Dim4 = 13, c.Dim5 = 13;
  c.ShapeType = 5;
  c.Area = 83.37, c.Ix = 35.7, c.Iy = 23500, c.Iz = 1740, c.Zy = 1170, c.Zz = 174;
  return c;
}

TEST_F(SteelSectionsTest, CatalogueRowIsUsedAsIsAndTurnedForAWeakAxisH) {
  CatalogueRow(2, JisH400());
  DesignSectionRecord& strong = Row(1, 3, 5, "400", "200", "8", "13");
  SteelSectionFromCatalogue(1);
  ExpectValues(strong,
               {{"A", &DesignSectionRecord::DirectA, 8337},
                {"Ix", &DesignSectionRecord::SecondMomentX, 235000000},
                {"Iy", &DesignSectionRecord::SecondMomentY, 17400000},
                {"ZX", &DesignSectionRecord::DirectZX, 1170000},
                {"ZY", &DesignSectionRecord::DirectZY, 174000},
                {"AWY", &DesignSectionRecord::DirectAWY, 2992},
                {"iY", &DesignSectionRecord::DirectIY, 10 * std::sqrt(1740 / 83.37)}},
               0.01);
  DesignSectionRecord& weak = Row(2, 3, 6, "400", "200", "8", "13");
  SteelSectionFromCatalogue(2);
  ExpectValues(weak,
               {{"Ix", &DesignSectionRecord::SecondMomentX, 17400000},
                {"ZX", &DesignSectionRecord::DirectZX, 174000},
                {"Iy", &DesignSectionRecord::SecondMomentY, 235000000},
                {"AWX", &DesignSectionRecord::DirectAWX, 2992}},
               0.01);
  // An H not in the catalogue: nothing written.
  DesignSectionRecord& other = Row(3, 3, 5, "400", "200", "8", "12");
  SteelSectionFromCatalogue(3);
  EXPECT_EQ(other.DirectA, "");
}

TEST_F(SteelSectionsTest, CatalogueDeductionsRecomputeTheModuli) {
  CatalogueRow(2, JisH400());
  DesignControl.SteelBeamFlangeHoles = 0;
  DesignSectionRecord& r = Row(1, 3, 5, "400", "200", "8", "13");
  SteelSectionFromCatalogue(1);
  const double holes = 4 * (22 * 13.0 * 13 * 13 / 12 + 193.5 * 193.5 * 13 * 22) / 1e4;  // cm4
  EXPECT_NEAR(V(r.SecondMomentX), (23500 - holes) * 1e4, 1);
  EXPECT_NEAR(V(r.DirectZX), (23500 - holes) / 20 * 1000, 0.5);
  EXPECT_NEAR(V(r.DirectA), 8337 - 4 * 13 * 22, 0.01);
}

// One deducted section: the holes (four of 22 mm under a 200 mm flange, in
// the middle of each outstand) and the web loss come off A, both second
// moments and both moduli; the radii a member buckles by are of the section
// before them, the lateral-buckling radius the standard's (compression
// flange with a sixth of the web): 5.29 cm for H-400 x 200 x 8 x 13 with or
// without the holes, where they used to make it 6.13.
TEST_F(SteelSectionsTest, TheDeductedSectionIsOneAndBucklesAsTheGross) {
  catalog::SectionDbRecord shipped = JisH400();
  shipped.Area = 83.37, shipped.Iy = 23456.62, shipped.Iz = 1735.71, shipped.Zy = 1172.83, shipped.Zz = 173.57;
  CatalogueRow(2, shipped);
  const double H = 400, B = 200, t1 = 8, t2 = 13, hw = H - 2 * t2, d = 22, x = (B + t1) / 4, e = H / 2 - t2 / 2;
  const double lateral = std::sqrt((t2 * B * B * B / 12 + hw / 6 * t1 * t1 * t1 / 12) / (B * t2 + hw * t1 / 6));
  EXPECT_NEAR(lateral / 10, 5.29, 0.005);
  struct Case {
    const char* what;
    int32_t flangeHoles, webHoles, shape;
  };
  for (const Case& c : {Case{"gross", 1, 1, 5}, Case{"holes", 0, 1, 5}, Case{"holes and web loss", 0, 0, 5},
                        Case{"turned, holes and web loss", 0, 0, 6}}) {
    SCOPED_TRACE(c.what);
    DesignControl.SteelBeamFlangeHoles = c.flangeHoles;
    DesignControl.SteelBeamWebHoles = c.webHoles;
    const double r = c.webHoles == 0 ? 0.15 : 0;
    const bool holes = c.flangeHoles == 0;
    // The catalogue's values less what the holes and the web loss take
    // (mm units).
    const double A = 8337 - (holes ? 4 * t2 * d : 0) - r * t1 * hw;
    const double Is = 23456.62e4 - (holes ? 4 * (d * t2 * t2 * t2 / 12 + e * e * t2 * d) : 0) - r * t1 * hw * hw * hw / 12;
    const double Iw = 1735.71e4 - (holes ? 4 * (t2 * d * d * d / 12 + x * x * t2 * d) : 0) - r * hw * t1 * t1 * t1 / 12;
    for (int32_t row : {1, 2}) {
      DesignSectionRecord& sec = Row(row, 3, c.shape, "400", "200", "8", "13");
      if (row == 1) {
        SteelSectionFromCatalogue(1);
      } else {
        // Not in the catalogue: from the dimensions, the same rules.
        sec.ShapeXT2 = "13.0001";
        SteelSectionProperties(2);
        continue;
      }
      const bool strong = c.shape == 5;
      // The texts carry ten significant digits: compared to a part in 1e8.
      const auto ExpectValues = [](const DesignSectionRecord& r, std::initializer_list<Expect> list, double) {
        for (const Expect& e : list) {
          SCOPED_TRACE(e.field);
          EXPECT_NEAR(V(r.*(e.member)), e.value, 1e-8 * std::fabs(e.value) + 1e-6) << r.*(e.member);
        }
      };
      ExpectValues(sec,
                   {{"A", &DesignSectionRecord::DirectA, A},
                    {"I strong", strong ? &DesignSectionRecord::SecondMomentX : &DesignSectionRecord::SecondMomentY, Is},
                    {"I weak", strong ? &DesignSectionRecord::SecondMomentY : &DesignSectionRecord::SecondMomentX, Iw},
                    // Nothing deducted: the catalogue's moduli as tabulated.
                    {"Z strong", strong ? &DesignSectionRecord::DirectZX : &DesignSectionRecord::DirectZY,
                     c.flangeHoles == 1 && c.webHoles == 1 ? 1172.83e3 : Is / (H / 2)},
                    {"Z weak", strong ? &DesignSectionRecord::DirectZY : &DesignSectionRecord::DirectZX,
                     c.flangeHoles == 1 && c.webHoles == 1 ? 173.57e3 : Iw / (B / 2)},
                    {"AW web", strong ? &DesignSectionRecord::DirectAWY : &DesignSectionRecord::DirectAWX, t1 * hw * (1 - r)},
                    {"i strong", strong ? &DesignSectionRecord::DirectIX : &DesignSectionRecord::DirectIY,
                     std::sqrt(23456.62e4 / 8337)},
                    {"i weak", strong ? &DesignSectionRecord::DirectIY : &DesignSectionRecord::DirectIX,
                     std::sqrt(1735.71e4 / 8337)},
                    {"lateral", strong ? &DesignSectionRecord::LateralRadiusX : &DesignSectionRecord::LateralRadiusY,
                     lateral}},
                   0.01);
    }
    // From the dimensions the lateral radius is the same, and the radii are
    // of the gross plates.
    const DesignSectionRecord& byDimensions = WorkDesignSections[2];
    EXPECT_NEAR(V(c.shape == 5 ? byDimensions.LateralRadiusX : byDimensions.LateralRadiusY), lateral, 0.01);
  }
}

// A bolted plate, channel or angle carries tension by its net area: one
// flagged as a tension member holds it as its area, one of a kind whose
// holes are deducted keeps its whole area and gives its net area for
// tension (L-75 x 75 x 6: 864 and 525 mm2).
TEST_F(SteelSectionsTest, BoltedMembersCarryTensionByTheirNetArea) {
  struct Case {
    const char* what;
    int32_t shape;
    const char *H, *B, *t1, *t2;
    double gross, net;
  };
  const Case cases[] = {
      {"angle 75 x 75 x 6", 8, "75", "75", "6", "6", 864, 525},
      {"angle 65 x 65 x 6", 8, "65", "65", "6", "6", 744, 435},
      {"channel 200 x 80 x 7.5 x 11", 7, "200", "80", "7.5", "11", 200 * 80 - 72.5 * 178,
       200 * 80 - 72.5 * 178 - 22 * 7.5 - 72.5 * 11},
      {"flat bar 100 x 45", 1, "100", "45", "", "", 4500, 78 * 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t kind : {3, 4}) {
      for (int32_t holes : {0, 1}) {
        for (int32_t flag : {0, 1}) {
          DesignControl.SteelBeamFlangeHoles = DesignControl.SteelColumnFlangeHoles = holes;
          DesignSectionRecord& r = Row(1, kind, c.shape, c.H, c.B, c.t1, c.t2);
          r.TensionMember = flag;
          r.DirectA.clear();
          SteelSectionProperties(1);
          const bool bolted = flag == 1 || holes == 0;
          EXPECT_NEAR(V(r.DirectA), flag == 1 ? c.net : c.gross, 0.01) << kind << holes << flag;
          EXPECT_NEAR(LoadedTensionNetArea(r), bolted && flag == 0 ? c.net : 0, 0.01) << kind << holes << flag;
        }
      }
    }
  }
  // Of another kind no hole is deducted.
  DesignControl.SteelBeamFlangeHoles = DesignControl.SteelColumnFlangeHoles = 0;
  DesignSectionRecord& src = Row(1, 5, 8, "75", "75", "6", "6");
  SteelSectionProperties(1);
  EXPECT_EQ(LoadedTensionNetArea(src), 0);
}

// A part takes the band of its own thickness: a plate's thinner side, a
// round bar's diameter, a tube's wall, the flanges' t2 and the web's t1;
// F of a strength given as such is the strength at any thickness.
TEST_F(SteelSectionsTest, EachPartTakesTheBandOfItsOwnThickness) {
  struct Case {
    const char* what;
    int32_t shape;
    const char *H, *B, *t1, *t2;
    const char* grade;
    double flangeF, webF;
  };
  const Case cases[] = {
      {"round bar 50", 2, "50", "", "", "", "1", 215, 215},
      {"round bar 40", 2, "40", "", "", "", "1", 235, 235},
      {"flat bar 100 x 45", 1, "100", "45", "", "", "1", 215, 215},
      {"flat bar 45 x 100", 1, "45", "100", "", "", "1", 215, 215},
      {"flat bar 100 x 40", 1, "100", "40", "", "", "4", 325, 325},
      {"tube 500 x 45", 3, "500", "45", "", "", "4", 295, 295},
      {"H 500 x 300 x 20 x 45", 5, "500", "300", "20", "45", "1", 215, 235},
      {"box 300 x 300 x 80 x 12", 4, "300", "300", "80", "12", "6", 355, 325},
      {"angle 100 x 100 x 13 x 42", 8, "100", "100", "13", "42", "1", 215, 235},
      {"round bar 120 of F 300", 2, "120", "", "", "", "300", 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignSectionRecord& r = Row(1, 4, c.shape, c.H, c.B, c.t1, c.t2);
    r.FlangeSteelGrade = r.WebSteelGrade = c.grade;
    EXPECT_EQ(SteelPartStrength(r, SteelPart::Flange, 2, 1), c.flangeF);
    EXPECT_EQ(SteelPartStrength(r, SteelPart::Web, 2, 1), c.webF);
  }
}

// The strength table of a grade code stops at 100 mm: a part past it is
// named by its entry and thickness (the bar's diameter, the plate's thinner
// side, the tube's wall, the flanges' t2, the web's t1, a second shape's),
// whichever kind holds it; at 100 mm, or of a strength given as such, it
// is in the table.
TEST_F(SteelSectionsTest, APartPastTheStrengthTableIsNamed) {
  struct Case {
    const char* what;
    int32_t kind, shape;
    const char *H, *B, *t1, *t2;
    const char *flange, *web;
    const char* expected;
  };
  const Case cases[] = {
      {"round bar 120", 4, 2, "120", "", "", "", "1", "1", "径 120.0 mm"},
      {"round bar 100", 4, 2, "100", "", "", "", "1", "1", ""},
      {"round bar 120 of F 235", 4, 2, "120", "", "", "", "235", "235", ""},
      {"flat bar 200 x 120", 3, 1, "200", "120", "", "", "4", "4", "板厚 120.0 mm"},
      {"flat bar 100.5 x 300", 3, 1, "100.5", "300", "", "", "1", "1", "板厚 100.5 mm"},
      {"tube 600 x 110", 4, 3, "600", "110", "", "", "1", "1", "管厚 110.0 mm"},
      {"H flanges 110", 3, 5, "900", "400", "40", "110", "1", "1", "ｔ２ 110.0 mm"},
      {"H web 105", 4, 5, "900", "400", "105", "40", "1", "1", "ｔ１ 105.0 mm"},
      {"H web 105 of F 325", 4, 5, "900", "400", "105", "40", "1", "325", ""},
      {"box 101", 6, 4, "500", "500", "40", "101", "6", "6", "ｔ２ 101.0 mm"},
      {"SRC beam weak H 120", 5, 6, "900", "400", "40", "120", "1", "1", "ｔ２ 120.0 mm"},
      {"values given directly, t2 120", 4, 0, "", "", "", "120", "1", "1", "ｔ２ 120.0 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignSectionRecord& r = Row(1, c.kind, c.shape, c.H, c.B, c.t1, c.t2);
    r.FlangeSteelGrade = c.flange;
    r.WebSteelGrade = c.web;
    EXPECT_EQ(SteelThicknessPastTable(r), c.expected);
  }
  // A crossed H's second shape, its flange and its web.
  DesignSectionRecord& r = Row(1, 6, 5, "400", "400", "20", "30");
  r.FlangeSteelGrade = r.WebSteelGrade = "1";
  r.ShapeY = 11;
  r.ShapeYH = "400", r.ShapeYB = "400", r.ShapeYT1 = "20", r.ShapeYT2 = "110";
  EXPECT_EQ(SteelThicknessPastTable(r), "Ｙ軸 ｔ２ 110.0 mm");
  r.ShapeYT2 = "30", r.ShapeYT1 = "102";
  EXPECT_EQ(SteelThicknessPastTable(r), "Ｙ軸 ｔ１ 102.0 mm");
  r.ShapeYT1 = "100";
  EXPECT_EQ(SteelThicknessPastTable(r), "");
}

// The allowable of a steel whose flanges and web differ: each plate at its
// own, by what it carries of the force (H-300 x 300 x 10 x 15, flanges
// SM490, web SS400: axially about 7 % below the flanges' F over the whole).
TEST_F(SteelSectionsTest, FlangesAndWebEachAtTheirOwnStrength) {
  DesignSectionRecord& r = Row(1, 6, 5, "300", "300", "10", "15");
  r.FlangeSteelGrade = "4";
  r.WebSteelGrade = "1";
  const double Af = 2 * 300 * 15.0, Aw = 270 * 10.0;
  EXPECT_NEAR(SteelSectionAllowable(r, SteelAction::Axial, 2), (Af * 325 + Aw * 235) / (Af + Aw), 1e-9);
  EXPECT_NEAR(325 / SteelSectionAllowable(r, SteelAction::Axial, 2), 1.068, 0.001);
  const double IfX = (300 * 300.0 * 300 * 300 - 300 * 270.0 * 270 * 270) / 12, IwX = 10 * 270.0 * 270 * 270 / 12;
  EXPECT_NEAR(SteelSectionAllowable(r, SteelAction::BendingX, 1), (IfX * 216.66 + IwX * 156.66) / (IfX + IwX), 1e-6);
  const double IfY = 2 * 15 * 300.0 * 300 * 300 / 12, IwY = 270 * 10.0 * 10 * 10 / 12;
  EXPECT_NEAR(SteelSectionAllowable(r, SteelAction::BendingY, 1), (IfY * 216.66 + IwY * 156.66) / (IfY + IwY), 1e-6);
  // One strength: the flanges' own, exactly.
  r.WebSteelGrade = "4";
  EXPECT_EQ(SteelSectionAllowable(r, SteelAction::Axial, 2), 325);
  // Values given directly: no plates, the flanges' strength.
  r.ShapeX = 0;
  r.WebSteelGrade = "1";
  EXPECT_EQ(SteelSectionAllowable(r, SteelAction::BendingX, 1), 216.66);
}

TEST_F(SteelSectionsTest, BoxRowWithoutT2MatchesWithoutChangingTheCatalogue) {
  catalog::SectionDbRecord box;
  box.Dim1 = 300, box.Dim2 = 300, box.Dim3 = 9, box.Dim4 = 0;
  box.ShapeType = 4;
  box.Area = 103.0, box.Iy = 14300, box.Iz = 14300, box.Zy = 953, box.Zz = 953;
  CatalogueRow(5, box);
  DesignSectionRecord& r = Row(1, 4, 4, "300", "300", "9", "9");
  SteelSectionFromCatalogue(1);
  EXPECT_NEAR(V(r.DirectA), 10300, 0.01);
  EXPECT_EQ(catalog::SectionDatabase[5][1].Dim4, 0) << "the catalogue is not changed";
}

TEST_F(SteelSectionsTest, FirstGroupWithAMatchWinsAndItsLastMatchingRow) {
  catalog::SectionDbRecord a = JisH400();
  a.Area = 1;
  catalog::SectionDbRecord b = JisH400();
  b.Area = 2;
  catalog::SectionDbRecord c = JisH400();
  c.Area = 3;
  CatalogueRow(2, a);
  CatalogueRow(2, b);
  CatalogueRow(3, c);
  DesignSectionRecord& r = Row(1, 3, 5, "400", "200", "8", "13");
  SteelSectionFromCatalogue(1);
  EXPECT_NEAR(V(r.DirectA), 200, 1e-9);
}

TEST_F(SteelSectionsTest, WidthThicknessLimits) {
  struct Case {
    const char* what;
    int32_t kind, shape;
    const char *h, *b, *t1, *t2, *grade;
    int32_t before, after;
  };
  const Case cases[] = {
      {"H 400x200x8x13 SS400 passes", 3, 5, "400", "200", "8", "13", "1", 0, 0},
      {"flange 6: 16.67 > 15.66", 3, 5, "400", "200", "8", "6", "1", 0, 1},
      {"same H in an SRC beam: not checked", 5, 5, "400", "200", "8", "6", "1", 0, 0},
      {"web of a column: 46.75 <= 735/sqrt(235)=47.95", 4, 5, "400", "200", "8", "13", "1", 0, 0},
      {"web of a column: 374/7 > 47.95", 4, 5, "400", "200", "7", "13", "1", 0, 1},
      {"tube 500x5 SM490 in an SRC column", 6, 3, "500", "5", "", "", "4", 0, 1},
      {"box 300x300x6x6: 48 > 47.95", 4, 4, "300", "300", "6", "6", "1", 0, 1},
      {"negative shape is checked as its size", 3, -5, "400", "200", "8", "6", "1", 0, 1},
      {"shape 0 resets", 3, 0, "", "", "", "", "1", 1, 0},
      {"rectangle is left as it is", 3, 1, "100", "20", "", "", "1", 1, 1},
      // A channel's flange projects its whole width from the web: B / t2.
      {"channel 200x100x6x5: 100/5 = 20 > 15.66", 3, 7, "200", "100", "6", "5", "1", 0, 1},
      {"channel 200x100x6x8: 12.5 passes", 4, 7, "200", "100", "6", "8", "1", 0, 0},
      {"H 200x200x6x6: 100/6 = 16.67 > 15.66", 3, 5, "200", "200", "6", "6", "1", 0, 1},
      {"angle 100x100x7", 3, 8, "100", "100", "7", "7", "1", 0, 1},  // 14.3 > 200/sqrt(235) = 13.05
      {"typed strength 235 as the grade", 3, 5, "400", "200", "8", "6", "235", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignSectionRecord& r = Row(1, c.kind, c.shape, c.h, c.b, c.t1, c.t2);
    r.FlangeSteelGrade = r.WebSteelGrade = c.grade;
    r.WidthThicknessNG = c.before;
    WidthThicknessCheck(r);
    EXPECT_EQ(r.WidthThicknessNG, c.after);
  }
}

TEST_F(SteelSectionsTest, CrossedHSrcColumn) {
  DesignSectionRecord& r = Row(1, 6, 5, "300", "300", "10", "15");
  r.ShapeY = 11;
  r.ShapeYH = "300", r.ShapeYB = "300", r.ShapeYT1 = "10", r.ShapeYT2 = "15";
  SteelSectionProperties(1);
  SrcColumnWebShape(1);
  // Each H: A 11700, strong 199,327,500, weak 67,522,500 mm4.
  ExpectValues(r,
               {{"A", &DesignSectionRecord::DirectA, 23400},
                {"Ix", &DesignSectionRecord::SecondMomentX, 266850000},
                {"Iy", &DesignSectionRecord::SecondMomentY, 266850000},
                {"ZX", &DesignSectionRecord::DirectZX, 1779000},
                {"ZY", &DesignSectionRecord::DirectZY, 1779000},
                {"AWX", &DesignSectionRecord::DirectAWX, 2700},
                {"AWY", &DesignSectionRecord::DirectAWY, 2700},
                {"iX", &DesignSectionRecord::DirectIX, std::sqrt(266850000.0 / 23400)}},
               0.5);
}

TEST_F(SteelSectionsTest, EachCrossedHTakesItsOwnSecondShape) {
  catalog::SectionDbRecord c = JisH400();  // the catalogue holds 400x200x8x13 only
  CatalogueRow(2, c);
  DesignSectionRecord& a = Row(1, 6, 5, "300", "300", "10", "15");
  a.ShapeY = 11;
  a.ShapeYH = "400", a.ShapeYB = "200", a.ShapeYT1 = "8", a.ShapeYT2 = "13";
  DesignSectionRecord& b = Row(2, 6, 5, "300", "300", "10", "15");
  b.ShapeY = 11;
  b.ShapeYH = "200", b.ShapeYB = "100", b.ShapeYT1 = "5.5", b.ShapeYT2 = "8";
  for (int32_t row : {1, 2}) {
    SteelSectionProperties(row);
    SrcColumnWebShape(row);
  }
  EXPECT_NEAR(V(a.DirectA), 11700 + 8337, 0.01);
  EXPECT_NEAR(V(b.DirectA), 11700 + 200 * 100 - 94.5 * 184, 0.01);
}

TEST_F(SteelSectionsTest, SrcColumnKeepsGivenPropertiesAndASingleShape) {
  UserDesignSections[1].DirectA = "50";
  DesignSectionRecord& given = Row(1, 6, 5, "300", "300", "10", "15");
  given.ShapeY = 11;
  given.DirectA = "5000";
  SrcColumnWebShape(1);
  EXPECT_EQ(given.DirectA, "5000");
  DesignSectionRecord& single = Row(2, 6, 5, "300", "300", "10", "15");
  SteelSectionProperties(2);
  const std::string before = single.SecondMomentX;
  SrcColumnWebShape(2);
  EXPECT_EQ(single.SecondMomentX, before);
  EXPECT_NEAR(V(single.DirectA), 11700, 1e-9);
}

}  // namespace
}  // namespace zelk::design
