#include "app/ResultDiagramMenus.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ExternalComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/AnalysisMenu.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/OptionRuns.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "design/CheckRatioPlotSettings.h"
#include "model/DataFilePath.h"
#include "model/DesignOutputRecord.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/PendingDelete.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

constexpr const char* kStatusTexts[6] = {"曲げﾓｰﾒﾝﾄ", "ねじりﾓｰﾒﾝﾄ", "せん断力", "軸力", "変位", "反力"};
constexpr const char* kLetters[6] = {"M", "T", "S", "A", "D", "R"};

std::array<forms::CheckBox*, 6> KindBoxes(MainWindowControls& f) {
  return {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR};
}

int16_t& Kind(int k) {
  auto& items = view::DisplayItems;
  int16_t* kinds[6] = {&items.DiagramKindM, &items.DiagramKindT, &items.DiagramKindS,
                       &items.DiagramKindA, &items.DiagramKindD, &items.DiagramKindR};
  return *kinds[k];
}

int32_t& Flag(int k) { return view::DiagramFlags[static_cast<std::size_t>(k + 1)]; }

void KindsClear() {
  for (int k = 0; k < 6; ++k) Kind(k) = 0;
}

// Code sets the boxes: their Click handlers do nothing meanwhile.
template <class F>
void Guarded(F set) {
  DiagramCheckUpdating = 1;
  set();
  DiagramCheckUpdating = 0;
}

void ResultViewRedraw() {
  view::ViewMode = view::ViewModeResults;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
}

// The diagram items act only on results that match the data file as it
// stands (its content, not only its time).
bool ResultsUsable() {
  return !analysis::PlotFilePath.empty() && !model::DataFilePath.empty() && analysis::ResultsCurrent();
}

struct CheckRatioLine {
  int32_t number = 0;
  std::array<float, 6> ratios{};
};

// One line: the member number and six ratios, separated by commas or blanks.
// nullopt when it does not hold them.
std::optional<CheckRatioLine> CheckRatioLineParse(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line + ",") {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (fields.size() < 7) return std::nullopt;
  CheckRatioLine out;
  double v = 0;
  if (!vb::TryCDbl(fields[0], v)) return std::nullopt;
  out.number = static_cast<int32_t>(v);
  for (int i = 0; i < 6; ++i) {
    if (!vb::TryCDbl(fields[static_cast<std::size_t>(i + 1)], v)) return std::nullopt;
    out.ratios[static_cast<std::size_t>(i)] = static_cast<float>(v);
  }
  return out;
}

// The line's six ratios are bending then shear of each case, in the
// record's order of the cases.
void RatiosStore(model::MemberCheckRatios& r, const std::array<float, 6>& v) {
  for (std::size_t c = 0; c < model::MemberCheckRatios::CaseCount; ++c)
    r.Cases[c] = {model::CheckRatio::FromWritten(v[2 * c]), model::CheckRatio::FromWritten(v[2 * c + 1])};
}

int32_t RowOf(const std::vector<int32_t>& index, int32_t number) {
  if (number < 1 || static_cast<std::size_t>(number) >= index.size()) return 0;
  return index[static_cast<std::size_t>(number)];
}

}  // namespace

void myForceMenuCheck() {
  MainWindowControls& f = MainControls();
  for (int i = 0; i <= 5; ++i) f.mnuForceItem[i].SetChecked(Flag(i) != 0);
  DiagramKindLabelSet();
  ResultViewRedraw();
}

void ResultCheckBoxClick(int k) {
  if (DiagramCheckUpdating == 1 || k < 0 || k > 5) return;
  MainWindowControls& f = MainControls();
  const auto boxes = KindBoxes(f);
  const int value = boxes[static_cast<std::size_t>(k)]->Value();
  if (view::DisplayConditions.DiagramOverlay != 0) {
    Kind(k) = static_cast<int16_t>(value);
  } else {
    for (int j = 0; j < 6; ++j) Flag(j) = 0;
    Guarded([&] {
      for (int j = 0; j < 6; ++j)
        if (j != k) boxes[static_cast<std::size_t>(j)]->SetValue(0);
    });
    KindsClear();
    Kind(k) = static_cast<int16_t>(value);
  }
  Flag(k) = value;
  myForceMenuCheck();
}

void chkClearF_Click() {
  if (DiagramCheckUpdating == 1) return;
  MainWindowControls& f = MainControls();
  Guarded([&] {
    for (forms::CheckBox* box : KindBoxes(f)) box->SetValue(0);
    f.chkClearF.SetValue(0);
  });
  KindsClear();
  for (int j = 0; j < 6; ++j) Flag(j) = 0;
  myForceMenuCheck();
}

void mnuForceItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  if (!ResultsUsable()) return;
  model::PendingDeleteRun();
  MainWindowControls& f = MainControls();
  StatusText = MainStatus().WorkText();
  model::OperationCancelled = 0;
  const auto boxes = KindBoxes(f);
  const int i = Index;
  if (i >= 0 && i <= 5 && view::DisplayConditions.DiagramOverlay != 0) {
    Guarded([&] {
      forms::Menu& item = f.mnuForceItem[i];
      item.SetChecked(!item.Checked());
      Flag(i) = item.Checked() ? 1 : 0;
      int on = 0;
      for (int k = 0; k < 6; ++k) on += Flag(k) != 0 ? 1 : 0;
      std::string label;
      for (int k = 0; k < 6; ++k) {
        if (Flag(k) != 0) {
          if (on == 1)
            label = kStatusTexts[k];
          else
            label += kLetters[k];
          Kind(k) = 1;
          boxes[static_cast<std::size_t>(k)]->SetValue(1);
        } else {
          Kind(k) = 0;
          boxes[static_cast<std::size_t>(k)]->SetValue(0);
        }
      }
      MainStatus().WorkTextSet(label);
    });
  } else if (i >= 0 && i <= 5) {
    for (int k = 0; k < 6; ++k) {
      Flag(k) = 0;
      f.mnuForceItem[k].SetChecked(false);
    }
    KindsClear();
    Guarded([&] {
      for (forms::CheckBox* box : boxes) box->SetValue(0);
    });
    f.mnuForceItem[i].SetChecked(true);
    Flag(i) = 1;
    Guarded([&] {
      MainStatus().WorkTextSet(kStatusTexts[i]);
      Kind(i) = 1;
      boxes[static_cast<std::size_t>(i)]->SetValue(1);
    });
  } else if (i == 8) {
    MainStatus().WorkTextSet("応力図");
    for (int k = 0; k < 6; ++k) {
      Flag(k) = 0;
      f.mnuForceItem[k].SetChecked(false);
    }
    Guarded([&] {
      for (forms::CheckBox* box : boxes) box->SetValue(0);
    });
    KindsClear();
  } else if (i == 10) {
    MainStatus().WorkTextSet("応力基本");
    view::PickDialogShowModal("frmForceBase");
    Guarded([&] {
      for (int k = 0; k < 6; ++k) boxes[static_cast<std::size_t>(k)]->SetValue(Flag(k) != 0 ? 1 : 0);
    });
  } else if (i == 12) {
    MainStatus().WorkTextSet("部材指定");
    view::PickDialogShowModal("frmClippingNM");
  } else if (i != 6) {
    return;
  }
  if (i <= 8) ResultViewRedraw();
  // The kind items wrote the label themselves: the letters of the kinds
  // drawn together, or the one kind's name.
  if (i > 5) DiagramKindLabelSet();
  if (model::OperationCancelled == 1) MainStatus().WorkTextSet(StatusText);
  if (i <= 10 && model::OperationCancelled == 0) {
    f.Command11.SetCaption("モデル表示へ");
    f.mnuDataConfirmItem[12].SetCaption("モデル表示へ");
    Guarded([] { ResultCheckBoxReset(-1); });
    MainStatus().CanvasCommentShow(true);
  }
}

void mnuModeDgmItem_Click(int) {
  if (view::myExitChk() == 1) return;
  for (int k = 1; k <= 10; ++k) view::DiagramFlags[static_cast<std::size_t>(k)] = 0;
  view::DiagramFlags[9] = 1;
  view::ViewMode = view::ViewModeResults;
  // The mode dialog chooses the mode and prepares it; until it is there the
  // mode shown last is drawn.
  if (view::PickDialog("frmModeDgm")) {
    view::PickDialogShowModal("frmModeDgm");
  } else {
    ModeDiagramPrepare();
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::ViewRedraw();
  }
}

void mnuMDgmItem_Click(int Index) {
  if (view::myExitChk() == 1) return;
  if (Index == 0) {
    if (design::DesignControl.DesignMethod != 0)
      view::PickDialogShowModal("frmMKentei");
    else
      platform::MsgBox(std::string(CheckRatioPlotNeedsCheckMessage));
  } else if (Index == 2) {
    view::DiagramFlags[10] = 0;
    view::ViewMode = view::ViewModeModel;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::ViewRedraw();
  }
}

void ModeDiagramPrepare() {
  if (model::ModelModified >= 1) return;
  const std::string& condition = EDataFilePath;
  if (vb::Trim(condition).empty()) return;
  // The eigen results stand beside the condition file; DataFolder stays the
  // data file's, where the result work files are kept and deleted.
  const std::string folder = platform::PathFolder(condition);
  EResultFilePath = platform::PathUpToLastDot(condition) + "PRE";
  // The mode vectors are named like the condition file up to its last ".".
  const std::string stem = platform::PathBeforeLastDot(platform::PathFileName(condition));
  if (!platform::FileExists(EResultFilePath)) return;
  // The list records the bytes of the data and condition files it was made
  // from; that decides, not the files' times, which a copy changes.
  const bool listUsable = platform::FolderExists(folder) && analysis::OptionListCurrent(EResultFilePath, condition);
  if (!listUsable) return;
  MainWindowControls* f = MainStatusLoaded() ? &MainControls() : nullptr;
  if (f) MainStatus().PointerSet(forms::vbHourglass);
  if (EigenResultsReady == 0 &&
      analysis::EigenConverter().Convert(folder, stem, folder, 4, analysis::EigenModeCount))
    EigenResultsReady = 1;
  if (EigenResultsReady == 1) {
    // A mode file that cannot be read whole draws no shape, and says why.
    if (const std::string unread = analysis::ModeShapeRead(ModeShown, condition); !unread.empty())
      platform::MsgBox(unread, platform::vbExclamation);
  } else {
    // No mode vectors of this run (its list reports why): mode work files
    // left by another run must not be drawn as this one's.
    for (analysis::ModeShapeRecord& r : analysis::NodeModeShape) r = analysis::ModeShapeRecord{};
  }
  if (f) MainStatus().PointerSet(forms::vbDefault);
  OptionEListMenuEnable(1);
  if (view::ViewMode == view::ViewModeResults) {
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::ViewRedraw();
  }
}

