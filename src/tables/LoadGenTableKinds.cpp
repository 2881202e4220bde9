// The load-generation mode's tables: seismic groups (kind 101), the floor
// loads of the current load definition (110), and the nodal and member loads
// expanded from floor loads (111, 112), which are shown only: the next model
// change discards them, so an edit could not outlive its store.
//
// A fill only reads the model. Both stores check the whole grid before they
// write anything; a refusal names the cell and leaves the model as it was.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "loads/floor/PlaneLoadDelete.h"
#include "model/DerivedValues.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/RowCompact.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/LoadRowsSplice.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

constexpr const char* kGroupOrderMessage = "質点番号は通し番号としてください。";
constexpr const char* kPlaneNumberUsedMessage = "この面荷重番号は既に使われています。別の番号を指定して下さい。";

// A number in a pattern, without the blanks the pattern pads with.
// Ten characters show in a column of eleven: a longer text is shown in the
// significant form, which the cell does not cut.
std::string Formatted(double value, const char* pattern) {
  std::string shown = vb::Trim(FormatRight(value, pattern));
  if (vb::Len(shown) > 10) shown = vb::Trim(model::SignificantFormat(value));
  return shown;
}

// The seismic-group values the last fill showed, per grid row: group number,
// then for the columns WL, WE, floor area and Ki the text and the exact value.
constexpr int kGroupValueCols[] = {1, 2, 5, 8};
struct ShownGroup {
  int32_t group = 0;
  std::array<std::string, 4> text;
  std::array<double, 4> value{};
};
std::vector<ShownGroup> shownGroups;

double& GroupField(SeismicGroupRecord& g, int k) {
  switch (k) {
    case 0: return g.GroupLongTermWeight;
    case 1: return g.GroupSeismicWeight;
    case 2: return g.FloorArea;
    default: return g.SeismicCoefficient;
  }
}

// ---------------------------------------------------------------- kind 101

void SeismicGroupTableFill() {
  TableCaptionSet("震度ｸﾞﾙｰﾌﾟデータ");
  forms::GridRowLimit = SeismicGroupBound;
  const ColumnSpec columns[] = {
      {"震度ｸﾞﾙｰﾌﾟ\r番号", 11, 6, KeyCell}, {"長期用\r重量WL", 11, 12, NumberCell},
      {"地震用\r重量WE", 11, 12, NumberCell},  {"ΣWL", 11, 12},
      {"ΣWE", 11, 12},                         {"床面積", 11, 12, NumberCell},
      {"長期用\r単位重量", 11, 12},             {"地震用\r単位重量", 11, 12},
      {"震度", 11, 8, NumberCell},
  };
  const int32_t count = std::clamp(ModelHeader.SeismicGroupCount, 0, SeismicGroupBound);
  GridLayout(count, columns, 9);
  shownGroups.clear();
  double sumWL = 0, sumWE = 0;
  // The topmost group first.
  for (int32_t r = 1; r <= count; ++r) {
    SeismicGroupRecord& s = SeismicGroupTable[static_cast<std::size_t>(count - r + 1)];
    sumWL += s.GroupLongTermWeight;
    sumWE += s.GroupSeismicWeight;
    CellSet(r, 0, Formatted(s.GroupNo, "###0"));
    CellSet(r, 1, Formatted(s.GroupLongTermWeight, "######0.00"));
    CellSet(r, 2, Formatted(s.GroupSeismicWeight, "######0.00"));
    CellSet(r, 3, Formatted(sumWL, "######0.00"));
    CellSet(r, 4, Formatted(sumWE, "######0.00"));
    if (s.FloorArea != 0) {
      CellSet(r, 5, Formatted(s.FloorArea, "#####0.000"));
      CellSet(r, 6, Formatted(s.GroupLongTermWeight / s.FloorArea, "###0.000"));
      CellSet(r, 7, Formatted(s.GroupSeismicWeight / s.FloorArea, "###0.000"));
    }
    CellSet(r, 8, Formatted(s.SeismicCoefficient, "#0.00000"));
    ShownGroup& shown = shownGroups.emplace_back();
    shown.group = s.GroupNo;
    for (int k = 0; k < 4; ++k) {
      shown.text[static_cast<std::size_t>(k)] = CellText(r, kGroupValueCols[k]);
      shown.value[static_cast<std::size_t>(k)] = GroupField(s, k);
    }
  }
}

