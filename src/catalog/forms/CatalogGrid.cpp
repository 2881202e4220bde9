/*
 * Builds and runs the grid layout the catalogue dialogs share. CatalogueGridShape sizes and
 * empties the grid and sets its headings, the dialog then writes its rows, and CatalogueGridFinish
 * pads the grid and sets heights and cursor; only then are the width and button positions worked
 * out. Cell limits go into the program-wide forms::GridColumnMaxLength, and DatabaseMode decides
 * between editing and reference controls. The tick column exists only when k is 1, and then every
 * data column sits one further right.
 */
#include "catalog/forms/CatalogGrid.h"

#include <algorithm>
#include <cmath>

#include "catalog/CatalogTables.h"
#include "catalog/forms/CatalogForms.h"

namespace zelk::catalog {

namespace {

constexpr forms::Colour kBrightRed = 0x0000FF;
constexpr forms::Colour kBlack = 0;

}  // namespace

CatalogueMetrics CatalogueMetricsOf(const forms::Form& form) {
  CatalogueMetrics m;
  // Each step works on rounded values: an h of 181 gives 271.5 and so an r of 272.
  m.w = std::round(form.TextWidth("W"));
  m.h = std::round(form.TextHeight("W"));
  m.r = std::round(1.5 * m.h);
  return m;
}

forms::TableGridEditorOptions CatalogueEditorOptions() {
  forms::TableGridEditorOptions options;
  options.CommaMessage = CatalogueCommaMessage;
  return options;
}

void CatalogueFormFrame(forms::Form& form, forms::FlexGrid& grid, forms::TextBox& txtEdit,
                        forms::CommandButton& cmdAddLine, forms::CommandButton& cmdOK,
                        forms::CommandButton& cmdCansel) {
  form.SetFont("ＭＳ ゴシック", 9);
  grid.SetFont("ＭＳ ゴシック", 9);
  txtEdit.SetFont("ＭＳ ゴシック", 9);
  txtEdit.SetVisible(false);
  cmdAddLine.SetCaption("行追加");
  cmdOK.SetCaption("登録＆終了");
  cmdCansel.SetCaption("ｷｬﾝｾﾙ");
  // Only the size matters here; CatalogueButtonsPlace later reads these widths and sets the
  // positions.
  for (forms::CommandButton* b : {&cmdAddLine, &cmdOK, &cmdCansel}) b->Move(0, 0, 1200, 345);
  form.CloseBoxButton = &cmdCansel;
}

void CatalogueGridShape(forms::FlexGrid& grid, int count, const std::vector<CatalogueColumn>& columns, int k,
                        const CatalogueMetrics& m) {
  // Seven data columns give 8 columns with k 0 and 9 with k 1, where the data start at column 2.
  const int cols = 1 + k + static_cast<int>(columns.size());
  // The fixed counts drop to 0 while the size changes, so they cannot conflict with the new number
  // of rows or columns.
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetCols(cols);
  grid.SetRows(count > 0 ? count + 1 : 2);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  // This empties the heading row too, so it must come before the headings are written.
  CatalogueGridClear(grid);
  forms::GridColumnMaxLength.fill(0);
  grid.SetColWidth(0, static_cast<float>(2 * m.w));
  if (k == 1) grid.SetColWidth(1, static_cast<float>(3 * m.w));
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int c = 1 + k + static_cast<int>(i);
    grid.SetColWidth(c, static_cast<float>(columns[i].units * m.w));
    // A cell takes as many bytes as "W"s fit into its column.
    if (c < static_cast<int>(forms::GridColumnMaxLength.size()))
      forms::GridColumnMaxLength[static_cast<std::size_t>(c)] = columns[i].units;
    grid.SetTextMatrix(0, c, columns[i].heading);
  }
}

void CatalogueGridFinish(forms::FlexGrid& grid, int k, const CatalogueMetrics& m) {
  // Rows counts the heading: 15 entries make 16 rows and are padded to 18, while 16 entries make
  // 17 and stay.
  if (grid.Rows() < 17) grid.SetRows(18);
  if (k == 1)
    for (int r = 1; r < grid.Rows(); ++r) {
      // SetCellPicture works on the current cell, so the cursor walks down the column and is put
      // back on row 1 below.
      grid.SetRow(r);
      grid.SetCol(1);
      grid.SetCellPicture(forms::GridPictureTickEmpty);
    }
  // The heading row is 1.6 data rows high, for headings of two lines: an r of 270 gives 432.
  grid.SetRowHeight(0, static_cast<float>(std::round(2 * m.r / 1.25)));
  for (int r = 1; r < grid.Rows(); ++r) grid.SetRowHeight(r, static_cast<float>(m.r));
  grid.SetRow(1);
  grid.SetCol(1);
  grid.SetRowSel(1);
  grid.SetColSel(1);
  grid.SetTopRow(1);
  for (int c = 1; c < grid.Cols(); ++c) grid.SetColAlignment(c, forms::flexAlignGeneral);
}

