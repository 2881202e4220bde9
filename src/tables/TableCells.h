#pragma once
// Cell access and conventions shared by the table kinds of the data table
// dialog: every read and write goes through CellText and CellSet on the grid
// of the table surface (TableSurfaceSet); a cell's text is
// narrowed (full-width letters, digits, signs and katakana to half-width)
// before a number or a text field is taken from it; a store first checks
// the whole grid and refuses it naming the offending cell.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/LoadTables.h"
#include "model/NumberRule.h"
#include "platform/forms/FlexGrid.h"

namespace zelk::tables {

// A whole number as a cell shows it: the cells are right-aligned, so the
// number is written without the blanks a "####0" pattern would put before it
// (they would not fit the narrow columns beside the cell's margins).
inline std::string NumberText(int64_t value) { return std::to_string(value); }

// What the table kinds work on: the grid whose cells a fill writes and a
// store reads, where a fill's caption (the table's name) goes, and the width
// in twips of the column unit the layout measures columns in. The data table
// dialog gives its own grid, caption and unit when it is made; a test or a
// command gives a bare grid, so that a kind's fill and store run without the
// dialog.
struct TableSurface {
  forms::FlexGrid* grid = nullptr;
  std::function<void(const std::string&)> caption;  // empty: the caption is not shown
  const int32_t* columnUnit = nullptr;              // null: columns one twip a unit
};
// Makes `surface` the one every later fill and store works on; gives the
// one before (to put back).
TableSurface TableSurfaceSet(TableSurface surface);
// The surface's grid (a surface with a grid must have been set).
forms::FlexGrid& TableGrid();
// The name a fill gives the table.
void TableCaptionSet(const std::string& caption);

// The text of a cell as typed, and a cell set.
const std::string& CellText(int32_t row, int32_t col);
void CellSet(int32_t row, int32_t col, std::string text);
// The trimmed, narrowed text.
std::string CellConverted(int32_t row, int32_t col);
// The leading number of the narrowed text (0 when none).
double CellNumber(int32_t row, int32_t col);
// The narrowed leading number rounded to a whole number (halves to even).
// A number outside the field's range refuses the store naming the cell and
// gives false.
bool CellWhole32(int32_t row, int32_t col, int32_t& value);
bool CellWhole16(int32_t row, int32_t col, int16_t& value);

// Refuses the store: the message is shown, the cell becomes current and
// OperationCancelled is 2 (the dialog stays open, nothing is stored).
void StoreRefuse(int32_t row, int32_t col, const std::string& message);
// A rounded number that does not fit its field refuses the store naming the cell.
void TooLarge(int32_t row, int32_t col);
// A number cell whose narrowed text the column's number rule refuses (a typed
// letter that Val would silently read as 0, a number past the range the
// reader takes) refuses the store naming the cell in the reader's words. A
// column the layout did not mark as a number is held to the rule of a Double.
bool CellNumberValid(int32_t row, int32_t col);
// The same under a rule the row decides (a wall's parameters follow its method).
bool CellNumberValid(int32_t row, int32_t col, const model::NumberRule& rule);
// The refusal of a cell: "表の 2 行目 3 列目の" followed by the words of the
// rule it breaks.
std::string CellRefusalMessage(int32_t row, int32_t col, const std::string& words);
// A row whose load or point lies off its member (of `length`) is no refusal
// here (a node may yet move), but the analysis refuses it: the user is told,
// naming the cell, and chooses to store it or mend it. True to store; false
// with the cell current, the dialog kept (OperationCancelled 2).
bool OffMemberRowKept(int32_t row, int32_t col, int32_t member, double length, const std::string& words);
// A value a table shows rounded by `pattern`, or in its significant form (as
// the data file writes it) where the pattern's text is longer than the
// `chars` characters its column shows: a cell would cut it.
std::string RoundedShown(double value, const char* pattern, int32_t chars);
// The column number a refusal names, as the user counts the columns: a fixed
// left column that labels the rows with their old numbers or symbols (made
// so by RowLabelColumnSet after the layout) is not counted.
int32_t ColumnShown(int32_t col);
void RowLabelColumnSet();
// A node number outside 1..100000 refuses the store with the range message.
bool NodeNumberInRange(int32_t row, int32_t col, int64_t number);
// CapacityCheck for `count` rows of `kind`; refused with the cell current.
bool CapacityFits(int kind, int64_t count, int32_t row, int32_t col);

// Grid layout of a fill case: rows (2 when there is no record), one header
// row, columns, no fixed column; a header text per column (two lines joined
// by a carriage return), widths in column units, maximum lengths in bytes.
struct ColumnSpec {
  std::string header;
  int32_t units;
  int32_t maxLength;
  // The number rule of a column the store takes as a number (NumberCell, or a
  // rule a column narrows for itself): a cell that holds, narrowed, neither
  // nothing nor a number the rule takes refuses the store in the reader's
  // words. A column that is no number keeps the rule of NumberKind::None.
  model::NumberRule number = {};
  // The characters the store keeps of the column's text (the width of the
  // field it goes to, which the reader reads back as it stands): a longer
  // text refuses the store instead of being cut. 0: the text is kept whole,
  // or the column is taken as a value.
  int32_t kept = 0;
  // The text goes to a field the file writes between double quotes, which
  // cannot hold one: a cell whose kept text (as typed, or narrowed, which
  // makes "＂" one) holds "\"" refuses the store.
  enum class Quoted : uint8_t { No, AsTyped, Narrowed } quoted = Quoted::No;
};
inline constexpr model::NumberRule NumberCell = model::RealNumber;
// A number that names a node, a member, a material or another record: typed
// whole, for a fraction rounded would name another one.
inline constexpr model::NumberRule KeyCell = model::IntegerNumber;
// The column of such a number for nodes and elements (1 to 100000), wide
// enough to show and take the largest; the signed one for a number with a
// minus sign of its own (a rigid floor's representative, a range's end).
inline ColumnSpec KeyColumn(std::string header) { return {std::move(header), 7, 6, KeyCell}; }
inline ColumnSpec SignedKeyColumn(std::string header) { return {std::move(header), 8, 7, KeyCell}; }
void GridLayout(int32_t records, const ColumnSpec* columns, int32_t count);
// Every cell of the last layout, in every data row, before anything is
// stored: the first text longer than its column keeps, and the first number
// cell its rule refuses, refuse the store naming the cell (false).
bool ColumnsValid();
// The text the store keeps of a cell whose column keeps text (ColumnSpec::
// kept): narrowed and trimmed (CellField), or trimmed only, as typed
// (CellFieldAsTyped), padded to the column's width.
std::string CellField(int32_t row, int32_t col);
std::string CellFieldAsTyped(int32_t row, int32_t col);
// The trimmed text of a cell of a column that is no number: as the fill
// showed it while the cell still shows that (the user did not edit it, so
// the model keeps what it held: "ＰＡ" stays full-width), else narrowed.
std::string CellTextKept(int32_t row, int32_t col);
// Remembers what the fill showed in the columns that are no numbers (called
// once the kind's fill has written the grid).
void FilledTextsKeep();

// The key of a table's rows: the column that numbers or names a row's record.
// A store keeps only the rows with a key, so a row that holds a value but no
// key (its key cell empty, or a number 0) would be dropped without a word.
struct RowKey {
  int32_t col = 0;
  // The key is a symbol (any text), not a number.
  bool text = false;
  // Values in the columns past this one need no key of their own (-1: every
  // column needs it): a same-displacement row without a representative
  // continues the group above it.
  int32_t lastKeyedCol = -1;
  // With the key cell left empty, a value in this column makes a new record
  // the store numbers itself (-1: none does).
  int32_t newRecordCol = -1;
  // Rows above this one stand for the model's records, which keep their
  // numbers: their own store says so when one is cleared.
  int32_t firstRow = 1;
};
// Every data row that holds a value but no key refuses the store naming the
// row and the key (the key's heading, its lines joined); a row empty
// throughout, or holding only a key of 0, is no row. The row labels of a
// fixed left column are not values.
bool KeylessRowsRefused(const RowKey& key);
// The message of such a row: "表の 3 行目に節点番号がありません。…".
std::string KeylessRowMessage(int32_t row, const std::string& keyName);
// A node a row names (an element's end or corner, a support's node) that no
// node has: the store is refused naming the row and the node ("表の 3 行目: Ｉ端の
// 節点 999 は存在しません。", `where` "Ｉ端の", or "" for the row's own node).
// `held` is the number the model already had there (0: none): a model read so
// is left to be mended, never kept from any other edit.
bool RowNodeExists(int32_t row, int32_t col, int32_t number, int32_t held, const std::string& where);
// The same for a frame member a row names by its number (its size: a load's
// member may carry a sign of its own): "表の 3 行目: 部材 999 は存在しません。".
bool RowMemberExists(int32_t row, int32_t col, int32_t number, int32_t held);

// Steps of the store frame before the per-kind writes (the checks passed).
void StoreFrameBegin();

// The grid rows whose key cell reads as a non-zero whole number, with that
// number, in grid order. Refuses (false) a number too large for its field and
// a row count past CapacityLimit(kind): the table is never written past it.
struct KeyedRow {
  int32_t row;
  int32_t number;
};
bool KeyedRows(int32_t keyCol, int capacityKind, std::vector<KeyedRow>& rows);

// Per-kind fill and store cases. A store returns false when it refused.
void NodeTableFill();
bool NodeTableStore();
void InclinedNodeTableFill();
bool InclinedNodeTableStore();
void BoundaryTableFill();
bool BoundaryTableStore();
void ElasticSupportTableFill();
bool ElasticSupportTableStore();
void SameMoveTableFill();
bool SameMoveTableStore();
void SectionTableFill();
bool SectionTableStore();
void MemberTableFill();
bool MemberTableStore();
void TrussTableFill();
bool TrussTableStore();
void WallTableFill();
bool WallTableStore();
void DistributedSpringTableFill();
bool DistributedSpringTableStore();
void StressPointTableFill();
bool StressPointTableStore();
void MaterialTableFill();
bool MaterialTableStore();
void RigidZoneTableFill();
bool RigidZoneTableStore();
void EndSpringTableFill();
bool EndSpringTableStore();
// The refusals of an end-spring type (row from 1): outside 2..9 (0: no type
// is left for a new row), and a type that an earlier row `first` has.
std::string EndSpringTypeRangeMessage(int32_t row, int32_t type);
std::string EndSpringTypeTwiceMessage(int32_t row, int32_t type, int32_t first);
void UnitLoadTableFill();
bool UnitLoadTableStore();
void LoadDefinitionTableFill();
bool LoadDefinitionTableStore();
void AnalysisCaseTableFill();
bool AnalysisCaseTableStore();
// The nodal, CMQ and member loads of the current load definition (kinds 20,
// 21, 22). A fill only reads the model: it shows the definition's rows by
// number and remembers them; the store keeps the other definitions' rows in
// their order and puts the grid rows after them.
void NodeLoadTableFill();
bool NodeLoadTableStore();
void CmqLoadTableFill();
bool CmqLoadTableStore();
void MemberLoadTableFill();
bool MemberLoadTableStore();
// The member-load grid's columns and one member load shown in grid row r
// (kinds 22 and 112); gives the unit-load value's text.
const ColumnSpec* MemberLoadColumns();
std::string MemberLoadRowShow(int32_t r, const model::MemberLoadRecord& load);
// The number of data rows the last fill of kinds 20 to 22 showed.
int32_t LoadTableShownRows();
// The load-generation tables: seismic groups (101), floor loads (110) and the
// loads expanded from floor loads (111, 112, shown only).
void LoadTableFill();
bool LoadTableStore();
// The design sections: the user's (201, stored back) and the working ones
// (202, rebuilt from the user's when they show; the store keeps nothing).
void DesignSectionGridFill();
bool DesignSectionGridStore();

}  // namespace zelk::tables
