#include "loads/seismic/NodeWeight.h"

#include <cmath>

#include "loads/CmqMemberLoad.h"
#include "loads/CmqTerms.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/NumberEntry.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

using model::ModelHeader;
using std::size_t;

constexpr double kPi = 3.14159265358979;

size_t At(int32_t i) { return static_cast<size_t>(i); }

// Row of a node number; 0 when no such node.
int32_t NodeRow(int32_t number) {
  if (!model::UserNumberInRange(number)) return 0;
  const int32_t row = model::NodeIndexByNumber[At(number)];
  return row >= 1 && row <= ModelHeader.NodeCount ? row : 0;
}

// Row of a frame member by the absolute value of its number; 0 when none.
int32_t MemberRow(int32_t number) {
  const int64_t n = std::llabs(static_cast<int64_t>(number));
  if (!model::UserNumberInRange(n)) return 0;
  const int32_t row = model::MemberIndexByNumber[At(static_cast<int32_t>(n))];
  return row >= 1 && row <= ModelHeader.FrameMemberCount ? row : 0;
}

model::NodeAttributeRecord& Node(int32_t row) { return model::NodeAttributeTable[At(row)]; }

void BothWeightsLower(int32_t row, double v) {
  Node(row).LongTermWeight -= v;
  Node(row).SeismicWeight -= v;
}

void GroupSumsClear() {
  for (auto& g : model::SeismicGroupTable) {
    g.GroupLongTermWeight = 0;
    g.GroupSeismicWeight = 0;
    g.FloorArea = 0;
    g.SeismicCoefficient = 0;
  }
}

void NodeLoadsApply(const std::vector<model::NodeLoadRecord>& table, int32_t count, int32_t def, bool expanded) {
  for (int32_t i = 1; i <= count && At(i) < table.size(); ++i) {
    const auto& r = table[At(i)];
    if (r.LoadDef != def) continue;
    const double pz = vb::Val(r.LoadValueText[3]);
    if (pz == 0) continue;
    const int32_t n = NodeRow(r.LoadNode);
    if (n == 0) continue;
    if (!expanded) {
      BothWeightsLower(n, pz);
    } else {
      // An expanded load carries the seismic force and the floor area it stands for.
      Node(n).LongTermWeight -= pz;
      Node(n).SeismicWeight -= r.LongTermValue;
      Node(n).Area += r.SeismicValue;
    }
  }
}

void CmqLoadsApply(int32_t def) {
  for (int32_t i = 1; i <= ModelHeader.CmqLoadTotal && At(i) < model::CmqLoadTable.size(); ++i) {
    const auto& r = model::CmqLoadTable[At(i)];
    if (r.LoadDef != def) continue;
    const int32_t m = MemberRow(r.MemberNo);
    if (m == 0) continue;
    const int32_t ni = NodeRow(model::MemberNodeI[At(m)]);
    const int32_t nj = NodeRow(model::MemberNodeJ[At(m)]);
    if (ni == 0 || nj == 0) continue;
    CmqTermVector local{};
    // iQx, iQy, iQz and jQx, jQy, jQz of the record.
    for (int k = 0; k < 3; ++k) {
      local[At(1 + k)] = vb::Val(r.CmqValueText[At(5 + k)]);
      local[At(7 + k)] = vb::Val(r.CmqValueText[At(10 + k)]);
    }
    model::AxisMatrix axes{};
    double L = 0;
    model::MemberLocalAxis(axes, m, ni, nj, L);
    CmqTermVector g{};
    CmqTermsToGlobal(g, local, axes);
    BothWeightsLower(ni, g[3]);
    BothWeightsLower(nj, g[9]);
  }
}

int32_t UnitLoadRow(const std::string& symbol) {
  const std::string s = vb::Trim(symbol);
  for (int32_t u = 1; u <= ModelHeader.UnitLoadCount && At(u) < model::UnitLoadTable.size(); ++u)
    if (vb::Trim(model::UnitLoadTable[At(u)].Symbol) == s) return u;
  return 0;
}

