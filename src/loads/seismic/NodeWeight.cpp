#include "loads/seismic/NodeWeight.h"

#include <cmath>
#include <set>
#include <string>

#include "loads/CmqTerms.h"
#include "loads/UnitLoadValue.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/DerivedValues.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"
#include "model/MemberLoadSegments.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/NumberEntry.h"
#include "model/PropertyTables.h"
#include "model/SelfWeight.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

using model::ModelHeader;
using std::size_t;

size_t At(int32_t i) { return static_cast<size_t>(i); }

// The unit loads of the last calculation whose seismic value is not positive:
// their loads weighed their long-term value as seismic weight.
std::set<std::string> seismicValueReplaced;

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

// The unit load whose seismic value weighs a member-load row. A typed row
// takes it by the rule its long-term value was taken by (a symbol starting
// with D names none: its value was typed); a row expanded from a floor load
// takes the floor load's unit load, as the expansion took its long-term value.
const model::UnitLoadRecord* SeismicUnitOf(const model::MemberLoadRecord& r, bool expanded) {
  if (!expanded) return UnitLoadOfSymbol(r.UnitLoadSymbol);
  const int32_t u = UnitLoadRowOf(r.UnitLoadSymbol);
  return u == 0 ? nullptr : &model::UnitLoadTable[At(u)];
}

// What a member-load row of intensity w weighs on the member's two ends: the
// downward parts of the end forces of the pieces the analysis loads the
// member with.
std::array<double, 2> VerticalShares(const model::MemberLoadRecord& r, double L, const model::PieceAxes& axes,
                                     const model::PieceArms& arms, double w) {
  std::vector<model::LoadPiece> pieces;
  if (!model::MemberLoadRecordPieces(r, L, axes, w, &vb::Val, pieces)) return {0, 0};
  const std::array<double, 6> F = model::PieceEndForces(pieces, L, arms);
  std::array<double, 2> down{};
  for (std::size_t end = 0; end < 2; ++end)
    for (std::size_t c = 0; c < 3; ++c) down[end] -= F[3 * end + c] * axes[c][2];
  return down;
}

void MemberLoadsApply(const std::vector<model::MemberLoadRecord>& table, int32_t count, int32_t def, bool expanded) {
  for (int32_t i = 1; i <= count && At(i) < table.size(); ++i) {
    const auto& r = table[At(i)];
    if (r.LoadDef != def) continue;
    const model::MemberLoadType* kind = model::MemberLoadTypeOf(r.LoadType);
    if (kind == nullptr || !kind->analysed || r.LoadType == model::MemberLoadTemperature) continue;
    const int32_t m = MemberRow(r.MemberNo);
    if (m == 0) continue;  // no member: the load has no node to weigh on
    const int32_t ni = NodeRow(model::MemberNodeI[At(m)]);
    const int32_t nj = NodeRow(model::MemberNodeJ[At(m)]);
    if (ni == 0 || nj == 0) continue;
    model::AxisMatrix matrix{};
    double L = 0;
    model::MemberLocalAxis(matrix, m, ni, nj, L);
    model::PieceAxes axes{};
    for (std::size_t a = 0; a < 3; ++a)
      for (std::size_t c = 0; c < 3; ++c) axes[a][c] = matrix[a + 1][c + 1];
    const double factor = model::MemberLoadFactor(r, &vb::Val);
    // With the rigid zones in the fixed-end terms the analysis reads the load
    // on the arms and the flexible part between them: so are the shares.
    const model::PieceArms arms = model::MemberLoadArms(m, L);
    const std::array<double, 2> longTerm = VerticalShares(r, L, axes, arms, factor * r.UnitLoadValue);
    // A row with no unit load, or one without a positive seismic value,
    // weighs its long-term value in both weights.
    const model::UnitLoadRecord* unit = SeismicUnitOf(r, expanded);
    const double perArea = unit != nullptr ? vb::Val(unit->SeismicText) : 0.0;
    const std::array<double, 2> seismic = perArea > 0 ? VerticalShares(r, L, axes, arms, factor * perArea) : longTerm;
    if (unit != nullptr && !(perArea > 0) && (longTerm[0] != 0 || longTerm[1] != 0))
      seismicValueReplaced.insert(vb::Trim(unit->Symbol));
    const bool floorArea = perArea > 0 && vb::UCase(vb::Left(vb::Trim(r.UnitLoadSymbol), 1)) == "S";
    const int32_t ends[2] = {ni, nj};
    for (std::size_t e = 0; e < 2; ++e) {
      Node(ends[e]).LongTermWeight += longTerm[e];
      Node(ends[e]).SeismicWeight += seismic[e];
      if (floorArea) Node(ends[e]).Area += std::fabs(seismic[e] / perArea);
    }
  }
}

// The self weight as the analysis loads it, frame members, trusses and walls.
void SelfWeightApply() {
  model::SelfWeightShares([](int32_t row, double weight) { BothWeightsLower(row, -weight); });
}

}  // namespace

