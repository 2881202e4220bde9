#include "design/members/RcSrcMemberDesign.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "design/CheckRatios.h"
#include "design/SectionReading.h"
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

// What differs between the RC and SRC kinds of beams and columns.
struct RcKind {
  void (*header)(int32_t pageLength, int32_t& lineCount, int32_t layout);
  void (*headings)(int32_t& lineCount, int32_t pageLength);
  void (*rows)(int32_t layout, int32_t memberNo, int32_t pageLength, int32_t& lineCount, const ForceTable&,
               const ForceTable&, const ForceTable&, const PositionOffsetTable&, const std::array<int32_t, 6>&);
  // Designs the member in hand (bending, then shear) at the positions of
  // `designed` (`rows` less the sections that give nothing to design with).
  // The mechanism shear yields both ends of `designed`: an end whose section
  // gives nothing has no yield moment to add, as one without a section.
  void (*design)(int32_t row, const SectionRows& rows, const SectionRows& designed, const PositionOffsetTable& offsets,
                 ForceTable& forces, ForceTable& moments, ForceTable& shears, std::vector<int32_t>& angleRows);
  KeptBars (*keep)(const KeptMember&, const KeptForceTables&, const KeptRanking&);
};

// Every position of `designed` with every combination formed there (the
// centre long-term only), as step(p, c).
template <typename Step>
void EachDesignedCombination(const SectionRows& designed, Step step) {
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int c = 1; c <= (p == 3 ? 1 : 7); ++c)
      if (CombinationFormed(c)) step(p, c);
  }
}

// The axial forces of a column's ends at combination c: the long-term force
// and the combination's own change of it, which differs from one sway to
// the other.
std::array<ColumnEndAxial, 2> EndAxialForces(const ForceTable& forces, int c) {
  std::array<ColumnEndAxial, 2> ends{};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t end = k == 0 ? 1 : 5;
    const double NL = std::fabs(forces[0][CombinationL][end]);
    ends[k] = {NL, std::fabs(forces[0][static_cast<std::size_t>(c)][end] - NL)};
  }
  return ends;
}

// The working design section of row `row`.
const DesignSectionRecord& WorkSection(int32_t row) { return WorkDesignSections.at(static_cast<std::size_t>(row)); }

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
      if (p == 1 && c == CombinationL && IsGiven(MemberAngleLimit)) {
        DeflectionAngleStep(row);
        angleRows.push_back(row);
      }
    }
  }
}

void BeamMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                      const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments, ForceTable& shears,
                      std::vector<int32_t>& angleRows) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  const CheckControl control = BeamCheckControl(DesignControl);
  BeamBendingLoop(row, designed, angleRows, [&](int32_t section, int32_t term, int c, std::size_t p) {
    const std::size_t cc = static_cast<std::size_t>(c);
    RcBeamBendingDesign(WorkSection(section), control, term, c,
                        static_cast<int32_t>(p), moments[1][cc][p], DesignPositionResults[1][cc][p]);
  });
  // The bending of every combination is done: the member yields with the
  // bars it is now given at each end.
  const MemberSpan span = MemberSpanAt(designed, 1, ClearLength(model::CoordToMm * member.Length, offsets, 1));
  EachDesignedCombination(designed, [&](std::size_t p, int c) {
    const std::size_t cc = static_cast<std::size_t>(c);
    // The shear-span factor is the member's, of its largest moment and shear.
    const BeamShearForces used = RcBeamShearDesign(
        WorkSection(rows[p]), control, {TermOf(c), c}, span,
        {MemberLargest(moments, 1, c), MemberLargest(forces, 2, c), shears[2][cc][p], forces[2][1][p]},
        DesignPositionResults[1][cc][p]);
    if (c != CombinationL) shears[2][cc][p] = used.QD;
  });
}

void ColumnMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                        const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments,
                        ForceTable& shears, std::vector<int32_t>&) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  const CheckControl control = ColumnCheckControl(DesignControl);
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      const std::size_t mc = d == 1 ? 1 : 2;
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        if (!CombinationFormed(c)) continue;
        const std::size_t cc = static_cast<std::size_t>(c);
        RcColumnBendingDesign(WorkSection(rows[p]), control, {TermOf(c), c, d}, forces[0][cc][p],
                              std::fabs(moments[mc][cc][p]), DesignPositionResults[static_cast<std::size_t>(d)][cc][p]);
      }
    }
  }
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      const int mc = d == 1 ? 1 : 2, sc = d == 1 ? 2 : 1;
      // Each direction between its own check points, the member yielding
      // with the bars its bending of every combination gave each end.
      const MemberSpan span =
          MemberSpanAt(designed, static_cast<std::size_t>(d), ClearLength(model::CoordToMm * member.Length, offsets, d));
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        if (!CombinationFormed(c)) continue;
        const std::size_t cc = static_cast<std::size_t>(c);
        const double QDE = c != CombinationL ? shears[static_cast<std::size_t>(sc)][cc][p] : 0;
        ColumnShearForces shear{EndAxialForces(forces, c), std::fabs(moments[static_cast<std::size_t>(mc)][cc][p]),
                                std::fabs(forces[static_cast<std::size_t>(sc)][cc][p]), QDE};
        shear.memberM = MemberLargest(moments, mc, c);
        shear.memberQ = MemberLargest(forces, sc, c);
        const std::size_t dd = static_cast<std::size_t>(d);
        const double QD = RcColumnShearDesign(WorkSection(rows[p]), control, {TermOf(c), c, d}, span, shear,
                                              DesignPositionResults[dd][cc][p]);
        if (c != CombinationL) shears[static_cast<std::size_t>(sc)][cc][p] = QD;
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
  SrcBeamStressShare(PositionSectionsAt(designed), forces, moments, shares, DesignPositionResults[1]);
  const CheckControl control = BeamCheckControl(DesignControl);
  BeamBendingLoop(row, designed, angleRows, [&](int32_t section, int32_t term, int c, std::size_t p) {
    const std::size_t cc = static_cast<std::size_t>(c);
    SrcBeamBendingDesign(WorkSection(section), control, term, c,
                         static_cast<int32_t>(p), shares.RcMomentShare[1][cc][p], DesignPositionResults[1][cc][p]);
    // The position's ratio is its governing share's: the steel's where the
    // RC part has little or nothing to carry.
    if (control.checkGiven && term != 0) {
      double& ratio = DesignPositionResults[1][static_cast<std::size_t>(c)][p].BendingCheckRatio;
      ratio = std::max(ratio, shares.SteelMomentRatio[1][static_cast<std::size_t>(c)][p]);
    }
  });
  // The RC part's bending of every combination is done: the member yields
  // with the bars it is now given at each end.
  const MemberSpan span = MemberSpanAt(designed, 1, ClearLength(model::CoordToMm * member.Length, offsets, 1));
  // The RC part's shear-span factor is the member's, of the largest moment
  // and shear its share carries in the combination.
  const ForceTable& rcMoments = shares.RcMomentShare;
  std::array<double, 8> largestMr{}, largestQr{};
  for (int c = 1; c <= 7; ++c) {
    largestMr[static_cast<std::size_t>(c)] = MemberLargest(rcMoments, 1, c);
    largestQr[static_cast<std::size_t>(c)] = MemberLargest(shares.RcShearShare, 2, c);
  }
  EachDesignedCombination(designed, [&](std::size_t p, int c) {
    const std::size_t cc = static_cast<std::size_t>(c);
    // The RC part's shares of the amplified and of the long-term shear are
    // split as the combination's shear is: the steel its fraction of the
    // moment, held to its web's allowable (the long-term one for the
    // long-term shear), the RC part all the rest, so no part of a design
    // shear is left unchecked.
    const double steel = shares.SteelShearFraction[2][cc][p];
    const SrcShearSplit amplified = SrcShearShareSplit(steel, shears[2][cc][p], shares.SteelAllowableShear[2][cc][p]);
    const double Qn = amplified.rc;
    const double QL = SrcShearShareSplit(steel, forces[2][1][p], shares.SteelAllowableShear[2][1][p]).rc;
    shares.RcShearShare[2][cc][p] = SrcBeamShearDesign(
        WorkSection(rows[p]), control, {TermOf(c), c}, span,
        {largestMr[cc], largestQr[cc], Qn, shares.RcShearShare[2][1][p], QL}, DesignPositionResults[1][cc][p]);
    // The position's shear ratio is its governing share's, as its bending
    // ratio: the steel's (of the combination's or the amplified shear,
    // whichever it carries more of) where it carries the larger part of its
    // allowable.
    if (control.checkGiven && TermOf(c) != 0) {
      const double sQa = shares.SteelAllowableShear[2][cc][p];
      double& ratio = DesignPositionResults[1][cc][p].ShearCheckRatio;
      ratio = std::max(ratio, shares.SteelShearRatio[2][cc][p]);
      if (sQa > 0) ratio = std::max(ratio, amplified.steel / sQa);
    }
  });
}