// The material grid in editing mode has columns of 2 + 129 units, so its width is 132 w plus 1.5 *
// 10 = 15.
double CatalogueGridWidth(const forms::FlexGrid& grid, const CatalogueMetrics& m) {
  double sum = 0;
  for (int c = 0; c < grid.Cols(); ++c) sum += grid.ColWidth(c);
  return std::round(sum + m.w + 1.5 * (grid.Cols() + 2));
}

void CatalogueButtonsPlace(float right, float top, forms::CommandButton& cmdAddLine, forms::CommandButton& cmdOK,
                           forms::CommandButton& cmdCansel) {
  // Works from right to left: with `right` 10000 and buttons 1200 wide, the left edges are 8770,
  // 7510 and 6250.
  float edge = right - 30;
  for (forms::CommandButton* b : {&cmdCansel, &cmdOK, &cmdAddLine}) {
    b->Move(edge - b->Width(), top);
    edge = b->Left() - 60;
  }
}

void CatalogueHintPrint(forms::Form& form, const forms::CommandButton& cmdAddLine, double atH,
                        const CatalogueMetrics& m, const std::vector<std::string>& lines) {
  form.Cls();
  form.SetForeColor(kBrightRed);
  form.SetCurrentX(0);
  const float line = form.TextHeight("W");
  const float below = cmdAddLine.Top() + cmdAddLine.Height() + 60;
  const float room = form.ScaleHeight() - static_cast<float>(lines.size()) * line;
  // The lower bound wins over the room left, so in a low dialog the text may run past the bottom
  // but never over the buttons. With the buttons ending at 4420 and atH 25, an h of 180 prints at
  // 4500 and an h of 150 at 4480.
  form.SetCurrentY(std::max(below, std::min(static_cast<float>(atH * m.h), room)));
  for (const std::string& text : lines) form.Print(text);
  form.SetForeColor(kBlack);
}

std::vector<std::string> CatalogueReferenceHint() {
  return {"  左側のチェックボックスで材料を選択した後、", "  「データ反映」ボタンをクリックして下さい。"};
}

void CatalogueModeControls(forms::TableGridEditor& editor, forms::Menu& mnuEdit, forms::Menu& mnuMode,
                           forms::TextBox& txtEdit, forms::CommandButton& cmdAddLine, forms::CommandButton& cmdOK,
                           forms::CommandButton& cmdCansel) {
  // Mode 2 counts as editing here, like mode 0.
  const bool reference = DatabaseMode == 1;
  editor.ReadOnly = reference;
  cmdOK.SetCaption(reference ? "データ反映" : "登録＆終了");
  cmdAddLine.SetVisible(!reference);
  cmdOK.SetVisible(true);
  cmdCansel.SetVisible(true);
  txtEdit.SetText("");
  mnuEdit.SetEnabled(!reference);
  mnuMode.SetEnabled(!reference);
}

void CatalogueTickToggle(forms::FlexGrid& grid, bool tickable) {
  if (grid.Col() != 1 || grid.Row() < grid.FixedRows() || !tickable) return;
  grid.SetRowSel(grid.Row());
  grid.SetColSel(grid.Col());
  grid.SetCellPicture(grid.CellPicture() == forms::GridPictureTickEmpty ? forms::GridPictureTicked
                                                                        : forms::GridPictureTickEmpty);
}

void CatalogueCloseSteps(forms::TableGridEditor& editor) {
  editor.GridFocus();
  forms::FlexGrid& grid = editor.Grid();
  // A grid with nothing but its heading has no row 1 for the cursor, so it gets one.
  if (grid.Rows() == 1) grid.SetRows(2);
  grid.SetRow(1);
  grid.SetCol(0);
  grid.SetRowSel(1);
  grid.SetColSel(0);
}

void CatalogueGridClear(forms::FlexGrid& grid) {
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c) {
      grid.SetTextMatrix(r, c, "");
      // The cursor moves only for cells with a picture, and is left on the last of them.
      if (grid.CellPictureAt(r, c) != forms::GridPictureNone) {
        grid.SetRow(r);
        grid.SetCol(c);
        grid.SetCellPicture(forms::GridPictureNone);
      }
    }
}

void CatalogueCopyCursor(forms::FlexGrid& grid, int row) {
  grid.SetRow(row);
  grid.SetCol(grid.FixedCols());
  grid.SetRowSel(row);
  grid.SetColSel(grid.FixedCols());
  grid.SetTopRow(row);
}

}  // namespace zelk::catalog
