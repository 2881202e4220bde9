#pragma once
// Program-wide state of the data table dialog, and what the dialog needs of
// the layers above it (installed by the composition root).
#include <cstdint>
#include <functional>
#include <vector>

namespace zelk::tables {

// Which table the data table dialog shows: 3..24 the model tables (the
// indices of the main window's data-table menu), 101..112 the load tables,
// 201 and 202 the design-section lists.
inline int32_t TableKind = 0;

// While the node table is open: element i (i >= 1) the node number shown in
// grid row i, element 0 the number of node rows the fill wrote.
inline std::vector<int32_t> SavedNodeList;
// While the frame member table is open: element i (i >= 1) the member number
// shown in grid row i, element 0 the number of member rows the fill wrote.
inline std::vector<int32_t> SavedElementList;

// What the dialog reaches above its layer; a hook not installed does nothing.
struct DataTableLink {
  // The result menus switched off: results no longer match the model.
  std::function<void()> ResultMenuDisable;
  // The view went back to the model: the main window's status label shows "モデル".
  std::function<void()> ModelModeShown;
  // The analysis-case menu follows the stored case table: item k (1..20)
  // "解析ケース k : name", item 1 checked and case 1 current when there is a
  // case; with none, item 0 hidden, nothing checked and no case current.
  std::function<void()> AnalysisCaseMenusFollow;
  // "DB参照" of the material (kind 8) or section (kind 9) table: the
  // catalogue opened to pick entries that are appended to the table's grid.
  std::function<void(int32_t kind)> CatalogueReference;
};
inline DataTableLink DataTableHooks;

}  // namespace zelk::tables
