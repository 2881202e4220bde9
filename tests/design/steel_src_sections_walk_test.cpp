// A walk over every section value and strength a steel or SRC member is
// checked by, through the design run as the user starts it (the design
// sections as the dialogs store them, the stress file as the analysis
// leaves it, SectionDesignRun), each cell against an oracle written here
// from the plates of the section and the standard's formulas, never from the
// program's own properties.
//
// The inventory, which generates the cells below:
// - the values a check divides by, per shape (1 plate, 2 round bar, 3 tube,
//   4 box, 5 H standing, 6 H turned, 7 channel, 8 angle): A (gross; the net
//   area where tension is carried by it), ZX, ZY, AWX, AWY of the deducted
//   section (bolt holes and web loss off every one of them, about both
//   axes), the radii iX, iY and the lateral-buckling radius of the gross
//   section (a bolt fills its hole), Af of the gross flange;
// - the strength F of each part by its own thickness band: a plate's
//   thinner side, a round bar's diameter, a tube's wall, the flanges' t2 and
//   the web's t1 (bands up to 40, 75, 100 mm), and Λ from the flanges' F;
// - the options that change them: flange holes deducted or not (the bolt of
//   the kind, 4 holes under a 400 mm flange), web loss deducted at its rate,
//   the 引張材 flag (no compression carried; the net area of a tie), a kind
//   whose holes are deducted (the net area of every bolted plate, channel
//   and angle in tension), a blank bolt diameter or web rate where the
//   deduction needs it (refused naming the field);
// - the kinds: steel beam (bending about X with each bracing, shear), steel
//   column (compression with flexural buckling, tension, bending about the
//   weak axis), SRC beam (the split of moment and shear between the steel
//   and the RC part, the steel at its own parts' strengths);
// - a section turned 90° with its forces turned reads the same;
// - a force of round-off (±1e-15 of the section's capacity and more of it)
//   in a component that is otherwise 0 gives the ratios of 0; an SRC beam's
//   shear split is continuous in the moment, so a real moment small against
//   the section (a thousandth of it, of either sign) reads as none too.
// The SRC column's split at its parts' strengths is held in
// src_column_test.cpp, where the steel's allowable axial force is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalog/CatalogTables.h"
#include "design/CheckRatios.h"
#include "design/ListingFileLines.h"
#include "design/SectionDesignRun.h"
#include "design/members/DeflectionAngle.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/TestFolder.h"

