#include "design/members/SrcBeam.h"

#include <algorithm>
#include <cmath>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/ShearBounds.h"
#include "design/SteelSections.h"
#include "design/members/ForceResidue.h"
#include "design/members/RcBeam.h"
#include "design/members/RcColumn.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// A position whose steel cannot share: failed like a bending design that
// cannot be completed, so it is never a pass; its stirrups are not designed
// either, in both modes (the check-ratio file carries the position).
void SteelMissingMark(DesignPositionResult& out) {
  PositionFailureMark(out, 1, SrcSteelMissingNote);
  out.ShearCheckRatio = RatioNotANumber;
}

}  // namespace

std::string BarsDoNotFitNote(int32_t bars, const CheckControl& control) {
  if (control.checkGiven) return ColumnBarsDoNotFitNote;
  return BarsDesignedDoNotFitNote(bars);
}

SrcShearSplit SrcShearShareSplit(double steelFraction, double Q, double sQa) {
  const double whole = std::fabs(Q), steel = steelFraction * whole;
  if (steel > sQa) return {sQa, whole - sQa, true};
  return {steel, whole - steel, false};
}

void SrcBeamStressShare(const PositionSections& sections, const ForceTable& endForces, const ForceTable& endMoments,
                        SrcShareTables& shares, DesignSlotResults& results) {
  shares = SrcShareTables{};
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  for (std::size_t c : {1u, 3u, 4u, 6u, 7u}) {
    const int32_t term = c == 1 ? 1 : 2;
    for (std::size_t p = 1; p <= 5; ++p) {
      if (sections[p] == nullptr) continue;
      const DesignSectionRecord& s = *sections[p];
      const RcAllowables concrete = RcAllowablesOf(RcMaterialsOf(s), term);
      const double B = vb::Val(s.RcWidth), d = vb::Val(s.RcDepth) - vb::Val(s.RcDt);
      const double rQa = B * 0.875 * d * concrete.fs / toN;
      const double sft = SteelSectionAllowable(s, SteelAction::BendingX, term);
      const double sfs = SteelPartStrength(s, SteelPart::Web, term, 2);
      const double sMa = vb::Val(s.DirectZX) * sft / toNmm, sQa = vb::Val(s.DirectAWY) * sfs / toN;
      // What the whole section carries, against which a force of the
      // analysis's round-off is none: the steel's allowables and the
      // concrete's strength over the outline.
      const double rMa = B * vb::Val(s.RcDepth) * vb::Val(s.RcDepth) / 6 * concrete.fc / toNmm;
      const double M = ForceOrZero(endMoments[1][c][p], sMa + rMa), Q = ForceOrZero(endForces[2][c][p], sQa + rQa);
      shares.SteelAllowableShear[2][c][p] = sQa;
      if (!(sMa > 0 && sQa > 0)) {
        if (M != 0 || Q != 0) SteelMissingMark(results[c][p]);
        continue;
      }
      double& BMs = shares.SteelMomentShare[1][c][p];
      double& BMr = shares.RcMomentShare[1][c][p];
      double& SFs = shares.SteelShearShare[2][c][p];
      double& SFr = shares.RcShearShare[2][c][p];
      if (std::fabs(M) > sMa) {
        BMs = sMa;
        BMr = M - Sign(M) * sMa;
      } else {
        BMs = std::fabs(M);
        BMr = 0;
      }
      // Each part takes the shear in the proportion of its moment. Where
      // there is no moment (a cantilever's tip, or a residue read as none)
      // the split is its limit as the moment goes to 0: the steel carries a
      // small moment whole, so it takes the shear first, up to its web's
      // allowable, and the RC part the rest. The split so never jumps on a
      // moment just above round-off.
      const double absQ = std::fabs(Q);
      const double steel = M != 0 ? std::fabs(BMs / M) : 1.0;
      shares.SteelShearFraction[2][c][p] = steel;
      const SrcShearSplit split = SrcShearShareSplit(steel, absQ, sQa);
      SFs = split.steel;
      SFr = split.rc;
      if (split.capped) {
        // The steel web cannot take its share: shared by its shear capacity.
        SFs = -sQa;
        BMs = std::fabs(sQa / Q) * std::fabs(M);
        BMr = M - Sign(M) * BMs;
      }
      shares.SteelMomentRatio[1][c][p] = std::fabs(BMs) / sMa;
      shares.SteelShearRatio[2][c][p] = SFs < 0 ? 1.0 : SFs / sQa;
    }
  }
}

void SrcBeamBendingDesign(const DesignSectionRecord& row, const CheckControl& control, int32_t term, int32_t c,
                          int32_t p, double M, DesignPositionResult& out) {
  if (out.ResultFlag != 0) return;
  // A check that could not be made fails there (BeamBarsDesign).
  BeamBarsDesign(row, control, term, c, p, M, false, out);
  if (term == 0 || out.ResultFlag != 0) return;
  // The bars lie in one row dt inside each face, as the design takes them:
  // more than the width holds carry nothing of what they are designed or
  // checked for.
  const bool check = control.checkGiven;
  double a1 = 0, outer = 0, perimeter = 0;
  BarDataGet(row.MainBarGrade, row.MainBarDiameter, a1, outer, perimeter);
  const double B = vb::Val(row.RcWidth), dt = vb::Val(row.RcDt);
  for (int32_t bars : {check ? row.MainBarCount1 : out.ResultCount1, check ? row.MainBarCount2 : out.ResultCount2}) {
    if (!ColumnBarsFit(bars, outer, false, B, dt, 0)) {
      PositionNoteAdd(out, BarsDoNotFitNote(bars, control));
      break;
    }
  }
}

