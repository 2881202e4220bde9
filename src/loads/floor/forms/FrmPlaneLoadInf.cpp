/*
 * Handles the entry of one floor load: adding it from typed or picked corners, modifying it, or
 * copying the settings of another load picked as a reference. Entry gathers the control contents,
 * PlaneLoadAdd and PlaneLoadModify pass them on to be stored, and both report through
 * model::OperationCancelled, 0 for written and 1 for refused. ElementDialogMode separates adding
 * from modifying, and a negative PickedElementNumber marks the return from a reference pick;
 * Form_Activate chooses its path from these two. Every way of closing runs myEndRoutine, which
 * resets that shared state.
 */
#include "loads/floor/forms/FrmPlaneLoadInf.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>

#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneLoadDelete.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Help.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/PlaneLoadPick.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmPlaneLoadInf> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The leading number of a box's text, rounded halves to even (held within
// ±10^15 so that any text can be read).
int64_t WholeOf(const std::string& text) {
  // Wide digits are narrowed first, and Val stops at the first character that is not part of a
  // number: "12a" gives 12 and an empty box gives 0. Halves go to the even neighbour, so 2.5 gives
  // 2 and 3.5 gives 4.
  const double v = vb::RoundHalfEven(vb::Val(vb::Narrow(text)));
  constexpr int64_t bound = 1000000000000000LL;
  // Converting a double outside the int64 range is undefined, hence the limit before the cast. The
  // negated comparison also catches a NaN, which ends up as +bound.
  if (!(std::abs(v) < 1e15)) return v < 0 ? -bound : bound;
  return static_cast<int64_t>(v);
}

// Element 0 is a null filler, so that the index equals the corner number and matches PanelNode;
// loops over the result must start at 1.
std::array<forms::TextBox*, 5> CornerBoxes(FrmPlaneLoadInf& f) {
  return {nullptr, &f.txtN1, &f.txtN2, &f.txtN3, &f.txtN4};
}

// N4 is not tested, since a load on three nodes leaves it at 0.
bool FirstCornersGiven(const FrmPlaneLoadInf& f) {
  return WholeOf(f.txtN1.Text()) != 0 && WholeOf(f.txtN2.Text()) != 0 && WholeOf(f.txtN3.Text()) != 0;
}

void CornersZero(FrmPlaneLoadInf& f) {
  for (forms::TextBox* box : {&f.txtN1, &f.txtN2, &f.txtN3, &f.txtN4}) box->SetText("0");
}

void Pointer(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

// The selection outlined on the canvas in `colour`.
void SelectionOutline(draw::Colour colour) {
  // Does nothing without a canvas. The foreground colour stays at the given colour afterwards.
  if (const std::optional<view::Device> dev = view::CanvasDevice()) {
    dev->target.SetForeColor(colour);
    view::PlaneLoadHighlight(*dev, 0);
  }
}

void CanvasRefresh() {
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
}

// Chooses the first item whose trimmed text is `symbol`; the last item when none is.
void SymbolChoose(forms::ComboBox& combo, const std::string& symbol) {
  // Both sides are trimmed, so padding in a stored symbol does not prevent a match. If a symbol
  // occurs twice, the first item is taken.
  const std::string wanted = vb::Trim(symbol);
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::Trim(combo.List(i)) == wanted) {
      combo.SetListIndex(i);
      return;
    }
  if (combo.ListCount() > 0) combo.SetListIndex(combo.ListCount() - 1);
}

void SelectAllOnFocus(forms::TextBox& box) {
  // The handler refers to the box that stores it, so the reference cannot outlive its target.
  box.GotFocus = [&box] {
    box.SetSelStart(0);
    box.SetSelLength(static_cast<int>(box.Text().size()));
  };
}

}  // namespace

FrmPlaneLoadInf& frmPlaneLoadInf() { return slot(); }
bool frmPlaneLoadInfLoaded() { return slot.IsLoaded(); }

