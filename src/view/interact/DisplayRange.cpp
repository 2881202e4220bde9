/*
 * Decides which elements, nodes and floor loads are displayed and fits their projection to the
 * drawable area. DisplayRangeApply leads: it turns the range mode into a box, projects the nodes,
 * rebuilds or narrows the lists, and derives the scale and visible bounds. Element and floor-load
 * lists keep their count in entry 0. The node list keeps its last used index in entry 0, the last
 * index of the elements' end nodes in entry 1, and rows from entry 2. Elements are chosen before
 * nodes, because the end-node part is built from them.
 */
#include "view/interact/DisplayRange.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "loads/floor/FloorLoadState.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/LoadDefinitionState.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/PrintSettings.h"
#include "platform/Error.h"
#include "platform/Hooks.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {

namespace {

using model::ModelList;

// A negative index turns into a very large one, so a comparison with size() rejects it as well.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Sets `faulty` to 1 for a floor load of the current definition that repeats
// or misses a corner node (noted for one message after the picture), whose
// fourth corner is off the plane of the first three, or whose edges are not
// followed by displayed frame members; 0 otherwise. In a plane view, and for
// another definition's floor load, `faulty` is left as it was.
void PlaneLoadShapeCheck(int32_t row, int32_t& faulty) {
  if (ViewUpdateKind == 6 || ViewUpdateKind == 7 || ViewUpdateKind == 8) return;
  if (row < 1 || row > model::ModelHeader.PlaneLoadCount || At(row) >= model::PlaneLoadTable.size()) return;
  const auto& p = model::PlaneLoadTable[At(row)];
  if (p.LoadDef != loads::CurrentLoadDefinition) return;
  double a = 0, b = 0, c = 0;
  int32_t notFlat = 0;
  if (!PlaneLoadCornersCheck(row, a, b, c, notFlat)) {
    faulty = 1;
    return;
  }
  faulty = notFlat;
  // The edges are checked only once the corners are known to be flat; a faulty panel needs no
  // second reason.
  if (faulty == 0) {
    loads::EdgeMemberTable edges{};
    loads::PlaneLoadEdgeMembersCheck(row, faulty, edges, loads::kEdgeMembersMax);
  }
}

// Entries 1..count of a list (the count cut to what the list holds).
std::vector<int32_t> ListEntriesOf(const ModelList& list) {
  // On an empty list the upper bound of the clamp would be -1, below its lower one.
  if (list.empty()) return {};
  const int32_t count = std::clamp<int32_t>(list[0], 0, static_cast<int32_t>(list.size()) - 1);
  return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + count);
}

// Turns a user's node number into a row of the coordinate tables; 0 means there is no such node.
int32_t NodeRow(int32_t number) {
  return model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
}

int32_t NodeCount() { return model::ModelHeader.NodeCount; }

// The end-node rows of element `id` (two, or four for a wall); false when the
// id names no element row.
bool EndRows(int32_t id, int32_t rows[4], int& n) {
  // Cleared first, so a failed lookup leaves no corners behind. A row can still come back as 0
  // when an end names no node, and the callers that list rows or measure them skip it.
  n = 0;
  const int32_t row = model::ElementIdRow(id);
  switch (model::ElementIdKind(id)) {
    case model::ElementKind::FrameMember:
      if (row < 1 || At(row) >= model::MemberNodeI.size()) return false;
      rows[0] = NodeRow(model::MemberNodeI[At(row)]);
      rows[1] = NodeRow(model::MemberNodeJ[At(row)]);
      n = 2;
      return true;
    case model::ElementKind::Truss:
      if (row < 1 || At(row) >= model::TrussTable.size()) return false;
      rows[0] = NodeRow(model::TrussTable[At(row)].NodeI);
      rows[1] = NodeRow(model::TrussTable[At(row)].NodeJ);
      n = 2;
      return true;
    case model::ElementKind::Wall:
      if (row < 1 || At(row) >= model::WallTable.size()) return false;
      for (int c = 0; c < 4; ++c) rows[c] = NodeRow(model::WallTable[At(row)].WallNode[At(c + 1)]);
      n = 4;
      return true;
    // Floor loads are not in the element list; PlaneLoadRows finds their corners.
    case model::ElementKind::PlaneLoad:
      break;
  }
  return false;
}

// Limits are inclusive, and the tests expect the smaller value first; DisplayRangeApply orders and
// widens the box before using it.
struct Box {
  double x1, x2, y1, y2, z1, z2;
};

// Every end node inside X and Y; Z by the range-inclusion option.
bool RowsInside(const int32_t* rows, int n, const Box& b) {
  if (n == 0) return false;
  // X and Y always need all the end nodes inside; only Z depends on the option: 0 wants them all,
  // 1 the lowest, 2 the highest. A column from z = 0 to 4 and a box from 3 to 5 fails options 0
  // and 1, but passes 2 because its top at 4 lies inside. An element without rows is outside.
  double zmin = 1e300, zmax = -1e300;
  const int16_t option = DisplayConditions.DisplayRangeOption;
  for (int k = 0; k < n; ++k) {
    const auto r = At(rows[k]);
    const double x = model::NodeX[r], y = model::NodeY[r], z = model::NodeZ[r];
    if (x < b.x1 || x > b.x2 || y < b.y1 || y > b.y2) return false;
    if (option == 0 && (z < b.z1 || z > b.z2)) return false;
    zmin = std::min(zmin, z);
    zmax = std::max(zmax, z);
  }
  if (option == 1) return zmin >= b.z1 && zmin <= b.z2;
  if (option == 2) return zmax >= b.z1 && zmax <= b.z2;
  return true;
}

bool ElementInside(int32_t id, const Box& b) {
  int32_t rows[4];
  int n = 0;
  if (!EndRows(id, rows, n)) return false;
  return RowsInside(rows, n, b);
}

// A single node has no lowest or highest end, so the range-inclusion option plays no part here.
bool NodeInside(int32_t row, const Box& b) {
  const auto r = At(row);
  const double x = model::NodeX[r], y = model::NodeY[r], z = model::NodeZ[r];
  return x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2 && z >= b.z1 && z <= b.z2;
}

// Element list with a fixed upper bound: appends beyond it are dropped.
void ElementAppend(int32_t id) { model::ListAppend(model::DisplayedElementList, id); }

void ElementListRestart() {
  if (model::DisplayedElementList.empty()) return;
  // Only the count goes back to 0; the old ids stay behind it and are overwritten by later
  // appends.
  model::DisplayedElementList[0] = 0;
}

