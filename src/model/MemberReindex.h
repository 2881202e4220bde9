#pragma once
// Keeping the frame members linked to their sections: the section row a
// symbol names (made, without class, when none has it) and the rebuild of the
// member number map, the section links and the hinge flags after bulk changes
// (the section table stored, members divided).
#include <cstdint>
#include <string>

namespace zelk::model {

// The symbol trimmed in place; the row of the section it names. When none
// has it, a new last section row with this symbol and class 8 (no stiffness
// yet) is appended. 0 (after the capacity message) when the section table is
// full.
int32_t SectionRowFindOrAppend(std::string& symbol);

// Whether a section without the symbol would have to be appended and the
// section table is full; the capacity message is shown then.
bool SectionAppendRefused(const std::string& symbol);

// Both hinge flags of frame row `row` set when its section has neither
// bending nor torsional stiffness (Iy, Iz and Ix all 0).
void MemberPinsFromSection(int32_t row);

// For every frame member row 1..FrameMemberCount: hinge flags from its end
// codes, its number map entry (by the absolute value of its number), its
// section row (a symbol no section has gets a new section of class 8, the
// member then hinged at both ends) and the member slots of shape-91
// sections. Entries of numbers no row carries any more are left as they are.
void MemberTableReindex();

}  // namespace zelk::model
