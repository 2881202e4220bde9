// The node table (kind 3) and the inclined-node table (kind 4).
#include <array>
#include <set>
#include <string>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/DerivedValues.h"
#include "model/ModelCapacity.h"
#include "model/InclinedNodes.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/NodePlaces.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "model/TableClear.h"
#include "model/UnitSystem.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

// Columns of kind 3 shown rounded: the text the fill showed for each node
// row, so an untouched cell keeps the exact value behind it.
constexpr std::array<int32_t, 3> kRoundedColumns{6, 7, 9};
std::vector<std::array<std::string, 3>> FilledRoundedTexts;

std::string Unit(const std::string& label) { return vb::Trim(label); }

// A number read from a rounded column: the model's value while the cell shows
// what the fill wrote there, else the typed number.
double RoundedColumnValue(int32_t row, std::size_t which, double current) {
  const int32_t col = kRoundedColumns[which];
  if (static_cast<std::size_t>(row) < FilledRoundedTexts.size() &&
      CellText(row, col) == FilledRoundedTexts[static_cast<std::size_t>(row)][which])
    return current;
  return CellNumber(row, col);
}

// Whether a store gave a node a weight or area other than it had: the
// weights are then the user's own.
bool weightsTyped = false;

// Coordinates, temperature and attributes of grid row `row` into node row r.
void NodeRowStore(int32_t row, int32_t r, int32_t group) {
  NodeXText[r] = CellField(row, 1);
  NodeYText[r] = CellField(row, 2);
  NodeZText[r] = CellField(row, 3);
  NodeX[r] = vb::Val(NodeXText[r]);
  NodeY[r] = vb::Val(NodeYText[r]);
  NodeZ[r] = vb::Val(NodeZText[r]);
  NodeTemperatureText[r] = CellField(row, 4);
  NodeAttributeRecord& a = NodeAttributeTable[r];
  a.SeismicGroup = group;
  const std::array<double, 3> was{a.LongTermWeight, a.SeismicWeight, a.Area};
  a.LongTermWeight = RoundedColumnValue(row, 0, a.LongTermWeight);
  a.SeismicWeight = RoundedColumnValue(row, 1, a.SeismicWeight);
  a.SeismicAddWeightText = CellField(row, 8);
  a.Area = RoundedColumnValue(row, 2, a.Area);
  if (was != std::array<double, 3>{a.LongTermWeight, a.SeismicWeight, a.Area}) weightsTyped = true;
  a.PanelSymbol = CellField(row, 10);
}

}  // namespace

// ---------------------------------------------------------------- kind 3

void NodeTableFill() {
  TableCaptionSet("節点データ");
  // One row per node: the grid offers no row past the nodes a model holds.
  forms::GridRowLimit = NodeLimit;
  const std::string coord = Unit(UnitLabelsRecord.UnitCoordinate);
  const ColumnSpec columns[] = {
      KeyColumn("節点\r番号"),
      {"Ｘ座標\r" + coord, 17, 16, NumberCell, NodeCoordinateWidth},
      {"Ｙ座標\r" + coord, 17, 16, NumberCell, NodeCoordinateWidth},
      {"Ｚ座標\r" + coord, 17, 16, NumberCell, NodeCoordinateWidth},
      {"節点温度", 13, 12, NumberCell, NodeTemperatureWidth},
      {"震度ｸﾞﾙｰﾌﾟ\r番号", 13, 6, KeyCell},
      {"長期荷重用\r節点重量", 13, 12, NumberCell},
      {"地震力算定用\r節点重量", 13, 12, NumberCell},
      {"地震力算定用\r節点付加重量", 13, 12, NumberCell, 12},
      {"面積\r" + Unit(UnitLabelsRecord.UnitFloorArea), 13, 12, NumberCell},
      {"パネル\r記号", 13, 7, {}, 7},
  };
  const int32_t count = ModelHeader.NodeCount;
  GridLayout(count, columns, 11);
  SavedNodeList.assign(static_cast<std::size_t>(std::max(count, 1) + 1), 0);
  FilledRoundedTexts.assign(static_cast<std::size_t>(count + 1), {});
  for (int32_t i = 1; i <= count; ++i) {
    const NodeAttributeRecord& a = NodeAttributeTable[i];
    CellSet(i, 0, vb::Format(NodeNumber[i], "###0"));
    CellSet(i, 1, vb::Trim(NodeXText[i]));
    CellSet(i, 2, vb::Trim(NodeYText[i]));
    CellSet(i, 3, vb::Trim(NodeZText[i]));
    CellSet(i, 4, vb::Trim(NodeTemperatureText[i]));
    CellSet(i, 5, vb::Format(a.SeismicGroup, "####0"));
    auto& shown = FilledRoundedTexts[static_cast<std::size_t>(i)];
    shown[0] = RoundedShown(a.LongTermWeight, "########0.00", 12);
    shown[1] = RoundedShown(a.SeismicWeight, "########0.00", 12);
    shown[2] = RoundedShown(a.Area, "######0.0000", 12);
    CellSet(i, 6, shown[0]);
    CellSet(i, 7, shown[1]);
    CellSet(i, 8, vb::Trim(a.SeismicAddWeightText));
    CellSet(i, 9, shown[2]);
    CellSet(i, 10, vb::Trim(a.PanelSymbol));
    SavedNodeList[static_cast<std::size_t>(i)] = NodeNumber[i];
  }
  SavedNodeList[0] = count > 0 ? count : 1;
}

