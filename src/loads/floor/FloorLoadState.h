#pragma once
// State of the floor-load expansion.
#include <cstdint>

namespace zelk::loads {

// 0 after the floor-load operations create expanded loads; the model-changed
// step discards the expanded loads once and marks them discarded.
inline int32_t ExpandedLoadsDiscarded = 0;

}  // namespace zelk::loads
