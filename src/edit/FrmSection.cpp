/*
 * Gives one typed value to all picked members it applies to: a section symbol, a rigid-zone number
 * or an axis angle. ChangeSet puts the kind of change into view::MemberLabelField, which the
 * dialog and SectionTypeChange both read, so it must be set before the dialog is used and hold
 * through repeated picks. ChangeRun checks the text, has SectionTypeChange write it to the members
 * of SelectedElementList, and then empties the selection. Finishing or cancelling sets the field
 * back to 0.
 */
#include "edit/FrmSection.h"

#include <cmath>
#include <optional>
#include <limits>

#include "edit/ElementEntries.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/MemberReindex.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit {

namespace {

forms::FormSlot<FrmSection> slot;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

constexpr int AxisWidth = 12;

// The symbol is narrowed as the element dialogs narrow theirs, so that one
// typed in full width finds the section the same text finds there.
std::string NewSymbol(const std::string& text) { return TypedSectionSymbol(text); }

// A section of shape 91 gives up one of its two member slots.
void Kind91SlotRelease(int32_t sectionRow) {
  // Row 0 or a row past the sections in use means the member has no section to release.
  if (sectionRow < 1 || sectionRow > model::ModelHeader.SectionCount) return;
  model::SectionRecord& c = model::SectionTable[At(sectionRow)];
  if (model::ShapeOf(c.Shape) != model::SectionShape::Panel) return;
  // Each call empties one slot, the later first. With both filled, the first call clears
  // DrawDim[3] and a second call clears DrawDim[2], so two members leaving the section free both.
  if (c.DrawDim[2] > 0.0001f && c.DrawDim[3] > 0.0001f)
    c.DrawDim[3] = 0;
  else if (c.DrawDim[2] > 0.0001f)
    c.DrawDim[2] = 0;
}

void SymbolChange(const std::vector<int32_t>& ids, const std::string& text) {
  const auto& h = model::ModelHeader;
  const std::string symbol = NewSymbol(text);
  // All old slots are released before any new one is set. The old section is known only until
  // SectionRow is overwritten below, and if picked members already have the new symbol, a release
  // mixed into the second loop could empty a slot just set.
  for (const int32_t id : ids)
    if (id >= 1 && id < model::TrussIdBase && id <= h.FrameMemberCount)
      Kind91SlotRelease(model::FrameMemberTable[At(id)].SectionRow);
  for (const int32_t id : ids) {
    const int32_t row = model::ElementIdRow(id);
    switch (model::ElementIdKind(id)) {
      case model::ElementKind::FrameMember: {
        if (row < 1 || row > h.FrameMemberCount) break;
        model::FrameMemberRecord& m = model::FrameMemberTable[At(row)];
        m.SectionName = symbol;
        model::MemberPinFlagsSet(row);
        // A symbol not yet in the table is appended for the first member that needs it; the
        // members after it find that same row.
        m.SectionRow = model::SectionRowFindOrAppend(m.SectionName);
        // The pins and the panel slot are taken from the new section, so both calls must follow
        // the change of SectionRow.
        model::MemberPinsFromSection(row);
        model::Kind91MemberSlotSet(m.SectionRow, row);
        break;
      }
      case model::ElementKind::Truss: {
        if (row < 1 || row > h.TrussCount) break;
        model::TrussRecord& t = model::TrussTable[At(row)];
        t.SectionName = symbol;
        // A truss takes only the name and the row; it has neither pins to set nor a panel slot.
        t.SectionRow = model::SectionRowFindOrAppend(t.SectionName);
        break;
      }
      default: break;
    }
  }
}

// The rigid-zone number a text gives: its leading number, halves to even;
// nothing when it does not fit the field.
std::optional<int32_t> RigidZoneOf(const std::string& text) {
  // "2.5" gives 2 and "3.5" gives 4; a text without a leading number gives 0, which is accepted as
  // a number.
  const double v = std::nearbyint(vb::Val(text));
  // Tested before the cast, which is undefined for a value that does not fit. The limits
  // themselves pass: 2147483647 is taken, 2147483648 gives nothing.
  if (!std::isfinite(v) || v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

}  // namespace

void SectionTypeChange(const std::string& text) {
  const std::vector<int32_t> ids = model::ListEntries(model::SelectedElementList);
  const auto& h = model::ModelHeader;
  // A field value other than 1, 3 or 5, such as the 0 left after the dialog ends, matches no case
  // and changes nothing.
  switch (static_cast<SectionChange>(view::MemberLabelField)) {
    case SectionChange::Symbols: SymbolChange(ids, text); break;
    case SectionChange::RigidZones: {
      // The dialog has already refused a number that does not fit; a direct caller with such a
      // text sets zone 0.
      const int32_t zone = RigidZoneOf(text).value_or(0);
      for (const int32_t id : ids)
        if (id >= 1 && id < model::TrussIdBase && id <= h.FrameMemberCount)
          model::FrameMemberTable[At(id)].RigidZoneNo = zone;
      break;
    }
    case SectionChange::AxisAngles:
      for (const int32_t id : ids)
        if (id >= 1 && id < model::TrussIdBase && id <= h.FrameMemberCount) {
          model::FrameMemberRecord& m = model::FrameMemberTable[At(id)];
          // Reset together with the text, so that the new angle is not read under a method the
          // member had before.
          m.AxisMethod = 0;
          // Trimmed first, so that blanks around the typed text do not use up the twelve
          // characters of the field.
          m.AxisP1Text = vb::FixedWidth(vb::Trim(text), AxisWidth);
        }
      break;
  }
}

FrmSection& frmSection() { return slot(); }
bool frmSectionLoaded() { return slot.IsLoaded(); }

// Label1 gets no caption here and the title is only a first one; ChangeSet supplies both for the
// kind of change.
FrmSection::FrmSection() : Form("frmSection") {
  SetCaption("断面タイプ修正");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(5880, 3240);
  lstMemberNo.Move(240, 240, 1320, 2160);
  Label1.Move(1680, 300, 3960, 255);
  txtSection.Move(1680, 720, 1560, 330);
  Label2.SetCaption("に修正");
  Label2.Move(3360, 780, 1080, 255);
  Command1.SetCaption("修正 ＆ 他部材選択");
  Command1.Move(240, 2580, 2040, 420);
  Command4.SetCaption("修正 ＆ 終了");
  Command4.Move(2400, 2580, 1680, 420);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(4200, 2580, 1440, 420);
  CloseBoxButton = &Command2;
  SelectAllOnFocus(txtSection);
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command4.Click = [this] { Command4_Click(); };
  Command2.Click = [this] { Command2_Click(); };
}

void FrmSection::Form_Activate() {
  view::PickHandedBack();
  lstMemberNo.Clear();
  // Shows just the ids below WallIdBase. The list is for display; the change itself reads
  // SelectedElementList.
  for (const int32_t id : model::ListEntries(model::SelectedElementList))
    if (id < model::WallIdBase) lstMemberNo.AddItem(ElementListText(id));
}

void FrmSection::ChangeSet(SectionChange what) {
  view::MemberLabelField = static_cast<int32_t>(what);
  switch (what) {
    case SectionChange::Symbols:
      SetCaption("断面タイプをまとめて修正");
      Label1.SetCaption("番の部材の断面タイプを");
      break;
    case SectionChange::RigidZones:
      SetCaption("剛域タイプをまとめて修正");
      Label1.SetCaption("番の部材の剛域タイプを");
      break;
    case SectionChange::AxisAngles:
      SetCaption("部材軸角度をまとめて修正 ");
      Label1.SetCaption("番の部材軸角度を");
      break;
  }
}

// Every refusal comes before the first change, so after false the selection and the text are still
// there to be corrected. With nothing picked, a valid text still returns true.
bool FrmSection::ChangeRun() {
  const std::string text = txtSection.Text();
  // The value goes into a field of the data file's comma-separated rows.
  if (CommaRefused(text)) return false;
  const auto what = static_cast<SectionChange>(view::MemberLabelField);
  if (what == SectionChange::Symbols) {
    const std::string symbol = NewSymbol(text);
    if (model::SectionSymbolReservedCheck(symbol) != 0) return false;
    if (symbol.empty()) {
      platform::MsgBox(SectionSymbolEmptyMessage);
      return false;
    }
    // Whether the section can be appended is settled first, so the user is not asked to agree to a
    // new section that would then be refused.
    if (model::SectionAppendRefused(symbol) || !NewSectionAgreed(symbol)) return false;
  }
  if (what == SectionChange::RigidZones && !RigidZoneOf(text)) {
    platform::MsgBox(RigidZoneRangeMessage);
    return false;
  }
  // Done before the change, while the members still carry their old values: they are drawn over in
  // white, then the pen goes back to black. Without a canvas this is skipped.
  if (const std::optional<view::Device> dev = view::CanvasDevice()) {
    dev->target.SetForeColor(draw::QBColor(15));
    SelectedMembersRedraw();
    dev->target.SetForeColor(draw::RGB(0, 0, 0));
  }
  SectionTypeChange(text);
  view::SelectionHighlight();
  // The count has to be read before SelectionClear, which would make it 0 and leave the change
  // unreported.
  if (model::ListCount(model::SelectedElementList) > 0) model::ModelChanged();
  view::SelectionClear();
  lstMemberNo.Clear();
  return true;
}

// MemberLabelField and the typed text are kept, so the next members picked get the same kind of
// change.
void FrmSection::Command1_Click() {
  if (!ChangeRun()) return;
  view::PickBegin(view::MemberRangeBy::Section);
  PointerSet(forms::vbCrosshair);
  Hide();
}

void FrmSection::Command4_Click() {
  if (!ChangeRun()) return;
  txtSection.SetText("0");
  Hide();
  view::PickEnd();
  view::MemberLabelField = 0;
  // Lets pending window messages, such as those from hiding the dialog, be handled before the view
  // is redrawn.
  platform::DoEvents();
  if (model::ModelModified > 0) {
    view::ProjectionRefit = -1;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewRedraw();
  }
  forms::UnloadForm(*this);
}

// Ends the pick and drops the selection without applying the text. Members already changed with
// Command1 keep their new values.
void FrmSection::Command2_Click() {
  Hide();
  model::OperationCancelled = 1;
  view::SelectionHighlight();
  view::SelectionClear();
  lstMemberNo.Clear();
  txtSection.SetText("0");
  view::PickEnd();
  view::MemberLabelField = 0;
  forms::UnloadForm(*this);
}

}  // namespace zelk::edit
