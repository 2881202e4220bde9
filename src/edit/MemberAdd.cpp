/*
 * Stores frame members from entries typed as text, either as a new last row or over an existing
 * one. Both paths judge the number first, then run the shared checks, which turn the texts into
 * numbers and a section symbol, and only then write through one row writer. The outcome travels
 * through the return value and the global OperationCancelled, which is reset at the start of each
 * add or change and set to 1 on a refusal. A scope guard remembers the row count, highest number
 * and selection, so that a series of adds can be undone as a whole.
 */
#include "edit/MemberAdd.h"

#include <cstdlib>
#include <iterator>

#include "edit/ElementEntries.h"
#include "model/CrossFieldRules.h"
#include "model/DataFileWriter.h"
#include "model/MemberDesignTexts.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/SectionLinks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

// Does no range check: the caller must already know that the row or number is within the table. It
// takes 64 bits so that widened member numbers can be passed as they are.
std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

constexpr int AxisTextWidth = 12;

// The excepted row is 0; rows count from 1, so no row is left out of the search.
bool FrameNumberUsed(int64_t m) {
  return ElementNumberUsed(model::FrameMemberTable, ModelHeader.FrameMemberCount, &model::FrameMemberRecord::MemberNo,
                           m, 0);
}

// `except` is the row being changed, so a member may keep its own number without counting as a
// duplicate.
bool FrameNumberUsedByAnother(int64_t m, int32_t except) {
  return ElementNumberUsed(model::FrameMemberTable, ModelHeader.FrameMemberCount, &model::FrameMemberRecord::MemberNo,
                           m, except);
}

// Every reference to member `old` (by absolute value, its sign kept) names `to`.
void MemberReferencesRenumber(int32_t old, int32_t to) {
  // Widened before abs, because the absolute value of the smallest 32-bit number does not fit in
  // 32 bits.
  const int64_t from = std::abs(static_cast<int64_t>(old));
  const int32_t magnitude = std::abs(to);
  const auto renumber = [&](int32_t& number) {
    // With old 5 and to 12, a row holding -5 becomes -12 and one holding 5 becomes 12. A row
    // holding 0 names no member and is left alone.
    if (number != 0 && std::abs(static_cast<int64_t>(number)) == from) number = number < 0 ? -magnitude : magnitude;
  };
  const model::ModelHeaderRecord& h = ModelHeader;
  // Rows are used from 1 up to the header's count; the size test keeps the loop inside the table
  // should the count exceed it. The three loops below do the same.
  for (int32_t i = 1; i <= h.DistributedSpringCount && At(i) < model::DistributedSpringTable.size(); ++i)
    renumber(model::DistributedSpringTable[At(i)].MemberNo);
  for (int32_t i = 1; i <= h.StressPointCount && At(i) < model::StressPointTable.size(); ++i)
    renumber(model::StressPointTable[At(i)].MemberNo);
  for (int32_t i = 1; i <= h.CmqLoadTotal && At(i) < model::CmqLoadTable.size(); ++i)
    renumber(model::CmqLoadTable[At(i)].MemberNo);
  for (int32_t i = 1; i <= h.MemberLoadTotal && At(i) < model::MemberLoadTable.size(); ++i)
    renumber(model::MemberLoadTable[At(i)].MemberNo);
}

// The record's design fields in the order of MemberEntries::design.
using DesignField = std::string& (model::FrameMemberRecord::*)();
// The position in this list is the only link between a typed text and its field. The assertions
// below check the counts, not the order, so a swapped pair would compile and store texts in the
// wrong fields.
constexpr DesignField DesignFields[] = {
    &model::FrameMemberRecord::DesignSymbolI,      &model::FrameMemberRecord::DesignSymbolJointI,
    &model::FrameMemberRecord::DesignSymbolCentre, &model::FrameMemberRecord::DesignSymbolJointJ,
    &model::FrameMemberRecord::DesignSymbolJ,      &model::FrameMemberRecord::FaceLengthIX,
    &model::FrameMemberRecord::FaceLengthIY,       &model::FrameMemberRecord::FaceLengthJX,
    &model::FrameMemberRecord::FaceLengthJY,       &model::FrameMemberRecord::JointPositionI,
    &model::FrameMemberRecord::JointPositionJ,     &model::FrameMemberRecord::BracingX,
    &model::FrameMemberRecord::BracingY,
};
static_assert(std::size(DesignFields) == MemberDesignTextCount);
// 13 texts less the 5 leading section symbols leaves 8, one for each number description that
// DesignEntriesRefused pairs with a box.
static_assert(MemberDesignTextCount - MemberDesignNumberFirst == model::FrameMemberDesignNumbers.size());

