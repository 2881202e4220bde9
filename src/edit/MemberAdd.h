#pragma once
// Adding one frame member, without a dialog: from the entries the member
// dialog holds (its add, and the add of a member picked by its two nodes) or
// between two nodes an edit names (member division, grid generation). Every
// path goes through MemberEntriesAdd, so a member gets one rule whichever
// way it comes, and the dialog's modify checks what it stores by the same
// MemberEntriesChecked. In order: the number (0, range, in use; the add's own
// messages), the end nodes (an entry of 0 stores no member), that both nodes
// exist, the rigid-zone number and axis method fit their fields, the section
// symbol is not reserved, room in the table (add only), room for a new
// section row, the design entries the design reads as numbers, and a symbol
// no section has is agreed to. Nothing is written before the last check.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::edit {

// The design texts of a member in the order of the dialog's boxes: the
// section symbols at the I end, the I-side joint, the middle, the J-side
// joint and the J end; the face lengths at I about X and Y, at J about X and
// Y; the joint positions on the I and the J side; the buckling-length (or
// lateral bracing) factors about X and Y. The last eight are read as numbers
// by the design, in the order of model::FrameMemberDesignNumbers.
inline constexpr int MemberDesignTextCount = 13;
inline constexpr int MemberDesignNumberFirst = 5;

// A member's entries as the member dialog holds them (texts as typed); the
// defaults are the dialog's after "骨組部材追加": number and nodes 0, the
// default section, no rigid zone, axis method 0, every end rigid, no design
// texts.
struct MemberEntries {
  std::string number = "0";  // as typed: the refusal of a number in use quotes it
  std::string nodeI = "0", nodeJ = "0";
  std::string section;  // empty or "0": the default section symbol 9998
  std::string rigidZone = "0", axisMethod = "0";
  std::string axisP1, axisP2, axisP3, drawI, drawJ;
  std::array<std::string, 6> endConditions = RigidEnds();  // x, y, z at I, then at J
  std::array<std::string, MemberDesignTextCount> design{};

  static std::array<std::string, 6> RigidEnds();
};

// What a member stores of checked entries.
struct MemberEntriesRead {
  int64_t nodeI = 0, nodeJ = 0;
  int64_t rigidZone = 0, axisMethod = 0;
  std::string symbol;
  // Both end nodes given: the member's ends, section and the rest are
  // stored; otherwise only a changed number is (the add stores nothing).
  bool endsGiven = false;
};

enum class MemberEntriesUse { Adding, Changing };

// The checks of the entries after the number, in the order above; false
// after the refusal message (nothing stored then). The add reads an end
// number beyond any node as a node that does not exist; the modify refuses it
// as too large for its field first. While adding, entries without both end
// nodes are accepted at once (there is nothing to add). When a design entry
// is refused, `refusedDesign` (when given) receives its index in `design`.
bool MemberEntriesChecked(const MemberEntries& e, MemberEntriesUse use, MemberEntriesRead& read,
                          int* refusedDesign = nullptr);

// Row r's section, axis and drawing texts, end conditions (the pins
// following) and design texts from checked entries: how an added and a
// changed member keep them.
void MemberRowWrite(int32_t r, const MemberEntries& e, const MemberEntriesRead& read);

// Adds the member of `e`. OperationCancelled 1 after a refusal message
// (nothing stored), 0 otherwise: added, or nothing to add because an end
// node is 0. True when added; the new row is the last one and stands in
// SelectedElementList.
bool MemberEntriesAdd(const MemberEntries& e, int* refusedDesign = nullptr);

// What refused a change, for the dialog to point at: the number (in use,
// out of range; its message shown), or the design entry of index `design`.
struct MemberChangeRefusal {
  bool number = false;
  int design = -1;
};

// Changes the frame member at `row` to the entries `e`: its number as typed
// in e.number (the member, and every record that names it, renumbered when
// it differs), then, when both end nodes are given, its ends, section, axis,
// drawing sizes, end conditions and design texts. The entries are checked
// as the add checks them (MemberEntriesChecked) before a field is written.
// False after a refusal message, nothing changed (OperationCancelled 1;
// `refusal`, when given, says what); true otherwise, a row that is no frame
// member included (OperationCancelled 0).
bool MemberEntriesChange(int32_t row, const MemberEntries& e, MemberChangeRefusal* refusal = nullptr);

// A member numbered MaxMemberNumber + 1 from node i to node j with the other
// entries of `like` (its number and nodes are not read): its row, or 0 when
// refused (as MemberEntriesAdd).
int32_t MemberAddBetween(int32_t i, int32_t j, MemberEntries like);

// The members added after it is made are taken back when it ends without
// Keep() (their rows, numbers, the highest number and the element selection
// as they were): a command that adds several members and is refused part
// way leaves none of them behind.
class MemberAddsFrame {
 public:
  MemberAddsFrame();
  ~MemberAddsFrame();
  MemberAddsFrame(const MemberAddsFrame&) = delete;
  MemberAddsFrame& operator=(const MemberAddsFrame&) = delete;
  void Keep() { kept_ = true; }

 private:
  int32_t rows_, maxNumber_;
  std::vector<int32_t> selected_;
  bool kept_ = false;
};

}  // namespace zelk::edit
