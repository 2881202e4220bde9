#include "diagrams/draw/ForceScales.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/ResultValueText.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/interact/ElementSelection.h"

namespace zelk::diagrams {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Chosen flags of one component by class: 1..4 the categories, 5 trusses,
// 6 walls.
using ClassFlags = std::array<int16_t, 7>;

void Set(ElementFlags& flags, int32_t id, int32_t value) {
  if (id >= 0 && At(id) < flags.size()) flags[At(id)] = value;
}

int32_t FrameClass(int32_t row) {
  int32_t c = 0, a = 0, b = 0;
  ElementKindRows(row, c, a, b);
  return c;
}

// Tags of one-component kinds ("1 " .. "W ") and of two-component kinds
// ("1y 1z " .. "Wz "), in class order.
void TagsAppend(std::string& title, const ClassFlags& flags) {
  static const char* tags[7] = {"", "1 ", "2 ", "3 ", "4 ", "T ", "W "};
  for (int k = 1; k <= 6; ++k)
    if (flags[At(k)] == 1) title += tags[k];
}
void TagsAppend(std::string& title, const ClassFlags& y, const ClassFlags& z) {
  static const char* names[7] = {"", "1", "2", "3", "4", "T", "W"};
  for (int k = 1; k <= 6; ++k) {
    if (y[At(k)] == 1) title += std::string(names[k]) + "y ";
    if (z[At(k)] == 1) title += std::string(names[k]) + "z ";
  }
}

// A class the view hides draws in no diagram: it is chosen for none, so the
// heading's tags, the other component's note and the automatic scale leave
// it out as the drawing does.
ClassFlags Shown(ClassFlags flags) {
  for (int32_t k = 1; k <= 6; ++k)
    if (view::MemberKindShown(k) == 0) flags[At(k)] = 0;
  return flags;
}

// The classes a force diagram draws component `component` of (0: the first
// or only one).
ClassFlags FlagsOf(ForceKind kind, std::size_t component) {
  const DrawnClasses& d = ForceDiagramSettingsOf(kind).Drawn[component];
  return Shown({0, d.Category[0], d.Category[1], d.Category[2], d.Category[3], d.Truss, d.Wall});
}

// Bending and shear: frame members by class and component, walls by the
// wall flags, trusses never.
void TwoComponentFlags(ElementFlags& flagsY, ElementFlags& flagsZ, const ClassFlags& y, const ClassFlags& z) {
  const auto& h = model::ModelHeader;
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const int32_t c = FrameClass(i);
    const bool classed = c >= 1 && c <= 4;
    Set(flagsY, i, classed && y[At(c)] == 1 ? 1 : 0);
    Set(flagsZ, i, classed && z[At(c)] == 1 ? 1 : 0);
  }
  for (int32_t r = 1; r <= h.TrussCount; ++r) {
    Set(flagsY, model::TrussIdBase + r, 0);
    Set(flagsZ, model::TrussIdBase + r, 0);
  }
  for (int32_t r = 1; r <= h.WallCount; ++r) {
    Set(flagsY, model::WallIdBase + r, y[6] == 1 ? 1 : 0);
    Set(flagsZ, model::WallIdBase + r, z[6] == 1 ? 1 : 0);
  }
}

// The solver leaves rounding noise where a force is zero in exact arithmetic
// (a moment of 1e-15 on a member bent only about its other axis). A value no
// larger than a billionth of the largest force or moment of the loaded case
// is such noise: were it to fix an automatic scale, a member that carries
// nothing would be drawn as though it carried the largest value.
float NoiseFloor() {
  float big = 0;
  const auto take = [&big](float v) { big = std::max(big, std::fabs(v)); };
  const auto& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < analysis::MemberEndForces.size(); ++r) {
    for (float v : analysis::MemberEndForces[At(r)].EndValue) take(v);
    for (float v : analysis::MemberEndForces[At(r)].MiddleValue) take(v);
  }
  for (int32_t r = 1; r <= h.TrussCount && At(r) < analysis::TrussForces.size(); ++r)
    take(analysis::TrussForces[At(r)].AxialForce);
  for (int32_t r = 1; r <= h.WallCount && At(r) < analysis::WallEndForces.size(); ++r)
    for (float v : analysis::WallEndForces[At(r)].EndValue) take(v);
  return static_cast<float>(RoundOffBelow(big));
}