void AppendByKind(int32_t count, int32_t base, const Box& b) {
  // For the whole model with option 0 each row is listed without looking at its nodes; the other
  // options still test the box.
  const bool all = DisplayConditions.DisplayRangeOption == 0 && DisplayRangeMode == RangeWholeModel;
  for (int32_t row = 1; row <= count; ++row) {
    const int32_t id = base + row;
    if (all || ElementInside(id, b)) ElementAppend(id);
  }
}

// Marks over node rows for the end-node walk.
std::vector<uint8_t>& Seen() {
  // One buffer lives on between calls, so its marks last until SeenReset. That is needed within a
  // rebuild: the nodes added after the end nodes are checked against the marks the walk has left.
  static std::vector<uint8_t> seen;
  return seen;
}

void SeenReset() {
  auto& seen = Seen();
  // NodeRangeSelect indexes the marks by any row up to NodeCount without a test of its own, so the
  // buffer must cover at least that many.
  const std::size_t n = std::max<std::size_t>(At(std::max(model::NodeCapacity, NodeCount())) + 3,
                                              model::NodeX.size() + 1);
  seen.assign(n, 0);
}

// Writes every end node of the displayed elements, once, after `index`.
void ElementEndNodesCollect(int32_t& index) {
  auto& list = model::DisplayedNodeList;
  auto& seen = Seen();
  const int32_t count = model::ListCount(model::DisplayedElementList);
  for (int32_t k = 1; k <= count; ++k) {
    int32_t id = model::DisplayedElementList[At(k)];
    // ClippingMaskApply marks ids by a minus sign; masked elements still contribute their end
    // nodes.
    id = std::abs(id);
    int32_t rows[4];
    int n = 0;
    if (!EndRows(id, rows, n)) continue;
    for (int c = 0; c < n; ++c) {
      const int32_t r = rows[c];
      // Skips ends without a node and nodes already taken: two members meeting at a node list it
      // once.
      if (r <= 0 || At(r) >= seen.size() || seen[At(r)]) continue;
      // A full list ends the walk with `index` on the last entry written, so the counts the
      // callers store stay true.
      if (At(index + 1) >= list.size()) return;
      seen[At(r)] = 1;
      // `index` is the last used entry, not the next free one. Callers start it at 1, so the first
      // row lands in entry 2.
      list[At(++index)] = r;
    }
  }
}

// Entries 0 and 1 are both counts, so a list shorter than two cannot hold even an empty result.
bool NodeListReady() { return model::DisplayedNodeList.size() >= 2; }

// Rebuilds the end-node part and appends `others` after it.
void NodeListRebuild(const std::vector<int32_t>& others) {
  // `others` must be a copy taken beforehand, as by OtherNodes, since the walk writes over the
  // entries it came from. One of them that is now an end node is skipped, or it would be listed
  // twice.
  auto& list = model::DisplayedNodeList;
  if (!NodeListReady()) return;
  SeenReset();
  int32_t index = 1;
  ElementEndNodesCollect(index);
  list[1] = index;
  for (int32_t r : others) {
    if (At(r) < Seen().size() && Seen()[At(r)]) continue;
    if (At(index + 1) >= list.size()) break;
    list[At(++index)] = r;
  }
  list[0] = index;
}

std::vector<int32_t> OtherNodes() {
  const auto& list = model::DisplayedNodeList;
  std::vector<int32_t> out;
  if (!NodeListReady()) return out;
  const int32_t last = std::min<int32_t>(list[0], static_cast<int32_t>(list.size()) - 1);
  // The remaining nodes begin right after the end-node part, but never before entry 2, where the
  // rows start.
  for (int32_t k = std::max(list[1] + 1, 2); k <= last; ++k) out.push_back(list[At(k)]);
  return out;
}

// Row 0 counts as valid here because NodesProject fills the screen arrays from row 0.
bool RowInRange(int32_t r) { return r >= 0 && r <= NodeCount() && At(r) < NodeScreenX.size(); }

void Order(double& a, double& b) {
  if (a > b) std::swap(a, b);
}

// Reads the member list file into the displayed element list. False when it
// cannot be opened (the lists stay as they were).
bool MemberListFileRead() {
  constexpr int channel = 1;
  if (!vb::FileExistCheck(MemberListFilePath, channel)) return false;
  auto& list = model::DisplayedElementList;
  std::vector<int32_t> ids;
  bool malformed = false;
  try {
    // The file holds a comment line, a count, and then pairs of kind and number: 1 frame member, 2
    // truss, 3 wall.
    MemberListComment = vb::LineInput(channel);
    const std::string countText = vb::Trim(vb::InputNumberText(channel));
    const double count = vb::Val(countText);
    // Val gives 0 for text that is no number, so the first character is looked at too: "12"
    // passes, while "abc" is malformed rather than an empty list.
    const bool numeric = !countText.empty() &&
                         (std::isdigit(static_cast<unsigned char>(countText[0])) ||
                          countText[0] == '+' || countText[0] == '.');
    if (!numeric || !(count >= 0)) malformed = true;
    // An unsized list has capacity 0 and would take no entries, so DisplayRangeApply gives it its
    // size before reading the file.
    const int64_t capacity = list.empty() ? 0 : static_cast<int64_t>(list.size()) - 1;
    for (int64_t k = 1; !malformed && k <= static_cast<int64_t>(count); ++k) {
      // Fewer pairs than the count promised: the fault is noted, but those read so far are kept.
      if (vb::Eof(channel)) {
        malformed = true;
        break;
      }
      const double kind = vb::InputNumber(channel);
      const double number = std::fabs(vb::InputNumber(channel));
      if (kind != 1 && kind != 2 && kind != 3) {
        malformed = true;
        // Because `malformed` is part of the loop's condition, this ends the reading; the entries
        // after an unknown kind are not looked at.
        continue;
      }
      const int32_t n = number >= 1 && number <= model::MaxUserNumber
                            ? static_cast<int32_t>(std::nearbyint(number))
                            : 0;
      int32_t row = 0;
      if (n >= 1 && n <= model::MaxUserNumber) {
        row = kind == 1   ? model::MemberIndexByNumber[At(n)]
              : kind == 2 ? model::TrussIndexByNumber[At(n)]
                          : model::WallIndexByNumber[At(n)];
      }
      if (row == 0) continue;  // a member that no longer exists
      if (static_cast<int64_t>(ids.size()) >= capacity) break;
      ids.push_back(kind == 1 ? row : kind == 2 ? model::TrussId(row) : model::WallId(row));
    }
  } catch (const platform::PlatformError&) {
    // A read error ends up like a malformed file: what was read before it is still used.
    malformed = true;
  }
  vb::Discard(channel);
  // Sorting puts frame members before trusses and walls, since their ids rise by kind, and brings
  // repeats together so that unique can drop them.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (list.empty()) list.resize(ids.size() + 1, 0);
  for (std::size_t k = 0; k < ids.size(); ++k) list[k + 1] = ids[k];
  list[0] = static_cast<int32_t>(ids.size());
  // The fault is left as a text and the result stays true, because the list has been replaced by
  // whatever could be read.
  if (malformed) DisplayRangeFault = MemberListFileFaultText(MemberListFilePath);
  return true;
}

