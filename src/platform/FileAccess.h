#pragma once
// Copies and backups of a file are never more readable than the file. A copy
// made with FileCopy (platform/Files.h) is cut to its source by itself; a
// file written another way that holds what another file holds (the backup
// of a model, written by the model's own writer; the analysis's results and
// work files, the design's listings, all made from the data file) is written
// inside a FileAccessCeiling.
#include <string>

namespace zelk::platform {

// While one stands, every file an AtomicFileWriter writes, or a file channel
// opens for output (platform/vb/Channels.h), is made no more readable than
// `source`: its permission bits are cut to the source's (its
// owner may still write it, so that it can be replaced later), it takes the
// source's group, or no group access where this user may not give it that
// group. A file that is replaced is never made more readable than it was
// either. Scopes nest; an empty source, or one that cannot be found, limits
// nothing.
class FileAccessCeiling {
 public:
  explicit FileAccessCeiling(std::string source);
  ~FileAccessCeiling();
  FileAccessCeiling(const FileAccessCeiling&) = delete;
  FileAccessCeiling& operator=(const FileAccessCeiling&) = delete;

 private:
  std::string previous_;
};

// Cuts the open file `fd`, whose permission bits are to be `mode`, to the
// ceiling that stands: `mode` becomes the bits kept (set on the file), and
// the file takes the source's group where it may. False, with nothing
// changed, when no ceiling stands or its source cannot be found.
bool AccessCeilingCut(int fd, unsigned& mode);

}  // namespace zelk::platform
