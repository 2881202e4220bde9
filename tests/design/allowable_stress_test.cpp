// Material data of the member design against the published tables.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "design/AllowableStress.h"
#include "design/DesignMath.h"
#include "model/DesignTables.h"

namespace zelk::design {
namespace {

TEST(BarData, TableRowsAndBarsNotInTheTable) {
  struct Case {
    int32_t grade, diameter;
    double areaIn, outerIn, perimeterIn;
    double area, outer, perimeter;
  };
  const Case cases[] = {
      {4, 25, 0, 0, 0, 507.0, 28.0, 8},          // D25
      {3, 10, 0, 0, 0, 71.3, 11.0, 3},           // D10 of the deformed table
      {6, 41, 0, 0, 0, 1340.0, 46.0, 13},        // last deformed row
      {1, 9, 0, 0, 0, 63.6, 9.0, 2.827},         // first round row
      {2, 32, 0, 0, 0, 804.2, 32.0, 10.053},     // last round row
      {1, 29, 0, 0, 5, 0, 0, 5},                 // round 29 is no bar: perimeter kept
      {1, 29, 1.5, 2.0, 5, 150, 20, 5},          // ... and what came in is scaled
      {0, 13, 0, 0, 0, 132.7, 13.0, 4.084},      // grade 0 looks in the round table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "grade " << c.grade << " diameter " << c.diameter);
    double area = c.areaIn, outer = c.outerIn, perimeter = c.perimeterIn;
    BarDataGet(c.grade, c.diameter, area, outer, perimeter);
    EXPECT_NEAR(area, c.area, 1e-9);
    EXPECT_NEAR(outer, c.outer, 1e-9);
    EXPECT_DOUBLE_EQ(perimeter, c.perimeter);
  }
}

TEST(BarAllowableStress, AdjustmentsByDiameterAndUse) {
  struct Case {
    int32_t grade, diameter, use;
    double longTerm, shortTerm;
  };
  const Case cases[] = {
      {5, 29, 1, 195, 345},      // SD345 D29: above 28
      {5, 25, 2, 195, 345},      // shear reinforcement
      {5, 28, 1, 215, 345},      // 28 is not above 28
      {4, 25, 1, 196.66, 295},   // stored constant
      {3, 32, 1, 156.66, 235},   // SDR235 has no adjustment
      {2, 13, 2, 195, 295},      // SR295 shear reinforcement: F / 1.5 up to 195
      {2, 13, 1, 155, 295},      // SR295 main bars: F / 1.5 up to 155
      {2, 32, 1, 155, 295},
      {1, 13, 2, 155, 235},
      {6, 32, 1, 195, 390},
      {0, 13, 1, 0, 0},          // not a grade
      {7, 13, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "grade " << c.grade << " D" << c.diameter << " use " << c.use);
    EXPECT_DOUBLE_EQ(BarAllowableStressGet(c.grade, c.diameter, 1, c.use), c.longTerm);
    EXPECT_DOUBLE_EQ(BarAllowableStressGet(c.grade, c.diameter, 2, c.use), c.shortTerm);
    EXPECT_EQ(BarAllowableStressGet(c.grade, c.diameter, 3, c.use), 0);
  }
}

TEST(ConcreteAllowableStress, StressesAndYoungRatioByStrengthAndKind) {
  struct Case {
    double fc;
    int32_t kind, barGrade;
    double compression, shear, bondTop, bondOther, ratio;
  };
  const Case cases[] = {
      {21, 1, 4, 7, 0.7, 1.4, 2.1, 15},
      {21, 4, 4, 7, 0.56, 1.4, 2.1, 15},           // lightweight type 3: 0.8
      {21, 2, 4, 7, 0.63, 1.4, 2.1, 15},           // lightweight type 1: 0.9
      {27, 1, 4, 9, 0.76, 1.62, 2.43, 15},         // 27 is not above 27
      {30, 1, 4, 10, 0.79, 1.7, 2.55, 13},         // fs = 0.49 + 30/100 < 30/30
      {36, 1, 4, 12, 0.85, 1.86, 2.79, 13},
      {40, 1, 4, 40.0 / 3, 0.89, 1.9666666666666666, 2.95, 11},
      {60, 1, 4, 20, 1.09, 2.5, 3.75, 9},
      {12, 1, 4, 4, 0.4, 0.8, 1.2, 15},            // fs = Fc/30 below 15
      {21, 1, 2, 7, 0.7, 0.84, 1.26, 15},          // round bars
      {30, 1, 1, 10, 0.79, 0.9, 1.35, 13},         // round bars at their caps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Fc " << c.fc << " kind " << c.kind
                                      << " bar " << c.barGrade);
    const auto [compression, shear, bondTop, bondOther, n] =
        ConcreteAllowableStressGet(c.fc, c.kind, c.barGrade);
    EXPECT_NEAR(compression[1], c.compression, 1e-12);
    EXPECT_NEAR(compression[2], 2 * c.compression, 1e-12);
    EXPECT_NEAR(shear[1], c.shear, 1e-12);
    EXPECT_NEAR(shear[2], 1.5 * c.shear, 1e-12);
    EXPECT_NEAR(bondTop[1], c.bondTop, 1e-12);
    EXPECT_NEAR(bondTop[2], 1.5 * c.bondTop, 1e-12);
    EXPECT_NEAR(bondOther[1], c.bondOther, 1e-12);
    EXPECT_NEAR(bondOther[2], 1.5 * c.bondOther, 1e-12);
    EXPECT_EQ(n, c.ratio);
  }
}

TEST(SteelStrength, GradesThicknessBandsAndTypedStrengths) {
  struct Case {
    const char* grade;
    double t;
    int32_t which, mode;
    double value;
  };
  const Case cases[] = {
      {"6", 75, 2, 1, 335},          // upper end of the band is in it
      {"6", 75.5, 2, 1, 325},
      {"6", 100, 1, 1, 216.66},
      {"6", 101, 2, 1, 1.0},         // thicker than the tables
      {"6", 101, 1, 2, 1.0 / std::sqrt(3.0)},
      {"1", 40, 1, 1, 156.66},
      {"1", 40.01, 1, 1, 143.33},
      {"3", 12, 2, 1, 235},
      {"4", 50, 1, 1, 196.66},
      {"5", 16, 2, 1, 325},
      {"7", 90, 2, 1, 325},
      {"235", 12, 2, 1, 235},        // a strength, not a code
      {"235", 12, 1, 1, 235 / 1.5},
      {"235", 12, 2, 2, 135.67731325956206},
      {"", 12, 2, 1, 0},             // nothing typed: F 0
      {"8", 12, 2, 1, 8},            // no such code: a strength
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "grade '" << c.grade << "' t " << c.t << " which " << c.which);
    EXPECT_NEAR(SteelStrengthGet(c.grade, c.t, c.which, c.mode), c.value, 1e-9);
  }
}

TEST(QuarticSolve, ConvergesGivesUpOrRefusesAStepItCannotTake) {
  struct Case {
    const char* what;
    double a, b, c, d, e, start, result;
  };
  const Case cases[] = {
      {"x^2 - 4 from 3", 0, 0, 1, 0, -4, 3, 2.0000102400262145},  // the iterate before the last small step
      {"x^4 - 16 from 1", 1, 0, 0, 0, -16, 1, 2.0000017113894484},
      {"x^2 + 1 never converges", 0, 0, 1, 0, 1, 0.5, 9999},
      {"zero derivative at the start", 0, 0, 1, 0, -4, 0, 9999},
      {"constant: derivative 0", 0, 0, 0, 0, 5, 1, 9999},
      {"linear root reached at 0", 0, 0, 0, 1, 0, 2, 9999},  // next iterate 0: no relative step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double x = c.start;
    QuarticSolve(c.a, c.b, c.c, c.d, c.e, x);
    EXPECT_NEAR(x, c.result, 1e-12);
  }
}

}  // namespace
}  // namespace zelk::design
