/*
 * Stores a grid's texts, alignments and pictures in three parallel arrays laid out row by row,
 * with widths per column and heights per row, and tracks the current cell, the selection and the
 * scroll position. Every change of shape must resize these arrays together with the row and column
 * counts. Moves of the current cell pass through MoveCurrent, which raises the program's events;
 * the listener is told separately, through the Report methods at the end. Setters called by code
 * throw on a bad index, while the User methods ignore or clamp one.
 */
#include "platform/forms/FlexGrid.h"

#include <utility>

#include "platform/Error.h"

namespace zelk::forms {
namespace {

constexpr float kDefaultColWidth = 960;
constexpr float kDefaultRowHeight = 240;

// Callers check before they change anything, so a refused value leaves the grid as it was.
[[noreturn]] void InvalidRow() { throw platform::PlatformError(30009, "Invalid Row value"); }
[[noreturn]] void InvalidCol() { throw platform::PlatformError(30010, "Invalid Col value"); }

}  // namespace

FlexGrid::FlexGrid(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::FlexGrid, std::move(name), container, index) {
  cells_.resize(static_cast<std::size_t>(rows_ * cols_));
  // -1 marks a cell without an alignment of its own; CellAlignmentAt then falls back to the
  // column's.
  cellAlign_.assign(cells_.size(), -1);
  cellPicture_.assign(cells_.size(), 0);
  colWidth_.assign(static_cast<std::size_t>(cols_), kDefaultColWidth);
  rowHeight_.assign(static_cast<std::size_t>(rows_), kDefaultRowHeight);
  colAlign_.assign(static_cast<std::size_t>(cols_), flexAlignGeneral);
}

// Does no range check: callers pass checked indexes or ones taken from the selected block.
std::size_t FlexGrid::IndexOf(int r, int c) const { return static_cast<std::size_t>(CellIndex(r, c)); }

void FlexGrid::CheckRow(int r) const {
  if (r < 0 || r >= rows_) InvalidRow();
}

void FlexGrid::CheckCol(int c) const {
  if (c < 0 || c >= cols_) InvalidCol();
}

// ---------------------------------------------------------------- shape

void FlexGrid::SetRows(int n) {
  // At least one row always remains, and the fixed rows cannot be cut away.
  if (n < 1 || n < fixedRows_) InvalidRow();
  if (n == rows_) return;
  // Moves the current cell while the old rows still exist, so the LeaveCell handler can still read
  // the cell being left.
  if (row_ >= n) MoveCurrent(n - 1, col_);
  // With cells stored row by row, a change at the end leaves the index of each remaining cell as
  // it was, so a plain resize is enough here, unlike in SetCols.
  cells_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(cols_));
  cellAlign_.resize(cells_.size(), -1);
  cellPicture_.resize(cells_.size(), 0);
  // New rows copy the height of the last row: heights 240 and 300 grown to four rows become 240,
  // 300, 300, 300.
  rowHeight_.resize(static_cast<std::size_t>(n), rowHeight_.empty() ? kDefaultRowHeight : rowHeight_.back());
  rows_ = n;
  // The selection's far end can lie beyond the cut even when the current row does not.
  rowSel_ = std::min(rowSel_, n - 1);
  // The lower bound is itself capped at n - 1 because all rows may be fixed; std::clamp needs its
  // lower bound not above its upper one.
  topRow_ = std::clamp(topRow_, std::min(fixedRows_, n - 1), n - 1);
  ReportShape();
}

// A new column count shifts the index of every cell after the first row, so the cells are copied
// into fresh arrays. Going from 2 to 3 columns, cell (1, 0) moves from index 2 to index 3.
void FlexGrid::SetCols(int n) {
  if (n < 1 || n < fixedCols_) InvalidCol();
  if (n == cols_) return;
  if (col_ >= n) MoveCurrent(row_, n - 1);
  std::vector<std::string> cells(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(n));
  std::vector<int8_t> align(cells.size(), -1);
  std::vector<int8_t> pictures(cells.size(), 0);
  const int keep = std::min(n, cols_);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < keep; ++c) {
      // The target index is worked out with n, since cols_ and IndexOf still describe the old
      // layout until the arrays are swapped.
      const std::size_t to = static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c);
      cells[to] = std::move(cells_[IndexOf(r, c)]);
      align[to] = cellAlign_[IndexOf(r, c)];
      pictures[to] = cellPicture_[IndexOf(r, c)];
    }
  cells_ = std::move(cells);
  cellAlign_ = std::move(align);
  cellPicture_ = std::move(pictures);
  // New columns get the default width, not the width of the last column as new rows do with
  // heights.
  colWidth_.resize(static_cast<std::size_t>(n), kDefaultColWidth);
  colAlign_.resize(static_cast<std::size_t>(n), flexAlignGeneral);
  cols_ = n;
  colSel_ = std::min(colSel_, n - 1);
  leftCol_ = std::clamp(leftCol_, std::min(fixedCols_, n - 1), n - 1);
  ReportShape();
}

