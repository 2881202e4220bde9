#include "app/OptionRuns.h"

#include <optional>
#include <utility>

#include "analysis/ExternalComponents.h"
#include "analysis/OptionConditions.h"
#include "analysis/ResultFiles.h"
#include "analysis/SolverSettings.h"
#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "design/CheckRatios.h"
#include "design/SectionDesignRun.h"
#include "engine/EigenAnalysis.h"
#include "engine/PrintFileHeadings.h"
#include "engine/UncomputedCases.h"
#include "model/DataFilePath.h"
#include "model/DesignOutputRecord.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Process.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"

namespace zelk::app {

namespace {

forms::FormSlot<FrmFEMAna> femSlot;
forms::FormSlot<FrmMAna> mSlot;

void DiagramsOff() {
  for (int i = 1; i <= 10; ++i) view::DiagramFlags[static_cast<std::size_t>(i)] = 0;
}

void ModelViewRedraw() {
  view::ViewMode = view::ViewModeModel;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// The settings file names the option program's three files; a key it lacks
// is added, as the program cannot run without it. False (reported) when the
// file could not be written.
bool SettingsWrite(const engine::OptionSettingsKeys& keys) {
  if (analysis::SolverSettingsWrite(keys)) return true;
  platform::MsgBox(analysis::SolverSettingsNotWrittenMessage, platform::vbExclamation);
  return false;
}

bool OptionProgramStart(const char* program) {
  platform::DoEvents();
  // The option program reads the settings file of its current folder.
  std::string folder = platform::SettingsFolder();
  while (folder.size() > 1 && platform::IsPathSeparator(folder.back())) folder.pop_back();
  std::string why;
  if (!platform::ProgramStartDetached({platform::PathJoin(platform::ProgramFolder, program), {}, folder}, why)) {
    platform::MsgBox(std::string(program) + std::string(ProgramNotStartedMessage), platform::vbExclamation);
    return false;
  }
  return true;
}

}  // namespace

int ModeCountRead(const std::string& path) {
  const std::optional<std::string> bytes = text::ReadFileBytes(path);
  if (!bytes) return 0;
  std::string line;
  text::Cp932ToUtf8(std::string_view(*bytes).substr(0, bytes->find_first_of("\r\n")), line);
  const double n = vb::Val(vb::Mid(line, 16));
  if (!(n >= 1 && n <= 32767)) return 0;
  const int asked = vb::CInt(n);
  // The eigenvalue program computes no more modes than the masses have
  // degrees of freedom; a mode it did not write has no shape to draw, so the
  // count offered is that of its mode file when that file is this run's. It
  // is asked only once the list beside the condition file is current, and a
  // run that writes no list (or stops) leaves no mode file behind.
  const std::string vectors = platform::PathUpToLastDot(path) + "EGV";
  engine::EigenVectors v;
  std::string error;
  if (platform::FileExists(vectors) && engine::EigenVectorFileRead(vectors, v, error) &&
      !v.shapes.empty() && static_cast<int>(v.shapes.size()) < asked)
    return static_cast<int>(v.shapes.size());
  return asked;
}

FrmFEMAna::FrmFEMAna() : Form("frmFEMAna") {
  SetCaption("固有値解析");
  SetBorderStyle(forms::vbFixedDialog);
  SetClientSize(4200, 1500);
  Label1.SetCaption("固有値の算定を行います");
  // Two lines: the end of a run is said with what to do next.
  Label1.Move(240, 240, 3720, 510);
  Command1.SetCaption("解析実行");
  Command1.Move(480, 840, 1440, 420);
  Command2.SetCaption("終了");
  Command2.Move(2280, 840, 1440, 420);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  CloseBoxButton = &Command2;
  tmrRun.SetInterval(500);
  tmrRun.SetEnabled(false);
  tmrRun.OnTimer = [this] { tmrRun_Timer(); };
}

FrmFEMAna& frmFEMAna() { return femSlot(); }

void FrmFEMAna::Command1_Click() {
  // The program runs on its own; the window tells when its list is written.
  const auto watch = [this](const std::string& list, std::optional<platform::FileVersion> before,
                            std::string_view running) {
    list_ = list;
    listBefore_ = before;
    Label1.SetCaption(std::string(running));
    tmrRun.SetEnabled(true);
  };
  if (ProgramMode == ModeF) {
    if (!SettingsWrite(engine::StiffnessRatioSettingsKeys)) return;
    const std::string list = platform::PathUpToLastDot(FDataFilePath) + "PRF";
    const auto before = platform::FileVersionOf(list);
    if (OptionProgramStart(FOptionProgram)) watch(list, before, StoreyRunningCaption);
  } else if (ProgramMode == ModeE) {
    if (!SettingsWrite(engine::EigenSettingsKeys)) return;
    // The mode shapes converted so far belong to the run being replaced.
    EigenResultsReady = 0;
    DiagramsOff();
    ModelViewRedraw();
    const std::string list = platform::PathUpToLastDot(EDataFilePath) + "PRE";
    const auto before = platform::FileVersionOf(list);
    if (OptionProgramStart(EOptionProgram)) watch(list, before, EigenRunningCaption);
  }
}

void FrmFEMAna::tmrRun_Timer() {
  // The program replaces its list whole by a rename: a new stamp is the
  // list of this run, complete.
  const auto now = platform::FileVersionOf(list_);
  if (!now || now == listBefore_) return;
  tmrRun.SetEnabled(false);
  // Read a line at a time: the list of a large model is not held to find
  // one heading.
  const bool refused = !engine::PrintFileSectionRead(list_, engine::headings::kErrors).empty();
  if (ProgramMode == ModeF) Label1.SetCaption(std::string(refused ? StoreyRefusedCaption : StoreyDoneCaption));
  else Label1.SetCaption(std::string(refused ? EigenRefusedCaption : EigenDoneCaption));
}

void FrmFEMAna::Command2_Click() {
  tmrRun.SetEnabled(false);
  // A list made from other files (a condition file of the same name with
  // another extension, another data file) is not this run's.
  if (ProgramMode == ModeF) {
    const std::string list = platform::PathUpToLastDot(FDataFilePath) + "PRF";
    if (analysis::OptionListUsable(list, FDataFilePath)) OptionFListMenuEnable(1);
  } else if (ProgramMode == ModeE) {
    EResultFilePath = platform::PathUpToLastDot(EDataFilePath) + "PRE";
    if (analysis::OptionListUsable(EResultFilePath, EDataFilePath)) {
      analysis::EigenModeCount = ModeCountRead(EDataFilePath);
      OptionEListMenuEnable(1);
    } else {
      OptionEListMenuEnable(0);
    }
  }
  forms::UnloadForm(*this);
}

FrmMAna::FrmMAna() : Form("frmMAna") {
  SetCaption("断面算定");
  SetBorderStyle(forms::vbFixedDialog);
  // Wide enough for a kind's summary line whole, its counts of members over 1
  // at the end, and tall enough for every kind's line and the members after.
  SetClientSize(10800, 5700);
  pct1.Move(120, 120, 10560, 4800);
  pct1.SetBackColor(0xFFFFFF);
  Command1.SetCaption("解析実行");
  Command1.Move(3600, 5100, 1440, 420);
  Command2.SetCaption("終了");
  Command2.Move(5760, 5100, 1440, 420);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  CloseBoxButton = &Command2;
}

FrmMAna& frmMAna() { return mSlot(); }

void FrmMAna::Command1_Click() {
  DiagramsOff();
  auto kept = std::exchange(design::DesignProgressPicture, [this]() -> forms::PictureBox* { return &pct1; });
  design::SectionDesignRun();
  design::DesignProgressPicture = std::move(kept);
  ModelViewRedraw();
  // The run's record of what it read decides, not the listing's time.
  const bool current =
      model::DesignOutputCurrent(model::DataFilePath, model::DesignOutput::Listing, model::DataFilePath);
  OptionMListMenuEnable(current ? 1 : 0);
}

void FrmMAna::Command2_Click() { forms::UnloadForm(*this); }

void FemAnalysisShow() {
  FrmFEMAna& f = frmFEMAna();
  if (ProgramMode == ModeF) {
    f.SetCaption("剛性率・偏心率");
    f.Label1.SetCaption("剛性率・偏心率の計算を行います");
  } else {
    f.SetCaption("固有値解析");
    f.Label1.SetCaption("固有値解析を行います");
  }
  f.Show(forms::vbModal);
}

void SectionDesignShow() { frmMAna().Show(forms::vbModal); }

void ConditionDialogNew(view::ProgramModeCode mode) {
  if (mode == ModeF) {
    analysis::frmFjouken().FjoukenGridInit();
    analysis::frmFjouken().Show(forms::vbModal);
  } else if (mode == ModeE) {
    analysis::frmEjouken().EjoukenGridInit();
    analysis::frmEjouken().Show(forms::vbModal);
  }
}

}  // namespace zelk::app
