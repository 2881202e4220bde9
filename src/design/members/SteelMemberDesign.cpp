#include "design/members/SteelMemberDesign.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignedMembers.h"
#include "design/members/ForceResidue.h"
#include "design/members/RcBeam.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcKindSummary.h"
#include "design/members/SteelListing.h"
#include "design/members/SteelMember.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

double V(const std::string& text) { return vb::Val(text); }

// What the section of a check carries, against which a force the analysis
// leaves as round-off is none: its whole area at its strength F (N), and
// that force over the section's largest size (N mm), which no modulus
// exceeds, so that a member flagged as a tension member (no moduli) has one
// too.
struct SteelCapacity {
  double force = 0, moment = 0;
};
SteelCapacity SteelCapacityOf(const DesignSectionRecord& s) {
  const double A = std::max(V(s.DirectA), 0.0);
  const double size = std::max({V(s.ShapeXH), V(s.ShapeXB), std::sqrt(A)});
  const double force = A * SteelPartStrength(s, SteelPart::Flange, 2, 1);
  return {force, force * size};
}

// End moments of component k about one axis for the moment-gradient factor:
// the larger end first, and the centre.
void EndMoments(const ForceTable& moments, std::size_t k, std::size_t c, double toNmm, double capacity, double& M1,
                double& M2, double& Mc) {
  M1 = ForceOrZero(moments[k][c][1] * toNmm, capacity);
  M2 = ForceOrZero(moments[k][c][5] * toNmm, capacity);
  if (std::fabs(M1) < std::fabs(M2)) std::swap(M1, M2);
  Mc = ForceOrZero(moments[k][c][3] * toNmm, capacity);
}

// The forces of combination c at position p, in N and N mm, each a force of
// round-off against section `s` taken as none.
SteelForces ForcesAt(const ForceTable& forces, const ForceTable& moments, std::size_t c, std::size_t p,
                     const DesignSectionRecord& s) {
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  const SteelCapacity carried = SteelCapacityOf(s);
  SteelForces f{.N = ForceOrZero(forces[0][c][p] * toN, carried.force),
                .BMX = ForceOrZero(moments[1][c][p] * toNmm, carried.moment),
                .BMY = ForceOrZero(moments[2][c][p] * toNmm, carried.moment),
                .SFX = ForceOrZero(forces[1][c][p] * toN, carried.force),
                .SFY = ForceOrZero(forces[2][c][p] * toN, carried.force)};
  EndMoments(moments, 1, c, toNmm, carried.moment, f.MX1, f.MX2, f.MXc);
  EndMoments(moments, 2, c, toNmm, carried.moment, f.MY1, f.MY2, f.MYc);
  return f;
}

// The moments combination c's moment-gradient factors are formed from over
// the beam's braced length, about X and about Y, into `f` (whose end
// moments are those of the whole member). A moment is straight where what
// departs from it is a millionth of what the section carries: far below
// any load, above the digits the forces are read with.
void BracedGradientsSet(const SteelBeamLengths& lengths, const ForceTable& forces, const ForceTable& moments,
                        std::size_t c, const DesignSectionRecord& s, SteelForces& f) {
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  const SteelCapacity carried = SteelCapacityOf(s);
  const auto about = [&](std::size_t m, std::size_t q) {
    return BracedLengthGradient(lengths.lb, lengths.length, moments[m][c][1] * toNmm, moments[m][c][3] * toNmm,
                                moments[m][c][5] * toNmm, forces[q][c][1] * toN, forces[q][c][5] * toN,
                                1e-6 * carried.force, 1e-6 * carried.moment);
  };
  if (!(lengths.lb > 0 && lengths.lb < lengths.length)) return;
  // A moment about X goes with the shear along Y (component 2), one about
  // Y with the shear along X (component 1).
  const GradientMoments x = about(1, 2), y = about(2, 1);
  f.MX1 = x.M1, f.MX2 = x.M2, f.MXc = x.Mc;
  f.MY1 = y.M1, f.MY2 = y.M2, f.MYc = y.Mc;
}

