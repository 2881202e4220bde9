#include "engine/AnalysisModel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/MemberLoads.h"
#include "engine/ModelNumber.h"
#include "model/CrossFieldRules.h"
#include "model/InclinedNodes.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/NumberEntry.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "model/PropertyTables.h"
#include "model/RecordFields.h"
#include "model/SameMoveNodes.h"
#include "model/SectionLinks.h"
#include "model/SelfWeight.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {

constexpr double Pi = 3.14159265358979323846;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
double Num(const std::string& text) { return ModelNumber(text); }
std::string N(int64_t v) { return std::to_string(v); }
std::string Trimmed(const std::string& s) { return vb::Trim(s); }

double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }

struct Material {
  double E = 0, G = 0, alpha = 0, gamma = 0;
};

// Section quantities in consistent units.
struct Section {
  double A = 0, J = 0, Iy = 0, Iz = 0, Asy = 0, Asz = 0, Zy = 0, Zz = 0;
  double extentY = 0, extentZ = 0;
  double phiY = 1, phiZ = 1, weightAdjust = 0;
  bool axialIgnore = false;
  Material mat;
};

// One STRESS-POINT or STRESS-POINT2 row applied to a member's points, as the
// reader counts StressPointTotal: divisions of a STRESS-POINT row replace
// the member's earlier points, those of a STRESS-POINT2 row add; lengths and
// ratios add one point per non-zero text.
void StressPointRowApply(const model::StressPointRecord& rec, bool derived, double L, std::vector<double>& pts) {
  if (rec.PointMethod == 0) {
    if (!derived) pts.clear();
    const double divisions = std::clamp(Num(rec.PointText[1]), 0.0, 10000.0);
    const int n = std::max(0, static_cast<int>(vb::CInt(divisions - 1)));
    for (int k = 1; k <= n; ++k) pts.push_back(k * L / (n + 1));
  } else if (rec.PointMethod == 1 || rec.PointMethod == 2) {
    for (int k = 1; k <= 8; ++k) {
      const double v = Num(rec.PointText[At(k)]);
      if (v != 0) pts.push_back(rec.PointMethod == 2 ? v * L : v);
    }
  }
}

// The STRESS-POINT2 rows the reader keeps: it does not count them in the
// header (the count is rebuilt when the model is saved).
int32_t DerivedStressPointRows() {
  int32_t rows = model::ModelHeader.StressPoint2Count;
  while (At(rows + 1) < model::StressPoint2Table.size() && model::StressPoint2Table[At(rows + 1)].MemberNo != 0)
    ++rows;
  return rows;
}

void StressPointsFinish(std::vector<double>& pts, double L) {
  for (double& x : pts) x = std::clamp(x, 0.0, L);
  std::stable_sort(pts.begin(), pts.end());
}

// The model's stress-point rows indexed by member once, for the points of
// many members (the tables must not change while it lives).
class StressPointRows {
 public:
  StressPointRows() {
    const auto index = [this](const std::vector<model::StressPointRecord>& table, int32_t count, bool derived) {
      for (int32_t r = 1; r <= count && At(r) < table.size(); ++r)
        rows_[table[At(r)].MemberNo].push_back({&table[At(r)], derived, r});
    };
    index(model::StressPointTable, model::ModelHeader.StressPointCount, false);
    index(model::StressPoint2Table, DerivedStressPointRows(), true);
  }
  // The interior stress points of the member numbered `memberNumber` of
  // length L, ascending, as many as the program counts for it.
  std::vector<double> Positions(int32_t memberNumber, double L) const {
    std::vector<double> pts;
    const auto it = rows_.find(memberNumber);
    if (it == rows_.end()) return pts;
    for (const Row& row : it->second) StressPointRowApply(*row.record, row.derived, L, pts);
    StressPointsFinish(pts, L);
    return pts;
  }
  // The refusal of the member's first row with a point off its length L,
  // naming the row (a derived row by the joint positions it comes from);
  // "" when every point lies on the member.
  std::string Refusal(int32_t memberNumber, double L) const {
    const auto it = rows_.find(memberNumber);
    if (it == rows_.end()) return {};
    for (const Row& row : it->second) {
      int field = 0;
      const std::string words = model::StressPointPositionRefusal(*row.record, L, field);
      if (words.empty()) continue;
      if (row.derived)
        return "部材 " + N(memberNumber) + " の接合部位置から作る応力計算点（応力計算点2 " + N(row.row) + " 行目）の" +
               words;
      return model::StressPointRowName(row.row, memberNumber, L) + words;
    }
    return {};
  }

 private:
  struct Row {
    const model::StressPointRecord* record;
    bool derived;
    int32_t row;
  };
  std::unordered_map<int32_t, std::vector<Row>> rows_;
};

struct Builder {
  AnalysisModel& m;
  std::vector<std::string>& errors;
  double sigma = 1, eps = 1;

  void Error(std::string text) { errors.push_back(std::move(text)); }

  // The node's index, -1 when no node has that number.
  static int32_t NodeRow(int32_t number) {
    if (model::UserNumberInRange(number)) {
      const int32_t row = model::NodeIndexByNumber[At(number)];
      if (row >= 1 && row <= model::ModelHeader.NodeCount) return row - 1;
    }
    return -1;
  }

  int32_t NodeOf(int32_t number, const std::string& where) {
    const int32_t row = NodeRow(number);
    if (row >= 0) return row;
    Error("節点 " + N(number) + " が存在しません（" + where + "）。");
    return -1;
  }

  bool MaterialOf(int32_t number, Material& mat, const std::string& where) {
    const int32_t r = model::MaterialRowOf(number);
    if (r == 0) {
      Error("材料 " + N(number) + " が見つかりません（" + where + "）。");
      return false;
    }
    const auto& row = model::MaterialTable[At(r)];
    if (const std::string refused = model::RecordRuleRefusal(model::MaterialFields, row); !refused.empty()) {
      Error("材料 " + N(number) + " の" + refused);
      return false;
    }
    mat.E = Num(row.YoungText) * eps;
    mat.G = Num(row.ShearModulusText) * eps;
    if (mat.G == 0) mat.G = mat.E / (2 * (1 + Num(row.PoissonText)));
    mat.alpha = Num(row.ExpansionText);
    mat.gamma = Num(row.UnitWeightText);
    return true;
  }

