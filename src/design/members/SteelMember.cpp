#include "design/members/SteelMember.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// |stress / allowable| when the allowable is positive; otherwise 0 for no
// stress and a failing ratio for any other.
double RatioOf(double stress, double allowable, bool& unformable) {
  if (allowable > 0 && std::isfinite(allowable)) return std::fabs(stress / allowable);
  if (stress == 0) return 0;
  unformable = true;
  return RatioNotANumber;
}

// force / section value, the same way: a missing section value with a force
// on it cannot be checked. Gives 0 in place of the stress then (the ratio is
// marked failing through `unformable`).
double StressOf(double force, double sectionValue, bool& unformable, double threshold = 0) {
  if (sectionValue > threshold) return force / sectionValue;
  if (force != 0) unformable = true;
  return 0;
}

}  // namespace

SteelSection SteelSectionOf(const DesignSectionRecord& r, const TensionHoles& holes, bool tension) {
  SteelSection s;
  const auto V = [](const std::string& text) { return vb::Val(text); };
  s.shape = SteelShapeRuled(r.ShapeX);
  s.A = V(r.DirectA);
  const double net = SteelTensionNetArea(r, holes);
  s.At = net > 0 ? net : (net < 0 ? 0 : s.A);
  s.iLbX = V(r.LateralRadiusX);
  s.iLbY = V(r.LateralRadiusY);
  s.Lambda = r.CriticalSlenderness;
  s.H = V(r.ShapeXH);
  s.B = V(r.ShapeXB);
  s.t2 = V(r.ShapeXT2);
  if (tension) return s;
  s.ZX = V(r.DirectZX);
  s.ZY = V(r.DirectZY);
  s.AWX = V(r.DirectAWX);
  s.AWY = V(r.DirectAWY);
  s.iX = V(r.DirectIX);
  s.iY = V(r.DirectIY);
  if (s.shape == model::SectionShape::Angle) s.iV = AngleMinorRadius(s.H, s.B, V(r.ShapeXT1), s.t2);
  return s;
}

bool SteelBeamBracingGet(const model::FrameMemberRecord& m, const CommonBracing& common, LateralBracing& kind,
                         double& spacing, double& given) {
  // The member's own bracing: BracingX its kind, BracingY its spacing.
  const std::string& bracingX = m.BucklingFactor[1];
  const std::string& bracingY = m.BucklingFactor[2];
  const double bracing = vb::Val(bracingX);
  // Halves to the even neighbour, as the design rounds whole numbers. A
  // value that rounds to 0 is the code 0, "共通", as 0 typed or nothing is:
  // never full restraint of its own.
  given = bracing > 0 ? std::nearbyint(bracing) : 0;
  if (given > 0) {
    spacing = vb::Val(bracingY);
    if (given > BracingCode(LateralBracing::Intermediate)) {
      kind = LateralBracing::None;
      return false;
    }
    kind = BracingOf(static_cast<int32_t>(given));
    return true;
  }
  kind = common.kind;
  spacing = model::CoordToMm != 0 ? common.spacingMm / model::CoordToMm : 0;
  return true;
}

SteelBeamLengths SteelBeamLengthsOf(const model::FrameMemberRecord& member, const CommonBracing& common) {
  LateralBracing kind = LateralBracing::Common;
  double spacing = 0, given = 0;
  SteelBeamBracingGet(member, common, kind, spacing, given);
  // The lateral-buckling length of an unbraced or intermediately braced
  // beam; full restraint lets it buckle nowhere.
  SteelBeamLengths lengths{.lb = 0, .lkx = member.DesignLengthX, .length = member.Length * model::CoordToMm};
  if (kind == LateralBracing::None) lengths.lb = lengths.length;
  if (kind == LateralBracing::Intermediate) {
    // Braces further apart than the member is long leave it braced at its
    // ends alone: it buckles over its length, never over the spacing.
    const double spacingMm = spacing * model::CoordToMm;
    lengths.spacingMissing = !(spacingMm > 0);
    lengths.lb = lengths.spacingMissing ? lengths.length : std::min(spacingMm, lengths.length);
  }
  return lengths;
}

