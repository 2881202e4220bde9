// One copy of the node copy: the new place of every listed node, merged
// with an existing node within the tolerance or created with its source's
// support data and nodal loads.
#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "edit/NodeElementCopy.h"
#include "edit/FrmNodeInf.h"
#include "edit/ImageSteps.h"
#include "model/FieldMotions.h"
#include "model/InclinedNodes.h"
#include "model/RecordFields.h"
#include "model/LineTurn.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeCoordinates.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

constexpr double Tiny = 1e-10;
constexpr double ExtentMargin = 0.001;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

struct Point {
  double x = 0, y = 0, z = 0;
};

Point PositionOf(int32_t row) { return {NodeX[At(row)], NodeY[At(row)], NodeZ[At(row)]}; }

double Zeroed(double v) { return std::abs(v) < Tiny ? 0.0 : v; }

// Copy k of q - origin by a rotation or reflection rule, before the origin
// is added back.
Point Turned(const CopyPlacement& rule, const Point& q, int32_t k) {
  const double alpha = k * rule.phi;
  // The rotation turns about the line; the mirror turns the plane onto the
  // frame's X-Z plane, reflects across it and turns back.
  LinePoint f = TurnAboutFrameX(IntoLineFrame({q.x, q.y, q.z}, rule.thetaZ, rule.thetaY), alpha);
  if (rule.Mirrors()) {
    f.y = -f.y;
    f = TurnAboutFrameX(f, -alpha);
  }
  const LinePoint out = OutOfLineFrame(f, rule.thetaZ, rule.thetaY);
  return {out.x, out.y, out.z};
}

Point CopiedPosition(const CopyPlacement& rule, const Point& p, int32_t k) {
  const auto out = rule.Position(k, {p.x, p.y, p.z});
  return {out[0], out[1], out[2]};
}

// The last node row within the tolerance of q (0 when none).
int32_t MergeRow(const Point& q, double tolerance) {
  if (!(tolerance > 0)) return 0;
  const double limit = tolerance * tolerance;
  int32_t match = 0;
  const int32_t n = ModelHeader.NodeCount;
  const double* xs = NodeX.data();
  const double* ys = NodeY.data();
  const double* zs = NodeZ.data();
  for (int32_t j = 1; j <= n; ++j) {
    const double dx = xs[j] - q.x, dy = ys[j] - q.y, dz = zs[j] - q.z;
    if (dx * dx + dy * dy + dz * dz < limit) match = j;
  }
  return match;
}

// The arrays of node row r as the image of the node in row `source`, each
// as the table says it goes: a number of its own, the image's place, the
// rest as the source holds it.
void NodeRowWrite(int32_t r, int32_t number, int32_t source, const Point& q) {
  const auto row = At(r), src = At(source);
  const std::array<double, 3> place{q.x, q.y, q.z};
  std::array<std::string*, 3> texts{&NodeXText[row], &NodeYText[row], &NodeZText[row]};
  std::array<double*, 3> values{&NodeX[row], &NodeY[row], &NodeZ[row]};
  for (const char* field : NodeArrayFields) {
    const std::string_view name(field);
    switch (MotionIn(field_motions::Node, name)) {
      case Motion::Renumbered: NodeNumber[row] = number; break;
      case Motion::Place: {
        const std::size_t axis = static_cast<std::size_t>(name[4] - 'X');
        // The place as computed; its text the shortest that gives it.
        if (name.size() > 5) *texts[axis] = vb::FixedWidth(SignificantFormat(place[axis]), NodeCoordinateWidth);
        else *values[axis] = place[axis];
        break;
      }
      case Motion::Kept:
        if (name != "NodeTemperatureText") throw std::logic_error("a node's array " + std::string(name) + " is not copied");
        NodeTemperatureText[row] = NodeTemperatureText[src];
        break;
      default: throw std::logic_error("a node's array " + std::string(name) + " has no step for its motion");
    }
  }
  // The copy is its source with a new number and place: its seismic group
  // and typed weights come with it, as the table keeps them.
  NodeAttributeTable[row] = NodeAttributeTable[src];
  RecordImage(NodeAttributeTable[row], NodeAttributeFields, RecordImageWork{});
  for (auto* screen : {&view::NodeScreenX, &view::NodeScreenY, &view::NodeScreenDepth})
    if (row < screen->size()) (*screen)[row] = 0;
  NodeIndexByNumber[At(number)] = r;
}

void DisplayedExtentsWiden(const Point& q) {
  const auto widen = [](double v, double& lo, double& hi) {
    if (v < lo) lo = v - ExtentMargin;
    if (v > hi) hi = v + ExtentMargin;
  };
  widen(q.x, view::DisplayedMinX, view::DisplayedMaxX);
  widen(q.y, view::DisplayedMinY, view::DisplayedMaxY);
  widen(q.z, view::DisplayedMinZ, view::DisplayedMaxZ);
}

}  // namespace

std::array<double, 3> CopyPlacement::Position(int32_t k, const std::array<double, 3>& p) const {
  if (!Turns()) return {p[0] + k * shift[0], p[1] + k * shift[1], p[2] + k * shift[2]};
  const Point t = Turned(*this, {p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]}, k);
  return {Zeroed(t.x + origin[0]), Zeroed(t.y + origin[1]), Zeroed(t.z + origin[2])};
}

