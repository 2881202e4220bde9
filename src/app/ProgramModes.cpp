#include "app/ProgramModes.h"

#include <exception>
#include <string>

#include "analysis/OptionConditions.h"
#include "analysis/forms/ConditionDialog.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/ExternalComponents.h"
#include "app/AnalysisMenu.h"
#include "app/Backup.h"
#include "app/FileDialogs.h"
#include "app/FileMenu.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/OptionRuns.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "design/DesignSectionsPrepare.h"
#include "model/DataFilePath.h"
#include "model/DesignOutputRecord.h"
#include "model/DesignTables.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/PendingDelete.h"
#include "output/PrintDialog.h"
#include "platform/FileCopyFault.h"
#include "platform/Files.h"
#include "platform/forms/FlexGrid.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

// The Option items' captions; the window shows them after two blanks.
constexpr const char* kOptionCaptions[] = {"ＺＥＬＫ／３Ｄ", "ＺＥＬＫ／３Ｄ－Ｌ", "ＺＥＬＫ／３Ｄ－Ｆ",
                                           "ＺＥＬＫ／３Ｄ－Ｅ", "ＺＥＬＫ／３Ｄ－Ｍ"};

// The two condition-data modes share their File and Analysis menus; what
// differs is gathered here.
// 解析実行 of an option mode whose conditions have no file yet.
constexpr std::string_view FUnsavedMessage = "ZELK/3D-F用データ（計算条件）を名前を付けて保存して下さい。";
constexpr std::string_view EUnsavedMessage = "ZELK/3D-E用データ（計算条件）を名前を付けて保存して下さい。";

struct OptionData {
  std::string& path;
  int32_t& modified;
  const char* workingCopy;
  const char* dialog;
  std::string_view question;
  void (*listEnable)(int);
  // Said when the conditions have no file yet: it names the condition file,
  // not the model, which has one.
  std::string_view unsaved;
  BackupKind backup;
  view::ProgramModeCode mode;
};

OptionData FData() {
  return {FDataFilePath, analysis::OptionFModified, analysis::FWorkingCopyName, "frmFjouken", FSaveQuestion,
          OptionFListMenuEnable, FUnsavedMessage, BackupKind::ConditionsF, ModeF};
}
OptionData EData() {
  return {EDataFilePath, analysis::OptionEModified, analysis::EWorkingCopyName, "frmEjouken", ESaveQuestion,
          OptionEListMenuEnable, EUnsavedMessage, BackupKind::ConditionsE, ModeE};
}

std::string WorkingCopyPath(const OptionData& d) { return analysis::ConditionWorkingCopy(d.workingCopy); }

// The condition data are saved, or let go by the user's answer: the backup
// holds nothing to offer of them.
void ConditionsSettled(const OptionData& d) {
  d.modified = 0;
  BackupWorkLetGo(d.backup);
}

void WorkingCopyDelete(const OptionData& d) {
  const std::string path = WorkingCopyPath(d);
  if (platform::FileExists(path)) platform::FileDelete(path);
}

