#pragma once
// The one rule by which a member load takes its unit-load value from the
// unit-load table; the member-load editor and the table stores all use it.
#include <string_view>

#include "model/LoadTables.h"

namespace zelk::loads {

// The unit load a member load's symbol takes its value from: the first of
// rows 1..UnitLoadCount whose trimmed symbol equals the trimmed symbol exactly
// (case counts). None for an empty symbol, for one whose first character is
// "D" or "d" (a value typed directly), and for one no unit load carries.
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
