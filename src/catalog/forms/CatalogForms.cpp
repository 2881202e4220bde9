#include "catalog/forms/CatalogForms.h"

#include <algorithm>

#include "catalog/CatalogTables.h"
#include "model/NumberEntry.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"

namespace zelk::catalog {

bool CatalogueQuoteFound(forms::FlexGrid& grid) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
      if (grid.TextMatrix(r, c).find('"') == std::string::npos) continue;
      grid.SetRow(r);
      grid.SetCol(c);
      grid.SetRowSel(r);
      grid.SetColSel(c);
      platform::MsgBox(CatalogueQuoteMessage, platform::vbOKOnly);
      return true;
    }
  return false;
}

bool CatalogueNumbersRefused(forms::FlexGrid& grid, const std::vector<int>& columns, const std::vector<int>& whole) {
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    for (int c : columns) {
      if (c >= grid.Cols()) continue;
      const bool wholeColumn = std::find(whole.begin(), whole.end(), c) != whole.end();
      const model::NumberEntry e =
          model::NumberEntryJudge(grid.TextMatrix(r, c), wholeColumn ? model::Whole16Number : model::RealNumber);
      if (e.Taken()) continue;
      grid.SetRow(r);
      grid.SetCol(c);
      grid.SetRowSel(r);
      grid.SetColSel(c);
      // The fixed left column numbers the rows: the data's columns are counted.
      platform::MsgBox(model::CellRefusal(r, c - grid.FixedCols(), e.fault), platform::vbOKOnly);
      return true;
    }
  return false;
}

double CatalogueNumber(const forms::FlexGrid& grid, int row, int col) {
  return vb::Val(vb::Narrow(grid.TextMatrix(row, col)));
}

namespace {

bool RowFilled(const forms::FlexGrid& grid, int r) {
  for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
    if (!vb::Trim(grid.TextMatrix(r, c)).empty()) return true;
  return false;
}

}  // namespace

int32_t CatalogueCopyRowsMake(forms::FlexGrid& grid, int32_t rows, int32_t limit, int32_t& copied) {
  // A row counts as filled when any of its cells holds text: a table whose
  // first column may stay empty (the section table's) must not be written over.
  int32_t filled = 0;
  int32_t last = grid.FixedRows() - 1;
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
    if (RowFilled(grid, r)) {
      ++filled;
      last = r;
    }
  copied = std::clamp(limit - filled, 0, rows);
  if (copied < rows)
    platform::MsgBox("データ数の上限（" + std::to_string(limit) + "）を超えるため、選択したうち " +
                         std::to_string(rows - copied) + " 件は反映しませんでした。",
                     platform::vbOKOnly);
  if (copied == 0) return 0;
  const int32_t first = last + 1;
  // The grid grows by the copied rows, whatever empty rows it already has.
  grid.SetRows(grid.Rows() + copied);
  return first;
}

}  // namespace zelk::catalog