namespace zelk::design {
namespace {

constexpr double Pi = 3.14159265358979;
constexpr double E = 205000;

// ---------------------------------------------------------------- oracle

// F (N/mm2) of a grade code by its plate thickness, and its long-term
// allowable as the standard's table stores it.
struct Strength {
  double F, longTerm;
};
Strength GradeStrength(int code, double t) {
  const int band = t <= 40 ? 0 : (t <= 75 ? 1 : 2);
  if (code <= 3) return band == 0 ? Strength{235, 156.66} : Strength{215, 143.33};
  return band == 0 ? Strength{325, 216.66} : Strength{295, 196.66};
}

// A rectangle of steel (mm): its centre, width along X and height across
// it; a negative one is a hole.
struct Plate {
  double x, y, w, h;
  double sign = 1;
};
struct Properties {
  double A = 0, Ix = 0, Iy = 0, Ixy = 0, xc = 0, yc = 0;
  double Imin() const { return (Ix + Iy) / 2 - std::hypot((Ix - Iy) / 2, Ixy); }
};
Properties Of(const std::vector<Plate>& plates, bool aboutOwnCentroid = true, double xc0 = 0, double yc0 = 0) {
  Properties p;
  double Sx = 0, Sy = 0;
  for (const Plate& q : plates) {
    const double a = q.sign * q.w * q.h;
    p.A += a;
    Sx += a * q.x;
    Sy += a * q.y;
  }
  p.xc = aboutOwnCentroid ? Sx / p.A : xc0;
  p.yc = aboutOwnCentroid ? Sy / p.A : yc0;
  for (const Plate& q : plates) {
    const double a = q.sign * q.w * q.h, dx = q.x - p.xc, dy = q.y - p.yc;
    p.Ix += q.sign * q.w * q.h * q.h * q.h / 12 + a * dy * dy;
    p.Iy += q.sign * q.h * q.w * q.w * q.w / 12 + a * dx * dx;
    p.Ixy += a * dx * dy;
  }
  return p;
}

// An H standing (web across X) of depth H, width B, web t1, flange t2; the
// web scaled by (1 - r) for its loss; with `holes`, four holes of diameter d
// through the flanges in the middle of each outstand.
std::vector<Plate> HPlates(double H, double B, double t1, double t2, double r = 0, double d = 0) {
  const double e = H / 2 - t2 / 2, hw = H - 2 * t2;
  std::vector<Plate> p = {{0, -e, B, t2}, {0, e, B, t2}, {0, 0, t1 * (1 - r), hw}};
  if (d > 0) {
    const double x = (B + t1) / 4;
    for (double sx : {-x, x})
      for (double sy : {-e, e}) p.push_back({sx, sy, d, t2, -1});
  }
  return p;
}
// The same turned (web along X).
std::vector<Plate> Turned(std::vector<Plate> p) {
  for (Plate& q : p) {
    std::swap(q.x, q.y);
    std::swap(q.w, q.h);
  }
  return p;
}

// The standard's allowable compression for slenderness λ, long-term.
double BucklingFc(double lambda, double F, double longTerm) {
  const double Lambda = Pi * std::sqrt(E / (0.6 * F));
  const double m = (lambda / Lambda) * (lambda / Lambda);
  // The formula gives F / 1.5 at λ 0; the table's stored long-term value
  // stands for it.
  return lambda <= Lambda ? longTerm * 1.5 * (1 - 0.4 * m) / (1.5 + 2 * m / 3) : F * 18 / 65 / m;
}

// The standard's allowable bending of an H over the lateral-buckling length
// lb (C 1), long-term: the larger of 89000 / (lb h / Af) and
// (1 - 0.4 (lb / i)² / Λ²) ft, no more than ft; i of the compression flange
// with a sixth of the web.
double LateralFb(double H, double B, double t1, double t2, double lb, double F, double ft) {
  const double hw = H - 2 * t2;
  const double i = std::sqrt((t2 * B * B * B / 12 + hw / 6 * t1 * t1 * t1 / 12) / (B * t2 + hw * t1 / 6));
  const double Lambda = Pi * std::sqrt(E / (0.6 * F));
  const double fb1 = 89000 / (lb * H / (B * t2));
  const double fb2 = (1 - 0.4 * (lb / i) * (lb / i) / (Lambda * Lambda)) * ft;
  return std::min(ft, std::max(fb1, fb2));
}

// ---------------------------------------------------------------- the run

// The forces at a member's I end (kN, kN m; N compression positive): the
// file's J end carries the same with the axial force's sign the file gives
// it, the shears and moments reversed; the centre's moments as given.
struct Forces {
  double N = 0, Qy = 0, Qz = 0, My = 0, Mz = 0;
  double centreMy = 0, centreMz = 0;
  // The J end's moments, when not the I end's reversed.
  double JMy = NAN, JMz = NAN;
};

struct Cell {
  std::string what;
  DesignSectionRecord section;  // the user's row: kind, shape, grades, flag
  double length = 3;            // m
  Forces forces;
  bool truss = false;
  double bracingX = 0;  // a beam member's own bracing kind (0: the conditions')
  // The oracle's ratios; NAN where the cell only compares with another.
  double RM = NAN, RS = NAN;
  int sameAs = -1;  // the cell whose ratios these must equal
};

class SteelSrcSectionsWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_.programFolder = platform::ProgramFolder;
    kept_.stress = std::exchange(StressFilesMakeHook, nullptr);
    kept_.current = std::exchange(AnalysisResultsCurrentHook, nullptr);
    kept_.joints = std::exchange(JointsWithoutForcesHook, nullptr);
    kept_.displacements = std::exchange(CaseDispReadHook, [](int32_t, int32_t) {});
    kept_.box = platform::SetMsgBoxHook([this](const std::string& prompt, int, const std::string&) {
      shown_.push_back(prompt);
      return platform::vbOK;
    });
    NewModel();
  }
  void TearDown() override {
    if (vb::IsOpen(1)) vb::Close(1);
    StressFilesMakeHook = kept_.stress;
    AnalysisResultsCurrentHook = kept_.current;
    JointsWithoutForcesHook = kept_.joints;
    CaseDispReadHook = kept_.displacements;
    platform::SetMsgBoxHook(kept_.box);
    platform::SetProgramFolder(kept_.programFolder);
    DesignControlDefaultsSet();
    DesignSectionCapacity = 0;
    UserDesignSections.clear();
    WorkDesignSections.clear();
    model::DataFilePath.clear();
    model::ResultForceToNewton = model::CoordToMm = 0;
  }
  // A new model in kN and m with the design data at their defaults, check
  // mode on the long-term case.
  void NewModel() {
    testsupport::EditModelStart(1);
    // No steel-section catalogue: every value of the run comes from the
    // dimensions, as the oracle's do.
    platform::SetProgramFolder(folder_.Path());
    catalog::SectionDatabaseCounts.fill(0);
    model::DataFilePath = folder_.File("walk.dat");
    model::ResultForceToNewton = 1000;
    model::CoordToMm = 1000;
    model::UnitLabelsRecord.UnitResultForce = "kN";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m";
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    DesignControl.DesignMethod = 1;
    DesignControl.DesignCaseLayout = 1;
    DesignControl.LongTermCase = 1;
    DesignControl.MembersPerSymbol = 0;
    DesignSectionCapacity = 0;
    UserDesignSections.clear();
    WorkDesignSections.clear();
    DesignSectionTableGrow();
  }

