// The material table (kind 8), the rigid-zone table (kind 10) and the
// member-end spring table (kind 11): each store rebuilds its table from the
// grid rows whose number cell reads as a non-zero whole number.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/EndSpringTypes.h"
#include "model/RecordFields.h"
#include "model/ModelCapacity.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/TableClear.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

std::string Unit(const std::string& label) { return vb::Trim(label); }

// The numbers the table will hold.
std::set<int32_t> NumbersOf(const std::vector<KeyedRow>& rows) {
  std::set<int32_t> numbers;
  for (const KeyedRow& row : rows) numbers.insert(row.number);
  return numbers;
}

// Records that name a number the table will no longer hold would lose what
// they refer to: the user is asked at ＯＫ, told which numbers and which
// records (`users` "断面 G1", ...). Only ＯＫ stores; any other answer (キャンセル,
// the box closed) gives false: the table stays open.
bool MissingNumbersAgreed(const char* what, const std::set<int32_t>& missing, const std::vector<std::string>& users) {
  // With nothing missing the answer is yes at once and no box is shown, so an ordinary store runs
  // without a question.
  if (missing.empty()) return true;
  std::string numbers, names;
  // The set gives each number once and in ascending order. The users list below is built
  // separately, so it can be longer: two sections on missing material 7 read as "7" followed by
  // both names.
  for (const int32_t n : missing) numbers += (numbers.empty() ? "" : ", ") + std::to_string(n);
  for (const std::string& u : users) names += (names.empty() ? "" : ", ") + u;
  return platform::MsgBox(std::string(what) + " " + numbers + " は表にありませんが、" + names +
                              " が使っています。このまま更新しますか？",
                          platform::vbOKCancel) == platform::vbOK;
}

}  // namespace

// Collects the grid row and number of each row to be kept, in grid order. On false, `rows` may
// hold the rows read so far, so callers must drop it and return. Nothing in the model is touched
// here.
bool KeyedRows(int32_t keyCol, int capacityKind, std::vector<KeyedRow>& rows) {
  const forms::FlexGrid& g = TableGrid();
  rows.clear();
  // Row 0 holds the headings, so data rows start at 1.
  for (int32_t r = 1; r < g.Rows(); ++r) {
    int32_t number = 0;
    if (!CellWhole32(r, keyCol, number)) return false;
    // Skipped before the push, so blank rows between filled ones do not count towards the
    // capacity.
    if (number == 0) continue;
    rows.push_back({r, number});
    // The row is already in the list, so the size includes it and the row handed over is the one
    // that goes past the limit: with room for 50, the 51st kept row.
    if (!CapacityFits(capacityKind, static_cast<int64_t>(rows.size()), r, keyCol)) return false;
  }
  return true;
}

// ---------------------------------------------------------------- kind 8

void MaterialTableFill() {
  TableCaptionSet("材料特性データ");
  forms::GridRowLimit = 50;
  const std::string stress = Unit(UnitLabelsRecord.UnitStress);
  const ColumnSpec columns[] = {
      {"材料\r番号", 5, 2, KeyCell},
      {"ヤング係数\r" + stress, 13, 12, MaterialFields[1].Rule, 12},
      {"せん断弾性係数\r" + stress, 15, 12, MaterialFields[2].Rule, 12},
      {"温度膨張率", 13, 12, NumberCell, 12},
      {"ポアソン比", 13, 12, MaterialFields[4].Rule, 12},
      {"単位重量\r" + Unit(UnitLabelsRecord.UnitWeight), 13, 12, MaterialFields[5].Rule, 12},
      {"材料名", 21, 20, {}, 20, ColumnSpec::Quoted::AsTyped},
  };
  // Records are numbered from 1, and the loop below reads up to index `count`; the bound keeps a
  // larger header count from reading past the table.
  const int32_t count = std::min(ModelHeader.MaterialCount, MaterialBound);
  GridLayout(count, columns, 7);
  // A single record numbered 0 stands for an empty table: the grid stays as laid out instead of
  // showing a row of zero and blanks.
  if (count == 1 && MaterialTable[1].MaterialNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    const MaterialRecord& m = MaterialTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(m.MaterialNo));
    CellSet(i, 1, vb::Trim(m.YoungText));
    CellSet(i, 2, vb::Trim(m.ShearModulusText));
    CellSet(i, 3, vb::Trim(m.ExpansionText));
    CellSet(i, 4, vb::Trim(m.PoissonText));
    CellSet(i, 5, vb::Trim(m.UnitWeightText));
    CellSet(i, 6, vb::Trim(m.MaterialName));
  }
}