double SrcAllowableShear(double B, double d, double bPrime, double alpha, double fs, double wft, double pw) {
  const double j = 7.0 / 8.0 * d;
  return std::min(B * j * (alpha * fs + 0.5 * pw * wft), 2 * bPrime * j * fs + B * j * pw * wft);
}

ShearBars SrcBeamShearBars(const ShearSection& section, const ShearAllowables& allowables, const ShearForces& forces) {
  const double toN = model::ResultForceToNewton;
  const double Mn = forces.M * toN * model::CoordToMm, Qn = forces.Q * toN, QDn = forces.QD * toN;
  const double B = section.B, d = section.D - section.dt, bPrime = section.bPrime;
  const double fs = allowables.fs, wft = allowables.wft;
  ShearBars bars;
  bars.alpha = ShearSpanFactor(Mn, Qn, d, ShearSpan::Beam);
  const double j = 7.0 / 8.0 * d;
  double rQa0 = SrcAllowableShear(B, d, bPrime, bars.alpha, fs, wft, allowables.pwLeast);
  if (rQa0 >= QDn) {
    bars.pw = allowables.pwLeast;
  } else {
    bars.pw = std::max((QDn - B * j * bars.alpha * fs) / (0.5 * B * j * wft),
                       (QDn - 2 * bPrime * j * fs) / (B * j * wft));
  }
  bars.pitch = section.legs * section.aw / (bars.pw * B);
  bars.QA0 = rQa0 / toN;
  return bars;
}

void SrcHoopsCheck(DesignPositionResult& out, const ShearSection& section, const ShearAllowables& allowables,
                   int32_t term, double QDn, const ShearBars& bars, double givenPitch, const CheckControl& control) {
  const double pwMost = HoopRatioMost(term);
  if (control.checkGiven) {
    // The given hoops are credited up to the ratio the allowable allows.
    const double pwGiven = HoopRatioGiven(section.legs * section.aw, section.B, givenPitch);
    const double QA = SrcAllowableShear(section.B, section.D - section.dt, section.bPrime, bars.alpha, allowables.fs,
                                        allowables.wft, std::min(pwGiven, pwMost));
    out.ShearCheckRatio = HoopShearCheckRatio(QDn, QA, allowables.pwLeast, pwGiven);
  } else if (bars.pw > pwMost) {
    PositionNoteAdd(out, HoopRatioBeyondNote(pwMost));
  }
}

double SrcBeamShearDesign(const DesignSectionRecord& row, const CheckControl& control, const RcCheckAt& check,
                          const MemberSpan& member, const SrcBeamShearForces& forces, DesignPositionResult& out) {
  const int32_t term = check.term, c = check.c;
  double Mr = forces.Mr, Qr = forces.Qr, Qn = forces.Qn, QLr = forces.QLr, QL = forces.QL;
  if (term == 0) return 0;
  // Said beside any reason the position already gives for not being
  // designed: neither hides the other.
  if (c != CombinationL && MechanismEndsMissingMark(member, control, out)) return std::fabs(Qn);
  if (out.ResultFlag == 1 && out.ResultNote == SrcSteelMissingNote) return 0;
  const double B = vb::Val(row.RcWidth), D = vb::Val(row.RcDepth), dt = vb::Val(row.RcDt);
  if (!IsGiven(B) || !IsGiven(D)) return 0;
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(row), term);
  double aw = 0, awOuter = 0, awPerimeter = 0;
  BarDataGet(row.ShearBarGrade, row.ShearBarDiameter, aw, awOuter, awPerimeter);
  const double wft = BarAllowableStressGet(row.ShearBarGrade, row.ShearBarDiameter, term, 2);
  Mr = std::fabs(Mr);
  Qr = std::fabs(Qr);
  Qn = std::fabs(Qn);
  QLr = std::fabs(QLr);
  QL = std::fabs(QL);
  double QD = 0;
  if (c == CombinationL) {
    QD = QLr;
  } else {
    const BeamShearForces design = BeamDesignShear(member, control, Qn, QL, {Mr, Qr, QD});
    Mr = design.M;
    Qr = design.Q;
    QD = design.QD;
  }
  const ShearSection section{B, D, dt, vb::Val(row.BPrimeX), aw, row.ShearBarCountY};
  const ShearAllowables hoopAllowables{allowables.fs, wft, 0.001};
  const ShearBars bars = SrcBeamShearBars(section, hoopAllowables, {Mr, QD, Qr});
  out.ResultValue9 = bars.alpha;
  out.ResultValue10 = bars.QA0;
  out.ResultValue11 = bars.pw * 100;
  out.ResultCount4 = static_cast<int32_t>(std::nearbyint(bars.pitch));
  SrcHoopsCheck(out, section, hoopAllowables, term, QD * model::ResultForceToNewton, bars, vb::Val(row.ShearBarPitch),
                control);
  if (!StirrupsGiven(row, control, row.ShearBarCountY, aw, wft))
    PositionNotCheckedMark(out, QuantityMissingNote(ShearBarsMissing, control));
  // A steel given by its values leaves b' blank when it is not entered.
  if (vb::Trim(row.BPrimeX).empty() && QD != 0)
    PositionNotCheckedMark(out, QuantityMissingNote(BPrimeXMissing, control));
  return QD;
}

}  // namespace zelk::design
