#include "design/members/TubeColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/ShearBounds.h"
#include "design/SteelSections.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr int LastStep = 5000;  // neutral-axis depths k/1000 of the depth, k 1..5000

double V(const std::string& text) { return vb::Val(text); }

// The first step k (1..LastStep) whose value reaches the target, 0 when none
// does. The axial force of a section under a triangular block grows with the
// neutral-axis depth, so the first step is found by halving; a block whose
// edge stress is not positive shrinks instead and is scanned.
template <typename AxialAt>
int FirstStepReaching(AxialAt axialAt, double target, bool growing) {
  const auto reaches = [&](int k) { return axialAt(k / 1000.0) >= target; };
  if (!growing) {
    for (int k = 1; k <= LastStep; ++k)
      if (reaches(k)) return k;
    return 0;
  }
  if (!reaches(LastStep)) return 0;
  int below = 0, at = LastStep;  // reaches(below) false (0 stands for "before the first step")
  while (at - below > 1) {
    const int mid = below + (at - below) / 2;
    if (reaches(mid)) {
      at = mid;
    } else {
      below = mid;
    }
  }
  return at;
}

// numerator / divisor where a divisor that is not positive leaves no
// capacity: 0 for no load, the failing ratio otherwise.
double RatioOver(double numerator, double divisor, bool& undefined) {
  if (divisor > 0) {
    const double r = numerator / divisor;
    if (std::isfinite(r)) return r;
  } else if (numerator == 0) {
    return 0;
  }
  undefined = true;
  return RatioNotANumber;
}

// a / b for the stress sum: 0 / 0 is 0, a / 0 is infinite.
double StressOf(double a, double b) {
  if (b != 0) return a / b;
  return a == 0 ? 0 : std::numeric_limits<double>::infinity();
}

// A column lk long over an outside dimension D buckles when lk / D passes 12.
bool SlenderOver(double lk, double D) { return D > 0 && lk / D > 12; }

int32_t PitchCount(double pitch) {
  if (!std::isfinite(pitch) || pitch > 99999) return 99999;
  return static_cast<int32_t>(std::nearbyint(std::max(pitch, 0.0)));
}

}  // namespace

double TubeBucklingDepth(const TubeSectionStateRecord& s) {
  if (s.TubeD > 0 && s.TubeB > 0) return std::min(s.TubeD, s.TubeB);
  return std::max(s.TubeD, s.TubeB);
}

bool TubeSlender(const TubeSectionStateRecord& s, double bucklingLength) {
  return SlenderOver(bucklingLength, TubeBucklingDepth(s));
}

void TubeSectionDataSet(TubeSectionStateRecord& s, const DesignSectionRecord& r, DesignKindCode kind) {
  s.RcB = V(r.RcWidth);
  s.RcD = V(r.RcDepth);
  s.RcDt = V(r.RcDt);
  s.ConcreteStrength = V(r.ConcreteFc);
  s.YoungRatio = ConcreteAllowableStressGet(s.ConcreteStrength, r.ConcreteKind, r.MainBarGrade).n;
  double bar = 0, outer = 0, perimeter = 0;
  BarDataGet(r.MainBarGrade, r.MainBarDiameter, bar, outer, perimeter);
  s.RcBarArea = r.MainBarCount1 * bar;
  s.RcBarAreaY = r.MainBarCount2 * bar;
  s.BarGrade = r.MainBarGrade;
  s.BarDiameter = r.MainBarDiameter;
  s.Rectangular = SteelShapeMeasured(r.ShapeX) == model::SectionShape::Pipe ? 0 : 1;
  s.TubeD = V(r.ShapeXH);
  s.TubeB = s.Rectangular == 1 ? V(r.ShapeXB) : V(r.ShapeXH);
  s.TubeT = V(r.ShapeXT2);
  s.TubeT1 = s.Rectangular == 1 ? V(r.ShapeXT1) : s.TubeT;
  s.SteelArea = V(r.DirectA);
  s.SteelInertia = V(r.SecondMomentX);
  s.SteelInertiaY = s.Rectangular == 1 ? V(r.SecondMomentY) : s.SteelInertia;
  s.SteelYoung = SteelYoungModulus;
  // The concrete beside the tube in each direction: a box bends about X
  // over its B (as its section modulus ZX does), about Y over its H.
  s.RcCover = (s.RcD - s.TubeB) / 2;
  s.RcCoverY = (s.RcB - s.TubeD) / 2;
  if (IsFilledTubeKind(kind)) {
    // The inside of a box as its steel properties take it: the t2 plates
    // close the B direction, the t1 plates the H direction.
    s.FillD = s.TubeB - 2 * s.TubeT;
    if (s.Rectangular == 0) {
      s.FillB = s.FillD;
      s.FillArea = Pi * (s.FillD / 2) * (s.FillD / 2);
      s.FillInertia = s.FillInertiaY = Pi * std::pow(s.FillD, 4) / 64;
    } else {
      s.FillB = s.TubeD - 2 * s.TubeT1;
      s.FillArea = s.FillB * s.FillD;
      s.FillInertia = std::pow(s.FillD, 3) * s.FillB / 12;
      s.FillInertiaY = std::pow(s.FillB, 3) * s.FillD / 12;
    }
    // The filling buckles about its weak axis.
    s.FillRadius = s.FillArea > 0 ? std::sqrt(std::min(s.FillInertia, s.FillInertiaY) / s.FillArea) : 0;
  }
  if (IsEncasedTubeKind(kind)) {
    const double outline = s.RcB * s.RcD;
    s.SteelRatio = outline > 0 ? s.SteelArea / outline : 0;
    s.RcArea = s.Rectangular == 0 ? outline - Pi * (s.TubeD / 2) * (s.TubeD / 2) : outline - s.TubeB * s.TubeD;
  }
}