bool SeismicGroupTableStore() {
  // The numbers fall by one from the first counted row, each a group 1..1000.
  std::vector<KeyedRow> rows;
  const forms::FlexGrid& g = TableGrid();
  for (int32_t r = 1; r < g.Rows(); ++r) {
    int32_t number = 0;
    if (!CellWhole32(r, 0, number)) return false;
    if (number == 0) continue;
    const bool inOrder = rows.empty() || number == rows.back().number - 1;
    if (!inOrder || number < 1 || number > SeismicGroupBound) {
      StoreRefuse(r, 0, kGroupOrderMessage);
      return false;
    }
    rows.push_back({r, number});
  }
  for (const auto& [r, number] : rows)
    for (int col : kGroupValueCols)
      if (!CellNumberValid(r, col)) return false;
  StoreFrameBegin();
  bool weightsTyped = false, coefficientsTyped = false;
  for (const auto& [r, number] : rows) {
    SeismicGroupRecord& s = SeismicGroupTable[static_cast<std::size_t>(number)];
    s.GroupNo = number;
    const auto k = static_cast<std::size_t>(r - 1);
    for (int c = 0; c < 4; ++c) {
      const int col = kGroupValueCols[c];
      // A value shown rounded keeps its exact number while its text stands.
      const bool unchanged = k < shownGroups.size() && shownGroups[k].text[static_cast<std::size_t>(c)] == CellText(r, col);
      const double was = GroupField(s, c);
      GroupField(s, c) = unchanged ? shownGroups[k].value[static_cast<std::size_t>(c)] : CellNumber(r, col);
      if (GroupField(s, c) != was) (c < 3 ? weightsTyped : coefficientsTyped) = true;
    }
  }
  // Values typed over calculated ones are the user's own: the weights are
  // then what the coefficients are computed for, the coefficients what the
  // seismic loads take.
  if (weightsTyped) GroupWeightsTyped();
  if (coefficientsTyped) SeismicCoefficientsTyped();
  // Groups typed above the last one extend the table: none is dropped unseen.
  if (!rows.empty()) ModelHeader.SeismicGroupCount = std::max(ModelHeader.SeismicGroupCount, rows.front().number);
  return true;
}

// ---------------------------------------------------------------- kind 110

void PlaneLoadTableFill() {
  TableCaptionSet("面荷重データ");
  const int32_t cur = loads::CurrentLoadDefinition;
  const int32_t count = TableRows(PlaneLoadTable, ModelHeader.PlaneLoadCount);
  std::vector<int32_t> rows;
  for (int32_t j = 1; j <= count; ++j)
    if (PlaneLoadTable[static_cast<std::size_t>(j)].LoadDef == cur) rows.push_back(j);
  const auto n = static_cast<int32_t>(rows.size());
  forms::GridRowLimit = PlaneLoadCapacity - ModelHeader.PlaneLoadCount + n + 18000;
  const ColumnSpec columns[] = {
      KeyColumn("面荷重\r番号"),   {"荷重伝\r達形式", 7, 1, NumberCell}, {"面分割\r方向", 7, 1, NumberCell}, {"面分割\r数", 7, 1, NumberCell},
      {"単位荷\r重記号", 7, 6, {}, 6}, {"小梁荷\r重記号", 7, 6, {}, 6}, KeyColumn("Ｎ１"), KeyColumn("Ｎ２"),
      KeyColumn("Ｎ３"), KeyColumn("Ｎ４"),
  };
  GridLayout(n, columns, 10);
  int32_t r = 0;
  for (int32_t j : rows) {
    const PlaneLoadRecord& p = PlaneLoadTable[static_cast<std::size_t>(j)];
    CellSet(++r, 0, NumberText(p.PlaneLoadNo));
    CellSet(r, 1, NumberText(p.Transfer));
    CellSet(r, 2, NumberText(p.DivisionDirection));
    CellSet(r, 3, NumberText(p.DivisionCount));
    CellSet(r, 4, vb::Trim(p.AreaUnitLoad));
    CellSet(r, 5, vb::Trim(p.BeamUnitLoad));
    for (int c = 1; c <= 4; ++c) CellSet(r, 5 + c, NumberText(p.PanelNode[static_cast<std::size_t>(c)]));
  }
}

