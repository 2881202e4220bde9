/*
 * Drives the dialog that edits groups of nodes moving together: a representative node, its
 * dependants, and either the tied directions or a rigid floor. The groups are stored in
 * SameMoveTable, and CurrentGroupRow says which of them the boxes belong to. myEDNodeSet loads a
 * group into the boxes and the node selection, and myEDNodeChange stores the boxes back, so it has
 * to run before CurrentGroupRow moves to another group. A negative representative number marks a
 * rigid floor, which is why numbers are compared by absolute value. Picking dependants hides the
 * form; Form_Activate takes it back, and the pick then waits to be confirmed or cancelled.
 */
#include "edit/FrmEqualDisplacement.h"

#include <algorithm>

#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "edit/EditHooks.h"
#include "edit/FrmNodeInf.h"
#include "model/ListAccess.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmEqualDisplacement> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

constexpr draw::Colour RepresentativeBlue = draw::RGB(0, 0, 255);
constexpr draw::Colour DependentRed = draw::RGB(255, 0, 0);

model::SameMoveGroupRecord& Group(int32_t row) { return model::SameMoveTable[At(row)]; }

// Whether a dependant can be in the node selection: a node whose row is
// among the displayed nodes.
bool DependentSelectable(int32_t number) {
  // The range is tested first because the number indexes the map directly.
  if (!model::UserNumberInRange(number)) return false;
  const int32_t row = model::NodeIndexByNumber[At(number)];
  if (row <= 0) return false;
  const auto& shown = model::DisplayedNodeList;
  if (shown.size() < 2) return false;
  const int32_t last = std::min<int32_t>(shown[0], static_cast<int32_t>(shown.size()) - 1);
  for (int32_t k = 2; k <= last; ++k)
    if (shown[At(k)] == row) return true;
  return false;
}

// True for the representative of any group, not just the shown one. The sign is dropped because a
// rigid floor stores its number negative.
bool IsRepresentative(int32_t number) {
  for (int32_t g = 1; g <= ModelHeader.SameMoveGroupCount; ++g)
    if (std::abs(Group(g).RepresentativeNode()) == number) return true;
  return false;
}

void WorkLabel(const std::string& text) {
  if (EditWindow.WorkLabelSet) EditWindow.WorkLabelSet(text);
}

// The group's entries after a pick: the group ties the picked nodes and the
// nodes of it the pick could not show (outside the displayed part of the
// model, or numbers no node carries). A range is the nodes it holds, shown
// and picked one by one. Entries that still name the same nodes are kept as
// they stand; others are written afresh, runs of numbers as ranges.
std::vector<int32_t> DependentsAfterPick(const std::vector<int32_t>& picked, const model::SameMoveGroupRecord& group) {
  const std::vector<int32_t> before = model::SameMoveDependentNodes(group);
  std::vector<int32_t> nodes = picked;
  for (const int32_t n : before)
    if (!DependentSelectable(n)) nodes.push_back(n);
  // Sorted copies are compared so that the order of picking does not count as a change. A group
  // holding the range 5 to 8, with 5, 6, 7 and 8 picked again, keeps its range entry as it was.
  std::vector<int32_t> a = before, b = nodes;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  if (a == b) return model::SameMoveEntries(group);
  return model::SameMoveEntriesOf(nodes, group.RepresentativeNode());
}

}  // namespace

FrmEqualDisplacement& frmEqualDisplacement() { return slot(); }
bool frmEqualDisplacementLoaded() { return slot.IsLoaded(); }

