// A walk over what a steel member in compression or tension is checked by,
// against values worked out here from the section's plates and the
// allowable-stress formulas, never from the program's own properties.
//
// The inventory:
// - buckling radius, per shape: the least radius of gyration of the whole
//   section about any axis through its centroid, i = sqrt(Imin / A), Imin
//   from the plates' Ix, Iy and Ixy (Mohr's circle). Shapes 1 rectangle,
//   2 round bar, 3 tube, 4 box, 5 and 6 H, 7 channel: X and Y are principal
//   and Imin is the smaller of the two; 8 angle: the principal axis is
//   inclined, Imin is below both (iv of an equal angle about 0.64 iX);
// - slenderness limit under compression: a frame member (a column) 200,
//   a truss brace and a beam 250; at the limit checked, beyond it not checked with a
//   note naming λ; tension has no limit here;
// - a member flagged as a tension member under compression: a brace the
//   analysis took as tension-only reads 0 (its partner carries it); a brace
//   the analysis took as an ordinary member and a frame member are not
//   checked (see steel_member_design_test.cpp, where the driver decides);
// - net area of a tension member, per shape: plate 1 one hole off its
//   larger side, round bar 2 0.75 of its area, channel 7 one hole through
//   the web and half of each flange's projection, angle 8 one hole through
//   the longer leg and half of the other leg's projection; from the
//   dimensions and from a catalogue row alike;
// - width-thickness of a channel's flange: its whole width B / t2 (see
//   steel_sections_test.cpp);
// - a beam's lateral buckling, per shape and bracing: braced fully, every
//   shape takes ft; unbraced or braced at a spacing, an H bent about its
//   strong axis takes the two formulas, a channel bent about its strong
//   axis 89000 / (lb h / Af) up to ft, a round bar, a tube, a box and any
//   shape bent about its weak axis ft, and a shape the program has no rule
//   for (an angle, a plate bent about its strong axis) is not checked under
//   a moment, with its note;
// - a beam's forces: its axial force (compression buckling about X over its
//   design length and about Y over its lateral-buckling length), both
//   moments and both shears; a weak-axis H with its forces turned reads as
//   the strong-axis H.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/CatalogTables.h"
#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SteelSections.h"
#include "design/members/SteelMember.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/LoadedSteelChecks.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double Pi = 3.14159265358979;
constexpr double F = 235;  // SS400
const double Lambda = Pi * std::sqrt(205000 / (0.6 * F));

// A plate of the section: its lower left corner, width along X and height.
struct Plate {
  double x, y, w, h;
};

struct Inertia {
  double A = 0, Imin = 0;
};

Inertia LeastInertia(const std::vector<Plate>& plates) {
  double A = 0, Sx = 0, Sy = 0;
  for (const Plate& p : plates) {
    A += p.w * p.h;
    Sx += p.w * p.h * (p.x + p.w / 2);
    Sy += p.w * p.h * (p.y + p.h / 2);
  }
  const double xc = Sx / A, yc = Sy / A;
  double Ixx = 0, Iyy = 0, Ixy = 0;
  for (const Plate& p : plates) {
    const double a = p.w * p.h, dx = p.x + p.w / 2 - xc, dy = p.y + p.h / 2 - yc;
    Ixx += p.w * std::pow(p.h, 3) / 12 + a * dy * dy;
    Iyy += p.h * std::pow(p.w, 3) / 12 + a * dx * dx;
    Ixy += a * dx * dy;
  }
  return {A, (Ixx + Iyy) / 2 - std::hypot((Ixx - Iyy) / 2, Ixy)};
}

// The long-term allowable compression of the standard for slenderness λ.
double Fc(double lambda) {
  const double r = (lambda / Lambda) * (lambda / Lambda);
  return lambda <= Lambda ? F * (1 - 0.4 * r) / (1.5 + 2 * r / 3) : F * 18 / 65 / r;
}

class SteelInventoryWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    WorkDesignSections.assign(3, DesignSectionRecord{});
    for (auto& shape : catalog::SectionDatabase) shape.assign(catalog::DatabaseRowLimit + 1, {});
    catalog::SectionDatabaseCounts.fill(0);
  }
  void TearDown() override {
    WorkDesignSections.clear();
    catalog::SectionDatabaseCounts.fill(0);
  }
  static DesignSectionRecord& Section(int32_t shape, double H, double B, double t1, double t2, bool tension = false) {
    DesignSectionRecord& r = WorkDesignSections[1];
    r = DesignSectionRecord{};
    r.MemberKind = KindSteelColumn;
    r.FlangeSteelGrade = r.WebSteelGrade = "1";
    r.ShapeX = shape;
    r.ShapeXH = vb::Str(H);
    r.ShapeXB = vb::Str(B);
    r.ShapeXT1 = vb::Str(t1);
    r.ShapeXT2 = vb::Str(t2);
    r.TensionMember = tension ? 1 : 0;
    r.CriticalSlenderness = Lambda;
    return r;
  }
  static SteelColumnResult Compress(SteelColumnOf of, double lk, double N) {
    const SteelForces f{.N = N};
    return SteelColumnCheck(of, 1, LoadedSteelSection(1), {F / 1.5, F, F / 1.5 / std::sqrt(3.0)}, {lk, lk, lk}, f);
  }
};

