#include "model/SameMoveNodes.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "model/ModelHeader.h"
#include "platform/MsgBox.h"

namespace zelk::model {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

bool Carried(int64_t number) {
  if (!UserNumberInRange(number)) return false;
  const int32_t row = NodeIndexByNumber[At(number)];
  return row >= 1 && row <= ModelHeader.NodeCount;
}

int32_t EntryCount(const SameMoveGroupRecord& group) {
  return std::clamp(group.DependentCount(), 0, SameMoveDependentBound);
}

// The group of `representative` with `entries`, for reading entries not yet stored.
SameMoveGroupRecord GroupWith(int32_t representative, const std::vector<int32_t>& entries) {
  SameMoveGroupRecord g;
  g.RepresentativeNode() = representative;
  SameMoveEntriesSet(g, entries);
  return g;
}

std::vector<int32_t> Sorted(std::vector<int32_t> nodes) {
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

}  // namespace

std::vector<int32_t> SameMoveEntries(const SameMoveGroupRecord& group) {
  std::vector<int32_t> entries;
  for (int k = 1; k <= EntryCount(group); ++k) entries.push_back(group.DependentNode(k));
  return entries;
}

std::vector<SameMoveItem> SameMoveDependentItems(const SameMoveGroupRecord& group) {
  std::vector<SameMoveItem> items;
  std::unordered_set<int32_t> listed;
  const auto node = [&](int32_t n, bool ranged) {
    if (listed.insert(n).second) items.push_back({SameMoveItem::Node, n, 0, 0, ranged});
  };
  const int64_t representative = std::abs(static_cast<int64_t>(group.RepresentativeNode()));
  const int32_t count = EntryCount(group);
  int32_t previous = 0;  // the number the entry before names, 0 none
  for (int32_t k = 1; k <= count; ++k) {
    const int32_t entry = group.DependentNode(k);
    if (entry < 0) {
      const int64_t last = -static_cast<int64_t>(entry);
      if (previous == 0) {
        items.push_back({SameMoveItem::RangeWithoutStart, 0, 0, entry});
      } else if (last < previous) {
        items.push_back({SameMoveItem::RangeBackwards, 0, previous, entry});
      } else {
        for (int64_t n = previous + 1; n <= std::min<int64_t>(last, MaxUserNumber); ++n)
          if (n != representative && Carried(n)) node(static_cast<int32_t>(n), true);
      }
      previous = static_cast<int32_t>(std::min<int64_t>(last, MaxUserNumber));
      continue;
    }
    previous = entry;
    // A range must start at a node; the range's refusal names it.
    if (k < count && group.DependentNode(k + 1) < 0 && !Carried(entry)) {
      items.push_back({SameMoveItem::RangeStartMissing, 0, entry, group.DependentNode(k + 1)});
      continue;
    }
    // The representative opening a range is left out of it as it is
    // anywhere else in a range; named alone it stays, and the analysis
    // refuses a node that follows itself.
    if (entry == representative && k < count && group.DependentNode(k + 1) < 0) continue;
    node(entry, false);
  }
  return items;
}

std::vector<int32_t> SameMoveDependentNodes(const SameMoveGroupRecord& group, bool* readable) {
  std::vector<int32_t> nodes;
  bool read = true;
  for (const SameMoveItem& item : SameMoveDependentItems(group)) {
    if (item.kind == SameMoveItem::Node)
      nodes.push_back(item.node);
    else
      read = false;
  }
  if (readable) *readable = read;
  return nodes;
}

std::vector<int32_t> SameMoveEntriesOf(std::vector<int32_t> nodes, int32_t representative) {
  nodes = Sorted(std::move(nodes));
  const int64_t rep = std::abs(static_cast<int64_t>(representative));
  std::vector<int32_t> entries;
  for (std::size_t i = 0; i < nodes.size();) {
    std::size_t j = i;
    if (Carried(nodes[i]))
      while (j + 1 < nodes.size() && nodes[j + 1] == nodes[j] + 1 && Carried(nodes[j + 1]) && nodes[j + 1] != rep) ++j;
    entries.push_back(nodes[i]);
    if (j - i >= 2) {
      entries.push_back(-nodes[j]);
    } else if (j - i == 1) {
      entries.push_back(nodes[j]);
    }
    i = j + 1;
  }
  return entries;
}

void SameMoveEntriesSet(SameMoveGroupRecord& group, const std::vector<int32_t>& entries) {
  const int32_t count = std::min<int32_t>(static_cast<int32_t>(entries.size()), SameMoveDependentBound);
  for (int k = 1; k <= SameMoveDependentBound; ++k)
    group.DependentNode(k) = k <= count ? entries[At(k - 1)] : 0;
  group.DependentCount() = count;
}

SameMoveGroupsKeep::SameMoveGroupsKeep() {
  const int32_t groups = std::clamp(ModelHeader.SameMoveGroupCount, 0, SameMoveBound);
  kept_.resize(At(groups) + 1);
  for (int32_t g = 1; g <= groups; ++g) {
    Kept& k = kept_[At(g)];
    k.nodes = SameMoveDependentNodes(SameMoveTable[At(g)], &k.readable);
    for (const int32_t n : k.nodes) k.carried.push_back(Carried(n));
    k.representativeCarried = Carried(std::abs(static_cast<int64_t>(SameMoveTable[At(g)].RepresentativeNode())));
  }
}

std::vector<SameMoveGroupsKeep::Succession> SameMoveGroupsKeep::Successions(const Renaming& renamed) const {
  const auto rename = [&](int32_t n) { return renamed ? renamed(n) : n; };
  const auto renamedRepresentative = [&](int32_t g) {
    return rename(static_cast<int32_t>(std::abs(static_cast<int64_t>(SameMoveTable[At(g)].RepresentativeNode()))));
  };
  const int32_t groups = static_cast<int32_t>(kept_.size()) - 1;
  const auto representsOther = [&](int32_t g, int32_t n) {
    for (int32_t o = 1; o <= groups; ++o)
      if (o != g && renamedRepresentative(o) == n) return true;
    return false;
  };
  std::vector<Succession> out;
  for (int32_t g = 1; g <= groups; ++g) {
    const Kept& before = kept_[At(g)];
    // A representative no node carried has no node to follow: it keeps its
    // number.
    if (!before.representativeCarried || renamedRepresentative(g) != 0) continue;
    Succession s{g, SameMoveTable[At(g)].RepresentativeNode(), 0};
    std::vector<int32_t> remaining;
    int32_t successor = 0;
    for (std::size_t i = 0; i < before.nodes.size(); ++i) {
      const int32_t r = rename(before.nodes[i]);
      if (r == 0) continue;
      remaining.push_back(r);
      if (successor == 0 && before.carried[i] && !representsOther(g, r)) successor = r;
    }
    // A group of one node ties nothing; dependants that cannot be read name
    // no set to hand over.
    if (before.readable && remaining.size() >= 2) s.representative = successor;
    out.push_back(s);
  }
  return out;
}

bool SameMoveGroupsKeep::Restore(const Renaming& renamed) {
  const auto rename = [&](int32_t n) { return renamed ? renamed(n) : n; };
  // A signed entry renamed by its magnitude; 0 when its node is gone.
  const auto renameSigned = [&](int32_t e) {
    const int32_t n = rename(static_cast<int32_t>(std::abs(static_cast<int64_t>(e))));
    return e < 0 ? -n : n;
  };
  const std::vector<Succession> successions = Successions(renamed);
  bool held = true;
  int32_t kept = 0;
  const int32_t groups = static_cast<int32_t>(kept_.size()) - 1;
  for (int32_t g = 1; g <= groups; ++g) {
    SameMoveGroupRecord group = SameMoveTable[At(g)];
    const SameMoveGroupRecord original = group;
    const Kept& before = kept_[At(g)];
    // A group that names no set of nodes to keep (ranges the analysis
    // cannot read, a representative no node carried) is renumbered entry by
    // entry; the user hears of it when that changed it.
    const bool setless = !before.readable || !before.representativeCarried;
    int32_t representative = renameSigned(group.RepresentativeNode());
    // No node to follow: the representative keeps its number, and the
    // analysis goes on refusing the group.
    if (!before.representativeCarried && representative == 0) representative = group.RepresentativeNode();
    // A representative that is gone hands the group over as decided; a
    // group no dependant can take goes.
    int32_t promoted = 0;
    const auto taken = std::find_if(successions.begin(), successions.end(),
                                    [&](const Succession& s) { return s.group == g; });
    if (taken != successions.end()) {
      if (taken->representative == 0) continue;
      promoted = taken->representative;
      representative = group.RepresentativeNode() < 0 ? -promoted : promoted;
    }
    group.RepresentativeNode() = representative;

    // The entries renumbered one by one: an entry naming a node that is gone
    // goes, a range end keeps its number when no node carries it. They are
    // kept when they still name exactly the group's nodes.
    std::vector<int32_t> entries;
    for (const int32_t e : SameMoveEntries(group)) {
      const int32_t r = renameSigned(e);
      if (r != 0 && r == promoted) continue;
      if (r != 0)
        entries.push_back(r);
      else if (e < 0)
        entries.push_back(e);
    }
    if (!setless) {
      std::vector<int32_t> nodes;
      for (const int32_t n : before.nodes)
        if (const int32_t r = rename(n); r != 0 && r != promoted) nodes.push_back(r);
      bool readable = false;
      const std::vector<int32_t> named = SameMoveDependentNodes(GroupWith(representative, entries), &readable);
      if (!readable || Sorted(named) != Sorted(nodes)) {
        std::vector<int32_t> written = SameMoveEntriesOf(nodes, representative);
        if (static_cast<int32_t>(written.size()) <= SameMoveDependentBound)
          entries = std::move(written);
        else
          held = false;
      }
    }
    SameMoveEntriesSet(group, entries);
    if (setless && group.Element != original.Element) held = false;
    SameMoveTable[At(++kept)] = group;
  }
  for (int32_t g = kept + 1; g <= groups; ++g) SameMoveTable[At(g)] = SameMoveGroupRecord{};
  ModelHeader.SameMoveGroupCount = kept;
  if (!held) platform::MsgBox(SameMoveRangesChangedWarning, platform::vbOKOnly + platform::vbExclamation);
  return held;
}

}  // namespace zelk::model
