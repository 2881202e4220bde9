/*
 * Copies chosen properties of one frame member to others through a dialog that reopens between
 * picks. The selection list carries the picks: its first entry fills the reference box, and the
 * frame members after it become the targets. On a copy button the controls are gathered into a
 * request, the copy runs from that request, and after success the selection is cleared and the
 * view redrawn. The check boxes are loaded from a shared options record and written back when the
 * dialog closes, so the choices outlast the form.
 */
#include "edit/FrmMemberPropertyCopy.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "edit/PropertyCopyChoices.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmMemberPropertyCopy> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

using Options = MemberCopyOptionsRecord;
// Paired by position with Boxes(), so both lists must keep one order: index 7, for example, is
// CopyRigidZoneType here and chkRigidType there. A field moved in one list alone would load and
// store the wrong choice.
constexpr OptionFields<Options, 15> kOptionFields = {
    &Options::CopySectionType,   &Options::CopyEndXi,         &Options::CopyEndYi,         &Options::CopyEndZi,
    &Options::CopyEndXj,         &Options::CopyEndYj,         &Options::CopyEndZj,         &Options::CopyRigidZoneType,
    &Options::CopyAxisMethod,    &Options::CopyDrawSizeStart, &Options::CopyDrawSizeEnd,   &Options::CopyMemberSprings,
    &Options::CopyStressPoints,  &Options::CopyCmqType,       &Options::CopyMemberLoads};

bool FrameRow(int32_t row) { return row >= 1 && row <= model::ModelHeader.FrameMemberCount; }

// The member number a reference text names, read as the member dialog reads
// its number box (narrowed first, so a number typed in full width names its
// member); 0 when that is no number within the range of member numbers.
int64_t ReferenceNumberOf(const std::string& text) {
  const int64_t n = WholeNumber(text);
  // The range is tested on the 64-bit value, so an overlong number becomes 0 and cannot wrap into
  // some other member's number.
  return n >= 1 && n <= model::MaxUserNumber ? n : 0;
}

}  // namespace

FrmMemberPropertyCopy& frmMemberPropertyCopy() { return slot(); }
bool frmMemberPropertyCopyLoaded() { return slot.IsLoaded(); }

MemberPropertyCopyRequest MemberPropertyCopyRequestRead() {
  FrmMemberPropertyCopy& f = frmMemberPropertyCopy();
  const auto on = [](const forms::CheckBox& box) { return box.Value() == 1; };
  MemberPropertyCopyRequest q;
  q.reference = ReferenceNumberOf(f.txtMemberNo.Text());
  q.section = on(f.chkSectType);
  q.endIx = on(f.chkJx);
  q.endIy = on(f.chkJy);
  q.endIz = on(f.chkJz);
  q.endJx = on(f.chkKx);
  q.endJy = on(f.chkKy);
  q.endJz = on(f.chkKz);
  q.rigidZone = on(f.chkRigidType);
  q.axis = on(f.chkRot);
  q.drawI = on(f.chkJDraw);
  q.drawJ = on(f.chkKDraw);
  q.springs = on(f.chkMEM2Spring);
  q.stressPoints = on(f.chkStressPoint);
  q.cmq = on(f.chkCMQ);
  q.memberLoads = on(f.chkMLD);
  // Option 0 limits the load copy; with it off, the request covers all load definitions.
  q.everyLoadDefinition = !f.optLoadCase[0].Value();
  q.memberLoadsGiven = f.optMLDCopy[0].Value() ? MemberLoadsGiven::Overwrite : MemberLoadsGiven::Add;
  // The first pick is the reference (shown in the box, which the user may
  // retype); the frame members picked after it are the targets.
  const std::vector<int32_t> selected = model::ListEntries(model::SelectedElementList);
  // Targets come from the selection, not from the list box. Index 0 is the reference and is passed
  // over: picks of frame rows 5, 8, a truss and 9 give the members at rows 8 and 9 as targets.
  for (std::size_t k = 1; k < selected.size(); ++k) {
    const int32_t t = selected[k];
    if (t < 1 || t >= model::TrussIdBase || !FrameRow(t)) continue;
    // The request names members by number, not by table row, and the sign of a stored number is
    // dropped.
    q.targets.push_back(std::abs(model::FrameMemberTable[At(t)].MemberNo));
  }
  return q;
}