FrmEqualDisplacement::FrmEqualDisplacement() : Form("frmEqualDisplacement") {
  SetCaption("同一変位・剛床変位データの編集");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5520, 5520);

  fraEdit.SetCaption("既存データ編集");
  fraEdit.Move(120, 120, 5280, 1320);
  fraNo.SetCaption("代表節点番号");
  fraNo.Move(120, 300, 2160, 900);
  cmbEDNo.SetStyle(forms::vbComboDropdownList);
  cmbEDNo.Move(120, 390, 1920, 330);
  fraRep.SetCaption("代表節点");
  fraRep.Move(2400, 300, 2760, 900);
  Command1.SetCaption("追加");
  Command1.Move(120, 360, 800, 420);
  Command2.SetCaption("削除");
  Command2.Move(980, 360, 800, 420);
  Command3.SetCaption("変更");
  Command3.Move(1840, 360, 800, 420);

  fraDir.SetCaption("方向");
  fraDir.Move(120, 1560, 5280, 1080);
  const std::array<const char*, 6> dirNames = {"δx", "δy", "δz", "θx", "θy", "θz"};
  for (int k = 0; k <= 5; ++k) {
    Dir(k).SetCaption(dirNames[At(k)]);
    Dir(k).Move(120.0f + 840.0f * static_cast<float>(k), 300, 780, 300);
    // k is captured by value, since the handler runs long after the loop has ended.
    Dir(k).Click = [this, k] { chkDir_Click(k); };
  }
  chkGosyo.SetCaption("剛床");
  chkGosyo.Move(120, 660, 1200, 300);
  chkGosyo.Click = [this] { chkGosyo_Click(); };

  fraDep.SetCaption("従属節点番号");
  fraDep.Move(120, 2760, 2640, 2640);
  lstDepNo.Move(120, 300, 2400, 2220);
  Command4.SetCaption("従属節点修正");
  Command4.Move(2880, 2880, 2520, 420);
  Command7.SetCaption("確定");
  Command7.Move(2880, 3420, 1200, 420);
  Command8.SetCaption("ｷｬﾝｾﾙ");
  Command8.Move(4200, 3420, 1200, 420);
  Command9.SetCaption("編集終了");
  Command9.Move(2880, 4980, 2520, 420);
  CloseBoxButton = &Command9;

  Activate = [this] { Form_Activate(); };
  cmbEDNo.Click = [this] { cmbEDNo_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command7.Click = [this] { Command7_Click(); };
  Command8.Click = [this] { Command8_Click(); };
  Command9.Click = [this] { Command9_Click(); };
  // The form starts outside a pick, with confirm and cancel disabled.
  myEnabled();
}

// Gives the six separate check boxes an index, 0 to 5, in the order of the captions. The stored
// direction flags count from 1, hence the k + 1 where they are read or written.
forms::CheckBox& FrmEqualDisplacement::Dir(int k) {
  switch (k) {
    case 0: return chkDirX;
    case 1: return chkDirY;
    case 2: return chkDirZ;
    case 3: return chkDirMX;
    case 4: return chkDirMY;
    default: return chkDirMZ;
  }
}

// Fails for 0 (no group), for the negative row set while the list is being filled, and for a row
// beyond the count. Handlers test it before they touch Group(CurrentGroupRow).
bool FrmEqualDisplacement::GroupShown() const {
  return CurrentGroupRow >= 1 && CurrentGroupRow <= ModelHeader.SameMoveGroupCount;
}

// The state outside a pick: everything usable except confirm and cancel. Command4_Click sets the
// exact reverse, so a control added to one list belongs in the other.
void FrmEqualDisplacement::myEnabled() {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&fraEdit, &fraNo, &fraDir, &fraDep, &Command1,
                                                                  &Command2, &Command3, &Command4, &Command9})
    c->SetEnabled(true);
  Command7.SetEnabled(false);
  Command8.SetEnabled(false);
}

void FrmEqualDisplacement::GroupListFill(int32_t row) {
  cmbEDNo.Clear();
  for (int32_t g = 1; g <= ModelHeader.SameMoveGroupCount; ++g)
    cmbEDNo.AddItem(vb::CStr(static_cast<long>(std::abs(Group(g).RepresentativeNode()))));
  // Setting the list index runs cmbEDNo_Click, which returns at once on a negative row. Without
  // this the handler would store the boxes, still showing another group, into the row named here.
  // It needs row to be at least 1, as -0 would not hold the handler off.
  CurrentGroupRow = -row;
  cmbEDNo.SetListIndex(row - 1);
  CurrentGroupRow = row;
}

