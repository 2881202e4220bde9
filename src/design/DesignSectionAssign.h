#pragma once
// Which working design section applies at each check position of every frame
// member and to every truss, for the member kind about to be designed.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "model/DesignKind.h"

namespace zelk::design {

// For every frame member, positions 1..5: the working row whose trimmed name
// equals the position's effective symbol (PositionSymbol, stored back
// trimmed) when that row is of `kind`, else 0; PositionSectionRow[0] is 0.
// For every truss the same with its WorkingSymbol into DesignSectionRow
// (DesignSectionRow0 set to 0). Only the first working row bearing a name
// counts. The names are looked up in one map built per call.
void DesignSectionAssign(DesignKindCode kind);

// Trimmed name -> the first working design-section row bearing it, the one
// row a member of that symbol is designed with.
std::unordered_map<std::string, int32_t> DesignSectionRowsByName();

}  // namespace zelk::design
