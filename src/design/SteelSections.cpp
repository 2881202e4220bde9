// Section properties of the steel shapes, in mm units (the catalogue's cm
// units are converted on the way in). A value that cannot be formed (a zero
// divisor, a root of a negative number) is not written: the field stays as it
// was, never "inf" or "nan".
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "design/WorkText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/CatalogTables.h"
#include "design/AllowableStress.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

using model::SectionShape;
using model::ShapeOf;

constexpr double Pi = 3.14159265358979;
// Two sizes in mm are one catalogue size when they differ by less than this.
constexpr double SameSize = 0.0001;

bool WorkRowExists(int32_t row) { return row >= 0 && static_cast<std::size_t>(row) < WorkDesignSections.size(); }
DesignSectionRecord& Work(int32_t row) { return WorkDesignSections[static_cast<std::size_t>(row)]; }

// Hole and web options of a member kind: steel beams and columns follow the
// design conditions; every other kind counts web bending in, deducts no holes
// and takes web loss with a reduction of 0.
struct HoleOptions {
  int32_t webBending = 0;   // 1 ignored
  int32_t flangeHoles = 1;  // 0 deducted
  int32_t webHoles = 0;     // 0 deducted
  double bolt = 0;
  double reduction = 0;
};

HoleOptions HoleOptionsOf(DesignKindCode kind) {
  HoleOptions o;
  const DesignControlRecord& c = DesignControl;
  if (kind == KindSteelBeam) {
    o = {c.SteelBeamWebBending, c.SteelBeamFlangeHoles, c.SteelBeamWebHoles, TextValue(c.SteelBeamBoltDiameter),
         TextValue(c.SteelBeamWebReduction)};
  } else if (kind == KindSteelColumn) {
    o = {c.SteelColumnWebBending, c.SteelColumnFlangeHoles, c.SteelColumnWebHoles, TextValue(c.SteelColumnBoltDiameter),
         TextValue(c.SteelColumnWebReduction)};
  }
  return o;
}

// An H's depth H, width B, web t1 and flange t2 (mm).
struct HDimensions {
  double H = 0, B = 0, t1 = 0, t2 = 0;
};

// The units of the properties an H's deductions reduce: `unit` 1 (mm) or 10
// (cm), and the bolt diameter (mm) from which the flange holes count.
struct HPropertyUnits {
  double unit = 1, boltBound = 0;
};

// Reduces the properties of an H (about its strong or its weak axis) for web
// bending, web loss and flange holes: its area A, second moments about the
// strong axis Is and the weak axis Iw, and web shear area AWweb. Areas are
// in units of `unit`² and second moments in `unit`⁴ (the dimensions are
// always mm); the web shear area stays in mm². Gives whether any deduction
// applied and the radii the section buckles by (mm).
//
// One deducted section gives every value a check divides a force by: the
// holes and the web loss come off A, both second moments and so both
// moduli. The radii of gyration are the section's before the holes and the
// web loss: a bolt fills its hole, and the flanges beside a web opening are
// whole, so neither makes the member buckle sooner (the steel standard
// takes the gross section for buckling). The radius of lateral buckling is
// the standard's: of the compression flange with a sixth of the web, from
// the plates (a catalogue row's fillets belong to neither).
struct HDeductionResult {
  bool applied = false;
  bool hasRadii = false;
  double strongRadius = 0, weakRadius = 0;
  bool hasLateralRadius = false;
  double lateralRadius = 0;
};

// The distances (mm) from the web's axis of the flange holes of one side of
// one flange: one hole in the middle of the outstand when the flange carries
// four holes in all, two at its third points when it carries eight. Where
// the holes stand across the flange decides what they take of the second
// moment about the web's axis.
std::vector<double> FlangeHoleOffsets(double B, double t1, int holes) {
  const double root = t1 / 2, outstand = B / 2 - t1 / 2;
  if (holes == 4) return {root + outstand / 2};
  return {root + outstand / 3, root + 2 * outstand / 3};
}