void FrmEqualDisplacement::Form_Activate() {
  // A mouse mode other than idle means the form is coming back from the pick that Command4_Click
  // began, not being opened. The groups must not be reloaded then, or the picked selection would
  // be overwritten.
  if (view::MouseMode != view::Mouse::Idle) {
    // Back from the dependent pick: the picked nodes wait for "確定".
    DependentsPicked = true;
    view::PickHandedBack();
    return;
  }
  myEnabled();
  cmbEDNo.Clear();
  // No group is current until the list has been filled, so the boxes of an earlier showing cannot
  // be stored anywhere.
  CurrentGroupRow = 0;
  if (ModelHeader.SameMoveGroupCount > 0) {
    GroupListFill(1);
    myEDNodeSet(1);
  }
}

// Loads group g into the boxes, the list and the node selection, and marks its nodes on the
// canvas. It changes nothing in the group itself. The marking of the representative goes by
// CurrentGroupRow, so that should already equal g.
void FrmEqualDisplacement::myEDNodeSet(int32_t g) {
  if (g < 1 || g > ModelHeader.SameMoveGroupCount) return;
  const model::SameMoveGroupRecord& group = Group(g);
  for (int k = 0; k <= 5; ++k) Dir(k).SetValue(0);
  chkGosyo.SetValue(0);
  // A rigid floor shows its own box alone; direction flags are read just for a positive
  // representative.
  if (group.RepresentativeNode() < 0) {
    chkGosyo.SetValue(1);
  } else {
    for (int k = 0; k <= 5; ++k) Dir(k).SetValue(group.DirectionFlag(k + 1) != 0 ? 1 : 0);
  }
  // The list shows the entries as stored, where a range stays a range, while the selection below
  // holds single nodes.
  lstDepNo.Clear();
  for (const int32_t entry : model::SameMoveEntries(group)) lstDepNo.AddItem(vb::CStr(static_cast<long>(entry)));
  // Every node the group ties is selected, those its ranges hold too.
  std::vector<int32_t> selected;
  for (const int32_t n : model::SameMoveDependentNodes(group))
    if (DependentSelectable(n)) selected.push_back(n);
  model::ListAssign(model::SelectedNodeList, selected);
  if (view::ViewModeOnScreen(view::ViewMode)) {
    const std::optional<view::Device> dev = view::CanvasDevice();
    if (dev) view::DrawFontSelect(*dev, 0);
    for (const int32_t n : selected) NodeNumberMarkDraw(n, DependentRed);
    // Drawn after the red dependants, so that the representative's blue mark comes on top.
    DispDaihyo();
    view::DrawFontRestore();
    if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
  }
  platform::DoEvents();
}

void FrmEqualDisplacement::DispDaihyo() {
  if (!GroupShown()) return;
  const int32_t r = std::abs(Group(CurrentGroupRow).RepresentativeNode());
  if (r != 0) NodeNumberMarkDraw(r, RepresentativeBlue);
}

// Draws the representative back without its blue. Its number takes the foreground colour when node
// numbers are the displayed item; otherwise it takes the background colour, which makes it
// disappear. A node that is not displayed, or a missing canvas, leaves nothing to do.
void FrmEqualDisplacement::DispDaihyoAfter() {
  if (!GroupShown()) return;
  const int32_t r = std::abs(Group(CurrentGroupRow).RepresentativeNode());
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (!DependentSelectable(r) || !dev) return;
  const int32_t row = model::NodeIndexByNumber[At(r)];
  dev->target.SetForeColor(view::ItemColour(view::ViewItem == view::ItemNodeNumbers ? view::StyleItem::Foreground : view::StyleItem::Background));
  view::NodeNumberScreenDraw(*dev, r, row);
  dev->target.SetForeColor(view::ItemColour(view::StyleItem::NodeNumbers));
  view::NodeMarkDraw(*dev, r, row);
}

