#include "design/members/RcBeam.h"

#include <algorithm>
#include <cmath>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/ShearBounds.h"
#include "design/DesignMath.h"
#include "design/MemberEndForces.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// Whole bars for an area: the quotient rounded up, a whole quotient staying.
int32_t BarsFor(double quotient) { return static_cast<int32_t>(std::ceil(quotient)); }

// Stored bar counts never fall below the least a beam carries: one bar in a
// narrow web, two from 180 mm.
void MinimumBarsApply(int32_t& count, double B) {
  if (B < 180) {
    if (count == 0) count = 1;
  } else if (count <= 1) {
    count = 2;
  }
}

// The tension-bar ratio (to B d) whose cracked section has its neutral axis
// at x d: the first moment of the transformed section about the axis is 0.
double BarRatioOfAxis(double x, double gamma, double dc1, double n) {
  return x * x / ((1 + gamma * dc1 - (1 + gamma) * x) * 2 * n);
}

// The neutral-axis ratio of the cracked section of bars pt, from the same
// first moment read as a quadratic in x.
double AxisOfBarRatio(double pt, double gamma, double dc1, double n) {
  const double h = pt * n * (1 + gamma);
  return std::sqrt(h * h + 2 * pt * n * (1 + gamma * dc1)) - h;
}

// The moment (N mm, K = B d^2) that the bars pt carry with the concrete at
// most fc and the tension bars at most ft, the neutral axis at x d.
double AllowableMomentOfAxis(double x, double pt, double K, double gamma, double dc1, double n, double fc,
                             double ft) {
  const double lever = 0.5 * x * (1 - x / 3) + gamma * pt * n * (x - dc1) * (1 - dc1) / x;
  return K * lever * std::min(fc, ft * x / (n * (1 - x)));
}

// The largest neutral-axis ratio a section can have: that of bars without end.
double AxisLimit(double gamma, double dc1) { return (1 + gamma * dc1) / (1 + gamma); }

// Whether x is the neutral axis of bars that carry Mt exactly at the
// allowables: inside the section, with a positive ratio whose own cracked
// section has its axis at x and an allowable moment of Mt.
bool NeutralAxisCarries(double x, double K, double gamma, double dc1, double n, double fc, double ft, double Mt) {
  if (!(x > 0 && x < AxisLimit(gamma, dc1))) return false;
  const double pt = BarRatioOfAxis(x, gamma, dc1, n);
  if (!(pt > 0 && std::isfinite(pt))) return false;
  const double axis = AxisOfBarRatio(pt, gamma, dc1, n);
  const double carried = AllowableMomentOfAxis(axis, pt, K, gamma, dc1, n, fc, ft);
  return std::fabs(carried - Mt) <= 1e-3 * Mt;
}

// The neutral axis of the least bars that carry Mt, by bisection: more bars
// move the axis down and raise the allowable moment, so there is one such
// axis below the limit, or none when even bars without end fall short (a
// singly reinforced section whose concrete cannot carry Mt).
double NeutralAxisOfMoment(double K, double gamma, double dc1, double n, double fc, double ft, double Mt) {
  const double top = AxisLimit(gamma, dc1);
  const auto carried = [&](double x) {
    return AllowableMomentOfAxis(x, BarRatioOfAxis(x, gamma, dc1, n), K, gamma, dc1, n, fc, ft);
  };
  double lo = 0, hi = top * (1 - 1e-12);
  if (!(K > 0 && fc > 0 && ft > 0 && n > 0) || !(carried(hi) >= Mt)) return QuarticNoRoot;
  for (int i = 0; i < 200 && hi - lo > 1e-14; ++i) {
    const double mid = (lo + hi) / 2;
    (carried(mid) < Mt ? lo : hi) = mid;
  }
  return NeutralAxisCarries(hi, K, gamma, dc1, n, fc, ft, Mt) ? hi : QuarticNoRoot;
}

}  // namespace

RcMaterials RcMaterialsOf(const DesignSectionRecord& row) {
  return {vb::Val(row.ConcreteFc), row.ConcreteKind, row.MainBarGrade, row.MainBarDiameter};
}

RcAllowables RcAllowablesOf(const RcMaterials& materials, int32_t term) {
  const std::size_t t = static_cast<std::size_t>(term);
  const auto [compression, shear, bondTop, bondOther, n] =
      ConcreteAllowableStressGet(materials.Fc, materials.concreteKind, materials.mainBarGrade);
  RcAllowables a;
  a.n = n;
  a.fc = compression[t];
  a.fs = shear[t];
  a.bondTop = bondTop[t];
  a.bondOther = bondOther[t];
  double outer = 0;
  BarDataGet(materials.mainBarGrade, materials.mainBarDiameter, a.a1, outer, a.psi);
  a.ft = BarAllowableStressGet(materials.mainBarGrade, materials.mainBarDiameter, term, 1);
  return a;
}