HDeductionResult HDeductionsApply(DesignKindCode kind, const HDimensions& h, const HPropertyUnits& units, double& A,
                                  double& Is, double& Iw, double& AWweb) {
  const double H = h.H, B = h.B, t1 = h.t1, t2 = h.t2, unit = units.unit, boltBound = units.boltBound;
  const HoleOptions o = HoleOptionsOf(kind);
  const double u2 = unit * unit;
  const double u4 = u2 * u2;
  const double hw = H - 2 * t2;
  HDeductionResult result;
  if (o.webBending == 1) {
    Is -= t1 * hw * hw * hw / 12 / u4;
    Iw -= hw * t1 * t1 * t1 / 12 / u4;
    result.applied = true;
  }
  // The section as it buckles, before any hole or web loss.
  if (A > 0) {
    const double strong = std::sqrt(Is / A) * unit, weak = std::sqrt(Iw / A) * unit;
    if (std::isfinite(strong) && std::isfinite(weak)) {
      result.hasRadii = true;
      result.strongRadius = strong;
      result.weakRadius = weak;
    }
  }
  // The compression flange with a sixth of the web, about the web's axis,
  // from the plates (mm): the steel standard's radius for lateral buckling.
  const double aFlange = B * t2 + hw * t1 / 6;
  const double iFlange = t2 * B * B * B / 12 + hw / 6 * t1 * t1 * t1 / 12;
  if (aFlange > 0) {
    const double radius = std::sqrt(iFlange / aFlange);
    if (std::isfinite(radius)) {
      result.hasLateralRadius = true;
      result.lateralRadius = radius;
    }
  }
  if (o.webHoles == 0) {
    // The web loses its share of area and shear area whether or not it is
    // counted in bending; of the second moments only what it gives.
    double r = o.reduction / 100;
    if (r > 0.99) r = 0.99;
    if (r < 0) r = 0;
    if (o.webBending != 1) {
      Is -= r * t1 * hw * hw * hw / 12 / u4;
      Iw -= r * hw * t1 * t1 * t1 / 12 / u4;
    }
    A -= r * t1 * hw / u2;
    AWweb -= r * t1 * hw;
    result.applied = true;
  }
  if (o.flangeHoles == 0 && o.bolt > boltBound) {
    const double d = o.bolt + 2;
    const int n = B < 400 ? 4 : 8;
    const double e = H / 2 - t2 / 2;
    Is -= n * (d * t2 * t2 * t2 / 12 + e * e * t2 * d) / u4;
    // Each offset stands for a hole on either side of the web in both
    // flanges.
    for (double x : FlangeHoleOffsets(B, t1, n)) Iw -= 4 * (t2 * d * d * d / 12 + x * x * t2 * d) / u4;
    A -= n * t2 * d / u2;
    result.applied = true;
  }
  return result;
}

// The area (mm2) a channel or angle in tension does not carry its force by.
// A channel is fastened by its web: one hole through the web, and half of
// each flange's projection beyond the web is ineffective. An angle is
// fastened by one leg, the longer (B when they are equal): one hole through
// it, and half of the other leg's projection beyond it is ineffective.
// Other shapes lose nothing here.
double TensionAreaLost(SectionShape s, double H, double B, double t1, double t2, double d) {
  if (s == SectionShape::Channel) return d * t1 + (B - t1) * t2;
  if (s == SectionShape::Angle) return B >= H ? d * t2 + (H - t2) * t1 / 2 : d * t1 + (B - t1) * t2 / 2;
  return 0;
}

// The net area (mm2) that a plate, round bar, channel or angle of `r`
// carries tension by, of its whole area A (mm2): 0 where the whole area
// carries it, below 0 where nothing is left. A bolted member loses its hole
// and, a channel or an angle, the part its connection leaves idle: every
// member flagged as a tension member, and every one whose `holes` are
// deducted (the flag only says that the member carries no compression). A
// round bar's 0.75 is its thread's, a tie's alone.
double TensionNetAreaOf(const DesignSectionRecord& r, const TensionHoles& holes, SectionShape s, double H, double B,
                        double t1, double t2, double A) {
  const bool flagged = r.TensionMember == 1;
  const bool bolted = flagged || holes.deducted;
  double net = 0;
  switch (s) {
    case SectionShape::Rectangle: {
      if (!bolted) return 0;
      // The larger side (B when they are equal) loses one hole.
      double h = H, b = B;
      double& longer = h > b ? h : b;
      longer -= holes.diameter;
      net = h * b;
      break;
    }
    case SectionShape::Circle:
      return flagged ? 0.75 * A : 0;
    case SectionShape::Channel:
    case SectionShape::Angle:
      if (!bolted) return 0;
      net = A - TensionAreaLost(s, H, B, t1, t2, holes.diameter);
      break;
    default:
      return 0;
  }
  return net > 0 ? net : -1;
}

