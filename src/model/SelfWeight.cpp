#include "model/SelfWeight.h"

#include <cmath>

#include "model/CrossFieldRules.h"
#include "model/LocalAxes.h"
#include "model/MemberLoadSegments.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

constexpr double kPi = 3.14159265358979;

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

std::string Trimmed(const std::string& s) { return vb::Trim(s); }

// Row of a node number; 0 when no such node.
int32_t NodeRowOf(int32_t number) {
  if (!UserNumberInRange(number)) return 0;
  const int32_t row = NodeIndexByNumber[At(number)];
  return row >= 1 && row <= ModelHeader.NodeCount ? row : 0;
}

std::array<double, 3> NodePoint(int32_t row) { return {NodeX[At(row)], NodeY[At(row)], NodeZ[At(row)]}; }

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

double SectionAreaCalc(int16_t shape, double p1, double p2, double p3, double p4, double r) {
  constexpr double kFillet = 4 - kPi;  // the corner left outside a quarter circle of radius 1, times 4
  switch (ShapeOf(shape)) {
    case SectionShape::Direct:
    case SectionShape::Panel: return p1;
    case SectionShape::Rectangle: return p1 * p2;
    case SectionShape::Circle: return kPi * p1 * p1 / 4;
    case SectionShape::Pipe: return kPi * (p1 * p1 - (p1 - 2 * p2) * (p1 - 2 * p2)) / 4;
    case SectionShape::Box: {
      double area = p1 * p2 - (p1 - 2 * p3) * (p2 - 2 * p4);
      if (r != 0 && p3 == p4) {
        const double t = p3;
        // Rounded corners: the outer arcs of radius R take the square corners
        // away; the inner arcs of radius R - t give back their own corners.
        if (r > t)
          area -= kFillet * (r * r - (r - t) * (r - t));
        else
          area -= kFillet * r * r;
      }
      return area;
    }
    case SectionShape::StrongH:
    case SectionShape::WeakH: return p1 * p2 - (p2 - p3) * (p1 - 2 * p4) + (r != 0 ? kFillet * r * r : 0.0);
    case SectionShape::Channel: return p1 * p2 - (p2 - p3) * (p1 - 2 * p4) + (r != 0 ? kFillet / 2 * r * r : 0.0);
    case SectionShape::Angle: return p1 * p2 - (p2 - p3) * (p1 - p4) + (r != 0 ? kFillet / 4 * r * r : 0.0);
    default: return 0;
  }
}

double SectionLengthFactor() { return ModelHeader.UnitSystem == 1 ? 0.01 : 1.0; }

double MaterialUnitWeight(int32_t materialNo, SectionTextNumber number) {
  const int32_t r = MaterialRowOf(materialNo);
  return r == 0 ? 0 : number(MaterialTable[At(r)].UnitWeightText);
}

double SectionWeightPerLength(int32_t row, SectionTextNumber number) {
  if (row < 1 || row > SectionBound) return 0;
  const SectionRecord& s = SectionTable[At(row)];
  const SectionNumbers n = SectionNumbersOf(s, number);
  // Walls thick enough to close a hollow shape make the solid, as the
  // analysis takes its stiffness.
  const SectionShapeVerdict dims = SectionShapeJudge(s);
  double area = 0;
  if (dims.solidShape == SectionShape::Rectangle)
    area = dims.solidP1 * dims.solidP2;
  else if (dims.solidShape == SectionShape::Circle)
    area = kPi * dims.solidP1 * dims.solidP1 / 4;
  else
    area = SectionAreaCalc(s.Shape, n.P[1], n.P[2], n.P[3], n.P[4], n.R);
  const double c = SectionLengthFactor();
  return c * c * area * MaterialUnitWeight(s.MaterialNo, number) + n.WeightAdjust;
}

WallThicknessVerdict WallThicknessOf(const WallRecord& w, const SectionLookup& sections, SectionTextNumber number) {
  WallThicknessVerdict v;
  const std::string where = "壁 " + std::to_string(w.WallNo);
  if (w.WallMethod == 2) {
    v.thickness = 1;
    return v;
  }
  const double c = SectionLengthFactor();
  if (w.WallMethod == 1) {
    const std::string symbol = Trimmed(w.WallPText[1]);
    const int32_t row = sections.Find(symbol);
    if (row == 0) {
      v.refusal = symbol.empty() ? where + " に断面が設定されていません。"
                                 : "断面 " + symbol + " が見つかりません（" + where + "）。";
      return v;
    }
    v.thickness = SectionNumbersOf(SectionTable[At(row)], number).DrawP[1] * c;
    // The section's thickness is its drawing dimension: a section made for
    // frame members has none, and the wall would weigh and resist nothing.
    if (v.thickness == 0)
      v.refusal = "断面 " + symbol + " の作画用Ｐ１（壁の厚さ）が 0 です（" + where + "）。";
    return v;
  }
  v.thickness = number(w.WallPText[1]) * c;
  if (v.thickness == 0) v.refusal = where + " の厚さが 0 です。";
  return v;
}

