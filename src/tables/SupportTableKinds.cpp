// The boundary condition (kind 5), elastic support (kind 6) and
// same-displacement / rigid-floor (kind 7) tables.
#include <cmath>
#include <string>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/SupportCounts.h"
#include "model/TableClear.h"
#include "model/UnitSystem.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

// Whether direction k of a node holds a spring (Z also with uplift code 4).
bool HoldsSpring(const NodeBoundaryRecord& b, int k) { return IsSpringDirection(b, k); }

// Node rows 1..NodeCount whose boundary record passes `test`, in order.
template <class Test>
std::vector<int32_t> NodeRowsWith(Test test) {
  std::vector<int32_t> rows;
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r)
    if (test(NodeBoundaryTable[r])) rows.push_back(r);
  return rows;
}

// Node numbers of the grid rows (0 for a row without one), every one a node
// the model has (a row for another would be dropped); false after a refusal.
bool RowNodeNumbers(std::vector<int32_t>& numbers) {
  const forms::FlexGrid& g = TableGrid();
  numbers.assign(static_cast<std::size_t>(g.Rows()), 0);
  for (int32_t r = 1; r < g.Rows(); ++r) {
    int32_t number = 0;
    if (!CellWhole32(r, 0, number)) return false;
    if (number != 0 && (!NodeNumberInRange(r, 0, number) || !RowNodeExists(r, 0, number, 0, ""))) return false;
    numbers[static_cast<std::size_t>(r)] = number;
  }
  return true;
}

// Every direction of every node freed (only the spring directions when
// `springsOnly`): code 0, value text blank.
void DirectionsFree(bool springsOnly) {
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r)
    for (int k = 1; k <= 6; ++k)
      // The compression spring in Z stays: its support is the boundary table's.
      if (!springsOnly ||
          (IsSpringDirection(NodeBoundaryTable[r], k) && !(k == DofZ && NodeBoundaryTable[r].BoundaryCode(k) == 4))) {
        NodeBoundaryTable[r].BoundaryCode(k) = 0;
        NodeSupportValueTable[r].SupportValueText[static_cast<std::size_t>(k)] = Blank(12);
      }
}

// Calls store(grid row, node row) for each grid row naming an existing node,
// in grid order (a later row for the same node overwrites an earlier one).
template <class Store>
void ListedNodesStore(const std::vector<int32_t>& numbers, Store store) {
  for (std::size_t row = 1; row < numbers.size(); ++row) {
    const int32_t number = numbers[row];
    if (number == 0) continue;
    const int32_t r = NodeIndexByNumber[number];
    if (r != 0) store(static_cast<int32_t>(row), r);
  }
}

// The value of cell (row, col), direction k under `code`, as the rule across
// the two asks (a spring constant never below 0); false after its refusal.
bool CellSupportValueValid(int32_t row, int32_t col, int code, int k) {
  const std::string refused = SupportValueRefusal(code, k, CellConverted(row, col));
  if (refused.empty()) return true;
  StoreRefuse(row, col, CellRefusalMessage(row, col, refused));
  return false;
}

}  // namespace

// ---------------------------------------------------------------- kind 5

void BoundaryTableFill() {
  TableCaptionSet("境界条件データ");
  // One row per node: the grid offers no row past the nodes a model holds.
  forms::GridRowLimit = NodeLimit;
  const std::string shift = vb::Trim(UnitLabelsRecord.UnitCoordinate) + " | " + vb::Trim(UnitLabelsRecord.UnitLineLoad);
  const std::string turn =
      vb::Trim(UnitLabelsRecord.UnitRotation) + " | " + vb::Trim(UnitLabelsRecord.UnitRotationalSpring);
  const ColumnSpec columns[] = {
      KeyColumn("節点\r番号"), {"δ\rX", 3, 1, NumberCell}, {"δ\rY", 3, 1, NumberCell}, {"δ\rZ", 3, 1, NumberCell}, {"θ\rX", 3, 1, NumberCell},
      {"θ\rY", 3, 1, NumberCell},      {"θ\rZ", 3, 1, NumberCell}, {"δX\r" + shift, 13, 12, NumberCell, 12}, {"δY\r" + shift, 13, 12, NumberCell, 12},
      {"δZ\r" + shift, 13, 12, NumberCell, 12}, {"θX\r" + turn, 13, 12, NumberCell, 12}, {"θY\r" + turn, 13, 12, NumberCell, 12}, {"θZ\r" + turn, 13, 12, NumberCell, 12},
  };
  const std::vector<int32_t> nodes = NodeRowsWith(IsSupportNode);
  GridLayout(static_cast<int32_t>(nodes.size()), columns, 13);
  int32_t row = 0;
  for (int32_t r : nodes) {
    const NodeBoundaryRecord& b = NodeBoundaryTable[r];
    ++row;
    CellSet(row, 0, vb::Format(NodeNumber[r], "####0"));
    for (int k = 1; k <= 6; ++k) {
      CellSet(row, k, vb::Format(static_cast<int>(b.BoundaryCode(k)), "#0"));
      const std::string& value = NodeSupportValueTable[r].SupportValueText[static_cast<std::size_t>(k)];
      CellSet(row, 6 + k, vb::Val(value) != 0 ? vb::Trim(value) : std::string());
    }
  }
}

