// The tables are the published values as the design uses them; the long-term
// stresses are stored constants (156.66, 196.66 ...), not computed quotients.
#include "design/AllowableStress.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

struct BarRow {
  int32_t diameter;
  double area;           // cm2
  double outerDiameter;  // cm
  double perimeter;      // cm
};

constexpr BarRow DeformedBars[] = {
    {10, 0.713, 1.1, 3}, {13, 1.27, 1.4, 4},  {16, 1.99, 1.8, 5},  {19, 2.87, 2.1, 6},
    {22, 3.87, 2.5, 7},  {25, 5.07, 2.8, 8},  {29, 6.42, 3.3, 9},  {32, 7.94, 3.6, 10},
    {35, 9.57, 4.0, 11}, {38, 11.4, 4.3, 12}, {41, 13.4, 4.6, 13},
};

constexpr BarRow RoundBars[] = {
    {9, 0.636, 0.9, 2.827},  {12, 1.131, 1.2, 3.77},  {13, 1.327, 1.3, 4.084},
    {16, 2.011, 1.6, 5.027}, {19, 2.835, 1.9, 5.969}, {22, 3.801, 2.2, 6.912},
    {25, 4.909, 2.5, 7.854}, {28, 6.158, 2.8, 8.796}, {32, 8.042, 3.2, 10.053},
};

// Long-term and short-term allowable tensile stress of main bars by bar grade
// 1..6. Round bars take F / 1.5 up to 155 as main bars, up to 195 as shear
// reinforcement (BarAllowableStressGet): SR295 is 155 here.
constexpr double BarStress[7][2] = {
    {0, 0}, {155, 235}, {155, 295}, {156.66, 235}, {196.66, 295}, {215, 345}, {215, 390},
};

struct SteelRow {
  double f[3];         // t <= 40, 40 < t <= 75, 75 < t <= 100
  double longTerm[3];  // F / 1.5 as stored
};

constexpr SteelRow SteelGrades[8] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{235, 215, 215}, {156.66, 143.33, 143.33}},  // SS400
    {{235, 215, 215}, {156.66, 143.33, 143.33}},  // SN400A
    {{235, 215, 215}, {156.66, 143.33, 143.33}},  // SN400BC
    {{325, 295, 295}, {216.66, 196.66, 196.66}},  // SM490
    {{325, 295, 295}, {216.66, 196.66, 196.66}},  // SN490
    {{355, 335, 325}, {236.66, 223.33, 216.66}},  // SM520
    {{325, 325, 325}, {216.66, 216.66, 216.66}},  // TMCP490
};

}  // namespace

void BarDataGet(int32_t grade, int32_t diameter, double& area, double& outerDiameter, double& perimeter) {
  const bool deformed = grade >= 3;
  const BarRow* begin = deformed ? std::begin(DeformedBars) : std::begin(RoundBars);
  const BarRow* end = deformed ? std::end(DeformedBars) : std::end(RoundBars);
  const BarRow* row = std::find_if(begin, end, [diameter](const BarRow& r) { return r.diameter == diameter; });
  if (row != end) {
    area = row->area;
    outerDiameter = row->outerDiameter;
    perimeter = row->perimeter;
  }
  area *= 100;
  outerDiameter *= 10;
}

double BarAllowableStressGet(int32_t grade, int32_t diameter, int32_t term, int32_t use) {
  if (grade < 1 || grade > 6) return 0;
  double longTerm = BarStress[grade][0];
  const double shortTerm = BarStress[grade][1];
  if (grade >= 4) {
    if (diameter > 28) longTerm = 195;
    if (use == 2) longTerm = 195;
  } else if (grade == 2 && use == 2) {
    longTerm = 195;
  }
  if (term == 1) return longTerm;
  if (term == 2) return shortTerm;
  return 0;
}

double BarCompressionAllowableGet(int32_t grade, int32_t term) { return BarAllowableStressGet(grade, 0, term, 1); }

ConcreteAllowables ConcreteAllowableStressGet(double fc, int32_t concreteKind,
                                              int32_t barGrade) {
  ConcreteAllowables a;
  auto &[compression, shear, bondTop, bondOther, n] = a;
  compression[1] = fc / 3;
  compression[2] = 2 * compression[1];

  // Fc / 30, and no more than 0.49 + Fc / 100 (which governs above Fc 21).
  double fs = std::min(fc / 30, 0.49 + fc / 100);
  if (concreteKind == 2 || concreteKind == 3) fs *= 0.9;
  if (concreteKind == 4) fs *= 0.8;
  shear[1] = fs;
  shear[2] = 1.5 * fs;

  if (barGrade >= 3) {
    bondTop[1] = std::min(fc / 15, 0.9 + 2 * fc / 75);
    bondOther[1] = std::min(fc / 10, 1.35 + fc / 25);
  } else {
    bondTop[1] = std::min(4 * fc / 100, 0.9);
    bondOther[1] = std::min(6 * fc / 100, 1.35);
  }
  bondTop[2] = 1.5 * bondTop[1];
  bondOther[2] = 1.5 * bondOther[1];

  n = YoungRatioOfStrength(fc);
  return a;
}

double YoungRatioOfStrength(double fc) { return fc > 48 ? 9 : fc > 36 ? 11 : fc > 27 ? 13 : 15; }

double SteelStrengthGet(const std::string& grade, double thickness, int32_t which, int32_t mode) {
  double f = 1.0;
  double longTerm = 1.0;
  // The value of the text decides: 1..7 are grade codes, anything else F.
  const double code = vb::Val(grade);
  if (!(code >= 1 && code <= 7 && code == std::floor(code))) {
    // A strength given as such is the plate's whatever its thickness.
    f = code;
    longTerm = f / 1.5;
  } else if (thickness <= 100) {
    // A grade's tables end at 100 mm: a thicker plate gets 1.0.
    const SteelRow& row = SteelGrades[static_cast<int>(code)];
    const int band = thickness <= 40 ? 0 : (thickness <= 75 ? 1 : 2);
    f = row.f[band];
    longTerm = row.longTerm[band];
  }
  double value = which == 1 ? longTerm : (which == 2 ? f : 0);
  if (mode != 1) value /= std::sqrt(3.0);
  return value;
}

double CriticalSlendernessOf(double F) {
  constexpr double Pi = 3.14159265358979;
  return Pi * std::sqrt(SteelYoungModulus / (0.6 * F));
}

}  // namespace zelk::design