bool StirrupsGiven(const DesignSectionRecord& row, const CheckControl& control, int32_t legs, double aw, double wft) {
  if (legs <= 0 || !(aw > 0) || !(wft > 0)) return false;
  return !control.checkGiven || IsGiven(row.ShearBarPitch);
}

void DesignProgressPrint(const std::string& text) {
  if (!DesignProgressPicture) return;
  if (forms::PictureBox* picture = DesignProgressPicture()) picture->Print(text);
}

void DesignProgressClear() {
  if (!DesignProgressPicture) return;
  if (forms::PictureBox* picture = DesignProgressPicture()) picture->Cls();
}

void RcBeamStatusMessage(int32_t status, std::string& text) {
  switch (status) {
    case BendingPtTooLarge: text = "  Pt/Ptbが５を超えています"; break;
    case BendingTooManyLayers: text = "  主筋が４段筋となります"; break;
    case BendingPtNegative: text = "  Ptが負になっています"; break;
    case BendingNoNeutralAxis: text = "  計算異常"; break;
    default: text.clear(); return;
  }
  DesignProgressPrint("");
  DesignProgressPrint(text);
}

NeutralAxis NeutralAxisSolve(const RcRectangle& section, const RcAllowables& allowables, double gamma, double Mt,
                             double Mb) {
  NeutralAxis axis;
  double &pt = axis.pt, &xn1 = axis.xn1;
  const double B = section.B, dc = section.dt, d = section.D - section.dt;
  const double dc1 = dc / d, fc = allowables.fc, ft = allowables.ft;
  const double K = d * d * B;
  const double n = allowables.n;
  double a, b, c, dd, e, x;
  if (Mt > Mb && gamma < 1e-9) {
    // Singly reinforced with the concrete governing: the cubic below is
    // (x - 1) (K fc x (x - 3) + 6 Mt) there, and Newton's start at 1 would
    // stop on the factor that is no neutral axis. The other factor's root
    // below 1 is the neutral axis.
    const double disc = 9 - 24 * Mt / (K * fc);
    x = disc >= 0 && K * fc > 0 ? (3 - std::sqrt(disc)) / 2 : QuarticNoRoot;
  } else {
    if (Mt > Mb) {  // the concrete reaches fc first
      a = 0;
      b = K * fc * (1 + gamma);
      c = -4 * K * fc * (1 + gamma * dc1);
      dd = 3 * K * fc * (1 + gamma * dc1 * dc1) + 6 * Mt * (1 + gamma);
      e = -6 * Mt * (1 + gamma * dc1);
      x = 1;
    } else {  // the tension bars reach ft first
      a = K * ft * (1 + gamma);
      b = -4 * K * ft * (1 + gamma * dc1);
      c = 3 * K * ft * (1 + gamma * dc1 * dc1) - 6 * n * Mt * (1 + gamma);
      dd = 6 * n * Mt * (gamma * dc1 + gamma + 2);
      e = -6 * n * Mt * (1 + gamma * dc1);
      x = dc / 2 / d;
    }
    QuarticSolve(a, b, c, dd, e, x);
  }
  // The polynomial has roots that are no neutral axis of the section (outside
  // it, or of the other stress's branch): only an axis whose bars carry Mt at
  // the allowables is taken, else the one equilibrium gives, else none.
  if (!NeutralAxisCarries(x, K, gamma, dc1, n, fc, ft, Mt)) x = NeutralAxisOfMoment(K, gamma, dc1, n, fc, ft, Mt);
  xn1 = x;
  if (gamma == 1 && xn1 > 999) {
    DesignProgressPrint("収束していません");
    pt = 0.9999;
    return axis;
  }
  if (xn1 > 999) return axis;
  pt = BarRatioOfAxis(xn1, gamma, dc1, n);
  return axis;
}

