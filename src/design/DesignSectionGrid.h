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

// Stores a cell's text into field c of r: text fields without their outer
// blanks, number fields as the rounded leading number (halves to even, 0 when
// there is none). A number outside the 32-bit range is not stored and gives
// false. Column 0 is never stored.
bool DesignSectionCellStore(DesignSectionRecord& r, int32_t column, const std::string& text);

}  // namespace zelk::design