void TubeCombinationSet(TubeSectionStateRecord& s, int32_t term, double bucklingLength) {
  s.ConcreteAllowable = term == 1 ? s.ConcreteStrength / 3 : 2 * s.ConcreteStrength / 3;
  s.ReducedAllowable = (1 - 4 * s.SteelRatio) * s.ConcreteAllowable;
  s.BarTension = BarAllowableStressGet(s.BarGrade, s.BarDiameter, term, 1);
  s.BarCompression = BarCompressionAllowableGet(s.BarGrade, term);
  s.BucklingLength = bucklingLength;
}

void EncasingRcRatios(double xn, double m, double dr, double pt, double r, double w, double n, bool rectangular,
                      double& nu, double& mu) {
  const double h = 1 - 2 * m;  // the hollow's depth or diameter / D
  const double T = xn / 2 + n * pt * (2 - 1 / xn);
  const double S = (1 - 2 * dr) * (1 - 2 * dr) * pt * n / (2 * xn);
  const double U = xn * (3 - 2 * xn) / 12;
  if (rectangular) {
    // The box's hollow, h deep and w wide (over D and B): its compressed
    // part is taken out of the concrete block.
    if (xn < m) {
      nu = T;
      mu = S + U;
    } else if (xn < 1 - m) {
      const double part = (xn - m) * (xn - m) * w / (2 * xn);
      nu = T - part;
      mu = S + U - part * (0.5 - (2 * m + xn) / 3);
    } else if (xn < 1) {
      nu = T - h * w * (1 - 1 / (2 * xn));
      mu = S + U - h * h * h * w / (12 * xn);
    } else {
      nu = (1 + 2 * n * pt - h * w) * (1 - 1 / (2 * xn));
      mu = (S * xn + 1.0 / 12 - h * h * h * w / 12) / xn;
    }
    return;
  }
  if (xn <= m) {
    nu = T;
    mu = S + U;
  } else if (xn < 1 - m) {
    const double th = std::acos((1 - 2 * xn) / h);
    const double c = std::cos(th), s = std::sin(th);
    nu = T - h * h * h * r * ((2 + c * c) * s / 3 - th * c) / (8 * xn);
    mu = S + U - std::pow(h, 4) * r * (3 * th + std::sin(2 * th) * (c * c - 2.5)) / (192 * xn);
  } else if (xn < 1) {
    nu = T - h * h * r * (Pi / 4) * (1 - 1 / (2 * xn));
    mu = S + U - std::pow(h, 4) * r * Pi / (64 * xn);
  } else {
    nu = (1 + 2 * n * pt - h * h * r * Pi / 4) * (1 - 1 / (2 * xn));
    mu = (S * xn + 1.0 / 12 - std::pow(h, 4) * r * Pi / 64) / xn;
  }
}