// The shapes whose tension member holds its net area alone.
bool NetAreaShape(SectionShape s) {
  return s == SectionShape::Rectangle || s == SectionShape::Channel || s == SectionShape::Angle;
}

// A tension member carries its force by its net area alone: no shear areas,
// second moments or moduli.
void TensionOnlyValues(double& AWX, double& AWY, double& Ix, double& Iy, double& ZX, double& ZY) {
  AWX = AWY = Ix = Iy = ZX = ZY = 0;
}

// The radii of gyration of an H as it buckles (before its holes and web
// loss), in place of those of its deducted section.
void BucklingRadiiPut(DesignSectionRecord& r, SectionShape s, const HDeductionResult& d) {
  if (!d.hasRadii) return;
  const bool strong = s == SectionShape::StrongH;
  ValuePut(r.DirectIX, strong ? d.strongRadius : d.weakRadius);
  ValuePut(r.DirectIY, strong ? d.weakRadius : d.strongRadius);
}

void LateralRadiiPut(DesignSectionRecord& r, SectionShape s, const HDeductionResult& d) {
  if (!d.hasLateralRadius) return;
  if (s == SectionShape::StrongH) {
    ValuePut(r.LateralRadiusX, d.lateralRadius);
    r.LateralRadiusY = model::SignificantFormat(0);
  } else if (s == SectionShape::WeakH) {
    ValuePut(r.LateralRadiusY, d.lateralRadius);
    r.LateralRadiusX = model::SignificantFormat(0);
  }
}

}  // namespace

double AngleMinorRadius(double H, double B, double t1, double t2) {
  // The B leg B x t2 along the bottom, the H leg t1 x (H - t2) on it, the
  // outer corner at the origin.
  struct Leg {
    double x0, y0, w, h;
  };
  const Leg legs[] = {{0, 0, B, t2}, {0, t2, t1, H - t2}};
  double A = 0, Sx = 0, Sy = 0;
  for (const Leg& l : legs) {
    const double a = l.w * l.h;
    A += a;
    Sx += a * (l.x0 + l.w / 2);
    Sy += a * (l.y0 + l.h / 2);
  }
  if (!(A > 0)) return 0;
  const double xc = Sx / A, yc = Sy / A;
  double Ix = 0, Iy = 0, Ixy = 0;
  for (const Leg& l : legs) {
    const double a = l.w * l.h, dx = l.x0 + l.w / 2 - xc, dy = l.y0 + l.h / 2 - yc;
    Ix += l.w * l.h * l.h * l.h / 12 + a * dy * dy;
    Iy += l.h * l.w * l.w * l.w / 12 + a * dx * dx;
    Ixy += a * dx * dy;
  }
  const double half = (Ix - Iy) / 2;
  const double Iv = (Ix + Iy) / 2 - std::sqrt(half * half + Ixy * Ixy);
  return Iv > 0 ? std::sqrt(Iv / A) : 0;
}

