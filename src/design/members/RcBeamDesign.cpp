/*
 * Runs the design of RC and SRC beams and columns: each entry function picks a constant table of
 * functions for its kind, and one common loop does the rest. For each design section of the kind,
 * the loop reads the members' end forces and designs, summarises and lists those that use the
 * section. The per-kind design step it calls through the table finishes bending at the positions
 * before it starts on shear. Much of the result travels in global state such as
 * DesignPositionResults, SrcShares and ListingLineCount, so members must be handled strictly one
 * after another. Totals and bar distributions are written after the last section.
 */
#include "design/members/RcBeamDesign.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "design/CheckRatios.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeam.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcColumn.h"
#include "design/members/RcColumnListing.h"
#include "design/members/RcKindSummary.h"
#include "design/members/RcMaxima.h"
#include "design/members/SrcBeam.h"
#include "design/members/SrcBeamListing.h"
#include "design/members/SrcColumn.h"
#include "design/members/SrcColumnListing.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// What differs between the two kinds.
struct RcKind {
  // 1 RC beam, 2 RC column, 5 SRC beam, 6 SRC column. It selects the design sections of the run,
  // and the values 1 and 5 switch on the beam-only steps in RcDesignKind.
  int32_t memberKind;
  void (*header)(int32_t pageLength, int32_t& lineCount, int32_t layout);
  void (*headings)(int32_t& lineCount, int32_t pageLength);
  // Lists one member. It is called either right after the member's design or later from a ranking
  // entry, so what it reads from global results must be in place before the call.
  void (*rows)(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount, const ForceTable&,
               const ForceTable&, const ForceTable&, const PositionOffsetTable&, const std::array<int32_t, 6>&);
  // Designs the member in hand (bending, then shear) at the positions of
  // `designed`; `rows` are all its sections, which the shear of an end takes
  // the bars of the other end from.
  void (*design)(int32_t row, const SectionRows& rows, const SectionRows& designed, const PositionOffsetTable& offsets,
                 ForceTable& forces, ForceTable& moments, ForceTable& shears, std::vector<int32_t>& angleRows);
  // Takes over the results of the member just designed, also into the ranking. The last two
  // arguments give back the bar counts that go into the bar distribution.
  void (*keep)(int32_t, int32_t, const ForceTable&, const ForceTable&, const ForceTable&, int32_t, RankingList&,
               int32_t, const std::array<int32_t, 6>&, int32_t&, int32_t&);
};

// The bending design of a beam at every position and combination it is
// designed for (the centre long-term only), the member angle right after
// the long-term design of the I end.
template <typename Bending>
void BeamBendingLoop(int32_t row, const std::array<int32_t, 6>& rows, std::vector<int32_t>& angleRows,
                     Bending bending) {
  for (std::size_t p = 1; p <= 5; ++p) {
    if (rows[p] == 0) continue;
    for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
      if (CombinationFormed(c)) bending(rows[p], TermOf(c), c, p);
      if (p == 1 && c == CombinationL && MemberAngleLimit > 0.0001) {
        DeflectionAngleStep(row);
        angleRows.push_back(row);
      }
    }
  }
}

// Designs the bars of an RC beam at all its positions, then the stirrups. Bending and shear walk
// the same positions and combinations: a beam designed at all five gets up to 4 x 7 + 1 = 29
// checks of each, less the combinations that are not formed.
void BeamMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                      const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments, ForceTable& shears,
                      std::vector<int32_t>& angleRows) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  BeamBendingLoop(row, designed, angleRows, [&moments](int32_t section, int32_t term, int c, std::size_t p) {
    double M = moments[1][static_cast<std::size_t>(c)][p];
    RcBeamBendingDesign(section, term, c, static_cast<int32_t>(p), M);
  });
  const double clearSpan = model::CoordToMm * member.Length - offsets[2][1] - offsets[2][5];
  // This must stay a second pass. The shear at one end draws on the bars of the other end, so the
  // bending of position 5 has to be done before the shear of position 1.
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
      if (!CombinationFormed(c)) continue;
      const std::size_t cc = static_cast<std::size_t>(c);
      double M = moments[1][cc][p], Q = forces[2][cc][p], QD = shears[2][cc][p], QL = forces[2][1][p];
      double span = clearSpan;
      RcBeamShearDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), rows, M, Q, QD, QL, span);
      // Short-term shears go back into the table, since the keep and rows functions are handed the
      // same table afterwards. The long-term entry stays as it came in.
      if (c != CombinationL) shears[2][cc][p] = QD;
    }
  }
}

