#include "edit/FrmMemberJoint.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <utility>

#include "edit/ElementEntries.h"
#include "edit/ElementsDelete.h"
#include "edit/EndSpringLengths.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/ImageSteps.h"
#include "edit/MemberEndDesign.h"
#include "edit/MemberRows.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/MemberReindex.h"
#include "model/PendingDelete.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "platform/draw/DrawTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

forms::FormSlot<FrmMemberJoint> slot;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

bool FrameRow(int32_t id) { return id >= 1 && id < model::TrussIdBase && id <= ModelHeader.FrameMemberCount; }

using EndCodes = std::array<int16_t, 3>;

EndCodes CodesOf(int32_t row, int end) {
  const auto& code = model::FrameMemberTable[At(row)].EndCode;
  const std::size_t first = end == 0 ? 1 : 4;
  return {code[first], code[first + 1], code[first + 2]};
}

// The displayed frame members after frame row `removed` left the table: its
// entry goes, the later rows move down one.
void DisplayedFrameRowRemoved(int32_t removed) {
  auto& list = model::DisplayedElementList;
  const int32_t count = std::min<int32_t>(model::ListCount(list), static_cast<int32_t>(list.size()) - 1);
  int32_t kept = 0;
  for (int32_t k = 1; k <= count; ++k) {
    int32_t id = list[At(k)];
    if (id == removed) continue;
    if (id > removed && id < model::TrussIdBase) --id;
    list[At(++kept)] = id;
  }
  for (int32_t k = kept + 1; k <= count; ++k) list[At(k)] = 0;
  if (!list.empty()) list[0] = kept;
}

// Whether a frame member, truss or wall has node `number` at an end or corner.
bool NodeHoldsElement(int32_t number) {
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r)
    if (model::MemberNodeI[At(r)] == number || model::MemberNodeJ[At(r)] == number) return true;
  for (int32_t r = 1; r <= ModelHeader.TrussCount && At(r) < model::TrussTable.size(); ++r)
    if (model::TrussTable[At(r)].NodeI == number || model::TrussTable[At(r)].NodeJ == number) return true;
  for (int32_t r = 1; r <= ModelHeader.WallCount && At(r) < model::WallTable.size(); ++r)
    for (std::size_t k = 1; k <= 4; ++k)
      if (model::WallTable[At(r)].WallNode[k] == number) return true;
  return false;
}

// The parts differ in what the joined member can have only one of: the
// user is asked, told what it takes (the kept member's). False: no join.
bool JoinAgreed(int32_t a, int32_t b, int sharedA, int sharedB) {
  const model::FrameMemberRecord &ma = model::FrameMemberTable[At(a)], &mb = model::FrameMemberTable[At(b)];
  std::vector<std::string> differ;
  const std::string sa = vb::Trim(ma.SectionName), sb = vb::Trim(mb.SectionName);
  if (sa != sb) differ.push_back("断面（" + sa + " と " + sb + "）");
  // Parts along one line differ in axis when their sections' y axes do not
  // lie along one line (parts at an angle make a new line either way).
  const model::AxisMatrix xa = MemberAxesOf(a), xb = MemberAxesOf(b);
  const auto dot = [&](std::size_t k) { return xa[k][1] * xb[k][1] + xa[k][2] * xb[k][2] + xa[k][3] * xb[k][3]; };
  if (std::abs(std::abs(dot(1)) - 1) < 1e-9 && std::abs(std::abs(dot(2)) - 1) > 1e-9) differ.push_back("材軸");
  if (CodesOf(a, sharedA) != CodesOf(b, sharedB)) differ.push_back("連結する節点での端部条件");
  if (differ.empty()) return true;
  std::string what;
  for (const std::string& d : differ) what += (what.empty() ? "" : "、") + d;
  const std::string kept = std::to_string(ma.MemberNo);
  return platform::MsgBox("部材 " + kept + " と " + std::to_string(mb.MemberNo) + " は" + what +
                              "が異なります。\r連結した部材は部材 " + kept + " の断面 " + sa +
                              " と材軸をとります。連結しますか？",
                          platform::vbYesNo) == platform::vbYes;
}

}  // namespace

std::string JoinNotice(const SpanDataRemoved& removed, int32_t looseNode) {
  std::string notice = removed.Any() ? SpanDataRemovedMessage("連結", removed) : std::string();
  if (looseNode != 0)
    notice += "連結した部材の間の節点 " + std::to_string(looseNode) +
              " はどの部材にもつながっていません。不要なら節点削除で削除して下さい。";
  return notice;
}

FrmMemberJoint& frmMemberJoint() { return slot(); }
bool frmMemberJointLoaded() { return slot.IsLoaded(); }

