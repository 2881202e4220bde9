/*
 * Turns canvas clicks into a node selection and, once enough nodes are picked, into a new member,
 * truss, wall or floor load. NodePick finds the nearest displayed node, toggles it in
 * SelectedNodeList and, when the count fits the requester, passes the nodes to a dialog and calls
 * the matching add entry point. A successful add repaints the nodes, clears the selection and
 * offers the next number; a refused one keeps the picks. Drawing paths prepare the font first and
 * finish in DrawingTail, which releases it. Clearing stores the selection for a later restore.
 */
#include "view/interact/NodeSelection.h"

#include <cmath>
#include <optional>
#include <string>

#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {
namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Gives 0 for a number out of range, without a row or without a projected position, so callers
// need just one test before drawing.
int32_t RowOfNumber(int32_t number) {
  if (!model::UserNumberInRange(number)) return 0;
  const int32_t r = model::NodeIndexByNumber[At(number)];
  return r > 0 && At(r) < NodeScreenX.size() ? r : 0;
}

// The picks draw on the canvas the click was on; without one they only select.
using CanvasOrNone = std::optional<Device>;

void NodeDrawIn(const CanvasOrNone& dev, draw::Colour colour, int32_t number) {
  const int32_t row = RowOfNumber(number);
  if (!dev || row == 0) return;
  dev->target.SetForeColor(colour);
  NodeNumberScreenDraw(*dev, number, row);
  NodeMarkDraw(*dev, number, row);
}

void FontPrepare(const CanvasOrNone& dev) {
  if (dev) DrawFontPrepare(*dev);
}

// The end of every drawing path: user colours put back, font released, shown.
void DrawingTail(const CanvasOrNone& dev) {
  if (DisplayConditions.MemberColourMode == 3 && dev) DrawAttrReset(*dev);
  DrawFontRestore();
  if (ViewWindow.CanvasRefresh) ViewWindow.CanvasRefresh();
}

// Two nodes picked for a member or truss: I the smaller number, J the larger.
void TwoNodeElementComplete(const CanvasOrNone& dev, PointPickBy requester) {
  auto& sel = model::SelectedNodeList;
  // The swap is made in the selection itself: picks 12 and then 7 are stored as 7 and 12 before
  // the dialog receives them.
  if (sel[1] > sel[2]) std::swap(sel[1], sel[2]);
  // The band is drawn in XOR mode, so toggling it again with the same end points removes it.
  RubberBandToggle(dev);
  const PickAnswerTo dialog = requester == PointPickBy::MemberInfo ? PickAnswerTo::MemberInfo : PickAnswerTo::TrussInfo;
  PickedNodesAnswer(dialog, {sel[1], sel[2]});
  // The flag starts as cancelled and the add routine must set it to 0 to report success. An entry
  // point that is not set therefore counts as a refusal, and the picked nodes stay selected.
  model::OperationCancelled = 1;
  auto& add = requester == PointPickBy::MemberInfo ? PickEntryPoints.MemberAddCheck : PickEntryPoints.TrussAdd;
  if (add) add();
  if (model::OperationCancelled != 0) return;
  auto& shown = requester == PointPickBy::MemberInfo ? PickEntryPoints.NewMemberDraw : PickEntryPoints.NewTrussDraw;
  if (shown) shown();
  // The repaint reads the selection, so it has to come before the clear.
  NodeSelectionHighlight();
  NodeSelectionClear();
  AddedAnswer(dialog, (requester == PointPickBy::MemberInfo ? model::MaxMemberNumber : model::MaxTrussNumber) + 1);
}

void WallComplete() {
  const auto& sel = model::SelectedNodeList;
  PickedNodesAnswer(PickAnswerTo::WallInfo, {sel[1], sel[2], sel[3], sel[4]});
  model::OperationCancelled = 1;
  if (PickEntryPoints.WallAdd) PickEntryPoints.WallAdd();
  if (model::OperationCancelled != 0) return;
  if (PickEntryPoints.NewWallDraw) PickEntryPoints.NewWallDraw();
  NodeSelectionHighlight();
  NodeSelectionClear();
  AddedAnswer(PickAnswerTo::WallInfo, model::MaxWallNumber + 1);
}

// A floor load by its three or four corners. A refused add keeps the corners
// picked and offers no new number, as members and walls do.
void PlaneLoadComplete(int32_t corners) {
  const auto& sel = model::SelectedNodeList;
  PickedNodesAnswer(PickAnswerTo::FloorLoadInfo, std::vector<int32_t>(sel.begin() + 1, sel.begin() + 1 + corners));
  model::OperationCancelled = 1;
  if (PickEntryPoints.PlaneLoadAdd) PickEntryPoints.PlaneLoadAdd();
  if (model::OperationCancelled != 0) return;
  NodeSelectionHighlight();
  NodeSelectionClear();
  AddedAnswer(PickAnswerTo::FloorLoadInfo, model::MaxPlaneLoadNumber + 1);
}

}  // namespace

