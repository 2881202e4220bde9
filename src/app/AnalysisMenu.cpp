#include "app/AnalysisMenu.h"

#include <csignal>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/FileMenu.h"
#include "app/EditMenu.h"
#include "app/Form1.h"
#include "app/FrmBoard.h"
#include "app/MainMenuState.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "diagrams/draw/ResultDiagram.h"
#include "engine/PrintFileHeadings.h"
#include "engine/SolveRun.h"
#include "engine/UncomputedCases.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "loads/forms/FrmLoadCaseSelect.h"
#include "model/LoadDefinitionState.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DerivedValues.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/MemberRenumber.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeRenumber.h"
#include "model/PendingDelete.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "output/Frm3DOutMain.h"
#include "output/ResultListOut.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"
#include "platform/Busy.h"

namespace zelk::app {

namespace {

// ---- The Analysis menu's steps that other subsystems carry out -----------------
// The result-list window frm3DOutMain, shown modal over the print file.
void ResultListsShow() { output::frm3DOutMain().Show(forms::vbModal); }
// The case chooser frmLoadCaseSelect: on OK it sets CurrentAnalysisCase and the
// case label and calls ResultFilesCheck itself.
void LoadCaseSelectShow() { loads::frmLoadCaseSelect().Show(forms::vbModal); }

// --------------------------------------------------------------------------------


void CaseItemCheck(int32_t item, bool checked) {
  if (item < 0 || item > AnalysisCaseMenuItems) return;
  AnalysisCaseMenuChecked[static_cast<std::size_t>(item)] = checked;
  if (Form1Loaded() && Form1().mnuCalcCaseItem.Exists(item)) Form1().mnuCalcCaseItem[item].SetChecked(checked);
}

void Renumber(std::string_view question, const char* label, void (*renumber)()) {
  if (platform::MsgBox(std::string(question), platform::vbOKCancel) != platform::vbOK) return;
  Form1Window& f = Form1();
  f.lblwork.SetCaption(label);
  renumber();
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ProjectionRefit = -1;
  if (draw::DrawTarget* t = f.pct1.DrawTarget()) t->SetDrawMode(draw::ModeCopyPen);
  view::ViewRedraw();
}

// No results of the model on screen can be shown: why, when there is more to
// say than that there are none.
void NoResultsTell() {
  const std::string why = analysis::ResultsNotShownMessage();
  platform::MsgBox(why.empty() ? std::string(NoCurrentResultsMessage) : why, platform::vbOKOnly);
}

// Set while the run's own message has named the uncomputed cases.
bool uncomputedCaseTold = false;

// The case on screen could not be computed: say which and why.
void UncomputedCaseTell() {
  if (!analysis::CaseNotComputed || uncomputedCaseTold) return;
  std::string message = "解析ケース " + std::to_string(analysis::CurrentAnalysisCase) + std::string(UncomputedCaseMessage);
  for (const std::string& reason : analysis::CaseNotComputedReasons) message += "\r" + reason;
  platform::MsgBox(message, platform::vbExclamation);
}

// The error section of the print file a refused run wrote: its heading and
// one line per reason. Empty when the run did not write the file anew (its
// stamp is the one taken before the run) or the file has no such section, so
// that an earlier run's reasons never pass as this run's.
std::vector<std::string> RefusalSection(const std::string& prnPath, const std::optional<platform::FileVersion>& before) {
  std::vector<std::string> section;
  const auto written = platform::FileVersionOf(prnPath);
  if (!written || (before && *written == *before)) return section;
  return engine::PrintFileSectionRead(prnPath, engine::headings::kErrors);
}

// A refused model: how many reasons, the first few, and on request the
// whole error section in the list viewer. Without a section of this run,
// the program's first line as before.
void RefusalTell(const std::string& firstLine, const std::string& prnPath,
                 const std::optional<platform::FileVersion>& prnBefore) {
  const std::vector<std::string> section = RefusalSection(prnPath, prnBefore);
  std::string message(AnalysisStoppedMessage);
  if (section.size() < 2) {
    if (!firstLine.empty()) message += "\r" + firstLine;
    platform::MsgBox(message);
    return;
  }
  const std::size_t count = section.size() - 1;
  message += "\r" + std::string(RefusalCountMessage1) + std::to_string(count) + std::string(RefusalCountMessage2);
  const std::size_t shown = std::min<std::size_t>(count, RefusalReasonsShown);
  for (std::size_t k = 1; k <= shown; ++k) message += "\r" + section[k];
  if (count > shown)
    message += "\r  " + std::string(RefusalMoreMessage1) + std::to_string(count - shown) + std::string(RefusalMoreMessage2);
  message += "\r" + std::string(RefusalListQuestion);
  if (platform::MsgBox(message, platform::vbYesNo + platform::vbExclamation) != platform::vbYes) return;
  std::string text;
  for (const std::string& line : section) text += line + "\r\n";
  output::ListTextShow(text);
}

// The run's refusal of a data file by its extension: the three characters
// after the last ".", upper-cased, must not be "ZEL".
bool RefusedExtension(const std::string& path, int dot) { return vb::UCase(vb::Mid(path, dot + 1, 3)) == "ZEL"; }

void AnalysisRun() {
  // Expansion, save, run and pick-up form one operation: no command, key,
  // mouse gesture or timer runs until the results are in (or refused). The
  // run itself leaves the model whole: at its questions nothing has changed
  // yet, the expansion and the save hold scopes of their own, and the
  // analysis program works on the file saved.
  const platform::BusyScope busy(platform::BusyScope::Model::Whole);
  if (vb::Trim(model::DataFilePath).empty()) {
    platform::MsgBox(std::string(UnsavedAnalysisMessage));
    return;
  }
  if (model::ModelHeader.AnalysisCaseCount == 0) {
    platform::MsgBox(std::string(NoAnalysisCaseMessage));
    return;
  }
  // A model without changes is analysed as the file on disk holds it: when
  // another program changed the file, that is not the model on screen, and
  // its results would be shown for it.
  if (model::ModelModified == 0 && analysis::OptionMModified == 0 && analysis::DataFileChangedOnDisk()) {
    if (platform::MsgBox(ChangedOnDiskAnalysisQuestion(model::DataFilePath),
                         platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2) != platform::vbYes)
      return;
    {
      // The model on screen is replaced by the file's.
      const platform::BusyScope replacing;
      DataFileOpenAt(model::DataFilePath);
    }
    // A file the read refused leaves no model to analyse.
    if (model::DataFilePath.empty()) return;
    AnalysisRun();
    return;
  }
  if (model::ModelHeader.PlaneLoadCount > 0) {
    const std::string question = std::string(FloorLoadQuestion1) + "\r" + std::string(FloorLoadQuestion2);
    if (platform::MsgBox(question, platform::vbOKCancel) == platform::vbCancel) return;
    loads::PlaneLoadsExpand();
    platform::DoEvents();
  }
  // Seismic loads made from weights or coefficients that have changed since
  // would be analysed as the model's: refused naming the step to redo,
  // before anything is saved or run.
  if (const std::string stale = model::DerivedValuesRefusal(model::DerivedConsumer::Analysis); !stale.empty()) {
    platform::MsgBox(stale, platform::vbOKOnly + platform::vbExclamation);
    return;
  }
  int32_t answer = 0;
  myFileSave(answer);
  if (answer != 0 && answer != platform::vbYes) return;
  // The run replaces the results.
  OldModelResultsDiscard();
  const int dot = vb::InStrRev(model::DataFilePath, ".");
  if (dot <= 0) return;
  if (RefusedExtension(model::DataFilePath, dot)) {
    platform::MsgBox(std::string(DatOnlyAnalysisMessage));
    return;
  }
  // A settings file still naming another model would have that model
  // analysed and its results overwritten.
  if (!analysis::IniDataFileNameWrite()) {
    platform::MsgBox(analysis::SolverSettingsNotWrittenMessage, platform::vbExclamation);
    return;
  }
  // The solver runs where the settings file that names the data file is.
  std::string folder = platform::SettingsFolder();
  while (folder.size() > 1 && platform::IsPathSeparator(folder.back())) folder.pop_back();
  Form1Window& f = Form1();
  // The window stays painted while the analysis program runs, under the busy
  // pointer, its work label telling the step the analysis is at; nothing can
  // be edited meanwhile (the runner lets no input through).
  const std::string label = f.lblwork.Caption();
  f.SetMousePointer(forms::vbHourglass);
  // The print file as it stood before: a refusal's reasons are read from it
  // only when this run wrote it.
  const std::string prnPath = engine::ResultFileName(model::DataFilePath, "PRN");
  const std::optional<platform::FileVersion> prnBefore = platform::FileVersionOf(prnPath);
  const analysis::AnalysisSolverComponent::Outcome run =
      analysis::AnalysisSolver().Run(folder, [&f](const std::string& step) { f.lblwork.SetCaption(step); });
  f.lblwork.SetCaption(label);
  f.SetMousePointer(forms::vbDefault);
  // Stopped because the program is ending: nobody is left to read a message
  // about it, and there are no results to pick up.
  if (run.stopped) return;
  // A solver that did not finish leaves no results of this run: say so, and
  // pick up nothing (the result menus stay off).
  if (!run.ran || run.exitStatus != 0) {
    if (run.ran && run.exitStatus == 1) {
      RefusalTell(run.firstLine, prnPath, prnBefore);
    } else {
      std::string message(AnalysisStoppedMessage);
      if (run.signal == SIGKILL)
        message += "\r" + std::string(SolverKilledMessage);
      else if (run.signal != 0)
        message += "\r" + std::string(SolverSignalledMessage1) + std::to_string(run.signal) +
                   std::string(SolverSignalledMessage2);
      if (!run.firstLine.empty()) message += "\r" + run.firstLine;
      platform::MsgBox(message);
    }
    return;
  }
  // Cases the analysis could not compute are named with their reasons once
  // for the whole run, not again for the case picked up next.
  const std::vector<std::string> uncomputed = analysis::UncomputedCasesOfResults();
  if (!uncomputed.empty()) {
    std::string message(UncomputedCasesMessage);
    for (const std::string& line : uncomputed) message += "\r" + line;
    platform::MsgBox(message, platform::vbExclamation);
  }
  const std::vector<std::string> unconverged = analysis::UnconvergedCasesOfResults();
  if (!unconverged.empty()) {
    std::string message(UnconvergedCasesMessage);
    for (const std::string& line : unconverged) message += "\r" + line;
    platform::MsgBox(message, platform::vbExclamation);
  }
  const bool told = uncomputedCaseTold;
  uncomputedCaseTold = true;
  ResultFilesCheck();
  uncomputedCaseTold = told;
  // A result file that does not record the saved data file is not this
  // run's: say so rather than leave the menus off without a word.
  analysis::PlotFilePathSet();
  if (!analysis::ResultsCurrent() || !analysis::CaseResultsShown()) {
    const std::string why = analysis::ResultsNotShownMessage();
    platform::MsgBox(why.empty() ? std::string(NoResultsMessage) : why);
  }
}

void ResultListsOpen() {
  const int dot = vb::InStrRev(model::DataFilePath, ".");
  if (dot <= 0) return;
  output::PrintFilePath = vb::Left(model::DataFilePath, dot) + "PRN";
  ResultListsShow();
}

}  // namespace

void mnuCheckItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  try {
    model::PendingDeleteRun();
    switch (Index) {
      case 0: Renumber(NodeRenumberQuestion, "節点並べ替え", model::NodeRenumber); break;
      case 1: Renumber(MemberRenumberQuestion, "骨組並べ替え", model::MemberRenumber); break;
      case 3:
        CommandLabelShow("重複未定義");
        model::OverlapCheck();
        model::UndefinedNoShow();
        break;
      case 5:
        CommandLabelShow("基本データ");
        model::DataSummaryShow();
        break;
      case 7: AnalysisRun(); break;
      case 9: ResultListsOpen(); break;
      default: break;
    }
  } catch (const std::exception&) {
    // The handler reports no failure of its own.
  }
}

