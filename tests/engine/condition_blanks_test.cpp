// A blank in an option program's condition file is "not given", never 0.
// The inventory, each value of the two files and its blank rule:
//   eigenvalue conditions: the count, the model, the angle and the modes of
//   the first line (all needed); per mass point its node and weight
//   (needed), its rotational inertia (needed where the model gives the mass
//   a turn: model 0, or model 2 with a turn flagged), its flags (a blank is
//   off) and its offsets (a blank puts the mass on its node);
//   stiffness-ratio conditions: the storeys, the X and Y cases and the
//   centre-of-gravity code of the first line (all needed); per level its
//   height (needed) and, on a storey's row, the centre of gravity X and Y
//   (needed when the centre is typed, G = 1).
// Each needed blank is refused naming its line and field; each optional
// blank reads as its meaning.
#include <gtest/gtest.h>

#include <string>

#include "engine/EigenAnalysis.h"
#include "engine/StoreyStiffness.h"
#include "option_deck.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

struct Blank {
  const char* what;
  std::string text;     // the condition file
  const char* refusal;  // empty: read
};

TEST(ConditionBlanks, AMassPointsBlankIsRefusedWhereTheAnalysisNeedsTheValue) {
  // Header: count 1-5, model 6-10, angle 11-15, modes 16 on; rows: node
  // 1-5, flags 6-11, W 12-21, Iw 22-33, X 34-43, Y 44 on.
  const Blank cases[] = {
      {"all given", "1    0    0    1\r\n2          100       5           0         0\r\n", ""},
      {"a blank weight", "1    2    0    1\r\n2    1                                   \r\n",
       "固有値解析条件ファイルの 2 行目: 重量 が空欄です。"},
      {"a blank node", "1    1    0    1\r\n          100                             \r\n",
       "固有値解析条件ファイルの 2 行目: 節点番号 が空欄です。"},
      {"a blank inertia of model 0", "1    0    0    1\r\n2          100                             \r\n",
       "固有値解析条件ファイルの 2 行目: 重量慣性モーメント が空欄です。"},
      {"a blank inertia of a turn flagged", "1    2    0    1\r\n2         1100                   0         0\r\n",
       "固有値解析条件ファイルの 2 行目: 重量慣性モーメント が空欄です。"},
      {"a blank inertia the model does not turn", "1    1    0    1\r\n2          100                             \r\n", ""},
      {"blank offsets", "1    2    0    1\r\n2    1     100                             \r\n", ""},
      {"a blank angle", "1    1         1\r\n2          100       0           0         0\r\n",
       "固有値解析条件ファイルの 1 行目: 角度 が空欄です。"},
  };
  DeckFolder folder("eigenblanks");
  for (const Blank& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File("c.dae");
    ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(c.text)));
    EigenConditions read;
    std::string error;
    const bool ok = EigenConditionsRead(path, read, error);
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(ok) << error;
      ASSERT_EQ(read.points.size(), 1u);
      EXPECT_EQ(read.points[0].W, 100);
      EXPECT_EQ(read.points[0].dx, 0);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, c.refusal);
    }
  }
}

TEST(ConditionBlanks, AStoreysBlankIsRefusedWhereTheRunNeedsTheValue) {
  // Header: storeys 1-6, X case 7-14, Y case 15-22, G 23 on; levels: Z 1-9,
  // X 10-18, Y 19 on.
  const Blank cases[] = {
      {"all given", "1     1       2       1\r\n0        3        2\r\n3.5\r\n", ""},
      {"a blank X case", "1             2       0\r\n0\r\n3.5\r\n",
       "剛性率・偏心率計算条件ファイルの 1 行目: Ｘ方向解析ケース番号 が空欄です。"},
      {"a blank Y case", "1     1               0\r\n0\r\n3.5\r\n",
       "剛性率・偏心率計算条件ファイルの 1 行目: Ｙ方向解析ケース番号 が空欄です。"},
      {"a blank centre code", "1     1       2       \r\n0\r\n3.5\r\n",
       "剛性率・偏心率計算条件ファイルの 1 行目: 重心 が空欄です。"},
      {"a blank height", "1     1       2       0\r\n0\r\n\r\n",
       "剛性率・偏心率計算条件ファイルの 3 行目: 基準高さＺ が空欄です。"},
      {"a typed centre left blank", "1     1       2       1\r\n0\r\n3.5\r\n",
       "剛性率・偏心率計算条件ファイルの 2 行目: 重心位置Ｘ が空欄です。"},
      {"a typed centre's Y left blank", "1     1       2       1\r\n0        3\r\n3.5\r\n",
       "剛性率・偏心率計算条件ファイルの 2 行目: 重心位置Ｙ が空欄です。"},
      {"a centre not typed", "1     1       2       -1\r\n0\r\n3.5\r\n", ""},
  };
  DeckFolder folder("storeyblanks");
  for (const Blank& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.File("c.daf");
    ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(c.text)));
    StoreyConditions read;
    std::string error;
    const bool ok = StoreyConditionsRead(path, read, error);
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(ok) << error;
      EXPECT_EQ(read.levels, (std::vector<double>{0, 3.5}));
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, c.refusal);
    }
  }
}

// The eigenvalue run of a mass point whose weight is blank is refused, not
// run without that mass: a column whose top carries the only mass.
TEST(ConditionBlanks, TheEigenvalueRunRefusesABlankWeightNamingItsRow) {
  DeckFolder folder("blankweight");
  DeckWrite(folder.File("c.dat"), "NODE\n" + OptNode(1, 0, 0, 0) + OptNode(2, 0, 0, 4) +
                                      "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n" + kOptMaterial + "SECTION\n" +
                                      OptSection("C", 1, 2, 3, 4) + "MEMBER\n" + OptMember(1, 1, 2, "C") +
                                      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nCALCULATION-CASE\n" + OptCase(1, "1,1.0"));
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("c.dae"),
                                        text::Utf8ToCp932("1    2    0    1\r\n2    1                                   \r\n")));
  std::vector<std::string> messages;
  const int status = EigenRunFiles(folder.File("c.dat"), folder.File("c.dae"), folder.File("c.STF"), messages);
  EXPECT_NE(status, SolveWritten);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "固有値解析条件ファイルの 2 行目: 重量 が空欄です。");
  EXPECT_FALSE(platform::FileExists(folder.File("c.EGV")));
}

}  // namespace
}  // namespace zelk::engine::test
