#pragma once
// Moving nodes, run from requests: a group of nodes moved by one rule (a
// shift, one coordinate set, a turn about a point, a turn about a line
// through two nodes), and one node moved in plan to the crossing of two
// lines, its Z interpolated along the first. The dialogs "選択節点の移動"
// and "仮想２線の交点へ節点移動" read their boxes into a request once
// (NodeMoveRequestRead, IntersectionMoveRequestRead in edit/FrmNodeMove.h);
// the first refuses there what it cannot read as a number. A command or a
// test builds a request and calls the move alone.
//
// Every node's new place is worked out before any node moves: a place a node
// cannot keep, or a node brought onto a standing one and not agreed to,
// refuses the whole move. A rigid motion (every way but the coordinate set)
// carries what the moved part holds as its image (supports, loads, springs,
// member axes, the files beside the data file, the derived values' records)
// and, when it moves the whole building, turns the design conditions'
// directional cases. Moves are not recorded for the undo.
#include <array>
#include <cstdint>
#include <vector>

namespace zelk::edit {

// Why a move was refused (nothing changed).
inline constexpr const char* MoveLineNodesMessage =
    "回転の基準となる線分の両端点が正しく指定されていません。";
inline constexpr const char* MoveNodeFieldsMessage = "節点番号が正しく指定されていません。";
inline constexpr const char* MoveLineLengthMessage = "線分１の両端点が一致しているため、移動できません。";

// The way of a move (the dialog's tabs, in their order).
enum class NodeMoveWay { Shift, Coordinate, TurnAboutPoint, TurnAboutLine };

// The coordinate a Coordinate move sets.
enum class NodeMoveAxis { X, Y, Z };

// One move's whole input. Only the fields of its way are read.
struct NodeMoveRequest {
  NodeMoveWay way = NodeMoveWay::Shift;
  std::array<double, 3> shift{};   // Shift: added to X, Y, Z
  NodeMoveAxis axis = NodeMoveAxis::X;
  double coordinate = 0;           // Coordinate: the value the axis takes
  std::array<double, 3> centre{};  // TurnAboutPoint: the point turned about
  std::array<double, 3> angles{};  // TurnAboutPoint: degrees about X, then Y, then Z
  int64_t lineStart = 0, lineEnd = 0;  // TurnAboutLine: node numbers (0 for none)
  double angle = 0;                    // TurnAboutLine: degrees about the line from start to end
  std::vector<int32_t> nodes;          // node numbers; those of no node are passed over
};

// Moves the request's nodes and widens the displayed extents to them. True
// when the move went through (OperationCancelled 0). Refused, with nothing
// changed and OperationCancelled 1: a number of the way that is not finite
// or a place a node cannot keep (NodeCoordinatesOverflowMessage), line ends
// that are not two different nodes (MoveLineNodesMessage), a node brought
// onto a standing one or a record the motion cannot carry that the user does
// not agree to.
bool NodesMove(const NodeMoveRequest& request);

// One move of a node to the crossing of two lines. Node numbers are 0 where
// the field held no whole number of up to six digits.
struct IntersectionMoveRequest {
  int64_t node = 0;                    // the node moved
  int64_t lineStart = 0, lineEnd = 0;  // line 1's end nodes
  // Line 2's two fields, as numbers and as node numbers. Both given: the
  // line through the two nodes. The second 0: the line through the first's
  // node along Y; the first 0: through the second's node along X. One
  // negative: no line 2, the node goes that distance along line 1 from its
  // start towards its end (the first field, the second 0) or from its end
  // towards its start (the second, the first 0).
  std::array<double, 2> second{};
  std::array<int64_t, 2> secondNodes{};
};

// Checks the request: the node moved and line 1's ends name nodes, line 2's
// fields name nodes where they are used as nodes, and line 1 has a length
// to divide by. False after the refusal message (MoveNodeFieldsMessage or
// MoveLineLengthMessage).
bool IntersectionMoveChecked(const IntersectionMoveRequest& request);
// Moves the request's node to the crossing in plan of line 1 and line 2
// (or to a distance along line 1), its Z interpolated along line 1, and
// widens the displayed extents to it. False, with nothing moved and nothing
// said, for parallel lines, a request IntersectionMoveChecked refuses, and
// two distances; false after the message for a place the node cannot keep
// or a standing node there that the user does not agree to.
bool NodeMoveToIntersection(const IntersectionMoveRequest& request);

}  // namespace zelk::edit
