/*
 * Runs the material catalogue dialog, either to edit the catalogue or to copy ticked materials
 * into the model's table. MaterialCatalogueOpen sets DatabaseMode, reads the file into
 * MaterialDatabase, fills the grid from it and shows the dialog. OK checks the grid and stores it
 * back into MaterialDatabase; editing mode then writes the file, while reference mode converts the
 * ticked rows to the model's units and appends them to the target grid. Cancel closes without
 * storing.
 */
#include "catalog/forms/FrmZlkMaterial.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "catalog/CatalogTables.h"
#include "catalog/CatalogUnits.h"
#include "catalog/forms/CatalogForms.h"
#include "catalog/forms/CatalogGrid.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::catalog {

namespace {

forms::FormSlot<FrmZlkMaterial> slot;

// The 500 is spelled out in the text and has to follow DatabaseRowLimit when that changes.
constexpr const char* kTooManyMessage = "編集出きるデータ行数は５００です。データを減らして下さい。";

// `units` sets both the column's width and its cell limit. The order of kColumns is fixed by the
// column numbers used in filling, storing, checking and ticking.
struct MaterialColumn {
  const char* heading;
  int units;
};
// The data columns after the row header (and the tick column in reference mode).
constexpr MaterialColumn kColumns[] = {
    {"材料名", 21},
    {"ヤング係数\rE(kg/cm2)", 15},
    {"せん断弾性係数\rG(kg/cm2)", 15},
    {"ポアソン比ν", 11},
    {"温度膨張率", 13},
    {"単位体積重量\rG(t/m3)", 13},
    {"コメント", 41},
};

bool ReferenceMode() { return DatabaseMode == 1; }

constexpr float kGridLeft = 75, kGridTop = 15, kGridHeight = 4000;

}  // namespace

FrmZlkMaterial& frmZLK_MATERIAL() { return slot(); }
bool frmZLK_MATERIALLoaded() { return slot.IsLoaded(); }

FrmZlkMaterial::FrmZlkMaterial()
    : GridDialogForm("frmZLK_MATERIAL", {}),
      Editor(*this, msgTable, txtEdit, EditorMenus(&cmdAddLine), CatalogueEditorOptions()) {
  SetCaption("材料特性データ編集");
  CatalogueFormFrame(*this, msgTable, txtEdit, cmdAddLine, cmdOK, cmdCansel);
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  // The handler already on the grid is captured before it is replaced and runs first; without it,
  // that handler's work on a click would be lost.
  msgTable.Click = [this, inner = msgTable.Click] {
    if (inner) inner();
    msgTable_Click();
  };
}


void MaterialDbGridFill() {
  FrmZlkMaterial& f = frmZLK_MATERIAL();
  forms::FlexGrid& g = f.msgTable;
  const int k = ReferenceMode() ? 1 : 0;
  const CatalogueMetrics m = CatalogueMetricsOf(f);
  f.SetCaption(ReferenceMode() ? "材料特性テーブル参照" : "材料特性データ編集");
  // The limit counts the heading row, hence 501.
  forms::GridRowLimit = DatabaseRowLimit + 1;
  const int count = MaterialDatabaseCount;
  // The count is the one the file announced, so it must be tested before the loop below indexes
  // the table, which ends at row 500.
  if (count > DatabaseRowLimit) {
    platform::MsgBox(kTooManyMessage, platform::vbOKOnly);
    // The table does not hold the whole file: writing it back would lose rows.
    f.cmdOK.SetEnabled(false);
    return;
  }
  // A file that could not be read whole is never written back either.
  f.cmdOK.SetEnabled(ReferenceMode() || MaterialDatabaseComplete);
  std::vector<CatalogueColumn> columns;
  for (const MaterialColumn& c : kColumns) columns.push_back({c.heading, c.units});
  CatalogueGridShape(g, count, columns, k, m);
  // A single entry with a blank name counts as an empty catalogue.
  const bool onlyEmpty = count == 0 || (count == 1 && vb::Trim(MaterialDatabase[1].MaterialName).empty());
  if (!onlyEmpty)
    for (int i = 1; i <= count; ++i) {
      // Grid row i shows table row i; MaterialDbGridStore relies on this to bring the ticks back.
      const MaterialDbRecord& r = MaterialDatabase[static_cast<std::size_t>(i)];
      g.SetTextMatrix(i, k + 1, vb::Trim(r.MaterialName));
      // In editing mode these texts are what OK reads back, so the decimals shown are the decimals
      // kept: an expansion coefficient of 0.000012 needs the eight places of 0.00001200.
      g.SetTextMatrix(i, k + 2, model::FormatRight(r.YoungModulus, "#######0.00"));
      g.SetTextMatrix(i, k + 3, model::FormatRight(r.ShearModulus, "#######0.00"));
      g.SetTextMatrix(i, k + 4, model::FormatRight(r.PoissonRatio, "#0.0000"));
      g.SetTextMatrix(i, k + 5, model::FormatRight(r.ExpansionCoefficient, "#0.00000000"));
      g.SetTextMatrix(i, k + 6, model::FormatRight(r.SpecificWeight, "#######0.00"));
      g.SetTextMatrix(i, k + 7, vb::Trim(r.Comment));
    }
  CatalogueGridFinish(g, k, m);
  // Wider when the grid scrolls (more than 17 rows), within the screen.
  const double w = CatalogueGridWidth(g, m), screen = forms::Screen().Width();
  const bool wide = g.Rows() > 17;
  // The dialog and the grid are limited separately. For a w of 11895 with more than 17 rows, a
  // 19200 screen gives 12335 and 12135, a 12000 screen 11560 and 11300.
  f.SetWidth(static_cast<float>(screen > w + 440 ? (wide ? w + 440 : w + 200) : screen - 440));
  g.Move(kGridLeft, kGridTop, static_cast<float>(screen > w + 700 ? (wide ? w + 240 : w) : screen - 700), kGridHeight);
  f.SetHeight(f.cmdAddLine.Height() + 5300);
  // Needs the grid's final position and width, so it follows the Move above.
  CatalogueButtonsPlace(g.Left() + g.Width(), g.Top() + g.Height() + 60, f.cmdAddLine, f.cmdOK, f.cmdCansel);
  CatalogueHintPrint(f, f.cmdAddLine, 25, m,
                     ReferenceMode() ? CatalogueReferenceHint()
                                     : std::vector<std::string>{"  材料名は必ず入力して下さい。",
                                                                "  入力のないものは無効となります。"});
  CatalogueModeControls(f.Editor, f.mnuEdit, f.mnuMode, f.txtEdit, f.cmdAddLine, f.cmdOK, f.cmdCansel);
}

