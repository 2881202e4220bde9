#pragma once
// Steel-tube concrete columns: a steel tube encased in reinforced concrete
// (kind 61), filled with concrete and encased (62), or filled only (63). At
// one check position and combination the axial force and the larger moment
// are shared between the tube and the concrete at 51 sharing points, the
// concrete taking its elastic bending capacity at its axial share; the split
// with the smallest governing ratio is kept. N, mm and N/mm2 throughout.
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "design/AllowableStress.h"
#include "design/MemberEndForces.h"
#include "design/DesignStresses.h"
#include "design/members/CheckControl.h"
#include "model/DesignTables.h"

namespace zelk::design {

// The section state of one working design section: its section data
// (TubeSectionDataSet), the allowables of the combination in hand
// (TubeCombinationSet) and the capacities the sharing search forms. The
// driver holds one per section a member's positions take; every function
// below takes the record it reads. A default record is the reset state
// (every field 0, Fc 24, E 205000).
struct TubeSectionStateRecord {
  double RcB = 0, RcD = 0, RcDt = 0;
  // The casing about X (its depth D, the tube's depth B, the bars of the
  // X faces); about Y its width, the tube's H and the bars of the Y faces.
  double RcCover = 0;            // (D - tube depth) / 2 about X
  double RcBarArea = 0;          // main bars of one X face
  double RcCoverY = 0;           // (B - tube H) / 2
  double RcBarAreaY = 0;         // main bars of one Y face
  double RcArea = 0;             // B D less the tube (encased kinds)
  double SteelRatio = 0;         // sA / (B D) (encased kinds)
  double ConcreteStrength = 24;  // Fc
  double YoungRatio = 0;         // n of the encasing concrete's Fc
  double ConcreteAllowable = 0;  // fc: Fc/3 long-term, 2 Fc/3 otherwise
  double ReducedAllowable = 0;   // fc' = (1 - 4 sp) fc
  double RcAxialCapacity = 0;    // RcArea fc'
  // The casing's main bars and their allowables in tension and compression
  // for the combination (none set: the concrete's block alone).
  int32_t BarGrade = 0, BarDiameter = 0;
  double BarTension = HUGE_VAL, BarCompression = HUGE_VAL;
  int32_t Rectangular = 0;       // 1 box tube, 0 circular tube
  // Outside H (along X, TubeD) and B (TubeB); a box's t2 plates (TubeT)
  // close its B direction, its t1 plates (TubeT1) its H direction.
  double TubeB = 0, TubeD = 0, TubeT = 0, TubeT1 = 0;
  double SteelArea = 0, SteelInertia = 0, SteelInertiaY = 0;  // sI about X and Y
  double SteelYoung = SteelYoungModulus;
  // The filling's width and depth about X (filled kinds); about Y they trade places.
  // FillInertia about X, FillInertiaY about Y; FillRadius of the weak axis.
  double FillB = 0, FillD = 0, FillArea = 0, FillInertia = 0, FillInertiaY = 0, FillRadius = 0;
  double BucklingLength = 0;     // lk of the filling
  double FillAxialCapacity = 0;
  // A slender filled tube (63, lk / D above 12).
  double SafetyFactor = 0, FillDesignStrength = 0, FillUltimateStrain = 0, FillSlenderness = 0, FillLambda1 = 0,
         FillBucklingC = 0, FillCriticalStress = 0, FillCriticalForce = 0, ConcreteYoung = 0, EulerLoad = 0, EulerLoadY = 0,
         FillBeta = 0, FillMomentMax = 0, FillMomentReduced = 0;
};

// The shares kept for the listing, in result units: forces N (0), shear X
// (1), shear Y (2); moments MX (1), MY (2).
struct TubeShareTables {
  ForceTable RcForces{}, RcMoments{}, FillForces{}, FillMoments{}, SteelForces{}, SteelMoments{};
};
inline TubeShareTables TubeShares;

inline constexpr int SharingPointCount = 50;
// Points 0..50 of one position and combination (N, N mm).
struct TubeSharingPoints {
  using Points = std::array<double, SharingPointCount + 1>;
  Points RcAxial{}, RcMoment{}, FillAxial{}, FillMoment{}, SteelAxial{}, SteelMoment{};
};

// The section data of working row `r` of kind 61..63 into `s` (a fresh record).
void TubeSectionDataSet(TubeSectionStateRecord& s, const DesignSectionRecord& r, DesignKindCode kind);
// The allowables of a combination of term 0..2 and the filling's lk.
void TubeCombinationSet(TubeSectionStateRecord& s, int32_t term, double bucklingLength);
// The outside dimension the tube buckles across: the smaller of H and B.
double TubeBucklingDepth(const TubeSectionStateRecord& s);
// lk over that dimension above 12: the filling buckles.
bool TubeSlender(const TubeSectionStateRecord& s, double bucklingLength);

// The bending capacity of the encasing RC part at its axial share N about
// `direction` (1 X, 2 Y; each with its own depth, cover and bars): the
// first neutral-axis depth k/1000 D (k 1..5000) whose axial force reaches N
// under a triangular block whose edge stress is fc', or less where the
// tension bars would pass BarTension or the compression bars
// BarCompression at n times the concrete's stress, the tube a hollow; 0
// when none does.
double EncasingRcMomentAt(const TubeSectionStateRecord& s, double N, int32_t rectangular, double n,
                          int32_t direction = 1);
// The same for the filling (kind 63): its elastic capacity, or for a
// slender tube the buckling-reduced one, fillD deep and fillB wide (the
// state's width about X when not given).
double FilledConcreteMomentAt(const TubeSectionStateRecord& s, double N, double fillD, double fc, int32_t rectangular,
                              double lk, double tubeD, double fillB = 0);
// The axial force and moment of the filling (width b, depth cD, edge stress
// fc) at neutral-axis depth xn cD.
void FilledConcreteForces(double xn, double b, double cD, double fc, bool rectangular, double& Nc, double& M);
// The axial and moment ratios of the encasing section at depth xn: forces
// over B D fc', moments over B D^2 fc' (r = D / B). The hollow is (1 - 2m) D
// deep along the bending; a box's is w B wide across it (a box need not be
// square: its width is its own side), a pipe's is a circle of that depth.
void EncasingRcRatios(double xn, double m, double dr, double pt, double r, double w, double n, bool rectangular,
                      double& nu, double& mu);

// The short-term allowable shear (N) of the RC part D deep and b' wide with
// hoops of ratio pw: (fs + 0.5 wft pw) 0.75 D b'.
double TubeRcAllowableShear(double D, double bPrime, double fs, double wft, double pw);
// Allowable short-term shear of the RC part (result units) at the least pw,
// the pw and the pitch carrying Q (N) with legs of total area awn.
void TubeRcShearBars(double D, double bPrime, double fs, double wft, double Q, double awn, double pwMin,
                     double& allowable, double& pw, double& pitch);

// Sharing points by kind for axial force N (term and lk for kind 63); the
// capacities they are formed from go to `s`.
void EncasedAxialSharePoints(TubeSectionStateRecord& s, double N, TubeSharingPoints& points);
void FilledEncasedAxialSharePoints(TubeSectionStateRecord& s, double N, double lk, TubeSharingPoints& points);
void FilledAxialSharePoints(TubeSectionStateRecord& s, double N, int32_t term, double lk, TubeSharingPoints& points);

// The steel of a section type and the buckling lengths of the member.
struct TubeSteelData {
  double Fl = 0, Fs = 0, Fw = 0, A = 0, ZX = 0, ZY = 0, AWX = 0, AWY = 0, iX = 0, iY = 0, Lambda = 0;
  double lkX = 0, lkY = 0;
};
TubeSteelData TubeSteelDataOf(const DesignSectionRecord& r, int32_t term, double lkX, double lkY);

// The tube's share of one check (N, N mm): the axial force Ns (compression
// positive), the moments and the shears.
struct TubeSteelForces {
  double Ns = 0, Msx = 0, Msy = 0, Qsx = 0, Qsy = 0;
};

// The tube's ratios RM (axial and bending) and RS (combined stress), the
// allowable compressive stress fc of the governing direction and the length
// it buckles over, and fcShort 1.5 fc. Term 0 checks nothing: every value 0.
struct TubeSteelResult {
  double RM = 0, RS = 0, fc = 0, fcShort = 0, governingLength = 0;
};

// The tube's check for its share; phi reduces its bending allowable where
// the filling buckles.
TubeSteelResult TubeSteelCheck(int32_t term, const TubeSteelData& steel, const TubeSteelForces& forces, double phi);

// What the RC shear check needs of the section and member in hand, by
// direction 1..2 (1 bending about X with the shear along Y): the position's
// working design section; the sections of the member's I and J ends, whose
// main bars its ultimate moments take; its clear height h0 (mm) between the check
// points of that direction, and the member's largest moment (N mm) and shear
// (N) of the combination in hand, which the long-term shear-span factor is
// formed from; and the design conditions of the columns' shear.
struct TubeShearContext {
  DesignSectionRecord section{};
  // The working design sections of the I (0) and J (1) ends; none where an
  // end has no section.
  std::array<std::optional<DesignSectionRecord>, 2> ends{};
  std::array<double, 3> clearHeight{};
  std::array<double, 3> memberM{}, memberQ{};
  CheckControl control{};
  // The end the position in hand is (0 I, 1 J; -1 neither): it yields with
  // the RC part's axial share of the point tried. The other end yields with
  // its own share, as the search at that end kept it (TubeRcYieldAxial of
  // it, N); an end not searched yet takes the point's.
  int ownEnd = -1;
  std::array<std::optional<double>, 2> endAxial{};
};
// The context of working row `sectionRow` in a member whose positions take
// the working rows `positionRows`, under the columns' shear conditions
// `control` (the clear heights and the member's forces left 0).
TubeShearContext TubeShearContextOf(int32_t sectionRow, const PositionRowTable& positionRows,
                                    const CheckControl& control);

// The columns' shear methods that take the ends' yield moments (Myから算定
// and 比較) cannot form the mechanism shear where an end of the member has
// no section of the kind (its symbol names none, or a section of another
// kind): the note that the short-term shear is not checked, naming each
// such end (endGiven: I, J); empty where both ends have one or the method
// takes no yield moment.
std::string TubeYieldEndsMissingNote(const CheckControl& control, const std::array<bool, 2>& endGiven);

// The RC part's share of one check of a direction (N, N mm): its axial
// force N, moment M and shear Q (the shear-span factor is the member's, of
// the context).
struct TubeRcForces {
  double N = 0, M = 0, Q = 0;
};

// The axial force the RC part of kind 61 or 62 yields with when it carries
// the share N (N): no more than its own capacity; a filled casing's filling
// takes its capacity first (the capacities of the section state `s`).
double TubeRcYieldAxial(const TubeSectionStateRecord& s, DesignKindCode kind, double N);

// The RC part's shear check of kind 61 or 62 for its share of `direction`;
// its results go to `out` (the position's slot-2 results of the
// combination). Gives the short-term design shear (result units), 0
// long-term or for the horizontal part alone; where the method's yield
// moments lack an end, the shear is not checked (TubeYieldEndsMissingNote
// in `out`) and 0 is given. Reads nothing but its
// arguments (of the section state `s`, the capacities of the search).
double TubeRcShearCheck(const TubeSectionStateRecord& s, const TubeShearContext& context, DesignKindCode kind,
                        int32_t term, int32_t direction, const TubeRcForces& forces, DesignPositionResult& out);

// The forces of one position and combination (N, N mm; N compression
// positive, the rest magnitudes).
struct TubeSearchInput {
  double N = 0, MX = 0, MY = 0, QX = 0, QY = 0, DQX = 0, DQY = 0;
};
// The kept point of a search.
struct TubeSearchResult {
  double best = 100000;  // the governing ratio kept
  double RS = 0, RM = 0, RcShear = 0, fc = 0, fcShort = 0, governingLength = 0;
  double rcN = 0, rcQX = 0, rcQY = 0, rcMX = 0, rcMY = 0;
  double fillN = 0, fillMX = 0, fillMY = 0;
  double steelN = 0, steelQX = 0, steelQY = 0, steelMX = 0, steelMY = 0;
  double designShear = 0;  // short-term RC design shear of the kept point, result units
  double rcYieldN = 0;     // TubeRcYieldAxial of the kept point's RC share (N)
  int32_t adjustments = 0;  // reductions of the RC moment made for its shear
  bool kept = false;
};
// The search over the 51 points at combination c on the section state `s`
// (its section data and the combination's allowables set; the search forms
// its capacities); the RC part's shear results of the kept point go to
// `slot2` (the position's slot-2 results of the combination), which each
// point starts from as it was given.
TubeSearchResult TubeSharingSearch(TubeSectionStateRecord& s, DesignKindCode kind, int32_t term, int32_t c,
                                   const TubeSearchInput& in, const TubeSteelData& steel,
                                   const TubeShearContext& context, DesignPositionResult& slot2);

}  // namespace zelk::design
