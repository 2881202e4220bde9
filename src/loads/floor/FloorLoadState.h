#pragma once
// State of the floor-load expansion.
#include <array>
#include <cstdint>

namespace zelk::loads {

// 0 after the floor-load operations create expanded loads; the model-changed
// step discards the expanded loads once and marks them discarded.
inline int32_t ExpandedLoadsDiscarded = 0;

// The member chains along one floor load's edges, indexed [edge 0..4][slot
// 0..10]: slot 0 the number of members along the edge, slots 1.. the members'
// rows in FrameMemberTable from the edge's start corner, negative for a member
// that runs against the edge.
inline constexpr int32_t kEdgeMembersMax = 10;
using EdgeMemberTable = std::array<std::array<int32_t, kEdgeMembersMax + 1>, 5>;

// Corner coordinates of a sub-panel in elements 1..4; the elements after the
// last corner are scratch space of the distributions.
using SubPanelArray = std::array<double, 21>;

}  // namespace zelk::loads