RequiredBars RequiredBarsCompute(const RcRectangle& section, const RcAllowables& allowables, double M, double gamma) {
  RequiredBars bars;
  bars.status = BendingOk;
  const double B = section.B, D = section.D, dt = section.dt;
  const double ft = allowables.ft, fc = allowables.fc, a1 = allowables.a1;
  double &C = bars.C, &xn1 = bars.xn1, &ptb = bars.ptb, &pt = bars.pt, &at = bars.at;
  int32_t &nt = bars.nt, &nc = bars.nc, &status = bars.status;
  const double r = ft / fc;
  const double dc = dt;
  const double Mt = model::ResultForceToNewton * M * model::CoordToMm;
  if (Mt < 0.0001) {
    bars.gamma = 1;
    return bars;
  }
  if (gamma < 0) gamma = 1e-11;
  const double d = D - dt;
  const double dc1 = dc / d;
  C = Mt / (d * d * B);
  const double n = allowables.n;
  ptb = 1 / (2 * (1 + r / n) * (r * (1 + gamma * dc1) - n * gamma * (1 - dc1)));
  // Without a positive balanced ratio the concrete never reaches fc before
  // the bars reach ft, however many bars: the bars govern at every moment.
  double Mb = HUGE_VAL;
  if (ptb > 0 && std::isfinite(ptb)) {
    const double xnb1 = n * ptb * (std::sqrt((1 + gamma) * (1 + gamma) + 2 * (1 + gamma * dc1) / (n * ptb)) - (1 + gamma));
    Mb = d * d * B * n * ptb * fc / (3 * xnb1) * ((1 - xnb1) * (3 - xnb1) - gamma * (xnb1 - dc1) * (3 * dc1 - xnb1));
  }
  const NeutralAxis axis = NeutralAxisSolve(section, allowables, gamma, Mt, Mb);
  pt = axis.pt;
  xn1 = axis.xn1;
  // A ratio that is not a number is as unusable as one far too large.
  if (pt > 0.05 || std::isnan(pt)) {
    status = BendingPtTooLarge;
  } else if (xn1 > 999) {
    status = BendingNoNeutralAxis;
  } else if (pt < 0) {
    status = BendingPtNegative;
  }
  bars.gamma = gamma;
  if (status != BendingOk) {
    at = 0;
    return bars;
  }
  at = pt * B * d;
  nt = BarsFor(at / a1);
  at = at / 100;
  nc = BarsFor(nt * gamma);
  return bars;
}

void RcBeamBendingDesign(const DesignSectionRecord& section, const CheckControl& control, int32_t term, int32_t c,
                         int32_t p, double M, DesignPositionResult& out) {
  BeamBarsDesign(section, control, term, c, p, M, true, out);
}

void BeamBarsDesign(const DesignSectionRecord& row, const CheckControl& control, int32_t term, int32_t c, int32_t p,
                    double M, bool longTermMinimum, DesignPositionResult& out) {
  if (term == 0) return;
  const double B = vb::Val(row.RcWidth), D = vb::Val(row.RcDepth), dt = vb::Val(row.RcDt);
  if (!IsGiven(B) || !IsGiven(D)) return;
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(row), term);
  const double a1 = allowables.a1;
  const bool checkMode = control.checkGiven;

  const int32_t side = ((p <= 3 && M > 0) || (p >= 4 && M < 0)) ? -1 : 1;
  M = std::fabs(M);

  double gamma = 0, pt = 0, at = 0;
  int32_t nt = 0, nc = 0;
  if (M >= 0.00001) {
    gamma = 1.0;
    if (checkMode) {
      // No compression bars given, or none at all: the section is singly
      // reinforced (a count below 0 is no bars).
      const double top = std::max(row.MainBarCount1, 0), bottom = std::max(row.MainBarCount2, 0);
      gamma = bottom > 0 ? top / bottom : 0;
      if (gamma > 1.01) gamma = bottom / top;
    }
    const RcRectangle section{B, D, dt};
    int32_t status = BendingOk;
    // Takes the bars for the gamma in hand.
    const auto compute = [&] {
      const RequiredBars bars = RequiredBarsCompute(section, allowables, M, gamma);
      gamma = bars.gamma;
      pt = bars.pt;
      at = bars.at;
      nt = bars.nt;
      nc = bars.nc;
      status = bars.status;
    };
    compute();
    if (!checkMode && status < BendingPtTooLarge && nt != 0) {
      // Fewer compression bars while the total count falls.
      double bestGamma = 1.0;
      int32_t bestTotal = nt + nc;
      gamma -= 1.0001 / nt;
      for (;;) {
        compute();
        if (nt + nc < bestTotal && gamma > 0 && pt >= 0 && status < BendingPtTooLarge) {
          bestGamma = gamma;
          bestTotal = nt + nc;
          gamma -= 1.0001 / nt;
        } else {
          break;
        }
      }
      gamma = bestGamma;
      compute();
    }
    if (status >= BendingPtTooLarge) {
      std::string text;
      RcBeamStatusMessage(status, text);
      PositionFailureMark(out, status, text);
      return;
    }
    if (longTermMinimum && c == CombinationL) {
      const double amin = 0.004 * B * (D - dt);
      if (at * 100 < amin) {
        at = at * 100 * 4 / 3 > amin ? amin / 100 : at * 4 / 3;
        nt = BarsFor(at * 100 / a1);
      }
    }
    if (row.ConcreteKind > 1 && nt > 0 && static_cast<double>(nc) / nt < 0.4) nc = static_cast<int32_t>(0.4 * nt) + 1;
    if (checkMode) {
      const int32_t tension = std::max(side == 1 ? row.MainBarCount1 : row.MainBarCount2, 0);
      const int32_t compressionBars = std::max(side == 1 ? row.MainBarCount2 : row.MainBarCount1, 0);
      out.BendingCheckRatio = std::max(CheckRatioOf(at * 100, tension * a1),
                                       CheckRatioOf(at * 100 * gamma, compressionBars * a1));
      // A moment whose tension face has no bars is not checked: its ratio
      // has nothing to be formed against.
      if (tension == 0 && at > 0) PositionNotCheckedMark(out, QuantityMissingNote(TensionBarsMissing, control));
    }
    if (side == -1) std::swap(nt, nc);
  }
  out.ResultValue6 = pt * 100;
  out.ResultValue7 = gamma;
  out.ResultValue8 = at;
  out.ResultCount1 = nt;
  out.ResultCount2 = nc;
  out.ResultCount5 = side;
  MinimumBarsApply(out.ResultCount1, B);
  MinimumBarsApply(out.ResultCount2, B);
}