  // The model of `cells` designed: one member and one design section each,
  // members along X at their own Y, trusses after the frame members in the
  // stress file.
  void Run(const std::vector<Cell>& cells) {
    std::ostringstream frames, trusses;
    int32_t node = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const Cell& c = cells[k];
      const int32_t number = static_cast<int32_t>(k) + 1;
      const std::string symbol = "W" + std::to_string(number);
      const int32_t section = testsupport::SectionAdd(symbol, c.truss ? 5 : 2);
      const int32_t i = ++node, j = ++node;
      testsupport::NodeAdd(i, 0, 2.0 * number, 0);
      testsupport::NodeAdd(j, c.length, 2.0 * number, 0);
      const int32_t row = c.truss ? testsupport::TrussAdd(number, i, j, section)
                                  : testsupport::MemberAdd(number, i, j, section);
      if (!c.truss && c.bracingX != 0)
        model::FrameMemberTable[static_cast<std::size_t>(row)].BracingX() = vb::Trim(vb::Str(c.bracingX));
      DesignSectionRecord s = c.section;
      s.Symbol = symbol;
      while (static_cast<int32_t>(UserDesignSections.size()) <= number) DesignSectionTableGrow();
      UserDesignSections.at(static_cast<std::size_t>(number)) = s;
      const Forces& f = c.forces;
      const double JMy = std::isnan(f.JMy) ? -f.My : f.JMy, JMz = std::isnan(f.JMz) ? -f.Mz : f.JMz;
      std::ostringstream entry;
      entry.precision(17);
      entry << number << ",0," << i << "," << f.N << "," << f.Qy << "," << f.Qz << ",0," << f.My << "," << f.Mz << ","
            << f.centreMy << "\r\n"
            << j << "," << -f.N << "," << -f.Qy << "," << -f.Qz << ",0," << JMy << "," << JMz << "," << f.centreMz
            << "\r\n0,0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0,0\r\n";
      (c.truss ? trusses : frames) << entry.str();
    }
    DesignControl.DesignSectionCount = static_cast<int32_t>(cells.size());
    std::ofstream(folder_.File("STRA1.WOK"), std::ios::binary) << frames.str() << trusses.str();
    shown_.clear();
    SectionDesignRun();
  }
  model::CheckRatioPair Ratios(std::size_t k, const std::vector<Cell>& cells) const {
    const auto number = static_cast<std::size_t>(k + 1);
    if (cells[k].truss)
      return model::TrussTable.at(static_cast<std::size_t>(model::TrussIndexByNumber.at(number))).CheckRatios.Max;
    return model::FrameMemberTable.at(static_cast<std::size_t>(model::MemberIndexByNumber.at(number))).CheckRatios.Max;
  }
  // Every cell's ratios against its oracle (0.2 %) or the cell it must equal.
  void Expect(const std::vector<Cell>& cells) {
    ASSERT_EQ(shown_, std::vector<std::string>{});
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const Cell& c = cells[k];
      SCOPED_TRACE(c.what);
      const model::CheckRatioPair r = Ratios(k, cells);
      if (c.sameAs >= 0) {
        const model::CheckRatioPair other = Ratios(static_cast<std::size_t>(c.sameAs), cells);
        EXPECT_EQ(r.M, other.M) << r.M.Written() << " / " << other.M.Written();
        EXPECT_EQ(r.Q, other.Q) << r.Q.Written() << " / " << other.Q.Written();
        continue;
      }
      ASSERT_TRUE(r.M.Formed()) << r.M.Written();
      if (!std::isnan(c.RM)) {
        EXPECT_NEAR(r.M.Written(), c.RM, 0.002 * c.RM + 1e-6);
      }
      if (!std::isnan(c.RS)) {
        ASSERT_TRUE(r.Q.Formed()) << r.Q.Written();
        EXPECT_NEAR(r.Q.Written(), c.RS, 0.002 * c.RS + 1e-6);
      }
    }
  }
  // The cell at the end of `cells`, added with what it must equal: the cell
  // before it when `sameAsLast`.
  static void Add(std::vector<Cell>& cells, Cell c, bool sameAsLast = false) {
    if (sameAsLast) c.sameAs = static_cast<int>(cells.size()) - 1;
    cells.push_back(std::move(c));
  }

  testsupport::TestFolder folder_{"steel-src-walk"};
  std::vector<std::string> shown_;
  struct {
    decltype(StressFilesMakeHook) stress;
    decltype(AnalysisResultsCurrentHook) current;
    decltype(JointsWithoutForcesHook) joints;
    decltype(CaseDispReadHook) displacements;
    platform::MsgBoxHook box;
    std::string programFolder;
  } kept_;
};

