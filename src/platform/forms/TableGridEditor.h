#pragma once
// The spreadsheet behaviour every grid dialog shares, as one component that a
// dialog owns: a floating one-line cell editor (txtEdit) over the current
// cell, keyboard moves, commit and cancel of an edit, a per-column input
// length in Shift-JIS bytes, the comma check before a store, the row
// indicator in the menu bar, the help key, and the edit menu's block and row
// operations through the clipboard.
//
// The dialog fills its grid, sets GridRowLimit and GridColumnMaxLength and
// stores the grid back; the editor only changes cell texts, the row count and
// the selection. Dialog-specific differences are options.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"

namespace zelk::forms {

// Longest text, in Shift-JIS bytes, the cell editor accepts in each grid
// column 0..60 (0: no limit). Set by the dialog that fills a grid; kept until
// the next one sets it.
inline std::array<int32_t, 61> GridColumnMaxLength{};
// Most rows, header rows included, that inserting, adding and pasting rows
// may give a grid.
inline int32_t GridRowLimit = 0;

// The limits above as they stand, put back when this goes: a grid dialog
// opened over another (a catalogue over the data table) sets its own, and
// the dialog underneath must find its own again when it closes.
class GridLimitsKept {
 public:
  GridLimitsKept() : columns_(GridColumnMaxLength), rows_(GridRowLimit) {}
  ~GridLimitsKept() {
    GridColumnMaxLength = columns_;
    GridRowLimit = rows_;
  }
  GridLimitsKept(const GridLimitsKept&) = delete;
  GridLimitsKept& operator=(const GridLimitsKept&) = delete;

 private:
  std::array<int32_t, 61> columns_;
  int32_t rows_;
};

// What a row operation that would take a grid past its limit says: the table
// is full and holds `rows` rows (header rows not counted); a grid that holds
// no row beyond its headers cannot grow at all.
std::string TableFullMessage(int32_t rows);

// The comma message of the model-table dialogs.
inline constexpr const char* GridCommaMessage = "データに \"，\" を含めることはできません。";

// Edit-menu indices.
enum GridEditItem : int {
  GridCut = 0,
  GridCopy = 1,
  GridPaste = 2,
  GridClear = 3,
  GridInsertRow = 5,
  GridAddRows = 6,
  GridDeleteRow = 7,
};

// A typed character as the key-press events carry it: an ASCII code, or the
// negative of the code point of any other character.
std::string KeyCharacterText(int keyAscii);

struct TableGridEditorOptions {
  // Help page opened by F1 (relative to the help folder); empty: none.
  std::function<std::string()> HelpPage;
  std::string CommaMessage = GridCommaMessage;
  // Esc typed in the cell editor is swallowed too (not only Enter).
  bool SwallowEscape = false;
  // The editor's band across the current cell, as parts of its height.
  float BandTop = 0.3f;
  float BandHeight = 0.6f;
  // Runs when the grid leaves a cell, before an open edit is committed.
  std::function<void()> BeforeLeaveCellCommit;
  // After insert row (index 5) and add rows (6): the rows before the change.
  std::function<void(int rowsBefore)> RowsInserted;
  std::function<void(int rowsBefore)> RowsAdded;
  // After the grid took back an open edit on regaining the focus, before the
  // move that an Enter asked for.
  std::function<void()> CellCommitted;
  // The grid's own keys: Delete clears the block, F1 the help page, F2 and
  // the keys above 127 open the editor. Off: only typed characters and a
  // double click open it.
  bool GridKeys = true;
  // Tab and Enter typed in the grid, and Enter that closes the editor, move
  // on; a blank opens the editor on the cell's text. Off: no moves; every
  // code up to the blank opens the editor on the cell's text with the caret
  // at the end.
  bool KeyMoves = true;
  // Scrolling the grid commits an open edit.
  bool CommitOnScroll = true;
  // The editor trims its text when it gets the focus and when the grid takes
  // it back.
  bool TrimEdits = true;
  // The per-column input limit (GridColumnMaxLength) applies to the editor.
  bool ColumnLimits = true;
  // Most rows of this grid for the row operations and pasting; 0 for the
  // shared GridRowLimit.
  int32_t RowLimit = 0;
};

// The menus and the add-row button of the dialog (any may be null).
struct TableGridMenus {
  Menu* mnuEdit = nullptr;
  ControlArray<Menu>* mnuEditItem = nullptr;
  ControlArray<Menu>* mnuModeItem = nullptr;
  Menu* mnuLine = nullptr;
  CommandButton* cmdAddLine = nullptr;
};

// The grid dialogs' "編集" and "モード" menus, named, with their items (cut, copy,
// paste, delete, a separator, insert, add and delete rows; overwrite and
// insert mode), in the order the editor's indices name them.
void GridEditMenusAdd(Form& form, Menu& mnuEdit, ControlArray<Menu>& mnuEditItem, Menu& mnuMode,
                      ControlArray<Menu>& mnuModeItem);

// One grid of a dialog holding several: the grid in hand follows the focus,
// a double click and a scroll (onCurrent), and while readOnly() holds no cell
// is edited or cleared (no double click, typing, F2 or Delete reaches the
// editor). Call after the grid's editor is wired.
void GridInHandWire(FlexGrid& grid, std::function<void()> onCurrent, std::function<bool()> readOnly);

class TableGridEditor {
 public:
  // Wires the grid's, the editor's and the menus' events to this component.
  TableGridEditor(Form& form, FlexGrid& grid, TextBox& txtEdit, TableGridMenus menus,
                  TableGridEditorOptions options = {});
  TableGridEditor(const TableGridEditor&) = delete;
  TableGridEditor& operator=(const TableGridEditor&) = delete;

