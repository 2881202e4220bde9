#pragma once
// What one member kind brings to the one loop of a section-design run
// (DesignKindRun): its listing block (the start with the section table and
// the column headings, the rows of a member, the short table of the members
// not listed in full, the summary), the design or check of a member at its
// positions, and what is kept of a member. The loop reads the stress files
// section type by section type, marks the positions whose section gives
// nothing to design with, counts the failures, ranks and lists the members
// and ends the block. A kind's steps are made afresh for each run of it.
#include <cstdint>
#include <vector>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/RatioDistribution.h"
#include "design/members/DesignedMembers.h"
#include "design/members/MemberRanking.h"
#include "design/members/RcBeamListing.h"

namespace zelk::design {

class KindSteps {
 public:
  virtual ~KindSteps() = default;

  // The kind, the run's case layout and page length, and the members listed
  // in full per section type (0: every member as it is designed), before
  // any step.
  void Begin(DesignKindCode kind, int32_t layout, int32_t pageLength, int32_t membersPerSymbol) {
    kind_ = kind;
    layout_ = layout;
    pageLength_ = pageLength;
    perSymbol_ = membersPerSymbol;
  }

  // The block's start: the title, the analysis cases, the section table and
  // the first column headings (ListingLineCount counted from 0).
  virtual void Header() = 0;
  // The column headings after a section type, on a new page.
  virtual void Headings() = 0;
  // The members of working row `row` follow.
  virtual void SectionStart(int32_t /*row*/) {}
  // The member in hand (`number` positive) designed or checked at the
  // positions of `designed`, each with its own section; `rows` are all its
  // sections. The positions on a section without what the kind needs are
  // left to the loop, which marks them once this returns. A beam kind adds
  // the rows of the members whose angle it took to `angleRows`.
  virtual void Design(const MemberInHand& m, int32_t number, const SectionRows& rows, const SectionRows& designed,
                      const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments, ForceTable& shears,
                      std::vector<int32_t>& angleRows) = 0;
  // What is kept of it as a member of working row `row` (entry j of the
  // stress files): its record's maxima, the kind's counts, its place in the
  // ranking.
  virtual void Keep(const MemberInHand& m, int32_t j, int32_t number, int32_t row, const SectionRows& rows,
                    const ForceTable& forces, const ForceTable& moments, const ForceTable& shears,
                    RankingList& ranking) = 0;
  // Its listing rows (`listed`: a truss negative), right after its design or
  // from its ranking entry, whose results and shares are then in hand again.
  virtual void Rows(int32_t listed, const ForceTable& forces, const ForceTable& moments,
                    const ForceTable& shears, const PositionOffsetTable& offsets, const SectionRows& rows) = 0;
  // The short table of the members of the section type not listed in full
  // (frame members, then trusses as negative numbers).
  virtual void ShortTable(const std::vector<int32_t>& numbers) = 0;
  // The end of the block, after the count of positions that could not be
  // designed was shown.
  virtual void Summary() = 0;

 protected:
  DesignKindCode kind_ = KindNone;
  int32_t layout_ = 0, pageLength_ = 0, perSymbol_ = 0;
};

// The steps of a kind whose block ends on the distribution of its members'
// check ratios (the steel and the tube kinds): each member's band is counted
// as it is kept.
class RatioBandKindSteps : public KindSteps {
 public:
  void Summary() override {
    RatioDistributionPrint(distribution);
    ListingLineCount += 12;
  }

 protected:
  RatioBandCounts distribution{};
};

}  // namespace zelk::design
