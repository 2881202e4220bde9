// Writes the catalogues the program ships, ZLK_MATERIAL.DBL and
// ZLK_SECTION.DBL, into the folder given on the command line (the repository
// keeps them in data/; the build copies them beside the program when absent).
//
//   zelk3d-catalogue <folder>
//
// Every value is computed here from public standard data:
// - H-sections: the standard sectional dimensions H x B x t1 x t2 and root
//   radius r of JIS G 3192 (hot-rolled H-sections), grouped as its narrow,
//   medium and wide flange series. Area, second moments and moduli include the
//   four root fillets, each (1 - pi/4) r^2 at its own centroid; the torsion
//   constant is the thin-walled sum (2 B t2^3 + (H - 2 t2) t1^3) / 3.
// - Pipes: outside diameters and wall thicknesses of JIS G 3444 (carbon steel
//   tubes for general structural purposes).
// - Materials: Young's and shear moduli, Poisson's ratio, thermal expansion
//   and unit weight of structural steel and of normal-weight concrete as the
//   public structural design standards give them; the concrete modulus is
//   3.35e4 (gamma / 24)^2 (Fc / 60)^(1/3) N/mm2 with gamma = 23 kN/m3.
// Catalogue units: mm, cm2, cm4, cm3, kg/cm2, t/m3.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "catalog/CatalogTables.h"
#include "platform/Files.h"
#include "platform/vb/Vb.h"

