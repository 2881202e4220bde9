/*
 * Switches the window between program modes 0 to 4 and fits menus, buttons and labels to the mode.
 * A click on an Option item is checked first, then the old mode's traces are cleared, ProgramMode
 * is set, and ProgramModeMenuSet derives the visible state from it. That order matters, since
 * ProgramModeMenuSet takes no argument and reads the global. Item indexes and mode numbers differ,
 * so kModeOfItem stands between them.
 */
#include "app/OptionMenu.h"

#include <array>
#include <string>

#include "analysis/ResultTables.h"
#include "app/AnalysisMenu.h"
#include "app/FileMenu.h"
#include "app/Form1.h"
#include "app/RecentFiles.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

constexpr int kMain = 0, kLoads = 4;

// Program mode of each Option item.
constexpr std::array<int, 5> kModeOfItem = {0, 4, 1, 2, 3};
// Inverse of kModeOfItem by search: mode 4 gives item 1 and mode 3 gives item 4. A mode not in the
// table gives item 0, so the result is always a valid index.
int ItemOfMode(int mode) {
  for (int i = 0; i < 5; ++i)
    if (kModeOfItem[static_cast<std::size_t>(i)] == mode) return i;
  return 0;
}

// One row of the mode table: the control and whether each mode (column 0
// the main program and start-up, then ProgramMode 1..4) shows it.
struct MenuRow {
  // A pointer to member lets the table exist without a window; it is bound to the loaded one with
  // `f.*row.menu`.
  forms::Menu Form1Window::*menu;
  std::array<bool, 5> shown;  // by ProgramMode 0..4
};

// A menu can serve several modes: mnuLoadCase shows in 0 and 4, mnuFile_FEM in 1 and 2. A menu
// missing here is not touched by the two table loops, which is why mnuAna_M and mnuMDgm are set by
// hand.
const std::array<MenuRow, 18> kMenus = {{
    {&Form1Window::mnuFile, {true, false, false, false, false}},
    {&Form1Window::mnuDataModify, {true, false, false, false, false}},
    {&Form1Window::mnuDataTable, {true, false, false, false, false}},
    {&Form1Window::mnuLoadCase, {true, false, false, false, true}},
    {&Form1Window::mnuCheck, {true, false, false, false, false}},
    {&Form1Window::mnuForce, {true, false, false, false, false}},
    {&Form1Window::mnuCalcCase, {true, false, false, false, false}},
    {&Form1Window::mnuFile_L, {false, false, false, true, true}},
    {&Form1Window::mnuDataModify_L, {false, false, false, false, true}},
    {&Form1Window::mnuDataTable_L, {false, false, false, false, true}},
    {&Form1Window::mnuAna_L, {false, false, false, false, true}},
    {&Form1Window::mnuFile_FEM, {false, true, true, false, false}},
    {&Form1Window::mnuDataTable_F, {false, true, false, false, false}},
    {&Form1Window::mnuAna_F, {false, true, false, false, false}},
    {&Form1Window::mnuDataTable_E, {false, false, true, false, false}},
    {&Form1Window::mnuAna_E, {false, false, true, false, false}},
    {&Form1Window::mnuModeDgm, {false, false, true, false, false}},
    {&Form1Window::mnuDataTable_M, {false, false, false, true, false}},
}};

std::string WorkLabelOf(int mode) {
  switch (mode) {
    case 1: return "剛性率偏心率";
    case 2: return "固有値解析";
    case 3: return "断面算定";
    default: return "モデル";
  }
}

// Indexed by mode, not by menu item, and without a range check: the caller must pass 0 to 4.
std::string CaptionOf(int mode) {
  static constexpr std::array<const char*, 5> captions = {"  ＺＥＬＫ／３Ｄ", "  ＺＥＬＫ／３Ｄ－Ｆ", "  ＺＥＬＫ／３Ｄ－Ｅ",
                                                         "  ＺＥＬＫ／３Ｄ－Ｍ", "  ＺＥＬＫ／３Ｄ－Ｌ"};
  return captions[static_cast<std::size_t>(mode)];
}

}  // namespace

