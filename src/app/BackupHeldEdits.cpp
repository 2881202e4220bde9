/*
 * Stores the held edits in a file beside a backup: the backup's stamp on the first line, the
 * edits' text after it. The write has to follow the backup's own write, because it reads the stamp
 * from the file on disk, and the take accepts the edits only while that stamp still matches.
 */
#include "app/BackupHeldEdits.h"

#include <optional>

#include "model/HeldEdits.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::app {

std::string BackupHeldEditsFile(const std::string& backup) { return backup + ".edits"; }

void BackupHeldEditsWrite(const std::string& backupPath) {
  const std::string path = BackupHeldEditsFile(backupPath);
  const std::optional<platform::FileStamp> backup = platform::FileStampRead(backupPath);
  // Without a stamp nothing could tie the edits to the backup, so an older file is removed then
  // too.
  if (model::HeldEdits().empty() || !backup) {
    if (platform::FileExists(path)) platform::FileDelete(path);
    return;
  }
  platform::WriteFileAtomic(path, platform::FileStampText(*backup) + "\n" + model::HeldEditsText());
}

void BackupHeldEditsTake(const std::string& backup) {
  const std::string path = BackupHeldEditsFile(backup);
  if (!platform::FileExists(path)) return;
  const std::optional<std::string> bytes = text::ReadFileBytes(platform::ResolvePath(path));
  const std::optional<platform::FileStamp> now = platform::FileStampRead(backup);
  if (!bytes || !now) return;
  const std::size_t end = bytes->find('\n');
  if (end == std::string::npos) return;
  const std::optional<platform::FileStamp> written = platform::FileStampParse(bytes->substr(0, end));
  // Only the edits of this very backup.
  if (!written || !written->SameContent(*now)) return;
  // Only the first line break is a separator; the edits' text may hold more.
  model::HeldEditsFromText(bytes->substr(end + 1));
}

}  // namespace zelk::app
