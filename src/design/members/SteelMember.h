#pragma once
// Allowable stresses and check ratios of steel members at one check (one
// member, one check position, one load combination): beams with lateral
// buckling, columns and truss braces with flexural buckling and combined
// stresses. N, mm and N/mm2 throughout; a ratio above 1 fails.
//
// A ratio whose divisor is missing or not positive (a section value of 0, an
// allowable stress that cannot be formed) is 0 when its force is 0, else
// RatioNotANumber with `unformable` set: such a check never passes.
#include <cstdint>
#include <string>

#include "design/SteelSections.h"
#include "model/DesignTables.h"
#include "model/SectionShape.h"
#include "platform/vb/Vb.h"

namespace zelk::model {
struct FrameMemberRecord;
}

namespace zelk::design {

// The note the listing prints in place of the ratios of an unformable check.
inline constexpr const char* SteelUnformableNote = "  断面性能が不足のため検定できません";
// The note of a frame member whose section is flagged as a tension member
// (section values of the net area alone) while it carries compression or
// bending.
inline constexpr const char* TensionFlagNotCheckedNote = "  引張材に圧縮・曲げが生じるため検定していません";
// The note of a moment on a shape that may buckle sideways and for which the
// program has no lateral-buckling rule (an angle, a T, a plate bent about
// its strong axis), where the bracing lets it buckle.
inline constexpr const char* NoLateralBucklingRuleNote = "  横座屈の許容曲げ応力度を求められない形のため検定していません";

// The design conditions' lateral bracing of steel beams, which a member
// whose own bracing is "共通" takes: its kind and spacing (mm).
struct CommonBracing {
  LateralBracing kind = LateralBracing::Common;
  double spacingMm = 0;
};
inline CommonBracing CommonBracingOf(const DesignControlRecord& d) {
  return {BracingOf(d.SteelBeamBracingKind), vb::Val(d.SteelBeamBracingSpacing)};
}

// Lateral bracing of the frame member `member` as a steel beam: a
// member-level BracingX that rounds half to even to 1 or more is the kind
// and BracingY the spacing (model length units); one that rounds to 0
// (empty, 0, or below a half) is "共通": `common`'s kind and spacing (mm,
// turned into model units). A member-level kind outside 0..3 becomes 2 (no
// intermediate restraint); the function then gives false and `given` holds
// the rounded value.
bool SteelBeamBracingGet(const model::FrameMemberRecord& member, const CommonBracing& common, LateralBracing& kind,
                         double& spacing, double& given);

// Allowable bending stress fb of the H section `section` (its H, B, t2 and
// critical slenderness) for the lateral-buckling length lb (mm), radius i
// (mm), plain allowable ft and the end moments M1 (the larger), M2 and
// centre moment Mc; C is the moment-gradient factor. term 1 long-term, 2
// short-term. Gives false (fb 0) when fb cannot be formed (H, B or t2 not
// positive, or a radius below 1e-8 or a critical slenderness of 0 where the
// second formula is needed).
struct SteelSection;
bool LateralBucklingStress(int32_t term, const SteelSection& section, double lb, double ft, double i, double M1,
                           double M2, double Mc, double& fb, double& C);

// How a shape bent about one of its axes buckles sideways: not at all (a
// round bar, a tube, a box, a shape bent about its weak axis, a plate bent
// the flat way), as an H (the two formulas), as a channel (the first
// formula alone), or by no rule the program has.
enum class LateralBuckling : uint8_t { None, HSection, Channel, NoRule };
LateralBuckling LateralBucklingOf(model::SectionShape shape, bool aboutX, double H, double B);

// The allowable bending stress fb about X (aboutX) or Y of `section` over
// the lateral-buckling length lb (mm; 0 where the member is braced), f the
// plain allowable of the term: f where the shape does not buckle that way,
// else its rule's. Gives false (fb 0) when the rule cannot be formed or
// there is none. C is set where a rule used it.
bool BendingAllowable(int32_t term, const SteelSection& section, bool aboutX, double lb, double f, double M1,
                      double M2, double Mc, double& fb, double& C);

// The values of a working design section a steel check divides by (mm, mm2,
// mm3). SteelSectionOf reads them from a working design section, its net
// area for tension after the bolt holes `holes` (which the run builds from
// the design conditions of the section's kind); a tension member's section
// has no moduli, shear areas or radii of gyration: its net area alone
// carries the force. The check takes nothing else of the section, and
// SteelSectionOf reads nothing but its arguments.
struct SteelSection {
  model::SectionShape shape = model::SectionShape::Direct;  // ShapeX; Direct: values alone
  double A = 0, ZX = 0, ZY = 0, AWX = 0, AWY = 0;
  double At = 0;              // the area tension is carried by: the net area of a bolted plate, channel or angle
  double iX = 0, iY = 0;      // radii of gyration
  double iV = 0;              // an angle's least radius, about its inclined minor axis (0 for other shapes)
  double iLbX = 0, iLbY = 0;  // lateral-buckling radii
  double Lambda = 0;          // critical slenderness
  double H = 0, B = 0, t2 = 0;  // the shape's depth, width and flange thickness, which it buckles sideways by
};
SteelSection SteelSectionOf(const DesignSectionRecord& record, const TensionHoles& holes, bool tension = false);

// The forces of one check (N, N mm): N (compression positive), the moments
// and shears about and along X and Y, and for the moment gradient the end
// moments about each axis (the larger first) and the one at the centre.
struct SteelForces {
  double N = 0, BMX = 0, BMY = 0, SFX = 0, SFY = 0;
  double MX1 = 0, MX2 = 0, MXc = 0, MY1 = 0, MY2 = 0, MYc = 0;
};

// A beam's allowable stresses of the check's term: ft of the flange in
// bending and tension, fs of the web in shear, and F of the flange, which
// its compression buckles by.
struct SteelBeamAllowables {
  double ft = 0, fs = 0, F = 0;
};

struct SteelBeamResult {
  double RM = 0, RS = 0;    // axial-and-bending and shear ratios
  double fb = 0, fby = 0;   // allowable bending stress about X and about Y
  double C = 0;             // moment-gradient factor
  double fc = 0;            // long-term allowable compression, 0 without compression
  double lb = 0;            // lateral-buckling length used (mm), 0 when none
  bool unformable = false;
  std::string note;       // the note of a check not made, when it is not the unformable one
};

// The lengths a beam's check takes of its member (mm): lb, over which it
// buckles sideways (0 where fully restrained; never longer than the
// member), lkx, over which it buckles about X under compression (the
// member's design length), and the member's own length, against which a
// braced length shorter than it takes its moment-gradient factor.
// spacingMissing: the member's own bracing is intermediate and gives no
// spacing (blank, 0 or below): the beam is not checked.
struct SteelBeamLengths {
  double lb = 0, lkx = 0, length = 0;
  bool spacingMissing = false;
};

// The note of a beam whose own intermediate bracing gives no spacing: its
// braced length would be a guess.
inline constexpr const char* BracingSpacingMissingNote = "  横補剛間隔がないため検定していません";

// The moments a beam's moment-gradient factor C is formed from over its
// braced length lb (mm) in a member `length` long, about one axis: from the
// member-end moments MI and MJ (each acting on its end, as the run holds
// them), the section moment at the centre Mc and the end shears QI and QJ.
// A beam buckling over its whole length takes its end moments and centre
// as they are. A shorter braced length takes the moments at the ends of
// the braced length, which the run knows only where the member is braced
// at its centre and its moment runs straight (no load between its ends:
// the end shears balance and the centre moment is the mean, each within
// `forceTolerance` and `momentTolerance`): then the half of the smaller C
// governs. Anywhere else a larger moment may lie between the braces, and
// C is 1 (no moments are given: all three 0).
struct GradientMoments {
  double M1 = 0, M2 = 0, Mc = 0;  // the larger end first, as MomentGradient takes them
};
GradientMoments BracedLengthGradient(double lb, double length, double MI, double Mc, double MJ, double QI,
                                     double QJ, double forceTolerance, double momentTolerance);

// The moment-gradient factor C of the end moments M1 (the larger), M2 (each
// acting on its end) and the centre moment Mc: 1.75 + 1.05 (M2/M1) + 0.3
// (M2/M1)^2 in the standard's sign (double curvature positive), at most
// 2.3; 1 where the centre moment is the larger or no end moment is given.
double MomentGradient(double M1, double M2, double Mc);
// The lengths of frame member `member` as a steel beam: its bracing (as
// SteelBeamBracingGet reads it, `common` for a member whose own is "共通";
// an unbraced beam buckles sideways over its length, an intermediately
// braced one over the spacing given, never over more than its length; an
// intermediate bracing of its own without a spacing marks it
// spacingMissing, while the common one cannot lack it: every entry refuses
// it blank) and its design length about X. The run's driver calls it once a
// member, with the common bracing of the design conditions. Reads nothing
// but its arguments and the model's length unit.
SteelBeamLengths SteelBeamLengthsOf(const model::FrameMemberRecord& member, const CommonBracing& common);

// Steel beam check: RM = |N| / (A f) + |BMX| / (ZX fbx) + |BMY| / (ZY fby),
// f the buckling allowable under compression (about X over lkx, about Y over
// lb) and ft under tension; RS the larger of |SFX| / (AWX fs) and |SFY| /
// (AWY fs). Compression beyond the slenderness limit of a member other than
// a column (BraceSlendernessLimit) is not checked: both ratios failing, the
// note naming the slenderness. Term 0 (a horizontal load alone) computes
// nothing: every value 0. Reads nothing but its arguments.
SteelBeamResult SteelBeamCheck(int32_t term, const SteelSection& section, const SteelBeamAllowables& allowables,
                               const SteelBeamLengths& lengths, const SteelForces& forces);

// A column's allowable stresses: Fa = F/1.5 and F of the flange, and fw the
// web's shear allowable of the check's term (a presence test).
struct SteelColumnAllowables {
  double Fa = 0, F = 0, fw = 0;
};

// The member's length (lateral buckling) and its buckling lengths (mm).
struct SteelColumnLengths {
  double L = 0, lkx = 0, lky = 0;
};

struct SteelColumnResult {
  double RM = 0, RS = 0;           // axial-and-bending and combined-stress ratios
  double fc = 0, fcS = 0;          // allowable compression, long and short term
  double fbx = 0, fby = 0, C = 0;  // allowable bending about X and Y, moment-gradient factor
  double lk = 0;                   // the governing buckling length
  double lambda = 0;               // the largest slenderness lk / i of the directions looked at
  bool unformable = false;
  std::string note;                // the note of a check not made, when it is not the unformable one
};

// The largest slenderness the standard allows a member in compression: a
// column 200, any other compression member (a truss brace, a beam) 250. A check
// beyond it is not made: its note names the slenderness.
inline constexpr double ColumnSlendernessLimit = 200;
inline constexpr double BraceSlendernessLimit = 250;

// What a column check is made for: a truss has no combined-stress ratio.
enum class SteelColumnOf : uint8_t { FrameMember, Truss };

// Steel column check. A force whose section value is missing (a moment
// without Z, a shear without AW or fw, compression without a radius of
// gyration) leaves its ratio unformed. The column buckles in its weakest
// direction: about X over lkx, about Y over lky, and an angle about its
// minor principal axis over the longer of the two. Compression beyond the
// slenderness limit of its kind is not checked (both ratios failing, the
// note naming the slenderness). Term 0 computes nothing: the result is
// `last` (the check before) with its ratios 0 and formed, and lk the lkx
// given. Reads nothing but its arguments.
SteelColumnResult SteelColumnCheck(SteelColumnOf of, int32_t term, const SteelSection& section,
                                   const SteelColumnAllowables& allowables, const SteelColumnLengths& lengths,
                                   const SteelForces& forces, const SteelColumnResult& last = {});

// The long-term allowable compression of the weakest direction: about X
// over lkx, about Y over lky, and an angle about its minor principal axis
// over the longer of the two (a length of 0 does not buckle). lk is the
// governing length and lambda the largest slenderness. 0 when no radius is
// given, or when a direction's radius or Λ is missing.
double WeakestBucklingAllowable(const SteelSection& section, double F, double lkx, double lky, double& lk,
                                double& lambda);

// Allowable compressive stress for slenderness lambda (critical slenderness
// Lambda, design strength F), long-term.
double BucklingAllowable(double lambda, double Lambda, double F);

}  // namespace zelk::design
