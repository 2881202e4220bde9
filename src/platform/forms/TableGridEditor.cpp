#include "platform/forms/TableGridEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Error.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::forms {

void GridEditMenusAdd(Form& form, Menu& mnuEdit, ControlArray<Menu>& mnuEditItem, Menu& mnuMode,
                      ControlArray<Menu>& mnuModeItem) {
  // Named here, with their items, so that no dialog built on them shows a
  // menu bar of blank titles.
  mnuEdit.SetCaption("編集");
  mnuMode.SetCaption("モード");
  struct Item {
    int index;
    const char* caption;
    const char* shortcut;
  };
  static constexpr Item kEdit[] = {{0, "切り取り", "Ctrl+X"}, {1, "コピー", "Ctrl+C"}, {2, "貼り付け", "Ctrl+V"},
                                   {3, "削除", ""},           {4, "-", ""},          {5, "行挿入", "F3"},
                                   {6, "行追加", "F4"},       {7, "行削除", "F5"}};
  for (const Item& it : kEdit) {
    Menu& m = mnuEditItem.Add(form, "mnuEditItem", it.index, &mnuEdit);
    m.SetCaption(it.caption);
    m.SetShortcut(it.shortcut);
  }
  mnuModeItem.Add(form, "mnuModeItem", 0, &mnuMode).SetCaption("上書モード");
  mnuModeItem.Add(form, "mnuModeItem", 1, &mnuMode).SetCaption("追加モード");
}
namespace {

// Rows of a pasted text end in CR LF, LF or CR: each becomes one CR, and one
// line end after the last row is dropped, so the rows and cells counted are
// the ones the text holds.
std::string PasteRowsNormalise(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r') {
      out += '\r';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (ch == '\n') {
      out += '\r';
    } else {
      out += ch;
    }
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return out;
}

// The first line of a caption-number text, read from its third character.
int RowIndicatorNumber(const std::string& caption) {
  return static_cast<int>(vb::Val(vb::Mid(caption, 3)));
}

}  // namespace

std::string KeyCharacterText(int keyAscii) {
  if (keyAscii >= 0) return std::string(1, static_cast<char>(keyAscii));
  std::string out;
  text::AppendUtf8(out, static_cast<char32_t>(-static_cast<long>(keyAscii)));
  return out;
}

TableGridEditor::TableGridEditor(Form& form, FlexGrid& grid, TextBox& txtEdit, TableGridMenus menus,
                                 TableGridEditorOptions options)
    : form_(form), grid_(grid), txtEdit_(txtEdit), menus_(menus), options_(std::move(options)) {
  grid_.KeyPress = [this](int& k) { MSFlexGridEdit(k); };
  grid_.DblClick = [this] { MSFlexGridEdit(32); };
  grid_.KeyDown = [this](int& code, int shift) { GridKeyDown(code, shift); };
  grid_.GotFocus = [this] { GridGotFocus(); };
  grid_.LeaveCell = [this] { GridLeaveCell(); };
  grid_.Scroll = [this] {
    if (options_.CommitOnScroll && txtEdit_.Visible()) GridFocus();
  };
  grid_.MouseUp = [this](int button, int, float, float) {
    if (button == vbRightButton && menus_.mnuEdit) form_.PopupMenu(*menus_.mnuEdit);
  };
  grid_.MouseMove = [this](int, int, float, float) { GridMouseMove(); };
  txtEdit_.KeyDown = [this](int& code, int shift) {
    EditKeyCode(code, shift);
    // The editor has handled Tab: the focus does not go on to the next control.
    if (code == 9) code = 0;
  };
  txtEdit_.KeyPress = [this](int& k) {
    if (k == 13 || (options_.SwallowEscape && k == 27)) k = 0;
  };
  txtEdit_.GotFocus = [this] {
    if (options_.TrimEdits) txtEdit_.SetText(vb::Trim(txtEdit_.Text()));
  };
  txtEdit_.Change = [this] { EditorChange(); };
  txtEdit_.SetVisible(false);
  if (menus_.mnuModeItem) {
    OnClick(*menus_.mnuModeItem, [this](int i) { mnuModeItem_Click(i); });
    // Append mode at start.
    mnuModeItem_Click(1);
  }
  if (menus_.mnuEditItem) OnClick(*menus_.mnuEditItem, [this](int i) { mnuEditItem_Click(i); });
  if (menus_.cmdAddLine) menus_.cmdAddLine->Click = [this] { mnuEditItem_Click(GridAddRows); };
}

// ---------------------------------------------------------------- cell editing