bool PlaneLoadTableStore() {
  const int32_t cur = loads::CurrentLoadDefinition;
  const int32_t count = TableRows(PlaneLoadTable, ModelHeader.PlaneLoadCount);
  // Numbers are unique over every definition's floor loads.
  std::vector<char> used(static_cast<std::size_t>(MaxUserNumber) + 1, 0);
  for (int32_t j = 1; j <= count; ++j) {
    const PlaneLoadRecord& p = PlaneLoadTable[static_cast<std::size_t>(j)];
    const int64_t key = std::llabs(static_cast<int64_t>(p.PlaneLoadNo));
    if (p.LoadDef != cur && key >= 1 && key <= MaxUserNumber) used[static_cast<std::size_t>(key)] = 1;
  }
  std::vector<KeyedRow> keyed;
  std::vector<PlaneLoadRecord> rows;
  const forms::FlexGrid& g = TableGrid();
  for (int32_t r = 1; r < g.Rows(); ++r) {
    PlaneLoadRecord p;
    if (!CellWhole32(r, 0, p.PlaneLoadNo)) return false;
    if (p.PlaneLoadNo == 0) continue;
    if (p.PlaneLoadNo < 1 || p.PlaneLoadNo > MaxUserNumber) {
      StoreRefuse(r, 0, NumberRangeMessage);
      return false;
    }
    if (used[static_cast<std::size_t>(p.PlaneLoadNo)]) {
      StoreRefuse(r, 0, kPlaneNumberUsedMessage);
      return false;
    }
    used[static_cast<std::size_t>(p.PlaneLoadNo)] = 1;
    for (int c : {1, 2, 3, 6, 7, 8, 9})
      if (!CellNumberValid(r, c)) return false;
    if (!CellWhole32(r, 1, p.Transfer) || !CellWhole32(r, 2, p.DivisionDirection) ||
        !CellWhole32(r, 3, p.DivisionCount))
      return false;
    for (int c = 1; c <= 4; ++c)
      if (!CellWhole32(r, 5 + c, p.PanelNode[static_cast<std::size_t>(c)])) return false;
    p.LoadDef = cur;
    if (p.DivisionCount == 0) p.DivisionCount = 1;
    p.AreaUnitLoad = CellField(r, 4);
    p.BeamUnitLoad = CellField(r, 5);
    rows.push_back(std::move(p));
  }
  StoreFrameBegin();
  // The floor loads listed for display, by number, to find them again.
  std::vector<int32_t> listed;
  auto& list = PlaneLoadList;
  const int32_t listCount = list.empty() ? 0 : std::clamp<int32_t>(list[0], 0, static_cast<int32_t>(list.size()) - 1);
  for (int32_t k = 1; k <= listCount; ++k) {
    const int32_t row = list[static_cast<std::size_t>(k)];
    if (row >= 1 && row <= count) listed.push_back(PlaneLoadTable[static_cast<std::size_t>(row)].PlaneLoadNo);
  }
  int32_t largest = 0;
  for (const PlaneLoadRecord& p : rows) largest = std::max(largest, p.PlaneLoadNo);
  const auto n = static_cast<int32_t>(rows.size());
  PlaneLoadRecord cleared;
  cleared.DivisionCount = 1;
  ModelHeader.PlaneLoadCount =
      LoadRowsSplice(PlaneLoadTable, count, PlaneLoadCapacity, PlaneLoadTableGrow, cur, rows, cleared);
  LoadDefinitionTable[static_cast<std::size_t>(cur)].PlaneLoadCountOfDef = n;
  // A number typed above the largest given is never given again by an add.
  MaxPlaneLoadNumber = ModelHeader.PlaneLoadCount == 0 ? 0 : std::max(MaxPlaneLoadNumber, largest);
  loads::PlaneLoadIndexRebuild();
  if (PlaneLoadList.size() < PlaneLoadTable.size()) PlaneLoadList.resize(PlaneLoadTable.size());
  int32_t kept = 0;
  for (int32_t number : listed) {
    const int64_t key = std::llabs(static_cast<int64_t>(number));
    const int32_t row = key >= 1 && key <= MaxUserNumber ? PlaneLoadIndexByNumber[static_cast<std::size_t>(key)] : 0;
    if (row != 0) PlaneLoadList[static_cast<std::size_t>(++kept)] = row;
  }
  for (int32_t k = kept + 1; k <= listCount; ++k) PlaneLoadList[static_cast<std::size_t>(k)] = 0;
  if (!PlaneLoadList.empty()) PlaneLoadList[0] = kept;
  return true;
}

