#include "design/members/SrcColumn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "design/members/RcColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr double Pi = 3.14159265358979;

void PointCopy(SrcSharingPoints& t, int to, int from) {
  for (auto* table : {&t.sN, &t.sM, &t.rN, &t.rM}) (*table)[SrcSharingPoints::At(to)] = (*table)[SrcSharingPoints::At(from)];
}

void PointSwap(SrcSharingPoints& t, int a, int b) {
  for (auto* table : {&t.sN, &t.sM, &t.rN, &t.rM})
    std::swap((*table)[SrcSharingPoints::At(a)], (*table)[SrcSharingPoints::At(b)]);
}

}  // namespace

void SrcSteelAloneCheck(double N, double M, double sA, double Z, double F, double& sNa, double& sMa,
                        SrcSharingPoints& points, int32_t& index) {
  sNa = F * sA;
  sMa = Z * F;
  index = 0;
  if (M < sMa) {
    const std::size_t k = SrcSharingPoints::At(11);
    points.sN[k] = (1 - M / sMa) * sNa;
    if (std::fabs(N) <= points.sN[k]) {
      points.sM[k] = M;
      index = 11;
    }
  }
}

void SrcAxialSharePoints(double N, double M, double sNa, double sMa, double rNb, SrcSharingPoints& t, int32_t& lo,
                         int32_t& hi) {
  const auto at = [](int i) { return SrcSharingPoints::At(i); };
  // The starting split: the steel takes the moment up to its allowable.
  if (M > sMa) {
    t.sM[at(0)] = sMa;
    t.rM[at(0)] = M - sMa;
    t.sN[at(0)] = 0;
    t.rN[at(0)] = N;
  } else {
    t.sM[at(0)] = M;
    t.rM[at(0)] = 0;
    t.sN[at(0)] = (1 - M / sMa) * sNa;
    t.rN[at(0)] = N - t.sN[at(0)];
  }
  hi = 0;
  if (N > 0) {
    if (std::fabs(N) > sNa) {
      t.sN[at(4)] = sNa;
      t.rN[at(4)] = N - sNa;
      t.sM[at(4)] = 0;
      t.rM[at(4)] = M;
    } else {
      t.sN[at(4)] = N;
      t.rN[at(4)] = 0;
      t.sM[at(4)] = (1 - std::fabs(N) / sNa) * sMa;
      t.rM[at(4)] = M - t.sM[at(4)];
    }
    hi = 4;
    const double dN = (t.sN[at(4)] - t.sN[at(0)]) / 4, dM = dN / sNa * sMa;
    for (int i = 1; i <= 3; ++i) {
      t.sN[at(i)] = t.sN[at(i - 1)] + dN;
      t.rN[at(i)] = t.rN[at(i - 1)] - dN;
      t.sM[at(i)] = t.sM[at(i - 1)] - dM;
      t.rM[at(i)] = t.rM[at(i - 1)] + dM;
      if (t.sN[at(i)] >= t.sN[at(4)]) {
        PointCopy(t, i, 4);
        hi = i;
        break;
      }
    }
  }
  // Towards the RC part at its balanced axial force.
  if (std::fabs(N - rNb) >= sNa) {
    t.sN[at(-4)] = -sNa;
    t.rN[at(-4)] = N + sNa;
    t.sM[at(-4)] = 0;
    t.rM[at(-4)] = M;
  } else {
    t.sN[at(-4)] = N - rNb;
    t.rN[at(-4)] = rNb;
    t.sM[at(-4)] = (1 - std::fabs(t.sN[at(-4)]) / sNa) * sMa;
    t.rM[at(-4)] = M - t.sM[at(-4)];
  }
  lo = -4;
  const double dN = (t.sN[at(-4)] - t.sN[at(0)]) / 4, dM = std::fabs(dN) / sNa * sMa;
  for (int i = -1; i >= -3; --i) {
    t.sN[at(i)] = t.sN[at(i + 1)] + dN;
    t.rN[at(i)] = t.rN[at(i + 1)] - dN;
    t.sM[at(i)] = t.sM[at(i + 1)] - dM;
    t.rM[at(i)] = t.rM[at(i + 1)] + dM;
    if (t.sN[at(i)] <= t.sN[at(-4)]) {
      PointCopy(t, i, -4);
      lo = i;
      break;
    }
  }
  if (lo != 0) PointSwap(t, 0, lo);
}