void TableGridEditor::MoveNext() {
  if (grid_.Col() + 1 < grid_.Cols()) {
    grid_.SetCol(grid_.Col() + 1);
  } else if (grid_.Row() + 1 < grid_.Rows()) {
    grid_.SetRow(grid_.Row() + 1);
    grid_.SetCol(grid_.FixedCols());
  }
}

void TableGridEditor::MovePrevious() {
  if (grid_.Col() > grid_.FixedCols()) {
    grid_.SetCol(grid_.Col() - 1);
  } else if (grid_.Row() > grid_.FixedRows()) {
    grid_.SetRow(grid_.Row() - 1);
    grid_.SetCol(grid_.Cols() - 1);
  }
}

void TableGridEditor::MSFlexGridEdit(int k) {
  // A column without a maximum has no input limit.
  const int col = grid_.Col();
  const int32_t maximum = options_.ColumnLimits && col >= 0 && col < static_cast<int>(GridColumnMaxLength.size())
                              ? GridColumnMaxLength[static_cast<std::size_t>(col)]
                              : 0;
  // The limit is set after the text the editor opens with, which a longer
  // stored text may pass: only what is typed beyond it is refused.
  txtEdit_.SetMaxLength(0);
  const auto limitAndShow = [&] {
    editorText_ = txtEdit_.Text();
    txtEdit_.SetMaxLength(maximum > 0 ? maximum + 1 : 0);
    EditorShow();
  };
  if (!options_.KeyMoves && k >= 0 && k <= 32) {
    txtEdit_.SetText(grid_.Text());
    txtEdit_.SetSelStart(vb::Len(grid_.Text()));
    limitAndShow();
    return;
  }
  if ((k >= 0 && k <= 8) || (k >= 10 && k <= 12) || (k >= 14 && k <= 31)) return;
  if (k == 9 || k == 13) {
    MoveNext();
    return;
  }
  if (ReadOnly) return;
  if (k == 32) {
    txtEdit_.SetText(grid_.Text());
    txtEdit_.SetSelStart(0);
  } else {
    txtEdit_.SetText(KeyCharacterText(k));
    txtEdit_.SetSelStart(1);
  }
  limitAndShow();
}

void TableGridEditor::EditorShow() {
  const float h = grid_.CellHeight();
  txtEdit_.Move(grid_.Left() + grid_.CellLeft(), grid_.Top() + grid_.CellTop() + options_.BandTop * h,
                grid_.CellWidth(), options_.BandHeight * h);
  txtEdit_.SetVisible(true);
  txtEdit_.SetFocus();
}

void TableGridEditor::GridFocus() {
  try {
    grid_.SetFocus();
  } catch (const platform::PlatformError&) {
    // A grid that cannot take the focus (hidden) commits nothing.
  }
}

void TableGridEditor::GridGotFocus() {
  if (txtEdit_.Visible()) {
    grid_.SetText(options_.TrimEdits ? vb::Trim(txtEdit_.Text()) : txtEdit_.Text());
    txtEdit_.SetVisible(false);
    if (options_.CellCommitted) options_.CellCommitted();
  }
  if (EnterPending == 13) {
    EnterPending = 0;
    if (options_.KeyMoves) MoveNext();
  }
}

void TableGridEditor::GridLeaveCell() {
  if (options_.BeforeLeaveCellCommit) options_.BeforeLeaveCellCommit();
  if (txtEdit_.Visible()) {
    grid_.SetText(txtEdit_.Text());
    txtEdit_.SetVisible(false);
  }
}

void TableGridEditor::EditKeyCode(int keyCode, int shift) {
  switch (keyCode) {
    case 9:
      EnterPending = 0;
      GridFocus();
      if (options_.KeyMoves && !txtEdit_.Visible()) (shift & vbShiftMask) ? MovePrevious() : MoveNext();
      break;
    case 13:
      EnterPending = 13;
      GridFocus();
      break;
    case 27:
      EnterPending = 0;
      txtEdit_.SetVisible(false);
      GridFocus();
      break;
    case 38:
      EnterPending = 0;
      GridFocus();
      if (grid_.Row() > grid_.FixedRows()) grid_.SetRow(grid_.Row() - 1);
      break;
    case 40:
      EnterPending = 0;
      GridFocus();
      if (grid_.Row() < grid_.Rows() - 1) grid_.SetRow(grid_.Row() + 1);
      break;
    default: break;
  }
}

