#include "edit/NodeDelete.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <vector>

#include "edit/ElementsDelete.h"
#include "loads/floor/PlaneLoadDelete.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/HeldEdits.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/RowCompact.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

using NodeSet = std::unordered_set<int32_t>;

NodeSet NodesOf(const ModelList& list) {
  const std::vector<int32_t> entries = ListEntries(list);
  return NodeSet(entries.begin(), entries.end());
}

bool WallTouches(const WallRecord& w, const NodeSet& nodes) {
  for (int c = 1; c <= 4; ++c)
    if (nodes.count(w.WallNode[static_cast<std::size_t>(c)])) return true;
  return false;
}

// Identifiers of every element attached to one of the nodes: frame members,
// then trusses, then walls, each in ascending rows.
std::vector<int32_t> AttachedElements(const NodeSet& nodes) {
  const auto& h = ModelHeader;
  std::vector<int32_t> ids;
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, h.FrameMemberCount); ++r) {
    const auto k = static_cast<std::size_t>(r);
    if (nodes.count(MemberNodeI[k]) || nodes.count(MemberNodeJ[k])) ids.push_back(FrameMemberId(r));
  }
  for (int32_t r = 1; r <= TableRows(TrussTable, h.TrussCount); ++r) {
    const auto& t = TrussTable[static_cast<std::size_t>(r)];
    if (nodes.count(t.NodeI) || nodes.count(t.NodeJ)) ids.push_back(TrussId(r));
  }
  for (int32_t r = 1; r <= TableRows(WallTable, h.WallCount); ++r)
    if (WallTouches(WallTable[static_cast<std::size_t>(r)], nodes)) ids.push_back(WallId(r));
  return ids;
}

// Nodal loads: rows of no definition are dropped first, then the rows on the
// deleted nodes, each lowering its definition's count; the total becomes the
// rows kept.
void NodeLoadsOnNodesDelete(const NodeSet& nodes) {
  const int32_t defs = TableRows(LoadDefinitionTable, ModelHeader.LoadDefinitionCount);
  ModelHeader.NodeLoadTotal = RowsCompact(NodeLoadTable, NodeLoadCapacity, [&](const NodeLoadRecord& r) {
    if (r.LoadDef == 0) return true;
    if (!nodes.count(r.LoadNode)) return false;
    if (r.LoadDef >= 1 && r.LoadDef <= defs) --LoadDefinitionTable[static_cast<std::size_t>(r.LoadDef)].NodeLoadCount;
    return true;
  });
}

// The node rows of the deleted numbers go; every later row moves down with
// all its data; the freed rows are reset; the node map follows.
void NodeRowsDelete(const NodeSet& nodes) {
  auto& h = ModelHeader;
  const int32_t rows = TableRows(NodeNumber, h.NodeCount);
  std::vector<char> removed(static_cast<std::size_t>(rows) + 1, 0);
  int32_t gone = 0;
  for (int32_t r = 1; r <= rows; ++r) {
    if (nodes.count(NodeNumber[static_cast<std::size_t>(r)])) {
      removed[static_cast<std::size_t>(r)] = 1;
      ++gone;
    }
  }
  if (gone == 0) return;

  const std::string zeroCoordinate = AsciiField("0", NodeCoordinateWidth);
  const std::string zeroTemperature = AsciiField("0", NodeTemperatureWidth);
  NodeSupportValueRecord zeroValues;
  for (auto& t : zeroValues.SupportValueText) t = AsciiField("0", 12);

  ParallelRowsCompact(NodeNumber, removed, 0);
  ParallelRowsCompact(NodeXText, removed, zeroCoordinate);
  ParallelRowsCompact(NodeYText, removed, zeroCoordinate);
  ParallelRowsCompact(NodeZText, removed, zeroCoordinate);
  ParallelRowsCompact(NodeTemperatureText, removed, zeroTemperature);
  ParallelRowsCompact(NodeX, removed, 0.0);
  ParallelRowsCompact(NodeY, removed, 0.0);
  ParallelRowsCompact(NodeZ, removed, 0.0);
  ParallelRowsCompact(NodeBoundaryTable, removed, NodeBoundaryRecord{});
  ParallelRowsCompact(NodeSupportValueTable, removed, zeroValues);
  ParallelRowsCompact(NodeAttributeTable, removed, NodeAttributeRecord{});
  ParallelRowsCompact(view::NodeScreenX, removed, 0.0);
  ParallelRowsCompact(view::NodeScreenY, removed, 0.0);
  ParallelRowsCompact(view::NodeScreenDepth, removed, 0.0);
  h.NodeCount = rows - gone;

  for (int32_t n : nodes)
    if (n >= 1 && n <= MaxUserNumber) NodeIndexByNumber[static_cast<std::size_t>(n)] = 0;
  for (int32_t r = 1; r <= h.NodeCount; ++r) {
    const int32_t n = NodeNumber[static_cast<std::size_t>(r)];
    if (n >= 1 && n <= MaxUserNumber) NodeIndexByNumber[static_cast<std::size_t>(n)] = r;
  }
}

