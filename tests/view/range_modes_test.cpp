// Display range: the displayed lists each range mode gives on the frame
// fixture, the member list file range, pending deletions and the fit.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;

// Both bounds are inclusive, and a range with to below from gives an empty vector. The helpers
// below rely on that when a list part holds nothing.
std::vector<int32_t> Entries(const model::ModelList& list, int32_t from, int32_t to) {
  std::vector<int32_t> out;
  for (int32_t k = from; k <= to; ++k) out.push_back(list[static_cast<std::size_t>(k)]);
  return out;
}
// Cell 0 of the element list holds the count, so the entries run from 1 to that count.
std::vector<int32_t> Elements() {
  return Entries(model::DisplayedElementList, 1, model::DisplayedElementList[0]);
}
// The node list has two header cells: cell 1 is the index of the last end node, cell 0 the index
// of the last node of all. For the whole model, 13 end nodes fill cells 2 to 14 and one other node
// fills cell 15, so cell 1 is 14 and cell 0 is 15.
std::vector<int32_t> EndNodes() {
  return Entries(model::DisplayedNodeList, 2, model::DisplayedNodeList[1]);
}
// When both header cells are equal, the lower bound lies one past the upper and the result is
// empty.
std::vector<int32_t> OtherNodes() {
  return Entries(model::DisplayedNodeList, model::DisplayedNodeList[1] + 1, model::DisplayedNodeList[0]);
}

class DisplayRange : public ::testing::Test {
 protected:
  // The view starts with a null canvas, so these tests judge the lists and extents, not a drawing.
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(nullptr);
    folder = std::filesystem::path(ZELK_TEST_OUTPUT_DIR) / "range";
    std::filesystem::create_directories(folder);
  }
  // A range that rebuilds the lists from its box.
  void Apply(int32_t mode, int16_t option = 0) {
    DisplayRangeMode = mode;
    DisplayConditions.DisplayRangeOption = option;
    // The refit flag and update kind are set again on each call, so one Apply does not depend on
    // what the previous one or the test itself left in these globals.
    ProjectionRefit = -1;
    ViewUpdateKind = 0;
    DisplayRangeApply();
  }
  std::string MemberFile(const std::string& name, const std::string& text) {
    const auto path = (folder / name).string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is handed on. Binary mode keeps the "\r\n" of the text as written on every
    // platform.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::filesystem::path folder;
};