// Projects every node row 0..NodeCount.
void NodesProject() {
  const int32_t n = NodeCount();
  const std::size_t size = At(n) + 1;
  // The arrays only grow, so they may be longer than the model. That is why RowInRange compares
  // with NodeCount as well as with their size.
  if (NodeScreenX.size() < size) NodeScreenX.resize(size);
  if (NodeScreenY.size() < size) NodeScreenY.resize(size);
  if (NodeScreenDepth.size() < size) NodeScreenDepth.resize(size);
  const double ax = ViewAngleX * AngleFactor, ay = ViewAngleY * AngleFactor,
               az = ViewAngleZ * AngleFactor;
  const double sz = std::sin(az), cz = std::cos(az), sx = std::sin(ax), cx = std::cos(ax),
               sy = std::sin(ay), cy = std::cos(ay);
  // Update kinds 6 to 8 are drawn in parallel projection even when perspective is on.
  const bool parallel =
      PerspectiveFlag == 0 || ViewUpdateKind == 6 || ViewUpdateKind == 7 || ViewUpdateKind == 8;
  const double depth = std::fabs(PerspectiveDepth) < 1e-12 ? 1.0 : PerspectiveDepth;
  for (int32_t row = 0; row <= n; ++row) {
    const auto r = At(row);
    const double X = model::NodeX[r], Y = model::NodeY[r], Z = model::NodeZ[r];
    if (parallel) {
      // Turns about the vertical by az, then tilts by ax, then turns in the screen plane by ay.
      // With all angles 0 the screen shows X across and Z up with Y as depth; with ax at a right
      // angle Y points up and the depth is -Z, a view from above.
      const double a = cz * X - sz * Y;
      const double b = sz * X + cz * Y;
      NodeScreenDepth[r] = cx * b - sx * Z;
      const double c = sx * b + cx * Z;
      NodeScreenX[r] = cy * a + sy * c;
      NodeScreenY[r] = -sy * a + cy * c;
    } else {
      // The divisor grows with distance: with a depth of 20 and no shift, a node 20 behind the
      // reference plane gets w = 2 and is drawn at half size.
      double w = (sz * X + cz * Y + PerspectiveShiftY) / depth + 1.0;
      // A node at the eye plane would divide by zero; it is placed at the
      // smallest positive distance instead.
      if (std::fabs(w) < 1e-9) w = 1e-9;
      NodeScreenX[r] = (cz * X - sz * Y + PerspectiveShiftX) / w;
      NodeScreenY[r] = (Z + PerspectiveShiftZ) / w;
      // In perspective the depth array holds the divisor w, not a length as in the parallel
      // branch.
      NodeScreenDepth[r] = w;
    }
  }
}

double WindowX(double canvasX) { return CanvasUnmapX(canvasX); }
double WindowY(double canvasY) { return CanvasUnmapY(canvasY); }

// The order matters: the frame call empties the element list, trusses and walls append to it, and
// the node call reads the finished list.
void FullRebuild(const Box& b) {
  FrameRangeSelect(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
  TrussRangeSelect(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
  WallRangeSelect(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
  NodeRangeSelect(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
  PlaneLoadRangeSelect(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
}

void ProjectedExtentsTake() {
  ProjectedExtentsFind(ProjectedMaxX, ProjectedMinX, ProjectedMaxY, ProjectedMinY);
}

// Floor-load corners as node rows (three or four); false when a corner names
// no node.
bool PlaneLoadRows(int32_t row, int32_t rows[4], int& n) {
  n = 0;
  if (row < 1 || At(row) >= model::PlaneLoadTable.size()) return false;
  const auto& p = model::PlaneLoadTable[At(row)];
  for (int c = 1; c <= 4; ++c) {
    // A zero fourth corner means a triangle. Any other corner that names no node makes the load
    // unusable.
    if (c == 4 && p.PanelNode[4] == 0) break;
    const int32_t r = NodeRow(p.PanelNode[At(c)]);
    if (r == 0) return false;
    rows[n++] = r;
  }
  return n >= 3;
}

void PlaneLoadListSet(const std::vector<int32_t>& rows) {
  auto& list = model::PlaneLoadList;
  // The list grows when needed but is not cut; entry 0 alone says how many entries count.
  if (list.size() < rows.size() + 1) list.resize(rows.size() + 1, 0);
  for (std::size_t k = 0; k < rows.size(); ++k) list[k + 1] = rows[k];
  list[0] = static_cast<int32_t>(rows.size());
}

// The range test of one floor load: its corners (a triangle's third one
// twice) by the range-inclusion option; an option outside 0..2 lists none.
bool PlaneLoadInside(int32_t row, const Box& b) {
  int32_t corners[4];
  int n = 0;
  const int16_t option = DisplayConditions.DisplayRangeOption;
  if (option < 0 || option > 2) return false;
  return PlaneLoadRows(row, corners, n) && RowsInside(corners, n, b);
}

// Floor loads inside the box: from all rows, or from the current list
// (`narrow`, whatever the range mode); `checked` also leaves out the faulty
// ones. The whole model with option 0 lists every floor load unchecked.
void PlaneLoadsChoose(const Box& b, bool narrow, bool checked) {
  std::vector<int32_t> candidates;
  if (narrow) {
    // Taken as a copy, because PlaneLoadListSet writes the result over the same list.
    candidates = ListEntriesOf(model::PlaneLoadList);
  } else {
    for (int32_t row = 1; row <= model::ModelHeader.PlaneLoadCount; ++row) candidates.push_back(row);
  }
  const bool whole = !narrow && DisplayConditions.DisplayRangeOption == 0 && DisplayRangeMode == RangeWholeModel;
  std::optional<loads::PlaneLoadEdgeIndexScope> edgeIndex;
  // The index is set up only when edges will be checked, and lives until this function returns, so
  // it spans the whole loop.
  if (checked && !whole) edgeIndex.emplace();
  std::vector<int32_t> rows;
  for (int32_t row : candidates) {
    if (!whole) {
      if (!PlaneLoadInside(row, b)) continue;
      if (checked) {
        int32_t faulty = 0;
        PlaneLoadShapeCheck(row, faulty);
        if (faulty != 0) continue;
      }
    }
    rows.push_back(row);
  }
  PlaneLoadListSet(rows);
}

}  // namespace

std::string MemberListFileFaultText(const std::string& path) {
  return "部材ファイルの内容が正しくありません。\n" + path;
}

// Must come first of the three element calls, since it restarts the list that the other two
// extend. Frame member ids are their plain rows, hence the base 0.
void FrameRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2) {
  ElementListRestart();
  AppendByKind(model::ModelHeader.FrameMemberCount, 0, Box{x1, x2, y1, y2, z1, z2});
}

void TrussRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2) {
  AppendByKind(model::ModelHeader.TrussCount, model::TrussIdBase, Box{x1, x2, y1, y2, z1, z2});
}

void WallRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2) {
  AppendByKind(model::ModelHeader.WallCount, model::WallIdBase, Box{x1, x2, y1, y2, z1, z2});
}

void ElementRangeFilter(double x1, double x2, double y1, double y2, double z1, double z2) {
  auto& list = model::DisplayedElementList;
  const Box b{x1, x2, y1, y2, z1, z2};
  const int32_t count = model::ListCount(list);
  int32_t kept = 0;
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t id = list[At(k)];
    // `kept` never runs ahead of `k`, so writing in place cannot destroy an id not yet read. The
    // id goes back with its sign, so a mask survives the filter.
    if (ElementInside(std::abs(id), b)) list[At(++kept)] = id;
  }
  for (int32_t k = kept + 1; k <= count; ++k) list[At(k)] = 0;
  if (!list.empty()) list[0] = kept;
}

