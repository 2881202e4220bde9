// Every allowable and coefficient the RC checks take, walked against a table
// written here from the RC standard's own text (and the building standard's
// where the RC standard defers to it), for every band the formulas change
// in. Where a formula of ours was written another way, the standard holds.
//
// Inventory:
// - Concrete, normal weight (kind 1), Fc 12 to 60 over every band edge
//   (21, where 0.49 + Fc/100 takes over from Fc/30; 22.5, where the bond
//   limits take over; 27, 36, 48, the bands of n):
//   compression long-term Fc/3, short-term twice that;
//   shear long-term Fc/30 and no more than 0.49 + Fc/100, short-term 1.5
//   times that;
//   bond of deformed bars, top bars Fc/15 and no more than 0.9 + 2 Fc/75,
//   other bars Fc/10 and no more than 1.35 + Fc/25; of round bars, top bars
//   4 Fc/100 and no more than 0.9, other bars 6 Fc/100 and no more than
//   1.35; short-term 1.5 times long-term;
//   the Young's modulus ratio n 15 up to Fc 27, 13 to 36, 11 to 48, 9 above.
// - Lightweight concrete 1種, 2種 (kinds 2, 3): shear 0.9 times normal
//   weight's; 3種 (kind 4), which the standard does not list, 0.8 times.
// - Bars by grade (SR235, SR295, SDR235, SD295, SD345, SD390), term, use
//   (main bars, shear reinforcement) and diameter band (to D25, from D29):
//   long-term F/1.5 (the building standard's; the stored 156.66, 196.66),
//   main round bars at most 155, deformed at most 215 and from D29 at most
//   195 (the RC standard's limit for cracks), shear reinforcement at most
//   195 (SR235 155); short-term F.
// - The shear-span factor alpha = 4 / (M / (Q d) + 1), no less than 1, no
//   more than 2 for a beam and 1.5 for a column, 1 without a shear.
// - The hoop ratio credited: at most 0.6 % long-term, 1.2 % short-term.
// The bond takes the main bars' grade; which bars' grade reaches it is walked
// by the inputs walk (design_inputs_walk_test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "design/AllowableStress.h"
#include "design/ShearBounds.h"
#include "model/DesignTables.h"

