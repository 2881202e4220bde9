#include "edit/FrmMemberCopy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "edit/CopyDeleteUndo.h"
#include "edit/FrmNodeInf.h"
#include "edit/MemberRows.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LocalAxes.h"
#include "model/LoadTables.h"
#include "model/MemberGeometry.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

forms::FormSlot<FrmMemberCopy> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

void PointerSet(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

std::string Digits(int32_t n) { return std::to_string(n); }

// The entry of a selection list, 0 past its end.
int32_t EntryOf(const ModelList& list, int32_t k) {
  return k >= 1 && k < static_cast<int32_t>(list.size()) ? list[At(k)] : 0;
}

}  // namespace

FrmMemberCopy& frmMemberCopy() { return slot(); }
bool frmMemberCopyLoaded() { return slot.IsLoaded(); }

FrmMemberCopy::FrmMemberCopy() : Form("frmMemberCopy") {
  SetCaption("部材複写");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7440, 5520);

  SSTab1.SetTabs(4);
  static constexpr std::array<const char*, 4> tabs = {"数値位置", "回転複写", "鏡面複写", "ﾏｳｽ位置"};
  for (int t = 0; t < 4; ++t) SSTab1.SetTabCaption(t, tabs[At(t)]);
  SSTab1.Move(120, 120, 7200, 2880);

  // Tab 0.
  const std::array<std::pair<forms::Label*, forms::TextBox*>, 3> moves = {
      std::pair{&lblXMove, &txtXMove}, std::pair{&lblYMove, &txtYMove}, std::pair{&lblZMove, &txtZMove}};
  static constexpr std::array<const char*, 3> moveLabels = {"Ｘ方向移動量", "Ｙ方向移動量", "Ｚ方向移動量"};
  for (int i = 0; i < 3; ++i) {
    const float top = 300.0f + 540.0f * static_cast<float>(i);
    moves[At(i)].first->SetCaption(moveLabels[At(i)]);
    moves[At(i)].first->Move(360, top + 60, 1800, 255);
    moves[At(i)].second->Move(2280, top, 1680, 330);
    moves[At(i)].second->SetText("0");
    SSTab1.PageSet(*moves[At(i)].first, 0);
    SSTab1.PageSet(*moves[At(i)].second, 0);
  }
  Command3.SetCaption("数値ｸﾘｱ");
  Command3.Move(4440, 300, 1560, 420);
  SSTab1.PageSet(Command3, 0);

  // Tabs 1 to 3: the node fields.
  struct NodeField {
    int index, page;
    const char* label;
    float left, top, labelWidth;
  };
  static constexpr std::array<NodeField, 7> fields = {{{0, 1, "始端", 360, 300, 840},
                                                       {1, 1, "終端", 360, 840, 840},
                                                       {2, 2, "節点１", 360, 300, 840},
                                                       {3, 2, "節点２", 360, 840, 840},
                                                       {4, 2, "節点３", 360, 1380, 840},
                                                       {5, 3, "複写元の基準節点", 360, 300, 2040},
                                                       {6, 3, "複写先の基準節点", 360, 840, 2040}}};
  for (const NodeField& nf : fields) {
    forms::Label& label = lblnode.Add(*this, "lblnode", nf.index, &SSTab1);
    label.SetCaption(nf.label);
    label.Move(nf.left, nf.top + 60, nf.labelWidth, 255);
    forms::TextBox& box = txtnode.Add(*this, "txtnode", nf.index, &SSTab1);
    box.Move(nf.left + nf.labelWidth + 120, nf.top, 1200, 330);
    box.SetText("0");
    SSTab1.PageSet(label, nf.page);
    SSTab1.PageSet(box, nf.page);
  }
  Command6.SetCaption("回転基準線の両端点指示");
  Command6.Move(3000, 300, 3360, 420);
  SSTab1.PageSet(Command6, 1);
  lblRotation.SetCaption("回転角度(度)");
  lblRotation.Move(360, 1440, 1560, 255);
  txtRotation.Move(2040, 1380, 1200, 330);
  txtRotation.SetText("0");
  SSTab1.PageSet(lblRotation, 1);
  SSTab1.PageSet(txtRotation, 1);
  Command7.SetCaption("鏡となる面を構成する３点指示");
  Command7.Move(3000, 300, 3960, 420);
  SSTab1.PageSet(Command7, 2);
  Command2.SetCaption("複写基準となる２節点指示");
  Command2.Move(4080, 300, 2880, 420);
  SSTab1.PageSet(Command2, 3);

  // Below the tabs.
  fraCopys.SetCaption("複写回数");
  fraCopys.Move(120, 3120, 2400, 840);
  txtCopys.Move(240, 360, 1200, 330);
  txtCopys.SetText("1");
  UpDown1.Move(1440, 360, 240, 330);
  UpDown1.SetMin(CopyCountMin);
  UpDown1.SetMax(CopyCountMax);
  UpDown1.SetBuddy(&txtCopys);
  lblEPS.SetCaption("重複節点判断用閾値");
  lblEPS.Move(2760, 3540, 2280, 255);
  txtEPS.Move(5160, 3480, 1440, 330);
  txtEPS.SetText("0.005");
  lblNotice.Move(120, 4080, 7200, 255);
  Command1.SetCaption("マウス選択");
  Command1.Move(120, 4680, 2280, 540);
  Command4.SetCaption("複写＆終了");
  Command4.Move(2580, 4680, 2280, 540);
  Command5.SetCaption("ｷｬﾝｾﾙ");
  Command5.Move(5040, 4680, 2280, 540);
  CloseBoxButton = &Command5;

  // Form_Load: the first tab.
  SSTab1.SetTab(0);

  Activate = [this] { Form_Activate(); };
  txtCopys.Change = [this] { txtCopys_Change(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  for (forms::TextBox* box : {&txtXMove, &txtYMove, &txtZMove, &txtRotation, &txtCopys, &txtEPS})
    SelectAllOnFocus(*box);
  txtnode.ForEach([](int, forms::TextBox& box) { SelectAllOnFocus(box); });
}

void FrmMemberCopy::myInputClear() {
  txtnode.ForEach([](int, forms::TextBox& box) { box.SetText("0"); });
  txtCopys.SetText("1");
  txtRotation.SetText("0");
}

void FrmMemberCopy::Form_Activate() {
  const ModelList& sel = SelectedNodeList;
  bool picked = true;
  if (view::PickAskedBy(view::PointPickBy::CopyRotationAxis)) {
    txtnode[0].SetText(Digits(EntryOf(sel, 1)));
    txtnode[1].SetText(Digits(EntryOf(sel, 2)));
  } else if (view::PickAskedBy(view::PointPickBy::CopyBaseNodes)) {
    txtnode[5].SetText(Digits(EntryOf(sel, 1)));
    txtnode[6].SetText(Digits(EntryOf(sel, 2)));
  } else if (view::PickAskedBy(view::NodeRangeBy::CopyMirrorPlane)) {
    txtnode[2].SetText(Digits(EntryOf(sel, 1)));
    txtnode[3].SetText(Digits(EntryOf(sel, 2)));
    txtnode[4].SetText(Digits(EntryOf(sel, 3)));
  } else {
    picked = false;
  }
  // The selection to copy is the one from before the pick of the rule nodes.
  if (picked) ListAssign(SelectedNodeList, ListEntries(SavedNodeList));
  lblNotice.SetCaption(view::CopyDialogKind == view::CopyKind::Nodes ? "" : CopyNoticeMembers);
  view::PickHandedBack();
}

void FrmMemberCopy::txtCopys_Change() {
  const double n = vb::Val(txtCopys.Text());
  if (n < CopyCountMin) {
    txtCopys.SetText(std::to_string(CopyCountMin));
  } else if (n > CopyCountMax) {
    txtCopys.SetText(std::to_string(CopyCountMax));
  }
}

template <typename Requester>
void FrmMemberCopy::RuleNodesPick(Requester by, bool crosshair) {
  ListAssign(SavedNodeList, ListEntries(SelectedNodeList));
  ListClear(SelectedNodeList);
  view::PickBegin(by);
  if (crosshair) PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmMemberCopy::Command6_Click() { RuleNodesPick(view::PointPickBy::CopyRotationAxis, true); }
void FrmMemberCopy::Command2_Click() { RuleNodesPick(view::PointPickBy::CopyBaseNodes, true); }
void FrmMemberCopy::Command7_Click() { RuleNodesPick(view::NodeRangeBy::CopyMirrorPlane, false); }

void FrmMemberCopy::Command3_Click() {
  txtXMove.SetText("0");
  txtYMove.SetText("0");
  txtZMove.SetText("0");
}

void FrmMemberCopy::Command1_Click() {
  view::MemberLabelField = 0;
  if (view::CopyDialogKind == view::CopyKind::Nodes) {
    view::PickBegin(view::NodeRangeBy::NodeCopy);
  } else {
    view::PickBegin(view::MemberRangeBy::MemberCopy);
  }
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmMemberCopy::Command4_Click() {
  Hide();
  PointerSet(forms::vbHourglass);
  ModelChanged();
  if (view::CopyDialogKind == view::CopyKind::Nodes) {
    MemberCopyRepeat();
  } else {
    MemberCopy();
    view::SelectionClear();
    view::NodeSelectionHighlight();
  }
  view::NodeSelectionClear();
  myInputClear();
  view::PickEnd();
  view::ProjectionRefit = -1;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  forms::UnloadForm(*this);
}

void FrmMemberCopy::Command5_Click() {
  OperationCancelled = 1;
  Hide();
  if (view::CopyDialogKind != view::CopyKind::Nodes) {
    view::SelectionHighlight();
    view::SelectionClear();
  }
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  myInputClear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

namespace {

// The groups' entries as the last copy command found them, and the nodes it
// created: an undo of that copy gives the entries back as they were typed
// (a range the copy had to write out node by node is a range again).
struct GroupsBeforeCopy {
  std::vector<SameMoveGroupRecord> groups;
  std::vector<int32_t> created;
  bool held = false;
} groupsBeforeCopy;

void GroupsBeforeCopyTake() {
  groupsBeforeCopy.groups.assign(SameMoveTable.begin(),
                                 SameMoveTable.begin() + 1 + std::clamp(ModelHeader.SameMoveGroupCount, 0, SameMoveBound));
  groupsBeforeCopy.created.clear();
  groupsBeforeCopy.held = true;
}
void GroupsBeforeCopyCreated() { groupsBeforeCopy.created = ListEntries(NodeUndoList); }

std::vector<int32_t> SortedNodes(const SameMoveGroupRecord& g) {
  std::vector<int32_t> n = SameMoveDependentNodes(g);
  std::sort(n.begin(), n.end());
  return n;
}

}  // namespace

void CopyGroupEntriesRestore(const std::vector<int32_t>& undone) {
  GroupsBeforeCopy& kept = groupsBeforeCopy;
  if (!kept.held || kept.created != undone) return;
  kept.held = false;
  const int32_t count = std::clamp(ModelHeader.SameMoveGroupCount, 0, SameMoveBound);
  if (static_cast<int32_t>(kept.groups.size()) != count + 1) return;
  // Only where every group ties what it tied before the copy.
  for (int32_t g = 1; g <= count; ++g) {
    const SameMoveGroupRecord &now = SameMoveTable[At(g)], &was = kept.groups[At(g)];
    if (now.RepresentativeNode() != was.RepresentativeNode() || SortedNodes(now) != SortedNodes(was)) return;
  }
  for (int32_t g = 1; g <= count; ++g) SameMoveTable[At(g)] = kept.groups[At(g)];
}

std::string CopiedAxisPointsNote(const std::vector<int32_t>& members) {
  std::string names;
  for (const int32_t n : members) names += (names.empty() ? "" : ", ") + std::to_string(n);
  return "部材 " + names +
         " の材軸の参照節点の複写先に節点がないため、その位置を材軸の参照点として指定しました。";
}

std::string UnturnedLoadsNote(const std::vector<int32_t>& members) {
  std::string names;
  for (const int32_t n : members) names += (names.empty() ? "" : ", ") + std::to_string(n);
  return "部材 " + names +
         " の投影長さに対する全体座標方向の部材荷重（分布荷重と集中荷重を含むタイプ）は、複写先の向きに回せないため元の方向のまま複写しました。";
}

int32_t CopyCountRead() {
  const double n = vb::RoundHalfEven(vb::Val(frmMemberCopy().txtCopys.Text()));
  return static_cast<int32_t>(std::clamp<double>(n, 0, CopyCountMax));
}

void MemberCopyRepeat() {
  // The copies join no group, even numbered inside a range.
  SameMoveGroupsKeep groups;
  GroupsBeforeCopyTake();
  const int32_t nodesBefore = ListCount(NodeUndoList);
  std::vector<int32_t> list(MaxUserNumber + 1, 0), map(MaxUserNumber + 1, 0);
  const int32_t copies = CopyCountRead();
  for (int32_t k = 1; k <= copies; ++k) {
    const std::vector<int32_t> nodes = ListEntries(SelectedNodeList);
    const auto c = static_cast<int32_t>(std::min<std::size_t>(nodes.size(), list.size() - 1));
    std::copy(nodes.begin(), nodes.begin() + c, list.begin() + 1);
    const int32_t created = MemberCopyStep(k, c, list, map);
    if (created < 0) {
      GroupsBeforeCopyCreated();
      CopyDeleteUndo(0);
      return;
    }
    MaxNodeNumber += created;
    ModelHeader.NodeCount += created;
  }
  groups.Restore();
  GroupsBeforeCopyCreated();
  // Said only of a copy that had nodes to copy.
  if (ListCount(SelectedNodeList) > 0 && copies > 0 && ListCount(NodeUndoList) == nodesBefore)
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
  // a member whose load along a global axis could not turn is added to
  // `unturned`.
  ElementCopier(const CopyPlacement& rule, int32_t k, double tolerance, int32_t created, std::vector<int32_t>& pointed,
                std::vector<int32_t>& unturned)
      : rule_(rule), k_(k), tolerance_(tolerance), created_(created), pointed_(pointed), unturned_(unturned) {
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
        return FrameCopy(ElementIdRow(id), nodes);
      case ElementKind::Truss:
        if (existing && trusses_.count(PairKey(nodes[0], nodes[1]))) return true;
        return TrussCopy(ElementIdRow(id), nodes);
      case ElementKind::Wall:
        if (existing && WallDuplicate(nodes)) return true;
        return WallCopy(ElementIdRow(id), nodes);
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

  bool FrameCopy(int32_t source, const std::vector<int32_t>& nodes) {
    const int64_t number = NewElementNumber(MaxMemberNumber, MemberIndexByNumber);
    const int32_t r = RowAdd(ModelHeader.FrameMemberCount, CapacityKind::FrameMember, number);
    if (r == 0) return false;
    MaxMemberNumber = static_cast<int32_t>(number);
    const FrameMemberRecord& s = FrameMemberTable[At(source)];
    FrameMemberRecord m;
    m.MemberNo = static_cast<int32_t>(number);
    m.EndCode = s.EndCode;
    m.SectionName = s.SectionName;
    m.SectionRow = s.SectionRow;
    m.RigidZoneNo = s.RigidZoneNo;
    m.AxisMethod = s.AxisMethod;
    m.AxisP1Text = s.AxisP1Text;
    m.AxisP2Text = s.AxisP2Text;
    m.AxisP3Text = s.AxisP3Text;
    m.DrawIText = s.DrawIText;
    m.DrawJText = s.DrawJText;
    const int32_t sourceNumber = s.MemberNo;
    FrameMemberTable[At(r)] = std::move(m);
    MemberGeometryTable[At(r)] = MemberGeometryRecord{};
    MemberPinI[At(r)] = MemberPinI[At(source)];
    MemberPinJ[At(r)] = MemberPinJ[At(source)];
    MemberNodeI[At(r)] = nodes[0];
    MemberNodeJ[At(r)] = nodes[1];
    MemberIndexByNumber[At(number)] = r;
    AxisCopy(source, r);
    frames_.insert(PairKey(nodes[0], nodes[1]));
    ListPush(ElementUndoList, FrameMemberId(r));
    return HangingRowsCopy(source, sourceNumber, static_cast<int32_t>(number), LocalSenses(source, r));
  }

  bool TrussCopy(int32_t source, const std::vector<int32_t>& nodes) {
    const int64_t number = NewElementNumber(MaxTrussNumber, TrussIndexByNumber);
    const int32_t r = RowAdd(ModelHeader.TrussCount, CapacityKind::Truss, number);
    if (r == 0) return false;
    MaxTrussNumber = static_cast<int32_t>(number);
    const TrussRecord& s = TrussTable[At(source)];
    TrussRecord t;
    t.TrussNo = static_cast<int32_t>(number);
    t.NodeI = nodes[0];
    t.NodeJ = nodes[1];
    t.SectionName = s.SectionName;
    t.SectionRow = s.SectionRow;
    t.TensionOnly = s.TensionOnly;
    t.DrawIText = s.DrawIText;
    t.DrawJText = s.DrawJText;
    TrussTable[At(r)] = std::move(t);
    TrussIndexByNumber[At(number)] = r;
    trusses_.insert(PairKey(nodes[0], nodes[1]));
    ListPush(ElementUndoList, TrussId(r));
    return true;
  }

  bool WallCopy(int32_t source, const std::vector<int32_t>& nodes) {
    const int64_t number = NewElementNumber(MaxWallNumber, WallIndexByNumber);
    const int32_t r = RowAdd(ModelHeader.WallCount, CapacityKind::Wall, number);
    if (r == 0) return false;
    MaxWallNumber = static_cast<int32_t>(number);
    const WallRecord& s = WallTable[At(source)];
    WallRecord w;
    w.WallNo = static_cast<int32_t>(number);
    for (int c = 1; c <= 4; ++c) w.WallNode[At(c)] = nodes[At(c - 1)];
    w.MaterialNo = s.MaterialNo;
    w.WallMethod = s.WallMethod;
    w.WallPText = s.WallPText;
    w.SectionRow = s.SectionRow;
    WallTable[At(r)] = std::move(w);
    WallIndexByNumber[At(number)] = r;
    ListPush(ElementUndoList, WallId(r));
    return true;
  }

  // The distributed springs, fixed-end loads and member loads of the source
  // member appended for the new member; a load keeps the sign of its number.
  // How each local axis of copy r stands to its source's axis turned as the
  // copy turns: 1 the same way, -1 reversed (a mirror keeps the local axes
  // right-handed, so one of them comes out reversed).
  std::array<double, 3> LocalSenses(int32_t source, int32_t r) const {
    std::array<double, 3> senses{1, 1, 1};
    if (!rule_.Turns()) return senses;
    AxisMatrix was{}, now{};
    double length = 0;
    MemberLocalAxis(was, source, NodeRowOf(MemberNodeI[At(source)]), NodeRowOf(MemberNodeJ[At(source)]), length);
    MemberLocalAxis(now, r, NodeRowOf(MemberNodeI[At(r)]), NodeRowOf(MemberNodeJ[At(r)]), length);
    for (std::size_t a = 1; a <= 3; ++a) {
      const std::array<double, 3> t = rule_.Direction(k_, {was[a][1], was[a][2], was[a][3]});
      if (t[0] * now[a][1] + t[1] * now[a][2] + t[2] * now[a][3] < 0) senses[a - 1] = -1;
    }
    return senses;
  }

  // A text holding the value of `text` times `by`; as typed when that is
  // the same value.
  static std::string Scaled(const std::string& text, double by, std::size_t width) {
    const double v = vb::Val(text);
    if (v == 0 || by == 1) return text;
    return vb::FixedWidth(SignificantFormat(v * by), width);
  }

  // A member load row of the source as the copy carries it: a load along a
  // local axis keeps its sense to the member (reversed with an axis the
  // mirror reverses), a load along a global axis turns as the copy turns; a
  // turned global direction that lies along no global axis is given by its
  // parts along the three axes, over the whole length of the member (the
  // projected length the source gave being the same for the copy).
  std::vector<MemberLoadRecord> MemberLoadTurned(const MemberLoadRecord& row, int32_t source, int32_t number,
                                                 const std::array<double, 3>& senses) {
    if (!rule_.Turns()) return {row};
    const int type = row.LoadType;
    MemberLoadRecord out = row;
    if (type == MemberLoadTemperature) {
      // The differences across the depth follow the local z and y axes.
      out.MemberLoadPText[2] = Scaled(row.MemberLoadPText[2], senses[2], 12);
      out.MemberLoadPText[4] = Scaled(row.MemberLoadPText[4], senses[1], 12);
      return {out};
    }
    const bool moment = type == 10 || type == 11;
    const double factor = vb::Val(row.FactorText) == 0 ? 1.0 : vb::Val(row.FactorText);
    const auto withFactor = [&](MemberLoadRecord r, double by) {
      if (by != 1) r.FactorText = vb::FixedWidth(SignificantFormat(factor * by), 12);
      return r;
    };
    const int dir = row.LoadDirection;
    if (dir >= 1 && dir <= 3) {
      const double sense = senses[At(dir - 1)] * (moment && rule_.Mirrors() ? -1 : 1);
      return {withFactor(out, sense)};
    }
    if (dir < 4 || dir > 9) return {out};
    std::array<double, 3> e{};
    e[At((dir - 4) % 3)] = 1;
    const std::array<double, 3> t = moment ? rule_.Moment(k_, e) : rule_.Direction(k_, e);
    const int base = dir <= 6 ? 4 : 7;
    for (std::size_t j = 0; j < 3; ++j) {
      if (std::abs(std::abs(t[j]) - 1) > 1e-12) continue;
      out.LoadDirection = static_cast<int16_t>(base + static_cast<int>(j));
      return {withFactor(out, t[j] < 0 ? -1 : 1)};
    }
    // A load over the projected length scales its distributed parts by the
    // projection, its point loads not: a type with both keeps its direction
    // (the user is told).
    const bool points = type == 1 || type == 10, mixed = type >= 6 && type <= 8;
    if (dir <= 6 && mixed) {
      if (unturned_.empty() || unturned_.back() != number) unturned_.push_back(number);
      return {out};
    }
    double projection = 1;
    if (dir <= 6 && !points) {
      const std::array<double, 3> i = PlaceOf(NodeRowOf(MemberNodeI[At(source)])),
                                  j = PlaceOf(NodeRowOf(MemberNodeJ[At(source)]));
      const double length = std::hypot(j[0] - i[0], j[1] - i[1], j[2] - i[2]);
      const double along = length > 0 ? (j[At((dir - 4) % 3)] - i[At((dir - 4) % 3)]) / length : 0;
      projection = std::sqrt(std::max(0.0, 1 - along * along));
    }
    std::vector<MemberLoadRecord> parts;
    for (std::size_t j = 0; j < 3; ++j) {
      if (std::abs(t[j]) < 1e-12) continue;
      MemberLoadRecord part = row;
      part.LoadDirection = static_cast<int16_t>(7 + static_cast<int>(j));
      parts.push_back(withFactor(part, t[j] * projection));
    }
    return parts;
  }

  // A fixed-end row as the copy carries it: its forces keep their sense to
  // the local axes, reversed with an axis the mirror reverses; its moments
  // likewise, and reversed once more by a mirror.
  CmqLoadRecord CmqTurned(const CmqLoadRecord& row, const std::array<double, 3>& senses) const {
    if (!rule_.Turns()) return row;
    const double turn = rule_.Mirrors() ? -1 : 1;
    const double my = senses[1] * turn, mz = senses[2] * turn;
    // Moy, Moz, iMy, iMz, iQx, iQy, iQz, jMy, jMz, jQx, jQy, jQz.
    const std::array<double, 13> by{0, my, mz, my, mz, senses[0], senses[1], senses[2], my, mz, senses[0], senses[1], senses[2]};
    CmqLoadRecord out = row;
    for (std::size_t c = 1; c <= 12; ++c) out.CmqValueText[c] = Scaled(row.CmqValueText[c], by[c], 12);
    return out;
  }

  bool HangingRowsCopy(int32_t source, int32_t sourceNumber, int32_t number, const std::array<double, 3>& senses) {
    const int32_t key = std::abs(sourceNumber);
    auto& h = ModelHeader;
    if (auto it = springs_.find(key); it != springs_.end()) {
      for (int32_t row : it->second) {
        if (DistributedSpringTable[At(row)].MemberNo != sourceNumber) continue;
        if (CapacityCheck(CapacityKind::DistributedSpring, int64_t{h.DistributedSpringCount} + 1) != CapacityOk)
          return false;
        DistributedSpringRecord copy = DistributedSpringTable[At(row)];
        copy.MemberNo = number;
        const int32_t r = ++h.DistributedSpringCount;
        if (r > MemberCapacity) ModelArrayRedim(2);
        DistributedSpringTable[At(r)] = std::move(copy);
      }
    }
    // The member's stress points are its own, as its springs are: the copy
    // reports its forces at the same places along it.
    if (auto it = points_.find(key); it != points_.end()) {
      std::vector<StressPointRecord> rows;
      for (int32_t row : it->second) rows.push_back(StressPointTable[At(row)]);
      if (!MemberRowsReplace(StressPointTable, h.StressPointCount, CapacityKind::StressPoint, rows, number))
        return false;
      for (const StressPointRecord& row : MemberRowsOf(StressPointTable, h.StressPointCount, number))
        StressPointTotalAdd(row, false);
    }
    if (auto it = cmq_.find(key); it != cmq_.end()) {
      for (int32_t row : it->second) {
        CmqLoadRecord copy = CmqTurned(CmqLoadTable[At(row)], senses);
        copy.MemberNo = copy.MemberNo < 0 ? -number : number;
        if (++h.CmqLoadTotal > CmqLoadCapacity) CmqLoadTableGrow();
        if (copy.LoadDef >= 1 && copy.LoadDef <= h.LoadDefinitionCount) ++LoadDefinitionTable[At(copy.LoadDef)].CmqLoadCount;
        CmqLoadTable[At(h.CmqLoadTotal)] = std::move(copy);
      }
    }
    if (auto it = memberLoads_.find(key); it != memberLoads_.end()) {
      for (int32_t row : it->second) {
        for (MemberLoadRecord copy : MemberLoadTurned(MemberLoadTable[At(row)], source, number, senses)) {
          copy.MemberNo = copy.MemberNo < 0 ? -number : number;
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

  static std::string AxisText(double v) { return vb::FixedWidth(SignificantFormat(std::abs(v) < 1e-12 ? 0 : v), 12); }
  static void AxisVectorWrite(FrameMemberRecord& m, const std::array<double, 3>& v) {
    m.AxisP1Text = AxisText(v[0]);
    m.AxisP2Text = AxisText(v[1]);
    m.AxisP3Text = AxisText(v[2]);
  }

  // The copy's axis stands to the copy as the source's to the source: a
  // reference node becomes the node at its copied place (the reference's
  // own copy or a node standing there; with none, the place itself as a
  // reference point), a reference point moves and a given direction turns
  // with the copy, and an angle the copy cannot keep becomes the turned
  // direction of the source's y axis.
  void AxisCopy(int32_t source, int32_t r) {
    FrameMemberRecord& m = FrameMemberTable[At(r)];
    const int32_t method = m.AxisMethod;
    if (method == 1 || method == 2) {
      const double ref = vb::Val(m.AxisP1Text);
      const int32_t refRow =
          ref >= 1 && ref <= MaxUserNumber ? NodeIndexByNumber[At(static_cast<int32_t>(std::nearbyint(ref)))] : 0;
      if (refRow < 1 || refRow > ModelHeader.NodeCount) return;  // no node to follow
      const std::array<double, 3> place = rule_.Position(k_, PlaceOf(refRow));
      const int32_t node = NodeAt(place);
      if (node == 0) {
        m.AxisMethod = static_cast<int16_t>(method + 2);
        AxisVectorWrite(m, place);
        pointed_.push_back(m.MemberNo);
        return;
      }
      m.AxisP1Text = vb::FixedWidth(vb::CStr(static_cast<long>(node)), 12);
      return;
    }
    const std::array<double, 3> p{vb::Val(m.AxisP1Text), vb::Val(m.AxisP2Text), vb::Val(m.AxisP3Text)};
    if (method == 3 || method == 4) {
      AxisVectorWrite(m, rule_.Position(k_, p));
      return;
    }
    if (!rule_.Turns()) return;
    if (method == 5 || method == 6) {
      AxisVectorWrite(m, rule_.Direction(k_, p));
      return;
    }
    if (method > 0) return;
    AxisMatrix was{}, now{};
    double length = 0;
    MemberLocalAxis(was, source, NodeRowOf(MemberNodeI[At(source)]), NodeRowOf(MemberNodeJ[At(source)]), length);
    MemberLocalAxis(now, r, NodeRowOf(MemberNodeI[At(r)]), NodeRowOf(MemberNodeJ[At(r)]), length);
    const std::array<double, 3> y = rule_.Direction(k_, {was[2][1], was[2][2], was[2][3]});
    const double cx = y[1] * now[2][3] - y[2] * now[2][2], cy = y[2] * now[2][1] - y[0] * now[2][3],
                 cz = y[0] * now[2][2] - y[1] * now[2][1];
    if (std::sqrt(cx * cx + cy * cy + cz * cz) < 1e-9) return;  // the angle gives the turned axes
    m.AxisMethod = 5;
    AxisVectorWrite(m, y);
  }

  // The row of a node number as this copy stands (its new nodes included).
  static int32_t NodeRowOf(int32_t number) {
    return UserNumberInRange(number) ? NodeIndexByNumber[At(number)] : 0;
  }

  const CopyPlacement& rule_;
  int32_t k_;
  double tolerance_;
  int32_t created_;
  std::vector<int32_t>& pointed_;
  std::vector<int32_t>& unturned_;
  std::unordered_set<uint64_t> frames_, trusses_;
  std::unordered_map<int32_t, std::vector<int32_t>> springs_, points_, cmq_, memberLoads_;
};

}  // namespace

void MemberCopy() {
  // The copies join no group, even numbered inside a range.
  SameMoveGroupsKeep groups;
  GroupsBeforeCopyTake();
  const int32_t elementsBefore = ListCount(ElementUndoList);
  std::vector<int32_t> list(MaxUserNumber + 1, 0), map(MaxUserNumber + 1, 0);
  std::vector<uint8_t> seen(MaxUserNumber + 1, 0);
  // Floor loads (identifiers of 54000 and more) are not copied.
  std::vector<int32_t> ids;
  for (int32_t id : ListEntries(SelectedElementList))
    if (id >= 1 && id < PlaneLoadIdBase) ids.push_back(id);

  CopyPlacement rule;  // the step refuses a rule it cannot read
  CopyPlacementRead(rule);
  const double tolerance = vb::Val(vb::Narrow(frmMemberCopy().txtEPS.Text()));
  std::vector<int32_t> pointed;  // members whose axis names a point for want of a node
  std::vector<int32_t> unturned;  // members with a load along a global axis left unturned

  const int32_t copies = CopyCountRead();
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
    const int32_t created = MemberCopyStep(k, count, list, map);
    if (created < 0) {
      GroupsBeforeCopyCreated();
      CopyDeleteUndo(0);
      return;
    }
    ElementCopier copier(rule, k, tolerance, created, pointed, unturned);
    for (int32_t id : ids) {
      if (!copier.Copy(id, map)) {
        // This copy's nodes join the model first, so that the rollback finds them.
        MaxNodeNumber += created;
        ModelHeader.NodeCount += created;
        GroupsBeforeCopyCreated();
      CopyDeleteUndo(0);
        return;
      }
    }
    MaxNodeNumber += created;
    ModelHeader.NodeCount += created;
  }
  groups.Restore();
  GroupsBeforeCopyCreated();
  if (!pointed.empty()) platform::MsgBox(CopiedAxisPointsNote(pointed));
  if (!unturned.empty()) platform::MsgBox(UnturnedLoadsNote(unturned));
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
