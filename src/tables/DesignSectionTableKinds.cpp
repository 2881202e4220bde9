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
#include "tables/FrmDataTable.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace design;

namespace {

const DesignSectionRecord& RecordOf(const std::vector<DesignSectionRecord>& table, int32_t row) {
  static const DesignSectionRecord none;
  return row >= 0 && static_cast<std::size_t>(row) < table.size() ? table[static_cast<std::size_t>(row)] : none;
}

enum class CellKind { Name, Number, ConcreteKind, BarGrade, SteelGrade };

// What a column holds: the symbol is a name, the grades and the concrete kind
// are entries of their lists, every other column a number.
CellKind KindOf(int32_t col) {
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(col)];
  using R = DesignSectionRecord;
  if (f.Text == &R::Symbol) return CellKind::Name;
  if (f.Text == &R::FlangeSteelGrade || f.Text == &R::WebSteelGrade) return CellKind::SteelGrade;
  if (f.Number == &R::ConcreteKind) return CellKind::ConcreteKind;
  if (f.Number == &R::MainBarGrade || f.Number == &R::ShearBarGrade || f.Number == &R::SlabBarGrade)
    return CellKind::BarGrade;
  return CellKind::Number;
}

// A grade cell that names nothing of its list refuses the store naming the
// cell and the grade.
bool GradeRefused(int32_t row, int32_t col, const char* what) {
  StoreRefuse(row, col, CellRefusalMessage(row, col, GradeNotInListMessage(what, vb::Trim(CellText(row, col)))));
  return false;
}

// A cell as the store reads it (false: refused). A symbol is a name and
// stays as typed: the member's section is found by it, and "Ｇ１" is not
// "G1". A grade is a name or a code of its list, stored as its code; a steel
// grade may also be a design strength F. Every other cell is a number whose
// field's rule (the rule the dialog and the reader ask) the store itself
// asks.
bool DesignSectionCellTaken(int32_t row, int32_t col, std::string& text) {
  switch (KindOf(col)) {
    case CellKind::Name: text = vb::Trim(CellText(row, col)); return true;
    case CellKind::Number: text = CellText(row, col); return true;
    case CellKind::ConcreteKind:
    case CellKind::BarGrade: {
      const bool bar = KindOf(col) == CellKind::BarGrade;
      const int32_t code = bar ? BarGradeTake(CellText(row, col), true) : ConcreteKindTake(CellText(row, col), true);
      if (code < 0) return GradeRefused(row, col, bar ? BarGradeWhat : ConcreteKindWhat);
      text = std::to_string(code);
      return true;
    }
    case CellKind::SteelGrade:
      return SteelGradeTake(CellText(row, col), true, text) || GradeRefused(row, col, SteelGradeWhat);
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
  FrmDataTable& f = frmDataTable();
  f.SetCaption(working ? "断面算定用断面（自動設定）定義データ" : "断面算定用断面定義データ");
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
  forms::FlexGrid& g = f.msgTable;
  g.SetFixedCols(1);
  const std::vector<DesignSectionRecord>& table = working ? WorkDesignSections : UserDesignSections;
  for (int32_t r = 1; r < g.Rows(); ++r)
    for (int32_t c = 0; c <= DesignSectionFieldCount; ++c)
      CellSet(r, c, DesignSectionCellText(RecordOf(table, r), c, working));
}

bool DesignSectionGridStore() {
  if (TableKind != 201) return true;
  const forms::FlexGrid& g = frmDataTable().msgTable;
  // Every row read before anything is written: a cell that cannot be stored
  // refuses the whole grid and the table stays as it was.
  std::vector<DesignSectionRecord> rows;
  for (int32_t r = 1; r < g.Rows(); ++r) {
    if (vb::Trim(CellText(r, 1)).empty()) continue;
    DesignSectionRecord& record = rows.emplace_back();
    for (int32_t c = 1; c <= DesignSectionFieldCount; ++c) {
      std::string text;
      if (!DesignSectionCellTaken(r, c, text)) return false;
      if (const std::string refusal = DesignSectionCellStore(record, c, text); !refusal.empty()) {
        StoreRefuse(r, c, CellRefusalMessage(r, c, refusal));
        return false;
      }
    }
  }
  if (DataTableHooks.DesignDataModified) DataTableHooks.DesignDataModified();
  // The cover depth has no column: each row keeps that of the former row
  // with its symbol and member kind.
  std::vector<DesignSectionRecord> former(UserDesignSections.begin(),
                                          UserDesignSections.begin() +
                                              std::clamp<std::ptrdiff_t>(DesignControl.DesignSectionCount + 1, 0,
                                                                         static_cast<std::ptrdiff_t>(UserDesignSections.size())));
  UserDesignSectionsClear();
  int32_t j = 0;
  for (const DesignSectionRecord& row : rows) {
    ++j;
    while (j > DesignSectionCapacity || static_cast<int32_t>(UserDesignSections.size()) <= j) DesignSectionTableGrow();
    DesignSectionRecord& record = UserDesignSections[static_cast<std::size_t>(j)];
    for (int32_t c = 1; c <= DesignSectionFieldCount; ++c) {
      const DesignSectionField& field = DesignSectionFields[static_cast<std::size_t>(c)];
      if (field.Text)
        record.*field.Text = row.*field.Text;
      else
        record.*field.Number = row.*field.Number;
    }
    const auto same = std::find_if(former.begin() + (former.empty() ? 0 : 1), former.end(),
                                   [&](const DesignSectionRecord& old) {
                                     return vb::Trim(old.Symbol) == record.Symbol && old.MemberKind == record.MemberKind;
                                   });
    if (same != former.end()) record.RcDs = same->RcDs;
  }
  DesignControl.DesignSectionCount = j;
  return true;
}

}  // namespace zelk::tables
