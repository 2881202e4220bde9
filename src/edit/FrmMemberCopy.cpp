/*
 * Builds the copy dialog, turns its boxes into a copy request and starts the mouse picks that fill
 * them. A pick of rule nodes hides the form after setting the current node selection aside; the
 * next activation finds which pick was asked for, writes the picked node numbers into the boxes
 * and puts the earlier selection back. Node copy and member copy share the one form, and
 * view::CopyDialogKind decides which list is copied and which selections are cleared. The request
 * has to be read before the boxes are reset, and the form is unloaded last.
 */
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
#include "model/LineTurn.h"
#include "model/LocalAxes.h"
#include "model/LoadTables.h"
#include "model/MemberGeometry.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/SameMoveNodes.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

forms::FormSlot<FrmMemberCopy> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The pointer hook is a callable that may not be set, so it is tested before it is called.
void PointerSet(int code) {
  if (view::ViewWindow.SetMousePointer) view::ViewWindow.SetMousePointer(code);
}

std::string Digits(int32_t n) { return std::to_string(n); }

// The entry of a selection list, 0 past its end.
int32_t EntryOf(const ModelList& list, int32_t k) {
  // Entries count from 1, so a list of size 3 holds entries 1 and 2 and asking for entry 3 gives
  // 0. A pick that ended with too few nodes therefore writes 0 into the boxes left over.
  return k >= 1 && k < static_cast<int32_t>(list.size()) ? list[At(k)] : 0;
}

// The rule as the boxes of the shown tab give it.
constexpr double Pi = 3.14159265358979;
constexpr double HalfPi = 1.570796326794895;
constexpr double DegreeToRadian = 0.017453292519943278;
// Coordinate differences up to this size count as zero in LineFrame, which keeps them out of its
// divisions.
constexpr double Tiny = 1e-10;

struct Point {
  double x = 0, y = 0, z = 0;
};

Point PositionOf(int32_t row) { return {NodeX[At(row)], NodeY[At(row)], NodeZ[At(row)]}; }

// The row of the node named in a field; 0 when the text names no node.
int32_t FieldNodeRow(const forms::TextBox& box) {
  // Halves go to the even number: "12.5" names node 12 and "13.5" names node 14.
  const double n = vb::RoundHalfEven(vb::Val(box.Text()));
  // The range test has to come before the lookup below, because the number itself is the index
  // into NodeIndexByNumber.
  if (!UserNumberInRange(static_cast<int64_t>(n)) || n != std::floor(n)) return 0;
  const int32_t r = NodeIndexByNumber[At(static_cast<int64_t>(n))];
  // A number in range may still belong to no node; a row outside 1 to NodeCount is reported as 0,
  // the value callers refuse.
  return r >= 1 && r <= ModelHeader.NodeCount ? r : 0;
}

// A number box's value, full-width digits read as the digits they show.
double Number(const forms::TextBox& box) { return vb::Val(vb::Narrow(box.Text())); }

// The frame of a line from P1 with direction d: θz turns its plan direction
// onto +X, θy then lays it on the X axis.
void LineFrame(const Point& d, double& thetaZ, double& thetaY) {
  // The arctangent covers only half a turn, so a direction with negative x is measured from Pi.
  // For d = (-1, 1, 0) this gives Pi + Pi/4, and turning d by that angle lays it on +X with length
  // 1.414.
  if (std::abs(d.x) > Tiny) {
    thetaZ = d.x > 0 ? -std::atan(d.y / d.x) : Pi - std::atan(d.y / d.x);
  } else {
    // Without an x part the direction is along Y or has no plan direction: d = (0, 2, 0) turns by
    // -HalfPi onto +X, and a line along Z keeps angle 0.
    thetaZ = std::abs(d.y) < Tiny ? 0.0 : d.y > 0 ? -HalfPi : HalfPi;
  }
  // After the first turn the y part is gone, so xr is the plan length and the second angle needs
  // only xr and z. For d = (3, 4, 5), xr is 5 and θy is 45 degrees.
  const double xr = std::cos(thetaZ) * d.x - std::sin(thetaZ) * d.y;
  if (std::abs(xr) > Tiny) {
    thetaY = xr > 0 ? std::atan(d.z / xr) : std::atan(d.z / xr) - Pi;
  } else {
    // A line along Z is tilted by a quarter turn, its sign following z; two nodes at one position
    // give angle 0.
    thetaY = std::abs(d.z) < Tiny ? 0.0 : d.z > 0 ? HalfPi : -HalfPi;
  }
}

