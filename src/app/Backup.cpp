#include "app/Backup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "app/BackupHeldEdits.h"
#include "app/BackupTimerState.h"
#include "analysis/ResultTables.h"
#include "app/FileMenu.h"
#include "app/MainWindowStatus.h"
#include "app/RecentFiles.h"
#include "model/ModelChanged.h"
#include "platform/text/Cp932.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/Busy.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/forms/Control.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::app {

namespace {

constexpr int kTitleWidth = 40;

BackupClockText SystemClock() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  char time[16];
  std::strftime(date, sizeof date, "%Y/%m/%d", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

// Everything the save touches before it writes: the preparation runs pending
// deletions, recounts supported nodes and loads, removes nodal loads without
// a value and rebuilds the derived stress points (setting member lengths).
// The backup saves through the same preparation and then puts every one of
// these back, so the model in memory is what it was; pending deletions are
// held back meanwhile, so none of them runs from a timer tick.
class ModelStateKeeper {
 public:
  ModelStateKeeper()
      : path_(model::DataFilePath),
        seen_(model::DataFileLastSeen),
        header_(model::ModelHeader),
        modified_(model::ModelModified),
        cancelled_(model::OperationCancelled),
        nodeLoads_(model::NodeLoadTable),
        expandedNodeLoads_(model::ExpandedNodeLoadTable),
        definitions_(model::LoadDefinitionTable),
        stressPoints2_(model::StressPoint2Table),
        members_(model::FrameMemberTable),
        pendingNodes_(model::PendingNodeDeletions),
        pendingElements_(model::PendingElementDeletions) {
    if (!model::PendingNodeDeletions.empty()) model::PendingNodeDeletions[0] = 0;
    if (!model::PendingElementDeletions.empty()) model::PendingElementDeletions[0] = 0;
  }
  ~ModelStateKeeper() {
    model::DataFilePath = std::move(path_);
    model::DataFileLastSeen = std::move(seen_);
    model::ModelHeader = std::move(header_);
    model::ModelModified = modified_;
    model::OperationCancelled = cancelled_;
    model::NodeLoadTable = std::move(nodeLoads_);
    model::ExpandedNodeLoadTable = std::move(expandedNodeLoads_);
    model::LoadDefinitionTable = std::move(definitions_);
    model::StressPoint2Table = std::move(stressPoints2_);
    model::FrameMemberTable = std::move(members_);
    model::PendingNodeDeletions = std::move(pendingNodes_);
    model::PendingElementDeletions = std::move(pendingElements_);
  }
  ModelStateKeeper(const ModelStateKeeper&) = delete;
  ModelStateKeeper& operator=(const ModelStateKeeper&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Title() const { return header_.ModelTitle; }

 private:
  std::string path_;
  // The backup is no save of the data file: what the data file was last seen
  // as stays what it was.
  model::DataFileSeen seen_;
  model::ModelHeaderRecord header_;
  int32_t modified_;
  int32_t cancelled_;
  std::vector<model::NodeLoadRecord> nodeLoads_;
  std::vector<model::NodeLoadRecord> expandedNodeLoads_;
  std::vector<model::LoadDefinitionRecord> definitions_;
  std::vector<model::StressPointRecord> stressPoints2_;
  std::vector<model::FrameMemberRecord> members_;
  model::ModelList pendingNodes_;
  model::ModelList pendingElements_;
};

bool backupRunning = false;

}  // namespace

std::string BackupFolderOfUser() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string base;
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return "";
    base = platform::PathJoin(home, ".local/state");
  }
  return platform::PathJoin(base, "zelk3d");
}

std::string BackupFolderFor(const std::string& programFolder) {
  const auto writable = [](const std::string& folder) {
    return !folder.empty() && ::access(platform::NativePath(folder).c_str(), W_OK) == 0;
  };
  if (writable(programFolder)) return programFolder;
  // An installed program's folder is no place to write: the user's own.
  const std::string user = BackupFolderOfUser();
  if (user.empty()) return programFolder;
  std::error_code ec;
  std::filesystem::create_directories(platform::NativePath(user), ec);
  return writable(user) ? user : programFolder;
}

std::string BackupDataFile() {
  return platform::PathJoin(BackupFolderFor(platform::ProgramFolder), BackupDataFileName);
}

std::string BackupTitleMake(const std::string& path, const BackupClockText& now) {
  const std::string tail = "  バックアップ  " + now.date + "  " + now.time;
  // The date and the time stay whole: a path too long for the room left is
  // shortened from its start, where the folders are, keeping the file name.
  const int room = kTitleWidth - static_cast<int>(vb::Len(tail));
  std::string shown = path;
  if (static_cast<int>(vb::Len(path)) > room)
    shown = room > 1 ? "…" + vb::Right(path, room - 1) : std::string();
  return vb::FixedWidth(shown + tail, kTitleWidth);
}

