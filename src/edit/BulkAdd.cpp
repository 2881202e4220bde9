/*
 * Tests a planned batch of nodes and members against the model's limits before anything is added,
 * stopping at the first refusal.
 */
#include "edit/BulkAdd.h"

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"

namespace zelk::edit {

bool BulkAddFits(int64_t nodes, int64_t highestNode, int64_t members, int64_t highestMember) {
  const auto& h = model::ModelHeader;
  if (nodes > 0) {
    // Capacity is tested on the total, not the batch: 90 existing nodes plus 20 new ones asks for
    // 110. The sum is formed in 64 bits so it cannot wrap.
    if (model::CapacityCheck(model::CapacityKind::Node, int64_t{h.NodeCount} + nodes) != model::CapacityOk)
      return false;
    if (model::NumberRangeCheck(highestNode) != model::CapacityOk) return false;
  }
  if (members > 0) {
    if (model::CapacityCheck(model::CapacityKind::FrameMember, int64_t{h.FrameMemberCount} + members) !=
        model::CapacityOk)
      return false;
    if (model::NumberRangeCheck(highestMember) != model::CapacityOk) return false;
  }
  return true;
}

}  // namespace zelk::edit