// Keeps the larger magnitude, compared in single precision; noise is no
// magnitude.
struct Largest {
  float floor = NoiseFloor();
  float m = 0;
  void operator()(float value) {
    const float a = std::fabs(value);
    if (a > m && a > floor) m = a;
  }
};

double ScaleFrom(float m, double f) { return m != 0 ? m * f * DiagramDisplayScale() / 100 : 1.0; }

// The note of a two-component diagram for the classes drawn in one
// component only: `values(record, component)` gives the member's values of
// component 0 (y) or 1 (z).
template <typename Values>
std::string AxisNote(const ClassFlags& y, const ClassFlags& z, const char* const names[2], double f, double roundOff,
                     const Values& values) {
  std::array<std::array<double, 2>, 5> largest{};
  const auto& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < analysis::MemberEndForces.size(); ++r) {
    const int32_t c = FrameClass(r);
    if (c < 1 || c > 4) continue;
    for (int k = 0; k < 2; ++k)
      for (float v : values(analysis::MemberEndForces[At(r)], k))
        largest[At(c)][At(k)] = std::max(largest[At(c)][At(k)], std::fabs(v * f));
  }
  std::string note;
  for (int32_t c = 1; c <= 4; ++c) {
    const bool drawnY = y[At(c)] == 1, drawnZ = z[At(c)] == 1;
    if (drawnY == drawnZ) continue;
    const int drawn = drawnY ? 0 : 1, hidden = 1 - drawn;
    const double other = largest[At(c)][At(hidden)];
    if (!(other > roundOff && other > 2 * largest[At(c)][At(drawn)])) continue;
    std::string name = vb::Trim(view::DisplayItems.MemberCategoryName[At(c - 1)]);
    if (name.empty()) name = "部材種別" + std::to_string(c);
    note += "　※" + name + "の" + names[hidden] + "は最大 " + ResultValueText(other, 0, roundOff) + "（表示は" +
            names[drawn] + "）";
  }
  return note;
}

}  // namespace

double ForceRoundOff(double f) { return NoiseFloor() * std::fabs(f); }

std::string MomentAxisNote(double f, double roundOff) {
  static const char* const names[2] = {"Ｍｙ", "Ｍｚ"};
  return AxisNote(FlagsOf(ForceKind::Moment, 0), FlagsOf(ForceKind::Moment, 1), names, f, roundOff,
                  [](const analysis::MemberForceRecord& r, int k) {
                    return k == 0 ? std::array<float, 3>{r.EndValue[8], r.EndValue[9], r.MiddleValue[1]}
                                  : std::array<float, 3>{r.EndValue[10], r.EndValue[11], r.MiddleValue[2]};
                  });
}

std::string ShearAxisNote(double f, double roundOff) {
  static const char* const names[2] = {"Ｑｙ", "Ｑｚ"};
  return AxisNote(FlagsOf(ForceKind::Shear, 0), FlagsOf(ForceKind::Shear, 1), names, f, roundOff,
                  [](const analysis::MemberForceRecord& r, int k) {
                    return k == 0 ? std::array<float, 2>{r.EndValue[2], r.EndValue[3]}
                                  : std::array<float, 2>{r.EndValue[4], r.EndValue[5]};
                  });
}

double DiagramDisplayScale() {
  const double p = view::DisplayConditions.DisplayScaleValue;
  return p > 0 ? p : view::FitScale;
}

void AxialTitleMake(ElementFlags& flags, std::string& title) {
  const ClassFlags k = FlagsOf(ForceKind::Axial, 0);
  title = "軸力 ";
  TagsAppend(title, k);
  const auto& h = model::ModelHeader;
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const int32_t c = FrameClass(i);
    Set(flags, i, c >= 1 && c <= 4 && k[At(c)] == 1 ? 1 : 0);
  }
  for (int32_t r = 1; r <= h.TrussCount; ++r) Set(flags, model::TrussIdBase + r, k[5] == 1 ? 1 : 0);
  for (int32_t r = 1; r <= h.WallCount; ++r) Set(flags, model::WallIdBase + r, k[6] == 1 ? 1 : 0);
}

void TorsionTitleMake(ElementFlags& flags, std::string& title) {
  const ClassFlags k = FlagsOf(ForceKind::Torsion, 0);
  title = "ねじりモーメント ";
  TagsAppend(title, k);
  const auto& h = model::ModelHeader;
  for (int32_t i = 1; i <= h.FrameMemberCount && At(i) < model::FrameMemberTable.size(); ++i) {
    // The section's own kind, trusses' and walls' included.
    const int32_t row = model::FrameMemberTable[At(i)].SectionRow;
    const int32_t kind = row >= 0 && At(row) < model::SectionKind.size() ? model::SectionKind[At(row)] : 0;
    Set(flags, i, kind >= 1 && kind <= 6 && k[At(kind)] == 1 ? 1 : 0);
  }
}

