#pragma once
// The catalogue dialogs' links to the rest of the program, and what both
// dialogs share. Each dialog's opener is beside it (FrmZlkMaterial.h,
// FrmZlkSection.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/FlexGrid.h"

namespace zelk::catalog {

// The grid of the data table a reference copy appends to (the material or
// the section table shown by the dialog that opened the catalogue); installed
// by the application. Without it, or when it gives null, nothing is copied.
inline std::function<forms::FlexGrid*()> CatalogueCopyTarget;

// Tables of the model a copy may fill, counting the rows the grid holds.
inline constexpr int32_t ModelMaterialLimit = 50;
inline constexpr int32_t ModelSectionLimit = 18000;

// The refusal of a double quote on OK: a quoted text cannot be read back.
inline constexpr const char* CatalogueQuoteMessage = "データに「\"」を含めることはできません。";
// The comma refusal of the catalogue dialogs.
inline constexpr const char* CatalogueCommaMessage = "データに「,」を含めることはできません。";

// Shared by both dialogs --------------------------------------------------------

// True when a cell of the grid's data holds a double quote; the first such
// cell became the current one and the message was shown.
bool CatalogueQuoteFound(forms::FlexGrid& grid);

// True when a cell of `columns` in a data row of the grid holds, narrowed,
// neither nothing nor a number the catalogue's field takes (a Double, or a
// whole number of 16 bits in the `whole` columns): a letter typed for a digit
// would be read as 0 and drop the whole entry, 1E400 would be written as no
// number at all. The first such cell became the current one and the message
// naming it, in the data file reader's words, was shown.
bool CatalogueNumbersRefused(forms::FlexGrid& grid, const std::vector<int>& columns, const std::vector<int>& whole = {});
// A number cell's value, full-width digits and signs read as typed.
double CatalogueNumber(const forms::FlexGrid& grid, int row, int col);

// Appends `rows` new rows below the last row of `grid` that holds any text,
// at most `limit` filled rows in all; returns the first new row (0 when none
// fits) and sets `copied`. When rows are left out, says how many.
int32_t CatalogueCopyRowsMake(forms::FlexGrid& grid, int32_t rows, int32_t limit, int32_t& copied);

}  // namespace zelk::catalog