  // The section rows by symbol, indexed once per build.
  std::optional<model::SectionLookup> sections = std::nullopt;
  int32_t SectionRowOf(const std::string& name) {
    if (!sections) sections.emplace();
    return sections->Find(name);
  }

  bool SectionOf(const std::string& name, Section& s, const std::string& where) {
    // A blank name is a member left without a section, not a section missing.
    if (Trimmed(name).empty()) {
      Error(where + " に断面が設定されていません。");
      return false;
    }
    return SectionOfRow(SectionRowOf(name), name, s, where);
  }

  // The section of row `row` (0: none), which `name` found.
  bool SectionOfRow(int32_t row, const std::string& name, Section& s, const std::string& where) {
    if (row == 0) {
      Error("断面 " + Trimmed(name) + " が見つかりません（" + where + "）。");
      return false;
    }
    const auto& c = model::SectionTable[At(row)];
    const std::string sym = Trimmed(c.Symbol);
    // The reader gives a name without a section row a blank row of its own.
    if (c.MaterialNo == 0 && Trimmed(c.P1Text).empty() && Trimmed(c.P2Text).empty() &&
        Trimmed(c.P3Text).empty() && Trimmed(c.P4Text).empty()) {
      Error("断面 " + Trimmed(name) + " が見つかりません（" + where + "）。");
      return false;
    }
    if (const std::string refused = model::RecordRuleRefusal(model::SectionFields, c); !refused.empty()) {
      Error("断面 " + sym + " の" + refused);
      return false;
    }
    // Dimensions past what the shape can hold (a wall thicker than half the
    // box) would give a section stiffer than its solid; at the limit the
    // section is that solid.
    const model::SectionShapeVerdict dims = model::SectionShapeJudge(c);
    if (!dims.refusal.empty()) {
      Error("断面 " + sym + " の" + dims.refusal);
      return false;
    }
    if (!MaterialOf(c.MaterialNo, s.mat, "断面 " + sym)) return false;
    const model::SectionNumbers n = model::SectionNumbersOf(c, ModelNumber);
    double p1 = n.P[1] * sigma, p2 = n.P[2] * sigma;
    const double p3 = n.P[3] * sigma, p4 = n.P[4] * sigma;
    const double s2 = sigma * sigma, s4 = s2 * s2;
    using model::SectionShape;
    SectionShape shape = model::ShapeOf(c.Shape);
    if (dims.solidShape != SectionShape::Direct) {
      shape = dims.solidShape;
      p1 = dims.solidP1 * sigma;
      p2 = dims.solidP2 * sigma;
    }
    double asy = -1, asz = -1;  // automatic shear areas (flag 1), -1 none
    switch (shape) {
      case SectionShape::Direct:
      case SectionShape::Panel:
        s.A = n.A() * s2;
        s.J = n.Ix() * s4;
        s.Iy = n.Iy() * s4;
        s.Iz = n.Iz() * s4;
        break;
      case SectionShape::Rectangle: {
        const double b = p1, h = p2, a = std::max(b, h), cc = std::min(b, h);
        s.A = b * h;
        s.Iy = b * h * h * h / 12;
        s.Iz = h * b * b * b / 12;
        s.J = a > 0 ? a * cc * cc * cc * (1.0 / 3 - 0.21 * (cc / a) * (1 - std::pow(cc / a, 4) / 12)) : 0;
        s.extentY = b;
        s.extentZ = h;
        asy = asz = s.A / 1.2;
        break;
      }
      case SectionShape::Circle:
        s.A = Pi * p1 * p1 / 4;
        s.Iy = s.Iz = Pi * std::pow(p1, 4) / 64;
        s.J = Pi * std::pow(p1, 4) / 32;
        s.extentY = s.extentZ = p1;
        asy = asz = 0.9 * s.A;
        break;
      case SectionShape::Pipe: {
        const double d = p1 - 2 * p2;
        s.A = Pi * (p1 * p1 - d * d) / 4;
        s.Iy = s.Iz = Pi * (std::pow(p1, 4) - std::pow(d, 4)) / 64;
        s.J = 2 * s.Iy;
        s.extentY = s.extentZ = p1;
        asy = asz = s.A / 2;
        break;
      }
      case SectionShape::Box: {
        const double B = p1, H = p2, tw = p3, tf = p4;
        s.A = B * H - (B - 2 * tw) * (H - 2 * tf);
        s.Iy = (B * H * H * H - (B - 2 * tw) * std::pow(H - 2 * tf, 3)) / 12;
        s.Iz = (H * B * B * B - (H - 2 * tf) * std::pow(B - 2 * tw, 3)) / 12;
        const double Am = (B - tw) * (H - tf);
        const double den = (tf > 0 && tw > 0) ? 2 * (B - tw) / tf + 2 * (H - tf) / tw : 0;
        s.J = den > 0 ? 4 * Am * Am / den : 0;
        s.extentY = B;
        s.extentZ = H;
        asz = 2 * tw * (H - 2 * tf);
        asy = 2 * tf * (B - 2 * tw);
        break;
      }
      case SectionShape::StrongH:
      case SectionShape::WeakH:
      case SectionShape::Channel: {
        const double H = p1, B = p2, tw = p3, tf = p4, hw = H - 2 * tf;
        s.A = B * H - (B - tw) * hw;
        double strong = (B * H * H * H - (B - tw) * hw * hw * hw) / 12;
        double weak = (2 * tf * B * B * B + hw * tw * tw * tw) / 12;
        if (shape == SectionShape::Channel && s.A > 0) {
          const double xb = (B * B * tf + hw * tw * tw / 2) / s.A;
          weak = hw * tw * tw * tw / 12 + hw * tw * (xb - tw / 2) * (xb - tw / 2) +
                 2 * (tf * B * B * B / 12 + tf * B * (B / 2 - xb) * (B / 2 - xb));
        }
        s.J = (2 * B * tf * tf * tf + hw * tw * tw * tw) / 3;
        if (shape == SectionShape::WeakH) {
          s.Iz = strong;
          s.Iy = weak;
          s.extentY = H;
          s.extentZ = B;
          asy = tw * hw;
          asz = 2 * B * tf / 1.2;
        } else {
          s.Iy = strong;
          s.Iz = weak;
          s.extentY = B;
          s.extentZ = H;
          asz = tw * hw;
          asy = 2 * B * tf / 1.2;
        }
        break;
      }
      case SectionShape::Angle: {
        const double H = p1, B = p2, t1 = p3, t2 = p4;
        s.A = t2 * B + t1 * (H - t2);
        if (s.A > 0) {
          // Legs: horizontal (along y) B × t2 at the bottom, vertical t1 × (H − t2) above it.
          const double a1 = t2 * B, a2 = t1 * (H - t2);
          const double zc = (a1 * t2 / 2 + a2 * (t2 + (H - t2) / 2)) / s.A;
          const double yc = (a1 * B / 2 + a2 * t1 / 2) / s.A;
          s.Iy = B * t2 * t2 * t2 / 12 + a1 * (t2 / 2 - zc) * (t2 / 2 - zc) +
                 t1 * std::pow(H - t2, 3) / 12 + a2 * std::pow(t2 + (H - t2) / 2 - zc, 2);
          s.Iz = t2 * B * B * B / 12 + a1 * (B / 2 - yc) * (B / 2 - yc) +
                 (H - t2) * t1 * t1 * t1 / 12 + a2 * (t1 / 2 - yc) * (t1 / 2 - yc);
        }
        s.J = (B * t2 * t2 * t2 + (H - t2) * t1 * t1 * t1) / 3;
        s.extentY = B;
        s.extentZ = H;
        asz = t1 * H / 1.2;
        asy = t2 * B / 1.2;
        break;
      }
      default:
        Error("断面 " + sym + " の形状コード " + N(model::ShapeCode(shape)) + " は解析できません。");
        return false;
    }
    const double ky = n.Ky, kz = n.Kz;
    if (model::ModelHeader.ShapeFactorAutoFlag == 1 && asy >= 0 && shape != SectionShape::Direct &&
        shape != SectionShape::Panel) {
      s.Asy = asy;
      s.Asz = asz;
    } else {
      s.Asy = ky != 0 ? s.A / ky : 0;
      s.Asz = kz != 0 ? s.A / kz : 0;
    }
    const double phiY = n.PhiY, phiZ = n.PhiZ;
    s.phiY = phiY != 0 ? phiY : 1;
    s.phiZ = phiZ != 0 ? phiZ : 1;
    const double zy = n.Zy, zz = n.Zz;
    s.Zy = zy != 0 ? zy * sigma * s2 : (s.extentZ > 0 ? s.Iy / (s.extentZ / 2) : 0);
    s.Zz = zz != 0 ? zz * sigma * s2 : (s.extentY > 0 ? s.Iz / (s.extentY / 2) : 0);
    s.weightAdjust = n.WeightAdjust;
    s.axialIgnore = c.AxialIgnore == 1;
    return true;
  }