double WallWeightOf(const WallRecord& w, const WallCorners& p, double thickness, double unitWeight,
                    SectionTextNumber number) {
  if (w.WallMethod == 2) {
    // The given area over the height of the column the wall stands for.
    std::array<double, 3> a{}, b{};
    for (std::size_t k = 0; k < 3; ++k) {
      a[k] = (p[0][k] + p[1][k]) / 2;
      b[k] = (p[2][k] + p[3][k]) / 2;
    }
    const double c = SectionLengthFactor();
    return unitWeight * number(w.WallPText[2]) * c * c * Distance(a, b);
  }
  // Half the cross product of the diagonals 1-4 and 2-3: the quadrilateral's area.
  std::array<double, 3> d1{}, d2{};
  for (std::size_t k = 0; k < 3; ++k) {
    d1[k] = p[3][k] - p[0][k];
    d2[k] = p[2][k] - p[1][k];
  }
  const double cx = d1[1] * d2[2] - d1[2] * d2[1];
  const double cy = d1[2] * d2[0] - d1[0] * d2[2];
  const double cz = d1[0] * d2[1] - d1[1] * d2[0];
  return unitWeight * thickness * std::sqrt(cx * cx + cy * cy + cz * cz) / 2;
}

void SelfWeightShares(const std::function<void(int32_t nodeRow, double weight)>& share) {
  auto line = [&](int32_t ni, int32_t nj, double q) {
    if (q <= 0 || ni == 0 || nj == 0) return;
    const double half = q * Distance(NodePoint(ni), NodePoint(nj)) / 2;
    share(ni, half);
    share(nj, half);
  };
  // A section is found by the symbol the element names, as the analysis
  // finds it, not by a link kept from an earlier step.
  const SectionLookup sections;
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) {
    const int32_t ni = NodeRowOf(MemberNodeI[At(r)]), nj = NodeRowOf(MemberNodeJ[At(r)]);
    const double q = SectionWeightPerLength(sections.Find(FrameMemberTable[At(r)].SectionName));
    if (q <= 0 || ni == 0 || nj == 0) continue;
    AxisMatrix m{};
    double L = 0;
    MemberLocalAxis(m, r, ni, nj, L);
    const PieceArms arms = MemberLoadArms(r, L);
    if (arms.yI == 0 && arms.yJ == 0 && arms.zI == 0 && arms.zJ == 0) {
      line(ni, nj, q);
      continue;
    }
    // With the rigid zones in the fixed-end terms the analysis reads the
    // self weight on the arms and the flexible part between them: so are the
    // shares of the ends.
    LoadPiece p;
    p.x1 = 0;
    p.x2 = L;
    for (std::size_t a = 0; a < 3; ++a) p.v1[a] = p.v2[a] = -q * m[a + 1][3];
    const std::array<double, 6> F = PieceEndForces({p}, L, arms);
    double down[2] = {0, 0};
    for (std::size_t end = 0; end < 2; ++end)
      for (std::size_t c = 0; c < 3; ++c) down[end] -= F[3 * end + c] * m[c + 1][3];
    share(ni, down[0]);
    share(nj, down[1]);
  }
  for (int32_t r = 1; r <= ModelHeader.TrussCount; ++r) {
    const TrussRecord& t = TrussTable[At(r)];
    line(NodeRowOf(t.NodeI), NodeRowOf(t.NodeJ), SectionWeightPerLength(sections.Find(t.SectionName)));
  }
  if (ModelHeader.WallCount <= 0) return;
  for (int32_t r = 1; r <= ModelHeader.WallCount; ++r) {
    const WallRecord& w = WallTable[At(r)];
    std::array<int32_t, 4> rows{};
    WallCorners corners{};
    bool ok = true;
    for (std::size_t k = 0; k < 4; ++k) {
      rows[k] = NodeRowOf(w.WallNode[k + 1]);
      ok = ok && rows[k] != 0;
      if (rows[k] != 0) corners[k] = NodePoint(rows[k]);
    }
    const WallThicknessVerdict t = WallThicknessOf(w, sections);
    if (!ok || !t.refusal.empty()) continue;
    const double weight = WallWeightOf(w, corners, t.thickness, MaterialUnitWeight(w.MaterialNo));
    if (weight <= 0) continue;
    for (const int32_t n : rows) share(n, weight / 4);
  }
}

}  // namespace zelk::model