bool NodeTableStore() {
  const forms::FlexGrid& g = TableGrid();
  const int32_t nodeCount = ModelHeader.NodeCount;
  const int32_t lastRow = g.Rows() - 1;
  // Existing rows keep their numbers and their order (the number as the
  // user reads it: full-width digits are the same number).
  for (int32_t i = 1; i <= std::min(lastRow, nodeCount); ++i) {
    const double typed = CellNumber(i, 0);
    if (static_cast<std::size_t>(i) >= SavedNodeList.size() || typed != SavedNodeList[static_cast<std::size_t>(i)]) {
      StoreRefuse(i, 0, "この表では節点の削除、節点番号の変更はできません。");
      return false;
    }
  }
  // Every number of every row before anything is written.
  std::vector<int32_t> groups(static_cast<std::size_t>(lastRow + 1));
  std::vector<int32_t> newNumbers(static_cast<std::size_t>(lastRow + 1));
  std::set<int32_t> taken;
  int32_t added = 0;
  for (int32_t j = 1; j <= lastRow; ++j) {
    int32_t number = 0;
    if (j > nodeCount) {
      if (!CellWhole32(j, 0, number)) return false;
      if (number == 0) continue;
      if (!NodeNumberInRange(j, 0, number)) return false;
      if (NodeIndexByNumber[number] != 0 || !taken.insert(number).second) {
        StoreRefuse(j, 0, "節点番号 " + vb::CStr(number) + " は既に使われています。");
        return false;
      }
      ++added;
      if (!CapacityFits(static_cast<int>(CapacityKind::Node), int64_t{nodeCount} + added, j, 0)) return false;
      newNumbers[static_cast<std::size_t>(j)] = number;
    }
    // Coordinates, group, weights and area; the temperature, the added weight
    // and the panel symbol are kept as typed texts.
    for (int32_t c : {1, 2, 3, 5, 6, 7, 9})
      if (!CellNumberValid(j, c)) return false;
    if (!CellWhole32(j, 5, groups[static_cast<std::size_t>(j)])) return false;
  }
  // A row that brings a node onto another's place, or adds one there, is
  // asked about as a move is; refused, the table stays open at that row.
  {
    std::vector<NodePlace> places;
    std::vector<NewNode> adds;
    for (int32_t j = 1; j <= lastRow; ++j) {
      const double x = vb::Val(CellField(j, 1)), y = vb::Val(CellField(j, 2)), z = vb::Val(CellField(j, 3));
      if (j <= nodeCount)
        places.push_back({j, x, y, z, true, true, true});
      else if (const int32_t number = newNumbers[static_cast<std::size_t>(j)]; number != 0)
        adds.push_back({number, x, y, z});
    }
    int32_t named = 0;
    if (!CoincidenceAgreed(places, adds, &named)) {
      int32_t row = 1;
      for (int32_t j = 1; j <= lastRow; ++j)
        if ((j <= nodeCount ? NodeNumber[j] : newNumbers[static_cast<std::size_t>(j)]) == named) row = j;
      StoreRefuse(row, 1, "");
      return false;
    }
  }
  // The places before: the members at a node the store moves change length.
  std::vector<std::array<double, 3>> before;
  for (int32_t j = 1; j <= nodeCount; ++j) before.push_back({NodeX[j], NodeY[j], NodeZ[j]});
  StoreFrameBegin();
  weightsTyped = false;
  // A node added inside a range's span joins no group.
  SameMoveGroupsKeep sameMove;
  int32_t k = 0;
  for (int32_t j = 1; j <= lastRow; ++j) {
    const int32_t group = groups[static_cast<std::size_t>(j)];
    if (j <= nodeCount) {
      NodeRowStore(j, j, group);
      continue;
    }
    const int32_t number = newNumbers[static_cast<std::size_t>(j)];
    if (number == 0) continue;
    ++k;
    const int32_t u = nodeCount + k;
    if (u > NodeCapacity) {
      ModelHeader.NodeCount = u;
      ModelArrayRedim(1);
      ModelHeader.NodeCount = nodeCount;
    }
    NodeNumber[u] = number;
    NodeIndexByNumber[number] = u;
    if (number > MaxNodeNumber) MaxNodeNumber = number;
    NodeRowStore(j, u, group);
  }
  ModelHeader.NodeCount = nodeCount + k;
  // Weights typed over calculated ones are the user's: taken as they stand.
  if (weightsTyped) NodeWeightsTyped();
  sameMove.Restore();
  ModelExtentSet();
  BandWidthCalc();
  std::vector<int32_t> moved;
  for (int32_t j = 1; j <= nodeCount; ++j)
    if (before[static_cast<std::size_t>(j - 1)] != std::array<double, 3>{NodeX[j], NodeY[j], NodeZ[j]})
      moved.push_back(NodeNumber[j]);
  MovedNodesWarn(moved);
  return true;
}

