// Floor loads picked by a click on their representative segment, and the
// floor-load list of a display range.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "loads/floor_model.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelChanged.h"
#include "model/NodeTables.h"
#include "platform/draw/RecordingTarget.h"
#include "support/FloorPlanView.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/PlaneLoadPick.h"

namespace zelk::view {
namespace {

using draw::CallKind;
using loads::floortest::FloorFrame;
using loads::floortest::P3;
using testsupport::Entries;
using ::testing::ElementsAre;

// Plan view as in the drawing tests: model (x, y) at canvas (100 + 50x, 100 + 50y).
class FloorPick : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Scale(0, 1000, 1000, 0);
    Canvas = &canvas;
    DisplayDefaultsSet();
    testsupport::FloorPlanView(50, 100);
    PickTolerance = 1;  // a hit within 4 projected units
    PickBegin(MemberRangeBy::None);
    model::ListClear(model::SelectedElementList);
  }
  // These are globals that outlive the fixture: Canvas points at a member about to be destroyed,
  // and the range settings are changed by the FloorRange tests.
  void TearDown() override {
    Canvas = nullptr;
    MouseModesReset();
    DisplayConditions.DisplayRangeOption = 0;
    DisplayRangeMode = RangeWholeModel;
  }
  static void Project() {
    testsupport::FloorPlanProject(50, 100);
    // Set again after projecting, so that every click is judged by the same reach.
    PickTolerance = 1;
  }

  // Adds a panel with its floor load and returns the load's row. Three corners leave the fourth
  // node 0, which makes the panel a triangle. The nodes must exist before Project runs, and the
  // row is pushed to PlaneLoadList because the pick searches that list, not the whole table.
  int32_t Floor(const std::vector<P3>& corners, int32_t def = 1) {
    const auto ids = frame.Panel(corners);
    std::array<int32_t, 4> nodes{ids[0], ids[1], ids[2], corners.size() == 4 ? ids[3] : 0};
    const int32_t row = frame.FloorLoad(def, nodes, 0);
    Project();
    model::ListPush(model::PlaneLoadList, row);
    return row;
  }
  // PlaneLoadPick takes no arguments and reads the click from the drag start, in canvas units:
  // model (4, 2) becomes (300, 200). The log is emptied first, so the polygons checked afterwards
  // belong to this click alone.
  void Click(double x, double y) {
    DragStartX = static_cast<float>(100 + 50 * x);
    DragStartY = static_cast<float>(100 + 50 * y);
    canvas.ClearLog();
    PlaneLoadPick();
  }
  std::vector<int32_t> Picked() const { return Entries(model::SelectedElementList); }

  FloorFrame frame;
  draw::RecordingTarget canvas{1000, 1000};
};

TEST_F(FloorPick, TheCentreLinePicksAndAFootPastItsEndDoesNot) {
  // A parallelogram: its centre line runs from (3, 0) to (5, 4).
  model::ListClear(model::PlaneLoadList);
  const int32_t row = Floor({{0, 0, 0}, {6, 0, 0}, {8, 4, 0}, {2, 4, 0}});
  // The distance alone would allow this pick: the point is about 2.3 from the line through (3, 0)
  // and (5, 4), within the reach of 4. Its foot, however, falls at 24.2 / 20 = 1.21 of the
  // segment's length, past the end.
  Click(7.5, 3.8);  // inside, but the foot lies beyond (5, 4)
  EXPECT_TRUE(Picked().empty());
  EXPECT_TRUE(canvas.Calls().empty());
  Click(4, 2);
  EXPECT_THAT(Picked(), ElementsAre(row));
  const auto polygons = canvas.Of(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].pen.colour, draw::RGB(255, 0, 0));
  // Clicked again: out of the selection, outlined in black.
  Click(4, 2);
  EXPECT_TRUE(Picked().empty());
  ASSERT_EQ(canvas.Of(CallKind::Polygon).size(), 1u);
  EXPECT_EQ(canvas.Of(CallKind::Polygon)[0].pen.colour, draw::QBColor(0));
}

// The segment joins the middles of edges 1 and 3, so the order of the corners decides its
// direction. The rectangle starting along x gives (3, 0) to (3, 4), and starting along y gives (0,
// 2) to (6, 2). The clicks at x = 6.5 and y = 5.5 lie outside the panel and still pick it, being
// 3.5 from the segment. The triangle's segment runs from (0, 0) to (6, 2), and (3, 1) is its
// middle.
TEST_F(FloorPick, VerticalAndHorizontalSegmentsAndTheDistance) {
  struct Case {
    const char* what;
    std::vector<P3> corners;
    double x, y;
    bool picked;
  };
  const std::vector<Case> cases = {
      {"vertical segment, 3.5 off", {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}}, 6.5, 1, true},
      {"vertical segment, 4.5 off", {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}}, 7.5, 1, false},
      {"horizontal segment", {{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}}, 3, 5.5, true},
      {"triangle: first corner to the middle of the others", {{0, 0, 0}, {6, 0, 0}, {6, 4, 0}}, 3, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FloorFrame fresh;
    frame = fresh;
    // The lists are model globals, not part of the frame, so they are emptied separately;
    // otherwise a load from an earlier case could answer the click.
    model::ListClear(model::PlaneLoadList);
    model::ListClear(model::SelectedElementList);
    const int32_t row = Floor(c.corners);
    PickBegin(MemberRangeBy::None);
    Click(c.x, c.y);
    EXPECT_EQ(Picked(), c.picked ? std::vector<int32_t>{row} : std::vector<int32_t>{});
  }
}

