#pragma once
// The current input data file: its full path, empty while the model has none.
// Set by the File menu's open, save as and the recent-file items; saved to and
// read from by the writer and the readers.
#include <string>

namespace zelk::model {

inline std::string DataFilePath;

}  // namespace zelk::model