void SteelSectionFromCatalogue(int32_t row) {
  if (!WorkRowExists(row)) return;
  DesignSectionRecord& r = Work(row);
  const SectionShape s = SteelShapeMeasured(r.ShapeX);
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1), t2 = TextValue(r.ShapeXT2);
  // A weak-axis H is the catalogue's H turned.
  const SectionShape target = s == SectionShape::WeakH ? SectionShape::StrongH : s;

  const catalog::SectionDbRecord* found = nullptr;
  for (int g = 1; g <= catalog::SectionShapeCount && !found; ++g) {
    const int count = std::min<int>(catalog::SectionDatabaseCounts[static_cast<std::size_t>(g)],
                                    catalog::DatabaseRowLimit);
    for (int i = 1; i <= count; ++i) {
      const catalog::SectionDbRecord& c = catalog::SectionDatabase[static_cast<std::size_t>(g)][static_cast<std::size_t>(i)];
      if (ShapeOf(c.ShapeType) != target) continue;
      // A box row that leaves its fourth dimension out has t2 = t1.
      const double dim4 = ShapeOf(c.ShapeType) == SectionShape::Box && !IsGiven(c.Dim4) ? c.Dim3 : c.Dim4;
      if (std::fabs(c.Dim1 - H) < SameSize && std::fabs(c.Dim2 - B) < SameSize &&
          std::fabs(c.Dim3 - t1) < SameSize && std::fabs(dim4 - t2) < SameSize) {
        found = &c;  // the last match of the group
      }
    }
  }
  if (!found) return;

  double A = found->Area;
  double Ix, Iy, ZX, ZY;
  if (s == SectionShape::WeakH) {
    Ix = found->Iz, ZX = found->Zz, Iy = found->Iy, ZY = found->Zy;
  } else {
    Ix = found->Iy, ZX = found->Zy, Iy = found->Iz, ZY = found->Zz;
  }
  const double hw = H - 2 * t2;
  double AWX = 0, AWY = 0;
  switch (s) {
    case SectionShape::Pipe: AWX = AWY = 100 * A / 2; break;
    case SectionShape::Box: AWX = 2 * t2 * (H - 2 * t1), AWY = 2 * t1 * (B - 2 * t2); break;
    case SectionShape::StrongH: AWX = 2 * B * t2 / 1.5, AWY = t1 * hw; break;
    case SectionShape::WeakH: AWX = t1 * hw, AWY = 2 * B * t2 / 1.5; break;
    case SectionShape::Channel: AWX = 2 * B * t2 / 1.5, AWY = t1 * (H - 2 * t2); break;
    case SectionShape::Angle: AWX = t2 * (B - t1) / 1.5, AWY = t1 * (H - t2) / 1.5; break;
    default: break;
  }

  if (r.TensionMember == 1 && NetAreaShape(s)) {
    const double net = TensionNetAreaOf(r, TensionHolesOf(r.MemberKind, DesignControl), s, H, B, t1, t2, 100 * A);
    if (!(net > 0)) return;
    A = net / 100;
    TensionOnlyValues(AWX, AWY, Ix, Iy, ZX, ZY);
  }

  HDeductionResult deduction;
  if (s == SectionShape::StrongH || s == SectionShape::WeakH) {
    double& Is = s == SectionShape::StrongH ? Ix : Iy;
    double& Iw = s == SectionShape::StrongH ? Iy : Ix;
    double& AWweb = s == SectionShape::StrongH ? AWY : AWX;
    deduction = HDeductionsApply(r.MemberKind, {H, B, t1, t2}, {10, 0.0001}, A, Is, Iw, AWweb);
    if (deduction.applied) {
      if (s == SectionShape::StrongH) {
        ZX = Ix / (H / 20), ZY = Iy / (B / 20);
      } else {
        ZX = Ix / (B / 20), ZY = Iy / (H / 20);
      }
    }
  }

  ValuePut(r.DirectA, 100 * A);
  ValuePut(r.DirectAWX, AWX);
  ValuePut(r.DirectAWY, AWY);
  ValuePut(r.SecondMomentX, 1e4 * Ix);
  ValuePut(r.SecondMomentY, 1e4 * Iy);
  ValuePut(r.DirectZX, 1000 * ZX);
  ValuePut(r.DirectZY, 1000 * ZY);
  if (A != 0) {
    ValuePut(r.DirectIX, 10 * std::sqrt(Ix / A));
    ValuePut(r.DirectIY, 10 * std::sqrt(Iy / A));
  }
  BucklingRadiiPut(r, s, deduction);
  LateralRadiiPut(r, s, deduction);
}

