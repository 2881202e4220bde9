#include "loads/floor/PlaneLoadExpand.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "loads/UnitLoadValue.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/FloorDistribution.h"
#include "loads/floor/PlaneGeometry.h"
#include "model/DerivedValues.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "platform/Busy.h"

namespace zelk::loads {

using model::ModelHeader;

namespace {

constexpr double kChainTolerance = 0.0174533;
constexpr double kPlaneAngleTolerance = 0.0349066;
constexpr double kPlaneCosineTolerance = 1e-6;

std::size_t Ix(int32_t i) { return static_cast<std::size_t>(i); }

}  // namespace

// The frame members at each node number, in ascending rows, made once per
// expansion so that following a chain does not scan every member per step.
class PlaneLoadEdgeIndexScope::Index {
 public:
  Index() {
    const int32_t count = std::min<int32_t>(
        {ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1,
         static_cast<int32_t>(model::MemberNodeI.size()) - 1, static_cast<int32_t>(model::MemberNodeJ.size()) - 1,
         static_cast<int32_t>(model::MemberGeometryTable.size()) - 1});
    count_ = std::max(count, 0);
    start_.assign(Ix(model::MaxUserNumber) + 2, 0);
    auto each = [&](auto&& f) {
      for (int32_t j = 1; j <= count_; ++j) {
        const int32_t ni = model::MemberNodeI[Ix(j)];
        const int32_t nj = model::MemberNodeJ[Ix(j)];
        if (Valid(ni)) f(ni, j);
        if (Valid(nj) && nj != ni) f(nj, j);
      }
    };
    each([&](int32_t node, int32_t) { ++start_[Ix(node) + 1]; });
    for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
    rows_.assign(Ix(start_.back()), 0);
    std::vector<int32_t> fill(start_.begin(), start_.end() - 1);
    each([&](int32_t node, int32_t j) { rows_[Ix(fill[Ix(node)]++)] = j; });
  }

  template <class F>
  void ForEachAt(int32_t node, F&& f) const {
    if (!Valid(node)) return;
    for (int32_t p = start_[Ix(node)]; p < start_[Ix(node) + 1]; ++p)
      if (f(rows_[Ix(p)])) return;
  }

