/*
 * Runs the dialog that splits one frame member into parts, one grid row per part with a ratio and
 * a length. The member comes from the element selection, and an option button decides which of the
 * two columns drives the other. A cell is edited in a text box laid over the grid; when the grid
 * gets the focus back it takes over the text, and myDivide then recalculates the other column and
 * fills a row left open with the remainder. The finishing buttons first check the ratios, then
 * pass them on as a request; lengths count only through the ratios derived from them.
 */
#include "edit/FrmMemberDivide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/NodeAdd.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/TextUtil.h"
#include "platform/Error.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmMemberDivide> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

constexpr int RatioCol = 1;
constexpr int LengthCol = 2;
// Twelve decimals are kept, so three equal parts read 0.333333333333 each and add up to
// 0.999999999999, not 1.
constexpr const char* EqualPartPattern = "0.000000000000";
constexpr const char* LengthRatioPattern = "##0.000000000000";

// Every number of this dialog is read by the leading-number rule (full-width
// digits narrowed first); no text can make a conversion fail.
double Number(const std::string& text) { return vb::Val(vb::Narrow(text)); }

double Cell(const forms::FlexGrid& g, int r, int c) { return Number(g.TextMatrix(r, c)); }

// The frame member the element selection names first: its row, 0 when the
// selection is empty or starts with a truss or wall.
int32_t FirstSelectedFrameRow() {
  // Entries start at index 1, so the list needs a size of at least 2 before sel[1] may be read.
  const auto& sel = model::SelectedElementList;
  if (model::ListCount(sel) < 1 || sel.size() < 2) return 0;
  const int32_t id = sel[1];
  // For a frame member the identifier is the row itself; identifiers from TrussIdBase on belong to
  // other classes, and one above the member count names no existing row.
  return id >= 1 && id < model::TrussIdBase && id <= ModelHeader.FrameMemberCount ? id : 0;
}

// 0 stands for "no member" throughout the dialog: the handlers test for it before they use a
// length or divide.
int32_t FirstSelectedNumber() {
  const int32_t row = FirstSelectedFrameRow();
  return row == 0 ? 0 : model::FrameMemberTable[At(row)].MemberNo;
}

void PointerSetCode(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

}  // namespace

std::string DivideRatioMessage(int row, const std::string& text) {
  return std::to_string(row) + "番目の分割比率「" + text +
         "」では分割できません。分割比率は 0 より大きく 1.0 より小さい値にして下さい";
}

std::string DivideLengthMessage(int row, const std::string& text, double length) {
  // The length appears with the same three decimals as in lblL, so the user can compare the two.
  return std::to_string(row) + "番目の長さ「" + text + "」では分割できません。長さは 0 より大きく部材長 " +
         vb::Trim(model::FormatRight(length, "###0.000")) + " より小さい値にして下さい";
}

FrmMemberDivide& frmMemberDivide() { return slot(); }
bool frmMemberDivideLoaded() { return slot.IsLoaded(); }

// The sign is dropped, so -12 and 12 give the same member. A number out of range, one without a
// member and a member with an unknown end node give 0, which callers have to expect.
double FrameMemberLength(int64_t number) {
  const int64_t a = std::abs(number);
  // Checked before the lookup, since the number is used directly as an index.
  if (!model::UserNumberInRange(a)) return 0;
  const int32_t row = model::MemberIndexByNumber[At(a)];
  if (row < 1 || row > ModelHeader.FrameMemberCount) return 0;
  const int32_t i = NodeRowOf(model::MemberNodeI[At(row)]);
  const int32_t j = NodeRowOf(model::MemberNodeJ[At(row)]);
  return i != 0 && j != 0 ? NodeRowDistance(i, j) : 0;
}

// Only the ratio column is read, even when lengths drive, so myDivide must have derived the ratios
// from the last edit first. Row 0 is the heading: a table of 3 rows gives 2 ratios.
DivideRequest DivideRequestRead() {
  const FrmMemberDivide& d = frmMemberDivide();
  DivideRequest request;
  request.member = WholeNumber(d.txtMemberNo.Text());
  for (int r = 1; r < d.msgTable.Rows(); ++r) request.ratios.push_back(Cell(d.msgTable, r, RatioCol));
  return request;
}

