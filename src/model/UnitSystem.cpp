/*
 * Turns a unit-system code and a gravity text into the program-wide unit texts, caption and
 * factors. A constant table holds one row per code; UnitSystemSet picks the row, writes its texts
 * into UnitLabelsRecord through the member pointers of UnitLabelFields, and works out the four
 * factors with the gravity just read. The two hooks run last, so whatever they call finds the new
 * state in place. The overload without arguments takes its input from the model header and has to
 * be called again when that header changes.
 */
#include "model/UnitSystem.h"

#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// A factor: k, or k times the gravity g.
struct Factor {
  double k;
  bool timesGravity;
  // With g = 9.80665, {1000, true} gives 9806.65, the newtons in a tonne-force, while {10, false}
  // stays 10 whatever g is.
  double Of(double g) const { return timesGravity ? k * g : k; }
};

// The row's place is its code: row 0 serves code 1. Reordering rows would change the units of
// saved models.
struct UnitSystemRow {
  const char* name;
  // Paired with UnitLabelFields by position alone, so a label added or moved there needs the same
  // change in every row.
  const char* texts[17];  // in the order of UnitLabelFields
  // force and resultForce differ only in the last three rows, which take input in t or kg and give
  // results in kN or N. sectionLength and coord differ only in the first, with sections in cm and
  // coordinates in m.
  Factor force, resultForce, sectionLength, coord;
};

constexpr Factor G1000{1000, true}, G{1, true}, F1{1, false}, F10{10, false}, F1000{1000, false};

// clang-format off
constexpr UnitSystemRow kSystems[12] = {
    {"ZELK系", {"m", "cm", "cm2", "cm3", "cm4", "kg/cm2", "t/m3", "t", "t･m", "cm,rad", "t･m", "t", "r",
               "t/m", "t/m2", "t･m/r", "m2"}, G1000, G1000, F10, F1000},
    {"t･m系", {"m", "m", "m2", "m3", "m4", "t/m2", "t/m3", "t", "t･m", "m,rad", "t･m", "t", "r",
              "t/m", "t/m2", "t･m/r", "m2"}, G1000, G1000, F1000, F1000},
    {"kg･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "kg/cm2", "kg/cm3", "kg", "kg･cm", "cm,rad", "kg･cm", "kg", "r",
                "kg/cm", "kg/cm2", "kg･cm/r", "cm2"}, G, G, F10, F10},
    {"無単位系", {"L", "L", "L2", "L3", "L4", "F/L2", "F/L3", "F", "F･L", "L,rad", "F･L", "F", "r",
                 "F/L", "F/L2", "F･L/r", "L2"}, F1, F1, F1, F1},
    {"t･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "t/cm2", "t/cm3", "t", "t･cm", "cm,rad", "t･cm", "t", "r",
               "t/cm", "t/cm2", "t･cm/r", "cm2"}, G1000, G1000, F10, F10},
    {"kN･m系", {"m", "m", "m2", "m3", "m4", "kN/m2", "kN/m3", "kN", "kN･m", "m,rad", "kN･m", "kN", "r",
               "kN/m", "kN/m2", "kN･m/r", "m2"}, F1000, F1000, F1000, F1000},
    {"N･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "N/cm2", "N/cm3", "N", "N･cm", "cm,rad", "N･cm", "N", "r",
               "N/cm", "N/cm2", "N･cm/r", "cm2"}, F1, F1, F10, F10},
    {"kN･cm系", {"cm", "cm", "cm2", "cm3", "cm4", "kN/cm2", "kN/cm3", "kN", "kN･cm", "cm,rad", "kN･cm", "kN", "r",
                "kN/cm", "kN/cm2", "kN･cm/r", "cm2"}, F1000, F1000, F10, F10},
    {"N･mm系", {"mm", "mm", "mm2", "mm3", "mm4", "N/mm2", "N/mm3", "N", "N･mm", "mm,rad", "N･mm", "N", "r",
               "N/mm", "N/mm2", "N･mm/r", "mm2"}, F1, F1, F1, F1},
    {"t･m->kN･m", {"m", "m", "m2", "m3", "m4", "t/m2", "t/m3", "t", "t･m", "m,rad", "kN･m", "kN", "r",
                   "t/m", "t/m2", "t･m/r", "m2"}, G1000, F1000, F1000, F1000},
    {"kg･cm->N･cm", {"cm", "cm", "cm2", "cm3", "cm4", "kg/cm2", "kg/cm3", "kg", "kg･cm", "cm,rad", "N･cm", "N", "r",
                     "kg/cm", "kg/cm2", "kg･cm/r", "cm2"}, G, F1, F10, F10},
    {"t･cm->kN･cm", {"cm", "cm", "cm2", "cm3", "cm4", "t/cm2", "t/cm3", "t", "t･cm", "cm,rad", "kN･cm", "kN", "r",
                     "t/cm", "t/cm2", "t･cm/r", "cm2"}, G1000, F1000, F10, F10},
};
// clang-format on

}  // namespace

void UnitSystemSet(int unitSystem, std::string_view siFactorText) {
  GravityValue = vb::Val(siFactorText);
  if (GravityValue == 0) GravityValue = StandardGravity;

  // A code outside 1..12 (a damaged or hand-edited file) would otherwise keep
  // the previous model's texts and factors; it shows system 1 instead.
  const UnitSystemRow& row = kSystems[(unitSystem >= 1 && unitSystem <= 12) ? unitSystem - 1 : 0];
  UnitSystemCaption = row.name;
  for (std::size_t i = 0; i < std::size(UnitLabelFields); ++i)
    UnitLabelsRecord.*UnitLabelFields[i].field = vb::FixedWidth(row.texts[i], UnitLabelFields[i].width);
  // The gravity has to be settled before this point. Code 10 with an empty gravity text gives 1000
  // × 9.80665 = 9806.65 here, but 1000 for the result forces, which are already in kN.
  ForceToNewton = row.force.Of(GravityValue);
  ResultForceToNewton = row.resultForce.Of(GravityValue);
  SectionLengthToMm = row.sectionLength.Of(GravityValue);
  CoordToMm = row.coord.Of(GravityValue);

  // Either hook may be unset, so units can be set before a window has installed one.
  if (ModelHooks.UnitLabelsChanged) ModelHooks.UnitLabelsChanged();
  if (UnitSystemCaptionShow) UnitSystemCaptionShow(UnitSystemCaption);
}

void UnitSystemSet() { UnitSystemSet(ModelHeader.UnitSystem, ModelHeader.SiFactorText); }

}  // namespace zelk::model