// Works in two stages. First the rows, their cells and the references from sections and walls are
// checked, and each failure or refusal returns false with the table as it was. Only then is the
// table cleared and written again from the grid.
bool MaterialTableStore() {
  // Catalogue rows may be appended past the grid's limit: the table holds 50.
  std::vector<KeyedRow> rows;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::Material), rows)) return false;
  // Only kept rows are checked, so text left in a row without a number does not block the store.
  // Column 6 is the name, which is free text and has no number check.
  for (const auto& row : rows)
    for (int32_t c = 1; c <= 5; ++c)
      if (!CellNumberValid(row.row, c)) return false;
  {
    const std::set<int32_t> numbers = NumbersOf(rows);
    std::set<int32_t> missing;
    std::vector<std::string> users;
    // Element 0 is not a record, so the last usable index is the size less one. An empty table
    // gives -1 and the loop does not run.
    for (int32_t c = 1; c <= std::min(ModelHeader.SectionCount, static_cast<int32_t>(SectionTable.size()) - 1); ++c) {
      const SectionRecord& section = SectionTable[static_cast<std::size_t>(c)];
      // Material 0 means no material is named, and a section with a blank symbol does not count as
      // a user.
      if (section.MaterialNo == 0 || numbers.count(section.MaterialNo) != 0 || vb::Trim(section.Symbol).empty()) continue;
      missing.insert(section.MaterialNo);
      users.push_back("断面 " + vb::Trim(section.Symbol));
    }
    for (int32_t w = 1; w <= std::min(ModelHeader.WallCount, static_cast<int32_t>(WallTable.size()) - 1); ++w) {
      const WallRecord& wall = WallTable[static_cast<std::size_t>(w)];
      if (wall.MaterialNo == 0 || numbers.count(wall.MaterialNo) != 0) continue;
      missing.insert(wall.MaterialNo);
      users.push_back("壁 " + std::to_string(wall.WallNo));
    }
    if (!MissingNumbersAgreed("材料番号", missing, users)) return false;
  }
  StoreFrameBegin();
  // Takes the old count, so it must run before the header gets the new one below.
  MaterialClear(ModelHeader.MaterialCount);
  int32_t n = 0;
  for (const auto& [r, number] : rows) {
    // Records are packed from 1 whatever the gaps in the grid: kept grid rows 2 and 5 become
    // records 1 and 2. References go by number, not by position, so the packing does not change
    // them.
    MaterialRecord& m = MaterialTable[static_cast<std::size_t>(++n)];
    m.MaterialNo = number;
    m.YoungText = CellField(r, 1);
    m.ShearModulusText = CellField(r, 2);
    m.ExpansionText = CellField(r, 3);
    m.PoissonText = CellField(r, 4);
    m.UnitWeightText = CellField(r, 5);
    // The name keeps its full-width characters.
    m.MaterialName = CellFieldAsTyped(r, 6);
  }
  ModelHeader.MaterialCount = n;
  return true;
}

// ---------------------------------------------------------------- kind 10

void RigidZoneTableFill() {
  TableCaptionSet("剛域データ");
  forms::GridRowLimit = 18000;
  const std::string coord = Unit(UnitLabelsRecord.UnitCoordinate);
  const ColumnSpec columns[] = {
      {"剛域\r番号", 7, 6, KeyCell},
      {"λyi\r" + coord, 13, 12, RigidZoneFields[1].Rule, 12},
      {"λyj\r" + coord, 13, 12, RigidZoneFields[2].Rule, 12},
      {"λzi\r" + coord, 13, 12, RigidZoneFields[3].Rule, 12},
      {"λzj\r" + coord, 13, 12, RigidZoneFields[4].Rule, 12},
  };
  const int32_t count = std::min(ModelHeader.RigidZoneCount, RigidZoneBound);
  GridLayout(count, columns, 5);
  // As with materials, one record numbered 0 means the table is empty.
  if (count == 1 && RigidZoneTable[1].TypeNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    const RigidZoneRecord& z = RigidZoneTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(z.TypeNo));
    CellSet(i, 1, vb::Trim(z.LambdaYiText));
    CellSet(i, 2, vb::Trim(z.LambdaYjText));
    CellSet(i, 3, vb::Trim(z.LambdaZiText));
    CellSet(i, 4, vb::Trim(z.LambdaZjText));
  }
}