  void Nodes() {
    const int32_t n = model::ModelHeader.NodeCount;
    m.nodes.resize(At(n));
    for (int32_t r = 1; r <= n; ++r) {
      Node& node = m.nodes[At(r - 1)];
      node.number = model::NodeNumber[At(r)];
      node.xyz = {Num(model::NodeXText[At(r)]), Num(model::NodeYText[At(r)]),
                  Num(model::NodeZText[At(r)])};
      node.temperature = Num(model::NodeTemperatureText[At(r)]);
      const auto& b = model::NodeBoundaryTable[At(r)];
      const auto& v = model::NodeSupportValueTable[At(r)];
      // A negative spring pulls its node along the way it moves: refused by
      // the rule that knows the direction's code, as every entry refuses it.
      int refusedAt = 0;
      if (const std::string refused = model::SupportValuesRefusal(b, v, refusedAt); !refused.empty())
        Error(model::SupportRefusalOfNode(node.number, refused));
      for (int k = 1; k <= 6; ++k) {
        int code = b.BoundaryCode(k);
        const double value = Num(v.SupportValueText[At(k)]);
        if ((code == 3 || code == 4) && k != 3) {
          // Code 4 is a spring only with a constant; without one the direction is free.
          const std::string as = code == 3 ? " 1 として扱います。"
                                 : value != 0 ? " 2 として扱います。"
                                              : "ばね定数がないため自由として扱います。";
          m.notes.push_back("節点 " + N(node.number) + " の " + DofNames[k - 1] + " の支持コード " + N(code) + " は" +
                            as);
          code -= 2;
        }
        // The directions the counts call springs are the ones sprung here
        // (a constant of 0 leaves its direction free).
        SupportKind kind = SupportKind::Free;
        if (model::IsSpringDirection(b, k))
          kind = code == 4 ? SupportKind::UpliftSpring : value != 0 ? SupportKind::Spring : SupportKind::Free;
        else if (code == 1)
          kind = SupportKind::Fixed;
        else if (code == 3)
          kind = SupportKind::UpliftFixed;
        node.support[At(k - 1)] = kind;
        node.value[At(k - 1)] = value;
      }
      // The program counts its support and spring nodes by the same rule:
      // one reaction line each, as many as its result list reads.
      node.supportFlag = !model::IsSupportNode(b) ? NodeSupport::Free
                       : model::IsSpringNode(b) ? NodeSupport::Sprung : NodeSupport::Held;
    }
    for (int32_t i = 1; i <= model::ModelHeader.InclinedNodeCount && i <= model::InclinedNodeBound; ++i) {
      const auto& rec = model::InclinedNodeTable[At(i)];
      const int32_t k = NodeOf(rec.NodeNo, "傾斜節点");
      if (k < 0) continue;
      const Vec3 e1{Num(rec.Eta1X), Num(rec.Eta1Y), Num(rec.Eta1Z)};
      const Vec3 e2{Num(rec.Eta2X), Num(rec.Eta2Y), Num(rec.Eta2Z)};
      if (!model::InclinedAxesDefined(e1, e2)) {
        Error("傾斜節点 " + N(rec.NodeNo) + " の軸が定まりません。");
        continue;
      }
      const double l1 = Norm(e1);
      const Vec3 c = Cross(e1, e2);
      const double lc = Norm(c);
      Node& node = m.nodes[At(k)];
      node.inclined = true;
      const Vec3 a1{e1[0] / l1, e1[1] / l1, e1[2] / l1};
      const Vec3 a3{c[0] / lc, c[1] / lc, c[2] / lc};
      node.axes = {a1, Cross(a3, a1), a3};
    }
  }

