#pragma once
// Entries of the member dialog that a new model puts back, until the member
// dialog itself holds them. (The node dialog's are reset on the form itself,
// edit::NodeDialogReset.)
#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::app {

struct MemberDialogPresetRecord {
  std::array<std::string, 8> NumberTexts;            // the eight numeric text boxes
  std::array<std::string, 2> ValueLabels;            // the two value labels
  std::array<std::vector<std::string>, 6> EndCodeLists;  // cmbZaitan(0..5) entries
};

inline MemberDialogPresetRecord MemberDialogPreset;

// New model: the member dialog's numeric boxes and value labels show "0"; each
// end-condition list holds "剛" and "ピン" (spring entries are added by the
// dialog from the end-spring count).
void MemberDialogReset();

// After a read: each end-condition list holds the first `entries` end-code
// texts (rigid, pin, then one per spring type); an entry's position is the end
// code it stands for.
void MemberEndCodeListsSet(int entries);

}  // namespace zelk::app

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

// The last preparation of each dialog, by form name: the dialogs built so far
// get it at once; one not built yet finds it here when it is made.
inline std::map<std::string, DialogPresetRecord> DialogPresets;

// Records the entries for the named dialog and puts them on it when the
// picking registry has it.
void DialogPrepare(const std::string& formName, DialogPresetRecord preset);
// Puts a recorded preparation on a dialog (controls it does not have are skipped).
void DialogPresetApply(forms::Form& form, const DialogPresetRecord& preset);
// The value a recorded preparation gives a control ("" when none).
std::string DialogPresetValue(const std::string& formName, const std::string& control, int index = -1);

}  // namespace zelk::app