// The results of one check into its slot-1 element.
void CheckStore(DesignPositionResult& out, double fb, double RM, double RS, double C, bool unformable,
                const std::string& note = SteelUnformableNote) {
  out.ResultValue3 = fb;
  out.ShearCheckRatio = RS;
  out.BendingCheckRatio = RM;
  out.ResultValue15 = C;
  if (unformable) {
    out.ResultFlag = 1;
    out.ResultNote = note;
  }
}

void ColumnChecks(const MemberInHand& m, const SectionRows& rows, const DesignControlRecord& conditions,
                  const ForceTable& forces, const ForceTable& moments) {
  const double kx0 = V(conditions.SteelColumnBucklingX) > 0 ? V(conditions.SteelColumnBucklingX) : 1.0;
  const double ky0 = V(conditions.SteelColumnBucklingY) > 0 ? V(conditions.SteelColumnBucklingY) : 1.0;
  // A check of a horizontal load alone computes no allowables: its record
  // shows those of the check before.
  SteelColumnResult last;
  for (std::size_t p = 1; p <= 5; ++p) {
    const int32_t r = rows[p];
    if (r == 0) continue;
    const DesignSectionRecord& s = WorkDesignSections.at(static_cast<std::size_t>(r));
    for (std::size_t c = 1; c <= (p == 3 ? 1u : 7u); ++c) {
      if (!CombinationFormed(static_cast<int>(c))) continue;
      const int32_t term = TermOf(static_cast<int>(c));
      const SteelColumnAllowables allowables{.Fa = SteelPartStrength(s, SteelPart::Flange, 1, 1),
                                             .F = SteelPartStrength(s, SteelPart::Flange, 2, 1),
                                             .fw = SteelPartStrength(s, SteelPart::Web, term, 2)};
      const bool tension = s.TensionMember == 1;
      SteelColumnLengths lengths;
      if (m.member) {
        lengths.L = model::CoordToMm * m.member->Length;
        const double kx = IsGiven(V(m.member->BracingX())) ? V(m.member->BracingX()) : kx0;
        const double ky = IsGiven(V(m.member->BracingY())) ? V(m.member->BracingY()) : ky0;
        lengths.lkx = kx * m.member->DesignLengthX;
        lengths.lky = ky * m.member->DesignLengthY;
      } else {
        lengths.L = model::CoordToMm * m.truss->MemberLength;
        const double kx = IsGiven(V(m.truss->BucklingX())) ? V(m.truss->BucklingX()) : kx0;
        const double ky = IsGiven(V(m.truss->BucklingY())) ? V(m.truss->BucklingY()) : ky0;
        lengths.lkx = kx * m.truss->DesignLengthX;
        lengths.lky = ky * m.truss->DesignLengthY;
      }
      const SteelForces f = ForcesAt(forces, moments, c, p, s);
      SteelColumnResult result =
          SteelColumnCheck(m.member ? SteelColumnOf::FrameMember : SteelColumnOf::Truss, term,
                           SteelSectionOf(s, TensionHolesOf(s.MemberKind, conditions), tension), allowables,
                           lengths, f, last);
      last = result;
      double &RM = result.RM, &RS = result.RS;
      bool& unformable = result.unformable;
      // A brace the analysis took as tension-only leaves its compression to
      // its partner brace, so its ratios read 0. Any other member under the
      // flag (a frame member, a brace the analysis took as an ordinary
      // member) has no section values for the compression or bending it
      // truly carries: not checked.
      std::string note = result.note.empty() ? SteelUnformableNote : result.note;
      const bool leftToPartner = m.truss && m.truss->TensionOnly == 1;
      if (tension && f.N > 0 && leftToPartner) {
        RM = RS = 0;
        unformable = false;
      } else if (tension && (f.N > 0 || f.BMX != 0 || f.BMY != 0)) {
        RM = RS = RatioNotANumber;
        unformable = true;
        note = TensionFlagNotCheckedNote;
      }
      if (m.member) {
        m.member->MemberAngleRatio = 0;
        m.member->SteelCheckLength = result.lk;
      } else {
        m.truss->SteelCheckLength = result.lk;
      }
      DesignPositionResult& out = DesignPositionResults[1][c][p];
      out.ResultValue1 = result.fc;
      out.ResultValue2 = result.fcS;
      out.ResultValue4 = result.fby;
      CheckStore(out, result.fbx, RM, RS, result.C, unformable, note);
    }
  }
}