// Undoes the mapping from projected to canvas coordinates. With margin 10, scale 2 and projected
// minimum 5, a click at 30 gives (30 - 10) / 2 + 5 = 15. A zero scale returns false and leaves px
// and py unset by this call.
bool ClickProjected(double& px, double& py) {
  if (ViewScaleX == 0 || ViewScaleY == 0) return false;
  px = (DragStartX - ViewMarginX) / ViewScaleX + ProjectedMinX;
  py = (DragStartY - ViewMarginY) / ViewScaleY + ProjectedMinY;
  return true;
}

void RubberBandToggle(const std::optional<Device>& dev) {
  if (!dev) return;
  draw::DrawTarget& t = dev->target;
  t.SetDrawMode(draw::ModeXorPen);
  t.SetDrawStyle(draw::StyleDot);
  t.Line(RubberAnchorX, RubberAnchorY, DragEndX, DragEndY, RubberBandGreen);
  // Copy mode and solid style are put back because later drawing on the same target would
  // otherwise be XORed and dotted.
  t.SetDrawMode(draw::ModeCopyPen);
  t.SetDrawStyle(draw::StyleSolid);
}

void RubberBandToggle() { RubberBandToggle(CanvasDevice()); }

void NodePick() {
  double px = 0, py = 0;
  if (!ClickProjected(px, py)) return;
  const auto& shown = model::DisplayedNodeList;
  if (shown.size() < 2) return;
  // Element 0 is the last index including isolated nodes, element 1 the last index without them,
  // and rows start at element 2. With 5 and 3 there, indices 2 to 3 are searched, or 2 to 5 while
  // isolated nodes are shown.
  const int32_t last = DisplayItems.ShowIsolatedNodes == 1 ? shown[0] : shown[1];
  double best = 1000000.0;
  int32_t bestRow = 0;
  for (int32_t k = 2; k <= last && At(k) < shown.size(); ++k) {
    const int32_t row = shown[At(k)];
    if (row <= 0 || At(row) >= NodeScreenX.size()) continue;
    const double d = std::sqrt(std::pow(py - NodeScreenY[At(row)], 2) + std::pow(px - NodeScreenX[At(row)], 2));
    if (d < best) {
      best = d;
      bestRow = row;
    }
  }
  if (bestRow == 0 || best > PickTolerance) return;
  const int32_t picked = model::NodeNumber[At(bestRow)];
  auto& sel = model::SelectedNodeList;
  if (sel.size() < 2) return;
  const CanvasOrNone dev = CanvasDevice();
  FontPrepare(dev);
  const draw::Colour normal = ItemColour(StyleItem::Foreground);
  if (MouseMode == Mouse::NodePick) {
    if (sel[1] == picked) {
      sel[1] = 0;
      sel[0] = 0;
      NodeDrawIn(dev, normal, picked);
    } else {
      if (sel[1] != 0) NodeDrawIn(dev, normal, sel[1]);
      sel[1] = picked;
      sel[0] = 1;
      NodeDrawIn(dev, PickRed, picked);
      if (NodePickRequester == NodePickBy::NodeInfo) PickedAnswer(PickAnswerTo::NodeInfo, picked);
    }
    DrawingTail(dev);
    return;
  }
  if (MouseMode != Mouse::PointPick && MouseMode != Mouse::NodeRange && MouseMode != Mouse::CornerPick) {
    DrawingTail(dev);
    return;
  }
  if (const int32_t k = model::ListIndexOf(sel, picked); k != 0) {
    model::ListRemoveAt(sel, k);
    NodeDrawIn(dev, normal, picked);
    DrawingTail(dev);
    return;
  }
  if (!model::ListAppend(sel, picked)) {
    DrawingTail(dev);
    return;
  }
  const int32_t n = sel[0];
  if (MouseMode == Mouse::PointPick) {
    if (n == 1) {
      const int32_t row = bestRow;
      // The anchor is the node's own canvas position, not the click, so the band starts exactly at
      // the node. This is the forward form of the mapping in ClickProjected.
      RubberAnchorX = static_cast<float>((NodeScreenX[At(row)] - ProjectedMinX) * ViewScaleX + ViewMarginX);
      RubberAnchorY = static_cast<float>((NodeScreenY[At(row)] - ProjectedMinY) * ViewScaleY + ViewMarginY);
      RubberBandToggle(dev);
    }
    NodeDrawIn(dev, PointPickBlue, picked);
  } else {
    const bool reference = n == 1 && NodeRangeRequester == NodeRangeBy::NodePropertyCopy;
    NodeDrawIn(dev, reference ? ReferenceNodeOlive : PickRed, picked);
  }
  // The counts are compared for equality, so an element is completed on the pick that reaches its
  // number of nodes. A successful completion has already run DrawingTail through
  // NodeSelectionHighlight, and it runs once more below.
  if (n == 2 && LineElementEndsPick()) {
    TwoNodeElementComplete(dev, PointPickRequester);
  } else if (n == 4 && PickAskedBy(CornerPickBy::WallInfo)) {
    WallComplete();
  } else if (n == 4 && PickAskedBy(CornerPickBy::FloorLoadFourNodes)) {
    PlaneLoadComplete(4);
  } else if (n == 3 && PickAskedBy(CornerPickBy::FloorLoadThreeNodes)) {
    PlaneLoadComplete(3);
  }
  DrawingTail(dev);
}

