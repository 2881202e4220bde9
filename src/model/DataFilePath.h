#pragma once
// The current input data file: its full path, empty while the model has none.
// Set by the File menu's open, save as and the recent-file items; saved to and
// read from by the writer and the readers.
#include <string>

#include "platform/Files.h"

namespace zelk::model {

inline std::string DataFilePath;

// The data file as this program last read it or saved it: its path and the
// stamp of the bytes read or written. A save of that path compares the file
// on disk with it first, so that what another program saved meanwhile is not
// replaced without a word.
struct DataFileSeen {
  std::string path;
  platform::FileStamp stamp;
};
inline DataFileSeen DataFileLastSeen;

}  // namespace zelk::model