// Stores the boxes into the current group, and does nothing when none is shown. The dependants are
// not written here, as the pick and the change of representative store those themselves.
void FrmEqualDisplacement::myEDNodeChange() {
  if (!GroupShown()) return;
  model::SameMoveGroupRecord& group = Group(CurrentGroupRow);
  const int32_t r = std::abs(group.RepresentativeNode());
  // The representative joins the selection so that it is handled together with its dependants in
  // the highlight step. It stays there afterwards, so each caller goes on to empty the selection
  // with NodeSelectionClear.
  model::ListAppend(model::SelectedNodeList, r);
  view::NodeSelectionHighlight();
  DispDaihyoAfter();
  // Representative 12 with δx checked is stored as 12; with no direction checked it becomes -12,
  // even if the rigid-floor box is empty.
  bool anyDirection = false;
  for (int k = 0; k <= 5; ++k) anyDirection = anyDirection || Dir(k).Value() == 1;
  // No direction at all makes a rigid floor.
  group.RepresentativeNode() = chkGosyo.Value() == 1 || !anyDirection ? -r : r;
  // Written for a rigid floor as well, whose direction boxes are unchecked, so that no old flag
  // stays behind its negative number.
  for (int k = 0; k <= 5; ++k) group.DirectionFlag(k + 1) = Dir(k).Value() == 1 ? 1 : 0;
}

// A direction and the rigid floor exclude each other: checking one unchecks
// the other (unchecking changes nothing else).
void FrmEqualDisplacement::chkDir_Click(int k) {
  if (Dir(k).Value() == 1) chkGosyo.SetValue(0);
}

void FrmEqualDisplacement::chkGosyo_Click() {
  if (chkGosyo.Value() != 1) return;
  for (int k = 0; k <= 5; ++k) Dir(k).SetValue(0);
}

void FrmEqualDisplacement::cmbEDNo_Click() {
  if (CurrentGroupRow < 0) return;
  // The order matters: the boxes are stored while CurrentGroupRow still names the group being
  // left, and only then does the row follow the list. The list index counts from 0 and the rows
  // from 1. An empty choice (-1) gives row 0, which myEDNodeSet ignores.
  myEDNodeChange();
  view::NodeSelectionClear();
  CurrentGroupRow = cmbEDNo.ListIndex() + 1;
  myEDNodeSet(CurrentGroupRow);
}

// Turns typed text into a usable representative number, or returns 0 after telling the user why
// not. exceptRow is the group allowed to hold the number already: its own row when changing, 0
// when adding. The sign is dropped and halves round to even, so "-12.5" gives 12. Text without a
// number reads as 0 and gets the zero message.
int32_t FrmEqualDisplacement::RepresentativeRead(const std::string& answer, int32_t exceptRow) {
  const double v = vb::RoundHalfEven(vb::Val(vb::Narrow(answer)));
  if (v == 0) {
    platform::MsgBox(RepresentativeZeroMessage);
    return 0;
  }
  // The range is checked on the floating value before the conversion, since a huge entry would not
  // fit an int32_t. Numbers out of range become 0 here and are reported as a missing node.
  const int32_t n = std::abs(v) <= model::MaxUserNumber ? static_cast<int32_t>(std::abs(v)) : 0;
  if (n == 0 || model::NodeIndexByNumber[At(n)] == 0) {
    platform::MsgBox(RepresentativeMissingMessage);
    return 0;
  }
  for (int32_t g = 1; g <= ModelHeader.SameMoveGroupCount; ++g)
    if (g != exceptRow && std::abs(Group(g).RepresentativeNode()) == n) {
      platform::MsgBox(RepresentativeUsedMessage);
      return 0;
    }
  return n;
}

void FrmEqualDisplacement::Command1_Click() {
  const std::string answer = platform::InputBox("新しく追加する代表節点番号を\r入力してください", "追加代表節点番号");
  // A cancelled input box and an empty answer both end here, with nothing changed.
  if (answer.empty()) return;
  const int32_t n = RepresentativeRead(answer, 0);
  if (n == 0) return;
  // Asked before anything is stored or drawn, so that a refusal leaves the dialog as it was. The
  // sum is made in 64 bits and cannot overflow.
  if (model::CapacityCheck(model::CapacityKind::SameMoveGroup, int64_t{ModelHeader.SameMoveGroupCount} + 1) !=
      model::CapacityOk)
    return;
  // The boxes of the group shown so far are kept, as choosing another group keeps them.
  if (GroupShown()) {
    myEDNodeChange();
    view::NodeSelectionClear();
  }
  const int32_t row = ++ModelHeader.SameMoveGroupCount;
  CurrentGroupRow = row;
  // The row is emptied first, so that nothing left in the table shows up in the new group.
  Group(row) = model::SameMoveGroupRecord{};
  Group(row).RepresentativeNode() = n;
  // The boxes must be set before the list index below. Choosing the new entry runs cmbEDNo_Click,
  // which stores the boxes into the current row, already the new one. A new group for node 12
  // therefore starts as a rigid floor, stored as -12 with no direction flag.
  chkGosyo.SetValue(1);
  chkGosyo_Click();
  cmbEDNo.AddItem(vb::CStr(static_cast<long>(n)));
  cmbEDNo.SetListIndex(row - 1);
  myEDNodeSet(CurrentGroupRow);
  DispDaihyo();
  model::ModelChanged();
}

