#include "model/NodeRenumber.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/HeldEdits.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PendingDelete.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

using Column = std::vector<double>;

// Exchange sort of rows a..b by one coordinate: two rows change places only
// when the first is larger by more than the tolerance, so rows within the
// tolerance keep the order the exchanges leave them in.
void RowsSort(int32_t a, int32_t b, const Column& key) {
  for (int32_t i = a; i <= b; ++i)
    for (int32_t j = i + 1; j <= b; ++j)
      if (key[static_cast<std::size_t>(i)] - key[static_cast<std::size_t>(j)] > RenumberTolerance)
        NodeRowsSwap(i, j);
}

// Group starts: element 0 the count, then the first row of each group, then
// n + 1 closing the list.
std::vector<int32_t> GroupsBuild(int32_t n, bool withY) {
  std::vector<int32_t> starts{0, 1};
  for (int32_t i = 2; i <= n; ++i) {
    const auto r = static_cast<std::size_t>(i);
    const double dz = NodeZ[r] - NodeZ[r - 1];
    const bool next = withY ? (std::abs(dz) > RenumberTolerance ||
                               NodeY[r] - NodeY[r - 1] > RenumberTolerance)
                            : dz > RenumberTolerance;
    if (next) starts.push_back(i);
  }
  starts[0] = static_cast<int32_t>(starts.size()) - 1;
  starts.push_back(n + 1);
  return starts;
}

void GroupsSort(const std::vector<int32_t>& starts, const Column& key) {
  for (int32_t g = 1; g <= starts[0]; ++g)
    RowsSort(starts[static_cast<std::size_t>(g)], starts[static_cast<std::size_t>(g) + 1] - 1, key);
}

// The new number of the node that carried `number` (its row now); 0 when no
// node carries it.
int32_t NewNumber(int64_t number) {
  if (!UserNumberInRange(number)) return 0;
  const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(number)];
  if (row < 1 || row > ModelHeader.NodeCount) return 0;
  return NodeNumber[static_cast<std::size_t>(row)] == number ? row : 0;
}

void Remap(int32_t& number) { number = NewNumber(number); }

void ReferencesRewrite() {
  const ModelHeaderRecord& h = ModelHeader;
  for (int32_t i = 1; i <= h.InclinedNodeCount; ++i) Remap(InclinedNodeTable[static_cast<std::size_t>(i)].NodeNo);
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const auto r = static_cast<std::size_t>(i);
    Remap(MemberNodeI[r]);
    Remap(MemberNodeJ[r]);
    FrameMemberRecord& m = FrameMemberTable[r];
    // Axis methods 1 and 2 name a node in the first axis text.
    if (m.AxisMethod == 1 || m.AxisMethod == 2) {
      const int32_t node = NewNumber(vb::CLng(vb::Val(m.AxisP1Text)));
      m.AxisP1Text = vb::FixedWidth(vb::CStr(static_cast<long>(node)), 12);
    }
  }
  for (int32_t i = 1; i <= h.TrussCount; ++i) {
    TrussRecord& t = TrussTable[static_cast<std::size_t>(i)];
    Remap(t.NodeI);
    Remap(t.NodeJ);
  }
  for (int32_t i = 1; i <= h.WallCount; ++i)
    for (std::size_t k = 1; k <= 4; ++k) Remap(WallTable[static_cast<std::size_t>(i)].WallNode[k]);
  for (int32_t i = 1; i <= h.NodeLoadTotal; ++i) Remap(NodeLoadTable[static_cast<std::size_t>(i)].LoadNode);
  for (int32_t i = 1; i <= h.PlaneLoadCount; ++i) {
    PlaneLoadRecord& p = PlaneLoadTable[static_cast<std::size_t>(i)];
    for (std::size_t k = 1; k <= 3; ++k) Remap(p.PanelNode[k]);
    if (p.PanelNode[4] != 0) Remap(p.PanelNode[4]);  // a three-cornered panel keeps 0
  }
  for (int32_t i = 1; i <= h.ExpandedNodeLoadCount; ++i)
    Remap(ExpandedNodeLoadTable[static_cast<std::size_t>(i)].LoadNode);
}

void ListEmpty(ModelList& list) {
  const int32_t count = ListCount(list);
  for (int32_t k = 1; k <= count && static_cast<std::size_t>(k) < list.size(); ++k)
    list[static_cast<std::size_t>(k)] = 0;
  if (!list.empty()) list[0] = 0;
}

}  // namespace