// The end nodes follow the members: member 1 gives 1 and 5, member 2 is drawn downward and gives 6
// before 2, member 3 gives 3 and 7. A node already listed is not listed again.
TEST_F(DisplayRange, WholeModelListsEveryElementThenItsNodes) {
  Apply(0);
  const std::vector<int32_t> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18001, 36001};
  EXPECT_EQ(Elements(), all);
  // End nodes once each in element order (node number = row, node 20 is row 14).
  EXPECT_EQ(EndNodes(), (std::vector<int32_t>{1, 5, 6, 2, 3, 7, 4, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(OtherNodes(), std::vector<int32_t>{14});
}

// Member 12 starts inside the slab and leaves it at the top, so only option 1 adds it. Members 1
// to 4 and the elements 18001 and 36001 start below 3.5 and end inside, so only option 2 adds
// them.
TEST_F(DisplayRange, ZSlabByInclusionOption) {
  SlabRange.RangeSlabMin = 3.5;
  SlabRange.RangeSlabMax = 7;
  struct Case {
    int16_t option;
    std::vector<int32_t> elements;
  } cases[] = {
      {0, {5, 6, 7, 8, 9, 10, 11, 13}},
      {1, {5, 6, 7, 8, 9, 10, 11, 12, 13}},                            // rising from the slab
      {2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 18001, 36001}},  // reaching up into it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    Apply(5, c.option);
    EXPECT_EQ(Elements(), c.elements);
  }
}

TEST_F(DisplayRange, BoxOfTwoNodesWithNumbersCorrected) {
  ZoomRange.RangeNode1 = 12;
  ZoomRange.RangeNode2 = 5;  // swapped into order
  Apply(1);
  EXPECT_EQ(Elements(), (std::vector<int32_t>{5, 6, 7, 8, 9, 10, 11, 13}));
  // First number 0 becomes 1, second 0 the largest node (20 at (3, 3, 0)):
  // no element fits, the two nodes stand as other nodes.
  ZoomRange.RangeNode1 = 0;
  ZoomRange.RangeNode2 = 0;
  Apply(1);
  EXPECT_TRUE(Elements().empty());
  // Node 1 is an end of member 1, but it counts as an end node only while an element using it is
  // displayed. With no element listed, it moves to the other nodes.
  EXPECT_EQ(OtherNodes(), (std::vector<int32_t>{1, 14}));
}

// The file holds a comment line, a count and then one "kind,number" pair per line. The pairs stand
// out of order and number 999 does not exist: it is dropped without a fault, and the rest come out
// in ascending order.
TEST_F(DisplayRange, MemberListFileKeepsExistingMembersSorted) {
  MemberListFilePath = MemberFile("ok.mem", "walls and roof\r\n4\r\n3,71\r\n1,12\r\n1,999\r\n2,51\r\n");
  DisplayRangeMode = RangeMemberFile;
  DisplayRangeApply();
  EXPECT_EQ(MemberListComment, "walls and roof");
  EXPECT_EQ(Elements(), (std::vector<int32_t>{12, 18001, 36001}));
  // Equal header cells mean that there are no other nodes: the isolated node, which the whole
  // model shows, is left out here.
  EXPECT_EQ(model::DisplayedNodeList[0], model::DisplayedNodeList[1]);
  EXPECT_EQ(EndNodes(), (std::vector<int32_t>{9, 13, 1, 6, 3, 4, 7, 8}));
  EXPECT_TRUE(DisplayRangeFault.empty());
}

TEST_F(DisplayRange, MemberListFileCappedAtCapacity) {
  auto& list = model::DisplayedElementList;
  // This is a copy, while list refers to the global itself. The checks below use EXPECT, so the
  // full-sized list is put back even when one fails.
  const auto kept = list;
  // One of the three cells is the count, so the third member of the file finds no room and must be
  // left out.
  list.assign(3, 0);  // room for two entries
  MemberListFilePath = MemberFile("many.mem", "c\r\n3\r\n1,1\r\n1,2\r\n1,3\r\n");
  DisplayRangeMode = RangeMemberFile;
  DisplayRangeApply();
  EXPECT_EQ(Elements(), (std::vector<int32_t>{1, 2}));
  list = kept;
}

// The second entry has kind 9, and only two of the three announced entries are there. The entry
// read before the fault stays displayed, and the fault text waits in DisplayRangeFault instead of
// opening a box at once.
TEST_F(DisplayRange, MalformedMemberListFileReportedOnceAfterTheRedraw) {
  MemberListFilePath = MemberFile("bad.mem", "c\r\n3\r\n1,1\r\n9,2\r\n");
  DisplayRangeMode = RangeMemberFile;
  DisplayRangeApply();
  EXPECT_EQ(Elements(), std::vector<int32_t>{1});
  EXPECT_EQ(DisplayRangeFault, MemberListFileFaultText(MemberListFilePath));
}

// A file that cannot be opened is treated differently from a malformed one: list and extents stay
// as the whole-model range left them, and no fault is recorded.
TEST_F(DisplayRange, UnreadableMemberListFileKeepsTheRange) {
  Apply(0);
  const auto elements = Elements();
  const double minX = DisplayedMinX, maxZ = DisplayedMaxZ;
  MemberListFilePath = (folder / "missing.mem").string();
  DisplayRangeMode = RangeMemberFile;
  DisplayRangeApply();
  EXPECT_EQ(Elements(), elements);
  EXPECT_EQ(DisplayedMinX, minX);
  EXPECT_EQ(DisplayedMaxZ, maxZ);
  EXPECT_TRUE(DisplayRangeFault.empty());
}

// Both pending lists carry their count in cell 0. The isolated node is the only other node of the
// whole model, so hiding it empties that part of the node list.
TEST_F(DisplayRange, PendingDeletionsDisappearBeforeTheyRun) {
  model::PendingNodeDeletions.assign(10, 0);
  model::PendingNodeDeletions[0] = 1;
  model::PendingNodeDeletions[1] = Ids::IsolatedNode;
  model::PendingElementDeletions.assign(10, 0);
  model::PendingElementDeletions[0] = 1;
  model::PendingElementDeletions[1] = Ids::Sloping;
  Apply(0);
  EXPECT_EQ(Elements(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 18001, 36001}));
  EXPECT_TRUE(OtherNodes().empty());
  // Setting the counts to 0 is enough to empty these global lists, which would otherwise hide the
  // same items in later tests.
  model::PendingNodeDeletions[0] = 0;
  model::PendingElementDeletions[0] = 0;
}

