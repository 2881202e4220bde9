/*
 * Fills one drop-down list with load definitions or analysis cases, whichever the view mode calls
 * for, and makes the chosen number current. Form_Activate builds the list and Command2_Click tests
 * the view mode again to interpret the position, so the mode must stay the same while the dialog
 * is open. The two current numbers exclude each other: storing one sets the other to 0.
 */
#include "loads/forms/FrmLoadCaseSelect.h"

#include "analysis/ResultTables.h"
#include "loads/LoadDefinitions.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmLoadCaseSelect> slot;

bool ModelDisplay() { return view::ViewMode == view::ViewModeModel || view::ViewMode == view::ViewModePrintModel; }
bool ResultDisplay() {
  return view::ViewMode == view::ViewModeResults || view::ViewMode == view::ViewModePrintResults;
}

}  // namespace

FrmLoadCaseSelect& frmLoadCaseSelect() { return slot(); }

FrmLoadCaseSelect::FrmLoadCaseSelect() : Form("frmLoadCaseSelect") {
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(3720, 1260);
  cmbLoadCase.SetStyle(forms::vbComboDropdownList);
  cmbLoadCase.Move(120, 120, 3480, 330);
  Command2.SetCaption("ＯＫ");
  Command2.Move(600, 660, 1320, 450);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(2160, 660, 1320, 450);
  Command2.Click = [this] { Command2_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  CloseBoxButton = &Command1;
  Activate = [this] { Form_Activate(); };
}

// A view mode that is neither model nor result adds no items, and OK then does nothing.
void FrmLoadCaseSelect::Form_Activate() {
  cmbLoadCase.Clear();
  if (ModelDisplay()) {
    SetCaption("荷重定義指示");
    // Items are added in number order from 1, because OK derives the number from the position
    // alone: position 2 is definition 3.
    for (int32_t i = 1; i <= model::ModelHeader.LoadDefinitionCount; ++i)
      cmbLoadCase.AddItem("荷重定義" + vb::Str(static_cast<long>(i)));
  } else if (ResultDisplay()) {
    SetCaption("解析ケース指示");
    for (int32_t i = 1; i <= model::ModelHeader.AnalysisCaseCount; ++i)
      cmbLoadCase.AddItem("解析ケース" + vb::Str(static_cast<long>(i)));
  }
  if (cmbLoadCase.ListCount() > 0) cmbLoadCase.SetListIndex(0);
}

void FrmLoadCaseSelect::Command2_Click() {
  // An empty list offers nothing to choose.
  const int position = cmbLoadCase.ListIndex();
  if (position < 0) return;
  const int32_t chosen = position + 1;
  const LoadDefinitionLink& w = LoadDefinitionWindow;
  if (ModelDisplay()) {
    CurrentLoadDefinition = chosen;
    analysis::CurrentAnalysisCase = 0;
    // The window's callbacks are optional and run after both current numbers are stored.
    if (w.LoadCaseLabelSet) w.LoadCaseLabelSet("荷重定義" + vb::Str(static_cast<long>(chosen)));
  } else if (ResultDisplay()) {
    CurrentLoadDefinition = 0;
    analysis::CurrentAnalysisCase = chosen;
    if (w.LoadCaseLabelSet) w.LoadCaseLabelSet("解析ケース" + vb::Str(static_cast<long>(chosen)));
    if (w.ResultFilesCheck) w.ResultFilesCheck();
  }
  Hide();
  forms::UnloadForm(*this);
}

void FrmLoadCaseSelect::Command1_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::loads