void FlexGrid::SetFixedRows(int n) {
  if (n < 0 || n > rows_) InvalidRow();
  fixedRows_ = n;
  // Pushes the current cell out of the fixed rows: with 5 rows, 2 of them now fixed, row 0 becomes
  // row 2. When every row is fixed there is nowhere to go and it stays.
  if (row_ < n && n < rows_) MoveCurrent(n, col_);
  topRow_ = std::clamp(topRow_, std::min(n, rows_ - 1), rows_ - 1);
  ReportShape();
}

void FlexGrid::SetFixedCols(int n) {
  if (n < 0 || n > cols_) InvalidCol();
  fixedCols_ = n;
  if (col_ < n && n < cols_) MoveCurrent(row_, n);
  leftCol_ = std::clamp(leftCol_, std::min(n, cols_ - 1), cols_ - 1);
  ReportShape();
}

// ---------------------------------------------------------------- current cell

void FlexGrid::MoveCurrent(int r, int c) {
  // Going to the cell that is already current only collapses the selection onto it, without
  // LeaveCell or EnterCell.
  if (r == row_ && c == col_) {
    if (rowSel_ != r || colSel_ != c) {
      rowSel_ = r;
      colSel_ = c;
      ReportCurrent();
    }
    return;
  }
  // The handler sees the cell being left as the current cell.
  if (LeaveCell) LeaveCell();
  row_ = r;
  col_ = c;
  rowSel_ = r;
  colSel_ = c;
  // The listener hears of the move before EnterCell runs, so a handler that moves on again has its
  // own report come after this one.
  ReportCurrent();
  if (EnterCell) EnterCell();
}

// Code may make a fixed row current; only UserMoveTo keeps out of the fixed cells.
void FlexGrid::SetRow(int r) {
  CheckRow(r);
  MoveCurrent(r, col_);
}

void FlexGrid::SetCol(int c) {
  CheckCol(c);
  MoveCurrent(row_, c);
}

void FlexGrid::SetRowSel(int r) {
  CheckRow(r);
  if (r == rowSel_) return;
  rowSel_ = r;
  ReportCurrent();
}

void FlexGrid::SetColSel(int c) {
  CheckCol(c);
  if (c == colSel_) return;
  colSel_ = c;
  ReportCurrent();
}

void FlexGrid::SetTopRow(int r) {
  CheckRow(r);
  // A fixed row cannot be the top of the scrolled part, so a smaller value is raised to the first
  // row below the fixed ones.
  r = std::max(r, std::min(fixedRows_, rows_ - 1));
  if (r == topRow_) return;
  topRow_ = r;
  ReportCurrent();
}

void FlexGrid::SetLeftCol(int c) {
  CheckCol(c);
  c = std::max(c, std::min(fixedCols_, cols_ - 1));
  if (c == leftCol_) return;
  leftCol_ = c;
  ReportCurrent();
}

void FlexGrid::UserMoveTo(int r, int c) {
  if (r < fixedRows_ || c < fixedCols_ || r >= rows_ || c >= cols_) return;
  MoveCurrent(r, c);
}

// Moves only the far end of the selection. The current cell stays as the anchor, so no LeaveCell
// or EnterCell is raised.
void FlexGrid::UserSelectTo(int r, int c) {
  if (r < fixedRows_ || c < fixedCols_ || r >= rows_ || c >= cols_) return;
  if (r == rowSel_ && c == colSel_) return;
  rowSel_ = r;
  colSel_ = c;
  ReportCurrent();
}

// Raises Scroll but does not report to the listener, the reverse of SetTopRow and SetLeftCol.
void FlexGrid::UserScroll(int topRow, int leftCol) {
  topRow = std::clamp(topRow, std::min(fixedRows_, rows_ - 1), rows_ - 1);
  leftCol = std::clamp(leftCol, std::min(fixedCols_, cols_ - 1), cols_ - 1);
  if (topRow == topRow_ && leftCol == leftCol_) return;
  topRow_ = topRow;
  leftCol_ = leftCol;
  if (Scroll) Scroll();
}

// ---------------------------------------------------------------- texts

const std::string& FlexGrid::TextMatrix(int r, int c) const {
  CheckRow(r);
  CheckCol(c);
  // The reference points into the cell array and does not outlive a change of the grid's shape.
  return cells_[IndexOf(r, c)];
}

