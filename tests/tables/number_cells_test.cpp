// One rule for every number a table takes: in every number column of every
// table, a letter ("abc") or a number followed by one ("1x") is refused with
// the cell named and nothing stored or deleted; the same values typed in
// full-width digits are taken as the numbers they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "support/FullWidthText.h"
#include "support/WriterModel.h"
#include "tables/DataTableFixture.h"
#include "tables/LoadRowsSplice.h"

namespace zelk::tables {
namespace {

struct KindColumns {
  int32_t kind;
  std::vector<int> columns;
};

std::vector<int> Range(int first, int last, std::vector<int> more = {}) {
  std::vector<int> out;
  for (int c = first; c <= last; ++c) out.push_back(c);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

// The columns each table's store reads as numbers.
const std::vector<KindColumns>& NumberColumns() {
  static const std::vector<KindColumns> kinds = {
      {3, Range(0, 9)},                       // node: all but the panel symbol
      {4, Range(0, 6)},                       // inclined nodes
      {5, Range(0, 12)},                      // boundary codes and values
      {6, Range(0, 6)},                       // elastic supports
      {7, Range(0, 18)},                      // same-move groups
      {8, Range(0, 5)},                       // materials: all but the name
      {9, Range(2, 22)},                      // sections: all but symbol and comment
      {10, Range(0, 4)},                      // rigid zones
      {11, Range(0, 2)},                      // end springs
      {12, Range(1, 9, Range(11, 17, Range(23, 30)))},  // members: not the symbols
      {13, {0, 1, 2, 4, 5, 6, 8, 9}},         // trusses: not the symbols
      {14, Range(0, 6, {8, 9, 10})},          // walls: P1 names a section (method 1)
      {15, Range(0, 5)},                      // distributed springs
      {16, Range(0, 9)},                      // stress points
      {17, {1, 2}},                           // unit loads
      {18, {4, 5, 6}},                        // load definitions
      {20, Range(0, 6)},                      // nodal loads
      {21, Range(0, 12)},                     // fixed-end terms
      {22, Range(0, 4, Range(6, 12))},        // member loads
      {24, Range(0, 0, Range(2, 22))},        // analysis cases: not the name
      {110, {0, 1, 2, 3, 6, 7, 8, 9}},        // floor loads
  };
  return kinds;
}

using testsupport::FullWidth;

// The column a refusal names: the section and member tables' fixed left
// column labels the rows with their old symbols or numbers and is not counted.
int ShownColumn(int32_t kind, int col) { return kind == 9 || kind == 12 ? col : col + 1; }

using NumberCellsTest = FullModelTableTest;

// The words are the reader's: a table never takes what the next open refuses.
TEST_F(NumberCellsTest, ALetterOrANumberPastTheReadersRangeInAnyNumberColumnIsRefusedAndNothingStoredOrDeleted) {
  struct Typed {
    const char* text;
    const char* words;
  };
  const Typed typed[] = {
      {"abc", "「abc」は数値ではありません。"},
      {"1x", "「1x」は数値ではありません。"},
      {"5OO", "「5OO」は数値ではありません。"},
      {"1E400", "「1E400」は扱える数値の範囲を超えています。"},
      {"-1E999", "「-1E999」は扱える数値の範囲を超えています。"},
  };
  for (const KindColumns& k : NumberColumns())
    for (const int col : k.columns)
      for (const Typed& t : typed) {
        SCOPED_TRACE("kind " + std::to_string(k.kind) + " column " + std::to_string(col) + " " + t.text);
        PastedCellRefused(k.kind, [](FrmDataTable&) {}, 1, col, t.text,
                          "表の 1 行目 " + std::to_string(ShownColumn(k.kind, col)) + " 列目の" + t.words);
      }
}

// A number that names a node, a member or another record: 2.5 is no node
// and would be rounded to another one, so the table refuses it, as the
// reader refuses it in the file.
TEST_F(NumberCellsTest, ANumberThatNamesARecordIsTypedWhole) {
  const std::vector<KindColumns> keys = {
      {3, {0, 5}},  {4, {0}},  {5, {0}},  {6, {0}},         {7, Range(0, 0, Range(7, 18))}, {8, {0}},
      {9, {2}},     {10, {0}}, {11, {0}}, {12, {1, 2, 3, 11}}, {13, {0, 1, 2}},            {14, Range(0, 5)},
      {15, {0}},    {16, {0}}, {20, {0}}, {21, {0}},         {22, {0}},                      {24, {0, 3, 5, 21}},
      {110, {0, 6, 7, 8, 9}},
  };
  for (const KindColumns& k : keys)
    for (const int col : k.columns) {
      SCOPED_TRACE("kind " + std::to_string(k.kind) + " column " + std::to_string(col));
      PastedCellRefused(k.kind, [](FrmDataTable&) {}, 1, col, "2.5",
                        "表の 1 行目 " + std::to_string(ShownColumn(k.kind, col)) +
                            " 列目の「2.5」は整数ではありません。この欄には整数を入力して下さい。");
    }
}

TEST_F(NumberCellsTest, FullWidthDigitsAreTheNumbersTheyShow) {
  for (const KindColumns& k : NumberColumns()) {
    SCOPED_TRACE("kind " + std::to_string(k.kind));
    // What the table stores of its own numbers typed again (a blank after
    // each, so that a value shown rounded is read from its text as a typed
    // one is), then the same in full width.
    Play(k.kind, [&k](FrmDataTable& d) {
      for (int r = 1; r < d.msgTable.Rows(); ++r)
        for (const int col : k.columns)
          if (col < d.msgTable.Cols()) d.msgTable.SetTextMatrix(r, col, d.msgTable.TextMatrix(r, col) + " ");
    });
    const std::string before = FileText();
    Play(k.kind, [&k](FrmDataTable& d) {
      for (int r = 1; r < d.msgTable.Rows(); ++r)
        for (const int col : k.columns)
          if (col < d.msgTable.Cols()) d.msgTable.SetTextMatrix(r, col, FullWidth(d.msgTable.TextMatrix(r, col)));
    });
    EXPECT_FALSE(frmDataTableLoaded());
    EXPECT_EQ(FileText(), before);
  }
}

// A wall's parameters are numbers but for the section symbol its first is
// under method 1, as the reader reads them; the member-load editor's mark of
// an unused parameter is kept as nothing, which the reader takes.
TEST_F(NumberCellsTest, AWallsParametersFollowItsMethodAndTheMarkOfAnUnusedParameterIsKeptAsNothing) {
  const auto method0 = [](FrmDataTable& d) { d.msgTable.SetTextMatrix(1, 6, "0"); };
  PastedCellRefused(14, method0, 1, 7, "T1", "表の 1 行目 8 列目の「T1」は数値ではありません。");
  PastedCellRefused(14, method0, 1, 7, "1E400", "表の 1 行目 8 列目の「1E400」は扱える数値の範囲を超えています。");
  Play(14, [&](FrmDataTable& d) {
    method0(d);
    d.msgTable.SetTextMatrix(1, 7, "１５０");
  });
  EXPECT_EQ(model::WallTable[1].WallMethod, 0);
  EXPECT_EQ(model::WallTable[1].WallPText[1], vb::FixedWidth("150", 12));

  Play(22, [](FrmDataTable& d) { d.msgTable.SetTextMatrix(1, 8, "*.***"); });
  const std::vector<int32_t> rows = DefinitionRowsInOrder(model::MemberLoadTable, model::ModelHeader.MemberLoadTotal, 1);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(model::MemberLoadTable[static_cast<std::size_t>(rows.front())].MemberLoadPText[2], vb::Space(12));
  EXPECT_EQ(FileText().find("*.***"), std::string::npos);
}

}  // namespace
}  // namespace zelk::tables
