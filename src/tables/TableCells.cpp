/*
 * Gives the table kinds shared access to the grid of one current surface: laying out columns,
 * reading and writing cells, and refusing bad input. GridLayout copies each column's number rule,
 * kept width and quoting into file-level lists, and the checks and field readers look these up by
 * column, so a layout must come before them. FilledTextsKeep then records what the fill wrote, so
 * that later reads can tell untouched cells and rows from edited ones. Every refusal ends in
 * StoreRefuse, which sets OperationCancelled to 2, while the false (or, from KeylessRowsRefused,
 * true) handed back tells the caller to stop before it writes to the model.
 */
#include "tables/TableCells.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/DataFileWriter.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NumberEntry.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"

namespace zelk::tables {

namespace {

// Holds no grid until TableSurfaceSet gives one; TableGrid dereferences the pointer without a
// test, so the surface has to be set before any cell is touched.
TableSurface surface;

// The number rule and the kept width of each column of the last GridLayout.
std::vector<model::NumberRule> columnRules;
// 0 means no limit. This list, columnRules and columnQuoted are sized together in GridLayout and
// share the column index.
std::vector<int32_t> columnKept;
// The columns whose text the file writes between double quotes.
std::vector<ColumnSpec::Quoted> columnQuoted;
// What the last fill showed in each column that is no number (by row);
// empty for number columns.
std::vector<std::vector<std::string>> filledTexts;
// Every data row as the last fill wrote it, its cells narrowed and trimmed
// (a blank or a full-width digit added changes no value) and joined.
std::vector<std::string> filledRows;

// The separator after each cell keeps different rows from joining to the same text: "1" and "23"
// would otherwise equal "12" and "3".
std::string RowJoined(int32_t row) {
  const forms::FlexGrid& g = TableGrid();
  std::string joined;
  for (int32_t c = 0; c < g.Cols(); ++c) joined += CellConverted(row, c) + '\x1f';
  return joined;
}

// The fixed left columns of the last layout that label the rows (their old
// keys) rather than hold data: a refusal does not count them.
int32_t labelColumns = 0;

// A text column, or one outside the last layout, falls back to the rule of a real number, so a
// caller always gets a rule that can judge a number.
model::NumberRule RuleOf(int32_t col) {
  if (col >= 0 && static_cast<std::size_t>(col) < columnRules.size() && columnRules[static_cast<std::size_t>(col)].IsNumber())
    return columnRules[static_cast<std::size_t>(col)];
  return model::RealNumber;
}

int32_t KeptOf(int32_t col) {
  return col >= 0 && static_cast<std::size_t>(col) < columnKept.size() ? columnKept[static_cast<std::size_t>(col)] : 0;
}

// A text longer than its column keeps: the reader's words for a field it
// cannot hold.
bool CellFits(int32_t row, int32_t col) {
  const std::string typed = vb::Trim(CellText(row, col));
  // A double quote (typed, or a full-width one narrowed) would end the
  // quoted text in the file: the writer would have to drop it.
  const ColumnSpec::Quoted quoted =
      col >= 0 && static_cast<std::size_t>(col) < columnQuoted.size() ? columnQuoted[static_cast<std::size_t>(col)]
                                                                       : ColumnSpec::Quoted::No;
  // The quote test looks at the form the column is stored in: as typed, a full-width quote passes
  // through unnarrowed, while a narrowed column is tested after the conversion.
  if (quoted != ColumnSpec::Quoted::No) {
    const std::string refused =
        model::QuotedFieldRefusal(quoted == ColumnSpec::Quoted::AsTyped ? typed : CellConverted(row, col));
    if (!refused.empty()) {
      StoreRefuse(row, col, CellRefusalMessage(row, col, refused));
      return false;
    }
  }
  const int32_t kept = KeptOf(col);
  if (kept <= 0) return true;
  // Narrowing may lengthen a text (a voiced katakana becomes two
  // characters): both forms must fit, whichever the store keeps.
  if (vb::Len(typed) <= kept && vb::Len(CellConverted(row, col)) <= kept) return true;
  StoreRefuse(row, col,
              CellRefusalMessage(row, col, model::TooLongWords(typed, kept)));
  return false;
}

}  // namespace

bool ColumnsValid() {
  const forms::FlexGrid& g = TableGrid();
  // Columns beyond the last layout have no rule or width to be checked against, so they are left
  // out.
  const int32_t cols = std::min<int32_t>(g.Cols(), static_cast<int32_t>(columnRules.size()));
  // Goes row by row and stops at the first refusal, so the user sees one message and the current
  // cell is the one it names.
  for (int32_t r = g.FixedRows(); r < g.Rows(); ++r)
    for (int32_t c = 0; c < cols; ++c) {
      if (!CellFits(r, c)) return false;
      if (columnRules[static_cast<std::size_t>(c)].IsNumber() && !CellNumberValid(r, c)) return false;
    }
  return true;
}

std::string KeylessRowMessage(int32_t row, const std::string& keyName) {
  return "表の " + std::to_string(row) + " 行目に" + keyName + "がありません。" + keyName +
         "を入力するか、この行の値をすべて消して下さい。";
}

bool KeylessRowsRefused(const RowKey& key) {
  const forms::FlexGrid& g = TableGrid();
  if (key.col < 0 || key.col >= g.Cols()) return false;
  // The key's name is the column heading without its line breaks and blanks: "節点\r番号" reads 節点番号
  // in the message.
  std::string keyName;
  for (const char ch : CellText(0, key.col))
    if (ch != '\r' && ch != '\n' && ch != ' ') keyName += ch;
  // Without a keyed limit every column counts; otherwise the limit is cut to the grid's last
  // column.
  const int32_t last = key.lastKeyedCol < 0 ? g.Cols() - 1 : std::min(key.lastKeyedCol, g.Cols() - 1);
  for (int32_t r = std::max(g.FixedRows(), key.firstRow); r < g.Rows(); ++r) {
    const std::string keyText = CellConverted(r, key.col);
    // A symbol key counts as soon as it is not empty, even "0". A number key counts only if it
    // rounds to something other than 0, the way CellWhole32 reads it, so 0.4 is no key.
    if (!keyText.empty() && (key.text || vb::RoundHalfEven(CellNumber(r, key.col)) != 0)) continue;
    // Only an empty key cell lets the store number the record itself; a typed 0 goes on to the
    // test below.
    if (keyText.empty() && key.newRecordCol >= 0 && !CellConverted(r, key.newRecordCol).empty()) continue;
    // A key of 0 alone holds nothing to lose.
    bool holds = false;
    for (int32_t c = labelColumns; c <= last && !holds; ++c)
      holds = c != key.col && !CellConverted(r, c).empty();
    // A row the model held without a key, shown and left as it was, is no
    // record the file keeps: nothing the user typed is lost.
    if (!holds || (static_cast<std::size_t>(r) < filledRows.size() && filledRows[static_cast<std::size_t>(r)] == RowJoined(r)))
      continue;
    StoreRefuse(r, key.col, KeylessRowMessage(r, keyName));
    return true;
  }
  return false;
}

bool RowNodeExists(int32_t row, int32_t col, int32_t number, int32_t held, const std::string& where) {
  // The bounds are tested first because the number indexes the table directly; an entry of 0 there
  // means that no node has the number.
  const bool known = number >= 1 && static_cast<std::size_t>(number) < model::NodeIndexByNumber.size() &&
                     model::NodeIndexByNumber[static_cast<std::size_t>(number)] != 0;
  if (known || (number == held && held != 0)) return true;
  StoreRefuse(row, col, "表の " + std::to_string(row) + " 行目: " + where + "節点 " + std::to_string(number) +
                            " は存在しません。");
  return false;
}

bool RowMemberExists(int32_t row, int32_t col, int32_t number, int32_t held) {
  // Widened to 64 bits before the sign is turned, since -2147483648 has no positive counterpart in
  // 32 bits.
  const int64_t size = number < 0 ? -static_cast<int64_t>(number) : number;
  const bool known = model::UserNumberInRange(size) && static_cast<std::size_t>(size) < model::MemberIndexByNumber.size() &&
                     model::MemberIndexByNumber[static_cast<std::size_t>(size)] != 0;
  // The number held is compared with its sign, so a member held as 5 does not excuse a typed -5
  // when member 5 is unknown.
  if (known || (number == held && held != 0)) return true;
  StoreRefuse(row, col, "表の " + std::to_string(row) + " 行目: 部材 " + std::to_string(size) + " は存在しません。");
  return false;
}

std::string RoundedShown(double value, const char* pattern, int32_t chars) {
  std::string shown = vb::Format(value, pattern);
  // With 6 characters and the pattern "0.00", 12345.678 would show as "12345.68", 8 characters, so
  // the significant form is taken instead.
  if (vb::Len(shown) > chars) shown = vb::Trim(model::SignificantFormat(value));
  return shown;
}

// Has to follow GridLayout, which puts both the grid's fixed columns and labelColumns back to 0.
void RowLabelColumnSet() {
  TableGrid().SetFixedCols(1);
  labelColumns = 1;
}

// Counts from 1 and leaves out the labels: column 3 is shown as 4 in a plain table and as 3 when
// one label column stands before it.
int32_t ColumnShown(int32_t col) { return col + 1 - (col >= labelColumns ? labelColumns : 0); }

std::string CellRefusalMessage(int32_t row, int32_t col, const std::string& words) {
  // The label columns are taken off and the count goes back to starting at 0 before it is handed
  // on: column 3 behind one label column is passed as 2.
  return model::CellRefusal(row, ColumnShown(col) - 1, words);
}

bool OffMemberRowKept(int32_t row, int32_t col, int32_t member, double length, const std::string& words) {
  const std::string question = model::OffMemberQuestion(row, col, member, length, words);
  if (platform::MsgBox(question, platform::vbOKCancel + platform::vbExclamation) == platform::vbOK) return true;
  // The question box has already told the user, so StoreRefuse gets no text and only moves to the
  // cell and cancels.
  StoreRefuse(row, col, "");
  return false;
}

void TooLarge(int32_t row, int32_t col) {
  StoreRefuse(row, col,
              "表の " + vb::CStr(row) + " 行目 " + vb::CStr(ColumnShown(col)) + " 列目の数値が大きすぎます。");
}

bool CellNumberValid(int32_t row, int32_t col) { return CellNumberValid(row, col, RuleOf(col)); }

bool CellNumberValid(int32_t row, int32_t col, const model::NumberRule& rule) {
  const model::NumberEntry e = model::NumberEntryJudge(CellText(row, col), rule);
  if (e.Taken()) return true;
  StoreRefuse(row, col, CellRefusalMessage(row, col, e.fault));
  return false;
}

TableSurface TableSurfaceSet(TableSurface s) {
  TableSurface before = std::move(surface);
  surface = std::move(s);
  return before;
}

forms::FlexGrid& TableGrid() { return *surface.grid; }

void TableCaptionSet(const std::string& caption) {
  if (surface.caption) surface.caption(caption);
}

const std::string& CellText(int32_t row, int32_t col) {
  return TableGrid().TextArray(TableGrid().CellIndex(row, col));
}

void CellSet(int32_t row, int32_t col, std::string text) {
  TableGrid().SetTextArray(TableGrid().CellIndex(row, col), std::move(text));
}

std::string CellConverted(int32_t row, int32_t col) { return vb::Trim(vb::Narrow(CellText(row, col))); }

std::string CellTextKept(int32_t row, int32_t col) {
  const std::string& text = CellText(row, col);
  if (col >= 0 && static_cast<std::size_t>(col) < filledTexts.size()) {
    const std::vector<std::string>& filled = filledTexts[static_cast<std::size_t>(col)];
    // An exact match of the raw text is needed; a row added after the fill lies past the end of
    // the list and is narrowed like an edited one.
    if (row >= 0 && static_cast<std::size_t>(row) < filled.size() && filled[static_cast<std::size_t>(row)] == text)
      return vb::Trim(text);
  }
  return CellConverted(row, col);
}

void FilledTextsKeep() {
  const forms::FlexGrid& g = TableGrid();
  filledRows.clear();
  // The header row is kept too, so a grid row number indexes the list without an offset.
  for (int32_t r = 0; r < g.Rows(); ++r) filledRows.push_back(RowJoined(r));
  filledTexts.assign(columnRules.size(), {});
  for (std::size_t c = 0; c < columnRules.size() && static_cast<int32_t>(c) < g.Cols(); ++c) {
    if (columnRules[c].IsNumber()) continue;
    std::vector<std::string>& filled = filledTexts[c];
    filled.reserve(static_cast<std::size_t>(g.Rows()));
    for (int32_t r = 0; r < g.Rows(); ++r) filled.push_back(CellText(r, static_cast<int32_t>(c)));
  }
}

std::string CellField(int32_t row, int32_t col) {
  const bool text = col >= 0 && static_cast<std::size_t>(col) < columnRules.size() &&
                    !columnRules[static_cast<std::size_t>(col)].IsNumber();
  // Number columns are always narrowed; only text columns may keep what the fill showed. The
  // result is padded to the kept width, so "５" in a 12-character number column becomes "5" and 11
  // blanks.
  return vb::FixedWidth(text ? CellTextKept(row, col) : CellConverted(row, col), KeptOf(col));
}

std::string CellFieldAsTyped(int32_t row, int32_t col) {
  return vb::FixedWidth(vb::Trim(CellText(row, col)), KeptOf(col));
}

// Val stops at the first character that is no part of a number, so "12a" gives 12; CellNumberValid
// has to run first where such a cell must be refused.
double CellNumber(int32_t row, int32_t col) { return vb::Val(vb::Narrow(CellText(row, col))); }

bool CellWhole32(int32_t row, int32_t col, int32_t& value) {
  const double v = vb::RoundHalfEven(CellNumber(row, col));
  // The range is tested before the cast, because converting a double outside it is undefined.
  // Written as a negation, the test also refuses a NaN.
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
    TooLarge(row, col);
    return false;
  }
  value = static_cast<int32_t>(v);
  return true;
}

