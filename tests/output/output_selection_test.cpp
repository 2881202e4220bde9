// The output-selection files: their format, the grids saved to the lists and
// files (rounded numbers, members looked up, refusals), the files shown in
// the grids and loaded into the selection lists with their limits.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "model/ElementId.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "output/OutputSelection.h"
#include "platform/Files.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::output::test {
namespace {

using testsupport::Entries;

// Gives a file that cannot be read the text "(none)", so a test can tell a missing file from an
// empty one or from one holding the count 0.
std::string Bytes(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(none)");
}

// Four grids of five rows and six columns, as the editor lays them out.
class GridForm : public forms::Form {
 public:
  GridForm() : Form("gridForm") {
    // The grid index is the selection kind, so `Put(SelectionWalls, ...)` fills the grid whose
    // numbers go to the file of the same kind.
    for (int i = 0; i < SelectionKinds; ++i) {
      forms::FlexGrid& g = grids_.Add(*this, "msgTable", i);
      g.SetRows(5);
      g.SetCols(6);
      g.SetFixedRows(0);
      g.SetFixedCols(0);
    }
  }
  forms::FlexGrid& Grid(int i) { return grids_[i]; }
  SelectionGrids All() { return {&grids_[0], &grids_[1], &grids_[2], &grids_[3]}; }
  // Fills the grid row by row, six cells to a row: the eighth text, index 7, lands in row 1,
  // column 1. Cells beyond the given texts keep what they held, and the five rows of a new grid
  // take 30 texts at most.
  void Put(int grid, std::vector<std::string> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      Grid(grid).SetTextMatrix(static_cast<int>(i) / 6, static_cast<int>(i) % 6, cells[i]);
  }

 private:
  forms::ControlArray<forms::FlexGrid> grids_;
};

class OutputSelection : public ::testing::Test {
 protected:
  // The nodes are added before the members that join them. Both selection lists are emptied so
  // that later entries come from the test itself, and the program folder is moved to the test's
  // own folder, where the selection files are then looked for.
  void SetUp() override {
    testsupport::EditModelStart(1);
    for (int n : {1, 2, 3, 4}) testsupport::NodeAdd(n, n, 0, 0);
    frame12_ = testsupport::MemberAdd(12, 1, 2);
    frame25_ = testsupport::MemberAdd(25, 2, 3);
    truss3_ = testsupport::TrussAdd(3, 3, 4);
    wall7_ = testsupport::WallAdd(7, {1, 2, 3, 4});
    model::ListClear(model::SelectedNodeList);
    model::ListClear(model::SelectedElementList);
    platform::SetProgramFolder(folder_.Path());
  }
  // An expected message box that did not appear fails the test here, so expecting a message also
  // proves that it was shown.
  void TearDown() override { hooks_.VerifyAllConsumed(); }
  std::string File(int kind) { return Bytes(SelectionFilePath(kind)); }
  // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs
  // on.
  void WriteAll(const std::string& bytes) {
    for (int k = 0; k < SelectionKinds; ++k) ASSERT_TRUE(platform::WriteFileAtomic(SelectionFilePath(k), bytes));
  }