FrmPlaneLoadInf::FrmPlaneLoadInf() : Form("frmPlaneLoadInf") {
  SetCaption("面荷重入力");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7080, 5280);
  // F1 anywhere in the dialog opens the page of the floor-load input.
  SetKeyPreview(true);
  KeyDown = [](int& keyCode, int) { platform::HelpKeyDown(keyCode, "\\L75-03.mht"); };
  constexpr float labelLeft = 120, boxLeft = 1920, boxHeight = 300;
  // Top of the k-th input line: row(3) is 120 + 390 * 3 = 1290, shared by the division box and its
  // spin button. Labels sit 45 lower because they are less tall than the boxes.
  const auto row = [](int k) { return 120 + 390 * static_cast<float>(k); };
  const std::array<std::pair<forms::Label*, const char*>, 6> labels{{{&Label1, "面荷重番号"},
                                                                     {&Label2, "荷重伝達形式"},
                                                                     {&Label3, "面分割方向"},
                                                                     {&Label4, "面分割数"},
                                                                     {&Label5, "面単位荷重記号"},
                                                                     {&Label6, "小梁単位荷重記号"}}};
  for (std::size_t k = 0; k < labels.size(); ++k) {
    labels[k].first->SetCaption(labels[k].second);
    labels[k].first->Move(labelLeft, row(static_cast<int>(k)) + 45, 1800, 240);
  }
  txtNo.Move(boxLeft, row(0), 1080, boxHeight);
  cmbDrv.Move(boxLeft, row(1), 1440, boxHeight);
  cmbDir.Move(boxLeft, row(2), 1440, boxHeight);
  txtnDiv.Move(boxLeft, row(3), 600, boxHeight);
  UpDown1.Move(boxLeft + 600, row(3), 255, boxHeight);
  cmbstrUL.Move(boxLeft, row(4), 1440, boxHeight);
  cmbstrULB.Move(boxLeft, row(5), 1440, boxHeight);
  for (forms::ComboBox* combo : {&cmbDrv, &cmbDir, &cmbstrUL, &cmbstrULB}) combo->SetStyle(forms::vbComboDropdownList);
  UpDown1.SetMin(1);
  UpDown1.SetMax(4);
  // The buddy ties the spin button to the division box, and its limits of 1 and 4 are the range
  // PlaneLoadDialogFill accepts. Both start at 1 to agree from the beginning.
  UpDown1.SetBuddy(&txtnDiv);
  UpDown1.SetValue(1);
  txtnDiv.SetText("1");

  Frame1.SetCaption("指示節点数");
  Frame1.Move(labelLeft, row(6), 3300, 600);
  static constexpr const char* counts[] = {"３節点", "４節点"};
  for (int k = 0; k <= 1; ++k) {
    forms::OptionButton& option = optnNode.Add(*this, "optnNode", k, &Frame1);
    option.SetCaption(counts[k]);
    option.Move(180 + 1560 * static_cast<float>(k), 240, 1320, 270);
  }
  optnNode[1].SetValue(true);

  // Corner boxes beside the sketch: N4 N3 above, N1 N2 below.
  const std::array<std::tuple<forms::Label*, forms::TextBox*, const char*, float, float>, 4> corners{{
      {&lblN4, &txtN4, "N4", 3720, 120},
      {&lblN3, &txtN3, "N3", 5520, 120},
      {&lblN1, &txtN1, "N1", 3720, 2640},
      {&lblN2, &txtN2, "N2", 5520, 2640},
  }};
  for (const auto& [label, box, caption, left, top] : corners) {
    label->SetCaption(caption);
    label->Move(left, top + 45, 360, 240);
    box->Move(left + 360, top, 960, boxHeight);
  }
  pctPlaneLoad.Move(3720, 540, 3240, 2000);
  // The sketch is drawn both on Paint and whenever the draw target changes, since a new target
  // starts without the drawing.
  pctPlaneLoad.SetWantsDrawTarget(true);
  pctPlaneLoad.DrawTargetChanged = [this] { SketchDraw(); };
  pctPlaneLoad.Paint = [this] { SketchDraw(); };

  Command6.SetCaption("節点循環 >>");
  Command6.Move(3720, 3060, 1560, 360);
  Command5.SetCaption("参照");
  Command5.Move(5400, 3060, 1560, 360);
  Command3.SetCaption("面荷重追加");
  Command3.Move(labelLeft, 3960, 3300, 390);
  Command4.SetCaption("節点指示＆追加");
  Command4.Move(3720, 3960, 3240, 390);
  Command2.SetCaption("修正＆終了");
  Command2.Move(labelLeft, 4560, 3300, 390);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(3720, 4560, 3240, 390);
  // These stay off until AddModeSet switches the dialog to adding; myEndRoutine turns them off
  // again.
  Command3.SetEnabled(false);
  Command4.SetEnabled(false);
  Command5.SetEnabled(false);
  CloseBoxButton = &Command1;

  txtNo.SetText("0");
  CornersZero(*this);
  for (forms::TextBox* box : {&txtNo, &txtN1, &txtN2, &txtN3, &txtN4, &txtnDiv}) SelectAllOnFocus(*box);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
}

