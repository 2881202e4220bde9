/*
 * Shows the section catalogue one shape at a time in a single grid and carries the user's changes
 * back to the shared SectionDatabase tables. SectionCatalogueOpen sets DatabaseMode, reads the
 * file, fills the grid for the selected tab and shows the form modally. On a tab change the grid
 * is stored into CurrentShape before it is refilled for the new tab, so the tables gather the
 * edits or ticks of every tab visited. OK stores the last tab, then either copies the ticked
 * sections to the data table or writes the file; Cancel closes without storing the grid.
 */
#include "catalog/forms/FrmZlkSection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/CatalogTables.h"
#include "catalog/CatalogUnits.h"
#include "catalog/forms/CatalogForms.h"
#include "catalog/forms/CatalogGrid.h"
#include "model/SectionShape.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"

namespace zelk::catalog {

namespace {

forms::FormSlot<FrmZlkSection> slot;

// The text states the row limit as a fixed number, so a change of DatabaseRowLimit needs this
// message changed as well.
constexpr const char* kTooManyMessage = "各形状毎に編集出きるデータ行数は５００です。データを減らして下さい。";
constexpr float kTabLeft = 75, kTabTop = 15, kTabHeight = 4400, kTabBar = 360;

// One tab's caption and the headings of its six dimension columns. An empty heading marks a
// dimension the shape does not use; its column stays, so the later columns have the same numbers
// for every shape.
struct ShapeTitles {
  const char* caption;
  std::array<const char*, 6> dims;
};
// Indexed from 0 while tabs and shapes count from 1, hence the s - 1 wherever it is read. The
// order must match the shape numbers of SectionDatabase.
constexpr ShapeTitles kShapes[SectionShapeCount] = {
    {"細幅Ｈ形", {"H", "B", "t1", "t2", "r", ""}},
    {"中幅Ｈ形", {"H", "B", "t1", "t2", "r", ""}},
    {"広幅Ｈ形", {"H", "B", "t1", "t2", "r", ""}},
    {"BOX(正方形)", {"P1", "P2", "t", "", "r", ""}},
    {"BOX(長方形)", {"P1", "P2", "t", "", "r", ""}},
    {"円形(鋼管)", {"D", "t", "", "", "", ""}},
    {"等辺山形", {"A", "B", "t", "", "r1", "r2"}},
    {"不等辺山形", {"A", "B", "t", "", "r1", "r2"}},
    {"溝形", {"H", "B", "t1", "t2", "r1", "r2"}},
    {"ﾕｰｻﾞｰ(直接)", {"P1", "P2", "P3", "P4", "r1", "r2"}},
    {"ﾕｰｻﾞｰ(ﾀｲﾌﾟ)", {"P1", "P2", "P3", "P4", "r1", "r2"}},
};

// The user's own shapes: the only ones the dialog edits.
constexpr int kFirstUserShape = 10;

bool ReferenceMode() { return DatabaseMode == 1; }

// Shape and row both count from 1 and are not range-checked, so callers first bound them by the
// shape's count and DatabaseRowLimit.
SectionDbRecord& Row(int shape, int row) {
  return SectionDatabase[static_cast<std::size_t>(shape)][static_cast<std::size_t>(row)];
}

// A count above the table in any shape: the table does not hold the file.
bool AnyShapeTooLarge() {
  for (int s = 1; s <= SectionShapeCount; ++s)
    if (SectionDatabaseCounts[static_cast<std::size_t>(s)] > DatabaseRowLimit) return true;
  return false;
}

// A zero shows as "0.0", or as an empty cell when blankWhenZero is set. The first two dimensions
// always show a number; the other four may be unused by the shape.
std::string DimText(double value, bool blankWhenZero) {
  return blankWhenZero && value == 0 ? std::string() : model::FormatRight(value, "###0.0");
}

}  // namespace

FrmZlkSection& frmZLK_SECTION() { return slot(); }

FrmZlkSection::FrmZlkSection()
    : GridDialogForm("frmZLK_SECTION", {}),
      Editor(*this, msgTable, txtEdit, EditorMenus(&cmdAddLine), CatalogueEditorOptions()) {
  SetCaption("断面性能データ編集");
  CatalogueFormFrame(*this, msgTable, txtEdit, cmdAddLine, cmdOK, cmdCansel);
  TabStrip1.SetFont("ＭＳ ゴシック", 9);
  TabStrip1.SetTabCount(SectionShapeCount);
  for (int s = 1; s <= SectionShapeCount; ++s) TabStrip1.SetTabCaption(s, kShapes[s - 1].caption);
  TabStrip1.SetSelectedIndex(1);
  TabStrip1.Click = [this] { TabStrip1_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  // The handler already on the grid is captured and run first; assigning a new one without it
  // would drop whatever was attached before this point. The tick handling then sees the row after
  // that handler has run.
  msgTable.Click = [this, inner = msgTable.Click] {
    if (inner) inner();
    msgTable_Click();
  };
  Activate = [this] { Form_Activate(); };
}


// Rebuilds the whole grid from the table for the selected tab, so anything typed and not yet
// stored is lost. It leaves CurrentShape alone; the caller updates that afterwards.
void SectionDbGridFill() {
  FrmZlkSection& f = frmZLK_SECTION();
  forms::FlexGrid& g = f.msgTable;
  const int s = f.TabStrip1.SelectedIndex();
  // Column offset: the tick column takes column 1 in reference mode and moves all data one to the
  // right. The symbol is thus in column 14 when editing and 15 when picking.
  const int k = ReferenceMode() ? 1 : 0;
  const CatalogueMetrics m = CatalogueMetricsOf(f);
  g.SetVisible(false);
  f.SetCaption(ReferenceMode() ? "断面性能テーブル参照" : "断面性能データ編集");
  // One more than the data rows, for the heading row 0.
  forms::GridRowLimit = DatabaseRowLimit + 1;
  if (AnyShapeTooLarge()) {
    platform::MsgBox(kTooManyMessage, platform::vbOKOnly);
    // The table does not hold the whole file: writing it back would lose rows.
    f.cmdOK.SetEnabled(false);
    return;
  }
  // Picking only reads the table, so OK is available even for an incomplete read. Editing needs a
  // complete one, since OK writes the table back over the file.
  f.cmdOK.SetEnabled(ReferenceMode() || SectionDatabaseComplete);
  const int count = SectionDatabaseCounts[static_cast<std::size_t>(s)];
  std::vector<CatalogueColumn> columns;
  // Six dimensions and nine further columns make 15, in the order in which the loop below fills
  // them and SectionDbGridStore reads them. Moving a column means changing all three places, and
  // SectionRowTickable too.
  for (const char* title : kShapes[s - 1].dims) columns.push_back({title, 7});
  for (const auto& [heading, units] : std::initializer_list<std::pair<const char*, int>>{
           {"ﾀｲﾌﾟ", 5}, {"A(cm2)", 12}, {"Ix(cm4)", 12}, {"Iy(cm4)", 12}, {"Iz(cm4)", 12},
           {"Zy(cm3)", 12}, {"Zz(cm3)", 12}, {"断面\r記号", 6}, {"コメント", 31}})
    columns.push_back({heading, units});
  CatalogueGridShape(g, count, columns, k, m);
  for (int i = 1; i <= count; ++i) {
    const SectionDbRecord& r = Row(s, i);
    g.SetTextMatrix(i, k + 1, DimText(r.Dim1, false));
    g.SetTextMatrix(i, k + 2, DimText(r.Dim2, false));
    g.SetTextMatrix(i, k + 3, DimText(r.Dim3, true));
    g.SetTextMatrix(i, k + 4, DimText(r.Dim4, true));
    g.SetTextMatrix(i, k + 5, DimText(r.Dim5, true));
    g.SetTextMatrix(i, k + 6, DimText(r.Dim6, true));
    g.SetTextMatrix(i, k + 7, model::FormatRight(static_cast<double>(r.ShapeType), "#0"));
    const double values[6] = {r.Area, r.Ix, r.Iy, r.Iz, r.Zy, r.Zz};
    for (int j = 0; j < 6; ++j) g.SetTextMatrix(i, k + 8 + j, model::FormatRight(values[j], "#######0.00"));
    g.SetTextMatrix(i, k + 14, vb::Trim(r.Symbol));
    g.SetTextMatrix(i, k + 15, vb::Trim(r.Comment));
  }
  CatalogueGridFinish(g, k, m);
  if (k == 1) {
    // A tab shown again shows the ticks it was left with.
    for (int i = 1; i <= count && i < g.Rows(); ++i) {
      // Ticks live in the table's Tick field between tab visits; the grid only holds their
      // pictures, which the refill has removed.
      if (Row(s, i).Tick != 1) continue;
      g.SetRow(i);
      g.SetCol(1);
      g.SetCellPicture(forms::GridPictureTicked);
    }
    // Drawing the ticks moved the current cell, so it is put back to the first data row.
    g.SetRow(1);
    g.SetCol(1);
  }
  // Wider when the grid scrolls (more than 17 rows), within the screen.
  const double w = CatalogueGridWidth(g, m), screen = forms::Screen().Width();
  const bool wide = g.Rows() > 17;
  double dialog, grid, tabs;
  // If the dialog fits, each width is the grid's width plus a margin: for w = 9000 on a wide
  // screen with more than 17 rows, the dialog gets 9600, the grid 9240 and the tabs 9360.
  // Otherwise all three derive from the screen: 9000 gives 8460, 8100 and 8250.
  if (screen > w + 540) {
    dialog = wide ? w + 600 : w + 360;
    grid = wide ? w + 240 : w;
    tabs = wide ? w + 360 : w + 120;
  } else {
    dialog = screen - 540;
    grid = dialog - 360;
    tabs = dialog - 210;
  }
  f.SetWidth(static_cast<float>(dialog));
  f.SetHeight(f.cmdAddLine.Height() + 5800);
  f.TabStrip1.Move(kTabLeft, kTabTop, static_cast<float>(tabs), kTabHeight);
  // The grid lies inside the tab frame below its captions: its top is 15 + 360 = 375 and its
  // height 4400 - 360 - 60 = 3980, which leaves 60 free above the frame's lower edge.
  g.Move(kTabLeft + 60, kTabTop + kTabBar, static_cast<float>(grid), kTabHeight - kTabBar - 60);
  const forms::TabStrip& t = f.TabStrip1;
  CatalogueButtonsPlace(t.Left() + t.Width(), t.Top() + t.Height() + 120, f.cmdAddLine, f.cmdOK, f.cmdCansel);
  CatalogueHintPrint(f, f.cmdAddLine, 28, m,
                     ReferenceMode() ? CatalogueReferenceHint()
                                     : std::vector<std::string>{"  断面記号は必ず入力して下さい。",
                                                                "  入力のないものは無効となります。"});
  // Must come before the block below, which overrides the settings made here for standard shapes
  // in editing mode.
  CatalogueModeControls(f.Editor, f.mnuEdit, f.mnuMode, f.txtEdit, f.cmdAddLine, f.cmdOK, f.cmdCansel);
  if (!ReferenceMode() && s < kFirstUserShape) {
    // The standard shapes come with the program: shown, never edited here.
    f.Editor.ReadOnly = true;
    f.cmdAddLine.SetEnabled(false);
    f.mnuEdit.SetEnabled(false);
  } else {
    f.cmdAddLine.SetEnabled(true);
  }
  g.SetVisible(true);
}

namespace {

// A row the copy takes: one with a section symbol.
bool SectionRowTickable(const forms::FlexGrid& g, int row) { return !vb::Trim(g.TextMatrix(row, 15)).empty(); }

}  // namespace

void SectionDbGridStore(int32_t& shape) {
  forms::FlexGrid& g = frmZLK_SECTION().msgTable;
  // An oversized table was never put in the grid, so there is nothing to take back, and its counts
  // would lead past the table's rows.
  if (shape < 1 || shape > SectionShapeCount || AnyShapeTooLarge()) return;
  const int old = SectionDatabaseCounts[static_cast<std::size_t>(shape)];
  if (ReferenceMode()) {
    for (int i = 1; i <= old && i < g.Rows(); ++i) {
      if (!SectionRowTickable(g, i)) continue;
      // Written both ways, so a tick removed in the grid is removed from the table too. Rows
      // without a symbol are skipped and keep the Tick they had.
      Row(shape, i).Tick = g.CellPictureAt(i, 1) == forms::GridPictureTicked ? 1 : 0;
    }
    return;
  }
  // Standard shapes are read-only in the grid, so their records are left exactly as read.
  if (shape < kFirstUserShape) return;
  std::vector<SectionDbRecord> rows;
  // Rows are gathered in a separate list first, which closes the gaps left by rows without a
  // symbol: symbols in grid rows 1, 3 and 4 become records 1, 2 and 3.
  for (int i = 1; i < g.Rows() && static_cast<int>(rows.size()) < DatabaseRowLimit; ++i) {
    const std::string symbol = vb::Trim(g.TextMatrix(i, 14));
    if (symbol.empty()) continue;
    SectionDbRecord r;
    r.Dim1 = CatalogueNumber(g, i, 1);
    r.Dim2 = CatalogueNumber(g, i, 2);
    r.Dim3 = CatalogueNumber(g, i, 3);
    r.Dim4 = CatalogueNumber(g, i, 4);
    r.Dim5 = CatalogueNumber(g, i, 5);
    r.Dim6 = CatalogueNumber(g, i, 6);
    // Out of the 16-bit range the code means nothing: kept at the bound.
    r.ShapeType = static_cast<int16_t>(std::clamp(vb::RoundHalfEven(CatalogueNumber(g, i, 7)), -32768.0, 32767.0));
    r.Area = CatalogueNumber(g, i, 8);
    r.Ix = CatalogueNumber(g, i, 9);
    r.Iy = CatalogueNumber(g, i, 10);
    r.Iz = CatalogueNumber(g, i, 11);
    r.Zy = CatalogueNumber(g, i, 12);
    r.Zz = CatalogueNumber(g, i, 13);
    // Symbol and comment are cut to their fixed widths.
    r.Symbol = vb::Left(symbol, SectionSymbolWidth);
    r.Comment = vb::Left(vb::Trim(g.TextMatrix(i, 15)), SectionCommentWidth);
    rows.push_back(r);
  }
  const int n = static_cast<int>(rows.size());
  for (int i = 1; i <= n; ++i) Row(shape, i) = rows[static_cast<std::size_t>(i - 1)];
  // Records beyond the new count are blanked: going from 5 rows to 3 clears 4 and 5, so no old
  // data or tick stays behind the count.
  for (int i = n + 1; i <= old; ++i) Row(shape, i) = SectionDbRecord{};
  SectionDatabaseCounts[static_cast<std::size_t>(shape)] = static_cast<int16_t>(n);
}

// Works from the Tick fields of all shapes, not from the grid, so the shown tab must have been
// stored first. It counts the ticks, has rows made for them in the target grid, then fills these
// in shape and row order.
void SectionDbCopyToTable() {
  int32_t n = 0;
  for (int s = 1; s <= SectionShapeCount; ++s)
    for (int i = 1; i <= SectionDatabaseCounts[static_cast<std::size_t>(s)] && i <= DatabaseRowLimit; ++i)
      n += Row(s, i).Tick == 1;
  if (n == 0) return;
  forms::FlexGrid* target = CatalogueCopyTarget ? CatalogueCopyTarget() : nullptr;
  if (!target) return;
  forms::FlexGrid& g = *target;
  int32_t copied = 0;
  // The count in copied can limit the copy: the loops count it down and stop at zero, so ticked
  // sections beyond it are not copied.
  int32_t row = CatalogueCopyRowsMake(g, n, ModelSectionLimit, copied);
  if (copied == 0) return;
  CatalogueCopyCursor(g, row);
  const double mm = DbMmPowerFactor(1);
  const auto number = [](double v) { return model::SignificantFormat(v); };
  for (int s = 1; s <= SectionShapeCount && copied > 0; ++s)
    for (int i = 1; i <= SectionDatabaseCounts[static_cast<std::size_t>(s)] && i <= DatabaseRowLimit && copied > 0;
         ++i) {
      const SectionDbRecord& r = Row(s, i);
      if (r.Tick != 1) continue;
      g.SetTextMatrix(row, 1, vb::Trim(r.Symbol));
      g.SetTextMatrix(row, 18, vb::Format(static_cast<int>(r.ShapeType), "0"));
      // Drawing dimensions by drawing shape; a box or an angle without a
      // fourth dimension is drawn with the third.
      using model::SectionShape;
      const SectionShape shape = model::ShapeOf(r.ShapeType);
      double d4 = r.Dim4;
      // A box with dimensions 100, 100, 6 and no fourth is written as 100, 100, 6, 6, each times
      // the mm factor.
      if ((shape == SectionShape::Box || shape == SectionShape::Angle) && d4 == 0) d4 = r.Dim3;
      const double dims[4] = {r.Dim1, r.Dim2, r.Dim3, d4};
      int written = 0;
      switch (shape) {
        case SectionShape::Direct:
        case SectionShape::Box:
        case SectionShape::StrongH:
        case SectionShape::WeakH:
        case SectionShape::Channel:
        case SectionShape::Angle: written = 4; break;
        case SectionShape::Rectangle:
        case SectionShape::Pipe: written = 2; break;
        case SectionShape::Circle: written = 1; break;
        default: break;
      }
      // Only the dimensions the drawing shape uses go to columns 19 to 22; a pipe fills 19 and 20,
      // and an unlisted shape none.
      for (int j = 0; j < written; ++j) g.SetTextMatrix(row, 19 + j, number(dims[j] * mm));
      g.SetTextMatrix(row, 4, "0");
      // The factor's power follows the quantity's dimension: 2 for area, 4 for Ix, Iy and Iz, 3
      // for Zy and Zz.
      g.SetTextMatrix(row, 5, number(r.Area * DbCmPowerFactor(2)));
      g.SetTextMatrix(row, 6, number(r.Ix * DbCmPowerFactor(4)));
      g.SetTextMatrix(row, 7, number(r.Iy * DbCmPowerFactor(4)));
      g.SetTextMatrix(row, 8, number(r.Iz * DbCmPowerFactor(4)));
      g.SetTextMatrix(row, 15, number(r.Zy * DbCmPowerFactor(3)));
      g.SetTextMatrix(row, 16, number(r.Zz * DbCmPowerFactor(3)));
      g.SetTextMatrix(row, 23, vb::Trim(r.Comment));
      ++row;
      --copied;
    }
}

// Brings CurrentShape in line with the selected tab, so the first store goes to the shape that was
// filled.
void FrmZlkSection::Form_Activate() { CurrentShape = TabStrip1.SelectedIndex(); }

namespace {

// The dimension, type and property columns of a user shape being edited.
bool UserShapeNumbersRefused(FrmZlkSection& f) {
  // The column numbers are those of editing mode, without the tick column. Standard shapes are not
  // tested, as nothing of them is stored.
  return !ReferenceMode() && f.CurrentShape >= kFirstUserShape &&
         CatalogueNumbersRefused(f.msgTable, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {7});
}

}  // namespace

void FrmZlkSection::TabStrip1_Click() {
  // Ignores a click raised by putting the tab back below, which would otherwise store and refill
  // the grid.
  if (TabReverting) return;
  // A tab is left only with numbers where numbers belong: the shape shown
  // stays, with the cell that holds none current.
  if (UserShapeNumbersRefused(*this)) {
    TabReverting = true;
    TabStrip1.SetSelectedIndex(CurrentShape);
    TabReverting = false;
    return;
  }
  // The strip already points to the new tab, while CurrentShape still names the shape in the grid.
  // Filling first, or updating CurrentShape first, would store one shape's rows under another.
  SectionDbGridStore(CurrentShape);
  SectionDbGridFill();
  CurrentShape = TabStrip1.SelectedIndex();
}

void FrmZlkSection::msgTable_Click() {
  if (ReferenceMode()) CatalogueTickToggle(msgTable, SectionRowTickable(msgTable, msgTable.Row()));
}

void FrmZlkSection::cmdOK_Click() {
  if (!cmdOK.Enabled()) return;
  int32_t position = 0;
  Editor.TableDataCheck(position);
  // Any refusal leaves the dialog open with nothing stored.
  if (position != 0 || CatalogueQuoteFound(msgTable) || UserShapeNumbersRefused(*this)) return;
  CatalogueCloseSteps(Editor);
  SectionDbGridStore(CurrentShape);
  if (ReferenceMode()) {
    SectionDbCopyToTable();
    // Only after the store and the copy: ReferenceMode tests for 1 and is false from here on.
    DatabaseMode = 2;
  } else if (!SectionDbWrite()) {
    // Reported, and the old file kept; the grid stays for another try.
    return;
  }
  CatalogueGridClear(msgTable);
  Hide();
  forms::UnloadForm(*this);
}

void FrmZlkSection::cmdCansel_Click() {
  CatalogueCloseSteps(Editor);
  CatalogueGridClear(msgTable);
  Hide();
  forms::UnloadForm(*this);
}

void SectionCatalogueOpen(int16_t mode) {
  // The catalogue's columns and rows are its own: the table it was opened
  // from gets its limits back when it closes.
  const forms::GridLimitsKept tableLimits;
  // The mode comes first because the fill takes its columns, caption and enabled controls from it.
  DatabaseMode = mode;
  SectionDbRead();
  SectionDbGridFill();
  frmZLK_SECTION().Show(forms::vbModal);
}

}  // namespace zelk::catalog
