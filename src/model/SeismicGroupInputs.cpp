#include "model/SeismicGroupInputs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

struct NodeInputs {
  int32_t number = 0;
  int32_t group = 0;
  double longTerm = 0, seismic = 0, area = 0;
  std::string longTermAdded, seismicAdded;
  bool operator==(const NodeInputs& o) const {
    return std::tie(number, group, longTerm, seismic, area, longTermAdded, seismicAdded) ==
           std::tie(o.number, o.group, o.longTerm, o.seismic, o.area, o.longTermAdded, o.seismicAdded);
  }
};

std::vector<NodeInputs> taken;

std::vector<NodeInputs> Present() {
  std::vector<NodeInputs> now;
  const int32_t count = std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeAttributeTable.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const NodeAttributeRecord& a = NodeAttributeTable[r];
    // A node that weighs nothing adds nothing to any group, whatever its
    // group: adding, moving or removing it leaves the sums as they are.
    if (a.LongTermWeight == 0 && a.SeismicWeight == 0 && a.Area == 0 && vb::Val(a.LongTermAddWeightText) == 0 &&
        vb::Val(a.SeismicAddWeightText) == 0)
      continue;
    now.push_back({r < NodeNumber.size() ? NodeNumber[r] : 0, a.SeismicGroup, a.LongTermWeight, a.SeismicWeight, a.Area,
                   a.LongTermAddWeightText, a.SeismicAddWeightText});
  }
  return now;
}

}  // namespace

void SeismicGroupDerivedClear() {
  for (SeismicGroupRecord& g : SeismicGroupTable) {
    g.GroupLongTermWeight = 0;
    g.GroupSeismicWeight = 0;
    g.FloorArea = 0;
    g.SeismicCoefficient = 0;
    g.GroupAi = g.GroupCi = g.GroupQi = g.GroupPi = 0;
  }
}

void SeismicGroupInputsTake() { taken = Present(); }

bool SeismicGroupInputsChanged() { return Present() != taken; }

bool SeismicGroupInputsFollow() {
  const bool changed = SeismicGroupInputsChanged();
  if (changed) SeismicGroupDerivedClear();
  SeismicGroupInputsTake();
  return changed;
}

}  // namespace zelk::model