// Designs an RC column in both directions, with the bars of all positions first and the hoops
// after them. The bending takes the axial force with its sign but the moment as an absolute value.
void ColumnMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                        const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments,
                        ForceTable& shears, std::vector<int32_t>&) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      const std::size_t mc = d == 1 ? 1 : 2;
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        if (!CombinationFormed(c)) continue;
        const std::size_t cc = static_cast<std::size_t>(c);
        RcColumnBendingDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), d, forces[0][cc][p],
                              std::fabs(moments[mc][cc][p]));
      }
    }
  }
  const double clearHeight = model::CoordToMm * member.Length - offsets[2][1] - offsets[2][5];
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      // Moment and shear of one direction sit in crossed slots: direction 1 pairs moment slot 1
      // with shear slot 2, and direction 2 pairs moment slot 2 with shear slot 1. Using the same
      // slot for both would mix the two directions.
      const std::size_t mc = d == 1 ? 1 : 2, sc = d == 1 ? 2 : 1;
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        if (!CombinationFormed(c)) continue;
        const std::size_t cc = static_cast<std::size_t>(c);
        // NL is the size of the long-term axial force and dN the distance of this combination from
        // it. A long-term force of 800 and 950 in the combination give NL 800 and dN 150.
        double NL = std::fabs(forces[0][1][p]);
        double dN = std::fabs(forces[0][cc][p] - NL);
        double QD = c != CombinationL ? shears[sc][cc][p] : 0;
        RcColumnShearDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), d, rows, NL, dN,
                            std::fabs(moments[mc][cc][p]), std::fabs(forces[sc][cc][p]), QD, clearHeight);
        if (c != CombinationL) shears[sc][cc][p] = QD;
      }
    }
  }
}

// The SRC beam in hand: the shares first, then the RC part's bars at every
// position, then its stirrups for its share of the shear.
void SrcBeamMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                         const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments,
                         ForceTable& shears, std::vector<int32_t>& angleRows) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  SrcShareTables& shares = SrcShares;
  // Has to run before the bending loop, which reads its moments from RcMomentShare and not from
  // the moment table.
  SrcBeamStressShare(designed, forces, moments, shares);
  BeamBendingLoop(row, designed, angleRows, [&](int32_t section, int32_t term, int c, std::size_t p) {
    SrcBeamBendingDesign(section, term, c, static_cast<int32_t>(p),
                         shares.RcMomentShare[1][static_cast<std::size_t>(c)][p]);
  });
  const double clearSpan = model::CoordToMm * member.Length - offsets[2][1] - offsets[2][5];
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
      if (!CombinationFormed(c)) continue;
      const std::size_t cc = static_cast<std::size_t>(c);
      const double Mr = shares.RcMomentShare[1][cc][p], M = moments[1][cc][p];
      // The RC part's shares of the amplified and of the long-term shear.
      const double k = std::fabs(M) > 0 ? std::fabs(Mr / M) : 0;
      // Both shears are scaled by the moment ratio k of this combination, the long-term one
      // included. With Mr 60 out of M 150, k is 0.4 and a shear of 200 gives 80. A moment of 0
      // gives k 0, so no shear is passed on by this route.
      const double Qn = k * shears[2][cc][p], QL = k * forces[2][1][p];
      // The returned shear replaces the share that was passed in. Combination 1 comes first in the
      // loop, so the later combinations read its share in slot [2][1] after that replacement.
      // Changing the order of the combinations would change what they are given.
      shares.RcShearShare[2][cc][p] =
          SrcBeamShearDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), rows, Mr, shares.RcShearShare[2][cc][p],
                             Qn, shares.RcShearShare[2][1][p], QL, clearSpan);
    }
  }
}

