#pragma once
// Entries of the member dialog that a new model puts back, until the member
// dialog itself holds them. (The node dialog's are reset on the form itself,
// edit::NodeDialogReset.)
#include <array>
#include <string>
#include <vector>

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
