#include "app/ResultView.h"

#include <exception>
#include <string>

#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/ResultMenuState.h"
#include "diagrams/draw/ResultDiagram.h"
#include "loads/forms/FrmLoadCaseSelect.h"
#include "model/DataFilePath.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

// No results of the model on screen can be shown: why, when there is more to
// say than that there are none.
void NoResultsTell() {
  const std::string why = analysis::ResultsNotShownMessage();
  platform::MsgBox(why.empty() ? std::string(NoCurrentResultsMessage) : why, platform::vbOKOnly);
}

// The case on screen could not be computed: say which and why.
void UncomputedCaseTell() {
  if (!analysis::CaseNotComputed || UncomputedCaseTold) return;
  std::string message = "解析ケース " + std::to_string(analysis::CurrentAnalysisCase) + std::string(UncomputedCaseMessage);
  for (const std::string& reason : analysis::CaseNotComputedReasons) message += "\r" + reason;
  platform::MsgBox(message, platform::vbExclamation);
}

}  // namespace

void ResultFilesCheck() {
  if (model::ModelModified >= 1) return;
  try {
    const bool loaded = MainStatusLoaded();
    if (loaded) MainStatus().PointerSet(forms::vbHourglass);
    // Menus off: the results have not been converted since they went stale.
    const bool picked = analysis::ResultFilesPickUp(!ResultMenuEnabled);
    if (loaded) MainStatus().PointerSet(forms::vbDefault);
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
    MainWindowControls& f = MainControls();
    if (f.Command11.Caption() == "応力表示へ") {
      ResultCheckBoxReset(0);
      MainStatus().CanvasCommentShow(false);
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

void ModelResultSwitch() {
  if (view::PickMode(view::MouseMode) || view::MouseMode == view::Mouse::PlaneWindow ||
      view::RenderPerMemberActive == 1)
    return;
  model::OperationCancelled = 0;
  MainWindowControls& f = MainControls();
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
    MainStatus().CaseTextSet("解析ケース" + vb::Str(static_cast<int>(analysis::CurrentAnalysisCase)));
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
    MainStatus().CaseTextSet("荷重定義" + vb::Str(static_cast<int>(definition)));
    view::DataModeLabelSet();
    MainStatus().CanvasCommentShow(false);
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
  if (MainStatusLoaded()) MainStatus().WorkTextSet(diagrams::DiagramKindLabelText());
}

}  // namespace zelk::app
