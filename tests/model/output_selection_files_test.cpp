// The output-selection files as every part of the program reads them:
// untrusted text made into whole numbers within bounds, member numbers made
// into element identifiers only when they name a member, and the output
// lists rebuilt within their room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ElementId.h"
#include "model/ModelLists.h"
#include "model/OutputSelectionFiles.h"
#include "platform/Files.h"
#include "support/EditModel.h"
#include "support/TestFolder.h"

namespace zelk::model::test {
namespace {

using testsupport::Entries;
using testsupport::SetList;

// Each test gets a small model of four nodes, two frame members, one truss and one wall, plus its
// own folder that stands in for the program folder, where SelectionFilePath then points. The
// member numbers differ between kinds, so a lookup in the wrong kind shows up as a wrong
// identifier.
class OutputSelectionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::EditModelStart(1);
    for (int n : {1, 2, 3, 4}) testsupport::NodeAdd(n, n, 0, 0);
    frame12_ = FrameMemberId(testsupport::MemberAdd(12, 1, 2));
    frame25_ = FrameMemberId(testsupport::MemberAdd(25, 2, 3));
    truss3_ = TrussId(testsupport::TrussAdd(3, 3, 4));
    wall7_ = WallId(testsupport::WallAdd(7, {1, 2, 3, 4}));
    // The old folder must be saved before it is replaced, since TearDown puts it back for the
    // tests that follow in the same process.
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
  }
  void TearDown() override { platform::SetProgramFolder(savedFolder_); }
  // A failed assertion here leaves only Put, not the calling test, which then goes on without the
  // file it meant to write.
  void Put(int kind, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(SelectionFilePath(kind), bytes));
  }

  testsupport::TestFolder folder_{"selection_files"};
  std::string savedFolder_;
  int32_t frame12_ = 0, frame25_ = 0, truss3_ = 0, wall7_ = 0;
};