double WeakestBucklingAllowable(const SteelSection& section, double F, double lkx, double lky, double& lk,
                                double& lambda) {
  lambda = 0;
  lk = lkx;
  if (!(section.iX >= 1e-8 || section.iY >= 1e-8)) return 0;
  const auto direction = [&](double length, double i) {
    if (!(i >= 1e-8 && section.Lambda > 0)) return 0.0;  // cannot be formed: no allowable
    lambda = std::max(lambda, length / i);
    return BucklingAllowable(length / i, section.Lambda, F);
  };
  double fc = 0;
  const double fcX = direction(lkx, section.iX), fcY = direction(lky, section.iY);
  if (fcX >= fcY) {
    fc = fcY;
    lk = lky;
  } else {
    fc = fcX;
  }
  // An angle's least radius lies about an axis inclined to both legs: it
  // buckles that way over the longer of the two lengths.
  if (section.iV >= 1e-8) {
    const double lkv = std::max(lkx, lky);
    const double fcV = direction(lkv, section.iV);
    if (fcV < fc) {
      fc = fcV;
      lk = lkv;
    }
  }
  return fc;
}

double BucklingAllowable(double lambda, double Lambda, double F) {
  const double r = (lambda / Lambda) * (lambda / Lambda);
  if (lambda > Lambda) return F * 18 / 65 / r;
  return F * (1 - 0.4 * r) / (1.5 + 2 * r / 3);
}

double MomentGradient(double M1, double M2, double Mc) {
  if (std::fabs(M1) < std::fabs(Mc)) return 1;  // the span moment governs
  if (!(std::fabs(M1) > 0)) return 1;
  // Each end moment acts on its own end: like signs bend the beam in double
  // curvature, which the standard counts positive.
  const double r = -M2 / M1;
  return std::min(1.75 - 1.05 * r + 0.3 * r * r, 2.3);
}

namespace {

// The end moments of a length, the larger first, and its centre.
GradientMoments LargerFirst(double M1, double M2, double Mc) {
  if (std::fabs(M1) < std::fabs(M2)) std::swap(M1, M2);
  return {M1, M2, Mc};
}

}  // namespace

GradientMoments BracedLengthGradient(double lb, double length, double MI, double Mc, double MJ, double QI,
                                     double QJ, double forceTolerance, double momentTolerance) {
  if (!(lb > 0 && lb < length)) return LargerFirst(MI, MJ, Mc);
  // The section moment runs from MI at the I end to -MJ at the J end: it is
  // straight when nothing loads the member between its ends.
  const bool braceAtCentre = std::fabs(2 * lb - length) <= 1e-6 * length;
  const bool straight =
      std::fabs(QI + QJ) <= forceTolerance && std::fabs(Mc - (MI - MJ) / 2) <= momentTolerance;
  if (!braceAtCentre || !straight) return {};
  // Each half as a length of its own: its end moments acting on its ends
  // (the centre's section moment acts on the I half's end reversed).
  const GradientMoments first = LargerFirst(MI, -Mc, (MI + Mc) / 2);
  const GradientMoments second = LargerFirst(Mc, MJ, (Mc - MJ) / 2);
  return MomentGradient(first.M1, first.M2, first.Mc) <= MomentGradient(second.M1, second.M2, second.Mc) ? first
                                                                                                          : second;
}

namespace {

// The first lateral-buckling formula: FlangeBucklingNumerator / (lb h / Af), one and a half
// times short-term; a zero length does not buckle. Gives false when h or Af
// is not positive.
bool FlangeBucklingStress(int32_t term, const SteelSection& section, double lb, double& fb1) {
  const double H = section.H;
  const double Af = section.B * section.t2;
  fb1 = 0;
  if (!(H > 0 && Af > 0)) return false;
  if (term == 1 || term == 2) {
    fb1 = lb > 0 ? FlangeBucklingNumerator / (lb * H / Af) : HUGE_VAL;
    if (term == 2) fb1 *= 1.5;
  }
  return true;
}

}  // namespace

