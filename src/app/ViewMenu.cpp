/*
 * Carries out the commands of two main-window menus, one that changes how the model is shown and
 * one that fills or confirms a selection. Each handler first turns away clicks that the current
 * mouse mode or member-by-member rendering rules out, then switches on the item's index. Dialogs
 * open modally and report a Cancel through model::OperationCancelled, so the redraw or label
 * update after them depends on that flag. Range and scale requests travel to view::ViewRedraw in
 * shared view variables, which must be set before the call. ViewMenusWire connects the clicks and
 * hands the dialogs their callbacks.
 */
#include "app/ViewMenu.h"

#include "app/AnalysisMenu.h"
#include "app/Backup.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/ResultMenuState.h"
#include "app/SettingsFile.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/PendingDelete.h"
#include "platform/Hooks.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/forms/DisplayDialogLinks.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispTerm2.h"
#include "view/forms/FrmDispTurning.h"
#include "view/forms/FrmMemberShow.h"
#include "view/forms/FrmRendering.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {


bool Cancelled() { return model::OperationCancelled != 0; }

void RedrawCurrentWindow() {
  // Both requests must stand before ViewRedraw runs. The update kind stays set afterwards;
  // mnuDataConfirmItem_Click puts it back to 0 at its end, mnuDataMakeItem_Click does not.
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// A plane window's range becomes the current window before a display dialog.
void PlaneWindowLeave() {
  // The comparison takes in both ends and relies on the plane-window codes lying together from
  // RangeWindowXY to RangeWindowYZ.
  if (view::DisplayRangeMode >= view::RangeWindowXY && view::DisplayRangeMode <= view::RangeWindowYZ)
    view::DisplayRangeMode = view::RangeCurrentWindow;
  view::PreviousRangePlane = view::RangeWholeModel;
  view::ViewUpdateKind = 0;
}

void PointerSet(int code) {
  // The pointer hook may be unset, and the request is then dropped.
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

// Node range requests other than the copy's mirror plane (three nodes in
// order) take node selections.
bool NodeRangeAsked() {
  // The mirror plane is left out because its three nodes count in the order picked, which a
  // ready-made selection cannot supply.
  return view::RangePick() == view::Mouse::NodeRange && view::NodeRangeRequester != view::NodeRangeBy::CopyMirrorPlane;
}

bool ElementRangeAsked() { return view::RangePick() == view::Mouse::ElementRange; }

// The single member of the previous selection written into the dialog that
// asked for one member.
void SingleMemberRestore() {
  const model::ModelList& previous = model::PreviousElementSelection;
  // Element 0 holds the count and the ids follow: {1, 57} restores member 57, while {2, 57, 58} or
  // a list too short to hold an id does nothing.
  if (previous.size() < 2 || previous[0] != 1) return;
  // Copied out first because previous refers to the shared list, so the answer does not depend on
  // what the restore does to it.
  const int32_t id = previous[1];
  view::SelectionRestore();
  view::ElementPickedAnswer(id);
}

// Member-by-member rendering locks the commands that would redraw or edit.
void RenderMenusLock(bool locked) {
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  for (forms::Menu* m : {&f.mnuFile, &f.mnuDataModify, &f.mnuDataMake, &f.mnuDataTable, &f.mnuLoadCase, &f.mnuCheck})
    m->SetEnabled(!locked);
  // "表示色" stays off as designed: it starts nothing.
  for (int i : {0, 1, 3, 7}) f.mnuDataConfirmItem[i].SetEnabled(!locked);
  // Item 9 serves as the mark that the result menu was in use. It is enabled again after
  // ResultMenuEnable, so the later unlocking call still passes this test and can switch the
  // results back on.
  if (f.mnuCheckItem[9].Enabled()) {
    ResultMenuEnable(locked ? 0 : -1);
    f.mnuCheckItem[9].SetEnabled(true);
  }
}

}  // namespace

void mnuDataConfirmItem_Click(int index) {
  if (view::PickMode(view::MouseMode) || view::MouseMode == view::Mouse::PlaneWindow) return;
  // During member-by-member rendering only the rendering dialog itself can still be reached.
  if (view::RenderPerMemberActive == 1 && index != 5) return;
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  // Cleared before the dialog opens, so that a Cancel left from an earlier operation is not taken
  // for this one's.
  model::OperationCancelled = 0;
  switch (index) {
    case 0:
      view::PreviousViewItem = view::ViewItem;
      // Done before the dialog, so the change of range remains even when the user cancels.
      PlaneWindowLeave();
      view::frmDispCondition().Show(forms::vbModal);
      if (!Cancelled()) {
        CanvasLabelColoursSet();
        RedrawCurrentWindow();
      }
      break;
    case 1:
      view::frmDispTerm2().Show(forms::vbModal);
      if (!Cancelled()) view::DataModeLabelSet();
      break;
    case 3:
      PlaneWindowLeave();
      view::frmDispTurning().Show(forms::vbModal);
      if (!Cancelled()) RedrawCurrentWindow();
      break;
    case 5:
      MainStatus().WorkTextSet("Rendering");
      view::frmRendering().Show(forms::vbModal);
      // Redraws with the range and update kind as they stand, unlike the display and rotation
      // dialogs, which ask for the current window at the kept scale.
      if (!Cancelled()) {
        view::DataModeLabelSet();
        view::ViewRedraw();
      }
      break;
    case 7: view::MemberFindOpen(); break;
    case 9: {
      forms::Menu& item = f.mnuDataConfirmItem[9];
      // The mark is flipped first; the lines below read the new state from it, and Relayout
      // follows once visibility has changed.
      item.SetChecked(!item.Checked());
      MainStatus().ToolStripShow(item.Checked());
      MainStatus().Relayout();
      break;
    }
    case 10: {
      forms::Menu& item = f.mnuDataConfirmItem[10];
      item.SetChecked(!item.Checked());
      f.vsb1.SetVisible(item.Checked());
      f.hsb1.SetVisible(item.Checked());
      MainStatus().Relayout();
      break;
    }
    case 12: ModelResultSwitch(); break;
    default: break;
  }
  view::ViewUpdateKind = 0;
  model::OperationCancelled = 0;
}

void mnuDataMakeItem_Click(int index) {
  if (view::MouseMode == view::Mouse::PlaneWindow || view::RenderPerMemberActive == 1) return;
  // Runs ahead of the switch, so a pending deletion is dealt with before any selection is made or
  // restored.
  model::PendingDeleteRun();
  switch (index) {
    case 0:
      // The window tool starts only while a range pick is waiting and the tool is not already
      // active, so a second click cannot overwrite the saved pointer with the tool's own.
      if (view::MouseMode != view::Mouse::SelectionWindow && view::RangePick() != view::Mouse::Idle) {
        view::WindowToolBegin(view::Mouse::SelectionWindow);
        view::SavedMousePointer = view::ViewWindow.MousePointer ? view::ViewWindow.MousePointer() : 0;
        PointerSet(forms::vbSizeAll);
      }
      break;
    case 1:
    case 3:
      // The window tool is left before the request is examined; isolated nodes (3) do not leave
      // it.
      if (index == 1 && view::MouseMode == view::Mouse::SelectionWindow) view::WindowToolLeave();
      if (NodeRangeAsked()) {
        if (index == 1)
          view::DisplayedNodesSelectAll();
        else
          view::IsolatedNodesSelect();
      } else if (index == 1 && ElementRangeAsked()) {
        view::DisplayedSelectAll();
      }
      // Reached even when no range was asked for, so the view is redrawn and the crosshair set in
      // either case.
      RedrawCurrentWindow();
      PointerSet(forms::vbCrosshair);
      break;
    case 2:
      // A node range is tested first, then an element range, and last a single-member pick that
      // has a requester.
      if (NodeRangeAsked())
        view::NodeSelectionRestore();
      else if (ElementRangeAsked())
        view::SelectionRestore();
      else if (view::MouseMode == view::Mouse::ElementPick && view::MemberPickRequester != view::MemberPickBy::None)
        SingleMemberRestore();
      PointerSet(forms::vbCrosshair);
      break;
    case 4:
      view::NodeSelectionClear();
      view::SelectionClear();
      RedrawCurrentWindow();
      break;
    case 6:
      // This break leaves the switch only, so DoEvents below still runs.
      if (!view::PickMode(view::MouseMode)) break;
      if (view::Canvas) {
        view::Canvas->SetDrawMode(draw::ModeCopyPen);
        view::Canvas->SetDrawStyle(0);
        view::Canvas->SetForeColor(0);
      }
      PointerSet(forms::vbDefault);
      view::DecideMouseSelect();
      break;
    default: break;
  }
  platform::DoEvents();
}

void ViewMenusWire(MainWindowControls& f) {
  forms::OnClick(f.mnuDataConfirmItem, [](int i) { mnuDataConfirmItem_Click(i); });
  forms::OnClick(f.mnuDataMakeItem, [](int i) { mnuDataMakeItem_Click(i); });
  view::DisplayDialogLinkSet& links = view::DisplayDialogLinks;
  // The callbacks read and write BackupIntervalMinutes when called, so a dialog sees the value of
  // that moment rather than the one at wiring.
  links.BackupInterval = [] { return BackupIntervalMinutes; };
  links.BackupIntervalSet = [](int32_t minutes) { BackupIntervalMinutes = minutes; };
  links.SettingsSave = [] { ZELK3DIOini_Save(); };
  links.RenderMenusLock = RenderMenusLock;
  links.ModelResultSwitch = [] { ModelResultSwitch(); };
}

}  // namespace zelk::app
