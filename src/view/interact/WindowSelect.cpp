/*
 * Converts the dragged rectangle into projected model coordinates and adds what lies inside it to
 * the selection, or takes it away. WindowSelect and WindowDeselect run alike: check the scale,
 * build the window, let RangePick decide between nodes and elements, collect the candidates, then
 * merge them into the list or filter them out. Neither redraws. Tables and lists mix node numbers
 * with node rows, and the window test takes rows. RubberLineDraw applies the opposite conversion,
 * from a node to the canvas.
 */
#include "view/interact/WindowSelect.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {
namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

struct Window {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // NodeScreenX and NodeScreenY are in projected units, before scale and margin, so the window
  // edges must be too. Row 0 stands for no node and, like a row past the arrays, is never inside.
  bool Holds(int32_t row) const {
    if (row <= 0 || At(row) >= NodeScreenX.size()) return false;
    const double x = NodeScreenX[At(row)], y = NodeScreenY[At(row)];
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
  }
};

// Undoes the canvas mapping: with margin 150, scale 0.5 and ProjectedMinX 1000, canvas x 400
// becomes (400 - 150) / 0.5 + 1000 = 1500. It divides by both scales, so ScaleReady must have been
// checked.
Window DragWindow() {
  Window w;
  w.x1 = (DragStartX - ViewMarginX) / ViewScaleX + ProjectedMinX;
  w.x2 = (DragEndX - ViewMarginX) / ViewScaleX + ProjectedMinX;
  w.y1 = (DragStartY - ViewMarginY) / ViewScaleY + ProjectedMinY;
  w.y2 = (DragEndY - ViewMarginY) / ViewScaleY + ProjectedMinY;
  // Ordered after the conversion, so that neither the drag direction nor the sign of a scale can
  // leave an empty window.
  if (w.x1 > w.x2) std::swap(w.x1, w.x2);
  if (w.y1 > w.y2) std::swap(w.y1, w.y2);
  return w;
}

// Gives 0 for a number out of range, which Holds then rejects.
int32_t NodeRowOf(int32_t number) {
  if (!model::UserNumberInRange(number)) return 0;
  return model::NodeIndexByNumber[At(number)];
}

// Appends the items not yet in `list` (membership by one set per call, so a
// window over the largest model stays quick), in the order given.
void AppendNew(model::ModelList& list, const std::vector<int32_t>& items) {
  if (items.empty() || list.empty()) return;
  std::vector<int32_t> entries = model::ListEntries(list);
  std::unordered_set<int32_t> present(entries.begin(), entries.end());
  for (int32_t v : items) {
    // One place of the list is not available for entries, so a list of size 5 takes four; items
    // beyond that are not added.
    if (entries.size() + 1 >= list.size()) break;
    // The set also drops repeats within the new items themselves.
    if (present.insert(v).second) entries.push_back(v);
  }
  model::ListAssign(list, entries);
}

// Items that are not selected are ignored, repeats do no harm, and what remains keeps its order.
void RemoveAll(model::ModelList& list, const std::vector<int32_t>& items) {
  if (items.empty() || list.empty()) return;
  const std::unordered_set<int32_t> gone(items.begin(), items.end());
  std::vector<int32_t> kept;
  for (int32_t v : model::ListEntries(list))
    if (!gone.count(v)) kept.push_back(v);
  model::ListAssign(list, kept);
}

// The displayed nodes inside the window, as numbers in list order.
std::vector<int32_t> NodesInside(const Window& w) {
  std::vector<int32_t> out;
  const auto& shown = model::DisplayedNodeList;
  if (shown.size() < 2) return out;
  // The list starts with two end positions, and its rows begin at index 2. Which end is used
  // decides whether isolated nodes are reached, so these have to come after the other nodes.
  const int32_t last = DisplayItems.ShowIsolatedNodes == 1 ? shown[0] : shown[1];
  for (int32_t k = 2; k <= last && At(k) < shown.size(); ++k) {
    const int32_t row = shown[At(k)];
    if (w.Holds(row)) out.push_back(model::NodeNumber[At(row)]);
  }
  return out;
}

// End nodes of the displayed frame members, trusses and walls inside the
// window (never isolated nodes), as numbers.
std::vector<int32_t> ElementEndNodesInside(const Window& w) {
  std::vector<int32_t> out;
  // The element tables give node numbers, which are turned into rows for the test but returned as
  // numbers. A node shared by several elements is returned several times, which RemoveAll
  // tolerates.
  const auto take = [&](int32_t number) {
    if (w.Holds(NodeRowOf(number))) out.push_back(number);
  };
  for (int32_t id : model::ListEntries(model::DisplayedElementList)) {
    const int32_t row = model::ElementIdRow(id);
    switch (model::ElementIdKind(id)) {
      case model::ElementKind::FrameMember:
        if (id >= 1 && At(row) < model::MemberNodeI.size() && At(row) < model::MemberNodeJ.size()) {
          take(model::MemberNodeI[At(row)]);
          take(model::MemberNodeJ[At(row)]);
        }
        break;
      case model::ElementKind::Truss:
        if (At(row) < model::TrussTable.size()) {
          take(model::TrussTable[At(row)].NodeI);
          take(model::TrussTable[At(row)].NodeJ);
        }
        break;
      case model::ElementKind::Wall:
        if (At(row) < model::WallTable.size())
          for (int c = 1; c <= 4; ++c) take(model::WallTable[At(row)].WallNode[At(c)]);
        break;
      default: break;
    }
  }
  return out;
}

