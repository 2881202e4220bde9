#include "edit/FrmMemberDivide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "edit/BulkAdd.h"
#include "edit/ElementEntries.h"
#include "edit/EndSpringLengths.h"
#include "edit/ElementsDelete.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/NodeAdd.h"
#include "edit/MemberAdd.h"
#include "edit/MemberEndDesign.h"
#include "edit/MemberRows.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeCoordinates.h"
#include "model/NodeTables.h"
#include "model/PendingDelete.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/Error.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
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
constexpr const char* EqualPartPattern = "0.000000000000";
constexpr const char* LengthRatioPattern = "##0.000000000000";

// Every number of this dialog is read by the leading-number rule (full-width
// digits narrowed first); no text can make a conversion fail.
double Number(const std::string& text) { return vb::Val(vb::Narrow(text)); }

double Cell(const forms::FlexGrid& g, int r, int c) { return Number(g.TextMatrix(r, c)); }

// The frame member the element selection names first: its row, 0 when the
// selection is empty or starts with a truss or wall.
int32_t FirstSelectedFrameRow() {
  const auto& sel = model::SelectedElementList;
  if (model::ListCount(sel) < 1 || sel.size() < 2) return 0;
  const int32_t id = sel[1];
  return id >= 1 && id < model::TrussIdBase && id <= ModelHeader.FrameMemberCount ? id : 0;
}

int32_t FirstSelectedNumber() {
  const int32_t row = FirstSelectedFrameRow();
  return row == 0 ? 0 : model::FrameMemberTable[At(row)].MemberNo;
}

void PointerSetCode(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

// Writes the rows of the new nodes into the displayed-node list: after the
// end-node part when other nodes follow it, else at its end; both marks grow.
void DisplayedNodesInsert(const std::vector<int32_t>& rows) {
  auto& list = model::DisplayedNodeList;
  if (list.size() < 2 || rows.empty()) return;
  const auto count = static_cast<int32_t>(rows.size());
  const int32_t last = std::clamp<int32_t>(list[0], 1, static_cast<int32_t>(list.size()) - 1);
  const int32_t endPart = std::clamp<int32_t>(list[1], 1, last);
  if (list.size() < At(last + count + 1)) list.resize(At(last + count + 1), 0);
  // The other part moves back by the inserted rows.
  for (int32_t k = last; k > endPart; --k) list[At(k + count)] = list[At(k)];
  for (int32_t i = 0; i < count; ++i) list[At(endPart + 1 + i)] = rows[At(i)];
  list[0] = last + count;
  list[1] = endPart + count;
}

// The notice after a division: what went, then, when the member had
// distributed springs, that every part has them (they are given per unit
// length, so they hold for any part); empty when there is nothing to tell.
std::string DivisionNotice(const SpanDataRemoved& removed, bool springsCarried) {
  std::string notice = removed.Any() ? SpanDataRemovedMessage("分割", removed) : std::string();
  if (springsCarried) notice += "分割した部材の分布ばねは分割後の各部材に引き継ぎました。";
  return notice;
}

// The design texts of a divided member's parts. Those of the J end (its
// symbol, the J-side joint's symbol and position, the face lengths there)
// belong to the node J: they leave the first part for the last. Those of the
// whole member (the middle symbol, the bracing or buckling factors) hold for
// every part. The texts of the I end stay with the first part alone.
struct PartDesign {
  model::FrameMemberRecord inner;  // parts 2 .. n - 1
  model::FrameMemberRecord last;   // part n
};

PartDesign DesignSplit(model::FrameMemberRecord& divided) {
  PartDesign parts;
  parts.inner.DesignSymbolCentre() = divided.DesignSymbolCentre();
  parts.inner.BracingX() = divided.BracingX();
  parts.inner.BracingY() = divided.BracingY();
  parts.last = parts.inner;
  EndDesignSet(parts.last, MemberEnd::J, EndDesignOf(divided, MemberEnd::J));
  EndDesignSet(divided, MemberEnd::J, EndDesign{});
  return parts;
}

// Writes every design text of `from` into the part `to`.
void DesignGive(model::FrameMemberRecord& to, const model::FrameMemberRecord& from) {
  to.DesignSymbol = from.DesignSymbol;
  to.FaceLength = from.FaceLength;
  to.JointPosition = from.JointPosition;
  to.BucklingFactor = from.BucklingFactor;
}

}  // namespace

std::string DivideRatioMessage(int row, const std::string& text) {
  return std::to_string(row) + "番目の分割比率「" + text +
         "」では分割できません。分割比率は 0 より大きく 1.0 より小さい値にして下さい";
}