  // The dependent nodes (rows) of group g, in entry order, each once, as the
  // model reads a group's entries (model::SameMoveDependentItems). A range
  // without a start, running backwards or starting at a node that does not
  // exist is refused.
  std::vector<int32_t> GroupDependents(int32_t g) {
    const auto& rec = model::SameMoveTable[At(g)];
    const std::string group = "同一変位グループ " + N(g) + "（代表節点 " + N(std::abs(rec.RepresentativeNode())) + "）";
    std::vector<int32_t> rows;
    for (const model::SameMoveItem& item : model::SameMoveDependentItems(rec)) {
      switch (item.kind) {
        case model::SameMoveItem::Node:
          if (const int32_t d = NodeOf(item.node, "同一変位グループ"); d >= 0) rows.push_back(d);
          break;
        case model::SameMoveItem::RangeWithoutStart:
          Error(group + "の範囲指定 " + N(item.end) + " の前に始まりの節点がありません。");
          break;
        case model::SameMoveItem::RangeBackwards:
          Error(group + "の範囲指定 " + N(item.start) + " ～ " + N(item.end) +
                " は終わりの番号が始まりより小さくなっています。");
          break;
        case model::SameMoveItem::RangeStartMissing:
          Error(group + "の範囲指定 " + N(item.start) + " ～ " + N(item.end) + " の始まりの節点 " + N(item.start) +
                " が存在しません。");
          break;
      }
    }
    return rows;
  }

  // A group ties translation k of node d to r: the force it passes keeps
  // its moment only when d lies on the line through r along k. A horizontal
  // force passed between nodes at one height loses a moment about Z, which a
  // rigid floor would carry; a horizontal force passed between heights, or a
  // vertical one passed sideways, loses a moment in a vertical plane, which
  // no rigid floor carries. A rigid floor itself loses that moment when its
  // nodes lie at different heights.
  enum class Couple { None, InPlan, Vertical };
  static Couple CoupleOf(const Node& r, const Node& d, const model::SameMoveGroupRecord& rec, bool floor) {
    const Vec3 off{d.xyz[0] - r.xyz[0], d.xyz[1] - r.xyz[1], d.xyz[2] - r.xyz[2]};
    const double size = std::max({1.0, std::fabs(r.xyz[0]), std::fabs(r.xyz[1]), std::fabs(r.xyz[2])});
    const bool apartX = std::fabs(off[0]) > 1e-9 * size, apartY = std::fabs(off[1]) > 1e-9 * size,
               apartZ = std::fabs(off[2]) > 1e-9 * size;
    if (floor) return apartZ ? Couple::Vertical : Couple::None;
    Couple c = Couple::None;
    const bool tiedX = rec.DirectionFlag(1) != 0, tiedY = rec.DirectionFlag(2) != 0, tiedZ = rec.DirectionFlag(3) != 0;
    if (((tiedX || tiedY) && apartZ) || (tiedZ && (apartX || apartY))) return Couple::Vertical;
    if ((tiedX && apartY) || (tiedY && apartX)) c = Couple::InPlan;
    return c;
  }

  // Same-displacement groups and rigid floors, as dependent DOFs resolved to
  // independent ones.
  // The node that a node's translation k follows (its final master along
  // k), the node itself when that translation is its own.
  int32_t MasterAlong(int32_t node, int k) const {
    const std::vector<DofTerm>& terms = m.dependent[At(6 * node + k)];
    for (const DofTerm& t : terms)
      if (t.dof % 6 == k) return t.dof / 6;
    return node;
  }

  // Whether one constraint group ties the ends of a member along most of
  // its axis: the translations both ends follow from one master (the same
  // node along a same-displacement group's flags, the floor's node in its
  // plane) carry at least half the axis (squared).
  bool TiedAlongAxis(const FrameMember& f) const {
    double tied = 0;
    for (int k = 0; k < 3; ++k) {
      const bool dependent =
          !m.dependent[At(6 * f.nodeI + k)].empty() || !m.dependent[At(6 * f.nodeJ + k)].empty();
      if (dependent && MasterAlong(f.nodeI, k) == MasterAlong(f.nodeJ, k)) tied += f.axes[0][At(k)] * f.axes[0][At(k)];
    }
    return tied >= 0.5;
  }

