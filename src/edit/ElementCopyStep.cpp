// The node and element copies: every copy of the picked nodes, or of the
// picked elements on their copied end nodes, each element a whole record of
// its source with a new number and new ends, and the rows that hang on it
// carried as the image of the source's.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "edit/CopyDeleteUndo.h"
#include "edit/CopyGroupsBefore.h"
#include "edit/NodeElementCopy.h"
#include "edit/ImageSteps.h"
#include "edit/MemberRows.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/RecordFields.h"
#include "model/ListAccess.h"
#include "model/LocalAxes.h"
#include "model/LoadTables.h"
#include "model/MemberGeometry.h"
#include "model/ModelCapacity.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "platform/MsgBox.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

}  // namespace

std::string CopiedAxisPointsNote(const std::vector<int32_t>& members) {
  std::string names;
  for (const int32_t n : members) names += (names.empty() ? "" : ", ") + std::to_string(n);
  return "部材 " + names +
         " の材軸の参照節点の複写先に節点がないため、その位置を材軸の参照点として指定しました。";
}

namespace {

// The groups copy k holds whole, as the image ties them; `groupsNotCopied`
// takes those it cannot tie so.
void CopyGroupsCollect(const CopyPlacement& rule, int32_t k, const std::vector<int32_t>& map, int32_t firstNew,
                       std::vector<CopiedGroup>& copiedGroups, std::vector<int32_t>& groupsNotCopied) {
  for (const int32_t g : GroupsOfCopy(map, firstNew, CopyImage(rule, k), copiedGroups))
    if (std::find(groupsNotCopied.begin(), groupsNotCopied.end(), g) == groupsNotCopied.end())
      groupsNotCopied.push_back(g);
}

// What every copy does round its copies. The copies join no group of their
// sources, even numbered inside a range; a group copied whole is copied as
// its image. A copy that must be abandoned takes back the whole command.
class CopyRun {
 public:
  CopyRun() { GroupsBeforeCopyTake(); }

  // Copy k's `created` new nodes join the model, and the groups it copied
  // whole are noted.
  void Joined(const CopyPlacement& rule, int32_t k, const std::vector<int32_t>& map, int32_t created) {
    CopyGroupsCollect(rule, k, map, MaxNodeNumber + 1, copiedGroups_, groupsNotCopied_);
    NodesJoin(created);
  }

  // The command taken back; the `created` nodes of the copy under way join
  // the model first, so that the rollback finds them.
  static void TakeBack(int32_t created) {
    NodesJoin(created);
    GroupsBeforeCopyCreated();
    CopyDeleteUndo(0);
  }

  // Every copy made: the groups restored and the copied ones added.
  void Finish() {
    groups_.Restore();
    CopiedGroupsAdd(copiedGroups_, groupsNotCopied_);
    GroupsBeforeCopyCreated();
    if (!groupsNotCopied_.empty()) platform::MsgBox(GroupsNotCopiedNote(groupsNotCopied_));
  }

 private:
  static void NodesJoin(int32_t created) {
    MaxNodeNumber += created;
    ModelHeader.NodeCount += created;
  }

  SameMoveGroupsKeep groups_;
  std::vector<CopiedGroup> copiedGroups_;
  std::vector<int32_t> groupsNotCopied_;
};

}  // namespace

void NodesCopy(const CopyRequest& request) {
  CopyRun run;
  const int32_t nodesBefore = ListCount(NodeUndoList);
  std::vector<int32_t> list(MaxUserNumber + 1, 0), map(MaxUserNumber + 1, 0);
  const std::vector<int32_t>& nodes = request.selection;
  for (int32_t k = 1; k <= request.copies; ++k) {
    const auto c = static_cast<int32_t>(std::min<std::size_t>(nodes.size(), list.size() - 1));
    std::copy(nodes.begin(), nodes.begin() + c, list.begin() + 1);
    const int32_t created = NodesCopyStep(request, k, c, list, map);
    if (created < 0) return CopyRun::TakeBack(0);
    run.Joined(request.rule, k, map, created);
  }
  run.Finish();
  // Said only of a copy that had nodes to copy.
  if (!nodes.empty() && request.copies > 0 && ListCount(NodeUndoList) == nodesBefore)
    platform::MsgBox(NoNodeCopiedMessage);
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
  ModelExtentSet();
}