// Only the boxes of the shown tab are read. rule.tab is set before anything can fail, so it is
// valid after a false return too, while the other fields may then be untouched.
bool RuleRead(const FrmMemberCopy& f, CopyPlacement& rule) {
  rule.tab = f.ShownTab();
  switch (rule.tab) {
    case CopyTab::Shift:
      // Numbers need no check here: an empty box reads as 0, and a move of zero still counts as a
      // rule.
      rule.shift = {Number(f.txtXMove), Number(f.txtYMove), Number(f.txtZMove)};
      return true;
    case CopyTab::NodeShift: {
      const int32_t a = FieldNodeRow(f.txtnode[5]), b = FieldNodeRow(f.txtnode[6]);
      if (a == 0 || b == 0) return false;
      const Point pa = PositionOf(a), pb = PositionOf(b);
      // The shift runs from the first node to the second: from (1, 0, 0) to (4, 2, 0) it is (3, 2,
      // 0).
      rule.shift = {pb.x - pa.x, pb.y - pa.y, pb.z - pa.z};
      return true;
    }
    case CopyTab::Rotation:
    case CopyTab::Mirror: {
      // A rotation's line and a mirror's first two nodes go through the same steps; only the box
      // indices differ, 0 and 1 against 2 and 3, with box 4 for the mirror's third node.
      const bool rotation = rule.tab == CopyTab::Rotation;
      const int32_t a = FieldNodeRow(f.txtnode[rotation ? 0 : 2]);
      const int32_t b = FieldNodeRow(f.txtnode[rotation ? 1 : 3]);
      // A rotation has no third node. Rows found by FieldNodeRow are 0 or more, so -1 passes each
      // test on c in the next line.
      const int32_t c = rotation ? -1 : FieldNodeRow(f.txtnode[4]);
      if (a == 0 || b == 0 || a == b || c == 0 || c == a || c == b) return false;
      const Point o = PositionOf(a);
      // The first node is the origin of the line's frame, so the order of the two nodes sets the
      // line's direction and with it the sense of the rotation angle.
      rule.origin = {o.x, o.y, o.z};
      const Point pb = PositionOf(b);
      const Point d{pb.x - o.x, pb.y - o.y, pb.z - o.z};
      LineFrame(d, rule.thetaZ, rule.thetaY);
      if (rotation) {
        // The box holds degrees and the rule holds radians: 90 becomes about 1.5708.
        rule.phi = Number(f.txtRotation) * DegreeToRadian;
        return true;
      }
      const Point pc = PositionOf(c);
      const Point r{pc.x - o.x, pc.y - o.y, pc.z - o.z};
      // Three nodes on one line leave the plane open: refused.
      const double cx = d.y * r.z - d.z * r.y, cy = d.z * r.x - d.x * r.z, cz = d.x * r.y - d.y * r.x;
      // Dividing the cross product by both lengths would give the sine of the angle between them.
      // Comparing with the scaled limit makes the test independent of the model's unit, and a node
      // lying at the origin's position is refused as well, since both sides are then 0.
      const double scale = std::hypot(d.x, d.y, d.z) * std::hypot(r.x, r.y, r.z);
      if (std::hypot(cx, cy, cz) <= 1e-12 * scale) return false;
      // In the line's frame the line is the X axis, so the plane is fixed by the direction of the
      // third node in y and z. The angle is counted from the z axis: y = 1, z = 1 gives 45
      // degrees, and z = 0 is taken apart to avoid the division. Opposite directions mean the same
      // plane, so half a turn of range is enough.
      const LinePoint lr = IntoLineFrame({r.x, r.y, r.z}, rule.thetaZ, rule.thetaY);
      rule.phi = lr.z == 0 ? HalfPi : std::atan(lr.y / lr.z);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool CopyPlacementRead(CopyPlacement& rule) { return RuleRead(frmMemberCopy(), rule); }

FrmMemberCopy& frmMemberCopy() { return slot(); }
bool frmMemberCopyLoaded() { return slot.IsLoaded(); }

FrmMemberCopy::FrmMemberCopy() : Form("frmMemberCopy") {
  SetCaption("部材複写");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(7440, 5520);

  SSTab1.SetTabs(4);
  static constexpr std::array<std::pair<CopyTab, const char*>, 4> tabs = {
      {{CopyTab::Shift, "数値位置"}, {CopyTab::Rotation, "回転複写"}, {CopyTab::Mirror, "鏡面複写"},
       {CopyTab::NodeShift, "ﾏｳｽ位置"}}};
  for (const auto& [tab, caption] : tabs) SSTab1.SetTabCaption(static_cast<int>(tab), caption);
  SSTab1.Move(120, 120, 7200, 2880);
  const auto onTab = [this](forms::Control& control, CopyTab tab) { SSTab1.PageSet(control, static_cast<int>(tab)); };

  // CopyTab::Shift.
  const std::array<std::pair<forms::Label*, forms::TextBox*>, 3> moves = {
      std::pair{&lblXMove, &txtXMove}, std::pair{&lblYMove, &txtYMove}, std::pair{&lblZMove, &txtZMove}};
  static constexpr std::array<const char*, 3> moveLabels = {"Ｘ方向移動量", "Ｙ方向移動量", "Ｚ方向移動量"};
  for (int i = 0; i < 3; ++i) {
    // The three rows start at 300, 840 and 1380, each label 60 lower than its box.
    const float top = 300.0f + 540.0f * static_cast<float>(i);
    moves[At(i)].first->SetCaption(moveLabels[At(i)]);
    moves[At(i)].first->Move(360, top + 60, 1800, 255);
    moves[At(i)].second->Move(2280, top, 1680, 330);
    moves[At(i)].second->SetText("0");
    onTab(*moves[At(i)].first, CopyTab::Shift);
    onTab(*moves[At(i)].second, CopyTab::Shift);
  }
  Command3.SetCaption("数値ｸﾘｱ");
  Command3.Move(4440, 300, 1560, 420);
  onTab(Command3, CopyTab::Shift);

  // The other tabs' node fields.
  struct NodeField {
    // RuleRead and Form_Activate address the boxes by these fixed indices, so renumbering a field
    // here means changing both of them.
    int index;
    CopyTab page;
    const char* label;
    float left, top, labelWidth;
  };
  static constexpr std::array<NodeField, 7> fields = {{{0, CopyTab::Rotation, "始端", 360, 300, 840},
                                                       {1, CopyTab::Rotation, "終端", 360, 840, 840},
                                                       {2, CopyTab::Mirror, "節点１", 360, 300, 840},
                                                       {3, CopyTab::Mirror, "節点２", 360, 840, 840},
                                                       {4, CopyTab::Mirror, "節点３", 360, 1380, 840},
                                                       {5, CopyTab::NodeShift, "複写元の基準節点", 360, 300, 2040},
                                                       {6, CopyTab::NodeShift, "複写先の基準節点", 360, 840, 2040}}};
  for (const NodeField& nf : fields) {
    forms::Label& label = lblnode.Add(*this, "lblnode", nf.index, &SSTab1);
    label.SetCaption(nf.label);
    label.Move(nf.left, nf.top + 60, nf.labelWidth, 255);
    forms::TextBox& box = txtnode.Add(*this, "txtnode", nf.index, &SSTab1);
    // The box follows its label by 120: field 5 starts at 360 + 2040 + 120 = 2520 and ends at
    // 3720, left of Command2 at 4080.
    box.Move(nf.left + nf.labelWidth + 120, nf.top, 1200, 330);
    box.SetText("0");
    onTab(label, nf.page);
    onTab(box, nf.page);
  }
  Command6.SetCaption("回転基準線の両端点指示");
  Command6.Move(3000, 300, 3360, 420);
  onTab(Command6, CopyTab::Rotation);
  lblRotation.SetCaption("回転角度(度)");
  lblRotation.Move(360, 1440, 1560, 255);
  txtRotation.Move(2040, 1380, 1200, 330);
  txtRotation.SetText("0");
  onTab(lblRotation, CopyTab::Rotation);
  onTab(txtRotation, CopyTab::Rotation);
  Command7.SetCaption("鏡となる面を構成する３点指示");
  Command7.Move(3000, 300, 3960, 420);
  onTab(Command7, CopyTab::Mirror);
  Command2.SetCaption("複写基準となる２節点指示");
  Command2.Move(4080, 300, 2880, 420);
  onTab(Command2, CopyTab::NodeShift);

  // Below the tabs.
  fraCopys.SetCaption("複写回数");
  fraCopys.Move(120, 3120, 2400, 840);
  txtCopys.Move(240, 360, 1200, 330);
  txtCopys.SetText("1");
  UpDown1.Move(1440, 360, 240, 330);
  // The arrows share their limits with txtCopys_Change, so stepping and typing end at the same
  // bounds.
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
  TabShow(CopyTab::Shift);

  // Handlers are attached after the boxes have their first texts, so filling txtCopys above runs
  // no Change code on a half-built form.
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

// The text is rounded with halves to even, "2.5" giving 2 and "3.5" giving 4, and limited before
// the cast so that a huge number cannot overflow the integer. The lower limit here is 0, not
// CopyCountMin.
int32_t CopyCountRead() {
  const double n = vb::RoundHalfEven(vb::Val(frmMemberCopy().txtCopys.Text()));
  return static_cast<int32_t>(std::clamp<double>(n, 0, CopyCountMax));
}

CopyRequest CopyRequestRead(view::CopyKind kind) {
  const FrmMemberCopy& f = frmMemberCopy();
  CopyRequest request;
  // A rule that cannot be read does not stop the request; the refusal travels in ruleHeld beside
  // the other values.
  request.ruleHeld = CopyPlacementRead(request.rule);
  request.copies = CopyCountRead();
  request.selection = ListEntries(kind == view::CopyKind::Nodes ? SelectedNodeList : SelectedElementList);
  request.tolerance = vb::Val(vb::Narrow(f.txtEPS.Text()));
  // The raw texts go along with the parsed numbers, the tolerance first. The shift tab adds three
  // texts and the rotation tab one; the two tabs that take only nodes add none.
  request.typed.push_back(f.txtEPS.Text());
  if (f.ShownTab() == CopyTab::Shift)
    request.typed.insert(request.typed.end(), {f.txtXMove.Text(), f.txtYMove.Text(), f.txtZMove.Text()});
  if (f.ShownTab() == CopyTab::Rotation) request.typed.push_back(f.txtRotation.Text());
  return request;
}

// Both finishing and cancelling call this and then view::PickEnd, which deals with the pending
// pick; nothing of the pick is touched here.
void FrmMemberCopy::myInputClear() {
  txtnode.ForEach([](int, forms::TextBox& box) { box.SetText("0"); });
  txtCopys.SetText("1");
  txtRotation.SetText("0");
}

// The constructor writes only the member title and leaves the kind alone, so this has to run
// before the dialog is used for a given kind; the pick, copy, cancel and activation handlers
// branch on it.
void FrmMemberCopy::KindSet(view::CopyKind kind) {
  view::CopyDialogKind = kind;
  SetCaption(kind == view::CopyKind::Nodes ? "節点複写" : "部材複写");
}

void FrmMemberCopy::Form_Activate() {
  const ModelList& sel = SelectedNodeList;
  bool picked = true;
  // The order of picking becomes the order of the boxes, so the node picked first ends up as the
  // rotation's origin in RuleRead.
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
    // Any other activation, the return from Command1's pick included, leaves the selection as it
    // is, because those nodes are the ones to copy.
    picked = false;
  }
  // The selection to copy is the one from before the pick of the rule nodes.
  if (picked) ListAssign(SelectedNodeList, ListEntries(SavedNodeList));
  lblNotice.SetCaption(view::CopyDialogKind == view::CopyKind::Nodes ? "" : CopyNoticeMembers);
  view::PickHandedBack();
}

// A value on a bound passes both tests, so the corrected text is not corrected again. A fraction
// within the bounds stays in the box and is rounded in CopyCountRead.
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
  // Saving comes before clearing, or the nodes to be copied would be lost; Form_Activate puts them
  // back from SavedNodeList. The form is only hidden, so its other boxes keep their values during
  // the pick.
  ListAssign(SavedNodeList, ListEntries(SelectedNodeList));
  ListClear(SelectedNodeList);
  view::PickBegin(by);
  if (crosshair) PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmMemberCopy::Command6_Click() { RuleNodesPick(view::PointPickBy::CopyRotationAxis, true); }
void FrmMemberCopy::Command2_Click() { RuleNodesPick(view::PointPickBy::CopyBaseNodes, true); }
// The mirror's three nodes come through a range pick, whose requester has a type of its own; that
// is why RuleNodesPick is a template.
void FrmMemberCopy::Command7_Click() { RuleNodesPick(view::NodeRangeBy::CopyMirrorPlane, false); }

void FrmMemberCopy::Command3_Click() {
  txtXMove.SetText("0");
  txtYMove.SetText("0");
  txtZMove.SetText("0");
}

// Nothing is set aside here, unlike in RuleNodesPick: what this pick selects is itself the set to
// copy.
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
    // The request must be read now, while the boxes still hold the user's values; myInputClear
    // resets them a few lines below.
    NodesCopy(CopyRequestRead(view::CopyKind::Nodes));
  } else {
    ElementsCopy(CopyRequestRead(view::CopyKind::Members));
    view::SelectionClear();
    // The node highlight is handled while the node list still has its entries; NodeSelectionClear
    // below empties it for both kinds.
    view::NodeSelectionHighlight();
  }
  view::NodeSelectionClear();
  myInputClear();
  view::PickEnd();
  view::ProjectionRefit = -1;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  // Kept as the last statement, so that no member of the form is used after it has been unloaded.
  forms::UnloadForm(*this);
}

void FrmMemberCopy::Command5_Click() {
  // Only this handler raises the flag; Command4_Click leaves it alone, so it tells a cancel from a
  // finished copy.
  OperationCancelled = 1;
  Hide();
  if (view::CopyDialogKind != view::CopyKind::Nodes) {
    // Each highlight call comes before the clear of its own list, as it concerns the entries that
    // the clear removes.
    view::SelectionHighlight();
    view::SelectionClear();
  }
  view::NodeSelectionHighlight();
  view::NodeSelectionClear();
  myInputClear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

}  // namespace zelk::edit