std::string DivideLengthMessage(int row, const std::string& text, double length) {
  return std::to_string(row) + "番目の長さ「" + text + "」では分割できません。長さは 0 より大きく部材長 " +
         vb::Trim(model::FormatRight(length, "###0.000")) + " より小さい値にして下さい";
}

FrmMemberDivide& frmMemberDivide() { return slot(); }
bool frmMemberDivideLoaded() { return slot.IsLoaded(); }

double FrameMemberLength(int64_t number) {
  const int64_t a = std::abs(number);
  if (!model::UserNumberInRange(a)) return 0;
  const int32_t row = model::MemberIndexByNumber[At(a)];
  if (row < 1 || row > ModelHeader.FrameMemberCount) return 0;
  const int32_t i = NodeRowOf(model::MemberNodeI[At(row)]);
  const int32_t j = NodeRowOf(model::MemberNodeJ[At(row)]);
  return i != 0 && j != 0 ? NodeRowDistance(i, j) : 0;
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
  msgTable.DblClick = [this] { MSFlexGridEdit(msgTable, txtEdit, 32); };
  msgTable.GotFocus = [this] { msgTable_GotFocus(); };
  msgTable.Scroll = [this] {
    if (txtEdit.Visible()) GridFocus();
  };
  txtEdit.GotFocus = [this] { txtEdit.SetText(vb::Trim(txtEdit.Text())); };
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
    msgTable.SetColWidth(c, static_cast<float>(vb::RoundHalfEven(shares[At(c)] * msgTable.Width())));
    msgTable.SetColAlignment(c, forms::flexAlignLeftBottom);
  }
}

void FrmMemberDivide::LengthsFill() {
  const double length = FrameMemberLength(static_cast<int64_t>(vb::RoundHalfEven(Number(txtMemberNo.Text()))));
  for (int r = 1; r < msgTable.Rows(); ++r)
    msgTable.SetTextMatrix(r, LengthCol, vb::CStr(Cell(msgTable, r, RatioCol) * length));
  lblL.SetCaption(model::FormatRight(length, "###0.000"));
}

void FrmMemberDivide::Form_Activate() {
  view::PickHandedBack();
  const auto& sel = model::SelectedElementList;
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
  if (Number(txtMemberNo.Text()) != 0) LengthsFill();
}

void FrmMemberDivide::txtMemberNo_Change() { txtMemberNo.SetText(std::to_string(FirstSelectedNumber())); }

void FrmMemberDivide::txtDivide_Change() {
  const double n = Number(txtDivide.Text());
  if (n > DivideCountMax || n < DivideCountMin) {
    platform::MsgBox(DivideCountMessage);
    txtDivide.SetText(std::to_string(DivideCountMin));
    return;
  }
  if (txtEdit.Visible()) txtEdit.SetVisible(false);
  msgTable.SetFixedRows(1);
  msgTable.SetRows(static_cast<int>(vb::RoundHalfEven(n + 1)));
  const int64_t number = static_cast<int64_t>(vb::RoundHalfEven(Number(txtMemberNo.Text())));
  const double length = number != 0 ? FrameMemberLength(number) : 0;
  for (int r = 1; r < msgTable.Rows(); ++r) {
    msgTable.SetTextMatrix(r, 0, std::to_string(r));
    msgTable.SetTextMatrix(r, RatioCol, model::FormatRight(1.0 / n, EqualPartPattern));
    msgTable.SetTextMatrix(r, LengthCol, number != 0 ? vb::CStr(length / n) : std::string());
  }
}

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

std::string FrmMemberDivide::RatiosRefusal() {
  // A count with a fraction leaves the table a row the parts would not use.
  const double count = Number(txtDivide.Text());
  if (count != std::nearbyint(count) || static_cast<double>(msgTable.Rows() - 1) != count) return DivideCountWholeMessage;
  const bool lengthsDrive = !optPriority[1].Value();
  const double length = FrameMemberLength(static_cast<int64_t>(vb::RoundHalfEven(Number(txtMemberNo.Text()))));
  double sum = 0;
  for (int r = 1; r < msgTable.Rows(); ++r) {
    const double ratio = Cell(msgTable, r, RatioCol);
    if (!(ratio > 0 && ratio < 1))
      return lengthsDrive ? DivideLengthMessage(r, vb::Trim(msgTable.TextMatrix(r, LengthCol)), length)
                          : DivideRatioMessage(r, vb::Trim(msgTable.TextMatrix(r, RatioCol)));
    sum += ratio;
  }
  if (sum > 1.01) return DivideSumHighMessage;
  if (sum < 0.99) return DivideSumLowMessage;
  // The last new node lies at the sum of every ratio but the last.
  const int last = msgTable.Rows() - 1;
  if (last >= 1 && !(sum - Cell(msgTable, last, RatioCol) < 1)) return DividePastJMessage;
  return {};
}