namespace {

// A row the copy takes: a name and a Young's modulus.
bool MaterialRowTickable(const forms::FlexGrid& g, int row) {
  // Columns 2 and 3 are name and modulus only in reference mode, where column 1 holds the ticks.
  // The modulus is judged as shown: 0.004 appears as 0.00 and cannot be ticked.
  return !vb::Trim(g.TextMatrix(row, 2)).empty() && vb::Val(g.TextMatrix(row, 3)) > 0.000001;
}

}  // namespace

// In reference mode only the ticks are taken over, as the cells are read-only. In editing mode the
// table is rebuilt from the grid.
void MaterialDbGridStore() {
  forms::FlexGrid& g = frmZLK_MATERIAL().msgTable;
  if (ReferenceMode()) {
    // The grid may be padded with empty rows beyond the catalogue's count.
    const int rows = std::min(g.Rows() - 1, static_cast<int>(MaterialDatabaseCount));
    for (int i = 1; i <= rows; ++i) {
      if (!MaterialRowTickable(g, i)) continue;
      MaterialDatabase[static_cast<std::size_t>(i)].Tick = g.CellPictureAt(i, 1) == forms::GridPictureTicked ? 1 : 0;
    }
    return;
  }
  int n = 0;
  for (int i = 1; i < g.Rows() && n < DatabaseRowLimit; ++i) {
    const std::string name = vb::Trim(g.TextMatrix(i, 1));
    // Rows without a name or modulus are dropped and later ones close up: with grid row 2 empty,
    // row 3 becomes entry 2.
    if (name.empty() || !(CatalogueNumber(g, i, 2) > 0.000001)) continue;
    MaterialDbRecord& r = MaterialDatabase[static_cast<std::size_t>(++n)];
    r.MaterialName = vb::Left(name, MaterialNameWidth);
    r.YoungModulus = CatalogueNumber(g, i, 2);
    r.ShearModulus = CatalogueNumber(g, i, 3);
    r.PoissonRatio = CatalogueNumber(g, i, 4);
    r.ExpansionCoefficient = CatalogueNumber(g, i, 5);
    r.SpecificWeight = CatalogueNumber(g, i, 6);
    r.Comment = vb::Left(vb::Trim(g.TextMatrix(i, 7)), MaterialCommentWidth);
    r.Tick = 0;
  }
  // Rows above n keep their old contents; the count alone puts them outside the table.
  MaterialDatabaseCount = static_cast<int16_t>(n);
}

