// Steel beam and column checks against hand calculations (N, mm; kN and m in
// the model: CoordToMm 1000).
//
// Beam H-400 x 200 x 8 x 13, SS400, long-term ft = 156.66:
//   A = 400 x 200 - 192 x 374 = 8192, Ix = (200 x 400^3 - 192 x 374^3) / 12
//   = 229 648 683, ZX = Ix / 200 = 1 148 243; Af = 200 x 13 = 2600;
//   lateral radius of the compression flange with a sixth of the web,
//   i = sqrt((13 x 200^3 / 12 + 374 / 6 x 8^3 / 12) / (200 x 13 + 374 x 8 / 6))
//   = 52.89;
//   Λ = π sqrt(205000 / 141) = 119.789, Λ² = 14349.4.
//   lb 6000: fb1 = 89000 / (6000 x 400 / 2600) = 96.42;
//            (lb / i)² = 12867.4; C 1: fb2 = (1 - 0.4 x 12867.4 / 14349.4) ft
//            = 100.47 > fb1, so fb = 100.47; RM for 100 kN m:
//            100e6 / 1 148 243 / 100.47 = 0.867.
//            C 2.3: fb2 = (1 - 0.4 x 12867.4 / (2.3 x 14349.4)) ft = 132.23.
//   lb 8000: fb1 = 72.31, fb2 = (1 - 0.4 x 22875 / 14349.4) ft = 56.76: fb1.
//   lb 3000: fb1 = 192.83 > ft: fb = ft.
// Column H-300 x 300 x 10 x 15: A = 11700, Iy = 67 545 ..., iY = 75.97,
//   ZX = 1 328 850; lk 4000: λ = 52.65, r = (λ/Λ)² = 0.19320,
//   fc = 235 (1 - 0.4 r) / (1.5 + 2r/3) = 133.13; N 500 kN:
//   500e3 / 11700 / 133.13 = 0.321; BMX 50 kN m: fb1 = 89000 x 4500 /
//   (4000 x 300) = 333.75 > ft, fbx = ft, 50e6 / 1 328 850 / 156.66 = 0.240;
//   RM = 0.561.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SteelSectionFixture.h"
#include "design/members/SteelMember.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "support/LoadedSteelChecks.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

constexpr double kN = 1000, kNm = 1e6;

class SteelCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::CoordToMm = 1000;
    WorkDesignSections.assign(4, DesignSectionRecord{});
    SteelBeamH400(1, "G1");
    SteelColumnH300(2, "C1");
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.MemberNo = 12;
    m.Length = 6;
    DesignControl.SteelBeamBracingKind = 2;
  }
  void TearDown() override {
    WorkDesignSections.clear();
    model::CoordToMm = 0;
  }
  static double V(const std::string& s) { return vb::Val(s); }
  const DesignSectionRecord& Beam() const { return WorkDesignSections[1]; }
  const DesignSectionRecord& Column() const { return WorkDesignSections[2]; }

  using BeamResult = SteelBeamResult;
  BeamResult BeamCheck(double M1, double M2, double Mc, double BMX, double SFY = 0, int32_t term = 1) {
    const SteelBeamAllowables allowables{.ft = SteelStrengthGet("1", 13, term, 1), .fs = SteelStrengthGet("1", 8, term, 2)};
    const SteelForces f{.BMX = BMX, .SFY = SFY, .MX1 = M1, .MX2 = M2, .MXc = Mc};
    return SteelBeamCheck(term, LoadedSteelSection(1), allowables, LoadedSteelBeamLengths(1), f);
  }
};

TEST_F(SteelCheckTest, SectionValuesOfTheHandCalculation) {
  EXPECT_NEAR(V(Beam().DirectZX), 1148243, 1);
  EXPECT_NEAR(V(Beam().LateralRadiusX), 52.894, 0.0005);
  EXPECT_NEAR(Beam().CriticalSlenderness, 119.789, 0.0005);
  EXPECT_NEAR(V(Column().DirectIY), 75.97, 0.005);
  EXPECT_NEAR(SteelStrengthGet("1", 13, 1, 1), 156.66, 1e-9);
}

