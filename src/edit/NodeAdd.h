#pragma once
// Adding one node, without a dialog: from the entries the node dialog holds
// (its add button) or at a place an edit computes (member division, grid
// generation). Both go through NodeEntriesAdd, so a node gets one rule
// whichever way it comes: a number that is not 0, in range and free; room in
// the tables; restraint texts the lists offer and values their codes take;
// loads only under a current load definition; a node at another's place
// asked about first. The node keeps its texts as given (the coordinates in
// model::NodeCoordinateWidth characters) and its values read from them, and
// its number is appended to SelectedNodeList.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::edit {

// Names of the six degrees of freedom in the messages.
inline constexpr std::array<const char*, 6> DirectionNames = {"X", "Y", "Z", "MX", "MY", "MZ"};

inline constexpr const char* NodeZeroMessage = "節点番号に０は使用できません。別の番号を指定して下さい。";
inline constexpr const char* NodeUsedMessage = "この節点番号は既に使われています。別の番号を指定して下さい。";
// Loads filed under no load definition would be lost at the next deletion.
inline constexpr const char* NoLoadDefinitionMessage =
    "荷重定義が選択されていないため、節点荷重を入力できません。荷重定義を選択してから入力して下さい。";
// Refuses non-zero loads while no load definition is current (message shown).
bool NoLoadDefinitionRefused();

// The refusal of a restraint text that names no code, for direction k (0..5).
std::string RestraintTextMessage(int k, const std::string& text);
// The restraint code of box k's text into `code`; false (and the refusal
// shown) for a text that is not offered in that box: the five codes in the
// Z box, the first three in the others.
bool RestraintCodeRead(int k, const std::string& text, int16_t& code);
// Shows the refusal of the value `text` of direction k (1..6) under its code
// (a spring constant below 0), naming the direction as the dialogs label it;
// true when refused.
bool SupportValueTextRefused(int code, int k, const std::string& text);

// The characters a support value or a nodal load keeps of its text.
inline constexpr int NodeValueWidth = 12;

// A new node's entries as the node dialog holds them; the defaults are a
// free node (every restraint "自由", values, loads and temperature "0").
struct NodeEntries {
  int64_t number = 0;
  std::string x = "0", y = "0", z = "0";
  std::string temperature = "0";
  std::array<std::string, 6> restraints = FreeRestraints();
  std::array<std::string, 6> supportValues{"0", "0", "0", "0", "0", "0"};
  std::array<std::string, 6> loads{"0", "0", "0", "0", "0", "0"};

  static std::array<std::string, 6> FreeRestraints();
};

// The checks of node number n for a new node (`current` 0) or for node
// `current` renumbered, in order: not 0, in range, held by no other node.
// False after the refusal message.
bool NodeNumberAccepted(int64_t n, int64_t current);

// The checks of a node's entries after its number (and, for an add, the
// room), in order: restraint texts the lists offer, support values their
// codes take, loads only under a current load definition. The add and the
// node dialog's modify both run them. `codes` receives the restraint codes,
// `loaded` whether a load is given; false after the refusal message (the
// refused support value's direction 0..5 in `refusedValue`, when given).
bool NodeEntriesChecked(const NodeEntries& e, std::array<int16_t, 6>& codes, bool& loaded,
                        int* refusedValue = nullptr);

// Adds the node of `e`. OperationCancelled 0 when added, 1 after a refusal
// message (nothing stored then); true when added. When the refusal is of a
// support value, `refusedValue` (when given) receives its direction 0..5.
bool NodeEntriesAdd(const NodeEntries& e, int* refusedValue = nullptr);

// Row r's coordinates, temperature, restraints (`codes`, as read from e's
// texts) and values from `e`: how an added and a changed node keep them.
void NodeRowWrite(int32_t r, const NodeEntries& e, const std::array<int16_t, 6>& codes);

// How a computed coordinate becomes the text the node keeps: member division
// keeps SignificantFormat's digits (12 wide), grid generation the 15 digits
// of vb::CStr, of which the node's field keeps the first 16 characters (as of
// a typed text) but for an exponent form: that keeps as many digits as fit,
// rounded, since cut to the field 1.23456789012345E-05 would read 1.23.
enum class PlaceDigits { Significant, Full };
std::string PlaceText(double v, PlaceDigits digits);

// A free node numbered MaxNodeNumber + 1 at (x, y, z), its coordinates kept
// as `digits` says: its number, or 0 when refused (as NodeEntriesAdd; a node
// at another's place is asked about).
int32_t NodeAddAt(double x, double y, double z, PlaceDigits digits);

// The nodes added after it is made are taken back when it ends without
// Keep() (their rows, numbers, the highest number and the node selection as
// they were): a command that adds several free nodes and is refused part way
// leaves none of them behind.
class NodeAddsFrame {
 public:
  NodeAddsFrame();
  ~NodeAddsFrame();
  NodeAddsFrame(const NodeAddsFrame&) = delete;
  NodeAddsFrame& operator=(const NodeAddsFrame&) = delete;
  void Keep() { kept_ = true; }

 private:
  int32_t rows_, maxNumber_;
  std::vector<int32_t> selected_;
  bool kept_ = false;
};

// A new last nodal-load row of node n in the current load definition, its six
// components empty (the table grows by 3000 rows when full; counts follow).
int32_t NodeLoadRowAppend(int32_t n);

}  // namespace zelk::edit