FrmMemberPropertyCopy::FrmMemberPropertyCopy() : Form("frmMemberPropertyCopy") {
  SetCaption("部材属性複写");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(8280, 5880);

  Label1.SetCaption("複写元部材番号");
  Label1.Move(240, 240, 1680, 255);
  txtMemberNo.Move(240, 540, 1560, 330);
  Label2.SetCaption("複写先部材番号");
  Label2.Move(240, 1020, 1680, 255);
  lstMemberNo.Move(240, 1320, 1560, 3720);

  fraItems.SetCaption("複写項目");
  fraItems.Move(2040, 120, 3000, 4920);
  const std::array<std::pair<forms::CheckBox*, const char*>, 15> items = {{
      {&chkSectType, "断面タイプ記号"},
      {&chkJx, "始端ｘ軸まわり材端条件"},
      {&chkJy, "始端ｙ軸    〃"},
      {&chkJz, "始端ｚ軸    〃"},
      {&chkKx, "終端ｘ軸まわり材端条件"},
      {&chkKy, "終端ｙ軸    〃"},
      {&chkKz, "終端ｚ軸    〃"},
      {&chkRigidType, "剛域タイプ番号"},
      {&chkRot, "材軸指定方法"},
      {&chkJDraw, "始端作図寸法"},
      {&chkKDraw, "終端作図寸法"},
      {&chkMEM2Spring, "部材分布ばね"},
      {&chkStressPoint, "部材応力計算点"},
      {&chkCMQ, "ＣＭＱタイプ番号"},
      {&chkMLD, "部材荷重"},
  }};
  // Rows are 300 apart: the first box sits at 300 and the fifteenth at 4500, ending at 4755,
  // inside the frame's height of 4920.
  for (std::size_t k = 0; k < items.size(); ++k) {
    items[k].first->SetCaption(items[k].second);
    items[k].first->Move(180, 300 + 300 * static_cast<float>(k), 2700, 255);
  }

  LoadCopyChoicesBuild(*this, fraLoadCase, optLoadCase, fraMLDCopy, optMLDCopy, "optMLDCopy", "部材荷重複写方法", 5160, 120);

  Command5.SetCaption("全て選択");
  Command5.Move(5160, 2040, 1380, 420);
  Command6.SetCaption("全て解除");
  Command6.Move(6660, 2040, 1380, 420);
  Command2.SetCaption("複写＆他部材指示");
  Command2.Move(5160, 3420, 2880, 420);
  Command4.SetCaption("複写＆終了");
  Command4.Move(5160, 3960, 2880, 420);
  Command1.SetCaption("ｷｬﾝｾﾙ");
  Command1.Move(5160, 4620, 2880, 420);
  CloseBoxButton = &Command1;
  SelectAllOnFocus(txtMemberNo);

  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command5.Click = [this] { Command5_Click(); };
  Command6.Click = [this] { Command6_Click(); };
}

std::array<forms::CheckBox*, 15> FrmMemberPropertyCopy::Boxes() {
  return {&chkSectType, &chkJx,    &chkJy,    &chkJz,         &chkKx,          &chkKy,  &chkKz, &chkRigidType,
          &chkRot,      &chkJDraw, &chkKDraw, &chkMEM2Spring, &chkStressPoint, &chkCMQ, &chkMLD};
}

void FrmMemberPropertyCopy::Form_Load() {
  lstMemberNo.Clear();
  BoxesFromOptions(Boxes(), MemberCopyOptions, kOptionFields);
}

