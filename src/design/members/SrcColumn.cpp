#include "design/members/SrcColumn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/ShearBounds.h"
#include "design/MemberEndForces.h"
#include "design/SteelSections.h"
#include "design/members/ForceResidue.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "design/members/SrcBeam.h"
#include "model/DesignBlankRules.h"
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
  SrcSteelAloneCheck(N, M, sA, Z, F, F, sNa, sMa, points, index);
}

void SrcSteelAloneCheck(double N, double M, double sA, double Z, double FA, double FM, double& sNa, double& sMa,
                        SrcSharingPoints& points, int32_t& index) {
  sNa = FA * sA;
  sMa = Z * FM;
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

SrcColumnShares SrcColumnBendingDesign(const DesignSectionRecord& s, const CheckControl& control,
                                       const RcCheckAt& check, const SrcColumnForces& forces,
                                       DesignPositionResult& out) {
  SrcColumnShares shares{0, 0, forces.Q, 0, 0, forces.QD};
  double &AFs = shares.AFs, &BMs = shares.BMs, &Q = shares.Qs, &AFr = shares.AFr, &BMr = shares.BMr,
         &QD = shares.QDr;
  const int32_t term = check.term, direction = check.direction;
  if (term == 0) return shares;
  const bool y = direction == 2;
  const ConcreteAllowables concrete = ConcreteAllowableStressGet(vb::Val(s.ConcreteFc), s.ConcreteKind, s.MainBarGrade);
  const auto& compression = concrete.compression;
  const auto& shear = concrete.shear;
  const double fc = compression[static_cast<std::size_t>(term)];
  const double fs = shear[static_cast<std::size_t>(term)];
  double a1 = 0, outer = 0, perimeter = 0;
  BarDataGet(s.MainBarGrade, s.MainBarDiameter, a1, outer, perimeter);
  const double ft = BarAllowableStressGet(s.MainBarGrade, s.MainBarDiameter, term, 1);
  const double fcb = BarCompressionAllowableGet(s.MainBarGrade, term);
  const double dt = vb::Val(s.RcDt), enteredDepth = vb::Val(s.RcDepth);
  double B = vb::Val(s.RcWidth), D = enteredDepth, r = 0, rs = 0, Ac = 0;
  const bool circular = model::ShapeOf(s.RcShape) == model::SectionShape::Circle;
  if (circular) {
    std::swap(B, D);  // the entered width is the diameter
    r = D / 2;
    rs = (D - 2 * dt) / 2;
    Ac = Pi * r * r;
  } else {
    if (y) std::swap(B, D);
    Ac = B * D;
  }
  // A blank flange area is no flange: the reduction cannot be made (a shaped
  // steel has had it derived).
  const std::string& flangeArea = y ? s.SrcFlangeAreaY : s.SrcFlangeAreaX;
  const bool flangeAreaBlank = vb::Trim(flangeArea).empty();
  const double sAc = vb::Val(flangeArea);
  const double fcPrime = (1 - 15 * sAc / Ac) * fc;
  // Each plate of the steel at its own strength: the flanges' and the web's
  // grade at their own thickness, for the axial force by area and for the
  // moment by second moment; the web's for the shear.
  const double FA = SteelSectionAllowable(s, SteelAction::Axial, term);
  const double FM = SteelSectionAllowable(s, y ? SteelAction::BendingY : SteelAction::BendingX, term);
  const double Fw = SteelPartStrength(s, SteelPart::Web, term, 2);
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  const double steelA = vb::Val(s.DirectA), steelZ = vb::Val(y ? s.DirectZY : s.DirectZX);
  const double steelAw = vb::Val(y ? s.DirectAWX : s.DirectAWY);
  // A force whose size is round-off against what the section carries (the
  // steel's allowables and the concrete's strength over the outline) is
  // none: shared, designed and noted as 0.
  const double N = ForceOrZero(forces.N, (steelA * FA + Ac * fc) / toN);
  const double M = ForceOrZero(forces.M, (steelZ * FM + Ac * D / 6 * fc) / toNmm);
  Q = ForceOrZero(Q, (steelAw * Fw + Ac * fs) / toN);
  QD = ForceOrZero(QD, (steelAw * Fw + Ac * fs) / toN);
  const double Nn = toN * N, Mn = toNmm * std::fabs(M);

  SrcSharingPoints t;
  int32_t best = 0, code = 0, bars = 0;
  double pt = 0, at = 0;
  const auto unshared = [&]() {
    AFs = BMs = Q = AFr = BMr = QD = 0;
    shares.steelShearRatio = 0;
  };
  if (!(std::fabs(Nn) < 0.00001 && std::fabs(Mn) < 0.00001)) {
    double sNa = 0, sMa = 0;
    int32_t index = 0;
    SrcSteelAloneCheck(Nn, Mn, steelA, steelZ, FA, FM, sNa, sMa, t, index);
    if (!(sNa > 0 && sMa > 0)) {
      // No steel to share with: the position cannot be designed.
      PositionFailureMark(out, 1, SrcColumnSteelMissingNote);
      unshared();
      return shares;
    }
    if (index == 11) {
      // The steel carries the forces whole: its shares are they, not what
      // it would have left.
      best = 11;
      t.sN[SrcSharingPoints::At(11)] = Nn;
      t.sM[SrcSharingPoints::At(11)] = Mn;
    } else {
      double rNb = 0;
      BalancedAxialForce(concrete.n, ft, fcPrime, B, D, dt, rNb);
      int32_t lo = 0, hi = 0;
      SrcAxialSharePoints(Nn, Mn, sNa, sMa, rNb, t, lo, hi);
      double bestPt = 10000;
      for (int i = lo; i <= hi; ++i) {
        double rN = t.rN[SrcSharingPoints::At(i)];
        const double rM = t.rM[SrcSharingPoints::At(i)];
        const ColumnAllowables allowables{ft, fcPrime, fcb, a1, concrete.n};
        ColumnBars designed;
        if (!circular) {
          designed = RectColumnBending({B, D, dt, dt, 1.0}, allowables, rN, rM);
        } else {
          // Designed with its tension; a force near 0 is taken as a small compression.
          if (std::fabs(rN) < 0.00001) rN = 0.1;
          designed = CircularColumnBending({r, rs}, allowables, rN, rM / rN);
        }
        const double iPt = designed.pt, iAt = designed.at;
        const int32_t iCode = designed.code, iBars = designed.bars;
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
    PositionFailureMark(out, code, message);
    unshared();
    return shares;
  }
  if (circular) {
    bars = std::max(bars, 8);
  } else {
    bars = std::max(bars, LeastBarsAcross(ColumnBarFace(s, direction)));
  }
  // Bars chosen that a face (a circle's ring) does not hold in one row
  // carry nothing of what they are chosen for.
  const bool barsUnplaced = !control.checkGiven && !ColumnBarsFit(bars, outer, circular, B, dt, rs);
  const std::size_t k = SrcSharingPoints::At(best);
  // Short-term every shear of the position is split as the SRC beam's: the
  // steel takes its fraction of the moments the parts carry at the point
  // kept, up to its web's allowable, and the RC part all the rest, so the
  // member's allowable shear is the sum of its parts'. Where the RC part
  // carries no moment (none at all, a residue read as none, or the steel
  // carrying it whole) the steel takes the shear first: the limit of the
  // split as the moment goes to 0, so it never jumps on a moment just above
  // round-off. Long-term the whole shear is the RC part's, checked with the
  // steel's web in it.
  const double sQa = steelAw * Fw / toN;
  bool steelShearShort = false;
  if (term == 1) {
    Q = 0;  // QD stays the RC part's
  } else {
    const double sMk = std::fabs(t.sM[k]);
    const double rMk = std::fabs(ForceOrZero(t.rM[k], steelZ * FM + Ac * D / 6 * fc));
    const double steelFraction = Mn == 0 || rMk == 0 ? 1.0 : sMk / (sMk + rMk);
    const SrcShearSplit ofQ = SrcShearShareSplit(steelFraction, Q, sQa);
    const SrcShearSplit ofQD = SrcShearShareSplit(steelFraction, QD, sQa);
    // A steel with a share and no shear area cannot carry it: a blank the
    // split needs, not an RC part's shear.
    steelShearShort = !(sQa > 0) && steelFraction * std::max(std::fabs(Q), std::fabs(QD)) > 0;
    Q = ofQ.steel;
    QD = ofQD.rc;
    if (sQa > 0) shares.steelShearRatio = std::max(ofQ.steel, ofQD.steel) / sQa;
  }
  AFs = t.sN[k] / toN;
  BMs = t.sM[k] / toNmm;
  AFr = t.rN[k] / toN;
  BMr = t.rM[k] / toNmm;
  if (control.checkGiven) {
    // A circle's at is the area of all its bars, given as one count.
    const int32_t given = std::max(ColumnBarsProvided(s, s.RcShape, direction), 0);
    out.BendingCheckRatio = CheckRatioOf(at * 100, given * a1);
    if (given == 0 && at > 0) PositionNotCheckedMark(out, QuantityMissingNote(TensionBarsMissing, control));
    // Bars the section cannot hold carry nothing of what they are checked for.
    if (const std::string note = ColumnBarsUnplacedNote(s, direction); !note.empty()) PositionNoteAdd(out, note);
  }
  if (barsUnplaced) PositionNoteAdd(out, BarsDoNotFitNote(bars, control));
  out.ResultValue6 = pt * 100;
  out.ResultValue7 = 1.0;
  out.ResultValue8 = at;
  out.ResultCount1 = bars;
  out.ResultValue5 = fcPrime;
  if (steelShearShort) PositionNoteAdd(out, QuantityMissingNote(SteelShearAreaMissing, control));
  if (flangeAreaBlank && !(std::fabs(Nn) < 0.00001 && std::fabs(Mn) < 0.00001))
    PositionNoteAdd(out, QuantityMissingNote(y ? FlangeAreaYMissing : FlangeAreaXMissing, control));
  return shares;
}

ShearBars SrcColumnShearBars(const ShearSection& section, const ShearAllowables& allowables, double QD) {
  // A beam's RC part beside its web with no moment-to-shear ratio to raise
  // its allowable shear (alpha 1).
  return SrcBeamShearBars(section, allowables, {0, QD / model::ResultForceToNewton, 0});
}

double SrcColumnYieldMomentSum(const CheckControl& control, int32_t direction, const MemberSpan& member,
                               const std::array<ColumnEndAxial, 2>& ends) {
  const bool checkMode = control.checkGiven;
  const double toN = model::ResultForceToNewton;
  double sum = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    if (member.ends[k].section == nullptr) continue;
    const DesignSectionRecord& s = *member.ends[k].section;
    const int32_t bars = ColumnEndBars(member.ends[k], control, direction);
    const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(s), 2);
    double B = vb::Val(s.RcWidth), D = vb::Val(s.RcDepth), Ac = 0;
    const bool rectangle = model::ShapeOf(s.RcShape) == model::SectionShape::Rectangle;
    if (model::ShapeOf(s.RcShape) == model::SectionShape::Circle) {
      std::swap(B, D);  // the entered width is the diameter
      Ac = Pi * (D / 2) * (D / 2);
    } else {
      if (direction == 2) std::swap(B, D);
      Ac = B * D;
    }
    // The axial force of the ultimate moment, no more than the concrete carries.
    const double N = std::min((ends[k].NL + ends[k].dN) * toN, Ac * allowables.fc);
    // A rectangle's lever is its depth in the bending direction; a ring of
    // bars counts a quarter of them and one more in tension.
    const double T = rectangle ? bars : bars / 4.0 + 1;
    const double De = B < 0.1 ? std::sqrt(Pi * D * D / 4) : D;
    const double barDepth = rectangle || checkMode ? D : De;
    sum += ColumnEndYieldMoment({T, allowables.a1, allowables.ft, barDepth, N, D, Ac, vb::Val(s.ConcreteFc)});
  }
  return sum;
}

double SrcColumnShearDesign(const DesignSectionRecord& s, const CheckControl& control, const RcCheckAt& check,
                            const MemberSpan& member, const ColumnShearForces& forces, DesignPositionResult& out) {
  const int32_t term = check.term, direction = check.direction;
  const double clearHeight = member.clearLength;
  const double Qr = forces.Q;
  if (term == 0) return 0;
  // Said beside any reason the position already gives for not being
  // designed: neither hides the other.
  if (term == 2 && MechanismEndsMissingMark(member, control, out)) return std::fabs(Qr);
  if (out.ResultFlag != 0) {
    // The split failed: its message stands for the position, whose hoops
    // are then not checked either (a 0 would read as a pass).
    out.ShearCheckRatio = RatioNotANumber;
    return 0;
  }
  // A steel given by its values leaves b' blank when it is not entered: the
  // shear is not checked, never checked with the whole width or none.
  if (vb::Trim(direction == 2 ? s.BPrimeY : s.BPrimeX).empty() && Qr != 0) {
    PositionNotCheckedMark(out, QuantityMissingNote(direction == 2 ? BPrimeYMissing : BPrimeXMissing, control));
    return 0;
  }
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(s), term);
  double aw1 = 0, outer = 0, perimeter = 0;
  BarDataGet(s.ShearBarGrade, s.ShearBarDiameter, aw1, outer, perimeter);
  const double wft = BarAllowableStressGet(s.ShearBarGrade, s.ShearBarDiameter, term, 2);
  const bool y = direction == 2;
  const int32_t legs = y ? s.ShearBarCountX : s.ShearBarCountY;
  const double bPrime = vb::Val(y ? s.BPrimeY : s.BPrimeX), sAw = vb::Val(y ? s.DirectAWX : s.DirectAWY);
  const double dt = vb::Val(s.RcDt);
  double B = vb::Val(s.RcWidth), D = vb::Val(s.RcDepth);
  if (model::ShapeOf(s.RcShape) == model::SectionShape::Circle) {
    std::swap(B, D);  // the entered width is the diameter
  } else if (y) {
    std::swap(B, D);
  }
  const double toN = model::ResultForceToNewton;
  const double Qn = std::fabs(Qr) * toN;
  // A circle whose depth was left 0 is taken as the square of its area.
  const double b = B < 0.1 ? std::sqrt(Pi * D * D / 4) : B, De = B < 0.1 ? b : D;
  const double j = 7.0 / 8.0 * (De - dt), bj = b * j;
  if (!(bj > 0)) return 0;  // no RC outline to reinforce
  const bool checkMode = control.checkGiven;
  if (term == 1) {
    const double lever = D - dt;
    const double alpha = ShearSpanFactor(std::fabs(forces.memberM) * toN * model::CoordToMm,
                                         std::fabs(forces.memberQ) * toN, lever, ShearSpan::Column);
    const double alphaPrime = alpha / 3 > bPrime / b ? 3 * bPrime / b : alpha;
    const double beta = allowables.n * sAw / bj;
    out.ShearCheckRatio = CheckRatioOf(Qn, (1 + beta) * alphaPrime * bj * allowables.fs);
    out.ResultValue9 = alphaPrime;
    out.ResultValue10 = beta;
    // No pw is designed long-term: the member's largest pw stays a ratio.
    out.ResultValue11 = 0;
    out.ResultCount4 = checkMode ? static_cast<int32_t>(std::nearbyint(vb::Val(s.ShearBarPitch))) : 0;
    return 0;
  }
  const double Mu = SrcColumnYieldMomentSum(control, direction, member, forces.ends);
  // A clear height of 0 or less has no moment gradient: the split's shear is used.
  const double QM = clearHeight > 0 ? control.momentFactor * Mu / clearHeight : Qn;
  double QDn = 0;
  switch (control.shearMethod) {
    case 0: QDn = std::min(Qn, QM); break;
    case 1: QDn = Qn; break;
    case 2: QDn = QM; break;
    default: break;
  }
  // A circle is reinforced as its square of equal area, long-term and short-term alike.
  const ShearSection section{b, De, dt, bPrime, aw1, legs};
  const ShearAllowables hoopAllowables{allowables.fs, wft, 0.001};
  const ShearBars bars = SrcColumnShearBars(section, hoopAllowables, QDn);
  const double QD = QDn / toN;
  out.ResultValue9 = bars.alpha;
  out.ResultValue10 = bars.QA0;
  out.ResultValue11 = bars.pw * 100;
  out.ResultCount4 = static_cast<int32_t>(std::nearbyint(bars.pitch));
  SrcHoopsCheck(out, section, hoopAllowables, term, QDn, bars, vb::Val(s.ShearBarPitch), control);
  // No hoops given cannot pass: the check is not made.
  if (!StirrupsGiven(s, control, legs, aw1, wft))
    PositionNoteAdd(out, QuantityMissingNote(ShearBarsMissing, control));
  return QD;
}

}  // namespace zelk::design