// The end nodes of the displayed elements are listed even when they lie outside the box, which can
// happen with range-inclusion options 1 and 2. The box decides only over the remaining nodes.
void NodeRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2) {
  auto& list = model::DisplayedNodeList;
  if (!NodeListReady()) return;
  const Box b{x1, x2, y1, y2, z1, z2};
  SeenReset();
  int32_t index = 1;
  ElementEndNodesCollect(index);
  list[1] = index;
  auto& seen = Seen();
  for (int32_t row = 1; row <= NodeCount(); ++row) {
    if (seen[At(row)] || !NodeInside(row, b)) continue;
    if (At(index + 1) >= list.size()) break;
    list[At(++index)] = row;
  }
  list[0] = index;
}

// Narrows the nodes that belong to no displayed element and builds the end-node part anew, so the
// elements have to be filtered before this call. Masked rows, being negative, drop out.
void NodeRangeFilter(double x1, double x2, double y1, double y2, double z1, double z2) {
  const Box b{x1, x2, y1, y2, z1, z2};
  std::vector<int32_t> kept;
  for (int32_t r : OtherNodes())
    if (r >= 0 && r <= NodeCount() && NodeInside(r, b)) kept.push_back(r);
  NodeListRebuild(kept);
}

// Tests the projected position instead of the model coordinates, so NodesProject must have run for
// the current angles.
void NodeWindowFilter(double x1, double x2, double y1, double y2) {
  std::vector<int32_t> kept;
  for (int32_t r : OtherNodes()) {
    if (!RowInRange(r)) continue;
    const double x = NodeScreenX[At(r)], y = NodeScreenY[At(r)];
    if (x >= x1 && x <= x2 && y >= y1 && y <= y2) kept.push_back(r);
  }
  NodeListRebuild(kept);
}

void ElementEndNodesOnly() {
  auto& list = model::DisplayedNodeList;
  if (!NodeListReady()) return;
  SeenReset();
  int32_t index = 1;
  ElementEndNodesCollect(index);
  list[1] = index;
  // Equal counts in entries 0 and 1 say that no other nodes follow.
  list[0] = index;
}

void PendingDeletionsHide() {
  auto& nodes = model::DisplayedNodeList;
  if (model::ListCount(model::PendingNodeDeletions) > 0 && NodeListReady()) {
    // The deletion list holds user numbers and the display list holds rows, so the numbers are
    // first turned into marks by row.
    std::vector<uint8_t> pending(At(NodeCount()) + 1, 0);
    for (int32_t number : ListEntriesOf(model::PendingNodeDeletions)) {
      const int32_t r = NodeRow(number);
      if (r > 0 && r <= NodeCount()) pending[At(r)] = 1;
    }
    const int32_t last = std::min<int32_t>(nodes[0], static_cast<int32_t>(nodes.size()) - 1);
    int32_t write = 1, endPart = nodes[1];
    // The old end of the end-node part is kept apart, since `endPart` shrinks during the loop.
    // From [6, 4, a, b, c, d, e] with b pending the result is [5, 3, a, c, d, e, 0]: b lay in the
    // first part, so both counts fall by one.
    const int32_t endLast = nodes[1];
    for (int32_t k = 2; k <= last; ++k) {
      const int32_t r = nodes[At(k)];
      const bool hide = r > 0 && r <= NodeCount() && pending[At(r)];
      if (hide) {
        if (k <= endLast) --endPart;
        continue;
      }
      nodes[At(++write)] = r;
    }
    for (int32_t k = write + 1; k <= last; ++k) nodes[At(k)] = 0;
    // With no rows listed the loop has written nothing, and the two counts are left as they are.
    if (last >= 2) {
      nodes[1] = endPart;
      nodes[0] = write;
    }
  }
  // The floor loads on pending nodes go with the nodes when the deletion
  // runs; until then they are not shown either.
  if (model::ListCount(model::PendingNodeDeletions) > 0) {
    // Floor loads name their corners by user number, as the deletion list does, so the two are
    // compared without going through rows.
    std::vector<int32_t> pendingNodes = ListEntriesOf(model::PendingNodeDeletions);
    std::sort(pendingNodes.begin(), pendingNodes.end());
    const auto onPending = [&](int32_t row) {
      if (row < 1 || At(row) >= model::PlaneLoadTable.size()) return false;
      const auto& p = model::PlaneLoadTable[At(row)];
      for (int c = 1; c <= 4; ++c)
        if (p.PanelNode[At(c)] != 0 && std::binary_search(pendingNodes.begin(), pendingNodes.end(), p.PanelNode[At(c)]))
          return true;
      return false;
    };
    std::vector<int32_t> kept;
    for (int32_t row : ListEntriesOf(model::PlaneLoadList))
      if (!onPending(row)) kept.push_back(row);
    PlaneLoadListSet(kept);
  }
  if (model::ListCount(model::PendingElementDeletions) > 0) {
    const auto pendingIds = ListEntriesOf(model::PendingElementDeletions);
    // The deletion list need not be in order, but the binary search needs it to be.
    std::vector<int32_t> sorted = pendingIds;
    std::sort(sorted.begin(), sorted.end());
    auto& list = model::DisplayedElementList;
    const int32_t count = model::ListCount(list);
    int32_t kept = 0;
    for (int32_t k = 1; k <= count; ++k) {
      const int32_t id = list[At(k)];
      if (std::binary_search(sorted.begin(), sorted.end(), id)) continue;
      list[At(++kept)] = id;
    }
    for (int32_t k = kept + 1; k <= count; ++k) list[At(k)] = 0;
    if (!list.empty()) list[0] = kept;
  }
}

