#include "tables/TableCells.h"

#include <cmath>
#include <vector>

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "tables/FrmDataTable.h"

namespace zelk::tables {

namespace {

// The columns the last GridLayout marked as numbers.
std::vector<int32_t> numberColumns;

}  // namespace

bool NumberColumnsValid() {
  const forms::FlexGrid& g = frmDataTable().msgTable;
  for (int32_t r = g.FixedRows(); r < g.Rows(); ++r)
    for (const int32_t c : numberColumns)
      if (c < g.Cols() && !CellNumberValid(r, c)) return false;
  return true;
}

void TooLarge(int32_t row, int32_t col) {
  StoreRefuse(row, col,
              "表の " + vb::CStr(row) + " 行目 " + vb::CStr(col + 1) + " 列目の数値が大きすぎます。");
}

bool CellNumberValid(int32_t row, int32_t col) {
  const std::string text = CellConverted(row, col);
  if (text.empty() || vb::IsNumberText(text)) return true;
  StoreRefuse(row, col, model::CellNotNumberMessage(row, col));
  return false;
}

const std::string& CellText(int32_t row, int32_t col) {
  return frmDataTable().msgTable.TextArray(GridCellIndex(row, col));
}

void CellSet(int32_t row, int32_t col, std::string text) {
  frmDataTable().msgTable.SetTextArray(GridCellIndex(row, col), std::move(text));
}

std::string CellConverted(int32_t row, int32_t col) { return vb::Trim(vb::Narrow(CellText(row, col))); }

std::string CellField(int32_t row, int32_t col, int width) { return vb::FixedWidth(CellConverted(row, col), width); }

double CellNumber(int32_t row, int32_t col) { return vb::Val(vb::Narrow(CellText(row, col))); }

bool CellWhole32(int32_t row, int32_t col, int32_t& value) {
  const double v = vb::RoundHalfEven(CellNumber(row, col));
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
    TooLarge(row, col);
    return false;
  }
  value = static_cast<int32_t>(v);
  return true;
}

bool CellWhole16(int32_t row, int32_t col, int16_t& value) {
  const double v = vb::RoundHalfEven(CellNumber(row, col));
  if (!(v >= -32768.0 && v <= 32767.0)) {
    TooLarge(row, col);
    return false;
  }
  value = static_cast<int16_t>(v);
  return true;
}

void StoreRefuse(int32_t row, int32_t col, const std::string& message) {
  FrmDataTable& f = frmDataTable();
  if (!message.empty()) platform::MsgBox(message, platform::vbOKOnly);
  if (row >= 0 && row < f.msgTable.Rows() && col >= 0 && col < f.msgTable.Cols()) {
    f.msgTable.SetRow(row);
    f.msgTable.SetCol(col);
  }
  model::OperationCancelled = 2;
}

bool NodeNumberInRange(int32_t row, int32_t col, int64_t number) {
  if (model::NumberRangeCheck(number) == model::CapacityOk) return true;
  StoreRefuse(row, col, "");
  return false;
}

bool CapacityFits(int kind, int64_t count, int32_t row, int32_t col) {
  if (model::CapacityCheck(static_cast<model::CapacityKind>(kind), count) == model::CapacityOk) return true;
  StoreRefuse(row, col, "");
  return false;
}

void GridLayout(int32_t records, const ColumnSpec* columns, int32_t count) {
  FrmDataTable& f = frmDataTable();
  forms::FlexGrid& g = f.msgTable;
  // Shape first (columns before rows, so cell indices follow the new width),
  // then every cell emptied: no text of the table shown before stays.
  g.SetFixedRows(0);
  g.SetFixedCols(0);
  g.SetCols(count);
  g.SetRows(records > 0 ? records + 1 : 2);
  g.SetFixedRows(1);
  g.SetRow(0);
  g.SetCol(0);
  g.SetRowSel(g.Rows() - 1);
  g.SetColSel(g.Cols() - 1);
  g.ClearBlock();
  numberColumns.clear();
  for (int32_t c = 0; c < count; ++c) {
    if (columns[c].number) numberColumns.push_back(c);
    g.SetColWidth(c, static_cast<float>(columns[c].units * f.ColumnUnit));
    if (c < static_cast<int32_t>(forms::GridColumnMaxLength.size()))
      forms::GridColumnMaxLength[static_cast<std::size_t>(c)] = columns[c].maxLength;
    CellSet(0, c, columns[c].header);
  }
}

}  // namespace zelk::tables
