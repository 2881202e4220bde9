#include "app/CompositionRoot.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/EngineComponents.h"
#include "analysis/ExternalComponents.h"
#include "analysis/OldDataConverter.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "app/BackupTimerState.h"
#include "app/DataMenus.h"
#include "app/FileDialogs.h"
#include "app/Form1.h"
#include "app/MainWindowStatus.h"
#include "app/FrmBoard.h"
#include "app/HelpMenu.h"
#include "app/HelpPages.h"
#include "app/LoadDefinitionMenu.h"
#include "app/MainMenuState.h"
#include "app/ResultDiagramMenus.h"
#include "app/ResultMenuState.h"
#include "app/ShellPending.h"
#include "app/ShellState.h"
#include "app/PrintLinks.h"
#include "design/members/DeflectionAngle.h"
#include "design/SectionDesignRun.h"
#include "design/forms/DesignForms.h"
#include "design/forms/FrmMKentei.h"
#include "design/forms/FrmMOutClipping.h"
#include "diagrams/DiagramSettings.h"
#include "view/draw/ViewSettings.h"
#include "diagrams/draw/CheckRatioDiagram.h"
#include "diagrams/draw/ResultDiagram.h"
#include "diagrams/forms/DiagramDialogLinks.h"
#include "diagrams/forms/DiagramForms.h"
#include "edit/EditHooks.h"
#include "edit/EditPending.h"
#include "edit/ElementsDelete.h"
#include "edit/FrmMemberInf.h"
#include "catalog/forms/CatalogForms.h"
#include "catalog/forms/FrmZlkMaterial.h"
#include "catalog/forms/FrmZlkSection.h"
#include "edit/FrmNodeInf.h"
#include "edit/NodeDelete.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "loads/floor/forms/PlaneLoadDialogs.h"
#include "loads/forms/FrmLoadDisplayOptions.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/FloorLoadState.h"
#include "loads/forms/FrmLoadCase.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "loads/forms/SeismicDialogs.h"
#include "loads/seismic/SeismicNodeLoad.h"
#include "model/DesignOutputRecord.h"
#include "model/PropertyTables.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/OutputSelectionFiles.h"
#include "output/Frm3DOutMain.h"
#include "platform/Files.h"
#include "platform/forms/FormHelp.h"
#include "platform/Help.h"
#include "platform/LargePages.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"
#include "view/interact/PickRequesters.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::app {