int32_t BackupWrite() {
  if (backupRunning) return 2;
  backupRunning = true;
  int32_t result = 0;
  {
    // The model is changed for the save and put back after it.
    const platform::BusyScope busy;
    ModelStateKeeper keep;
    const BackupClockText now = BackupClock ? BackupClock() : SystemClock();
    model::ModelHeader.ModelTitle = BackupTitleMake(keep.Path(), now);
    model::DataFilePath = BackupDataFile();
    const bool shown = MainStatusLoaded();
    const int pointer = shown ? MainStatus().Pointer() : forms::vbDefault;
    if (shown) MainStatus().PointerSet(forms::vbHourglass);
    try {
      // The backup holds the model of the data file: it is no more readable
      // than that file (the program folder may be open to others).
      const platform::FileAccessCeiling ceiling(keep.Path());
      model::DataFileSave(result);
      // Whose it is, for the next start to name and offer it.
      if (result == 0 &&
          !platform::WriteFileAtomic(BackupNoteFile(),
                                     keep.Path() + "\n" + keep.Title() + "\n" + now.date + " " + now.time + "\n"))
        result = model::AnswerStop;
      // The edits the files beside the data file are still to follow.
      if (result == 0) BackupHeldEditsWrite();
    } catch (...) {
      result = model::AnswerStop;
    }
    if (shown) MainStatus().PointerSet(pointer);
  }
  // The answer of a command that waits in a dialog stays its own: the
  // backup's result is returned, not left in AnswerCode.
  backupRunning = false;
  return result;
}

int32_t ChangedModelBackupWrite() {
  if (model::ModelModified <= 0 && analysis::OptionMModified <= 0) return 0;
  // A message of the save (a full disk, a read-only folder) would wait for an
  // answer that never comes: it is let go unanswered.
  platform::MsgBoxHook previous =
      platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
  const int32_t result = BackupWrite();
  platform::SetMsgBoxHook(std::move(previous));
  return result;
}

std::string BackupNoteFile() { return BackupDataFile() + ".txt"; }

std::optional<BackupOffer> BackupUnanswered() {
  const std::string note = BackupNoteFile();
  const std::string backup = BackupDataFile();
  if (!platform::FileExists(note) || !platform::FileExists(backup)) return std::nullopt;
  const std::optional<std::string> bytes = text::ReadFileBytes(note);
  if (!bytes) return std::nullopt;
  BackupOffer offer{backup, {}, {}, {}};
  std::size_t start = 0;
  for (std::string* field : {&offer.dataFile, &offer.title, &offer.writtenAt}) {
    const std::size_t end = std::min(bytes->find('\n', start), bytes->size());
    if (start < bytes->size()) *field = bytes->substr(start, end - start);
    start = end + 1;
  }
  // A data file saved after the backup holds the work itself.
  if (!offer.dataFile.empty() && platform::FileExists(offer.dataFile)) {
    std::error_code ec1, ec2;
    const auto saved = std::filesystem::last_write_time(platform::NativePath(offer.dataFile), ec1);
    const auto written = std::filesystem::last_write_time(platform::NativePath(backup), ec2);
    if (!ec1 && !ec2 && saved >= written) return std::nullopt;
  }
  return offer;
}

std::string BackupOfferQuestion(const BackupOffer& offer) {
  const std::string model = offer.dataFile.empty() ? std::string("（名前を付けて保存されていないモデル）") : offer.dataFile;
  return "前回、保存されていない変更を残したまま終了しました。その変更はバックアップに残っています。\n"
         "モデル: " + model + "\n" +
         "バックアップ: " + offer.backup + "（" + offer.writtenAt + "）\n"
         "バックアップを開きますか？「いいえ」を選ぶと、このバックアップは次のバックアップで置き換えられます。";
}

void BackupAnswered() {
  const std::string note = BackupNoteFile();
  if (platform::FileExists(note)) platform::FileDelete(note);
}

void BackupOfferAtStart() {
  const std::optional<BackupOffer> offer = BackupUnanswered();
  if (!offer) return;
  if (platform::MsgBox(BackupOfferQuestion(*offer), platform::vbYesNo + platform::vbQuestion) != platform::vbYes) {
    BackupAnswered();
    return;
  }
  // The recent list keeps the data file, not the backup read in its place.
  const std::vector<std::string> recent = RecentFileList();
  DataFileOpenAt(offer->backup);
  if (model::DataFilePath.empty()) return;
  BackupHeldEditsTake(offer->backup);
  model::DataFilePath = offer->dataFile;
  model::ModelHeader.ModelTitle = offer->title;
  RecentFileMenuSet(recent);
  if (!model::DataFilePath.empty()) RecentFileListUpdate();
  MainStatus().InputFilePathSet(model::DataFilePath);
  FileNameLabelSet(model::DataFilePath);
  // The work is not in its data file yet: the model is changed, so the end
  // asks to save it and the timer backs it up again.
  model::ModelChanged();
  BackupTimerStart();
}

void Timer1_Timer() {
  if (!BackupTimerRunning() || backupRunning) return;
  ++BackupMinuteCount;
  if (BackupMinuteCount < BackupIntervalMinutes) return;
  BackupMinuteCount = 0;
  BackupWrite();
}

}  // namespace zelk::app