bool FrmMemberDivide::RatioSumAccepted() {
  const std::string refusal = RatiosRefusal();
  if (refusal.empty()) return true;
  platform::MsgBox(refusal);
  return false;
}

void FrmMemberDivide::myDivieMain() {
  const int32_t row = FrameRowOfText(txtMemberNo.Text());
  if (row == 0) return;
  const double count = Number(txtDivide.Text());
  if (count >= DivideCountMin) {
    // Refused before anything changes when the tables or the numbers cannot
    // hold the new nodes and members.
    const auto added = static_cast<int64_t>(vb::RoundHalfEven(count)) - 1;
    if (!BulkAddFits(added, int64_t{model::MaxNodeNumber} + added, added, int64_t{model::MaxMemberNumber} + added))
      return;
    // Every part gets the member's distributed springs: their rows must fit too.
    const int64_t springs = MemberRowsOf(model::DistributedSpringTable, ModelHeader.DistributedSpringCount,
                                         model::FrameMemberTable[At(row)].MemberNo)
                                .size();
    if (springs > 0 && model::CapacityCheck(model::CapacityKind::DistributedSpring,
                                            int64_t{ModelHeader.DistributedSpringCount} + springs * added) !=
                           model::CapacityOk)
      return;
    model::ListAssign(model::SelectedElementList, {row});
    if (const std::optional<view::Device> dev = view::CanvasDevice()) {
      dev->target.SetForeColor(view::ItemColour(view::StyleItem::Fill));
      SelectedMembersRedraw();
      dev->target.SetForeColor(draw::RGB(0, 0, 0));
    }
    const bool divided = MemberDivide();
    view::SelectionClear();
    // A refusal may come after the member was drawn highlighted and new
    // nodes red: the view is drawn again from the model as it now is.
    if (!divided) {
      view::ProjectionRefit = -1;
      view::ViewUpdateKind = view::UpdateKeepScale;
      view::DisplayRangeMode = view::RangeCurrentWindow;
      view::ViewRedraw();
    }
  }
  if (model::ListCount(model::SelectedNodeList) > 0) {
    view::NodeSelectionHighlight();
    model::ModelChanged();
    view::NodeSelectionClear();
  }
}

void FrmMemberDivide::FinishRedraw() {
  view::PickEnd();
  view::ProjectionRefit = -1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

void FrmMemberDivide::Command3_Click() {
  if (!RatioSumAccepted()) return;
  myDivieMain();
  Hide();
  FinishRedraw();
  forms::UnloadForm(*this);
}

void FrmMemberDivide::Command4_Click() {
  if (!RatioSumAccepted()) return;
  myDivieMain();
  Hide();
  view::PickBegin(view::MemberPickBy::MemberDivide);
  PointerSetCode(forms::vbCrosshair);
}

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
  msgTable.SetRowSel(msgTable.Row());
  msgTable.SetColSel(msgTable.Col());
}

void FrmMemberDivide::MSFlexGridEdit(forms::FlexGrid& grid, forms::TextBox& editor, int k) {
  if ((k >= 0 && k <= 8) || (k >= 10 && k <= 12) || (k >= 14 && k <= 31)) return;
  if (k == 9 || k == 13) {
    if (grid.Col() + 1 < grid.Cols()) {
      grid.SetCol(grid.Col() + 1);
    } else if (grid.Row() + 1 < grid.Rows()) {
      grid.SetRow(grid.Row() + 1);
      grid.SetCol(grid.FixedCols());
    }
    return;
  }
  if (k == 32) {
    editor.SetText(grid.Text());
    editor.SetSelStart(0);
  } else {
    editor.SetText(forms::KeyCharacterText(k));
    editor.SetSelStart(1);
  }
  const float h = grid.CellHeight();
  editor.Move(grid.Left() + grid.CellLeft(), grid.Top() + grid.CellTop() + 0.1f * h, grid.CellWidth(), 0.6f * h);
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
      if (!editor.Visible()) MSFlexGridEdit(grid, editor, 9);
      break;
    case 27:
      editor.SetVisible(false);
      gridFocus();
      break;
    case 38:
      gridFocus();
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
  if (!txtEdit.Visible()) return;
  msgTable.SetText(txtEdit.Text());
  txtEdit.SetVisible(false);
  myDivide();
}

// ---------------------------------------------------------------- division