namespace {

// The end nodes of an element (frame member, truss or wall); none for an
// identifier that names no element of the three kinds.
std::vector<int32_t> EndNodesOf(int32_t id) {
  const int32_t row = ElementIdRow(id);
  const auto& h = ModelHeader;
  switch (ElementIdKind(id)) {
    case ElementKind::FrameMember:
      if (row >= 1 && row <= h.FrameMemberCount) return {MemberNodeI[At(row)], MemberNodeJ[At(row)]};
      break;
    case ElementKind::Truss:
      if (row >= 1 && row <= h.TrussCount) return {TrussTable[At(row)].NodeI, TrussTable[At(row)].NodeJ};
      break;
    case ElementKind::Wall:
      if (row >= 1 && row <= h.WallCount) {
        const auto& w = WallTable[At(row)].WallNode;
        return {w[1], w[2], w[3], w[4]};
      }
      break;
    case ElementKind::PlaneLoad: break;
  }
  return {};
}

// The key of a member between two nodes, either way round: a member on the
// ends of one that stands already, reversed or not, is that member.
uint64_t PairKey(int32_t i, int32_t j) {
  if (i > j) std::swap(i, j);
  return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j);
}

// The rows of a load or spring table by the absolute value of their member
// number, in ascending order, as the table stands now.
template <class Table>
std::unordered_map<int32_t, std::vector<int32_t>> RowsByMember(const Table& table, int32_t count) {
  std::unordered_map<int32_t, std::vector<int32_t>> rows;
  const int32_t last = std::min<int32_t>(count, static_cast<int32_t>(table.size()) - 1);
  for (int32_t r = 1; r <= last; ++r) rows[std::abs(table[At(r)].MemberNo)].push_back(r);
  return rows;
}

// The number a new element of a kind gets: one above the largest, past any
// number whose map entry is still held (a negative frame-member number).
int64_t NewElementNumber(int32_t largest, const std::vector<int32_t>& map) {
  int64_t n = static_cast<int64_t>(largest) + 1;
  while (UserNumberInRange(n) && map[At(n)] != 0) ++n;
  return n;
}

// One member copy in progress: the existing element pairs for the duplicate
// test and the hanging rows by source member.
class ElementCopier {
 public:
  // Copy k by `rule`; `created` nodes of this copy stand past the model's
  // rows; a member whose axis could not name a node is added to `pointed`.
  ElementCopier(const CopyPlacement& rule, int32_t k, double tolerance, int32_t created, std::vector<int32_t>& pointed)
      : image_(CopyImage(rule, k)), tolerance_(tolerance), created_(created), pointed_(pointed) {
    const auto& h = ModelHeader;
    for (int32_t r = 1; r <= h.FrameMemberCount; ++r) frames_.insert(PairKey(MemberNodeI[At(r)], MemberNodeJ[At(r)]));
    for (int32_t r = 1; r <= h.TrussCount; ++r) trusses_.insert(PairKey(TrussTable[At(r)].NodeI, TrussTable[At(r)].NodeJ));
    springs_ = RowsByMember(DistributedSpringTable, h.DistributedSpringCount);
    points_ = RowsByMember(StressPointTable, h.StressPointCount);
    cmq_ = RowsByMember(CmqLoadTable, std::min(h.CmqLoadTotal, CmqLoadCapacity));
    memberLoads_ = RowsByMember(MemberLoadTable, std::min(h.MemberLoadTotal, MemberLoadCapacity));
  }

  // False when the command must be abandoned (the reason shown).
  bool Copy(int32_t id, const std::vector<int32_t>& map) {
    std::vector<int32_t> nodes = EndNodesOf(id);
    if (nodes.empty()) return true;
    bool existing = true;
    for (int32_t& n : nodes) {
      n = UserNumberInRange(n) ? map[At(n)] : 0;
      if (n == 0) return true;  // a node that was not copied
      existing = existing && n <= MaxNodeNumber;
    }
    switch (ElementIdKind(id)) {
      case ElementKind::FrameMember:
        if (existing && frames_.count(PairKey(nodes[0], nodes[1]))) return true;
        return FrameCopy(ElementIdRow(id), nodes, map);
      case ElementKind::Truss:
        if (existing && trusses_.count(PairKey(nodes[0], nodes[1]))) return true;
        return TrussCopy(ElementIdRow(id), nodes, map);
      case ElementKind::Wall:
        if (existing && WallDuplicate(nodes)) return true;
        return WallCopy(ElementIdRow(id), map);
      case ElementKind::PlaneLoad: break;
    }
    return true;
  }