// The model view redrawn with every result diagram off.
void DiagramsClearedRedraw() {
  for (int i = 1; i <= 10; ++i) view::DiagramFlags[static_cast<std::size_t>(i)] = 0;
  view::ViewMode = view::ViewModeModel;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// A list beside `source`, named like it with `extension`, that is current.
std::string ListBeside(const std::string& source, const char* extension) {
  return platform::PathUpToLastDot(source) + extension;
}


void FileLabelShow(const std::string& path) {
  if (!MainStatusLoaded()) return;
  MainStatus().InputFileShow(path);
}

// The condition file copied to its working copy, which the dialog edits: a
// copy that cannot be made is told, naming the file and the cause (the
// dialog would show the conditions as empty).
void WorkingCopyMake(const OptionData& d) {
  std::string error;
  if (platform::FileCopy(d.path, WorkingCopyPath(d), platform::Durability::Scratch, &error)) return;
  platform::MsgBox(WorkingCopyPath(d) + analysis::ConditionWriteFailedMessage + "\r" + error, platform::vbExclamation);
}

// Copies the working copy over the condition file; false after the message.
bool WorkingCopySave(const OptionData& d, const std::string& target) {
  if (platform::FileCopy(WorkingCopyPath(d), target)) return true;
  platform::MsgBox(std::string(ConditionFileNotSavedMessage), platform::vbExclamation);
  return false;
}

void OptionSaveAsk(const OptionData& d, int32_t& answer) {
  answer = 0;
  if (d.modified == 0) return;
  if (!d.path.empty()) {
    answer = platform::MsgBox(std::string(d.question), platform::vbYesNoCancel);
    if (answer == platform::vbYes) {
      MainWindowControls* f = MainStatusLoaded() ? &MainControls() : nullptr;
      if (f) MainStatus().PointerSet(forms::vbHourglass);
      bool saved = true;
      // A condition file removed meanwhile is written anew: the working copy
      // is about to be deleted.
      if (platform::FileExists(WorkingCopyPath(d))) saved = WorkingCopySave(d, d.path);
      if (f) MainStatus().PointerSet(forms::vbDefault);
      if (!saved) {
        // The caller must not go on and delete the working copy: the edits
        // live only there now.
        answer = platform::vbCancel;
        return;
      }
      ConditionsSettled(d);
      if (&d.modified == &analysis::OptionEModified) OptionEListMenuEnable(0);
    } else if (answer == platform::vbNo) {
      ConditionsSettled(d);
    }
    return;
  }
  answer = platform::MsgBox(std::string(UnnamedOptionDataQuestion), platform::vbYesNo);
  if (answer == platform::vbYes)
    ConditionsSettled(d);
  else
    answer = platform::vbCancel;
}

// The condition dialog of the mode unloaded, so that its next opening starts
// afresh.
void ConditionDialogUnload(const char* name) {
  forms::Form* f = view::PickDialog(name);
  if (f && f->IsLoaded()) forms::UnloadForm(*f);
}

// Whether the requested mode may be entered (its inputs are current); also
// enters it.
bool ModeEnter(view::ProgramModeCode mode) {
  MainWindowControls& f = MainControls();
  const std::string& data = model::DataFilePath;
  const std::string caption = std::string("  ") + kOptionCaptions[OptionItemOfMode(mode)];
  // The analysis result file of the data file, taken afresh from its name.
  if (!data.empty()) analysis::PlotFilePathSet();
  const std::string plot = vb::Trim(analysis::PlotFilePath);
  // Results of this data file as it stands (not of another file beside it).
  const bool plotCurrent = !plot.empty() && !data.empty() && analysis::ResultsCurrent();
  switch (mode) {
    case ModeMain:
      f.window.SetCaption(caption);
      ProgramMode = ModeMain;
      // A mode-shape or check-ratio picture of the mode just left is not the
      // main program's result display: the model comes back in the model view,
      // so the result pick-up leaves the load-definition menu usable and the
      // result menus off until the user asks for the results.
      view::ViewMode = view::ViewModeModel;
      FileLabelShow(data);
      return true;
    case ModeL:
      f.window.SetCaption(caption);
      ProgramMode = ModeL;
      view::ViewMode = view::ViewModeModel;
      FileLabelShow(data);
      return true;
    case ModeF:
    case ModeM:
      if (!plotCurrent) return false;
      f.window.SetCaption(caption);
      ProgramMode = mode;
      view::ViewMode = view::ViewModeModel;
      FileLabelShow(mode == ModeM ? data : std::string());
      return true;
    case ModeE: {
      // The stiffness file is written by the run that wrote the current
      // results (and removed with them); the eigenvalue run checks its
      // stiffness against the data itself.
      if (!plotCurrent || !platform::FileExists(platform::PathUpToLastDot(plot) + "STF")) return false;
      f.window.SetCaption(caption);
      ProgramMode = ModeE;
      view::ViewMode = view::ViewModeModel;
      FileLabelShow({});
      return true;
    }
    default: return false;
  }
}

void ConditionMenuAnalysis(const OptionData& d, int Index) {
  if (vb::Trim(d.path).empty()) {
    platform::MsgBox(std::string(d.unsaved));
    return;
  }
  if (!platform::FileExists(d.path)) return;
  if (Index == 0) {
    int32_t answer = 0;
    OptionSaveAsk(d, answer);
    if (answer != 0 && answer != platform::vbYes) return;
    FemAnalysisShow();
  } else if (Index == 2) {
    view::PickDialogShowModal("frmListShow");
  }
}

// The printer set-up dialog, owned by the main window.
void PrinterDialogShow() { output::PrinterDialogShow(&MainControls().window, 64); }

}  // namespace