void FrmPlaneLoadInf::SketchDraw() {
  // There may be no target yet; the DrawTargetChanged handler calls again once there is one.
  draw::DrawTarget* t = pctPlaneLoad.DrawTarget();
  if (!t) return;
  t->Cls();
  // All positions below are in a 100 by 60 grid with y growing downwards, so the sketch follows
  // the size of the box and y = 45 is the lower edge of the panel.
  t->Scale(0, 0, 100, 60);
  t->SetDrawWidth(1);
  t->SetDrawStyle(draw::StyleSolid);
  t->SetForeColor(draw::QBColor(0));
  // The panel: N1 bottom left, N2 bottom right, N3 top right, N4 top left.
  t->Line(20, 45, 80, 45);
  t->Line(80, 45, 80, 12);
  t->Line(80, 12, 20, 12);
  t->Line(20, 12, 20, 45);
  // The axes from N1: x' towards N2, y' towards N4.
  t->SetForeColor(draw::RGB(255, 0, 0));
  t->Line(20, 45, 50, 45);
  t->Line(50, 45, 46, 43);
  t->Line(50, 45, 46, 47);
  t->Line(20, 45, 20, 27);
  t->Line(20, 27, 18, 31);
  t->Line(20, 27, 22, 31);
  t->SetForeColor(draw::QBColor(0));
  const auto text = [t](double x, double y, const char* s) {
    t->SetCurrentX(x);
    t->SetCurrentY(y);
    t->Print(s);
  };
  text(2, 48, "N1(開始点)");
  text(78, 48, "N2");
  text(78, 3, "N3");
  text(15, 3, "N4");
  text(40, 49, "x'方向");
  text(23, 28, "y'方向");
}

void FrmPlaneLoadInf::Form_Load() {
  // Item positions are the stored codes for transfer and direction: Entry reads ListIndex and
  // PlaneLoadDialogFill sets it from the table. Reordering the items would change the meaning of
  // existing data.
  cmbDrv.Clear();
  for (const char* item : {"亀の子", "x'方向", "y'方向"}) cmbDrv.AddItem(item);
  cmbDrv.SetListIndex(0);
  cmbDir.Clear();
  for (const char* item : {"", "x'方向", "y'方向"}) cmbDir.AddItem(item);
  cmbDir.SetListIndex(0);
  const int32_t units = model::ModelHeader.UnitLoadCount;
  cmbstrUL.Clear();
  cmbstrULB.Clear();
  // The blank item goes last in one list and first in the other. With symbols A and B the lists
  // are A, B, blank and blank, A, B, so a new load starts with A for the area and nothing for the
  // beams. Without unit loads both lists stay empty and no index is set.
  if (units > 0) {
    cmbstrULB.AddItem("");
    for (int32_t r = 1; r <= units && At(r) < model::UnitLoadTable.size(); ++r) {
      cmbstrUL.AddItem(model::UnitLoadTable[At(r)].Symbol);
      cmbstrULB.AddItem(model::UnitLoadTable[At(r)].Symbol);
    }
    cmbstrUL.AddItem("");
    cmbstrUL.SetListIndex(0);
    cmbstrULB.SetListIndex(0);
  }
}