double EncasingRcMomentAt(const TubeSectionStateRecord& s, double N, int32_t rectangular, double n, int32_t direction) {
  const bool y = direction == 2;
  const double B = y ? s.RcD : s.RcB, D = y ? s.RcB : s.RcD, fc = s.ReducedAllowable;
  if (!(B > 0 && D > 0)) return 0;
  const double m = (y ? s.RcCoverY : s.RcCover) / D, dr = s.RcDt / D, pt = (y ? s.RcBarAreaY : s.RcBarArea) / (D * B),
               r = D / B;
  // The box's side across the bending: its H about X (it bends about X over
  // its B), its B about Y.
  const double w = (y ? s.TubeB : s.TubeD) / B;
  const double scale = D * B * fc;
  // The edge stress at depth xn D: fc', or what keeps the bars within
  // their allowables where they reach them first.
  const auto edgeStress = [&](double xn) {
    double edge = fc;
    if (1 - dr > xn) edge = std::min(edge, s.BarTension * xn / (n * (1 - dr - xn)));
    if (xn > dr) edge = std::min(edge, s.BarCompression * xn / (n * (xn - dr)));
    return edge;
  };
  const auto axialAt = [&](double xn) {
    double nu = 0, mu = 0;
    EncasingRcRatios(xn, m, dr, pt, r, w, n, rectangular != 0, nu, mu);
    return nu * D * B * edgeStress(xn);
  };
  // Only a hollow inside the concrete leaves a force that grows with the depth.
  const bool inside = m >= 0 && (rectangular != 0 ? w : (1 - 2 * m) * r) <= 1;
  const int k = FirstStepReaching(axialAt, N, scale > 0 && inside);
  if (k == 0) return 0;
  double nu = 0, mu = 0;
  EncasingRcRatios(k / 1000.0, m, dr, pt, r, w, n, rectangular != 0, nu, mu);
  return mu * B * D * D * edgeStress(k / 1000.0);
}

double FilledConcreteMomentAt(const TubeSectionStateRecord& s, double N, double fillD, double fc, int32_t rectangular,
                              double lk, double tubeD, double fillB) {
  // A box filling of width fillB or FillB (the depth when none is known).
  const bool box = rectangular != 0;
  const double width = fillB > 0 ? fillB : s.FillB;
  const double b = box && width > 0 ? width : fillD;
  if (SlenderOver(lk, tubeD)) {
    const double capacity = 0.9 * s.FillCriticalForce;
    if (!(capacity > 0)) return 0;
    const double r = s.SafetyFactor * N / capacity;
    if (r >= 1) return 0;
    // The plastic moment scales with the width and the square of the depth
    // of the direction from the one about X.
    const double scale = box && s.FillB > 0 && s.FillD > 0 ? b * fillD * fillD / (s.FillB * s.FillD * s.FillD) : 1;
    return 4 * N / capacity * (1 - r) * s.FillMomentReduced * scale;
  }
  const auto axialAt = [&](double xn) {
    double Nc = 0, M = 0;
    FilledConcreteForces(xn, b, fillD, fc, box, Nc, M);
    return Nc;
  };
  const int k = FirstStepReaching(axialAt, N, b * fillD * fc > 0);
  if (k == 0) return 0;
  double Nc = 0, M = 0;
  FilledConcreteForces(k / 1000.0, b, fillD, fc, box, Nc, M);
  return M;
}

void FilledConcreteForces(double xn, double b, double cD, double fc, bool rectangular, double& Nc, double& M) {
  if (rectangular) {
    Nc = b * cD * (xn <= 1 ? xn / 2 : 1 - 1 / (2 * xn)) * fc;
    M = b * cD * cD * (xn <= 1 ? xn * (3 - 2 * xn) / 12 : 1 / (12 * xn)) * fc;
    return;
  }
  if (xn > 1) {
    Nc = cD * cD * (1 - 1 / (2 * xn)) * (Pi / 4) * fc;
    M = std::pow(cD, 3) * Pi / (64 * xn) * fc;
    return;
  }
  const double th = xn == 1 ? Pi : std::acos(1 - 2 * xn), c = std::cos(th);
  Nc = cD * cD * ((c * c + 2) * std::sin(th) / 3 - th * c) / (8 * xn) * fc;
  M = std::pow(cD, 3) * (th + std::sin(2 * th) * (c * c - 2.5) / 3) / (64 * xn) * fc;
}

double TubeRcAllowableShear(double D, double bPrime, double fs, double wft, double pw) {
  return (0.5 * pw * wft + fs) * 0.75 * D * bPrime;
}

void TubeRcShearBars(double D, double bPrime, double fs, double wft, double Q, double awn, double pwMin,
                     double& allowable, double& pw, double& pitch) {
  const double j = 0.75 * D;
  const double Qmin = TubeRcAllowableShear(D, bPrime, fs, wft, pwMin);
  allowable = Qmin / model::ResultForceToNewton;
  if (Qmin >= Q) {
    pw = pwMin;
  } else if (j * bPrime > 0 && wft > 0) {
    pw = (Q / (j * bPrime) - fs) / (0.5 * wft);
  } else {
    // No concrete width or no stirrup strength carries the shear: no pitch will do.
    pw = std::numeric_limits<double>::infinity();
    pitch = 0;
    return;
  }
  pitch = pw * bPrime > 0 ? awn / (pw * bPrime) : std::numeric_limits<double>::infinity();
}