  void Groups() {
    const std::size_t n = m.nodes.size();
    m.dependent.assign(6 * n, {});
    // Direct dependencies first: dof → terms over other (possibly dependent) dofs.
    std::vector<std::vector<DofTerm>> direct(6 * n);
    std::vector<int32_t> groupOf(6 * n, 0);
    for (int32_t g = 1; g <= model::ModelHeader.SameMoveGroupCount && g <= model::SameMoveBound; ++g) {
      const auto& rec = model::SameMoveTable[At(g)];
      const int32_t rep = rec.RepresentativeNode();
      const bool floor = rep < 0;
      const int32_t r = NodeOf(std::abs(rep), "同一変位グループ");
      if (r < 0) continue;
      if (m.nodes[At(r)].inclined) {
        Error("傾斜節点 " + N(m.nodes[At(r)].number) + " は同一変位グループに含められません。");
        continue;
      }
      Couple couple = Couple::None;
      for (const int32_t d : GroupDependents(g)) {
        const Node& dn = m.nodes[At(d)];
        if (dn.inclined) {
          Error("傾斜節点 " + N(dn.number) + " は同一変位グループに含められません。");
          continue;
        }
        if (d == r) {
          Error("節点 " + N(dn.number) + " が自身の従属節点です。");
          continue;
        }
        auto slave = [&](int dof, std::vector<DofTerm> terms) {
          const std::size_t gd = 6 * At(d) + At(dof);
          if (!direct[gd].empty() || groupOf[gd] != 0) {
            Error("節点 " + N(dn.number) + " の " + DofNames[dof] + " が二つの代表節点に従属しています。");
            return;
          }
          if (dn.support[At(dof)] != SupportKind::Free) {
            Error("節点 " + N(dn.number) + " の " + DofNames[dof] + " は従属しており支持できません。");
            return;
          }
          direct[gd] = std::move(terms);
          groupOf[gd] = g;
        };
        const int32_t R6 = 6 * r;
        couple = std::max(couple, CoupleOf(m.nodes[At(r)], dn, rec, floor));
        if (floor) {
          const Node& rn = m.nodes[At(r)];
          const double dy = dn.xyz[1] - rn.xyz[1], dx = dn.xyz[0] - rn.xyz[0];
          slave(0, {{R6 + 0, 1.0}, {R6 + 5, -dy}});
          slave(1, {{R6 + 1, 1.0}, {R6 + 5, dx}});
          slave(5, {{R6 + 5, 1.0}});
        } else {
          for (int dof = 0; dof < 6; ++dof)
            if (rec.DirectionFlag(dof + 1) != 0) slave(dof, {{R6 + dof, 1.0}});
        }
      }
      if (couple != Couple::None)
        m.coupleGroups.push_back({g, m.nodes[At(r)].number, couple == Couple::Vertical});
    }
    // Resolve chains; a cycle is refused.
    std::vector<int8_t> state(6 * n, 0);  // 0 new, 1 in progress, 2 done
    std::function<bool(std::size_t)> resolve = [&](std::size_t gd) -> bool {
      if (direct[gd].empty()) return true;
      if (state[gd] == 2) return true;
      if (state[gd] == 1) return false;
      state[gd] = 1;
      std::vector<DofTerm> out;
      for (const DofTerm& t : direct[gd]) {
        const auto gm = At(t.dof);
        if (direct[gm].empty()) {
          out.push_back(t);
          continue;
        }
        if (!resolve(gm)) return false;
        for (const DofTerm& u : m.dependent[gm]) out.push_back({u.dof, u.coef * t.coef});
      }
      // Merge equal masters.
      std::sort(out.begin(), out.end(), [](const DofTerm& a, const DofTerm& b) { return a.dof < b.dof; });
      std::vector<DofTerm> merged;
      for (const DofTerm& t : out) {
        if (!merged.empty() && merged.back().dof == t.dof)
          merged.back().coef += t.coef;
        else
          merged.push_back(t);
      }
      m.dependent[gd] = std::move(merged);
      state[gd] = 2;
      return true;
    };
    for (std::size_t gd = 0; gd < 6 * n; ++gd) {
      if (!resolve(gd)) {
        Error("同一変位グループが循環しています（節点 " + N(m.nodes[gd / 6].number) + " の " +
              DofNames[gd % 6] + "）。");
        return;
      }
    }
  }

  void EndSprings(FrameMember& f, const model::FrameMemberRecord& rec, const Section& s, double Lf[3]) {
    for (int k = 0; k < 6; ++k) {
      const int code = rec.EndCode[At(k + 1)];
      if (code == 0) continue;
      if (code == 1) {
        f.endSpring[At(k)] = 0;
        continue;
      }
      // End code c names the spring whose type number is c, wherever its row is.
      const int type = code;
      const model::EndSpringRecord* row = nullptr;
      for (int32_t r = 1; r <= model::ModelHeader.EndSpringCount && r <= model::EndSpringBound && row == nullptr; ++r)
        if (model::EndSpringTable[At(r)].TypeNo == type) row = &model::EndSpringTable[At(r)];
      if (row == nullptr || code < 2 || code > 9) {
        Error("端部バネ " + N(type) + " が見つかりません（部材 " + N(f.number) + "）。");
        continue;
      }
      if (const std::string refused = model::RecordRuleRefusal(model::EndSpringFields, *row); !refused.empty()) {
        Error("端部バネ " + N(type) + " の" + refused);
        continue;
      }
      const double kt = Num(row->KthetaText);
      const int axis = k % 3;
      if (row->SpringMethod == 0) {
        f.endSpring[At(k)] = kt;
      } else if (row->SpringMethod == 1) {
        const double stiff = axis == 0 ? s.mat.G * (model::ModelHeader.TorsionIgnoreFlag == 1 ? 0 : s.J) / f.L
                             : axis == 1 ? s.mat.E * s.Iy * s.phiY / Lf[1]
                                         : s.mat.E * s.Iz * s.phiZ / Lf[2];
        f.endSpring[At(k)] = kt * stiff;
      } else {
        Error("端部バネ " + N(type) + " の指定方法 " + N(row->SpringMethod) + " は解析できません（部材 " +
              N(f.number) + "）。");
      }
    }
  }