void FrmPlaneLoadInf::Form_Activate() {
  auto& sel = model::SelectedElementList;
  // Command5_Click stores the dialog's own number negated, so a negative value means the reference
  // pick has just ended.
  if (view::PickedElementNumber < 0) {
    // Back from the reference pick: the picked floor load's settings, this
    // dialog's own number and no corners.
    view::PickHandedBack();
    // Entries start at index 1, so the count is also the index of the last one: with three rows
    // picked, sel[3] is used.
    const int32_t n = model::ListCount(sel);
    if (n >= 1 && At(n) < sel.size()) {
      const int32_t row = sel[At(n)];
      if (row >= 1 && row <= model::ModelHeader.PlaneLoadCount) {
        // PlaneLoadDialogFill finds its load through this box, so the reference number is put
        // there for the lookup and replaced by the dialog's own number below.
        txtNo.SetText(std::to_string(model::PlaneLoadTable[At(row)].PlaneLoadNo));
        PlaneLoadDialogFill();
      }
    }
    txtNo.SetText(std::to_string(std::llabs(static_cast<int64_t>(view::PickedElementNumber))));
    // The fill also copied the corners of the reference load; a new load needs its own.
    CornersZero(*this);
    view::PickedElementNumber = 0;
    // Still needs the reference rows in the selection, so it comes before the saved list is put
    // back.
    view::PlaneLoadSelectionRedraw();
    model::ListAssign(sel, model::ListEntries(model::SavedElementList));
    model::ListClear(model::SavedElementList);
  } else if (view::ElementDialogMode == view::ElementStep::Adding) {
    // While adding, rows in the selection are loads already put into the model during the corner
    // pick. The model-changed step runs for them, and the dialog is readied for another load.
    if (model::ListCount(sel) != 0) {
      view::PickHandedBack();
      view::NodeSelectionHighlight();
      view::NodeSelectionClear();
      model::ModelChanged();
      PlaneLoadNumberPropose();
      PlaneLoadDialogFill();
      CornersZero(*this);
    } else {
      // Nothing was added by picking, so the corner boxes are not zeroed here and typed corners
      // can remain.
      PlaneLoadNumberPropose();
      PlaneLoadDialogFill();
    }
  } else {
    PlaneLoadDialogFill();
    if (view::MouseMode == view::Mouse::ElementPick) view::PickHandedBack();
  }
  // A positive value left by another pick is cleared, so it does not carry over into later steps.
  if (view::PickedElementNumber > 0) view::PickedElementNumber = 0;
}

// Nothing is checked here. The numbers can be as large as 10^15 either way, so whoever receives
// the entry has to test the range before using one as a node or load number.
PlaneLoadEntry FrmPlaneLoadInf::Entry() const {
  PlaneLoadEntry e;
  e.numberText = txtNo.Text();
  e.number = WholeOf(txtNo.Text());
  e.transfer = cmbDrv.ListIndex();
  e.direction = cmbDir.ListIndex();
  e.count = WholeOf(txtnDiv.Text());
  e.areaSymbol = cmbstrUL.Text();
  e.beamSymbol = cmbstrULB.Text();
  const std::array<const forms::TextBox*, 5> boxes{nullptr, &txtN1, &txtN2, &txtN3, &txtN4};
  for (int c = 1; c <= 4; ++c) e.nodes[At(c)] = WholeOf(boxes[At(c)]->Text());
  return e;
}

void FrmPlaneLoadInf::EntriesEnable(bool enabled) {
  // The element type is spelled out because the controls are of different classes and no common
  // pointer type could be deduced. The node-count options are not listed themselves; only their
  // frame is.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtNo, &cmbDrv, &cmbDir, &txtnDiv, &UpDown1,
                                                                  &cmbstrUL, &cmbstrULB, &Frame1, &txtN1, &txtN2,
                                                                  &txtN3, &txtN4, &Command5, &Command6})
    c->SetEnabled(enabled);
}

void FrmPlaneLoadInf::myEnabledTrue() {
  EntriesEnable(true);
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
}