void SteelSectionProperties(int32_t row) {
  if (!WorkRowExists(row)) return;
  DesignSectionRecord& r = Work(row);
  const SectionShape s = SteelShapeMeasured(r.ShapeX);
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1), t2 = TextValue(r.ShapeXT2);
  const double hw = H - 2 * t2;
  double A = 0, AWX = 0, AWY = 0, Ix = 0, Iy = 0, ZX = 0, ZY = 0;
  bool moduli = true;  // shapes 0, 9..11 and above 13 leave the moduli
  HDeductionResult deduction;

  switch (s) {
    case SectionShape::Rectangle:
      A = B * H;
      AWX = AWY = A / 1.5;
      Ix = B * B * B * H / 12;
      Iy = H * H * H * B / 12;
      ZX = Ix / (B / 2);
      ZY = Iy / (H / 2);
      break;
    case SectionShape::Circle:
      A = Pi * H * H / 4;
      AWX = AWY = 0.75 * A;
      Ix = Iy = Pi * H * H * H * H / 64;
      ZX = ZY = Ix / (H / 2);
      if (r.TensionMember == 1) A *= 0.75;
      break;
    case SectionShape::Pipe: {
      const double d = H - 2 * B;
      A = Pi * (H * H - d * d) / 4;
      AWX = AWY = A / 2;
      Ix = Iy = Pi * (H * H * H * H - d * d * d * d) / 64;
      ZX = ZY = Ix / (H / 2);
      break;
    }
    case SectionShape::Box: {
      const double bi = B - 2 * t2, hi = H - 2 * t1;
      A = B * H - bi * hi;
      AWX = 2 * t2 * hi;
      AWY = 2 * t1 * bi;
      Ix = (B * B * B * H - bi * bi * bi * hi) / 12;
      Iy = (H * H * H * B - hi * hi * hi * bi) / 12;
      ZX = Ix / (B / 2);
      ZY = Iy / (H / 2);
      break;
    }
    case SectionShape::StrongH:
    case SectionShape::WeakH: {
      A = H * B - (B - t1) * hw;
      const double strong = (B * H * H * H - (B - t1) * hw * hw * hw) / 12;
      const double weak = (2 * t2 * B * B * B + hw * t1 * t1 * t1) / 12;
      const double flanges = 2 * B * t2 / 1.5;
      const double web = t1 * hw;
      if (s == SectionShape::StrongH) {
        AWX = flanges, AWY = web, Ix = strong, Iy = weak;
        deduction = HDeductionsApply(r.MemberKind, {H, B, t1, t2}, {1, 0}, A, Ix, Iy, AWY);
        ZX = Ix / (H / 2);
        ZY = Iy / (B / 2);
      } else {
        AWX = web, AWY = flanges, Iy = strong, Ix = weak;
        deduction = HDeductionsApply(r.MemberKind, {H, B, t1, t2}, {1, 0}, A, Iy, Ix, AWX);
        ZX = Ix / (B / 2);
        ZY = Iy / (H / 2);
      }
      break;
    }
    case SectionShape::Channel: {
      A = H * B - (B - t1) * hw;
      const double xBar = ((B / 2) * 2 * t2 * B + (t1 / 2) * t1 * hw) / A;
      AWX = 2 * B * t2 / 1.5;
      AWY = t1 * hw;
      Ix = (B * H * H * H - (B - t1) * hw * hw * hw) / 12;
      Iy = hw * t1 * t1 * t1 / 12 + 2 * t2 * B * B * B / 12 + 2 * t2 * B * (B / 2 - xBar) * (B / 2 - xBar) +
           t1 * hw * (xBar - t1 / 2) * (xBar - t1 / 2);
      ZX = Ix / (H / 2);
      ZY = Iy / (B - xBar);
      break;
    }
    case SectionShape::Angle: {
      const double h = H - t2;
      A = t2 * B + t1 * h;
      const double yBar = ((h / 2 + t2) * t1 * h + (t2 / 2) * t2 * B) / A;
      const double xBar = ((t1 / 2) * t1 * h + (B / 2) * t2 * B) / A;
      AWX = t2 * (B - t1) / 1.5;
      AWY = t1 * h / 1.5;
      Ix = t2 * t2 * t2 * B / 12 + t2 * B * (yBar - t2 / 2) * (yBar - t2 / 2) + t1 * h * h * h / 12 +
           t1 * h * (h / 2 + t2 - yBar) * (h / 2 + t2 - yBar);
      Iy = t2 * B * B * B / 12 + t2 * B * (B / 2 - xBar) * (B / 2 - xBar) + h * t1 * t1 * t1 / 12 +
           t1 * h * (xBar - t1 / 2) * (xBar - t1 / 2);
      ZX = Ix / (H - yBar);
      ZY = Iy / (B - xBar);
      break;
    }
    case SectionShape::SecondTeeOnStrongH:
    case SectionShape::SecondTeeOnWeakH:
      A = t2 * B + t1 * (H - t2);
      break;
    default:
      moduli = false;
      break;
  }
  if (model::IsDimensionedShape(s) && A == 0) return;
  if (r.TensionMember == 1 && NetAreaShape(s)) {
    const double net = TensionNetAreaOf(r, TensionHolesOf(r.MemberKind, DesignControl), s, H, B, t1, t2, A);
    if (!(net > 0)) return;
    A = net;
    TensionOnlyValues(AWX, AWY, Ix, Iy, ZX, ZY);
  }

  ValuePut(r.DirectA, A);
  ValuePut(r.DirectAWX, AWX);
  ValuePut(r.DirectAWY, AWY);
  ValuePut(r.SecondMomentX, Ix);
  ValuePut(r.SecondMomentY, Iy);
  if (moduli) {
    ValuePut(r.DirectZX, ZX);
    ValuePut(r.DirectZY, ZY);
  }
  if (A != 0) {
    ValuePut(r.DirectIX, std::sqrt(Ix / A));
    ValuePut(r.DirectIY, std::sqrt(Iy / A));
  }
  BucklingRadiiPut(r, s, deduction);
  LateralRadiiPut(r, s, deduction);

  // A code given negative (whose magnitude is the shape) or past the angle.
  if (SteelAreaOnly(r.ShapeX)) {
    // Only the area of such a code is meant to be used.
    for (std::string* f : {&r.DirectAWX, &r.DirectAWY, &r.SecondMomentX, &r.SecondMomentY}) f->clear();
    if (moduli) r.DirectZX.clear(), r.DirectZY.clear();
    if (A != 0) r.DirectIX.clear(), r.DirectIY.clear();
    if (deduction.hasLateralRadius) r.LateralRadiusX.clear(), r.LateralRadiusY.clear();
  }
}

