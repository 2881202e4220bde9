/*
 * Runs the wall element dialog for adding walls and for modifying a selected one, with
 * view::ElementDialogMode choosing the branch. The four corner boxes decide whether there is
 * anything to do: without all four numbers no wall is added or changed. EntriesOf packs the boxes
 * for WallEntriesAdd or WallEntriesModify, and refusals come back through a WallEntry and
 * model::OperationCancelled. The meaning of the four parameter boxes follows the chosen method, so
 * each method change has to go with optk_Click to keep the captions right. AddModeSet and
 * myEndRoutine switch the dialog between its adding and modifying states.
 */
#include "edit/FrmWallElementInf.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "edit/EditHooks.h"
#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/LineElementDialog.h"
#include "edit/WallEntries.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/SectionLinks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NumberEntry.h"
#include "model/RecordFields.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmWallElementInf> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The four corners read; false when one holds no number.
bool CornersRead(const FrmWallElementInf& f, std::array<int64_t, 5>& corners) {
  // Corners are counted from 1 as in the controls, and element 0 stays unused, which is why the
  // test starts at begin() + 1. Corners 12, 13, 0, 15 give false.
  for (int c = 1; c <= 4; ++c) corners[At(c)] = WholeNumber(f.txtNo[c].Text());
  return std::all_of(corners.begin() + 1, corners.end(), [](int64_t v) { return v != 0; });
}

WallMethod MethodChosen(const FrmWallElementInf& f) {
  if (f.optk[1].Value()) return WallMethod::Section;
  if (f.optk[2].Value()) return WallMethod::Direct;
  // Thickness is also the answer when no option is chosen.
  return WallMethod::Thickness;
}

// The dialog's entries, read once for the add and the modify.
WallEntries EntriesOf(const FrmWallElementInf& f) {
  WallEntries e;
  e.number = f.txtmNo.Text();
  // The boxes count corners from 1 and WallEntries from 0, so box 1 goes to element 0.
  for (int c = 1; c <= 4; ++c) e.corners[At(c - 1)] = f.txtNo[c].Text();
  e.material = f.txtMAT.Text();
  e.method = MethodChosen(f);
  const std::array<const forms::TextBox*, 4> texts{&f.txtP1, &f.txtP2, &f.txtP3, &f.txtP4};
  for (std::size_t k = 0; k < texts.size(); ++k) e.parameters[k] = texts[k]->Text();
  return e;
}

// A refused parameter's box takes the focus.
void RefusedEntryFocus(FrmWallElementInf& f, WallEntry refused) {
  // A refusal that concerns none of the four parameters moves no focus.
  forms::TextBox* box = refused == WallEntry::P1   ? &f.txtP1
                        : refused == WallEntry::P2 ? &f.txtP2
                        : refused == WallEntry::P3 ? &f.txtP3
                        : refused == WallEntry::P4 ? &f.txtP4
                                                   : nullptr;
  if (box) box->SetFocus();
}

}  // namespace

FrmWallElementInf& frmWallElementInf() { return slot(); }
bool frmWallElementInfLoaded() { return slot.IsLoaded(); }

