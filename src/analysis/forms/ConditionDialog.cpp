/*
 * Edits a condition file as header boxes above a grid, with the file-specific parts left to
 * virtual hooks. A derived dialog passes in a Layout, lays out its entries and grid once its boxes
 * exist, and from then on each activation with a named file loads the working copy through Read.
 * The update command runs the cell editor's check, then ModifiedSet, then Write, and hides the
 * dialog only if all of that passes. The validity checks and the line reading and writing are
 * helpers for those hooks, and Refuse reports the first bad value.
 */
#include "analysis/forms/ConditionDialog.h"

#include <cstddef>

#include "engine/OptionFiles.h"
#include "model/TextUtil.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {

namespace {
// A negative index would wrap to a huge one, so callers pass 0 or more; grid columns counted from
// 1 are lowered by one first.
std::size_t At(int i) { return static_cast<std::size_t>(i); }
}  // namespace

// Editor is declared before layout_ and so is built first: its options must read the parameter,
// because the member does not exist yet. The help page is copied into a string that the callback
// owns.
ConditionDialog::ConditionDialog(const std::string& name, const std::string& labelName, Layout layout)
    : GridDialogForm(name, {"ﾌｧｲﾙ", {"放棄終了", "-", "データ更新"}, true}),
      lblInp(*this, labelName),
      Editor(*this, msgTable, txtEdit, EditorMenus(&cmdAddLine),
             [&layout] {
               forms::TableGridEditorOptions o;
               o.HelpPage = [page = std::string(layout.helpPage)] { return page; };
               return o;
             }()),
      layout_(std::move(layout)) {
  SetFont("ＭＳ ゴシック", 9);
  msgTable.SetFont("ＭＳ ゴシック", 9);
  txtEdit.SetFont("ＭＳ ゴシック", 9);
  cmdOK.SetCaption("ＯＫ");
  cmdCansel.SetCaption("ｷｬﾝｾﾙ");
  cmdAddLine.SetCaption("行追加");
  CloseBoxButton = &cmdCansel;
  forms::OnClick(mnuFileItem, [this](int i) { mnuFileItem_Click(i); });
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  Activate = [this] { Form_Activate(); };
}

// Falls back to 120 when the measured width is not positive, so that the column widths built on it
// never collapse to zero.
float ConditionDialog::LetterWidth() const { return TextWidth("W") > 0 ? TextWidth("W") : 120.0f; }

float ConditionDialog::LetterHeight() const { return TextHeight("W") > 0 ? TextHeight("W") : 180.0f; }

// Entries are 360 apart: entry 2 has its caption at 120 + 720 = 840 and its box at 810. The loop
// runs over the headers, so headerNames and headerMaxLength must be at least as long.
void ConditionDialog::HeaderEntriesLay(float labelWidth, float boxLeft, float boxWidth) {
  for (std::size_t i = 0; i < layout_.headers.size(); ++i) {
    const float top = 120 + 360.0f * static_cast<float>(i);
    forms::Label& label = Label1.Add(*this, "Label1", static_cast<int>(i));
    label.SetCaption(layout_.headerNames[i]);
    label.Move(120, top, labelWidth, 255);
    forms::TextBox& box = *layout_.headers[i];
    box.Move(boxLeft, top - 30, boxWidth, 300);
    box.SetMaxLength(layout_.headerMaxLength[i]);
    model::TextBoxSelectAllOnFocus(box);
  }
}

