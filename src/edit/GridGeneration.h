#pragma once
// The grid generation: a regular frame of nodes, beams along X and Y on
// every level and columns between the levels, added to the model in one step
// through the one node add and the one member add the dialogs share
// (edit/NodeAdd.h, edit/MemberAdd.h), numbered above the numbers in use (or
// from first numbers the request gives, with an optional number step per
// level). The grid dialog reads its entries into a request once
// (GridRequestRead in edit/FrmGridMakeS.h); a command or a test builds one
// and calls GridModelMake alone.
#include <array>
#include <cstdint>
#include <string>

namespace zelk::edit {

// The most nodes and frame members a generated grid may bring the tables to.
inline constexpr int32_t GridNodeLimit = 5000;
inline constexpr int32_t GridMemberLimit = 17999;
// The refusal for a limit: the head, the limit with its sign place, the tail.
std::string GridLimitMessage(const char* head, int32_t limit);
inline constexpr const char* GridNodeCountHead = "節点数が制限値";
inline constexpr const char* GridNodeNumberHead = "節点番号の最大値が制限値";
inline constexpr const char* GridMemberCountHead = "部材数が制限値";
inline constexpr const char* GridMemberNumberHead = "部材番号の最大値が制限値";
// A negative span count generates nothing; the user is told instead of
// seeing the dialog close on an unchanged model.
inline constexpr const char* GridNegativeSpanMessage = "スパン数には0以上の数を入力して下さい。";

// One generation's whole input.
struct GridRequest {
  std::array<int64_t, 3> spans{3, 3, 3};     // span counts along X, Y, Z
  std::array<double, 3> lengths{1, 1, 1};    // span lengths along X, Y, Z
  std::array<double, 3> origin{0, 0, 0};     // the first node's place
  // The node numbers of one level above those of the level below: the
  // level's node count when 0 or not above it.
  int64_t levelStep = 0;
  // The first node and member numbers; 0, or one not above the highest in
  // use, numbers on from the highest.
  int64_t firstNode = 0;
  int64_t firstMember = 0;
};

// Adds the grid the request describes. False, with nothing added, after a
// limit's refusal message, for a negative span count, for a grid line where
// no node can be kept, or when a point or a member is refused part way (what
// it had added taken back). A grid point where a node stands already takes
// that node, and a member on the ends of one that stands is that member. The
// caller marks the model changed after a grid.
bool GridModelMake(const GridRequest& request);

}  // namespace zelk::edit