bool RigidZoneTableStore() {
  std::vector<KeyedRow> rows;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::RigidZone), rows)) return false;
  {
    const std::set<int32_t> numbers = NumbersOf(rows);
    std::set<int32_t> missing;
    std::vector<std::string> users;
    for (int32_t m = 1; m <= std::min(ModelHeader.FrameMemberCount, static_cast<int32_t>(FrameMemberTable.size()) - 1); ++m) {
      const FrameMemberRecord& member = FrameMemberTable[static_cast<std::size_t>(m)];
      // Zone 0 means the member names no rigid zone, so it cannot lose one.
      if (member.RigidZoneNo == 0 || numbers.count(member.RigidZoneNo) != 0) continue;
      missing.insert(member.RigidZoneNo);
      users.push_back("部材 " + std::to_string(member.MemberNo));
    }
    if (!MissingNumbersAgreed("剛域番号", missing, users)) return false;
  }
  StoreFrameBegin();
  // The old count again: the header is only updated after the rows are written.
  RigidZoneClear(ModelHeader.RigidZoneCount);
  int32_t n = 0;
  for (const auto& [r, number] : rows) {
    RigidZoneRecord& z = RigidZoneTable[static_cast<std::size_t>(++n)];
    z.TypeNo = number;
    z.LambdaYiText = CellField(r, 1);
    z.LambdaYjText = CellField(r, 2);
    z.LambdaZiText = CellField(r, 3);
    z.LambdaZjText = CellField(r, 4);
  }
  ModelHeader.RigidZoneCount = n;
  return true;
}

// ---------------------------------------------------------------- kind 11

void EndSpringTableFill() {
  TableCaptionSet("材端バネデータ");
  forms::GridRowLimit = 8;
  const ColumnSpec columns[] = {
      {"材端\r番号", 5, 1, KeyCell},
      {"指定方法", 12, 1, NumberCell},
      {"Ｋθ\r" + Unit(UnitLabelsRecord.UnitRotationalSpring), 13, 12, EndSpringFields[2].Rule, 12},
  };
  const int32_t count = std::min(ModelHeader.EndSpringCount, EndSpringBound);
  GridLayout(count, columns, 3);
  // A lone record of type 0 is shown as an empty grid.
  if (count == 1 && EndSpringTable[1].TypeNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    const EndSpringRecord& s = EndSpringTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(s.TypeNo));
    CellSet(i, 1, NumberText(s.SpringMethod));
    CellSet(i, 2, vb::Trim(s.KthetaText));
  }
}