TEST_F(OutputSelectionFiles, ReadsUntrustedTextAsWholeNumbersWithinBounds) {
  struct Case {
    const char* name;
    std::string bytes;
    // Limits the numbers kept, not the count reported: "6 1 2 3 4 5 6" with a limit of 4 gives
    // count 6 and the numbers 1 to 4.
    int32_t most;
    double count;
    std::vector<int32_t> numbers;
  };
  const int32_t all = 1000;
  // The count is the file's own claim after rounding, so it may exceed the numbers found: "5, 1,
  // 2" gives 5 and two numbers. 3000000000 is above the int32_t maximum of 2147483647 and is
  // skipped, while 7abc ends the read. A bad byte costs its whole line: in the last case the 2
  // before it is lost too.
  const std::vector<Case> cases = {
      {"as written", " 3 \r\n 12 \r\n 7 \r\n 105 \r\n", all, 3, {12, 7, 105}},
      {"several a line", "3, 12 7\r\n105", all, 3, {12, 7, 105}},
      {"empty lines, tabs and double commas", "3\r\n\r\n\t12,,7\r\n\r\n 105 ", all, 3, {12, 7, 105}},
      {"halves to the even neighbour", "4 12.5 13.5 -2.5 0.4", all, 4, {12, 14, -2, 0}},
      {"count made whole", "2.5 1 2 3", all, 2, {1, 2}},
      {"node numbers as they stand", "4 0 -2 100001 3", all, 4, {0, -2, 100001, 3}},
      {"ends before the count", "5, 1, 2", all, 5, {1, 2}},
      {"a field that is not a number stops", "4 1 7abc 3 4", all, 4, {1}},
      {"count not a number", "many 1 2", all, 0, {}},
      {"negative count", "-2 1 2", all, -2, {}},
      {"empty file", "", all, 0, {}},
      {"beyond 32 bits passed over", "3 1 3000000000 2", all, 3, {1, 2}},
      {"at most what was asked", "6 1 2 3 4 5 6", 4, 6, {1, 2, 3, 4}},
      {"a byte the encoding does not allow stops", "3 1\r\n2 \xff\r\n3", all, 3, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(SelectionNodes, c.bytes);
    const SelectionFileContents read = SelectionFileRead(SelectionFilePath(SelectionNodes), c.most);
    EXPECT_TRUE(read.opened);
    EXPECT_EQ(read.count, c.count);
    EXPECT_EQ(read.numbers, c.numbers);
  }
  // Only the opened flag tells a missing file from an empty one, which opens with count 0.
  EXPECT_FALSE(SelectionFileRead(folder_.File("none.NOD")).opened);
}

TEST_F(OutputSelectionFiles, WrittenFilesReadBackTheSameNumbers) {
  const std::vector<int32_t> numbers = {12, -3, 0, 99999};
  ASSERT_TRUE(SelectionFileWrite(SelectionFilePath(SelectionNodes), numbers));
  const SelectionFileContents read = SelectionFileRead(SelectionFilePath(SelectionNodes));
  EXPECT_EQ(read.count, 4);
  EXPECT_EQ(read.numbers, numbers);
  // The writer reports failure when the folder does not exist; it does not create it.
  EXPECT_FALSE(SelectionFileWrite(folder_.File("no/such/folder/Clipping.NOD"), numbers));
}

TEST_F(OutputSelectionFiles, OnlyMembersOfTheModelBecomeIdentifiers) {
  struct Case {
    const char* name;
    int kind;
    int32_t number;
    int32_t id;
  };
  // An identifier of 0 means no member. The number counts only within its kind: 12 is a frame
  // member but no truss, and 3 is a truss but no wall.
  const std::vector<Case> cases = {
      {"frame member", SelectionFrames, 12, frame12_},
      {"truss", SelectionTrusses, 3, truss3_},
      {"wall element", SelectionWalls, 7, wall7_},
      {"frame number not in the model", SelectionFrames, 99, 0},
      {"truss number not in the model", SelectionTrusses, 12, 0},
      {"wall number not in the model", SelectionWalls, 3, 0},
      {"negative number", SelectionFrames, -12, 0},
      {"number 0", SelectionFrames, 0, 0},
      {"above the number maps", SelectionWalls, 100001, 0},
      {"the node kind", SelectionNodes, 12, 0},
      {"a kind past the walls", SelectionKinds, 12, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SelectionMemberId(c.kind, c.number), c.id);
  }
}

TEST_F(OutputSelectionFiles, OutputListsTakeMembersByMagnitudeWithinTheirRoom) {
  Put(SelectionNodes, " 3 \r\n 4 \r\n-2 \r\n 1 \r\n");
  // The count of 4 covers -12, 99, 12 and 25. By magnitude -12 gives frame 12, though
  // SelectionMemberId itself answers 0 for it; 99 drops out and the repeated 12 stays. With truss
  // 3 the four places are full, so wall 7 is left out.
  Put(SelectionFrames, "4 -12 99 12 25");
  Put(SelectionTrusses, "2 3 18000");
  Put(SelectionWalls, "1 7");
  // Room for two nodes and four elements.
  OutputNodeList.assign(3, 0);
  // The size is one more than the room, as slot 0 holds no entry.
  OutputElementList.assign(5, 0);
  OutputListsRebuild();
  EXPECT_EQ(Entries(OutputNodeList), (std::vector<int32_t>{4, -2}));
  // Numbers naming no member are left out, never the bases 0, 18000, 36000.
  EXPECT_EQ(Entries(OutputElementList), (std::vector<int32_t>{frame12_, frame12_, frame25_, truss3_}));

  // Without a node file the node list stays; a missing member file adds nothing.
  platform::FileDelete(SelectionFilePath(SelectionNodes));
  platform::FileDelete(SelectionFilePath(SelectionFrames));
  OutputNodeList.assign(11, 0);
  OutputElementList.assign(11, 0);
  // Must follow the assign above, which would wipe the entry.
  SetList(OutputNodeList, {2});
  OutputListsRebuild();
  EXPECT_EQ(Entries(OutputNodeList), (std::vector<int32_t>{2}));
  EXPECT_EQ(Entries(OutputElementList), (std::vector<int32_t>{truss3_, wall7_}));
}

}  // namespace
}  // namespace zelk::model::test