double SteelTensionNetArea(const DesignSectionRecord& r, const TensionHoles& holes) {
  if (r.TensionMember == 1) return 0;  // its area is the net one already
  const SectionShape s = SteelShapeMeasured(r.ShapeX);
  if (!NetAreaShape(s) || !(TextValue(r.DirectA) > 0)) return 0;
  return TensionNetAreaOf(r, holes, s, TextValue(r.ShapeXH), TextValue(r.ShapeXB), TextValue(r.ShapeXT1),
                          TextValue(r.ShapeXT2), TextValue(r.DirectA));
}

TensionHoles TensionHolesOf(DesignKindCode kind, const DesignControlRecord& conditions) {
  TensionHoles holes{.deducted = false, .diameter = TextValue(conditions.SteelColumnBoltDiameter) + 2};
  if (kind == KindSteelBeam) holes.deducted = conditions.SteelBeamFlangeHoles == 0;
  if (kind == KindSteelColumn) holes.deducted = conditions.SteelColumnFlangeHoles == 0;
  return holes;
}

bool SteelHolesDeducted(DesignKindCode kind) { return TensionHolesOf(kind, DesignControl).deducted; }

double SteelPartThickness(const DesignSectionRecord& r, SteelPart part) {
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB);
  switch (SteelShapeMeasured(r.ShapeX)) {
    case SectionShape::Rectangle:
      return H > 0 && B > 0 ? std::min(H, B) : std::max(H, B);
    case SectionShape::Circle:
      return H;
    case SectionShape::Pipe:
      return B;
    default:
      return TextValue(part == SteelPart::Flange ? r.ShapeXT2 : r.ShapeXT1);
  }
}

double SteelPartStrength(const DesignSectionRecord& r, SteelPart part, int32_t which, int32_t mode) {
  return SteelStrengthGet(part == SteelPart::Flange ? r.FlangeSteelGrade : r.WebSteelGrade,
                          SteelPartThickness(r, part), which, mode);
}