// Draws the numbers and marks of the reference's two end nodes in light red. A node number is
// range-checked before it indexes the lookup table, and a node with no row or no screen position
// is skipped.
void FrmMemberPropertyCopy::ReferenceNodesMark(int32_t row) {
  const std::optional<view::Device> dev = view::CanvasDevice();
  if (!dev || !FrameRow(row)) return;
  dev->target.SetForeColor(draw::QBColor(12));
  for (const int32_t number : {model::MemberNodeI[At(row)], model::MemberNodeJ[At(row)]}) {
    if (!model::UserNumberInRange(number)) continue;
    const int32_t node = model::NodeIndexByNumber[At(number)];
    if (node <= 0 || At(node) >= view::NodeScreenX.size()) continue;
    view::NodeNumberScreenDraw(*dev, number, node);
    view::NodeMarkDraw(*dev, number, node);
  }
}

void FrmMemberPropertyCopy::Form_Activate() {
  const std::vector<int32_t> selected = model::ListEntries(model::SelectedElementList);
  // The boxes are refilled only when activation follows a range pick that selected something;
  // otherwise a number the user retyped stays. The test runs before the pick is handed back, so it
  // sees the mode in force on activation.
  if (view::MouseMode == view::Mouse::ElementRange && !selected.empty()) {
    // A truss or wall picked first shows as such ("T 2"), and is refused as
    // a reference when the copy runs.
    const int32_t first = selected.front();
    txtMemberNo.SetText(ElementListText(first));
    if (first < model::TrussIdBase) ReferenceNodesMark(first);
    lstMemberNo.Clear();
    for (std::size_t k = 1; k < selected.size(); ++k)
      if (selected[k] < model::TrussIdBase) lstMemberNo.AddItem(ElementListText(selected[k]));
  }
  view::PickHandedBack();
}

void FrmMemberPropertyCopy::myEndRoutine() {
  BoxesToOptions(Boxes(), MemberCopyOptions, kOptionFields);
}

// False means the reference was refused: the message has been shown, and the selection and entries
// stay for another try. An empty selection copies nothing yet returns true, so the callers carry
// on as after a copy.
bool FrmMemberPropertyCopy::myPropertyCopy() {
  if (model::ListCount(model::SelectedElementList) == 0) return true;
  if (!MemberPropertyCopy(MemberPropertyCopyRequestRead())) {
    platform::MsgBox(MemberCopyReferenceMissingMessage, platform::vbExclamation);
    return false;
  }
  // The picks return to their normal colours while the list still names them, so this comes before
  // the clear.
  view::SelectionHighlight();
  view::SelectionClear();
  model::ModelChanged();
  txtMemberNo.SetText("");
  lstMemberNo.Clear();
  // Both view settings must be in place before ViewRedraw, which draws by them.
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewRedraw();
  return true;
}

void FrmMemberPropertyCopy::Command4_Click() {
  if (!myPropertyCopy()) return;
  // The choices are saved while the form still exists, since unloading it ends its check boxes.
  myEndRoutine();
  view::PickEnd();
  forms::UnloadForm(*this);
}

void FrmMemberPropertyCopy::Command2_Click() {
  if (!myPropertyCopy()) return;
  // Needed for the empty-selection case too, where myPropertyCopy returns before its own clear.
  // The form is then hidden rather than unloaded, so the check boxes keep their state for the next
  // pick without being stored.
  view::SelectionClear();
  view::PickBegin(view::MemberRangeBy::MemberPropertyCopy);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmMemberPropertyCopy::Command1_Click() {
  view::SelectionHighlight();
  view::SelectionClear();
  // Cancelling copies nothing, but the check box choices are still remembered for the next
  // opening.
  myEndRoutine();
  view::PickEnd();
  forms::UnloadForm(*this);
}

// Changes the boxes alone; the shared options follow when the dialog closes.
void FrmMemberPropertyCopy::Command5_Click() {
  BoxesSet(Boxes(), 1);
}

void FrmMemberPropertyCopy::Command6_Click() {
  BoxesSet(Boxes(), 0);
}

}  // namespace zelk::edit