bool LateralBucklingStress(int32_t term, const SteelSection& section, double lb, double ft, double i, double M1,
                           double M2, double Mc, double& fb, double& C) {
  C = MomentGradient(M1, M2, Mc);
  fb = 0;
  double fb1 = 0;
  if (!FlangeBucklingStress(term, section, lb, fb1)) return false;
  if (fb1 >= ft) {
    fb = ft;
    return true;
  }
  const double Lambda = section.Lambda;
  if (!(i >= 1e-8 && Lambda > 0)) return false;
  const double slender = lb / i;
  const double fb2 = (1 - 0.4 * slender * slender / (C * Lambda * Lambda)) * ft;
  if (fb2 > ft) {
    fb = ft;
  } else {
    fb = std::max(fb1, fb2);
  }
  return true;
}

LateralBuckling LateralBucklingOf(model::SectionShape shape, bool aboutX, double H, double B) {
  using model::SectionShape;
  switch (shape) {
    case SectionShape::Circle:
    case SectionShape::Pipe:
    case SectionShape::Box:
      return LateralBuckling::None;
    case SectionShape::Rectangle:
      // A plate bent about its strong axis (deeper than wide) may twist
      // sideways; bent the flat way, or square, it does not.
      return (aboutX ? B > H : H > B) ? LateralBuckling::NoRule : LateralBuckling::None;
    case SectionShape::StrongH:
      return aboutX ? LateralBuckling::HSection : LateralBuckling::None;
    case SectionShape::WeakH:
      return aboutX ? LateralBuckling::None : LateralBuckling::HSection;
    case SectionShape::Channel:
      return aboutX ? LateralBuckling::Channel : LateralBuckling::None;
    default:
      return LateralBuckling::NoRule;  // an angle, a T, values given directly
  }
}

bool BendingAllowable(int32_t term, const SteelSection& section, bool aboutX, double lb, double f, double M1,
                      double M2, double Mc, double& fb, double& C) {
  fb = f;
  if (!(lb > 0)) return true;
  switch (LateralBucklingOf(section.shape, aboutX, section.H, section.B)) {
    case LateralBuckling::None:
      return true;
    case LateralBuckling::HSection:
      if (LateralBucklingStress(term, section, lb, f, aboutX ? section.iLbX : section.iLbY, M1, M2, Mc, fb, C))
        return true;
      break;
    case LateralBuckling::Channel: {
      C = MomentGradient(M1, M2, Mc);
      double fb1 = 0;
      if (FlangeBucklingStress(term, section, lb, fb1)) {
        fb = std::min(f, fb1);
        return true;
      }
      break;
    }
    case LateralBuckling::NoRule:
      break;
  }
  fb = 0;
  return false;
}

namespace {

// The note of a compression member too slender to be checked.
std::string SlendernessNote(double lambda, double limit) {
  return "  細長比 λ=" + vb::Trim(vb::Format(lambda, "0.0")) + " が " + vb::Trim(vb::Format(limit, "0")) +
         " を超えるため検定していません";
}

}  // namespace