 private:
  static bool WallDuplicate(const std::vector<int32_t>& nodes) {
    for (int32_t r = 1; r <= ModelHeader.WallCount; ++r) {
      const auto& w = WallTable[At(r)].WallNode;
      bool all = true;
      for (int32_t n : nodes) all = all && (n == w[1] || n == w[2] || n == w[3] || n == w[4]);
      if (all) return true;
    }
    return false;
  }

  // A new row of a kind: the limit of its rows and of its numbers checked,
  // the count raised and the arrays grown. 0 when refused.
  static int32_t RowAdd(int32_t& count, CapacityKind kind, int64_t number) {
    if (CapacityCheck(kind, int64_t{count} + 1) != CapacityOk) return 0;
    if (NumberRangeCheck(number) != CapacityOk) return 0;
    const int32_t r = ++count;
    if (r > MemberCapacity) ModelArrayRedim(2);
    return r;
  }

  // What the table's walk needs of this copy: the motion, the copied
  // nodes' numbers and the new number.
  RecordImageWork Work(const std::vector<int32_t>& map, int64_t number) const {
    RecordImageWork w;
    w.image = &image_;
    w.node = [&map](int32_t n) { return UserNumberInRange(n) ? map[At(n)] : 0; };
    w.renumber = [number] { return static_cast<int32_t>(number); };
    return w;
  }

  bool FrameCopy(int32_t source, const std::vector<int32_t>& nodes, const std::vector<int32_t>& map) {
    const int64_t number = NewElementNumber(MaxMemberNumber, MemberIndexByNumber);
    const int32_t r = RowAdd(ModelHeader.FrameMemberCount, CapacityKind::FrameMember, number);
    if (r == 0) return false;
    MaxMemberNumber = static_cast<int32_t>(number);
    // The copy is its source's record, every field as the table says it
    // goes: what the user typed (section, ends, design entries) as it was,
    // a number of its own, the axis as the image of the source's (a
    // reference node becomes the node at its copied place: the reference's
    // own copy or a node standing there; with none, the place itself as a
    // reference point). The design run's ratios are the source's own and
    // are not copied.
    const FrameMemberRecord& s = FrameMemberTable[At(source)];
    const int32_t sourceNumber = s.MemberNo;
    FrameMemberTable[At(r)] = s;
    FrameMemberTable[At(r)].CheckRatios = MemberCheckRatios{};
    MemberGeometryTable[At(r)] = MemberGeometryRecord{};
    MemberPinI[At(r)] = MemberPinI[At(source)];
    MemberPinJ[At(r)] = MemberPinJ[At(source)];
    for (const char* end : MemberEndFields)
      if (MotionIn(field_motions::MemberEnds, end) != Motion::NodeNamed)
        throw std::logic_error("a member's end is named by its node");
    MemberNodeI[At(r)] = nodes[0];
    MemberNodeJ[At(r)] = nodes[1];
    MemberIndexByNumber[At(number)] = r;
    const AxisMatrix was = MemberAxesOf(source);
    bool pointed = false;
    RecordImageWork w = Work(map, number);
    w.together = [&](Motion m) {
      if (m == Motion::MemberAxis)
        AxisImage(r, was, image_, {[this](int32_t, const Vec3& place) { return NodeAt(place); }, true}, pointed);
    };
    RecordImage(FrameMemberTable[At(r)], FrameMemberFields, w);
    if (pointed) pointed_.push_back(static_cast<int32_t>(number));
    frames_.insert(PairKey(nodes[0], nodes[1]));
    ListPush(ElementUndoList, FrameMemberId(r));
    return HangingRowsCopy(source, sourceNumber, static_cast<int32_t>(number), LocalSenses(was, MemberAxesOf(r), image_));
  }

  bool TrussCopy(int32_t source, const std::vector<int32_t>& nodes, const std::vector<int32_t>& map) {
    const int64_t number = NewElementNumber(MaxTrussNumber, TrussIndexByNumber);
    const int32_t r = RowAdd(ModelHeader.TrussCount, CapacityKind::Truss, number);
    if (r == 0) return false;
    MaxTrussNumber = static_cast<int32_t>(number);
    TrussRecord t = TrussTable[At(source)];
    RecordImage(t, TrussFields, Work(map, number));
    t.CheckRatios = MemberCheckRatios{};
    TrussTable[At(r)] = std::move(t);
    TrussIndexByNumber[At(number)] = r;
    trusses_.insert(PairKey(nodes[0], nodes[1]));
    ListPush(ElementUndoList, TrussId(r));
    return true;
  }

