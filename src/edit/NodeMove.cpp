/*
 * Moves a group of nodes by one rule, or one node to a crossing in plan. Both ways turn node
 * numbers into rows, work out places without touching the model, and hand them to one writer that
 * checks the whole list before it stores the first coordinate. A rigid group move also describes
 * itself as an image, which the attached records follow once the nodes are written. References to
 * the moved nodes are taken before the write and kept after it, so that order must stay.
 */
#include "edit/NodeMove.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "edit/ImageSteps.h"
#include "model/DerivedValues.h"
#include "model/HeldEdits.h"
#include "model/LineTurn.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeCoordinates.h"
#include "model/NodePlaces.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewState.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double DegreeToRadian = 0.017453292519943278;
// Serves twice: as the residue cleared after a turn, and as the difference in Y or Z up to which
// two line ends count as level.
constexpr double Tiny = 1e-10;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The cosine of 90 degrees comes out near 6e-17, not 0; without this a coordinate that belongs on
// an axis would be stored as such a residue.
double Zeroed(double v) { return std::abs(v) < Tiny ? 0.0 : v; }

// The row of node `number`; 0 when no node has it.
int32_t RowOfNumber(int64_t number) {
  // The range test must come before the lookup, which indexes the table by the number itself. Rows
  // count from 1, which leaves 0 free for "none".
  if (!UserNumberInRange(number)) return 0;
  const int32_t r = NodeIndexByNumber[At(number)];
  return r >= 1 && r <= ModelHeader.NodeCount ? r : 0;
}

// Each coordinate is held as a number and as fixed-width text, and the two must change together.
// An axis whose flag is false keeps both.
void CoordinatesWrite(int32_t r, double x, double y, double z, bool wx, bool wy, bool wz) {
  const auto row = At(r);
  if (wx) {
    NodeX[row] = x;
    NodeXText[row] = vb::FixedWidth(SignificantFormat(x), NodeCoordinateWidth);
  }
  if (wy) {
    NodeY[row] = y;
    NodeYText[row] = vb::FixedWidth(SignificantFormat(y), NodeCoordinateWidth);
  }
  if (wz) {
    NodeZ[row] = z;
    NodeZText[row] = vb::FixedWidth(SignificantFormat(z), NodeCoordinateWidth);
  }
}

// Writes the places when the nodes can keep every one of them; otherwise
// refuses (message shown) and nothing moves.
bool PlacesWrite(const std::vector<NodePlace>& places) {
  // First pass only checks, so one bad place leaves all nodes where they were. An axis that is not
  // being set is tested with its present value.
  for (const NodePlace& p : places) {
    const auto row = At(p.r);
    if (!model::NodeCoordinatesHeld(p.wx ? p.x : NodeX[row], p.wy ? p.y : NodeY[row], p.wz ? p.z : NodeZ[row])) {
      platform::MsgBox(std::string(model::NodeCoordinatesOverflowMessage));
      return false;
    }
  }
  // Asked once every place is known to fit, and still before the first write.
  if (!CoincidenceAgreed(places)) return false;
  for (const NodePlace& p : places) CoordinatesWrite(p.r, p.x, p.y, p.z, p.wx, p.wy, p.wz);
  return true;
}

// The displayed extents take in the node, without margin.
void DisplayedExtentsTake(int32_t r) {
  // Reads the stored coordinates, so it must run after they are written. The extents only widen: a
  // node moved inwards does not shrink them.
  const auto row = At(r);
  view::DisplayedMinX = std::min(view::DisplayedMinX, NodeX[row]);
  view::DisplayedMaxX = std::max(view::DisplayedMaxX, NodeX[row]);
  view::DisplayedMinY = std::min(view::DisplayedMinY, NodeY[row]);
  view::DisplayedMaxY = std::max(view::DisplayedMaxY, NodeY[row]);
  view::DisplayedMinZ = std::min(view::DisplayedMinZ, NodeZ[row]);
  view::DisplayedMaxZ = std::max(view::DisplayedMaxZ, NodeZ[row]);
}

