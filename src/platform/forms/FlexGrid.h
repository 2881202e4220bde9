#pragma once
// The spreadsheet grid of the table dialogs: a matrix of cell texts with
// fixed (header) rows and columns at the top and left, a current cell and a
// selected block, column widths, row heights and alignments in twips.
//
// Cell texts live in one array, row by row (index row x Cols + column, the
// classic TextArray index), so a grid of 18000 x 31 cells is one allocation
// and short texts stay inside their string. Every change of the current cell,
// by the user or by code, first raises LeaveCell while Row and Col still name
// the cell being left.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace zelk::forms {

// Cell alignments: 0..8 are left/centre/right by top/centre/bottom
// (3 centre-top, 8 right-bottom); 9 general.
enum : int {
  flexAlignLeftTop = 0,
  flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3,
  flexAlignRightBottom = 8,
  flexAlignGeneral = 9,
};

// Pictures a cell can show: none, or the two boxes of a tick column (a small
// grey square, empty or with a red tick).
enum GridPicture : int {
  GridPictureNone = 0,
  GridPictureTickEmpty = 1,
  GridPictureTicked = 2,
};

// What the host shows of a grid changes in these steps; each is reported
// once, so a host repaints only what changed.
struct FlexGridListener {
  std::function<void(int row, int col)> CellChanged;  // one cell's text or alignment
  std::function<void()> ShapeChanged;                 // rows, columns, fixed parts, sizes
  std::function<void()> ContentsChanged;              // many cells at once
  std::function<void()> CurrentChanged;               // current cell, block or top row
};

class FlexGrid : public Control {
 public:
  FlexGrid(Form& form, std::string name, Control* container = nullptr, int index = -1);

