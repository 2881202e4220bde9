// The checks and the summary on the text board: duplicates, undefined numbers
// and the data summary, with the lines exactly as printed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrmBoard.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model {
namespace {

using namespace zelk::testsupport;
using ::testing::ElementsAre;

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart(2);
    for (int n = 1; n <= 5; ++n) NodeAdd(n, n, 0, 0);
  }
  void TearDown() override {
    if (app::frmBoardLoaded()) forms::UnloadForm(app::frmBoard());
  }

  // The next modal show of the board: its printed lines and caption.
  void ExpectBoard() {
    hooks_.ExpectModalShow("frmBoard", [this](forms::Form& board) {
      lines_.clear();
      for (const auto& item : board.Surface().Items()) lines_.push_back(item.text);
      caption_ = board.Caption();
      if (!board.Surface().Items().empty()) firstX_ = board.Surface().Items().front().x;
      board.Hide();
    });
  }

  testing::ScriptedHooks hooks_;
  std::vector<std::string> lines_;
  std::string caption_;
  float firstX_ = -1;
};

TEST_F(BoardTest, DuplicateMembersEitherWayRoundAndDuplicateFloorLoads) {
  MemberAdd(11, 1, 2);
  MemberAdd(12, 2, 3);
  MemberAdd(13, 2, 1);  // member 11 reversed
  MemberAdd(12, 4, 5);  // same number as the second
  TrussAdd(21, 1, 3);
  PlaneLoadAdd(1, 31, {1, 2, 3, 4});
  PlaneLoadAdd(2, 32, {1, 2, 3, 4});  // another definition: not a duplicate
  PlaneLoadAdd(1, 33, {4, 3, 2, 1});  // same corners, other order
  SetList(SelectedElementList, {2});

  ExpectBoard();
  OverlapCheck();
  hooks_.VerifyAllConsumed();

  EXPECT_THAT(lines_, ElementsAre("  重複骨組部材チェック開始", "                   No1    No2   始端   終端",
                                  "  重複骨組部材      11     13      1      2",
                                  "  重複骨組部材      12     12      2      3", "  以上の重複骨組部材が有ります",
                                  "  重複トラス部材チェック開始",
                                  "                     No1    No2   始端   終端", "  重複トラス部材は有りません",
                                  "  重複面荷重データチェック開始", "              No1   No2",
                                  "重複面荷重    31    33     1     2     3     4",
                                  "  以上の重複面荷重データが有ります", "  重複データチェック終了"));
  // The later member of each pair is handed to the previous selection.
  EXPECT_THAT(Entries(PreviousElementSelection), ElementsAre(3, 4));
  EXPECT_EQ(ListCount(SelectedElementList), 0);
}

TEST_F(BoardTest, NoDuplicatesAtAll) {
  MemberAdd(11, 1, 2);
  MemberAdd(12, 2, 3);
  ExpectBoard();
  OverlapCheck();
  hooks_.VerifyAllConsumed();
  EXPECT_THAT(lines_, ElementsAre("  重複骨組部材チェック開始", "                   No1    No2   始端   終端",
                                  "  重複骨組部材は有りません", "  重複データチェック終了"));
}

// A member of the angle method counts as vertical only when both its
// horizontal direction cosines are below 0.0001; one a little off plumb
// takes an inclined member's axes, and the check names it with its cosines
// while they are below 0.01. Columns of 4 m, their tops off by a table of
// leans.
TEST_F(BoardTest, NearlyVerticalMembersThatTakeInclinedAxesAreNamed) {
  struct Lean {
    int32_t member;
    double dx, dy;
  };
  const Lean leans[] = {
      {21, 0, 0},           // plumb
      {22, 0.0002, 0},      // cosine 5E-5: vertical by the rule
      {23, 0.00041, 0},     // 0.41 mm: cosine 1.025E-4, inclined axes
      {24, 0, -0.039},      // cosine 0.00975 in Y, inclined axes
      {25, 0.08, 0},        // cosine 0.02: plainly inclined, not named
  };
  for (const Lean& l : leans) {
    const double x = 3.0 * (l.member - 20) + 0.5;
    NodeAdd(l.member + 20, x, 0, 0);
    NodeAdd(l.member + 10, x + l.dx, l.dy, 4);
    MemberAdd(l.member, l.member + 20, l.member + 10);
  }
  ExpectBoard();
  OverlapCheck();
  hooks_.VerifyAllConsumed();
  EXPECT_THAT(lines_, ElementsAre("  重複骨組部材チェック開始", "                   No1    No2   始端   終端",
                                  "  重複骨組部材は有りません", "  ほぼ鉛直な骨組部材チェック開始",
                                  "  ほぼ鉛直な骨組部材      23  方向余弦 0.00010 0.00000",
                                  "  ほぼ鉛直な骨組部材      24  方向余弦 0.00000 -0.00975",
                                  "  以上の部材は鉛直とみなされず、傾斜した部材の部材軸になります（両端の X, Y "
                                  "座標を一致させると鉛直になります）",
                                  "  重複データチェック終了"));
}

