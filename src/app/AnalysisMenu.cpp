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
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/FrmBoard.h"
#include "app/MainMenuState.h"
#include "app/ResultMenuState.h"
#include "app/ResultView.h"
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
#include "view/draw/DrawDevice.h"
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
  if (MainStatusLoaded() && MainControls().mnuCalcCaseItem.Exists(item))
    MainControls().mnuCalcCaseItem[item].SetChecked(checked);
}

void Renumber(std::string_view question, const char* label, void (*renumber)()) {
  if (platform::MsgBox(std::string(question), platform::vbOKCancel) != platform::vbOK) return;
  MainStatus().WorkTextSet(label);
  renumber();
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ProjectionRefit = -1;
  if (view::Canvas) view::Canvas->SetDrawMode(draw::ModeCopyPen);
  view::ViewRedraw();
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
  MainWindowControls& f = MainControls();
  // The window stays painted while the analysis program runs, under the busy
  // pointer, its work label telling the step the analysis is at; nothing can
  // be edited meanwhile (the runner lets no input through).
  const std::string label = MainStatus().WorkText();
  MainStatus().PointerSet(forms::vbHourglass);
  // The print file as it stood before: a refusal's reasons are read from it
  // only when this run wrote it.
  const std::string prnPath = engine::ResultFileName(model::DataFilePath, "PRN");
  const std::optional<platform::FileVersion> prnBefore = platform::FileVersionOf(prnPath);
  const analysis::AnalysisSolverComponent::Outcome run =
      analysis::AnalysisSolver().Run(folder, [&f](const std::string& step) { MainStatus().WorkTextSet(step); });
  MainStatus().WorkTextSet(label);
  MainStatus().PointerSet(forms::vbDefault);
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
  const bool told = UncomputedCaseTold;
  UncomputedCaseTold = true;
  ResultFilesCheck();
  UncomputedCaseTold = told;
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
  const bool loaded = MainStatusLoaded();
  const std::string saved = loaded ? MainStatus().WorkText() : std::string();
  const auto run = [loaded](const char* label, const std::function<void()>& command) {
    if (loaded) MainStatus().WorkTextSet(label);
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
  if (loaded && MainStatusLoaded()) MainStatus().WorkTextSet(saved);
}

void mnuCalcCaseItem_Click(int Index) {
  if (view::MouseMode == view::Mouse::PlaneWindow || view::RenderPerMemberActive == 1) return;
  int32_t& current = analysis::CurrentAnalysisCase;
  if (current <= AnalysisCaseMenuItems) CaseItemCheck(current, false);
  if (view::ViewMode != view::ViewModeResults && view::ViewMode != view::ViewModePrintResults) return;
  if (Index >= 1 && Index <= AnalysisCaseMenuItems) {
    current = Index;
    CaseItemCheck(current, true);
    MainStatus().CaseTextSet("解析ケース" + vb::Str(static_cast<int>(current)));
    ResultFilesCheck();
    model::DataTableMenuSet();
  } else if (Index == 0) {
    LoadCaseSelectShow();
    if (current <= AnalysisCaseMenuItems) CaseItemCheck(current, true);
    model::DataTableMenuSet();
  }
}

}  // namespace zelk::app