std::array<double, 3> CopyPlacement::Direction(int32_t k, const std::array<double, 3>& v) const {
  if (!Turns()) return v;
  const Point t = Turned(*this, {v[0], v[1], v[2]}, k);
  return {Zeroed(t.x), Zeroed(t.y), Zeroed(t.z)};
}

std::array<double, 3> CopyPlacement::Moment(int32_t k, const std::array<double, 3>& v) const {
  std::array<double, 3> t = Direction(k, v);
  if (Mirrors())
    for (double& c : t) c = c == 0 ? 0.0 : -c;
  return t;
}

int32_t NodesCopyStep(const CopyRequest& request, int32_t k, int32_t count, std::vector<int32_t>& copyNodeList,
                      std::vector<int32_t>& copyNodeMap) {
  // The shift, the angle and the tolerance make coordinates: a letter read as
  // 0 would copy elsewhere than asked, 1E400 would make nodes the next open
  // refuses. Full-width digits are the digits they show.
  for (const std::string& text : request.typed)
    if (NotNumberRefused(text, RealNumber, 0)) return -1;
  const double tolerance = request.tolerance;
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(copyNodeList.size()) - 1);
  std::sort(copyNodeList.begin() + 1, copyNodeList.begin() + 1 + count);

  if (!request.ruleHeld) {
    platform::MsgBox(CopyRuleNodesMessage);
    return -1;
  }
  const CopyPlacement& rule = request.rule;
  const Image image = CopyImage(rule, k);

  // Every nodal load row of each node, as the table stands before this copy
  // (the rows it adds belong to new nodes): a node's load in a definition is
  // the sum of its rows there, so the copy carries them all.
  const int32_t definitions = ModelHeader.LoadDefinitionCount;
  std::unordered_map<int32_t, std::vector<int32_t>> loadRows;
  for (int32_t l = 1; l <= std::min<int32_t>(ModelHeader.NodeLoadTotal, NodeLoadCapacity); ++l) {
    const auto& load = NodeLoadTable[At(l)];
    if (load.LoadDef >= 1 && load.LoadDef <= definitions) loadRows[load.LoadNode].push_back(l);
  }

  // The row of the i-th node to copy; 0 for none.
  const auto sourceRow = [&](int32_t i) {
    const int32_t s = copyNodeList[At(i)];
    if (!UserNumberInRange(s)) return 0;
    const int32_t source = NodeIndexByNumber[At(s)];
    return source >= 1 && source <= ModelHeader.NodeCount ? source : 0;
  };
  // Every copied node's place is one the node can keep, or the step makes
  // none (and the command is taken back).
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t source = sourceRow(i);
    if (source == 0) continue;
    const Point q = CopiedPosition(rule, PositionOf(source), k);
    if (!NodeCoordinatesHeld(q.x, q.y, q.z)) {
      platform::MsgBox(std::string(NodeCoordinatesOverflowMessage));
      return -1;
    }
  }

  int32_t created = 0;
  const auto abandon = [&](const std::string& message) {
    // The nodes already written join the model, so that the rollback finds them.
    platform::MsgBox(message);
    MaxNodeNumber += created - 1;
    ModelHeader.NodeCount += created - 1;
    return -1;
  };
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t s = copyNodeList[At(i)];
    const int32_t source = sourceRow(i);
    if (source == 0) continue;
    const Point q = CopiedPosition(rule, PositionOf(source), k);

    if (const int32_t match = MergeRow(q, tolerance); match != 0) {
      copyNodeMap[At(s)] = NodeNumber[At(match)];
      continue;
    }
    ++created;
    const int64_t number = static_cast<int64_t>(MaxNodeNumber) + created;
    if (static_cast<int64_t>(ModelHeader.NodeCount) + created > NodeLimit)
      return abandon("節点数が制限値" + vb::Str(static_cast<long>(NodeLimit)) + "を超えています。やり直して下さい。");
    if (!UserNumberInRange(number)) return abandon(NumberRangeMessage);
    copyNodeMap[At(s)] = static_cast<int32_t>(number);
    if (ModelHeader.NodeCount + created > NodeCapacity) {
      ModelHeader.NodeCount += created;
      ModelArrayRedim(1);
      ModelHeader.NodeCount -= created;
    }
    // The support acts along the image of its source's directions.
    const NodeSupport support = SupportImage(NodeSupportOf(s), image);
    if (support.axes && ModelHeader.InclinedNodeCount >= InclinedNodeBound)
      return abandon(CapacityMessage(CapacityKind::InclinedNode));
    const int32_t r = ModelHeader.NodeCount + created;
    NodeRowWrite(r, static_cast<int32_t>(number), source, q);
    NodeSupportSet(static_cast<int32_t>(number), support);

    if (const auto found = loadRows.find(s); found != loadRows.end()) {
      for (const int32_t l : found->second) {
        NodeLoadRecord copy = NodeLoadTable[At(l)];
        copy.LoadNode = static_cast<int32_t>(number);
        NodeLoadImage(copy, image);
        ++ModelHeader.NodeLoadTotal;
        ++LoadDefinitionTable[At(copy.LoadDef)].NodeLoadCount;
        if (ModelHeader.NodeLoadTotal > NodeLoadCapacity) NodeLoadTableGrow();
        NodeLoadTable[At(ModelHeader.NodeLoadTotal)] = std::move(copy);
      }
    }
    ListPush(NodeUndoList, static_cast<int32_t>(number));
    if (view::CopyDialogKind != view::CopyKind::None) DisplayedExtentsWiden(q);
  }
  return created;
}

}  // namespace zelk::edit
