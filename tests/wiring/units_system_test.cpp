// The twelve unit systems: texts, names, gravity, factors and diagram labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/DiagramSettings.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::model {
namespace {

using namespace zelk::diagrams;

// The 17 unit texts trimmed, in field order.
std::vector<std::string> TrimmedTexts() {
  std::vector<std::string> out;
  // The table holds pointers to members, so its order decides the order of the result. The
  // expected lists below are compared by position and depend on it.
  for (const auto& f : UnitLabelFields) out.push_back(vb::RTrim(UnitLabelsRecord.*f.field));
  return out;
}

// UnitSystemSet writes its results to globals. Blank label, header, moment and reaction records at
// the start make sure that what a test finds in them came from its own calls.
class UnitSystems : public ::testing::Test {
 protected:
  void SetUp() override {
    UnitLabelsRecord = UnitLabels{};
    ModelHeader = ModelHeaderRecord{};
    MomentDiagramSettings = {};
    ReactionDiagramSettings = {};
  }
};

TEST_F(UnitSystems, TextsAndNamesOfAllTwelve) {
  // Entry i describes code i + 1. The texts follow UnitLabelFields, so a new or moved field means
  // editing all twelve rows. In the last three systems only the eleventh and twelfth texts, result
  // moment and result force, differ from the input units: code 10 takes t and reports kN.
  const struct {
    const char* name;
    std::vector<std::string> texts;
  } systems[12] = {
      {"ZELK系", {"m", "cm", "cm2", "cm3", "cm4", "kg/cm2", "t/m3", "t", "t･m", "cm,rad", "t･m", "t", "r", "t/m",
                 "t/m2", "t･m/r", "m2"}},
      {"t･m系", {"m", "m", "m2", "m3", "m4", "t/m2", "t/m3", "t", "t･m", "m,rad", "t･m", "t", "r", "t/m", "t/m2",
                "t･m/r", "m2"}},
      {"kg･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "kg/cm2", "kg/cm3", "kg", "kg･cm", "cm,rad", "kg･cm", "kg", "r",
                  "kg/cm", "kg/cm2", "kg･cm/r", "cm2"}},
      {"無単位系", {"L", "L", "L2", "L3", "L4", "F/L2", "F/L3", "F", "F･L", "L,rad", "F･L", "F", "r", "F/L", "F/L2",
                   "F･L/r", "L2"}},
      {"t･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "t/cm2", "t/cm3", "t", "t･cm", "cm,rad", "t･cm", "t", "r", "t/cm",
                 "t/cm2", "t･cm/r", "cm2"}},
      {"kN･m系", {"m", "m", "m2", "m3", "m4", "kN/m2", "kN/m3", "kN", "kN･m", "m,rad", "kN･m", "kN", "r", "kN/m",
                 "kN/m2", "kN･m/r", "m2"}},
      {"N･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "N/cm2", "N/cm3", "N", "N･cm", "cm,rad", "N･cm", "N", "r", "N/cm",
                 "N/cm2", "N･cm/r", "cm2"}},
      {"kN･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "kN/cm2", "kN/cm3", "kN", "kN･cm", "cm,rad", "kN･cm", "kN", "r",
                  "kN/cm", "kN/cm2", "kN･cm/r", "cm2"}},
      {"N･mm系", {"mm", "mm", "mm2", "mm3", "mm4", "N/mm2", "N/mm3", "N", "N･mm", "mm,rad", "N･mm", "N", "r", "N/mm",
                 "N/mm2", "N･mm/r", "mm2"}},
      {"t･m->kN･m", {"m", "m", "m2", "m3", "m4", "t/m2", "t/m3", "t", "t･m", "m,rad", "kN･m", "kN", "r", "t/m",
                     "t/m2", "t･m/r", "m2"}},
      {"kg･cm->N･cm", {"cm", "cm", "cm2", "cm3", "cm4", "kg/cm2", "kg/cm3", "kg", "kg･cm", "cm,rad", "N･cm", "N", "r",
                       "kg/cm", "kg/cm2", "kg･cm/r", "cm2"}},
      {"t･cm->kN･cm", {"cm", "cm", "cm2", "cm3", "cm4", "t/cm2", "t/cm3", "t", "t･cm", "cm,rad", "kN･cm", "kN", "r",
                       "t/cm", "t/cm2", "t･cm/r", "cm2"}},
  };
  for (int code = 1; code <= 12; ++code) {
    UnitSystemSet(code, "9.80665");
    EXPECT_EQ(UnitSystemCaption, systems[code - 1].name) << code;
    EXPECT_EQ(TrimmedTexts(), systems[code - 1].texts) << code;
    // Every field is filled with blanks to its own width in characters.
    for (const auto& f : UnitLabelFields) EXPECT_EQ(vb::Len(UnitLabelsRecord.*f.field), f.width) << code;
  }
}

