/*
 * Builds two test models in the process-wide model tables and puts the view's globals into a known
 * state for drawing them. Both builders start a new model, add nodes, then sections, then the
 * members that use the returned section rows, and close with the highest member number and the
 * model extent. A test builds its model first and then starts the view, because starting it ends
 * in a redraw of whatever the tables hold. Drawing with a single label item relies on the view
 * already being started.
 */
#include "support/ModelFixtures.h"

#include <algorithm>
#include <cmath>

#include "model/ElementTables.h"
#include "model/FixedText.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "model/PrintSettings.h"
#include "model/PropertyTables.h"
#include "support/EditModel.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testsupport {

using namespace zelk::model;

void FrameFixtureBuild() {
  EditModelStart(1);
  const double xs[2] = {0, 6}, ys[2] = {0, 6}, zs[3] = {0, 3.5, 7};
  int32_t number = 0;
  // X runs fastest, then Y, then Z, so a node's number is 1 + ix + 2·iy + 4·iz. Node 7 is ix 0, iy
  // 1, iz 1, at (0, 6, 3.5). The member list below depends on this order.
  for (double z : zs)
    for (double y : ys)
      for (double x : xs) NodeAdd(++number, x, y, z);
  NodeAdd(13, 3, 0, 9);
  NodeAdd(FrameFixtureIds::IsolatedNode, 3, 3, 0);

  const int32_t c1 = SectionAdd("C1", 1, 1);
  const int32_t g1 = SectionAdd("G1", 2, 1);
  const int32_t b8 = SectionAdd("B8", 8, 1);
  const int32_t t1 = SectionAdd("T1", 5, 2);
  SectionTable[static_cast<std::size_t>(c1)].Comment = AsciiField("COL", 30);
  SectionTable[static_cast<std::size_t>(g1)].Comment = AsciiField("GIR", 30);

  // Each row gives the start node, the end node and the section row. The position in the list plus
  // one becomes the member number, so reordering rows would break the constants in
  // FrameFixtureIds.
  const int32_t ends[13][3] = {{1, 5, c1}, {6, 2, c1},  {3, 7, c1},  {4, 8, c1},  {5, 9, c1},
                               {6, 10, c1}, {7, 11, c1}, {8, 12, c1}, {5, 6, g1},  {7, 8, g1},
                               {12, 9, g1}, {9, 13, g1}, {10, 12, b8}};
  for (int k = 0; k < 13; ++k) MemberAdd(k + 1, ends[k][0], ends[k][1], ends[k][2]);
  // The end code is written before the loop below, so the pin flags of this beam are set with the
  // pin already in place.
  FrameMemberTable[FrameFixtureIds::Beam].EndCode[1] = EndCodePin;
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) MemberPinFlagsSet(r);
  TrussAdd(FrameFixtureIds::TrussNo, 1, 6, t1);
  // Index 1 is the truss's row; its number is 51. The section's symbol is copied into the record
  // after the truss is added.
  TrussTable[1].SectionName = SectionTable[static_cast<std::size_t>(t1)].Symbol;
  WallAdd(FrameFixtureIds::WallNo, {3, 4, 7, 8});
  MaxMemberNoSet();
  ModelExtentSet();
}

void ViewPreferencesReset() {
  view::DisplayConditions = {};
  view::DisplayItems = {};
  view::NodeLoadDisplay = {};
  view::MemberLoadDisplay = {};
  view::PlaneLoadDisplay = {};
  view::RenderSettings = {};
  view::RenderMode = 0;
  view::RenderRedrawMode = 0;
  view::ItemStyleTable = {};
  view::PerspectiveFlag = 0;
  view::MemberLabelAlongMember = 0;
  output::PrintSettings = {};
}

void ModelDrawnWithItem(draw::RecordingTarget& canvas, view::ViewItemCode item) {
  // The list and the current item are set together so that they agree. The log is emptied just
  // before drawing, so it holds this drawing alone.
  view::ViewItemList = {item};
  view::ViewItem = item;
  canvas.ClearLog();
  view::ModelDraw(view::ScreenDeviceSet(canvas), 0);
}