namespace {

using zelk::catalog::MaterialDbRecord;
using zelk::catalog::SectionDbRecord;

constexpr double Pi = 3.14159265358979323846;
constexpr double Gravity = 9.80665;  // N/mm2 to kgf/mm2

struct HSize {
  double H, B, t1, t2, r;
};

// JIS G 3192, narrow flange series (B about H / 2).
const std::vector<HSize> NarrowH = {
    {100, 50, 5, 7, 8},     {125, 60, 6, 8, 8},     {150, 75, 5, 7, 8},     {175, 90, 5, 8, 8},
    {198, 99, 4.5, 7, 8},   {200, 100, 5.5, 8, 8},  {248, 124, 5, 8, 8},    {250, 125, 6, 9, 8},
    {298, 149, 5.5, 8, 13}, {300, 150, 6.5, 9, 13}, {346, 174, 6, 9, 13},   {350, 175, 7, 11, 13},
    {396, 199, 7, 11, 13},  {400, 200, 8, 13, 13},  {446, 199, 8, 12, 13},  {450, 200, 9, 14, 13},
    {496, 199, 9, 14, 13},  {500, 200, 10, 16, 13}, {596, 199, 10, 15, 13}, {600, 200, 11, 17, 13},
};

// JIS G 3192, medium flange series.
const std::vector<HSize> MediumH = {
    {148, 100, 6, 9, 8},    {194, 150, 6, 9, 8},    {244, 175, 7, 11, 13},  {294, 200, 8, 12, 13},
    {340, 250, 9, 14, 13},  {390, 300, 10, 16, 13}, {440, 300, 11, 18, 13}, {482, 300, 11, 15, 13},
    {488, 300, 11, 18, 13}, {582, 300, 12, 17, 13}, {588, 300, 12, 20, 13}, {594, 302, 14, 23, 13},
    {692, 300, 13, 20, 18}, {700, 300, 13, 24, 18}, {792, 300, 14, 22, 18}, {800, 300, 14, 26, 18},
    {890, 299, 15, 23, 18}, {900, 300, 16, 28, 18}, {912, 302, 18, 34, 18},
};

// JIS G 3192, wide flange series (B about H).
const std::vector<HSize> WideH = {
    {100, 100, 6, 8, 8},     {125, 125, 6.5, 9, 8},   {150, 150, 7, 10, 8},    {175, 175, 7.5, 11, 13},
    {200, 200, 8, 12, 13},   {200, 204, 12, 12, 13},  {250, 250, 9, 14, 13},   {250, 255, 14, 14, 13},
    {294, 302, 12, 12, 13},  {300, 300, 10, 15, 13},  {300, 305, 15, 15, 13},  {344, 348, 10, 16, 13},
    {350, 350, 12, 19, 13},  {388, 402, 15, 15, 22},  {394, 398, 11, 18, 22},  {400, 400, 13, 21, 22},
    {400, 408, 21, 21, 22},  {414, 405, 18, 28, 22},  {428, 407, 20, 35, 22},  {458, 417, 30, 50, 22},
    {498, 432, 45, 70, 22},
};

struct PipeSize {
  double D;
  std::vector<double> t;
};

// JIS G 3444, outside diameter and the wall thicknesses of each.
const std::vector<PipeSize> Pipes = {
    {21.7, {2.0}},
    {27.2, {2.0, 2.3}},
    {34.0, {2.3}},
    {42.7, {2.3, 2.5}},
    {48.6, {2.3, 2.5, 2.8, 3.2}},
    {60.5, {2.3, 3.2, 4.0}},
    {76.3, {2.8, 3.2, 4.0}},
    {89.1, {2.8, 3.2}},
    {101.6, {3.2, 4.0, 5.0}},
    {114.3, {3.2, 3.5, 4.5, 6.0}},
    {139.8, {3.6, 4.0, 4.5, 6.0}},
    {165.2, {4.5, 5.0, 6.0, 7.1}},
    {190.7, {4.5, 5.3, 6.0, 7.0, 8.2}},
    {216.3, {4.5, 5.8, 6.0, 7.0, 8.0, 8.2}},
    {267.4, {6.0, 6.6, 7.0, 8.0, 9.0, 9.3}},
    {318.5, {6.0, 6.9, 8.0, 9.0, 10.3}},
    {355.6, {6.4, 7.9, 9.0, 9.5, 12.0, 12.7}},
    {406.4, {7.9, 9.0, 9.5, 12.0, 12.7, 16.0, 19.0}},
    {457.2, {9.0, 9.5, 12.0, 12.7, 16.0, 19.0}},
    {500.0, {9.0, 12.0, 14.0}},
    {508.0, {7.9, 9.0, 9.5, 12.0, 12.7, 14.0, 16.0, 19.0, 22.0}},
    {558.8, {9.0, 12.0, 16.0, 19.0}},
    {600.0, {9.0, 12.0, 14.0, 16.0}},
    {609.6, {9.0, 9.5, 12.0, 12.7, 14.0, 16.0, 19.0}},
};

std::string Number(double v) { return zelk::vb::CStr(v); }

// Properties of an H with its four root fillets, in mm units, then cm units.
SectionDbRecord HRow(const HSize& s) {
  const double hw = s.H - 2 * s.t2;
  // One fillet: area, the distance of its centroid from the two faces it
  // joins, and its second moment about its own centroid (the r x r square
  // less the quarter circle, taken about the square's side, moved to the
  // centroid).
  const double r = s.r;
  const double af = (1 - Pi / 4) * r * r;
  const double c = r * (10 - 3 * Pi) / (12 - 3 * Pi);
  const double quarterA = Pi * r * r / 4;
  const double quarterFromCentre = 4 * r / (3 * Pi);
  const double quarterAboutSide = Pi * std::pow(r, 4) / 16 - quarterA * quarterFromCentre * quarterFromCentre +
                                  quarterA * (r - quarterFromCentre) * (r - quarterFromCentre);
  const double fillet0 = std::pow(r, 4) / 3 - quarterAboutSide - af * c * c;

  const double y = s.H / 2 - s.t2 - c;  // fillet centroid from the strong axis
  const double x = s.t1 / 2 + c;        // ... from the weak axis
  const double A = s.H * s.B - (s.B - s.t1) * hw + 4 * af;
  const double strong = (s.B * std::pow(s.H, 3) - (s.B - s.t1) * std::pow(hw, 3)) / 12 + 4 * (fillet0 + af * y * y);
  const double weak = (2 * s.t2 * std::pow(s.B, 3) + hw * std::pow(s.t1, 3)) / 12 + 4 * (fillet0 + af * x * x);
  const double torsion = (2 * s.B * std::pow(s.t2, 3) + hw * std::pow(s.t1, 3)) / 3;

  SectionDbRecord row;
  row.Dim1 = s.H, row.Dim2 = s.B, row.Dim3 = s.t1, row.Dim4 = s.t2, row.Dim5 = s.r;
  row.ShapeType = 5;
  row.Area = A / 1e2;
  row.Ix = torsion / 1e4;
  row.Iy = strong / 1e4;
  row.Iz = weak / 1e4;
  row.Zy = strong / (s.H / 2) / 1e3;
  row.Zz = weak / (s.B / 2) / 1e3;
  row.Comment = "H-" + Number(s.H) + "x" + Number(s.B) + "x" + Number(s.t1) + "x" + Number(s.t2);
  return row;
}

SectionDbRecord PipeRow(double D, double t) {
  const double d = D - 2 * t;
  const double I = Pi * (std::pow(D, 4) - std::pow(d, 4)) / 64;
  SectionDbRecord row;
  row.Dim1 = D, row.Dim2 = t;
  row.ShapeType = 3;
  row.Area = Pi * (D * D - d * d) / 4 / 1e2;
  row.Ix = 2 * I / 1e4;
  row.Iy = row.Iz = I / 1e4;
  row.Zy = row.Zz = I / (D / 2) / 1e3;
  row.Comment = "P-" + zelk::vb::Format(D, "0.0") + "x" + zelk::vb::Format(t, "0.0");
  return row;
}

// N/mm2 to the catalogue's kg/cm2.
double KgPerCm2(double nPerMm2) { return nPerMm2 / Gravity * 100; }

MaterialDbRecord Steel(const char* name) {
  MaterialDbRecord m;
  m.MaterialName = name;
  m.YoungModulus = KgPerCm2(205000);
  m.ShearModulus = KgPerCm2(79000);
  m.PoissonRatio = 0.3;
  m.ExpansionCoefficient = 0.000012;
  m.SpecificWeight = 7.85;
  m.Comment = "鋼材 E=205000 G=79000 N/mm2";
  return m;
}

MaterialDbRecord Concrete(int fc) {
  const double E = 33500 * std::pow(23.0 / 24.0, 2) * std::cbrt(fc / 60.0);
  MaterialDbRecord m;
  m.MaterialName = "Fc" + std::to_string(fc);
  m.YoungModulus = KgPerCm2(E);
  m.ShearModulus = KgPerCm2(E / (2 * (1 + 0.2)));
  m.PoissonRatio = 0.2;
  m.ExpansionCoefficient = 0.00001;
  m.SpecificWeight = 2.4;
  m.Comment = "普通コンクリート Fc=" + std::to_string(fc) + " N/mm2";
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  namespace catalog = zelk::catalog;
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelk3d-catalogue <folder>\n");
    return 2;
  }
  zelk::platform::SetProgramFolder(argv[1]);