int OptionItemOfMode(view::ProgramModeCode mode) {
  switch (mode) {
    case ModeL: return 1;
    case ModeF: return 2;
    case ModeE: return 3;
    case ModeM: return 4;
    default: return 0;
  }
}

view::ProgramModeCode ModeOfOptionItem(int item) {
  switch (item) {
    case 1: return ModeL;
    case 2: return ModeF;
    case 3: return ModeE;
    case 4: return ModeM;
    default: return ModeMain;
  }
}

void OptionFSaveAsk(int32_t& answer) { OptionSaveAsk(FData(), answer); }
void OptionESaveAsk(int32_t& answer) { OptionSaveAsk(EData(), answer); }

void mnuOptionItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  if (Index < 0 || Index > 4) return;
  const view::ProgramModeCode requested = ModeOfOptionItem(Index);
  const view::ProgramModeCode current = ProgramMode;
  if (model::ModelModified == 1 && (view::AnalysisOptionMode(requested) || view::AnalysisOptionMode(current))) {
    platform::MsgBox(std::string(ModelModifiedOptionMessage));
    return;
  }
  if (requested == current) return;
  // An option mode works on the saved file: a model without a file name is
  // told so rather than left guessing why nothing changed.
  if (requested != ModeMain && model::DataFilePath.empty()) {
    platform::MsgBox(std::string(UnsavedModelMessage));
    return;
  }
  // A deletion left pending in one mode is carried out before another mode's
  // commands (which do not look for one) work on the model.
  model::PendingDeleteRun();
  MainWindowControls& f = MainControls();
  if (f.mnuDataConfirmItem[12].Caption() == "モデル表示へ") ModelResultSwitch();
  int32_t answer = 0;
  OptionFSaveAsk(answer);
  if (answer == platform::vbCancel) return;
  WorkingCopyDelete(FData());
  OptionESaveAsk(answer);
  if (answer == platform::vbCancel) return;
  WorkingCopyDelete(EData());
  view::DiagramFlags[9] = 0;
  view::DiagramFlags[10] = 0;
  if (current == ModeF) ConditionDialogUnload("frmFjouken");
  if (current == ModeE) ConditionDialogUnload("frmEjouken");
  if (!ModeEnter(requested)) platform::MsgBox(std::string(ResultsNotCurrentOptionMessage));
  // The next printing captures the printer's settings afresh.
  output::PrinterDeviceModeSet = 0;
  f.mnuOptionItem[OptionItemOfMode(current)].SetChecked(false);
  f.mnuOptionItem[OptionItemOfMode(ProgramMode)].SetChecked(true);
  ProgramModeMenuSet();
  myZELK_OptionFileOpen();
}

