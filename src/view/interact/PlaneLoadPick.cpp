/*
 * Finds the floor load nearest to a click and toggles it in SelectedElementList, which here holds
 * rows of PlaneLoadTable. Each listed load of the current definition is reduced to one segment
 * across its panel, and the click's perpendicular distance to that segment decides the hit. The
 * mouse mode then chooses between a single selection, also answered to the floor-load dialog, and
 * a growing range. Selection and answer work without a canvas; only the outlines need one.
 */
#include "view/interact/PlaneLoadPick.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneGeometry.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Rows start at 1. The lower bound is tested first because At would turn a negative row into a
// huge index.
bool RowValid(int32_t row) {
  return row >= 1 && row <= model::ModelHeader.PlaneLoadCount && At(row) < model::PlaneLoadTable.size();
}

// Projected position of node `number`; false when it names no projected node.
bool Projected(int32_t number, double& x, double& y) {
  if (!model::UserNumberInRange(number)) return false;
  const int32_t r = model::NodeIndexByNumber[At(number)];
  if (r < 1 || At(r) >= NodeScreenX.size() || At(r) >= NodeScreenY.size()) return false;
  x = NodeScreenX[At(r)];
  y = NodeScreenY[At(r)];
  return true;
}

// The segment a click is measured against: a triangle's first corner to the
// middle of the others; a quadrilateral's first edge's middle to its third's.
bool Segment(const model::PlaneLoadRecord& p, double& x1, double& y1, double& x2, double& y2) {
  double ax = 0, ay = 0, bx = 0, by = 0, cx = 0, cy = 0;
  if (!Projected(p.PanelNode[1], ax, ay) || !Projected(p.PanelNode[2], bx, by) ||
      !Projected(p.PanelNode[3], cx, cy))
    return false;
  // A fourth corner of 0 marks a triangle. A quadrilateral (0,0), (4,0), (4,2), (0,2) gives the
  // segment (2,0) to (2,2).
  if (p.PanelNode[4] == 0) {
    x1 = ax, y1 = ay;
    x2 = (bx + cx) / 2, y2 = (by + cy) / 2;
    return true;
  }
  double dx = 0, dy = 0;
  if (!Projected(p.PanelNode[4], dx, dy)) return false;
  x1 = (ax + bx) / 2, y1 = (ay + by) / 2;
  x2 = (cx + dx) / 2, y2 = (cy + dy) / 2;
  return true;
}

void Refresh() {
  if (ViewWindow.CanvasRefresh) ViewWindow.CanvasRefresh();
}

}  // namespace

void PlaneLoadPick() {
  if (ViewScaleX == 0 || ViewScaleY == 0) return;
  const double px = (DragStartX - ViewMarginX) / ViewScaleX + ProjectedMinX;
  const double py = (DragStartY - ViewMarginY) / ViewScaleY + ProjectedMinY;
  double best = 1000000;
  int32_t picked = 0;
  for (int32_t row : model::ListEntries(model::PlaneLoadList)) {
    if (!RowValid(row)) continue;
    const auto& p = model::PlaneLoadTable[At(row)];
    if (p.LoadDef != loads::CurrentLoadDefinition) continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!Segment(p, x1, y1, x2, y2)) continue;
    double fx = 0, fy = 0;
    if (x2 - x1 == 0) {
      fx = x1, fy = py;
    } else {
      const double m = (y2 - y1) / (x2 - x1);
      if (m == 0) {
        fx = px, fy = y1;
      } else {
        // Foot of the perpendicular from the click, where the two lines meet. For the segment
        // (0,0) to (4,4) and a click at (4,0): m = 1, a = 0, q = -1, b = 4, so the foot is (2,2).
        // The vertical and horizontal cases are split off above because m or q would divide by
        // zero.
        const double a = y1 - x1 * m, q = -1 / m, b = py - px * q;
        fx = (b - a) / (m - q);
        fy = q * fx + b;
      }
    }
    // Sorting x and y separately can unpair the end points, so it must follow the slope
    // calculation. Only the bounds are needed now: a foot outside them lies beyond the segment's
    // ends and is no hit.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (fx < x1 || fx > x2 || fy < y1 || fy > y2) continue;
    const double d = std::sqrt((py - fy) * (py - fy) + (px - fx) * (px - fx));
    // Strictly less, so of two loads equally near the earlier in the list wins.
    if (d < best) {
      best = d;
      picked = row;
    }
  }
  if (picked == 0 || best > 4 * PickTolerance) return;

  auto& sel = model::SelectedElementList;
  const std::optional<Device> dev = CanvasDevice();
  const auto outline = [&dev](draw::Colour colour, int32_t k) {
    if (!dev) return;
    dev->target.SetForeColor(colour);
    PlaneLoadHighlight(*dev, k);
  };
  if (dev) DrawFontSelect(*dev, 0);
  if (MouseMode == Mouse::ElementPick) {
    if (model::ListCount(sel) >= 1 && sel.size() > 1 && sel[1] == picked) {
      outline(draw::RGB(255, 255, 255), 1);
      model::ListClear(sel);
    } else {
      model::ListAssign(sel, {picked});
      outline(draw::RGB(255, 0, 0), 1);
      PickedAnswer(PickAnswerTo::FloorLoadInfo, model::PlaneLoadTable[At(picked)].PlaneLoadNo);
    }
  } else if (MouseMode == Mouse::ElementRange) {
    const int32_t k = model::ListIndexOf(sel, picked);
    // The outline takes the entry's position in the selection, so a removal draws before the entry
    // goes and an addition draws after the push, when the count is its position.
    if (k > 0) {
      outline(draw::QBColor(0), k);
      model::ListRemoveAt(sel, k);
    } else {
      model::ListPush(sel, picked);
      outline(draw::RGB(255, 0, 0), model::ListCount(sel));
    }
  }
  DrawFontRestore();
  Refresh();
}

void PlaneLoadSelectionRedraw() {
  if (model::ListCount(model::SelectedElementList) == 0) return;
  if (const std::optional<Device> dev = CanvasDevice()) {
    dev->target.SetForeColor(draw::QBColor(0));
    PlaneLoadHighlight(*dev, 0);
  }
  Refresh();
}

}  // namespace zelk::view