// ---------------------------------------------------------------- kind 4

void InclinedNodeTableFill() {
  TableCaptionSet("傾斜座標データ");
  forms::GridRowLimit = 300;
  const ColumnSpec columns[] = {
      KeyColumn("節点\r番号"), {"η１－Ｘ", 13, 12, NumberCell, 12}, {"η１－Ｙ", 13, 12, NumberCell, 12},
      {"η１－Ｚ", 13, 12, NumberCell, 12}, {"η２－Ｘ", 13, 12, NumberCell, 12}, {"η２－Ｙ", 13, 12, NumberCell, 12},
      {"η２－Ｚ", 13, 12, NumberCell, 12},
  };
  const int32_t count = std::min(ModelHeader.InclinedNodeCount, InclinedNodeBound);
  GridLayout(count, columns, 7);
  for (int32_t i = 1; i <= count; ++i) {
    const InclinedNodeRecord& e = InclinedNodeTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, vb::Format(e.NodeNo, "###0"));
    CellSet(i, 1, vb::Trim(e.Eta1X));
    CellSet(i, 2, vb::Trim(e.Eta1Y));
    CellSet(i, 3, vb::Trim(e.Eta1Z));
    CellSet(i, 4, vb::Trim(e.Eta2X));
    CellSet(i, 5, vb::Trim(e.Eta2Y));
    CellSet(i, 6, vb::Trim(e.Eta2Z));
  }
}

bool InclinedNodeTableStore() {
  const forms::FlexGrid& g = TableGrid();
  // Rows whose number is a non-zero whole number become entries (full-width
  // digits are the same number: a row typed so is not dropped).
  std::vector<std::pair<int32_t, int32_t>> entries;  // grid row, node number
  for (int32_t r = 1; r < g.Rows(); ++r) {
    if (vb::RoundHalfEven(CellNumber(r, 0)) == 0) continue;
    int32_t number = 0;
    if (!CellWhole32(r, 0, number)) return false;
    // The data file's reader takes node numbers 1..100000 only; the axes
    // are a node's own (a row the file held for a node it lacks is left to
    // be mended).
    const int32_t held =
        r <= std::min(ModelHeader.InclinedNodeCount, InclinedNodeBound) ? InclinedNodeTable[static_cast<std::size_t>(r)].NodeNo : 0;
    if (!NodeNumberInRange(r, 0, number) || !RowNodeExists(r, 0, number, held, "")) return false;
    // Axes the analysis cannot make of the two vectors (η1 of no length, η2
    // along it) are refused at the table, where they can be mended.
    const AxisVector eta1{CellNumber(r, 1), CellNumber(r, 2), CellNumber(r, 3)};
    const AxisVector eta2{CellNumber(r, 4), CellNumber(r, 5), CellNumber(r, 6)};
    if (!InclinedAxesDefined(eta1, eta2)) {
      const bool none = eta1[0] == 0 && eta1[1] == 0 && eta1[2] == 0;
      StoreRefuse(r, none ? 1 : 4,
                  "表の " + std::to_string(r) + " 行目: " +
                      (none ? std::string("η１が 0 のため") : std::string("η２がη１と平行なため")) + "、節点 " +
                      std::to_string(number) + " の傾斜座標の軸が定まりません。");
      return false;
    }
    entries.emplace_back(r, number);
    if (!CapacityFits(static_cast<int>(CapacityKind::InclinedNode), static_cast<int64_t>(entries.size()), r, 0))
      return false;
  }
  StoreFrameBegin();
  IregNodeClear(ModelHeader.InclinedNodeCount);
  int32_t k = 0;
  for (const auto& [r, number] : entries) {
    InclinedNodeRecord& e = InclinedNodeTable[static_cast<std::size_t>(++k)];
    e.NodeNo = number;
    e.Eta1X = CellField(r, 1);
    e.Eta1Y = CellField(r, 2);
    e.Eta1Z = CellField(r, 3);
    e.Eta2X = CellField(r, 4);
    e.Eta2Y = CellField(r, 5);
    e.Eta2Z = CellField(r, 6);
  }
  ModelHeader.InclinedNodeCount = k;
  return true;
}

}  // namespace zelk::tables