void EncasedAxialSharePoints(TubeSectionStateRecord& s, double N, TubeSharingPoints& points) {
  s.RcAxialCapacity = s.RcArea * s.ReducedAllowable;
  if (N < 0) {
    points.RcAxial.fill(0);
    return;
  }
  const double step = s.RcAxialCapacity / SharingPointCount;
  points.RcAxial[0] = s.RcAxialCapacity;
  for (int i = 1; i < SharingPointCount; ++i) points.RcAxial[static_cast<std::size_t>(i)] = s.RcAxialCapacity - step * i;
  points.RcAxial[SharingPointCount] = 0;
}

void FilledEncasedAxialSharePoints(TubeSectionStateRecord& s, double N, double lk, TubeSharingPoints& points) {
  s.FillAxialCapacity = TubeSlender(s, lk) ? 0 : s.FillArea * s.ConcreteAllowable;
  EncasedAxialSharePoints(s, N, points);
}

void FilledAxialSharePoints(TubeSectionStateRecord& s, double N, int32_t term, double lk, TubeSharingPoints& points) {
  if (TubeSlender(s, lk)) {
    s.SafetyFactor = term == 1 ? 3.0 : 1.5;
    s.FillBucklingC = s.ConcreteStrength * 0.00612 + 0.568;
    s.FillSlenderness = s.FillRadius > 0 ? lk / s.FillRadius : std::numeric_limits<double>::infinity();
    s.FillDesignStrength = 0.85 * s.ConcreteStrength;
    s.FillUltimateStrain = 0.93 * std::pow(s.FillDesignStrength, 0.25) / 1000;
    s.FillLambda1 = s.FillSlenderness / Pi * std::sqrt(s.FillUltimateStrain);
    const double l1 = s.FillLambda1;
    s.FillCriticalStress = l1 <= 1 ? 2 * s.FillDesignStrength / (std::sqrt(std::pow(l1, 4) + 1) + 1)
                                   : 0.83 * s.FillDesignStrength * std::exp(s.FillBucklingC * (1 - l1));
    s.FillCriticalForce = s.FillCriticalStress * s.FillArea;
    s.FillAxialCapacity = s.FillCriticalForce / s.SafetyFactor;
    s.ConcreteYoung = FillingConcreteYoungModulus(s.ConcreteStrength);
    // The Euler load of each bending plane: the moment the filling shares
    // is amplified in its own plane.
    s.EulerLoad = Pi * Pi * (s.FillInertia * s.ConcreteYoung / 5 + s.SteelInertia * s.SteelYoung) / (lk * lk);
    s.EulerLoadY = Pi * Pi * (s.FillInertiaY * s.ConcreteYoung / 5 + s.SteelInertiaY * s.SteelYoung) / (lk * lk);
    s.FillBeta = 0.923 - 0.0045 * s.ConcreteStrength;
    // The plastic moment of the filling: a box of width FillB, or a circle.
    s.FillMomentMax = s.Rectangular == 1 ? s.FillB * s.FillD * s.FillD * s.FillDesignStrength / 8
                                         : std::pow(s.FillD, 3) * s.FillDesignStrength / 12;
    s.FillMomentReduced = s.FillBeta / (s.FillBeta + l1 * l1) * s.FillMomentMax;
  } else {
    s.FillAxialCapacity = s.FillArea * s.ConcreteAllowable;
  }
  if (N < 0) {
    points.FillAxial.fill(0);
    return;
  }
  const double N0 = std::min(N, s.FillAxialCapacity);
  const double step = N0 / SharingPointCount;
  points.FillAxial[0] = N0;
  for (int i = 1; i < SharingPointCount; ++i) points.FillAxial[static_cast<std::size_t>(i)] = N0 - step * i;
  points.FillAxial[SharingPointCount] = 0;
}

TubeSteelData TubeSteelDataOf(const DesignSectionRecord& r, int32_t term, double lkX, double lkY) {
  TubeSteelData d;
  d.Fl = SteelPartStrength(r, SteelPart::Flange, 1, 1);
  d.Fs = SteelPartStrength(r, SteelPart::Flange, 2, 1);
  d.Fw = SteelPartStrength(r, SteelPart::Web, term, 2);
  d.A = V(r.DirectA);
  d.ZX = V(r.DirectZX);
  d.ZY = V(r.DirectZY);
  d.AWX = V(r.DirectAWX);
  d.AWY = V(r.DirectAWY);
  d.iX = V(r.DirectIX);
  d.iY = V(r.DirectIY);
  d.Lambda = r.CriticalSlenderness;
  d.lkX = lkX;
  d.lkY = lkY;
  return d;
}

