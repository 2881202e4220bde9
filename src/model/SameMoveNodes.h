#pragma once
// The nodes a same-displacement or rigid-floor group ties. The file stores a
// group's dependants as entries, where a negative entry -b after an entry
// naming node a stands for every node numbered a to b; the entries are only a
// way of writing the set. Edits that add, remove or renumber nodes work on
// the set and write it back as entries, so that no node joins or leaves a
// group because its number moved into or out of a range.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/NodeTables.h"

namespace zelk::model {

// Shown when an edit could renumber a group's entries only one by one.
inline constexpr const char* SameMoveRangesChangedWarning =
    "等変位・剛床指定データで範囲指定されているデータが変更されました。"
    "指定された範囲が正しくない場合が予想されます｡"
    "等変位・剛床データをチェックしてください。";

// The group's dependent entries as stored (ranges as their negated ends).
std::vector<int32_t> SameMoveEntries(const SameMoveGroupRecord& group);

// One item of a group's dependants as the analysis reads them, in entry order.
struct SameMoveItem {
  enum Kind : int8_t {
    Node,               // `node` is a dependant (an entry names it, or a range holds it)
    RangeWithoutStart,  // the range entry `end` follows no entry naming a node
    RangeBackwards,     // the range `start` .. `end` ends below its start
    RangeStartMissing,  // the range `start` .. `end` starts at a number no node carries
  };
  Kind kind = Node;
  int32_t node = 0;
  int32_t start = 0, end = 0;  // faults: the range's start and its (negative) end entry
  bool ranged = false;         // Node: held by a range (a node carries it)
};

// The group's dependants: an entry names its node whether or not a node
// carries the number; a range holds every node carried from its start
// (exclusive, the start being an entry of its own) to its end, the
// representative left out, also where it is the range's start entry (a
// floor's nodes written from its representative on); the number a range ends
// on is the start of a range that follows it directly. Each node comes once,
// at its first place.
std::vector<SameMoveItem> SameMoveDependentItems(const SameMoveGroupRecord& group);

// The dependants' node numbers in entry order, each once; false in `readable`
// when a range cannot be read (the analysis refuses the group).
std::vector<int32_t> SameMoveDependentNodes(const SameMoveGroupRecord& group, bool* readable = nullptr);

// Entries naming exactly `nodes` for a group of `representative`: ascending,
// each run of three or more consecutive numbers that nodes carry written as
// its first number and its last negated. A number no node carries is an entry
// of its own.
std::vector<int32_t> SameMoveEntriesOf(std::vector<int32_t> nodes, int32_t representative);

// Makes `entries` the group's dependent entries.
void SameMoveEntriesSet(SameMoveGroupRecord& group, const std::vector<int32_t>& entries);

// Each group's nodes across an edit that adds, removes or renumbers nodes:
// taken when made, given back by Restore once the node rows and the number
// map are final.
class SameMoveGroupsKeep {
 public:
  SameMoveGroupsKeep();

  // Old number → new number, 0 for a node that is gone.
  using Renaming = std::function<int32_t(int32_t)>;

  // Every group names the nodes it named before, by their new numbers: a
  // group whose representative is gone is taken over as Successions says
  // and goes when no dependant can take it, a node that is gone leaves its
  // group, and a node added or renumbered into a range's span stays out of
  // it. A group's entries are kept as they were (renumbered) wherever they
  // still name exactly its nodes. False when a group could only be
  // renumbered entry by entry (its ranges cannot be read, no node carried
  // its representative, or its nodes need more than the entries a group
  // holds): it may then tie other nodes, and SameMoveRangesChangedWarning
  // tells the user.
  bool Restore(const Renaming& renamed = nullptr);

  // A group whose representative the edit takes away: the group (its row),
  // the representative as stored (negative for a rigid floor), and the node
  // taking over by its new number, 0 when the group goes.
  struct Succession {
    int32_t group = 0;
    int32_t gone = 0;
    int32_t representative = 0;
  };
  // What Restore does to the groups whose representative is gone, known
  // before the edit is made (so that the user can be told first): the first
  // dependant that remains, is a node and represents no other group takes
  // the group over; a group left with fewer than two nodes, or whose
  // dependants cannot be read, goes.
  std::vector<Succession> Successions(const Renaming& renamed = nullptr) const;

 private:
  struct Kept {
    std::vector<int32_t> nodes;
    std::vector<bool> carried;  // per node: a node carries its number
    bool readable = true;
    bool representativeCarried = true;
  };
  std::vector<Kept> kept_;
};

}  // namespace zelk::model