// The SRC column in hand: at every position, direction and combination the
// split of its forces between the steel and the RC part with the RC part's
// bars, then the RC part's stirrups for its share of the shear.
void SrcColumnMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                           const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments,
                           ForceTable& shears, std::vector<int32_t>&) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  SrcShareTables& shares = SrcShares;
  // SrcShares is global and still holds the previous member. The loop below skips some
  // combinations, and without this reset their slots would keep the other member's shares.
  shares = {};
  SrcMaxBarsX = SrcMaxBarsY = 0;
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      const std::size_t slot = static_cast<std::size_t>(d), shearSlot = d == 1 ? 2 : 1;
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        const int32_t term = TermOf(c);
        if (term == 0 || !CombinationFormed(c)) continue;  // the horizontal part alone is only listed
        const std::size_t cc = static_cast<std::size_t>(c);
        double AFs = 0, BMs = 0, AFr = 0, BMr = 0;
        // Q and QD go in as the whole shears of the combination. After the call the same two
        // variables are stored as the steel's share and the RC part's share, so they must be set
        // afresh for each combination.
        double Q = std::fabs(forces[shearSlot][cc][p]), QD = std::fabs(shears[shearSlot][cc][p]);
        SrcColumnBendingDesign(rows[p], term, c, static_cast<int32_t>(p), d, forces[0][cc][p],
                               std::fabs(moments[slot][cc][p]), AFs, BMs, Q, AFr, BMr, QD);
        shares.SteelAxialShare[slot][cc][p] = AFs;
        shares.SteelMomentShare[slot][cc][p] = BMs;
        shares.RcAxialShare[slot][cc][p] = AFr;
        shares.RcMomentShare[slot][cc][p] = BMr;
        shares.SteelShearShare[shearSlot][cc][p] = Q;
        shares.RcShearShare[shearSlot][cc][p] = QD;
      }
    }
  }
  const double clearHeight = model::CoordToMm * member.Length - offsets[2][1] - offsets[2][5];
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    // Here the axial increment dN is formed once per direction and serves all its combinations,
    // unlike in ColumnMemberDesign, where each combination forms its own.
    const double NL = std::fabs(forces[0][CombinationL][p]);
    for (int d = 1; d <= 2; ++d) {
      const std::size_t slot = static_cast<std::size_t>(d), shearSlot = d == 1 ? 2 : 1;
      // The increment of the positive horizontal case of the direction.
      const double dN = std::fabs(forces[0][d == 1 ? CombinationXPlus : CombinationYPlus][p] - NL);
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        // Combinations of term 0 are not skipped here as they are in the first pass. Their shares
        // are still the zeros of the reset, so the shear design receives no moment and no shear
        // for them.
        if (!CombinationFormed(c)) continue;
        const std::size_t cc = static_cast<std::size_t>(c);
        double QD = 0;
        SrcColumnShearDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), d, rows, NL, dN,
                             std::fabs(shares.RcMomentShare[slot][cc][p]),
                             std::fabs(shares.RcShearShare[shearSlot][cc][p]), QD, clearHeight);
      }
    }
  }
}