std::string SteelThicknessPastTable(const DesignSectionRecord& r) {
  // Only a grade code takes its strength by the thickness.
  const auto byTable = [](const std::string& grade) {
    const double code = vb::Val(grade);
    return code >= 1 && code <= 7 && code == std::floor(code);
  };
  const auto named = [](const char* entry, double t) {
    return std::string(entry) + " " + vb::Trim(vb::Format(t, "0.0")) + " mm";
  };
  const auto past = [](double t) { return t > SteelTableThicknessMax; };
  const SectionShape shape = SteelShapeMeasured(r.ShapeX);
  const char* whole = shape == SectionShape::Circle      ? "径"
                      : shape == SectionShape::Rectangle ? "板厚"
                      : shape == SectionShape::Pipe      ? "管厚"
                                                         : nullptr;
  const double flange = SteelPartThickness(r, SteelPart::Flange), web = SteelPartThickness(r, SteelPart::Web);
  if (byTable(r.FlangeSteelGrade) && past(flange)) return named(whole ? whole : "ｔ２", flange);
  if (byTable(r.WebSteelGrade) && past(web)) return named(whole ? whole : "ｔ１", web);
  // The second shape of an SRC column: its flange of the flanges' grade,
  // its web of the web's.
  if (r.MemberKind == KindSrcColumn && ShapeOf(r.ShapeY) != SectionShape::Direct) {
    const double tf = TextValue(r.ShapeYT2), tw = TextValue(r.ShapeYT1);
    if (byTable(r.FlangeSteelGrade) && past(tf)) return named("Ｙ軸 ｔ２", tf);
    if (byTable(r.WebSteelGrade) && past(tw)) return named("Ｙ軸 ｔ１", tw);
  }
  return "";
}

