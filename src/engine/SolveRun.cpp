#include "engine/SolveRun.h"

#include "engine/AnalysisModel.h"
#include "engine/PlotFile.h"
#include "engine/PrintFile.h"
#include "engine/SolveProgress.h"
#include "engine/SolverSettingsKeys.h"
#include "engine/StaticAnalysis.h"
#include "engine/StiffnessFile.h"
#include "model/DataFilePath.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/InputFileRead.h"
#include "model/ModelNew.h"
#include "model/ReaderV75.h"
#include "model/UnitSystem.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Profile.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {

// Message boxes of the reader become lines of the run's messages.
class MessageCapture {
 public:
  explicit MessageCapture(std::vector<std::string>& lines)
      : previous_(platform::SetMsgBoxHook([&lines](const std::string& prompt, int, const std::string&) {
          lines.push_back(prompt);
          return static_cast<int>(platform::vbOK);
        })) {}
  ~MessageCapture() { platform::SetMsgBoxHook(previous_); }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

 private:
  platform::MsgBoxHook previous_;
};

void ResultsRemove(const std::string& path) {
  platform::FileDelete(ResultFileName(path, "PLT"));
  platform::FileDelete(ResultFileName(path, "STF"));
}

}  // namespace

bool EngineDataFileRead(const std::string& path, std::vector<std::string>& messages) {
  MessageCapture capture(messages);
  model::ModelHeader.NodeCount = 0;
  model::ModelHeader.FrameMemberCount = 0;
  model::ModelHeader.TrussCount = 0;
  model::ModelHeader.WallCount = 0;
  model::ModelArrayRedim(0);
  model::ModelNew();
  model::DataFilePath = path;
  try {
    vb::Open(path, vb::OpenMode::Input, 1);
    const std::string first = vb::Eof(1) ? std::string() : vb::LineInput(1);
    if (vb::UCase(vb::Left(first, 5)) != "START" || model::DataFileVersion(first) != model::CurrentDataFileVersion) {
      vb::Close(1);
      messages.push_back("データファイルの形式が 7.50 ではありません。保存してから解析して下さい。");
      return false;
    }
  } catch (const platform::PlatformError&) {
    vb::Discard(1);
    messages.push_back(path + " を読み込めません。");
    return false;
  }
  const std::size_t before = messages.size();
  model::InputFileReadV75();
  // The unit texts and the system's name, as the program sets them after a read.
  model::UnitSystemSet();
  return !model::DataFilePath.empty() && messages.size() == before;
}

std::string SettingsFileRead(const std::string& ini, const SolverSettingsKey& stem, const SolverSettingsKey& whole) {
  const std::string base = vb::Trim(platform::GetPrivateProfileString(SolverSettingsSection, stem.name, "", ini));
  if (base.empty()) return {};
  const std::string path = vb::Trim(platform::GetPrivateProfileString(SolverSettingsSection, whole.name, "", ini));
  if (!path.empty() && vb::Trim(platform::PathBeforeLastDot(path)) == base) return platform::ResolvePath(path);
  return platform::ResolvePath(base + stem.extension);
}

std::string SolverDataFileFromSettings(const std::string& folder) {
  const std::string ini = platform::PathJoin(folder, SolverSettingsFileName);
  if (!platform::FileExists(ini)) return {};
  return SettingsFileRead(ini, DataFileSettingsKeys[0], DataFileSettingsKeys[1]);
}

int SolveDataFile(const std::string& path, std::vector<std::string>& messages) {
  MessageCapture capture(messages);
  if (!platform::FileExists(path)) {
    messages.push_back("データファイル " + path + " が見つかりません。");
    return SolveFileError;
  }
  SolveProgress(ProgressReading);
  if (!EngineDataFileRead(path, messages)) {
    ResultsRemove(path);
    return SolveFileError;
  }
  AnalysisModel am;
  std::vector<std::string> errors;
  StaticResults results;
  PrintRun print;
  print.dataFileName = platform::PathFileName(path);
  std::string error;
  if (!AnalysisModelBuild(am, errors) || !StaticAnalysisRun(am, results, errors)) {
    messages.insert(messages.end(), errors.begin(), errors.end());
    ResultsRemove(path);
    // The listing of a refused run: the input and the reasons.
    print.errors = errors;
    if (!PrintFileWrite(ResultFileName(path, "PRN"), print, error)) messages.push_back(error);
    return SolveRefused;
  }
  SolveProgress(ProgressWriting);
  const std::string plt = ResultFileName(path, "PLT");
  print.model = &am;
  print.results = &results;
  if (!PrintFileWrite(ResultFileName(path, "PRN"), print, error)) {
    messages.push_back(error);
    ResultsRemove(path);
    return SolveFileError;
  }
  if (!StiffnessFileWrite(ResultFileName(path, "STF"), am, results, platform::PathFileName(path), error) ||
      !PlotFileWrite(plt, PlotHeaderMake(am, path), results.cases, error)) {
    messages.push_back(error);
    platform::FileDelete(plt);
    return SolveFileError;
  }
  return SolveWritten;
}

}  // namespace zelk::engine