TubeSteelResult TubeSteelCheck(int32_t term, const TubeSteelData& st, const TubeSteelForces& forces, double phi) {
  TubeSteelResult result;
  double &RM = result.RM, &RS = result.RS, &fc = result.fc;
  const double Ns = forces.Ns, Msx = forces.Msx, Msy = forces.Msy, Qsx = forces.Qsx, Qsy = forces.Qsy;
  if (term == 0) return result;
  bool bendingUndefined = false, shearUndefined = false;
  if (st.iX < 1e-6 && st.iY < 1e-6) {
    fc = st.Fl;
    result.governingLength = std::max(st.lkX, st.lkY);
    // Compression without a radius of gyration has no buckling allowable:
    // the plain F would pass a tube that buckles.
    if (Ns > 0) bendingUndefined = true;
  } else {
    // Each direction buckles over its own length; a direction without a
    // radius of gyration has no allowable stress.
    const auto allowable = [&](double lk, double i) {
      if (i < 1e-6) {
        bendingUndefined = true;
        return 0.0;
      }
      const double lambda = lk / i;
      const double rho = st.Lambda > 0 ? (lambda / st.Lambda) * (lambda / st.Lambda) : 0;
      if (lambda <= st.Lambda) return (1 - 0.4 * rho) / (1.5 + 2 * rho / 3) * st.Fs;
      return 18 * st.Fs / (65 * rho);
    };
    const double fx = allowable(st.lkX, st.iX), fy = allowable(st.lkY, st.iY);
    fc = std::min(fx, fy);
    result.governingLength = fy < fx ? st.lkY : st.lkX;
  }
  result.fcShort = 1.5 * fc;
  double fN = term == 1 ? fc : 1.5 * fc;
  const double fb = term == 1 ? st.Fl : st.Fs;
  if (Ns <= 0) fN = fb;
  const double fbp = fb * phi;
  RM = RatioOver(std::fabs(Ns), st.A * fN, bendingUndefined);
  // A tube without section moduli cannot carry a moment.
  const double zx = st.ZX > 1e-6 ? st.ZX : 0, zy = st.ZX > 1e-6 ? st.ZY : 0;
  RM += RatioOver(std::fabs(Msx), zx * fbp, bendingUndefined) + RatioOver(std::fabs(Msy), zy * fbp, bendingUndefined);
  if (st.AWX > 1e-6 && st.AWY > 1e-6 && st.Fw > 1e-6) {
    const double sigma =
        std::fabs(StressOf(Msx, st.ZX)) + std::fabs(StressOf(Ns, st.A)) + std::fabs(StressOf(Msy, st.ZY));
    const double tx = Qsx / st.AWX, ty = Qsy / st.AWY;
    const double combined = std::max(std::sqrt(sigma * sigma + 3 * tx * tx), std::sqrt(sigma * sigma + 3 * ty * ty));
    RS = RatioOver(combined, fbp, shearUndefined);
  } else if (Ns != 0 || Msx != 0 || Msy != 0 || Qsx != 0 || Qsy != 0) {
    shearUndefined = true;  // no shear areas or web strength to check the tube's stresses against
  }
  if (bendingUndefined) RM = RatioNotANumber;
  if (shearUndefined) RS = RatioNotANumber;
  return result;
}

TubeShearContext TubeShearContextOf(int32_t sectionRow, const PositionRowTable& positionRows,
                                    const CheckControl& control) {
  TubeShearContext context;
  context.section = WorkDesignSections.at(static_cast<std::size_t>(sectionRow));
  for (std::size_t end = 0; end < 2; ++end) {
    const int32_t row = positionRows[end == 0 ? 1 : 5];
    if (row == 0) continue;
    context.ends[end] = WorkDesignSections.at(static_cast<std::size_t>(row));
  }
  context.control = control;
  return context;
}

double TubeRcYieldAxial(const TubeSectionStateRecord& st, DesignKindCode kind, double N) {
  if (kind == KindEncasedTube) return std::min(N, st.RcAxialCapacity);
  if (st.RcAxialCapacity + st.FillAxialCapacity < N) return st.RcAxialCapacity;
  if (st.FillAxialCapacity < N) return N - st.FillAxialCapacity;
  return N;
}

std::string TubeYieldEndsMissingNote(const CheckControl& control, const std::array<bool, 2>& endGiven) {
  if (control.shearMethod != 0 && control.shearMethod != 2) return {};
  std::string note;
  for (std::size_t k = 0; k < 2; ++k) {
    if (endGiven[k]) continue;
    const std::string missing = QuantityMissingNote(k == 0 ? "Ｉ端の断面" : "Ｊ端の断面", control);
    note += note.empty() ? missing : "、" + vb::Trim(missing);
  }
  return note;
}

