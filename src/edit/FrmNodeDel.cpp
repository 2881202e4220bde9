/*
 * Runs the two delete dialogs: each lists the picked nodes or elements, turns them into pending
 * deletions and then either ends the pick or starts the next one. Form_Activate fills the list
 * from the selection, a delete button calls PendingFill, which copies the selection into the
 * pending list before clearing it, and a redraw follows. The finishing buttons leave the pending
 * lists for a later run and unload the form; the buttons that go on picking run PendingDeleteRun
 * at once and only hide it. Cancel sets OperationCancelled and adds nothing to the pending lists.
 */
#include "edit/FrmNodeDel.h"

#include <algorithm>

#include "edit/NodeDelete.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/PendingDelete.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmNodeDel> nodeSlot;
forms::FormSlot<FrmMemberDel> memberSlot;

// Entries and count 0, the list keeping its size: the next redraw rebuilds it.
void ListZero(model::ModelList& list) { std::fill(list.begin(), list.end(), 0); }

void CrosshairSet() {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbCrosshair);
}
void DefaultPointerSet() {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbDefault);
}

// ViewRedraw takes no arguments: the request is handed over in these three view variables, so they
// must be set before the call.
void RedrawKeepingScale() {
  view::ProjectionRefit = -1;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

void DialogLayout(forms::Form& f, forms::ListBox& list, forms::Label& label1, forms::Label& label2,
                  forms::CommandButton& c1, forms::CommandButton& c3, forms::CommandButton& c2) {
  f.SetFont("ＭＳ ゴシック", 9);
  f.SetClientSize(4680, 3240);
  list.Move(240, 240, 1560, 2160);
  label1.Move(1920, 300, 2520, 255);
  label2.Move(1920, 720, 2520, 1020);
  c1.SetCaption("削除＆終了");
  c1.Move(240, 2580, 1320, 420);
  // The form's name picks the wording, so a form under another name gets the member text.
  c3.SetCaption(f.Name() == "frmNodeDel" ? "削除＆他節点選択" : "削除＆他部材選択");
  c3.Move(1680, 2580, 1560, 420);
  c2.SetCaption("ｷｬﾝｾﾙ");
  c2.Move(3360, 2580, 1080, 420);
  // Closing the window by its box goes through the cancel button, so the selection is cleared and
  // the pick ended there too.
  f.CloseBoxButton = &c2;
}

}  // namespace

FrmNodeDel& frmNodeDel() { return nodeSlot(); }
FrmMemberDel& frmMemberDel() { return memberSlot(); }
bool frmNodeDelLoaded() { return nodeSlot.IsLoaded(); }

// The id splits into a kind and a row. Rows start at 1 and are checked against the count of their
// own table before it is read; a row outside it, or a plane load, gives an empty text.
std::string ElementListText(int32_t id) {
  const int32_t row = model::ElementIdRow(id);
  const auto& h = model::ModelHeader;
  switch (model::ElementIdKind(id)) {
    case model::ElementKind::FrameMember:
      if (row >= 1 && row <= h.FrameMemberCount)
        return vb::Trim(vb::Str(static_cast<long>(model::FrameMemberTable[static_cast<std::size_t>(row)].MemberNo)));
      break;
    case model::ElementKind::Truss:
      if (row >= 1 && row <= h.TrussCount)
        return "T" + vb::Str(static_cast<long>(model::TrussTable[static_cast<std::size_t>(row)].TrussNo));
      break;
    case model::ElementKind::Wall:
      if (row >= 1 && row <= h.WallCount)
        return "W" + vb::Str(static_cast<long>(model::WallTable[static_cast<std::size_t>(row)].WallNo));
      break;
    case model::ElementKind::PlaneLoad: break;
  }
  return "";
}

// ---- frmNodeDel ------------------------------------------------------------------

