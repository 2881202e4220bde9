// The truss and wall tables (kinds 13, 14) and the distributed spring and
// stress-point tables (kinds 15, 16): each store rebuilds its whole table
// from the grid rows whose number cell reads as a non-zero whole number,
// growing the member tier when the rows need it. Every number is checked
// before anything is written, and a truss end or wall corner names a node.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/CrossFieldRules.h"
#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelLookups.h"
#include "model/MemberDesignTexts.h"
#include "model/ModelHeader.h"
#include "model/NumberEntry.h"
#include "model/RecordFields.h"
#include "model/RowCompact.h"
#include "model/SectionLinks.h"
#include "model/TableClear.h"
#include "model/UnitSystem.h"
#include "platform/forms/TableGridEditor.h"
#include "platform/vb/Vb.h"
#include "tables/TableCells.h"

namespace zelk::tables {

using namespace model;

namespace {

// A fixed-width text shown trimmed is kept trimmed (left-aligned).
std::string ShownTrimmed(std::string& field) {
  std::string shown = vb::Trim(field);
  // The model's own text is rewritten while the grid is being filled, at its former length: "  12
  // " of five characters becomes "12   " in the record and "12" in the cell.
  field = vb::FixedWidth(shown, static_cast<int>(vb::Len(field)));
  return shown;
}

// The numbers a data file row may carry (1..100000: the reader takes no
// other), and for element tables no number twice: "トラス番号 5 は既に使われています。".
bool ElementNumbersChecked(const std::vector<KeyedRow>& rows, const char* numberName) {
  // Refuses at the first bad row. A null `numberName` skips the duplicate test: the spring and
  // stress-point stores pass null, so one member may own several of their rows.
  std::unordered_set<int32_t> seen;
  for (const KeyedRow& k : rows) {
    if (!NodeNumberInRange(k.row, 0, k.number)) return false;
    if (numberName != nullptr && !seen.insert(k.number).second) {
      StoreRefuse(k.row, 0, std::string(numberName) + " " + vb::CStr(k.number) + " は既に使われています。");
      return false;
    }
  }
  return true;
}

// Whole numbers of the given columns of every keyed row, read before anything is written.
bool WholeColumns(const std::vector<KeyedRow>& rows, std::initializer_list<int32_t> cols,
                  std::vector<std::vector<int32_t>>& values) {
  // values[i] belongs to rows[i] and follows the order of `cols`, not the grid's column numbers:
  // with {1, 2, 4}, grid column 4 is found at values[i][2].
  values.assign(rows.size(), {});
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int32_t c : cols)
      if (!CellWhole32(rows[i].row, c, values[i].emplace_back())) return false;
  return true;
}

// The member arrays grown to the tier that holds `rows` rows of the table
// whose count is `count` (the counts of the other tables are kept).
void MemberTierFor(int32_t rows, int32_t& count) {
  // ModelArrayRedim is given no row count, so the need goes through the header's own count, which
  // `count` refers to. It is raised for the call and then put back; the callers set the final
  // count themselves once their rows are written.
  if (rows <= MemberCapacity) return;
  const int32_t kept = count;
  count = rows;
  ModelArrayRedim(2);
  count = kept;
}

// Empties the number-map entries of the table's rows (a later lookup finds no deleted element).
void NumberMapEntriesClear(std::vector<int32_t>& map, int32_t count, auto numberOf) {
  for (int32_t r = 1; r <= count; ++r) {
    // Widened to 64 bits first, as the lowest 32-bit value has no positive counterpart in 32 bits.
    const int64_t n = std::llabs(static_cast<int64_t>(numberOf(r)));
    // An entry is emptied only while it still points at this row. If rows 2 and 5 both carry
    // number 7 and map[7] is 5, row 2 leaves the entry alone and row 5 clears it.
    if (n < static_cast<int64_t>(map.size()) && map[static_cast<std::size_t>(n)] == r) map[static_cast<std::size_t>(n)] = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------- kind 13

void TrussTableFill() {
  TableCaptionSet("トラスデータ");
  // No row past what the store takes of one kind.
  forms::GridRowLimit = std::min(ElementKindLimit, 18001 - ModelHeader.FrameMemberCount - ModelHeader.WallCount);
  const ColumnSpec columns[] = {
      KeyColumn("部材\r番号"), KeyColumn("Ｉ端\r節点"), KeyColumn("Ｊ端\r節点"),         {"断面\r記号", 8, 7, {}, 7},
      {"引張\r  材", 5, 1, NumberCell},  {"作図\rＩ端", 13, 12, NumberCell, 12},  {"作図\rＪ端", 13, 12, NumberCell, 12},       {"断面算定用\r断面記号", 11, 7},
      {"座屈倍率\rＸ軸ﾏﾜﾘ", 9, 7, BucklingFactorRule}, {"\rＹ軸ﾏﾜﾘ", 9, 7, BucklingFactorRule},
  };
  const int32_t count = TableRows(TrussTable, ModelHeader.TrussCount);
  GridLayout(count, columns, 10);
  // A lone row with number 0 holds no truss, so the grid stays blank instead of showing it.
  if (count == 1 && TrussTable[1].TrussNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    // Not const, because ShownTrimmed also realigns the section name and the drawing texts in the
    // record. The design symbol and the buckling factors are trimmed for display alone.
    TrussRecord& t = TrussTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(t.TrussNo));
    CellSet(i, 1, NumberText(t.NodeI));
    CellSet(i, 2, NumberText(t.NodeJ));
    CellSet(i, 3, ShownTrimmed(t.SectionName));
    CellSet(i, 4, NumberText(t.TensionOnly));
    CellSet(i, 5, ShownTrimmed(t.DrawIText));
    CellSet(i, 6, ShownTrimmed(t.DrawJText));
    CellSet(i, 7, vb::Trim(t.TrussDesignSymbol));
    CellSet(i, 8, vb::Trim(t.BucklingX()));
    CellSet(i, 9, vb::Trim(t.BucklingY()));
  }
}

// Works in two phases. The first reads and checks the grid into `rows` and `numbers`, which run in
// parallel, and may return false with the truss table unwritten; the second clears the table and
// refills it without gaps, so keyed grid rows 1, 2 and 5 become records 1, 2 and 3.
bool TrussTableStore() {
  std::vector<KeyedRow> rows;
  std::vector<std::vector<int32_t>> numbers;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::Truss), rows) || !ElementNumbersChecked(rows, "トラス番号") ||
      !WholeColumns(rows, {1, 2, 4}, numbers))
    return false;
  const int32_t shown = TableRows(TrussTable, ModelHeader.TrussCount);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int32_t r = rows[i].row;
    // The node numbers held so far are matched by grid position, not by truss number, and a row
    // below the filled ones has none, so 0 is passed for it. They have to be read here, while the
    // old records still exist.
    const TrussRecord* held = r <= shown ? &TrussTable[static_cast<std::size_t>(r)] : nullptr;
    if (!RowNodeExists(r, 1, numbers[i][0], held ? held->NodeI : 0, "Ｉ端の") ||
        !RowNodeExists(r, 2, numbers[i][1], held ? held->NodeJ : 0, "Ｊ端の"))
      return false;
  }
  // Every refusal lies above this call. A new check belongs there too, or a false return would
  // leave the table half rebuilt.
  StoreFrameBegin();
  const int32_t old = TableRows(TrussTable, ModelHeader.TrussCount);
  // Has to run before TrussClear, since it reads the old truss numbers from the records to find
  // their map entries.
  NumberMapEntriesClear(TrussIndexByNumber, old, [](int32_t r) { return TrussTable[static_cast<std::size_t>(r)].TrussNo; });
  TrussClear(ModelHeader.TrussCount);
  ModelHeader.TrussCount = 0;
  const auto n = static_cast<int32_t>(rows.size());
  // Comes before the first write, because the loop below indexes up to record n, which may lie
  // past the present capacity.
  MemberTierFor(n, ModelHeader.TrussCount);
  const SectionLookup sections;
  for (int32_t i = 1; i <= n; ++i) {
    const KeyedRow& k = rows[static_cast<std::size_t>(i - 1)];
    const std::vector<int32_t>& v = numbers[static_cast<std::size_t>(i - 1)];
    TrussRecord& t = TrussTable[static_cast<std::size_t>(i)];
    t.TrussNo = k.number;
    // The number is used as an index without a test here. ElementNumbersChecked has already
    // bounded it and ruled out a second row that would take over the same entry.
    TrussIndexByNumber[static_cast<std::size_t>(k.number)] = i;
    MaxTrussNumber = std::max(MaxTrussNumber, k.number);
    t.NodeI = v[0];
    t.NodeJ = v[1];
    t.TensionOnly = v[2];
    t.SectionName = CellField(k.row, 3);
    t.DrawIText = CellField(k.row, 5);
    t.DrawJText = CellField(k.row, 6);
    t.TrussDesignSymbol = CellTextKept(k.row, 7);
    t.BucklingX() = CellConverted(k.row, 8);
    t.BucklingY() = CellConverted(k.row, 9);
    // No section is made here: the section table's store adds one for a
    // symbol that names none.
    t.SectionRow = sections.Find(t.SectionName);
  }
  // Set only now, so the header never counts rows that are still to be written.
  ModelHeader.TrussCount = n;
  return true;
}