void NodeWeightCalc(const std::vector<bool>& selected) {
  for (int32_t n = 1; n <= ModelHeader.NodeCount; ++n) {
    Node(n).LongTermWeight = 0;
    Node(n).SeismicWeight = 0;
    Node(n).Area = 0;
  }
  seismicValueReplaced.clear();
  PlaneLoadsExpand();
  for (int32_t k = 1; k <= ModelHeader.LoadDefinitionCount; ++k) {
    if (At(k - 1) >= selected.size() || !selected[At(k - 1)]) continue;
    NodeLoadsApply(model::NodeLoadTable, ModelHeader.NodeLoadTotal, k, false);
    CmqLoadsApply(k);
    MemberLoadsApply(model::MemberLoadTable, ModelHeader.MemberLoadTotal, k, false);
    NodeLoadsApply(model::ExpandedNodeLoadTable, ModelHeader.ExpandedNodeLoadCount, k, true);
    MemberLoadsApply(model::ExpandedMemberLoadTable, ModelHeader.ExpandedMemberLoadCount, k, true);
    if (model::LoadDefinitionTable[At(k)].SelfWeight == 1) SelfWeightApply();
  }
  // What the weights were made from: the steps that take them check it.
  model::NodeWeightsMade(selected);
}

namespace {

bool Chosen(const std::vector<bool>& selected, int32_t k) { return At(k - 1) < selected.size() && selected[At(k - 1)]; }

// Whether definition k holds a load the node weights count: the self weight,
// a vertical nodal load, a fixed-end, member or floor load.
bool DefinitionWeighs(int32_t k) {
  if (model::LoadDefinitionTable[At(k)].SelfWeight == 1) return true;
  const auto holds = [k](const auto& table, int32_t total) {
    for (int32_t i = 1; i <= total && At(i) < table.size(); ++i)
      if (table[At(i)].LoadDef == k) return true;
    return false;
  };
  for (int32_t i = 1; i <= ModelHeader.NodeLoadTotal && At(i) < model::NodeLoadTable.size(); ++i) {
    const auto& r = model::NodeLoadTable[At(i)];
    if (r.LoadDef == k && vb::Val(r.LoadValueText[3]) != 0) return true;
  }
  return holds(model::CmqLoadTable, ModelHeader.CmqLoadTotal) || holds(model::MemberLoadTable, ModelHeader.MemberLoadTotal) ||
         holds(model::PlaneLoadTable, ModelHeader.PlaneLoadCount);
}

std::string DefinitionList(const std::vector<bool>& selected) {
  std::string list;
  for (int32_t k = 1; k <= ModelHeader.LoadDefinitionCount; ++k)
    if (Chosen(selected, k)) list += (list.empty() ? "" : ", ") + std::to_string(k);
  return list;
}

// A total as the summary writes it, with its unit when the system has one.
std::string Amount(double v, const std::string& unit) {
  const std::string u = vb::Trim(unit);
  return vb::Trim(model::FormatRight(v, "############0.00")) + (u.empty() ? "" : " " + u);
}

}  // namespace

std::string NodeWeightRefusal(const std::vector<bool>& selected) {
  const std::string list = DefinitionList(selected);
  if (list.empty()) return "節点重量の算定に用いる荷重定義を選んで下さい。";
  for (int32_t k = 1; k <= ModelHeader.LoadDefinitionCount; ++k)
    if (Chosen(selected, k) && DefinitionWeighs(k)) return "";
  return "荷重定義 " + list +
         " には自重も鉛直の節点荷重もＣＭＱ・部材・面荷重もありません。節点重量の算定に用いる荷重定義を選んで下さい。";
}

namespace {

// Says which unit loads weighed their long-term value as seismic weight.
std::string ReplacedNote() {
  if (seismicValueReplaced.empty()) return "";
  std::string list;
  for (const std::string& s : seismicValueReplaced) list += (list.empty() ? "" : ", ") + s;
  return "\r単位荷重 " + list + " は地震用の値が 0 以下のため、長期用の値を地震用重量に数えました。";
}

}  // namespace

std::string NodeWeightSummary(const std::vector<bool>& selected) {
  double longTerm = 0, seismic = 0, area = 0;
  for (int32_t n = 1; n <= ModelHeader.NodeCount; ++n) {
    longTerm += Node(n).LongTermWeight;
    seismic += Node(n).SeismicWeight;
    area += Node(n).Area;
  }
  bool self = false;
  for (int32_t k = 1; k <= ModelHeader.LoadDefinitionCount; ++k)
    self = self || (Chosen(selected, k) && model::LoadDefinitionTable[At(k)].SelfWeight == 1);
  int32_t groups = 0;
  for (int32_t g = 1; g <= ModelHeader.SeismicGroupCount && g <= model::SeismicGroupBound; ++g)
    if (model::SeismicGroupTable[At(g)].GroupNo == g) ++groups;
  const auto& u = model::UnitLabelsRecord;
  return "節点重量を算定しました（荷重定義 " + DefinitionList(selected) + (self ? "、骨組・トラス・壁の自重を含む" : "") +
         "）。\r長期用重量の合計 " + Amount(longTerm, u.UnitForce) + "、地震用重量の合計 " + Amount(seismic, u.UnitForce) +
         "、床面積の合計 " + Amount(area, u.UnitFloorArea) + "\r震度グループ " + std::to_string(groups) +
         " 個の重量を集計し、震度をクリアしました。震度算定をやり直して下さい。" + ReplacedNote();
}

bool NodeWeightsMake(const std::vector<bool>& selected) {
  if (const std::string refusal = NodeWeightRefusal(selected); !refusal.empty()) {
    platform::MsgBox(refusal, platform::vbOKOnly + platform::vbExclamation);
    return false;
  }
  NodeWeightCalc(selected);
  NodeWeightSum();
  platform::MsgBox(NodeWeightSummary(selected), platform::vbOKOnly + platform::vbInformation);
  return true;
}

void NodeWeightSum() {
  model::SeismicGroupDerivedClear();
  const int32_t outside = model::GroupWeightsSum();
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
  model::SeismicGroupDerivedClear();
  return true;
}

}  // namespace zelk::loads