  void Members() {
    const int32_t count = model::ModelHeader.FrameMemberCount;
    // Every member's rows found in one pass over the tables, not one pass per
    // member (the largest models hold tens of thousands of each).
    const StressPointRows stressPoints;
    for (int32_t r = 1; r <= count; ++r) {
      const auto& rec = model::FrameMemberTable[At(r)];
      FrameMember f;
      f.number = rec.MemberNo;
      const std::string where = "部材 " + N(f.number);
      f.nodeI = NodeOf(model::MemberNodeI[At(r)], where);
      f.nodeJ = NodeOf(model::MemberNodeJ[At(r)], where);
      Section s;
      const bool sectionOk = SectionOf(rec.SectionName, s, where);
      if (f.nodeI < 0 || f.nodeJ < 0 || !sectionOk) {
        m.members.push_back(f);
        continue;
      }
      model::AxisMatrix ax{};
      model::AxisPoint p{}, xi{}, xj{}, xr{};
      p[1] = Num(rec.AxisP1Text);
      p[2] = Num(rec.AxisP2Text);
      p[3] = Num(rec.AxisP3Text);
      for (int k = 0; k < 3; ++k) {
        xi[At(k + 1)] = m.nodes[At(f.nodeI)].xyz[At(k)];
        xj[At(k + 1)] = m.nodes[At(f.nodeJ)].xyz[At(k)];
      }
      if (rec.AxisMethod == 1 || rec.AxisMethod == 2) {
        const double ref = std::nearbyint(p[1]);
        const int32_t rn = (ref >= 1 && ref <= model::MaxUserNumber) ? model::NodeIndexByNumber[At(static_cast<int32_t>(ref))] : 0;
        if (rn < 1 || rn > model::ModelHeader.NodeCount) {
          Error("節点 " + N(static_cast<int64_t>(ref)) + " が存在しません（" + where + " の部材軸）。");
          m.members.push_back(f);
          continue;
        }
        for (int k = 0; k < 3; ++k) xr[At(k + 1)] = m.nodes[At(rn - 1)].xyz[At(k)];
      }
      // Ends at one place give a member without length, said as for a truss
      // (its axis cannot be found either, but the length is the cause).
      const double dx = xj[1] - xi[1], dy = xj[2] - xi[2], dz = xj[3] - xi[3];
      if (std::sqrt(dx * dx + dy * dy + dz * dz) < 0.0001) {
        Error(where + " の長さが 0 です。");
        m.members.push_back(f);
        continue;
      }
      int32_t status = 0;
      model::DirectionCosine(ax, rec.AxisMethod, p, xi, xj, xr, status, f.L);
      // Method 7 sets the member's x axis only: y and z stay unset.
      if (status == 1 || status == 2 || rec.AxisMethod == 7) {
        Error(where + " の部材軸が定まりません。");
        m.members.push_back(f);
        continue;
      }
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) f.axes[At(i)][At(k)] = ax[At(i + 1)][At(k + 1)];
      // A column a fraction of a millimetre off plumb is an inclined member
      // to the angle method: its section turns with the lean. Said, so that
      // a column meant plumb is typed so.
      double l = 0, mm = 0;
      if (rec.AxisMethod <= 0 && model::NearlyVerticalInclined(xi, xj, l, mm))
        m.notes.push_back(where + " はほぼ鉛直ですが（水平方向の方向余弦 " + vb::Format(l, "0.00000") + ", " +
                          vb::Format(mm, "0.00000") +
                          "）、鉛直とはみなさず傾斜した部材として部材軸を定めました。鉛直にするには両端の X, Y 座標を一致させて下さい。");
      const double E = s.mat.E, G = s.mat.G;
      const double J = model::ModelHeader.TorsionIgnoreFlag == 1 ? 0 : s.J;
      if (s.Iy == 0 && s.Iz == 0 && s.J == 0) {
        if (s.A == 0) {
          Error("断面 " + Trimmed(rec.SectionName) + " に剛性がありません（" + where + "）。");
          m.members.push_back(f);
          continue;
        }
        f.axialOnly = true;
        f.endSpring = {0, 0, 0, 0, 0, 0};
      }
      f.axialIgnore = s.axialIgnore;
      f.axialFactor = s.axialIgnore && !TiedAlongAxis(f) ? AxialIgnoreFactor : 1;
      f.EA = E * s.A * f.axialFactor;
      f.GJ = G * J;
      f.EIy = E * s.Iy * s.phiY;
      f.EIz = E * s.Iz * s.phiZ;
      f.GAsy = G * s.Asy;
      f.GAsz = G * s.Asz;
      f.alpha = s.mat.alpha;
      f.weightPerLength = model::SectionWeightPerLength(SectionRowOf(rec.SectionName), ModelNumber);
      f.A = s.A;
      f.Zy = s.Zy;
      f.Zz = s.Zz;
      if (rec.RigidZoneNo > 0) {
        const model::RigidZoneRecord* zone = nullptr;
        for (int32_t z = 1; z <= model::ModelHeader.RigidZoneCount && z <= model::RigidZoneBound; ++z)
          if (model::RigidZoneTable[At(z)].TypeNo == rec.RigidZoneNo) {
            zone = &model::RigidZoneTable[At(z)];
            break;
          }
        const std::string refused = zone ? model::RecordRuleRefusal(model::RigidZoneFields, *zone) : std::string();
        if (zone == nullptr) {
          Error("剛域タイプ " + N(rec.RigidZoneNo) + " が見つかりません（" + where + "）。");
        } else if (!refused.empty()) {
          Error("剛域タイプ " + N(rec.RigidZoneNo) + " の" + refused);
        } else {
          f.lyi = Num(zone->LambdaYiText);
          f.lyj = Num(zone->LambdaYjText);
          f.lzi = Num(zone->LambdaZiText);
          f.lzj = Num(zone->LambdaZjText);
          if (f.lyi + f.lyj >= f.L || f.lzi + f.lzj >= f.L || f.lyi < 0 || f.lyj < 0 || f.lzi < 0 ||
              f.lzj < 0)
            Error("剛域長さが部材長さ以上です（" + where + "）。");
        }
      }
      double Lf[3] = {f.L, f.L - f.lyi - f.lyj, f.L - f.lzi - f.lzj};
      if (!f.axialOnly) EndSprings(f, rec, s, Lf);
      // A point off the member would report the forces at its end as if
      // they stood where the point was asked for.
      if (const std::string refused = stressPoints.Refusal(f.number, f.L); !refused.empty()) Error(refused);
      f.stressPoints = stressPoints.Positions(f.number, f.L);
      m.members.push_back(f);
    }
  }

  void Trusses() {
    for (int32_t r = 1; r <= model::ModelHeader.TrussCount; ++r) {
      const auto& rec = model::TrussTable[At(r)];
      Truss t;
      t.number = rec.TrussNo;
      const std::string where = "トラス " + N(t.number);
      t.nodeI = NodeOf(rec.NodeI, where);
      t.nodeJ = NodeOf(rec.NodeJ, where);
      Section s;
      const bool ok = SectionOf(rec.SectionName, s, where);
      if (t.nodeI >= 0 && t.nodeJ >= 0 && ok) {
        const Vec3& a = m.nodes[At(t.nodeI)].xyz;
        const Vec3& b = m.nodes[At(t.nodeJ)].xyz;
        const Vec3 d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        t.L = Norm(d);
        if (t.L < 0.0001) {
          Error(where + " の長さが 0 です。");
        } else {
          t.dir = {d[0] / t.L, d[1] / t.L, d[2] / t.L};
        }
        t.EA = s.mat.E * s.A;
        t.alpha = s.mat.alpha;
        t.weight = model::SectionWeightPerLength(SectionRowOf(rec.SectionName), ModelNumber) * t.L;
        t.tensionOnly = rec.TensionOnly == 1;
      }
      m.trusses.push_back(t);
    }
  }

  void Walls() {
    for (int32_t r = 1; r <= model::ModelHeader.WallCount; ++r) {
      const auto& rec = model::WallTable[At(r)];
      Wall w;
      w.number = rec.WallNo;
      const std::string where = "壁 " + N(w.number);
      bool ok = true;
      for (int k = 0; k < 4; ++k) {
        w.nodes[At(k)] = NodeOf(rec.WallNode[At(k + 1)], where);
        ok = ok && w.nodes[At(k)] >= 0;
      }
      Material mat;
      ok = MaterialOf(rec.MaterialNo, mat, where) && ok;
      for (int k = 1; k <= 4 && ok; ++k) {
        const std::string refused = model::NumberRefusal(rec.WallPText[At(k)], model::WallParameterRule(rec.WallMethod, k));
        if (!refused.empty()) {
          Error(where + " の" + refused);
          ok = false;
        }
      }
      if (!ok) {
        m.walls.push_back(w);
        continue;
      }
      auto P = [&](int k) { return m.nodes[At(w.nodes[At(k)])].xyz; };
      Vec3 A{}, B{};
      for (int k = 0; k < 3; ++k) {
        A[At(k)] = (P(0)[At(k)] + P(1)[At(k)]) / 2;
        B[At(k)] = (P(2)[At(k)] + P(3)[At(k)]) / 2;
      }
      const Vec3 ab{B[0] - A[0], B[1] - A[1], B[2] - A[2]};
      w.h = Norm(ab);
      auto dist = [](const Vec3& a, const Vec3& b) {
        return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
      };
      w.b12 = dist(P(0), P(1));
      w.b34 = dist(P(2), P(3));
      const double b = (w.b12 + w.b34) / 2;
      model::AxisMatrix ax{};
      model::AxisPoint p2{}, a{}, bb{};
      for (int k = 0; k < 3; ++k) {
        p2[At(k + 1)] = P(1)[At(k)];
        a[At(k + 1)] = A[At(k)];
        bb[At(k + 1)] = B[At(k)];
      }
      int32_t status = 0;
      double len = 0;
      model::DirectionCosine(ax, 3, p2, a, bb, model::AxisPoint{}, status, len);
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) w.axes[At(i)][At(k)] = ax[At(i + 1)][At(k + 1)];
      for (int k = 0; k < 3; ++k) {
        w.across12 += (P(1)[At(k)] - P(0)[At(k)]) * w.axes[1][At(k)];
        w.across34 += (P(3)[At(k)] - P(2)[At(k)]) * w.axes[1][At(k)];
      }
      // An edge that runs along the centre line, or back across it (corners 3
      // and 4 crossed over), gives the column no turn to take.
      if (w.h < 0.0001 || status != 0 || w.b12 <= 0 || w.b34 <= 0 || !(w.across12 > 1e-6 * w.b12) ||
          !(w.across34 > 1e-6 * w.b34)) {
        Error(where + " の形状が定まりません。");
        m.walls.push_back(w);
        continue;
      }
      const double f2 = Num(rec.WallPText[2]), f3 = Num(rec.WallPText[3]), f4 = Num(rec.WallPText[4]);
      auto factor = [](const std::string& text, double v) { return vb::Trim(text).empty() ? 1.0 : v; };
      if (!sections) sections.emplace();
      const model::WallThicknessVerdict thick = model::WallThicknessOf(rec, *sections, ModelNumber);
      if (!thick.refusal.empty()) {
        Error(thick.refusal);
        m.walls.push_back(w);
        continue;
      }
      const double t = thick.thickness;
      double Ar = 0, As = 0, I = 0;
      if (rec.WallMethod == 2) {
        const double s2 = sigma * sigma;
        As = Num(rec.WallPText[1]) * s2;
        Ar = f2 * s2;
        I = f3 * s2 * s2;
      } else {
        Ar = t * b * factor(rec.WallPText[3], f3);
        As = t * b / 1.2 * factor(rec.WallPText[2], f2);
        I = t * b * b * b / 12 * factor(rec.WallPText[4], f4);
      }
      w.EA = mat.E * Ar;
      w.GAs = mat.G * As;
      w.EI = mat.E * I;
      model::WallCorners corners{};
      for (std::size_t k = 0; k < 4; ++k) corners[k] = P(static_cast<int>(k));
      w.weight = model::WallWeightOf(rec, corners, t, mat.gamma, ModelNumber);
      m.walls.push_back(w);
    }
  }

  void Springs() {
    for (int32_t r = 1; r <= model::ModelHeader.DistributedSpringCount; ++r) {
      const auto& rec = model::DistributedSpringTable[At(r)];
      DistributedSpring s;
      s.memberNumber = rec.MemberNo;
      int32_t idx = -1;
      for (std::size_t i = 0; i < m.members.size(); ++i)
        if (m.members[i].number == rec.MemberNo) idx = static_cast<int32_t>(i);
      if (idx < 0) {
        Error("部材 " + N(rec.MemberNo) + " が存在しません（分布バネ）。");
        continue;
      }
      s.member = idx;
      if (const std::string refused = model::RecordRuleRefusal(model::DistributedSpringFields, rec); !refused.empty()) {
        Error("部材 " + N(rec.MemberNo) + " の分布バネの" + refused);
        continue;
      }
      s.k = {Num(rec.KxText), Num(rec.KyText2), Num(rec.KzText2), Num(rec.KthetaText2)};
      if (rec.DistSpringMethod == 0) {
        const int32_t row = model::MemberIndexByNumber[At(rec.MemberNo)];
        Section sec;
        if (row >= 1 && SectionOf(model::FrameMemberTable[At(row)].SectionName, sec, "分布バネ")) {
          double by = sec.extentY, bz = sec.extentZ;
          if (by == 0 || bz == 0) {
            by = bz = 1;
            m.notes.push_back("部材 " + N(rec.MemberNo) + " の分布バネは接触幅 1 で計算します。");
          }
          s.k[0] *= by;
          s.k[1] *= bz;
          s.k[2] *= by;
        }
      }
      m.springs.push_back(s);
    }
    // Such a member takes its loads where they act, so that they meet the
    // springs there; the full-length reading of the CMQ flag 0 would put them
    // on the clamped beam instead. Say so once per member.
    if (m.cmqRigidZones) return;
    std::vector<bool> told(m.members.size(), false);
    for (const DistributedSpring& s : m.springs) {
      if (told[At(s.member)]) continue;
      told[At(s.member)] = true;
      m.notes.push_back("部材 " + N(s.memberNumber) +
                        " は分布バネがあるため、荷重を作用する位置のまま扱います（ＣＭＱに剛域を考慮 0 はこの部材に適用しません）。");
    }
  }

  void Cases() {
    const int32_t defs = model::ModelHeader.LoadDefinitionCount;
    // A floor load acts only through the member and nodal loads expanded
    // from it, which every edit of the model discards: a definition that
    // holds floor loads and none of those rows would be analysed as if its
    // floors carried nothing.
    std::vector<bool> floorsTold(At(std::max(defs, 0)) + 1, false);
    const auto floorsExpanded = [&](int32_t d) {
      if (d > model::LoadDefinitionBound || floorsTold[At(d)]) return;
      const auto& def = model::LoadDefinitionTable[At(d)];
      if (def.PlaneLoadCountOfDef == 0 || def.ExpandedNodeLoadCountOfDef != 0 || def.ExpandedMemberLoadCountOfDef != 0)
        return;
      floorsTold[At(d)] = true;
      Error("荷重定義 " + N(d) + " の面荷重が部材と節点の荷重に展開されていません。面荷重展開を行って保存してから解析するか、解析実行で解析して下さい。");
    };
    for (int32_t c = 1; c <= model::ModelHeader.AnalysisCaseCount && c <= model::AnalysisCaseBound; ++c) {
      const auto& rec = model::AnalysisCaseTable[At(c)];
      AnalysisCase ac;
      ac.number = c;
      ac.name = Trimmed(rec.CaseName);
      ac.upliftOption = rec.UpliftOption;
      for (int k = 1; k <= 10; ++k) {
        const int32_t d = rec.CaseLoadDef[At(k)];
        if (d == 0) continue;
        if (d < 1 || d > defs) {
          Error("解析ケース " + N(c) + " の荷重定義 " + N(d) + " が存在しません。");
          continue;
        }
        floorsExpanded(d);
        const std::string& text = rec.CaseFactorText[At(k)];
        const double factor = Trimmed(text).empty() ? 1.0 : Num(text);
        ac.terms.push_back({d - 1, factor});
      }
      // A case left without a definition (its last one deleted) is solved as
      // no load at all; the print file says so.
      if (ac.terms.empty()) m.notes.push_back("解析ケース " + N(c) + " には荷重定義がないため、荷重 0 として解析します。");
      m.cases.push_back(ac);
    }
  }
};

}  // namespace

