#pragma once
// New places for nodes, and the question asked before two nodes come to
// stand at one place.
#include <cstdint>
#include <vector>

namespace zelk::edit {

// A node's new coordinates (row r; only those flagged change).
struct NodePlace {
  int32_t r;
  double x, y, z;
  bool wx, wy, wz;
};

// Two nodes at one place are not joined: the members on them stand apart.
// Places that bring a node to the place of another (within the tolerance
// the copies merge by) are asked about first, naming the nodes; true when
// nothing comes together or the user agrees.
bool CoincidenceAgreed(const std::vector<NodePlace>& places);

}  // namespace zelk::edit