  catalog::MaterialDatabaseCount = 0;
  for (const char* name : {"SS400", "SN400B", "SN490B", "STK400", "STK490"}) {
    catalog::MaterialDatabase[static_cast<std::size_t>(++catalog::MaterialDatabaseCount)] = Steel(name);
  }
  for (int fc : {18, 21, 24, 27, 30, 33, 36}) {
    catalog::MaterialDatabase[static_cast<std::size_t>(++catalog::MaterialDatabaseCount)] = Concrete(fc);
  }

  catalog::SectionDatabaseCounts.fill(0);
  // Each section gets a symbol of its series and its place in it (the
  // catalogue's symbols are five characters at most); the copy into a model
  // takes only sections with a symbol, and the designation stays in the
  // comment.
  const auto add = [](int shape, SectionDbRecord row) {
    static const std::map<int, std::string> series = {{1, "HN"}, {2, "HM"}, {3, "HW"}, {6, "P"}};
    auto& count = catalog::SectionDatabaseCounts[static_cast<std::size_t>(shape)];
    row.Symbol = series.at(shape) + std::to_string(++count);
    catalog::SectionDatabase[static_cast<std::size_t>(shape)][static_cast<std::size_t>(count)] = row;
  };
  for (const HSize& s : NarrowH) add(1, HRow(s));
  for (const HSize& s : MediumH) add(2, HRow(s));
  for (const HSize& s : WideH) add(3, HRow(s));
  for (const PipeSize& p : Pipes) {
    for (double t : p.t) add(6, PipeRow(p.D, t));
  }

  const bool ok = catalog::MaterialDbWrite() && catalog::SectionDbWrite();
  return ok ? 0 : 1;
}
