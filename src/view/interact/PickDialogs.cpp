#include "view/interact/PickDialogs.h"

#include <map>

#include "platform/forms/Controls.h"

namespace zelk::view {
namespace {

std::map<std::string, PickDialogFactory>& Registry() {
  static std::map<std::string, PickDialogFactory> registry;
  return registry;
}

}  // namespace

void PickDialogRegister(const std::string& name, PickDialogFactory factory) {
  if (factory) {
    Registry()[name] = std::move(factory);
  } else {
    Registry().erase(name);
  }
}

forms::Form* PickDialog(const std::string& name) {
  const auto it = Registry().find(name);
  if (it == Registry().end() || !it->second) return nullptr;
  return &it->second();
}

void PickDialogTextSet(const std::string& name, const std::string& control, int index,
                       const std::string& text) {
  forms::Form* form = PickDialog(name);
  if (!form) return;
  if (auto* box = dynamic_cast<forms::TextBox*>(form->FindControl(control, index))) box->SetText(text);
}

void PickDialogShowModal(const std::string& name) {
  if (forms::Form* form = PickDialog(name)) form->Show(forms::vbModal);
}

}  // namespace zelk::view