void FrmEqualDisplacement::Command2_Click() {
  if (!GroupShown()) return;
  if (platform::MsgBox("表示中の代表節点を削除します", platform::vbOKCancel) != platform::vbOK) return;
  // The marks are drawn back and the selection emptied while the group still exists, because these
  // steps read it. What myEDNodeChange stores here goes away with the group.
  DispDaihyoAfter();
  myEDNodeChange();
  view::NodeSelectionClear();
  const int32_t count = ModelHeader.SameMoveGroupCount;
  // Later groups move up one place in their order: deleting row 2 of 4 puts rows 3 and 4 into 2
  // and 3 and empties row 4.
  for (int32_t g = CurrentGroupRow; g < count; ++g) Group(g) = Group(g + 1);
  Group(count) = model::SameMoveGroupRecord{};
  lstDepNo.Clear();
  ModelHeader.SameMoveGroupCount = count - 1;
  cmbEDNo.Clear();
  // Row 0 keeps the old boxes from being stored into the group that has taken the deleted one's
  // place.
  CurrentGroupRow = 0;
  if (ModelHeader.SameMoveGroupCount > 0) {
    GroupListFill(1);
    myEDNodeSet(1);
  } else {
    // With no group left myEDNodeSet does not run, so the boxes are emptied here.
    for (int k = 0; k <= 5; ++k) Dir(k).SetValue(0);
    chkGosyo.SetValue(0);
  }
  model::ModelChanged();
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
}