// Goes through the data three times: the first pass reads and checks the grid rows, the second
// gives types to the new rows, the third writes the records. All refusals fall in the first two,
// before the table is cleared.
bool EndSpringTableStore() {
  // A member's end code c (2 to 9) names the spring of type c, so every row
  // keeps the type it shows: storing by position would hand a member another
  // spring without a word. A row whose type is left empty but that holds a
  // spring constant is a new spring and takes the lowest type no other row
  // has; a type of 0 (or none, without a constant) drops the row.
  const forms::FlexGrid& g = TableGrid();
  struct SpringRow {
    int32_t row;
    int32_t type;  // 0: a new row, given a type below
    int16_t method;
  };
  std::vector<SpringRow> rows;
  // Indexed by type and holding the grid row that has it. 0 can mean "free" because grid row 0 is
  // the heading; the extra element lets the last type be used directly as an index.
  std::vector<int32_t> rowOfType(EndSpringTypeLast + 1, 0);
  for (int32_t r = 1; r < g.Rows(); ++r) {
    // Kept apart from the number read below, since a type of 0 alone cannot tell an empty cell (a
    // new row) from a typed 0 (a row to drop).
    const bool keyEmpty = CellConverted(r, 0).empty();
    // A row with only a method filled in is dropped here too, as the method does not count as a
    // spring.
    if (keyEmpty && CellConverted(r, 2).empty()) continue;
    int32_t type = 0;
    if (!CellWhole32(r, 0, type)) return false;
    if (!keyEmpty && type == 0) continue;
    if (!keyEmpty && (type < EndSpringTypeFirst || type > EndSpringTypeLast)) {
      StoreRefuse(r, 0, EndSpringTypeRangeMessage(r, type));
      return false;
    }
    if (type != 0) {
      // A reference, so the check and the marking below work on the same element. The earlier row
      // is needed for the message, which names both.
      int32_t& seen = rowOfType[static_cast<std::size_t>(type)];
      if (seen != 0) {
        StoreRefuse(r, 0, EndSpringTypeTwiceMessage(r, type, seen));
        return false;
      }
      seen = r;
    }
    // The reference is only good until the next emplace_back, which may move the elements; it is
    // used just below to fill in the method.
    SpringRow& row = rows.emplace_back(SpringRow{r, type, 0});
    if (!CellWhole16(r, 1, row.method)) return false;
    if (!CapacityFits(static_cast<int>(CapacityKind::EndSpring), static_cast<int64_t>(rows.size()), r, 0))
      return false;
  }
  // Runs after all rows are read, so a new row cannot take a type typed further down. With the
  // types empty, 2, 4, empty, the first row gets 3 and the last gets 5.
  for (SpringRow& row : rows) {
    if (row.type != 0) continue;
    int32_t free = EndSpringTypeFirst;
    while (free <= EndSpringTypeLast && rowOfType[static_cast<std::size_t>(free)] != 0) ++free;
    if (free > EndSpringTypeLast) {
      // Type 0 selects the message that all numbers are in use.
      StoreRefuse(row.row, 0, EndSpringTypeRangeMessage(row.row, 0));
      return false;
    }
    row.type = free;
    // Marked as taken, so the next new row moves on to a higher type.
    rowOfType[static_cast<std::size_t>(free)] = row.row;
  }
  StoreFrameBegin();
  Mem1SpringClear(ModelHeader.EndSpringCount);
  int32_t n = 0;
  // Records follow the grid order, not the order of types; each carries its own type, so the
  // position has no meaning to members.
  for (const SpringRow& row : rows) {
    EndSpringRecord& s = EndSpringTable[static_cast<std::size_t>(++n)];
    // Fits in 16 bits: the type was either checked against the range or picked from within it.
    s.TypeNo = static_cast<int16_t>(row.type);
    s.SpringMethod = row.method;
    s.KthetaText = CellField(row.row, 2);
  }
  ModelHeader.EndSpringCount = n;
  // Comes last, when both the table and its count hold the new springs.
  EndCodeListsRefresh();
  return true;
}

// Type 0 is a marker here, not a typed value: the store drops rows with a typed 0 before its range
// check, so 0 only arrives when no type is free.
std::string EndSpringTypeRangeMessage(int32_t row, int32_t type) {
  const std::string head = "表の " + std::to_string(row) + " 行目: ";
  if (type == 0) return head + "材端バネの番号 2 から 9 はすべて使われています。";
  return head + "材端バネの番号 " + std::to_string(type) +
         " は使えません。材端バネの番号は部材の端部条件（バネ２～バネ９）の 2 から 9 です。";
}

// `first` is the earlier grid row with the same type and `row` the later one, which is refused:
// type 3 in rows 1 and 4 reports row 4 and points back to row 1.
std::string EndSpringTypeTwiceMessage(int32_t row, int32_t type, int32_t first) {
  return "表の " + std::to_string(row) + " 行目: 材端バネの番号 " + std::to_string(type) + " は " +
         std::to_string(first) + " 行目にもあります。番号は一つの材端バネに一つです。";
}

}  // namespace zelk::tables