void SrcColumnBendingDesign(int32_t sectionRow, int32_t term, int32_t c, int32_t p, int32_t direction, double N,
                            double M, double& AFs, double& BMs, double& Q, double& AFr, double& BMr, double& QD) {
  if (term == 0) return;
  const DesignSectionRecord& s = WorkDesignSections.at(static_cast<std::size_t>(sectionRow));
  DesignPositionResult& out = DesignPositionResults.at(static_cast<std::size_t>(direction))
                                  .at(static_cast<std::size_t>(c))
                                  .at(static_cast<std::size_t>(p));
  const bool y = direction == 2;
  std::array<double, 3> compression{}, shear{}, bondTop{}, bondOther{};
  ConcreteAllowableStressGet(vb::Val(s.ConcreteFc), s.ConcreteKind, compression, shear, bondTop, bondOther,
                             s.ShearBarGrade);
  const double fc = compression[static_cast<std::size_t>(term)];
  double a1 = 0, outer = 0, perimeter = 0;
  BarDataGet(s.MainBarGrade, s.MainBarDiameter, a1, outer, perimeter);
  const double ft = BarAllowableStressGet(s.MainBarGrade, s.MainBarDiameter, term, 1);
  const double dt = vb::Val(s.RcDt), enteredDepth = vb::Val(s.RcDepth);
  double B = vb::Val(s.RcWidth), D = enteredDepth, r = 0, rs = 0, Ac = 0;
  const bool circular = s.RcShape == 2;
  if (circular) {
    std::swap(B, D);  // the entered width is the diameter
    r = D / 2;
    rs = (D - 2 * dt) / 2;
    Ac = Pi * r * r;
  } else {
    if (y) std::swap(B, D);
    Ac = B * D;
  }
  const double sAc = vb::Val(y ? s.SrcFlangeAreaY : s.SrcFlangeAreaX);
  const double fcPrime = (1 - 15 * sAc / Ac) * fc;
  const double Ff = SteelStrengthGet(s.FlangeSteelGrade, vb::Val(s.ShapeXT2), term, 1);
  const double Fw = SteelStrengthGet(s.WebSteelGrade, vb::Val(s.ShapeXT1), term, 2);
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  const double Nn = toN * N, Mn = toNmm * std::fabs(M);

  SrcSharingPoints t;
  int32_t best = 0, code = 0, bars = 0;
  double pt = 0, at = 0, lastRm = 0;
  const auto unshared = [&]() {
    AFs = BMs = Q = AFr = BMr = QD = 0;
  };
  if (!(std::fabs(Nn) < 0.00001 && std::fabs(Mn) < 0.00001)) {
    double sNa = 0, sMa = 0;
    int32_t index = 0;
    SrcSteelAloneCheck(Nn, Mn, vb::Val(s.DirectA), vb::Val(y ? s.DirectZY : s.DirectZX), Ff, sNa, sMa, t, index);
    if (!(sNa > 0 && sMa > 0)) {
      // No steel to share with: the position cannot be designed.
      out.ResultValue6 = 9.999;
      out.ResultCount1 = out.ResultCount2 = 99;
      out.ResultFlag = 1;
      out.ResultNote = SrcColumnSteelMissingNote;
      if (DesignControl.DesignMethod == 1) out.BendingCheckRatio = RatioNotANumber;
      unshared();
      return;
    }
    if (index == 11) {
      best = 11;
      t.sM[SrcSharingPoints::At(11)] = Mn;
    } else {
      double rNb = 0;
      BalancedAxialForce(DesignYoungRatio, ft, fcPrime, B, D, dt, rNb);
      int32_t lo = 0, hi = 0;
      SrcAxialSharePoints(Nn, Mn, sNa, sMa, rNb, t, lo, hi);
      double bestPt = 10000;
      for (int i = lo; i <= hi; ++i) {
        double rN = t.rN[SrcSharingPoints::At(i)];
        const double rM = t.rM[SrcSharingPoints::At(i)];
        double xn = 0, iPt = 0, iAt = 0;
        int32_t iCode = 0, iBars = 0;
        if (B > 0.001) {
          RectColumnBending(rN, rM, ft, fcPrime, B, D, dt, dt, xn, iPt, 1.0, iCode, iAt, a1, iBars);
        } else {
          // Designed with its tension; a force near 0 is taken as a small compression.
          if (std::fabs(rN) < 0.00001) rN = 0.1;
          double Nout = 0, theta = 0, thetaB = 0;
          CircularColumnBending(ft, fcPrime, r, rs, a1, rN, rM / rN, xn, iPt, iAt, iBars, iCode, Nout, theta, thetaB);
        }
        lastRm = rM;
        if (iPt < bestPt) {
          bestPt = iPt;
          best = i;
          pt = iPt;
          at = iAt;
          bars = iBars;
          code = iCode;
          if (iAt < 0.001 && iCode < 100) break;
        }
      }
    }
  }
  if (code >= 99) {
    std::string message;
    CalcErrorMessage(code, message);
    out.ResultValue6 = 9.999;
    out.ResultCount1 = out.ResultCount2 = 99;
    out.ResultFlag = code;
    out.ResultNote = message;
    unshared();
    return;
  }
  if (circular) {
    bars = std::max(bars, 8);
  } else if (enteredDepth >= 180) {
    bars = std::max(bars, 2);
  } else if (bars == 0) {
    bars = 1;
  }
  const std::size_t k = SrcSharingPoints::At(best);
  if (term == 1) {
    Q = 0;  // QD stays the RC part's
  } else if (lastRm == 0 || Mn == 0) {
    QD = 0;  // the steel takes the shear
  } else {
    const double q = Q, qd = QD;
    Q = std::fabs(t.sM[k]) * q / Mn;
    QD = std::fabs(t.rM[k]) * qd / Mn;
  }
  const double sQa = vb::Val(y ? s.DirectAWX : s.DirectAWY) * Fw / toN;
  if (Q > sQa) Q = sQa - Q;
  AFs = t.sN[k] / toN;
  BMs = t.sM[k] / toNmm;
  AFr = t.rN[k] / toN;
  BMr = t.rM[k] / toNmm;
  if (DesignControl.DesignMethod == 1) {
    out.BendingCheckRatio = CheckRatioOf(at * 100, (y ? s.MainBarCount2 : s.MainBarCount1) * a1);
  }
  out.ResultValue6 = pt * 100;
  out.ResultValue7 = 1.0;
  out.ResultValue8 = at;
  out.ResultCount1 = bars;
  out.ResultValue5 = fcPrime;
  int32_t& maxBars = y ? SrcMaxBarsY : SrcMaxBarsX;
  maxBars = std::max(maxBars, bars);
}

}  // namespace zelk::design
