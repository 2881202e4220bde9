#pragma once
// Keeping the frame members linked to their sections: the section row a
// symbol names (made, without class, when none has it) and the rebuild of the
// member number map, the section links and the hinge flags after bulk changes
// (the section table stored, members divided).
#include <cstdint>
#include <string>

// MemberTableReindex, shared with the section table's store.
#include "model/SectionLinks.h"

namespace zelk::model {

// The row of the section `symbol` names. When none has it, a new last
// section row with this symbol and class 8 (no stiffness yet) is appended.
// 0 for a blank symbol, and (after the capacity message) when the section
// table is full.
int32_t SectionRowFindOrAppend(const std::string& symbol);

// Whether a section without the symbol would have to be appended and the
// section table is full; the capacity message is shown then.
bool SectionAppendRefused(const std::string& symbol);

}  // namespace zelk::model