void MomentTitleMake(ElementFlags& flagsY, ElementFlags& flagsZ, std::string& title) {
  const ClassFlags y = FlagsOf(ForceKind::Moment, 0), z = FlagsOf(ForceKind::Moment, 1);
  title = "曲げモーメント ";
  TagsAppend(title, y, z);
  TwoComponentFlags(flagsY, flagsZ, y, z);
}

void ShearTitleMake(ElementFlags& flagsY, ElementFlags& flagsZ, std::string& title) {
  const ClassFlags y = FlagsOf(ForceKind::Shear, 0), z = FlagsOf(ForceKind::Shear, 1);
  title = "せん断力 ";
  TagsAppend(title, y, z);
  TwoComponentFlags(flagsY, flagsZ, y, z);
}

void AxialScaleFind(double& u, double f) {
  const ClassFlags k = FlagsOf(ForceKind::Axial, 0);
  const auto& h = model::ModelHeader;
  Largest larger;
  larger(static_cast<float>(std::fabs(u)));
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < analysis::MemberEndForces.size(); ++r) {
    const int32_t c = FrameClass(r);
    if (c < 1 || c > 4 || k[At(c)] != 1) continue;
    const auto& v = analysis::MemberEndForces[At(r)].EndValue;
    larger(v[0]), larger(v[1]);
  }
  if (k[5] == 1)
    for (int32_t r = 1; r <= h.TrussCount && At(r) < analysis::TrussForces.size(); ++r)
      larger(analysis::TrussForces[At(r)].AxialForce);
  if (k[6] == 1)
    for (int32_t r = 1; r <= h.WallCount && At(r) < analysis::WallEndForces.size(); ++r) {
      const auto& v = analysis::WallEndForces[At(r)].EndValue;
      larger(v[0]), larger(v[1]);
    }
  u = ScaleFrom(larger.m, f);
}

void ShearScaleFind(double& u, double f) {
  const ClassFlags y = FlagsOf(ForceKind::Shear, 0), z = FlagsOf(ForceKind::Shear, 1);
  const auto& h = model::ModelHeader;
  Largest larger;
  larger(static_cast<float>(std::fabs(u)));
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < analysis::MemberEndForces.size(); ++r) {
    const int32_t c = FrameClass(r);
    if (c < 1 || c > 4) continue;
    const auto& v = analysis::MemberEndForces[At(r)].EndValue;
    if (y[At(c)] == 1) larger(v[2]), larger(v[3]);
    if (z[At(c)] == 1) larger(v[4]), larger(v[5]);
  }
  if (y[6] == 1)
    for (int32_t r = 1; r <= h.WallCount && At(r) < analysis::WallEndForces.size(); ++r) {
      const auto& v = analysis::WallEndForces[At(r)].EndValue;
      larger(v[2]), larger(v[3]);
    }
  u = ScaleFrom(larger.m, f);
}

void MomentScaleFind(double& s, double f) {
  const ClassFlags y = FlagsOf(ForceKind::Moment, 0), z = FlagsOf(ForceKind::Moment, 1);
  const auto& h = model::ModelHeader;
  Largest larger;
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < analysis::MemberEndForces.size(); ++r) {
    const int32_t c = FrameClass(r);
    if (c < 1 || c > 4) continue;
    const auto& rec = analysis::MemberEndForces[At(r)];
    if (y[At(c)] == 1) larger(rec.EndValue[8]), larger(rec.EndValue[9]), larger(rec.MiddleValue[1]);
    if (z[At(c)] == 1) larger(rec.EndValue[10]), larger(rec.EndValue[11]), larger(rec.MiddleValue[2]);
  }
  if (z[6] == 1)
    for (int32_t r = 1; r <= h.WallCount && At(r) < analysis::WallEndForces.size(); ++r) {
      const auto& v = analysis::WallEndForces[At(r)].EndValue;
      larger(v[10]), larger(v[11]);
    }
  s = larger.m != 0 ? 1.0 / ScaleFrom(larger.m, f) : 1.0;
}

}  // namespace zelk::diagrams