FrmWallElementInf::FrmWallElementInf() : Form("frmWallElementInf") {
  SetCaption("壁エレメント部材情報修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5280, 4380);
  const auto place = [](forms::Control& c, float left, float top, float width, float height) {
    c.Move(left, top, width, height);
  };
  constexpr float boxHeight = 270;
  const auto row = [](int k) { return 60 + 300 * static_cast<float>(k); };
  lblmNo.SetCaption("部材番号");
  place(lblmNo, 60, row(0) + 30, 1080, 240);
  place(txtmNo, 1140, row(0), 900, boxHeight);
  lblMAT.SetCaption("材料番号");
  place(lblMAT, 2400, row(0) + 30, 1080, 240);
  place(txtMAT, 3480, row(0), 900, boxHeight);
  for (int c = 1; c <= 4; ++c) {
    forms::Label& name = lblNo.Add(*this, "lblNo", c);
    name.SetCaption(WallCornerNames[At(c - 1)]);
    place(name, 60, row(c) + 60 + 30, 1080, 240);
    place(txtNo.Add(*this, "txtNo", c), 1140, row(c) + 60, 900, boxHeight);
  }
  // The corner sketch: 3 4 above, 1 2 below.
  static constexpr float sketchX[] = {0, 2520, 3960, 2520, 3960};
  // Element 0 of both tables is filler, so that they can be indexed by corner number.
  static constexpr float sketchY[] = {0, 1320, 1320, 480, 480};
  for (int c = 1; c <= 4; ++c) {
    forms::Label& corner = lblCorner.Add(*this, "lblCorner", c);
    corner.SetCaption(std::to_string(c));
    place(corner, sketchX[c], sketchY[c], 240, 240);
  }
  fraMethod.SetCaption("指定方法");
  place(fraMethod, 60, row(5) + 120, 5160, 540);
  static constexpr const char* methods[] = {"壁厚", "断面記号", "直接入力"};
  for (int k = 0; k <= 2; ++k) {
    // The options belong to the frame, so their positions are relative to it. The third one starts
    // at 120 + 3360 = 3480 and ends at 5040, inside the frame's 5160.
    forms::OptionButton& option = optk.Add(*this, "optk", k, &fraMethod);
    option.SetCaption(methods[k]);
    place(option, 120 + 1680 * static_cast<float>(k), 210, 1560, 270);
    // The index is captured by value, because the loop variable is gone by the time the option is
    // clicked.
    option.Click = [this, k] { optk_Click(k); };
  }
  const std::array<std::pair<forms::Label*, forms::TextBox*>, 4> properties{
      {{&lblP1, &txtP1}, {&lblP2, &txtP2}, {&lblP3, &txtP3}, {&lblP4, &txtP4}}};
  for (std::size_t k = 0; k < properties.size(); ++k) {
    // The boxes start at 2160 + 120 = 2280, below the frame that ends at 2220. The fourth ends at
    // 3180 + 270 = 3450, and the buttons follow at 3600.
    const float top = row(7) + 120 + 300 * static_cast<float>(k);
    place(*properties[k].first, 60, top + 30, 2400, 240);
    place(*properties[k].second, 2520, top, 1500, boxHeight);
    properties[k].second->SetMaxLength(12);
  }
  const float buttons = row(11) + 240;
  Command3.SetCaption("部材追加");
  place(Command3, 60, buttons, 1260, 360);
  Command4.SetCaption("４節点指示＆追加");
  place(Command4, 1350, buttons, 1860, 360);
  Command1.SetCaption("修正＆終了");
  place(Command1, 60, buttons + 420, 2520, 360);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  place(Command2, 2640, buttons + 420, 2580, 360);

  for (forms::TextBox* box : {&txtmNo, &txtMAT}) box->SetText("0");
  for (int c = 1; c <= 4; ++c) txtNo[c].SetText("0");
  for (forms::TextBox* box : {&txtmNo, &txtMAT, &txtP1, &txtP2, &txtP3, &txtP4}) SelectAllOnFocus(*box);
  for (int c = 1; c <= 4; ++c) SelectAllOnFocus(txtNo[c]);
  optk[0].SetValue(true);
  // Called directly so that the captions are set whether or not setting the option's value raises
  // its Click.
  optk_Click(0);
  // The dialog starts in its modifying state, and AddModeSet turns the two add buttons on.
  Command3.SetEnabled(false);
  Command4.SetEnabled(false);
  CloseBoxButton = &Command2;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  SetKeyPreview(true);
  KeyDown = [this](int& keyCode, int shift) { Form_KeyDown(keyCode, shift); };
}

void FrmWallElementInf::Form_KeyDown(int& keyCode, int) {
  if (keyCode == 112 && EditWindow.HelpPageOpen) EditWindow.HelpPageOpen("Z75-05-12.mht");
}

void FrmWallElementInf::optk_Click(int index) {
  // Direct entry takes three section properties, so the fourth caption is blank. The other two
  // methods differ only in the first parameter and share the three reduction factors.
  if (index == 2) {
    lblP1.SetCaption("せん断変形用断面積");
    lblP2.SetCaption("軸変形用断面積");
    lblP3.SetCaption("断面２次モーメント");
    lblP4.SetCaption("");
    return;
  }
  lblP1.SetCaption(index == 0 ? "壁厚" : "断面記号");
  lblP2.SetCaption("せん断剛性低下係数");
  lblP3.SetCaption("軸剛性低下係数");
  lblP4.SetCaption("曲げ剛性低下係数");
}

void FrmWallElementInf::Form_Activate() {
  if (view::ElementDialogMode == view::ElementStep::Adding) {
    view::PickHandedBack();
    // The answer is taken before the boxes are refilled and used after it. Zeroing the corners
    // last means WallDialogFill cannot put any back after walls were added by clicks.
    const bool clicked = ClickedAddsAcknowledge();
    NextWallNoSet();
    WallDialogFill();
    if (clicked)
      for (int c = 1; c <= 4; ++c) txtNo[c].SetText("0");
  } else {
    // When modifying, the entries are loaded from the wall numbered in txtmNo.
    WallDialogFill();
    if (view::MouseMode == view::Mouse::ElementPick) view::PickHandedBack();
  }
  // Analysis option mode allows no modifying. Command2_Click enables the button again under the
  // same test.
  if (view::AnalysisOptionMode(view::ProgramModeNow())) Command1.SetEnabled(false);
  platform::DoEvents();
}

void FrmWallElementInf::myInputCheck() {
  // The parameters are tested for commas but not as numbers here, since the first one holds a
  // section symbol under the "断面記号" method.
  std::vector<const forms::TextBox*> boxes{&txtmNo};
  for (int c = 1; c <= 4; ++c) boxes.push_back(&txtNo[c]);
  for (const forms::TextBox* box : {&txtMAT, &txtP1, &txtP2, &txtP3, &txtP4}) boxes.push_back(box);
  EntriesCommaCheck(boxes);
  if (model::OperationCancelled == 1) return;
  // Numbers that name a wall, a corner node or a material are typed whole.
  std::vector<NumberBox> keys{{&txtmNo, model::IntegerNumber, 0}};
  for (int c = 1; c <= 4; ++c) keys.push_back({&txtNo[c], model::IntegerNumber, 0});
  keys.push_back({&txtMAT, model::IntegerNumber, 0});
  EntriesNumberCheck(keys);
}

void FrmWallElementInf::EntriesEnable(bool enabled) {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtmNo, &txtMAT, &optk[0], &optk[1], &optk[2],
                                                                  &txtP1, &txtP2, &txtP3, &txtP4})
    c->SetEnabled(enabled);
  for (int c = 1; c <= 4; ++c) txtNo[c].SetEnabled(enabled);
}

