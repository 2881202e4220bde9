/*
 * Changes one attribute of several picked floor loads at once, or deletes them. Both dialogs work
 * on the table rows in model::SelectedElementList and list the matching load numbers when
 * activated. PlaneLoadModifyReady selects the kind through view::MemberLabelField, which then
 * decides both the values offered and what Apply writes. The continue buttons apply, empty the
 * selection and start a new pick with the dialog hidden; the finish buttons end the pick, redraw
 * and unload. Cancel and Esc share CycleCancel, which does not undo earlier rounds of the cycle.
 */
#include "loads/floor/forms/FrmPlaneLoadBatch.h"

#include <optional>
#include <string>
#include <vector>

#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneLoadDelete.h"
#include "loads/floor/PlaneLoadStore.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Hooks.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/PlaneLoadPick.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmPlaneLoadModify> modifySlot;
forms::FormSlot<FrmPlaneLoadDel> deleteSlot;

// A negative value would turn into a huge index, so callers check the lower bound before
// converting.
std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The picked floor loads by number, one a line.
void NumbersList(forms::ListBox& list) {
  // The selection holds table rows while the user knows load numbers: row 3 whose PlaneLoadNo is
  // 12 is listed as "12". Rows outside 1 to PlaneLoadCount, or past the end of the table, are
  // skipped instead of being read.
  list.Clear();
  for (int32_t row : model::ListEntries(model::SelectedElementList))
    if (row >= 1 && row <= model::ModelHeader.PlaneLoadCount && At(row) < model::PlaneLoadTable.size())
      list.AddItem(std::to_string(model::PlaneLoadTable[At(row)].PlaneLoadNo));
}

// The next selection of the same cycle.
void SelectionAgain(view::MemberRangeBy requester) {
  // The requester given here is the one PickEscaped tests for, so each dialog has to pass its own.
  view::PickBegin(requester);
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbCrosshair);
}

// The three view settings are globals and have to be in place before ViewRedraw is called.
void RedrawAll() {
  view::ProjectionRefit = -1;
  view::ViewUpdateKind = 1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

// The selection holds floor-load rows: it is emptied without being kept as
// the previous element selection, which holds element identifiers.
void SelectionDrop() { model::ListClear(model::SelectedElementList); }

// The cancel of either dialog: nothing changed, the selection outlined in
// black and dropped, the edit mode left (which also clears the requester and
// the batch kind), the dialog unloaded.
void CycleCancel(forms::Form& dialog, forms::ListBox& list) {
  dialog.Hide();
  model::OperationCancelled = 1;
  // Has to run before SelectionDrop, because the rows to outline are taken from the selection.
  view::PlaneLoadSelectionRedraw();
  SelectionDrop();
  list.Clear();
  view::PickEnd();
  // Unloading comes after the last use of the dialog and of list, which is one of its members.
  forms::UnloadForm(dialog);
}

}  // namespace

FrmPlaneLoadModify& frmPlaneLoadModify() { return modifySlot(); }
bool frmPlaneLoadModifyLoaded() { return modifySlot.IsLoaded(); }
FrmPlaneLoadDel& frmPlaneLoadDel() { return deleteSlot(); }
bool frmPlaneLoadDelLoaded() { return deleteSlot.IsLoaded(); }

void PlaneLoadModifyReady(FloorLoadChange what) {
  struct Texts {
    const char* caption;
    const char* phrase;
  };
  // Indexed by kind - 1, so the order must follow FloorLoadChange: Divisions is 3 and takes
  // texts[2]. A new kind needs an entry here, a wider range check below and a case in ValuesFill.
  static constexpr Texts texts[] = {
      {"面荷重の荷重伝達形式をまとめて修正", "の荷重伝達形式を"},
      {"面荷重の面分割方向をまとめて修正", "の面分割方向を"},
      {"面荷重の面分割数をまとめて修正", "の面分割数を"},
      {"面荷重の面単位荷重記号をまとめて修正", "の面単位荷重記号を"},
      {"面荷重の小梁単位荷重記号をまとめて修正", "の小梁単位荷重記号を"}};
  const int32_t kind = static_cast<int32_t>(what);
  // Tested before anything is stored, so an unknown kind leaves the current batch kind and the
  // dialog as they were.
  if (kind < 1 || kind > 5) return;
  view::MemberLabelField = kind;
  FrmPlaneLoadModify& f = frmPlaneLoadModify();
  f.SetCaption(texts[At(kind - 1)].caption);
  f.Label1.SetCaption(texts[At(kind - 1)].phrase);
}