void FrmEqualDisplacement::Command3_Click() {
  if (!GroupShown()) return;
  const std::string answer = platform::InputBox("変更後の新しい代表節点番号を\r入力してください", "代表節点番号変更");
  if (answer.empty()) return;
  // The group's own row is exempt from the duplicate check, so entering its present number again
  // is accepted.
  const int32_t n = RepresentativeRead(answer, CurrentGroupRow);
  if (n == 0) return;
  DispDaihyoAfter();
  const int32_t row = CurrentGroupRow;
  // Another node representing the group does not change what the group
  // ties: the old representative becomes a dependant (in the place of the
  // new one when that was a dependant, beside the others when it comes from
  // outside), so that no node leaves the floor.
  std::vector<int32_t> dependants = model::SameMoveDependentNodes(Group(row));
  const int32_t old = std::abs(Group(row).RepresentativeNode());
  // With representative 5 and dependants 6, 7, 8, changing to 7 gives dependants 5, 6, 8, and
  // changing to 9 gives 5, 6, 7, 8. Entering the same number leaves the entries untouched.
  if (old != n) {
    if (const auto it = std::find(dependants.begin(), dependants.end(), n); it != dependants.end())
      *it = old;
    else if (old != 0)
      dependants.push_back(old);
    std::sort(dependants.begin(), dependants.end());
    model::SameMoveEntriesSet(Group(row), model::SameMoveEntriesOf(dependants, n));
  }
  Group(row).RepresentativeNode() = n;
  // Shown again through the list's handler, which stores the boxes (and so
  // puts the rigid-floor sign back).
  cmbEDNo.Clear();
  for (int32_t g = 1; g <= ModelHeader.SameMoveGroupCount; ++g)
    cmbEDNo.AddItem(vb::CStr(static_cast<long>(std::abs(Group(g).RepresentativeNode()))));
  // CurrentGroupRow still equals this row, so the handler stores the boxes into the same group and
  // then loads it again with its new dependants.
  cmbEDNo.SetListIndex(row - 1);
  DispDaihyo();
  model::ModelChanged();
  if (view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
}

void FrmEqualDisplacement::Command4_Click() {
  if (!GroupShown()) return;
  // Locks the dialog to confirm and cancel, since changing or deleting the group during the pick
  // would leave the picked nodes without their group.
  for (forms::Control* c : std::initializer_list<forms::Control*>{&fraEdit, &fraNo, &fraDir, &fraDep, &Command1,
                                                                  &Command2, &Command3, &Command4, &Command9})
    c->SetEnabled(false);
  Command7.SetEnabled(true);
  Command8.SetEnabled(true);
  view::PickBegin(view::NodeRangeBy::EqualDisplacement);
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(forms::vbCrosshair);
  std::vector<int32_t> saved = model::ListEntries(model::SelectedNodeList);
  // The representative goes last in the saved list; Command8_Click relies on that place when it
  // takes it off again.
  saved.push_back(std::abs(Group(CurrentGroupRow).RepresentativeNode()));
  model::ListAssign(model::SavedNodeList, saved);
  WorkLabel("従属節点指示");
  // The rest happens after the pick: Form_Activate sets DependentsPicked, and Command7_Click or
  // Command8_Click finishes.
  Hide();
}

void FrmEqualDisplacement::Command7_Click() {
  // Acts just on a finished pick. The flag is dropped at once, so a second click cannot store the
  // selection again.
  if (DependentsPicked && GroupShown()) {
    DependentsPicked = false;
    model::ModelChanged();
    myEnabled();
    std::vector<int32_t> picked;
    // A node representing any group, this one included, cannot be a dependant, so such nodes are
    // dropped from the pick without a message.
    for (const int32_t n : model::ListEntries(model::SelectedNodeList))
      if (!IsRepresentative(n)) picked.push_back(n);
    model::ListAssign(model::SelectedNodeList, picked);
    model::ListSortAscending(model::ListCount(model::SelectedNodeList), model::SelectedNodeList);
    picked = model::ListEntries(model::SelectedNodeList);
    model::SameMoveGroupRecord& group = Group(CurrentGroupRow);
    const std::vector<int32_t> entries = DependentsAfterPick(picked, group);
    // The capacity is asked for the number of entries, not of nodes. Nothing has been written to
    // the group yet, so the refusal branch simply loads the stored group again.
    if (model::CapacityCheck(model::CapacityKind::SameMoveDependent, static_cast<int64_t>(entries.size())) ==
        model::CapacityOk) {
      model::SameMoveEntriesSet(group, entries);
      lstDepNo.Clear();
      for (const int32_t entry : entries) lstDepNo.AddItem(vb::CStr(static_cast<long>(entry)));
      DispDaihyo();
      model::ModelChanged();
    } else {
      view::NodeSelectionHighlight();
      myEDNodeSet(CurrentGroupRow);
    }
  }
  WorkLabel("同一変位");
}

void FrmEqualDisplacement::Command8_Click() {
  // Loads the group as stored. The pick has not been written to it, so this discards the picked
  // nodes and any box changes not yet stored.
  myEDNodeSet(CurrentGroupRow);
  if (DependentsPicked) {
    DependentsPicked = false;
    view::NodeSelectionHighlight();
    std::vector<int32_t> saved = model::ListEntries(model::SavedNodeList);
    // Takes off the representative that Command4_Click appended, leaving the dependants selected
    // before the pick.
    if (!saved.empty()) saved.pop_back();
    model::ListAssign(model::SelectedNodeList, saved);
    CurrentGroupRow = cmbEDNo.ListIndex() + 1;
    myEDNodeSet(CurrentGroupRow);
    myEnabled();
    DispDaihyo();
  }
  WorkLabel("同一変位");
}

void FrmEqualDisplacement::Command9_Click() {
  Hide();
  // The boxes of the last shown group are stored here, because no change of group will do it any
  // more. It has to come before the form is unloaded.
  myEDNodeChange();
  view::NodeSelectionClear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

}  // namespace zelk::edit