  testsupport::TestFolder folder_{"selection"};
  testing::ScriptedHooks hooks_;
  GridForm form_;
  // The frame values are compared with the element lists as they are, while the truss and wall
  // values first go through `TrussId` and `WallId`.
  int32_t frame12_ = 0, frame25_ = 0, truss3_ = 0, wall7_ = 0;
};

TEST_F(OutputSelection, FilesHoldACountAndOneNumberALineWithASignPlace) {
  const std::string path = folder_.File("x.NOD");
  ASSERT_TRUE(SelectionFileWrite(path, {12, 7, 105}));
  // A positive number has a blank where a negative one has its minus, and a blank also follows
  // each number before the CR LF. The first line is the count, 3 here.
  EXPECT_EQ(Bytes(path), " 3 \r\n 12 \r\n 7 \r\n 105 \r\n");
  ASSERT_TRUE(SelectionFileWrite(path, {-3}));
  EXPECT_EQ(Bytes(path), " 1 \r\n-3 \r\n");
  ASSERT_TRUE(SelectionFileWrite(path, {}));
  EXPECT_EQ(Bytes(path), " 0 \r\n");
  // Several numbers a line, separated by commas or blanks, read the same.
  ASSERT_TRUE(platform::WriteFileAtomic(path, "3, 12 7\r\n105\r\n"));
  const SelectionFileContents read = SelectionFileRead(path);
  EXPECT_TRUE(read.opened);
  EXPECT_EQ(read.count, 3);
  EXPECT_EQ(read.numbers, (std::vector<int32_t>{12, 7, 105}));
  // The `opened` flag is what tells a missing file from one that holds no numbers.
  EXPECT_FALSE(SelectionFileRead(folder_.File("none.NOD")).opened);
}

TEST_F(OutputSelection, SavingTheGridsWritesRoundedNodesAndLookedUpMembers) {
  // Halves round to the even number: 12.5 gives 12 and 13.5 gives 14. "7abc" counts as 7, and of
  // "abc", "0" and "0.4" just one 0 reaches the file, which makes six numbers out of eight cells.
  // Nodes are not looked up: 99999 is saved although the model has only nodes 1 to 4.
  form_.Put(SelectionNodes, {"12.5", "13.5", "7abc", "abc", "0", "0.4", "-3", "99999"});
  // The blank cell is skipped, repeated numbers are kept, and -12 is saved as 12, so the file
  // counts four members.
  form_.Put(SelectionFrames, {"12", "", "12", "-12", "25"});
  form_.Put(SelectionTrusses, {"3"});
  form_.Put(SelectionWalls, {"7.4"});
  int32_t option = 0;
  ClippingDataSave(form_.All(), option);
  EXPECT_EQ(option, 0);
  EXPECT_EQ(File(SelectionNodes), " 6 \r\n 12 \r\n 14 \r\n 7 \r\n 0 \r\n-3 \r\n 99999 \r\n");
  EXPECT_EQ(File(SelectionFrames), " 4 \r\n 12 \r\n 12 \r\n 12 \r\n 25 \r\n");
  EXPECT_EQ(File(SelectionTrusses), " 1 \r\n 3 \r\n");
  EXPECT_EQ(File(SelectionWalls), " 1 \r\n 7 \r\n");
  EXPECT_EQ(Entries(model::OutputNodeList), (std::vector<int32_t>{12, 14, 7, 0, -3, 99999}));
  // Identifiers follow the order frames, trusses, walls, with one entry for each saved cell, so
  // frame 12 stands here three times.
  const std::vector<int32_t> ids = {frame12_, frame12_, frame12_, frame25_, model::TrussId(truss3_),
                                    model::WallId(wall7_)};
  EXPECT_EQ(Entries(model::SelectedElementList), ids);
  EXPECT_EQ(Entries(model::OutputElementList), ids);

  // Empty grids write four files holding the count 0.
  GridForm empty;
  // A second save replaces the earlier result: the files shrink to the count 0 and the output
  // element list is emptied.
  ClippingDataSave(empty.All(), option);
  for (int k = 0; k < SelectionKinds; ++k) EXPECT_EQ(File(k), " 0 \r\n") << k;
  EXPECT_TRUE(Entries(model::OutputElementList).empty());
}

TEST_F(OutputSelection, RefusedSavesWriteNothing) {
  struct Row {
    const char* name;
    int grid;
    std::vector<std::string> cells;
    std::string message;
  };
  // Each kind is looked up among its own members, so 12, a frame, is unknown as a truss. The
  // message quotes 0.4 as typed, not the rounded 0.
  const std::vector<Row> rows = {
      {"a frame member not in the model", SelectionFrames, {"12", " 99 "}, "骨組部材 99は存在しません。"},
      {"a frame number in the truss grid", SelectionTrusses, {"12"}, "トラス部材 12は存在しません。"},
      {"a wall number above the number maps", SelectionWalls, {"100001"}, "壁ｴﾚﾒﾝﾄ部材 100001は存在しません。"},
      {"a member cell that rounds to 0", SelectionFrames, {"0.4"}, "骨組部材 0.4は存在しません。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Known contents in all four files reveal any write, even when a valid cell such as 12 comes
    // before the refused one.
    WriteAll(" 1 \r\n 5 \r\n");
    GridForm grids;
    grids.Put(row.grid, row.cells);
    hooks_.ExpectMsgBox(row.message, 1);
    // The option goes in as 0 to ask for a save and comes back as -1 when the save is refused.
    int32_t option = 0;
    ClippingDataSave(grids.All(), option);
    EXPECT_EQ(option, -1);
    for (int k = 0; k < SelectionKinds; ++k) EXPECT_EQ(File(k), " 1 \r\n 5 \r\n");
  }
}

TEST_F(OutputSelection, ASelectionLargerThanTheListsIsRefusedBeforeAnythingIsWritten) {
  // Room for two nodes only.
  model::SelectedNodeList.assign(3, 0);
  // A list of three elements has room for two entries, so the third node exceeds the limit and the
  // message names 2.
  form_.Put(SelectionNodes, {"1", "2", "3"});
  hooks_.ExpectMsgBox("編集出きるデータ数は2です。データを減らして下さい。", 1);
  int32_t option = 0;
  ClippingDataSave(form_.All(), option);
  EXPECT_EQ(option, -1);
  EXPECT_EQ(File(SelectionNodes), "(none)");
}

TEST_F(OutputSelection, ValidatingOnlyFillsTheListsAndAFailedWriteIsReported) {
  form_.Put(SelectionNodes, {"4"});
  form_.Put(SelectionFrames, {"25"});
  // Option 1 checks the cells and fills the selection lists without writing a file, and it stays 1
  // on success.
  int32_t option = 1;
  ClippingDataSave(form_.All(), option);
  EXPECT_EQ(option, 1);
  EXPECT_EQ(Entries(model::SelectedNodeList), (std::vector<int32_t>{4}));
  EXPECT_EQ(Entries(model::SelectedElementList), (std::vector<int32_t>{frame25_}));
  EXPECT_EQ(File(SelectionNodes), "(none)");

  // Neither the program folder nor the user's can be written: the message
  // names the file and the cause.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because a later setenv may invalidate the pointer from getenv. The pointer
  // itself is still tested at the end, to tell an unset variable from an empty one.
  const std::string keptConfig = config != nullptr ? config : "";
  platform::SetProgramFolder(folder_.File("no/such/folder"));
  ::setenv("XDG_CONFIG_HOME", folder_.File("no/config").c_str(), 1);
  // A plain file named "no" blocks both paths, since no folder can exist below a file. The
  // temporary stream closes at the end of this statement, before the save runs.
  std::ofstream(folder_.File("no")) << "a file";
  hooks_.ExpectMsgBox("出力指定ファイルを書き込めませんでした。\r\"" + folder_.File("no/such/folder/Clipping.NOD") +
                          "\": 保存用の一時ファイルを作成できません。フォルダまたはファイルが見つかりません。",
                      1);
  // The option still holds 1 from the first half, which would only validate and not reach the
  // writing.
  option = 0;
  ClippingDataSave(form_.All(), option);
  EXPECT_EQ(option, -1);
  if (config != nullptr)
    ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(OutputSelection, TheGridsShowTheFilesSixNumbersARow) {
  std::vector<int32_t> thirty, thirtyOne;
  for (int i = 1; i <= 31; ++i) (i <= 30 ? thirty : thirtyOne).push_back(i);
  // Puts 1 to 30 before the 31 already there. Thirty numbers fill five rows of six exactly; the
  // 31st needs a sixth row and stands in its first column.
  thirtyOne.insert(thirtyOne.begin(), thirty.begin(), thirty.end());
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionNodes), thirty));
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionFrames), thirtyOne));
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionTrusses), {-3, 99}));
  form_.Put(SelectionWalls, {"typed"});
  ClippingDataSetTable(form_.All());
  EXPECT_EQ(form_.Grid(SelectionNodes).Rows(), 5);
  EXPECT_EQ(form_.Grid(SelectionNodes).TextMatrix(4, 5), " 30");
  EXPECT_EQ(form_.Grid(SelectionFrames).Rows(), 6);
  EXPECT_EQ(form_.Grid(SelectionFrames).TextMatrix(5, 0), " 31");
  // Numbers are shown as they stand, without a look-up.
  EXPECT_EQ(form_.Grid(SelectionTrusses).TextMatrix(0, 0), "-3");
  EXPECT_EQ(form_.Grid(SelectionTrusses).TextMatrix(0, 1), " 99");
  // A missing file leaves its grid empty.
  EXPECT_EQ(form_.Grid(SelectionWalls).TextMatrix(0, 0), "");
}