 private:
  static bool Valid(int32_t node) { return node >= 1 && node <= model::MaxUserNumber; }
  int32_t count_ = 0;
  std::vector<int32_t> start_;
  std::vector<int32_t> rows_;
};

namespace {

using MemberNodeIndex = PlaneLoadEdgeIndexScope::Index;

// The index of the scope alive, if any.
const MemberNodeIndex* RunningIndex = nullptr;

// The index to search with: the scope's, or one made for this search.
template <class F>
void WithIndex(F&& f) {
  if (RunningIndex != nullptr) {
    f(*RunningIndex);
    return;
  }
  const MemberNodeIndex index;
  f(index);
}

bool Listed(const model::ModelList& list, int32_t id) {
  const int32_t n = std::min<int32_t>(model::ListCount(list), static_cast<int32_t>(list.size()) - 1);
  for (int32_t i = 1; i <= n; ++i)
    if (list[Ix(i)] == id) return true;
  return false;
}

int32_t SectionKindOf(int32_t member) {
  const int32_t s = model::FrameMemberTable[Ix(member)].SectionRow;
  if (s < 1 || s >= static_cast<int32_t>(model::SectionTable.size())) return 0;
  return model::SectionTable[Ix(s)].Kind;
}

void EdgeSearch(int32_t row, int32_t& failed, EdgeMemberTable& em, int32_t maxMembers, bool displayedOnly,
                const MemberNodeIndex& index) {
  const auto& node = model::PlaneLoadTable[Ix(row)].PanelNode;
  const int32_t c = node[4] != 0 ? 4 : 3;
  const int32_t maxSlots = std::clamp(maxMembers, 0, kEdgeMembersMax);
  for (auto& edge : em) edge.fill(0);
  const double t = kChainTolerance;
  for (int32_t e = 1; e <= c; ++e) {
    const int32_t from = node[Ix(e)];
    const int32_t to = e == 4 ? node[1] : (e == 3 && c == 3 ? node[1] : node[Ix(e + 1)]);
    double remaining = 0, cx = 0, cy = 0, cz = 0;
    LengthCosinesCalc(from, to, remaining, cx, cy, cz);
    auto& slots = em[Ix(e)];
    std::vector<int32_t> visited;
    int32_t found = 0;
    int32_t current = from;
    bool stop = false;
    while (!stop) {
      // The lowest row that continues the edge from the current node.
      int32_t match = 0;
      bool forward = true;
      index.ForEachAt(current, [&](int32_t j) {
        if (std::find(visited.begin(), visited.end(), j) != visited.end()) return false;
        const auto& g = model::MemberGeometryTable[Ix(j)];
        if (model::MemberNodeI[Ix(j)] == current) {
          if (std::fabs(g.DirCosX - cx) < t && std::fabs(g.DirCosY - cy) < t && std::fabs(g.DirCosZ - cz) < t) {
            match = j;
            forward = true;
            return true;
          }
        } else if (model::MemberNodeJ[Ix(j)] == current) {
          if (std::fabs(g.DirCosX + cx) < t && std::fabs(g.DirCosY + cy) < t && std::fabs(g.DirCosZ + cz) < t) {
            match = j;
            forward = false;
            return true;
          }
        }
        return false;
      });
      if (match == 0) break;
      ++found;
      slots[0] = found;
      if (found > maxSlots) {
        // More members than an edge may hold: no chain.
        slots[0] = maxSlots;
        failed = 1;
        return;
      }
      slots[Ix(found)] = forward ? match : -match;
      current = forward ? model::MemberNodeJ[Ix(match)] : model::MemberNodeI[Ix(match)];
      remaining -= model::MemberGeometryTable[Ix(match)].GeometryLength;
      // A member about to be deleted, or (for the range check) not displayed,
      // carries no load; the chain still runs through it.
      if (Listed(model::PendingElementDeletions, match) || (displayedOnly && !Listed(model::DisplayedElementList, match))) {
        slots[Ix(found)] = 0;
        --found;
        slots[0] = found;
      }
      // A member whose section is of no member class breaks the chain, also as
      // the edge's last member: its share would have nowhere to go.
      const int32_t kind = SectionKindOf(match);
      if (kind == 0 || kind >= 5) {
        failed = 1;
        return;
      }
      visited.push_back(match);
      if (std::fabs(remaining) < t) stop = true;
    }
    if (std::fabs(remaining) > t || slots[0] == 0) {
      failed = 1;
      return;
    }
  }
}

void NodeMessage(const model::PlaneLoadRecord& r) {
  platform::MsgBox(std::to_string(r.PlaneLoadNo) + "番の面荷重は面構成点に同じ節点が重複指定されています。",
                   platform::vbOKOnly);
}

bool AnglesDiffer(double p, double q) {
  return std::fabs(p - q) > kPlaneAngleTolerance && std::fabs(std::cos(p) - std::cos(q)) > kPlaneCosineTolerance;
}

struct Point3 {
  double x = 0, y = 0, z = 0;
};

Point3 NodePoint(int32_t number) {
  if (number < 1 || number > model::MaxUserNumber) return {};
  const auto r = Ix(model::NodeIndexByNumber[Ix(number)]);
  if (r == 0 || r >= model::NodeX.size()) return {};
  return {model::NodeX[r], model::NodeY[r], model::NodeZ[r]};
}

// Whether a unit load of rows 1..UnitLoadCount carries the floor load's area
// symbol (both trimmed), as the expansion looks it up for its value.
bool AreaUnitLoadKnown(const model::PlaneLoadRecord& r) { return UnitLoadRowOf(r.AreaUnitLoad) != 0; }

// What became of one floor load: carried whole, already reported, or left
// out in whole or in part without a word of its own.
enum class Expansion { Whole, Reported, LeftOut };

Expansion ExpandOne(int32_t row, const MemberNodeIndex& index) {
  const auto& r = model::PlaneLoadTable[Ix(row)];
  PlaneLoadMemberLoadsClear();
  const auto& node = r.PanelNode;
  double a1 = 0, b1 = 0, c1 = 0;
  NodePlaneAngles(node[1], node[2], node[3], a1, b1, c1);
  if (model::OperationCancelled < 0) {
    NodeMessage(r);
    return Expansion::Reported;
  }
  const int32_t c = node[4] != 0 ? 4 : 3;
  if (c == 4) {
    double a2 = 0, b2 = 0, c2 = 0;
    NodePlaneAngles(node[1], node[2], node[4], a2, b2, c2);
    if (model::OperationCancelled < 0) {
      NodeMessage(r);
      return Expansion::Reported;
    }
    if (AnglesDiffer(a1, a2) || AnglesDiffer(b1, b2) || AnglesDiffer(c1, c2)) return Expansion::LeftOut;
  }
  EdgeMemberTable em{};
  int32_t failed = 0;
  EdgeSearch(row, failed, em, kEdgeMembersMax, false, index);
  if (failed == 1) return Expansion::LeftOut;

  int32_t n = std::max(r.DivisionCount, 1);
  if (n >= 5) return Expansion::LeftOut;
  int32_t d = r.DivisionDirection == 0 ? r.Transfer : r.DivisionDirection;
  if (c == 3) d = 2;

  SubPanelArray x{}, y{}, z{}, u{}, v{};
  double L4 = 0;
  bool whole = true;
  for (int32_t k = 1; k <= n; ++k) {
    int32_t s = 0;
    PlaneLoadSubPanel(row, k, d, n, c, s, x, y, z, u, v);
    if (s == 0) return Expansion::LeftOut;
    const int32_t rowsBefore = model::PlaneLoadMemberLoads[0].MemberNo;
    double a = 0, b = 0, cc = 0;
    PlaneAngles(x[1], y[1], z[1], x[2], y[2], z[2], x[3], y[3], z[3], a, b, cc);
    const double sx = -x[1], sy = -y[1], sz = -z[1];
    for (int32_t i = 1; i <= s; ++i) GlobalToPlaneCoords(x[Ix(i)], y[Ix(i)], z[Ix(i)], sx, sy, sz, a, b, cc);
    for (std::size_t i = 1; i <= 4; ++i) {
      u[i] = x[i];
      v[i] = y[i];
    }
    const double L1 = u[2];
    const double L2 = std::hypot(u[3] - u[2], v[3] - v[2]);
    double L3 = 0;
    if (s == 4) {
      L3 = std::hypot(u[4] - u[3], v[4] - v[3]);
      L4 = std::hypot(u[4], v[4]);
    } else {
      L3 = std::hypot(u[3], v[3]);
    }
    switch (r.Transfer) {
      case 0:
        if (s == 3) TwoWayTriangleDistribute(row, k, n, d, c, L1, L2, L3, L4, u, v, em);
        else TwoWayQuadDistribute(row, k, n, d, c, L1, L2, L3, L4, u, v, em);
        break;
      case 1:
        if (s == 3) XDirTriangleDistribute(row, k, n, d, c, L1, L2, L3, L4, u, v, em);
        else XDirQuadDistribute(row, k, n, d, c, L1, L2, L3, L4, u, v, em);
        break;
      case 2:
        if (s == 3) YDirTriangleDistribute(row, k, n, d, c, L1, L2, L3, L4, u, v, em);
        else if (u[4] <= u[2] && u[3] >= u[1]) YDirQuadDistribute(row, k, n, d, c, L1, L2, L3, L4, u, v, em);
        break;
      default:
        break;
    }
    // A floor load whose rows do not fit the temporary list is not stored
    // (the list reported it).
    if (PlaneLoadMemberLoadsOverflow != 0) return Expansion::Reported;
    // Every sub-panel carries some load to its edges; one that gives no row
    // is a shape its form cannot distribute, and its load is missing.
    if (model::PlaneLoadMemberLoads[0].MemberNo == rowsBefore) whole = false;
  }
  PlaneLoadExpansionStore(row, em, r);
  // An area symbol no unit load carries gives its rows the value 0.
  return whole && AreaUnitLoadKnown(r) ? Expansion::Whole : Expansion::LeftOut;
}

// The floor loads an expansion left out, named in one message: their load is
// missing from the analysis and the node weights, and the view marks them
// only while floor loads are shown.
void LeftOutMessage(const std::vector<int32_t>& numbers) {
  if (numbers.empty()) return;
  constexpr std::size_t kNamed = 20;
  std::string list;
  for (std::size_t i = 0; i < numbers.size() && i < kNamed; ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(numbers[i]);
  }
  if (numbers.size() > kNamed) list += " ほか" + std::to_string(numbers.size() - kNamed) + "件";
  platform::MsgBox("面荷重 " + list + PlaneLoadsLeftOutTail, platform::vbOKOnly + platform::vbExclamation);
}

}  // namespace

PlaneLoadEdgeIndexScope::PlaneLoadEdgeIndexScope() : index_(std::make_unique<Index>()), previous_(RunningIndex) {
  RunningIndex = index_.get();
}

PlaneLoadEdgeIndexScope::~PlaneLoadEdgeIndexScope() { RunningIndex = previous_; }

void PlaneLoadsExpand() {
  // The expanded loads are replaced: nothing else runs until all are in.
  const platform::BusyScope busy;
  // The model-changed step recomputes the member geometry the chains follow.
  model::ModelChanged();
  std::vector<int32_t> leftOut;
  {
    const PlaneLoadEdgeIndexScope scope;
    for (int32_t r = 1; r <= ModelHeader.PlaneLoadCount; ++r)
      if (ExpandOne(r, *RunningIndex) == Expansion::LeftOut) leftOut.push_back(model::PlaneLoadTable[Ix(r)].PlaneLoadNo);
  }
  ExpandedLoadsDiscarded = 0;
  // What the expanded loads were made from: the analysis checks them against it.
  model::FloorLoadsExpanded();
  if (PlaneLoadsExpandedRedraw) PlaneLoadsExpandedRedraw();
  LeftOutMessage(leftOut);
}

std::string PlaneLoadsExpandRefusal() {
  if (ModelHeader.PlaneLoadCount <= 0) return "面荷重がありません。面荷重を入力してから展開して下さい。";
  if (ModelHeader.FrameMemberCount <= 0)
    return "骨組部材がありません。面荷重は周囲の骨組部材に展開します。骨組部材を入力してから展開して下さい。";
  std::vector<std::string> missing;
  for (int32_t r = 1; r <= ModelHeader.PlaneLoadCount && Ix(r) < model::PlaneLoadTable.size(); ++r) {
    const auto& p = model::PlaneLoadTable[Ix(r)];
    if (AreaUnitLoadKnown(p)) return "";
    const std::string symbol = vb::Trim(p.AreaUnitLoad);
    if (std::find(missing.begin(), missing.end(), symbol) == missing.end()) missing.push_back(symbol);
  }
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "「" : "、「") + m + "」";
  return "面荷重の単位荷重記号" + list + "が単位荷重にありません。単位荷重を入力してから展開して下さい。";
}

