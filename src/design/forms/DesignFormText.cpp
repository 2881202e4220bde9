/*
 * Judges the entries in list order and stops at the first refusal, so one call shows at most one
 * message.
 */
#include "design/forms/DesignFormText.h"

#include "model/TextUtil.h"

namespace zelk::design {

bool NumberEntriesAccepted(const std::vector<NumberEntry>& entries) {
  for (const NumberEntry& e : entries) {
    const std::string refusal = model::NumberRefusal(e.box->Text(), e.rule, e.name);
    if (refusal.empty()) continue;
    EntryRefuse(*e.box, refusal);
    return false;
  }
  return true;
}

}  // namespace zelk::design
