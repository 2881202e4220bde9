#pragma once
// Whether the program holds the data file's bytes as it last read or saved
// them (DataFilePath.h: DataFileLastSeen): neither the model nor the
// section-design data changed since. Results and design outputs count only
// for those bytes.
#include <cstdint>

#include "model/ModelHeader.h"

namespace zelk::model {

// 1 while the section-design data have changes not yet saved (the model's
// own changes: ModelModified).
inline int32_t OptionMModified = 0;

// Neither the model nor the design data changed since the last read or save.
inline bool HeldDataSaved() { return ModelModified == 0 && OptionMModified == 0; }

}  // namespace zelk::model
