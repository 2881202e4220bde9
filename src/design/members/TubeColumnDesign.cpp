#include "design/members/TubeColumnDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/DesignStresses.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "design/members/RcBeam.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeamListing.h"
#include "design/members/SteelMember.h"
#include "design/members/RcKindSummary.h"
#include "design/members/TubeColumnListing.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

double V(const std::string& text) { return vb::Val(text); }

double Factor(const std::string& text, double fallback) { return IsGiven(text) ? V(text) : fallback; }

// Working row `row` made ready for the tube's checks (again changes
// nothing): a pipe is given by its diameter and wall thickness (in B).
void TubeSectionPrepare(int32_t row) {
  DesignSectionRecord& section = WorkDesignSections.at(static_cast<std::size_t>(row));
  if (SteelShapeMeasured(section.ShapeX) == model::SectionShape::Pipe) section.ShapeXT1 = section.ShapeXT2 = section.ShapeXB;
  const double F = SteelPartStrength(section, SteelPart::Flange, 2, 1);
  section.CriticalSlenderness = CriticalSlendernessOf(F);
}

// Checks the positions of one member given in `designed`, each with its own
// section; `rows` are all its sections (the RC part's shear takes the bars of
// both ends).
void MemberPositionsCheck(DesignKindCode kind, const SectionRows& designed, model::FrameMemberRecord* member,
                          model::TrussRecord* truss, const SectionRows& rows, const PositionOffsetTable& offsets,
                          const ForceTable& forces, const ForceTable& moments, ForceTable& shears) {
  const double kx0 = V(DesignControl.SteelColumnBucklingX) > 0 ? V(DesignControl.SteelColumnBucklingX) : 1.0;
  const double ky0 = V(DesignControl.SteelColumnBucklingY) > 0 ? V(DesignControl.SteelColumnBucklingY) : 1.0;
  // Each direction buckles over its own length; a truss takes its own factors
  // as the steel design does. The filling buckles over the longer one.
  double lkX = 0, lkY = 0;
  std::array<double, 3> clearHeight{};
  if (member) {
    lkX = Factor(member->BracingX(), kx0) * member->DesignLengthX;
    lkY = Factor(member->BracingY(), ky0) * member->DesignLengthY;
    // Each direction between its own check points.
    for (int d = 1; d <= 2; ++d)
      clearHeight[static_cast<std::size_t>(d)] = ClearLength(model::CoordToMm * member->Length, offsets, d);
  } else {
    lkX = Factor(truss->BucklingX(), kx0) * truss->DesignLengthX;
    lkY = Factor(truss->BucklingY(), ky0) * truss->DesignLengthY;
    clearHeight = {0, model::CoordToMm * truss->MemberLength, model::CoordToMm * truss->MemberLength};
  }
  const double lk = std::max(lkX, lkY);
  const CheckControl control = ColumnCheckControl(DesignControl);
  // The sections the mechanism shear yields at the I and J ends: a truss is
  // one section from end to end.
  const SectionRows endRows = member ? rows : SectionRows{0, rows[1], 0, 0, 0, rows[1]};
  const std::string endsMissing = TubeYieldEndsMissingNote(control, {endRows[1] != 0, endRows[5] != 0});
  // The section state of each section the positions take, made once for
  // the member; each search sets its combination on it.
  std::map<int32_t, TubeSectionStateRecord> states;
  const auto stateOf = [&](int32_t row) -> TubeSectionStateRecord& {
    const auto [at, added] = states.try_emplace(row);
    if (added) {
      TubeSectionPrepare(row);
      TubeSectionDataSet(at->second, WorkDesignSections.at(static_cast<std::size_t>(row)), kind);
    }
    return at->second;
  };
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  // What each search starts from: the design shears before the searches
  // replace them, and the RC part's shear results as the position held them.
  const ForceTable entryShears = shears;
  const auto entrySlots = DesignPositionResults[2];
  // The sharing search at position p and combination c, its RC part's shear
  // results to `slot`; each end's axial force for the mechanism shear from
  // `endAxial`.
  const auto search = [&](std::size_t p, std::size_t c, const std::array<std::optional<double>, 2>& endAxial,
                          DesignPositionResult& slot) {
    const int32_t section = designed[p];
    TubeSectionStateRecord& state = stateOf(section);
    const DesignSectionRecord& s = WorkDesignSections.at(static_cast<std::size_t>(section));
    const int32_t term = TermOf(static_cast<int>(c));
    TubeCombinationSet(state, term, lk);
    const TubeSteelData steel = TubeSteelDataOf(s, term, lkX, lkY);
    TubeShearContext context = TubeShearContextOf(section, endRows, control);
    context.clearHeight = clearHeight;
    context.ownEnd = p == 1 ? 0 : p == 5 ? 1 : -1;
    context.endAxial = endAxial;
    // The RC part's shear-span factor is the member's, direction by direction.
    const int ci = static_cast<int>(c);
    context.memberM = {0, MemberLargest(moments, 1, ci) * toNmm, MemberLargest(moments, 2, ci) * toNmm};
    context.memberQ = {0, MemberLargest(forces, 2, ci) * toN, MemberLargest(forces, 1, ci) * toN};
    TubeSearchInput in;
    in.N = toN * forces[0][c][p];
    in.MX = std::fabs(moments[1][c][p]) * toNmm;
    in.MY = std::fabs(moments[2][c][p]) * toNmm;
    in.QX = std::fabs(forces[1][c][p]) * toN;
    in.QY = std::fabs(forces[2][c][p]) * toN;
    in.DQX = std::fabs(entryShears[1][c][p]) * toN;
    in.DQY = std::fabs(entryShears[2][c][p]) * toN;
    return TubeSharingSearch(state, kind, term, static_cast<int32_t>(c), in, steel, context, slot);
  };
  // The mechanism shear of a short-term combination is the member's: both
  // ends yield, each with the RC part's axial share the search at that end
  // keeps. The search at one end takes the other end's share as last found,
  // until neither changes; the checks below then take both.
  std::array<std::array<std::optional<double>, 2>, 8> endAxial{};
  for (std::size_t c = 1; c <= 7; ++c) {
    if (kind == KindFilledTube || !CombinationFormed(static_cast<int>(c)) || TermOf(static_cast<int>(c)) != 2) continue;
    std::array<std::optional<double>, 2>& axial = endAxial[c];
    for (int round = 0; round < 10; ++round) {
      bool changed = false;
      for (std::size_t k = 0; k < 2; ++k) {
        const std::size_t p = k == 0 ? 1 : 5;
        if (designed[p] == 0) continue;
        DesignPositionResult slot = entrySlots[c][p];
        const double found = search(p, c, axial, slot).rcYieldN;
        if (!axial[k] || *axial[k] != found) changed = true;
        axial[k] = found;
      }
      if (!changed) break;
    }
  }
  TubeShareTables& t = TubeShares;
  for (std::size_t p = 1; p <= 5; ++p) {
    const int32_t section = designed[p];
    if (section == 0) continue;
    double hoopArea = 0, hoopOuter = 0, hoopPerimeter = 0;
    {
      const DesignSectionRecord& s = WorkDesignSections.at(static_cast<std::size_t>(section));
      BarDataGet(s.ShearBarGrade, s.ShearBarDiameter, hoopArea, hoopOuter, hoopPerimeter);
    }
    for (std::size_t c = 1; c <= (p == 3 ? 1u : 7u); ++c) {
      if (!CombinationFormed(static_cast<int>(c))) continue;
      const int32_t term = TermOf(static_cast<int>(c));
      const TubeSearchResult r = search(p, c, endAxial[c], DesignPositionResults[2][c][p]);
      const DesignSectionRecord& s = WorkDesignSections.at(static_cast<std::size_t>(section));
      const double hoopAllowable = BarAllowableStressGet(s.ShearBarGrade, s.ShearBarDiameter, 2, 2);
      if (term != 0) {
        DesignPositionResult& r1 = DesignPositionResults[1][c][p];
        r1.ResultValue1 = r.fc;
        r1.ResultValue2 = r.fcShort;
        r1.ShearCheckRatio = r.RS;
        r1.BendingCheckRatio = r.RM;
        DesignPositionResults[2][c][p].ShearCheckRatio = r.RcShear;
        if (kind != KindFilledTube && term == 2) shears[2][c][p] = r.designShear;
        // A tube whose check needs a section value it is not given (a
        // modulus under bending, a shear area, a radius of gyration under
        // compression) is not checked, whatever its share.
        if (r.RM == RatioNotANumber || r.RS == RatioNotANumber) PositionNotCheckedMark(r1, SteelUnformableNote);
        // The short-term shear of the encasing RC is one of its hoops, in
        // the direction the search took: without them it is not checked.
        const auto hoopsGiven = [&](int32_t legs) {
          return StirrupsGiven(s, control, legs, hoopArea, hoopAllowable);
        };
        if (kind != KindFilledTube && term == 2 && !(hoopsGiven(s.ShearBarCountX) && hoopsGiven(s.ShearBarCountY))) {
          PositionNotCheckedMark(r1, QuantityMissingNote(ShearBarsMissing, control));
          DesignPositionResults[2][c][p].ShearCheckRatio = RatioNotANumber;
        }
        // Nor without a section at an end whose yield moment the method takes.
        if (kind != KindFilledTube && term == 2 && !endsMissing.empty()) {
          PositionNoteAdd(r1, endsMissing);
          DesignPositionResults[2][c][p].ShearCheckRatio = RatioNotANumber;
        }
        if (member) {
          member->MemberAngleRatio = 0;
          member->SteelCheckLength = r.governingLength;
        } else {
          truss->SteelCheckLength = r.governingLength;
        }
      }
      t.RcForces[0][c][p] = r.rcN / toN;
      t.RcForces[1][c][p] = r.rcQX / toN;
      t.RcForces[2][c][p] = r.rcQY / toN;
      t.RcMoments[1][c][p] = r.rcMX / toNmm;
      t.RcMoments[2][c][p] = r.rcMY / toNmm;
      t.FillForces[0][c][p] = r.fillN / toN;
      t.FillMoments[1][c][p] = r.fillMX / toNmm;
      t.FillMoments[2][c][p] = r.fillMY / toNmm;
      t.SteelForces[0][c][p] = r.steelN / toN;
      t.SteelForces[1][c][p] = r.steelQX / toN;
      t.SteelForces[2][c][p] = r.steelQY / toN;
      t.SteelMoments[1][c][p] = r.steelMX / toNmm;
      t.SteelMoments[2][c][p] = r.steelMY / toNmm;
    }
  }
}

