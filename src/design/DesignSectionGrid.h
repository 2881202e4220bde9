#pragma once
// Cell texts of the design-section grid: column c shows field c of a design
// section as the M-SECTION line carries it (column 0 repeats the symbol).
#include <cstdint>
#include <string>

#include "model/DesignTables.h"

namespace zelk::design {

// Title of column c: the first line, a carriage return, the second line;
// column 0 has none.
std::string DesignSectionColumnTitle(int32_t column);

// Text of the cell in column c for record r. Text fields show without their
// outer blanks; number fields through their "#" pattern (0 shows empty).
// working: the working table, whose steel values (mm units) show divided to
// the units of the titles.
std::string DesignSectionCellText(const DesignSectionRecord& r, int32_t column, bool working);

// Stores a cell's text into field c of r under the field's rule, the rule
// the section dialog and the reader ask: a number field takes a whole number
// typed whole within its range (never the leading number of "12abc", never
// 2.5 rounded to another code or count), a number kept as text takes a
// number its rule allows, stored in half-width digits without the blanks at
// its ends; a steel grade is a name of its list (stored as its code), a code
// or a strength the design takes, or 共通 (SteelGradeTake); the symbol is
// stored as typed without those blanks. Returns "" when stored, else the
// refusal naming the field and what it takes ("剪断 ﾋﾟｯﾁの「-4」は範囲外です。…"),
// r untouched. Column 0 is never stored.
std::string DesignSectionCellStore(DesignSectionRecord& r, int32_t column, const std::string& text);

}  // namespace zelk::design