void ProgramModeMenuSet() {
  MainWindowControls& f = MainControls();
  const view::ProgramModeCode mode = ProgramMode;
  // 1. Everything that depends on the mode, neutral.
  forms::Menu* all[] = {&f.mnuFile,     &f.mnuDataModify,   &f.mnuDataTable,   &f.mnuLoadCase,   &f.mnuCheck,
                        &f.mnuForce,    &f.mnuCalcCase,     &f.mnuFile_L,      &f.mnuDataModify_L, &f.mnuDataTable_L,
                        &f.mnuAna_L,    &f.mnuFile_FEM,     &f.mnuDataTable_F, &f.mnuAna_F,      &f.mnuDataTable_E,
                        &f.mnuAna_E,    &f.mnuModeDgm,      &f.mnuDataTable_M, &f.mnuAna_M,      &f.mnuMDgm};
  for (forms::Menu* m : all) m->SetVisible(false);
  for (int i : {6, 7, 11, 12}) f.mnuDataConfirmItem[i].SetVisible(false);
  f.Command11.SetEnabled(false);
  f.Command6.SetEnabled(false);
  for (int i : {2, 3, 4}) f.mnuOptionItem[i].SetEnabled(true);
  MainStatus().CanvasCommentClear();
  DiagramCheckUpdating = 1;
  ResultMenuEnable(0);
  DiagramCheckUpdating = 0;

  // 2. The mode's column.
  auto show = [](std::initializer_list<forms::Menu*> menus) {
    for (forms::Menu* m : menus) m->SetVisible(true);
  };
  switch (mode) {
    case ModeStartUp:
    case ModeMain:
      show({&f.mnuFile, &f.mnuDataModify, &f.mnuDataTable, &f.mnuLoadCase, &f.mnuCheck, &f.mnuForce,
            &f.mnuCalcCase});
      for (int i : {6, 7, 11, 12}) f.mnuDataConfirmItem[i].SetVisible(true);
      f.Command11.SetEnabled(true);
      f.Command6.SetEnabled(true);
      MainStatus().WorkTextSet("モデル");
      break;
    case ModeL:
      show({&f.mnuLoadCase, &f.mnuFile_L, &f.mnuDataModify_L, &f.mnuDataTable_L, &f.mnuAna_L});
      for (int i : {6, 7}) f.mnuDataConfirmItem[i].SetVisible(true);
      for (int i : {2, 3, 4}) f.mnuOptionItem[i].SetEnabled(false);
      f.Command6.SetEnabled(true);
      MainStatus().WorkTextSet("モデル");
      break;
    case ModeF:
      show({&f.mnuFile_FEM, &f.mnuDataTable_F, &f.mnuAna_F});
      f.mnuFile_FEMItem[7].SetEnabled(false);
      MainStatus().WorkTextSet("剛性率偏心率");
      break;
    case ModeE:
      show({&f.mnuFile_FEM, &f.mnuDataTable_E, &f.mnuAna_E, &f.mnuModeDgm});
      f.mnuFile_FEMItem[7].SetEnabled(true);
      f.Command6.SetEnabled(true);
      MainStatus().WorkTextSet("固有値解析");
      break;
    case ModeM:
      show({&f.mnuFile_L, &f.mnuDataTable_M, &f.mnuAna_M, &f.mnuMDgm});
      f.Command6.SetEnabled(true);
      MainStatus().CanvasCommentShow(true);
      MainStatus().WorkTextSet("断面算定");
      break;
    default: break;
  }
  // 3.
  if (mode == ModeStartUp) return;
  if (view::AnalysisOptionMode(mode)) {
    int32_t& definition = loads::CurrentLoadDefinition;
    if (definition <= 20 && f.mnuLoadCaseItem.Exists(definition)) f.mnuLoadCaseItem[definition].SetChecked(false);
    definition = 1;
    f.mnuLoadCaseItem[1].SetChecked(true);
    MainStatus().CaseTextSet("荷重定義" + vb::Str(1));
    model::DataTableMenuSet();
  }
  if (mode != ModeMain) {
    analysis::CurrentAnalysisCase = 0;
    view::ViewMode = view::ViewModeModel;
    f.Command11.SetEnabled(false);
  } else {
    // 4.
    if (!model::DataFilePath.empty()) ResultFilesCheck();
    f.Command11.SetEnabled(true);
    f.Command11.SetCaption("応力表示へ");
    DiagramCheckUpdating = 1;
    ResultCheckBoxReset(0);
    DiagramCheckUpdating = 0;
  }
  // 5.
  view::ViewItem = view::ItemModel;
  view::PreviousViewItem = view::ItemNone;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}