// The tube kinds' steps.
class TubeSteps final : public RatioBandKindSteps {
 public:
  void Header() override {
    TubeListingHeader(kind_, pageLength_, ListingLineCount, layout_);
    TubePageHeading(kind_, ListingLineCount, 0);
    TubeShares = TubeShareTables{};
  }
  void Headings() override { TubePageHeading(kind_, ListingLineCount, pageLength_); }
  void SectionStart(int32_t row) override { TubeSectionPrepare(row); }
  // A position on a section without what its check needs is not checked
  // and shows no shares.
  void Design(const MemberInHand& m, int32_t, const SectionRows& rows, const SectionRows& designed,
              const PositionOffsetTable& offsets, ForceTable& forces, ForceTable& moments, ForceTable& shears,
              std::vector<int32_t>&) override {
    TubeShares = TubeShareTables{};
    MemberPositionsCheck(kind_, designed, m.member, m.truss, rows, offsets, forces, moments, shears);
  }
  void Keep(const MemberInHand&, int32_t j, int32_t number, int32_t row, const SectionRows& rows,
            const ForceTable& forces, const ForceTable& moments, const ForceTable& shears,
            RankingList& ranking) override {
    TubeMemberResultStore(j, number, forces, moments, shears, perSymbol_, ranking, distribution, row, rows);
  }
  void Rows(int32_t listed, const ForceTable& forces, const ForceTable& moments, const ForceTable&,
            const PositionOffsetTable& offsets, const SectionRows& rows) override {
    TubeListingRows(kind_, layout_, listed, pageLength_, ListingLineCount, forces, moments, TubeShares, offsets,
                    rows);
  }
  void ShortTable(const std::vector<int32_t>& numbers) override {
    TubeShortTableWrite(kind_, numbers, pageLength_, ListingLineCount);
  }
};

}  // namespace