  bool WallCopy(int32_t source, const std::vector<int32_t>& map) {
    const int64_t number = NewElementNumber(MaxWallNumber, WallIndexByNumber);
    const int32_t r = RowAdd(ModelHeader.WallCount, CapacityKind::Wall, number);
    if (r == 0) return false;
    MaxWallNumber = static_cast<int32_t>(number);
    WallRecord w = WallTable[At(source)];
    RecordImage(w, WallFields, Work(map, number));
    WallTable[At(r)] = std::move(w);
    WallIndexByNumber[At(number)] = r;
    ListPush(ElementUndoList, WallId(r));
    return true;
  }

  // The distributed springs, fixed-end loads and member loads of the source
  // member appended for the new member, each as the image carries it; a load
  // keeps the sign of its number.
  bool HangingRowsCopy(int32_t source, int32_t sourceNumber, int32_t number, const std::array<double, 3>& senses) {
    const int32_t key = std::abs(sourceNumber);
    auto& h = ModelHeader;
    RecordImageWork named;
    named.image = &image_;
    named.senses = senses;
    named.member = [number](int32_t) { return number; };
    if (auto it = springs_.find(key); it != springs_.end()) {
      for (int32_t row : it->second) {
        if (DistributedSpringTable[At(row)].MemberNo != sourceNumber) continue;
        if (CapacityCheck(CapacityKind::DistributedSpring, int64_t{h.DistributedSpringCount} + 1) != CapacityOk)
          return false;
        DistributedSpringRecord copy = DistributedSpringTable[At(row)];
        RecordImage(copy, DistributedSpringFields, named);
        const int32_t r = ++h.DistributedSpringCount;
        if (r > MemberCapacity) ModelArrayRedim(2);
        DistributedSpringTable[At(r)] = std::move(copy);
      }
    }
    // The member's stress points are its own, as its springs are: the copy
    // reports its forces at the same places along it.
    if (auto it = points_.find(key); it != points_.end()) {
      std::vector<StressPointRecord> rows;
      for (int32_t row : it->second) {
        StressPointRecord copy = StressPointTable[At(row)];
        RecordImage(copy, StressPointFields, named);
        rows.push_back(copy);
      }
      if (!MemberRowsReplace(StressPointTable, h.StressPointCount, CapacityKind::StressPoint, rows, number))
        return false;
      for (const StressPointRecord& row : MemberRowsOf(StressPointTable, h.StressPointCount, number))
        StressPointTotalAdd(row, false);
    }
    if (auto it = cmq_.find(key); it != cmq_.end()) {
      for (int32_t row : it->second) {
        CmqLoadRecord copy = CmqLoadTable[At(row)];
        RecordImage(copy, CmqLoadFields, named);
        if (++h.CmqLoadTotal > CmqLoadCapacity) CmqLoadTableGrow();
        if (copy.LoadDef >= 1 && copy.LoadDef <= h.LoadDefinitionCount) ++LoadDefinitionTable[At(copy.LoadDef)].CmqLoadCount;
        CmqLoadTable[At(h.CmqLoadTotal)] = std::move(copy);
      }
    }
    if (auto it = memberLoads_.find(key); it != memberLoads_.end()) {
      for (int32_t row : it->second) {
        bool unturned = false;
        MemberLoadRecord renamed = MemberLoadTable[At(row)];
        RecordImageWork rename;
        rename.member = named.member;
        RecordImage(renamed, MemberLoadFields, rename);
        const auto images = MemberLoadImage(renamed, AxisOf(source), senses, image_, unturned);
        if (unturned) return false;  // refused before the copy began
        for (MemberLoadRecord copy : images) {
          if (++h.MemberLoadTotal > MemberLoadCapacity) MemberLoadTableGrow();
          if (copy.LoadDef >= 1 && copy.LoadDef <= h.LoadDefinitionCount)
            ++LoadDefinitionTable[At(copy.LoadDef)].MemberLoadCount;
          MemberLoadTable[At(h.MemberLoadTotal)] = std::move(copy);
        }
      }
    }
    return true;
  }