  // ---- shape (growing keeps the texts, shrinking drops the last rows) ----
  int Rows() const { return rows_; }
  // Raises the platform error 30009 below FixedRows (or below 1).
  void SetRows(int n);
  int Cols() const { return cols_; }
  // Keeps each cell's text in its row and column; raises 30010 below FixedCols (or below 1).
  void SetCols(int n);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int n);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int n);

  // ---- current cell, block, scrolling ----
  int Row() const { return row_; }
  int Col() const { return col_; }
  // Moves the current cell (LeaveCell first when it changes) and collapses
  // the block to it. Raises the platform error 30009/30010 outside the grid.
  void SetRow(int r);
  void SetCol(int c);
  int RowSel() const { return rowSel_; }
  int ColSel() const { return colSel_; }
  void SetRowSel(int r);
  void SetColSel(int c);
  // First scrollable row and column shown.
  int TopRow() const { return topRow_; }
  void SetTopRow(int r);
  int LeftCol() const { return leftCol_; }
  void SetLeftCol(int c);

  // ---- texts ----
  const std::string& Text() const { return TextMatrix(row_, col_); }
  void SetText(std::string text) { SetTextMatrix(row_, col_, std::move(text)); }
  const std::string& TextMatrix(int r, int c) const;
  void SetTextMatrix(int r, int c, std::string text);
  // The index of cell (r, c) in the grid's one cell array, r x Cols + c: the
  // index TextArray takes. Every grid's dialog, and the grid itself, asks it
  // here; CellOf is its inverse.
  int CellIndex(int r, int c) const { return r * cols_ + c; }
  struct Cell {
    int row, col;
  };
  Cell CellOf(int index) const { return {index / cols_, index % cols_}; }
  // The cell of index CellIndex(r, c). Raises the platform error 381 outside
  // the grid.
  const std::string& TextArray(int index) const;
  void SetTextArray(int index, std::string text);
  // The block's text: a Tab between the cells of a row, a carriage return
  // between rows, nothing after the last. The block runs between the current
  // cell and the far corner in whichever direction it was selected.
  std::string Clip() const;
  // Lays a text of that form over the block from its top-left cell: a Tab
  // ends a cell, a carriage return a row; cells of the text outside the block
  // are not used, block cells the text does not reach keep their texts.
  void SetClip(std::string_view text);
  // Row operations done in one step (the texts of every column move with
  // their rows; alignments and heights stay with the row positions):
  // InsertRow grows the grid by one row and shifts rows r.. down, leaving row
  // r empty; RemoveRow shifts rows r+1.. up and drops the last row when the
  // grid may shrink (it keeps at least one row and its fixed rows).
  void InsertRow(int r);
  void RemoveRow(int r);
  // Empties every cell of the block.
  void ClearBlock();
  // The block in increasing order.
  int BlockTop() const { return std::min(row_, rowSel_); }
  int BlockBottom() const { return std::max(row_, rowSel_); }
  int BlockLeft() const { return std::min(col_, colSel_); }
  int BlockRight() const { return std::max(col_, colSel_); }

  // ---- sizes and alignment (twips) ----
  float ColWidth(int c) const;
  void SetColWidth(int c, float twips);
  float RowHeight(int r) const;
  void SetRowHeight(int r, float twips);
  int ColAlignment(int c) const;
  void SetColAlignment(int c, int alignment);
  // The alignment a cell shows: its own, else its column's.
  int CellAlignmentAt(int r, int c) const;
  // Sets the alignment of every cell of the block.
  void SetCellAlignment(int alignment);
  // The picture a cell shows left of its text (GridPicture), kept per cell.
  int CellPicture() const { return CellPictureAt(row_, col_); }
  int CellPictureAt(int r, int c) const;
  // Sets the picture of the current cell.
  void SetCellPicture(int picture);
  // 0 none, 3 both.
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int v);

  // ---- current cell's place inside the grid (twips) ----
  float CellLeft() const;
  float CellTop() const;
  float CellWidth() const { return ColWidth(col_); }
  float CellHeight() const { return RowHeight(row_); }

  // ---- user actions, as the host reports them ----
  // A click or a key moved the current cell (block collapsed).
  void UserMoveTo(int r, int c);
  // A shift-click or a drag moved the block's far corner.
  void UserSelectTo(int r, int c);
  // The user scrolled: Scroll is raised.
  void UserScroll(int topRow, int leftCol);

  std::function<void()> Click;
  std::function<void()> DblClick;
  std::function<void()> LeaveCell;
  std::function<void()> EnterCell;
  std::function<void()> Scroll;
  MouseEvent MouseDown;
  MouseEvent MouseMove;
  MouseEvent MouseUp;

  // Host side: the finer change reports (the Control listener still reports
  // geometry, visibility and enabled state).
  void SetGridListener(FlexGridListener listener) { gridListener_ = std::move(listener); }
  // The host may give the exact place of the current cell (twips, relative
  // to the grid); without it, the place is summed from widths and heights.
  using CellRectHook = std::function<bool(int r, int c, float& left, float& top, float& width, float& height)>;
  void SetCellRectHook(CellRectHook hook) { cellRectHook_ = std::move(hook); }

  // Whole cell array, row by row (for the host and for bulk readers).
  const std::vector<std::string>& Cells() const { return cells_; }

 private:
  std::size_t IndexOf(int r, int c) const;
  void CheckRow(int r) const;
  void CheckCol(int c) const;
  void MoveCurrent(int r, int c);
  void ReportCell(int r, int c);
  void ReportShape();
  void ReportContents();
  void ReportCurrent();
  bool CellRect(float& left, float& top, float& width, float& height) const;

  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, topRow_ = 1, leftCol_ = 1;
  int scrollBars_ = 3;
  std::vector<std::string> cells_;
  std::vector<int8_t> cellAlign_;  // -1: the column's alignment
  std::vector<int8_t> cellPicture_;  // GridPicture
  std::vector<float> colWidth_;
  std::vector<float> rowHeight_;
  std::vector<int> colAlign_;
  FlexGridListener gridListener_;
  CellRectHook cellRectHook_;
};

}  // namespace zelk::forms