DesignSectionRecord Steel(DesignKindCode kind, int32_t shape, double H, double B, double t1 = 0, double t2 = 0,
                          const char* flange = "1", const char* web = "1") {
  DesignSectionRecord s;
  s.MemberKind = kind;
  s.ShapeX = shape;
  s.ShapeXH = vb::Trim(vb::Str(H));
  s.ShapeXB = vb::Trim(vb::Str(B));
  if (t1 > 0) s.ShapeXT1 = vb::Trim(vb::Str(t1));
  if (t2 > 0) s.ShapeXT2 = vb::Trim(vb::Str(t2));
  s.FlangeSteelGrade = flange;
  s.WebSteelGrade = web;
  return s;
}

// The plates of shape 1..8 (dimensions as the design takes them: X across,
// the depth along Y), for the oracle.
std::vector<Plate> ShapePlates(int shape, double H, double B, double t1, double t2) {
  switch (shape) {
    case 1: return {{0, 0, H, B}};
    case 4: return {{0, -(B / 2 - t2 / 2), H, t2}, {0, B / 2 - t2 / 2, H, t2}, {-(H / 2 - t1 / 2), 0, t1, B - 2 * t2},
                    {H / 2 - t1 / 2, 0, t1, B - 2 * t2}};
    case 5: return HPlates(H, B, t1, t2);
    case 6: return Turned(HPlates(H, B, t1, t2));
    case 7: return {{B / 2, -(H / 2 - t2 / 2), B, t2}, {B / 2, H / 2 - t2 / 2, B, t2}, {t1 / 2, 0, t1, H - 2 * t2}};
    case 8: return {{B / 2, t2 / 2, B, t2}, {t1 / 2, t2 + (H - t2) / 2, t1, H - t2}};
    default: return {};
  }
}

