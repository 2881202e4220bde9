#pragma once
// Expansion of floor loads into the member and nodal loads the analysis needs:
// per floor load, the corner and planarity checks, the member chains along the
// edges, the sub-panels of a panel divided by secondary beams, and the
// distribution that fits its transfer form.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "loads/floor/FloorLoadState.h"

namespace zelk::loads {

// Installed by the application: refit and redraw the view after an expansion.
inline std::function<void()> PlaneLoadsExpandedRedraw;

// Tail of the message that names the floor loads an expansion left out in
// whole or in part (edges not covered by members, corners out of one plane,
// a division count above 4, a sub-panel the transfer form cannot carry, or an
// area symbol no unit load carries).
inline constexpr const char* PlaneLoadsLeftOutTail =
    " は部材に展開できませんでした（辺に沿う部材が揃っていない、4点が同一平面にない、"
    "荷重伝達形式で分配できない形である、または単位荷重の記号が見つかりません）。"
    "その荷重の全部または一部は解析と節点重量に含まれません。";

// Runs the model-changed step (which discards the previous expansion), expands
// every floor load in table order, marks the expansion to be discarded at the
// next change and redraws the view. The floor loads it left out in whole or in
// part are named in one message.
void PlaneLoadsExpand();

// Why the menu's expansion cannot make any load, or empty: the model has no
// floor load, no frame member for their edges, or no floor load whose area
// symbol a unit load carries (the symbols missing are named). Asked before
// anything changes: the expansion would otherwise mark the model changed and
// discard the results for nothing.
std::string PlaneLoadsExpandRefusal();

// The load-generation menu's command: refuses with PlaneLoadsExpandRefusal's
// message and no change, or expands (PlaneLoadsExpand). True when it expanded.
bool PlaneLoadsExpandCommand();

// While one lives, the edge searches below share one index of the frame
// members by node, made when it was created; a caller that searches the edges
// of many floor loads (the drawing, the range check) holds one around its loop.
// Without one, each search makes its own index. The members must not change
// while it lives.
class PlaneLoadEdgeIndexScope {
 public:
  PlaneLoadEdgeIndexScope();
  ~PlaneLoadEdgeIndexScope();
  PlaneLoadEdgeIndexScope(const PlaneLoadEdgeIndexScope&) = delete;
  PlaneLoadEdgeIndexScope& operator=(const PlaneLoadEdgeIndexScope&) = delete;

  class Index;

 private:
  std::unique_ptr<Index> index_;
  const Index* previous_ = nullptr;
};

// The member chain along each edge of floor load `row`, from the edge's start
// corner (a member running against the edge negated). failed is set to 1 when
// an edge has no complete chain of at most maxMembers members of a section kind
// 1..4; it is left as it was otherwise.
void PlaneLoadEdgeMembers(int32_t row, double a, double b, double c, int32_t& failed, EdgeMemberTable& edgeMembers,
                          int32_t maxMembers);
// The same, leaving out members that are not displayed.
void PlaneLoadEdgeMembersCheck(int32_t row, int32_t& failed, EdgeMemberTable& edgeMembers, int32_t maxMembers);

// Corners of sub-panel k of floor load `row` in global coordinates (x, y, z,
// elements 1..4; u and v zeroed). Direction 0 is the whole panel (n becomes 1),
// 1 strips side by side along x', 2 strips stacked along y'. corners receives
// 3, 4, or 0 for any other direction.
void PlaneLoadSubPanel(int32_t row, int32_t k, int32_t direction, int32_t& n, int32_t cornerCount, int32_t& corners,
                       SubPanelArray& x, SubPanelArray& y, SubPanelArray& z, SubPanelArray& u, SubPanelArray& v);

}  // namespace zelk::loads
