#include "edit/NodeLoadBatch.h"

#include <algorithm>

#include "edit/FrmNodeInf.h"
#include "edit/NodeAdd.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

void NodeLoadModify(const NodeLoadRequest& request) {
  model::OperationCancelled = 0;
  if (request.nodes.empty()) return;
  model::OperationCancelled = 1;
  if (CommaRefused(request.value) || NotNumberRefused(request.value)) return;
  if (NoLoadDefinitionRefused()) return;
  model::OperationCancelled = 0;

  const int k = std::clamp(request.component, 0, 5);
  // Narrowed as the node dialog stores its loads: the loads are read as
  // numbers, and full-width digits would read as 0.
  const std::string value = vb::FixedWidth(vb::Narrow(request.value), 12);
  for (const int32_t m : request.nodes) {
    // Loads only on nodes that exist: a row on no node would be written as such.
    if (!model::UserNumberInRange(m) || model::NodeIndexByNumber[static_cast<std::size_t>(m)] == 0) continue;
    // The value is the node's load in the definition, whatever rows carried it.
    NodeLoadComponentSet(m, k, value);
  }
}

}  // namespace zelk::edit