// The first design entry the design cannot read as its number: its index,
// the message shown; -1 when every one can be stored.
int DesignEntriesRefused(const MemberEntries& e) {
  // Index k of the number descriptions belongs to box 5 + k, so k = 2 checks design[7], the face
  // length at J about X. The first five texts are symbols and are not checked here. The search
  // stops at the first refusal, so one message is shown at a time.
  for (std::size_t k = 0; k < model::FrameMemberDesignNumbers.size(); ++k) {
    const std::size_t box = MemberDesignNumberFirst + k;
    if (std::string refusal = model::DesignNumberRefusal(e.design[box], model::FrameMemberDesignNumbers[k]);
        !refusal.empty()) {
      platform::MsgBox(refusal, platform::vbOKOnly);
      return static_cast<int>(box);
    }
  }
  return -1;
}

}  // namespace

std::array<std::string, 6> MemberEntries::RigidEnds() {
  const std::string rigid = model::EndCodeText(0);
  return {rigid, rigid, rigid, rigid, rigid, rigid};
}

// On a true return the caller must still look at read.endsGiven: an add lacking an end node leaves
// before the symbol, rigid zone and axis method are read. A change lacking one goes on, since its
// other entries are still checked, but skips the node lookup and the section question.
bool MemberEntriesChecked(const MemberEntries& e, MemberEntriesUse use, MemberEntriesRead& read, int* refusedDesign) {
  const bool adding = use == MemberEntriesUse::Adding;
  if (adding) {
    read.nodeI = WholeNumber(e.nodeI);
    read.nodeJ = WholeNumber(e.nodeJ);
  } else if (!WholeNumberFits(e.nodeI, 32, "Ｉ端節点", read.nodeI) ||
             !WholeNumberFits(e.nodeJ, 32, "Ｊ端節点", read.nodeJ)) {
    return false;
  }
  read.endsGiven = read.nodeI != 0 && read.nodeJ != 0;
  if (adding && !read.endsGiven) return true;
  // A member names nodes the model has, however it is entered.
  if (read.endsGiven && (NodeRowOf(read.nodeI) == 0 || NodeRowOf(read.nodeJ) == 0)) {
    platform::MsgBox(MissingNodeMessage);
    return false;
  }
  if (!WholeNumberFits(e.rigidZone, 32, "剛域番号", read.rigidZone) ||
      !WholeNumberFits(e.axisMethod, 16, "指定方法", read.axisMethod))
    return false;
  read.symbol = ElementSymbolOf(e.section, "9998");
  if (model::SectionSymbolReservedCheck(read.symbol) != 0) return false;
  // Only an add needs another row; the count is widened before the 1 is added so that the sum
  // cannot overflow.
  if (adding && model::CapacityCheck(model::CapacityKind::FrameMember, int64_t{ModelHeader.FrameMemberCount} + 1) !=
                    model::CapacityOk)
    return false;
  if (model::SectionAppendRefused(read.symbol)) return false;
  if (const int refused = DesignEntriesRefused(e); refused >= 0) {
    if (refusedDesign) *refusedDesign = refused;
    return false;
  }
  // The symbol is stored only with both end nodes.
  if (read.endsGiven && !NewSectionAgreed(read.symbol)) return false;
  return true;
}

// Expects entries that passed MemberEntriesChecked with both ends given: the narrowing casts rely
// on its 32-bit and 16-bit range checks. The caller writes the end nodes and the number itself.
void MemberRowWrite(int32_t r, const MemberEntries& e, const MemberEntriesRead& read) {
  model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
  m.SectionName = read.symbol;
  m.RigidZoneNo = static_cast<int32_t>(read.rigidZone);
  m.AxisMethod = static_cast<int16_t>(read.axisMethod);
  m.AxisP1Text = NarrowField(e.axisP1, AxisTextWidth);
  m.AxisP2Text = NarrowField(e.axisP2, AxisTextWidth);
  m.AxisP3Text = NarrowField(e.axisP3, AxisTextWidth);
  m.DrawIText = NarrowField(e.drawI, AxisTextWidth);
  m.DrawJText = NarrowField(e.drawJ, AxisTextWidth);
  // May add a section row, which is why the checks ask beforehand whether one can be appended.
  m.SectionRow = model::SectionRowFindOrAppend(m.SectionName);
  // EndCode counts from 1 and the entries from 0: EndCode[4], x at J, comes from endConditions[3].
  for (int k = 1; k <= 6; ++k) m.EndCode[At(k)] = model::EndCodeOfText(e.endConditions[At(k - 1)]);
  // Both pin calls are given just the row number, so the end codes and the section row have to be
  // stored in it first.
  model::MemberPinFlagsSet(r);
  model::MemberPinsFromSection(r);
  for (std::size_t k = 0; k < std::size(DesignFields); ++k) (m.*DesignFields[k])() = vb::Narrow(e.design[k]);
}