void FrmWallElementInf::myEnabledTrue() {
  EntriesEnable(true);
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
}

void FrmWallElementInf::myMemberAdd() {
  std::array<int64_t, 5> corners{};
  // A corner without a number adds nothing and is no refusal.
  if (!CornersRead(*this, corners)) {
    // Clearing the flag lets the caller tell "nothing to add" from a refusal. A caller that must
    // know whether a wall was added has to check the corners itself, as Command3_Click does.
    model::OperationCancelled = 0;
    return;
  }
  WallAdd();
  if (model::OperationCancelled == 1) return;
  // Drawn before the commit, while the wall just appended is known to be the last row.
  NewWallDraw();
  AddedElementsCommit();
}

// Takes back what AddModeSet changed in the title, the first button and the two add buttons. It
// does not enable the entries, so PickEscaped calls myEnabledTrue as well.
void FrmWallElementInf::myEndRoutine() {
  txtmNo.SetText("0");
  ElementDialogAtRest();
  SetCaption("壁エレメント部材情報修正");
  Command1.SetEnabled(true);
  Command1.SetCaption("修正＆終了");
  Command3.SetEnabled(false);
  Command4.SetEnabled(false);
}

void FrmWallElementInf::AddModeSet() {
  if (EditWindow.WorkLabelSet) EditWindow.WorkLabelSet("壁ｴﾚﾒﾝﾄ追加");
  SetCaption("壁エレメント部材追加");
  Command1.SetCaption("追加＆終了");
  Command3.SetCaption("部材追加");
  Command3.SetEnabled(true);
  Command4.SetEnabled(true);
  // A new wall starts with a proposed material, while its corners and parameters start blank or
  // zero.
  txtMAT.SetText(std::to_string(WallMaterialProposed()));
  for (int c = 1; c <= 4; ++c) txtNo[c].SetText("0");
  optk[0].SetValue(true);
  optk_Click(0);
  for (forms::TextBox* box : {&txtP1, &txtP2, &txtP3, &txtP4}) box->SetText("");
  model::ListClear(model::SelectedElementList);
  // Form_Activate reads this mode to decide between proposing a new number and loading an existing
  // wall, so it has to be set before the dialog is activated.
  view::ElementDialogMode = view::ElementStep::Adding;
}