double RcBeamAllowableShear(double B, double d, double alpha, double fs, double wft, double pw) {
  return B * 7.0 / 8.0 * d * (alpha * fs + 0.5 * wft * (pw - 0.002));
}

ShearBars RcShearReinforcement(const ShearSection& section, const ShearAllowables& allowables,
                               const ShearForces& forces) {
  const double Mn = model::ResultForceToNewton * forces.M * model::CoordToMm;
  const double QDn = model::ResultForceToNewton * forces.QD;
  const double Qn = model::ResultForceToNewton * forces.Q;
  const double B = section.B, d = section.D - section.dt;
  const double pw0 = allowables.pwLeast;
  ShearBars bars;
  bars.alpha = ShearSpanFactor(Mn, Qn, d, ShearSpan::Beam);
  const double j = 7.0 / 8.0 * d;
  double QAc = B * bars.alpha * j * allowables.fs;
  if (QAc >= QDn) {
    bars.pw = pw0;
  } else {
    bars.pw = std::max((QDn - QAc) / (0.5 * allowables.wft * B * j) + pw0, pw0);
  }
  bars.pitch = section.legs * section.aw / (B * bars.pw);
  bars.QA0 = QAc / model::ResultForceToNewton;
  return bars;
}

BeamEndYield BeamEndYieldMoments(const MemberEnd& end, const CheckControl& control) {
  if (end.section == nullptr) return {};
  const DesignSectionRecord& row = *end.section;
  int32_t top = 0, bottom = 0;
  if (control.checkGiven) {
    top = row.MainBarCount1;
    bottom = row.MainBarCount2;
  } else {
    top = end.designed.count1;
    bottom = end.designed.count2;
  }
  double a1 = 0, outer = 0, perimeter = 0;
  BarDataGet(row.MainBarGrade, row.MainBarDiameter, a1, outer, perimeter);
  const double ft = BarAllowableStressGet(row.MainBarGrade, row.MainBarDiameter, 2, 1);
  const double ftSlab = BarAllowableStressGet(row.SlabBarGrade, 13, 2, 1);
  const double lever = 0.9 * (vb::Val(row.RcDepth) - vb::Val(row.RcDt));
  const auto yield = [&](int32_t bars, const std::string& slabArea) {
    return (bars * a1 * ft + vb::Val(slabArea) * 100 * ftSlab) * lever;
  };
  return {yield(top, row.SlabBarAreaTop), yield(bottom, row.SlabBarAreaBottom)};
}

bool MechanismEndsMissingMark(const MemberSpan& member, const CheckControl& control, DesignPositionResult& out) {
  if (control.shearMethod != 0 && control.shearMethod != 2) return false;
  bool missing = false;
  for (std::size_t k = 0; k < 2; ++k) {
    if (member.ends[k].section != nullptr) continue;
    PositionNoteAdd(out, QuantityMissingNote(k == 0 ? "Ｉ端の断面" : "Ｊ端の断面", control));
    missing = true;
  }
  return missing;
}