// Plan angle of the line direction (dx, dy), turning it onto +X.
double PlanAngle(double dx, double dy, double ya, double yb) {
  // A line along Y has no slope to divide by. Pointing to -Y it gets -270 degrees, the same turn
  // as +90; pointing to +Y it gets -90; with both ends level in Y it gets 0.
  if (dx == 0) {
    if (std::abs(ya - yb) <= Tiny) return 0;
    return ya >= yb ? -4.712388980384685 : -Pi / 2;
  }
  // The arctangent knows only the slope, so the signs pick the quadrant. For (-1, 1) a is -45
  // degrees and the result -135; for (1, -1) it is -315, the same turn as +45.
  const double a = std::atan(dy / dx);
  if (dx > 0 && dy >= 0) return -a;
  if (dx < 0) return -(Pi + a);
  return -(6.28318530717958 + a);
}

double Elevation(double lxy, double dz, double za, double zb) {
  // A vertical line: 270 degrees when it points down, 90 when it points up, 0 when the ends are
  // level.
  if (lxy == 0) {
    if (std::abs(za - zb) <= Tiny) return 0;
    return za >= zb ? 4.712388980384685 : Pi / 2;
  }
  // A rise of 3 over a plan length of 4 gives about 36.87 degrees, a fall of 3 about 323.13, since
  // a negative angle is brought into the full circle.
  const double a = std::atan(dz / lxy);
  return dz >= 0 ? a : a + 6.28318530717958;
}

// The numbers the request's way reads.
std::vector<double> NumbersOfWay(const NodeMoveRequest& q) {
  // Only the chosen way's numbers are listed, so a non-finite value left in another way's field
  // does not refuse the move.
  switch (q.way) {
    case NodeMoveWay::Shift: return {q.shift.begin(), q.shift.end()};
    case NodeMoveWay::Coordinate: return {q.coordinate};
    case NodeMoveWay::TurnAboutPoint:
      return {q.centre[0], q.centre[1], q.centre[2], q.angles[0], q.angles[1], q.angles[2]};
    case NodeMoveWay::TurnAboutLine: return {q.angle};
  }
  return {};
}

// What the five fields ask for, or nothing when they cannot be used.
struct IntersectionInput {
  int32_t moved = 0, start = 0, end = 0;  // rows
  double u3 = 0, u4 = 0;
  int32_t third = 0, fourth = 0;           // rows of line 2's nodes, where used
  bool distance = false;
};

bool InputRead(const IntersectionMoveRequest& q, IntersectionInput& in, const char*& refusal) {
  refusal = MoveNodeFieldsMessage;
  in.moved = RowOfNumber(q.node);
  in.start = RowOfNumber(q.lineStart);
  in.end = RowOfNumber(q.lineEnd);
  if (in.moved == 0 || in.start == 0 || in.end == 0) return false;
  in.u3 = q.second[0];
  in.u4 = q.second[1];
  const double dx = NodeX[At(in.end)] - NodeX[At(in.start)], dy = NodeY[At(in.end)] - NodeY[At(in.start)];
  const double dz = NodeZ[At(in.end)] - NodeZ[At(in.start)];
  in.distance = in.u3 < 0 || in.u4 < 0;
  if (in.distance) {
    refusal = MoveLineLengthMessage;
    return dx * dx + dy * dy + dz * dz > 0;
  }
  if (in.u4 == 0) {
    in.third = RowOfNumber(q.secondNodes[0]);
    if (in.third == 0) return false;
  } else if (in.u3 == 0) {
    in.fourth = RowOfNumber(q.secondNodes[1]);
    if (in.fourth == 0) return false;
  } else {
    in.third = RowOfNumber(q.secondNodes[0]);
    in.fourth = RowOfNumber(q.secondNodes[1]);
    if (in.third == 0 || in.fourth == 0) return false;
  }
  refusal = MoveLineLengthMessage;
  return dx * dx + dy * dy > 0;
}

}  // namespace