FrmMemberDivide::FrmMemberDivide() : Form("frmMemberDivide") {
  SetCaption("骨組部材分割");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4800, 5520);

  Label1.SetCaption("分割する部材番号");
  Label1.Move(120, 180, 2040, 255);
  txtMemberNo.Move(2280, 120, 1200, 330);
  Label2.SetCaption("分割数");
  Label2.Move(120, 660, 2040, 255);
  txtDivide.Move(2280, 600, 900, 330);
  txtDivide.SetText("2");
  UpDown1.Move(3180, 600, 240, 330);
  UpDown1.SetMin(DivideCountMin);
  UpDown1.SetMax(DivideCountMax);
  UpDown1.SetBuddy(&txtDivide);
  Label3.SetCaption("部材長");
  Label3.Move(120, 1140, 2040, 255);
  lblL.Move(2280, 1140, 1560, 255);
  Frame1.Move(120, 1500, 4560, 660);
  // Index 0 is the length choice and index 1 the ratio choice, although the ratio button stands on
  // the left. Code that asks which column drives tests optPriority[1].
  forms::OptionButton& lengths = optPriority.Add(*this, "optPriority", 0, &Frame1);
  lengths.SetCaption("長さ優先");
  lengths.Move(2400, 270, 1800, 255);
  forms::OptionButton& ratios = optPriority.Add(*this, "optPriority", 1, &Frame1);
  ratios.SetCaption("比率優先");
  ratios.Move(240, 270, 1800, 255);

  msgTable.SetFont("ＭＳ ゴシック", 9);
  txtEdit.SetFont("ＭＳ ゴシック", 9);
  msgTable.Move(120, 2280, 4560, 2400);
  Command4.SetCaption("分割＆他部材選択");
  Command4.Move(120, 4860, 1920, 480);
  Command3.SetCaption("分割＆終了");
  Command3.Move(2160, 4860, 1320, 480);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(3600, 4860, 1080, 480);
  CloseBoxButton = &Command2;

  // Form_Load: the table for the initial count, ratios driving.
  TableShape(3);
  // The count "2" was set before its Change handler was attached, so the two rows of one half each
  // are filled in by hand.
  for (int r = 1; r <= 2; ++r) {
    msgTable.SetTextMatrix(r, 0, std::to_string(r));
    msgTable.SetTextMatrix(r, RatioCol, vb::CStr(1.0 / 2));
  }
  msgTable.SetTextMatrix(0, RatioCol, "比率");
  msgTable.SetTextMatrix(0, LengthCol, "長さ");
  txtEdit.SetText("");
  txtEdit.SetVisible(false);
  ratios.SetValue(true);

  Activate = [this] { Form_Activate(); };
  txtMemberNo.Change = [this] { txtMemberNo_Change(); };
  txtDivide.Change = [this] { txtDivide_Change(); };
  SelectAllOnFocus(txtMemberNo);
  SelectAllOnFocus(txtDivide);
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };

  msgTable.KeyPress = [this](int& k) { MSFlexGridEdit(msgTable, txtEdit, k); };
  msgTable.KeyDown = [this](int& code, int shift) { msgTable_KeyDown(code, shift); };
  // A double click passes the code of the space key, which opens the editor with the cell's
  // present text instead of a typed character.
  msgTable.DblClick = [this] { MSFlexGridEdit(msgTable, txtEdit, 32); };
  msgTable.GotFocus = [this] { msgTable_GotFocus(); };
  // The editor is placed once, over the cell it was opened for, and would stay behind when the
  // grid scrolls; moving the focus to the grid commits the text and hides it.
  msgTable.Scroll = [this] {
    if (txtEdit.Visible()) GridFocus();
  };
  txtEdit.GotFocus = [this] { txtEdit.SetText(vb::Trim(txtEdit.Text())); };
  // Enter has already been dealt with in KeyDown through EditKeyCode, so its character is dropped
  // here.
  txtEdit.KeyPress = [](int& k) {
    if (k == 13) k = 0;
  };
  txtEdit.KeyDown = [this](int& code, int shift) {
    EditKeyCode(msgTable, txtEdit, code, shift);
    // The editor has handled Tab: the focus does not go on to the next control.
    if (code == 9) code = 0;
  };

  // The focus runs down the dialog: the count, the choice, the table, the buttons.
  int tab = 0;
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtDivide, &optPriority[1], &optPriority[0], &msgTable,
                                                                  &txtEdit, &Command4, &Command3, &Command2, &txtMemberNo})
    c->SetTabIndex(tab++);
}

void FrmMemberDivide::TableShape(int rows) {
  msgTable.SetFixedRows(1);
  msgTable.SetRows(rows);
  msgTable.SetFixedCols(1);
  msgTable.SetCols(3);
  static constexpr std::array<double, 3> shares = {0.135, 0.43, 0.325};
  for (int c = 0; c < 3; ++c) {
    // The widths are shares of the grid's width, which must be set before this runs. At 4560 they
    // come to 616, 1961 and 1482, leaving about 500 of the width free.
    msgTable.SetColWidth(c, static_cast<float>(vb::RoundHalfEven(shares[At(c)] * msgTable.Width())));
    msgTable.SetColAlignment(c, forms::flexAlignLeftBottom);
  }
}