FrmNodeDel::FrmNodeDel() : Form("frmNodeDel") {
  SetCaption("節点削除");
  Label1.SetCaption("番の節点を削除します");
  Label2.SetCaption("選択した節点に接続している部材は全て削除されます");
  DialogLayout(*this, lstNodeNo, Label1, Label2, Command1, Command3, Command2);
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

// The list is rebuilt at each activation, so clearing it first keeps a form that was only hidden
// from showing its old entries again.
void FrmNodeDel::Form_Activate() {
  view::PickHandedBack();
  lstNodeNo.Clear();
  for (const int32_t n : model::ListEntries(model::SelectedNodeList))
    lstNodeNo.AddItem(vb::Trim(vb::Str(static_cast<long>(n))));
}

// With nothing selected, the pending node list is left as it was instead of being replaced by an
// empty one. The copy has to come before NodeSelectionClear, which would leave nothing to copy.
void FrmNodeDel::PendingFill() {
  if (model::ListCount(model::SelectedNodeList) > 0) {
    model::ModelChanged();
    model::ListAssign(model::PendingNodeDeletions, model::ListEntries(model::SelectedNodeList));
  }
  NodeDeleteCollect();
  view::NodeSelectionClear();
  lstNodeNo.Clear();
  ListZero(model::DisplayedElementList);
}

// The user agrees to what the deletion does beyond the picked nodes; with
// nothing beyond them there is nothing to ask.
static bool NodeDeleteAgreed() {
  const std::string beyond = NodeDeleteConsequences(model::ListEntries(model::SelectedNodeList));
  if (beyond.empty()) return true;
  // The consequences and the question form one message, and an answer other than Yes counts as a
  // refusal.
  return platform::MsgBox(beyond + "削除しますか？", platform::vbYesNo + platform::vbQuestion) == platform::vbYes;
}

// A refusal returns before anything is touched, so the dialog stays open with its selection.
void FrmNodeDel::Command1_Click() {
  if (!NodeDeleteAgreed()) return;
  PendingFill();
  ListZero(model::DisplayedNodeList);
  Hide();
  view::PickEnd();
  RedrawKeepingScale();
  forms::UnloadForm(*this);
}

void FrmNodeDel::Command3_Click() {
  if (!NodeDeleteAgreed()) return;
  PendingFill();
  Hide();
  DefaultPointerSet();
  view::PickHandedBack();
  RedrawKeepingScale();
  // Runs before PickBegin, so that the next pick starts on the model after the deletion.
  model::PendingDeleteRun();
  view::PickBegin(view::NodeRangeBy::NodeDelete);
  CrosshairSet();
}

void FrmNodeDel::Command2_Click() {
  view::NodeSelectionHighlight();
  Hide();
  model::OperationCancelled = 1;
  view::NodeSelectionClear();
  lstNodeNo.Clear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

// ---- frmMemberDel ----------------------------------------------------------------

FrmMemberDel::FrmMemberDel() : Form("frmMemberDel") {
  SetCaption("部材削除");
  Label1.SetCaption("番の部材を削除します");
  Label2.SetCaption("部材を削除した結果、部材の接続していない節点が発生した場合、各自で適切な処理をして下さい。");
  DialogLayout(*this, lstMemberNo, Label1, Label2, Command1, Command3, Command2);
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

void FrmMemberDel::Form_Activate() {
  view::PickHandedBack();
  lstMemberNo.Clear();
  for (const int32_t id : model::ListEntries(model::SelectedElementList)) lstMemberNo.AddItem(ElementListText(id));
}

// Unlike the node dialog, this one collects no dependent elements and asks nothing: nodes left
// without members stay in the model, as Label2 warns.
void FrmMemberDel::PendingFill() {
  if (model::ListCount(model::SelectedElementList) > 0) {
    model::ModelChanged();
    model::ListAssign(model::PendingElementDeletions, model::ListEntries(model::SelectedElementList));
  }
  view::SelectionClear();
  lstMemberNo.Clear();
  ListZero(model::DisplayedElementList);
}

void FrmMemberDel::Command1_Click() {
  PendingFill();
  Hide();
  view::PickEnd();
  RedrawKeepingScale();
  // The hook may be unset, so it is tested before the call.
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
  forms::UnloadForm(*this);
}

void FrmMemberDel::Command3_Click() {
  PendingFill();
  Hide();
  DefaultPointerSet();
  view::PickHandedBack();
  RedrawKeepingScale();
  model::PendingDeleteRun();
  view::PickBegin(view::MemberRangeBy::MemberDelete);
  CrosshairSet();
}

void FrmMemberDel::Command2_Click() {
  Hide();
  model::OperationCancelled = 1;
  view::SelectionHighlight();
  view::SelectionClear();
  lstMemberNo.Clear();
  view::PickEnd();
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
  forms::UnloadForm(*this);
}

}  // namespace zelk::edit
