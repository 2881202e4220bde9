// Extents and the default perspective, band width, largest numbers, code
// conversions and the small lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "view/draw/Projection.h"
#include "view/interact/DisplayRange.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::model {
namespace {

using namespace zelk::testsupport;

// Builds tiny models with the edit helpers, runs one lookup or calculation on them and reads the
// result back from the global tables. The model tables, the view settings and the display lists
// are all globals, so SetUp starts a fresh model before each test. Node and element numbers are
// chosen to differ from their table rows where a test has to tell the two apart.
class LookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EditModelStart();
    // ModelExtentSet picks a default shift only while this is 0, so a value left by another test
    // would hide the calculation.
    view::PerspectiveShiftZ = 0;
    view::DisplayRangeMode = view::RangeWholeModel;
  }
  testing::ScriptedHooks hooks_;
};

// 48 is (10 - 3 + 1) x 6, with six degrees of freedom per node; member 2 gives only (5 - 4 + 1) x
// 6 = 12, so the widest member decides. Member 1 is entered with its higher node first, so the
// order of the ends must not matter.
TEST_F(LookupsTest, BandWidthOfAMemberFromNode3ToNode10Is48) {
  BandWidthCalc();
  EXPECT_EQ(ModelHeader.BandWidth, 0);
  MemberAdd(1, 10, 3);
  MemberAdd(2, 4, 5);
  BandWidthCalc();
  EXPECT_EQ(ModelHeader.BandWidth, 48);
}

TEST_F(LookupsTest, ExtentsPerspectiveDefaultsAndLengths) {
  NodeAdd(1, 0, 0, -1.0);
  NodeAdd(2, 3, 4, 9.04);  // 10.04 high
  MemberAdd(7, 1, 2);
  // Runs from node 2 back to node 1, the reverse of member 7, and must get the same length.
  // ModelExtentSet fills both lengths along with the extents.
  TrussAdd(8, 2, 1);
  ModelExtentSet();
  EXPECT_EQ(ModelMinZ, -1.0);
  EXPECT_EQ(ModelMaxX, 3.0);
  EXPECT_EQ(view::ZoomRange.RangeMaxY, 4.0);
  EXPECT_DOUBLE_EQ(view::PerspectiveShiftZ, -5.0);
  EXPECT_DOUBLE_EQ(view::PerspectiveShiftZUsed, -5.0);
  EXPECT_DOUBLE_EQ(view::PerspectiveDepth, 8.0);  // 5 x 1.6
  EXPECT_EQ(PerspectiveScrollMax, 101);            // 100.4 + 1
  EXPECT_EQ(PerspectiveScrollMin, -100);
  const double length = std::sqrt(9 + 16 + 10.04 * 10.04);
  EXPECT_DOUBLE_EQ(FrameMemberTable[1].MemberLength, length);
  EXPECT_DOUBLE_EQ(TrussTable[1].MemberLength, length);

  // A shift already set is never changed.
  view::PerspectiveShiftZ = 2.5;
  ModelExtentSet();
  EXPECT_EQ(view::PerspectiveShiftZ, 2.5);
}

// With no nodes, or with all nodes at one Z, there is no height to derive a shift from, so it
// stays 0.
TEST_F(LookupsTest, FlatOrEmptyModelKeepsAZeroShift) {
  ModelExtentSet();
  EXPECT_EQ(view::PerspectiveShiftZ, 0.0);
  NodeAdd(1, 0, 0, 2);
  NodeAdd(2, 5, 0, 2);
  ModelExtentSet();
  EXPECT_EQ(view::PerspectiveShiftZ, 0.0);
  EXPECT_EQ(PerspectiveScrollMax, -2);
}

// The first ModelExtentSet records the old extents (X up to 5) that later calls compare with, so
// it must run before the window mode is set. Shrinking X to 4 keeps the window; the node at X = 9
// goes past it and brings back the whole model at zoom 1.
TEST_F(LookupsTest, AWindowedViewIsRefittedWhenTheModelGrows) {
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 5, 5, 0);
  ModelExtentSet();
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ZoomFactor = 3;
  NodeX[2] = 4;  // smaller: the window stays
  ModelExtentSet();
  EXPECT_EQ(view::DisplayRangeMode, view::RangeCurrentWindow);
  NodeAdd(3, 9, 0, 0);
  ModelExtentSet();
  EXPECT_EQ(view::DisplayRangeMode, view::RangeWholeModel);
  EXPECT_EQ(view::ZoomFactor, 1.0);
  EXPECT_EQ(view::ProjectionRefit, -1);
}

// The largest number, 40, sits in the middle row, so neither the first nor the last row gives the
// answer. Each kind has its own maximum, and a kind without elements gives 0.
TEST_F(LookupsTest, LargestMemberNumbers) {
  MemberAdd(5, 1, 2);
  MemberAdd(40, 1, 2);
  MemberAdd(7, 1, 2);
  WallAdd(3, {1, 2, 3, 4});
  MaxMemberNoSet();
  EXPECT_EQ(MaxMemberNumber, 40);
  EXPECT_EQ(MaxTrussNumber, 0);
  EXPECT_EQ(MaxWallNumber, 3);
}