// The lengths are worked out from the ratios whichever column drives, so a newly picked member
// keeps the proportions in the table: 0.25 of a length of 6 gives 1.5.
void FrmMemberDivide::LengthsFill() {
  const double length = FrameMemberLength(static_cast<int64_t>(vb::RoundHalfEven(Number(txtMemberNo.Text()))));
  for (int r = 1; r < msgTable.Rows(); ++r)
    msgTable.SetTextMatrix(r, LengthCol, vb::CStr(Cell(msgTable, r, RatioCol) * length));
  lblL.SetCaption(model::FormatRight(length, "###0.000"));
}

void FrmMemberDivide::Form_Activate() {
  view::PickHandedBack();
  const auto& sel = model::SelectedElementList;
  // The raw identifier is read here instead of the frame row, because FirstSelectedFrameRow gives
  // 0 both for an empty selection and for a truss or wall, and only the latter deserves the
  // message.
  const int32_t first = model::ListCount(sel) >= 1 && sel.size() >= 2 ? sel[1] : 0;
  if (first >= model::TrussIdBase) {
    platform::MsgBox(DivideFrameOnlyMessage);
    view::SelectionHighlight();
    view::SelectionClear();
    // Nothing is shown as picked, so finishing divides nothing until a frame
    // member is picked.
    txtMemberNo.SetText("0");
    return;
  }
  txtMemberNo.SetText(std::to_string(FirstSelectedNumber()));
  // With nothing selected the table keeps what it showed, as there is no length to apply.
  if (Number(txtMemberNo.Text()) != 0) LengthsFill();
}

// Typing has no lasting effect: whatever is entered is replaced by the number of the selected
// member, so the box and the selection agree.
void FrmMemberDivide::txtMemberNo_Change() { txtMemberNo.SetText(std::to_string(FirstSelectedNumber())); }

void FrmMemberDivide::txtDivide_Change() {
  const double n = Number(txtDivide.Text());
  if (n > DivideCountMax || n < DivideCountMin) {
    platform::MsgBox(DivideCountMessage);
    // The count falls back to the minimum, and the handler leaves without shaping the table for
    // the refused value.
    txtDivide.SetText(std::to_string(DivideCountMin));
    return;
  }
  // Hidden before the rows change, so that msgTable_GotFocus cannot later write the open text into
  // a row that has gone or been refilled.
  if (txtEdit.Visible()) txtEdit.SetVisible(false);
  msgTable.SetFixedRows(1);
  // One row more than the parts, for the heading. A count of 2.5 gives 3.5, rounded to 4 rows and
  // so 3 parts; RatiosRefusal later turns such a count down.
  msgTable.SetRows(static_cast<int>(vb::RoundHalfEven(n + 1)));
  const int64_t number = static_cast<int64_t>(vb::RoundHalfEven(Number(txtMemberNo.Text())));
  const double length = number != 0 ? FrameMemberLength(number) : 0;
  for (int r = 1; r < msgTable.Rows(); ++r) {
    msgTable.SetTextMatrix(r, 0, std::to_string(r));
    // A new count puts equal parts in place of the values typed before. The lengths come from
    // length / n directly, not from the ratio cut to twelve decimals.
    msgTable.SetTextMatrix(r, RatioCol, model::FormatRight(1.0 / n, EqualPartPattern));
    msgTable.SetTextMatrix(r, LengthCol, number != 0 ? vb::CStr(length / n) : std::string());
  }
}

