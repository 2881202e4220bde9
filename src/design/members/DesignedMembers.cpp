/*
 * Ties the members read from the stress files to the working section rows they are designed with.
 * The run first collects a note for each section that gives nothing to design with; then, member
 * by member, it resolves the record, tests whether it takes part, blanks the noted positions
 * before the design and marks them afterwards. Those marks go into the shared
 * DesignPositionResults, so they must come after the design and before failures are counted and
 * the member is ranked. Trusses travel through the same calls as frame members, told apart by a
 * negative number once listed.
 */
#include "design/members/DesignedMembers.h"

#include <algorithm>
#include <cstdlib>

#include "design/CheckRatios.h"
#include "design/DesignSectionsPrepare.h"
#include "design/MemberEndForces.h"
#include "design/SectionReading.h"
#include "design/members/RcBeam.h"
#include "model/ModelHeader.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

bool DesignedWith(const SectionRows& rows, int32_t section) {
  if (rows[0] != 0) return false;
  for (std::size_t p = 1; p <= 5; ++p)
    if (rows[p] == section) return true;
  return false;
}

SectionRows TrussRows(const model::TrussRecord& t) { return {t.DesignSectionRow0, t.DesignSectionRow, 0, 0, 0, 0}; }

// A number outside the index tables throws from at(); DesignKindRun then closes the stress files
// and passes the error on.
MemberInHand MemberInHandOf(int32_t j, int32_t frameCount, int32_t& number) {
  MemberInHand m;
  if (j <= frameCount) {
    m.row = model::MemberIndexByNumber.at(static_cast<std::size_t>(number));
    m.member = &model::FrameMemberTable.at(static_cast<std::size_t>(m.row));
    m.rows = m.member->PositionSectionRow;
  } else {
    // The caller gets the positive number back and restores the minus sign for listing from member
    // being null.
    number = std::abs(number);
    m.row = model::TrussIndexByNumber.at(static_cast<std::size_t>(number));
    m.truss = &model::TrussTable.at(static_cast<std::size_t>(m.row));
    m.rows = TrussRows(*m.truss);
  }
  return m;
}

void MemberInHandOffsets(const MemberInHand& m, PositionOffsetTable& offsets) {
  if (m.member) {
    DesignPositionsSet(m.row, offsets);
  } else {
    // The run reuses one offsets table for all members, so the previous beam's distances must be
    // cleared here.
    offsets = {};
  }
}

// The first reason that applies is the one reported, so the order of the tests decides the text.
std::string SectionNotDesignableNote(const DesignSectionRecord& section) {
  const DesignKindCode kind = section.MemberKind;
  const bool steel = IsSteelCheckedKind(kind);
  if (!section.SteelGradeMissing.empty())
    return steel ? "  鋼材種別がないため検定していません" : "  鋼材種別がないため算定していません";
  if (steel && !IsGiven(section.DirectA)) return "  断面性能がないため検定していません";
  // Every kind with concrete (all but the steel beam and column) divides by
  // its strength or stands on its allowables.
  const bool concrete = IsRcSrcKind(kind) || IsTubeKind(kind);
  if (concrete && !IsGiven(section.ConcreteFc)) return "  コンクリート強度がないため算定していません";
  // The encasing RC of a tube column is checked with the bars it is given
  // (its capacity stands on them): a count below none gives no capacity.
  if (IsEncasedTubeKind(kind) && (section.MainBarCount1 < 0 || section.MainBarCount2 < 0))
    return "  主筋の本数がないため検定していません";
  // A steel the design has no strength for, or one outside its concrete,
  // once the concrete has an outline to hold it against.
  const auto notFit = [&section](const char* verb) {
    // An empty reason goes back untouched: with the prefix and verb added it would no longer be
    // empty, and the section would count as not designable.
    const std::string why = SteelNotFitOf(section);
    return why.empty() ? why : "  " + why + verb;
  };
  if (steel) return notFit("ため検定していません");
  if (IsRcSrcKind(kind) && !RcOutlineDefined(section)) return "  断面の幅・せいがないため算定していません";
  return notFit("ため算定していません");
}

std::string SectionNotDesignableAnnounce(const DesignSectionRecord& section, int32_t pageLength,
                                         int32_t& lineCount) {
  const std::string note = SectionNotDesignableNote(section);
  if (note.empty()) return note;
  const std::string where = section.SteelGradeMissing.empty() ? "" : "（" + section.SteelGradeMissing + "）";
  const std::string text = "断面 " + vb::Trim(section.Symbol) + " は" + vb::Trim(note) + where + "。";
  vb::PrintLine(1, text);
  // Wraps the count at the page end: with 60 lines per page, 59 becomes 60 and then 0.
  if (++lineCount >= pageLength) lineCount -= pageLength;
  DesignProgressPrint(text);
  return note;
}

