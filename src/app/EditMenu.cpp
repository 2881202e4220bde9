#include "app/EditMenu.h"

#include <string>

#include "app/AnalysisMenu.h"
#include "app/FileMenu.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/ProgramModes.h"
#include "app/ShellPending.h"
#include "app/ShellState.h"
#include "edit/CopyDeleteUndo.h"
#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmSection.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "loads/floor/forms/FrmPlaneLoadBatch.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/PendingDelete.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

void WorkLabelSet(const std::string& text) {
  if (MainStatusLoaded()) MainStatus().WorkTextSet(text);
}

void PointerSet(int pointer) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(pointer);
}

int Pointer() { return view::ViewWindow.MousePointer ? view::ViewWindow.MousePointer() : forms::vbDefault; }

// A main-window menu item's own handler (nothing for an item without one,
// such as a separator).
void MenuItemRun(forms::ControlArray<forms::Menu> MainWindowControls::*items, int index) {
  if (!MainStatusLoaded()) return;
  auto& array = MainControls().*items;
  if (array.Exists(index) && array[index].Click) array[index].Click();
}


// Back to the model view (the result display is left), the work label kept
// as the status text the edit puts back.
void ModelViewReturn() {
  if (view::ViewMode == view::ViewModeModel) {
    StatusTextKeep();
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

// The batch-modify, node-move and load-generation menus: the model view
// without a redraw.
void LightModelViewReset() {
  StatusTextKeep();
  view::ViewMode = view::ViewModeModel;
  for (int i = 1; i <= 6; ++i) view::DiagramFlags[static_cast<std::size_t>(i)] = 0;
}

// A pick for a dialog: the command's label, the pick begun for its
// requester, and the cross-hair.
template <typename Requester>
void PickStart(const std::string& label, Requester by) {
  WorkLabelSet(label);
  view::PickBegin(by);
  PointerSet(forms::vbCrosshair);
}

void ProcessEnd() {
  model::OperationCancelled = 0;
  platform::DoEvents();
}

// A dialog opened for adding: the status kept while the work label names the
// add, and the dialog readies itself (its title, buttons and first entries
// are its own).
template <class Dialog>
void AddDialogShow(Dialog& (*dialog)()) {
  StatusTextKeep();
  Dialog& f = dialog();
  f.AddModeSet();
  f.Show(forms::vbModal);
}

// The member-load exchange file made anew with its five header lines.
bool MemberLoadExchangeFileCreate() {
  return loads::MemberLoadExchangeReset(MemberLoadExchangeFilePath);
}

// Every command of the Edit menus but the undo starts here. A deletion left
// pending is carried out first, so that the command works on the model the
// view shows and the undo no longer offers a deletion made before it; a
// sub-menu's item does this itself, since a shortcut reaches it without the
// sub-menu's opening. False (nothing to do) for a guarded command while a
// pick is in progress.
bool CommandStart(bool guarded = true) {
  if (guarded && view::myExitChk() != 0) return false;
  model::PendingDeleteRun();
  return true;
}

}  // namespace

void PickReset() {
  view::PickEnd();
  view::NodeSelectionClear();
  view::SelectionClear();
  PointerSet(forms::vbArrow);
}

void mnuDataModifyItem_Click(int index) {
  // Undo first: it can still restore what is pending deletion.
  if (index == 20 ? view::myExitChk() != 0 : !CommandStart()) return;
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
    case 1:
      edit::frmMemberCopy().KindSet(view::CopyKind::Nodes);
      view::MemberLabelField = 0;
      PickStart("節点複写", view::NodeRangeBy::NodeCopy);
      break;
    case 2: PickStart("節点削除", view::NodeRangeBy::NodeDelete); break;
    case 4: PickStart("節点属性複写", view::NodeRangeBy::NodePropertyCopy); break;
    case 7:
      edit::frmMemberCopy().KindSet(view::CopyKind::Members);
      view::MemberLabelField = 0;
      PickStart("部材複写", view::MemberRangeBy::MemberCopy);
      break;
    case 8: PickStart("部材削除", view::MemberRangeBy::MemberDelete); break;
    case 9: PickStart("骨組部材分割", view::MemberPickBy::MemberDivide); break;
    case 10:
      WorkLabelSet("骨組部材連結");
      view::MemberJoinBegin();
      PointerSet(forms::vbCrosshair);
      break;
    case 11:
      if (!model::SelectedElementList.empty()) model::SelectedElementList[0] = 0;
      PickStart("部材属性複写", view::MemberRangeBy::MemberPropertyCopy);
      break;
    case 13:
      WorkLabelSet("同一変位");
      edit::frmEqualDisplacement().Show(forms::vbModal);
      break;
    case 20:
      edit::CopyDeleteUndo(1);
      PointerSet(forms::vbArrow);
      view::PickEnd();
      break;
    case 22:
      WorkLabelSet("グリッド");
      view::PickDialogShowModal("frmGridMakeS");
      break;
    default: break;
  }
  ProcessEnd();
}

