/*
 * Finds the pairs of nodes an edit would bring together and asks the user about them before the
 * edit goes on. Existing rows and added nodes go into one list holding the place before and after
 * the edit; the list is sorted by x and swept for close pairs. The node tables are only read here,
 * so the caller must ask before it writes the new places.
 */
#include "model/NodePlaces.h"

#include <algorithm>
#include <string>

#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"

namespace zelk::model {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

}  // namespace

bool CoincidenceAgreed(const std::vector<NodePlace>& places, const std::vector<NewNode>& added,
                       int32_t* firstNamed) {
  constexpr double tolerance = 0.005;
  struct Standing {
    double x, y, z;     // after the edit
    double x0, y0, z0;  // before it
    int32_t number;
    bool moved;
    bool fresh;  // added by the edit
  };
  std::vector<Standing> all;
  // Maps a row to its entry in `places`, -1 for none. When a row is listed twice the later entry
  // wins; rows outside 1..NodeCount are ignored.
  std::vector<int32_t> placeOf(At(ModelHeader.NodeCount) + 1, -1);
  for (std::size_t k = 0; k < places.size(); ++k)
    if (places[k].r >= 1 && places[k].r <= ModelHeader.NodeCount) placeOf[At(places[k].r)] = static_cast<int32_t>(k);
  for (int32_t r = 1; r <= ModelHeader.NodeCount; ++r) {
    const auto row = At(r);
    Standing n{NodeX[row], NodeY[row], NodeZ[row], NodeX[row], NodeY[row], NodeZ[row], NodeNumber[row], false, false};
    if (const int32_t k = placeOf[row]; k >= 0) {
      const NodePlace& p = places[At(k)];
      if (p.wx) n.x = p.x;
      if (p.wy) n.y = p.y;
      if (p.wz) n.z = p.z;
      // An exact comparison: a place that writes back the same coordinates is no move and raises
      // no question by itself.
      n.moved = n.x != n.x0 || n.y != n.y0 || n.z != n.z0;
    }
    all.push_back(n);
  }
  // Marked moved as well as fresh, so the sweep's moved test lets an added node through.
  for (const NewNode& a : added) all.push_back({a.x, a.y, a.z, a.x, a.y, a.z, a.number, true, true});
  // The order by x lets the inner loop stop at the first node 0.005 or more further on.
  std::stable_sort(all.begin(), all.end(), [](const Standing& a, const Standing& b) { return a.x < b.x; });
  const auto near = [&](double ax, double ay, double az, double bx, double by, double bz) {
    // Offsets of 0.003 in x and y give 0.000018, below 0.000025, so the nodes meet; 0.004 in both
    // gives 0.000032 and they do not.
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz) < tolerance * tolerance;
  };
  std::string pairs;
  int shown = 0;
  bool moves = false, adds = false;
  int32_t first = 0;
  for (std::size_t a = 0; a < all.size(); ++a)
    for (std::size_t b = a + 1; b < all.size() && all[b].x - all[a].x < tolerance; ++b) {
      const Standing &p = all[a], &q = all[b];
      if (!(p.moved || q.moved) || !near(p.x, p.y, p.z, q.x, q.y, q.z)) continue;
      // Together already (a node added stood nowhere before).
      if (!p.fresh && !q.fresh && near(p.x0, p.y0, p.z0, q.x0, q.y0, q.z0)) continue;
      // The node the edit brings is named first: an added one before a moved one.
      const bool pFirst = p.fresh || (p.moved && !q.fresh);
      const Standing& named = pFirst ? p : q;
      const Standing& other = pFirst ? q : p;
      (named.fresh ? adds : moves) = true;
      if (first == 0) first = named.number;
      // Pairs past the tenth are counted but not listed: 12 pairs show ten lines and "ほか 2 組".
      if (++shown <= 10)
        pairs += "節点 " + std::to_string(named.number) + " と節点 " + std::to_string(other.number) + "\n";
    }
  if (shown == 0) return true;
  if (shown > 10) pairs += "ほか " + std::to_string(shown - 10) + " 組\n";
  const std::string doing = moves && adds ? "移動・追加" : adds ? "追加" : "移動";
  if (platform::MsgBox(pairs + "が同じ位置になります。同じ位置の節点はつながりません。" + doing + "しますか？",
                       platform::vbYesNo + platform::vbQuestion) == platform::vbYes)
    return true;
  if (firstNamed) *firstNamed = first;
  return false;
}

}  // namespace zelk::model