TEST_F(SteelCheckTest, LateralBucklingByLengthAndMomentGradient) {
  struct Case {
    double lb, M2, fb, C;
  };
  const double M1 = 100 * kNm;
  const Case cases[] = {
      {6000, -M1, 100.47, 1.0},   // fb2 above fb1
      {6000, M1, 132.23, 2.3},    // equal end moments: C 3.1 limited to 2.3
      {8000, -M1, 72.31, 1.0},    // fb1 beats fb2 (56.76)
      {3000, -M1, 156.66, 1.0},   // fb1 192.83 above ft
      {50, -M1, 156.66, 1.0},     // very short
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lb " << c.lb << " M2 " << c.M2);
    double fb = -1, C = -1;
    ASSERT_TRUE(
        LateralBucklingStress(1, LoadedSteelSection(1), c.lb, 156.66, V(Beam().LateralRadiusX), M1, c.M2, 0, fb, C));
    EXPECT_NEAR(fb, c.fb, 0.005);
    EXPECT_DOUBLE_EQ(C, c.C);
  }
  // Short-term: fb1 one and a half times.
  double fb = 0, C = 0;
  LateralBucklingStress(2, LoadedSteelSection(1), 8000, 235, V(Beam().LateralRadiusX), M1, -M1, 0, fb, C);
  EXPECT_NEAR(fb, 1.5 * 72.3125, 1e-9);
}

TEST_F(SteelCheckTest, MomentGradientFactor) {
  struct Case {
    double M1, M2, Mc, C;
  };
  const Case cases[] = {
      {100, 100, 0, 2.3},    // r = -1: 1.75 + 1.05 + 0.3 = 3.1, limited
      {100, -100, 0, 1.0},   // r = 1
      {100, 0, 0, 1.75},     // r = 0
      {100, 50, 0, 2.3},     // r = -0.5: 2.35, limited
      {100, -50, 150, 1.0},  // the span moment governs
      {0, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.M1 << ", " << c.M2 << ", " << c.Mc);
    double fb = 0, C = 0;
    LateralBucklingStress(1, LoadedSteelSection(1), 6000, 156.66, 53.49, c.M1, c.M2, c.Mc, fb, C);
    EXPECT_NEAR(C, c.C, 1e-12);
  }
}

TEST_F(SteelCheckTest, BeamRatiosOfTheHandCalculation) {
  // No intermediate restraint: lb = the length, 6000; M2 = -M1.
  const BeamResult r = BeamCheck(100 * kNm, -100 * kNm, 0, 100 * kNm, 200 * kN);
  EXPECT_NEAR(r.fb, 100.47, 0.005);
  EXPECT_NEAR(r.RM, 0.867, 0.0005);
  EXPECT_DOUBLE_EQ(r.lb, 6000);
  EXPECT_DOUBLE_EQ(r.C, 1.0);
  // RS = 200e3 / (8 x 374) / (156.66 / sqrt 3) = 0.739.
  EXPECT_NEAR(r.RS, 200e3 / 2992 / (156.66 / std::sqrt(3.0)), 1e-9);
  EXPECT_FALSE(r.unformable);
}