// ---------------------------------------------------------------- kind 14

void WallTableFill() {
  TableCaptionSet("壁エレメントデータ");
  // Walls share one total with trusses and frame members. With 3000 trusses and 10000 frame
  // members, 18001 - 3000 - 10000 leaves 5001 rows, unless ElementKindLimit is lower.
  forms::GridRowLimit = std::min(ElementKindLimit, 18001 - ModelHeader.TrussCount - ModelHeader.FrameMemberCount);
  const ColumnSpec columns[] = {
      KeyColumn("部材\r番号"), KeyColumn("節点\r左下"), KeyColumn("\r右下"), KeyColumn("\r左上"),
      KeyColumn("\r右上"), {"材料\r番号", 6, 2, KeyCell}, {"指定\r方法", 6, 1, NumberCell}, {"Ｐ１", 13, 12, {}, 12},
      {"Ｐ２", 13, 12, {}, 12}, {"Ｐ３", 13, 12, {}, 12}, {"Ｐ４", 13, 12, {}, 12},
  };
  const int32_t count = TableRows(WallTable, ModelHeader.WallCount);
  GridLayout(count, columns, 11);
  if (count == 1 && WallTable[1].WallNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    WallRecord& w = WallTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(w.WallNo));
    // WallNode is used from index 1, in the order of the headings: lower left, lower right, upper
    // left, upper right. The store relies on the same order.
    for (int c = 1; c <= 4; ++c) CellSet(i, c, NumberText(w.WallNode[static_cast<std::size_t>(c)]));
    CellSet(i, 5, NumberText(w.MaterialNo));
    CellSet(i, 6, NumberText(w.WallMethod));
    // Parameter c sits in grid column 6 + c, so the four fill columns 7 to 10.
    for (int c = 1; c <= 4; ++c) CellSet(i, 6 + c, ShownTrimmed(w.WallPText[static_cast<std::size_t>(c)]));
  }
}

