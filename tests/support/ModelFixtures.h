#pragma once
// Model fixtures for the view tests, built through the model's own steps on
// a new model: a two-storey frame with a sloping member, a truss, a wall, an
// isolated node and a member of section class 8; and a largest-tier model.
#include <cstdint>

#include "platform/draw/DrawTarget.h"
#include "platform/draw/RecordingTarget.h"
#include "view/draw/ViewSettings.h"

namespace zelk::testsupport {

// Node numbers 1..13 and 20 (isolated, at (3, 3, 0)); ground Z 0, floors Z 3.5
// and 7, bays 6 x 6; node 13 (3, 0, 9) tops the sloping member.
// Frame members (number = row):
//   1 column 1→5 (up)      2 column 6→2 (down)   3..8 the other columns
//   9 beam 5→6, pinned at I   10 beam 7→8   11 roof diagonal 12→9 (horizontal)
//   12 sloping 9→13   13 beam 10→12 of section class 8
// Truss 51 (1→6, section class 5); wall 71 on nodes 3, 4, 7, 8.
// Sections: "C1" class 1 (comment "COL"), "G1" class 2 (comment "GIR"),
// "B8" class 8, "T1" class 5.
struct FrameFixtureIds {
  static constexpr int32_t Column = 1, ColumnDown = 2, Beam = 9, RoofDiagonal = 11, Sloping = 12,
                           Class8 = 13, FrameCount = 13;
  static constexpr int32_t TrussNo = 51, WallNo = 71, IsolatedNode = 20;
};

void FrameFixtureBuild();

// The user's display preferences (what is shown, mark scales, load display
// options, rendering, item colours and fonts, print settings) back to the
// values a freshly started process holds. The program keeps them across a
// new model and an opened file, as a user expects, so a test that changed
// them would otherwise leave its choices to every later test of the process.
void ViewPreferencesReset();

// The view as the main window starts it, drawing on `canvas` (may be null):
// the display preferences of a fresh process with their defaults set and colours, the model-only item, parallel view at
// 35 / 0 / -35, the canvas laid out at width x height twips, then the whole
// model drawn with its lists rebuilt, as after opening a file.
void ViewStart(draw::DrawTarget* canvas, double widthTwips = 15000, double heightTwips = 12000);

// The whole model drawn on the screen of `canvas` with the one label item
// `item` (the view item list holding it alone), the canvas's log cleared
// first.
void ModelDrawnWithItem(draw::RecordingTarget& canvas, view::ViewItemCode item);

// Largest tier: `nodes` nodes on a grid, `frames` frame members between
// neighbours, `walls` wall elements (5000, 17999, 2000 for the benchmark).
void LargeModelBuild(int32_t nodes, int32_t frames, int32_t walls);

}  // namespace zelk::testsupport