// A tie and a strut of every shape in a steel column section, with and
// without its holes deducted and its flag: tension on the net area of every
// bolted plate, channel and angle, compression on the section buckling about
// its least radius, each at the strength of its own thickness; and each tie
// with a round-off force in every other component.
TEST_F(SteelSrcSectionsWalk, AxialForcesOfEveryShape) {
  struct Shape {
    const char* name;
    int code;
    double H, B, t1, t2;
    double thickness;  // of its flange part, for its band
  };
  const Shape shapes[] = {
      {"flat bar 100 x 45", 1, 100, 45, 0, 0, 45},
      {"round bar 50", 2, 50, 0, 0, 0, 50},
      {"tube 114.3 x 4.5", 3, 114.3, 4.5, 0, 0, 4.5},
      {"box 200 x 100 x 6 x 9", 4, 200, 100, 6, 9, 9},
      {"H 200 x 100 x 5.5 x 8", 5, 200, 100, 5.5, 8, 8},
      {"H turned 200 x 100 x 5.5 x 8", 6, 200, 100, 5.5, 8, 8},
      {"channel 200 x 80 x 7.5 x 11", 7, 200, 80, 7.5, 11, 11},
      {"angle 75 x 75 x 6", 8, 75, 75, 6, 6, 6},
      {"angle 65 x 65 x 6", 8, 65, 65, 6, 6, 6},
      {"H 300 x 300 x 45 x 45", 5, 300, 300, 45, 45, 45},
  };
  const double d = 22;  // the default bolt and 2 mm
  for (bool holes : {false, true}) {
    SCOPED_TRACE(holes ? "holes deducted" : "no holes");
    NewModel();
    DesignControl.SteelColumnFlangeHoles = holes ? 0 : 1;
    std::vector<Cell> cells;
    for (bool flag : {false, true}) {
      for (const Shape& s : shapes) {
        const Strength st = GradeStrength(1, s.thickness);
        double A = 0, iMin = 0;
        if (s.code == 2) {
          A = Pi * s.H * s.H / 4;
          iMin = s.H / 4;
        } else if (s.code == 3) {
          const double inner = s.H - 2 * s.B;
          A = Pi * (s.H * s.H - inner * inner) / 4;
          iMin = std::hypot(s.H, inner) / 4;
        } else {
          const Properties gross = Of(ShapePlates(s.code, s.H, s.B, s.t1, s.t2));
          A = gross.A;
          iMin = std::sqrt(gross.Imin() / A);
        }
        // An H's holes come off the area that carries every force; the
        // other shapes carry compression on their whole area.
        double Ac = A;
        if (holes && (s.code == 5 || s.code == 6)) Ac = A - 4 * s.t2 * d;
        // Tension: a bolted plate, channel or angle on its net area, a tie
        // of round bar on its thread's.
        double At = Ac;
        const bool bolted = holes || flag;
        if (bolted && s.code == 1) At = (s.H - d) * s.B;
        if (bolted && s.code == 7) At = A - (d * s.t1 + (s.B - s.t1) * s.t2);
        if (bolted && s.code == 8) At = A - (d * s.t2 + (s.H - s.t2) * s.t1 / 2);
        if (flag && s.code == 2) At = 0.75 * A;
        DesignSectionRecord section = Steel(KindSteelColumn, s.code, s.H, s.B, s.t1, s.t2);
        section.TensionMember = flag ? 1 : 0;
        const std::string what = std::string(s.name) + (flag ? ", 引張材" : "");
        const double T = 50;  // kN
        Cell tie{what + ": tension", section, 3, {.N = -T}};
        tie.RM = tie.RS = T * 1e3 / (At * st.longTerm);
        Add(cells, tie);
        Add(cells, {tie.what + " with round-off", section, 3, {.N = -T, .Qy = 1e-15, .Qz = -1e-15, .My = 1e-15, .Mz = -1e-15}},
            true);
        if (flag) continue;  // a tie carries no compression
        const double lk = 1500, N = 20;
        Cell strut{what + ": compression", section, lk / 1000, {.N = N}};
        strut.RM = N * 1e3 / (Ac * BucklingFc(lk / iMin, st.F, st.longTerm));
        strut.RS = N * 1e3 / (Ac * st.longTerm);
        Add(cells, strut);
        Add(cells, {strut.what + " with round-off", section, lk / 1000, {.N = N, .Qy = -1e-15, .My = 1e-15}}, true);
      }
    }
    Run(cells);
    Expect(cells);
  }
}

// A girder H-400 x 200 x 8 x 12.5 over 6 m, its centre moment governing
// (C 1), with its bolt holes and web loss deducted or not, braced fully or
// not at all: one deducted section for its modulus and shear area, the
// gross section's radius for its lateral buckling; a round-off axial force
// changes nothing.
TEST_F(SteelSrcSectionsWalk, GirdersByTheirDeductedSection) {
  const double H = 400, B = 200, t1 = 8, t2 = 12.5, hw = H - 2 * t2, L = 6000;
  const double ft = 156.66, fs = 156.66 / std::sqrt(3.0);
  struct Deduction {
    const char* what;
    bool holes, webLoss;
  };
  const Deduction deductions[] = {{"gross", false, false}, {"holes", true, false}, {"holes and web loss", true, true}};
  for (const Deduction& dd : deductions) {
    SCOPED_TRACE(dd.what);
    NewModel();
    DesignControl.SteelBeamFlangeHoles = dd.holes ? 0 : 1;
    DesignControl.SteelBeamWebHoles = dd.webLoss ? 0 : 1;
    const double r = dd.webLoss ? 0.15 : 0, d = dd.holes ? 22 : 0;
    const Properties net = Of(HPlates(H, B, t1, t2, r, d));
    const double ZX = net.Ix / (H / 2), AWY = t1 * hw * (1 - r);
    std::vector<Cell> cells;
    for (int bracing : {1, 2}) {
      const double fb = bracing == 1 ? ft : LateralFb(H, B, t1, t2, L, 235, ft);
      Cell girder{std::string(bracing == 1 ? "braced" : "unbraced"), Steel(KindSteelBeam, 5, H, B, t1, t2), L / 1000,
                  {.Qz = 60, .My = -10, .centreMy = 110, .JMy = 10}};
      girder.bracingX = bracing;
      girder.RM = 110e6 / (ZX * fb);
      girder.RS = 60e3 / (AWY * fs);
      Add(cells, girder);
      Cell residue = girder;
      residue.what += " with a round-off axial force";
      residue.forces.N = 1e-15;
      Add(cells, residue, true);
    }
    Run(cells);
    Expect(cells);
  }
}

