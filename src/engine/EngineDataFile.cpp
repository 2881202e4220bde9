// Reading the data file with the program's reader and the file names the
// solver settings file gives, apart from the analysis itself: the option runs
// and the program use these without pulling in the factorization.
#include "engine/MessageCapture.h"
#include "engine/SolveProgress.h"
#include "engine/SolveRun.h"
#include "engine/SolverSettingsKeys.h"
#include "model/DataFilePath.h"
#include "model/InputFileRead.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/ReaderV75.h"
#include "model/UnitSystem.h"
#include "platform/Error.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {

// The read itself; `stamp`, when given, gets the stamp of the bytes the
// channel read, and the progress step of reading is told once they are in.
bool DataFileRead(const std::string& path, std::vector<std::string>& messages, platform::FileStamp* stamp) {
  MessageCapture capture(messages);
  model::ModelEmptyForRead(path);
  try {
    vb::Open(path, vb::OpenMode::Input, 1, stamp);
    if (stamp != nullptr) SolveProgress(ProgressReading);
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

}  // namespace

bool EngineDataFileRead(const std::string& path, std::vector<std::string>& messages) {
  return DataFileRead(path, messages, nullptr);
}

bool EngineDataFileRead(const std::string& path, std::vector<std::string>& messages, platform::FileStamp& stamp) {
  platform::FileStamp read;
  if (!DataFileRead(path, messages, &read)) return false;
  // The bytes were read once and stamped as read; a file whose size or time
  // moved since (saved while it was read, even in place) may have given
  // bytes of neither content, and its results could pass as the new one's.
  const std::optional<platform::FileStamp> now = platform::FileStampOfTimes(path);
  if (!now || now->size != read.size || now->seconds != read.seconds || now->nanoseconds != read.nanoseconds) {
    messages.push_back("データファイル " + path + " が読み込み中に変更されました。解析を再実行して下さい。");
    return false;
  }
  stamp = read;
  return true;
}

namespace {

// Whether the whole path, as read, is the file the stem names. Both values are
// cut at the same length, so a long path's whole value may have lost its
// extension, or part of it: it then still begins with the stem, and what is
// left is nothing or (the start of) one extension. Its last dot is no guide,
// as that may be a dot in a folder's name.
bool WholeOfStem(const std::string& base, const std::string& path) {
  if (path.compare(0, base.size(), base) != 0) return false;
  std::string_view rest(path);
  rest.remove_prefix(base.size());
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return rest.empty() || (rest.front() == '.' && rest.find_first_of("./\\", 1) == std::string_view::npos);
}

}  // namespace

std::string SettingsFileRead(const std::string& ini, const SolverSettingsKey& stem, const SolverSettingsKey& whole) {
  const platform::ProfileDocument settings = platform::ProfileDocument::Load(ini);
  const std::string base = vb::Trim(settings.Get(SolverSettingsSection, stem.name, ""));
  if (base.empty()) return {};
  const std::string path = vb::Trim(settings.Get(SolverSettingsSection, whole.name, ""));
  if (path.empty() || !WholeOfStem(base, path)) return platform::ResolvePath(base + stem.extension);
  // The twin holds the path whole where the key could not.
  return platform::ResolvePath(whole.twin ? settings.GetPath(SolverSettingsSection, whole.name, whole.twin, "") : path);
}

std::string SolverDataFileFromSettings(const std::string& folder) {
  const std::string ini = platform::PathJoin(folder, SolverSettingsFileName);
  if (!platform::FileExists(ini)) return {};
  return SettingsFileRead(ini, DataFileSettingsKeys[0], DataFileSettingsKeys[1]);
}

}  // namespace zelk::engine
