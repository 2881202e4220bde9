/*
 * Sends a form's key presses first to the help lookup, through one process-wide hook, and then to
 * the form's own handler unless the code has become 0.
 */
#include "platform/forms/FormHelp.h"

#include <utility>

#include "platform/Help.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserInput.h"

namespace zelk::forms {
namespace {

FormHelpPageHook& Hook() {
  static FormHelpPageHook hook;
  return hook;
}

}  // namespace

FormHelpPageHook SetFormHelpPageHook(FormHelpPageHook hook) { return std::exchange(Hook(), std::move(hook)); }

std::string FormHelpPage(const Form& form) { return Hook() ? Hook()(form.Name()) : std::string(); }

void FormHelpKey(const Form& form, int& keyCode) {
  if (keyCode != 112) return;
  const std::string page = FormHelpPage(form);
  if (page.empty()) return;
  keyCode = 0;
  platform::HelpPageOpen(page);
}

void FormKeyDown(Form& form, int& keyCode, int shift) {
  // With input refused, 0 fails both the 112 test in FormHelpKey and the KeyDown test, so nothing
  // runs.
  if (!UserInputAccepted(form)) keyCode = 0;
  FormHelpKey(form, keyCode);
  if (keyCode != 0 && form.KeyDown) form.KeyDown(keyCode, shift);
}

}  // namespace zelk::forms