void BeamChecks(const MemberInHand& m, const SectionRows& rows, const DesignControlRecord& conditions,
                const ForceTable& forces, const ForceTable& moments, std::vector<int32_t>& angleRows) {
  const SteelBeamLengths lengths =
      m.member ? SteelBeamLengthsOf(*m.member, CommonBracingOf(conditions)) : SteelBeamLengths{};
  for (std::size_t p = 1; p <= 5; ++p) {
    const int32_t r = rows[p];
    if (r == 0) continue;
    const DesignSectionRecord& s = WorkDesignSections.at(static_cast<std::size_t>(r));
    for (std::size_t c = 1; c <= (p == 3 ? 1u : 7u); ++c) {
      if (!CombinationFormed(static_cast<int>(c))) continue;
      DesignPositionResult& out = DesignPositionResults[1][c][p];
      out.ResultValue1 = out.ResultValue2 = out.ResultValue4 = 0;
      if (!m.member) {
        // A truss carries no bending as a beam: it gets no ratios, and its
        // record reads as a check that could not be made (the flag).
        out.ResultValue3 = out.ResultValue15 = 0;
        out.ShearCheckRatio = out.BendingCheckRatio = 0;
        out.ResultFlag = 1;
        out.ResultNote = TrussAsBeamNote;
        continue;
      }
      const int32_t term = TermOf(static_cast<int>(c));
      const SteelBeamAllowables allowables{.ft = SteelPartStrength(s, SteelPart::Flange, term, 1),
                                           .fs = SteelPartStrength(s, SteelPart::Web, term, 2),
                                           .F = SteelPartStrength(s, SteelPart::Flange, 2, 1)};
      SteelForces f = ForcesAt(forces, moments, c, p, s);
      BracedGradientsSet(lengths, forces, moments, c, s, f);
      SteelBeamResult result = SteelBeamCheck(term, SteelSectionOf(s, TensionHolesOf(s.MemberKind, conditions)), allowables, lengths, f);
      // Braced at points the member does not say, it has no braced length
      // to check against.
      if (lengths.spacingMissing && term != 0) {
        result.RM = result.RS = RatioNotANumber;
        result.unformable = true;
        result.note = BracingSpacingMissingNote;
      }
      if (IsGiven(MemberAngleLimit) && p == 1 && c == CombinationL) {
        DeflectionAngleStep(m.row);
        angleRows.push_back(m.row);
      }
      m.member->SteelCheckLength = result.lb;
      out.ResultValue4 = result.fby;
      CheckStore(out, result.fb, result.RM, result.RS, result.C, result.unformable,
                 result.note.empty() ? SteelUnformableNote : result.note);
    }
  }
}

