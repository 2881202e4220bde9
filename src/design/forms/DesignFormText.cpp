#include "design/forms/DesignFormText.h"

#include "model/TextUtil.h"
#include "platform/MsgBox.h"

namespace zelk::design {

void EntryRefuse(forms::Control& control, const std::string& message) {
  platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation);
  if (!control.CanFocus() || !control.Available() || !control.Visible()) return;
  control.SetFocus();
  if (auto* box = dynamic_cast<forms::TextBox*>(&control)) {
    box->SetSelStart(0);
    box->SetSelLength(static_cast<int>(box->Text().size()));
  }
}

std::string EntryNotNumberMessage(std::string_view entry, std::string_view text) {
  return std::string(entry) + "の「" + vb::Trim(text) + "」は数値ではありません。";
}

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