  // A character typed in the grid (code 32 also for a double click, F2 and
  // the keys above 127): moves on for Tab and Enter, opens the editor on the
  // current text for a blank, on the character otherwise.
  void MSFlexGridEdit(int keyAscii);
  // A key pressed in the cell editor: Enter, Esc, Up, Down, and Tab, which
  // commits the edit and moves one cell on (with Shift one cell back) where
  // keys move, instead of leaving the grid for the next control.
  void EditKeyCode(int keyCode, int shift);
  // 0 when no cell holds a half-width comma; otherwise the 1-based position
  // of the comma in the first such cell, which became the current cell and
  // was shown in the comma message.
  void TableDataCheck(int32_t& position);
  // Collapses the block to the current cell.
  void TableRefresh();
  // Block and row operations (GridEditItem).
  void mnuEditItem_Click(int index);
  void mnuModeItem_Click(int index);
  // True when "上書モード" is checked.
  bool OverwriteMode() const;
  // Gives the grid the focus, which commits an open edit (a grid that cannot
  // take the focus is skipped).
  void GridFocus();

  // 13 from Enter in the editor until the grid has made its move.
  int32_t EnterPending = 0;
  // A grid only looked at: no cell editor, no Delete key, and of the edit
  // menu only the copy works.
  bool ReadOnly = false;

  FlexGrid& Grid() const { return grid_; }
  TextBox& Editor() const { return txtEdit_; }

 private:
  void MoveNext();
  // One cell back along the row, to the last cell of the row above from the
  // first column.
  void MovePrevious();
  // The editor over the current cell, visible and focused.
  void EditorShow();
  void GridKeyDown(int& keyCode, int shift);
  void GridGotFocus();
  void GridLeaveCell();
  void GridMouseMove();
  void EditorChange();
  void Paste();
  void InsertRow();
  void AddRows();
  void DeleteRow();
  int32_t RowLimit() const;
  void TableFullSay() const;

  Form& form_;
  FlexGrid& grid_;
  TextBox& txtEdit_;
  TableGridMenus menus_;
  TableGridEditorOptions options_;
  bool overwrite_ = false;
  // The editor's text after its last accepted change: a change past the
  // column's limit is refused and this put back.
  std::string editorText_;
};

}  // namespace zelk::forms