bool CellWhole16(int32_t row, int32_t col, int16_t& value) {
  // Rounding comes before the range test: 32767.4 becomes 32767 and is taken, 32767.5 becomes
  // 32768 and is refused. Halves go to the even number, so 2.5 gives 2.
  const double v = vb::RoundHalfEven(CellNumber(row, col));
  if (!(v >= -32768.0 && v <= 32767.0)) {
    TooLarge(row, col);
    return false;
  }
  value = static_cast<int16_t>(v);
  return true;
}

void StoreRefuse(int32_t row, int32_t col, const std::string& message) {
  forms::FlexGrid& g = TableGrid();
  if (!message.empty()) platform::MsgBox(message, platform::vbOKOnly);
  // A position outside the grid leaves the current cell alone, but the store is still cancelled.
  if (row >= 0 && row < g.Rows() && col >= 0 && col < g.Cols()) {
    g.SetRow(row);
    g.SetCol(col);
  }
  model::OperationCancelled = 2;
}

bool NodeNumberInRange(int32_t row, int32_t col, int64_t number) {
  if (model::NumberRangeCheck(number) == model::CapacityOk) return true;
  StoreRefuse(row, col, "");
  return false;
}

bool CapacityFits(int kind, int64_t count, int32_t row, int32_t col) {
  // The count is the one that would result, not the present one: SameMoveTableStore passes the
  // size plus one before it adds a group or a dependent.
  if (model::CapacityCheck(static_cast<model::CapacityKind>(kind), count) == model::CapacityOk) return true;
  StoreRefuse(row, col, "");
  return false;
}