void ViewStart(draw::DrawTarget* canvas, double widthTwips, double heightTwips) {
  // The reset comes before DisplayDefaultsSet, since it empties the records that the defaults are
  // then written to; the other order would wipe them.
  ViewPreferencesReset();
  view::Canvas = canvas;
  view::Printer = nullptr;
  view::DisplayDefaultsSet();
  view::ValueFormatBuild();
  view::ColourTableSet();
  view::ViewMode = view::ViewModeModel;
  view::ViewItem = view::ItemModel;
  view::PreviousViewItem = view::ItemModel;
  view::ViewItemList = {view::ItemModel};
  view::ViewAngleX = 35;
  view::ViewAngleY = 0;
  view::ViewAngleZ = -35;
  view::PerspectiveFlag = 0;
  view::ZoomFactor = 1;
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ViewUpdateKind = 0;
  view::ZoomRedrawKind = 0;
  view::MemberFileZoomActive = 0;
  view::MouseModesReset();
  view::MemberLabelAlongMember = 0;
  view::SavedMousePointer = 0;
  view::ViewWindow = {};
  view::CanvasLayoutApply(widthTwips, heightTwips);
  // As after opening a file: the whole model, lists rebuilt.
  view::DisplayRangeMode = view::RangeWholeModel;
  // The refit is requested after the canvas has its size and just before the redraw.
  view::ProjectionRefit = -1;
  view::ViewRedraw();
}

// The counts are upper limits: a grid too small for them yields fewer members or walls. With 5000
// nodes the passes offer 4900, 4500, 4500 and 3969 members, 17869 in all, so 17999 takes another
// 130 from the last pass.
void LargeModelBuild(int32_t nodes, int32_t frames, int32_t walls) {
  EditModelStart(1);
  // A block of storeys: 10 x 10 nodes a floor, 3 m apart, 3.5 m storeys.
  const int32_t perFloor = 100;
  for (int32_t n = 1; n <= nodes; ++n) {
    // The digits of the zero-based k are the grid position: node 235 has k = 234, so it stands at
    // (12, 9, 7).
    const int32_t k = n - 1;
    NodeAdd(n, (k % 10) * 3.0, ((k / 10) % 10) * 3.0, (k / perFloor) * 3.5);
  }
  const int32_t c1 = SectionAdd("C1", 1, 1);
  const int32_t g1 = SectionAdd("G1", 2, 1);
  int32_t made = 0;
  // Columns, then beams along X and Y, then diagonals until enough.
  for (int pass = 0; pass < 5 && made < frames; ++pass) {
    for (int32_t n = 1; n <= nodes && made < frames; ++n) {
      const int32_t k = n - 1;
      int32_t other = 0;
      if (pass == 0 && n + perFloor <= nodes) other = n + perFloor;
      if (pass == 1 && k % 10 != 9) other = n + 1;
      if (pass == 2 && (k / 10) % 10 != 9) other = n + 10;
      // The step of 111 is one floor, one row and one column up: node 1 joins node 112 at (3, 3,
      // 3.5). The next pass steps 109, one column back, so it leaves out the first column instead
      // of the last.
      if (pass == 3 && k % 10 != 9 && (k / 10) % 10 != 9 && n + perFloor + 11 <= nodes) other = n + perFloor + 11;
      if (pass == 4 && k % 10 != 0 && (k / 10) % 10 != 9 && n + perFloor + 9 <= nodes) other = n + perFloor + 9;
      // Zero means that this pass has no partner for the node. The upper test matters on a partly
      // filled top floor: with 105 nodes, node 105 would otherwise be joined to a missing 106.
      if (other == 0 || other > nodes) continue;
      ++made;
      MemberAdd(made, n, other, pass == 0 ? c1 : g1);
    }
  }
  int32_t w = 0;
  for (int32_t n = 1; n <= nodes && w < walls; ++n) {
    const int32_t k = n - 1;
    // A wall spans one bay along X and one storey, so the last column of each row and the nodes
    // without a complete storey above them are skipped.
    if (k % 10 == 9 || n + perFloor + 1 > nodes) continue;
    ++w;
    WallAdd(w, {n, n + 1, n + perFloor, n + perFloor + 1});
  }
  MaxMemberNoSet();
  ModelExtentSet();
}

}  // namespace zelk::testsupport