namespace zelk::design {
namespace {

// The concrete's long-term allowables by the standard's text.
struct ConcreteOracle {
  double compression, shear, bondTop, bondOther, n;
};
ConcreteOracle StandardConcrete(double Fc, int kind, bool deformed) {
  ConcreteOracle o{};
  o.compression = Fc / 3;
  o.shear = std::min(Fc / 30, 0.49 + Fc / 100);
  if (kind == 2 || kind == 3) o.shear *= 0.9;
  if (kind == 4) o.shear *= 0.8;
  if (deformed) {
    o.bondTop = std::min(Fc / 15, 0.9 + 2 * Fc / 75);
    o.bondOther = std::min(Fc / 10, 1.35 + Fc / 25);
  } else {
    o.bondTop = std::min(4 * Fc / 100, 0.9);
    o.bondOther = std::min(6 * Fc / 100, 1.35);
  }
  o.n = Fc <= 27 ? 15 : Fc <= 36 ? 13 : Fc <= 48 ? 11 : 9;
  return o;
}

TEST(RcStandardWalk, ConcreteAllowablesOfEveryBandKindAndBar) {
  const double strengths[] = {12, 15, 18, 20, 21, 22, 22.5, 23, 24, 27, 27.5, 30, 36, 36.5, 42, 48, 48.5, 54, 60};
  for (double Fc : strengths)
    for (int kind = 1; kind <= 4; ++kind)
      for (int grade = 1; grade <= 6; ++grade) {
        SCOPED_TRACE(::testing::Message() << "Fc " << Fc << " kind " << kind << " bar grade " << grade);
        const ConcreteOracle o = StandardConcrete(Fc, kind, grade >= 3);
        const ConcreteAllowables a = ConcreteAllowableStressGet(Fc, kind, grade);
        EXPECT_NEAR(a.compression[1], o.compression, 1e-12);
        EXPECT_NEAR(a.compression[2], 2 * o.compression, 1e-12);
        EXPECT_NEAR(a.shear[1], o.shear, 1e-12);
        EXPECT_NEAR(a.shear[2], 1.5 * o.shear, 1e-12);
        EXPECT_NEAR(a.bondTop[1], o.bondTop, 1e-12);
        EXPECT_NEAR(a.bondTop[2], 1.5 * o.bondTop, 1e-12);
        EXPECT_NEAR(a.bondOther[1], o.bondOther, 1e-12);
        EXPECT_NEAR(a.bondOther[2], 1.5 * o.bondOther, 1e-12);
        EXPECT_EQ(a.n, o.n);
      }
}

// The values an engineer reads off the standard's table.
TEST(RcStandardWalk, ConcreteShearOfTheStandardsTable) {
  const struct {
    double Fc, shear;
  } table[] = {{18, 0.60}, {21, 0.70}, {24, 0.73}, {27, 0.76}, {30, 0.79}, {36, 0.85}, {60, 1.09}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.Fc);
    EXPECT_NEAR(ConcreteAllowableStressGet(row.Fc, 1, 4).shear[1], row.shear, 1e-9);
  }
}

TEST(RcStandardWalk, BarAllowablesOfEveryGradeTermUseAndDiameterBand) {
  struct Grade {
    int code;
    double F;
    bool deformed;
  } grades[] = {{1, 235, false}, {2, 295, false}, {3, 235, true}, {4, 295, true}, {5, 345, true}, {6, 390, true}};
  for (const Grade& g : grades)
    for (int diameter : {13, 25, 29, 41})
      for (int use : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "grade " << g.code << " D" << diameter << " use " << use);
        // Long-term F / 1.5 under the caps; the stored values of the
        // quotients (156.66, 196.66) stand for them.
        double longTerm = g.F / 1.5;
        if (use == 2) {
          longTerm = std::min(longTerm, g.code == 1 ? 155.0 : 195.0);
        } else {
          longTerm = std::min(longTerm, g.deformed ? 215.0 : 155.0);
          // The RC standard's limit on thick deformed bars, for their cracks.
          if (g.deformed && diameter >= 29) longTerm = std::min(longTerm, 195.0);
        }
        EXPECT_NEAR(BarAllowableStressGet(g.code, diameter, 1, use), longTerm, 0.01);
        EXPECT_DOUBLE_EQ(BarAllowableStressGet(g.code, diameter, 2, use), g.F);
      }
}

TEST(RcStandardWalk, ShearSpanFactorAndItsBounds) {
  const double d = 540;
  const struct {
    double M, Q;  // N mm, N
    double beam, column;
  } cases[] = {
      {180e6, 120e3, 4 / (180e6 / (120e3 * d) + 1), 4 / (180e6 / (120e3 * d) + 1)},  // 1.059: within both
      {0, 120e3, 2, 1.5},                                                              // no moment: the bounds
      {30e6, 120e3, 2, 1.5},
      {80e6, 120e3, 4 / (80e6 / (120e3 * d) + 1), 1.5},  // 1.79: a beam's, not a column's
      {1e12, 120e3, 1, 1},                                 // a long shear span: the least
      {180e6, 0, 1, 1},                                    // no shear
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "M " << c.M << " Q " << c.Q);
    EXPECT_NEAR(ShearSpanFactor(c.M, c.Q, d, ShearSpan::Beam), c.beam, 1e-12);
    EXPECT_NEAR(ShearSpanFactor(c.M, c.Q, d, ShearSpan::Column), c.column, 1e-12);
  }
}

TEST(RcStandardWalk, HoopRatioCreditedNoFurtherThanTheStandardAllows) {
  EXPECT_DOUBLE_EQ(HoopRatioMost(1), 0.006);
  EXPECT_DOUBLE_EQ(HoopRatioMost(2), 0.012);
}

}  // namespace
}  // namespace zelk::design