// A steel beam's member-level bracing kind is its first factor text rounded
// half to even: 0 is "共通" (the design conditions' kind and spacing, as the
// dialog's caption and the help say), 1 full restraint, 2 none, 3
// intermediate at the member's spacing; any other rounded value is no kind
// and is checked as no restraint. The class walked: empty, 0, a fraction
// rounding to 0 (below a half, and a half itself), fractions rounding to 1..3,
// and past 3, each against the conditions' kinds where they differ.
TEST_F(SteelCheckTest, BracingKindsAndLengths) {
  struct Case {
    const char* bracingX;
    const char* bracingY;
    int32_t conditionKind;
    const char* conditionSpacing;
    int32_t shape;
    double lb;     // 0: no lateral buckling, fb = ft
    bool valid;
  };
  const Case cases[] = {
      {"", "", 1, "", 5, 0, true},            // full restraint
      {"0.3", "", 2, "", 5, 6000, true},      // rounds to 0, "共通": the conditions' no restraint
      {"0.3", "", 1, "", 5, 0, true},         // rounds to 0: the conditions' full restraint
      {"0.3", "2.5", 3, "2000", 5, 2000, true}, // rounds to 0: the conditions' spacing, not the member's
      {"0.5", "2.5", 2, "", 5, 6000, true},   // a half rounds to even 0: the conditions
      {"0", "2.5", 2, "", 5, 6000, true},     // 0 typed: the conditions
      {"0.6", "", 2, "", 5, 0, true},         // rounds to 1: full restraint
      {"", "", 2, "", 4, 0, true},            // not an H about its strong axis
      {"", "", 2, "2000", 5, 6000, true},     // no restraint: the length even with a spacing
      {"", "", 3, "", 5, 6000, true},         // no spacing (refused before a run): the length
      {"", "", 3, "8000", 5, 6000, true},     // braces further apart than the beam is long: the length
      {"3", "7", 1, "", 5, 6000, true},       // the member's own, likewise
      {"", "", 3, "2000", 5, 2000, true},     // conditions' spacing in mm
      {"3", "2.5", 1, "", 5, 2500, true},     // member-level spacing in model units
      {"2.5", "", 1, "", 5, 6000, true},      // halves to even: kind 2
      {"3.5", "1", 1, "", 5, 6000, false},    // kind 4: checked as kind 2
      {"1.5", "1", 3, "2000", 5, 6000, true}, // 1.5 rounds to 2: the length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "BracingX '" << c.bracingX << "' kind " << c.conditionKind);
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.BracingX() = c.bracingX;
    m.BracingY() = c.bracingY;
    DesignControl.SteelBeamBracingKind = c.conditionKind;
    DesignControl.SteelBeamBracingSpacing = c.conditionSpacing;
    WorkDesignSections[1].ShapeX = c.shape;
    LateralBracing kind = LateralBracing::Common;
    double spacing = 0, given = 0;
    EXPECT_EQ(SteelBeamBracingGet(m, CommonBracingOf(DesignControl), kind, spacing, given), c.valid);
    const BeamResult r = BeamCheck(100 * kNm, -100 * kNm, 0, 100 * kNm);
    EXPECT_DOUBLE_EQ(r.lb, c.lb);
    if (c.lb == 0) {
      EXPECT_DOUBLE_EQ(r.fb, 156.66);
    }
    if (!c.valid) {
      EXPECT_EQ(kind, LateralBracing::None);
      EXPECT_DOUBLE_EQ(given, 4);
    }
  }
}

// A member's own intermediate bracing without a spacing (blank, 0 or
// below) gives no braced length: the beam is marked, never braced over its
// length without a word. With one, or any other kind, it is not.
TEST_F(SteelCheckTest, AnOwnIntermediateBracingWithoutItsSpacingIsMarked) {
  struct Case {
    const char *bracingX, *bracingY;
    bool missing;
  };
  const Case cases[] = {{"3", "", true}, {"3", "0", true}, {"3", "-2", true}, {"3", "2.5", false},
                        {"2", "", false}, {"1", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bracingX << " / '" << c.bracingY << "'");
    model::FrameMemberRecord& m = model::FrameMemberTable[1];
    m.BracingX() = c.bracingX;
    m.BracingY() = c.bracingY;
    EXPECT_EQ(LoadedSteelBeamLengths(1).spacingMissing, c.missing);
  }
}