// Designs all members of one kind, section by section, and then writes the summaries. lastRow is
// the index of the design section after which no further headings are printed.
void RcDesignKind(const RcKind& kind, int32_t lastRow) {
  const int32_t layout = DesignControl.DesignCaseLayout;
  DesignCaseTable caseNumbers{};
  DesignCaseNumbersFill(caseNumbers);
  const int32_t L = ListingPageLength();
  if (CaseDispReadHook) CaseDispReadHook(0, DesignControl.LongTermCase);
  const bool beams = kind.memberKind == 1 || kind.memberKind == 5;  // RC and SRC beams
  // The limit is global and BeamBendingLoop reads it. For columns it is set to 0, so that no limit
  // is left over from a beam run; a beam limit that reads as 0 turns the angle step off as well.
  MemberAngleLimit = beams ? vb::Val(DesignControl.RcBeamAngleLimit) : 0;
  ListingLineCount = 0;
  kind.header(L, ListingLineCount, layout);
  // Beams start their members under the headings at once; columns on a new page.
  kind.headings(ListingLineCount, beams ? 0 : L);

  std::vector<int32_t> angleRows;
  // These are keyed by member table row, so a member that comes up under more than one design
  // section still counts once in the totals. The counter `failed` below adds up positions instead.
  std::set<int32_t> bendingNg, shearNg;
  ForceTable forces{}, moments{}, shears{}, work1{}, work2{};
  PositionOffsetTable offsets{};
  RankingList ranking;
  int32_t failed = 0;
  std::vector<int32_t> failedMembers;
  const int32_t memberCount = model::ModelHeader.FrameMemberCount;
  const std::vector<std::string> notes = SectionNotDesignableNotes(kind.memberKind);
  // Design sections count from 1. The second bound keeps the index inside WorkDesignSections when
  // the control's count is larger than the table.
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    const DesignSectionRecord& section = WorkDesignSections[static_cast<std::size_t>(i)];
    if (section.MemberKind != kind.memberKind) continue;
    // Without an outline nothing is designed: its members are listed, counted
    // and plotted as not designed, never with the zeros of no result.
    SectionNotDesignableAnnounce(section, L, ListingLineCount);
    DesignProgressPrint("  断面タイプ＝ " + section.Symbol);
    // The ranking starts empty for each section. It has one entry more than the members asked for,
    // 4 for 3, and a negative setting still gives a list of one entry.
    ranking.assign(static_cast<std::size_t>(std::max(DesignControl.MembersPerSymbol, 0)) + 1, RankingEntry{});
    // The files are opened again for each section because each section goes through all members
    // from the first.
    StressFilesOpen(caseNumbers, layout);
    int32_t membersOfType = 0;
    for (int32_t k = 1; k <= memberCount; ++k) {
      int32_t memberNo = 0;
      double unused1 = 0, unused2 = 0;
      // The read is not told which member is wanted; it gives back the number of the one it read.
      // It must therefore run for every k, ahead of the DesignedWith test, or the following reads
      // would no longer match their members.
      MemberEndForcesRead(layout, memberNo, unused1, unused2, forces, moments, work1, work2, caseNumbers);
      const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo));
      model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
      const std::array<int32_t, 6> rows = member.PositionSectionRow;
      if (!DesignedWith(rows, i)) continue;
      ++membersOfType;
      DesignProgressPrint(model::FormatRight(memberNo, "####0"));
      // Fills the offsets that the stress step and the clear lengths below are formed from, so it
      // comes before both.
      DesignPositionsSet(row, offsets);
      DesignStressesMake(layout, k, memberNo, 1.0, 1.0, 1.0, offsets, forces, moments, shears, rows);
      // A position on a section without an outline is not tried (a column
      // without one finds no neutral axis): it reads as not designed.
      kind.design(row, rows, DesignableRows(rows, notes), offsets, forces, moments, shears, angleRows);
      // Marks after the design and before the count, so that positions on sections without an
      // outline are included in the failures counted next.
      NotDesignablePositionsMark(rows, notes);
      // A member with two failed positions adds 2 to the total but appears once in the list for
      // this section.
      if (const int32_t positions = FailedPositionsCount(i, rows)) {
        failed += positions;
        failedMembers.push_back(memberNo);
      }
      int32_t maxBarsX = 0, maxBarsY = 0;
      kind.keep(memberNo, row, forces, moments, shears, DesignControl.MembersPerSymbol, ranking, i, rows,
                       maxBarsX, maxBarsY);
      // A check not made can never pass: it counts with those above 1.
      if (member.CheckRatioMaxM.AboveOrNotChecked(1.0)) bendingNg.insert(row);
      if (member.CheckRatioMaxQ.AboveOrNotChecked(1.0)) shearNg.insert(row);
      // Design mode forms no ratios and counts none: a position it could not
      // design still reaches the check-ratio file, never as the 0 of a pass.
      if (DesignControl.DesignMethod != 1) MemberRatioMaxStore(1, row, i, rows, true);
      // With no limit per section, each member is listed at once, while its results are still in
      // the global tables. Otherwise listing waits until all members of the section have been
      // ranked.
      if (DesignControl.MembersPerSymbol == 0)
        kind.rows(layout, memberNo, L, ListingLineCount, forces, moments, shears, offsets, rows);
      BarCountAdd(i, maxBarsX, maxBarsY);
    }
    StressFilesClose();
    if (DesignControl.MembersPerSymbol > 0) {
      const std::set<int32_t> ranked = RankedMembersList(ranking, [&](const RankingEntry& entry) {
        const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(entry.MemberNo));
        const std::array<int32_t, 6> rows = model::FrameMemberTable.at(static_cast<std::size_t>(row)).PositionSectionRow;
        DesignPositionsSet(row, offsets);
        // By now the globals hold the last member designed. The listing reads them, so the ranked
        // member's own results and shares are put back first; its offsets are not in the entry and
        // are formed again above.
        DesignPositionResults = entry.Results;
        SrcShares = entry.Shares;
        kind.rows(layout, entry.MemberNo, L, ListingLineCount, entry.EndForces, entry.EndMoments,
                  entry.DesignShears, offsets, rows);
      });
      // Members of this section that did not make the ranking are not dropped: they go into a
      // short list after the detailed ones.
      std::vector<int32_t> others;
      for (int32_t row = 1; row <= memberCount; ++row) {
        const model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(row));
        if (DesignedWith(m.PositionSectionRow, i) && !ranked.count(m.MemberNo)) others.push_back(row);
      }
      RcShortListWrite(others, L, ListingLineCount);
    }
    // Prepares the headings for the next section. Sections without members and the last section
    // print none, which avoids headings with nothing under them.
    if (membersOfType > 0 && i != lastRow) kind.headings(ListingLineCount, L);
  }
  vb::PrintLine(1);
  vb::PrintLine(1);
  // The count is kept by hand for the two blank lines just printed; page breaks depend on it
  // matching the listing.
  ListingLineCount += 2;
  DesignProgressClear();
  DesignProgressPrint(FailedPositionsLine(failed));
  // The list is moved out here, so failedMembers must not be used after this call.
  KindFailuresKeep(kind.memberKind, failed, std::move(failedMembers));
  RcNgCountsWrite(static_cast<int32_t>(bendingNg.size()), static_cast<int32_t>(shearNg.size()), ListingLineCount,
                  !beams);
  RcBarDistributionWrite(kind.memberKind, ListingLineCount);
  ListingPageEnd(L, ListingLineCount);
  if (beams) {
    const char* prefix = kind.memberKind == 5 ? "SRCG" : "RCG";
    DeflectionNgListWrite(prefix, angleRows, MemberAngleLimit);
    DeflectionAllListWrite(prefix, angleRows);
  }
  // The distribution is global and is added to member by member. It is emptied only after it has
  // been written above, so that the next kind starts from nothing.
  BarCountDistribution.clear();
}