// Columns H-200 x 100 x 5.5 x 8.5 with their holes deducted or not, bent
// about the weak axis (its modulus loses the holes too), and each turned
// 90° with its forces turned: the turned section reads the same.
TEST_F(SteelSrcSectionsWalk, ColumnsTurnedAndAboutTheirWeakAxis) {
  const double H = 200, B = 100, t1 = 5.5, t2 = 8.5;
  const double f = 156.66;
  for (bool holes : {false, true}) {
    SCOPED_TRACE(holes ? "holes" : "gross");
    NewModel();
    DesignControl.SteelColumnFlangeHoles = holes ? 0 : 1;
    const Properties net = Of(HPlates(H, B, t1, t2, 0, holes ? 22 : 0));
    const double ZY = net.Iy / (B / 2), AWX = 2 * B * t2 / 1.5;
    std::vector<Cell> cells;
    // About the weak axis, a shear along it: no lateral buckling, the
    // combined stress of the flanges.
    Cell weak{"standing, bent about Y", Steel(KindSteelColumn, 5, H, B, t1, t2), 3, {.Qy = 12, .Mz = 8}};
    weak.RM = 8e6 / (ZY * f);
    const double sigma = 8e6 / ZY, tau = 12e3 / AWX;
    weak.RS = std::sqrt(sigma * sigma + 3 * tau * tau) / f;
    Add(cells, weak);
    Add(cells, {"turned, bent about X", Steel(KindSteelColumn, 6, H, B, t1, t2), 3, {.Qz = 12, .My = 8}}, true);
    // Compression, bending about the strong axis and its shear.
    Add(cells, {"standing: N, MX, QY", Steel(KindSteelColumn, 5, H, B, t1, t2), 3,
                {.N = 100, .Qz = 20, .My = 30, .centreMy = 5, .JMy = 20}});
    Add(cells, {"turned: N, MY, QX", Steel(KindSteelColumn, 6, H, B, t1, t2), 3,
                {.N = 100, .Qy = 20, .Mz = 30, .centreMz = 5, .JMz = 20}},
        true);
    cells[2].RM = NAN;  // compared with its turned image only
    Run(cells);
    Expect(cells);
    EXPECT_TRUE(Ratios(2, cells).M.Formed());
  }
}

// A part of one plate takes the strength of its own thickness: a flat bar
// of its thinner side, a round bar of its diameter, as beams bent the flat
// way; an H whose flanges are thicker than 40 mm and its web thinner
// bends at its flanges' strength and shears at its web's.
TEST_F(SteelSrcSectionsWalk, EachPartAtTheStrengthOfItsOwnThickness) {
  std::vector<Cell> cells;
  Cell flat{"flat bar 100 x 45 bent flat", Steel(KindSteelBeam, 1, 100, 45), 2, {.My = -3, .JMy = 3}};
  flat.RM = 3e6 / (100 * 45.0 * 45 / 6 * 143.33);
  Add(cells, flat);
  Cell round{"round bar 60", Steel(KindSteelBeam, 2, 60, 0), 2, {.My = -2, .JMy = 2}};
  round.RM = 2e6 / (Pi * 60.0 * 60 * 60 / 32 * 143.33);
  Add(cells, round);
  Cell thin{"round bar 40", Steel(KindSteelBeam, 2, 40, 0), 2, {.My = -1, .JMy = 1}};
  thin.RM = 1e6 / (Pi * 40.0 * 40 * 40 / 32 * 156.66);
  Add(cells, thin);
  // H 500 x 300 x 20 x 45: flanges F 215, web F 235.
  const Properties h = Of(HPlates(500, 300, 20, 45));
  Cell thick{"H 500 x 300 x 20 x 45", Steel(KindSteelBeam, 5, 500, 300, 20, 45), 2, {.Qz = 300, .My = -500, .JMy = 500}};
  thick.RM = 500e6 / (h.Ix / 250 * 143.33);
  thick.RS = 300e3 / (20 * 410 * 156.66 / std::sqrt(3.0));
  Add(cells, thick);
  Run(cells);
  Expect(cells);
}

