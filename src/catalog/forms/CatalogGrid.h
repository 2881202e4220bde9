#pragma once
// What the material and the section catalogue dialogs share: the grid's
// frame and shape, the tick column, the layout steps and the closing steps.
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::catalog {

// The letter "W" of the dialog's font (w, h) and the data row height r, in
// whole twips.
struct CatalogueMetrics {
  double w = 0;
  double h = 0;
  double r = 0;
};
CatalogueMetrics CatalogueMetricsOf(const forms::Form& form);

struct CatalogueColumn {
  std::string heading;
  int units;  // width in w
};

// The grid editor's options of both dialogs: the catalogue's comma message.
forms::TableGridEditorOptions CatalogueEditorOptions();

// Fonts, captions and sizes of the controls both dialogs have.
void CatalogueFormFrame(forms::Form& form, forms::FlexGrid& grid, forms::TextBox& txtEdit,
                        forms::CommandButton& cmdAddLine, forms::CommandButton& cmdOK,
                        forms::CommandButton& cmdCansel);

// Rows for `count` catalogue rows (2 when none), one fixed row and column,
// the row header, the tick column when `k` is 1, then `columns`; every cell
// emptied; widths, cell limits and headings set.
void CatalogueGridShape(forms::FlexGrid& grid, int count, const std::vector<CatalogueColumn>& columns, int k,
                        const CatalogueMetrics& m);
// After the rows are written: fewer than 17 rows become 18, empty tick boxes
// in reference mode, row heights, the cursor on row 1, column 1, and the
// general alignment for every column but the first.
void CatalogueGridFinish(forms::FlexGrid& grid, int k, const CatalogueMetrics& m);
// W: the columns' widths plus w plus 1.5 per column and two, rounded.
double CatalogueGridWidth(const forms::FlexGrid& grid, const CatalogueMetrics& m);

// The three buttons on one line at `top`, right-aligned so that cmdCansel
// ends 30 left of `right`, 60 apart.
void CatalogueButtonsPlace(float right, float top, forms::CommandButton& cmdAddLine, forms::CommandButton& cmdOK,
                           forms::CommandButton& cmdCansel);
// The dialog's drawing area cleared and `lines` printed in bright red from
// `atH` letter heights below the top (kept below the buttons and inside the
// dialog), then black again.
void CatalogueHintPrint(forms::Form& form, const forms::CommandButton& cmdAddLine, double atH,
                        const CatalogueMetrics& m, const std::vector<std::string>& lines);
// The hint of reference mode.
std::vector<std::string> CatalogueReferenceHint();
// Captions, the add-row button, the menus and the cell editor for the mode.
void CatalogueModeControls(forms::TableGridEditor& editor, forms::Menu& mnuEdit, forms::Menu& mnuMode,
                           forms::TextBox& txtEdit, forms::CommandButton& cmdAddLine, forms::CommandButton& cmdOK,
                           forms::CommandButton& cmdCansel);

// The click on a tick cell: the selection narrowed to it and its box swapped,
// when its row can be copied (`tickable`); a tick the copy would pass over is
// never shown.
void CatalogueTickToggle(forms::FlexGrid& grid, bool tickable);
// The first closing steps of OK and cancel: focus, two rows at least, the
// cursor on row 1, column 0.
void CatalogueCloseSteps(forms::TableGridEditor& editor);
// Every cell emptied and every picture removed.
void CatalogueGridClear(forms::FlexGrid& grid);
// The cursor on `row` in the first non-fixed column, that row at the top.
void CatalogueCopyCursor(forms::FlexGrid& grid, int row);

}  // namespace zelk::catalog