void mnuDataModifyNodeItem_Click(int index) {
  if (!CommandStart()) return;
  LightModelViewReset();
  if (index == 0) {
    // The pick goes on after the menu: the work label names it meanwhile.
    PickStart("節点移動", view::NodeRangeBy::NodeMove);
  } else if (index == 1) {
    WorkLabelSet("節点移動");
    view::PickDialogShowModal("frmNodeMovePoint");
    WorkLabelSet(StatusText);
  }
  model::OperationCancelled = 0;
  platform::DoEvents();
}

void mnuDataAddItem_Click(int index) {
  if (!CommandStart()) return;
  switch (index) {
    case 0: AddDialogShow(edit::frmMemberInf); break;
    case 1: AddDialogShow(edit::frmTRUSSInf); break;
    case 2: AddDialogShow(edit::frmWallElementInf); break;
    default: break;
  }
}

void mnuDataModifyMemberItem_Click(int index) {
  if (!CommandStart()) return;
  LightModelViewReset();
  auto section = [](const char* label, edit::SectionChange what) {
    edit::frmSection().ChangeSet(what);
    PickStart(label, view::MemberRangeBy::Section);
  };
  switch (index) {
    case 0: section("断面記号", edit::SectionChange::Symbols); break;
    case 1: section("剛域番号", edit::SectionChange::RigidZones); break;
    case 2: section("軸角度", edit::SectionChange::AxisAngles); break;
    case 6: PickStart("支点条件", view::NodeRangeBy::SupportConditions); break;
    case 7: PickStart("節点荷重", view::NodeRangeBy::NodeLoads); break;
    case 8:
      // The editor reads this file once the members are picked: a file that
      // could not be made anew would hand it stale rows, so no pick starts.
      if (!MemberLoadExchangeFileCreate()) {
        platform::MsgBox(std::string(MemberLoadFileFailedMessage), platform::vbOKOnly + platform::vbExclamation);
        break;
      }
      PickStart("部材荷重", view::MemberRangeBy::MemberLoads);
      break;
    default: break;
  }
  ProcessEnd();
}

void mnuDataModify_LItem_Click(int index) {
  CommandStart(false);
  LightModelViewReset();
  switch (index) {
    case 0: PickStart("震度ｸﾞﾙｰﾌﾟ", view::NodeRangeBy::MassGroups); break;
    case 2: {
      loads::FrmPlaneLoadInf& f = loads::frmPlaneLoadInf();
      f.AddModeSet();
      f.Show(forms::vbModal);
      break;
    }
    case 3:
      model::ListClear(model::SelectedElementList);
      view::PickBegin(view::MemberRangeBy::FloorLoadDelete);
      PointerSet(forms::vbCrosshair);
      break;
    default: break;
  }
  ProcessEnd();
}

void mnuPlaneLoadModifyItem_Click(int index) {
  // The items in the order of the kinds they change.
  static constexpr const char* labels[] = {"伝達形式", "分割方向", "面分割数", "面単荷", "小梁単荷"};
  if (index < 0 || index > 4) return;
  CommandStart(false);
  model::ListClear(model::SelectedElementList);
  loads::PlaneLoadModifyReady(static_cast<loads::FloorLoadChange>(index + 1));
  PickStart(labels[index], view::MemberRangeBy::FloorLoadModify);
}