bool SectionQuantitiesOf(int32_t row, bool consistent, SectionQuantities& q) {
  q = {};
  if (row < 1 || row > model::ModelHeader.SectionCount || row > model::SectionBound) return false;
  AnalysisModel scratch;
  std::vector<std::string> errors;
  Builder b{scratch, errors};
  if (consistent && model::ModelHeader.UnitSystem == 1) {
    b.sigma = 0.01;
    b.eps = 10;
  }
  // The row whose symbol members find: the first of its symbol.
  const std::string& symbol = model::SectionTable[At(row)].Symbol;
  Section s;
  if (!b.SectionOfRow(model::SectionRowOf(symbol), symbol, s, "")) return false;
  q = {s.A, s.J, s.Iy, s.Iz, s.Asy, s.Asz, s.Zy, s.Zz, s.mat.gamma, s.weightAdjust};
  return true;
}

bool AnalysisModelBuild(AnalysisModel& m, std::vector<std::string>& errors) {
  m = AnalysisModel{};
  errors.clear();
  ModelNumbersReset();
  const auto& h = model::ModelHeader;
  m.unitSystem = h.UnitSystem;
  Builder b{m, errors};
  if (h.UnitSystem == 1) {
    b.sigma = 0.01;
    b.eps = 10;
  }
  const double g = Num(h.SiFactorText);
  m.gravity = g != 0 ? g : 9.80665;
  m.cmqRigidZones = h.CmqRigidZoneFlag == 1;
  m.iterationLimit = h.TensionIterationCount > 0 ? h.TensionIterationCount : 5;
  b.Nodes();
  b.Groups();
  b.Members();
  b.Trusses();
  b.Walls();
  b.Springs();
  b.Cases();
  if (errors.empty()) LoadDefinitionsBuild(m, errors);
  ModelNumbersInRange(errors);
  return errors.empty();
}

std::string MechanismMessage(const AnalysisModel& model, std::size_t dof) {
  bool held = !model.springs.empty();
  for (const Node& n : model.nodes)
    for (SupportKind k : n.support) held = held || k != SupportKind::Free;
  // A model held nowhere moves as a whole: naming the one direction the
  // factorization met first would send the user looking at that node.
  if (!held) return "不安定構造です（支点がありません）。";
  if (dof / 6 >= model.nodes.size()) return "不安定構造です。";
  return "不安定構造です（節点 " + N(model.nodes[dof / 6].number) + " の " + DofNames[dof % 6] + "）。";
}

}  // namespace zelk::engine