FrmPlaneLoadModify::FrmPlaneLoadModify() : Form("frmPlaneLoadModify") {
  SetCaption("面荷重をまとめて修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6000, 2880);
  lstMemberNo.Move(120, 120, 1320, 2640);
  Label1.Move(1560, 180, 3000, 255);
  // A pure dropdown list accepts no typed text, so the text Apply passes on comes from the items
  // ValuesFill added.
  cmbPLM.SetStyle(forms::vbComboDropdownList);
  cmbPLM.Move(1680, 600, 1800, 330);
  Label2.SetCaption("に修正");
  Label2.Move(3600, 660, 1200, 255);
  Command1.SetCaption("修正＆他面荷重選択");
  Command1.Move(1680, 1320, 4080, 420);
  Command4.SetCaption("修正＆終了");
  Command4.Move(1680, 1860, 1920, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(3840, 1860, 1920, 420);
  // Closing the window by its close box counts as pressing the cancel button.
  CloseBoxButton = &Command2;

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command4.Click = [this] { Command4_Click(); };
}

void FrmPlaneLoadModify::Form_Load() { ValuesFill(); }

void FrmPlaneLoadModify::ValuesFill() {
  // A dialog kept loaded between the picks of a cycle, or left loaded by a
  // pick ended with Esc, must never offer the values of another kind: the
  // list is made for the kind each time the dialog is shown. The same kind
  // keeps the value chosen last.
  const int32_t kind = view::MemberLabelField;
  // Read before Clear, which loses the choice. If kind 3 is shown again with "4" chosen, index 3
  // is kept; a change from kind 3 to kind 1 gives -1 and so the first item. filledKind_ starts at
  // -1, so a new dialog starts from the first item too.
  const int keptIndex = kind == filledKind_ ? cmbPLM.ListIndex() : -1;
  cmbPLM.Clear();
  switch (static_cast<FloorLoadChange>(kind)) {
    case FloorLoadChange::Transfer:
      // The item order here and for the direction is the same as in FrmPlaneLoadInf, where the
      // position is the stored code; keep the two in step.
      for (const char* item : {"亀の子", "x'方向", "y'方向"}) cmbPLM.AddItem(item);
      break;
    case FloorLoadChange::Direction:
      for (const char* item : {"", "x'方向", "y'方向"}) cmbPLM.AddItem(item);
      break;
    case FloorLoadChange::Divisions:
      for (const char* item : {"1", "2", "3", "4"}) cmbPLM.AddItem(item);
      break;
    case FloorLoadChange::FloorUnitLoad:
    case FloorLoadChange::BeamUnitLoad:
      for (int32_t r = 1; r <= model::ModelHeader.UnitLoadCount && At(r) < model::UnitLoadTable.size(); ++r)
        cmbPLM.AddItem(model::UnitLoadTable[At(r)].Symbol);
      break;
    default: break;
  }
  filledKind_ = kind;
  // The kept index is checked against the new count because the unit-load table may have shrunk
  // since the last fill. An empty list gets no selection.
  if (cmbPLM.ListCount() > 0) cmbPLM.SetListIndex(keptIndex >= 0 && keptIndex < cmbPLM.ListCount() ? keptIndex : 0);
}

void FrmPlaneLoadModify::Form_Activate() {
  view::PickHandedBack();
  ValuesFill();
  NumbersList(lstMemberNo);
}

void FrmPlaneLoadModify::PickEscaped() {
  // A visible dialog is not waiting for a pick, and an Esc meant for another requester must not
  // end this cycle.
  if (Visible() || !view::PickAskedBy(view::MemberRangeBy::FloorLoadModify)) return;
  CycleCancel(*this, lstMemberNo);
}

void FrmPlaneLoadModify::Apply() {
  // White takes the highlight off before the rows change, and black is put back for later drawing.
  // Without a canvas only this drawing is skipped; the values are still written.
  if (const std::optional<view::Device> dev = view::CanvasDevice()) {
    dev->target.SetForeColor(draw::RGB(255, 255, 255));
    view::PlaneLoadHighlight(*dev, 0);
    dev->target.SetForeColor(draw::QBColor(0));
  }
  PlaneLoadBatchApply(view::MemberLabelField, cmbPLM.ListIndex(), cmbPLM.Text());
  view::PlaneLoadSelectionRedraw();
  if (model::ListCount(model::SelectedElementList) != 0) model::ModelChanged();
}

void FrmPlaneLoadModify::Command1_Click() {
  Apply();
  // Apply reads the selection, so it is emptied only afterwards. MemberLabelField is left alone
  // here, so the next round changes the same attribute.
  SelectionDrop();
  lstMemberNo.Clear();
  SelectionAgain(view::MemberRangeBy::FloorLoadModify);
  Hide();
}

void FrmPlaneLoadModify::Command4_Click() {
  Apply();
  SelectionDrop();
  lstMemberNo.Clear();
  Hide();
  view::PickEnd();
  view::MemberLabelField = 0;
  // Lets the window messages still waiting, such as those from hiding the dialog, be handled
  // before the view is redrawn.
  platform::DoEvents();
  if (model::ModelModified > 0) RedrawAll();
  forms::UnloadForm(*this);
}

void FrmPlaneLoadModify::Command2_Click() { CycleCancel(*this, lstMemberNo); }

FrmPlaneLoadDel::FrmPlaneLoadDel() : Form("frmPlaneLoadDel") {
  SetCaption("面荷重削除");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5760, 2880);
  lstMemberNo.Move(120, 120, 1320, 2640);
  Label1.SetCaption("番の面荷重を削除します");
  Label1.Move(1560, 180, 3000, 255);
  Command3.SetCaption("削除＆他面荷重選択");
  Command3.Move(1680, 1320, 3840, 420);
  Command1.SetCaption("削除＆終了");
  Command1.Move(1680, 1860, 1800, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(3720, 1860, 1800, 420);
  CloseBoxButton = &Command2;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

void FrmPlaneLoadDel::Form_Activate() {
  view::PickHandedBack();
  NumbersList(lstMemberNo);
}

// Does not redraw by itself: both callers run RedrawAll afterwards, when the selection no longer
// names deleted rows.
void FrmPlaneLoadDel::Delete() {
  auto& sel = model::SelectedElementList;
  if (model::ListCount(sel) != 0) {
    // A copy, so the deletion gets a list of its own and not the shared selection.
    std::vector<int32_t> rows = sel;
    PlaneLoadRowsDelete(rows);
    // After the deletion, so that every count the step refreshes is the new one.
    ExpandedLoadsDiscarded = 0;
    model::ModelChanged();
  }
  SelectionDrop();
  lstMemberNo.Clear();
  Hide();
}

void FrmPlaneLoadDel::Command1_Click() {
  Delete();
  view::PickEnd();
  RedrawAll();
  forms::UnloadForm(*this);
}

void FrmPlaneLoadDel::Command3_Click() {
  Delete();
  // Redrawn before the next pick begins, so the user chooses from a view without the deleted
  // loads.
  RedrawAll();
  SelectionAgain(view::MemberRangeBy::FloorLoadDelete);
}

void FrmPlaneLoadDel::Command2_Click() { CycleCancel(*this, lstMemberNo); }

void FrmPlaneLoadDel::PickEscaped() {
  if (Visible() || !view::PickAskedBy(view::MemberRangeBy::FloorLoadDelete)) return;
  CycleCancel(*this, lstMemberNo);
}

}  // namespace zelk::loads