  // The position of a node row.
  static std::array<double, 3> PlaceOf(int32_t row) { return {NodeX[At(row)], NodeY[At(row)], NodeZ[At(row)]}; }
  // The unit vector from end I to end J of a member row.
  static Vec3 AxisOf(int32_t row) {
    const Vec3 i = PlaceOf(NodeRowOf(MemberNodeI[At(row)])), j = PlaceOf(NodeRowOf(MemberNodeJ[At(row)]));
    const double length = std::hypot(j[0] - i[0], j[1] - i[1], j[2] - i[2]);
    if (!(length > 0)) return {};
    return {(j[0] - i[0]) / length, (j[1] - i[1]) / length, (j[2] - i[2]) / length};
  }

  // The node standing within the tolerance of p, this copy's new nodes
  // included (the last row found); 0 when none.
  int32_t NodeAt(const std::array<double, 3>& p) const {
    if (!(tolerance_ > 0)) return 0;
    int32_t match = 0;
    for (int32_t j = 1; j <= ModelHeader.NodeCount + created_; ++j) {
      const double dx = NodeX[At(j)] - p[0], dy = NodeY[At(j)] - p[1], dz = NodeZ[At(j)] - p[2];
      if (dx * dx + dy * dy + dz * dz < tolerance_ * tolerance_) match = NodeNumber[At(j)];
    }
    return match;
  }

  // The row of a node number as this copy stands (its new nodes included).
  static int32_t NodeRowOf(int32_t number) {
    return UserNumberInRange(number) ? NodeIndexByNumber[At(number)] : 0;
  }

  Image image_;
  double tolerance_;
  int32_t created_;
  std::vector<int32_t>& pointed_;
  std::unordered_set<uint64_t> frames_, trusses_;
  std::unordered_map<int32_t, std::vector<int32_t>> springs_, points_, cmq_, memberLoads_;
};

}  // namespace

void ElementsCopy(const CopyRequest& request) {
  CopyRun run;
  const int32_t elementsBefore = ListCount(ElementUndoList);
  std::vector<int32_t> list(MaxUserNumber + 1, 0), map(MaxUserNumber + 1, 0);
  std::vector<uint8_t> seen(MaxUserNumber + 1, 0);
  // Floor loads (identifiers of 54000 and more) are not copied.
  std::vector<int32_t> ids;
  for (int32_t id : request.selection)
    if (id >= 1 && id < PlaneLoadIdBase) ids.push_back(id);

  const CopyPlacement& rule = request.rule;
  std::vector<int32_t> pointed;  // members whose axis names a point for want of a node

  const int32_t copies = request.copies;
  // A member load no copy can turn refuses the command before it begins.
  std::vector<int32_t> frameRows;
  for (int32_t id : ids)
    if (ElementIdKind(id) == ElementKind::FrameMember) frameRows.push_back(ElementIdRow(id));
  for (int32_t k = 1; k <= copies; ++k) {
    if (const std::vector<int32_t> unturnable = UnturnableLoadMembers(frameRows, CopyImage(rule, k));
        !unturnable.empty()) {
      platform::MsgBox(UnturnableLoadsMessage(unturnable, true));
      return;
    }
  }
  for (int32_t k = 1; k <= copies; ++k) {
    std::fill(list.begin(), list.end(), 0);
    std::fill(map.begin(), map.end(), 0);
    std::fill(seen.begin(), seen.end(), 0);
    int32_t count = 0;
    for (int32_t id : ids)
      for (int32_t n : EndNodesOf(id))
        if (UserNumberInRange(n) && !seen[At(n)]) {
          seen[At(n)] = 1;
          list[At(++count)] = n;
        }
    const int32_t created = NodesCopyStep(request, k, count, list, map);
    if (created < 0) return CopyRun::TakeBack(0);
    ElementCopier copier(rule, k, request.tolerance, created, pointed);
    for (int32_t id : ids)
      if (!copier.Copy(id, map)) return CopyRun::TakeBack(created);
    run.Joined(rule, k, map, created);
  }
  run.Finish();
  if (!pointed.empty()) platform::MsgBox(CopiedAxisPointsNote(pointed));
  if (!ids.empty() && copies > 0 && ListCount(ElementUndoList) == elementsBefore)
    platform::MsgBox(NothingCopiedMessage);
  for (int32_t id : ListEntries(ElementUndoList)) {
    if (ElementIdKind(id) != ElementKind::FrameMember || id > ModelHeader.FrameMemberCount) continue;
    auto& g = MemberGeometryTable[At(id)];
    LengthCosinesCalc(MemberNodeI[At(id)], MemberNodeJ[At(id)], g.GeometryLength, g.DirCosX, g.DirCosY, g.DirCosZ);
  }
  ModelExtentSet();
}

}  // namespace zelk::edit