void NodeSelectionHighlight() {
  const auto& sel = model::SelectedNodeList;
  const int32_t n = model::ListCount(sel);
  const CanvasOrNone dev = CanvasDevice();
  if (n == 0 || !dev) return;
  DrawFontPrepare(*dev);
  const bool numbersShown = DisplayItems.ShowNodeNumbers == 1 || ViewItem == ItemNodeNumbers;
  for (int32_t k = 1; k <= n && At(k) < sel.size(); ++k) {
    const int32_t number = sel[At(k)];
    if (number < 0) continue;
    const int32_t row = RowOfNumber(number);
    if (row == 0) continue;
    // With node numbers switched off, the number is drawn in the background colour to hide it, and
    // the mark is then drawn over it in the normal colour.
    dev->target.SetForeColor(ItemColour(numbersShown ? StyleItem::NodeNumbers : StyleItem::Background));
    NodeNumberScreenDraw(*dev, number, row);
    dev->target.SetForeColor(ItemColour(StyleItem::NodeNumbers));
    NodeMarkDraw(*dev, number, row);
  }
  DrawingTail(dev);
}

void NewNodeDraw() {
  // The node drawn is the one in the last row, so its coordinates and a slot in the screen arrays
  // must exist beforehand. Its projection is stored before drawing, and the displayed extents are
  // only widened.
  const int32_t row = model::ModelHeader.NodeCount;
  if (row <= 0 || At(row) >= NodeScreenX.size() || At(row) >= model::NodeX.size()) return;
  const CanvasOrNone dev = CanvasDevice();
  FontPrepare(dev);
  ViewAnglesSet();
  double x = 0, y = 0;
  NodeProject(row, 0, 0, 0, x, y);
  NodeScreenX[At(row)] = x;
  NodeScreenY[At(row)] = y;
  NodeDrawIn(dev, PickRed, model::NodeNumber[At(row)]);
  const double nx = model::NodeX[At(row)], ny = model::NodeY[At(row)], nz = model::NodeZ[At(row)];
  if (DisplayedMinX > nx) DisplayedMinX = nx;
  if (DisplayedMaxX < nx) DisplayedMaxX = nx;
  if (DisplayedMinY > ny) DisplayedMinY = ny;
  if (DisplayedMaxY < ny) DisplayedMaxY = ny;
  if (DisplayedMinZ > nz) DisplayedMinZ = nz;
  if (DisplayedMaxZ < nz) DisplayedMaxZ = nz;
  DrawingTail(dev);
}

namespace {

void SelectDisplayedFrom(int32_t first) {
  const auto& shown = model::DisplayedNodeList;
  std::vector<int32_t> numbers;
  if (shown.size() >= 2) {
    for (int32_t k = first; k <= shown[0] && At(k) < shown.size(); ++k) {
      const int32_t row = shown[At(k)];
      if (row > 0 && At(row) < model::NodeNumber.size()) numbers.push_back(model::NodeNumber[At(row)]);
    }
  }
  // One slot is the count, so a vector of size 4 keeps the first 3 numbers. Both callers rule out
  // an empty vector, for which size() - 1 would wrap to a huge value.
  if (numbers.size() + 1 > model::SelectedNodeList.size()) numbers.resize(model::SelectedNodeList.size() - 1);
  model::ListAssign(model::SelectedNodeList, numbers);
}

}  // namespace

void DisplayedNodesSelectAll() {
  if (model::SelectedNodeList.empty()) return;
  SelectDisplayedFrom(2);
}

void IsolatedNodesSelect() {
  if (model::SelectedNodeList.empty()) return;
  // Isolated nodes follow the index in element 1. With 5 and 3 in the first two elements, the
  // selection takes indices 4 and 5.
  SelectDisplayedFrom(model::DisplayedNodeList.size() >= 2 ? model::DisplayedNodeList[1] + 1 : 2);
}

void NodeSelectionClear() {
  auto& sel = model::SelectedNodeList;
  if (model::ListCount(sel) == 0) return;
  model::ListAssign(model::PreviousNodeSelection, model::ListEntries(sel));
  model::ListClear(sel);
}

void NodeSelectionRestore() {
  // With nothing saved, the selection and the view stay as they are.
  if (model::ListCount(model::PreviousNodeSelection) == 0) return;
  model::ListAssign(model::SelectedNodeList, model::ListEntries(model::PreviousNodeSelection));
  DisplayRangeMode = RangeCurrentWindow;
  ViewUpdateKind = 1;
  ViewRedraw();
}

}  // namespace zelk::view
