#pragma once
// Small frames carrying floor loads: corner nodes, members along every edge
// (one per edge, or split in two at the middle, the second drawn from the far
// end), a unit load "W" and a beam unit load "BW".
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"

namespace zelk::loads::floortest {

struct P3 {
  double x = 0, y = 0, z = 0;
};

class FloorFrame {
 public:
  explicit FloorFrame(int32_t definitions = 1) {
    testsupport::EditModelStart(definitions);
    section_ = testsupport::SectionAdd("G1", 1);
    UnitLoad(1, "W", "5", "4");
    UnitLoad(2, "BW", "2", "2");
    model::ModelHeader.UnitLoadCount = 2;
  }

  static void UnitLoad(int row, const std::string& symbol, const std::string& longTerm, const std::string& seismic) {
    auto& u = model::UnitLoadTable[static_cast<std::size_t>(row)];
    u.Symbol = vb::FixedWidth(symbol, 6);
    u.LongTermText = vb::FixedWidth(longTerm, 12);
    u.SeismicText = vb::FixedWidth(seismic, 12);
  }

  int32_t Node(P3 p) {
    testsupport::NodeAdd(++nodes_, p.x, p.y, p.z);
    return nodes_;
  }

  int32_t Member(int32_t i, int32_t j, int32_t section = -1) {
    return testsupport::MemberAdd(++members_, i, j, section < 0 ? section_ : section);
  }

  // Corner nodes with members along each edge; `split` edges (1..4) get two
  // members meeting at the middle, the second one drawn against the edge.
  std::array<int32_t, 4> Panel(const std::vector<P3>& corners, std::array<bool, 5> split = {}) {
    std::array<int32_t, 4> ids{};
    for (std::size_t i = 0; i < corners.size(); ++i) ids[i] = Node(corners[i]);
    const std::size_t c = corners.size();
    for (std::size_t e = 1; e <= c; ++e) {
      const int32_t a = ids[e - 1], b = ids[e % c];
      if (split[e]) {
        const P3 pa = corners[e - 1], pb = corners[e % c];
        const int32_t mid = Node({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2, (pa.z + pb.z) / 2});
        Member(a, mid);
        Member(b, mid);
      } else {
        Member(a, b);
      }
    }
    return ids;
  }

  int32_t FloorLoad(int32_t def, std::array<int32_t, 4> nodes, int32_t transfer, int32_t direction = 0,
                    int32_t count = 1, const std::string& beam = "BW") {
    const int32_t row = testsupport::PlaneLoadAdd(def, ++floors_, nodes);
    auto& p = model::PlaneLoadTable[static_cast<std::size_t>(row)];
    p.Transfer = transfer;
    p.DivisionDirection = direction;
    p.DivisionCount = count;
    p.AreaUnitLoad = vb::FixedWidth("W", 6);
    p.BeamUnitLoad = vb::FixedWidth(beam, 6);
    return row;
  }

  int32_t section_ = 0;
  int32_t nodes_ = 0;
  int32_t members_ = 0;
  int32_t floors_ = 0;
};

}  // namespace zelk::loads::floortest
