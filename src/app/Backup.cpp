#include "app/Backup.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "app/BackupHeldEdits.h"
#include "app/BackupTimerState.h"
#include "analysis/OptionConditions.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/FileDialogs.h"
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
#include "platform/EndAsk.h"
#include "platform/FileAccess.h"
#include "platform/FileStampRead.h"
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
  const model::DataFileSeen& Seen() const { return seen_; }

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

namespace {

// The -E and -F condition data: what a backup of each needs.
struct ConditionsOf {
  BackupKind kind;
  const std::string& file;
  int32_t modified;
  const char* workingCopy;
};
ConditionsOf ConditionsE() {
  return {BackupKind::ConditionsE, analysis::EDataFilePath, analysis::OptionEModified, analysis::EWorkingCopyName};
}
ConditionsOf ConditionsF() {
  return {BackupKind::ConditionsF, analysis::FDataFilePath, analysis::OptionFModified, analysis::FWorkingCopyName};
}

bool ModelUnsaved() { return model::ModelModified > 0 || analysis::OptionMModified > 0; }

std::string WrittenAt(const BackupClockText& now) { return now.date + " " + now.time; }

// The model written to `path` with the backup title; 0 written, else 2.
int32_t ModelBackupWrite(const std::string& path, const BackupClockText& now, BackupEntry& entry) {
  int32_t result = 0;
  // The model is changed for the save and put back after it.
  ModelStateKeeper keep;
  model::ModelHeader.ModelTitle = BackupTitleMake(keep.Path(), now);
  model::DataFilePath = path;
  try {
    // The backup holds the model of the data file: it is no more readable
    // than that file (the program folder may be open to others).
    const platform::FileAccessCeiling ceiling(keep.Path());
    model::DataFileSave(result);
  } catch (...) {
    result = model::AnswerStop;
  }
  // Whose it is, for the next start to name and offer it; and what the run
  // had seen of the data file, for a save of the work brought back to ask
  // before it replaces what another program wrote there.
  entry = {BackupKind::Model, {}};
  entry.Set(backup_fields::Backup, path);
  entry.Set(backup_fields::Data, keep.Path());
  entry.Set(backup_fields::Title, keep.Title());
  if (!keep.Path().empty() && keep.Seen().path == keep.Path())
    entry.Set(backup_fields::Seen, platform::FileStampText(keep.Seen().stamp));
  entry.Set(backup_fields::Written, WrittenAt(now));
  return result;
}

// The working copy of changed condition data copied to its backup; 0 written
// (or nothing to write: no working copy holds more than the file), else 2.
int32_t ConditionsBackupWrite(const ConditionsOf& c, const BackupClockText& now) {
  const std::string working = analysis::ConditionWorkingCopy(c.workingCopy);
  if (!platform::FileExists(working)) return 0;
  const std::string path = BackupFileFor(c.kind);
  bool copied = false;
  {
    const platform::FileAccessCeiling ceiling(c.file);
    copied = platform::FileCopy(working, path);
  }
  if (!copied) return model::AnswerStop;
  BackupEntry entry{c.kind, {}};
  entry.Set(backup_fields::Backup, path);
  entry.Set(backup_fields::File, c.file);
  entry.Set(backup_fields::Data, model::DataFilePath);
  entry.Set(backup_fields::Written, WrittenAt(now));
  BackupEntryOfRunSet(std::move(entry));
  return 0;
}

// Writes the backups: the model's when `model` (a changed one's piece goes
// into the note), each changed condition data's; then the note.
int32_t BackupsWrite(bool model) {
  int32_t result = 0;
  const platform::BusyScope busy;
  const BackupClockText now = BackupClock ? BackupClock() : SystemClock();
  const bool shown = MainStatusLoaded();
  const int pointer = shown ? MainStatus().Pointer() : forms::vbDefault;
  if (shown) MainStatus().PointerSet(forms::vbHourglass);
  if (model) {
    BackupEntry entry;
    const std::string path = BackupFileFor(BackupKind::Model);
    result = ModelBackupWrite(path, now, entry);
    // A backup that failed leaves the one before it, and its piece, as they
    // were: the older state of the same work is better than none.
    if (result == 0) {
      // The edits the files beside the data file are still to follow.
      BackupHeldEditsWrite(path);
      if (ModelUnsaved())
        BackupEntryOfRunSet(std::move(entry));
      else
        BackupWorkLetGo(BackupKind::Model);
    }
  }
  for (const ConditionsOf& c : {ConditionsE(), ConditionsF()}) {
    if (c.modified == 0) continue;
    if (ConditionsBackupWrite(c, now) != 0) result = model::AnswerStop;
  }
  if (!BackupNoteWrite()) result = model::AnswerStop;
  if (shown) MainStatus().PointerSet(pointer);
  return result;
}

}  // namespace

int32_t BackupWrite() {
  if (backupRunning) return 2;
  backupRunning = true;
  const int32_t result = BackupsWrite(true);
  // The answer of a command that waits in a dialog stays its own: the
  // backup's result is returned, not left in AnswerCode.
  backupRunning = false;
  return result;
}

bool UnsavedWorkHeld() {
  return ModelUnsaved() || analysis::OptionEModified != 0 || analysis::OptionFModified != 0;
}

int32_t UnsavedWorkBackupWrite() {
  if (!UnsavedWorkHeld()) return 0;
  if (backupRunning) return 2;
  // A message of the save (a full disk, a read-only folder) would wait for an
  // answer that never comes: it is let go unanswered.
  platform::MsgBoxHook previous =
      platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
  backupRunning = true;
  // Only what is unsaved: a model saved already needs no backup, and a
  // failure to write one would tell of a loss that is none.
  const int32_t result = BackupsWrite(ModelUnsaved());
  backupRunning = false;
  platform::SetMsgBoxHook(std::move(previous));
  return result;
}