namespace {

// A plate of a steel section: its centre, its extent along X (w) and across
// it (h), the part whose grade it is of and the thickness whose band
// decides its strength.
struct SteelPlate {
  double x, y, w, h;
  SteelPart part;
  double t;
};

// An H at (x, y): standing (its web across X) or turned (its web along X).
void HPlatesAdd(std::vector<SteelPlate>& plates, bool turned, double x, double y, double H, double B, double t1,
                double t2) {
  const double e = H / 2 - t2 / 2, hw = H - 2 * t2;
  if (!turned) {
    plates.push_back({x, y - e, B, t2, SteelPart::Flange, t2});
    plates.push_back({x, y + e, B, t2, SteelPart::Flange, t2});
    plates.push_back({x, y, t1, hw, SteelPart::Web, t1});
  } else {
    plates.push_back({x - e, y, t2, B, SteelPart::Flange, t2});
    plates.push_back({x + e, y, t2, B, SteelPart::Flange, t2});
    plates.push_back({x, y, hw, t1, SteelPart::Web, t1});
  }
}

// The plates of the steel of working row `r` whose parts may differ in
// strength (none for a shape of one piece or values given directly), at
// the places the section's own properties take them.
std::vector<SteelPlate> SteelPlatesOf(const DesignSectionRecord& r) {
  std::vector<SteelPlate> plates;
  const SectionShape s = SteelShapeMeasured(r.ShapeX);
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1),
               t2 = TextValue(r.ShapeXT2);
  double ex = TextValue(r.ShapeXEx), ey = TextValue(r.ShapeXEy);
  const bool second = r.MemberKind == KindSrcColumn && ShapeOf(r.ShapeY) != SectionShape::Direct;
  if (!second) ex = ey = 0;
  const double H2 = TextValue(r.ShapeYH), B2 = TextValue(r.ShapeYB), tw2 = TextValue(r.ShapeYT1),
               tf2 = TextValue(r.ShapeYT2);
  double ex2 = TextValue(r.ShapeYEx), ey2 = TextValue(r.ShapeYEy);
  // A T on the first shape's web stands at its face, the whole centred.
  if (second && ShapeOf(r.ShapeY) == SectionShape::SecondTeeOnStrongH) {
    ex = B / 2 - (B / 2 + t1 / 2 + H2) / 2;
    ex2 = ex + t1 / 2;
  } else if (second && ShapeOf(r.ShapeY) == SectionShape::SecondTeeOnWeakH) {
    ey = B / 2 - (B / 2 + t1 / 2 + H2) / 2;
    ey2 = ey + t1 / 2;
  }
  switch (s) {
    case SectionShape::Box: {
      // H across X (its width), B along the depth; t2 the plates across the
      // depth, t1 the side plates.
      const double e = B / 2 - t2 / 2, side = H / 2 - t1 / 2;
      plates.push_back({ex, ey - e, H, t2, SteelPart::Flange, t2});
      plates.push_back({ex, ey + e, H, t2, SteelPart::Flange, t2});
      plates.push_back({ex - side, ey, t1, B - 2 * t2, SteelPart::Web, t1});
      plates.push_back({ex + side, ey, t1, B - 2 * t2, SteelPart::Web, t1});
      break;
    }
    case SectionShape::StrongH:
    case SectionShape::WeakH:
      HPlatesAdd(plates, s == SectionShape::WeakH, ex, ey, H, B, t1, t2);
      break;
    case SectionShape::Channel:
      plates.push_back({B / 2, -(H / 2 - t2 / 2), B, t2, SteelPart::Flange, t2});
      plates.push_back({B / 2, H / 2 - t2 / 2, B, t2, SteelPart::Flange, t2});
      plates.push_back({t1 / 2, 0, t1, H - 2 * t2, SteelPart::Web, t1});
      break;
    case SectionShape::Angle:
      plates.push_back({B / 2, t2 / 2, B, t2, SteelPart::Flange, t2});
      plates.push_back({t1 / 2, t2 + (H - t2) / 2, t1, H - t2, SteelPart::Web, t1});
      break;
    default:
      return {};
  }
  if (!second) return plates;
  switch (ShapeOf(r.ShapeY)) {
    case SectionShape::SecondH:
      HPlatesAdd(plates, true, ex2, ey2, H2, B2, tw2, tf2);
      break;
    case SectionShape::SecondTeeOnStrongH:
      plates.push_back({ex2 + (H2 - tf2) / 2, ey2, H2 - tf2, tw2, SteelPart::Web, tw2});
      plates.push_back({ex2 + H2 - tf2 / 2, ey2, tf2, B2, SteelPart::Flange, tf2});
      break;
    case SectionShape::SecondTeeOnWeakH:
      plates.push_back({ex2, ey2 + (H2 - tf2) / 2, tw2, H2 - tf2, SteelPart::Web, tw2});
      plates.push_back({ex2, ey2 + H2 - tf2 / 2, B2, tf2, SteelPart::Flange, tf2});
      break;
    default:
      break;
  }
  return plates;
}

}  // namespace

double SteelSectionAllowable(const DesignSectionRecord& r, SteelAction action, int32_t which) {
  const double flange = SteelPartStrength(r, SteelPart::Flange, which, 1);
  const std::vector<SteelPlate> plates = SteelPlatesOf(r);
  std::vector<double> f;
  bool one = true;
  for (const SteelPlate& p : plates) {
    f.push_back(SteelStrengthGet(p.part == SteelPart::Flange ? r.FlangeSteelGrade : r.WebSteelGrade, p.t, which, 1));
    one = one && f.back() == flange;
  }
  if (one) return flange;
  double A = 0, Sx = 0, Sy = 0;
  for (const SteelPlate& p : plates) {
    A += p.w * p.h;
    Sx += p.w * p.h * p.x;
    Sy += p.w * p.h * p.y;
  }
  if (!(A > 0)) return flange;
  const double xc = Sx / A, yc = Sy / A;
  double carried = 0, weighted = 0;
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const SteelPlate& p = plates[i];
    const double a = p.w * p.h;
    double share = a;
    if (action == SteelAction::BendingX) share = p.w * p.h * p.h * p.h / 12 + a * (p.y - yc) * (p.y - yc);
    if (action == SteelAction::BendingY) share = p.h * p.w * p.w * p.w / 12 + a * (p.x - xc) * (p.x - xc);
    carried += share;
    weighted += f[i] * share;
  }
  return carried > 0 ? weighted / carried : flange;
}

}  // namespace zelk::design
