#pragma once
// Moving nodes, run from a request: a group of nodes moved by one rule (a
// shift, one coordinate set, a turn about a point, a turn about a line
// through two nodes). The dialog "選択節点の移動" reads its shown tab, its
// boxes and the picked nodes into a request once (NodeMoveRequestRead in
// edit/FrmNodeMove.h) and refuses there what it cannot read as a number; a
// command or a test builds a request and calls NodesMove alone.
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

// Why a turn about a line was refused (nothing changed).
inline constexpr const char* MoveLineNodesMessage =
    "回転の基準となる線分の両端点が正しく指定されていません。";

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

}  // namespace zelk::edit