TEST_F(OutputSelection, LoadingTheFilesTakesTheMembersOfTheModelWithinTheLimits) {
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionNodes), {4, 2}));
  // 99 names no frame and is dropped without ending the load; the others keep the file's order, 25
  // before 12.
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionFrames), {25, 99, 12}));
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionTrusses), {3, 100001}));
  std::vector<int32_t> thirty(30, 7);
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionWalls), thirty));
  EXPECT_TRUE(SelectionFilesLoad(form_.All()));
  EXPECT_EQ(Entries(model::SelectedNodeList), (std::vector<int32_t>{4, 2}));
  // Numbers naming no member give no identifier (never 0, 18000 or 36000).
  std::vector<int32_t> ids = {frame25_, frame12_, model::TrussId(truss3_)};
  ids.insert(ids.end(), 30, model::WallId(wall7_));
  EXPECT_EQ(Entries(model::SelectedElementList), ids);
  // Loading gives 30 numbers six rows, where `ClippingDataSetTable` shows them in five; two
  // numbers leave the grid at five.
  EXPECT_EQ(form_.Grid(SelectionWalls).Rows(), 6);
  EXPECT_EQ(form_.Grid(SelectionNodes).Rows(), 5);

  // A missing file gives its grid two rows.
  platform::FileDelete(SelectionFilePath(SelectionTrusses));
  // A new form starts with five rows, so the two rows found below come from this load.
  GridForm again;
  EXPECT_TRUE(SelectionFilesLoad(again.All()));
  EXPECT_EQ(again.Grid(SelectionTrusses).Rows(), 2);
}

