#pragma once
// Links from elements to the section table by symbol, and the derived values
// of a section row. Frame members and trusses name their section by symbol
// and keep the row it resolves to; a name the table lacks gets a row of its
// own, without class, as the data file reader makes it.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "model/PropertyTables.h"

namespace zelk::model {

// Rows of the section table by trimmed symbol (the first row of each symbol).
class SectionLookup {
 public:
  SectionLookup();
  // The row of `symbol` (trimmed); 0 when none.
  int32_t Find(const std::string& symbol) const;
  // The row of the section an element names; a name without section gets a
  // section of its own, without class: `fallback` when the name is empty or
  // "0", else the name. Elements naming the same missing symbol share it.
  // 0 when the section table is full.
  int32_t FindOrAppend(const std::string& name, const char* fallback);
  // The symbol FindOrAppend would look up for `name`: the trimmed name, or
  // `fallback` when that is empty or "0".
  static std::string AppendedSymbol(const std::string& name, const char* fallback);

 private:
  std::unordered_map<std::string, int32_t> rows_;
};

// Symbols given to the section rows made for frame members and trusses whose
// section name is empty or "0".
inline constexpr const char* MemberSectionFallback = "9998";
inline constexpr const char* TrussSectionFallback = "9999";

// The numbers a section row derives from its texts, as a read row gets them:
// DrawDim 1..4 the values of DrawP1..DrawP4; for shape 0 the stiffness values
// A, Iy, Iz, Ix (P1, P3, P4, P2), for any other shape 1.0 each.
void SectionDerivedSet(SectionRecord& c);

// True when members of the section row get no bending or torsion stiffness
// from it: its Iy, Iz and Ix are all 0, or there is no such row (0 when no
// section could be found or made for the member). Such members are pinned at
// both ends.
bool SectionWithoutStiffness(int32_t row);

// Both hinge flags of frame row `row` set when its section gives it no
// stiffness (SectionWithoutStiffness of its SectionRow); the flags its end
// codes set are left as they are. Every step that links a member to its
// section asks this, so a member without a section row is pinned on each.
void MemberPinsFromSection(int32_t row);

// For every frame member 1..FrameMemberCount: pin flags from its end codes,
// the number map entry of its number, its section name trimmed and resolved
// to SectionRow (a name the table lacks gets a row without class, as the
// reader makes it), both ends pinned when the section has no stiffness or
// none could be made, and the member slots of shape-91 sections refilled.
// Entries of numbers no row carries any more are left in the number map.
void MemberTableReindex();

}  // namespace zelk::model
