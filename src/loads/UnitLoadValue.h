#pragma once
// The one lookup of the unit load a symbol names, and the rule by which a
// member load takes its unit-load value from it; the member-load editor, the
// table stores, the floor-load expansion and the node weights all use them.
#include <cstdint>
#include <string_view>

#include "model/LoadTables.h"

namespace zelk::loads {

// The row of the unit load `symbol` names: the first of rows
// 1..UnitLoadCount whose trimmed symbol equals the trimmed symbol exactly
// (case counts); 0 for an empty symbol and for one no unit load carries.
int32_t UnitLoadRowOf(std::string_view symbol);

// Whether a member load's symbol marks a value typed directly: its first
// character (after blanks) is "D" or "d". Such a symbol names no unit load
// for a member load, whatever the unit-load table holds; the reader, the
// member-load grid, the node weights and a renaming in the unit-load table
// all decide by this one rule.
bool MemberLoadSymbolTyped(std::string_view symbol);

// The unit load a member load's symbol takes its values from: that of
// UnitLoadRowOf, none for a symbol MemberLoadSymbolTyped.
const model::UnitLoadRecord* UnitLoadOfSymbol(std::string_view symbol);

// The unit-load value of a member load with `symbol` and the value `typed`:
// the number of the long-term text of UnitLoadOfSymbol, else the typed value
// kept.
double MemberLoadUnitValue(std::string_view symbol, double typed);

// Every member load, of every definition, and every member load expanded from
// floor loads takes its unit-load value by MemberLoadUnitValue; symbols are
// stored back trimmed.
void MemberLoadUnitValuesRefresh();

}  // namespace zelk::loads