bool MemberEntriesAdd(const MemberEntries& e, int* refusedDesign) {
  model::OperationCancelled = 0;
  // A false return alone is ambiguous; OperationCancelled 1 separates a refusal from the case
  // where an end node is 0 and there is nothing to add.
  const auto refuse = [] {
    model::OperationCancelled = 1;
    return false;
  };
  const int64_t n = WholeNumber(e.number);
  if (!NewElementNumberAccepted(n, e.number, FrameNumberUsed)) return refuse();
  MemberEntriesRead read;
  if (!MemberEntriesChecked(e, MemberEntriesUse::Adding, read, refusedDesign)) return refuse();
  if (!read.endsGiven) return false;

  const int32_t r = ElementRowAppend(ModelHeader.FrameMemberCount, model::FrameMemberTable, 0,
                                     &model::FrameMemberRecord::MemberNo, model::MaxMemberNumber,
                                     model::MemberIndexByNumber, n);
  model::MemberNodeI[At(r)] = static_cast<int32_t>(read.nodeI);
  model::MemberNodeJ[At(r)] = static_cast<int32_t>(read.nodeJ);
  MemberRowWrite(r, e, read);
  model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
  // Both lookups find a row, because the checks refused nodes the model does not have.
  m.MemberLength = NodeRowDistance(NodeRowOf(read.nodeI), NodeRowOf(read.nodeJ));
  // Rows kept for a member number no member had now have a length.
  model::PositionsOffMembersWarn(model::MemberEndsChangedCause, {m.MemberNo});
  return true;
}

bool MemberEntriesChange(int32_t row, const MemberEntries& e, MemberChangeRefusal* refusal) {
  model::OperationCancelled = 0;
  if (row < 1 || row > ModelHeader.FrameMemberCount) return true;
  const int32_t old = model::FrameMemberTable[At(row)].MemberNo;
  const auto refuse = [] {
    model::OperationCancelled = 1;
    return false;
  };
  const int64_t n = WholeNumber(e.number);
  // The test for a number in use leaves out this row, so retyping the member's present number is
  // no conflict.
  if (!ChangedElementNumberAccepted(n, old, [row](int64_t m) { return FrameNumberUsedByAnother(m, row); })) {
    if (refusal) refusal->number = true;
    return refuse();
  }
  // Everything that could still refuse is checked before a field is written,
  // by the checks of the add.
  MemberEntriesRead read;
  // Stays -1 when something other than a design entry refused, so refusal->design then points at
  // no box.
  int refused = -1;
  if (!MemberEntriesChecked(e, MemberEntriesUse::Changing, read, &refused)) {
    if (refusal) refusal->design = refused;
    return refuse();
  }

  const auto number = static_cast<int32_t>(n);
  if (number != old) {
    // Runs before the endsGiven test below, so a changed number is kept even when an end node is
    // 0. The old number was saved above, as the record itself is about to be renumbered.
    MemberReferencesRenumber(old, number);
    ElementRenumber(model::FrameMemberTable[At(row)], &model::FrameMemberRecord::MemberNo, model::MemberIndexByNumber,
                    row, old, n);
  }
  const int32_t r = model::MemberIndexByNumber[At(std::abs(n))];
  if (r == 0 || !read.endsGiven) return true;
  model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
  m.MemberNo = number;
  // Compared before the two assignments below; afterwards the old ends would be gone and no change
  // could be seen.
  const bool endsChanged = model::MemberNodeI[At(r)] != read.nodeI || model::MemberNodeJ[At(r)] != read.nodeJ;
  model::MemberNodeI[At(r)] = static_cast<int32_t>(read.nodeI);
  model::MemberNodeJ[At(r)] = static_cast<int32_t>(read.nodeJ);
  MemberRowWrite(r, e, read);
  if (endsChanged) model::PositionsOffMembersWarn(model::MemberEndsChangedCause, {number});
  return true;
}

// `like` is a copy, so overwriting its number and nodes leaves the caller's entries as they were.
// The new row is the last one, hence the count is its row number; 0 is free to mean failure
// because rows start at 1.
int32_t MemberAddBetween(int32_t i, int32_t j, MemberEntries like) {
  like.number = std::to_string(int64_t{model::MaxMemberNumber} + 1);
  like.nodeI = std::to_string(i);
  like.nodeJ = std::to_string(j);
  return MemberEntriesAdd(like) ? ModelHeader.FrameMemberCount : 0;
}

MemberAddsFrame::MemberAddsFrame()
    : rows_(ModelHeader.FrameMemberCount), maxNumber_(model::MaxMemberNumber), selected_(model::SelectedElementList) {}

MemberAddsFrame::~MemberAddsFrame() {
  // With nothing added the selection is left alone too, so changes made to it in the meantime
  // survive.
  if (kept_ || ModelHeader.FrameMemberCount <= rows_) return;
  // The added rows are the last ones and nothing refers to them yet.
  for (int32_t r = ModelHeader.FrameMemberCount; r > rows_; --r) {
    // The index entry is cleared first, since the number that locates it is lost once the record
    // is reset. With 10 rows remembered and 13 now, rows 13, 12 and 11 are emptied.
    model::MemberIndexByNumber[At(std::abs(model::FrameMemberTable[At(r)].MemberNo))] = 0;
    model::FrameMemberTable[At(r)] = model::FrameMemberRecord{};
    model::MemberNodeI[At(r)] = 0;
    model::MemberNodeJ[At(r)] = 0;
  }
  ModelHeader.FrameMemberCount = rows_;
  model::MaxMemberNumber = maxNumber_;
  model::SelectedElementList = selected_;
}

}  // namespace zelk::edit
