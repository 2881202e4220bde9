#pragma once
// The load definition shown and edited.
#include <cstdint>

namespace zelk::loads {

// Row of the current load definition, 0 for none; the menus show at most 20.
inline int32_t CurrentLoadDefinition = 0;

}  // namespace zelk::loads
