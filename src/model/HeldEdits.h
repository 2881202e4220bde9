#pragma once
// The condition files of the option modes stand beside the data file and
// name its nodes by number, its places, its directions and its cases. The
// edits that change those (a renumbering of nodes, a rigid motion of nodes)
// are held with the model, in order, from the last read or save; a save
// carries them to the files (ModelHooks.HeldEditsSaved) and writes the
// record beside the data file that tells condition files written before it
// from those that follow it. A model closed or read again without saving
// leaves the files as they were; the backup keeps the held edits beside it,
// so that a model restored from it and saved is saved as the ordinary save
// saves it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/FileStamp.h"

namespace zelk::model {

using Vector3 = std::array<double, 3>;

// A rigid motion of nodes: the point p goes to linear · p + shift (row i of
// `linear` gives component i of the image).
struct NodeMotion {
  std::vector<int32_t> nodes;  // the numbers of the nodes moved, as they were then, sorted
  bool wholeModel = false;     // every node of the model moved
  // The numbers of every node of the model when the first motion held was
  // made, sorted (empty for later motions, and where not known): the nodes
  // of the building whose net motion is the building's. A node made after
  // it was placed by the user where it now stands, and tells nothing of
  // how the building moved.
  std::vector<int32_t> nodesThen;
  std::array<Vector3, 3> linear{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vector3 shift{};

  // The motion turns directions (it is no translation).
  bool Turns() const;
  bool Mirrors() const;
  Vector3 Direction(const Vector3& v) const;
  Vector3 Place(const Vector3& p) const;
  bool Moves(int32_t node) const;
};

// The linear part of `first` then `second`: second · first.
std::array<Vector3, 3> LinearComposed(const std::array<Vector3, 3>& second, const std::array<Vector3, 3>& first);
// The motion `first` then `second`, of `first`'s nodes; an entry within
// round-off of 0 or ±1 is written as that value, as a single motion's is.
NodeMotion MotionComposed(const NodeMotion& second, const NodeMotion& first);
// Two linear parts alike within round-off (the tolerance Turns() uses).
bool LinearsAlike(const std::array<Vector3, 3>& a, const std::array<Vector3, 3>& b);

// One held edit: a renumbering (original number -> new number), a motion,
// or a deletion of nodes (their numbers, as they were then, may name other
// nodes later: a node added or copied takes the highest number + 1, and
// 節点並べ替え closes the gap; those nodes had none of the motions of the
// deleted ones, and are not what a file naming the number meant).
struct HeldEdit {
  std::unordered_map<int32_t, int32_t> renumbered;
  std::optional<NodeMotion> motion;
  std::vector<int32_t> deleted;

  bool Renumbers() const { return !motion && deleted.empty(); }
};

// The edits held since the last read or save, in the order they were made.
const std::vector<HeldEdit>& HeldEdits();
// A rigid motion of nodes was made (after the nodes stand at their images).
void NodesMovedTell(const NodeMotion& motion);
// A renumbering was made (NodesRenumberedTell reports every renumbering here).
void NodesRenumberedHold(const std::unordered_map<int32_t, int32_t>& renumbered);
// Nodes were deleted (every deletion is held: ModelHooks.NodesDeleted is
// told, so that what is held beside the model names them no more).
void NodesDeletedHold(const std::vector<int32_t>& numbers);
// The model goes without being saved, or was just read: nothing is held.
void HeldEditsForget();

// The held edits as text (for the backup) and back; false (nothing held) for
// a text that is not such a list.
std::string HeldEditsText();
bool HeldEditsFromText(const std::string& text);

// The net motion each node of the building has had through the motions of
// `edits`, its number followed through the renumberings between them: the
// nodes grouped by their net motion (alike within round-off), one motion a
// group naming its nodes by their numbers now, `wholeModel` where the group
// is every node. `nodes` the model's node numbers now; of those, the nodes
// of the building are those it had at the first motion (`nodesThen`) and
// still has: a node made since, or a number deleted and given again, is
// left out. A node no part motion named had those of the whole model.
// Motions made one part after another come to what one motion of their
// union would have made.
std::vector<NodeMotion> NetMotionsByNode(const std::vector<HeldEdit>& edits, const std::vector<int32_t>& nodes);
// The motion of the building as a whole: the one net motion every node of
// the building had (it may be none), or nothing where they had different
// ones. What follows "the building turned" follows this.
std::optional<NodeMotion> BuildingMotion(const std::vector<HeldEdit>& edits, const std::vector<int32_t>& nodes);
// The turn the design conditions' horizontal cases follow now: the
// building's net turn at the last motion after which the building had one
// and the cases could follow it (identity when none since the last read or
// save).
const std::array<Vector3, 3>& DesignCasesFollowedTurn();
// No motion at all (within round-off).
bool MotionIsNone(const NodeMotion& m);
// The node numbers of the model as it stands.
std::vector<int32_t> ModelNodeNumbers();

// What the held edits change of what condition files rely on.
struct HeldKinds {
  bool renumbered = false;  // node numbers: the eigenvalue conditions' mass points
  bool turned = false;      // directions: offsets, angles, case directions
  bool moved = false;       // places of the whole building: floor levels, centres
  bool deleted = false;     // node numbers given up: the mass points on them
};
// `nodes` the model's node numbers now: a motion of the whole building made
// one part after another is one (`moved`).
HeldKinds HeldEditKinds(const std::vector<HeldEdit>& edits = HeldEdits(),
                        const std::vector<int32_t>& nodes = ModelNodeNumbers());

// The record beside a data file: the data file's path up to its last "."
// and "NRN". Its lines say when (a save of the data file) the nodes were last
// renumbered, last turned and last moved as a whole ("renumbered", "turned",
// "moved", each followed by the seconds and nanoseconds of that save, or
// alone for the save that wrote the record, whose time is the record's own);
// then the last renumbering as lines "old new". A record of older programs
// holds the lines "old new" alone: its time is the renumbering's.
struct ConditionRecord {
  std::optional<platform::FileStamp> renumbered, turned, moved;
};
ConditionRecord ConditionRecordRead(const std::string& dataPath);
// Writes the record for a save of `dataPath` that held `kinds` (a deletion
// is written as a renumbering: a number given up may name another node
// later, so a file written before it names what the model may no longer
// mean by that number; the times
// of the other kinds carried over from the record there); `pairs` the
// renumbering's lines.
bool ConditionRecordWrite(const std::string& dataPath, const HeldKinds& kinds,
                          const std::unordered_map<int32_t, int32_t>& pairs);
// A condition file whose time is before `at`.
bool WrittenBefore(const std::string& conditionPath, const std::optional<platform::FileStamp>& at);
// A file that names this model's nodes by number (a node list file) written
// before its nodes were last renumbered or deleted: by an edit held since
// the last read or save, or one the record beside DataFilePath tells of.
bool WrittenBeforeRenumbering(const std::string& path);

}  // namespace zelk::model