void ProgramModeMenuSet() {
  if (!Form1Loaded()) return;
  Form1Window& f = Form1();
  // A ProgramMode outside 0 to 4 is treated as the main program, which keeps the column index in
  // range; the global itself is left as it is.
  const int mode = ProgramMode >= 0 && ProgramMode <= 4 ? ProgramMode : kMain;
  // 1. The neutral state.
  for (const MenuRow& row : kMenus) (f.*row.menu).SetVisible(false);
  f.mnuAna_M.SetVisible(false);
  f.mnuMDgm.SetVisible(false);
  for (int i : {6, 7, 11, 12}) f.mnuDataConfirmItem[i].SetVisible(false);
  f.Command11.SetEnabled(false);
  f.Command6.SetEnabled(false);
  for (int i : {2, 3, 4}) f.mnuOptionItem[i].SetEnabled(true);
  f.lblDispComment.SetVisible(false);
  f.lblDispComment.SetCaption("");
  ResultMenuEnable(0);
  // 2. The column of the mode.
  for (const MenuRow& row : kMenus) (f.*row.menu).SetVisible(row.shown[static_cast<std::size_t>(mode)]);
  f.mnuAna_M.SetVisible(mode == 3);
  f.mnuMDgm.SetVisible(mode == 3);
  for (int i : {6, 7}) f.mnuDataConfirmItem[i].SetVisible(mode == kMain || mode == kLoads);
  for (int i : {11, 12}) f.mnuDataConfirmItem[i].SetVisible(mode == kMain);
  // Items 2, 3 and 4 stand for modes 1, 2 and 3, so from mode 4 these cannot be picked until the
  // main program is back.
  if (mode == kLoads)
    for (int i : {2, 3, 4}) f.mnuOptionItem[i].SetEnabled(false);
  f.Command11.SetEnabled(mode == kMain);
  f.Command6.SetEnabled(mode != 1);
  f.lblDispComment.SetVisible(mode == 3);
  f.lblwork.SetCaption(WorkLabelOf(mode));
  // 3. Every option mode shows the model, no analysis case.
  if (mode != kMain) {
    analysis::CurrentAnalysisCase = 0;
    view::ViewMode = view::ViewModeModel;
  }
  // 4. The main program picks current results up again.
  if (mode == kMain) {
    if (!model::DataFilePath.empty()) ResultFilesCheck();
    // Set after ResultFilesCheck, so the button ends enabled with this caption whatever the check
    // did to it.
    f.Command11.SetEnabled(true);
    f.Command11.SetCaption("応力表示へ");
    ResultCheckBoxReset(0);
  }
  // 5. The model alone, redrawn.
  view::ViewItem = 9;
  // The view's globals are all set before ViewRedraw, which takes no arguments.
  view::PreviousViewItem = 0;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

void mnuOptionItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  if (index < 0 || index > 4 || !Form1Loaded()) return;
  const int requested = kModeOfItem[static_cast<std::size_t>(index)];
  const bool optionMode = ProgramMode >= 1 && ProgramMode <= 3;
  // Unsaved edits block entering modes 1 to 3, and leaving them for 0 or 4. Going from 0 to 4 or
  // back passes with edits pending, because optionMode leaves out mode 4.
  if (model::ModelModified == 1 && ((requested >= 1 && requested <= 3) ||
                                    ((requested == kMain || requested == kLoads) && optionMode))) {
    platform::MsgBox(std::string(ModelModifiedOptionMessage1) + "\r" + std::string(ModelModifiedOptionMessage2),
                     platform::vbOKOnly);
    return;
  }
  // The stiffness, eigenvalue and section-design modes come with their own
  // condition files and runs; they are not offered yet.
  if (requested != kMain && requested != kLoads) return;
  if (requested == ProgramMode) return;
  // Mode 4 needs a data file; a path of blanks counts as none.
  if (requested == kLoads && vb::Trim(model::DataFilePath).empty()) return;
  Form1Window& f = Form1();
  // The item's caption serves as the state tested here. The switch runs while ProgramMode still
  // holds the old mode.
  if (f.mnuDataConfirmItem[12].Caption() == "モデル表示へ") ModelResultSwitch();
  for (const char* work : {"daf.tmp", "dae.tmp"}) {
    const std::string path = platform::PathJoin(platform::ProgramFolder, work);
    if (platform::FileExists(path)) platform::FileDelete(path);
  }
  view::DiagramFlags[9] = 0;
  view::DiagramFlags[10] = 0;
  // The old mode is kept because its menu item must be unchecked after ProgramMode has changed:
  // going from 0 to 4 unchecks item 0 and checks item 1.
  const int before = ProgramMode;
  f.SetCaption(CaptionOf(requested));
  ProgramMode = requested;
  view::ViewMode = view::ViewModeModel;
  f.lblInput.SetCaption("");
  if (!model::DataFilePath.empty()) FileNameLabelSet(model::DataFilePath);
  f.mnuOptionItem[ItemOfMode(before)].SetChecked(false);
  f.mnuOptionItem[ItemOfMode(ProgramMode)].SetChecked(true);
  ProgramModeMenuSet();
}

// Passes items on to the main File menu's handler under that menu's own indexes, so item 0 acts as
// its item 14. Item 6 selects Option item 0, the return to the main program. Other indexes, such
// as 2 and 5, do nothing.
void mnuFile_LItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  switch (index) {
    case 0: mnuFileItem_Click(14); break;
    case 1: mnuFileItem_Click(15); break;
    case 3: mnuFileItem_Click(10); break;
    case 4: mnuFileItem_Click(11); break;
    case 6: mnuOptionItem_Click(0); break;
    default: break;
  }
}

void OptionMenusWire(Form1Window& f) {
  forms::OnClick(f.mnuOptionItem, [](int i) { mnuOptionItem_Click(i); });
  forms::OnClick(f.mnuFile_LItem, [](int i) { mnuFile_LItem_Click(i); });
}

}  // namespace zelk::app