void GridLayout(int32_t records, const ColumnSpec* columns, int32_t count) {
  forms::FlexGrid& g = TableGrid();
  const int32_t unit = surface.columnUnit ? *surface.columnUnit : 1;
  // Shape first (columns before rows, so cell indices follow the new width),
  // then every cell emptied: no text of the table shown before stays.
  g.SetFixedRows(0);
  g.SetFixedCols(0);
  g.SetCols(count);
  // One row goes to the header, so 3 records make 4 rows; with none, a blank row stays for typing.
  g.SetRows(records > 0 ? records + 1 : 2);
  g.SetFixedRows(1);
  // The block runs from cell 0,0 to the last cell, so ClearBlock empties the header row as well.
  g.SetRow(0);
  g.SetCol(0);
  g.SetRowSel(g.Rows() - 1);
  g.SetColSel(g.Cols() - 1);
  g.ClearBlock();
  columnRules.assign(static_cast<std::size_t>(count), {});
  // What an earlier fill showed must not match cells of the new table; until FilledTextsKeep runs
  // again, no cell or row counts as untouched.
  filledTexts.clear();
  filledRows.clear();
  columnKept.assign(static_cast<std::size_t>(count), 0);
  columnQuoted.assign(static_cast<std::size_t>(count), ColumnSpec::Quoted::No);
  labelColumns = 0;
  for (int32_t c = 0; c < count; ++c) {
    columnRules[static_cast<std::size_t>(c)] = columns[c].number;
    columnKept[static_cast<std::size_t>(c)] = columns[c].kept;
    columnQuoted[static_cast<std::size_t>(c)] = columns[c].quoted;
    g.SetColWidth(c, static_cast<float>(columns[c].units * unit));
    // The editor's list of maximum lengths has a size of its own, so columns past its end set no
    // length there.
    if (c < static_cast<int32_t>(forms::GridColumnMaxLength.size()))
      forms::GridColumnMaxLength[static_cast<std::size_t>(c)] = columns[c].maxLength;
    // The heading also serves later as the key's name in the message of KeylessRowsRefused.
    CellSet(0, c, columns[c].header);
  }
}

}  // namespace zelk::tables
