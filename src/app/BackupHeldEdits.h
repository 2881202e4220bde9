#pragma once
// The edits held with the model for the files beside its data file
// (model/HeldEdits.h) are written beside the backup with it, so that a model
// restored from the backup and saved carries them to those files as the
// ordinary save does: a renumbering or a move kept in the backup keeps its
// map. The file names the backup it belongs to by its stamp, so that one
// left from an earlier backup is never taken for this one's.
#include <string>

namespace zelk::app {

// The model's backup `backup` & ".edits".
std::string BackupHeldEditsFile(const std::string& backup);
// After the model's backup `backup` was written: the held edits beside it
// (the file removed when none are held).
void BackupHeldEditsWrite(const std::string& backup);
// After the backup was read as the model of its data file: the edits held
// when it was written are held again.
void BackupHeldEditsTake(const std::string& backup);

}  // namespace zelk::app