SteelBeamResult SteelBeamCheck(int32_t term, const SteelSection& section, const SteelBeamAllowables& allowables,
                               const SteelBeamLengths& lengths, const SteelForces& forces) {
  // Every check starts afresh: a ratio that is not formed is never the last
  // check's.
  SteelBeamResult result;
  if (term == 0) return result;
  const double ft = allowables.ft;
  const double lb = lengths.lb;
  // Each shape buckles sideways by its own rule, about the axis it is bent
  // the strong way; one the program has no rule for (an angle, a T, values
  // given directly) leaves a moment on it unchecked, never checked with ft.
  const double H = section.H, B = section.B;
  const LateralBuckling ruleX = LateralBucklingOf(section.shape, true, H, B);
  const LateralBuckling ruleY = LateralBucklingOf(section.shape, false, H, B);
  if (ruleX != LateralBuckling::None || ruleY != LateralBuckling::None) result.lb = lb;
  double Cx = 0, Cy = 0;
  const bool formedX = BendingAllowable(term, section, true, lb, ft, forces.MX1, forces.MX2, forces.MXc, result.fb, Cx);
  const bool formedY = BendingAllowable(term, section, false, lb, ft, forces.MY1, forces.MY2, forces.MYc, result.fby, Cy);
  result.C = Cx != 0 ? Cx : Cy;
  bool& unformable = result.unformable;
  // A force whose section value or allowable stress is missing cannot be
  // checked.
  const auto ratio = [&unformable](double force, double sectionValue, double allowable) {
    if (sectionValue > 0 && allowable > 0) return std::fabs(force / sectionValue / allowable);
    if (force == 0) return 0.0;
    unformable = true;
    return RatioNotANumber;
  };
  // The axial force: compression buckles about X over the member's length
  // and about Y over the lateral-buckling length (nowhere under full
  // restraint); tension takes ft.
  double axial = 0;
  if (forces.N > 0) {
    double lk = 0, lambda = 0;
    result.fc = WeakestBucklingAllowable(section, allowables.F, lengths.lkx, lb, lk, lambda);
    // A beam in compression is a compression member other than a column:
    // too slender for its limit, it is not checked, whatever it would read.
    if (lambda > BraceSlendernessLimit) {
      result.RM = result.RS = RatioNotANumber;
      result.unformable = true;
      result.note = SlendernessNote(lambda, BraceSlendernessLimit);
      return result;
    }
    axial = ratio(forces.N, section.A, term == 1 ? result.fc : 1.5 * result.fc);
  } else {
    axial = ratio(forces.N, section.At, ft);
  }
  const double bendingX = ratio(forces.BMX, section.ZX, result.fb);
  const double bendingY = ratio(forces.BMY, section.ZY, result.fby);
  result.RM = unformable ? RatioNotANumber : axial + bendingX + bendingY;
  const bool noRule = section.shape != model::SectionShape::Direct &&
                      ((!formedX && ruleX == LateralBuckling::NoRule && forces.BMX != 0) ||
                       (!formedY && ruleY == LateralBuckling::NoRule && forces.BMY != 0));
  if (noRule) result.note = NoLateralBucklingRuleNote;
  bool shearUnformable = false;
  const auto shear = [&shearUnformable](double force, double area, double fs) {
    if (area > 0 && fs > 0) return std::fabs(force / area / fs);
    if (force == 0) return 0.0;
    shearUnformable = true;
    return RatioNotANumber;
  };
  const double RSX = shear(forces.SFX, section.AWX, allowables.fs), RSY = shear(forces.SFY, section.AWY, allowables.fs);
  result.RS = shearUnformable ? RatioNotANumber : std::max(RSX, RSY);
  unformable = unformable || shearUnformable;
  return result;
}