void NodeRowsSwap(const int32_t& p, const int32_t& q) {
  const auto rp = static_cast<std::size_t>(p);
  const auto rq = static_cast<std::size_t>(q);
  const int32_t a = NodeNumber[rq];
  const int32_t b = NodeNumber[rp];
  if (UserNumberInRange(b)) NodeIndexByNumber[static_cast<std::size_t>(b)] = q;
  if (UserNumberInRange(a)) NodeIndexByNumber[static_cast<std::size_t>(a)] = p;
  NodeNumber[rp] = a;
  NodeNumber[rq] = b;
  ValuesSwap(NodeXText[rp], NodeXText[rq]);
  ValuesSwap(NodeYText[rp], NodeYText[rq]);
  ValuesSwap(NodeZText[rp], NodeZText[rq]);
  ValuesSwap(NodeTemperatureText[rp], NodeTemperatureText[rq]);
  ValuesSwap(NodeX[rp], NodeX[rq]);
  ValuesSwap(NodeY[rp], NodeY[rq]);
  ValuesSwap(NodeZ[rp], NodeZ[rq]);
  ValuesSwap(NodeBoundaryTable[rp], NodeBoundaryTable[rq]);
  ValuesSwap(NodeSupportValueTable[rp], NodeSupportValueTable[rq]);
  ValuesSwap(NodeAttributeTable[rp], NodeAttributeTable[rq]);
}

void NodeRenumber() {
  forms::Screen().SetMousePointer(forms::vbHourglass);
  PendingDeleteRun();
  const int32_t n = ModelHeader.NodeCount;
  // The groups keep their nodes, not their numbers: a range a..b holds the
  // nodes it held, whatever numbers they get.
  SameMoveGroupsKeep groups;

  RowsSort(1, n, NodeZ);
  GroupsSort(GroupsBuild(n, false), NodeY);
  GroupsSort(GroupsBuild(n, true), NodeX);

  ReferencesRewrite();
  std::unordered_map<int32_t, int32_t> renumbered;
  for (int32_t i = 1; i <= n; ++i) renumbered[NodeNumber[static_cast<std::size_t>(i)]] = i;

  // Lists of node rows and numbers that no longer name the same nodes.
  ListEmpty(SelectedNodeList);
  ListEmpty(PreviousNodeSelection);
  ListEmpty(OutputNodeList);

  std::fill(NodeIndexByNumber.begin(), NodeIndexByNumber.end(), 0);
  for (int32_t i = 1; i <= n; ++i) {
    NodeNumber[static_cast<std::size_t>(i)] = i;
    NodeIndexByNumber[static_cast<std::size_t>(i)] = i;
  }
  MaxNodeNumber = n;
  groups.Restore([&](int32_t old) {
    const auto found = renumbered.find(old);
    return found == renumbered.end() ? 0 : found->second;
  });
  ModelChanged();
  NodesRenumberedTell(renumbered);
  forms::Screen().SetMousePointer(forms::vbDefault);
}

namespace {
// Original number -> number now, over every renumbering since the last read
// or save.
std::unordered_map<int32_t, int32_t> unsavedRenumbering;
}  // namespace

void NodesRenumberedTell(const std::unordered_map<int32_t, int32_t>& renumbered) {
  bool changed = false;
  for (const auto& [was, now] : renumbered) changed = changed || was != now;
  if (!changed) return;
  // Numbers already renumbered move on from where they are now; a number
  // that no held entry ends at has kept its original number so far.
  std::unordered_map<int32_t, int32_t> composed;
  std::unordered_map<int32_t, bool> reached;
  for (const auto& [original, now] : unsavedRenumbering) {
    const auto found = renumbered.find(now);
    composed[original] = found == renumbered.end() ? now : found->second;
    reached[now] = true;
  }
  for (const auto& [was, now] : renumbered)
    if (!reached.count(was) && !composed.count(was)) composed[was] = now;
  unsavedRenumbering = std::move(composed);
  NodesRenumberedHold(renumbered);
  if (ModelHooks.NodesRenumbered) ModelHooks.NodesRenumbered(renumbered);
}

void NodeRenumberingSaved(bool anotherFile) {
  std::unordered_map<int32_t, int32_t> saved;
  saved.swap(unsavedRenumbering);
  const std::vector<HeldEdit> edits = HeldEdits();
  const HeldKinds kinds = HeldEditKinds();
  HeldEditsForget();
  if (DataFilePath.empty() || (!kinds.renumbered && !kinds.turned && !kinds.moved && !kinds.deleted)) return;
  // The record first: a condition file written before it (and not rewritten
  // since) is known to name what the model no longer has.
  ConditionRecordWrite(DataFilePath, kinds, saved);
  if (ModelHooks.HeldEditsSaved) ModelHooks.HeldEditsSaved(edits, anotherFile);
}

void NodeRenumberingForget() {
  unsavedRenumbering.clear();
  HeldEditsForget();
}

}  // namespace zelk::model