bool PlaneLoadsExpandCommand() {
  if (const std::string refusal = PlaneLoadsExpandRefusal(); !refusal.empty()) {
    platform::MsgBox(refusal, platform::vbOKOnly + platform::vbExclamation);
    return false;
  }
  PlaneLoadsExpand();
  return true;
}

void PlaneLoadEdgeMembers(int32_t row, double /*a*/, double /*b*/, double /*c*/, int32_t& failed,
                          EdgeMemberTable& edgeMembers, int32_t maxMembers) {
  WithIndex([&](const MemberNodeIndex& index) { EdgeSearch(row, failed, edgeMembers, maxMembers, false, index); });
}

void PlaneLoadEdgeMembersCheck(int32_t row, int32_t& failed, EdgeMemberTable& edgeMembers, int32_t maxMembers) {
  WithIndex([&](const MemberNodeIndex& index) { EdgeSearch(row, failed, edgeMembers, maxMembers, true, index); });
}

void PlaneLoadSubPanel(int32_t row, int32_t k, int32_t direction, int32_t& n, int32_t cornerCount, int32_t& corners,
                       SubPanelArray& x, SubPanelArray& y, SubPanelArray& z, SubPanelArray& u, SubPanelArray& v) {
  x.fill(0);
  y.fill(0);
  z.fill(0);
  u.fill(0);
  v.fill(0);
  const auto& node = model::PlaneLoadTable[Ix(row)].PanelNode;
  std::array<Point3, 5> N{};
  for (std::size_t i = 1; i <= 4; ++i) N[i] = NodePoint(node[i]);
  auto set = [&](int i, Point3 p) {
    x[Ix(i)] = p.x;
    y[Ix(i)] = p.y;
    z[Ix(i)] = p.z;
  };
  // The point on A-B at m/n (multiplied first, then divided).
  auto on = [&](int ia, int ib, int32_t m) {
    const Point3 A = N[Ix(ia)], B = N[Ix(ib)];
    return Point3{A.x + (B.x - A.x) * m / n, A.y + (B.y - A.y) * m / n, A.z + (B.z - A.z) * m / n};
  };
  corners = 0;
  if (direction == 0) {
    n = 1;
    for (int i = 1; i <= cornerCount; ++i) set(i, N[Ix(i)]);
    corners = cornerCount;
  } else if (direction == 1) {
    if (cornerCount == 4) {
      set(1, on(1, 2, k - 1));
      set(2, on(1, 2, k));
      set(3, on(4, 3, k));
      set(4, on(4, 3, k - 1));
      corners = 4;
    } else if (k < n) {
      set(1, on(1, 2, k - 1));
      set(2, on(1, 2, k));
      set(3, on(3, 2, k));
      set(4, on(3, 2, k - 1));
      corners = 4;
    } else {
      set(1, on(1, 2, k - 1));
      set(2, N[2]);
      set(3, on(3, 2, k - 1));
      corners = 3;
    }
  } else if (direction == 2) {
    if (cornerCount == 4) {
      set(1, on(1, 4, k - 1));
      set(2, on(2, 3, k - 1));
      set(3, on(2, 3, k));
      set(4, on(1, 4, k));
      corners = 4;
    } else if (k < n) {
      set(1, on(1, 3, k - 1));
      set(2, on(2, 3, k - 1));
      set(3, on(2, 3, k));
      set(4, on(1, 3, k));
      corners = 4;
    } else {
      set(1, on(1, 3, k - 1));
      set(2, on(2, 3, k - 1));
      set(3, N[3]);
      corners = 3;
    }
  }
}

}  // namespace zelk::loads
