// Element drawing pieces: hinge-circle placement, classes by direction, the
// displayed-node test and the wall outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>


#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
using draw::CallKind;

// With the radius of 6 passed below, the oblique member from (100, 100) to (400, 500) is 500 long
// in direction (0.6, 0.8), so five radii, 30 units, end at (118, 124). Along an axis 2.5 radii are
// 15 units, hence (115, 100). The third member is only about 14.1 long, less than 30, so the
// circle goes to its midpoint.
TEST(HingeCircle, PlacedAlongTheMemberFromThePinnedEnd) {
  draw::RecordingTarget canvas(1000, 1000);
  canvas.Scale(0, 1000, 1000, 0);  // one pixel a unit, y up
  Canvas = &canvas;
  ColourTableSet();
  struct Case {
    const char* what;
    double x1, y1, x2, y2;
    double cx, cy;
  } cases[] = {
      {"oblique: five radii", 100, 100, 400, 500, 118, 124},
      {"along a canvas axis: two and a half radii", 100, 100, 300, 100, 115, 100},
      {"shorter than that: the midpoint", 100, 100, 110, 110, 105, 105},
      {"no length: at the end", 100, 100, 100, 100, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas.ClearLog();
    // The background disc needs another colour and a solid fill, so the last two checks of the
    // loop show that both settings are put back.
    canvas.SetForeColor(draw::RGB(0, 0, 255));
    canvas.SetFillStyle(1);
    // The arguments run x1, x2, y1, y2, not point by point.
    HingeCircleScreenDraw(ScreenDeviceSet(canvas), c.x1, c.x2, c.y1, c.y2, 0.000001, 6);
    const auto circles = canvas.Of(CallKind::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    for (const auto& e : circles) {
      EXPECT_NEAR((e.left + e.right) / 2.0, c.cx, 1);
      // Pixel rows count downwards while canvas y counts up, so y = 124 is expected at row 876.
      EXPECT_NEAR((e.top + e.bottom) / 2.0, 1000 - c.cy, 1);
      EXPECT_NEAR(e.right - e.left, 12, 1);
    }
    // A disc in the background colour, then the outline in the member's colour.
    EXPECT_TRUE(circles[0].filled);
    EXPECT_EQ(circles[0].pen.colour, ItemColour(StyleItem::Background));
    EXPECT_FALSE(circles[1].filled);
    EXPECT_EQ(circles[1].pen.colour, draw::RGB(0, 0, 255));
    EXPECT_EQ(canvas.FillStyle(), 1);
    EXPECT_EQ(canvas.ForeColor(), draw::RGB(0, 0, 255));
  }
  Canvas = nullptr;
}

TEST(ElementClasses, ByDirection) {
  testsupport::FrameFixtureBuild();
  // Both ends are node 3, so the member has no direction to classify. It borrows the section row
  // of member 1, which leaves the missing length as the reason for Unstyled.
  const int32_t zero = testsupport::MemberAdd(14, 3, 3, model::FrameMemberTable[1].SectionRow);
  struct Case {
    const char* what;
    int32_t id;
    StyleItem cls;
  } cases[] = {{"column", Ids::Column, StyleItem::MemberClass2},
               {"column drawn down", Ids::ColumnDown, StyleItem::MemberClass2},
               {"beam", Ids::Beam, StyleItem::MemberClass1},
               {"roof diagonal", Ids::RoofDiagonal, StyleItem::MemberClass1},
               {"sloping", Ids::Sloping, StyleItem::MemberClass3},
               {"class 8", Ids::Class8, StyleItem::MemberClass4},
               {"truss", 18001, StyleItem::TrussMembers},
               {"wall", 36001, StyleItem::WallElements},
               {"no length", zero, StyleItem::Unstyled}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t kind = 0, a = 0, b = 0;
    model::ElementSectionKind(c.id, kind, a, b);
    EXPECT_EQ(ElementClassByDirection(c.id, kind, a, b), c.cls);
  }
}

TEST(DisplayedNodes, IsolatedNodesOnlyWhenShown) {
  testsupport::FrameFixtureBuild();
  testsupport::ViewStart(nullptr);
  // DisplayedNodeRows returns table rows, so the node number has to be turned into its row first.
  const int32_t isolatedRow = model::NodeIndexByNumber[Ids::IsolatedNode];
  // Collects the rows again at each call to see the flag's current value, and counts them so that
  // a row listed twice also fails.
  const auto shown = [](int32_t row) {
    const std::vector<int32_t> rows = DisplayedNodeRows();
    return std::count(rows.begin(), rows.end(), row);
  };
  DisplayItems.ShowIsolatedNodes = 1;
  EXPECT_EQ(shown(isolatedRow), 1);
  EXPECT_EQ(shown(1), 1);
  const std::size_t withIsolated = DisplayedNodeRows().size();
  DisplayItems.ShowIsolatedNodes = 0;
  EXPECT_EQ(shown(isolatedRow), 0);
  EXPECT_EQ(shown(1), 1);
  EXPECT_EQ(DisplayedNodeRows().size(), 13u);
  EXPECT_EQ(withIsolated, 14u);
}

}  // namespace
}  // namespace zelk::view