// Follows the truss store's two phases, with one more check: what a parameter cell may hold
// depends on the row's method. Grid columns 1 to 6 land in numbers[i][0] to [5]: four corners, the
// material and the method.
bool WallTableStore() {
  std::vector<KeyedRow> rows;
  std::vector<std::vector<int32_t>> numbers;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::Wall), rows) ||
      !ElementNumbersChecked(rows, "壁エレメント番号") || !WholeColumns(rows, {1, 2, 3, 4, 5, 6}, numbers))
    return false;
  static constexpr const char* corners[] = {"左下の", "右下の", "左上の", "右上の"};
  const int32_t shown = TableRows(WallTable, ModelHeader.WallCount);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int32_t r = rows[i].row;
    for (std::size_t c = 1; c <= 4; ++c) {
      // WallNode counts corners from 1 but `numbers` and `corners` count from 0, hence the c - 1
      // in the next line.
      const int32_t held = r <= shown ? WallTable[static_cast<std::size_t>(r)].WallNode[c] : 0;
      if (!RowNodeExists(r, static_cast<int32_t>(c), numbers[i][c - 1], held, corners[c - 1])) return false;
    }
  }
  // The parameters are numbers but for the section symbol of method 1, as
  // the reader takes them.
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int k = 1; k <= 4; ++k) {
      // Index 5 is the method typed in this row, not the one stored before, so changing the method
      // changes the rule at once. A parameter whose rule is no number is passed over; P3, for
      // example, is checked in column 9.
      const NumberRule rule = WallParameterRule(numbers[i][5], k);
      if (rule.IsNumber() && !CellNumberValid(rows[i].row, 6 + k, rule)) return false;
    }
  StoreFrameBegin();
  const int32_t old = TableRows(WallTable, ModelHeader.WallCount);
  // Reads the old wall numbers, so it must stay ahead of WallClear.
  NumberMapEntriesClear(WallIndexByNumber, old, [](int32_t r) { return WallTable[static_cast<std::size_t>(r)].WallNo; });
  WallClear(ModelHeader.WallCount);
  ModelHeader.WallCount = 0;
  const auto n = static_cast<int32_t>(rows.size());
  MemberTierFor(n, ModelHeader.WallCount);
  const SectionLookup sections;
  for (int32_t i = 1; i <= n; ++i) {
    const KeyedRow& k = rows[static_cast<std::size_t>(i - 1)];
    const std::vector<int32_t>& v = numbers[static_cast<std::size_t>(i - 1)];
    WallRecord& w = WallTable[static_cast<std::size_t>(i)];
    w.WallNo = k.number;
    // Without this entry a lookup by wall number would miss the rebuilt row, as the old entries
    // were emptied above.
    WallIndexByNumber[static_cast<std::size_t>(k.number)] = i;
    MaxWallNumber = std::max(MaxWallNumber, k.number);
    for (std::size_t c = 1; c <= 4; ++c) w.WallNode[c] = v[c - 1];
    w.MaterialNo = v[4];
    w.WallMethod = v[5];
    for (int c = 1; c <= 4; ++c) w.WallPText[static_cast<std::size_t>(c)] = CellField(k.row, 6 + c);
    // The section a wall of method 1 names, as the reader links it.
    w.SectionRow = w.WallMethod == 1 ? sections.Find(w.WallPText[1]) : 0;
  }
  ModelHeader.WallCount = n;
  return true;
}