void FlexGrid::SetTextMatrix(int r, int c, std::string text) {
  CheckRow(r);
  CheckCol(c);
  std::string& cell = cells_[IndexOf(r, c)];
  if (cell == text) return;
  cell = std::move(text);
  ReportCell(r, c);
}

const std::string& FlexGrid::TextArray(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= cells_.size())
    throw platform::PlatformError(381, "Subscript out of range");
  return cells_[static_cast<std::size_t>(index)];
}

void FlexGrid::SetTextArray(int index, std::string text) {
  if (index < 0 || static_cast<std::size_t>(index) >= cells_.size())
    throw platform::PlatformError(381, "Subscript out of range");
  std::string& cell = cells_[static_cast<std::size_t>(index)];
  if (cell == text) return;
  cell = std::move(text);
  const Cell at = CellOf(index);
  ReportCell(at.row, at.col);
}

std::string FlexGrid::Clip() const {
  std::string out;
  const int top = BlockTop(), bottom = BlockBottom(), left = BlockLeft(), right = BlockRight();
  std::size_t size = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) size += cells_[IndexOf(r, c)].size() + 1;
  out.reserve(size);
  for (int r = top; r <= bottom; ++r) {
    if (r > top) out += '\r';
    for (int c = left; c <= right; ++c) {
      if (c > left) out += '\t';
      out += cells_[IndexOf(r, c)];
    }
  }
  return out;
}

void FlexGrid::SetClip(std::string_view text) {
  const int top = BlockTop(), bottom = BlockBottom(), left = BlockLeft(), right = BlockRight();
  int r = top, c = left;
  std::size_t start = 0;
  // Runs one step past the last character so that the final field, which has no separator after
  // it, is stored too. Fields beyond the block's right or bottom edge are dropped, and cells
  // without a field keep their text. In a 2 by 2 block, "a", tab, "b", CR, "c" fills three cells
  // and leaves the fourth alone; an empty text clears the top left cell.
  for (std::size_t i = 0; i <= text.size() && r <= bottom; ++i) {
    const bool end = i == text.size();
    const char ch = end ? '\0' : text[i];
    if (!end && ch != '\t' && ch != '\r') continue;
    if (c <= right) cells_[IndexOf(r, c)].assign(text.substr(start, i - start));
    start = i + 1;
    if (end) break;
    if (ch == '\t') {
      ++c;
    } else {
      ++r;
      c = left;
    }
  }
  ReportContents();
}

void FlexGrid::InsertRow(int r) {
  CheckRow(r);
  // Grows first, as the resize invalidates iterators; below this line rows_ is the new count. Only
  // texts move down: alignments, pictures and heights stay at their row numbers.
  SetRows(rows_ + 1);
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(r, 0));
  const auto last = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(rows_ - 1, 0));
  // The ranges overlap and move towards the end, so the copy must run backwards. With 2 columns
  // and 3 rows, inserting at row 1 moves cells 2 to 5 to 4 to 7.
  std::move_backward(first, last, cells_.end());
  for (int c = 0; c < cols_; ++c) cells_[IndexOf(r, c)].clear();
  ReportContents();
}

void FlexGrid::RemoveRow(int r) {
  CheckRow(r);
  const bool shrink = rows_ > 1 && rows_ - 1 >= fixedRows_;
  std::vector<std::string> lastRow;
  if (!shrink)
    lastRow.assign(cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(rows_ - 1, 0)), cells_.end());
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(r, 0));
  const auto next = cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(r + 1, 0));
  // For the last row next is the end of the array and nothing moves.
  std::move(next, cells_.end(), first);
  if (shrink) {
    SetRows(rows_ - 1);
  } else {
    // The grid may not shrink: its last row keeps the texts it had.
    std::move(lastRow.begin(), lastRow.end(), cells_.begin() + static_cast<std::ptrdiff_t>(IndexOf(rows_ - 1, 0)));
  }
  ReportContents();
}

void FlexGrid::ClearBlock() {
  for (int r = BlockTop(); r <= BlockBottom(); ++r)
    for (int c = BlockLeft(); c <= BlockRight(); ++c) cells_[IndexOf(r, c)].clear();
  ReportContents();
}

// ---------------------------------------------------------------- sizes and alignment

float FlexGrid::ColWidth(int c) const {
  CheckCol(c);
  return colWidth_[static_cast<std::size_t>(c)];
}

void FlexGrid::SetColWidth(int c, float twips) {
  CheckCol(c);
  colWidth_[static_cast<std::size_t>(c)] = twips;
  ReportShape();
}

