#include "app/FileMenu.h"

#include <exception>

#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/BackupNote.h"
#include "app/BackupTimerState.h"
#include "app/FileDialogs.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/FrmStart.h"
#include "app/RecentFiles.h"
#include "app/ResultMenuState.h"
#include "app/ResultView.h"
#include "app/ShellState.h"
#include "catalog/forms/FrmZlkMaterial.h"
#include "catalog/forms/FrmZlkSection.h"
#include "edit/FrmListFiles.h"
#include "loads/floor/PlaneLoadStore.h"
#include "loads/seismic/SeismicListing.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/InputFileRead.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/CaseRowsMoved.h"
#include "model/NodeRenumber.h"
#include "model/PendingDelete.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "output/PrintDialog.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/MsgBox.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"
#include "platform/Busy.h"

namespace zelk::app {

namespace {

// ---- The File menu's steps that other subsystems carry out --------------------

// Catalogue editors: DatabaseMode 0, catalogue read, grid filled, shown modal.
void MaterialCatalogueEdit() { catalog::MaterialCatalogueOpen(0); }
void SectionCatalogueEdit() { catalog::SectionCatalogueOpen(0); }
// The printer set-up dialog (option 64, owned by the main window) and the
// print-condition dialog frmPrinterCondition.
void PrinterSetupShow() { output::PrinterDialogShow(&MainControls().window, 64); }
// The hard copy: the view's picture on the current printer, in millimetres,
// as large as the printable area allows with the view's proportions, at the
// page's corner; one sheet.
void HardCopy() {
  platform::PrinterDevice& printer = platform::CurrentPrinter();
  draw::DrawTarget& paper = printer.Target();
  paper.SetScaleMode(draw::ScaleMillimetres);
  double w = paper.ScaleWidth(), h = paper.ScaleHeight();
  if (view::ViewWidth > 0 && view::ViewHeight > 0) {
    if (w / view::ViewWidth > h / view::ViewHeight) w = h * view::ViewWidth / view::ViewHeight;
    else h = w * view::ViewHeight / view::ViewWidth;
  }
  if (view::Canvas) platform::PaintPicture(*view::Canvas, paper, 0, 0, w, h);
  printer.EndDoc();
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
}
void PrinterConditionShow() { view::PickDialogShowModal("frmPrinterCondition"); }

// Back to the model display from the results (New, Open, a refused read):
// the whole model view, menus included, as the View menu's switch gives it.
void ModelDisplayRestore() { ModelViewMenusSet(); }

// ------------------------------------------------------------------------------

void Hourglass(bool on) { MainStatus().PointerSet(on ? forms::vbHourglass : forms::vbDefault); }

// The data file's name and path under "入力ファイル".
void FileLabelsSet() { MainStatus().DataFileShow(model::DataFilePath); }

// The first line of the file open on channel 1 (empty when it has none),
// then the channel is closed.
std::string FirstLineAndClose() {
  std::string line;
  try {
    if (!vb::Eof(1)) line = vb::LineInput(1);
  } catch (const std::exception&) {
    line.clear();
  }
  vb::Close(1);
  return line;
}


// The empty model of File→New, before its initial-settings dialog.
void ModelEmptyAsNew() {
  myFileOpenInit(0);
  MainWindowControls& f = MainControls();
  if (f.mnuDataConfirmItem[12].Caption() == "モデル表示へ") {
    view::ViewMode = view::ViewModeResults;
    ModelDisplayRestore();
  }
  design::DesignSectionCapacity = 0;
  design::DesignSectionTableGrow();
  design::DesignControlDefaultsSet();
  design::DesignMaterialDefaultsSet();
  design::UserDesignSectionsClear();
  f.mnuFileItem[14].SetEnabled(false);
  MainStatus().CanvasClear();
  model::DataFilePath.clear();
  FileLabelsSet();
  MainStatus().WorkTextSet("モデル");
}

}  // namespace

void AfterFileRead() {
  // A refused or stopped read leaves nothing of the file: the model, the
  // labels and the menus are those of File→New, so no part of the file can be
  // saved as if it were the model. Nothing has been done to that empty model:
  // it is not changed, so the next Open or exit asks nothing about it.
  if (model::DataFilePath.empty()) {
    ModelEmptyAsNew();
    model::ModelChanged();
    model::ModelModified = 0;
    BackupTimerStop();
  }
  // The whole model of the new file, fitted to the canvas.
  view::ProjectionRefit = -1;
  view::ViewMode = view::ViewModeModel;
  view::DisplayRangeMode = view::RangeWholeModel;
  view::PreviousRangePlane = view::RangeWholeModel;
  view::ViewUpdateKind = view::UpdateFullFit;
  // A refused file leaves the blank canvas of File→New: an empty model drawn
  // would still show its origin mark.
  if (!model::DataFilePath.empty()) view::ViewRedraw();
  // A refused file leaves the model bound to no file: the list and the labels
  // then keep no entry for it.
  FileLabelsSet();
  if (!model::DataFilePath.empty()) {
    RecentFileListUpdate();
    ModelFolderMakeCurrent();
  }
  ResultFilesCheck();
  // Results beside the file that another data file left (one of the same
  // name with another extension), or a result file that cannot be read
  // whole, are not shown as this file's, and the user is told why.
  if (!model::DataFilePath.empty()) {
    analysis::PlotFilePathSet();
    if (const std::string why = analysis::ResultsNotShownMessage(); !why.empty()) platform::MsgBox(why);
  }
}

void DataFileOpenAt(const std::string& path, bool copyBeside) {
  // The window first: loading it makes a new model, which must not follow
  // the discard below.
  MainWindowStatus& status = MainStatus();
  OldModelResultsDiscard();
  model::DataFilePath = path;
  Hourglass(true);
  myFileOpenInit(0);
  status.DataFileShow(model::DataFilePath);
  if (status.WorkText().empty()) status.WorkTextSet("モデル");
  // The copy kept beside the file is made here too: every read may go on to
  // convert or rewrite the file.
  if (copyBeside) DataFileBakCopy(model::DataFilePath);
  model::InputFileRead();
  Hourglass(false);
  view::ProjectionRefit = -1;
  AfterFileRead();
}

namespace {

void FileNew() {
  myFileSave(AnswerCode);
  if (AnswerCode == model::AnswerStop) return;
  OldModelResultsDiscard();
  ModelEmptyAsNew();
  const uint64_t before = model::ModelRevision();
  frmStart().Show(forms::vbModal);
  // Only a model something was entered into counts as changed: after a start
  // dialog cancelled with nothing entered, the next Open asks nothing about
  // the empty model.
  if (model::ModelRevision() != before)
    model::ModelChanged();
  else
    model::ModelModified = 0;
}

void FileOpen() {
  myFileSave(AnswerCode);
  if (AnswerCode == model::AnswerStop) return;
  FileDialogShow(FileDialogOpenData);
  if (model::OperationCancelled != 0) return;
  // From the chosen name to the drawn model, the model on screen is being
  // replaced: no command, key, mouse gesture or timer runs in between.
  const platform::BusyScope busy;
  MainWindowControls& f = MainControls();
  const std::string name = vb::Trim(f.CommonDialog1.FileName);
  if (name.empty()) return;
  if (!vb::FileExistCheck(name, 1)) {
    platform::MsgBox(name + std::string(NotFoundMessageTail));
    return;
  }
  // A file that is no data file, or of a format no reader takes, is refused
  // before the model is emptied: the model on screen stays.
  if (const std::string refusal = model::FirstLineRefusal(FirstLineAndClose()); !refusal.empty()) {
    platform::MsgBox(refusal);
    return;
  }
  // Only now is the model on screen replaced: its results go with it.
  OldModelResultsDiscard();
  model::DataFilePath = name;
  Hourglass(true);
  myFileOpenInit(0);
  MainStatus().DataFileShow(model::DataFilePath);
  if (view::ViewItem == view::ItemModel) MainStatus().WorkTextSet("モデル");
  DataFileBakCopy(model::DataFilePath);
  model::InputFileRead();
  Hourglass(false);
  AfterFileRead();
}

void FileSave() {
  if (model::DataFilePath.empty()) {
    platform::MsgBox(std::string(SaveAsFirstMessage));
    return;
  }
  if (platform::MsgBox(std::string(OverwriteQuestion), platform::vbOKCancel) != platform::vbOK) return;
  Hourglass(true);
  model::DataFileSave(AnswerCode);
  Hourglass(false);
  if (AnswerCode == model::AnswerStop) return;
  ModelSavedMark();
  ResultMenusDisable();
}

// The three characters after the last "." (the first three when there is
// none), upper-cased, must be "DAT".
bool DatExtension(const std::string& name) {
  const int dot = vb::InStrRev(name, ".");
  const std::string ext = dot > 0 ? vb::Mid(name, dot + 1, 3) : vb::Left(name, 3);
  return vb::UCase(ext) == "DAT";
}

// A reserved section symbol refuses the save before anything is written.
bool SectionSymbolsAccepted() {
  const int32_t n = std::min<int32_t>(model::ModelHeader.SectionCount,
                                      static_cast<int32_t>(model::SectionTable.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    if (model::SectionSymbolReservedCheck(model::SectionTable[static_cast<std::size_t>(i)].Symbol) == 1)
      return false;
  }
  return true;
}

void FileSaveAs() {
  const std::string folderBefore = LastFileFolder;
  FileDialogShow(FileDialogSaveData);
  if (model::OperationCancelled != 0) return;
  MainWindowControls& f = MainControls();
  const std::string name = f.CommonDialog1.FileName;
  if (!DatExtension(name)) {
    platform::MsgBox(std::string(DatOnlyMessage));
    return;
  }
  // Nothing is created or emptied before the save has passed its checks; the
  // writer replaces the chosen file in one step, and a refused save keeps the
  // current file name.
  if (!SectionSymbolsAccepted()) {
    AnswerCode = model::AnswerStop;
    return;
  }
  const std::string previous = model::DataFilePath;
  model::DataFilePath = name;
  Hourglass(true);
  model::DataFileSave(AnswerCode);
  Hourglass(false);
  if (AnswerCode == model::AnswerStop) {
    // A file that could not be written leaves nothing behind: the next dialog
    // starts where the last good one did.
    model::DataFilePath = previous;
    LastFileFolder = folderBefore;
    return;
  }
  // Saved under another name, the model leaves the files beside its old data
  // file to that file: what follows its held edits goes beside the new one.
  ModelSavedMark(previous.empty() || platform::ResolvePath(previous) != platform::ResolvePath(name));
  ModelFolderMakeCurrent();
  FileLabelsSet();
  DataFileBakCopy(model::DataFilePath, false);
  f.mnuFileItem[14].SetEnabled(true);
  f.mnuCheck.SetEnabled(true);
  ResultMenusDisable();
  RecentFileListUpdate();
}

}  // namespace

void ModelSavedMark(bool anotherFile) {
  model::NodeRenumberingSaved(anotherFile);
  loads::SeismicListingsFollow();
  model::CaseRowsMovedSaved();
  model::ModelModified = 0;
  analysis::OptionMModified = 0;
  // The work is in its data file: the backup holds nothing to offer of it.
  BackupWorkLetGo(BackupKind::Model);
}

void ResultMenusDisable() {
  ResultMenuEnable(0);
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  f.mnuForce.SetEnabled(false);
  f.mnuCalcCase.SetEnabled(false);
  // Unticked by code: their handlers would draw the results once more.
  const DiagramChecksByCode byCode;
  for (forms::CheckBox* box : {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR}) {
    box->SetValue(0);
    box->SetEnabled(false);
  }
}

void ResultWorkFilesDelete() {
  // Never relative to an empty folder: without a data file there is nothing
  // of this model to delete.
  if (vb::Trim(model::DataFilePath).empty()) return;
  analysis::DataFolderSet();
  // A bare file name gives no folder: joining names to it would reach the root.
  if (analysis::DataFolder.empty()) return;
  auto remove = [](const std::string& name) {
    platform::FileDelete(platform::PathJoin(analysis::DataFolder, name + ".WOK"));
  };
  for (int n = 1; n <= 100; ++n) {
    const std::string number = std::to_string(n);
    for (const char* stem : {"DISP", "STRS", "STR2", "STRA"}) remove(stem + number);
  }
  for (const char* stem : {"CONTROL", "SETTEN", "BEAM", "TRUSS", "WALL"}) remove(stem);
}

bool DataFileBakCopy(const std::string& path, bool report) {
  if (platform::FileCopy(path, path + "BAK")) return true;
  if (report) platform::MsgBox(path + "BAK" + std::string(BakCopyFailedMessageTail), platform::vbOKOnly);
  return false;
}

void myFileSave(int32_t& nans) {
  nans = 0;
  if (model::ModelModified < 1 && analysis::OptionMModified < 1) return;
  if (model::DataFilePath.empty()) {
    nans = platform::MsgBox(std::string(UnnamedModelQuestion), platform::vbYesNo) == platform::vbYes ? 6 : 2;
    return;
  }
  nans = platform::MsgBox(std::string(ModifiedModelQuestion), platform::vbYesNoCancel);
  if (nans != platform::vbYes) return;
  Hourglass(true);
  model::DataFileSave(nans);
  Hourglass(false);
  if (nans == model::AnswerStop) return;
  ModelSavedMark();
  BackupTimerStop();
}

void OldModelResultsDiscard() {
  // Without a data file the model has no results, and the folder last named
  // belongs to another model.
  if (!vb::Trim(model::DataFilePath).empty()) {
    analysis::DataFolderSet();
    analysis::ExternalComponentsCall();
  }
  ResultWorkFilesDelete();
  ModelViewMenusSet();
  MainWindowControls& f = MainControls();
  f.mnuModeDgm.SetEnabled(false);
  f.mnuMDgm.SetEnabled(false);
  EigenResultsReady = 0;
}

void myFileOpenInit(int32_t nans) {
  if (nans == model::AnswerStop) return;
  // The floor-load table reset first: from capacity 0 the new-model step
  // allocates it afresh.
  loads::PlaneLoadTablesReset();
  model::ModelEmpty();
  // The model is replaced, its changes let go at the save question: the
  // backup holds nothing to offer of it.
  BackupWorkLetGo(BackupKind::Model);
  model::UnitSystemSet();
  MainWindowControls& f = MainControls();
  view::InitDispTurning();

  for (int i : {6, 7, 8, 10, 11, 12, 14, 15}) f.mnuFileItem[i].SetEnabled(true);
  for (forms::Menu* m : {&f.mnuDataConfirm, &f.mnuDataModify, &f.mnuZoom, &f.mnuDataMake, &f.mnuDataTable,
                         &f.mnuLoadCase, &f.mnuCheck})
    m->SetEnabled(true);
  ResultMenusDisable();
  FDataFilePath.clear();
  EDataFilePath.clear();
}

void mnuFileItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  model::PendingDeleteRun();
  model::OperationCancelled = 0;
  switch (Index) {
    case 0: FileNew(); break;
    case 2: FileOpen(); break;
    case 6: edit::MemberFileCreate(); break;
    case 7: MaterialCatalogueEdit(); break;
    case 8: SectionCatalogueEdit(); break;
    case 10: PrinterSetupShow(); break;
    case 11: PrinterConditionShow(); break;
    case 12: HardCopy(); break;
    case 14: FileSave(); break;
    case 15: FileSaveAs(); break;
    default: break;
  }
}

void mnuRecentFile_Click(int Index) {
  if (Index < 1 || Index > RecentFileCount) return;
  if (view::myExitChk() == 1) return;
  myFileSave(AnswerCode);
  if (AnswerCode == model::AnswerStop) return;
  // As File→Open: nothing else runs while the model is replaced.
  const platform::BusyScope busy;
  MainWindowControls& f = MainControls();
  const std::string path = vb::Trim(f.mnuRecentFile[Index].Caption());
  if (!platform::FileExists(path)) {
    // A file that is gone leaves the list, and the user is told why.
    platform::MsgBox(path + "\r" + std::string(RecentFileGoneMessage), platform::vbExclamation);
    std::vector<std::string> list = RecentFileList();
    list.erase(list.begin() + (Index - 1));
    RecentFileMenuSet(list);
    f.mnuRecentFile[0].SetVisible(true);
    return;
  }
  DataFileOpenAt(path);
}

}  // namespace zelk::app