void mnuAna_LItem_Click(int Index) {
  if (view::MouseMode == view::Mouse::PlaneWindow) return;
  // A deletion waits for the next command: this one works on the model
  // without what the user deleted.
  model::PendingDeleteRun();
  const bool loaded = Form1Loaded();
  const std::string saved = loaded ? Form1().lblwork.Caption() : std::string();
  const auto run = [loaded](const char* label, const std::function<void()>& command) {
    if (loaded) Form1().lblwork.SetCaption(label);
    try {
      command();
    } catch (const std::exception&) {
      // A failing command leaves the menu as it was.
    }
  };
  switch (Index) {
    case 0: run("面荷重展開", [] { loads::PlaneLoadsExpandCommand(); }); break;
    case 2: run("節点重量", [] { view::PickDialogShowModal("frmNodeWeightCalc"); }); break;
    case 3: run("震度算定", [] { view::PickDialogShowModal("frmEQForceS"); }); break;
    case 4: run("地震荷重作成", [] { view::PickDialogShowModal("frmEQLoadCalcS"); }); break;
    default: return;
  }
  if (loaded && Form1Loaded()) Form1().lblwork.SetCaption(saved);
}

void mnuCalcCaseItem_Click(int Index) {
  if (view::MouseMode == view::Mouse::PlaneWindow || view::RenderPerMemberActive == 1) return;
  int32_t& current = analysis::CurrentAnalysisCase;
  if (current <= AnalysisCaseMenuItems) CaseItemCheck(current, false);
  if (view::ViewMode != view::ViewModeResults && view::ViewMode != view::ViewModePrintResults) return;
  Form1Window& f = Form1();
  if (Index >= 1 && Index <= AnalysisCaseMenuItems) {
    current = Index;
    CaseItemCheck(current, true);
    f.lblLoadCase.SetCaption("解析ケース" + vb::Str(static_cast<int>(current)));
    ResultFilesCheck();
    model::DataTableMenuSet();
  } else if (Index == 0) {
    LoadCaseSelectShow();
    if (current <= AnalysisCaseMenuItems) CaseItemCheck(current, true);
    model::DataTableMenuSet();
  }
}

