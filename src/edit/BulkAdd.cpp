#include "edit/BulkAdd.h"

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLookups.h"
#include "platform/forms/Controls.h"

namespace zelk::edit {

DialogEntriesKept::DialogEntriesKept(forms::Form& form) {
  for (forms::Control* c : form.Controls()) {
    if (auto* box = dynamic_cast<forms::TextBox*>(c)) texts_.emplace_back(c, box->Text());
    if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) texts_.emplace_back(c, combo->Text());
  }
}

DialogEntriesKept::~DialogEntriesKept() {
  for (auto& [c, text] : texts_) {
    if (auto* box = dynamic_cast<forms::TextBox*>(c)) box->SetText(text);
    if (auto* combo = dynamic_cast<forms::ComboBox*>(c)) {
      try {
        combo->SetText(text);
      } catch (...) {
        // A list that no longer offers the text keeps its current choice.
      }
    }
  }
}

bool BulkAddFits(int64_t nodes, int64_t highestNode, int64_t members, int64_t highestMember) {
  const auto& h = model::ModelHeader;
  if (nodes > 0) {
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