void MaterialDbCopyToTable() {
  int32_t n = 0;
  for (int i = 1; i <= MaterialDatabaseCount; ++i) n += MaterialDatabase[static_cast<std::size_t>(i)].Tick == 1;
  if (n == 0) return;
  forms::FlexGrid* target = CatalogueCopyTarget ? CatalogueCopyTarget() : nullptr;
  if (!target) return;
  forms::FlexGrid& g = *target;
  // Numbers the table already holds; a copied material takes its row number
  // when free, else one above the largest, so no two materials share one.
  std::set<long> taken;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) {
    const std::string text = vb::Trim(g.TextMatrix(r, 0));
    if (!text.empty()) taken.insert(std::lround(vb::Val(text)));
  }
  int32_t copied = 0;
  // `copied` may be less than n: with 48 filled rows and 5 ticks, 2 rows are added and the message
  // names the other 3.
  int32_t row = CatalogueCopyRowsMake(g, n, ModelMaterialLimit, copied);
  if (copied == 0) return;
  CatalogueCopyCursor(g, row);
  // An unknown unit system gives factors of 0, and the moduli and weight are then written as 0.
  const double stress = DbStressFactor(), weight = DbUnitWeightFactor();
  for (int i = 1; i <= MaterialDatabaseCount && copied > 0; ++i) {
    const MaterialDbRecord& m = MaterialDatabase[static_cast<std::size_t>(i)];
    if (m.Tick != 1) continue;
    long number = row;
    // The set is sorted, so its last element is the largest number. With 1, 2 and 4 taken, new row
    // 4 gets 5, and row 5 then gets 6.
    if (taken.count(number)) number = *taken.rbegin() + 1;
    taken.insert(number);
    const double s = m.SpecificWeight * weight;
    g.SetTextMatrix(row, 0, model::FormatRight(static_cast<double>(number), "#0"));
    g.SetTextMatrix(row, 1, model::FormatRight(m.YoungModulus * stress, "########0.00"));
    g.SetTextMatrix(row, 2, model::FormatRight(m.ShearModulus * stress, "########0.00"));
    // The model's table has expansion before Poisson's ratio, the reverse of the catalogue grid.
    g.SetTextMatrix(row, 3, model::FormatRight(m.ExpansionCoefficient, "##0.00000000"));
    g.SetTextMatrix(row, 4, model::FormatRight(m.PoissonRatio, "######0.0000"));
    // Small weights need more places: 7.85 t/m3 times 0.001 is 0.00785, which three decimals would
    // show as 0.008.
    g.SetTextMatrix(row, 5, model::FormatRight(s, s > 0.1 ? "#######0.000" : "##0.00000000"));
    g.SetTextMatrix(row, 6, vb::Trim(m.MaterialName));
    // Both advance only for a row written, so when room runs out it is the last ticked entries
    // that are left out.
    ++row;
    --copied;
  }
}

void FrmZlkMaterial::msgTable_Click() {
  // The row is judged only in reference mode, because the test reads that mode's columns.
  if (ReferenceMode()) CatalogueTickToggle(msgTable, MaterialRowTickable(msgTable, msgTable.Row()));
}

void FrmZlkMaterial::cmdOK_Click() {
  // MaterialDbGridFill disables OK when the table does not hold the whole file in editing mode, or
  // when the count is over the limit; going on would store from such a table.
  if (!cmdOK.Enabled()) return;
  int32_t position = 0;
  Editor.TableDataCheck(position);
  if (position != 0 || CatalogueQuoteFound(msgTable)) return;
  // A value that is no number would drop its whole entry from the file.
  if (!ReferenceMode() && CatalogueNumbersRefused(msgTable, {2, 3, 4, 5, 6})) return;
  // Comes after the checks, since a refused cell must stay the current one.
  CatalogueCloseSteps(Editor);
  if (ReferenceMode()) {
    MaterialDbGridStore();
    MaterialDbCopyToTable();
    // Set last: MaterialDbGridStore tests the mode, and with 2 it would rebuild the table from the
    // reference grid, whose columns are shifted by one.
    DatabaseMode = 2;
  } else {
    // The writer takes its rows from MaterialDatabase, so the grid has to be stored first.
    MaterialDbGridStore();
    // A failed write was reported and kept the old file; the grid stays for
    // another try.
    if (!MaterialDbWrite()) return;
  }
  CatalogueGridClear(msgTable);
  Hide();
  forms::UnloadForm(*this);
}

// DatabaseMode is left alone, so after a cancelled reference it is still 1 and not 2.
void FrmZlkMaterial::cmdCansel_Click() {
  CatalogueCloseSteps(Editor);
  CatalogueGridClear(msgTable);
  Hide();
  forms::UnloadForm(*this);
}

void MaterialCatalogueOpen(int16_t mode) {
  // The catalogue's columns and rows are its own: the table it was opened
  // from gets its limits back when it closes.
  const forms::GridLimitsKept tableLimits;
  // The mode comes first because filling chooses columns and captions by it, and the read comes
  // before the fill, which uses its count and completeness flag.
  DatabaseMode = mode;
  MaterialDbRead();
  MaterialDbGridFill();
  // A modal Show returns once the dialog is closed, so tableLimits lives as long as the dialog
  // does.
  frmZLK_MATERIAL().Show(forms::vbModal);
}

}  // namespace zelk::catalog
