// Section properties of the steel shapes, in mm units (the catalogue's cm
// units are converted on the way in). A value that cannot be formed (a zero
// divisor, a root of a negative number) is not written: the field stays as it
// was, never "inf" or "nan".
#include "design/SteelSections.h"
#include "design/WorkText.h"

#include <algorithm>
#include <cmath>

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
constexpr double Tolerance = 0.0001;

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
// applied and the radius of the compression flange with a sixth of the web
// (mm), when it exists.
struct HDeductionResult {
  bool applied = false;
  bool hasLateralRadius = false;
  double lateralRadius = 0;
};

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
  } else if (o.webHoles == 0) {
    double r = o.reduction / 100;
    if (r > 0.99) r = 0.99;
    if (r < 0) r = 0;
    Is -= r * t1 * hw * hw * hw / 12 / u4;
    Iw -= r * hw * t1 * t1 * t1 / 12 / u4;
    A -= r * t1 * hw / u2;
    AWweb -= r * t1 * hw;
    result.applied = true;
  }
  if (o.flangeHoles == 0 && o.bolt > boltBound) {
    const double d = o.bolt + 2;
    const double n = B < 400 ? 4 : 8;
    const double e = H / 2 - t2 / 2;
    Is -= n * (d * t2 * t2 * t2 / 12 + e * e * t2 * d) / u4;
    A -= n * t2 * d / u2;
    result.applied = true;
  }
  const double aFlange = A - (2.0 / 3.0) * H * t1 / u2;
  const double iFlange = Iw - (2.0 / 3.0) * H * t1 * t1 * t1 / 12 / u4;
  if (aFlange != 0) {
    const double radius = std::sqrt(iFlange / aFlange) * unit;
    if (std::isfinite(radius)) {
      result.hasLateralRadius = true;
      result.lateralRadius = radius;
    }
  }
  return result;
}

// The hole a tension member's net area loses: the bolt of the design
// conditions (the column's, for every kind) and 2 mm of clearance.
double TensionHoleDiameter() { return TextValue(DesignControl.SteelColumnBoltDiameter) + 2; }

// The area (mm2) a channel or angle in tension does not carry its force by.
// A channel is fastened by its web: one hole through the web, and half of
// each flange's projection beyond the web is ineffective. An angle is
// fastened by one leg, the longer (B when they are equal): one hole through
// it, and half of the other leg's projection beyond it is ineffective.
// Other shapes lose nothing here.
double TensionAreaLost(SectionShape s, double H, double B, double t1, double t2) {
  const double d = TensionHoleDiameter();
  if (s == SectionShape::Channel) return d * t1 + (B - t1) * t2;
  if (s == SectionShape::Angle) return B >= H ? d * t2 + (H - t2) * t1 / 2 : d * t1 + (B - t1) * t2 / 2;
  return 0;
}

// A tension member carries its force by its net area alone: no shear areas,
// second moments or moduli.
void TensionOnlyValues(double& AWX, double& AWY, double& Ix, double& Iy, double& ZX, double& ZY) {
  AWX = AWY = Ix = Iy = ZX = ZY = 0;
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
  const SectionShape s = ShapeOf(std::abs(r.ShapeX));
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
      const double dim4 = ShapeOf(c.ShapeType) == SectionShape::Box && c.Dim4 < Tolerance ? c.Dim3 : c.Dim4;
      if (std::fabs(c.Dim1 - H) < Tolerance && std::fabs(c.Dim2 - B) < Tolerance &&
          std::fabs(c.Dim3 - t1) < Tolerance && std::fabs(dim4 - t2) < Tolerance) {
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

  if (r.TensionMember == 1 && (s == SectionShape::Channel || s == SectionShape::Angle)) {
    A -= TensionAreaLost(s, H, B, t1, t2) / 100;
    if (!(A > 0)) return;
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
  LateralRadiiPut(r, s, deduction);
}

void SteelSectionProperties(int32_t row) {
  if (!WorkRowExists(row)) return;
  DesignSectionRecord& r = Work(row);
  const SectionShape s = ShapeOf(std::abs(r.ShapeX));
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1), t2 = TextValue(r.ShapeXT2);
  const double hw = H - 2 * t2;
  double A = 0, AWX = 0, AWY = 0, Ix = 0, Iy = 0, ZX = 0, ZY = 0;
  bool moduli = true;  // shapes 0, 9..11 and above 13 leave the moduli
  HDeductionResult deduction;

  switch (s) {
    case SectionShape::Rectangle:
      if (r.TensionMember == 1) {
        // Net area of a plate: its larger side loses one bolt hole.
        double h = H, b = B;
        double& longer = h > b ? h : b;
        longer -= TensionHoleDiameter();
        A = h * b;
        if (!(A > 0)) return;
      } else {
        A = B * H;
        AWX = AWY = A / 1.5;
        Ix = B * B * B * H / 12;
        Iy = H * H * H * B / 12;
        ZX = Ix / (B / 2);
        ZY = Iy / (H / 2);
      }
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
      if (r.TensionMember == 1) {
        A -= TensionAreaLost(s, H, B, t1, t2);
        if (!(A > 0)) return;
        TensionOnlyValues(AWX, AWY, Ix, Iy, ZX, ZY);
      }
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
      if (r.TensionMember == 1) {
        A -= TensionAreaLost(s, H, B, t1, t2);
        if (!(A > 0)) return;
        TensionOnlyValues(AWX, AWY, Ix, Iy, ZX, ZY);
      }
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
  LateralRadiiPut(r, s, deduction);

  // A code given negative (whose magnitude is the shape) or past the angle.
  if (ShapeOf(r.ShapeX) != s || s > SectionShape::Angle) {
    // Only the area of such a code is meant to be used.
    for (std::string* f : {&r.DirectAWX, &r.DirectAWY, &r.SecondMomentX, &r.SecondMomentY}) f->clear();
    if (moduli) r.DirectZX.clear(), r.DirectZY.clear();
    if (A != 0) r.DirectIX.clear(), r.DirectIY.clear();
    if (deduction.hasLateralRadius) r.LateralRadiusX.clear(), r.LateralRadiusY.clear();
  }
}

}  // namespace zelk::design