// Every shape buckles about its least radius: fc of a 2 m member in
// compression is the standard's for λ = 2000 / sqrt(Imin / A).
TEST_F(SteelInventoryWalk, EveryShapeBucklesAboutItsLeastRadius) {
  struct Case {
    const char* what;
    int32_t shape;
    double H, B, t1, t2;
    std::vector<Plate> plates;  // empty: a circle (radius below)
    double circleRadius;
  };
  const double H = 200, B = 100, t1 = 5.5, t2 = 8;
  const std::vector<Case> cases = {
      {"rectangle 100 wide, 60 deep", 1, 100, 60, 0, 0, {{0, 0, 100, 60}}, 0},
      {"round bar 50", 2, 50, 0, 0, 0, {}, 50.0 / 4},
      {"tube 114.3 x 4.5", 3, 114.3, 4.5, 0, 0, {}, std::hypot(114.3, 114.3 - 9) / 4},
      {"box 200 wide, 100 deep, 6 / 9",
       4,
       200,
       100,
       6,
       9,
       {{0, 0, 200, 9}, {0, 91, 200, 9}, {0, 9, 6, 82}, {194, 9, 6, 82}},
       0},
      {"H 200 x 100 x 5.5 x 8", 5, H, B, t1, t2, {{0, 0, B, t2}, {0, H - t2, B, t2}, {(B - t1) / 2, t2, t1, H - 2 * t2}},
       0},
      {"weak-axis H 200 x 100 x 5.5 x 8", 6, H, B, t1, t2,
       {{0, 0, B, t2}, {0, H - t2, B, t2}, {(B - t1) / 2, t2, t1, H - 2 * t2}}, 0},
      {"channel 200 x 80 x 7.5 x 11", 7, 200, 80, 7.5, 11, {{0, 0, 80, 11}, {0, 189, 80, 11}, {0, 11, 7.5, 178}}, 0},
      {"angle 100 x 100 x 10", 8, 100, 100, 10, 10, {{0, 0, 100, 10}, {0, 10, 10, 90}}, 0},
      {"angle 100 x 75 x 7 x 10", 8, 100, 75, 7, 10, {{0, 0, 75, 10}, {0, 10, 7, 90}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Section(c.shape, c.H, c.B, c.t1, c.t2);
    SteelSectionProperties(1);
    const double i = c.plates.empty() ? c.circleRadius : [&] {
      const Inertia least = LeastInertia(c.plates);
      return std::sqrt(least.Imin / least.A);
    }();
    const SteelColumnResult r = Compress(SteelColumnOf::Truss, 2000, 50e3);
    EXPECT_FALSE(r.unformable);
    EXPECT_NEAR(r.fc, Fc(2000 / i), 0.0005 * r.fc) << "i " << i;
    EXPECT_NEAR(r.lambda, 2000 / i, 0.0005 * r.lambda);
  }
}

// The angle of the hand calculation: L-100 x 100 x 10, 2 m, 200 kN long
// term. About a leg iX = 30.78 (λ 65.0, fc 122.2, ratio 0.86); about the
// minor axis iv = 19.66, λ 101.7, fc 84.4, ratio 1.25.
TEST_F(SteelInventoryWalk, TheAngleOfTheHandCalculationFails) {
  Section(8, 100, 100, 10, 10);
  SteelSectionProperties(1);
  const SteelColumnResult r = Compress(SteelColumnOf::Truss, 2000, 200e3);
  EXPECT_NEAR(r.lambda, 101.7, 0.05);
  EXPECT_NEAR(r.fc, 84.4, 0.1);
  EXPECT_NEAR(r.RM, 1.25, 0.005);
}

// The slenderness limit: □-100 x 100 x 3.2 (i 39.54); a column, or a beam
// fully braced (buckling about X over its design length), at 12 m reads
// λ 303.5.
TEST_F(SteelInventoryWalk, CompressionBeyondTheSlendernessLimitIsNotChecked) {
  Section(4, 100, 100, 3.2, 3.2);
  SteelSectionProperties(1);
  const double i = vb::Val(WorkDesignSections[1].DirectIX);
  ASSERT_NEAR(i, 39.54, 0.01);
  enum Member { Column, Brace, Beam };
  struct Case {
    const char* what;
    Member member;
    double lambda, N;
    bool checked;
  };
  const Case cases[] = {
      {"column at 200", Column, 200, 10e3, true},
      {"column at 200.5", Column, 200.5, 10e3, false},
      {"column at 303.5", Column, 12000 / i, 10e3, false},
      {"brace at 249.5", Brace, 249.5, 10e3, true},
      {"brace at 250.5", Brace, 250.5, 10e3, false},
      {"beam at 249.5", Beam, 249.5, 10e3, true},
      {"beam at 250.5", Beam, 250.5, 10e3, false},
      {"beam at 303.5", Beam, 12000 / i, 10e3, false},
      {"column in tension at 303.5", Column, 12000 / i, -10e3, true},
      {"column without force at 303.5", Column, 12000 / i, 0, true},
      {"beam in tension at 303.5", Beam, 12000 / i, -10e3, true},
  };
  DesignControl.SteelBeamBracingKind = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double RM = 0, RS = 0;
    bool unformable = false;
    std::string note;
    if (c.member == Beam) {
      model::FrameMemberTable[1].DesignLengthX = c.lambda * i;
      const SteelBeamResult r =
          SteelBeamCheck(1, LoadedSteelSection(1), {.ft = F / 1.5, .fs = F / 1.5 / std::sqrt(3.0), .F = F},
                         LoadedSteelBeamLengths(1), SteelForces{.N = c.N});
      RM = r.RM, RS = r.RS, unformable = r.unformable, note = r.note;
    } else {
      const SteelColumnResult r =
          Compress(c.member == Column ? SteelColumnOf::FrameMember : SteelColumnOf::Truss, c.lambda * i, c.N);
      RM = r.RM, RS = r.RS, unformable = r.unformable, note = r.note;
    }
    EXPECT_EQ(unformable, !c.checked);
    if (c.checked) {
      EXPECT_LT(RM, 1);
      EXPECT_TRUE(note.empty());
    } else {
      EXPECT_EQ(RM, RatioNotANumber);
      EXPECT_EQ(RS, RatioNotANumber);
      const std::string limit = c.member == Column ? "200" : "250";
      EXPECT_EQ(note, "  細長比 λ=" + vb::Trim(vb::Format(c.lambda, "0.0")) + " が " + limit +
                          " を超えるため検定していません");
    }
  }
}

// Net areas of tension members from their plates (bolt 20, hole 22).
TEST_F(SteelInventoryWalk, TensionMembersCarryTheirNetArea) {
  struct Case {
    const char* what;
    int32_t shape;
    double H, B, t1, t2;
    double net;
  };
  const double d = 22;
  const Case cases[] = {
      {"plate 100 x 20: hole off the 100 side", 1, 100, 20, 0, 0, (100 - d) * 20},
      {"round bar 22: three quarters", 2, 22, 0, 0, 0, 0.75 * Pi * 22 * 22 / 4},
      // A = 65 x 6 + 59 x 6 = 744; hole 132; half the outstanding 59 x 6.
      {"angle 65 x 65 x 6", 8, 65, 65, 6, 6, 744 - d * 6 - 59 * 6 / 2.0},
      // Fastened by the longer leg H (100, t1 7): the B leg projects 75 - 7.
      {"angle 100 x 75 x 7 x 10", 8, 100, 75, 7, 10, 75 * 10 + 7 * 90 - d * 7 - (75 - 7) * 10 / 2.0},
      // Fastened by the B leg (90, t2 9): the H leg projects 60 - 9.
      {"angle 60 x 90 x 6 x 9", 8, 60, 90, 6, 9, 90 * 9 + 6 * 51 - d * 9 - 51 * 6 / 2.0},
      // Web 7.5 loses a hole; each flange projects 80 - 7.5, half of it.
      {"channel 200 x 80 x 7.5 x 11", 7, 200, 80, 7.5, 11,
       2 * 80 * 11 + 7.5 * 178 - d * 7.5 - 2 * (80 - 7.5) * 11 / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignSectionRecord& r = Section(c.shape, c.H, c.B, c.t1, c.t2, true);
    SteelSectionProperties(1);
    EXPECT_NEAR(vb::Val(r.DirectA), c.net, 1e-6);
    // The force is carried by that area alone, at ft.
    const SteelColumnResult check = Compress(SteelColumnOf::Truss, 2000, -100e3);
    EXPECT_NEAR(check.RM, 100e3 / c.net / (F / 1.5), 1e-9);
  }
}

// The tie of the hand calculation, L-65 x 65 x 6, 100 kN long term: 1.47;
// the same from a catalogue row (its area with the fillets, 7.527 cm²).
TEST_F(SteelInventoryWalk, TheTieOfTheHandCalculationFailsByEitherPath) {
  DesignSectionRecord& r = Section(8, 65, 65, 6, 6, true);
  SteelSectionProperties(1);
  EXPECT_NEAR(100e3 / vb::Val(r.DirectA) / 156.66, 1.47, 0.005);
  catalog::SectionDbRecord row;
  row.ShapeType = 8;
  row.Dim1 = row.Dim2 = 65;
  row.Dim3 = row.Dim4 = 6;
  row.Area = 7.527;
  row.Iy = row.Iz = 29.4;
  row.Zy = row.Zz = 6.26;
  catalog::SectionDatabaseCounts[1] = 1;
  catalog::SectionDatabase[1][1] = row;
  DesignSectionRecord& fromCatalogue = Section(8, 65, 65, 6, 6, true);
  SteelSectionFromCatalogue(1);
  EXPECT_NEAR(vb::Val(fromCatalogue.DirectA), 752.7 - 22 * 6 - 59 * 6 / 2.0, 1e-6);
}

// A column of a shape without a lateral-buckling rule, bent about it: L-100
// x 100 x 10, 2 m, 20 kN and 1 kN m about X is not checked, for that reason;
// without the moment it is checked.
TEST_F(SteelInventoryWalk, AColumnOfAShapeWithoutALateralBucklingRuleNamesIt) {
  Section(8, 100, 100, 10, 10);
  SteelSectionProperties(1);
  const auto check = [](double MX) {
    const SteelForces f{.N = 20e3, .BMX = MX, .MX1 = MX, .MX2 = -MX, .MXc = MX};
    return SteelColumnCheck(SteelColumnOf::FrameMember, 1, LoadedSteelSection(1),
                            {F / 1.5, F, F / 1.5 / std::sqrt(3.0)}, {2000, 2000, 2000}, f);
  };
  const SteelColumnResult bent = check(1e6);
  EXPECT_TRUE(bent.unformable);
  EXPECT_EQ(bent.RM, RatioNotANumber);
  EXPECT_EQ(bent.note, NoLateralBucklingRuleNote);
  const SteelColumnResult straight = check(0);
  EXPECT_FALSE(straight.unformable);
  EXPECT_TRUE(straight.note.empty());
}

// A beam of 4 m under 30 kN m (uniform, C 1) for every shape: fb by the
// shape's own rule, or not checked where there is none.
TEST_F(SteelInventoryWalk, EveryShapeOfABeamBucklesSidewaysByItsOwnRule) {
  model::CoordToMm = 1000;
  model::FrameMemberTable[1].Length = 4;
  const double ft = F / 1.5 - 0.0033333333333;  // the stored 156.66
  struct Case {
    const char* what;
    int32_t shape;
    double H, B, t1, t2;
    int32_t bracing;  // 1 full restraint, 2 none
    double fb;        // 0: not checked
    const char* note;
  };
  // Channel: Af = 80 x 11 = 880, fb1 = 89000 / (4000 x 200 / 880) = 97.9.
  const double channel = 89000 / (4000 * 200 / 880.0);
  // H 200 x 100 x 5.5 x 8: fb1 = 89000 / (4000 x 200 / 800) = 89.0; fb2
  // from the flange with a sixth of the web.
  const double Af = 800, A6 = Af + 200 * 5.5 / 6, I6 = 8 * std::pow(100.0, 3) / 12 + 200 * std::pow(5.5, 3) / 72;
  const double slender = 4000 / std::sqrt(I6 / A6);
  const double hFb = std::max(89000 / (4000 * 200 / Af), (1 - 0.4 * slender * slender / (Lambda * Lambda)) * ft);
  const Case cases[] = {
      {"channel, braced", 7, 200, 80, 7.5, 11, 1, ft, ""},
      {"channel, unbraced", 7, 200, 80, 7.5, 11, 2, channel, ""},
      {"H, unbraced", 5, 200, 100, 5.5, 8, 2, hFb, ""},
      {"weak-axis H bent about X, unbraced", 6, 200, 100, 5.5, 8, 2, ft, ""},
      {"box, unbraced", 4, 150, 150, 6, 6, 2, ft, ""},
      {"tube, unbraced", 3, 165.2, 5, 0, 0, 2, ft, ""},
      {"plate bent the flat way, unbraced", 1, 100, 20, 0, 0, 2, ft, ""},
      {"plate bent about its strong axis, unbraced", 1, 20, 100, 0, 0, 2, 0, NoLateralBucklingRuleNote},
      {"plate bent about its strong axis, braced", 1, 20, 100, 0, 0, 1, ft, ""},
      {"angle, unbraced", 8, 100, 100, 10, 10, 2, 0, NoLateralBucklingRuleNote},
      {"angle, braced", 8, 100, 100, 10, 10, 1, ft, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignSectionRecord& r = Section(c.shape, c.H, c.B, c.t1, c.t2);
    r.MemberKind = KindSteelBeam;
    SteelSectionProperties(1);
    DesignControl.SteelBeamBracingKind = c.bracing;
    const SteelForces f{.BMX = 30e6, .MX1 = 30e6, .MX2 = -30e6, .MXc = 30e6};
    const SteelBeamResult b =
        SteelBeamCheck(1, LoadedSteelSection(1), {.ft = 156.66, .fs = 90.45}, LoadedSteelBeamLengths(1), f);
    EXPECT_EQ(b.note, c.note);
    if (c.fb == 0) {
      EXPECT_TRUE(b.unformable);
      EXPECT_EQ(b.RM, RatioNotANumber);
    } else {
      EXPECT_FALSE(b.unformable);
      EXPECT_NEAR(b.fb, c.fb, 0.01);
      EXPECT_NEAR(b.RM, 30e6 / vb::Val(r.DirectZX) / c.fb, 0.0005 * b.RM);
    }
  }
  // The channel of the hand calculation: 30 kN m on ZX 192.6 cm³ against
  // 97.9 reads 1.59.
  Section(7, 200, 80, 7.5, 11).MemberKind = KindSteelBeam;
  SteelSectionProperties(1);
  DesignControl.SteelBeamBracingKind = 2;
  const SteelForces f{.BMX = 30e6, .MX1 = 30e6, .MX2 = -30e6, .MXc = 30e6};
  EXPECT_NEAR(
      SteelBeamCheck(1, LoadedSteelSection(1), {.ft = 156.66, .fs = 90.45}, LoadedSteelBeamLengths(1), f).RM, 1.59,
      0.005);
  model::CoordToMm = 0;
}

// A beam bent about both axes, with shears both ways: the moment about Y is
// never dropped, and an H turned by 90° (a weak-axis H) with its forces
// turned reads the same ratios, braced or not. H-400 x 200 x 8 x 13, 6 m;
// 20 kN m about Y adds 20e6 / ZY / ft = 115.28 / 156.66 = 0.736 to RM.
TEST_F(SteelInventoryWalk, ABeamCarriesBothMomentsAndATurnedSectionReadsTheSame) {
  model::CoordToMm = 1000;
  model::FrameMemberTable[1].Length = 6;
  model::FrameMemberTable[1].DesignLengthX = 6000;
  const double ZY = (2 * 13 * std::pow(200.0, 3) + 374 * std::pow(8.0, 3)) / 12 / 100;
  const SteelBeamAllowables allowables{.ft = 156.66, .fs = 90.45, .F = F};
  for (int32_t bracing : {1, 2}) {
    SCOPED_TRACE(::testing::Message() << "bracing " << bracing);
    DesignControl.SteelBeamBracingKind = bracing;
    const auto check = [&](int32_t shape, double N, double MX, double MY, double QX, double QY) {
      DesignSectionRecord& r = Section(shape, 400, 200, 8, 13);
      r.MemberKind = KindSteelBeam;
      SteelSectionProperties(1);
      const SteelForces f{.N = N, .BMX = MX, .BMY = MY, .SFX = QX, .SFY = QY,
                          .MX1 = MX, .MX2 = -MX, .MXc = MX, .MY1 = MY, .MY2 = -MY, .MYc = MY};
      return SteelBeamCheck(1, LoadedSteelSection(1), allowables, LoadedSteelBeamLengths(1), f);
    };
    const SteelBeamResult alone = check(5, 0, 50e6, 0, 0, 100e3);
    const SteelBeamResult both = check(5, 0, 50e6, 20e6, 30e3, 100e3);
    EXPECT_NEAR(both.RM - alone.RM, 20e6 / ZY / 156.66, 1e-6);
    EXPECT_NEAR(check(5, 0, 0, 20e6, 0, 0).RM, 20e6 / ZY / 156.66, 1e-6);
    // Shear along X is checked on the flanges: 2 B t2 / 1.5.
    EXPECT_NEAR(check(5, 0, 0, 0, 300e3, 0).RS, 300e3 / (2 * 200 * 13 / 1.5) / 90.45, 1e-6);
    const SteelBeamResult turned = check(6, 0, 20e6, 50e6, 100e3, 30e3);
    EXPECT_NEAR(turned.RM, both.RM, 1e-9);
    EXPECT_NEAR(turned.RS, both.RS, 1e-9);
    // Compression and tension add their own term; unbraced, the beam
    // buckles about Y over 6 m as well, and the turned one the same way.
    const SteelBeamResult pressed = check(5, 100e3, 50e6, 20e6, 0, 0);
    const SteelBeamResult pressedTurned = check(6, 100e3, 20e6, 50e6, 0, 0);
    EXPECT_GT(pressed.RM, both.RM);
    if (bracing == 2) {
      EXPECT_NEAR(pressedTurned.RM, pressed.RM, 1e-9);
    }
    EXPECT_NEAR(check(5, -100e3, 0, 0, 0, 0).RM, 100e3 / 8192 / 156.66, 1e-6);
  }
  model::CoordToMm = 0;
}

// The H beam of the hand calculation: 50 kN m vertical and 20 kN m
// horizontal at 6 m unbraced read 0.4245 + 115.28 / 156.66 = 1.16.
TEST_F(SteelInventoryWalk, TheBeamOfTheHandCalculationFailsByItsMomentAboutY) {
  model::CoordToMm = 1000;
  model::FrameMemberTable[1].Length = 6;
  model::FrameMemberTable[1].DesignLengthX = 6000;
  DesignControl.SteelBeamBracingKind = 2;
  DesignSectionRecord& r = Section(5, 400, 200, 8, 13);
  r.MemberKind = KindSteelBeam;
  SteelSectionProperties(1);
  const SteelForces f{.BMX = 50e6, .BMY = 20e6, .MX1 = 50e6, .MX2 = -50e6, .MXc = 50e6, .MY1 = 20e6, .MY2 = -20e6,
                      .MYc = 20e6};
  const SteelBeamResult b =
      SteelBeamCheck(1, LoadedSteelSection(1), {.ft = 156.66, .fs = 90.45, .F = F}, LoadedSteelBeamLengths(1), f);
  EXPECT_NEAR(b.fby, 156.66, 1e-9);
  EXPECT_NEAR(b.RM, 50e6 / vb::Val(r.DirectZX) / b.fb + 115.28 / 156.66, 0.0005);
  EXPECT_GT(b.RM, 1.1);
  model::CoordToMm = 0;
}

}  // namespace
}  // namespace zelk::design