// Frame members attached to none of the nodes whose axis (methods 1 and 2)
// refers to one of them: (member row, node).
std::vector<std::pair<int32_t, int32_t>> AxisReferencesTo(const NodeSet& nodes) {
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t r = 1; r <= TableRows(FrameMemberTable, ModelHeader.FrameMemberCount); ++r) {
    const auto k = static_cast<std::size_t>(r);
    const FrameMemberRecord& m = FrameMemberTable[k];
    if (m.AxisMethod != 1 && m.AxisMethod != 2) continue;
    if (nodes.count(MemberNodeI[k]) || nodes.count(MemberNodeJ[k])) continue;
    const double ref = std::nearbyint(vb::Val(m.AxisP1Text));
    if (ref >= 1 && ref <= MaxUserNumber && nodes.count(static_cast<int32_t>(ref)))
      out.emplace_back(r, static_cast<int32_t>(ref));
  }
  return out;
}

// Each such member's axis refers to the node's place as a point, so that
// the member keeps its orientation and no later node of that number takes
// the reference over.
void AxisReferencesToPlaces(const NodeSet& nodes) {
  for (const auto& [r, node] : AxisReferencesTo(nodes)) {
    const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(node)];
    if (row < 1 || row > ModelHeader.NodeCount) continue;
    FrameMemberRecord& m = FrameMemberTable[static_cast<std::size_t>(r)];
    m.AxisMethod = static_cast<int16_t>(m.AxisMethod + 2);
    const auto text = [](double v) { return vb::FixedWidth(SignificantFormat(v), 12); };
    m.AxisP1Text = text(NodeX[static_cast<std::size_t>(row)]);
    m.AxisP2Text = text(NodeY[static_cast<std::size_t>(row)]);
    m.AxisP3Text = text(NodeZ[static_cast<std::size_t>(row)]);
  }
}

std::string NumbersText(const std::vector<int32_t>& numbers) {
  std::string s;
  for (const int32_t n : numbers) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s;
}

// The deletion's numbering: a deleted node is gone, every other keeps its number.
SameMoveGroupsKeep::Renaming DeletedNodesRenaming(const NodeSet& nodes) {
  return [&nodes](int32_t n) { return nodes.count(n) ? 0 : n; };
}

void InclinedNodesDelete(const NodeSet& nodes) {
  ModelHeader.InclinedNodeCount =
      RowsCompact(InclinedNodeTable, ModelHeader.InclinedNodeCount,
                  [&](const InclinedNodeRecord& r) { return nodes.count(r.NodeNo) != 0; });
}

}  // namespace

std::string NodeDeleteConsequences(const std::vector<int32_t>& list) {
  const NodeSet nodes(list.begin(), list.end());
  std::string text;
  // The groups are told what the deletion will do to them: the same
  // succession it records.
  for (const SameMoveGroupsKeep::Succession& s : SameMoveGroupsKeep().Successions(DeletedNodesRenaming(nodes))) {
    const std::string gone = std::to_string(std::abs(s.gone));
    const char* kind = s.gone < 0 ? "剛床" : "同一変位";
    text += s.representative != 0 ? "節点 " + gone + " は" + kind + "グループの代表節点です。節点 " +
                                        std::to_string(s.representative) + " が代わって代表節点になります。\n"
                                  : "節点 " + gone + " を代表節点とする" + kind +
                                        "グループは、代わる従属節点がないため削除されます。\n";
  }
  std::map<int32_t, std::vector<int32_t>> members;  // node -> members whose axis refers to it
  for (const auto& [r, node] : AxisReferencesTo(nodes))
    members[node].push_back(FrameMemberTable[static_cast<std::size_t>(r)].MemberNo);
  for (const auto& [node, numbers] : members)
    text += "節点 " + std::to_string(node) + " は部材 " + NumbersText(numbers) +
            " の材軸の参照節点です。これらの部材の材軸は節点 " + std::to_string(node) +
            " の位置を参照点とする指定に変わり、向きは変わりません。\n";
  return text;
}

void NodeDeleteCollect() {
  // The floor loads on the nodes stay until the deletion runs (the view hides
  // them meanwhile), so that an undo of the pending deletion keeps them.
  ListAssign(PendingElementDeletions, AttachedElements(NodesOf(PendingNodeDeletions)));
}

void SelectedNodesDelete() {
  const NodeSet nodes = NodesOf(SelectedNodeList);
  // A group whose representative is deleted is taken over by its first
  // dependant that remains; a deleted dependant leaves its group, and no
  // other node joins it.
  SameMoveGroupsKeep groups;

  AxisReferencesToPlaces(nodes);
  NodeLoadsOnNodesDelete(nodes);
  loads::PlaneLoadsOnNodesDelete(SelectedNodeList);
  // A number deleted may be given to a node made later, which has had none
  // of the held motions of this one.
  model::NodesDeletedHold(ListEntries(SelectedNodeList));
  NodeRowsDelete(nodes);
  InclinedNodesDelete(nodes);
  groups.Restore(DeletedNodesRenaming(nodes));

  // Elements still attached go with their whole cascade (loads, fixed-end
  // loads, springs, stress points), not only their member loads.
  const std::vector<int32_t> attached = AttachedElements(nodes);
  if (!attached.empty()) {
    ListAssign(SelectedElementList, attached);
    ElementsDelete();
  }
  ListClear(SelectedElementList);

  view::ProjectionRefit = -1;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeApply();
  ModelExtentSet();
  MaxNodeNoSet();
  MaxMemberNoSet();
}

}  // namespace zelk::edit