// Prepares the dialog for adding. Setting the mode to Adding is what sends Form_Activate,
// Command1_Click and Command2_Click down their adding branches, and myEndRoutine takes it back.
void FrmPlaneLoadInf::AddModeSet() {
  // The floor-load commands keep floor-load rows in the element selection:
  // identifiers left from another command would name rows.
  model::ListClear(model::SelectedElementList);
  SetCaption("面荷重追加");
  Command2.SetCaption("追加＆終了");
  for (forms::CommandButton* button : {&Command3, &Command4, &Command5}) button->SetEnabled(true);
  view::ElementDialogMode = view::ElementStep::Adding;
}

// Returns the dialog and the shared pick state to rest. It does not touch the selection, so
// callers empty that list first. Zeroing PickedElementNumber keeps the next activation from being
// read as the end of a reference pick.
void FrmPlaneLoadInf::myEndRoutine() {
  txtNo.SetText("0");
  view::PickRequestsDrop();
  view::PickedElementNumber = 0;
  view::ElementDialogMode = view::ElementStep::None;
  SetCaption("面荷重情報修正");
  Command2.SetCaption("修正＆終了");
  Command3.SetEnabled(false);
  Command4.SetEnabled(false);
  Command5.SetEnabled(false);
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
}

void FrmPlaneLoadInf::PickEscaped() {
  // Esc matters only while the dialog is hidden for one of its own two picks, at the corners or
  // for a reference load.
  if (Visible()) return;
  const bool cornerPick = view::MouseMode == view::Mouse::CornerPick && view::FloorLoadCorners(view::CornerPickRequester);
  const bool referencePick = view::PickAskedBy(view::MemberPickBy::FloorLoadReference);
  if (!cornerPick && !referencePick) return;
  // The floor loads added by clicks are in the model already; they stay.
  if (referencePick) model::ListClear(model::SavedElementList);
  // Only the list is emptied; unlike Command1_Click, this path does not delete the rows it names.
  model::ListClear(model::SelectedElementList);
  view::NodeSelectionClear();
  // Command4_Click disabled the inputs for the corner pick, so they are enabled again before the
  // end.
  myEnabledTrue();
  myEndRoutine();
  forms::UnloadForm(*this);
}

void FrmPlaneLoadInf::Command1_Click() {
  model::OperationCancelled = 1;
  auto& sel = model::SelectedElementList;
  // Kept in a local variable because it is read after the form has been unloaded, where only
  // globals and locals are used.
  bool deleted = false;
  if (view::ElementDialogMode == view::ElementStep::Adding) {
    if (model::ListCount(sel) != 0) {
      // Cancelling while adding takes back the loads listed in the selection. The rows are copied
      // so the deletion does not work on the shared list.
      std::vector<int32_t> rows = sel;
      PlaneLoadRowsDelete(rows);
      model::ListClear(sel);
      model::ModelChanged();
      deleted = true;
    }
    view::NodeSelectionClear();
    myEnabledTrue();
  }
  // After the adding branch the selection is empty, so this outlining serves the loads chosen for
  // modification.
  if (model::ListCount(sel) != 0) {
    SelectionOutline(draw::QBColor(0));
    CanvasRefresh();
    model::ListClear(sel);
  }
  myEndRoutine();
  view::PickEnd();
  Hide();
  forms::UnloadForm(*this);
  // The floor loads taken out are no longer drawn.
  if (deleted) {
    view::ProjectionRefit = -1;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = 1;
    view::ViewRedraw();
  }
}

void FrmPlaneLoadInf::Command2_Click() {
  SelectionOutline(draw::QBColor(0));
  auto& sel = model::SelectedElementList;
  if (view::ElementDialogMode == view::ElementStep::Adding) {
    // Typed corners are stored only if no load came from the corner pick; otherwise the picked
    // loads are already in the model and the dialog just finishes.
    if (FirstCornersGiven(*this) && model::ListCount(sel) == 0) {
      myEnabledTrue();
      PlaneLoadAdd();
      // A refused floor load keeps the dialog open for correction.
      if (model::OperationCancelled != 0) return;
      view::PickedElementNumber = 0;
    }
    view::NodeSelectionClear();
    myEnabledTrue();
  } else if (FirstCornersGiven(*this)) {
    // The result comes back through OperationCancelled, and a refusal leaves the dialog open with
    // its entries.
    PlaneLoadModify();
    if (model::OperationCancelled != 0) return;
  }
  if (model::ListCount(sel) != 0) {
    SelectionOutline(draw::QBColor(0));
    CanvasRefresh();
    model::ModelChanged();
    model::ListClear(sel);
  }
  myEndRoutine();
  view::PickEnd();
  view::ProjectionRefit = -1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = 1;
  view::ElementDialogMode = view::ElementStep::None;
  Hide();
  view::ViewRedraw();
  forms::UnloadForm(*this);
}