TEST_F(UnitSystems, FieldOrderAndWidths) {
  // Widths count characters, not bytes, so the wide dot in a moment unit counts as one. The texts
  // below show the padding: "cm,rad" takes 6 of 7 places and leaves one blank, "t･m" takes 3 of 10
  // and leaves seven.
  const int widths[17] = {16, 7, 12, 12, 12, 12, 12, 12, 12, 7, 10, 10, 12, 12, 12, 12, 12};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(UnitLabelFields[i].width, widths[i]) << i;
  UnitSystemSet(1, "");
  EXPECT_EQ(UnitLabelsRecord.UnitCoordinate, "m               ");
  EXPECT_EQ(UnitLabelsRecord.UnitDisplacement, "cm,rad ");
  EXPECT_EQ(UnitLabelsRecord.UnitResultMoment, "t･m       ");
}

// The expected factors convert one unit to N or mm. A tonne gives 9.8 * 1000 = 9800 N and a
// kilogram 9.8 N, while kN and N give 1000 and 1 whatever the gravity. System 1 is the one with
// different lengths, 10 for sections in cm and 1000 for coordinates in m. Codes 10 to 12 have a
// separate result factor, e.g. 9800 for input and 1000 for results.
TEST_F(UnitSystems, FactorsOfAllTwelve) {
  const double g = 9.8;
  const struct {
    double force, resultForce, sectionLength, coord;
  } factors[12] = {
      {g * 1000, g * 1000, 10, 1000}, {g * 1000, g * 1000, 1000, 1000}, {g, g, 10, 10},
      {1, 1, 1, 1},                   {g * 1000, g * 1000, 10, 10},     {1000, 1000, 1000, 1000},
      {1, 1, 10, 10},                 {1000, 1000, 10, 10},             {1, 1, 1, 1},
      {g * 1000, 1000, 1000, 1000},   {g, 1, 10, 10},                   {g * 1000, 1000, 10, 10},
  };
  for (int code = 1; code <= 12; ++code) {
    UnitSystemSet(code, "9.8");
    const auto& f = factors[code - 1];
    EXPECT_DOUBLE_EQ(GravityValue, 9.8) << code;
    EXPECT_DOUBLE_EQ(ForceToNewton, f.force) << code;
    EXPECT_DOUBLE_EQ(ResultForceToNewton, f.resultForce) << code;
    EXPECT_DOUBLE_EQ(SectionLengthToMm, f.sectionLength) << code;
    EXPECT_DOUBLE_EQ(CoordToMm, f.coord) << code;
  }
}

// The text is read as a leading number: blanks are skipped even inside it, so "9 .8" gives 9.8,
// and reading stops at the first character that does not fit, as in "9.8m/s2". A result of zero,
// also from empty or non-numeric text, is replaced by 9.80665; a negative value is kept.
TEST_F(UnitSystems, GravityParse) {
  const struct {
    const char* text;
    double g;
  } cases[] = {{"", 9.80665},     {"0", 9.80665},  {"abc", 9.80665}, {"0.000", 9.80665}, {"9.8", 9.8},
               {" 9.81  ", 9.81}, {"9.8m/s2", 9.8}, {"-9.8", -9.8},  {"9 .8", 9.8},     {"            ", 9.80665}};
  for (const auto& c : cases) {
    UnitSystemSet(1, c.text);
    EXPECT_DOUBLE_EQ(GravityValue, c.g) << "«" << c.text << "»";
    // System 1 has its forces in t, so this shows that the fallback value reaches the factors too.
    EXPECT_DOUBLE_EQ(ForceToNewton, c.g * 1000) << "«" << c.text << "»";
  }
}