bool NodesMove(const NodeMoveRequest& request) {
  OperationCancelled = 0;
  // Each refusal of the group move goes through here, so the cancelled flag and the false result
  // stay in step.
  const auto refuse = [] {
    OperationCancelled = 1;
    return false;
  };
  // A number no coordinate could come from (the dialog refuses its text
  // first, naming the box): the places it would make could not be kept.
  for (double v : NumbersOfWay(request))
    if (!std::isfinite(v)) {
      platform::MsgBox(std::string(NodeCoordinatesOverflowMessage));
      return refuse();
    }
  // A node listed twice gets two equal places, both from its old coordinates: a shift of 2 moves
  // it by 2, not 4.
  std::vector<int32_t> rows;
  for (int32_t n : request.nodes)
    if (const int32_t r = RowOfNumber(n); r != 0) rows.push_back(r);

  // Every node's new place is worked out before any node moves: a place
  // the node cannot keep refuses the whole move.
  std::vector<NodePlace> places;
  // The move as a rigid motion (the coordinate set is none): the records the
  // moved part carries follow it as its image.
  Image image;
  // Stays false for the coordinate set alone, which can change the distances between nodes and so
  // has no image to follow.
  bool rigid = false;
  const auto place = [&places](int32_t r, double x, double y, double z, bool wx = true, bool wy = true,
                               bool wz = true) { places.push_back({r, x, y, z, wx, wy, wz}); };
  switch (request.way) {
    case NodeMoveWay::Shift: {
      const double dx = request.shift[0], dy = request.shift[1], dz = request.shift[2];
      for (int32_t r : rows) place(r, NodeX[At(r)] + dx, NodeY[At(r)] + dy, NodeZ[At(r)] + dz);
      // No turn is given with a shift, because directions stay as they are.
      image.place = [dx, dy, dz](const Vec3& p) { return Vec3{p[0] + dx, p[1] + dy, p[2] + dz}; };
      rigid = true;
      break;
    }
    case NodeMoveWay::Coordinate: {
      const double v = request.coordinate;
      const NodeMoveAxis axis = request.axis;
      for (int32_t r : rows)
        place(r, v, v, v, axis == NodeMoveAxis::X, axis == NodeMoveAxis::Y, axis == NodeMoveAxis::Z);
      break;
    }
    case NodeMoveWay::TurnAboutPoint: {
      const double cx = request.centre[0], cy = request.centre[1], cz = request.centre[2];
      const double ax = request.angles[0] * DegreeToRadian;
      const double ay = request.angles[1] * DegreeToRadian;
      const double az = request.angles[2] * DegreeToRadian;
      // About X, then Y, then Z.
      const auto turn = [ax, ay, az](const Vec3& q) {
        // Each step works on the result of the one before, so the order counts. With 90 degrees on
        // all three axes, (0, 1, 0) goes to (0, 0, 1), then (1, 0, 0), then back to (0, 1, 0).
        const double y1 = std::cos(ax) * q[1] - std::sin(ax) * q[2];
        const double z1 = std::sin(ax) * q[1] + std::cos(ax) * q[2];
        const double x2 = std::cos(ay) * q[0] + std::sin(ay) * z1;
        const double z2 = -std::sin(ay) * q[0] + std::cos(ay) * z1;
        const double x3 = std::cos(az) * x2 - std::sin(az) * y1;
        const double y3 = std::sin(az) * x2 + std::cos(az) * y1;
        return Vec3{x3, y3, z2};
      };
      image.place = [turn, cx, cy, cz](const Vec3& p) {
        const Vec3 t = turn({p[0] - cx, p[1] - cy, p[2] - cz});
        return Vec3{Zeroed(cx + t[0]), Zeroed(cy + t[1]), Zeroed(cz + t[2])};
      };
      // For directions, which must not pick up the centre's offset as points do.
      image.turn = [turn](const Vec3& v) {
        const Vec3 t = turn(v);
        return Vec3{Zeroed(t[0]), Zeroed(t[1]), Zeroed(t[2])};
      };
      image.turns = rigid = true;
      for (int32_t r : rows) {
        // Taken through the image itself, so nodes and the records following them share one
        // motion.
        const Vec3 q = image.Position({NodeX[At(r)], NodeY[At(r)], NodeZ[At(r)]});
        place(r, q[0], q[1], q[2]);
      }
      break;
    }
    case NodeMoveWay::TurnAboutLine: {
      const int32_t a = RowOfNumber(request.lineStart), b = RowOfNumber(request.lineEnd);
      if (a == 0 || b == 0 || a == b) {
        platform::MsgBox(MoveLineNodesMessage);
        return refuse();
      }
      const double xa = NodeX[At(a)], ya = NodeY[At(a)], za = NodeZ[At(a)];
      // Clears noise first, because the angle functions test for exactly 0: a plan difference of
      // 1e-12 on a vertical line would otherwise decide its plan angle.
      const double dx = Zeroed(NodeX[At(b)] - xa), dy = Zeroed(NodeY[At(b)] - ya), dz = Zeroed(NodeZ[At(b)] - za);
      const double lxy = Zeroed(std::sqrt(dx * dx + dy * dy));
      const double t1 = PlanAngle(dx, dy, ya, NodeY[At(b)]);
      const double t2 = Elevation(lxy, dz, za, NodeZ[At(b)]);
      const double phi = request.angle * DegreeToRadian;
      image.turn = [t1, t2, phi](const Vec3& v) {
        const LinePoint p = TurnedAboutLine({v[0], v[1], v[2]}, t1, t2, phi);
        return Vec3{Zeroed(p.x), Zeroed(p.y), Zeroed(p.z)};
      };
      // The turn is about a line through the origin, so the start node is subtracted before it and
      // added back after.
      image.place = [t1, t2, phi, xa, ya, za](const Vec3& q) {
        const LinePoint p = TurnedAboutLine({q[0] - xa, q[1] - ya, q[2] - za}, t1, t2, phi);
        return Vec3{Zeroed(p.x + xa), Zeroed(p.y + ya), Zeroed(p.z + za)};
      };
      image.turns = rigid = true;
      for (int32_t r : rows) {
        const Vec3 q = image.Position({NodeX[At(r)], NodeY[At(r)], NodeZ[At(r)]});
        place(r, q[0], q[1], q[2]);
      }
      break;
    }
  }
  std::vector<int32_t> moved;
  for (int32_t r : rows) moved.push_back(NodeNumber[At(r)]);
  // Everything the move cannot carry is asked or refused before a node moves.
  MovedPart part(moved);
  // A coordinate set skips this question, having no image to agree to.
  if (rigid && !part.Agreed(image)) return refuse();
  const MovedReferences references(moved);
  // What the derived values' records held before the move: a motion that
  // carries them along keeps them held.
  const model::DerivedHeld held = model::DerivedValuesHeldNow();
  if (!PlacesWrite(places)) return refuse();
  if (rigid) {
    // Runs only after the places are written; a refusal above leaves before the records are
    // touched.
    part.Follow(image);
    // The files beside the data file follow the motion at the next save; the
    // design conditions' directional cases turn as the motion is held, with
    // the building's net motion.
    const model::NodeMotion motion = NodeMotionOf(image, moved);
    model::NodesMovedTell(motion);
    model::DerivedValuesMoved(held, motion);
  }
  references.Keep();
  for (int32_t r : rows) DisplayedExtentsTake(r);
  return true;
}

