#pragma once
// Which members a working design-section row is checked on, and how a listed
// member's rows are found again for the ranked listing: what the per-kind
// design runs share.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "design/DesignStresses.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"

namespace zelk::design {

// A member's working section row at each check position 1..5; row 0 nonzero
// keeps the member out of the run.
using SectionRows = std::array<int32_t, 6>;

// True when a member with these rows takes part and one of its check
// positions uses working row `section`.
bool DesignedWith(const SectionRows& rows, int32_t section);

// A truss's rows: its take-part flag and its one working row at position 1.
SectionRows TrussRows(const model::TrussRecord& t);

// The member a design run of a kind that takes trusses has read as the j-th
// of its stress file: the frame member of `number` while j is within
// frameCount, else the truss of |number| (number is then made positive);
// with its section rows at the check positions.
struct MemberInHand {
  int32_t row = 0;
  model::FrameMemberRecord* member = nullptr;
  model::TrussRecord* truss = nullptr;
  SectionRows rows{};
};
MemberInHand MemberInHandOf(int32_t j, int32_t frameCount, int32_t& number);

// The check offsets of the member in hand: a truss has no check distances,
// its ends are the nodes.
void MemberInHandOffsets(const MemberInHand& m, PositionOffsetTable& offsets);

// The allowable-stress term of combination c: 1 long-term (L), 0 for the
// plain horizontal cases X and Y, 2 short-term for the signed ones.
int32_t TermOf(int c);

// Why a working design section gives its kind nothing to design with, as the
// note of a listing row ("" when it gives enough): a steel part without
// section properties (a model section given by its properties, shape 0,
// has none to take), an RC outline without its width or depth, concrete
// without its strength, the encasing RC of a tube column without bars, a
// steel grade that names none, a steel part thicker than its grade's
// strength table or a steel reaching past its concrete outline (these two
// named with their sizes).
std::string SectionNotDesignableNote(const DesignSectionRecord& section);
// SectionNotDesignableNote; when it gives one, a line naming the section and
// the reason is written to the listing (file number 1, lineCount counted on
// pages of pageLength lines) and shown on the run window.
std::string SectionNotDesignableAnnounce(const DesignSectionRecord& section, int32_t pageLength,
                                         int32_t& lineCount);
// Marks the positions of the member in hand designed with working row
// `section`, at every combination designed there, as not designed: the note
// in place of their values and 99.99 for their ratios, in both slots, so that
// the run counts them as positions that could not be designed and the check
// ratios never read as a pass.
void PositionsNotDesignedMark(int32_t section, const SectionRows& rows, const std::string& note);

// The SectionNotDesignableNote of every working row of `kind`, by row ("" for
// a row of another kind or one that gives enough).
std::vector<std::string> SectionNotDesignableNotes(DesignKindCode kind);
// A member is listed whole under each section it carries, and each of its
// positions shows what its own section gives, whichever section's block it is
// listed in: the positions to design are those whose section gives enough
// (the rest 0); the others are marked with their section's note once the
// member is designed.
SectionRows DesignableRows(const SectionRows& rows, const std::vector<std::string>& notes);
void NotDesignablePositionsMark(const SectionRows& rows, const std::vector<std::string>& notes);

// The rows (take-part flag cleared) and check offsets of a listed member; a
// negative number names a truss, listed at position 1 without offsets.
// Returns the frame member, or null for a truss.
const model::FrameMemberRecord* ListedMemberRows(int32_t memberNo, SectionRows& rows, PositionOffsetTable& offsets);

// The ranked members of a section type listed in ranking order (entries 1
// on; a place without a member, number 0, skipped), each by `list`; the set
// of their numbers (negative for a truss), which the short table leaves out.
template <class Ranking, class List>
std::set<int32_t> RankedMembersList(const Ranking& ranking, List list) {
  std::set<int32_t> ranked;
  for (std::size_t e = 1; e < ranking.size(); ++e) {
    if (ranking[e].MemberNo == 0) continue;
    ranked.insert(ranking[e].MemberNo);
    list(ranking[e]);
  }
  return ranked;
}

// The frame members, then the trusses (as negative numbers), in table order,
// that are designed with working row `section` and are not in `ranked`.
std::vector<int32_t> UnrankedMembers(int32_t section, const std::set<int32_t>& ranked, int32_t frameCount,
                                     int32_t trussCount);

}  // namespace zelk::design
