/*
 * Keeps an ordered list of edits made to the nodes since the last read or save (rigid motions,
 * deletions, renumberings) and works out what they add up to. The tell and hold functions append
 * to the list; a motion also makes the design conditions' cases follow the building's net turn at
 * once. NetMotionsByNode replays the list in order to find where nodes ended up under their
 * present numbers, and BuildingMotion and HeldEditKinds draw on that. The list can be turned into
 * text and back for the backup. The last functions read and write the record beside the data file
 * and compare file times with it.
 */
#include "model/HeldEdits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "model/DataFilePath.h"
#include "model/DesignCasesFollow.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/NodeTables.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"

namespace zelk::model {

namespace {

// Order matters: a node number in one edit means the node that had it at that point, so the list
// is appended to and never sorted.
std::vector<HeldEdit> held;
// When the last renumbering or deletion held was made.
std::optional<std::filesystem::file_time_type> heldRenumberingAt;

// The building's net turn the design conditions' cases stand in.
std::array<Vector3, 3> designCasesFollowed{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// The building's net turn the user was last told the cases could not follow:
// an edit that leaves the building so turned (a shift of it all) is not told
// again.
std::optional<std::array<Vector3, 3>> designCasesNotedAt;

// 2: the nodes a first motion found, the deletions, the design cases' turn.
constexpr const char* kTextHead = "ZELK3D-HELD-EDITS 2";
// Texts under this older head are still read. They have no F or D lines, and their M lines lack
// the count of nodesThen, which is then left empty.
constexpr const char* kTextHeadOne = "ZELK3D-HELD-EDITS 1";

// Tells whether the next motion is the first one held; only that one records the building's nodes
// in nodesThen.
bool MotionHeld() {
  return std::any_of(held.begin(), held.end(), [](const HeldEdit& e) { return e.motion.has_value(); });
}

// The design conditions' cases follow the building's net motion, as every
// file that names directions does: after a part moved and then the rest
// alike as after the building moved at once. A part turned alone leaves
// them (the building's X and Y stand).
void DesignCasesFollow() {
  // Nothing comes back while parts of the building have different net motions. The cases then
  // wait, and catch up in one step once the remaining parts have moved alike.
  const std::optional<NodeMotion> building = BuildingMotion(held, ModelNodeNumbers());
  if (!building || LinearsAlike(building->linear, designCasesFollowed)) return;
  // The turn since the one they follow: the building's after the inverse
  // (the transpose) of that.
  std::array<Vector3, 3> back{};
  // The transpose is the inverse only because the followed turn is rigid. With the cases at a
  // quarter turn and the building at a half turn, half after the inverse quarter leaves one
  // quarter turn to apply.
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) back[i][j] = designCasesFollowed[j][i];
  // On refusal designCasesFollowed stays as it is, so the next attempt again starts from the turn
  // the cases really stand in.
  if (!DesignCasesTurnBy(LinearComposed(building->linear, back))) {
    if (designCasesNotedAt && LinearsAlike(building->linear, *designCasesNotedAt)) return;
    designCasesNotedAt = building->linear;
    platform::MsgBox(DesignCasesNotTurnedNote);
    return;
  }
  designCasesFollowed = building->linear;
  // Forgetting the note lets a later refusal be told again, even at the same turn as before.
  designCasesNotedAt.reset();
}

// Identity within round-off: a translation's linear part is written 1 and 0.
bool Identity(const std::array<Vector3, 3>& m) {
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      if (std::abs(m[i][j] - (i == j ? 1.0 : 0.0)) > 1e-12) return false;
  return true;
}

}  // namespace

// A mirroring counts as a turn too, since its linear part is not the identity.
bool NodeMotion::Turns() const { return !Identity(linear); }

// Row by column product, with `second` on the left because it acts on the image of `first`. Two
// turns of 45 degrees give entries such as 0.5 - 0.5 and 0.5 + 0.5; the snapping below makes them
// exactly 0 and 1, so errors don't build up along a chain of motions.
std::array<Vector3, 3> LinearComposed(const std::array<Vector3, 3>& second, const std::array<Vector3, 3>& first) {
  std::array<Vector3, 3> out{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      double v = 0;
      for (std::size_t k = 0; k < 3; ++k) v += second[i][k] * first[k][j];
      // Round-off of the product is no turn: a quarter turn made of two
      // halves is the quarter turn.
      if (std::abs(v) < 1e-12) v = 0;
      if (std::abs(std::abs(v) - 1) < 1e-12) v = v < 0 ? -1 : 1;
      out[i][j] = v;
    }
  return out;
}

// From L2(L1 p + s1) + s2 the linear part is L2 L1 and the shift is L2 s1 + s2, so the first shift
// is turned by the second motion. A shift of (1, 0, 0) followed by a quarter turn about Z from X
// to Y ends as (0, 1, 0). Starting from a copy of `first` keeps its node lists and wholeModel.
NodeMotion MotionComposed(const NodeMotion& second, const NodeMotion& first) {
  NodeMotion out = first;
  out.linear = LinearComposed(second.linear, first.linear);
  const Vector3 moved = second.Direction(first.shift);
  // The places the motions move are metres written to a few decimals: a
  // shift of round-off size is none.
  for (std::size_t i = 0; i < 3; ++i) {
    const double v = moved[i] + second.shift[i];
    out.shift[i] = std::abs(v) < 1e-9 ? 0.0 : v;
  }
  return out;
}

// Compares entry by entry with an absolute tolerance, which suits rigid linear parts because their
// entries lie between -1 and 1.
bool LinearsAlike(const std::array<Vector3, 3>& a, const std::array<Vector3, 3>& b) {
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      if (std::abs(a[i][j] - b[i][j]) > 1e-12) return false;
  return true;
}

// The sign of the determinant decides: a rotation has +1, a mirroring -1. Reversing X alone, with
// diagonal -1, 1, 1, gives -1.
bool NodeMotion::Mirrors() const {
  const auto& m = linear;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  return det < 0;
}

// The shift is left out: a direction has no place, so a pure translation returns it unchanged.
Vector3 NodeMotion::Direction(const Vector3& v) const {
  Vector3 out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = linear[i][0] * v[0] + linear[i][1] * v[1] + linear[i][2] * v[2];
  return out;
}

Vector3 NodeMotion::Place(const Vector3& p) const {
  Vector3 out = Direction(p);
  for (std::size_t i = 0; i < 3; ++i) out[i] += shift[i];
  return out;
}

// The binary search needs `nodes` in ascending order; NodesMovedTell sorts the list before holding
// it.
bool NodeMotion::Moves(int32_t node) const { return std::binary_search(nodes.begin(), nodes.end(), node); }

const std::vector<HeldEdit>& HeldEdits() { return held; }

// A motion that names no nodes is dropped, even if it is marked wholeModel. Any nodesThen the
// caller passed is discarded and filled from the model only for the first motion held. The edit
// must be in the list before DesignCasesFollow runs, since that reads the net motion from the
// list.
void NodesMovedTell(const NodeMotion& motion) {
  if (motion.nodes.empty()) return;
  HeldEdit e;
  e.motion = motion;
  std::sort(e.motion->nodes.begin(), e.motion->nodes.end());
  e.motion->nodesThen.clear();
  if (!MotionHeld()) {
    e.motion->nodesThen = ModelNodeNumbers();
    std::sort(e.motion->nodesThen.begin(), e.motion->nodesThen.end());
  }
  held.push_back(std::move(e));
  DesignCasesFollow();
}

// Sorts the numbers and drops duplicates, then tells the hook before the edit joins the list, so a
// hook that reads HeldEdits does not find this deletion there yet. The time is kept for
// WrittenBeforeRenumbering, which treats a deletion like a renumbering.
void NodesDeletedHold(const std::vector<int32_t>& numbers) {
  if (numbers.empty()) return;
  HeldEdit e;
  e.deleted = numbers;
  std::sort(e.deleted.begin(), e.deleted.end());
  e.deleted.erase(std::unique(e.deleted.begin(), e.deleted.end()), e.deleted.end());
  if (ModelHooks.NodesDeleted) ModelHooks.NodesDeleted(e.deleted);
  held.push_back(std::move(e));
  heldRenumberingAt = std::filesystem::file_time_type::clock::now();
}

const std::array<Vector3, 3>& DesignCasesFollowedTurn() { return designCasesFollowed; }

// Pairs that keep their number are left out. If none remain nothing is held and the time stays, so
// files naming nodes are not taken as outdated by a renumbering that changed nothing.
void NodesRenumberedHold(const std::unordered_map<int32_t, int32_t>& renumbered) {
  HeldEdit e;
  for (const auto& [was, now] : renumbered)
    if (was != now) e.renumbered[was] = now;
  if (e.renumbered.empty()) return;
  held.push_back(std::move(e));
  heldRenumberingAt = std::filesystem::file_time_type::clock::now();
}

// The followed turn goes back to the identity together with the list: it is measured from the same
// starting point as the net motions, and one without the other would give a wrong turn at the next
// motion.
void HeldEditsForget() {
  held.clear();
  heldRenumberingAt.reset();
  designCasesFollowed = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  designCasesNotedAt.reset();
}

std::string HeldEditsText() {
  std::ostringstream out;
  // 17 significant digits bring a double back exactly, so a restored motion is the one that was
  // held.
  out.precision(17);
  out << kTextHead << "\n";
  out << "F";
  for (const Vector3& row : designCasesFollowed) out << " " << row[0] << " " << row[1] << " " << row[2];
  out << "\n";
  for (const HeldEdit& e : held) {
    // The kind is chosen in the order motion, deletion, renumbering; an edit is written as one
    // kind only. Counts come before the lists so that the reader knows where each ends.
    if (e.motion) {
      const NodeMotion& m = *e.motion;
      out << "M " << (m.wholeModel ? 1 : 0) << " " << m.nodes.size() << " " << m.nodesThen.size() << "\n";
      for (const Vector3& row : m.linear) out << row[0] << " " << row[1] << " " << row[2] << " ";
      out << m.shift[0] << " " << m.shift[1] << " " << m.shift[2] << "\n";
      for (const int32_t n : m.nodes) out << n << " ";
      out << "\n";
      for (const int32_t n : m.nodesThen) out << n << " ";
      out << "\n";
      continue;
    }
    if (!e.deleted.empty()) {
      out << "D " << e.deleted.size() << "\n";
      for (const int32_t n : e.deleted) out << n << " ";
      out << "\n";
      continue;
    }
    // The map has no fixed order; sorting makes the same edits give the same text.
    std::vector<std::pair<int32_t, int32_t>> pairs(e.renumbered.begin(), e.renumbered.end());
    std::sort(pairs.begin(), pairs.end());
    out << "R " << pairs.size() << "\n";
    for (const auto& [was, now] : pairs) out << was << " " << now << "\n";
  }
  return out.str();
}

// Clears what is held first, then reads into locals and takes them over only at the end. A text
// that breaks off or has an unknown kind thus leaves nothing held and the followed turn at the
// identity, never half a list.
bool HeldEditsFromText(const std::string& text) {
  held.clear();
  designCasesFollowed = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  designCasesNotedAt.reset();
  std::istringstream in(text);
  std::string head;
  if (!std::getline(in, head)) return false;
  const bool one = head == kTextHeadOne;
  if (!one && head != kTextHead) return false;
  std::vector<HeldEdit> read;
  std::array<Vector3, 3> followed{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::string kind;
  while (in >> kind) {
    HeldEdit e;
    if (kind == "F" && !one) {
      for (Vector3& row : followed)
        if (!(in >> row[0] >> row[1] >> row[2])) return false;
      continue;
    }
    if (kind == "D" && !one) {
      std::size_t count = 0;
      if (!(in >> count)) return false;
      e.deleted.resize(count);
      for (int32_t& n : e.deleted)
        if (!(in >> n)) return false;
      read.push_back(std::move(e));
      continue;
    }
    if (kind == "R") {
      std::size_t count = 0;
      if (!(in >> count)) return false;
      for (std::size_t k = 0; k < count; ++k) {
        int32_t was = 0, now = 0;
        if (!(in >> was >> now)) return false;
        e.renumbered[was] = now;
      }
    } else if (kind == "M") {
      NodeMotion m;
      int whole = 0;
      std::size_t count = 0, then = 0;
      if (!(in >> whole >> count)) return false;
      // Under the older head `then` stays 0, so nodesThen is read as empty and NetMotionsByNode
      // counts all the nodes it is given.
      if (!one && !(in >> then)) return false;
      m.wholeModel = whole != 0;
      for (Vector3& row : m.linear)
        if (!(in >> row[0] >> row[1] >> row[2])) return false;
      if (!(in >> m.shift[0] >> m.shift[1] >> m.shift[2])) return false;
      m.nodes.resize(count);
      for (int32_t& n : m.nodes)
        if (!(in >> n)) return false;
      m.nodesThen.resize(then);
      for (int32_t& n : m.nodesThen)
        if (!(in >> n)) return false;
      e.motion = std::move(m);
    } else {
      return false;
    }
    read.push_back(std::move(e));
  }
  held = std::move(read);
  designCasesFollowed = followed;
  return true;
}

// The shift may be compared with exactly 0 because MotionComposed has already set components of
// round-off size to 0 in net motions.
bool MotionIsNone(const NodeMotion& m) {
  return Identity(m.linear) && m.shift[0] == 0 && m.shift[1] == 0 && m.shift[2] == 0;
}

// Rows count from 1. The smaller of the header's count and the table's last index bounds the loop,
// so an empty table gives an empty list.
std::vector<int32_t> ModelNodeNumbers() {
  std::vector<int32_t> out;
  for (int32_t r = 1; r <= std::min<int32_t>(ModelHeader.NodeCount, static_cast<int32_t>(NodeNumber.size()) - 1); ++r)
    out.push_back(NodeNumber[static_cast<std::size_t>(r)]);
  return out;
}

// Replays the edits with one net motion in `others` for nodes no part motion has named and a
// separate one in `own` for those named. If node 5 is moved by (1, 0, 0), renumbered to 7, and
// then the whole model is moved by (0, 2, 0), `own` ends with 7 at (1, 2, 0) and `others` holds
// (0, 2, 0), which gives two groups.
std::vector<NodeMotion> NetMotionsByNode(const std::vector<HeldEdit>& edits, const std::vector<int32_t>& nodes) {
  // The nodes some part motion named, each with its own net motion, by its
  // number at that point of the edits; every other node shares `others`.
  // `building`: the nodes the first motion found, by their numbers at that
  // point of the edits, less those deleted since.
  NodeMotion others;
  std::unordered_map<int32_t, NodeMotion> own;
  std::optional<std::unordered_set<int32_t>> building;
  for (const HeldEdit& e : edits) {
    if (!e.deleted.empty()) {
      for (const int32_t n : e.deleted) {
        // The number may be given to a new node later, which must not inherit the deleted node's
        // motion.
        own.erase(n);
        if (building) building->erase(n);
      }
      continue;
    }
    if (!e.motion) {
      // A new map is filled instead of renaming in place: with 3 and 4 exchanged, the first rename
      // would overwrite the entry the second still needs.
      std::unordered_map<int32_t, NodeMotion> renamed;
      for (auto& [n, m] : own) {
        const auto to = e.renumbered.find(n);
        renamed[to == e.renumbered.end() ? n : to->second] = m;
      }
      own = std::move(renamed);
      if (building) {
        std::unordered_set<int32_t> now;
        for (const int32_t n : *building) {
          const auto to = e.renumbered.find(n);
          now.insert(to == e.renumbered.end() ? n : to->second);
        }
        building = std::move(now);
      }
      continue;
    }
    const NodeMotion& m = *e.motion;
    // Taken once, from the first motion that carries the list; later deletions and renumberings
    // then keep it current.
    if (!building && !m.nodesThen.empty()) building.emplace(m.nodesThen.begin(), m.nodesThen.end());
    if (m.wholeModel) {
      others = MotionComposed(m, others);
      for (auto& [n, net] : own) net = MotionComposed(m, net);
      continue;
    }
    for (const int32_t n : m.nodes) {
      auto it = own.find(n);
      // A node named for the first time starts from `others`, since it has already had the
      // whole-model motions made so far.
      if (it == own.end()) it = own.emplace(n, others).first;
      it->second = MotionComposed(m, it->second);
    }
  }
  // A node made after the first motion stands where the user put it: its
  // motions since are no part of the building's. Where none of the nodes
  // the building had is left, every node counts.
  std::vector<int32_t> counted;
  if (building)
    for (const int32_t n : nodes)
      if (building->count(n)) counted.push_back(n);
  if (counted.empty()) counted = nodes;
  const auto alike = [](const NodeMotion& a, const NodeMotion& b) {
    if (!LinearsAlike(a.linear, b.linear)) return false;
    for (std::size_t i = 0; i < 3; ++i)
      if (std::abs(a.shift[i] - b.shift[i]) > 1e-9) return false;
    return true;
  };
  std::vector<NodeMotion> groups;
  for (const int32_t n : counted) {
    const auto it = own.find(n);
    const NodeMotion& net = it == own.end() ? others : it->second;
    // Each net motion is compared with the one that opened the group, and groups stand in the
    // order in which their first node is met.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const NodeMotion& g) { return alike(g, net); });
    if (group == groups.end()) {
      NodeMotion g;
      g.linear = net.linear;
      g.shift = net.shift;
      groups.push_back(g);
      group = groups.end() - 1;
    }
    group->nodes.push_back(n);
  }
  for (NodeMotion& g : groups) {
    std::sort(g.nodes.begin(), g.nodes.end());
    g.wholeModel = groups.size() == 1;
  }
  return groups;
}

// An empty node list gives no groups, and so no motion, just as differing motions do.
std::optional<NodeMotion> BuildingMotion(const std::vector<HeldEdit>& edits, const std::vector<int32_t>& nodes) {
  std::vector<NodeMotion> nets = NetMotionsByNode(edits, nodes);
  if (nets.size() != 1) return std::nullopt;
  return std::move(nets.front());
}

// `turned` is set by any motion that turns, of a part or the whole, even if a later one turns it
// back. `moved` is set by a whole-model motion directly; with part motions alone the net decides.
// Nodes 1 and 2 raised by 1 and then 3 and 4 raised by 1 count as moved if those are all the
// nodes; lowering them all again part by part does not.
HeldKinds HeldEditKinds(const std::vector<HeldEdit>& edits, const std::vector<int32_t>& nodes) {
  HeldKinds k;
  bool parts = false;
  for (const HeldEdit& e : edits) {
    if (!e.motion) {
      k.renumbered = k.renumbered || e.Renumbers();
      k.deleted = k.deleted || !e.deleted.empty();
      continue;
    }
    k.turned = k.turned || e.motion->Turns();
    k.moved = k.moved || e.motion->wholeModel;
    parts = parts || !e.motion->wholeModel;
  }
  if (parts && !k.moved) {
    // Parts moved one after another alike are the building moved.
    const std::optional<NodeMotion> building = BuildingMotion(edits, nodes);
    k.moved = building && !MotionIsNone(*building);
  }
  return k;
}

namespace {

std::string RecordPath(const std::string& dataPath) { return platform::PathUpToLastDot(dataPath) + "NRN"; }

}  // namespace

// Without a readable record all three times stay empty. A keyword with two numbers takes that
// time, while one standing alone takes the record file's own time. Number pairs such as "12 5"
// match no keyword and are skipped.
ConditionRecord ConditionRecordRead(const std::string& dataPath) {
  ConditionRecord r;
  const std::string path = RecordPath(dataPath);
  const std::optional<platform::FileStamp> own = platform::FileStampOfTimes(path);
  if (!own) return r;
  const std::optional<std::string> bytes = text::ReadFileBytes(platform::ResolvePath(path));
  if (!bytes) return r;
  std::istringstream in(*bytes);
  std::string line;
  bool keyed = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::optional<platform::FileStamp>* slot =
        key == "renumbered" ? &r.renumbered : key == "turned" ? &r.turned : key == "moved" ? &r.moved : nullptr;
    if (slot == nullptr) continue;
    keyed = true;
    int64_t seconds = 0, nanoseconds = 0;
    if (words >> seconds >> nanoseconds) {
      // Starts from a copy of the file's own stamp, so its other members, if it has any, stay
      // filled.
      platform::FileStamp at = *own;
      at.seconds = seconds;
      at.nanoseconds = nanoseconds;
      *slot = at;
    } else {
      *slot = own;
    }
  }
  // A record of older programs: its time is the renumbering's.
  if (!keyed) r.renumbered = own;
  return r;
}

// The old record must be read before it is replaced, because a keyword standing alone there takes
// its time from the file itself. If "turned" stood alone and this save only renumbers, the new
// record has "renumbered" alone and "turned" with the old record's time written out. Kinds neither
// held nor recorded get no line.
bool ConditionRecordWrite(const std::string& dataPath, const HeldKinds& kinds,
                          const std::unordered_map<int32_t, int32_t>& pairs) {
  const ConditionRecord before = ConditionRecordRead(dataPath);
  std::string text;
  const auto line = [&](const char* key, bool now, const std::optional<platform::FileStamp>& was) {
    if (now) {
      text += std::string(key) + "\r\n";
    } else if (was) {
      text += std::string(key) + " " + std::to_string(was->seconds) + " " + std::to_string(was->nanoseconds) + "\r\n";
    }
  };
  line("renumbered", kinds.renumbered || kinds.deleted, before.renumbered);
  line("turned", kinds.turned, before.turned);
  line("moved", kinds.moved, before.moved);
  std::vector<std::pair<int32_t, int32_t>> sorted(pairs.begin(), pairs.end());
  std::sort(sorted.begin(), sorted.end());
  for (const auto& [was, now] : sorted) text += std::to_string(was) + " " + std::to_string(now) + "\r\n";
  return platform::WriteFileAtomic(RecordPath(dataPath), text);
}

// Strictly earlier: at equal seconds the nanoseconds decide, and an equal time is not before. A
// missing time or an unreadable condition file gives false.
bool WrittenBefore(const std::string& conditionPath, const std::optional<platform::FileStamp>& at) {
  if (!at) return false;
  const std::optional<platform::FileStamp> condition = platform::FileStampOfTimes(conditionPath);
  if (!condition) return false;
  return condition->seconds < at->seconds ||
         (condition->seconds == at->seconds && condition->nanoseconds < at->nanoseconds);
}

// Asks two sources, since the record covers renumberings up to the last save and heldRenumberingAt
// those made in memory since. If the file's time can't be read, the second check answers false.
bool WrittenBeforeRenumbering(const std::string& path) {
  if (!DataFilePath.empty() && WrittenBefore(path, ConditionRecordRead(DataFilePath).renumbered)) return true;
  if (!heldRenumberingAt) return false;
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(platform::NativePath(platform::ResolvePath(path)), ec);
  return !ec && written < *heldRenumberingAt;
}

}  // namespace zelk::model