void FrmPlaneLoadInf::Command3_Click() {
  myEnabledTrue();
  PlaneLoadAdd();
  // Emptied so that a later cancel, which deletes the rows listed there, does not find any left
  // from this step.
  model::ListClear(model::SelectedElementList);
}

void FrmPlaneLoadInf::Command4_Click() {
  PlaneLoadAdd();
  model::ListClear(model::SelectedElementList);
  auto& nodes = model::SelectedNodeList;
  // Clears the first five elements in place without resizing the list; the size test covers a list
  // that is shorter.
  for (std::size_t k = 0; k <= 4 && k < nodes.size(); ++k) nodes[k] = 0;
  // The inputs stay locked during the corner pick, so the settings cannot change between the
  // clicks; myEnabledTrue unlocks them.
  EntriesEnable(false);
  view::ElementDialogMode = view::ElementStep::Adding;
  // Option 0 asks for three corners, option 1 for four.
  view::PickBegin(optnNode[0].Value() ? view::CornerPickBy::FloorLoadThreeNodes
                                      : view::CornerPickBy::FloorLoadFourNodes);
  Pointer(forms::vbCrosshair);
  Hide();
}

void FrmPlaneLoadInf::Command5_Click() {
  // The reference pick uses the same selection list, so the current entries are set aside.
  // Form_Activate puts them back, and PickEscaped discards them.
  model::ListAssign(model::SavedElementList, model::ListEntries(model::SelectedElementList));
  model::ListClear(model::SelectedElementList);
  // The number travels negated: 7 is stored as -7 and restored as 7. The remainder keeps it inside
  // int32, so 1000000007 also travels as -7.
  const int64_t own = WholeOf(txtNo.Text());
  // A number of 0 would read as no reference pick on the way back.
  view::PickedElementNumber = static_cast<int32_t>(-std::max<int64_t>(std::llabs(own) % 1000000000, 1));
  view::PickBegin(view::MemberPickBy::FloorLoadReference);
  Pointer(forms::vbCrosshair);
  Hide();
}

void FrmPlaneLoadInf::Command6_Click() {
  // All four texts are read first because the boxes are overwritten one after another. Nodes 1, 2,
  // 3, 4 become 2, 3, 4, 1, and with N4 at 0 the nodes 1, 2, 3 become 2, 3, 1. The order around
  // the panel stays the same; only the starting corner, and with it the x' direction, moves on.
  const std::string t1 = txtN1.Text(), t2 = txtN2.Text(), t3 = txtN3.Text(), t4 = txtN4.Text();
  if (WholeOf(t4) != 0) {
    txtN1.SetText(t2);
    txtN2.SetText(t3);
    txtN3.SetText(t4);
    txtN4.SetText(t1);
  } else {
    txtN1.SetText(t2);
    txtN2.SetText(t3);
    txtN3.SetText(t1);
  }
}

void PlaneLoadAdd() {
  FrmPlaneLoadInf& f = frmPlaneLoadInf();
  // Gives the table row of the stored load, or 0 when the entry was refused. The steps below that
  // do not test row run in both cases.
  const int32_t row = PlaneLoadCheckStore(f.Entry());
  const std::optional<view::Device> dev = view::CanvasDevice();
  // Draws just the new load, so a full redraw of the view is not needed for each addition.
  if (row != 0 && dev) view::PlaneLoadsDraw(*dev, row);
  SelectionOutline(draw::QBColor(0));
  if (row != 0) {
    model::ListPush(model::PlaneLoadList, row);
    // A refused corner pick keeps its corners picked for another try.
    view::NodeSelectionHighlight();
    view::NodeSelectionClear();
  }
  ExpandedLoadsDiscarded = 0;
  model::ModelChanged();
  CanvasRefresh();
  view::PlaneLoadFaultsShow();
  // The result for Command2_Click, which keeps the dialog open when this is 1.
  model::OperationCancelled = row != 0 ? 0 : 1;
}