// The SRC column in hand: at every position, direction and combination the
// split of its forces between the steel and the RC part with the RC part's
// bars, then the RC part's stirrups for its share of the shear.
void SrcColumnMemberDesign(int32_t row, const SectionRows& rows, const SectionRows& designed,
                           const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments,
                           ForceTable& shears, std::vector<int32_t>&) {
  const model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
  const CheckControl control = ColumnCheckControl(DesignControl);
  SrcShareTables& shares = SrcShares;
  shares = {};
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      const std::size_t slot = static_cast<std::size_t>(d), shearSlot = d == 1 ? 2 : 1;
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        const int32_t term = TermOf(c);
        if (term == 0 || !CombinationFormed(c)) continue;  // the horizontal part alone is only listed
        const std::size_t cc = static_cast<std::size_t>(c);
        const SrcColumnShares split = SrcColumnBendingDesign(
            WorkSection(rows[p]), control, {term, c, d},
            {forces[0][cc][p], std::fabs(moments[slot][cc][p]), std::fabs(forces[shearSlot][cc][p]),
             std::fabs(shears[shearSlot][cc][p])},
            DesignPositionResults[slot][cc][p]);
        shares.SteelAxialShare[slot][cc][p] = split.AFs;
        shares.SteelMomentShare[slot][cc][p] = split.BMs;
        shares.RcAxialShare[slot][cc][p] = split.AFr;
        shares.RcMomentShare[slot][cc][p] = split.BMr;
        shares.SteelShearShare[shearSlot][cc][p] = split.Qs;
        shares.SteelShearRatio[shearSlot][cc][p] = split.steelShearRatio;
        shares.RcShearShare[shearSlot][cc][p] = split.QDr;
      }
    }
  }
  for (std::size_t p = 1; p <= 5; ++p) {
    if (designed[p] == 0) continue;
    for (int d = 1; d <= 2; ++d) {
      const std::size_t slot = static_cast<std::size_t>(d), shearSlot = d == 1 ? 2 : 1;
      const MemberSpan span = MemberSpanAt(designed, slot, ClearLength(model::CoordToMm * member.Length, offsets, d));
      for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
        if (!CombinationFormed(c)) continue;
        const std::size_t cc = static_cast<std::size_t>(c);
        ColumnShearForces shear{EndAxialForces(forces, c), std::fabs(shares.RcMomentShare[slot][cc][p]),
                                std::fabs(shares.RcShearShare[shearSlot][cc][p])};
        // The RC part's shear-span factor is the member's, of its shares.
        shear.memberM = MemberLargest(shares.RcMomentShare, d, c);
        shear.memberQ = MemberLargest(shares.RcShearShare, static_cast<int>(shearSlot), c);
        SrcColumnShearDesign(WorkSection(rows[p]), control, {TermOf(c), c, d}, span, shear, DesignPositionResults[slot][cc][p]);
        // The position's shear ratio is its governing share's, as the SRC
        // beam's: the steel's where it carries the larger part of its allowable.
        if (control.checkGiven && TermOf(c) != 0) {
          double& ratio = DesignPositionResults[slot][cc][p].ShearCheckRatio;
          ratio = std::max(ratio, shares.SteelShearRatio[shearSlot][cc][p]);
        }
      }
    }
  }
}

// A kind's steps: its RcKind, and the members whose bending or shear ratio is
// above 1 or not checked, for the NG counts.
class RcSrcSteps final : public KindSteps {
 public:
  explicit RcSrcSteps(const RcKind& kind) : kind(kind) {}
  // The bar-count distribution is the run's of this kind only, whether the
  // run ends or stops.
  ~RcSrcSteps() override { BarCountDistribution.clear(); }