// ---------------------------------------------------------------- kinds 111, 112

void ExpandedNodeLoadTableFill() {
  TableCaptionSet("展開節点荷重データ");
  const int32_t cur = loads::CurrentLoadDefinition;
  const std::vector<int32_t> rows =
      DefinitionRowsByNumber(ExpandedNodeLoadTable, ModelHeader.ExpandedNodeLoadCount, cur,
                             [](const NodeLoadRecord& l) { return l.LoadNode; });
  const auto n = static_cast<int32_t>(rows.size());
  forms::GridRowLimit = ExpandedNodeLoadCapacity - ModelHeader.ExpandedNodeLoadCount + n + 18000;
  const std::string force = vb::Trim(UnitLabelsRecord.UnitForce), moment = vb::Trim(UnitLabelsRecord.UnitMoment);
  const ColumnSpec columns[] = {
      {"節点\r番号", 7, 6},       {"Ｐ１\r" + force, 13, 12},  {"Ｐ２\r" + force, 13, 12},
      {"Ｐ３\r" + force, 13, 12}, {"Ｍ１\r" + moment, 13, 12}, {"Ｍ２\r" + moment, 13, 12},
      {"Ｍ３\r" + moment, 13, 12},
  };
  GridLayout(n, columns, 7);
  int32_t r = 0;
  for (int32_t j : rows) {
    const NodeLoadRecord& l = ExpandedNodeLoadTable[static_cast<std::size_t>(j)];
    CellSet(++r, 0, NumberText(l.LoadNode));
    for (int c = 1; c <= 6; ++c) CellSet(r, c, vb::Trim(l.LoadValueText[static_cast<std::size_t>(c)]));
  }
}

void ExpandedMemberLoadTableFill() {
  TableCaptionSet("展開部材荷重データ");
  const int32_t cur = loads::CurrentLoadDefinition;
  const std::vector<int32_t> rows =
      DefinitionRowsByNumber(ExpandedMemberLoadTable, ModelHeader.ExpandedMemberLoadCount, cur,
                             [](const MemberLoadRecord& l) { return l.MemberNo; });
  const auto n = static_cast<int32_t>(rows.size());
  forms::GridRowLimit = ExpandedMemberLoadCapacity - ModelHeader.ExpandedMemberLoadCount + n + 18000;
  GridLayout(n, MemberLoadColumns(), 13);
  int32_t r = 0;
  for (int32_t j : rows) MemberLoadRowShow(++r, ExpandedMemberLoadTable[static_cast<std::size_t>(j)]);
}

}  // namespace

void LoadTableFill() {
  switch (TableKind) {
    case 101: SeismicGroupTableFill(); break;
    case 110: PlaneLoadTableFill(); break;
    case 111: ExpandedNodeLoadTableFill(); break;
    case 112: ExpandedMemberLoadTableFill(); break;
    default: break;
  }
}

bool LoadTableStore() {
  switch (TableKind) {
    case 101: return SeismicGroupTableStore();
    case 110: return PlaneLoadTableStore();
    default: return true;
  }
}

}  // namespace zelk::tables