bool BoundaryTableStore() {
  const forms::FlexGrid& g = TableGrid();
  std::vector<int32_t> numbers;
  if (!RowNodeNumbers(numbers)) return false;
  std::vector<std::array<int16_t, 7>> codes(static_cast<std::size_t>(g.Rows()));
  for (int32_t r = 1; r < g.Rows(); ++r) {
    if (numbers[static_cast<std::size_t>(r)] == 0) continue;
    for (int k = 1; k <= 6; ++k)
      if (!CellWhole16(r, k, codes[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)])) return false;
    // A forced displacement or spring typed with a letter would be analysed
    // as the digits before it, or as 0; a negative spring would pull its
    // node along.
    for (int k = 7; k <= 12; ++k)
      if (!CellNumberValid(r, k) ||
          !CellSupportValueValid(r, k, codes[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 6)], k - 6))
        return false;
  }
  StoreFrameBegin();
  DirectionsFree(false);
  ListedNodesStore(numbers, [&](int32_t row, int32_t r) {
    for (int k = 1; k <= 6; ++k) {
      NodeBoundaryTable[r].BoundaryCode(k) = codes[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
      NodeSupportValueTable[r].SupportValueText[static_cast<std::size_t>(k)] =
          CellField(row, 6 + k);
    }
  });
  SupportCountsStore();
  return true;
}

// ---------------------------------------------------------------- kind 6

void ElasticSupportTableFill() {
  TableCaptionSet("弾性支持データ");
  forms::GridRowLimit = 1200;
  const std::string line = vb::Trim(UnitLabelsRecord.UnitLineLoad);
  const std::string turn = vb::Trim(UnitLabelsRecord.UnitRotationalSpring);
  const ColumnSpec columns[] = {
      KeyColumn("節点\r番号"), {"K1\r" + line, 13, 12, NumberCell, 12},  {"K2\r" + line, 13, 12, NumberCell, 12},  {"K3\r" + line, 13, 12, NumberCell, 12},
      {"Kθ1\r" + turn, 13, 12, NumberCell, 12}, {"Kθ2\r" + turn, 13, 12, NumberCell, 12}, {"Kθ3\r" + turn, 13, 12, NumberCell, 12},
  };
  const std::vector<int32_t> nodes = NodeRowsWith(IsSpringNode);
  GridLayout(static_cast<int32_t>(nodes.size()), columns, 7);
  int32_t row = 0;
  for (int32_t r : nodes) {
    const NodeBoundaryRecord& b = NodeBoundaryTable[r];
    ++row;
    CellSet(row, 0, vb::Format(NodeNumber[r], "####0"));
    for (int k = 1; k <= 6; ++k)
      CellSet(row, k,
              HoldsSpring(b, k) ? vb::Trim(NodeSupportValueTable[r].SupportValueText[static_cast<std::size_t>(k)])
                                : std::string());
  }
}

bool ElasticSupportTableStore() {
  std::vector<int32_t> numbers;
  if (!RowNodeNumbers(numbers)) return false;
  // A spring typed with a letter would be dropped as a zero spring or kept
  // as the digits before the letter; every value is a spring constant (code
  // 2, or 4 in Z where the node has it), never below 0.
  for (int32_t r = 1; r < static_cast<int32_t>(numbers.size()); ++r) {
    const int32_t number = numbers[static_cast<std::size_t>(r)];
    if (number == 0) continue;
    const int32_t node = NodeIndexByNumber[number];
    for (int k = 1; k <= 6; ++k) {
      const int code = node != 0 && k == DofZ && NodeBoundaryTable[node].BoundaryCode(k) == 4 ? 4 : 2;
      if (!CellNumberValid(r, k) || !CellSupportValueValid(r, k, code, k)) return false;
    }
  }
  StoreFrameBegin();
  DirectionsFree(true);
  ListedNodesStore(numbers, [](int32_t row, int32_t r) {
    for (int k = 1; k <= 6; ++k) {
      if (std::abs(CellNumber(row, k)) <= 1e-9) continue;
      int16_t& code = NodeBoundaryTable[r].BoundaryCode(k);
      if (!(k == DofZ && code == 4)) code = 2;
      NodeSupportValueTable[r].SupportValueText[static_cast<std::size_t>(k)] =
          CellField(row, k);
    }
  });
  SupportCountsStore();
  return true;
}