  void Header() override {
    kind.header(pageLength_, ListingLineCount, layout_);
    // Beams start their members under the headings at once; columns on a new page.
    kind.headings(ListingLineCount, Beams() ? 0 : pageLength_);
  }
  void Headings() override { kind.headings(ListingLineCount, pageLength_); }
  void Design(const MemberInHand& m, int32_t, const SectionRows& rows, const SectionRows& designed,
              const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments, ForceTable& shears,
              std::vector<int32_t>& angleRows) override {
    kind.design(m.row, rows, designed, offsets, forces, moments, shears, angleRows);
  }
  void Keep(const MemberInHand& m, int32_t, int32_t number, int32_t row, const SectionRows& rows,
            const ForceTable& forces, const ForceTable& moments, const ForceTable& shears,
            RankingList& ranking) override {
    const KeptBars maxBars = kind.keep({number, m.row, row, rows}, {forces, moments, shears}, {ranking, perSymbol_});
    // A check not made can never pass: it counts with those above 1.
    if (m.member->CheckRatios.Max.M.AboveOrNotChecked(1.0)) bendingNg.insert(m.row);
    if (m.member->CheckRatios.Max.Q.AboveOrNotChecked(1.0)) shearNg.insert(m.row);
    // Design mode forms no ratios and counts none: a position it could not
    // design still reaches the check-ratio file, never as the 0 of a pass.
    if (DesignControl.DesignMethod != 1) MemberRatioMaxStore(1, m.row, row, rows, true);
    BarCountAdd(row, maxBars.x, maxBars.y);
  }
  void Rows(int32_t listed, const ForceTable& forces, const ForceTable& moments, const ForceTable& shears,
            const PositionOffsetTable& offsets, const SectionRows& rows) override {
    kind.rows(layout_, listed, pageLength_, ListingLineCount, forces, moments, shears, offsets, rows);
  }
  void ShortTable(const std::vector<int32_t>& numbers) override {
    std::vector<int32_t> memberRows;
    for (int32_t number : numbers)
      memberRows.push_back(model::MemberIndexByNumber.at(static_cast<std::size_t>(number)));
    RcShortListWrite(memberRows, pageLength_, ListingLineCount);
  }
  void Summary() override {
    vb::PrintLine(1);
    vb::PrintLine(1);
    ListingLineCount += 2;
    RcNgCountsWrite(static_cast<int32_t>(bendingNg.size()), static_cast<int32_t>(shearNg.size()), ListingLineCount,
                    !Beams());
    // The run's closing summary repeats them: the block's lines on the
    // window give way to it.
    if (DesignControl.DesignMethod == 1)
      KindNgCountsKeep(kind_, static_cast<int32_t>(bendingNg.size()), static_cast<int32_t>(shearNg.size()));
    RcBarDistributionWrite(kind_, ListingLineCount);
  }

 private:
  bool Beams() const { return IsConcreteBeamKind(kind_); }

  const RcKind& kind;
  std::set<int32_t> bendingNg, shearNg;
};

}  // namespace

EndBars EndBarsDesigned(const DesignPositionResultTable& results, std::size_t slot, std::size_t end) {
  EndBars bars;
  for (std::size_t c = 1; c <= 7; ++c) {
    const DesignPositionResult& r = results.at(slot).at(c).at(end);
    bars.count1 = std::max(bars.count1, r.ResultCount1);
    bars.count2 = std::max(bars.count2, r.ResultCount2);
  }
  return bars;
}

MemberSpan MemberSpanAt(const SectionRows& rows, std::size_t slot, double clearLength) {
  MemberSpan span;
  span.clearLength = clearLength;
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t end = k == 0 ? 1 : 5;
    if (rows[end] == 0) continue;
    span.ends[k] = {&WorkDesignSections.at(static_cast<std::size_t>(rows[end])),
                    EndBarsDesigned(DesignPositionResults, slot, end)};
  }
  return span;
}

PositionSections PositionSectionsAt(const SectionRows& rows) {
  PositionSections sections{};
  for (std::size_t p = 1; p <= 5; ++p)
    if (rows[p] != 0) sections[p] = &WorkSection(rows[p]);
  return sections;
}

std::unique_ptr<KindSteps> RcSrcKindSteps(DesignKindCode kind) {
  static const RcKind rcBeams{RcBeamListingHeader, RcBeamColumnHeadings, RcBeamListingRows, BeamMemberDesign,
                              RcBeamMaximaKeep};
  static const RcKind rcColumns{RcColumnListingHeader, RcColumnPageHeading, RcColumnListingRows,
                                ColumnMemberDesign, RcColumnMaximaKeep};
  static const RcKind srcBeams{SrcBeamListingHeader, SrcBeamPageHeading, SrcBeamListingRows, SrcBeamMemberDesign,
                               RcBeamMaximaKeep};
  static const RcKind srcColumns{SrcColumnListingHeader, SrcColumnPageHeading, SrcColumnListingRows,
                                 SrcColumnMemberDesign, RcColumnMaximaKeep};
  switch (kind) {
    case KindRcBeam: return std::make_unique<RcSrcSteps>(rcBeams);
    case KindRcColumn: return std::make_unique<RcSrcSteps>(rcColumns);
    case KindSrcBeam: return std::make_unique<RcSrcSteps>(srcBeams);
    case KindSrcColumn: return std::make_unique<RcSrcSteps>(srcColumns);
    default: return nullptr;
  }
}

}  // namespace zelk::design
