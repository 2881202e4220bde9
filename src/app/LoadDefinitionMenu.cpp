/*
 * Carries out the load-definition menu: it prepares the edit dialog for adding, deleting or
 * renaming, changes the current definition, and pops the menu up from the status label. The
 * current number lives in loads::CurrentLoadDefinition, while check marks and the label text are
 * kept in the headless menu state and copied to the main window only once that is loaded. After a
 * change the model is redrawn if the view depends on it. LoadDefinitionWindowInstall hands some of
 * these steps to the dialogs as function pointers, so that the loads code can call back into the
 * window.
 */
#include "app/LoadDefinitionMenu.h"

#include "analysis/ResultTables.h"
#include "app/AnalysisMenu.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/MainMenuState.h"
#include "app/ShellState.h"
#include "loads/LoadDefinitions.h"
#include "loads/forms/FrmLoadCase.h"
#include "loads/forms/FrmLoadCaseSelect.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/PendingDelete.h"
#include "model/ReaderV75LoadCase.h"
#include "platform/vb/Vb.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

// Colour 12 of the sixteen-colour palette, bright red (0x00BBGGRR).
constexpr forms::Colour kBrightRed = 0x0000FF;

// vb::Str, like Visual Basic's Str, puts a blank where a minus sign would stand, so 3 becomes " 3"
// and the captions read "荷重定義 3" without a separate blank.
std::string NumberWithBlank(int32_t n) { return vb::Str(static_cast<long>(n)); }

void LoadCaseLabelSet(const std::string& text) {
  LoadDefinitionLabelCaption = text;
  if (MainStatusLoaded()) MainStatus().CaseTextSet(text);
}

bool AnyLoadShown() {
  const view::DisplayItemsRecord& d = view::DisplayItems;
  return d.ShowNodeLoads == 1 || d.ShowCmqLoads == 1 || d.ShowMemberLoads == 1 || d.ShowPlaneLoads == 1 ||
         d.ShowExpandedNodeLoads == 1 || d.ShowExpandedMemberLoads == 1;
}

// ViewRedraw takes its range and update kind from these globals, so both are set before the call.
void ModelRedraw() {
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// frmLoadCase's OK in the result display: back to the model through the
// model/result switch, with the model's view item and work label.
void ResultsViewLeave() {
  view::ViewItem = view::ItemModel;
  ModelResultSwitch();
  if (MainStatusLoaded()) MainStatus().WorkTextSet("モデル");
}

}  // namespace

// An item outside 0..20 is ignored, which protects the fixed array from definitions that have no
// menu item.
void LoadDefinitionItemCheck(int32_t item, bool checked) {
  if (item < 0 || item > LoadDefinitionMenuItems) return;
  LoadDefinitionMenuChecked[static_cast<std::size_t>(item)] = checked;
  if (MainStatusLoaded() && MainControls().mnuLoadCaseItem.Exists(item))
    MainControls().mnuLoadCaseItem[item].SetChecked(checked);
}

void mnuLoadCaseEdit_Click(int index) {
  if (view::myExitChk() != 0) return;
  // Done before the count and current number are copied, so that both describe the model as the
  // pending deletion leaves it.
  model::PendingDeleteRun();
  const int32_t count = model::ModelHeader.LoadDefinitionCount;
  const int32_t current = loads::CurrentLoadDefinition;
  loads::FrmLoadCase& f = loads::frmLoadCase();
  f.Label1.SetForeColor(kBrightRed);
  switch (index) {
    case 0:
      // Refuses to add once the table is full: the new definition would take row count + 1.
      if (count + 1 > model::LoadDefinitionBound) return;
      f.Label1.SetCaption("荷重定義" + NumberWithBlank(count + 1) + " を追加");
      f.txtFileComment.SetText("");
      f.txtFileComment.SetEnabled(true);
      f.OpSet(loads::LoadDefinitionOp::Add);
      f.txtFileComment.SetText(model::LoadDefinitionDefaultName(count + 1));
      break;
    case 1:
      if (current == 0 || count < 1) return;
      f.Label1.SetCaption("荷重定義" + NumberWithBlank(current) + " を削除");
      f.txtFileComment.SetText(model::LoadDefinitionTable[static_cast<std::size_t>(current)].LoadDefinitionName);
      f.txtFileComment.SetEnabled(false);
      f.OpSet(loads::LoadDefinitionOp::Delete);
      break;
    case 2:
      if (current == 0) return;
      f.Label1.SetCaption("荷重定義" + NumberWithBlank(current) + " のコメントを編集");
      f.txtFileComment.SetText(model::LoadDefinitionTable[static_cast<std::size_t>(current)].LoadDefinitionName);
      f.txtFileComment.SetEnabled(true);
      f.OpSet(loads::LoadDefinitionOp::Rename);
      break;
    default: return;
  }
  // The modal call returns only when the dialog has closed, so OperationCancelled then holds its
  // outcome.
  f.Show(forms::vbModal);
  if (model::OperationCancelled == 0) ModelRedraw();
}

void mnuLoadCaseItem_Click(int index) {
  if (view::MouseMode == view::Mouse::PlaneWindow || view::RenderPerMemberActive == 1) return;
  // Only an existing definition can be chosen (the other ids would leave new
  // loads naming a definition that does not exist).
  if (index < 0 || index > LoadDefinitionMenuItems || (index >= 1 && index > model::ModelHeader.LoadDefinitionCount))
    return;
  // A reference, not a copy: the old item is unchecked through it first, and after the chooser
  // closes it shows whatever number was chosen there.
  int32_t& current = loads::CurrentLoadDefinition;
  if (current <= LoadDefinitionMenuItems) LoadDefinitionItemCheck(current, false);
  analysis::CurveCase = 0;
  if (index >= 1) {
    current = index;
    LoadDefinitionItemCheck(index, true);
    LoadCaseLabelSet("荷重定義" + NumberWithBlank(index));
    ResultFilesCheck();
  } else {
    loads::frmLoadCaseSelect().Show(forms::vbModal);
    if (current <= LoadDefinitionMenuItems) LoadDefinitionItemCheck(current, true);
  }
  model::DataTableMenuSet();
  // Only a model view with some load drawn depends on the current definition; otherwise the redraw
  // is spared.
  if (view::ViewMode == view::ViewModeModel && AnyLoadShown()) ModelRedraw();
}

void BigMenu(int32_t id) {
  // Subtracting 810 turns the id into the item index, so 815 chooses definition 5.
  if (id >= 811 && id <= 830) mnuLoadCaseItem_Click(id - 810);
}

void lblLoadCase_DblClick() {
  if (view::MouseMode == view::Mouse::PlaneWindow || view::RenderPerMemberActive == 1) return;
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  // While results are shown the label names the analysis case: its menu.
  const bool results = view::ViewMode == view::ViewModeResults || view::ViewMode >= view::ViewModePrinterOffset;
  forms::Menu& menu = results ? f.mnuCalcCase : f.mnuLoadCase;
  if (menu.Enabled()) f.window.PopupMenu(menu);
}

void LoadDefinitionWindowInstall() {
  loads::LoadDefinitionLink& w = loads::LoadDefinitionWindow;
  w.MenusFollow = LoadDefinitionMenusFollow;
  w.LoadCaseLabelSet = LoadCaseLabelSet;
  w.ResultsViewLeave = ResultsViewLeave;
  w.ResultFilesCheck = ResultFilesCheck;
}

}  // namespace zelk::app
