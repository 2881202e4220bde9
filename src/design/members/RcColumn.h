#pragma once
// Bending with axial force and shear of one RC column section at one check
// position, one load combination and one direction (1 X: bending about X,
// shear along Y; 2 Y). Each check takes its section, its check control and
// the result slot it writes; the run hands it those of DesignPositionResults
// slot `direction`.
#include <array>
#include <cstdint>
#include <string>

#include "design/members/RcBeam.h"

namespace zelk::design {

struct DesignSectionRecord;

// Provided bars of a column section for a direction: a rectangle has its
// count per side about each axis, any other outline one total count.
int32_t ColumnBarsProvided(const DesignSectionRecord& row, int32_t shape, int32_t direction);

// Whether `count` main bars of outer diameter `outer` (mm) fit side by side
// in one layer: along a rectangle's face B between the centres of its corner
// bars at dt from the sides, or (`round`) round a circle's bar ring of radius
// rs. The caller says which outline it holds; a width is never read for it.
bool ColumnBarsFit(int32_t count, double outer, bool round, double B, double dt, double rs);
// The note of a position whose main bars do not fit the section in the
// direction, empty where they do: the bars given (check mode), or
// `designed` bars the design found (design mode), which no section holds
// either.
std::string ColumnBarsUnplacedNote(const DesignSectionRecord& row, int32_t direction);
std::string ColumnBarsDesignedUnplacedNote(const DesignSectionRecord& row, int32_t direction, int32_t designed);
inline constexpr const char* ColumnBarsDoNotFitNote = "  主筋が断面に納まらないため検定できません";
// The note of a design whose `bars` a face (or a ring) does not hold, for
// the RC and SRC members alike.
std::string BarsDesignedDoNotFitNote(int32_t bars);
// A cover that reaches the centre of the depth (the radius of a circle).
inline constexpr const char* ColumnCoverBeyondCentreNote = "  主筋の dt が断面の中心に達しているため算定できません";

// Result codes of the column calculations.
inline constexpr int32_t ColumnNothing = 0, ColumnConcreteGoverns = 1, ColumnSteelGoverns = 2,
                         ColumnTension = 3, ColumnCrackedCompression = 11, ColumnCrackedTension = 13,
                         ColumnNegativeRoot = 888, ColumnNoSolution = 999;

// Designs (or checks, by `control`) the main bars of the RC column's
// section `section` at `at` (term, combination and direction, as its shear
// takes them) for axial force N (compression positive) and moment M, result
// units, into `out`. Reads nothing but its arguments.
void RcColumnBendingDesign(const DesignSectionRecord& section, const CheckControl& control, const RcCheckAt& at,
                           double N, double M, DesignPositionResult& out);

// A column's rectangle B x D (mm): tension bars dt from the tension face,
// gamma times their area at dc from the compression face.
struct ColumnRectangle {
  double B = 0, D = 0, dt = 0, dc = 0, gamma = 1;
};

// A column's circle of radius r (mm) with its bars on the circle of radius rs.
struct ColumnCircle {
  double r = 0, rs = 0;
};

// The allowables of a column's design (N/mm2): tension bars ft, concrete
// fc, compression bars fcb; a1 one main bar's area (mm2); n the concrete's
// Young's modulus ratio, at which the bars stand to the concrete.
struct ColumnAllowables {
  double ft = 0, fc = 0, fcb = 0, a1 = 0, n = 0;
};

// The bars a column's bending needs: the neutral-axis depth xn (mm; -9999
// for a section wholly in tension), the bar ratio pt (a rectangle's to B D
// of one side, a circle's gross ratio to its area), the area at (cm2) and
// the whole bars (a rectangle's per side, a circle's in all), with the code
// of what governs or why nothing was found.
struct ColumnBars {
  double xn = 0, pt = 0, at = 0;
  int32_t bars = 0;
  int32_t code = ColumnNothing;
};

// Doubly reinforced rectangle under N (compression positive, N) and M (N mm),
// the tension bars held to ft and the compression bars to fcb.
ColumnBars RectColumnBending(const ColumnRectangle& section, const ColumnAllowables& allowables, double N, double M);

// The circle under N at eccentricity e = M / N (mm); the bars in
// compression are held to fcb.
ColumnBars CircularColumnBending(const ColumnCircle& circle, const ColumnAllowables& allowables, double N, double e);

// What a circle with the gross bar ratio pg carries at N.
struct CircleCapacity {
  double Na = 0;                 // the allowable axial force of the last evaluation (N)
  double ecap = 0;               // the eccentricity carried at N (mm): ecap / e >= 1, pg suffices
  double xn = 0;                 // neutral-axis depth (mm)
  double theta = 0, thetaB = 0;  // half-angle of the compression zone and its balanced value (degrees)
  double S = 0, In = 0;          // first and second moment about the neutral axis (the angle search)
  int32_t code = ColumnNothing;
};

// For ratio pg: the allowable axial force Na and the eccentricity ecap that
// the section carries at N (e the eccentricity to carry), its neutral angle
// refined over `level` grids where it cracks.
CircleCapacity CircularColumnCapacity(const ColumnCircle& circle, const ColumnAllowables& allowables, double N,
                                      double e, double pg, int32_t level);

// The half-angle theta (degrees) of the compression zone at which the
// allowable axial force reaches N, refined over `level` grids (10 degrees
// down to 10^(1 - level)); Nb is the balanced axial force at thetaB.
CircleCapacity CircularNeutralAngleSearch(const ColumnCircle& circle, const ColumnAllowables& allowables, double N,
                                          double Nb, double thetaB, double pg, int32_t level);

// Axial force at which concrete and tension bars reach their allowables together.
void BalancedAxialForce(double n, double ft, double fc, double B, double D, double dt, double& Nb);

// Message of a failure code (888, 999; empty otherwise), shown on the
// progress picture after an empty line.
void CalcErrorMessage(int32_t code, std::string& message);

// The axial force of a column end, result units: NL the long-term axial
// force and dN its change at the combination.
struct ColumnEndAxial {
  double NL = 0, dN = 0;
};

// The forces of a column's shear design, result units: the axial forces of
// its I and J ends (each end's yield moment takes its own), M and Q of the
// combination at the position, QD the magnified design shear (an SRC
// column's RC part forms its own from M and Q); memberM and memberQ the
// member's largest moment and shear of the combination in the direction,
// which the long-term shear-span factor is formed from (a pinned end's M of
// 0 is no shear span).
struct ColumnShearForces {
  std::array<ColumnEndAxial, 2> ends{};
  double M = 0, Q = 0, QD = 0;
  double memberM = 0, memberQ = 0;
};

// Shear reinforcement of the RC column's section `section` at `at` of the
// member (its ends and clear height h0), by `control`, into `out`. Gives the
// shear used (result units): short-term the design shear, long-term the QD
// given; the horizontal part alone (term 0) designs nothing and gives QD
// back. Reads nothing but its arguments; in design mode the bond reads the
// bars the bending left in `out`.
double RcColumnShearDesign(const DesignSectionRecord& section, const CheckControl& control, const RcCheckAt& at,
                           const MemberSpan& member, const ColumnShearForces& forces, DesignPositionResult& out);

// What the yield moment of one column end is formed from, all of that
// end's own section: its tension bars (tensionBars), one bar's area a1
// (mm2) and its stress sigmaT (N/mm2) at the lever barDepth (mm); the axial
// force Nu (N) on the section of depth D (mm), area A (mm2) and concrete
// strength Fc (N/mm2). An RC column's lever is its depth; an SRC or tube
// column's may differ from it.
struct ColumnYieldSection {
  double tensionBars = 0, a1 = 0, sigmaT = 0, barDepth = 0;
  double Nu = 0, D = 0, A = 0, Fc = 0;
};
// The yield moment of one column end (N mm): 0.8 nt a1 sigmaT barDepth from
// the bars and 0.5 Nu D (1 - Nu / (A Fc)) from the axial force; no axial
// force adds nothing.
double ColumnEndYieldMoment(const ColumnYieldSection& section);

// The main bars of a column's end (one with a section) in tension bending
// in `direction`: as typed in check mode (of `control`), otherwise the bars
// the member is given there (the most any combination asked for).
int32_t ColumnEndBars(const MemberEnd& end, const CheckControl& control, int32_t direction);

// The sum of the yield moments (N mm) of both ends of an RC column bending
// in `direction`, each end of its own section and axial force (Nu = NL + NE
// dN, NE the axial factor of `control`): the bars the member is given there,
// or as typed in check mode; an end without a design section yields nothing
// (the shear design does not take such a sum: MechanismEndsMissingMark). The
// mechanism shear is the member's: one value at every position.
double RcColumnYieldMomentSum(const CheckControl& control, int32_t direction, const MemberSpan& member,
                              const std::array<ColumnEndAxial, 2>& ends);

}  // namespace zelk::design