std::string CheckRatioFileNotCurrentMessage(const std::string& fileName) {
  return "検定値ファイル " + fileName +
         " は、今のデータファイルと解析結果から断面算定したものではないため、使いません。断面算定を実行して下さい。";
}

void CheckRatioFileRead() {
  if (model::DataFilePath.empty()) return;
  // Nothing of an earlier plot stays on a member the file leaves out, nor
  // on any member when the file is gone or is not current: the plot that
  // follows must not show ratios read before.
  for (analysis::MemberForceRecord& r : analysis::MemberEndForces) r.PlottedRatio1 = r.PlottedRatio2 = -1;
  for (analysis::TrussForceRecord& r : analysis::TrussForces) r.PlottedRatio1 = r.PlottedRatio2 = -1;
  const std::string path = model::DesignOutputPath(model::DataFilePath, model::DesignOutput::Ratios);
  const std::optional<std::string> bytes = platform::FileExists(path) ? text::ReadFileBytes(path) : std::nullopt;
  if (!bytes) {
    platform::MsgBox(std::string(NoCheckRatioFileMessage));
    return;
  }
  // Ratios of other data or other analysis results would colour members
  // with checks they never had.
  if (!model::DesignOutputCurrent(model::DataFilePath, model::DesignOutput::Ratios, model::DataFilePath)) {
    platform::MsgBox(CheckRatioFileNotCurrentMessage(platform::PathFileName(path)));
    return;
  }
  std::string decoded;
  text::Cp932ToUtf8(*bytes, decoded);
  const std::vector<std::string> lines = text::SplitLines(decoded);
  const int16_t checkCase = design::CheckRatioPlotSettings.CheckRatioCase;
  const int32_t frames = model::ModelHeader.FrameMemberCount;
  const int32_t trusses = model::ModelHeader.TrussCount;
  // The frame members' lines come first, then the trusses'; each line goes
  // to the member its number names, whatever the order of the tables.
  std::size_t at = 0;
  for (int32_t n = 0; n < frames + trusses; ++n) {
    while (at < lines.size() && vb::Trim(lines[at]).empty()) ++at;
    if (at >= lines.size()) return;
    const std::optional<CheckRatioLine> line = CheckRatioLineParse(lines[at++]);
    if (!line) return;
    const auto [first, second] = design::PlottedPair(checkCase, line->ratios);
    if (n < frames) {
      const int32_t row = RowOf(model::MemberIndexByNumber, line->number);
      if (row < 1 || row > frames || static_cast<std::size_t>(row) >= model::FrameMemberTable.size()) continue;
      RatiosStore(model::FrameMemberTable[static_cast<std::size_t>(row)].CheckRatios, line->ratios);
      if (static_cast<std::size_t>(row) < analysis::MemberEndForces.size()) {
        analysis::MemberEndForces[static_cast<std::size_t>(row)].PlottedRatio1 = first;
        analysis::MemberEndForces[static_cast<std::size_t>(row)].PlottedRatio2 = second;
      }
    } else {
      const int32_t row = RowOf(model::TrussIndexByNumber, line->number);
      if (row < 1 || row > trusses || static_cast<std::size_t>(row) >= model::TrussTable.size()) continue;
      RatiosStore(model::TrussTable[static_cast<std::size_t>(row)].CheckRatios, line->ratios);
      if (static_cast<std::size_t>(row) < analysis::TrussForces.size()) {
        analysis::TrussForces[static_cast<std::size_t>(row)].PlottedRatio1 = first;
        analysis::TrussForces[static_cast<std::size_t>(row)].PlottedRatio2 = second;
      }
    }
  }
}

void ResultDiagramMenusWire(MainWindowControls& f) {
  const auto boxes = KindBoxes(f);
  for (int k = 0; k < 6; ++k) boxes[static_cast<std::size_t>(k)]->Click = [k] { ResultCheckBoxClick(k); };
  f.chkClearF.Click = [] { chkClearF_Click(); };
  forms::OnClick(f.mnuForceItem, [](int i) { mnuForceItem_Click(i); });
  forms::OnClick(f.mnuModeDgmItem, [](int i) { mnuModeDgmItem_Click(i); });
  forms::OnClick(f.mnuMDgmItem, [](int i) { mnuMDgmItem_Click(i); });
}

}  // namespace zelk::app
