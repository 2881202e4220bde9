/*
 * Compares the node layout before and after a set of moves and asks the user to confirm when a
 * move brings two nodes together. The node tables are copied into a local list, the requested
 * places are laid over it, and a sweep along x finds the close pairs. Nothing is written to the
 * model, so a true result leaves the move itself to the caller.
 */
#include "edit/NodePlaces.h"

#include <algorithm>
#include <string>

#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

}  // namespace

bool CoincidenceAgreed(const std::vector<NodePlace>& places) {
  constexpr double tolerance = 0.005;
  struct Standing {
    double x, y, z;     // after the move
    double x0, y0, z0;  // before it
    int32_t number;
    bool moved;
  };
  std::vector<Standing> all;
  // Gives each row its entry in places, -1 for a node that stays. Rows outside the table are
  // dropped; if a row comes twice, the last entry wins.
  std::vector<int32_t> placeOf(At(ModelHeader.NodeCount) + 1, -1);
  for (std::size_t k = 0; k < places.size(); ++k)
    if (places[k].r >= 1 && places[k].r <= ModelHeader.NodeCount) placeOf[At(places[k].r)] = static_cast<int32_t>(k);
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r) {
    const auto row = At(r);
    Standing n{NodeX[row], NodeY[row], NodeZ[row], NodeX[row], NodeY[row], NodeZ[row], NodeNumber[row], false};
    if (const int32_t k = placeOf[row]; k >= 0) {
      const NodePlace& p = places[At(k)];
      if (p.wx) n.x = p.x;
      if (p.wy) n.y = p.y;
      if (p.wz) n.z = p.z;
      n.moved = true;
    }
    all.push_back(n);
  }
  // The inner loop below stops at the first x gap of 0.005 or more, which is right only while x
  // ascends: with x at 1.000, 1.004 and 1.006, the first node is compared with the second alone.
  std::sort(all.begin(), all.end(), [](const Standing& a, const Standing& b) { return a.x < b.x; });
  const auto near = [&](double ax, double ay, double az, double bx, double by, double bz) {
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz) < tolerance * tolerance;
  };
  std::string pairs;
  int shown = 0;
  for (std::size_t a = 0; a < all.size(); ++a)
    for (std::size_t b = a + 1; b < all.size() && all[b].x - all[a].x < tolerance; ++b) {
      const Standing &p = all[a], &q = all[b];
      if (!(p.moved || q.moved) || !near(p.x, p.y, p.z, q.x, q.y, q.z)) continue;
      if (near(p.x0, p.y0, p.z0, q.x0, q.y0, q.z0)) continue;  // together already
      // Counting goes on past the ten pairs listed: 13 pairs give ten lines and a closing one for
      // the other 3.
      if (++shown <= 10)
        pairs += "節点 " + std::to_string(p.moved ? p.number : q.number) + " と節点 " +
                 std::to_string(p.moved ? q.number : p.number) + "\n";
    }
  if (shown == 0) return true;
  if (shown > 10) pairs += "ほか " + std::to_string(shown - 10) + " 組\n";
  return platform::MsgBox(pairs + "が同じ位置になります。同じ位置の節点はつながりません。移動しますか？",
                          platform::vbYesNo + platform::vbQuestion) == platform::vbYes;
}

}  // namespace zelk::edit
