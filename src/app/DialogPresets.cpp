/*
 * Keeps the latest list of settings for each dialog under its form name and plays it onto the
 * form's controls, at once when view::PickDialog finds the form.
 */
#include "app/DialogPresets.h"

#include "view/interact/PickDialogs.h"

namespace zelk::app {

void DialogPresetApply(forms::Form& form, const DialogPresetRecord& preset) {
  for (const ControlPreset& p : preset) {
    if (p.Control.empty()) {
      // The form itself takes only a caption; other kinds of entry without a control name are
      // skipped.
      if (p.What == ControlPreset::Set) form.SetCaption(p.Value);
      continue;
    }
    forms::Control* c = form.FindControl(p.Control, p.Index);
    if (!c) continue;
    switch (p.What) {
      case ControlPreset::Enable: c->SetEnabled(true); break;
      case ControlPreset::Disable: c->SetEnabled(false); break;
      case ControlPreset::Select:
        if (auto* o = dynamic_cast<forms::OptionButton*>(c)) o->SetValue(true);
        break;
      case ControlPreset::Set:
        if (auto* t = dynamic_cast<forms::TextBox*>(c)) t->SetText(p.Value);
        else if (auto* l = dynamic_cast<forms::Label*>(c)) l->SetCaption(p.Value);
        else if (auto* b = dynamic_cast<forms::CommandButton*>(c)) b->SetCaption(p.Value);
        else if (auto* f = dynamic_cast<forms::Frame*>(c)) f->SetCaption(p.Value);
        break;
    }
  }
}

void DialogPrepare(const std::string& formName, DialogPresetRecord preset) {
  // The new list replaces the earlier one whole. The parameter is moved from here, so the next
  // line has to read the map's copy.
  DialogPresets[formName] = std::move(preset);
  if (forms::Form* form = view::PickDialog(formName)) DialogPresetApply(*form, DialogPresets[formName]);
}

std::string DialogPresetValue(const std::string& formName, const std::string& control, int index) {
  const auto it = DialogPresets.find(formName);
  if (it == DialogPresets.end()) return "";
  std::string value;
  // The loop runs to the end so that the last of several values wins, as when DialogPresetApply
  // plays the entries in order.
  for (const ControlPreset& p : it->second)
    if (p.Control == control && p.Index == index && p.What == ControlPreset::Set) value = p.Value;
  return value;
}

}  // namespace zelk::app
