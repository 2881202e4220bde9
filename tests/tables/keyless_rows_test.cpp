// A row of a data table that holds a value but no key, or that names a node
// the model lacks, or a member load without a direction, is refused at
// "データ更新" naming the row: the store would otherwise drop it, or keep a
// row the analysis refuses, without a word. Only a row empty throughout (or
// holding a key of 0 alone) is no row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/ModelHeader.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

// The first data row the fill left empty.
int FirstEmptyRow(FrmDataTable& d) {
  for (int r = 1; r < d.msgTable.Rows(); ++r) {
    bool empty = true;
    for (int c = 0; c < d.msgTable.Cols() && empty; ++c) empty = d.msgTable.TextMatrix(r, c).empty();
    if (empty) return r;
  }
  ADD_FAILURE() << "no empty row";
  return 1;
}

class KeylessRowsTest : public FullModelTableTest {
 protected:
  // Opens `kind`, lets `type` fill row r (the first empty one) and presses
  // OK: the store is refused with `message(r)`, cell (r, col) current and
  // the dialog open; left with Cancel, the model is as it was and unmarked.
  void Refused(int32_t kind, const std::function<void(FrmDataTable&, int)>& type,
               const std::function<std::string(int)>& message, int col) {
    model::ModelModified = 0;
    const std::string before = FileText();
    Play(kind, [&](FrmDataTable& d) {
      const int r = FirstEmptyRow(d);
      type(d, r);
      const std::vector<std::string> shown = Shown([&] { d.cmdOK.UserClick(); });
      EXPECT_EQ(shown, std::vector<std::string>{message(r)});
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.msgTable.Row(), r);
      EXPECT_EQ(d.msgTable.Col(), col);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(model::ModelModified, 0);
  }
};

TEST_F(KeylessRowsTest, EveryTableRefusesARowWithAValueButNoKeyNamingItAndSkipsAnEmptyOne) {
  const struct {
    int32_t kind;
    int keyCol, valueCol;
    const char* keyName;
  } cases[] = {
      {3, 0, 1, "節点番号"},          {4, 0, 1, "節点番号"},        {5, 0, 1, "節点番号"},
      {6, 0, 1, "節点番号"},          {7, 0, 1, "代表節点"},        {8, 0, 1, "材料番号"},
      {9, 1, 2, "断面記号"},          {10, 0, 1, "剛域番号"},       {11, 0, 1, "材端番号"},
      {12, 1, 2, "部材番号"},         {13, 0, 1, "部材番号"},       {14, 0, 1, "部材番号"},
      {15, 0, 1, "部材番号"},         {16, 0, 1, "部材番号"},       {17, 0, 1, "単位荷重記号"},
      {20, 0, 3, "節点番号"},         {21, 0, 1, "部材番号"},       {22, 0, 3, "部材番号"},
      {24, 0, 1, "解析ｹｰｽ番号"},      {101, 0, 1, "震度ｸﾞﾙｰﾌﾟ番号"}, {110, 0, 1, "面荷重番号"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // A value with the key empty, and with a number key of 0 (a symbol "0"
    // is a symbol).
    const bool symbol = c.kind == 9 || c.kind == 17;
    for (const char* key : {"", "0"}) {
      if (symbol && *key != '\0') continue;
      SCOPED_TRACE(std::string("key '") + key + "'");
      Refused(
          c.kind,
          [&](FrmDataTable& d, int r) {
            d.msgTable.SetTextMatrix(r, c.keyCol, key);
            d.msgTable.SetTextMatrix(r, c.valueCol, "1");
          },
          [&](int r) { return KeylessRowMessage(r, c.keyName); }, c.keyCol);
    }
    // A key of 0 alone, and a row emptied after a value was typed, hold
    // nothing: the table is taken and the model is as an unedited OK leaves it.
    Play(c.kind, [](FrmDataTable&) {});
    const std::string before = FileText();
    Play(c.kind, [&](FrmDataTable& d) {
      const int r = FirstEmptyRow(d);
      TypeInto(d, r, c.valueCol, "1");
      TypeInto(d, r, c.valueCol, "");
      if (!symbol) d.msgTable.SetTextMatrix(r + 1 < d.msgTable.Rows() ? r + 1 : r, c.keyCol, "0");
    });
    EXPECT_FALSE(frmDataTableLoaded());
    EXPECT_EQ(FileText(), before);
  }
}

TEST_F(KeylessRowsTest, ARowNamingANodeTheModelLacksIsRefusedNamingTheRowAndTheNode) {
  // Node 999 is no node of the model; 1 and 2 are.
  ASSERT_EQ(model::NodeIndexByNumber[999], 0);
  const auto nodeMissing = [](const char* where) {
    return [where](int r) { return "表の " + std::to_string(r) + " 行目: " + where + "節点 999 は存在しません。"; };
  };
  const struct {
    const char* name;
    int32_t kind;
    std::vector<std::pair<int, const char*>> cells;
    std::function<std::string(int)> message;
    int col;
  } cases[] = {
      {"support", 5, {{0, "999"}, {1, "1"}}, nodeMissing(""), 0},
      {"elastic support", 6, {{0, "999"}, {1, "100"}}, nodeMissing(""), 0},
      {"inclined axes", 4, {{0, "999"}, {1, "1"}, {5, "1"}}, nodeMissing(""), 0},
      {"member end I", 12, {{1, "90"}, {2, "999"}, {3, "2"}}, nodeMissing("Ｉ端の"), 2},
      {"member end J", 12, {{1, "90"}, {2, "1"}, {3, "999"}}, nodeMissing("Ｊ端の"), 3},
      {"member end left empty", 12, {{1, "90"}, {2, "1"}},
       [](int r) { return "表の " + std::to_string(r) + " 行目: Ｊ端の節点 0 は存在しません。"; }, 3},
      {"truss end", 13, {{0, "90"}, {1, "1"}, {2, "999"}}, nodeMissing("Ｊ端の"), 2},
      {"wall corner", 14, {{0, "90"}, {1, "1"}, {2, "2"}, {3, "999"}, {4, "1"}}, nodeMissing("左上の"), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Refused(
        c.kind,
        [&](FrmDataTable& d, int r) {
          for (const auto& [col, text] : c.cells) d.msgTable.SetTextMatrix(r, col, text);
        },
        c.message, c.col);
  }
}

TEST_F(KeylessRowsTest, AMemberLoadWithoutAKnownTypeOrDirectionIsRefusedNamingTheRow) {
  const struct {
    const char* name;
    const char* type;
    const char* direction;
    int col;
  } cases[] = {
      {"the member alone", "", "", 3},
      {"direction 0", "1", "0", 3},
      {"direction 10", "1", "10", 3},
      {"type 16", "16", "3", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Refused(
        22,
        [&](FrmDataTable& d, int r) {
          d.msgTable.SetTextMatrix(r, 0, "1");
          d.msgTable.SetTextMatrix(r, 2, c.type);
          d.msgTable.SetTextMatrix(r, 3, c.direction);
        },
        [](int r) { return "表の " + std::to_string(r) + " 行目のタイプまたは方向が正しくありません。"; }, c.col);
  }
  // Type 0 in direction 3 on member 1 is taken.
  Play(22, [](FrmDataTable& d) {
    const int r = FirstEmptyRow(d);
    TypeInto(d, r, 0, "1");
    TypeInto(d, r, 2, "0");
    TypeInto(d, r, 3, "3");
    TypeInto(d, r, 7, "1");
  });
  EXPECT_FALSE(frmDataTableLoaded());
}

}  // namespace
}  // namespace zelk::tables