// Floor loads of the current load definition whose corners 1 and 3 are inside.
std::vector<int32_t> PlaneLoadsInside(const Window& w) {
  std::vector<int32_t> out;
  // The result holds rows of PlaneLoadTable, not element ids, so during a floor-load pick
  // SelectedElementList contains such rows.
  for (int32_t row : model::ListEntries(model::PlaneLoadList)) {
    if (row <= 0 || At(row) >= model::PlaneLoadTable.size()) continue;
    const auto& p = model::PlaneLoadTable[At(row)];
    if (p.LoadDef != loads::CurrentLoadDefinition) continue;
    const int32_t a = NodeRowOf(p.PanelNode[1]), b = NodeRowOf(p.PanelNode[3]);
    if (a == 0 || b == 0) continue;
    if (w.Holds(a) && w.Holds(b)) out.push_back(row);
  }
  return out;
}

// Displayed elements of a shown class with both end nodes (a wall: corners 1
// and 4) inside.
std::vector<int32_t> ElementsInside(const Window& w) {
  std::vector<int32_t> out;
  for (int32_t id : model::ListEntries(model::DisplayedElementList)) {
    if (id <= 0) continue;
    // The nodes a and b are passed to Holds as rows. Starting from 0, an end that is not filled in
    // counts as outside.
    int32_t cls = 0, a = 0, b = 0;
    model::ElementSectionKind(id, cls, a, b);
    // The class is used as an index, so it is checked against the table before its display switch
    // is read.
    if (cls < 0 || At(cls) >= DiagramClassShown.size() || DiagramClassShown[At(cls)] == 0) continue;
    if (w.Holds(a) && w.Holds(b)) out.push_back(id);
  }
  return out;
}

// A zero scale would make DragWindow divide by zero, so both selection calls then leave the lists
// as they are.
bool ScaleReady() { return ViewScaleX != 0 && ViewScaleY != 0; }

}  // namespace

void WindowSelect() {
  if (!ScaleReady()) return;
  const Window w = DragWindow();
  const Mouse pick = RangePick();
  if (pick == Mouse::NodeRange) {
    AppendNew(model::SelectedNodeList, NodesInside(w));
  } else if (pick != Mouse::ElementRange) {
  } else if (FloorLoadRange(MemberRangeRequester)) {
    AppendNew(model::SelectedElementList, PlaneLoadsInside(w));
  } else {
    AppendNew(model::SelectedElementList, ElementsInside(w));
  }
}

void WindowDeselect() {
  if (!ScaleReady()) return;
  const Window w = DragWindow();
  const Mouse pick = RangePick();
  if (pick == Mouse::NodeRange) {
    // Candidates come from the ends of displayed elements, not from the displayed node list, so an
    // isolated node inside the window stays selected.
    RemoveAll(model::SelectedNodeList, ElementEndNodesInside(w));
  } else if (pick != Mouse::ElementRange) {
  } else if (FloorLoadRange(MemberRangeRequester)) {
    RemoveAll(model::SelectedElementList, PlaneLoadsInside(w));
  } else {
    RemoveAll(model::SelectedElementList, ElementsInside(w));
  }
}

void RubberLineDraw() {
  const auto& sel = model::SelectedNodeList;
  if (model::ListCount(sel) < 1) return;
  const int32_t row = NodeRowOf(sel[1]);
  if (row <= 0 || At(row) >= NodeScreenX.size()) return;
  // The inverse of DragWindow: projected x 1500 with minimum 1000, scale 0.5 and margin 150 lands
  // on canvas x 400. It is rounded to float before being compared with the anchor and stored in
  // it, so an unmoved node gives the same value again.
  const auto x = static_cast<float>((NodeScreenX[At(row)] - ProjectedMinX) * ViewScaleX + ViewMarginX);
  const auto y = static_cast<float>((NodeScreenY[At(row)] - ProjectedMinY) * ViewScaleY + ViewMarginY);
  if (x == RubberAnchorX && y == RubberAnchorY) return;
  // The new anchor is kept even without a canvas, and is in place before the band is toggled.
  RubberAnchorX = x;
  RubberAnchorY = y;
  if (!Canvas) return;
  // Read before RubberBandToggle, so that the mode kept is the one from before the band.
  SavedDrawMode = Canvas->DrawMode();
  RubberBandToggle();
  Canvas->SetForeColor(draw::RGB(0, 0, 0));
}

}  // namespace zelk::view