void ResultFilesCheck() {
  if (model::ModelModified >= 1) return;
  try {
    const bool loaded = Form1Loaded();
    if (loaded) Form1().SetMousePointer(forms::vbHourglass);
    // Menus off: the results have not been converted since they went stale.
    const bool picked = analysis::ResultFilesPickUp(!ResultMenuEnabled);
    if (loaded) Form1().SetMousePointer(forms::vbDefault);
    if (!loaded) return;
    if (!picked) {
      // Results on view that could not be read again (another case, or
      // files changed meanwhile) are not left standing as the new case's.
      if (view::ViewMode == view::ViewModeResults) {
        NoResultsTell();
        ModelResultSwitch();
      }
      return;
    }
    Form1Window& f = Form1();
    if (f.Command11.Caption() == "応力表示へ") {
      ResultCheckBoxReset(0);
      f.lblDispComment.SetVisible(false);
    }
    if (view::ViewMode == view::ViewModeResults) {
      ViewMenusFollow();
      view::DisplayRangeMode = view::RangeCurrentWindow;
      view::ViewUpdateKind = view::UpdateKeepScale;
      view::ViewRedraw();
      // Told over the redrawn view, which shows no diagram of it.
      UncomputedCaseTell();
    }
  } catch (const std::exception&) {
  }
}