// The steel kinds' steps.
class SteelSteps final : public RatioBandKindSteps {
 public:
  void Header() override {
    SteelListingHeader(kind_, pageLength_, ListingLineCount, layout_);
    SteelColumnHeadings(kind_, ListingLineCount, ListingLineCount + 17 > pageLength_ ? pageLength_ : 0);
  }
  void Headings() override { SteelColumnHeadings(kind_, ListingLineCount, pageLength_); }
  void Design(const MemberInHand& m, int32_t number, const SectionRows&, const SectionRows& designed,
              const PositionOffsetTable&, ForceTable& forces, ForceTable& moments, ForceTable&,
              std::vector<int32_t>& angleRows) override {
    // The design conditions are read here, once a member; the checks take
    // what they need of them.
    const DesignControlRecord& conditions = DesignControl;
    if (kind_ == KindSteelColumn) {
      ColumnChecks(m, designed, conditions, forces, moments);
      return;
    }
    if (m.member && designed != SectionRows{}) {
      LateralBracing bracing = LateralBracing::Common;
      double spacing = 0, given = 0;
      if (!SteelBeamBracingGet(*m.member, CommonBracingOf(conditions), bracing, spacing, given)) {
        DesignProgressPrint("部材 " + std::to_string(number) + " の横補剛種別 " +
                            model::FormatRight(given, "0") + " は不正です。拘束なしとして検定します。");
      } else if (SteelBeamLengthsOf(*m.member, CommonBracingOf(conditions)).spacingMissing) {
        DesignProgressPrint("部材 " + std::to_string(number) + " の横補剛種別 3 に横補剛間隔がありません。" +
                            "この部材は検定しません。");
      }
    }
    BeamChecks(m, designed, conditions, forces, moments, angleRows);
  }
  void Keep(const MemberInHand& m, int32_t j, int32_t number, int32_t row, const SectionRows& rows,
            const ForceTable& forces, const ForceTable& moments, const ForceTable&, RankingList& ranking) override {
    SteelMemberResultRecord(j, number, forces, moments, perSymbol_, ranking, distribution, row, rows,
                            kind_ == KindSteelColumn || m.member != nullptr);
  }
  // A beam's rows show the member angle its record keeps (the angle is taken
  // with the long-term check of its I end).
  void Rows(int32_t listed, const ForceTable& forces, const ForceTable& moments, const ForceTable&,
            const PositionOffsetTable& offsets, const SectionRows& rows) override {
    double angle = 0;
    if (kind_ == KindSteelBeam && listed > 0) {
      const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(listed));
      angle = model::FrameMemberTable.at(static_cast<std::size_t>(row)).MemberAngleRatio;
    }
    SteelListingRows(kind_, layout_, listed, pageLength_, ListingLineCount, forces, moments, offsets, rows, angle);
  }
  void ShortTable(const std::vector<int32_t>& numbers) override {
    SteelShortTableWrite(numbers, pageLength_, ListingLineCount);
  }
};

}  // namespace

void SteelMemberResultRecord(int32_t j, int32_t number, const ForceTable& endForces, const ForceTable& endMoments,
                             int32_t membersPerSymbol, RankingList& ranking, RatioBandCounts& distribution,
                             int32_t sectionRow, const std::array<int32_t, 6>& positionRows, bool counted) {
  const bool truss = j > model::ModelHeader.FrameMemberCount;
  const int32_t absolute = std::abs(number);
  const int32_t row = truss ? model::TrussIndexByNumber.at(static_cast<std::size_t>(absolute))
                            : model::MemberIndexByNumber.at(static_cast<std::size_t>(absolute));
  int32_t rank = 0;
  double maxM = 0, maxQ = 0;
  for (std::size_t s = 0; s <= 2; ++s)
    for (std::size_t c = 1; c <= 7; ++c)
      for (std::size_t p = 1; p <= 5; ++p) {
        if (positionRows[p] != sectionRow) continue;
        const DesignPositionResult& r = DesignPositionResults[s][c][p];
        maxM = std::max(maxM, RatioValue(r.BendingCheckRatio));
        maxQ = std::max(maxQ, RatioValue(r.ShearCheckRatio));
        RatioRankUpdate(row, r.BendingCheckRatio, r.ShearCheckRatio, rank);
      }
  MemberRatioMaxStore(j, row, sectionRow, positionRows);
  if (counted) ++distribution[static_cast<std::size_t>(std::clamp(rank, 0, 10))];
  const double A = std::max(maxM, maxQ);
  if (!(A > 0)) return;
  static const ForceTable noShears{};
  RankingPlace(ranking, membersPerSymbol, truss ? -absolute : absolute, A, endForces, endMoments, noShears,
               RankingTie::BehindEqual);
}

std::unique_ptr<KindSteps> SteelKindSteps(DesignKindCode kind) {
  if (!IsSteelKind(kind)) return nullptr;
  return std::make_unique<SteelSteps>();
}

}  // namespace zelk::design