// ---------------------------------------------------------------- kind 7

namespace {
constexpr int32_t kDependentsPerRow = 12;
}

void SameMoveTableFill() {
  TableCaptionSet("同一変位・剛床変位データ");
  forms::GridRowLimit = 200;
  std::vector<ColumnSpec> columns = {
      SignedKeyColumn("代表\r節点"), {"δ\rX", 3, 1, NumberCell}, {"δ\rY", 3, 1, NumberCell}, {"δ\rZ", 3, 1, NumberCell},
      {"θ\rX", 3, 1, NumberCell},      {"θ\rY", 3, 1, NumberCell}, {"θ\rZ", 3, 1, NumberCell},
  };
  for (int k = 1; k <= kDependentsPerRow; ++k) columns.push_back(SignedKeyColumn(vb::Str(k) + "従"));
  const int32_t groups = std::min(ModelHeader.SameMoveGroupCount, SameMoveBound);
  int32_t rows = 0;
  for (int32_t g = 1; g <= groups; ++g) {
    const int32_t d = std::clamp(SameMoveTable[static_cast<std::size_t>(g)].DependentCount(), 0, SameMoveDependentBound);
    rows += std::max(1, (d + kDependentsPerRow - 1) / kDependentsPerRow);
  }
  GridLayout(rows, columns.data(), static_cast<int32_t>(columns.size()));
  int32_t row = 0;
  for (int32_t g = 1; g <= groups; ++g) {
    const SameMoveGroupRecord& e = SameMoveTable[static_cast<std::size_t>(g)];
    ++row;
    CellSet(row, 0, vb::Format(e.RepresentativeNode(), "###0"));
    for (int k = 1; k <= 6; ++k) CellSet(row, k, vb::Format(e.DirectionFlag(k), "#0"));
    const int32_t d = std::clamp(e.DependentCount(), 0, SameMoveDependentBound);
    int32_t col = 7;
    for (int32_t i = 1; i <= d; ++i) {
      if (col > 6 + kDependentsPerRow) {
        ++row;
        col = 7;
      }
      CellSet(row, col++, vb::Format(e.DependentNode(i), "###0"));
    }
  }
}

bool SameMoveTableStore() {
  const forms::FlexGrid& grid = TableGrid();
  struct Group {
    std::array<int32_t, 7> key{};
    std::vector<int32_t> dependents;
  };
  std::vector<Group> groups;
  std::array<int32_t, 7> previous{};
  for (int32_t row = 1; row < grid.Rows(); ++row) {
    int32_t representative = 0;
    if (!CellWhole32(row, 0, representative)) return false;
    if (representative != 0) {
      if (!NodeNumberInRange(row, 0, std::abs(static_cast<int64_t>(representative)))) return false;
      std::array<int32_t, 7> key{representative};
      for (int k = 1; k <= 6; ++k)
        if (!CellWhole32(row, k, key[static_cast<std::size_t>(k)])) return false;
      // Rows as the file's reader takes them: a representative or flags
      // other than the previous row's start a group (a group tying no
      // direction too); the same ones continue the group in progress.
      if (groups.empty() || key != previous) {
        if (!CapacityFits(static_cast<int>(CapacityKind::SameMoveGroup), static_cast<int64_t>(groups.size()) + 1, row, 0))
          return false;
        groups.push_back(Group{key, {}});
        previous = key;
      }
    }
    for (int32_t col = 7; col < std::min(grid.Cols(), 7 + kDependentsPerRow); ++col) {
      const double value = CellNumber(row, col);
      if (value == 0) continue;
      int32_t dependent = 0;
      if (!CellWhole32(row, col, dependent)) return false;
      if (dependent == 0) continue;
      if (groups.empty()) {
        StoreRefuse(row, col, "代表節点のない従属節点があります。");
        return false;
      }
      if (!NodeNumberInRange(row, col, std::abs(static_cast<int64_t>(dependent)))) return false;
      Group& g = groups.back();
      if (!CapacityFits(static_cast<int>(CapacityKind::SameMoveDependent),
                        static_cast<int64_t>(g.dependents.size()) + 1, row, col))
        return false;
      g.dependents.push_back(dependent);
    }
  }
  StoreFrameBegin();
  SameMoveClear(SameMoveBound);
  int32_t n = 0;
  for (const Group& g : groups) {
    SameMoveGroupRecord& e = SameMoveTable[static_cast<std::size_t>(++n)];
    for (int k = 0; k <= 6; ++k) e.Element[static_cast<std::size_t>(k)] = g.key[static_cast<std::size_t>(k)];
    int32_t d = 0;
    for (int32_t dependent : g.dependents) e.DependentNode(++d) = dependent;
    e.DependentCount() = d;
  }
  ModelHeader.SameMoveGroupCount = n;
  return true;
}

}  // namespace zelk::tables