// The holes a deduction needs are of a bolt, and a web loss of its rate: a
// blank one is refused by the run naming it, and nothing is written.
TEST_F(SteelSrcSectionsWalk, ABlankBoltOrWebRateIsRefusedNamingIt) {
  // Each blank goes with its deduction chosen ("0" is no diameter either).
  struct Blank {
    int32_t DesignControlRecord::*deducted;
    std::string DesignControlRecord::*value;
    const char* typed;
    const char* named;
  };
  const Blank blanks[] = {
      {&DesignControlRecord::SteelBeamFlangeHoles, &DesignControlRecord::SteelBeamBoltDiameter, "", "鉄骨梁 ボルト径(mm)"},
      {&DesignControlRecord::SteelBeamFlangeHoles, &DesignControlRecord::SteelBeamBoltDiameter, "0", "鉄骨梁 ボルト径(mm)"},
      {&DesignControlRecord::SteelColumnFlangeHoles, &DesignControlRecord::SteelColumnBoltDiameter, "",
       "鉄骨柱 ボルト径(mm)"},
      {&DesignControlRecord::SteelBeamWebHoles, &DesignControlRecord::SteelBeamWebReduction, "", "鉄骨梁 ウェブ低減率(%)"},
      {&DesignControlRecord::SteelColumnWebHoles, &DesignControlRecord::SteelColumnWebReduction, "",
       "鉄骨柱 ウェブ低減率(%)"},
  };
  for (const Blank& b : blanks) {
    SCOPED_TRACE(::testing::Message() << b.named << " \"" << b.typed << "\"");
    NewModel();
    DesignControl.*b.deducted = 0;
    DesignControl.*b.value = b.typed;
    const std::vector<Cell> cells = {{"girder", Steel(KindSteelBeam, 5, 400, 200, 8, 12.5), 6, {.My = -110, .JMy = 110}},
                                     {"column", Steel(KindSteelColumn, 5, 200, 100, 5.5, 8.5), 3, {.N = 100}}};
    Run(cells);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_NE(shown_[0].find(b.named), std::string::npos) << shown_[0];
    EXPECT_FALSE(platform::FileExists(folder_.File("walk.LST")));
  }
  // Not deducted, a blank is not used.
  NewModel();
  DesignControl.SteelBeamBoltDiameter = DesignControl.SteelBeamWebReduction = "";
  Run({{"girder", Steel(KindSteelBeam, 5, 400, 200, 8, 12.5), 6, {.My = -110, .JMy = 110}}});
  EXPECT_EQ(shown_, std::vector<std::string>{});
}

// An SRC beam 400 x 750 around H-500 x 200 x 10 x 16.5, SD295 bars and
// stirrups, b' 200.
DesignSectionRecord SrcBeam(const char* flange = "1", const char* web = "1") {
  DesignSectionRecord s = Steel(KindSrcBeam, 5, 500, 200, 10, 16.5, flange, web);
  s.ConcreteKind = 1;
  s.ConcreteFc = "21";
  s.RcWidth = "400";
  s.RcDepth = "750";
  s.RcDt = "60";
  s.MainBarGrade = 4;
  s.MainBarDiameter = 19;
  s.MainBarCount1 = s.MainBarCount2 = 4;
  s.ShearBarGrade = 4;
  s.ShearBarDiameter = 10;
  s.ShearBarPitch = "100";
  s.ShearBarCountX = s.ShearBarCountY = 2;
  s.BPrimeX = "200";
  return s;
}

// The values of the listing line of member `number`'s I end at combination
// `label` ("L" on the line that names the member, "X+" and the others on
// the lines after it), from the label on.
std::vector<std::string> ListingTokens(const std::vector<std::string>& lines, int number, const std::string& label) {
  const auto tokens = [](const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> t;
    for (std::string w; in >> w;) t.push_back(w);
    return t;
  };
  const auto from = [](std::vector<std::string> t, const std::string& label) {
    const auto at = std::find(t.begin(), t.end(), label);
    return at == t.end() ? std::vector<std::string>{} : std::vector<std::string>(at, t.end());
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::string> t = tokens(lines[k]);
    if (t.size() < 4 || t[0] != std::to_string(number) || t[2] != "始") continue;
    if (label == "L") return from(t, label);
    for (std::size_t n = k + 1; n < lines.size() && n < k + 8; ++n)
      if (std::vector<std::string> u = from(tokens(lines[n]), label); !u.empty()) return u;
  }
  return {};
}