FrmMemberJoint::FrmMemberJoint() : Form("frmMemberJoint") {
  SetCaption("部材連結");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5880, 1500);
  txtmn1.Move(120, 180, 1080, 330);
  Label1.SetCaption("番部材と");
  Label1.Move(1260, 240, 1080, 255);
  txtmn2.Move(2340, 180, 1080, 330);
  Label2.SetCaption("番部材を連結します");
  Label2.Move(3480, 240, 2280, 255);
  Command1.SetCaption("連結＆ﾏｳｽ指示");
  Command1.Move(120, 840, 1920, 480);
  Command2.SetCaption("連結＆終了");
  Command2.Move(2160, 840, 1800, 480);
  Command3.SetCaption("ｷｬﾝｾﾙ");
  Command3.Move(4080, 840, 1680, 480);
  CloseBoxButton = &Command3;

  Activate = [this] { Form_Activate(); };
  SelectAllOnFocus(txtmn1);
  SelectAllOnFocus(txtmn2);
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

bool JoinPickReady() {
  const auto& sel = model::SelectedElementList;
  const int32_t picked = std::min<int32_t>(model::ListCount(sel), static_cast<int32_t>(sel.size()) - 1);
  if (picked >= 2 && FrameRow(sel[1]) && FrameRow(sel[2])) return true;
  // The dialog stays closed and the pick goes on afresh; the user is told
  // what was missing.
  platform::MsgBox(picked <= 0                      ? JoinNothingPickedMessage
                   : picked == 1 && FrameRow(sel[1]) ? JoinOnePickedMessage
                                                     : JoinFrameOnlyMessage);
  view::SelectionHighlight();
  view::SelectionClear();
  return false;
}

void FrmMemberJoint::Form_Activate() {
  view::PickHandedBack();
  if (!JoinPickReady()) {
    Hide();
    return;
  }
  const auto& sel = model::SelectedElementList;
  txtmn1.SetText(std::to_string(model::FrameMemberTable[At(sel[1])].MemberNo));
  txtmn2.SetText(std::to_string(model::FrameMemberTable[At(sel[2])].MemberNo));
}

void FrmMemberJoint::myJointMain() {
  const int32_t a = FrameRowOfText(txtmn1.Text());
  const int32_t b = FrameRowOfText(txtmn2.Text());
  bool joined = false;
  SpanDataRemoved removed;
  int32_t looseNode = 0;
  // Two boxes naming one member join nothing: the member would be removed.
  if (a != 0 && b != 0 && a != b) {
    model::ListAssign(model::SelectedElementList, {a, b});
    if (const std::optional<view::Device> dev = view::CanvasDevice()) {
      dev->target.SetForeColor(draw::QBColor(15));
      SelectedMembersRedraw();
      dev->target.SetForeColor(draw::RGB(0, 0, 0));
    }
    joined = MemberJoin(&removed, &looseNode);
  }
  // The picks go back to their colours whatever happened; the model counts
  // as changed only after a join.
  view::SelectionHighlight();
  if (joined) model::ModelChanged();
  view::SelectionClear();
  Hide();
  // The removed member and the old ends leave no trace on the picture.
  if (joined) WindowRedraw();
  // One notice tells what the join took and left.
  if (const std::string notice = JoinNotice(removed, looseNode); !notice.empty()) platform::MsgBox(notice);
}

void FrmMemberJoint::Command1_Click() {
  myJointMain();
  view::MemberJoinBegin();
  PointerSet(forms::vbCrosshair);
}

void FrmMemberJoint::Command2_Click() {
  myJointMain();
  model::OperationCancelled = 0;
  view::PickEnd();
  forms::UnloadForm(*this);
}

void FrmMemberJoint::Command3_Click() {
  Hide();
  model::OperationCancelled = 1;
  view::SelectionHighlight();
  view::SelectionClear();
  view::PickEnd();
  forms::UnloadForm(*this);
}