// Runs after each committed cell edit and brings the two columns into step. Rows with a positive
// value in the driving column are kept and converted; a row that is empty, zero or negative is the
// open one and takes what is left. If several are open, only the last is filled, since each
// overwrites the remembered row.
void FrmMemberDivide::myDivide() {
  txtMemberNo.SetText(std::to_string(FirstSelectedNumber()));
  const int64_t number = static_cast<int64_t>(vb::RoundHalfEven(Number(txtMemberNo.Text())));
  if (number == 0) return;
  const double length = FrameMemberLength(number);
  double sum = 0;
  int remainder = 0;
  // The remainder row is filled only with a part the member can have: a
  // driving column that already covers the member leaves it for the
  // finishing check to name.
  if (optPriority[1].Value()) {
    // For a member of length 10 with ratios 0.3, empty and 0.2, the lengths become 3 and 2, and
    // the open row gets ratio 0.5 and length 5.
    for (int r = 1; r < msgTable.Rows(); ++r) {
      const double ratio = Cell(msgTable, r, RatioCol);
      if (ratio > 0) {
        msgTable.SetTextMatrix(r, LengthCol, vb::CStr(ratio * length));
        sum += ratio;
      } else {
        remainder = r;
      }
    }
    if (remainder != 0 && 1.0 - sum > 0) {
      msgTable.SetTextMatrix(remainder, RatioCol, vb::CStr(1.0 - sum));
      msgTable.SetTextMatrix(remainder, LengthCol, vb::CStr((1.0 - sum) * length));
    }
    return;
  }
  // Lengths drive: a member without length has no ratios to derive.
  if (!(length > 0)) return;
  // For a member of length 6 with lengths 2 and empty, the first ratio becomes 0.333333333333, and
  // the open row gets length 4 and ratio 0.666666666667.
  for (int r = 1; r < msgTable.Rows(); ++r) {
    const double part = Cell(msgTable, r, LengthCol);
    if (part > 0) {
      msgTable.SetTextMatrix(r, RatioCol, vb::Format(part / length, LengthRatioPattern));
      sum += part;
    } else {
      remainder = r;
    }
  }
  if (remainder != 0 && length - sum > 0) {
    msgTable.SetTextMatrix(remainder, RatioCol, vb::Format((length - sum) / length, LengthRatioPattern));
    msgTable.SetTextMatrix(remainder, LengthCol, vb::CStr(length - sum));
  }
}

// Gives the message for the first reason not to divide, or no text when the parts can be used. The
// count is compared with the table first, since the ratios mean little when the rows do not match
// it.
std::string FrmMemberDivide::RatiosRefusal() {
  // A count with a fraction leaves the table a row the parts would not use.
  const double count = Number(txtDivide.Text());
  if (count != std::nearbyint(count) || static_cast<double>(msgTable.Rows() - 1) != count) return DivideCountWholeMessage;
  const DivideRatiosFault fault = DivideRatiosFaultOf(DivideRequestRead().ratios);
  switch (fault.kind) {
    case DivideRatiosFault::Kind::Part:
      // Named as the user typed it, in the column that drives.
      if (!optPriority[1].Value())
        return DivideLengthMessage(fault.part, vb::Trim(msgTable.TextMatrix(fault.part, LengthCol)),
                                   FrameMemberLength(DivideRequestRead().member));
      return DivideRatioMessage(fault.part, vb::Trim(msgTable.TextMatrix(fault.part, RatioCol)));
    case DivideRatiosFault::Kind::SumHigh: return DivideSumHighMessage;
    case DivideRatiosFault::Kind::SumLow: return DivideSumLowMessage;
    case DivideRatiosFault::Kind::PastJ: return DividePastJMessage;
    case DivideRatiosFault::Kind::None: break;
  }
  return {};
}

bool FrmMemberDivide::RatioSumAccepted() {
  const std::string refusal = RatiosRefusal();
  if (refusal.empty()) return true;
  platform::MsgBox(refusal);
  return false;
}

void FrmMemberDivide::myDivieMain() {
  const DivideRequest request = DivideRequestRead();
  // No frame row for the number means nothing to divide, as when no member is selected; the node
  // selection is then left alone too.
  if (FrameRowOf(request.member) == 0) return;
  if (Number(txtDivide.Text()) >= DivideCountMin) MemberDivide(request);
  // The highlight call comes before the clear, while the list still has its entries.
  if (model::ListCount(model::SelectedNodeList) > 0) {
    view::NodeSelectionHighlight();
    model::ModelChanged();
    view::NodeSelectionClear();
  }
}