void FrmWallElementInf::PickEscaped() {
  // Esc counts only for this dialog's corner pick and only while the dialog is hidden for it.
  if (!view::PickAskedBy(view::CornerPickBy::WallInfo) || Visible()) return;
  // Walls added by clicks stay in the model, so they stay in view.
  AddedElementsKeepShown();
  myEnabledTrue();
  myEndRoutine();
}

void FrmWallElementInf::Command1_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  std::array<int64_t, 5> corners{};
  // The corners are read once for both branches. In modifying, an incomplete set skips the change
  // and goes straight to closing.
  const bool cornersTyped = CornersRead(*this, corners);
  if (view::ElementDialogMode == view::ElementStep::Adding) {
    view::SelectionHighlight();
    if (!TypedElementAdded(*this, cornersTyped)) return;
    myEnabledTrue();
    view::NodeSelectionClear();
  } else if (cornersTyped) {
    model::OperationCancelled = 0;
    WallModify();
    // A refusal returns before the highlight and before the dialog is closed, so the entries stay
    // open for correction.
    if (ModifyRefused()) return;
    view::SelectionHighlight();
  }
  ElementDialogDone(*this);
}

void FrmWallElementInf::Command2_Click() {
  if (view::AnalysisOptionMode(view::ProgramModeNow())) Command1.SetEnabled(true);
  // The entries come back before the walls added by clicks go.
  const bool redraw = ElementDialogCancel(*this, [this] {
    myEnabledTrue();
    return AddsCancel();
  });
  // The redraw waits until the cancel has finished, so walls removed by it are gone from the model
  // by then.
  if (redraw) WindowRedraw();
}

void FrmWallElementInf::Command3_Click() {
  myInputCheck();
  if (model::OperationCancelled == 1) return;
  view::SelectionHighlight();
  std::array<int64_t, 5> corners{};
  // A wall is added only with four corner numbers and an empty selection. Otherwise the press just
  // enables the entries and redraws.
  if (CornersRead(*this, corners) && model::ListCount(model::SelectedElementList) == 0) {
    myMemberAdd();
    if (model::OperationCancelled == 1) return;
    view::PickedElementNumber = 0;
    view::NodeSelectionClear();
    // The highest numbers are brought up to date first, because NextWallNoSet proposes
    // MaxWallNumber + 1.
    model::MaxMemberNoSet();
    NextWallNoSet();
    // The material and parameters stay, so the next wall needs only its corners typed.
    for (int c = 1; c <= 4; ++c) txtNo[c].SetText("0");
  }
  myEnabledTrue();
  view::ProjectionRefit = -1;
  WindowRedraw();
}

void FrmWallElementInf::Command4_Click() { ClickAddsBegin(*this, view::CornerPickBy::WallInfo); }

void WallAdd() {
  FrmWallElementInf& f = frmWallElementInf();
  WallEntry refused = WallEntry::None;
  // The refused entry is looked at only when the add fails, and after a success the focus is left
  // alone.
  if (!WallEntriesAdd(EntriesOf(f), &refused)) RefusedEntryFocus(f, refused);
}

