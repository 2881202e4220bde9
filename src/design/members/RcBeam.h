#pragma once
// Bending and shear design of one RC beam section at one check position and
// one load combination: the required tension bars (design mode) or the ratio
// of needed to provided bars (check mode), and the stirrup pitch with the bond
// stresses. Each check takes its section, its check control and the result
// slot it writes; the run hands it those of DesignPositionResults slot 1.
#include <array>
#include <cstdint>
#include <string>

#include "design/members/CheckControl.h"

namespace zelk::design {

// Bending status of the required-bar calculation.
inline constexpr int32_t BendingOk = 0, BendingPtTooLarge = 3, BendingTooManyLayers = 4, BendingPtNegative = 5,
                         BendingNoNeutralAxis = 6;

struct DesignSectionRecord;
struct DesignPositionResult;

// Allowable stresses of an RC section for a load term (1 long-term, 2
// short-term) and its main bar: concrete compression fc, shear fs and bond
// (top bars, other bars), the main bar's tensile ft, area a1 (mm2) and
// perimeter psi (cm); n the concrete's Young's modulus ratio.
struct RcAllowables {
  double fc = 0, fs = 0, bondTop = 0, bondOther = 0, ft = 0, a1 = 0, psi = 0, n = 0;
};
// What those allowables are formed from: the concrete's strength Fc
// (N/mm2) and kind, and the main bars' grade and diameter. The bond is the
// main bars' own (round or deformed by their grade), whatever the stirrups.
struct RcMaterials {
  double Fc = 0;
  int32_t concreteKind = 0, mainBarGrade = 0, mainBarDiameter = 0;
};
// A working row's concrete and main bars.
RcMaterials RcMaterialsOf(const DesignSectionRecord& row);
// The allowables of those materials for the term; reads nothing else.
RcAllowables RcAllowablesOf(const RcMaterials& materials, int32_t term);

// Whether a section's stirrups or hoops can carry a shear check: legs
// (those of the direction), a leg area aw and an allowable wft, and in check
// mode (of `control`) a given pitch. Without them the position's shear is
// not checked.
bool StirrupsGiven(const DesignSectionRecord& row, const CheckControl& control, int32_t legs, double aw, double wft);

// Prints a line on the progress picture of the design run, when there is one.
void DesignProgressPrint(const std::string& text);
// Clears the progress picture of the design run, when there is one.
void DesignProgressClear();

// Designs or checks (by `control`) the bars of the working design section
// `section` under moment M (result units; its sign gives the tension face)
// for combination c at position p, into `out` (the position's slot-1
// results of c). term: 0 horizontal part alone (nothing is done), 1
// long-term, 2 short-term. Reads nothing but its arguments.
void RcBeamBendingDesign(const DesignSectionRecord& section, const CheckControl& control, int32_t term, int32_t c,
                         int32_t p, double M, DesignPositionResult& out);

// The bending design of a beam's RC section (RC beams, the RC part of SRC
// beams): as RcBeamBendingDesign; longTermMinimum raises the long-term
// tension bars to the least area of an RC beam (0.4 % of B d).
void BeamBarsDesign(const DesignSectionRecord& section, const CheckControl& control, int32_t term, int32_t c,
                    int32_t p, double M, bool longTermMinimum, DesignPositionResult& out);

// Where a check of an RC or SRC member stands: the term of the combination
// (0 the horizontal part alone, 1 long-term, 2 short-term), the combination
// c and, for a column, the direction (1 X: bending about X, shear along Y;
// 2 Y). The section, the check control and the result slot are the
// check's own arguments.
struct RcCheckAt {
  int32_t term = 0, c = 0, direction = 1;
};

// The main bars design mode gives one end of a member: the most the bending
// design chose at that end over every combination, each count on its own (a
// beam's top and bottom bars; a column's bars of a face in the direction),
// as the listing shows them and the member keeps them. A member yields with
// the bars it is given, whichever combination asked for them.
struct EndBars {
  int32_t count1 = 0, count2 = 0;
};

// One end of a member as its mechanism shear reads it: the design section
// there (none: the end's symbol names no section of the kind) and the bars
// design mode gives it.
struct MemberEnd {
  const DesignSectionRecord* section = nullptr;
  EndBars designed;
};

// The member a shear design reads beyond the section in hand: its I and J
// ends (their sections' bars give its yield moments) and its clear span or
// clear height (mm).
struct MemberSpan {
  std::array<MemberEnd, 2> ends{};
  double clearLength = 0;
};

// The yield moments (N mm) of one beam end with its top bars and with its
// bottom bars in tension: 0.9 d of that end's own section, its main bars'
// count, area and short-term allowable, and its slab bars beside them.
struct BeamEndYield {
  double top = 0, bottom = 0;
};
// The yield moments of a beam's end: the bars the member is given there in
// design mode, or as typed in check mode (of `control`). An end without a
// design section yields nothing (MechanismEndsMissingMark keeps such a sum
// from being taken).
BeamEndYield BeamEndYieldMoments(const MemberEnd& end, const CheckControl& control);

// Where the shear method of `control` takes the mechanism shear (比較 and
// Myから算定) and an end of `member` has no design section of the kind, the
// mechanism shear cannot be formed: half a sum of yield moments would pass
// for the member's. The position's shear is then not checked, `out` noted
// with each such end (「Ｉ端の断面…」, 「Ｊ端の断面…」). Gives whether it
// was.
bool MechanismEndsMissingMark(const MemberSpan& member, const CheckControl& control, DesignPositionResult& out);

// The moment M, the shear Q and the design shear QD of a beam's shear
// design, result units.
struct BeamShearForces {
  double M = 0, Q = 0, QD = 0;
};

// The design shear QD of a short-term combination c of a beam: QE (the
// amplified shear) or the mechanism shear of the yield moments of both ends
// (BeamEndYieldMoments, each end of its own section), by the shear method
// of `control`, whose moment factor and mode it takes too; QL the long-term
// shear added to the mechanism shear. The mechanism shear is the member's:
// one value at every position. Taking it replaces M and Q of `forces` by
// its moment and shear; a method outside 0..2 gives `forces` back.
BeamShearForces BeamDesignShear(const MemberSpan& member, const CheckControl& control, double QE, double QL,
                                const BeamShearForces& forces);

// A rectangle B x D (mm) whose tension bars stand dt (mm) inside its face,
// and the compression bars as far inside the other.
struct RcRectangle {
  double B = 0, D = 0, dt = 0;
};

struct RequiredBars {
  double gamma = 0;  // compression bars over tension bars, as taken
  double C = 0;      // M / (B d^2)
  double xn1 = 0;    // neutral-axis ratio
  double ptb = 0;    // balanced tension-bar ratio
  double pt = 0;     // tension-bar ratio to B d
  double at = 0;     // tension-bar area (cm2)
  int32_t nt = 0, nc = 0;  // whole bar counts, tension and compression
  int32_t status = 0;      // BendingOk, or why no bars were found
};

// Balanced-reinforcement design of a doubly reinforced rectangle with
// compression bars gamma times the tension bars, for moment M in result
// units, with the allowables' ft and fc and bars of area a1 (mm2). Without a
// moment: no bars, gamma 1; a negative gamma is taken as 1e-11. status 3 pt
// above 0.05, 5 pt negative, 6 no neutral axis (at, nt, nc then 0).
RequiredBars RequiredBarsCompute(const RcRectangle& section, const RcAllowables& allowables, double M, double gamma);

// The neutral axis of a doubly reinforced rectangle, compression bars gamma
// times the tension bars as far inside as they: its ratio xn1 to the
// effective depth (above 999 when not found) and the tension-bar ratio pt
// (to B d; 0 when no axis is found, 0.9999 when equal layers find none).
struct NeutralAxis {
  double xn1 = 0, pt = 0;
};

// The neutral axis of the bars that carry the moment Mt (N mm) at the
// allowables' fc and ft; Mb is the balanced moment.
NeutralAxis NeutralAxisSolve(const RcRectangle& section, const RcAllowables& allowables, double gamma, double Mt,
                             double Mb);

// Text of a bending status (empty for every other status); a non-empty text
// is shown on the progress picture after an empty line.
void RcBeamStatusMessage(int32_t status, std::string& text);

// The forces of an RC beam's shear design, result units: M and Q the
// member's largest moment and shear of the combination, which the shear-span
// factor is formed from (a pinned end's M of 0 is no shear span); QD the
// position's design shear with the magnified horizontal part, QL its
// long-term shear.
struct RcBeamShearForces {
  double M = 0, Q = 0, QD = 0, QL = 0;
};

// Shear design of the RC beam's section `section` at `at` of the member
// (its ends and clear span), by `control`, into `out` (the position's
// slot-1 results of the combination). Gives the forces the stirrups were
// designed for: the |M| and |Q| of the shear-span factor and the design
// shear, which long-term is the long-term shear and short-term may be the
// mechanism shear with its moment and shear (BeamDesignShear). Term 0, or a
// section without width or depth, designs nothing and gives M, Q and QD back
// as they came. Reads nothing but its arguments.
BeamShearForces RcBeamShearDesign(const DesignSectionRecord& section, const CheckControl& control,
                                  const RcCheckAt& at, const MemberSpan& member, const RcBeamShearForces& forces,
                                  DesignPositionResult& out);

// The allowable shear (N) of a beam B wide with effective depth d (mm):
// B j (alpha fs + 0.5 wft (pw - 0.002)), j = 7/8 d, pw as credited.
double RcBeamAllowableShear(double B, double d, double alpha, double fs, double wft, double pw);

// What the stirrups of an RC beam, or the hoops of an SRC member's RC part,
// are designed for: the rectangle B x D (mm) with its tension bars dt inside
// the face, bPrime the concrete's width beside an encased steel web (an RC
// beam has none), and `legs` legs of area aw (mm2) in one set.
struct ShearSection {
  double B = 0, D = 0, dt = 0, bPrime = 0;
  double aw = 0;
  int32_t legs = 0;
};

// The concrete's allowable shear stress fs and the stirrups' wft of the
// term, and the least stirrup ratio the member's kind is given.
struct ShearAllowables {
  double fs = 0, wft = 0, pwLeast = 0;
};

// The moment M, the design shear QD and the combination's shear Q, result
// units; M and Q give the shear-span factor.
struct ShearForces {
  double M = 0, QD = 0, Q = 0;
};

// The shear-span factor alpha, the allowable shear QA0 of the section at
// the least ratio (result force units), the stirrup ratio pw that carries
// QD and the pitch (mm) of the sets at that ratio.
struct ShearBars {
  double alpha = 0, QA0 = 0, pw = 0, pitch = 0;
};

// The concrete's shear capacity B alpha j fs of an RC beam (QA0; bPrime is
// not read) and the stirrups that carry the rest of QD, never fewer than
// the least ratio.
ShearBars RcShearReinforcement(const ShearSection& section, const ShearAllowables& allowables,
                               const ShearForces& forces);

}  // namespace zelk::design