// The returned width is the columns plus one letter, 1.5 per column and 2. With a letter width of
// 120 and columns of 4 and 10 letters that is 1680 + 120 + 3 + 2 = 1805. At least two rows and two
// columns are needed, since cell (1, 1) is selected at the end.
float ConditionDialog::GridLay(const std::vector<std::string>& titles, const std::vector<float>& widthsW, int rows,
                               float titleRows, bool dataRight) {
  const float w = LetterWidth(), rowHeight = 1.5f * LetterHeight();
  const int cols = static_cast<int>(titles.size());
  msgTable.SetCols(cols);
  msgTable.SetRows(rows);
  msgTable.SetFixedRows(1);
  msgTable.SetFixedCols(1);
  float natural = w + 1.5f * static_cast<float>(cols) + 2;
  for (int c = 0; c < cols; ++c) {
    msgTable.SetColWidth(c, widthsW[At(c)] * w);
    msgTable.SetTextMatrix(0, c, titles[At(c)]);
    if (dataRight) msgTable.SetColAlignment(c, forms::flexAlignRightBottom);
    natural += widthsW[At(c)] * w;
  }
  for (int r = 1; r < rows; ++r) msgTable.SetRowHeight(r, rowHeight);
  msgTable.SetRowHeight(0, titleRows * rowHeight);
  // The title row is selected from its first to its last column for the centring; afterwards the
  // current cell moves to the first data cell.
  msgTable.SetRow(0);
  msgTable.SetCol(0);
  msgTable.SetRowSel(0);
  msgTable.SetColSel(cols - 1);
  msgTable.SetCellAlignment(forms::flexAlignCenterTop);
  msgTable.SetRow(1);
  msgTable.SetCol(1);
  msgTable.SetTopRow(1);
  return natural;
}

void ConditionDialog::Form_Activate() {
  // The cell editor's limits are shared by every grid dialog: set them for
  // this grid whenever it becomes the active one.
  forms::GridRowLimit = layout_.rowLimit;
  // Zeroed first so that columns beyond this layout's list do not keep the limits of another
  // dialog.
  forms::GridColumnMaxLength.fill(0);
  for (std::size_t c = 0; c < layout_.columnMaxLength.size(); ++c)
    forms::GridColumnMaxLength[c] = layout_.columnMaxLength[c];
  mnuLine->SetCaption("L=" + vb::CStr(msgTable.Row()));
  const std::string& named = NamedFile();
  // The name only decides whether to load and what the label shows; the data come from the working
  // copy. Reading again replaces what the grid showed before, while without a name the entries
  // stay as they are.
  if (!named.empty()) {
    Read(WorkingCopy());
    lblInp.SetCaption(std::string(layout_.labelPrefix) + named);
    lblInp.SetToolTipText(named);
  } else {
    lblInp.SetCaption(layout_.labelPrefix);
    lblInp.SetToolTipText("");
  }
}

void ConditionDialog::mnuFileItem_Click(int index) {
  Editor.GridFocus();
  // A grid left with only its title row gets a second one, because row 1 is selected next.
  if (msgTable.Rows() == 1) msgTable.SetRows(2);
  msgTable.SetRow(1);
  msgTable.SetCol(1);
  msgTable.SetRowSel(1);
  msgTable.SetColSel(1);
  if (index == 2) {
    int32_t comma = 0;
    Editor.TableDataCheck(comma);
    if (comma != 0) return;
    // The data count as changed before they are checked against the file's
    // columns, so a refused update still asks to be saved.
    ModifiedSet();
    // A refused write returns before Hide, so the entries stay on screen to be corrected.
    if (!Write(WorkingCopy())) return;
  }
  Hide();
}

// Only grows the grid: rows left from a longer table remain until they are cleared.
void ConditionDialog::RowsAtLeast(int rows) {
  if (msgTable.Rows() < rows) msgTable.SetRows(rows);
}

// Starts at row 1 and column 1, so the titles and the fixed first column keep their text.
void ConditionDialog::EntriesClear() {
  for (forms::TextBox* t : layout_.headers) t->SetText("");
  for (int r = 1; r < msgTable.Rows(); ++r)
    for (int c = 1; c < msgTable.Cols(); ++c) msgTable.SetTextMatrix(r, c, "");
}