void ProjectedExtentsFind(double& maxX, double& minX, double& maxY, double& minY) {
  // Starts with the bounds the wrong way round so that any node replaces them. If none is measured
  // they come back like that, minimum 1e6 and maximum -1e6.
  minX = minY = 1e6;
  maxX = maxY = -1e6;
  const auto& list = model::DisplayedNodeList;
  if (!NodeListReady()) return;
  // Nodes outside the end-node part count only if isolated nodes are shown, and never for a member
  // file.
  const bool others = DisplayRangeMode != RangeMemberFile && DisplayItems.ShowIsolatedNodes == 1;
  const int32_t last = std::min<int32_t>(others ? list[0] : list[1],
                                         static_cast<int32_t>(list.size()) - 1);
  for (int32_t k = 2; k <= last; ++k) {
    // Masked nodes are measured too, so masking does not change the fit.
    const int32_t r = std::abs(list[At(k)]);
    if (!RowInRange(r)) continue;
    const double x = NodeScreenX[At(r)], y = NodeScreenY[At(r)];
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
}

void DisplayedExtentsFind(double& x1, double& x2, double& y1, double& y2, double& z1, double& z2) {
  x1 = y1 = z1 = 1e6;
  x2 = y2 = z2 = -1e6;
  const auto& list = model::DisplayedNodeList;
  if (NodeListReady()) {
    // The end nodes of the displayed elements: walk the elements themselves,
    // so that a list read from a file counts before the node list is rebuilt.
    const int32_t count = model::ListCount(model::DisplayedElementList);
    for (int32_t k = 1; k <= count; ++k) {
      int32_t rows[4];
      int n = 0;
      if (!EndRows(std::abs(model::DisplayedElementList[At(k)]), rows, n)) continue;
      for (int c = 0; c < n; ++c) {
        const auto r = At(rows[c]);
        if (rows[c] <= 0) continue;
        x1 = std::min(x1, model::NodeX[r]);
        x2 = std::max(x2, model::NodeX[r]);
        y1 = std::min(y1, model::NodeY[r]);
        y2 = std::max(y2, model::NodeY[r]);
        z1 = std::min(z1, model::NodeZ[r]);
        z2 = std::max(z2, model::NodeZ[r]);
      }
    }
  }
  (void)list;
  // With no element measured the bounds are still 1e6 and -1e6; ordering turns them into a box
  // from -1e6 to 1e6, wide enough to shut out nothing of ordinary size.
  Order(x1, x2);
  Order(y1, y2);
  Order(z1, z2);
  // The small margin keeps nodes lying exactly on the limit inside despite rounding: 0..6 becomes
  // -0.001..6.001.
  x1 -= 0.001;
  x2 += 0.001;
  y1 -= 0.001;
  y2 += 0.001;
  z1 -= 0.001;
  z2 += 0.001;
}

void ClippingMaskApply() {
  // Masks by sign rather than removing: rows and ids not in the output lists become negative in
  // place. Counts and order stay, and ClippingMaskClear can undo it all by taking absolute values.
  if (DisplayConditions.DiagramSelectedOnly == 0) return;
  auto& nodes = model::DisplayedNodeList;
  if (NodeListReady()) {
    std::vector<uint8_t> keep(At(NodeCount()) + 1, 0);
    for (int32_t number : ListEntriesOf(model::OutputNodeList)) {
      const int32_t r = NodeRow(number);
      if (r > 0 && r <= NodeCount()) keep[At(r)] = 1;
    }
    const int32_t last = std::min<int32_t>(nodes[0], static_cast<int32_t>(nodes.size()) - 1);
    for (int32_t k = 2; k <= last; ++k) {
      const int32_t r = nodes[At(k)];
      // Entries already negative are passed over, so applying the mask twice does not turn them
      // back.
      if (r > 0 && !(r <= NodeCount() && keep[At(r)])) nodes[At(k)] = -r;
    }
  }
  std::vector<int32_t> out = ListEntriesOf(model::OutputElementList);
  std::sort(out.begin(), out.end());
  auto& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t id = list[At(k)];
    if (id > 0 && !std::binary_search(out.begin(), out.end(), id)) list[At(k)] = -id;
  }
}

// Does not ask for the DiagramSelectedOnly option, so a mask set before the option was switched
// off is removed too.
void ClippingMaskClear() {
  auto& nodes = model::DisplayedNodeList;
  if (NodeListReady()) {
    const int32_t last = std::min<int32_t>(nodes[0], static_cast<int32_t>(nodes.size()) - 1);
    for (int32_t k = 2; k <= last; ++k) nodes[At(k)] = std::abs(nodes[At(k)]);
  }
  auto& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  for (int32_t k = 1; k <= count; ++k) list[At(k)] = std::abs(list[At(k)]);
}

void PlaneLoadRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2) {
  PlaneLoadsChoose(Box{x1, x2, y1, y2, z1, z2}, false, false);
}

void PlaneLoadRangeFilter(double x1, double x2, double y1, double y2, double z1, double z2) {
  // `narrow` starts from the loads now listed, so one dropped earlier cannot come back through
  // this call.
  PlaneLoadsChoose(Box{x1, x2, y1, y2, z1, z2}, true, false);
}

void PlaneLoadRangeSelectChecked(double x1, double x2, double y1, double y2, double z1, double z2) {
  PlaneLoadsChoose(Box{x1, x2, y1, y2, z1, z2}, false, true);
}