TEST_F(OutputSelection, FilesLongerThanTheirLimitEndTheLoading) {
  struct Row {
    const char* name;
    int kind;
    std::string count;
    std::string message;  // empty: accepted
  };
  const std::vector<Row> rows = {
      {"18001 frame members", SelectionFrames, "18001", "編集出きるデータ数は18000です。データを減らして下さい。"},
      {"18000 wall elements", SelectionWalls, "18000", ""},
      {"more nodes than the node capacity", SelectionNodes, std::to_string(model::NodeCapacity + 1),
       "編集出きるデータ数は" + std::to_string(model::NodeCapacity) + "です。データを減らして下さい。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The other three files hold the count 0, so only the file under test can end the loading.
    WriteAll(" 0 \r\n");
    // Only one number follows the count, so it is the count line that is held against the limit:
    // 18001 is refused and 18000 accepted, each with a single 7 behind it.
    ASSERT_TRUE(platform::WriteFileAtomic(SelectionFilePath(row.kind), " " + row.count + " \r\n 7 \r\n"));
    if (!row.message.empty()) hooks_.ExpectMsgBox(row.message, 1);
    GridForm grids;
    EXPECT_EQ(SelectionFilesLoad(grids.All()), row.message.empty());
  }
}

}  // namespace
}  // namespace zelk::output::test
