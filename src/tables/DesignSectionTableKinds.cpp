// The design-section tables: the user's design sections (kind 201), edited
// and stored back, and the working sections a design run would use (kind
// 202), rebuilt from the user's before they show and never stored.
#include <algorithm>
#include <string>
#include <vector>

#include "design/DesignSectionGrid.h"
#include "design/DesignSectionsPrepare.h"
#include "model/DesignGrades.h"
#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/DataTableState.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace design;

namespace {

const DesignSectionRecord& RecordOf(const std::vector<DesignSectionRecord>& table, int32_t row) {
  static const DesignSectionRecord none;
  return row >= 0 && static_cast<std::size_t>(row) < table.size() ? table[static_cast<std::size_t>(row)] : none;
}

enum class CellKind { Name, Number, ConcreteKind, BarGrade };

// What a column holds: the symbol is a name, the bar grades and the concrete
// kind are entries of their lists, every other column a number or a steel
// grade, which the store takes by its own rule.
CellKind KindOf(int32_t col) {
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(col)];
  using R = DesignSectionRecord;
  if (f.Text == &R::Symbol) return CellKind::Name;
  if (f.Number == &R::ConcreteKind) return CellKind::ConcreteKind;
  if (f.Number == &R::MainBarGrade || f.Number == &R::ShearBarGrade || f.Number == &R::SlabBarGrade)
    return CellKind::BarGrade;
  return CellKind::Number;
}

// A cell as the store reads it (false: refused, naming the cell). A symbol
// is a name and stays as typed: the member's section is found by it, and
// "Ｇ１" is not "G1". A bar grade or the concrete kind is a name or a code of
// its list, stored as its code, and refused naming its column. Every other
// cell is a number or a steel grade whose field's rule (the rule the dialog
// and the reader ask) the store itself asks.
bool DesignSectionCellTaken(int32_t row, int32_t col, std::string& text) {
  switch (KindOf(col)) {
    case CellKind::Name: text = vb::Trim(CellText(row, col)); return true;
    case CellKind::Number: text = CellText(row, col); return true;
    case CellKind::ConcreteKind:
    case CellKind::BarGrade: {
      const bool bar = KindOf(col) == CellKind::BarGrade;
      const int32_t code = bar ? BarGradeTake(CellText(row, col), true) : ConcreteKindTake(CellText(row, col), true);
      if (code < 0) {
        const std::string words = GradeNotInListMessage(DesignSectionEntryName(col), vb::Trim(CellText(row, col)));
        StoreRefuse(row, col, CellRefusalMessage(row, col, words));
        return false;
      }
      text = std::to_string(code);
      return true;
    }
  }
  return true;
}

}  // namespace

void DesignSectionGridFill() {
  const bool working = TableKind == 202;
  if (working) {
    WorkDesignSections.resize(static_cast<std::size_t>(std::max(DesignSectionCapacity, 0)) + 1);
    WorkDesignSectionsClear();
    // The preparation shows its own messages for missing items before the
    // table opens; the table then shows every row as it was left.
    int32_t missing = 0;
    DesignSectionsPrepare(missing);
  }
  TableCaptionSet(working ? "断面算定用断面（自動設定）定義データ" : "断面算定用断面定義データ");
  // The working table cannot grow.
  forms::GridRowLimit = working ? 0 : DesignSectionCapacity + 1000;
  std::vector<ColumnSpec> columns;
  for (int32_t c = 0; c <= DesignSectionFieldCount; ++c) {
    const DesignSectionField& field = DesignSectionFields[static_cast<std::size_t>(c)];
    columns.push_back({DesignSectionColumnTitle(c), field.WidthW, field.InputLength,
                       // Each design value's own rule, with its words, checks the cell in the store.
                       model::NumberRule{}});
  }
  const int32_t count = DesignControl.DesignSectionCount;
  GridLayout(count, columns.data(), static_cast<int32_t>(columns.size()));
  forms::FlexGrid& g = TableGrid();
  g.SetFixedCols(1);
  const std::vector<DesignSectionRecord>& table = working ? WorkDesignSections : UserDesignSections;
  for (int32_t r = 1; r < g.Rows(); ++r)
    for (int32_t c = 0; c <= DesignSectionFieldCount; ++c)
      CellSet(r, c, DesignSectionCellText(RecordOf(table, r), c, working));
}

bool DesignSectionGridStore() {
  if (TableKind != 201) return true;
  const forms::FlexGrid& g = TableGrid();
  // Every row read before anything is written: a cell that cannot be stored
  // refuses the whole grid and the table stays as it was.
  std::vector<DesignSectionRecord> rows;
  std::vector<int32_t> gridRows;  // the grid row of each
  for (int32_t r = 1; r < g.Rows(); ++r) {
    if (vb::Trim(CellText(r, 1)).empty()) continue;
    DesignSectionRecord& record = rows.emplace_back();
    gridRows.push_back(r);
    for (int32_t c = 1; c <= DesignSectionFieldCount; ++c) {
      std::string text;
      if (!DesignSectionCellTaken(r, c, text)) return false;
      if (const std::string refusal = DesignSectionCellStore(record, c, text); !refusal.empty()) {
        StoreRefuse(r, c, CellRefusalMessage(r, c, refusal));
        return false;
      }
    }
    if (const std::string refusal = DesignSectionCoverRefusal(record); !refusal.empty()) {
      const int32_t c = DesignSectionFieldOf(record, &record.RcDt);
      StoreRefuse(r, c, CellRefusalMessage(r, c, refusal));
      return false;
    }
    // One symbol, one section: a later row repeating an earlier one's is refused.
    if (const int32_t owner = DesignSymbolOwner({rows.data(), rows.size() - 1}, record.Symbol, 0); owner > 0) {
      const std::string earlier = " " + std::to_string(gridRows[static_cast<std::size_t>(owner) - 1]) + " 行目";
      StoreRefuse(r, 1, CellRefusalMessage(r, 1, DesignSymbolRepeatWords(record.Symbol, earlier)));
      return false;
    }
  }
  // The cover depth has no column: each row keeps that of the former row
  // with its symbol and member kind.
  const int32_t formerCount =
      std::clamp<int32_t>(DesignControl.DesignSectionCount, 0, static_cast<int32_t>(UserDesignSections.size()) - 1);
  for (DesignSectionRecord& record : rows) {
    for (int32_t i = 1; i <= formerCount; ++i) {
      const DesignSectionRecord& old = UserDesignSections[static_cast<std::size_t>(i)];
      if (vb::Trim(old.Symbol) != record.Symbol || old.MemberKind != record.MemberKind) continue;
      record.RcDs = old.RcDs;
      break;
    }
  }
  DesignSectionsStore(rows);
  return true;
}

}  // namespace zelk::tables