void MemberLoadsApply(const std::vector<model::MemberLoadRecord>& table, int32_t count, int32_t def) {
  for (int32_t i = 1; i <= count && At(i) < table.size(); ++i) {
    const auto& r = table[At(i)];
    if (r.LoadDef != def) continue;
    const int32_t m = MemberRow(r.MemberNo);
    if (m == 0) continue;  // no member: the load has no node to weigh on
    const int32_t ni = NodeRow(model::MemberNodeI[At(m)]);
    const int32_t nj = NodeRow(model::MemberNodeJ[At(m)]);
    if (ni == 0 || nj == 0) continue;
    model::AxisMatrix axes{};
    double L = 0;
    model::MemberLocalAxis(axes, m, ni, nj, L);
    const double factor = MemberLoadFactor(r);
    const double w = factor * r.UnitLoadValue;
    std::array<CmqShapeArgs, 2> passes;
    const int n = MemberLoadCmqArgs(r, L, passes);
    const int32_t unit = UnitLoadRow(r.UnitLoadSymbol);
    const double ws = unit > 0 ? factor * vb::Val(model::UnitLoadTable[At(unit)].SeismicText) : 0.0;
    const bool floorArea = vb::UCase(vb::Left(vb::Trim(r.UnitLoadSymbol), 1)) == "S";
    for (int p = 0; p < n; ++p) {
      const auto& a = passes[At(p)];
      CmqTermVector local{}, g{};
      CmqComponents comp{};
      CmqTermsCalc(local, L, a.Direction, w, a.Shape, a.A1, a.A2, a.A3, a.A4, axes, comp);
      CmqTermsToGlobal(g, local, axes);
      Node(ni).LongTermWeight -= g[3];
      Node(nj).LongTermWeight -= g[9];
      if (ws > 0) {
        CmqTermsCalc(local, L, a.Direction, ws, a.Shape, a.A1, a.A2, a.A3, a.A4, axes, comp);
        CmqTermsToGlobal(g, local, axes);
        if (floorArea) {
          const double perArea = ws / factor;
          Node(ni).Area += std::fabs(g[3] / perArea);
          Node(nj).Area += std::fabs(g[9] / perArea);
        }
      }
      Node(ni).SeismicWeight -= g[3];
      Node(nj).SeismicWeight -= g[9];
    }
  }
}

double UnitWeightOf(int32_t materialNo) {
  for (int32_t r = 1; r <= ModelHeader.MaterialCount && r <= model::MaterialBound; ++r)
    if (model::MaterialTable[At(r)].MaterialNo == materialNo) return vb::Val(model::MaterialTable[At(r)].UnitWeightText);
  return 0;
}

double Distance(int32_t a, int32_t b) {
  const double dx = model::NodeX[At(b)] - model::NodeX[At(a)];
  const double dy = model::NodeY[At(b)] - model::NodeY[At(a)];
  const double dz = model::NodeZ[At(b)] - model::NodeZ[At(a)];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Weight per length of a section: area times unit weight plus the added weight.
double SectionWeightPerLength(int32_t sectionRow, double c, bool truss) {
  if (sectionRow < 1 || sectionRow > model::SectionBound) return 0;
  const auto& s = model::SectionTable[At(sectionRow)];
  const model::SectionNumbers n = model::SectionNumbersOf(s);
  double area = 0;
  const double direct = std::fabs(vb::Val(s.OldValueText[1]));
  if (truss && direct >= 1e-13) {
    area = direct;
  } else {
    area = SectionAreaCalc(s.Shape, n.P[1], n.P[2], n.P[3], n.P[4], n.R);
  }
  return c * area * UnitWeightOf(s.MaterialNo) + n.WeightAdjust;
}

void SelfWeightApply() {
  const double c = ModelHeader.UnitSystem == 1 ? 0.0001 : 1.0;
  auto add = [](int32_t ni, int32_t nj, double q) {
    if (q <= 0 || ni == 0 || nj == 0) return;
    const double half = q * Distance(ni, nj) / 2;
    BothWeightsLower(ni, -half);
    BothWeightsLower(nj, -half);
  };
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r)
    add(NodeRow(model::MemberNodeI[At(r)]), NodeRow(model::MemberNodeJ[At(r)]),
        SectionWeightPerLength(model::FrameMemberTable[At(r)].SectionRow, c, false));
  for (int32_t r = 1; r <= ModelHeader.TrussCount; ++r) {
    const auto& t = model::TrussTable[At(r)];
    add(NodeRow(t.NodeI), NodeRow(t.NodeJ), SectionWeightPerLength(t.SectionRow, c, true));
  }
}

}  // namespace

