#pragma once
// Steel-reinforced-concrete beams: the design moment and shear of a check
// are divided between the encased steel (up to its allowable moment and
// shear) and the reinforced concrete around it, whose share is then designed
// or checked like an RC beam. Each step takes the section records and the
// result slots it writes, and the shares record the run keeps for the
// listing; none reads the run's tables.
#include <array>
#include <cstdint>
#include <string>

#include "design/MemberEndForces.h"
#include "design/members/RcBeam.h"

namespace zelk::design {

// The shares of the SRC member in hand, each [component][combination]
// [position], result units. Beams: moments in component 1, shears in
// component 2; a steel shear share below 0 marks a shear sharing by the
// steel's shear capacity. Columns: axial forces and moments in the slot of
// the bending direction, shears in the slot of the shear direction.
struct SrcShareTables {
  ForceTable SteelAxialShare{};
  ForceTable RcAxialShare{};
  ForceTable SteelMomentShare{};
  ForceTable SteelShearShare{};
  ForceTable RcMomentShare{};
  ForceTable RcShearShare{};
  // Beams: the steel's moment share over its allowable moment (component 1)
  // and its shear share over its allowable shear (component 2: 1 where the
  // shares follow the steel's shear capacity). Columns: the steel's shear
  // ratio in the slot of the shear direction, the larger of its shares of
  // the combination's and of the amplified shear over its allowable.
  ForceTable SteelMomentRatio{};
  ForceTable SteelShearRatio{};
  // Beams (component 2): the steel's share of the moment, min(|M|, sMa) /
  // |M| (1 where there is no moment), by which every shear of the position
  // is split (SrcShearShareSplit); and the steel web's allowable shear of the
  // combination's term.
  ForceTable SteelShearFraction{};
  ForceTable SteelAllowableShear{};
};
inline SrcShareTables SrcShares;

// The note of a position whose steel has no section values to share with.
inline constexpr const char* SrcSteelMissingNote = "  鉄骨断面性能がないため算定できません";

// The note of a position whose main bars (given in check mode of `control`,
// or the `bars` a face the design chose) do not fit in one row across the
// face they lie on.
std::string BarsDoNotFitNote(int32_t bars, const CheckControl& control);

// A shear of an SRC member (beam or column) split between its parts: the
// steel takes the fraction `steelFraction` of |Q| (its share of the
// moment), up to its web's allowable shear sQa; the RC part the rest, so
// the two always make up |Q| and the member carries the sum of its parts'
// allowables. The combination's shear, its amplified shear and the beam's
// long-term shear added to the mechanism shear all go through it.
struct SrcShearSplit {
  double steel = 0, rc = 0;
  bool capped = false;  // the steel holds sQa and the rest is the RC part's
};
SrcShearSplit SrcShearShareSplit(double steelFraction, double Q, double sQa);

// The sections of a member's positions 1..5 as the run hands them to a
// check (null where a position is not designed); index 0 unused.
using PositionSections = std::array<const DesignSectionRecord*, 6>;

// Shares of combinations 1, 3, 4, 6, 7 at the positions of `sections` into
// `shares` (the others 0). A position whose steel has no moment or shear
// capacity is marked in `results` ([combination][position], the member's
// slot-1 results: flag, note; pt 9.999, bars 99, ratios 99.99 in check
// mode): it is not designed. A moment or a shear whose size is round-off
// against what the section carries is shared as none.
// The moment goes to the steel first, up to its allowable; the shear in the
// proportion of the moments, and where there is no moment to the steel
// first (the same split's limit); beyond the steel web's allowable shear
// both follow the web's capacity.
// The steel's allowable moment takes each of its plates at its own
// strength (SteelSectionAllowable), its allowable shear the web's.
void SrcBeamStressShare(const PositionSections& sections, const ForceTable& endForces, const ForceTable& endMoments,
                        SrcShareTables& shares, DesignSlotResults& results);

// Bars of the RC part of the working design section `section` for its
// moment M (signed, result units) at combination c, position p, designed or
// checked by `control`, into `out` (the position's slot-1 results of c,
// left alone when its share already failed); term 0 does nothing.
void SrcBeamBendingDesign(const DesignSectionRecord& section, const CheckControl& control, int32_t term, int32_t c,
                          int32_t p, double M, DesignPositionResult& out);

// The RC part's forces of an SRC beam's shear design (result units): Mr, Qr
// the largest moment and shear its share carries over the member in the
// combination, which its shear-span factor is formed from; Qn its share of
// the amplified shear; QLr its long-term shear; QL its share of the
// long-term shear split at this combination's moment fraction (both
// shares by SrcShearShareSplit).
struct SrcBeamShearForces {
  double Mr = 0, Qr = 0, Qn = 0, QLr = 0, QL = 0;
};

// Stirrups of the RC part of the section `section` at `at` of the member
// (its ends and clear span), by `control`, into `out` (the position's
// slot-1 results of the combination, left alone when its steel had nothing
// to share with). Gives the design shear of the RC part (0 when nothing is
// designed).
double SrcBeamShearDesign(const DesignSectionRecord& section, const CheckControl& control, const RcCheckAt& at,
                          const MemberSpan& member, const SrcBeamShearForces& forces, DesignPositionResult& out);

// The concrete's width beside the steel of the direction, for the note of a
// position whose steel (given by its values) leaves it blank: the shear the
// concrete carries cannot be found without it.
inline constexpr const char* BPrimeXMissing = "鉄骨を除くコンクリート幅 b'X";
inline constexpr const char* BPrimeYMissing = "鉄骨を除くコンクリート幅 b'Y";

// The allowable shear (N) of the RC part B wide, effective depth d, with
// b' of concrete beside the steel: the least of B j (alpha fs + 0.5 wft pw)
// and 2 b' j fs + B j pw wft, j = 7/8 d, pw as credited.
double SrcAllowableShear(double B, double d, double bPrime, double alpha, double fs, double wft, double pw);

// The hoops of an RC part at a position, its allowable shear the least of
// B j (alpha fs + 0.5 wft pw) and 2 b' j fs + B j pw wft: in check mode
// (of `control`) the ratio of QDn (N) to the allowable with the given hoops
// (the section's legs at givenPitch, credited up to the term's bound) and
// of the least ratio to theirs; in design mode a required ratio (bars.pw)
// beyond the bound marks the position not designed.
void SrcHoopsCheck(DesignPositionResult& out, const ShearSection& section, const ShearAllowables& allowables,
                   int32_t term, double QDn, const ShearBars& bars, double givenPitch, const CheckControl& control);

// Allowable shear of the RC part beside a steel web (the section's bPrime
// the concrete width beside it) at the least ratio, the required pw and the
// pitch.
ShearBars SrcBeamShearBars(const ShearSection& section, const ShearAllowables& allowables, const ShearForces& forces);

}  // namespace zelk::design