// ---------------------------------------------------------------- kind 15

void DistributedSpringTableFill() {
  TableCaptionSet("部材分布バネデータ");
  forms::GridRowLimit = 18000;
  const ColumnSpec columns[] = {
      KeyColumn("部材\r番号"),
      {"指定\r方法", 5, 1, NumberCell},
      {"ｋｘ", 13, 12, DistributedSpringFields[2].Rule, 12},
      {"ｋｙ", 13, 12, DistributedSpringFields[3].Rule, 12},
      {"ｋｚ", 13, 12, DistributedSpringFields[4].Rule, 12},
      {"ｋθ", 13, 12, DistributedSpringFields[5].Rule, 12},
  };
  const int32_t count = TableRows(DistributedSpringTable, ModelHeader.DistributedSpringCount);
  GridLayout(count, columns, 6);
  // A lone row without a member number is not shown, as in the truss table.
  if (count == 1 && DistributedSpringTable[1].MemberNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    DistributedSpringRecord& s = DistributedSpringTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(s.MemberNo));
    CellSet(i, 1, NumberText(s.DistSpringMethod));
    CellSet(i, 2, ShownTrimmed(s.KxText));
    CellSet(i, 3, ShownTrimmed(s.KyText2));
    CellSet(i, 4, ShownTrimmed(s.KzText2));
    CellSet(i, 5, ShownTrimmed(s.KthetaText2));
  }
}

// Simpler than the element stores: rows are keyed by member number, which may repeat, so there is
// no number map to empty or refill. The stiffness cells are kept as text.
bool DistributedSpringTableStore() {
  std::vector<KeyedRow> rows;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::DistributedSpring), rows) || !ElementNumbersChecked(rows, nullptr))
    return false;
  // Filled in step with `rows`, so methods[i] is the method of rows[i]; reading them all here lets
  // a bad cell refuse the store before the clearing starts.
  std::vector<int16_t> methods;
  for (const KeyedRow& k : rows)
    if (!CellWhole16(k.row, 1, methods.emplace_back())) return false;
  StoreFrameBegin();
  Mem2SpringClear(ModelHeader.DistributedSpringCount);
  ModelHeader.DistributedSpringCount = 0;
  const auto n = static_cast<int32_t>(rows.size());
  // The count was set to 0 above, so that is what MemberTierFor puts back after growing; the real
  // count follows the loop.
  MemberTierFor(n, ModelHeader.DistributedSpringCount);
  for (int32_t i = 1; i <= n; ++i) {
    const KeyedRow& k = rows[static_cast<std::size_t>(i - 1)];
    DistributedSpringRecord& s = DistributedSpringTable[static_cast<std::size_t>(i)];
    s.MemberNo = k.number;
    s.DistSpringMethod = methods[static_cast<std::size_t>(i - 1)];
    s.KxText = CellField(k.row, 2);
    s.KyText2 = CellField(k.row, 3);
    s.KzText2 = CellField(k.row, 4);
    s.KthetaText2 = CellField(k.row, 5);
  }
  ModelHeader.DistributedSpringCount = n;
  return true;
}