void NewWallDraw() {
  FrmWallElementInf& f = frmWallElementInf();
  std::array<int64_t, 5> corners{};
  if (!CornersRead(f, corners)) return;
  const int32_t r = ModelHeader.WallCount;
  const std::optional<view::Device> dev = view::CanvasDevice();
  // The checks down to the corner loop all come before the font, fill and colour are changed, so
  // an early return leaves no drawing state behind.
  if (r < 1 || !dev) return;
  for (int c = 1; c <= 4; ++c) {
    const int32_t row = NodeRowOf(model::WallTable[At(r)].WallNode[At(c)]);
    // A corner needs a node row, and that row needs an entry among the screen positions, or the
    // wall is not drawn.
    if (row == 0 || At(row) >= view::NodeScreenX.size()) return;
  }
  view::DrawFontSelect(*dev, 0);
  dev->target.SetFillStyle(draw::FillSolid);
  dev->target.SetForeColor(draw::RGB(255, 0, 0));
  // This position is shared with the rest of the view, so it is kept, set to 1 for this single
  // wall, and put back after the drawing.
  const int32_t keptPosition = view::ViewItemListPosition;
  view::ViewItemListPosition = 1;
  view::WallDraw(*dev, model::WallId(r), view::ViewItem, std::to_string(model::WallTable[At(r)].WallNo));
  view::ViewItemListPosition = keptPosition;
  view::DrawFontRestore();
  // Fill and colour return to the normal drawing state, otherwise later drawing would go on filled
  // and in red.
  dev->target.SetFillStyle(draw::FillTransparent);
  dev->target.SetForeColor(view::ItemColour(view::StyleItem::Foreground));
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
}

// Widened to 64 bits before adding 1, so the largest 32-bit number does not overflow.
void NextWallNoSet() { frmWallElementInf().txtmNo.SetText(std::to_string(int64_t{model::MaxWallNumber} + 1)); }

void WallDialogFill() {
  FrmWallElementInf& f = frmWallElementInf();
  const int64_t n = std::abs(WholeNumber(f.txtmNo.Text()));
  // Index 0 stands for no wall, and so does a number outside the permitted range. The boxes then
  // keep their texts and only the refresh below runs.
  const int32_t r = model::UserNumberInRange(n) ? model::WallIndexByNumber[At(n)] : 0;
  if (r >= 1 && r <= ModelHeader.WallCount) {
    model::WallRecord& w = model::WallTable[At(r)];
    // Corners 1 and 4 lie diagonally opposite in the dialog's sketch, so these two stand in for
    // the whole wall in the display test.
    if (ElementEndsDisplayed(w.WallNode[1], w.WallNode[4])) {
      for (int c = 1; c <= 4; ++c) f.txtNo[c].SetText(std::to_string(w.WallNode[At(c)]));
      f.txtMAT.SetText(std::to_string(w.MaterialNo));
      // A stored method outside 0 to 2 is shown as 0, so a 3 appears as "壁厚". The record itself is
      // not changed.
      const int method = w.WallMethod >= 0 && w.WallMethod <= 2 ? w.WallMethod : 0;
      f.optk[method].SetValue(true);
      f.optk_Click(method);
      const std::array<forms::TextBox*, 4> texts{&f.txtP1, &f.txtP2, &f.txtP3, &f.txtP4};
      for (int k = 1; k <= 4; ++k) {
        // The trimmed text is stored back into the record, so filling the dialog may alter the
        // model's texts.
        w.WallPText[At(k)] = vb::Trim(w.WallPText[At(k)]);
        texts[At(k - 1)]->SetText(w.WallPText[At(k)]);
      }
    }
  }
  f.Refresh();
}

void WallModify() {
  FrmWallElementInf& f = frmWallElementInf();
  const auto& sel = model::SelectedElementList;
  // Turns the first selected identifier into a wall row. With nothing selected, 0 is used in its
  // place.
  const int32_t r = (model::ListCount(sel) >= 1 ? sel[1] : 0) - model::WallIdBase;
  WallEntry refused = WallEntry::None;
  if (WallEntriesModify(r, EntriesOf(f), &refused)) return;
  // The number box goes back to the wall's stored number. RefusedEntryFocus then does nothing for
  // this refusal, as it covers the parameters alone.
  if (refused == WallEntry::Number) f.txtmNo.SetText(std::to_string(model::WallTable[At(r)].WallNo));
  RefusedEntryFocus(f, refused);
}

}  // namespace zelk::edit