namespace {

// The commands of the model view (edits, tables, checks, the run) and those
// of the result view (case menu, result lists) are enabled as one set.
void CommandsForViewSet(Form1Window& f, bool model) {
  for (forms::Menu* menu : {&f.mnuDataTable, &f.mnuDataModify, &f.mnuLoadCase}) menu->SetEnabled(model);
  for (int i : {0, 1, 3, 5, 7}) f.mnuCheckItem[i].SetEnabled(model);
  f.mnuCheckItem[9].SetEnabled(!model);
  f.mnuCalcCase.SetEnabled(!model);
  f.lblDispComment.SetVisible(!model);
}

}  // namespace

void ViewMenusFollow() {
  if (!Form1Loaded()) return;
  Form1Window& f = Form1();
  const bool results = view::ViewMode == view::ViewModeResults;
  const char* other = results ? "モデル表示へ" : "応力表示へ";
  f.Command11.SetCaption(other);
  f.mnuDataConfirmItem[12].SetCaption(other);
  CommandsForViewSet(f, !results);
  // The result menus and boxes, the boxes unticked and their diagrams off
  // in the model view.
  ResultMenuEnable(results ? -1 : 0);
}

void ModelViewMenusSet() {
  if (!Form1Loaded()) return;
  view::ViewMode = view::ViewModeModel;
  ViewMenusFollow();
}