// ---------------------------------------------------------------- kind 16

void StressPointTableFill() {
  TableCaptionSet("骨組部材の応力計算点データ");
  forms::GridRowLimit = 18000;
  std::vector<ColumnSpec> columns = {KeyColumn("部材\r番号"), {"指定\r方法", 5, 1, NumberCell}};
  // P 1 to P 8 follow the two leading columns, so point k sits in grid column 1 + k and the layout
  // below has 2 + 8 = 10 columns.
  for (int k = 1; k <= 8; ++k) columns.push_back({"P " + std::to_string(k), 11, 10, NumberCell, 10});
  const int32_t count = TableRows(StressPointTable, ModelHeader.StressPointCount);
  GridLayout(count, columns.data(), 10);
  if (count == 1 && StressPointTable[1].MemberNo == 0) return;
  for (int32_t i = 1; i <= count; ++i) {
    StressPointRecord& p = StressPointTable[static_cast<std::size_t>(i)];
    CellSet(i, 0, NumberText(p.MemberNo));
    CellSet(i, 1, NumberText(p.PointMethod));
    for (int k = 1; k <= 8; ++k) CellSet(i, 1 + k, ShownTrimmed(p.PointText[static_cast<std::size_t>(k)]));
  }
}

// Besides rebuilding its rows, this store renews the per-member point totals in
// MemberGeometryTable, which are derived from them and must change together with them.
bool StressPointTableStore() {
  std::vector<KeyedRow> rows;
  if (!KeyedRows(0, static_cast<int>(CapacityKind::StressPoint), rows) || !ElementNumbersChecked(rows, nullptr))
    return false;
  std::vector<int16_t> methods;
  for (const KeyedRow& k : rows)
    if (!CellWhole16(k.row, 1, methods.emplace_back())) return false;
  // A point off its member is refused by the analysis: the first such row
  // is said while it can be mended.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A scratch record lets the position rule judge the typed texts while the stored table is
    // still untouched.
    StressPointRecord p;
    p.PointMethod = methods[i];
    for (int c = 1; c <= 8; ++c) p.PointText[static_cast<std::size_t>(c)] = CellField(rows[i].row, 1 + c);
    const double length = FrameMemberLengthOf(rows[i].number);
    int field = 0;
    // A negative length means there is no member length to measure against, so such a row passes
    // without a position check.
    const std::string words = length < 0 ? std::string() : StressPointPositionRefusal(p, length, field);
    if (words.empty()) continue;
    // False abandons the store. True accepts the row, and the break then ends the search, so later
    // rows off their members are not raised. `field` is the point's number: 3 gives column 4.
    if (!OffMemberRowKept(rows[i].row, 1 + field, rows[i].number, length, words)) return false;
    break;
  }
  StoreFrameBegin();
  // Rows of the derived table past its count may be left by a read: all go.
  StressPointClear(static_cast<int32_t>(std::max(StressPointTable.size(), StressPoint2Table.size())) - 1);
  ModelHeader.StressPoint2Count = 0;
  ModelHeader.StressPointCount = 0;
  const auto n = static_cast<int32_t>(rows.size());
  MemberTierFor(n, ModelHeader.StressPointCount);
  // The totals start again from 0, because StressPointTotalAdd is called once for each row below
  // and would otherwise build on the former table's totals.
  for (int32_t m = 1; m <= TableRows(MemberGeometryTable, ModelHeader.FrameMemberCount); ++m)
    MemberGeometryTable[static_cast<std::size_t>(m)].StressPointTotal = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const KeyedRow& k = rows[static_cast<std::size_t>(i - 1)];
    StressPointRecord& p = StressPointTable[static_cast<std::size_t>(i)];
    p.MemberNo = k.number;
    p.PointMethod = methods[static_cast<std::size_t>(i - 1)];
    for (int c = 1; c <= 8; ++c) p.PointText[static_cast<std::size_t>(c)] = CellField(k.row, 1 + c);
    // Called after the method and all eight texts are in place, since it works from the finished
    // record.
    StressPointTotalAdd(p, false);
  }
  ModelHeader.StressPointCount = n;
  return true;
}

}  // namespace zelk::tables
