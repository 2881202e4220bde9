#pragma once
// The preparations the menu commands put on dialogs before showing them.
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::app {

// One entry a command puts on a dialog before showing it (or before the pick
// that ends in it): a caption or text ("" control: the form's caption), an
// enabled state, or an option button selected.
struct ControlPreset {
  enum Kind { Set, Enable, Disable, Select };
  std::string Control;  // "" the form itself
  int Index = -1;       // element of a control array, -1 for a single control
  Kind What = Set;
  std::string Value;    // for Set: the caption (form, label, button, frame) or the text (text box)
};
using DialogPresetRecord = std::vector<ControlPreset>;

// The last preparation of each dialog, by form name: a dialog already made
// gets it at once; one made later finds it here when it is made.
inline std::map<std::string, DialogPresetRecord> DialogPresets;

// Records the entries for the named dialog and puts them on it when the
// picking registry has it.
void DialogPrepare(const std::string& formName, DialogPresetRecord preset);
// Puts a recorded preparation on a dialog (controls it does not have are skipped).
void DialogPresetApply(forms::Form& form, const DialogPresetRecord& preset);
// The value a recorded preparation gives a control ("" when none).
std::string DialogPresetValue(const std::string& formName, const std::string& control, int index = -1);

}  // namespace zelk::app
