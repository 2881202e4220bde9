#include "app/EditMenu.h"

#include "app/Form1.h"
#include "app/ShellState.h"
#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmNodeInf.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/PendingDelete.h"
#include "platform/Hooks.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

void WorkLabelSet(const std::string& text) {
  if (Form1Loaded()) Form1().lblwork.SetCaption(text);
}

// Back to the model view (the result display is left), the work label kept
// as the status text the edit puts back.
void ModelViewReturn() {
  if (view::ViewMode == view::ViewModeModel) {
    if (Form1Loaded()) StatusText = Form1().lblwork.Caption();
    return;
  }
  if (model::ModelHooks.ResultsViewLeave) model::ModelHooks.ResultsViewLeave();
  view::ViewMode = view::ViewModeModel;
  for (int i = 1; i <= 6; ++i) view::DiagramFlags[static_cast<std::size_t>(i)] = 0;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  StatusText = "モデル";
}

// No pick in progress any more: modes, requesters and selections cleared.
void PickReset() {
  view::MouseMode = 0;
  view::IdleClickSeen = 0;
  view::NodePickRequester = 0;
  view::PointPickRequester = 0;
  view::NodeRangeRequester = 0;
  view::MemberPickRequester = 0;
  view::MemberRangeRequester = 0;
  view::NodeSelectionClear();
  view::SelectionClear();
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbArrow);
}

void NodeRangePickStart(const std::string& label, int requester) {
  WorkLabelSet(label);
  view::NodeRangeRequester = requester;
  view::MouseMode = 13;
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbCrosshair);
}

}  // namespace

void mnuDataModifyItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  if (index != 20) model::PendingDeleteRun();
  ModelViewReturn();
  PickReset();
  switch (index) {
    case 0: {
      WorkLabelSet("節点追加");
      edit::FrmNodeInf& f = edit::frmNodeInf();
      f.AddModeSet();
      f.Show(forms::vbModal);
      break;
    }
    case 13:
      WorkLabelSet("同一変位");
      edit::frmEqualDisplacement().Show(forms::vbModal);
      break;
    default: break;
  }
  model::OperationCancelled = 0;
  platform::DoEvents();
}

void mnuDataModifyMemberItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  if (Form1Loaded()) StatusText = Form1().lblwork.Caption();
  view::ViewMode = view::ViewModeModel;
  for (int i = 1; i <= 6; ++i) view::DiagramFlags[static_cast<std::size_t>(i)] = 0;
  switch (index) {
    case 6: NodeRangePickStart("支点条件", 5); break;
    case 7: NodeRangePickStart("節点荷重", 6); break;
    default: break;
  }
  model::OperationCancelled = 0;
  platform::DoEvents();
}

}  // namespace zelk::app