void ModelResultSwitch() {
  if (view::PickMode(view::MouseMode) || view::MouseMode == view::Mouse::PlaneWindow ||
      view::RenderPerMemberActive == 1)
    return;
  model::OperationCancelled = 0;
  Form1Window& f = Form1();
  if (view::ViewMode == view::ViewModeModel) {
    // The user asked for results: without current ones the switch says why
    // nothing is shown.
    auto noResults = [] { NoResultsTell(); };
    if (analysis::CurrentAnalysisCase == 0) return noResults();
    analysis::DataFolderSet();
    const int dot = vb::InStrRev(model::DataFilePath, ".");
    if (dot <= 0) return noResults();
    // The print file of the run, and (beyond it) the results themselves: a
    // refused model leaves a print file but no result file, and no result
    // display is shown without results. A run writes its print file before
    // its result file and removes the result file whenever it stops, so
    // current results have their print file beside them; its time says
    // nothing once the folder was copied.
    const std::string printFile = vb::Left(model::DataFilePath, dot) + "PRN";
    analysis::PlotFilePathSet();
    if (!platform::FileExists(printFile) || !analysis::ResultsCurrent()) return noResults();
    // Only a case read whole is shown: tables a failed read left empty are
    // no results. The pick-up is tried once more (a copy may have finished).
    if (!analysis::CaseResultsShown()) analysis::ResultFilesPickUp(true);
    if (!analysis::CaseResultsShown()) return noResults();
    view::ViewMode = view::ViewModeResults;
    ViewMenusFollow();
    f.lblLoadCase.SetCaption("解析ケース" + vb::Str(static_cast<int>(analysis::CurrentAnalysisCase)));
    DiagramKindLabelSet();
  } else if (view::ViewMode == view::ViewModeResults) {
    ModelViewMenusSet();
    int32_t& definition = loads::CurrentLoadDefinition;
    // No definition is invented: definition 1 only when there is one.
    if (definition == 0 && model::ModelHeader.LoadDefinitionCount > 0) {
      definition = 1;
      if (f.mnuLoadCaseItem.Exists(0)) f.mnuLoadCaseItem[0].SetChecked(false);
      if (f.mnuLoadCaseItem.Exists(1)) f.mnuLoadCaseItem[1].SetChecked(true);
    }
    f.lblLoadCase.SetCaption("荷重定義" + vb::Str(static_cast<int>(definition)));
    view::DataModeLabelSet();
    f.lblDispComment.SetVisible(false);
  } else {
    return;
  }
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  view::ViewUpdateKind = 0;
  if (view::ViewMode == view::ViewModeResults) UncomputedCaseTell();
}

void DiagramKindLabelSet() {
  if (Form1Loaded()) Form1().lblwork.SetCaption(diagrams::DiagramKindLabelText());
}

void ResultCheckBoxReset(int16_t show) {
  if (!Form1Loaded()) return;
  Form1Window& f = Form1();
  forms::CheckBox* boxes[] = {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR, &f.chkClearF};
  for (forms::CheckBox* box : boxes) box->SetVisible(show != 0);
  if (show == 0) {
    // A box unticked here must not choose a diagram through its handler.
    {
      const DiagramChecksByCode byCode;
      for (forms::CheckBox* box : boxes) box->SetValue(0);
    }
    for (int i = 0; i <= 5; ++i) f.mnuForceItem[i].SetChecked(false);
    auto& items = view::DisplayItems;
    items.DiagramKindM = items.DiagramKindT = items.DiagramKindS = 0;
    items.DiagramKindA = items.DiagramKindD = items.DiagramKindR = 0;
    // The diagrams go with their boxes: a kind left on would be drawn the
    // next time the results are shown, with no box ticked for it (a deformed
    // shape then looks like a second copy of the frame).
    for (std::size_t i = 1; i <= 6; ++i) view::DiagramFlags[i] = 0;
  }
  platform::DoEvents();
}

}  // namespace zelk::app