void TubeMemberResultStore(int32_t j, int32_t number, const ForceTable& endForces, const ForceTable& endMoments,
                           const ForceTable& designShears, int32_t membersPerSymbol, RankingList& ranking,
                           RatioBandCounts& distribution, int32_t sectionRow,
                           const std::array<int32_t, 6>& positionRows) {
  const bool truss = j > model::ModelHeader.FrameMemberCount;
  const int32_t absolute = std::abs(number);
  const int32_t row = truss ? model::TrussIndexByNumber.at(static_cast<std::size_t>(absolute))
                            : model::MemberIndexByNumber.at(static_cast<std::size_t>(absolute));
  double maxM = 0, maxQ = 0, maxPw = 0;
  for (std::size_t s = 0; s <= 2; ++s)
    for (std::size_t c = 1; c <= 7; ++c)
      for (std::size_t p = 1; p <= 5; ++p) {
        if (positionRows[p] != sectionRow) continue;
        const DesignPositionResult& r = DesignPositionResults[s][c][p];
        maxM = std::max(maxM, RatioValue(r.BendingCheckRatio));
        maxQ = std::max(maxQ, RatioValue(r.ShearCheckRatio));
        maxPw = std::max(maxPw, RatioValue(r.ResultValue11));
      }
  int32_t rank = 0;
  RatioRankUpdate(row, maxM, maxQ, rank);
  ++distribution[static_cast<std::size_t>(std::clamp(rank, 0, 10))];
  // The record's maxima are raised only: a member checked with sections of
  // other kinds or types keeps their larger ratios for the plot.
  MemberRatioMaxStore(j, row, sectionRow, positionRows);
  if (!truss) {
    model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(row));
    if (maxPw > m.MemberPwMax) m.MemberPwMax = maxPw;
  }
  const double G = std::max(maxQ, maxM);
  if (!(G > 0)) return;
  RankingPlace(ranking, membersPerSymbol, truss ? -absolute : absolute, G, endForces, endMoments, designShears,
               RankingTie::BehindEqual);
}

std::unique_ptr<KindSteps> TubeKindSteps(DesignKindCode kind) {
  if (!IsTubeKind(kind)) return nullptr;
  return std::make_unique<TubeSteps>();
}

}  // namespace zelk::design
