#pragma once
// Steel-reinforced-concrete columns: at one check position, combination and
// bending direction the axial force and moment are split between the encased
// steel (within its allowable axial force and moment) and the RC part around
// it; of the splits tried, the one whose RC part needs the fewest bars is
// kept. The shear is split too. Each check takes its section, its check
// control and the result slot it writes; the run hands it those of the
// RC part in slot `direction` of DesignPositionResults.
#include <array>
#include <cstdint>

#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"

namespace zelk::design {

// Sharing points -11..11 (index + 11): steel axial force sN, steel moment
// sM, RC axial force rN, RC moment rM; points -4..4 are the splits searched,
// 11 the steel alone. Each point keeps sN + rN = N' and sM + rM = M'.
struct SrcSharingPoints {
  std::array<double, 23> sN{}, sM{}, rN{}, rM{};
  static constexpr std::size_t At(int i) { return static_cast<std::size_t>(i + 11); }
};

// The note of a position whose steel has no section values to share with.
inline constexpr const char* SrcColumnSteelMissingNote = "  鉄骨断面性能がないため算定できません";
// The steel's shear area of the direction, for the note of a position whose
// steel has a share of the shear but no area to carry it.
inline constexpr const char* SteelShearAreaMissing = "鉄骨のせん断断面積";
// The compression-flange area of the direction, for the note of a position
// whose steel (given by its values, no shape to derive it from) leaves it
// blank: the concrete's allowable cannot be reduced for it.
inline constexpr const char* FlangeAreaXMissing = "鉄骨の圧縮フランジ断面積 sacX";
inline constexpr const char* FlangeAreaYMissing = "鉄骨の圧縮フランジ断面積 sacY";

// sNa = F sA, sMa = Z F; the steel alone carries (N', M') when M' < sMa and
// |N'| is within what is left after bending: index 11, else 0.
void SrcSteelAloneCheck(double N, double M, double sA, double Z, double F, double& sNa, double& sMa,
                        SrcSharingPoints& points, int32_t& index);
// The same with the allowable of the axial force FA and of the moment FM
// apart (a steel whose flanges and web differ in strength): sNa = FA sA,
// sMa = Z FM.
void SrcSteelAloneCheck(double N, double M, double sA, double Z, double FA, double FM, double& sNa, double& sMa,
                        SrcSharingPoints& points, int32_t& index);

// The splits lo..hi (lo <= 0 <= hi) between the starting split (point 0,
// the steel up to its moment), the steel at its axial capacity or the whole
// compression (hi, compression only) and the RC part at its balanced axial
// force rNb (lo); the starting split is exchanged with point lo so that it is
// examined first.
void SrcAxialSharePoints(double N, double M, double sNa, double sMa, double rNb, SrcSharingPoints& points,
                         int32_t& lo, int32_t& hi);

// The forces of an SRC column's split, result units: the axial force N
// (compression positive), the moment M, the shear Q and the magnified design
// shear QD (magnitudes).
struct SrcColumnForces {
  double N = 0, M = 0, Q = 0, QD = 0;
};

// The split kept, result units: the steel's axial force AFs, moment BMs and
// shear Qs (its share of the combination's shear), the RC part's axial
// force AFr, moment BMr and design shear QDr (its share of the amplified
// shear), and the steel's shear ratio: the larger of its shares of the
// combination's and of the amplified shear over its web's allowable.
struct SrcColumnShares {
  double AFs = 0, BMs = 0, Qs = 0, AFr = 0, BMr = 0, QDr = 0;
  double steelShearRatio = 0;
};

// The design of the SRC column's section `section` at `at` for `forces`,
// by `control`, into `out`: the split, the RC part's bars and the shares
// kept. Term 0 does nothing (the shears
// come back as given, the rest 0). A failed RC design, or a steel without
// section values, is noted in the position's result with all six shares 0.
// Short-term every shear of the position (the combination's and the
// amplified one) is split as the SRC beam's is (SrcShearShareSplit): the
// steel takes its fraction of the moments the parts carry (the whole where
// the RC part carries none), held to its web's allowable, and the RC part
// all the rest; the member's allowable shear is so the sum of its parts'.
// A steel with a share but no shear area to carry it leaves the position
// not checked with its note (the shares stay); so does a blank
// compression-flange area of the direction. Long-term the whole shear is
// the RC part's, checked with the steel's web in it.
// The bar count per side the design chose is the position's result
// (ResultCount1 of `out`), which the member's largest counts are taken from.
SrcColumnShares SrcColumnBendingDesign(const DesignSectionRecord& section, const CheckControl& control,
                                       const RcCheckAt& at, const SrcColumnForces& forces,
                                       DesignPositionResult& out);

// Shear reinforcement of the RC part of the section `section` at `at` of
// the member (its ends and clear height h0), by `control`, into `out`, for
// its moment M and design shear Q (result units, as the split left them);
// the ends' axial forces as a column's, QD not read.
// Long-term: the check of Q against (1 + beta) alpha' b j fs. Short-term:
// the design shear QD (by the column shear method, from Q and
// SrcColumnYieldMomentSum) and the pw and pitch that carry it. Gives QD
// (result units; 0 long-term). A position whose split failed is left alone.
double SrcColumnShearDesign(const DesignSectionRecord& section, const CheckControl& control, const RcCheckAt& at,
                            const MemberSpan& member, const ColumnShearForces& forces, DesignPositionResult& out);

// The sum of the ultimate moments (N mm) of both ends of an SRC column's RC
// part bending in `direction`, each end of its own section under its own
// NL + dN (no more than its concrete carries): the bars the member is given
// there, or as typed in check mode (of `control`); an end without a design
// section yields nothing (the shear design does not take such a sum:
// MechanismEndsMissingMark). The mechanism shear is the member's: one value
// at every position.
double SrcColumnYieldMomentSum(const CheckControl& control, int32_t direction, const MemberSpan& member,
                               const std::array<ColumnEndAxial, 2>& ends);

// Short-term allowable shear of the RC part beside the steel web (the
// section's bPrime the concrete width beside it) at the least ratio, the pw
// for QD (N) and the pitch of the section's legs.
ShearBars SrcColumnShearBars(const ShearSection& section, const ShearAllowables& allowables, double QD);

}  // namespace zelk::design