bool MemberJoin(SpanDataRemoved* removed, int32_t* looseNode) {
  auto& sel = model::SelectedElementList;
  if (model::ListCount(sel) < 2 || sel.size() < 3) return false;
  int32_t a = sel[1], b = sel[2];
  if (!FrameRow(a) || !FrameRow(b) || a == b) return false;
  if (model::FrameMemberTable[At(b)].MemberNo < model::FrameMemberTable[At(a)].MemberNo) std::swap(a, b);

  const int32_t iA = model::MemberNodeI[At(a)], jA = model::MemberNodeJ[At(a)];
  const int32_t iB = model::MemberNodeI[At(b)], jB = model::MemberNodeJ[At(b)];
  int32_t shared = 0;
  if (iA == iB || iA == jB)
    shared = iA;
  else if (jA == jB || jA == iB)
    shared = jA;
  else
    return false;
  // The end (0 I, 1 J) of each part at its far node.
  const int farA = iA == shared ? 1 : 0, farB = iB == shared ? 1 : 0;
  const auto farNode = [](int32_t row, int end) { return end == 0 ? model::MemberNodeI[At(row)] : model::MemberNodeJ[At(row)]; };
  // The joined member keeps the direction of the member it is made from,
  // so that its axis (an angle, a reference) means what it meant: it runs
  // between the far ends, each end with the conditions its part had there.
  const bool aFirst = jA == shared;
  const int32_t rowI = aFirst ? a : b, rowJ = aFirst ? b : a;
  const int endI = aFirst ? farA : farB, endJ = aFirst ? farB : farA;
  const int32_t newI = farNode(rowI, endI), newJ = farNode(rowJ, endJ);
  if (!JoinAgreed(a, b, 1 - farA, 1 - farB)) return false;
  // An end spring given as a multiple of EI/L stays as stiff as it was: the
  // joined member's end takes a spring type whose constant gives that
  // stiffness on the joined length.
  EndSpringsForLength springs;
  const int32_t nodeRowI = model::NodeIndexByNumber[At(newI)], nodeRowJ = model::NodeIndexByNumber[At(newJ)];
  const SpringLengths joined = SpringLengthsOf(std::hypot(model::NodeX[At(nodeRowJ)] - model::NodeX[At(nodeRowI)],
                                                          model::NodeY[At(nodeRowJ)] - model::NodeY[At(nodeRowI)],
                                                          model::NodeZ[At(nodeRowJ)] - model::NodeZ[At(nodeRowI)]));
  const auto endName = [](int32_t row, int end) {
    return "部材 " + std::to_string(model::FrameMemberTable[At(row)].MemberNo) + (end == 0 ? " の I 端" : " の J 端");
  };
  const EndCodes codesI = springs.Codes(CodesOf(rowI, endI), SpringLengthsOf(rowI), joined, endName(rowI, endI));
  const EndCodes codesJ = springs.Codes(CodesOf(rowJ, endJ), SpringLengthsOf(rowJ), joined, endName(rowJ, endJ));
  if (!springs.Unkept().empty() &&
      platform::MsgBox(springs.UnkeptQuestion("連結"), platform::vbYesNo) != platform::vbYes)
    return false;
  springs.Commit();
  // The design texts of an end describe the member at its node: each end of
  // the joined member takes those its member had there.
  const auto endOf = [](int end) { return end == 0 ? MemberEnd::I : MemberEnd::J; };
  const EndDesign designI = EndDesignOf(model::FrameMemberTable[At(rowI)], endOf(endI));
  const EndDesign designJ = EndDesignOf(model::FrameMemberTable[At(rowJ)], endOf(endJ));

  // Whatever is laid out along either old span does not fit the joined one,
  // which is longer and may run the other way: member loads, fixed-end
  // terms, stress points and the kept member's rigid zone go (as a division
  // takes them).
  SpanDataRemoved gone = SpanDataDelete({a, b});

  // Distributed springs hold per unit length: the joined member keeps them
  // only when both parts lay on the same bed. Otherwise the kept member's
  // would spread over the other part too, and they go with the removed one's.
  const auto springsOf = [](int32_t row) {
    return MemberRowsOf(model::DistributedSpringTable, ModelHeader.DistributedSpringCount,
                        model::FrameMemberTable[At(row)].MemberNo);
  };
  const std::vector<model::DistributedSpringRecord> springsA = springsOf(a), springsB = springsOf(b);
  const bool springsKept = SameSprings(springsA, springsB);
  if (!springsKept && !springsA.empty()) {
    model::ListAssign(sel, {a});
    model::MemberSpringsDelete();
  }
  gone.springs = !springsKept;

  model::MemberNodeI[At(a)] = newI;
  model::MemberNodeJ[At(a)] = newJ;
  auto& code = model::FrameMemberTable[At(a)].EndCode;
  for (std::size_t k = 0; k < 3; ++k) {
    code[1 + k] = codesI[k];
    code[4 + k] = codesJ[k];
  }
  model::MemberPinFlagsSet(a);
  model::MemberPinsFromSection(a);
  EndDesignSet(model::FrameMemberTable[At(a)], MemberEnd::I, designI);
  EndDesignSet(model::FrameMemberTable[At(a)], MemberEnd::J, designJ);

  // The removed member goes with its fixed-end terms, springs and stress
  // points; the table closes up and the maps and section slots follow.
  model::ListAssign(sel, {b});
  ElementsDelete();
  DisplayedFrameRowRemoved(b);
  if (b < a) --a;
  model::ListAssign(sel, {a});
  if (removed) *removed = gone;
  // The node between the two stays: it may be left without any element.
  if (looseNode) *looseNode = NodeHoldsElement(shared) ? 0 : shared;
  return true;
}

}  // namespace zelk::edit