TEST_F(FloorPick, OverlapsPickTheFirstListedAndOtherDefinitionsAreSkipped) {
  model::ListClear(model::PlaneLoadList);
  const int32_t first = Floor({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}});
  const int32_t second = frame.FloorLoad(1, {1, 2, 3, 4}, 0);
  const int32_t other = frame.FloorLoad(2, {1, 2, 3, 4}, 0);
  // All three loads cover the same four nodes, so only the list order and the definition tell them
  // apart. The load of definition 2 is passed over although it comes first, and second wins over
  // first although it was added later.
  model::ListAssign(model::PlaneLoadList, {other, second, first});
  Click(3, 2);
  EXPECT_THAT(Picked(), ElementsAre(second));
}

TEST_F(FloorPick, TheSinglePickToggles) {
  // The MemberPickBy overload starts the single pick in place of the range pick begun in SetUp.
  // Taking a load out of the selection then redraws its outline in white, where the range pick
  // uses black.
  PickBegin(MemberPickBy::None);
  model::ListClear(model::PlaneLoadList);
  const int32_t row = Floor({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}});
  Click(3, 2);
  EXPECT_THAT(Picked(), ElementsAre(row));
  Click(3, 2);
  EXPECT_TRUE(Picked().empty());
  ASSERT_EQ(canvas.Of(CallKind::Polygon).size(), 1u);
  EXPECT_EQ(canvas.Of(CallKind::Polygon)[0].pen.colour, draw::RGB(255, 255, 255));
}

class FloorRange : public FloorPick {
 protected:
  void SetUp() override {
    FloorPick::SetUp();
    model::ListClear(model::PlaneLoadList);
    // The corners stand at z = 0, 0 and 3, so a height range can hold the low ones, the high one
    // or all of them.
    triangle = Floor({{0, 0, 0}, {6, 0, 0}, {6, 4, 3}});
    outside = Floor({{20, 20, 0}, {26, 20, 0}, {26, 24, 0}, {20, 24, 0}});
    // Every member displayed, for the edge check.
    std::vector<int32_t> members;
    // Member rows count from 1, so the count itself is the last row.
    for (int32_t r = 1; r <= model::ModelHeader.FrameMemberCount; ++r) members.push_back(r);
    model::ListAssign(model::DisplayedElementList, members);
  }
  int32_t triangle = 0, outside = 0;
};

// The x and y limits hold the triangle in each case and shut out the other panel, which begins at
// 20. Option 0 wants all corners within the heights, option 1 follows the low corners at 0, option
// 2 the high one at 3, and option 3 lists nothing even when everything fits.
TEST_F(FloorRange, TheRangeOptionDecidesTheHeight) {
  DisplayRangeMode = RangeNodeNumbers;
  struct Case {
    int16_t option;
    double z1, z2;
    bool listed;
  };
  const std::vector<Case> cases = {
      {0, -1, 5, true}, {0, 2, 5, false}, {1, -1, 1, true}, {1, 2, 5, false},
      {2, 2, 5, true},  {2, -1, 1, false}, {3, -1, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "option " << c.option << " z " << c.z1 << ".." << c.z2);
    DisplayConditions.DisplayRangeOption = c.option;
    // The list is built anew from the table: the third case finds the triangle again after the
    // second has emptied the list.
    PlaneLoadRangeSelect(-1, 10, -1, 10, c.z1, c.z2);
    EXPECT_EQ(Entries(model::PlaneLoadList), c.listed ? std::vector<int32_t>{triangle} : std::vector<int32_t>{});
  }
}

TEST_F(FloorRange, TheWholeModelListsEveryFloorLoad) {
  const int32_t other = frame.FloorLoad(2, {1, 2, 3, 0}, 0);
  DisplayRangeMode = RangeWholeModel;
  // In whole-model mode the limits and the load definition do not count: the panel at x = 20 and
  // the load of definition 2 are both listed.
  PlaneLoadRangeSelect(-1, 10, -1, 10, -1, 1);
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(triangle, outside, other));
  // Narrowing keeps the old order and tests every entry.
  PlaneLoadRangeFilter(-1, 30, -1, 30, -1, 1);
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(outside));
}

TEST_F(FloorRange, TheCheckedRangeLeavesOutAPanelOffItsPlaneSilently) {
  FloorFrame fresh;
  frame = fresh;
  model::ListClear(model::PlaneLoadList);
  const int32_t flat = Floor({{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 4, 0}});
  // The fourth corner is raised to 2 while the others stay at 0. The height range -1 to 5 holds
  // both panels, so only the flatness check can drop this one.
  const int32_t bent = Floor({{10, 0, 0}, {16, 0, 0}, {16, 4, 0}, {10, 4, 2}});
  std::vector<int32_t> members;
  for (int32_t r = 1; r <= model::ModelHeader.FrameMemberCount; ++r) members.push_back(r);
  // The list made in SetUp belongs to the replaced frame, so the displayed members are listed
  // again for the edge check.
  model::ListAssign(model::DisplayedElementList, members);
  DisplayRangeMode = RangeNodeNumbers;
  testing::ScriptedHooks hooks;  // no message expected
  PlaneLoadRangeSelectChecked(-1, 30, -1, 30, -1, 5);
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(flat));
  ViewUpdateKind = 7;  // a plane view checks nothing
  PlaneLoadRangeSelectChecked(-1, 30, -1, 30, -1, 5);
  EXPECT_THAT(Entries(model::PlaneLoadList), ElementsAre(flat, bent));
  hooks.VerifyAllConsumed();
}

}  // namespace
}  // namespace zelk::view