void DisplayRangeApply() {
  auto& nodes = model::DisplayedNodeList;
  if (NodeCount() <= 0) {
    if (!nodes.empty()) nodes[0] = 0;
    return;
  }
  // First use: the lists get their full size here, since the appends that follow do not go past
  // it. The extra entry is for the count in front.
  if (!NodeListReady()) nodes.assign(At(std::max(model::NodeListCapacity, NodeCount() + 2)) + 1, 0);
  if (model::DisplayedElementList.empty())
    model::DisplayedElementList.assign(At(std::max(model::ElementListCapacity, 1)) + 1, 0);

  // Starts as the whole model. A slab mode replaces the limits of its own axis alone, and a mode
  // without a case keeps all six.
  Box b{model::ModelMinX, model::ModelMaxX, model::ModelMinY,
        model::ModelMaxY, model::ModelMinZ, model::ModelMaxZ};
  const auto displayed = [] {
    return Box{DisplayedMinX, DisplayedMaxX, DisplayedMinY, DisplayedMaxY, DisplayedMinZ, DisplayedMaxZ};
  };
  auto& zr = ZoomRange;
  const int32_t mode = DisplayRangeMode;
  bool listRead = false;
  switch (mode) {
    case RangeWholeModel:
      break;
    case RangeNodeNumbers: {
      int32_t n1 = zr.RangeNode1, n2 = zr.RangeNode2;
      // Open ends: a first number of 0 or less starts at 1, and a second of 0 or past the maximum
      // goes to the maximum. The two nodes then span the box as opposite corners, and the ordering
      // further down sorts each axis.
      if (n1 <= 0) n1 = 1;
      if (n2 == 0 || n2 > model::MaxNodeNumber) n2 = model::MaxNodeNumber;
      if (n1 > n2) std::swap(n1, n2);
      const auto r1 = At(NodeRow(n1)), r2 = At(NodeRow(n2));
      b = Box{model::NodeX[r1], model::NodeX[r2], model::NodeY[r1],
              model::NodeY[r2], model::NodeZ[r1], model::NodeZ[r2]};
      break;
    }
    case RangeCurrentWindow:
      // A full fit goes back to the range stored in ZoomRange; otherwise the bounds of the last
      // display are used again.
      b = ViewUpdateKind == UpdateFullFit
              ? Box{zr.RangeMinX, zr.RangeMaxX, zr.RangeMinY, zr.RangeMaxY, zr.RangeMinZ, zr.RangeMaxZ}
              : displayed();
      break;
    case RangeSlabX:
      b.x1 = SlabRange.RangeSlabMin;
      b.x2 = SlabRange.RangeSlabMax;
      break;
    case RangeSlabY:
      b.y1 = SlabRange.RangeSlabMin;
      b.y2 = SlabRange.RangeSlabMax;
      break;
    case RangeSlabZ:
      b.z1 = SlabRange.RangeSlabMin;
      b.z2 = SlabRange.RangeSlabMax;
      break;
    case RangeWindowXY:
    case RangeWindowXZ:
    case RangeWindowYZ: {
      b = displayed();
      // The dragged rectangle gives two axes of the box in model coordinates; the third keeps the
      // displayed bounds.
      const double h1 = WindowX(DragStartX), h2 = WindowX(DragEndX);
      const double v1 = WindowY(DragStartY), v2 = WindowY(DragEndY);
      const int32_t prev = PreviousRangePlane;
      // Two plane windows in succession share one axis, and on it the earlier window wins. After
      // an XZ window with X 0..10, an XY window takes only Y from the drag and X stays 0..10.
      const bool keepX = (mode == RangeWindowXY && prev == RangeWindowXZ) || (mode == RangeWindowXZ && prev == RangeWindowXY);
      const bool keepY = (mode == RangeWindowXY && prev == RangeWindowYZ) || (mode == RangeWindowYZ && prev == RangeWindowXY);
      const bool keepZ = (mode == RangeWindowXZ && prev == RangeWindowYZ) || (mode == RangeWindowYZ && prev == RangeWindowXZ);
      if (mode == RangeWindowXY) {
        b.x1 = h1, b.x2 = h2, b.y1 = v1, b.y2 = v2;
      } else if (mode == RangeWindowXZ) {
        b.x1 = h1, b.x2 = h2, b.z1 = v1, b.z2 = v2;
      } else {
        b.y1 = h1, b.y2 = h2, b.z1 = v1, b.z2 = v2;
      }
      if (keepX) b.x1 = zr.RangeMinX, b.x2 = zr.RangeMaxX;
      if (keepY) b.y1 = zr.RangeMinY, b.y2 = zr.RangeMaxY;
      if (keepZ) b.z1 = zr.RangeMinZ, b.z2 = zr.RangeMaxZ;
      // Kept in order, so a later window or box range reads minimum and maximum.
      Order(b.x1, b.x2);
      Order(b.y1, b.y2);
      Order(b.z1, b.z2);
      zr.RangeMinX = b.x1, zr.RangeMaxX = b.x2;
      zr.RangeMinY = b.y1, zr.RangeMaxY = b.y2;
      zr.RangeMinZ = b.z1, zr.RangeMaxZ = b.z2;
      break;
    }
    case RangeShownNow:
      b = displayed();
      break;
    case RangeMemberFile:
      b = displayed();
      if (MemberListFileRead()) {
        listRead = true;
        ProjectionRefit = 1;
        // Measured from the elements just read, before the node list is rebuilt to match them in
        // the next call.
        DisplayedExtentsFind(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
        ElementEndNodesOnly();
      }
      break;
    default:
      break;
  }

  // The counter decides whether the lists are rebuilt further down: -1 becomes 0 and leads to a
  // rebuild, while 0 becomes 1 and keeps them. A caller wanting new lists therefore sets -1.
  if (mode != RangeMemberFile && (ZoomRedrawKind == 0 || ZoomRedrawKind == 1)) ++ProjectionRefit;

  Order(b.x1, b.x2);
  Order(b.y1, b.y2);
  Order(b.z1, b.z2);
  // Widened like the displayed extents, so that nodes on the limit pass the inclusive tests.
  b.x1 -= 0.001, b.x2 += 0.001;
  b.y1 -= 0.001, b.y2 += 0.001;
  b.z1 -= 0.001, b.z2 += 0.001;

  // Has to come before the branches below: the window test and the extents read these screen
  // positions.
  NodesProject();

  if (mode >= RangeWholeModel && mode <= RangeShownNow) {
    const bool anyList =
        model::ListCount(model::DisplayedElementList) > 0 || (NodeListReady() && nodes[0] > 0);
    if (ZoomRedrawKind == 2) {
      // Zoom kind 2 cuts by what is seen: an element stays only if all its ends are projected
      // inside the dragged rectangle, whatever their depth.
      double wx1 = WindowX(DragStartX), wx2 = WindowX(DragEndX);
      double wy1 = WindowY(DragStartY), wy2 = WindowY(DragEndY);
      Order(wx1, wx2);
      Order(wy1, wy2);
      auto& list = model::DisplayedElementList;
      const int32_t count = model::ListCount(list);
      int32_t kept = 0;
      for (int32_t k = 1; k <= count; ++k) {
        const int32_t id = list[At(k)];
        int32_t rows[4];
        int n = 0;
        if (!EndRows(std::abs(id), rows, n)) continue;
        bool inside = true;
        for (int c = 0; c < n && inside; ++c) {
          const auto r = At(rows[c]);
          inside = RowInRange(rows[c]) && NodeScreenX[r] >= wx1 && NodeScreenX[r] <= wx2 &&
                   NodeScreenY[r] >= wy1 && NodeScreenY[r] <= wy2;
        }
        if (inside) list[At(++kept)] = id;
      }
      for (int32_t k = kept + 1; k <= count; ++k) list[At(k)] = 0;
      list[0] = kept;
      // Runs after the element list has been cut, because it rebuilds the end nodes from it.
      NodeWindowFilter(wx1, wx2, wy1, wy2);
      ProjectedExtentsTake();
      // The narrowed elements give a new model box, which is stored as the zoom range and then
      // used for the floor loads.
      DisplayedExtentsFind(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
      zr.RangeMinX = b.x1, zr.RangeMaxX = b.x2;
      zr.RangeMinY = b.y1, zr.RangeMaxY = b.y2;
      zr.RangeMinZ = b.z1, zr.RangeMaxZ = b.z2;
      PlaneLoadRangeFilter(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
    } else if (mode == RangeWholeModel && ProjectionRefit == 0 && MemberFileZoomActive == 0) {
      FullRebuild(b);
      ProjectedExtentsTake();
    } else if (anyList && mode == RangeCurrentWindow && ProjectionRefit != 0) {
      // The lists hold what the window shows, so only their extents are taken again.
      ProjectedExtentsTake();
    } else if ((mode == RangeWindowXY || mode == RangeWindowXZ || mode == RangeWindowYZ) &&
               PreviousRangePlane == RangeCurrentWindow) {
      if (!(ProjectionRefit != 0 || MemberFileZoomActive != 0 || ZoomRedrawKind == 1)) {
        // Coming from the current window, the lists are narrowed and not rebuilt, so whatever an
        // earlier range left out stays out. Elements go first, as the node part depends on them.
        ElementRangeFilter(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
        NodeRangeFilter(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
        PlaneLoadRangeFilter(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
      }
      ProjectedExtentsTake();
    } else {
      // A refit or an active member-file zoom must keep its lists; a rebuild would bring back what
      // they leave out.
      if (!(ProjectionRefit != 0 || MemberFileZoomActive != 0)) FullRebuild(b);
      ProjectedExtentsTake();
    }
  } else if (mode == RangeMemberFile) {
    // The file names elements only, so floor loads are found by the box around them, and those
    // with faulty corners or edges are left out.
    if (listRead) PlaneLoadRangeSelectChecked(b.x1, b.x2, b.y1, b.y2, b.z1, b.z2);
    ProjectedExtentsTake();
  }

  // Comes after the extents were taken, so hiding something pending does not shift or rescale the
  // picture.
  PendingDeletionsHide();

  if (ViewMode > ViewModePrinterOffset && output::PrintSettings.PrintConsiderMinimum == 1) {
    // The angles must be set before the single point is projected. The model's minimum corner can
    // only extend the lower bounds, so the print then starts no further in than that corner.
    ViewAnglesSet();
    double x = model::ModelMinX, y = model::ModelMinY, z = model::ModelMinZ, px = 0, py = 0;
    if (PointProject(x, y, z, 0, 0, 0, px, py)) {
      ProjectedMinX = std::min(ProjectedMinX, px);
      ProjectedMinY = std::min(ProjectedMinY, py);
    }
  }

  // Taken before the fit, which pads the projected bounds; printing gets the bare extents.
  PrintOriginX = ProjectedMinX;
  PrintExtentMaxX = ProjectedMaxX;
  PrintOriginY = ProjectedMinY;
  PrintExtentMaxY = ProjectedMaxY;

  // Fit. A fixed scale of 0 or below cannot be used: it counts as automatic.
  const bool fixed = DisplayConditions.DisplayScaleMode == 1 &&
                     DisplayConditions.DisplayScaleValue > 0;
  const double fixedScale = DisplayConditions.DisplayScaleValue;
  const double spanX = std::fabs(ProjectedMaxX - ProjectedMinX);
  const double spanY = std::fabs(ProjectedMaxY - ProjectedMinY);
  // -1 marks a direction without extent, for which no scale can be worked out; the four branches
  // below go by these signs.
  const double sx = spanX < 1e-8 ? -1 : DrawableWidth / spanX;
  const double sy = spanY < 1e-8 ? -1 : DrawableHeight / spanY;
  constexpr double divisor = 60;
  if (sx > 0 && sy > 0) {
    if (!fixed) {
      // The smaller scale wins and the other direction is padded equally on both sides. For an
      // area of 1000 by 800 and spans of 10 and 4, sx = 100 and sy = 200: the scale is 100, d = 4
      // * 100 / 100 / 2 = 2, and the Y span of 8 fills the 800.
      if (sx >= sy) {
        FitScale = sy;
        const double d = (ProjectedMaxX - ProjectedMinX) * (sx - sy) / sy / 2;
        ProjectedMinX -= d;
        ProjectedMaxX += d;
      } else {
        FitScale = sx;
        const double d = (ProjectedMaxY - ProjectedMinY) * (sy - sx) / sx / 2;
        ProjectedMinY -= d;
        ProjectedMaxY += d;
      }
      PickTolerance = std::fabs(ProjectedMaxY - ProjectedMinY) / divisor;
    } else {
      FitScale = fixedScale;
      // A fixed scale larger than the fitting one makes the padding negative and cuts the bounds
      // to the part that fits: sx = 100, scale 200 and span 10 give -2.5 on each side, leaving 5.
      const double dx = (ProjectedMaxX - ProjectedMinX) * (sx - FitScale) / FitScale / 2;
      ProjectedMinX -= dx;
      ProjectedMaxX += dx;
      PickTolerance = std::fabs(ProjectedMaxY - ProjectedMinY) / divisor;
      const double dy = (ProjectedMaxY - ProjectedMinY) * (sy - FitScale) / FitScale / 2;
      ProjectedMinY -= dy;
      ProjectedMaxY += dy;
      // The smaller of the tolerances before and after the Y padding, so a small fixed scale does
      // not make picking coarser.
      PickTolerance = std::min(PickTolerance, std::fabs(ProjectedMaxY - ProjectedMinY) / divisor);
    }
  } else if (sx < 0 && sy > 0) {
    FitScale = fixed ? fixedScale : sy;
    // A vertical line has no width of its own, so the bounds open by half the drawable width to
    // each side and it stands in the middle.
    const double d = DrawableWidth / (2 * FitScale);
    ProjectedMinX -= d;
    ProjectedMaxX += d;
    PickTolerance = std::fabs(ProjectedMaxY - ProjectedMinY) / divisor;
  } else if (sx > 0 && sy < 0) {
    FitScale = fixed ? fixedScale : sx;
    const double d = DrawableHeight / (2 * FitScale);
    ProjectedMinY -= d;
    ProjectedMaxY += d;
    PickTolerance = std::fabs(ProjectedMaxX - ProjectedMinX) / divisor;
  } else {
    // A single point fits any scale; 1 is used unless a fixed one is set.
    FitScale = fixed ? fixedScale : 1.0;
    const double dx = DrawableWidth / (2 * FitScale), dy = DrawableHeight / (2 * FitScale);
    ProjectedMinX -= dx;
    ProjectedMaxX += dx;
    ProjectedMinY -= dy;
    ProjectedMaxY += dy;
    PickTolerance = 60;
  }

  // An automatic scale is written back rounded to two decimals, 123.456 as 123.46, while FitScale
  // keeps its full precision. A fixed value is left as it was entered.
  if (!fixed) DisplayConditions.DisplayScaleValue = vb::Val(model::FormatRight(FitScale, "###0.00"));

  // Follows the zoom: a MarkBaseSize of 40 leaves the tolerance as it is, and 20 halves it.
  PickTolerance *= MarkBaseSize / 40.0;

  if (RenderMode == 1 && FitScale > 100) {
    // Shrinks the picture by a share that grows with the scale and stops at 0.2: a FitScale of 200
    // gives r = 0.1 and becomes 180. The margins take half the freed space on each side, which
    // keeps the picture centred.
    const double r = std::min(0.05 * FitScale / 100, 0.2);
    FitScale = (1 - r) * FitScale;
    ViewMarginX = 150 + DrawableWidth * r / 2;
    ViewMarginY = 90 + DrawableHeight * r / 2;
  } else {
    ViewMarginX = 150;
    ViewMarginY = 90;
  }

  ViewScaleX = ViewScaleY = FitScale;
  // Canvas units back to projected ones: less the margin, over the scale, plus the minimum. Centre
  // 1000, width 2000, margin 150, scale 100 and minimum 0 give -1.5 to 18.5. This needs the final
  // scale and margins, so it follows the shrinking above.
  VisibleMinX = (ViewCentreX - ViewWidth / 2 - ViewMarginX) / ViewScaleX + ProjectedMinX;
  VisibleMaxX = (ViewCentreX + ViewWidth / 2 - ViewMarginX) / ViewScaleX + ProjectedMinX;
  VisibleMinY = (ViewCentreY - ViewHeight / 2 - ViewMarginY) / ViewScaleY + ProjectedMinY;
  VisibleMaxY = (ViewCentreY + ViewHeight / 2 - ViewMarginY) / ViewScaleY + ProjectedMinY;

  // In these three kinds only the bounds across the viewed plane are replaced; the other two axes
  // keep theirs for later ranges.
  if (ViewUpdateKind == 6) {
    DisplayedMinZ = b.z1, DisplayedMaxZ = b.z2;
  } else if (ViewUpdateKind == 7) {
    DisplayedMinY = b.y1, DisplayedMaxY = b.y2;
  } else if (ViewUpdateKind == 8) {
    DisplayedMinX = b.x1, DisplayedMaxX = b.x2;
  } else if (mode != 20 || listRead) {
    // In mode 20 this is reached only after a list was read, so a file that cannot be opened
    // leaves the displayed bounds alone.
    DisplayedMinX = b.x1, DisplayedMaxX = b.x2;
    DisplayedMinY = b.y1, DisplayedMaxY = b.y2;
    DisplayedMinZ = b.z1, DisplayedMaxZ = b.z2;
  }
}

void ModelExtentsFollow(bool grown) {
  using model::ModelMinX, model::ModelMaxX, model::ModelMinY, model::ModelMaxY, model::ModelMinZ,
      model::ModelMaxZ;
  auto& range = ZoomRange;
  range.RangeMinX = ModelMinX;
  range.RangeMaxX = ModelMaxX;
  range.RangeMinY = ModelMinY;
  range.RangeMaxY = ModelMaxY;
  range.RangeMinZ = ModelMinZ;
  range.RangeMaxZ = ModelMaxZ;
  // A model that has grown may reach beyond the window in force, so the view returns to the whole
  // model; the -1 makes the next range pass rebuild the lists.
  if (DisplayRangeMode == RangeCurrentWindow && grown) {
    ProjectionRefit = -1;
    MemberFileZoomActive = 0;
    ZoomFactor = 1;
    ZoomRedrawKind = 0;
    ViewUpdateKind = UpdateFullFit;
    DisplayRangeMode = RangeWholeModel;
    platform::DoEvents();
  }
  // A length cut to one decimal: the integer part of ten times it, over ten.
  const auto cutToTenth = [](double v) { return vb::Int(10 * v) / 10; };
  const double height = ModelMaxZ - ModelMinZ;
  const double dx = ModelMaxX - ModelMinX, dy = ModelMaxY - ModelMinY;
  // The eye distance is 1.6 times the diagonal of the plan: 30 by 40 gives 50 * 1.6 = 80.
  const double depth = cutToTenth(std::sqrt(dy * dy + dx * dx) * 1.6);
  PerspectiveDepth = PerspectiveDepthUsed = depth;
  PerspectiveShiftX = PerspectiveShiftXUsed = 0;
  PerspectiveShiftY = PerspectiveShiftYUsed = 0;
  // Set only while the shift is practically 0, so a height already chosen survives a change of the
  // model. For a model 12.37 high it is -0.5 * 12.3 = -6.15.
  if (std::fabs(PerspectiveShiftZ) < 0.00001) PerspectiveShiftZ = PerspectiveShiftZUsed = -0.5 * cutToTenth(height);
}

void DisplayedNodeCheck(int32_t number, int32_t& answer) {
  answer = 0;
  const auto& list = model::DisplayedNodeList;
  if (list.size() < 2) return;
  // Isolated nodes lie behind the end-node part, so entry 1 as the limit leaves them out when they
  // are not shown. The value is compared with the entries as stored, so masked ones, being
  // negative, do not match a positive value.
  const int32_t n = DisplayItems.ShowIsolatedNodes == 1 ? list[0] : list[1];
  const int32_t last = std::min<int32_t>(n, static_cast<int32_t>(list.size()) - 1);
  for (int32_t k = 2; k <= last; ++k)
    if (list[static_cast<std::size_t>(k)] == number) {
      answer = 1;
      return;
    }
}

std::vector<int32_t> DisplayedNodeRows() {
  std::vector<int32_t> rows;
  const auto& list = model::DisplayedNodeList;
  if (list.size() < 2) return rows;
  const int32_t last = std::min<int32_t>(DisplayItems.ShowIsolatedNodes == 1 ? list[0] : list[1],
                                         static_cast<int32_t>(list.size()) - 1);
  for (int32_t k = 2; k <= last; ++k) {
    const int32_t r = list[At(k)];
    // Leaves out masked rows and any row that has no projected position yet.
    if (r > 0 && At(r) < NodeScreenX.size()) rows.push_back(r);
  }
  return rows;
}

}  // namespace zelk::view