void myZELK_OptionFileOpen() {
  const view::ProgramModeCode mode = ProgramMode;
  if (mode != ModeF && mode != ModeE && mode != ModeM) return;
  DiagramsClearedRedraw();
  if (mode == ModeF) {
    const OptionData d = FData();
    if (!d.path.empty() && platform::FileExists(d.path)) {
      WorkingCopyMake(d);
      FileLabelShow(d.path);
    }
    OptionFListMenuEnable(analysis::OptionListUsable(ListBeside(d.path, "PRF"), d.path) ? 1 : 0);
  } else if (mode == ModeE) {
    const OptionData d = EData();
    // Mode shapes converted for another condition file (or an earlier stay in
    // this mode) are not this file's.
    EigenResultsReady = 0;
    if (!d.path.empty() && platform::FileExists(d.path)) {
      WorkingCopyMake(d);
      FileLabelShow(d.path);
      EResultFilePath = ListBeside(d.path, "PRE");
      if (analysis::OptionListUsable(EResultFilePath, d.path)) {
        analysis::EigenModeCount = ModeCountRead(d.path);
        OptionEListMenuEnable(1);
      } else {
        OptionEListMenuEnable(0);
      }
    }
  } else {
    // A listing of other data or other analysis results must not be offered,
    // nor its ratios plotted, whatever its time says.
    OptionMListMenuEnable(
        model::DesignOutputCurrent(model::DataFilePath, model::DesignOutput::Listing, model::DataFilePath) ? 1 : 0);
  }
}

void mnuFile_FEMItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  const view::ProgramModeCode mode = ProgramMode;
  if (mode != ModeF && mode != ModeE) return;
  const OptionData d = mode == ModeF ? FData() : EData();
  int32_t answer = 0;
  switch (Index) {
    case 0:  // New
      OptionSaveAsk(d, answer);
      if (answer == platform::vbCancel) return;
      WorkingCopyDelete(d);
      if (mode == ModeE) {
        view::DiagramFlags[9] = 0;
        EigenResultsReady = 0;
      }
      FileLabelShow({});
      DiagramsClearedRedraw();
      ConditionsSettled(d);
      d.path.clear();
      ConditionDialogNew(mode);
      break;
    case 1:  // Open
      OptionSaveAsk(d, answer);
      if (answer == platform::vbCancel) return;
      WorkingCopyDelete(d);
      if (mode == ModeE) view::DiagramFlags[9] = 0;
      FemFileDialogShow(1);
      if (model::OperationCancelled != 1) myZELK_OptionFileOpen();
      break;
    case 3: {  // Save
      const bool copy = platform::FileExists(WorkingCopyPath(d));
      const bool named = !d.path.empty() && platform::FileExists(d.path);
      if (copy && named) {
        if (!WorkingCopySave(d, d.path)) return;
        ConditionsSettled(d);
        d.listEnable(0);
        DiagramsClearedRedraw();
      } else if (copy || d.path.empty()) {
        platform::MsgBox(std::string(SaveAsPleaseMessage));
      }
      break;
    }
    case 4: {  // Save As
      FemFileDialogShow(2);
      if (model::OperationCancelled == 1) return;
      if (platform::FileExists(WorkingCopyPath(d)) && !WorkingCopySave(d, d.path)) return;
      d.listEnable(0);
      FileLabelShow(d.path);
      ConditionsSettled(d);
      DiagramsClearedRedraw();
      break;
    }
    case 6: PrinterDialogShow(); break;
    case 7:
      if (mode == ModeE) view::PickDialogShowModal("frmPrinterCondition");
      break;
    case 9: mnuOptionItem_Click(0); break;
    default: break;
  }
}

void mnuFile_LItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  switch (Index) {
    case 0: mnuFileItem_Click(14); break;
    case 1: mnuFileItem_Click(15); break;
    case 3: mnuFileItem_Click(10); break;
    case 4: mnuFileItem_Click(11); break;
    case 6: mnuOptionItem_Click(0); break;
    default: break;
  }
}

