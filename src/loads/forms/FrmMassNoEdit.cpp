/*
 * Gives one seismic group number to the nodes in SelectedNodeList. Form_Activate lists the nodes
 * of the finished pick, Assign checks the typed number and applies it, and the buttons then either
 * end the picking or begin another round. A refused number leaves the dialog shown with its
 * selection, so the button handlers must stop when Assign returns false.
 */
#include "loads/forms/FrmMassNoEdit.h"

#include "loads/seismic/NodeWeight.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmMassNoEdit> slot;

}  // namespace

FrmMassNoEdit& frmMassNoEdit() { return slot(); }

FrmMassNoEdit::FrmMassNoEdit() : Form("frmMassNoEdit") {
  SetCaption("震度ｸﾞﾙｰﾌﾟ番号修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5760, 2880);
  lstNodeNo.Move(120, 120, 1320, 2640);
  Label1.SetCaption("番節点の震度ｸﾞﾙｰﾌﾟ番号を");
  Label1.Move(1560, 180, 2880, 255);
  txtModifyNo.Move(1680, 600, 1200, 330);
  Label2.SetCaption("に修正");
  Label2.Move(3000, 660, 1200, 255);
  Label3.SetCaption("番号は最下階が 1、上の階ほど大きく");
  Label3.Move(1560, 1020, 4080, 255);
  Command3.SetCaption("修正＆他節点選択");
  Command3.Move(1680, 1320, 3840, 420);
  Command2.SetCaption("修正＆終了");
  Command2.Move(1680, 1860, 1800, 420);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(3720, 1860, 1800, 420);
  CloseBoxButton = &Command1;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

void FrmMassNoEdit::Form_Activate() {
  view::PickHandedBack();
  // The form can come back for a further pick without having been unloaded, so the old numbers are
  // removed first.
  lstNodeNo.Clear();
  for (const int32_t n : model::ListEntries(model::SelectedNodeList)) lstNodeNo.AddItem(std::to_string(n));
}

bool FrmMassNoEdit::Assign() {
  MassGroupEntries entries;
  entries.ModifyNoText = txtModifyNo.Text();
  // The number is checked while the dialog is still shown, so the user can
  // correct it for the same selection.
  // A letter or nothing would put every picked node in group 0 and clear
  // every group's sums without a word.
  if (!MassGroupNumberGiven(entries.ModifyNoText)) {
    platform::MsgBox(MassGroupNotNumberMessage, platform::vbOKOnly + platform::vbExclamation);
    return false;
  }
  // Halves round to the even neighbour, so 2.5 gives group 2 and 3.5 gives 4. The range is tested
  // after rounding: 0.4 counts as 0 and passes.
  const double g = vb::RoundHalfEven(vb::Val(vb::Narrow(entries.ModifyNoText)));
  if (!(g >= 0 && g <= model::SeismicGroupBound)) {
    platform::MsgBox(MassGroupNumberRefusedMessage, platform::vbOKOnly + platform::vbExclamation);
    return false;
  }
  Hide();
  model::OperationCancelled = 0;
  MassGroupAssign(entries);
  // An empty selection passes through without marking the model as changed.
  if (!model::ListEntries(model::SelectedNodeList).empty()) model::ModelChanged();
  // The highlight call comes before the clearing, while the list still holds the nodes it
  // concerns.
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  lstNodeNo.Clear();
  return true;
}

void FrmMassNoEdit::Command2_Click() {
  if (!Assign()) return;
  view::PickEnd();
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  if (view::WorkLabelShowStatus) view::WorkLabelShowStatus();
  forms::UnloadForm(*this);
}

void FrmMassNoEdit::Command3_Click() {
  if (!Assign()) return;
  // The next pick starts only after Assign has emptied the selection, so the nodes just changed
  // are not carried over.
  view::PickBegin(view::NodeRangeBy::MassGroups);
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbCrosshair);
}

// Cancel drops only the current selection. Numbers given in earlier rounds with "修正＆他節点選択" stay in
// the model.
void FrmMassNoEdit::Command1_Click() {
  Hide();
  model::OperationCancelled = 1;
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  lstNodeNo.Clear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

}  // namespace zelk::loads