// ---------------------------------------------------------------- tool strip

void Command1_Click() { MenuItemRun(&MainWindowControls::mnuDataMakeItem, 6); }
void Command2_Click() { MenuItemRun(&MainWindowControls::mnuDataConfirmItem, 0); }
void Command3_Click() { MenuItemRun(&MainWindowControls::mnuDataConfirmItem, 3); }
void Command4_Click() { view::mnuZoomButtonItem_Click(1); }
void Command5_Click() { view::mnuZoomButtonItem_Click(2); }
void Command6_Click() { mnuFileItem_Click(11); }
void Command7_Click() { mnuDataModifyItem_Click(20); }

void Command8_Click() {
  if (ProgramMode == ModeMain)
    mnuFileItem_Click(2);
  else if (view::AnalysisOptionMode(ProgramMode))
    MenuItemRun(&MainWindowControls::mnuFile_FEMItem, 1);
}

void Command9_Click() { MenuItemRun(&MainWindowControls::mnuDataConfirmItem, 1); }

void Command10_Click() {
  if (view::MouseMode == view::Mouse::PlaneWindow) return;
  view::WindowToolBegin(view::Mouse::Pan);
}

void Command11_Click() {
  if (view::MouseMode == view::Mouse::PlaneWindow || view::RenderPerMemberActive == 1) return;
  ModelResultSwitch();
}

void Command12_Click() {
  // Saved as the File menu's item does, and only when that item may be used
  // (a model with a name).
  if (ProgramMode == ModeMain || ProgramMode == ModeM || ProgramMode == ModeL) {
    if (MainStatusLoaded() && MainControls().mnuFileItem[14].Enabled()) mnuFileItem_Click(14);
  } else {
    MenuItemRun(&MainWindowControls::mnuFile_FEMItem, 3);
  }
}

void Command13_Click() { view::myEscKey(); }

void Command14_Click() {
  if (view::MouseMode == view::Mouse::PlaneWindow) return;
  view::WindowToolBegin(view::Mouse::ZoomWindow);
  if (Pointer() == forms::vbDefault) PointerSet(forms::vbArrow);
  view::SavedMousePointer = Pointer();
  PointerSet(forms::vbSizeAll);
}

void Command15_Click() {
  if (view::MouseMode != view::Mouse::PlaneWindow) view::myZoomObjectAll();
}

void Command16_Click() {
  if (view::MouseMode != view::Mouse::PlaneWindow) view::ZoomWholeView();
}

void EditMenusWire(MainWindowControls& f) {
  forms::OnClick(f.mnuDataModifyItem, [](int i) { mnuDataModifyItem_Click(i); });
  forms::OnClick(f.mnuDataModifyNodeItem, [](int i) { mnuDataModifyNodeItem_Click(i); });
  forms::OnClick(f.mnuDataAddItem, [](int i) { mnuDataAddItem_Click(i); });
  forms::OnClick(f.mnuDataModifyMemberItem, [](int i) { mnuDataModifyMemberItem_Click(i); });
  forms::OnClick(f.mnuDataModify_LItem, [](int i) { mnuDataModify_LItem_Click(i); });
  forms::OnClick(f.mnuPlaneLoadModifyItem, [](int i) { mnuPlaneLoadModifyItem_Click(i); });
  void (*handlers[])() = {Command1_Click,  Command2_Click,  Command3_Click,  Command4_Click,
                          Command5_Click,  Command6_Click,  Command7_Click,  Command8_Click,
                          Command9_Click,  Command10_Click, Command11_Click, Command12_Click,
                          Command13_Click, Command14_Click, Command15_Click, Command16_Click};
  forms::CommandButton* buttons[] = {&f.Command1,  &f.Command2,  &f.Command3,  &f.Command4,
                                     &f.Command5,  &f.Command6,  &f.Command7,  &f.Command8,
                                     &f.Command9,  &f.Command10, &f.Command11, &f.Command12,
                                     &f.Command13, &f.Command14, &f.Command15, &f.Command16};
  for (std::size_t i = 0; i < 16; ++i) buttons[i]->Click = handlers[i];
}

}  // namespace zelk::app