// The moments C is formed from over a braced length shorter than the beam
// (12 m braced at 6 m; moments in kN m, each end moment acting on its end,
// the centre's the section moment, which runs from MI to -MJ): where the
// moment runs straight (no load between the ends: the end shears balance,
// the centre moment is the mean), each half takes its own end moments and
// the half of the smaller C governs; where a load lies between, or the
// braces stand where no moment is known, C is 1. Over the whole length the
// end moments and the centre are taken as they are.
TEST_F(SteelCheckTest, TheBracedLengthTakesItsOwnEndMoments) {
  struct Case {
    const char* what;
    double lb, MI, Mc, MJ, QI, QJ;
    double C;
  };
  const Case cases[] = {
      {"double curvature, braced at the centre: each half 150 to 0", 6000, 150, 0, 150, -25, 25, 1.75},
      {"one end moment: the I half 150 to 75 in single curvature", 6000, 150, 75, 0, -12.5, 12.5, 1.3},
      {"the same from the J end", 6000, 0, -75, 150, -12.5, 12.5, 1.3},
      {"uniform moment: each half 150 to 150", 6000, 150, 150, -150, 0, 0, 1.0},
      {"a load between the ends (shears do not balance)", 6000, 150, 0, 150, -25, 35, 1.0},
      {"a couple between the ends (the centre is not the mean)", 6000, 150, 40, 150, -25, 25, 1.0},
      {"braces at 4 m, where no moment is known", 4000, 150, 0, 150, -25, 25, 1.0},
      {"braces at 8 m", 8000, 150, 0, 150, -25, 25, 1.0},
      {"the whole length: double curvature", 12000, 150, 0, 150, -25, 25, 2.3},
      {"the whole length: one end moment", 12000, 150, 75, 0, -12.5, 12.5, 1.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GradientMoments g =
        BracedLengthGradient(c.lb, 12000, c.MI * kNm, c.Mc * kNm, c.MJ * kNm, c.QI * kN, c.QJ * kN, 1, 1000);
    EXPECT_NEAR(MomentGradient(g.M1, g.M2, g.Mc), c.C, 1e-12);
    // Through the allowable the check takes.
    double fb = 0, C = 0;
    LateralBucklingStress(1, LoadedSteelSection(1), c.lb, 156.66, 52.89, g.M1, g.M2, g.Mc, fb, C);
    EXPECT_NEAR(C, c.C, 1e-12);
  }
}

TEST_F(SteelCheckTest, BeamRatiosThatCannotBeFormed) {
  struct Case {
    const char* what;
    const char* zx;
    const char* awy;
    const char* h;
    double BMX, SFY;
    double RM, RS;
    bool unformable;
  };
  const Case cases[] = {
      {"no ZX, moment", "0", "2992", "400", 100 * kNm, 0, RatioNotANumber, 0, true},
      {"no ZX, no moment", "0", "2992", "400", 0, 10 * kN, 0, 10e3 / 2992 / (156.66 / std::sqrt(3.0)), false},
      {"no AWY, shear", "1148243", "", "400", 0, 10 * kN, 0, RatioNotANumber, true},
      {"H 0 under lateral buckling", "1148243", "2992", "0", 100 * kNm, 0, RatioNotANumber, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SteelBeamH400(1, "G1");
    WorkDesignSections[1].DirectZX = c.zx;
    WorkDesignSections[1].DirectAWY = c.awy;
    WorkDesignSections[1].ShapeXH = c.h;
    const BeamResult r = BeamCheck(100 * kNm, -100 * kNm, 0, c.BMX, c.SFY);
    EXPECT_NEAR(r.RM, c.RM, 1e-9);
    EXPECT_NEAR(r.RS, c.RS, 1e-9);
    EXPECT_EQ(r.unformable, c.unformable);
  }
}

// A beam given by its values alone (the H-400's A, ZX and AWY, no shape):
// fully restrained it is checked with the plain ft; where the bracing lets
// it buckle sideways (no restraint, restraint at a spacing) nothing tells
// its fb, so a moment on it is not checked, never checked with ft as if it
// were braced. Its shear is checked all the same.
TEST_F(SteelCheckTest, BeamGivenByItsValuesAloneUnderLateralBuckling) {
  struct Case {
    int32_t kind;
    double BMX;
    bool unformable;
  };
  const Case cases[] = {{1, 100 * kNm, false}, {2, 100 * kNm, true}, {3, 100 * kNm, true}, {2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " BMX " << c.BMX);
    DesignSectionRecord& direct = WorkDesignSections[1];
    SteelBeamH400(1, "G1");
    direct.ShapeX = 0;
    direct.LateralRadiusX.clear();
    DesignControl.SteelBeamBracingKind = c.kind;
    DesignControl.SteelBeamBracingSpacing = c.kind == 3 ? "2000" : "";
    const BeamResult r = BeamCheck(100 * kNm, -100 * kNm, 0, c.BMX, 200 * kN);
    EXPECT_EQ(r.unformable, c.unformable);
    if (c.unformable) {
      EXPECT_EQ(r.RM, RatioNotANumber);
    } else {
      EXPECT_NEAR(r.RM, c.BMX / V(direct.DirectZX) / 156.66, 1e-9);
    }
    EXPECT_NEAR(r.RS, 200e3 / 2992 / (156.66 / std::sqrt(3.0)), 1e-9);
  }
}

TEST_F(SteelCheckTest, TermZeroComputesNothing) {
  const BeamResult r = BeamCheck(100 * kNm, 0, 0, 100 * kNm, 10, 0);
  EXPECT_EQ(r.RM, 0);
  EXPECT_EQ(r.RS, 0);
  EXPECT_EQ(r.fb, 0);
  EXPECT_EQ(r.C, 0);
  EXPECT_EQ(r.lb, 0);
  EXPECT_FALSE(r.unformable);
}

TEST(SteelBuckling, AllowableCompressionByTheLongTermTable) {
  const double Lambda = 3.14159265358979 * std::sqrt(205000 / 141.0);
  struct Case {
    double lambda, fc;
  };
  // F 235, long-term, to the one decimal of the published table.
  const Case cases[] = {{50, 135.3}, {100, 86.3}, {150, 41.5}, {0, 156.7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lambda);
    EXPECT_NEAR(std::round(BucklingAllowable(c.lambda, Lambda, 235) * 10) / 10, c.fc, 1e-9);
  }
  // λ = Λ: the inelastic formula, F (1 - 0.4) / (1.5 + 2/3).
  EXPECT_NEAR(BucklingAllowable(Lambda, Lambda, 235), 235 * 0.6 / (1.5 + 2.0 / 3), 1e-9);
}

class SteelColumnCheckTest : public SteelCheckTest {
 protected:
  struct ColumnResult : SteelColumnResult {
    double lkx = 0;
  };
  ColumnResult Check(double N, double BMX, double BMY = 0, int32_t memberType = 1, int32_t term = 1,
                     double lkx = 4000, double lky = 4000, double SFX = 0, double SFY = 0) {
    // What a check before left, which a check of term 0 hands back.
    SteelColumnResult last;
    last.fc = last.fcS = last.fbx = last.fby = last.C = -1;
    last.RM = last.RS = -1;
    last.unformable = true;
    const SteelForces f{
        .N = N, .BMX = BMX, .BMY = BMY, .SFX = SFX, .SFY = SFY, .MX1 = BMX, .MX2 = -BMX, .MY1 = BMY, .MY2 = -BMY};
    ColumnResult r;
    static_cast<SteelColumnResult&>(r) =
        SteelColumnCheck(memberType == 1 ? SteelColumnOf::FrameMember : SteelColumnOf::Truss, term,
                         LoadedSteelSection(2), {156.66, 235, 135.68}, {4000, lkx, lky}, f, last);
    r.lkx = r.lk;
    return r;
  }
};

TEST_F(SteelColumnCheckTest, ColumnOfTheHandCalculation) {
  ColumnResult r = Check(500 * kN, 0);
  EXPECT_NEAR(r.fc, 133.13, 0.005);
  EXPECT_NEAR(r.fcS, 1.5 * r.fc, 1e-12);
  EXPECT_NEAR(r.RM, 0.321, 0.0005);
  EXPECT_DOUBLE_EQ(r.lkx, 4000);
  r = Check(500 * kN, 50 * kNm);
  EXPECT_DOUBLE_EQ(r.fbx, 156.66);
  EXPECT_DOUBLE_EQ(r.fby, 156.66);
  EXPECT_NEAR(r.RM, 0.561, 0.0005);
  EXPECT_FALSE(r.unformable);
  // RS: σ = 500e3 / 11700 + 50e6 / 1 328 850 = 80.36; no shear: σ / ft.
  EXPECT_NEAR(r.RS, (500e3 / 11700 + 50e6 / V(Column().DirectZX)) / 156.66, 1e-9);
}

TEST_F(SteelColumnCheckTest, EdgeCases) {
  // Tension divides by f, not by fc: 500e3 / 11700 / 156.66 = 0.2728.
  EXPECT_NEAR(Check(-500 * kN, 0).RM, 0.2728, 0.00005);
  // Short-term: fc and f one and a half times.
  EXPECT_NEAR(Check(500 * kN, 0, 0, 1, 2).RM, 0.321 / 1.5, 0.0005);
  // Ties take Y: λX = 8000 / 130.52 = 61.3 is not λY; choose lkx so both are
  // equal, then lky is reported.
  const double iX = V(Column().DirectIX), iY = V(Column().DirectIY);
  ColumnResult tie = Check(500 * kN, 0, 0, 1, 1, 4000 * iX / iY, 4000);
  EXPECT_DOUBLE_EQ(tie.lkx, 4000);
  ColumnResult xGoverns = Check(500 * kN, 0, 0, 1, 1, 12000, 1000);
  EXPECT_DOUBLE_EQ(xGoverns.lkx, 12000);
  EXPECT_NEAR(xGoverns.fc, BucklingAllowable(12000 / iX, Column().CriticalSlenderness, 235), 1e-9);
  // A truss: no RS; RM still with bending.
  ColumnResult truss = Check(500 * kN, 50 * kNm, 0, 2);
  EXPECT_EQ(truss.RS, 0);
  EXPECT_NEAR(truss.RM, 0.561, 0.0005);
  // Term 0 changes nothing but the ratios.
  ColumnResult none = Check(500 * kN, 50 * kNm, 0, 1, 0);
  EXPECT_EQ(none.RM, 0);
  EXPECT_EQ(none.RS, 0);
  EXPECT_FALSE(none.unformable);
  EXPECT_EQ(none.fc, -1);
  EXPECT_EQ(none.fbx, -1);
  EXPECT_EQ(none.C, -1);
  EXPECT_DOUBLE_EQ(none.lkx, 4000);
}

TEST_F(SteelColumnCheckTest, RatiosThatCannotBeFormed) {
  struct Case {
    const char* what;
    const char* field;  // "iX", "iY", "A", "L" (Λ), "ZY", "H"
    double N, BMX, BMY;
    double RM;
    bool unformable;
  };
  const Case cases[] = {
      {"no iY, compression", "iY", 500 * kN, 0, 0, RatioNotANumber, true},
      {"no iY, no axial force", "iY", 0, 0, 0, 0, false},
      {"no iX, tension", "iX", -500 * kN, 0, 0, 0.2728, false},
      {"no area", "A", 500 * kN, 0, 0, RatioNotANumber, true},
      {"Λ 0", "L", 500 * kN, 0, 0, RatioNotANumber, true},
      {"no ZY with BMY", "ZY", 0, 0, 10 * kNm, RatioNotANumber, true},
      {"H 0 with BMX", "H", 0, 10 * kNm, 0, RatioNotANumber, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignSectionRecord& s = SteelColumnH300(2, "C1");
    const std::string f = c.field;
    if (f == "iX") s.DirectIX = "0";
    if (f == "iY") s.DirectIY = "0";
    if (f == "A") s.DirectA = "0";
    if (f == "L") s.CriticalSlenderness = 0;
    if (f == "ZY") s.DirectZY = "0";
    if (f == "H") s.ShapeXH = "0";
    const ColumnResult r = Check(c.N, c.BMX, c.BMY);
    EXPECT_NEAR(r.RM, c.RM, 0.00005);
    EXPECT_EQ(r.unformable, c.unformable);
    EXPECT_TRUE(std::isfinite(r.RS));
  }
}

// The checks take every value they use as arguments: records built here
// alone, with no design section, member or design condition loaded (and
// the loaded conditions saying "fully restrained", which a check that read
// them would follow), give the hand calculation's ratios.
TEST(SteelChecksAlone, RecordsBuiltInTheTestGiveTheHandCalculation) {
  testsupport::StartNewModel();
  WorkDesignSections.clear();
  DesignControl.SteelBeamBracingKind = 1;
  const SteelForces bent{.BMX = 100 * kNm, .MX1 = 100 * kNm, .MX2 = -100 * kNm};
  const SteelSection beam{.shape = model::SectionShape::StrongH, .A = 8192, .ZX = 1148243, .iX = 165.6,
                          .iLbX = 52.894, .Lambda = 119.789, .H = 400, .B = 200, .t2 = 13};
  const SteelBeamResult b = SteelBeamCheck(1, beam, {.ft = 156.66, .fs = 90.45, .F = 235}, {.lb = 6000, .lkx = 6000},
                                           bent);
  EXPECT_NEAR(b.fb, 100.47, 0.005);
  EXPECT_NEAR(b.RM, 0.867, 0.0005);
  EXPECT_DOUBLE_EQ(b.lb, 6000);
  // Braced over its whole length it does not buckle sideways: fb is ft.
  const SteelBeamResult braced = SteelBeamCheck(1, beam, {.ft = 156.66, .fs = 90.45, .F = 235}, {}, bent);
  EXPECT_DOUBLE_EQ(braced.fb, 156.66);

  const SteelSection column{.shape = model::SectionShape::StrongH, .A = 11700, .ZX = 1328850, .ZY = 450000,
                            .AWX = 9000, .AWY = 2700, .iX = 130.5, .iY = 75.97, .iLbX = 81.0,
                            .Lambda = 119.789, .H = 300, .B = 300, .t2 = 15};
  const SteelColumnResult c =
      SteelColumnCheck(SteelColumnOf::FrameMember, 1, column, {156.66, 235, 135.68}, {4000, 4000, 4000},
                       {.N = 500 * kN, .BMX = 50 * kNm, .MX1 = 50 * kNm, .MX2 = -50 * kNm});
  EXPECT_NEAR(c.fc, 133.13, 0.005);
  EXPECT_DOUBLE_EQ(c.fbx, 156.66);
  EXPECT_NEAR(c.RM, 0.561, 0.0005);
  EXPECT_TRUE(WorkDesignSections.empty());
}

// The steel checks take the bolt holes and the common bracing they are
// given, whatever the loaded design conditions say: records built here, the
// conditions saying the opposite of each case.
// L-75 x 75 x 6 (A 864 mm2) in tension, fastened by one leg, loses a hole of
// diameter d through it and half the other leg's projection beyond it,
// (75 - 6) x 6 / 2 = 207: d 22 leaves 864 - 132 - 207 = 525, d 18 leaves
// 864 - 108 - 207 = 549; with no holes deducted the whole 864 carries it.
// N = -100 kN at ft 156.66 reads RM = 100e3 / (At x 156.66).
TEST(SteelAlone, BoltHolesOfTheRecordGiveTheHandNetArea) {
  testsupport::StartNewModel();
  DesignSectionRecord angle;
  angle.MemberKind = KindSteelColumn;
  angle.ShapeX = 8;
  angle.ShapeXH = angle.ShapeXB = "75";
  angle.ShapeXT1 = angle.ShapeXT2 = "6";
  angle.DirectA = "864";
  const struct {
    TensionHoles holes;
    double At;
  } cases[] = {{{.deducted = true, .diameter = 22}, 525},
               {{.deducted = true, .diameter = 18}, 549},
               {{.deducted = false, .diameter = 22}, 864}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "deducted " << c.holes.deducted << " d " << c.holes.diameter);
    // The conditions deduct where the record does not, and bolt another size.
    DesignControl.SteelBeamFlangeHoles = DesignControl.SteelColumnFlangeHoles = c.holes.deducted ? 1 : 0;
    DesignControl.SteelColumnBoltDiameter = "28";
    EXPECT_NEAR(SteelTensionNetArea(angle, c.holes), c.At == 864 ? 0 : c.At, 1e-9);
    const SteelSection section = SteelSectionOf(angle, c.holes);
    EXPECT_NEAR(section.At, c.At, 1e-9);
    const SteelBeamResult r =
        SteelBeamCheck(1, section, {.ft = 156.66, .fs = 90.45}, {}, SteelForces{.N = -100 * kN});
    EXPECT_NEAR(r.RM, 100 * kN / (c.At * 156.66), 1e-9);
  }
}

// A beam 6 m long (design length about X 5 m) whose own bracing is "共通"
// buckles sideways over the common spacing given, 2000 mm, or over its
// length, 6000 mm, when the common bracing is none; the conditions loaded
// say the other.
TEST(SteelAlone, CommonBracingOfTheRecordGivesTheHandLength) {
  testsupport::StartNewModel();
  model::CoordToMm = 1000;
  model::FrameMemberRecord member;
  member.Length = 6;
  member.DesignLengthX = 5000;
  const struct {
    CommonBracing common;
    double lb;
  } cases[] = {{{.kind = LateralBracing::Intermediate, .spacingMm = 2000}, 2000},
               {{.kind = LateralBracing::None, .spacingMm = 2000}, 6000},
               {{.kind = LateralBracing::Full, .spacingMm = 0}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "common kind " << BracingCode(c.common.kind));
    DesignControl.SteelBeamBracingKind = BracingCode(
        c.common.kind == LateralBracing::Intermediate ? LateralBracing::Full : LateralBracing::Intermediate);
    DesignControl.SteelBeamBracingSpacing = "1500";
    const SteelBeamLengths lengths = SteelBeamLengthsOf(member, c.common);
    EXPECT_DOUBLE_EQ(lengths.lb, c.lb);
    EXPECT_DOUBLE_EQ(lengths.lkx, 5000);
  }
  model::CoordToMm = 0;
}

}  // namespace
}  // namespace zelk::design