float FlexGrid::RowHeight(int r) const {
  CheckRow(r);
  return rowHeight_[static_cast<std::size_t>(r)];
}

void FlexGrid::SetRowHeight(int r, float twips) {
  CheckRow(r);
  if (rowHeight_[static_cast<std::size_t>(r)] == twips) return;
  rowHeight_[static_cast<std::size_t>(r)] = twips;
  ReportShape();
}

int FlexGrid::ColAlignment(int c) const {
  CheckCol(c);
  return colAlign_[static_cast<std::size_t>(c)];
}

void FlexGrid::SetColAlignment(int c, int alignment) {
  CheckCol(c);
  colAlign_[static_cast<std::size_t>(c)] = alignment;
  ReportContents();
}

int FlexGrid::CellAlignmentAt(int r, int c) const {
  CheckRow(r);
  CheckCol(c);
  // An alignment set on the cell, 0 included, wins over the column's.
  const int8_t own = cellAlign_[IndexOf(r, c)];
  return own >= 0 ? own : colAlign_[static_cast<std::size_t>(c)];
}

void FlexGrid::SetCellAlignment(int alignment) {
  for (int r = BlockTop(); r <= BlockBottom(); ++r)
    for (int c = BlockLeft(); c <= BlockRight(); ++c) cellAlign_[IndexOf(r, c)] = static_cast<int8_t>(alignment);
  ReportContents();
}

int FlexGrid::CellPictureAt(int r, int c) const {
  CheckRow(r);
  CheckCol(c);
  return cellPicture_[IndexOf(r, c)];
}

void FlexGrid::SetCellPicture(int picture) {
  // Changes the current cell alone, while SetCellAlignment covers the whole selected block.
  int8_t& cell = cellPicture_[IndexOf(row_, col_)];
  if (cell == picture) return;
  cell = static_cast<int8_t>(picture);
  ReportCell(row_, col_);
}

void FlexGrid::SetScrollBars(int v) {
  if (v == scrollBars_) return;
  scrollBars_ = v;
  ReportShape();
}

// ---------------------------------------------------------------- place of the current cell

bool FlexGrid::CellRect(float& left, float& top, float& width, float& height) const {
  // False when no hook is set or the hook gives no place; callers then ignore the four outputs and
  // work the place out themselves.
  return cellRectHook_ && cellRectHook_(row_, col_, left, top, width, height);
}

float FlexGrid::CellLeft() const {
  float l, t, w, h;
  if (CellRect(l, t, w, h)) return l;
  // Without a hook the place is summed from the widths: the fixed columns, then those from
  // leftCol_ up to the current one. With one fixed column, all widths 960, leftCol_ 3 and col_ 5,
  // this gives 960 + 1920 = 2880. A column scrolled off to the left adds nothing and yields the
  // right edge of the fixed columns.
  float x = 0;
  for (int c = 0; c < fixedCols_; ++c) x += colWidth_[static_cast<std::size_t>(c)];
  if (col_ < fixedCols_) {
    x = 0;
    for (int c = 0; c < col_; ++c) x += colWidth_[static_cast<std::size_t>(c)];
    return x;
  }
  for (int c = leftCol_; c < col_; ++c) x += colWidth_[static_cast<std::size_t>(c)];
  return x;
}

float FlexGrid::CellTop() const {
  float l, t, w, h;
  if (CellRect(l, t, w, h)) return t;
  float y = 0;
  // A fixed row does not scroll, so topRow_ plays no part in its place.
  if (row_ < fixedRows_) {
    for (int r = 0; r < row_; ++r) y += rowHeight_[static_cast<std::size_t>(r)];
    return y;
  }
  for (int r = 0; r < fixedRows_; ++r) y += rowHeight_[static_cast<std::size_t>(r)];
  for (int r = topRow_; r < row_; ++r) y += rowHeight_[static_cast<std::size_t>(r)];
  return y;
}

// ---------------------------------------------------------------- reports

void FlexGrid::ReportCell(int r, int c) {
  // An unset callback is skipped, here and in the reports below, so the grid works without a
  // listener.
  if (gridListener_.CellChanged) gridListener_.CellChanged(r, c);
}

void FlexGrid::ReportShape() {
  if (gridListener_.ShapeChanged) gridListener_.ShapeChanged();
}

void FlexGrid::ReportContents() {
  if (gridListener_.ContentsChanged) gridListener_.ContentsChanged();
}

void FlexGrid::ReportCurrent() {
  if (gridListener_.CurrentChanged) gridListener_.CurrentChanged();
}

}  // namespace zelk::forms