void mnuAna_FItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  ConditionMenuAnalysis(FData(), Index);
}

void mnuAna_EItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  ConditionMenuAnalysis(EData(), Index);
}

void mnuAna_MItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  if (vb::Trim(model::DataFilePath).empty()) {
    platform::MsgBox(std::string(UnsavedModelMessage));
    return;
  }
  if (!platform::FileExists(model::DataFilePath)) return;
  if (Index == 0) {
    SectionDesignShow();
  } else if (Index == 2) {
    design::WorkDesignSectionsClear();
    int32_t missing = 0;
    design::DesignSectionsPrepare(missing);
    if (missing > 0) return;
    bool srcBeams = false, srcColumns = false;
    for (std::size_t r = 1; r < design::WorkDesignSections.size(); ++r) {
      srcBeams = srcBeams || design::WorkDesignSections[r].MemberKind == design::KindSrcBeam;
      srcColumns = srcColumns || design::WorkDesignSections[r].MemberKind == design::KindSrcColumn;
    }
    if (forms::Form* list = view::PickDialog("frmListShow")) {
      const float screen = forms::Screen().Width();
      if (srcColumns)
        list->SetWidth(screen - 1400);
      else if (srcBeams)
        list->SetWidth(screen - 3200);
      list->Show(forms::vbModal);
    }
  }
}

bool ConditionsBackupBringBack(const BackupOffer& offer) {
  const OptionData d = offer.kind == BackupKind::ConditionsE ? EData() : FData();
  const std::string what = offer.kind == BackupKind::ConditionsE ? "ZELK/3D-E用データ" : "ZELK/3D-F用データ";
  const std::string kept = "\rバックアップ（" + offer.backup + "）はそのまま残し、次の起動でもう一度お尋ねします。";
  if (offer.dataFile.empty() || !platform::FileExists(offer.dataFile)) {
    platform::MsgBox(what + "のモデルのデータファイル " + offer.dataFile + " が見つかりません。" + kept,
                     platform::vbExclamation);
    return false;
  }
  // The conditions are edited on their model, in their mode, with its
  // analysis results current: the model's file is opened as File→開く opens
  // it, and the mode entered as the Option menu enters it.
  DataFileOpenAt(offer.dataFile);
  if (model::DataFilePath.empty()) return false;
  d.path = offer.conditionFile;
  mnuOptionItem_Click(OptionItemOfMode(d.mode));
  if (ProgramMode != d.mode) {
    platform::MsgBox(what + "を開けませんでした。" + kept, platform::vbExclamation);
    return false;
  }
  if (!platform::FileCopy(offer.backup, WorkingCopyPath(d))) {
    platform::MsgBox(what + "の作業ファイル " + WorkingCopyPath(d) + " を書き込めませんでした。" + kept,
                     platform::vbExclamation);
    return false;
  }
  // Not in the condition file yet: changed, so the end and the mode's File
  // menu ask to save them, and the timer backs them up again.
  if (d.backup == BackupKind::ConditionsE)
    analysis::OptionEModifiedSet();
  else
    analysis::OptionFModifiedSet();
  FileLabelShow(d.path);
  return true;
}

void ProgramModeMenusWire(MainWindowControls& f) {
  ConditionsBringBack = ConditionsBackupBringBack;
  forms::OnClick(f.mnuOptionItem, [](int i) { mnuOptionItem_Click(i); });
  forms::OnClick(f.mnuFile_FEMItem, [](int i) { mnuFile_FEMItem_Click(i); });
  forms::OnClick(f.mnuFile_LItem, [](int i) { mnuFile_LItem_Click(i); });
  forms::OnClick(f.mnuAna_FItem, [](int i) { mnuAna_FItem_Click(i); });
  forms::OnClick(f.mnuAna_EItem, [](int i) { mnuAna_EItem_Click(i); });
  forms::OnClick(f.mnuAna_MItem, [](int i) { mnuAna_MItem_Click(i); });
}

}  // namespace zelk::app
