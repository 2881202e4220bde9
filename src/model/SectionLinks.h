#pragma once
// Links from elements to the section table by symbol, and the derived values
// of a section row. Frame members and trusses name their section by symbol
// and keep the row it resolves to; a name the table lacks gets a row of its
// own, without class, as the data file reader makes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "model/PropertyTables.h"

namespace zelk::model {

// ---- A section found by its symbol ---------------------------------------------
//
// The one rule by which a symbol names a section row, asked by every lookup
// (the reader's links, the dialogs, the data tables, the analysis, the
// design, the drawing):
// - a symbol counts without the blanks (U+0020) at its ends;
// - letters' case and characters' width count as written: "g1" and "Ｇ１"
//   are not "G1" (what is typed is narrowed where it is entered; a file's
//   symbols stay as the file has them);
// - a blank symbol names no section, even where a row's symbol is blank;
// - of rows with one symbol, the first is the one found;
// - a symbol no row has gives 0.

// The form of a symbol the rule compares: without blanks at its ends.
std::string SectionSymbolKey(std::string_view symbol);

// The row 1..SectionCount `symbol` names; 0 when none. One pass over the
// rows: for one lookup. Many lookups build a SectionLookup once.
int32_t SectionRowOf(std::string_view symbol);

// The same rule over an index of the section rows built once.
class SectionLookup {
 public:
  SectionLookup();
  // The row `symbol` names; 0 when none.
  int32_t Find(std::string_view symbol) const;
  // The row of the section an element names; a name without section gets a
  // section of its own, without class: `fallback` when the name is blank or
  // "0", else the name. Elements naming the same missing symbol share it.
  // 0 when the section table is full.
  int32_t FindOrAppend(const std::string& name, const char* fallback);
  // The symbol FindOrAppend would look up for `name`: the trimmed name, or
  // `fallback` when that is empty or "0".
  static std::string AppendedSymbol(const std::string& name, const char* fallback);

 private:
  std::unordered_map<std::string, int32_t> rows_;
};

// Appends a section row with `symbol` (trimmed, cut to the symbol's width)
// and no values, without class (8), as the reader makes one for a name the
// table lacks; its row. The caller has checked the table's room.
int32_t SectionUnclassifiedAppend(std::string_view symbol);

// Symbols given to the section rows made for frame members and trusses whose
// section name is empty or "0".
inline constexpr const char* MemberSectionFallback = "9998";
inline constexpr const char* TrussSectionFallback = "9999";

// ---- A section's numbers ----------------------------------------------------------
//
// The numbers a section row's value texts hold, read in one place: which text
// holds which quantity, each text read by `number` (the leading number, a
// blank text 0; what a text may hold its field's rule has asked where it was
// entered). The analysis passes its own reading, which also stops at a text
// beyond the range of a Double.
using SectionTextNumber = double (*)(std::string_view);
double SectionTextValue(std::string_view text);

// P1..P4 (elements 1..4): the dimensions of shapes 1..8; for shape 0 (and
// the member slots of shape 91) the given A, Ix, Iy, Iz.
std::array<double, 5> SectionDimensionsOf(const SectionRecord& c, SectionTextNumber number = SectionTextValue);

struct SectionNumbers {
  std::array<double, 5> P{};  // as SectionDimensionsOf
  double R = 0, WeightAdjust = 0, Ky = 0, Kz = 0, PhiY = 0, PhiZ = 0, Zy = 0, Zz = 0;
  std::array<double, 5> DrawP{};  // drawing dimensions, elements 1..4
  // The properties a section of shape 0 is given.
  double A() const { return P[1]; }
  double Ix() const { return P[2]; }
  double Iy() const { return P[3]; }
  double Iz() const { return P[4]; }
};
SectionNumbers SectionNumbersOf(const SectionRecord& c, SectionTextNumber number = SectionTextValue);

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
