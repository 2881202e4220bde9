/*
 * Applies one set of support codes and values to a list of nodes in two phases. The first checks
 * the whole request and returns at the first refusal; the second writes the tables, so a refused
 * request leaves the model as it was.
 */
#include "edit/SupportConditions.h"

#include "edit/FrmNodeInf.h"
#include "edit/NodeAdd.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// The codes a direction offers: Z also the two uplift codes.
int16_t CodesOffered(int k) { return k == 2 ? 5 : 3; }

}  // namespace

bool SupportConditionsSet(const SupportConditionsRequest& request) {
  // Set ahead of the checks so that each early return leaves it at 1; it drops to 0 once all of
  // them have passed.
  model::OperationCancelled = 1;
  for (int k = 0; k <= 5; ++k) {
    const int16_t code = request.codes[At(k)];
    if (code < 0 || code >= CodesOffered(k)) {
      platform::MsgBox(RestraintTextMessage(k, std::to_string(code)), platform::vbOKOnly + platform::vbExclamation);
      return false;
    }
  }
  // Runs over all six values, so a text refused here stops the request even in a free direction,
  // where it would not be stored.
  for (const std::string& value : request.values)
    if (CommaRefused(value) || NotNumberRefused(value)) return false;
  for (int k = 0; k <= 5; ++k)
    if (SupportValueTextRefused(request.codes[At(k)], k + 1, request.values[At(k)])) return false;
  model::OperationCancelled = 0;

  for (const int32_t number : request.nodes) {
    if (!model::UserNumberInRange(number)) continue;
    const int32_t r = model::NodeIndexByNumber[At(number)];
    if (r <= 0 || r > model::ModelHeader.NodeCount) continue;
    for (int k = 0; k <= 5; ++k) {
      model::NodeBoundaryTable[At(r)].BoundaryCode(k + 1) = request.codes[At(k)];
      // With code 0 the node's earlier value text stays in the table. The request counts
      // directions from 0 and the tables from 1, hence k + 1.
      if (request.codes[At(k)] > 0)
        // Narrowed, as the node dialog stores its values: full-width digits
        // would be read as 0.
        model::NodeSupportValueTable[At(r)].SupportValueText[At(k + 1)] =
            vb::FixedWidth(vb::Narrow(request.values[At(k)]), 12);
    }
  }
  // Comes after the loop because the counts must reflect the codes of all the nodes just written.
  SupportCountsRecount();
  return true;
}

}  // namespace zelk::edit