// Diagram labels are 12 characters wide and use the result units. The reaction label joins force
// and moment, and the force must be trimmed first: its field is 10 wide, so with its blanks and
// the ", " it would fill all 12 places and leave no room for the moment.
TEST_F(UnitSystems, DiagramLabelsFromTrimmedTexts) {
  UnitSystemSet(1, "");
  EXPECT_EQ(MomentDiagramSettings.UnitLabel, "t･m         ");
  EXPECT_EQ(TorsionDiagramSettings.UnitLabel, "t･m         ");
  EXPECT_EQ(ShearDiagramSettings.UnitLabel, "t           ");
  EXPECT_EQ(AxialDiagramSettings.UnitLabel, "t           ");
  EXPECT_EQ(DisplacementDiagramSettings.DisplacementUnitLabel, "cm,rad      ");
  EXPECT_EQ(ReactionDiagramSettings.ReactionUnitLabel, "t, t･m      ");

  UnitSystemSet(3, "");
  EXPECT_EQ(ReactionDiagramSettings.ReactionUnitLabel, "kg, kg･cm   ");

  // Input in t, results in kN.
  UnitSystemSet(10, "");
  EXPECT_EQ(vb::RTrim(UnitLabelsRecord.UnitForce), "t");
  EXPECT_EQ(vb::RTrim(UnitLabelsRecord.UnitResultForce), "kN");
  EXPECT_EQ(MomentDiagramSettings.UnitLabel, "kN･m        ");
  EXPECT_EQ(ReactionDiagramSettings.ReactionUnitLabel, "kN, kN･m    ");
}

// A code outside 1..12 must not leave the previous model's texts and factors
// on show: system 1's are shown, and the model's code is left as it is.
TEST_F(UnitSystems, CodeOutsideTheRangeShowsSystemOne) {
  for (int bad : {0, 13, -1, 99}) {
    UnitSystemSet(6, "");  // a previous kN･m model
    // Set after the call above, so that the form without arguments picks up the bad code and the
    // gravity text from the header.
    ModelHeader.UnitSystem = static_cast<int16_t>(bad);
    ModelHeader.SiFactorText = "9.8";
    UnitSystemSet();
    EXPECT_EQ(ModelHeader.UnitSystem, bad);
    EXPECT_EQ(UnitSystemCaption, "ZELK系") << bad;
    EXPECT_EQ(vb::RTrim(UnitLabelsRecord.UnitForce), "t") << bad;
    EXPECT_EQ(vb::RTrim(UnitLabelsRecord.UnitStress), "kg/cm2") << bad;
    // 9.8 * 1000 for system 1. The kN･m model set before has 1000 here and 1000 for the section
    // length below, so a factor left over from it would show.
    EXPECT_DOUBLE_EQ(ForceToNewton, 9800) << bad;
    EXPECT_DOUBLE_EQ(SectionLengthToMm, 10) << bad;
    EXPECT_EQ(ReactionDiagramSettings.ReactionUnitLabel, "t, t･m      ") << bad;
  }
}

TEST_F(UnitSystems, NoArgumentFormReadsTheModelHeader) {
  ModelHeader.UnitSystem = 9;
  // The header field holds 12 blanks when no gravity was entered, which must count as empty and
  // give the default of 9.80665.
  ModelHeader.SiFactorText = vb::FixedWidth("", 12);
  UnitSystemSet();
  EXPECT_EQ(UnitSystemCaption, "N･mm系");
  EXPECT_DOUBLE_EQ(GravityValue, 9.80665);
  EXPECT_EQ(vb::RTrim(UnitLabelsRecord.UnitRotationalSpring), "N･mm/r");
}

}  // namespace
}  // namespace zelk::model