void PositionsNotDesignedMark(int32_t section, const SectionRows& rows, const std::string& note) {
  for (std::size_t p = 1; p <= 5; ++p) {
    if (rows[p] != section) continue;
    // Position 3 is marked at combination 1 alone, the others up to 7; combinations not formed and
    // the plain X and Y cases keep their results.
    for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
      if (!CombinationFormed(c) || TermOf(c) == 0) continue;
      for (std::size_t slot : {1u, 2u}) {
        DesignPositionResult& r = DesignPositionResults[slot][static_cast<std::size_t>(c)][p];
        r.ResultFlag = 1;
        r.ResultNote = note;
        r.BendingCheckRatio = r.ShearCheckRatio = RatioNotANumber;
      }
    }
  }
}

std::vector<std::string> SectionNotDesignableNotes(DesignKindCode kind) {
  // Entry 0 stays unused, so 4 sections need 5 entries; the table's own size caps this, and a
  // negative section count is taken as 0.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max(DesignControl.DesignSectionCount, 0)) + 1,
                                     WorkDesignSections.size());
  std::vector<std::string> notes(count);
  for (std::size_t i = 1; i < count; ++i)
    if (WorkDesignSections[i].MemberKind == kind) notes[i] = SectionNotDesignableNote(WorkDesignSections[i]);
  return notes;
}

namespace {

const std::string& NoteOf(const std::vector<std::string>& notes, int32_t row) {
  // Static because a reference to it is returned; row 0 and rows beyond the notes read as having
  // no note.
  static const std::string none;
  return row > 0 && static_cast<std::size_t>(row) < notes.size() ? notes[static_cast<std::size_t>(row)] : none;
}

}  // namespace

SectionRows DesignableRows(const SectionRows& rows, const std::vector<std::string>& notes) {
  SectionRows designable = rows;
  // With a note on row 7 only, {0,4,4,7,4,4} becomes {0,4,4,0,4,4}.
  for (std::size_t p = 1; p <= 5; ++p)
    if (!NoteOf(notes, rows[p]).empty()) designable[p] = 0;
  return designable;
}

void NotDesignablePositionsMark(const SectionRows& rows, const std::vector<std::string>& notes) {
  for (std::size_t p = 1; p <= 5; ++p) {
    const std::string& note = NoteOf(notes, rows[p]);
    // A section held at several positions is marked once per position, writing the same values
    // again.
    if (!note.empty()) PositionsNotDesignedMark(rows[p], rows, note);
  }
}

int32_t TermOf(int c) { return c == CombinationL ? 1 : (c == CombinationX || c == CombinationY ? 0 : 2); }

const model::FrameMemberRecord* ListedMemberRows(int32_t memberNo, SectionRows& rows, PositionOffsetTable& offsets) {
  if (memberNo < 0) {
    const model::TrussRecord& t =
        model::TrussTable.at(static_cast<std::size_t>(model::TrussIndexByNumber.at(static_cast<std::size_t>(-memberNo))));
    rows = {0, t.DesignSectionRow, 0, 0, 0, 0};
    offsets = {};
    return nullptr;
  }
  const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo));
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  rows = member.PositionSectionRow;
  // A listed member has already taken part, so only its check positions matter here.
  rows[0] = 0;
  DesignPositionsSet(row, offsets);
  return &member;
}

std::vector<int32_t> UnrankedMembers(int32_t section, const std::set<int32_t>& ranked, int32_t frameCount,
                                     int32_t trussCount) {
  std::vector<int32_t> others;
  for (int32_t row = 1; row <= frameCount; ++row) {
    const model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(row));
    if (DesignedWith(m.PositionSectionRow, section) && !ranked.count(m.MemberNo)) others.push_back(m.MemberNo);
  }
  for (int32_t row = 1; row <= trussCount; ++row) {
    const model::TrussRecord& t = model::TrussTable.at(static_cast<std::size_t>(row));
    // Ranked trusses are stored negative, so truss 12 is not mistaken for frame member 12.
    if (DesignedWith(TrussRows(t), section) && !ranked.count(-t.TrussNo)) others.push_back(-t.TrussNo);
  }
  return others;
}

}  // namespace zelk::design