// Shared by finishing and cancelling. The pick is ended and the view settings are made before the
// redraw is asked for.
void FrmMemberDivide::FinishRedraw() {
  view::PickEnd();
  view::ProjectionRefit = -1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

void FrmMemberDivide::Command3_Click() {
  // A refusal leaves the dialog open with its values, so the user can correct the part named in
  // the message.
  if (!RatioSumAccepted()) return;
  myDivieMain();
  Hide();
  FinishRedraw();
  forms::UnloadForm(*this);
}

void FrmMemberDivide::Command4_Click() {
  if (!RatioSumAccepted()) return;
  myDivieMain();
  // Hidden but not unloaded: the count and ratios stay for the next member, and Form_Activate
  // fills in its number and lengths after the pick.
  Hide();
  view::PickBegin(view::MemberPickBy::MemberDivide);
  PointerSetCode(forms::vbCrosshair);
}

// Drops the selections and divides nothing, but it does not take back divisions already made
// through Command4_Click.
void FrmMemberDivide::Command2_Click() {
  if (model::ListCount(model::SelectedNodeList) > 0) {
    view::NodeSelectionHighlight();
    view::NodeSelectionClear();
  }
  view::SelectionClear();
  Hide();
  FinishRedraw();
  forms::UnloadForm(*this);
}

// ---------------------------------------------------------------- cell editor

void FrmMemberDivide::TableRefresh() {
  // Shrinks the marked block to the current cell. After a block is cleared this has to come
  // second, because the clearing needs the block.
  msgTable.SetRowSel(msgTable.Row());
  msgTable.SetColSel(msgTable.Col());
}

// Handles a key typed in the table: control characters do nothing, Tab and Enter move on, and
// other keys open the editor over the current cell.
void FrmMemberDivide::MSFlexGridEdit(forms::FlexGrid& grid, forms::TextBox& editor, int k) {
  if ((k >= 0 && k <= 8) || (k >= 10 && k <= 12) || (k >= 14 && k <= 31)) return;
  if (k == 9 || k == 13) {
    // Moves right, then to the first editable column of the next row: with 3 columns, row 1 column
    // 2 leads to row 2 column 1. In the last cell the position stays.
    if (grid.Col() + 1 < grid.Cols()) {
      grid.SetCol(grid.Col() + 1);
    } else if (grid.Row() + 1 < grid.Rows()) {
      grid.SetRow(grid.Row() + 1);
      grid.SetCol(grid.FixedCols());
    }
    return;
  }
  // A space keeps the cell's text with the cursor in front; any other character replaces the text,
  // with the cursor behind it so that typing goes on.
  if (k == 32) {
    editor.SetText(grid.Text());
    editor.SetSelStart(0);
  } else {
    editor.SetText(forms::KeyCharacterText(k));
    editor.SetSelStart(1);
  }
  const float h = grid.CellHeight();
  // Cell positions are relative to the grid, so the grid's own position is added.
  editor.Move(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop() + 0.1f * h, grid.CellWidth(), 0.6f * h);
  // Shown first, because a hidden control cannot take the focus.
  editor.SetVisible(true);
  editor.SetFocus();
}

void FrmMemberDivide::GridFocus() {
  try {
    msgTable.SetFocus();
  } catch (const platform::PlatformError&) {
    // A hidden grid takes nothing back.
  }
}

// Keys pressed in the editor. Giving the focus to the grid is what commits, through
// msgTable_GotFocus, so the order of hiding, focusing and moving decides what is written and
// where.
void FrmMemberDivide::EditKeyCode(forms::FlexGrid& grid, forms::TextBox& editor, int keyCode, int) {
  // Back to the grid, which takes the editor's text (unless it was hidden first).
  const auto gridFocus = [&grid] {
    try {
      grid.SetFocus();
    } catch (const platform::PlatformError&) {
      // A hidden grid takes nothing back.
    }
  };
  switch (keyCode) {
    case 13: gridFocus(); break;
    case 9:
      // Committed, then on to the next cell as Tab typed in the table does.
      gridFocus();
      // An editor still visible means the grid did not take the focus and the text is not
      // committed, so the cell does not change.
      if (!editor.Visible()) MSFlexGridEdit(grid, editor, 9);
      break;
    case 27:
      // Hiding before the focus moves is what discards the text: msgTable_GotFocus returns at once
      // when the editor is not visible.
      editor.SetVisible(false);
      gridFocus();
      break;
    case 38:
      gridFocus();
      // The row changes only after the commit, which writes to the current cell, and stops below
      // the heading row.
      if (grid.Row() > grid.FixedRows()) grid.SetRow(grid.Row() - 1);
      break;
    case 40:
      gridFocus();
      if (grid.Row() < grid.Rows() - 1) grid.SetRow(grid.Row() + 1);
      break;
    default: break;
  }
}

void FrmMemberDivide::msgTable_KeyDown(int& keyCode, int) {
  if (keyCode == 46) {
    // The whole block, whichever way it was dragged; no recalculation.
    msgTable.ClearBlock();
    TableRefresh();
  } else if (keyCode == 113) {
    MSFlexGridEdit(msgTable, txtEdit, 32);
  }
}

void FrmMemberDivide::msgTable_GotFocus() {
  // Tells the end of an edit from the grid simply getting the focus, where there is no text to
  // take over.
  if (!txtEdit.Visible()) return;
  msgTable.SetText(txtEdit.Text());
  // Hidden before the recalculation, so a further focus event cannot commit the same text again.
  txtEdit.SetVisible(false);
  myDivide();
}

}  // namespace zelk::edit