double TubeRcShearCheck(const TubeSectionStateRecord& state, const TubeShearContext& context, DesignKindCode kind,
                        int32_t term, int32_t direction, const TubeRcForces& forces, DesignPositionResult& out) {
  if (term == 0) return 0;
  const double N = forces.N;
  const DesignSectionRecord& s = context.section;
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(s), term);
  const double fs = allowables.fs;
  double aw = 0, outer = 0, perimeter = 0;
  BarDataGet(s.ShearBarGrade, s.ShearBarDiameter, aw, outer, perimeter);
  const double wft = BarAllowableStressGet(s.ShearBarGrade, s.ShearBarDiameter, term, 2);
  double B = V(s.RcWidth), D = V(s.RcDepth);
  const double dt = V(s.RcDt);
  if (model::ShapeOf(s.RcShape) != model::SectionShape::Circle && direction == 2) std::swap(B, D);
  const double Q = std::fabs(forces.Q);
  const double b = B >= 0.1 ? B : std::sqrt(Pi * D * D / 4);
  const double Dp = B >= 0.1 ? D : b;
  const double j = 0.75 * Dp;
  const double bjfs = j * b * fs;
  const double awn = (direction == 1 ? s.ShearBarCountY : s.ShearBarCountX) * aw;
  const double bPrime = V(direction == 1 ? s.BPrimeX : s.BPrimeY);
  const bool checkMode = context.control.checkGiven;
  const double toN = model::ResultForceToNewton;
  if (term == 1) {
    const std::size_t dd = static_cast<std::size_t>(direction);
    const double alpha = ShearSpanFactor(context.memberM[dd], context.memberQ[dd], D - dt, ShearSpan::Column);
    // (1 + 7.5 sA / (j b')) b' j: the concrete beside the tube and the tube's web.
    const double QA = (bPrime * j + 7.5 * V(s.DirectA)) * alpha * fs;
    out.ShearCheckRatio = CheckRatioOf(Q, QA);
    out.ResultValue9 = alpha;
    out.ResultValue10 = bjfs / toN;
    out.ResultValue11 = 0;
    out.ResultCount4 = checkMode ? PitchCount(V(s.ShearBarPitch)) : 0;
    return 0;
  }
  // An end without a section has no yield moment: the mechanism shear is
  // not formed and the shear is not checked, never checked with one end's.
  if (const std::string missing =
          TubeYieldEndsMissingNote(context.control, {context.ends[0].has_value(), context.ends[1].has_value()});
      !missing.empty()) {
    PositionNoteAdd(out, missing);
    return 0;
  }
  // Both ends yield, each with its own bars, their grade and the depth of
  // its own section in the direction, and with the RC part's own axial
  // share at that end: the mechanism shear is the member's, one value at
  // both ends.
  const double Nu = TubeRcYieldAxial(state, kind, N);
  double Mu = 0;
  for (std::size_t k = 0; k < context.ends.size(); ++k) {
    const std::optional<DesignSectionRecord>& end = context.ends[k];
    if (!end) continue;  // none under QEを割増し, which takes no yield moment
    const double endN = static_cast<int>(k) == context.ownEnd ? Nu : context.endAxial[k].value_or(Nu);
    const DesignSectionRecord& e = *end;
    const RcAllowables endAllowables = RcAllowablesOf(RcMaterialsOf(e), term);
    double eB = V(e.RcWidth), eD = V(e.RcDepth), eA = 0;
    double nt = 0;
    if (model::ShapeOf(e.RcShape) == model::SectionShape::Rectangle) {
      if (direction == 2) std::swap(eB, eD);
      eA = eB * eD;
      nt = direction == 2 ? e.MainBarCount2 : e.MainBarCount1;
    } else {
      eA = Pi * (eD / 2) * (eD / 2);
      nt = e.MainBarCount1 / 4.0 + 1;
    }
    const double eFc = V(e.ConcreteFc);
    // The bars' lever and the axial term's depth are the depth of the direction.
    Mu += ColumnEndYieldMoment({nt, endAllowables.a1, endAllowables.ft, eD, eA * eFc > 0 ? endN : 0, eD, eA, eFc});
  }
  const double h0 = context.clearHeight[static_cast<std::size_t>(direction)];
  const double QD = h0 > 0 ? context.control.momentFactor * Mu / h0 : Q;
  double Qd = 0;
  switch (context.control.shearMethod) {
    case 0: Qd = std::min(Q, QD); break;
    case 1: Qd = Q; break;
    case 2: Qd = QD; break;
    default: break;
  }
  double allowable = 0, pw = 0, pitch = 0;
  const double pwLeast = 0.001, pwMost = HoopRatioMost(term);
  TubeRcShearBars(D, bPrime, fs, wft, Qd, awn, pwLeast, allowable, pw, pitch);
  out.ResultValue10 = allowable;
  out.ResultValue11 = std::isfinite(pw) ? 100 * pw : RatioNotANumber;
  out.ResultCount4 = PitchCount(pitch);
  if (checkMode) {
    // The given hoops are credited up to the ratio the allowable allows.
    const double given = V(s.ShearBarPitch);
    const double pwGiven = HoopRatioGiven(awn, bPrime, given);
    const double QA = TubeRcAllowableShear(D, bPrime, fs, wft, std::min(pwGiven, pwMost));
    out.ShearCheckRatio = given == 0 ? RatioNotANumber : HoopShearCheckRatio(Qd, QA, pwLeast, pwGiven);
  } else if (pw > pwMost) {
    PositionNotCheckedMark(out, HoopRatioBeyondNote(pwMost));
  }
  return Qd / toN;
}