BackupOffer BackupOfferOf(const BackupEntry& entry) {
  BackupOffer offer;
  offer.kind = entry.kind;
  offer.backup = entry.Field(backup_fields::Backup);
  offer.dataFile = entry.Field(backup_fields::Data);
  offer.title = entry.Field(backup_fields::Title);
  offer.writtenAt = entry.Field(backup_fields::Written);
  offer.conditionFile = entry.Field(backup_fields::File);
  if (entry.Has(backup_fields::Seen)) offer.seen = platform::FileStampParse(entry.Field(backup_fields::Seen));
  offer.entry = entry;
  return offer;
}

std::vector<BackupOffer> BackupsUnanswered() {
  std::vector<BackupOffer> offers;
  for (const BackupEntry& e : BackupNoteRead()) offers.push_back(BackupOfferOf(e));
  return offers;
}

std::optional<BackupOffer> BackupUnanswered() {
  const std::vector<BackupOffer> offers = BackupsUnanswered();
  if (offers.empty()) return std::nullopt;
  return offers.front();
}

std::string BackupOfferQuestion(const BackupOffer& offer) {
  const std::string model = offer.dataFile.empty() ? std::string("（名前を付けて保存されていないモデル）") : offer.dataFile;
  const std::string tail = "バックアップ: " + offer.backup + "（" + offer.writtenAt + "）\n"
                           "バックアップを開きますか？「いいえ」を選ぶと、このバックアップは次のバックアップで置き換えられます。";
  if (offer.kind != BackupKind::Model) {
    const bool e = offer.kind == BackupKind::ConditionsE;
    const std::string file =
        offer.conditionFile.empty() ? std::string("（名前を付けて保存されていない条件）") : offer.conditionFile;
    return std::string("前回、") + (e ? "ZELK/3D-E用データ（固有値解析の条件）" : "ZELK/3D-F用データ（剛性率・偏心率の条件）") +
           "の保存されていない変更を残したまま終了しました。その変更はバックアップに残っています。\n"
           "条件ファイル: " + file + "\n" +
           "モデル: " + model + "\n" + tail;
  }
  std::string changed;
  if (!offer.dataFile.empty() && offer.seen) {
    const std::optional<platform::FileStamp> now = platform::FileStampRead(offer.dataFile);
    if (now && !now->SameContent(*offer.seen))
      changed = "このデータファイルは、その後、他のプログラムで変更されています（上書き保存の前にお尋ねします）。\n";
  }
  return "前回、保存されていない変更を残したまま終了しました。その変更はバックアップに残っています。\n"
         "モデル: " + model + "\n" + changed + tail;
}

bool BackupModelBringBack(const BackupOffer& offer) {
  // The recent list keeps the data file, not the backup read in its place.
  const std::vector<std::string> recent = RecentFileList();
  // The backup is read as it stands: no copy is made beside it.
  DataFileOpenAt(offer.backup, false);
  if (model::DataFilePath.empty()) return false;
  // The edits the files beside the data file were still to follow.
  BackupHeldEditsTake(offer.backup);
  model::DataFilePath = offer.dataFile;
  model::ModelHeader.ModelTitle = offer.title;
  // The data file as the run that wrote the backup had last seen it: a save
  // asks before it replaces what another program wrote there since (a stamp
  // not known matches no file, so the save asks whenever a file stands).
  platform::FileStamp seen;
  seen.size = -1;
  if (offer.seen) seen = *offer.seen;
  model::DataFileLastSeen = offer.dataFile.empty() ? model::DataFileSeen{} : model::DataFileSeen{offer.dataFile, seen};
  RecentFileMenuSet(recent);
  if (!model::DataFilePath.empty()) {
    RecentFileListUpdate();
    ModelFolderMakeCurrent();
  }
  MainStatus().DataFileShow(model::DataFilePath);
  // The settings file names the model's data file, not the backup the read
  // named there.
  analysis::IniDataFileNameWrite();
  // The work is not in its data file yet: the model is changed, so the end
  // asks to save it and the timer backs it up again.
  model::ModelChanged();
  BackupTimerStart();
  return true;
}

void BackupOfferAtStart() {
  BackupNoteTake();
  // A copy: each answer changes the pieces left.
  const std::vector<BackupEntry> entries = BackupEntriesLeft();
  for (const BackupEntry& entry : entries) {
    const BackupOffer offer = BackupOfferOf(entry);
    const int endsBefore = platform::EndRequests() + platform::EndAsks();
    const int answer = platform::MsgBox(BackupOfferQuestion(offer), platform::vbYesNo + platform::vbQuestion);
    // Ended from outside while the question was open (a logout, a kill):
    // nobody answered, so every piece stays for the next start.
    if (platform::EndRequests() + platform::EndAsks() != endsBefore) return;
    if (answer != platform::vbYes) {
      BackupEntryAnswered(entry, false);
      continue;
    }
    const bool back = entry.kind == BackupKind::Model ? BackupModelBringBack(offer)
                      : ConditionsBringBack        ? ConditionsBringBack(offer)
                                                   : false;
    // Work that could not be brought back stays offered; once one piece is
    // back, the others wait for the next start rather than replace it.
    if (!back) continue;
    BackupEntryAnswered(entry, true);
    return;
  }
}

void Timer1_Timer() {
  if (!BackupTimerRunning() || backupRunning) return;
  ++BackupMinuteCount;
  if (BackupMinuteCount < BackupIntervalMinutes) return;
  BackupMinuteCount = 0;
  BackupWrite();
}

}  // namespace zelk::app
