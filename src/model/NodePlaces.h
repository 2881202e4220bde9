#pragma once
// New places for nodes, and the question asked before two nodes come to
// stand at one place.
#include <cstdint>
#include <vector>

namespace zelk::model {

// A node's new coordinates (row r; only those flagged change).
struct NodePlace {
  int32_t r;
  double x, y, z;
  bool wx, wy, wz;
};

// A node about to be added, by its number and place.
struct NewNode {
  int32_t number;
  double x, y, z;
};

// Two nodes at one place are not joined: the members on them stand apart.
// Places that bring a node to the place of another (within the tolerance
// the copies merge by), and nodes added at another's place, are asked about
// first, naming the nodes; true when nothing comes together or the user
// agrees. On a refusal `firstNamed` (when given) receives the number of the
// first node moved or added that the question named.
bool CoincidenceAgreed(const std::vector<NodePlace>& places, const std::vector<NewNode>& added = {},
                       int32_t* firstNamed = nullptr);

}  // namespace zelk::model