SteelColumnResult SteelColumnCheck(SteelColumnOf of, int32_t term, const SteelSection& section,
                                   const SteelColumnAllowables& allowables, const SteelColumnLengths& lengths,
                                   const SteelForces& forces, const SteelColumnResult& last) {
  SteelColumnResult result = last;
  result.RM = result.RS = 0;
  result.unformable = false;
  result.lk = lengths.lkx;
  if (term == 0) return result;
  const model::SectionShape shape = section.shape;
  const bool round = model::IsRoundShape(shape);
  const double A = section.A, ZX = section.ZX, ZY = section.ZY, AWX = section.AWX, AWY = section.AWY;
  const double iX = section.iX, iY = section.iY;
  const auto [Fa, F, fw] = allowables;
  const auto [N, BMX, BMY, SFX, SFY, MX1, MX2, MXc, MY1, MY2, MYc] = forces;
  const double L = lengths.L, lky = lengths.lky;
  double& lkx = result.lk;
  double &RM = result.RM, &RS = result.RS, &fc = result.fc, &fcS = result.fcS;
  double &fbx = result.fbx, &fby = result.fby, &C = result.C;
  bool& unformable = result.unformable;
  C = 0;

  // Flexural buckling: the weakest direction governs (Y on a tie).
  fc = WeakestBucklingAllowable(section, F, lengths.lkx, lky, lkx, result.lambda);
  if (!(iX >= 1e-8 || iY >= 1e-8)) fc = Fa;
  // Compression without a radius of gyration gives no buckling allowable:
  // the plain Fa would pass a column that buckles.
  bool failed = N > 0 && !(iX >= 1e-8 || iY >= 1e-8);
  fcS = 1.5 * fc;
  const double fcu = term == 1 ? fc : 1.5 * fc;
  const double f = term == 1 ? Fa : F;

  // A column buckles sideways over its whole length, each shape by its own
  // rule about the axis it is bent the strong way.
  double Cx = 0, Cy = 0;
  const bool formedX = BendingAllowable(term, section, true, L, f, MX1, MX2, MXc, fbx, Cx);
  const bool formedY = BendingAllowable(term, section, false, L, f, MY1, MY2, MYc, fby, Cy);
  C = Cx != 0 ? Cx : Cy;
  // A moment on a shape the program has no lateral-buckling rule for is
  // left unchecked for that reason, not for a missing section value.
  result.note.clear();
  const double H = section.H, B = section.B;
  const bool noRule =
      shape != model::SectionShape::Direct &&
      ((!formedX && LateralBucklingOf(shape, true, H, B) == LateralBuckling::NoRule && BMX != 0) ||
       (!formedY && LateralBucklingOf(shape, false, H, B) == LateralBuckling::NoRule && BMY != 0));
  if (noRule) result.note = NoLateralBucklingRuleNote;

  // Tension is carried by the net area of a bolted member.
  const double axialArea = N > 0 ? A : section.At;
  const double axial = StressOf(N, axialArea, failed);
  RM = RatioOf(axial, N > 0 ? fcu : f, failed);
  // A moment on a section without its modulus cannot be checked.
  if (round) {
    RM += RatioOf(StressOf(std::sqrt(BMX * BMX + BMY * BMY), ZX, failed, 1e-8), fbx, failed);
  } else {
    RM += RatioOf(StressOf(BMY, ZY, failed), fby, failed) + RatioOf(StressOf(BMX, ZX, failed, 1e-8), fbx, failed);
  }
  if (failed) RM = RatioNotANumber;
  unformable = failed;

  // Too slender to carry compression at all: not checked, whatever the
  // ratios would read.
  const double limit = of == SteelColumnOf::FrameMember ? ColumnSlendernessLimit : BraceSlendernessLimit;
  const bool slender = N > 0 && result.lambda > limit;
  if (slender) {
    RM = RS = RatioNotANumber;
    unformable = true;
    result.note = SlendernessNote(result.lambda, limit);
    return result;
  }

  if (of != SteelColumnOf::FrameMember) return result;  // a truss has no combined-stress ratio
  failed = false;
  // The combined stress needs every section value its stresses are divided
  // by; one that is missing under a force leaves the ratio unformed, never 0.
  if (round) {
    const double sigma = std::fabs(StressOf(N, axialArea, failed)) +
                         std::fabs(StressOf(std::sqrt(BMX * BMX + BMY * BMY), ZX, failed, 1e-8));
    const double tau = std::fabs(StressOf(std::sqrt(SFX * SFX + SFY * SFY), AWX, failed, 1e-8));
    RS = RatioOf(std::sqrt(sigma * sigma + 3 * tau * tau), f, failed);
  } else {
    const double sigma = std::fabs(StressOf(N, axialArea, failed)) + std::fabs(StressOf(BMX, ZX, failed)) +
                         std::fabs(StressOf(BMY, ZY, failed));
    const double tx = StressOf(SFX, AWX, failed, 1e-8), ty = StressOf(SFY, AWY, failed, 1e-8);
    // The web's own allowable must exist for its shear to be checked.
    if (!(fw > 1e-8) && (SFX != 0 || SFY != 0)) failed = true;
    const double RSX = RatioOf(std::sqrt(sigma * sigma + 3 * tx * tx), f, failed);
    const double RSY = RatioOf(std::sqrt(sigma * sigma + 3 * ty * ty), f, failed);
    RS = RSY > RSX ? RSY : RSX;
  }
  if (failed) RS = RatioNotANumber;
  unformable = unformable || failed;
  return result;
}

}  // namespace zelk::design