void TableGridEditor::GridKeyDown(int& keyCode, int shift) {
  // Shift+Tab moves back; Tab itself arrives as a typed character.
  if (keyCode == 9 && (shift & vbShiftMask)) {
    if (options_.KeyMoves) MovePrevious();
    keyCode = 0;
    return;
  }
  if (!options_.GridKeys) return;
  if (keyCode == 46) {
    if (ReadOnly) return;
    grid_.ClearBlock();
    TableRefresh();
  } else if (keyCode == 112) {
    const std::string page = options_.HelpPage ? options_.HelpPage() : std::string();
    if (!page.empty()) platform::HelpPageOpen(page);
  } else if (keyCode == 113 || keyCode > 127) {
    MSFlexGridEdit(32);
  }
}

void TableGridEditor::GridMouseMove() {
  if (!menus_.mnuLine) return;
  if (RowIndicatorNumber(menus_.mnuLine->Caption()) != grid_.Row())
    menus_.mnuLine->SetCaption("L=" + vb::Str(grid_.Row()));
}

namespace {

std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

void TableGridEditor::EditorChange() {
  const int limit = txtEdit_.MaxLength();
  const std::string text = txtEdit_.Text();
  const int bytes = text::AnsiByteLength(text);
  if (limit <= 0 || bytes < limit || bytes <= text::AnsiByteLength(editorText_)) {
    editorText_ = text;
    return;
  }
  // The keys that would take the text past the column's bytes are refused,
  // as a text box refuses them: of what went in, only the whole characters
  // that fit stay, where they went in; the rest of the value is kept, never
  // cut off at its end unseen.
  const std::vector<std::string> before = Characters(editorText_), after = Characters(text);
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  std::string kept, rest;
  for (std::size_t i = 0; i < head; ++i) kept += after[i];
  for (std::size_t i = after.size() - tail; i < after.size(); ++i) rest += after[i];
  int used = text::AnsiByteLength(kept) + text::AnsiByteLength(rest);
  int caret = static_cast<int>(head);
  for (std::size_t i = head; i < after.size() - tail; ++i) {
    const int b = text::AnsiByteLength(after[i]);
    if (used + b >= limit) break;
    kept += after[i];
    used += b;
    ++caret;
  }
  editorText_ = kept + rest;
  txtEdit_.SetText(editorText_);
  txtEdit_.SetSelStart(caret);
}

void TableGridEditor::TableDataCheck(int32_t& position) {
  position = 0;
  const auto& cells = grid_.Cells();
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].find(',') == std::string::npos) continue;
    const auto [r, c] = grid_.CellOf(static_cast<int>(i));
    position = vb::InStr(vb::Trim(cells[i]), ",");
    grid_.SetRow(r);
    grid_.SetCol(c);
    grid_.SetRowSel(r);
    grid_.SetColSel(c);
    platform::MsgBox(options_.CommaMessage, platform::vbOKOnly);
    return;
  }
}

void TableGridEditor::TableRefresh() {
  grid_.SetRowSel(grid_.Row());
  grid_.SetColSel(grid_.Col());
}

int32_t TableGridEditor::RowLimit() const { return options_.RowLimit > 0 ? options_.RowLimit : GridRowLimit; }

std::string TableFullMessage(int32_t rows) {
  if (rows <= 0) return "この表には行を追加できません。";
  return "表がいっぱいです。この表は" + std::to_string(rows) + "行までです。これ以上行を追加できません。";
}

// A row operation refused at the limit says so, where it did nothing without
// a word: the user sees the table is full and how many rows it holds.
void TableGridEditor::TableFullSay() const {
  platform::MsgBox(TableFullMessage(RowLimit() - grid_.FixedRows()), platform::vbOKOnly);
}

// ---------------------------------------------------------------- menus

void TableGridEditor::mnuModeItem_Click(int index) {
  overwrite_ = index == 0;
  if (!menus_.mnuModeItem) return;
  if (menus_.mnuModeItem->Exists(0)) (*menus_.mnuModeItem)[0].SetChecked(overwrite_);
  if (menus_.mnuModeItem->Exists(1)) (*menus_.mnuModeItem)[1].SetChecked(!overwrite_);
}

bool TableGridEditor::OverwriteMode() const { return overwrite_; }

void TableGridEditor::mnuEditItem_Click(int index) {
  if (ReadOnly && index != GridCopy) return;
  GridFocus();
  const auto pasteEnable = [this] {
    if (menus_.mnuEditItem && menus_.mnuEditItem->Exists(GridPaste)) (*menus_.mnuEditItem)[GridPaste].SetEnabled(true);
  };
  switch (index) {
    case GridCut:
    case GridCopy:
    {
      // A paste drops one line end after the last row, so a block whose last
      // rows are empty (one column: the text ends in a row end) gets one more;
      // otherwise pasting it back would leave those cells as they were.
      std::string clip = grid_.Clip();
      if (!clip.empty() && clip.back() == '\r') clip += '\r';
      platform::ClipboardClear();
      platform::ClipboardSetText(clip);
      if (index == GridCut) grid_.ClearBlock();
      TableRefresh();
      pasteEnable();
      break;
    }
    case GridPaste: Paste(); break;
    case GridClear:
      grid_.ClearBlock();
      TableRefresh();
      break;
    case GridInsertRow: InsertRow(); break;
    case GridAddRows: AddRows(); break;
    case GridDeleteRow: DeleteRow(); break;
    default: break;
  }
}