// The SRC beam's shares: at a cantilever's tip (no moment) the RC part
// takes the concrete's allowable shear and the steel the rest, up to its
// allowable; the RC part's design shear of every combination is its share of
// the shear, never none; a moment of round-off is none. Where the steel
// carries the larger part of its allowables, the ratios are the steel's.
// The steel's allowable moment takes its flanges and web each at its own
// strength.
TEST_F(SteelSrcSectionsWalk, SrcBeamSharesFollowTheSplit) {
  DesignControl.DesignCaseLayout = 3;
  DesignControl.CaseXPlus = DesignControl.CaseXMinus = DesignControl.CaseYPlus = DesignControl.CaseYMinus = 1;
  const double B = 400, d = 750 - 60, fs = 0.7;  // Fc 21
  const double rQa = B * 0.875 * d * fs / 1000;  // kN
  const double hw = 500 - 2 * 16.5, sQa = 10 * hw * 156.66 / std::sqrt(3.0) / 1000;
  std::vector<Cell> cells;
  // The tip of a 2.5 m cantilever: Q above the concrete's share and below
  // the steel web's allowable; its root carries the moment. Without a
  // moment the steel takes the shear first, as it does under a moment it
  // carries whole: a residue, or a real moment a thousandth of the
  // section's, reads as none.
  const double Q = 400;
  ASSERT_GT(Q, 1.5 * rQa);
  ASSERT_LT(Q, sQa);
  Add(cells, {"tip without moment", SrcBeam(), 2.5, {.Qz = Q, .My = 0, .JMy = Q * 2.5}});
  for (double small : {1e-15, -1e-13, 2.27e-13, 1e-4, -1e-4, 0.5, -0.5})
    Add(cells, {"tip with a moment of " + std::to_string(small), SrcBeam(), 2.5, {.Qz = Q, .My = small, .JMy = Q * 2.5}});
  for (std::size_t k = 1; k < cells.size(); ++k) cells[k].sameAs = 0;
  // A moment the steel carries whole, and its shear near the steel's
  // allowable: the ratios are the steel's.
  const Properties h = Of(HPlates(500, 200, 10, 16.5));
  const double Qs = 0.87 * sQa, M = 100;
  Cell steel{"steel governs", SrcBeam(), 4, {.Qz = Qs, .My = -M, .JMy = M}};
  steel.RM = M * 1e6 / (h.Ix / 250 * 156.66);
  steel.RS = Qs / sQa;
  Add(cells, steel);
  // Flanges of SM490, a web of SS400: each at its own allowable, weighted by
  // what each carries of the moment.
  double flanges = 0, web = 0;
  for (const Plate& p : HPlates(500, 200, 10, 16.5)) (p.w == 200 ? flanges : web) += p.w * p.h * p.h * p.h / 12 + p.w * p.h * p.y * p.y;
  Cell mixed{"flanges SM490, web SS400", SrcBeam("4", "1"), 4, {.My = -M, .JMy = M}};
  mixed.RM = M * 1e6 / ((flanges * 216.66 + web * 156.66) / 250);
  Add(cells, mixed);
  Run(cells);
  Expect(cells);
  // The tip's split in every combination: the steel takes the whole shear,
  // the RC part none, and so none of the magnified shear either; the tip's
  // shear ratio is the steel's (its allowable one and a half times
  // short-term).
  const std::vector<std::string> lines = ListingFileLines(folder_.File("walk.LST"));
  for (const char* label : {"L", "X+", "Y-"}) {
    SCOPED_TRACE(label);
    const std::vector<std::string> t = ListingTokens(lines, 1, label);
    ASSERT_GE(t.size(), 10u);
    // label BM SF BM(s) SF(s) BM(r) SF(r)
    EXPECT_NEAR(vb::Val(t[4]), Q, 0.01);
    EXPECT_NEAR(vb::Val(t[6]), 0, 0.005);
    EXPECT_NEAR(vb::Val(t.back()), Q / (std::string(label) == "L" ? sQa : 1.5 * sQa), 0.006);
  }
}

}  // namespace
}  // namespace zelk::design