TEST_F(DisplayRange, WindowInThePlanViewCutsXAndY) {
  // Looking straight down: projected x, y are the model X, Y.
  ViewAngleX = 90;
  ViewAngleY = 0;
  ViewAngleZ = 0;
  ViewUpdateKind = 6;
  DisplayRangeMode = RangeWholeModel;
  ProjectionRefit = -1;
  // This first range brings the projection to the plan angles. It must come before the drag
  // corners are set, because CanvasMapX and CanvasMapY depend on the projected minimum and the
  // scale.
  DisplayRangeApply();
  // A window over the bay line X = 0 (and the sloping member reaching X = 3).
  DragStartX = static_cast<float>(CanvasMapX(-1));
  // The limit of 3.1 lies just past X = 3, so the sloping member 12 fits the window with its far
  // end.
  DragEndX = static_cast<float>(CanvasMapX(3.1));
  DragStartY = static_cast<float>(CanvasMapY(7));
  DragEndY = static_cast<float>(CanvasMapY(-1));
  PreviousRangePlane = view::RangeWholeModel;
  DisplayRangeMode = RangeWindowXY;
  ProjectionRefit = -1;
  ViewUpdateKind = 6;
  DisplayRangeApply();
  EXPECT_EQ(Elements(), (std::vector<int32_t>{1, 3, 5, 7, 12}));
  // The drag corners are stored as float, so mapping them back returns the limits only to about
  // this tolerance.
  EXPECT_NEAR(ZoomRange.RangeMinX, -1, 1e-3);
  EXPECT_NEAR(ZoomRange.RangeMaxY, 7, 1e-3);
  ViewUpdateKind = 0;
}

TEST_F(DisplayRange, FixedScaleOfZeroOrLessFitsInstead) {
  Apply(0);
  const double fitted = FitScale;
  ASSERT_GT(fitted, 0);
  for (double value : {0.0, -5.0}) {
    SCOPED_TRACE(value);
    // Mode and value are set in each round because a range writes the scale in use back into
    // DisplayScaleValue, which would replace the value under test.
    DisplayConditions.DisplayScaleMode = 1;
    DisplayConditions.DisplayScaleValue = value;
    Apply(0);
    EXPECT_DOUBLE_EQ(FitScale, fitted);
    EXPECT_TRUE(std::isfinite(ProjectedMinX) && std::isfinite(ProjectedMaxY));
  }
  // A usable fixed scale is taken as it is.
  DisplayConditions.DisplayScaleValue = 50;
  // DisplayScaleMode is not set again after the loop, so this also shows that the fallback to the
  // fitted scale leaves the mode at 1.
  Apply(0);
  EXPECT_DOUBLE_EQ(FitScale, 50);
}

// One scale serves both directions, yet both spans fill the drawable area. The projected extents
// are therefore widened in the direction that has room to spare.
TEST_F(DisplayRange, AutomaticFitSpansTheDrawableArea) {
  Apply(0);
  EXPECT_NEAR((ProjectedMaxX - ProjectedMinX) * FitScale, DrawableWidth, 1e-6);
  EXPECT_NEAR((ProjectedMaxY - ProjectedMinY) * FitScale, DrawableHeight, 1e-6);
  // The pick tolerance is in projected units, so it follows the height shown: a height of 12 gives
  // 0.2.
  EXPECT_NEAR(PickTolerance, (ProjectedMaxY - ProjectedMinY) / 60, 1e-9);
  // The dialog shows the scale in use to two decimals.
  EXPECT_DOUBLE_EQ(DisplayConditions.DisplayScaleValue, std::round(FitScale * 100) / 100);
}

}  // namespace
}  // namespace zelk::view