TEST_F(BoardTest, UndefinedNumbersOfEveryKind) {
  MemberAdd(11, 1, 9);
  MemberAdd(12, 1, 2, SectionAdd("C1", 1));
  FrameMemberTable[2].SectionName = vb::FixedWidth("C9", 7);  // no such section
  TrussAdd(21, 8, 2);
  TrussTable[1].SectionName = vb::FixedWidth("C1", 7);
  WallAdd(31, {1, 2, 3, 0});        // a wall corner 0 is undefined
  PlaneLoadAdd(1, 41, {1, 2, 7, 0});  // a floor-load corner 0 is not
  NodeLoadAdd(2, 6);
  CmqLoadAdd(1, -11);  // the negative of an existing member: defined
  CmqLoadAdd(1, 15);
  MemberLoadAdd(2, 16);

  ExpectBoard();
  UndefinedNoShow();
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(caption_, "未定義番号表示");
  EXPECT_THAT(lines_, ElementsAre(" 骨組部材 No 11    9 ", " トラス部材 No 21    8 ", " 壁ｴﾚﾒﾝﾄ No 31    0 ",
                                  " 面荷重 No 41    7 ", " 節点荷重 No, LC  6  2 ", " ＣＭＱ荷重 No, LC  15  1 ",
                                  " 部材荷重 No, LC  16  2 ", " 骨組部材 No 12   断面性能 C9"));
}

TEST_F(BoardTest, NothingUndefinedShowsNoWindow) {
  MemberAdd(11, 1, 2);
  CmqLoadAdd(1, -11);
  UndefinedNoShow();  // an unexpected show would fail the test
  EXPECT_FALSE(app::frmBoardLoaded());
}

TEST_F(BoardTest, SummaryListsTheCounts) {
  DataFilePath = "/home/user/frame.dat";
  ModelHeader.ModelTitle = vb::FixedWidth("試験モデル", 40);
  MemberAdd(11, 1, 2);
  MemberAdd(17, 2, 3);
  TrussAdd(21, 1, 3);
  ModelHeader.SupportNodeCount = 2;
  MaxMemberNoSet();

  ExpectBoard();
  DataSummaryShow();
  hooks_.VerifyAllConsumed();
  EXPECT_THAT(lines_, ElementsAre("入力ファイル名   /home/user/frame.dat", vb::FixedWidth("試験モデル", 40),
                                  "節点数                 5 ", "境界条件設定節点数     2 ",
                                  "材料特性タイプ数       0 ", "断面性能タイプ数       0 ",
                                  "同一変位・剛床変位数   0 ", "剛域タイプ数           0 ",
                                  "骨組部材数             2 ", "トラス部材数           1 ",
                                  "壁エレメント部材数     0 ", "荷重定義数             2 ",
                                  "最大節点番号           5 ", "最大骨組部材番号       17 ",
                                  "最大トラス部材番号     21 ", "最大壁ｴﾚﾒﾝﾄ部材番号    0 "));
  EXPECT_FLOAT_EQ(firstX_, 3 * app::frmBoard().TextWidth("w"));
}

// A path longer than the board is wide goes on in the lines below, each
// within the board, broken after a folder; none is cut at the board's edge.
TEST_F(BoardTest, ALongFilePathGoesOnInTheLinesBelowWithinTheBoard) {
  const std::string deep = "/home/engineer/projects/2026/tokyo-office/structure/analysis/4storey-frame/"
                           "構造計算書用モデル_第三版_最終確認済み_提出用.dat";
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {{"short", "/home/user/frame.dat"},
                        {"deep", deep},
                        {"one name longer than a line", "/data/" + std::string(120, 'x') + ".dat"}};
  ModelHeader.ModelTitle = vb::FixedWidth("試験モデル", 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataFilePath = c.path;
    ExpectBoard();
    DataSummaryShow();
    hooks_.VerifyAllConsumed();
    app::FrmBoard& board = app::frmBoard();
    const std::string label = "入力ファイル名   ";
    const std::string indent(17, ' ');  // the label's width
    ASSERT_FALSE(lines_.empty());
    ASSERT_EQ(lines_[0].rfind(label, 0), 0u);
    // The path's lines up to the model title's, each inside the board.
    std::string path = lines_[0].substr(label.size());
    EXPECT_LE(board.TextWidth(lines_[0]), board.ScaleWidth() - 2 * firstX_ + 0.5f) << lines_[0];
    std::size_t i = 1;
    for (; i < lines_.size() && lines_[i].rfind(indent, 0) == 0; ++i) {
      EXPECT_LE(board.TextWidth(lines_[i]), board.ScaleWidth() - 2 * firstX_ + 0.5f) << lines_[i];
      path += lines_[i].substr(indent.size());
    }
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(i > 1, c.path != "/home/user/frame.dat");
    forms::UnloadForm(board);
  }
}

}  // namespace
}  // namespace zelk::model