double SectionAreaCalc(int16_t shape, double p1, double p2, double p3, double p4, double r) {
  constexpr double kFillet = 4 - kPi;  // the corner left outside a quarter circle of radius 1, times 4
  switch (shape) {
    case 0: return p1;
    case 1: return p1 * p2;
    case 2: return kPi * p1 * p1 / 4;
    case 3: return kPi * (p1 * p1 - (p1 - 2 * p2) * (p1 - 2 * p2)) / 4;
    case 4: {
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
    case 5:
    case 6: return p1 * p2 - (p2 - p3) * (p1 - 2 * p4) + (r != 0 ? kFillet * r * r : 0.0);
    case 7: return p1 * p2 - (p2 - p3) * (p1 - 2 * p4) + (r != 0 ? kFillet / 2 * r * r : 0.0);
    case 8: return p1 * p2 - (p2 - p3) * (p1 - p4) + (r != 0 ? kFillet / 4 * r * r : 0.0);
    default: return 0;
  }
}

void NodeWeightCalc(const std::vector<bool>& selected) {
  for (int32_t n = 1; n <= ModelHeader.NodeCount; ++n) {
    Node(n).LongTermWeight = 0;
    Node(n).SeismicWeight = 0;
    Node(n).Area = 0;
  }
  PlaneLoadsExpand();
  for (int32_t k = 1; k <= ModelHeader.LoadDefinitionCount; ++k) {
    if (At(k - 1) >= selected.size() || !selected[At(k - 1)]) continue;
    NodeLoadsApply(model::NodeLoadTable, ModelHeader.NodeLoadTotal, k, false);
    CmqLoadsApply(k);
    MemberLoadsApply(model::MemberLoadTable, ModelHeader.MemberLoadTotal, k);
    NodeLoadsApply(model::ExpandedNodeLoadTable, ModelHeader.ExpandedNodeLoadCount, k, true);
    MemberLoadsApply(model::ExpandedMemberLoadTable, ModelHeader.ExpandedMemberLoadCount, k);
    if (model::LoadDefinitionTable[At(k)].SelfWeight == 1) SelfWeightApply();
  }
}

void NodeWeightSum() {
  GroupSumsClear();
  int32_t largest = 0;
  int32_t outside = 0;
  for (int32_t n = 1; n <= ModelHeader.NodeCount; ++n) {
    const auto& a = Node(n);
    const int32_t g = a.SeismicGroup;
    if (!MassGroupNumberValid(g)) {
      ++outside;
      continue;
    }
    auto& row = model::SeismicGroupTable[At(g)];
    row.GroupLongTermWeight += a.LongTermWeight + vb::Val(a.LongTermAddWeightText);
    row.GroupSeismicWeight += a.SeismicWeight + vb::Val(a.SeismicAddWeightText);
    row.FloorArea += a.Area;
    row.GroupNo = g;
    if (g > largest) largest = g;
  }
  ModelHeader.SeismicGroupCount = largest;
  if (outside > 0)
    platform::MsgBox("震度グループ番号が0から1000の範囲にない節点が" + std::to_string(outside) +
                         "個あります。これらの節点は集計していません。",
                     platform::vbOKOnly + platform::vbExclamation);
}

bool MassGroupNumberValid(int32_t group) { return group >= 0 && group <= model::SeismicGroupBound; }

bool MassGroupNumberGiven(const std::string& text) {
  // A group number the node's field could never hold (1E400) is no number.
  return !vb::Trim(vb::Narrow(text)).empty() && model::NumberEntryJudge(text, model::RealNumber).Taken();
}

bool MassGroupAssign(const MassGroupEntries& entries) {
  if (!MassGroupNumberGiven(entries.ModifyNoText)) return false;
  const double v = vb::RoundHalfEven(vb::Val(vb::Narrow(entries.ModifyNoText)));
  if (!(v >= 0 && v <= model::SeismicGroupBound)) return false;
  const auto g = static_cast<int32_t>(v);
  const auto& list = model::SelectedNodeList;
  const int32_t count = list.empty() ? 0 : list[0];
  for (int32_t k = 1; k <= count && At(k) < list.size(); ++k) {
    const int32_t row = NodeRow(list[At(k)]);
    if (row > 0) Node(row).SeismicGroup = g;
  }
  if (ModelHeader.SeismicGroupCount < g) ModelHeader.SeismicGroupCount = g;
  GroupSumsClear();
  return true;
}

}  // namespace zelk::loads