namespace {

// The section-design data changed: their listing and check-ratio plot no
// longer describe them. The listing menu goes off; the plot goes off and the
// view back to the model on the first change since they were saved and
// whenever a plot (of a run after that change) is on.
void DesignOutputsOff(bool first) {
  if (Form1Loaded() && Form1().mnuAna_MItem.Exists(2)) Form1().mnuAna_MItem[2].SetEnabled(false);
  OptionMListMenuEnable(0);
  if (!first && view::DiagramFlags[10] == 0) return;
  view::DiagramFlags[10] = 0;
  view::ViewMode = view::ViewModeModel;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// Rows 0..bound, contents kept, new rows empty; a large table's room on
// large pages, as the model's own tables.
template <class T>
void Resize(std::vector<T>& table, int32_t bound) {
  platform::LargePagesReserve(table, static_cast<std::size_t>(bound) + 1);
  table.resize(static_cast<std::size_t>(bound) + 1);
}

// Rows 0..n that the table has, back to `cleared`.
template <class T>
void ResetRows(std::vector<T>& table, int32_t n, const T& cleared = T{}) {
  const int64_t last = std::min<int64_t>(n, static_cast<int64_t>(table.size()) - 1);
  for (int64_t i = 0; i <= last; ++i) table[static_cast<std::size_t>(i)] = cleared;
}

template <class T>
void Fill(std::vector<T>& table) {
  std::fill(table.begin(), table.end(), T{});
}

void NodeCapacityGrown(int32_t n) {
  Resize(analysis::NodeDisplacement, n);
  Resize(analysis::NodeReaction, n);
  Resize(analysis::NodeModeShape, n);
  Resize(view::NodeScreenX, n);
  Resize(view::NodeScreenY, n);
  Resize(view::NodeScreenDepth, n);
}

void MemberCapacityGrown(int32_t n) {
  Resize(analysis::MemberEndForces, n);
  Resize(analysis::TrussForces, n);
  Resize(analysis::WallEndForces, n);
}

void MemberRowsCleared(int32_t n) {
  ResetRows(view::ElementDepth, n);
  ResetRows(view::ElementLabel, n, view::ElementLabelValue{int32_t{0}});
}

void NewModelReset() {
  loads::ExpandedLoadsDiscarded = 0;
  LoadDefinitionMenusHide();
  analysis::ResultTablesClear();
  view::DiagramClassShown.fill(0);
  Fill(view::NodeScreenX);
  Fill(view::NodeScreenY);
  Fill(view::NodeScreenDepth);
  analysis::PlotFilePath.clear();
  DataTableMenuUncheck();
  view::NewModelViewReset();
  edit::MemberDialogReset();
  edit::NodeDialogReset();
  view::CanvasScaleReset();
  view::ViewVariablesReset();
  view::MouseModesReset();
  analysis::OptionMModified = 0;
  // The last model's design listing is not this one's: its menu waits for
  // the check of this model's own.
  OptionMListMenuEnable(0);
  view::MemberLabelField = 0;
  // The output lists of the last model must not limit this one's diagrams.
  model::OutputListsRebuild();
}

void NewModelFinish() {
  analysis::CurrentAnalysisCase = 0;
  analysis::CurveCase = 0;
  BackupTimerStop();
  FirstLoadDefinitionMenuShow();
}

void ResultsDiscard() {
  analysis::CurrentAnalysisCase = 0;
  ResultMenuEnable(0);
  analysis::ResultTablesClear();
  OptionEListMenuEnable(0);
  EigenResultsReady = 0;
}

void ResultsStale() {
  OptionMListMenuEnable(0);
  analysis::ExternalComponentsCall();
}

void ExpandedLoadsDiscard() {
  if (loads::ExpandedLoadsDiscarded != 0) return;
  loads::ExpandedNodeLoadsReset();
  loads::ExpandedMemberLoadsReset();
  loads::ExpandedLoadsDiscarded = 1;
}

void DeletionsShown() {
  view::ProjectionRefit = -1;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::DisplayRangeApply();
}

// Results on view: back to the model through the View menu's switch.
void ResultsViewLeave() {
  if (!Form1Loaded()) return;
  forms::Menu& toModel = Form1().mnuDataConfirmItem[12];
  if (toModel.Caption() == "モデル表示へ") {
    view::ViewMode = view::ViewModeResults;
    if (toModel.Click) toModel.Click();
  }
}

void BackupTimerResume() {
  if (Form1Loaded())
    Form1().Timer1.SetEnabled(true);
  else
    BackupTimerEnabled = true;
}

// The table dialogs' links upward and the help pages.
void TableDialogsInstall() {
  tables::DataTableHooks.ResultMenuDisable = [] { ResultMenuEnable(0); };
  tables::DataTableHooks.AnalysisCaseMenusFollow = AnalysisCaseMenusFollow;
  tables::DataTableHooks.ModelModeShown = [] {
    if (!Form1Loaded()) return;
    Form1().WorkTextSet("モデル");
    StatusText = Form1().WorkText();
  };
  // "DB参照": the catalogue picks are appended to the data table's grid.
  tables::DataTableHooks.CatalogueReference = [](int32_t kind) {
    if (kind == 8) catalog::MaterialCatalogueOpen(1);
    if (kind == 9) catalog::SectionCatalogueOpen(1);
  };
  catalog::CatalogueCopyTarget = []() -> forms::FlexGrid* {
    return tables::frmDataTableLoaded() ? &tables::frmDataTable().msgTable : nullptr;
  };
  platform::SetHelpPageHook([](const std::string& page) {
    HelpPageOpen(platform::PathJoin(HelpFolder, page.empty() || page[0] != '\\' ? page : page.substr(1)));
  });
  // F1 in every dialog and table window opens the page that documents it.
  forms::SetFormHelpPageHook([](const std::string& form) { return FormHelpPageOf(form); });
}

}  // namespace

void CompositionRootInstall() {
  // The menus reach the main window through its status alone.
  MainStatusProvide({[]() -> MainWindowStatus& { return Form1(); }, &Form1Loaded});
  TableDialogsInstall();
  model::ModelHookSet& h = model::ModelHooks;
  h.NodeCapacityGrown = NodeCapacityGrown;
  h.MemberCapacityGrown = MemberCapacityGrown;
  h.MemberRowsCleared = MemberRowsCleared;
  h.NewModelReset = NewModelReset;
  h.NewModelFinish = NewModelFinish;
  h.ResultsDiscard = ResultsDiscard;
  h.ResultsStale = ResultsStale;
  h.NodesRenumbered = analysis::EigenConditionsRenumber;
  h.NodesDeleted = analysis::EigenConditionsNodesDeleted;
  h.HeldEditsSaved = analysis::ConditionFilesFollowSaved;
  h.CaseRowsMoved = analysis::StoreyConditionsCasesFollow;
  h.CaseRowsMovedSaved = analysis::StoreyConditionFileCasesSaved;
  h.CaseRowsNamed = analysis::StoreyConditionsCaseRows;
  h.BackupTimerStart = BackupTimerStart;
  h.ExpandedLoadsDiscard = ExpandedLoadsDiscard;
  h.ElementsDelete = edit::ElementsDelete;
  h.SelectedNodesDelete = edit::SelectedNodesDelete;
  h.DeletionsShown = DeletionsShown;
  h.ModelExtentsSet = view::ModelExtentsFollow;
  h.DataFileOpening = analysis::IniDataFileNameWrite;
  h.ResultsViewLeave = ResultsViewLeave;
  h.OldDataConvert = [] { analysis::OldDataConverter().Convert(); };
  h.ReadMenusRebuild = [] {
    ReadMenusRebuild();
    model::OutputListsRebuild();
  };
  h.BackupTimerResume = BackupTimerResume;
  h.EndCodeListsSet = edit::MemberEndCodeListsSet;
  h.LoadDefinitionFirstAdd = loads::LoadDefinitionFirstAdd;
  LoadDefinitionWindowInstall();
  h.DataTableMenuMark = DataTableMenuMark;
  h.UnitLabelsChanged = diagrams::DiagramUnitLabelsSet;
  h.DesignDataChanged = DesignOutputsOff;
  h.TextBoard = []() -> forms::Form& { return frmBoard(); };
  view::ProgramModeOf = [] { return ProgramMode; };
  view::ModelLayersInstall();
  // The outside components: our engine's result and eigen converters in process, the
  // analysis program as a process of its own.
  analysis::SetResultConverter(std::make_shared<analysis::EngineResultConverter>());
  analysis::SetEigenConverter(std::make_shared<analysis::EngineEigenConverter>());
  analysis::SetAnalysisSolver(std::make_shared<analysis::SolverProgram>());
  // The member designs read the long-term displacements of the case from its
  // work file; the design keeps only the Z displacements.
  design::CaseDispReadHook = [](int32_t slot, int32_t caseNo) {
    const std::size_t rows = static_cast<std::size_t>(std::max<int32_t>(model::NodeCapacity, 0)) + 1;
    if (design::DesignNodeDispZ.size() < rows) design::DesignNodeDispZ.resize(rows);
    analysis::DesignNodeDispTable x(rows), y(rows);
    analysis::DataFolderSet();
    analysis::PlotFilePathSet();
    if (const std::string unread = analysis::CaseDispRead(slot, caseNo, x, y, design::DesignNodeDispZ);
        !unread.empty())
      throw std::runtime_error(unread);
  };
  // The design run: the member calculations that are built, the stress work
  // files of the analysis, the start lines of the frame kinds on the canvas.
  design::MemberDesignsRegister();
  design::DesignFormsRegister();
  design::CheckRatioFileRead = CheckRatioFileRead;
  design::DesignModelSaved = model::HeldDataSaved;
  design::StressFilesMakeHook = analysis::StressFilesMake;
  design::UnconvergedCasesHook = analysis::UnconvergedCasePositions;
  design::AnalysisResultsCurrentHook = [] {
    analysis::PlotFilePathSet();
    return analysis::ResultsCurrent();
  };
  design::JointsWithoutForcesHook = analysis::StressFileJointsWithoutForces;
  design::DesignCanvasPicture = []() -> forms::PictureBox* { return Form1Loaded() ? &Form1().pct1 : nullptr; };
  edit::NodeDialogsRegister();
  edit::ElementDialogsRegister();
  loads::MemberLoadEditorRegister();
  loads::LoadDisplayOptionsRegister();
  loads::PlaneLoadDialogsRegister();
  // The seismic dialogs: group numbers after a node pick, and the three of
  // the load-generation Analysis menu; the seismic loads choose their
  // definition through the load-definition menu, and the node-weight dialog
  // shows the node and seismic-group tables.
  loads::SeismicDialogsRegister();
  loads::LoadDefinitionMenuChoose = BigMenu;
  loads::LoadTableShow = DataTableShow;
  // The condition dialogs of the eigenvalue and stiffness-ratio modes, and
  // the result-list items their first change makes unavailable.
  analysis::ConditionDialogsRegister();
  analysis::OptionListHooks.FListMenuEnable = [](bool on) { OptionFListMenuEnable(on ? 1 : 0); };
  analysis::OptionListHooks.EListMenuEnable = [](bool on) { OptionEListMenuEnable(on ? 1 : 0); };
  analysis::OptionListHooks.ConditionsChanged = BackupTimerStart;
  // The member dialog's "部材荷重編集": the editor on its first selected
  // member; the dialog is active again once the editor has closed (or closes
  // itself when the loads were stored).
  // The element dialogs' "断面記号": the section table at the section asked
  // for; the member dialog's "ＣＭＱ編集": the CMQ table at the member's first
  // row. The dialog is active again once the table has closed.
  edit::pending::TableEditorShowStep = [](forms::Form& asker, const edit::pending::TableEditorRequest& request) {
    if (request.TableKind == 21) tables::CmqTableOpenAtMember(request.MemberNo);
    if (request.TableKind == 9) {
      const auto row = static_cast<std::size_t>(request.Row);
      tables::SectionTableOpenAt(request.Row >= 1 && row < model::SectionTable.size()
                                     ? model::SectionTable[row].Symbol
                                     : std::string());
    }
    if (asker.IsLoaded() && asker.Visible()) asker.RaiseActivate();
  };
  edit::pending::MemberLoadEditStep = [](forms::Form& asker, int32_t origin) {
    loads::MemberLoadEdit(origin);
    if (view::ElementDialogMode != view::ElementStep::LoadsStored && asker.IsLoaded() && asker.Visible())
      asker.RaiseActivate();
  };
  edit::DeleteCopyMoveDialogsRegister();
  edit::DivideJoinGridDialogsRegister();
  edit::BatchAndListFileDialogsRegister();
  output::OutputDialogsRegister();
  edit::PropertyCopyDialogsRegister();
  // The printer condition dialog and the list viewer, reached by name.
  PrintDialogsWire();
  edit::EditWindow.ListFileChoose = [](const std::string& ext) -> std::optional<std::string> {
    if (ext == "nod") return NodeFileInputCommon();
    FileDialogShow(FileDialogOpenMemberList);
    if (model::OperationCancelled != 0) return std::nullopt;
    return Form1().CommonDialog1.FileName;
  };
  edit::EditWindow.NewModelMenusEnable = [] {
    if (!Form1Loaded()) return;
    Form1Window& f = Form1();
    for (int i : {6, 7, 8, 10, 15}) f.mnuFileItem[i].SetEnabled(true);
    for (forms::Menu* m : {&f.mnuDataConfirm, &f.mnuDataModify, &f.mnuZoom, &f.mnuDataTable, &f.mnuLoadCase, &f.mnuCheck})
      m->SetEnabled(true);
  };
  edit::EditWindow.HelpPageOpen = [](const std::string& page) {
    HelpPageOpen(platform::PathJoin(HelpFolder, page));
  };
  // The end of an edit puts the status text back (none kept yet: the label stays).
  view::WorkLabelShowStatus = [] {
    if (Form1Loaded() && !StatusText.empty()) Form1().WorkTextSet(StatusText);
  };
  edit::EditWindow.WorkLabelSet = [](const std::string& text) {
    if (Form1Loaded()) Form1().WorkTextSet(text);
  };
  view::WorkLabelSet = edit::EditWindow.WorkLabelSet;
  view::ResultDiagramDraw = diagrams::ResultDiagramDraw;
  view::DiagramDefaultsSet = diagrams::DiagramDefaults;
  view::DisplacementMagnificationOf = [] { return diagrams::DisplacementDiagramSettings.DisplacementMagnification; };
  diagrams::DesignatedMembersRead = [](int index) { return design::OutputClipListRead(index); };
  diagrams::DiagramFormsRegister();
  diagrams::DiagramDialogLinks.ModeDiagramPrepare = [] { ModeDiagramPrepare(); };
  diagrams::DiagramDialogLinks.ForceMenuTicksSet = [] {
    if (!Form1Loaded()) return;
    for (int i = 0; i <= 5; ++i)
      Form1().mnuForceItem[i].SetChecked(view::DiagramFlags[static_cast<std::size_t>(i + 1)] != 0);
  };
}

}  // namespace zelk::app
