// The table grid at the size of the largest tables (18000 rows x 31 columns,
// 558,000 cells): the comma check before a store, copy and paste of the whole
// block, a row inserted and deleted at the top, one keystroke; and the node
// table filled and stored with 5000 nodes. The floor is building the same
// texts in a vector of strings.
#include <benchmark/benchmark.h>

#include "BenchMain.h"

#include <string>
#include <vector>

#include "model/ModelHeader.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/TableGridEditor.h"
#include "support/EditModel.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"

namespace {

using namespace zelk;

constexpr int kRows = 18001, kCols = 31;

std::string CellOf(int r, int c) { return std::to_string(r * 7 + c) + ".25"; }

class GridDialog : public forms::Form {
 public:
  GridDialog() : Form("frmBenchGrid") {
    msgTable.SetCols(kCols);
    msgTable.SetRows(kRows);
    for (int r = 1; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) msgTable.SetTextMatrix(r, c, CellOf(r, c));
    msgTable.SetFixedCols(0);
  }
  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::TableGridEditor editor{*this, msgTable, txtEdit, forms::TableGridMenus{}};
};

GridDialog& Dialog() {
  static GridDialog d;
  return d;
}

void BM_FloorBuildTexts(benchmark::State& state) {
  for (auto _ : zelk::bench::FirstRun(state)) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(kRows) * kCols);
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) cells.push_back(CellOf(r, c));
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_FloorBuildTexts)->Unit(benchmark::kMillisecond);

void BM_CommaCheck(benchmark::State& state) {
  GridDialog& d = Dialog();
  for (auto _ : zelk::bench::FirstRun(state)) {
    int32_t position = 0;
    d.editor.TableDataCheck(position);
    benchmark::DoNotOptimize(position);
  }
}
BENCHMARK(BM_CommaCheck)->Unit(benchmark::kMillisecond);

void BM_CopyAndPasteWholeBlock(benchmark::State& state) {
  GridDialog& d = Dialog();
  forms::GridRowLimit = kRows;
  d.editor.mnuModeItem_Click(0);
  for (auto _ : zelk::bench::FirstRun(state)) {
    d.msgTable.SetRow(1);
    d.msgTable.SetCol(0);
    d.msgTable.SetRowSel(kRows - 1);
    d.msgTable.SetColSel(kCols - 1);
    d.editor.mnuEditItem_Click(forms::GridCopy);
    d.editor.mnuEditItem_Click(forms::GridPaste);
  }
}
BENCHMARK(BM_CopyAndPasteWholeBlock)->Unit(benchmark::kMillisecond);

void BM_InsertAndDeleteAtRowOne(benchmark::State& state) {
  GridDialog& d = Dialog();
  forms::GridRowLimit = kRows + 1;
  for (auto _ : zelk::bench::FirstRun(state)) {
    d.msgTable.SetRow(1);
    d.editor.mnuEditItem_Click(forms::GridInsertRow);
    d.editor.mnuEditItem_Click(forms::GridDeleteRow);
  }
}
BENCHMARK(BM_InsertAndDeleteAtRowOne)->Unit(benchmark::kMillisecond);

// One keystroke: a character opens the editor, Enter commits and moves on.
void BM_Keystroke(benchmark::State& state) {
  GridDialog& d = Dialog();
  d.msgTable.SetFocus();
  for (auto _ : zelk::bench::FirstRun(state)) {
    d.msgTable.SetRow(9000);
    d.msgTable.SetCol(3);
    int k = '7';
    d.msgTable.RaiseKeyPress(k);
    int enter = 13;
    d.txtEdit.RaiseKeyDown(enter, 0);
  }
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

void BM_NodeTableFillAndStore5000(benchmark::State& state) {
  testsupport::EditModelStart();
  for (int n = 1; n <= 5000; ++n) testsupport::NodeAdd(n, n * 0.5, n % 71, n % 13);
  for (auto _ : zelk::bench::FirstRun(state)) {
    tables::TableKind = 3;
    tables::DataTableFill();
    tables::DataTableStore();
    benchmark::DoNotOptimize(model::ModelHeader.NodeCount);
  }
}
BENCHMARK(BM_NodeTableFillAndStore5000)->Unit(benchmark::kMillisecond);

}  // namespace

ZELK_BENCHMARK_MAIN();