bool IntersectionMoveChecked(const IntersectionMoveRequest& request) {
  IntersectionInput in;
  const char* refusal = nullptr;
  if (InputRead(request, in, refusal)) return true;
  platform::MsgBox(refusal);
  return false;
}

// Reports through its result and, unlike the group move, does not itself set OperationCancelled.
bool NodeMoveToIntersection(const IntersectionMoveRequest& request) {
  IntersectionInput in;
  const char* refusal = nullptr;
  if (!InputRead(request, in, refusal)) return false;
  const double x1 = NodeX[At(in.start)], y1 = NodeY[At(in.start)], z1 = NodeZ[At(in.start)];
  const double x2 = NodeX[At(in.end)], y2 = NodeY[At(in.end)], z2 = NodeZ[At(in.end)];
  double qx = 0, qy = 0, qz = 0;
  if (in.distance) {
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1) + (z2 - z1) * (z2 - z1));
    if (in.u4 == 0) {
      // The field is negative, so t is positive: -2 on a line of length 8 gives 0.25, a quarter of
      // the way from the start. It is not clamped, so -10 gives 1.25, past the end.
      const double t = -in.u3 / length;
      qx = x1 + t * (x2 - x1), qy = y1 + t * (y2 - y1), qz = z1 + t * (z2 - z1);
    } else if (in.u3 == 0) {
      const double t = -in.u4 / length;
      qx = x2 + t * (x1 - x2), qy = y2 + t * (y1 - y2), qz = z2 + t * (z1 - z2);
    } else {
      // With one field negative and the other not 0, there is no single end to measure from.
      return false;
    }
  } else {
    double fx = 0, fy = 0, gx = 0, gy = 0;
    if (in.u4 == 0) {
      fx = NodeX[At(in.third)], fy = NodeY[At(in.third)];
      gx = fx, gy = fy + 10.0;
    } else if (in.u3 == 0) {
      gx = NodeX[At(in.fourth)], gy = NodeY[At(in.fourth)];
      fx = gx + 10.0, fy = gy;
    } else {
      fx = NodeX[At(in.third)], fy = NodeY[At(in.third)];
      gx = NodeX[At(in.fourth)], gy = NodeY[At(in.fourth)];
    }
    // A line along Y has no slope, so it is flagged and its X used directly. Exact equality holds
    // for the line made through one node, whose two X values are copies.
    const bool vertical1 = x2 - x1 == 0, vertical2 = gx - fx == 0;
    const double a1 = vertical1 ? 0 : (y2 - y1) / (x2 - x1), b1 = y1 - a1 * x1;
    const double a2 = vertical2 ? 0 : (gy - fy) / (gx - fx), b2 = fy - a2 * fx;
    if (vertical1 && !vertical2) {
      qx = x1, qy = a2 * qx + b2;
    } else if (vertical2 && !vertical1) {
      qx = fx, qy = a1 * qx + b1;
    } else if (!vertical1 && !vertical2 && a1 != a2) {
      qx = (b2 - b1) / (a1 - a2), qy = a1 * qx + b1;
    } else {
      // Parallel lines, coinciding ones included, have no single crossing.
      return false;
    }
    qz = z1 + (z2 - z1) * std::sqrt((qx - x1) * (qx - x1) + (qy - y1) * (qy - y1)) /
                  std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  }
  const MovedReferences references({NodeNumber[At(in.moved)]});
  if (!PlacesWrite({{in.moved, qx, qy, qz, true, true, true}})) return false;
  references.Keep();
  view::ViewAnglesSet();
  double sx = 0, sy = 0;
  // The screen arrays may be shorter than the row, so both sizes are tested before the new
  // position is stored.
  if (view::NodeProject(in.moved, 0, 0, 0, sx, sy) && At(in.moved) < view::NodeScreenX.size() &&
      At(in.moved) < view::NodeScreenY.size()) {
    view::NodeScreenX[At(in.moved)] = sx;
    view::NodeScreenY[At(in.moved)] = sy;
  }
  DisplayedExtentsTake(in.moved);
  return true;
}

}  // namespace zelk::edit
