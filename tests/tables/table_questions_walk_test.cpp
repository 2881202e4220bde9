// Every question a data table asks at ＯＫ, answered every way, leaves the
// model changed as the user asked or as it was, and the dialog with the
// user's grid.
//
// Inventory of the questions: a section symbol that members and a wall
// name leaves the section table (renamed); a material number that sections name leaves
// the material table; a rigid-zone number that members name leaves the
// rigid-zone table; a member load and a stress point placed off their
// member. Answers: ＯＫ, キャンセル, and a box closed without a choice.
// After any answer but ＯＫ the dialog stays open on the grid exactly as the
// user left it and the model is as it was; the next ＯＫ asks again, and
// answered ＯＫ stores what the user typed (never an emptied grid, which
// would delete every row).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/TestFolder.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

using namespace model;

// Two members of length 4 on sections S1 and S2 of material 1, member 1 on
// rigid zone 1, with a member load and a stress point on member 1; a wall
// that takes its thickness from section S2.
const std::vector<std::string> kDeck = {
    "START                               Revision 8.00           Windows 7.50",
    "TITLE", "\"q\"", "CONTROL", "0,0,0, 2,9.80665, 5", "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
    "    2,4,0,0,,    0,0.0,0.0,,0.0,", "    3,8,0,0,,    0,0.0,0.0,,0.0,", "    4,0,0,3,,    0,0.0,0.0,,0.0,",
    "    5,4,0,3,,    0,0.0,0.0,,0.0,", "BOUNDARY", "    1,1,1,1,1,1,1,,,,,,",
    "MATERIAL", " 1,1000,400,0.00001,0.25,0,\"m\"", "SECTION", "S1, 1,1,0,100,2,3,3,,,,,,,,,0,0,,,,,\"s\"",
    "S2, 1,1,0,100,2,3,3,,,,,,,,,0,0,,,,,\"s\"", "RIGID-ZONE", "     1,0.5,0.5,0,0", "MEMBER",
    "    1,    1,    2,0,0,0,0,0,0,S1,    1,0,0,,,0,0,,,,,,,,,,,,,",
    "    2,    2,    3,0,0,0,0,0,0,S2,    0,0,0,,,0,0,,,,,,,,,,,,,", "WALL", "    1,    1,    2,    5,    4, 1,1,S2,,,",
    "STRESS-POINT", "    1,1,1,,,,,,,",
    "LOAD-DEFINITION", " 1,0,0,0,\"L\",0", "F-MEMBER", "    1,0, 1,3,1.0,, 1.0,10,1,2,0,0,0,,",
    "STOP"};

class TableQuestionsWalk : public DataTableTest {
 protected:
  void Read() {
    std::string text;
    for (const std::string& l : kDeck) text += l + "\r\n";
    const std::string path = folder_.File("q.dat");
    platform::WriteFileAtomic(path, text::Utf8ToCp932(text));
    std::vector<std::string> shown = Shown([&] {
      DataFilePath = path;
      InputFileRead();
    });
    ASSERT_EQ(shown, std::vector<std::string>{});
    loads::CurrentLoadDefinition = 1;
    ModelModified = 0;
  }
  static std::vector<std::string> Grid(FrmDataTable& d) {
    std::vector<std::string> cells;
    for (int r = 0; r < d.msgTable.Rows(); ++r)
      for (int c = 0; c < d.msgTable.Cols(); ++c) cells.push_back(d.msgTable.TextMatrix(r, c));
    return cells;
  }
  testsupport::TestFolder folder_{"table_questions"};
  ProgramFolderInTest program_{folder_};
};

struct Question {
  const char* name;
  int32_t kind;
  int row, col;
  const char* typed;
  std::string asked;
  std::function<bool()> stored;  // the model holds what the user asked
};