// Runs the design and tidies up if it throws, for example when a table lookup with at() is out of
// range. The stress files are closed and the distribution emptied, so a later run does not inherit
// them, and the same exception then goes on to the caller.
void RcDesign(const RcKind& kind, int32_t lastRow) {
  try {
    RcDesignKind(kind, lastRow);
  } catch (...) {
    StressFilesClose();
    BarCountDistribution.clear();
    throw;
  }
}

}  // namespace

// The function table is built once, on the first call. lastRow comes by reference but is only
// read.
void RcBeamDesign(int32_t& lastRow) {
  static const RcKind beams{1, RcBeamListingHeader, RcBeamColumnHeadings, RcBeamListingRows, BeamMemberDesign,
                            RcBeamMaximaKeep};
  RcDesign(beams, lastRow);
}

// Shares the maxima function with RC beams; the design step and the listing functions are its own.
// Kind 5 also gets the angle lists, with the prefix SRCG.
void SrcBeamDesign(int32_t& lastRow) {
  static const RcKind beams{5, SrcBeamListingHeader, SrcBeamPageHeading, SrcBeamListingRows, SrcBeamMemberDesign,
                            RcBeamMaximaKeep};
  RcDesign(beams, lastRow);
}

// Kind 6 takes the column path of the common loop: the headings get the page length from the start
// and no angle lists are written.
void SrcColumnDesign(int32_t& lastRow) {
  static const RcKind columns{6, SrcColumnListingHeader, SrcColumnPageHeading, SrcColumnListingRows,
                              SrcColumnMemberDesign, SrcColumnMaximaKeep};
  RcDesign(columns, lastRow);
}

void RcColumnDesign(int32_t& lastRow) {
  static const RcKind columns{2, RcColumnListingHeader, RcColumnPageHeading, RcColumnListingRows,
                              ColumnMemberDesign, RcColumnMaximaKeep};
  RcDesign(columns, lastRow);
}

}  // namespace zelk::design