void PlaneLoadModify() {
  FrmPlaneLoadInf& f = frmPlaneLoadInf();
  const PlaneLoadEntry entry = f.Entry();
  const auto& sel = model::SelectedElementList;
  // The first selected row is the one modified; with nothing selected, row 0 is passed on.
  const int32_t row = model::ListCount(sel) >= 1 && sel.size() > 1 ? sel[1] : 0;
  bool renumberRefused = false;
  const bool written = PlaneLoadModifyRow(row, entry, renumberRefused);
  if (renumberRefused) f.txtNo.SetText(std::to_string(entry.number));
  // The model-changed step is skipped when nothing was written.
  if (written) model::ModelChanged();
  model::OperationCancelled = written ? 0 : 1;
}

void PlaneLoadNumberPropose() {
  // Widened before adding 1, so the largest int32 cannot overflow. A highest number of 41 proposes
  // " 42"; the leading space does not disturb WholeOf.
  frmPlaneLoadInf().txtNo.SetText(" " + std::to_string(int64_t{model::MaxPlaneLoadNumber} + 1));
}

void PlaneLoadDialogFill() {
  FrmPlaneLoadInf& f = frmPlaneLoadInf();
  // The sign is dropped, so -12 finds load 12. The number must pass UserNumberInRange before it
  // may index PlaneLoadIndexByNumber, and a row of 0 means there is no such load. Each early
  // return leaves the controls as they are.
  const int64_t n = std::llabs(WholeOf(f.txtNo.Text()));
  const int32_t row = model::UserNumberInRange(n) ? model::PlaneLoadIndexByNumber[At(n)] : 0;
  if (row < 1 || row > model::ModelHeader.PlaneLoadCount || At(row) >= model::PlaneLoadTable.size()) return;
  const auto& p = model::PlaneLoadTable[At(row)];
  int32_t first = 0, third = 0;
  // Two opposite corners, N1 and N3, stand for the whole panel. With DisplayRangeOption 0 both
  // must be displayed, otherwise one is enough; a load outside the displayed range is not loaded
  // into the dialog.
  view::DisplayedNodeCheck(p.PanelNode[1], first);
  view::DisplayedNodeCheck(p.PanelNode[3], third);
  const bool shown = view::DisplayConditions.DisplayRangeOption == 0 ? first == 1 && third == 1
                                                                      : first == 1 || third == 1;
  if (!shown) return;
  f.txtNo.SetText(std::to_string(p.PlaneLoadNo));
  // A stored code without a matching item leaves the current choice instead of setting an invalid
  // index.
  if (p.Transfer >= 0 && p.Transfer < f.cmbDrv.ListCount()) f.cmbDrv.SetListIndex(p.Transfer);
  if (p.DivisionDirection >= 0 && p.DivisionDirection < f.cmbDir.ListCount())
    f.cmbDir.SetListIndex(p.DivisionDirection);
  // The box offers 1 to 4, so a stored count of 0 or 7 is shown as 1.
  f.txtnDiv.SetText(p.DivisionCount >= 1 && p.DivisionCount <= 4 ? std::to_string(p.DivisionCount) : "1");
  SymbolChoose(f.cmbstrUL, p.AreaUnitLoad);
  SymbolChoose(f.cmbstrULB, p.BeamUnitLoad);
  const auto boxes = CornerBoxes(f);
  // Overwrites whatever was typed as corners, which is why Form_Activate zeroes them after filling
  // when a new load is to follow.
  for (int c = 1; c <= 4; ++c) boxes[At(c)]->SetText(std::to_string(p.PanelNode[At(c)]));
  f.Refresh();
}

}  // namespace zelk::loads