BeamShearForces BeamDesignShear(const MemberSpan& member, const CheckControl& control, double QE, double QL,
                                const BeamShearForces& forces) {
  BeamShearForces design = forces;
  const double clearSpan = member.clearLength;
  // Both ends yield, each of its own section: one sway puts the top bars of
  // one end and the bottom bars of the other in tension.
  const BeamEndYield I = BeamEndYieldMoments(member.ends[0], control),
                     J = BeamEndYieldMoments(member.ends[1], control);
  const double sumMy = std::max(I.top + J.bottom, I.bottom + J.top);
  const double QM = control.momentFactor * sumMy / clearSpan / model::ResultForceToNewton + QL;
  const int32_t method = control.shearMethod;
  if (method == 1 || (method == 0 && QE < QM)) {
    design.QD = QE;
  } else if (method == 2 || method == 0) {
    design.QD = QM;
    design.M = sumMy / (model::CoordToMm * model::ResultForceToNewton);
    design.Q = QM;
  }
  return design;
}

BeamShearForces RcBeamShearDesign(const DesignSectionRecord& row, const CheckControl& control, const RcCheckAt& check,
                                  const MemberSpan& member, const RcBeamShearForces& forces, DesignPositionResult& out) {
  const int32_t term = check.term, c = check.c;
  double M = forces.M, Q = forces.Q, QD = forces.QD, QL = forces.QL;
  if (term == 0) return {M, Q, QD};
  const double B = vb::Val(row.RcWidth), D = vb::Val(row.RcDepth), dt = vb::Val(row.RcDt);
  if (!IsGiven(B) || !IsGiven(D)) return {M, Q, QD};
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(row), term);
  const double psi = allowables.psi;
  double aw = 0, awOuter = 0, awPerimeter = 0;
  BarDataGet(row.ShearBarGrade, row.ShearBarDiameter, aw, awOuter, awPerimeter);
  const double wft = BarAllowableStressGet(row.ShearBarGrade, row.ShearBarDiameter, term, 2);
  const bool checkMode = control.checkGiven;

  M = std::fabs(M);
  Q = std::fabs(Q);
  QL = std::fabs(QL);
  const double QE = std::fabs(QD);
  if (c != CombinationL) {
    if (MechanismEndsMissingMark(member, control, out)) return {M, Q, QE};
    const BeamShearForces design = BeamDesignShear(member, control, QE, QL, {M, Q, QD});
    M = design.M;
    Q = design.Q;
    QD = design.QD;
  } else {
    QD = QL;
  }
  const double pwLeast = 0.002, pwMost = HoopRatioMost(term);
  const ShearBars bars = RcShearReinforcement({B, D, dt, 0, aw, row.ShearBarCountY}, {allowables.fs, wft, pwLeast},
                                              {M, QD, Q});
  const double alpha = bars.alpha, pw = bars.pw;
  out.ResultValue9 = alpha;
  out.ResultValue10 = bars.QA0;
  out.ResultValue11 = pw * 100;
  out.ResultCount3 = row.ShearBarCountY;
  out.ResultCount4 = static_cast<int32_t>(std::nearbyint(bars.pitch));
  if (checkMode) {
    // The given stirrups are credited up to the ratio the allowable allows.
    const double pwGiven = HoopRatioGiven(row.ShearBarCountY * aw, B, vb::Val(row.ShearBarPitch));
    const double QA = RcBeamAllowableShear(B, D - dt, alpha, allowables.fs, wft, std::min(pwGiven, pwMost));
    out.ShearCheckRatio = HoopShearCheckRatio(model::ResultForceToNewton * QD, QA, pwLeast, pwGiven);
  } else if (pw > pwMost) {
    PositionNotCheckedMark(out, HoopRatioBeyondNote(pwMost));
  }
  if (!StirrupsGiven(row, control, row.ShearBarCountY, aw, wft))
    PositionNotCheckedMark(out, QuantityMissingNote(ShearBarsMissing, control));

  const double j = 7.0 / 8.0 * (D - dt);
  const auto bond = [&](int32_t bars, double allowable, double& stored) {
    const double perimeterLength = bars * psi * 10 * j;
    if (perimeterLength > 0.00001) stored = model::ResultForceToNewton * QD / perimeterLength;
    if (checkMode && stored > allowable) stored = -stored;
  };
  bond(checkMode ? row.MainBarCount1 : out.ResultCount1, allowables.bondTop, out.ResultValue12);
  bond(checkMode ? row.MainBarCount2 : out.ResultCount2, allowables.bondOther, out.ResultValue13);
  return {M, Q, QD};
}

}  // namespace zelk::design