TEST_F(LookupsTest, EndAndSupportCodesBothWays) {
  const int32_t row = MemberAdd(1, 1, 2);
  struct Case {
    const char* text;
    int slot;
    int16_t code;
    int32_t pinI, pinJ;
  };
  // As the member dialog stores an end: the code of the text, then the pin
  // flags of all six ends.
  for (const Case& k : {Case{"バネ５", 2, 5, 0, 0}, Case{" ピン ", 5, 1, 0, 1}, Case{"ピン", 1, 1, 1, 1},
                        Case{"何か", 3, 0, 1, 1}}) {
    SCOPED_TRACE(k.text);
    FrameMemberTable[1].EndCode[static_cast<std::size_t>(k.slot)] = EndCodeOfText(k.text);
    MemberPinFlagsSet(row);
    EXPECT_EQ(FrameMemberTable[1].EndCode[static_cast<std::size_t>(k.slot)], k.code);
    EXPECT_EQ(MemberPinI[1], k.pinI);
    EXPECT_EQ(MemberPinJ[1], k.pinJ);
  }
  for (int code = 0; code <= 9; ++code) EXPECT_EQ(EndCodeOfText(EndCodeText(code)), code);
  EXPECT_EQ(EndCodeText(10), "");

  FrameMemberTable[1].EndCode = {0, 0, 0, 0, 0, 1, 0};
  MemberPinI[1] = MemberPinJ[1] = 1;
  MemberPinFlagsSet(row);
  EXPECT_EQ(MemberPinI[1], 0);
  EXPECT_EQ(MemberPinJ[1], 1);
}

// DrawDim 2 and 3 are the two slots, and 0 means free: 4 takes the first, 9 the second, and 11
// finds none. A section of another shape is left alone.
TEST_F(LookupsTest, Shape91SlotsFillTheFirstFreeOfTwo) {
  const int32_t s = SectionAdd("S", 1, ShapeCode(SectionShape::Panel));
  const int32_t other = SectionAdd("T", 1, 6);
  Kind91MemberSlotSet(s, 4);
  Kind91MemberSlotSet(s, 9);
  Kind91MemberSlotSet(s, 11);  // both used: nothing changes
  Kind91MemberSlotSet(other, 5);
  const auto& dims = SectionTable[static_cast<std::size_t>(s)].DrawDim;
  EXPECT_EQ(dims[2], 4.0f);
  EXPECT_EQ(dims[3], 9.0f);
  EXPECT_EQ(SectionTable[static_cast<std::size_t>(other)].DrawDim[2], 0.0f);
}

// Ids carry the kind of element in steps of 18000, so 18001 is truss row 1 and 54002 plane load
// row 2. Members and trusses take the kind of their section. The rows returned are table rows, not
// node numbers: node 20 is row 2. A wall gives its first and fourth node, plane load 1 its first
// and third.
TEST_F(LookupsTest, ClassAndNodeRowsOfEachKindOfElement) {
  for (int n = 1; n <= 4; ++n) NodeAdd(10 * n, n, 0, 0);
  const int32_t beam = SectionAdd("G", 2);
  const int32_t brace = SectionAdd("V", 5);
  MemberAdd(1, 20, 30, beam);
  TrussAdd(2, 40, 10, brace);
  WallAdd(3, {10, 20, 30, 40});
  PlaneLoadAdd(1, 4, {40, 30, 20, 10});
  PlaneLoadAdd(2, 5, {10, 20, 30, 40});
  struct Case {
    int32_t id, kind, rowI, rowJ;
  };
  for (const Case& k : {Case{1, 2, 2, 3}, Case{18001, 5, 4, 1}, Case{36001, 6, 1, 4}, Case{54001, 7, 4, 2},
                        Case{54002, 7, -1, -1}}) {
    // The rows start at -1 so that the last case can show they were not written.
    int32_t kind = 0, rowI = -1, rowJ = -1;
    ElementSectionKind(k.id, kind, rowI, rowJ);
    EXPECT_EQ(kind, k.kind) << k.id;
    EXPECT_EQ(rowI, k.rowI) << k.id;
    EXPECT_EQ(rowJ, k.rowJ) << k.id;
  }
}

TEST_F(LookupsTest, DisplayedNodeCheckUsesTheIsolatedNodeSwitch) {
  // Element 0: last entry with isolated nodes, element 1: without them.
  DisplayedNodeList[0] = 4;
  DisplayedNodeList[1] = 3;
  DisplayedNodeList[2] = 7;
  DisplayedNodeList[3] = 8;
  DisplayedNodeList[4] = 9;
  int32_t answer = -1;
  view::DisplayItems.ShowIsolatedNodes = 1;
  view::DisplayedNodeCheck(9, answer);
  EXPECT_EQ(answer, 1);
  view::DisplayItems.ShowIsolatedNodes = 0;
  view::DisplayedNodeCheck(9, answer);
  EXPECT_EQ(answer, 0);
  view::DisplayedNodeCheck(8, answer);
  EXPECT_EQ(answer, 1);
  // Entries begin at element 2, so a last entry of 1 means an empty list, even though node 8 still
  // stands in element 3.
  DisplayedNodeList[1] = 1;
  view::DisplayedNodeCheck(8, answer);
  EXPECT_EQ(answer, 0);
}

}  // namespace
}  // namespace zelk::model
