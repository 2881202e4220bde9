#pragma once
// Entries of the member and node dialogs that a new model puts back. The
// dialogs themselves come with the editing issue, which reads these presets
// into frmMemberInf and frmNodeInf (or replaces them with the forms' controls).
#include <array>
#include <string>
#include <vector>

namespace zelk::app {

struct MemberDialogPresetRecord {
  std::array<std::string, 8> NumberTexts;            // the eight numeric text boxes
  std::array<std::string, 2> ValueLabels;            // the two value labels
  std::array<std::vector<std::string>, 6> EndCodeLists;  // cmbZaitan(0..5) entries
};

struct NodeDialogPresetRecord {
  std::array<std::string, 3> CoordinateTexts;        // X, Y, Z boxes
  std::array<std::string, 6> ValueTextsRow1;         // first row of six value boxes
  std::array<std::string, 6> ValueTextsRow2;         // second row
  std::array<std::vector<std::string>, 6> SupportLists;  // cmbKyokai(0..5) entries
};

inline MemberDialogPresetRecord MemberDialogPreset;
inline NodeDialogPresetRecord NodeDialogPreset;

// New model: the member dialog's numeric boxes and value labels show "0"; each
// end-condition list holds "剛" and "ピン" (spring entries are added by the
// dialog from the end-spring count).
void MemberDialogReset();

// After a read: each end-condition list holds the first `entries` end-code
// texts (rigid, pin, then one per spring type); an entry's position is the end
// code it stands for.
void MemberEndCodeListsSet(int entries);

// New model: the node dialog's coordinate and value boxes show "0"; each
// support list holds "自由", "拘束または強制変位", "弾性バネ", the third (Z)
// also "浮上り考慮" and "浮上り考慮＋圧縮バネ".
void NodeDialogReset();

}  // namespace zelk::app