TEST_F(TableQuestionsWalk, EveryAnswerToEveryQuestionLeavesTheModelAsAskedOrAsItWas) {
  const std::string ask = "このまま更新しますか？";
  const Question questions[] = {
      {"a renamed section", 9, 2, 1, "S3", "断面記号 S2 は表にありませんが、部材 2, 壁 1 が使っています。" + ask,
       [] {
         // S3 stored, and S2 given back for the member that names it.
         return ModelHeader.SectionCount == 3 && vb::Trim(SectionTable[1].Symbol) == "S1" &&
                vb::Trim(SectionTable[2].Symbol) == "S3" && vb::Trim(SectionTable[3].Symbol) == "S2";
       }},
      {"a renumbered material", 8, 1, 0, "2", "材料番号 1 は表にありませんが、断面 S1, 断面 S2, 壁 1 が使っています。" + ask,
       [] { return ModelHeader.MaterialCount == 1 && MaterialTable[1].MaterialNo == 2 && ModelHeader.SectionCount == 2; }},
      {"a renumbered rigid zone", 10, 1, 0, "2", "剛域番号 1 は表にありませんが、部材 1 が使っています。" + ask,
       [] { return ModelHeader.RigidZoneCount == 1 && RigidZoneTable[1].TypeNo == 2; }},
      {"a member load off its member", 22, 1, 9, "4.5", "",
       [] { return ModelHeader.MemberLoadTotal == 1 && vb::Trim(MemberLoadTable[1].MemberLoadPText[3]) == "4.5"; }},
      {"a stress point off its member", 16, 1, 2, "4.5", "",
       [] { return ModelHeader.StressPointCount == 1 && vb::Trim(StressPointTable[1].PointText[1]) == "4.5"; }},
  };
  for (const Question& q : questions) {
    for (const int answer : {static_cast<int>(platform::vbOK), static_cast<int>(platform::vbCancel), 0}) {
      SCOPED_TRACE(std::string(q.name) + ", answered " + std::to_string(answer));
      Read();
      const std::string before = FileText();
      std::vector<std::string> asked;
      Play(q.kind, [&](FrmDataTable& d) {
        TypeInto(d, q.row, q.col, q.typed);
        const std::vector<std::string> typed = Grid(d);
        const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
          asked.push_back(prompt);
          return answer;
        });
        d.cmdOK.UserClick();
        platform::SetMsgBoxHook(kept);
        if (answer == platform::vbOK) {
          EXPECT_FALSE(d.Visible());
          return;
        }
        // Any other answer: the dialog keeps the user's grid, the model is
        // as it was.
        ASSERT_TRUE(d.Visible());
        EXPECT_EQ(Grid(d), typed);
        EXPECT_EQ(FileText(), before);
        // The next ＯＫ asks again; answered ＯＫ, it stores what was typed.
        const std::vector<std::string> again = Shown([&] { d.cmdOK.UserClick(); });
        EXPECT_EQ(again, asked);
        EXPECT_FALSE(d.Visible());
      }, false);
      ASSERT_EQ(asked.size(), 1u);
      if (!q.asked.empty()) {
        EXPECT_EQ(asked[0], q.asked);
      } else {
        // Off its member: asked naming the cell and the member.
        EXPECT_EQ(asked[0].find("表の 1 行目 " + std::to_string(q.col + 1) + " 列目の部材 1（長さ 4.0）の"), 0u) << asked[0];
        EXPECT_NE(asked[0].find("このまま書き込みますか？"), std::string::npos) << asked[0];
      }
      EXPECT_TRUE(q.stored()) << FileText();
    }
    // Left with 放棄終了 after キャンセル: the model as it was.
    SCOPED_TRACE(std::string(q.name) + ", left");
    Read();
    const std::string before = FileText();
    Play(q.kind, [&](FrmDataTable& d) {
      TypeInto(d, q.row, q.col, q.typed);
      const auto kept = platform::SetMsgBoxHook([&](const std::string&, int, const std::string&) {
        return static_cast<int>(platform::vbCancel);
      });
      d.cmdOK.UserClick();
      platform::SetMsgBoxHook(kept);
      d.cmdCansel.UserClick();
    }, false);
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(ModelModified, 0);
  }
}

}  // namespace
}  // namespace zelk::tables