bool MemberDivide() {
  FrmMemberDivide& d = frmMemberDivide();
  const int32_t m = FrameRowOfText(d.txtMemberNo.Text());
  const auto n = static_cast<int32_t>(std::min<double>(vb::RoundHalfEven(Number(d.txtDivide.Text())), DivideCountMax));
  if (m == 0 || n < DivideCountMin) return false;
  // Only a table that makes parts from I to J in order divides: the model is
  // not touched for any other (the finishing check has said why).
  if (!d.RatiosRefusal().empty()) return false;
  const int32_t nodeI = model::MemberNodeI[At(m)], nodeJ = model::MemberNodeJ[At(m)];
  const int32_t rowI = NodeRowOf(nodeI), rowJ = NodeRowOf(nodeJ);
  if (rowI == 0 || rowJ == 0) return false;
  const double xi = model::NodeX[At(rowI)], yi = model::NodeY[At(rowI)], zi = model::NodeZ[At(rowI)];
  const double dx = model::NodeX[At(rowJ)] - xi, dy = model::NodeY[At(rowJ)] - yi, dz = model::NodeZ[At(rowJ)] - zi;
  // Every new node's place is one a node can keep (the span between far
  // nodes can pass the largest Double), or the member is not divided.
  {
    double c = 0;
    for (int32_t k = 1; k <= n - 1; ++k) {
      c += Cell(d.msgTable, k, RatioCol);
      if (!model::NodeCoordinatesHeld(xi + c * dx, yi + c * dy, zi + c * dz)) {
        platform::MsgBox(std::string(model::NodeCoordinatesOverflowMessage));
        return false;
      }
    }
  }

  // An end spring given as a multiple of EI/L stays as stiff as it was on
  // the part that ends there: its part takes a spring type whose constant
  // gives that stiffness on the part's length.
  EndSpringsForLength endSprings;
  std::array<int16_t, 3> iCodes{}, jCodes{};
  {
    const model::FrameMemberRecord& rec = model::FrameMemberTable[At(m)];
    const SpringLengths was = SpringLengthsOf(m);
    const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
    const std::string name = "部材 " + std::to_string(rec.MemberNo);
    for (std::size_t k = 0; k < 3; ++k) {
      iCodes[k] = rec.EndCode[1 + k];
      jCodes[k] = rec.EndCode[4 + k];
    }
    iCodes = endSprings.Codes(iCodes, was, SpringLengthsOf(Cell(d.msgTable, 1, RatioCol) * length), name + " の I 端");
    jCodes = endSprings.Codes(jCodes, was, SpringLengthsOf(Cell(d.msgTable, n, RatioCol) * length), name + " の J 端");
    if (!endSprings.Unkept().empty() &&
        platform::MsgBox(endSprings.UnkeptQuestion("分割"), platform::vbYesNo) != platform::vbYes)
      return false;
  }

  // Every part after the first is added as a typed member with the divided
  // member's section, axis and drawing entries, rigid ends and no rigid zone;
  // the design texts are set on each part once it is stored, as the
  // member-wide texts already stand on the divided member.
  MemberEntries part;
  {
    const model::FrameMemberRecord& rec = model::FrameMemberTable[At(m)];
    part.section = vb::Trim(rec.SectionName);
    part.axisMethod = std::to_string(rec.AxisMethod);
    part.axisP1 = vb::Trim(rec.AxisP1Text);
    part.axisP2 = vb::Trim(rec.AxisP2Text);
    part.axisP3 = vb::Trim(rec.AxisP3Text);
    part.drawI = vb::Trim(rec.DrawIText);
    part.drawJ = vb::Trim(rec.DrawJText);
  }

  // A node refused part way (the user keeps a place apart from the node
  // standing there) takes back the nodes added before it and the selection:
  // the member stays whole, no stray node is left and the model is unchanged.
  // So does a refusal of the parts' entries, asked once here before the
  // member is touched (a symbol no section has: its row is added now, so
  // that no part can be refused once the member is cut).
  std::vector<int32_t> chain(At(n) + 2, 0);
  std::vector<int32_t> newRows;
  bool placed = true;
  {
    NodeAddsFrame adds;
    chain[1] = nodeI;
    model::ListAssign(model::SelectedNodeList, {nodeI});
    view::ViewAnglesSet();
    double c = 0;
    // The new nodes join no group, even numbered inside a range's span.
    model::SameMoveGroupsKeep groups;
    for (int32_t k = 1; k <= n - 1 && placed; ++k) {
      c += Cell(d.msgTable, k, RatioCol);
      const int32_t added = NodeAddAt(xi + c * dx, yi + c * dy, zi + c * dz, PlaceDigits::Significant);
      if (added == 0) {
        placed = false;
        break;
      }
      view::NewNodeDraw();
      chain[At(k + 1)] = added;
      newRows.push_back(ModelHeader.NodeCount);
    }
    groups.Restore();
    if (placed) {
      MemberEntries probe = part;
      probe.nodeI = std::to_string(nodeI);
      probe.nodeJ = std::to_string(nodeJ);
      MemberEntriesRead read;
      placed = MemberEntriesChecked(probe, MemberEntriesUse::Adding, read);
      if (placed) model::SectionRowFindOrAppend(read.symbol);
    }
    if (placed) adds.Keep();
  }
  if (!placed) return false;
  chain[At(n + 1)] = nodeJ;
  model::ListAssign(model::SelectedNodeList, std::vector<int32_t>(chain.begin() + 1, chain.end()));
  // The end nodes are displayed already (the member was picked in the view).
  DisplayedNodesInsert(newRows);

  // Member loads, fixed-end terms, stress points and the rigid zone are laid
  // out along the whole span: none stays on a part, and the user is told
  // which went. Distributed springs are per unit length: every part keeps them.
  model::ListAssign(model::SelectedElementList, {m});
  SpanDataRemoved removed;
  const int32_t memberLoadsBefore = ModelHeader.MemberLoadTotal, cmqBefore = ModelHeader.CmqLoadTotal;
  const int32_t pointsBefore = ModelHeader.StressPointCount;
  MemberLoadsDelete();
  model::MemberCmqLoadsDelete();
  MemberStressPointsDelete();
  removed.memberLoads = ModelHeader.MemberLoadTotal != memberLoadsBefore;
  removed.cmqLoads = ModelHeader.CmqLoadTotal != cmqBefore;
  removed.stressPoints = ModelHeader.StressPointCount != pointsBefore;
  removed.rigidZone = model::FrameMemberTable[At(m)].RigidZoneNo != 0;
  const std::vector<model::DistributedSpringRecord> springs = MemberRowsOf(
      model::DistributedSpringTable, ModelHeader.DistributedSpringCount, model::FrameMemberTable[At(m)].MemberNo);

  // The divided member becomes the first part.
  endSprings.Commit();
  model::FrameMemberRecord& divided = model::FrameMemberTable[At(m)];
  for (int k = 0; k < 3; ++k) {
    divided.EndCode[At(1 + k)] = iCodes[At(k)];
    divided.EndCode[At(4 + k)] = 0;
  }
  const PartDesign design = DesignSplit(divided);
  model::MemberNodeJ[At(m)] = chain[2];
  divided.RigidZoneNo = 0;
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (dev) {
    view::ElementHighlight(dev, m);
    SelectedMembersRedraw();
  }

  const std::string sectionName = divided.SectionName;

  int32_t lastPart = 0;
  for (int32_t k = 2; k <= n; ++k) {
    if (MemberAddBetween(chain[At(k)], chain[At(k + 1)], part) == 0) break;
    lastPart = ModelHeader.FrameMemberCount;
    model::FrameMemberTable[At(lastPart)].SectionName = sectionName;
    DesignGive(model::FrameMemberTable[At(lastPart)], design.inner);
    // Room was checked before the division began.
    for (model::DistributedSpringRecord spring : springs) {
      if (model::CapacityCheck(model::CapacityKind::DistributedSpring, int64_t{ModelHeader.DistributedSpringCount} + 1) !=
          model::CapacityOk)
        break;
      spring.MemberNo = model::FrameMemberTable[At(lastPart)].MemberNo;
      model::DistributedSpringTable[At(++ModelHeader.DistributedSpringCount)] = std::move(spring);
    }
    model::ListPush(model::DisplayedElementList, lastPart);
    if (dev) {
      view::ElementHighlight(dev, lastPart);
      view::ElementDraw(*dev, lastPart);
    }
  }
  // Only the part that ends at the J node keeps the J end's conditions and
  // design texts.
  if (lastPart != 0) {
    for (int k = 0; k < 3; ++k) model::FrameMemberTable[At(lastPart)].EndCode[At(4 + k)] = jCodes[At(k)];
    DesignGive(model::FrameMemberTable[At(lastPart)], design.last);
  }

  model::ModelExtentSet();
  model::MemberTableReindex();

  view::ProjectionRefit = -1;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  const std::string notice = DivisionNotice(removed, !springs.empty());
  if (!notice.empty()) platform::MsgBox(notice);
  return true;
}

}  // namespace zelk::edit