TubeSearchResult TubeSharingSearch(TubeSectionStateRecord& s, DesignKindCode kind, int32_t term, int32_t c,
                                   const TubeSearchInput& in, const TubeSteelData& steel,
                                   const TubeShearContext& context, DesignPositionResult& slot2) {
  const double lk = s.BucklingLength;
  TubeSharingPoints pts;
  if (kind == KindEncasedTube) {
    EncasedAxialSharePoints(s, in.N, pts);
  } else if (kind == KindFilledEncasedTube) {
    FilledEncasedAxialSharePoints(s, in.N, lk, pts);
  } else {
    FilledAxialSharePoints(s, in.N, term, lk, pts);
  }
  const bool slender = TubeSlender(s, lk);
  // The larger moment governs; equal moments (none at a pin) leave it to the
  // larger shear, which bends the column about the axis it pairs with.
  const bool xGoverns = in.MX > in.MY || (in.MX == in.MY && in.QY >= in.QX);
  const double eulerLoad = xGoverns ? s.EulerLoad : s.EulerLoadY;
  const double M = xGoverns ? in.MX : in.MY;
  const double toN = model::ResultForceToNewton;
  // Each point's shear results start from what the position held: a point
  // whose hoops could not be designed leaves no mark on the next.
  const DesignPositionResult entrySlot2 = slot2;
  DesignPositionResult keptSlot2 = slot2;
  TubeSearchResult kept;
  int32_t adjustments = 0;
  for (std::size_t i = 0; i <= SharingPointCount; ++i) {
    double phi = 1;
    if (kind == KindFilledTube) {
      // The filling's depth and width of the governing direction.
      pts.FillMoment[i] = FilledConcreteMomentAt(s, pts.FillAxial[i], xGoverns ? s.FillD : s.FillB, s.ConcreteAllowable,
                                                 s.Rectangular, lk, TubeBucklingDepth(s), xGoverns ? s.FillB : s.FillD);
      // The tube always takes what the filling does not: also a tension force.
      pts.SteelAxial[i] = in.N - pts.FillAxial[i];
      // The filling carries no more moment than there is.
      if (M > pts.FillMoment[i]) {
        pts.SteelMoment[i] = M - pts.FillMoment[i];
      } else {
        pts.SteelMoment[i] = 0;
        pts.FillMoment[i] = M;
      }
      if (slender) phi = eulerLoad > 0 ? 1 - s.SafetyFactor * pts.FillAxial[i] / eulerLoad : 0;
    } else {
      pts.RcMoment[i] = EncasingRcMomentAt(s, pts.RcAxial[i], s.Rectangular, s.YoungRatio, xGoverns ? 1 : 2);
      if (kind == KindEncasedTube) {
        pts.SteelAxial[i] = in.N - pts.RcAxial[i];
      } else if (in.N <= pts.RcAxial[i]) {
        pts.SteelAxial[i] = in.N - pts.RcAxial[i];
        pts.FillAxial[i] = 0;
      } else if (s.FillAxialCapacity + pts.RcAxial[i] >= in.N) {
        pts.SteelAxial[i] = 0;
        pts.FillAxial[i] = in.N - pts.RcAxial[i];
      } else {
        pts.SteelAxial[i] = in.N - (s.FillAxialCapacity + pts.RcAxial[i]);
        pts.FillAxial[i] = s.FillAxialCapacity;
      }
      if (M > pts.RcMoment[i]) {
        pts.SteelMoment[i] = M - pts.RcMoment[i];
      } else {
        pts.SteelMoment[i] = 0;
        pts.RcMoment[i] = M;
      }
    }
    for (;;) {
      slot2 = entrySlot2;
      TubeSearchResult point;
      point.steelN = pts.SteelAxial[i];
      point.rcN = pts.RcAxial[i];
      point.fillN = pts.FillAxial[i];
      // The moment not about the governing axis stays with the tube; so
      // does the shear with no moment to share it by.
      const auto steelShare = [](double part, double whole) { return whole != 0 ? part / whole : 1.0; };
      // The shears the tube's combined stress is checked with. Short-term
      // it takes its fraction of the governing moment of every shear of
      // the direction, the combination's (listed as its share) and the
      // amplified design shear alike, and is checked with the larger; the
      // casing takes the amplified shear's rest. Across, and wherever the
      // casing carries no moment, the tube takes every shear whole, the
      // amplified one too: no part of the design shear is left to a part
      // that does not check it.
      double checkedQX = 0, checkedQY = 0;
      if (xGoverns) {
        point.steelMX = pts.SteelMoment[i];
        point.steelMY = in.MY;
        point.rcMX = pts.RcMoment[i];
        point.fillMX = pts.FillMoment[i];
      } else {
        point.steelMX = in.MX;
        point.steelMY = pts.SteelMoment[i];
        point.rcMY = pts.RcMoment[i];
        point.fillMY = pts.FillMoment[i];
      }
      if (kind == KindFilledTube) {
        // No casing: the tube carries the combination's shears whole.
        point.steelQX = checkedQX = in.QX;
        point.steelQY = checkedQY = in.QY;
      } else if (term == 1) {
        point.rcQX = in.QX;
        point.rcQY = in.QY;
      } else if (xGoverns) {
        const double share = steelShare(point.steelMX, in.MX);
        point.steelQY = in.QY * share;
        point.steelQX = in.QX;
        point.rcQY = (1 - share) * in.DQY;
        checkedQY = std::max(point.steelQY, share * in.DQY);
        checkedQX = std::max(in.QX, in.DQX);
      } else {
        const double share = steelShare(point.steelMY, in.MY);
        point.steelQX = in.QX * share;
        point.steelQY = in.QY;
        point.rcQX = (1 - share) * in.DQX;
        checkedQX = std::max(point.steelQX, share * in.DQX);
        checkedQY = std::max(in.QY, in.DQY);
      }
      const TubeSteelResult tube =
          TubeSteelCheck(term, steel, {point.steelN, point.steelMX, point.steelMY, checkedQX, checkedQY}, phi);
      point.RM = tube.RM;
      point.RS = tube.RS;
      point.fc = tube.fc;
      point.fcShort = tube.fcShort;
      point.governingLength = tube.governingLength;
      if (kind == KindFilledTube) {
        slot2.ShearCheckRatio = 0;
      } else {
        // The larger shear's direction; equal shears (none) the direction
        // of the moment shared.
        const int32_t direction =
            point.rcQY > point.rcQX || (point.rcQY == point.rcQX && xGoverns) ? 1 : 2;
        const TubeRcForces rc{point.rcN, direction == 1 ? point.rcMX : point.rcMY,
                              direction == 1 ? point.rcQY : point.rcQX};
        const double designShear = TubeRcShearCheck(s, context, kind, term, direction, rc, slot2);
        if (c != CombinationL && term == 2) {
          point.designShear = designShear;
          (direction == 1 ? point.rcQY : point.rcQX) = designShear * toN;
        }
      }
      point.RcShear = RatioValue(slot2.ShearCheckRatio);
      point.RM = RatioValue(point.RM);
      point.RS = RatioValue(point.RS);
      const double G = std::max({point.RM, point.RS, point.RcShear});
      if (G >= kept.best) break;
      if (point.RM < 0.99 && point.RS < 0.99 && point.RcShear > 1) {
        ++adjustments;
        if (adjustments < 10) {
          ++kept.adjustments;
          pts.RcMoment[i] *= point.RS + 0.01;
          pts.SteelMoment[i] = M - pts.RcMoment[i];
          continue;
        }
      }
      point.best = G;
      point.kept = true;
      if (kind != KindFilledTube) point.rcYieldN = TubeRcYieldAxial(s, kind, point.rcN);
      point.adjustments = kept.adjustments;
      kept = point;
      keptSlot2 = slot2;
      break;
    }
  }
  // The RC part's shear results are those of the kept point.
  slot2 = keptSlot2;
  if (!kept.kept) slot2.ShearCheckRatio = 0;
  return kept;
}

}  // namespace zelk::design