void TableGridEditor::Paste() {
  const std::string text = PasteRowsNormalise(platform::ClipboardGetText());
  // A clipboard without text leaves the grid as it is.
  if (text.empty()) return;
  const int pointer = Screen().MousePointer();
  Screen().SetMousePointer(vbHourglass);
  // The block is as wide as its widest row: a row with fewer cells (a block
  // from another program) leaves the cells past its own as they were, and a
  // wider one keeps all of its cells.
  int32_t rowsMore = 0, tabs = 0, colsMore = 0;
  for (char ch : text) {
    if (ch == '\r') {
      ++rowsMore;
      tabs = 0;
    }
    if (ch == '\t') colsMore = std::max(colsMore, ++tabs);
  }
  const int row = grid_.Row(), col = grid_.Col();
  int farRow;
  bool cut = false;
  if (OverwriteMode()) {
    farRow = std::min(grid_.Rows() - 1, row + rowsMore);
  } else if (row + rowsMore <= grid_.Rows() - 1) {
    farRow = row + rowsMore;
  } else if (row + rowsMore + 1 <= RowLimit()) {
    grid_.SetRows(row + rowsMore + 1);
    farRow = row + rowsMore;
  } else {
    // Up to the limit; rows the grid holds already are never dropped.
    grid_.SetRows(std::max(grid_.Rows(), static_cast<int>(RowLimit())));
    farRow = grid_.Rows() - 1;
    cut = true;
  }
  grid_.SetRowSel(farRow);
  grid_.SetColSel(std::min(grid_.Cols() - 1, col + colsMore));
  grid_.SetClip(text);
  TableRefresh();
  Screen().SetMousePointer(pointer);
  // The rows past the limit were not pasted: the user is told, not left to
  // find them missing.
  if (cut) TableFullSay();
}

void TableGridEditor::InsertRow() {
  if (grid_.Rows() + 1 > RowLimit()) return TableFullSay();
  const int before = grid_.Rows();
  grid_.InsertRow(grid_.Row());
  if (options_.RowsInserted) options_.RowsInserted(before);
}

void TableGridEditor::AddRows() {
  const int before = grid_.Rows();
  if (before + 5 <= RowLimit())
    grid_.SetRows(before + 5);
  else if (before < RowLimit())
    grid_.SetRows(RowLimit());
  else
    return TableFullSay();
  const int key = grid_.FixedCols() < grid_.Cols() ? grid_.FixedCols() : grid_.Cols() - 1;
  int k = 1;
  for (int r = grid_.Rows() - 1; r >= 0; --r)
    if (!vb::Trim(grid_.TextMatrix(r, key)).empty()) {
      k = r + 1;
      break;
    }
  k = std::min(k, grid_.Rows() - 1);
  grid_.SetRow(k);
  grid_.SetCol(grid_.FixedCols() < grid_.Cols() ? grid_.FixedCols() : 0);
  grid_.SetTopRow(k);
  GridFocus();
  TableRefresh();
  if (options_.RowsAdded) options_.RowsAdded(before);
}

void TableGridEditor::DeleteRow() { grid_.RemoveRow(grid_.Row()); }

void GridInHandWire(FlexGrid& grid, std::function<void()> onCurrent, std::function<bool()> readOnly) {
  constexpr int kKeyF2 = 113, kKeyDelete = 46;
  grid.GotFocus = [onCurrent, inner = grid.GotFocus] {
    onCurrent();
    if (inner) inner();
  };
  grid.DblClick = [onCurrent, readOnly, inner = grid.DblClick] {
    onCurrent();
    if (!readOnly() && inner) inner();
  };
  grid.Scroll = [onCurrent, inner = grid.Scroll] {
    onCurrent();
    if (inner) inner();
  };
  grid.KeyPress = [readOnly, inner = grid.KeyPress](int& key) {
    if (!readOnly() && inner) inner(key);
  };
  grid.KeyDown = [readOnly, inner = grid.KeyDown](int& code, int shift) {
    if (readOnly() && (code == kKeyF2 || code == kKeyDelete)) return;
    if (inner) inner(code, shift);
  };
}

}  // namespace zelk::forms