// On failure `lines` is left untouched, so the caller must test the result before using it.
bool ConditionDialog::FileLines(const std::string& path, std::vector<std::string>& lines) {
  if (!platform::FileExists(path)) return false;
  const auto bytes = text::ReadFileBytes(platform::ResolvePath(path));
  if (!bytes) return false;
  lines = text::SplitLines(text::Cp932ToUtf8(*bytes));
  return true;
}

bool ConditionDialog::FileLinesWrite(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  std::string error;
  if (platform::WriteFileAtomic(path, text::Utf8ToCp932(text), &error)) return true;
  platform::MsgBox(path + ConditionWriteFailedMessage + (error.empty() ? std::string() : "\r" + error),
                   platform::vbOKOnly + platform::vbExclamation);
  return false;
}

// The cell is selected before the message box opens, so it is already marked while the user reads;
// a header entry gets the focus only after the box closes. Row 0 means that no cell is involved.
void ConditionDialog::Refuse(const std::string& message, int row, int col, forms::TextBox* entry) {
  if (row > 0) {
    msgTable.SetRow(row);
    msgTable.SetCol(col);
    msgTable.SetRowSel(row);
    msgTable.SetColSel(col);
  }
  platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation);
  if (entry != nullptr) entry->SetFocus();
}

// Blank text passes here, as BlanksRefused deals with it. Header entries come first, then the
// cells row by row, and checking stops at the first refusal.
bool ConditionDialog::NumbersValid(int lastRow) {
  double value = 0;
  const auto valid = [&value](const std::string& text) { return text.empty() || vb::TryCDbl(text, value); };
  for (std::size_t i = 0; i < layout_.headers.size(); ++i) {
    const std::string text = HeaderText(static_cast<int>(i));
    if (valid(text)) continue;
    Refuse(std::string(layout_.headerNames[i]) + " の値 " + text + ConditionNotANumberMessage, 0, 0, layout_.headers[i]);
    return false;
  }
  // Grid column c takes its name from columnNames[c - 1], so three names mean columns 1 to 3 are
  // checked and further ones are not. A lastRow past the grid is cut: 10 in a grid of 6 rows
  // checks rows 1 to 5.
  for (int r = 1; r <= lastRow && r < msgTable.Rows(); ++r)
    for (int c = 1; c < msgTable.Cols() && At(c - 1) < layout_.columnNames.size(); ++c) {
      const std::string text = Cell(r, c);
      if (valid(text)) continue;
      Refuse(std::to_string(r) + " 行 " + std::to_string(c) + " 列（" + layout_.columnNames[At(c - 1)] + "）の値 " + text +
                 ConditionNotANumberMessage,
             r, c, nullptr);
      return false;
    }
  return true;
}

bool ConditionDialog::BlanksRefused(int lastRow, const std::function<bool(int row, int col)>& needed) {
  for (std::size_t i = 0; i < layout_.headers.size(); ++i) {
    if (!HeaderText(static_cast<int>(i)).empty()) continue;
    Refuse(std::string(layout_.headerNames[i]) + engine::ConditionBlankMessage, 0, 0, layout_.headers[i]);
    return false;
  }
  for (int r = 1; r <= lastRow && r < msgTable.Rows(); ++r)
    for (int c = 1; c < msgTable.Cols() && At(c - 1) < layout_.columnNames.size(); ++c) {
      // `needed` is asked only about blank cells, so it can allow a blank depending on the row and
      // column.
      if (!Cell(r, c).empty() || !needed(r, c)) continue;
      Refuse(std::to_string(r) + " 行 " + std::to_string(c) + " 列（" + layout_.columnNames[At(c - 1)] + "）" +
                 engine::ConditionBlankMessage,
             r, c, nullptr);
      return false;
    }
  return true;
}

// Trimmed, so an entry holding only blanks counts as empty in both checks.
std::string ConditionDialog::HeaderText(int i) const { return vb::Trim(layout_.headers[At(i)]->Text()); }

std::string ConditionDialog::Cell(int row, int col) const { return vb::Trim(msgTable.TextMatrix(row, col)); }

}  // namespace zelk::analysis
