// Width-thickness limits, the model-section lookup and the combined steel of
// SRC columns with a second shape.
#include <cmath>
#include <string>
#include <vector>

#include "design/AllowableStress.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "design/WorkText.h"
#include "model/DesignTables.h"
#include "model/PropertyTables.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

using model::SectionShape;
using model::ShapeOf;

// The width-thickness limits of the plates of a steel section under
// compression, each divided by √F of its plate's steel (N/mm2) but the pipe's,
// whose D/t limit is divided by F itself.
constexpr double PipeDiameterLimit = 23500;  // a pipe's diameter over its wall
constexpr double WallLimit = 735;            // a box's wall, and a column's web
constexpr double BeamWebLimit = 1100;        // a beam's web between its flanges
constexpr double FlangeLimit = 240;          // an H's or a channel's flange beyond its web
constexpr double AngleLegLimit = 200;        // an angle's leg

bool RowExists(const std::vector<DesignSectionRecord>& table, int32_t row) {
  return row >= 0 && static_cast<std::size_t>(row) < table.size();
}

}  // namespace

void WidthThicknessCheck(DesignSectionRecord& r) {
  const SectionShape s = SteelShapeMeasured(r.ShapeX);
  const DesignKindCode kind = r.MemberKind;
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1), t2 = TextValue(r.ShapeXT2);
  const std::string flange = vb::Trim(r.FlangeSteelGrade);
  const std::string web = vb::Trim(r.WebSteelGrade);
  const auto F = [](const std::string& grade, double t) { return SteelStrengthGet(grade, t, 2, 1); };
  // A plate fails when its ratio is above its limit; the second plate is
  // looked at only while the first passed.
  const auto check = [&r](double ratio, double limit) {
    if (r.WidthThicknessNG == 0 && ratio > limit) r.WidthThicknessNG = 1;
  };
  const bool steelKind = IsSteelKind(kind);
  const double webFactor = kind == KindSteelBeam ? BeamWebLimit : WallLimit;
  // A tension member carries no compression: no plate of it buckles
  // locally, whatever its widths.
  if (r.TensionMember == 1) {
    r.WidthThicknessNG = 0;
    return;
  }
  switch (s) {
    case SectionShape::Rectangle:
    case SectionShape::Circle:
    case SectionShape::Other:
      break;
    case SectionShape::Pipe:
      check(H / B, PipeDiameterLimit / F(flange, B));
      break;
    case SectionShape::Box:
      if (!steelKind) break;
      check((H - 2 * t1) / t2, WallLimit / std::sqrt(F(flange, t2)));
      check((B - 2 * t2) / t1, webFactor / std::sqrt(F(web, t1)));
      break;
    case SectionShape::StrongH:
    case SectionShape::WeakH:
    case SectionShape::Channel:
      if (!steelKind) break;
      // An H's flange projects half its width either side of the web; a
      // channel's whole width projects from its web on one side.
      check((s == SectionShape::Channel ? B : B / 2) / t2, FlangeLimit / std::sqrt(F(flange, t2)));
      check((H - 2 * t2) / t1, webFactor / std::sqrt(F(web, t1)));
      break;
    case SectionShape::Angle:
      check(B / t2, AngleLegLimit / std::sqrt(F(flange, t2)));
      check(H / t1, AngleLegLimit / std::sqrt(F(web, t1)));
      break;
    default:
      r.WidthThicknessNG = 0;
      break;
  }
}

void SrcColumnWebShape(int32_t row) {
  if (row < 1 || !RowExists(WorkDesignSections, row) || !RowExists(UserDesignSections, row)) return;
  if (IsGiven(TextValue(UserDesignSections[static_cast<std::size_t>(row)].DirectA))) return;
  DesignSectionRecord& r = WorkDesignSections[static_cast<std::size_t>(row)];
  const double H1 = TextValue(r.ShapeXH), B1 = TextValue(r.ShapeXB), tw1 = TextValue(r.ShapeXT1), tf1 = TextValue(r.ShapeXT2);
  double ex1 = TextValue(r.ShapeXEx), ey1 = TextValue(r.ShapeXEy);
  const double H2 = TextValue(r.ShapeYH), B2 = TextValue(r.ShapeYB), tw2 = TextValue(r.ShapeYT1), tf2 = TextValue(r.ShapeYT2);
  double ex2 = TextValue(r.ShapeYEx), ey2 = TextValue(r.ShapeYEy);
  const double A1 = TextValue(r.DirectA), I1x = TextValue(r.SecondMomentX), I1y = TextValue(r.SecondMomentY);
  double A, Ix, Iy, cx, cy, AWX, AWY;

  switch (ShapeOf(r.ShapeY)) {
    case SectionShape::SecondH: {
      // The second H lies as a weak-axis H; its properties come from a
      // scratch row of member kind 0 (no hole or web deductions).
      DesignSectionRecord& scratch = WorkDesignSections[0];
      scratch = DesignSectionRecord{};
      scratch.ShapeX = model::ShapeCode(SectionShape::WeakH);
      scratch.ShapeXH = r.ShapeYH;
      scratch.ShapeXB = r.ShapeYB;
      scratch.ShapeXT1 = r.ShapeYT1;
      scratch.ShapeXT2 = r.ShapeYT2;
      SteelSectionFromCatalogue(0);
      if (!IsGiven(TextValue(scratch.DirectA))) SteelSectionProperties(0);
      const double A2 = TextValue(scratch.DirectA), I2x = TextValue(scratch.SecondMomentX), I2y = TextValue(scratch.SecondMomentY);
      A = A1 + A2;
      const double xc = (A2 * ex2 + A1 * ex1) / A;
      const double yc = (A2 * ey2 + A1 * ey1) / A;
      const double d1x = ex1 - xc, d1y = ey1 - yc, d2x = ex2 - xc, d2y = ey2 - yc;
      Ix = I1x + A1 * d1y * d1y + I2x + A2 * d2y * d2y;
      Iy = I1y + A1 * d1x * d1x + I2y + A2 * d2x * d2x;
      cy = std::max(std::fabs(d1y) + H1 / 2, std::fabs(d2y) + B2 / 2);
      cx = std::max(std::fabs(d1x) + B1 / 2, std::fabs(d2x) + H2 / 2);
      AWX = (H2 - 2 * tf2) * tw2;
      AWY = (H1 - 2 * tf1) * tw1;
      break;
    }
    case SectionShape::SecondTeeOnStrongH: {
      // A T cut from the second H on the web of a strong-axis H, stem along X.
      const double Af = B2 * tf2, Aw = (H2 - tf2) * tw2;
      ex1 = B1 / 2 - (B1 / 2 + tw1 / 2 + H2) / 2;
      ex2 = ex1 + tw1 / 2;
      A = Af + A1 + Aw;
      const double xf = ex2 + H2 - tf2 / 2;
      const double xw = ex2 + (H2 - tf2) / 2;
      const double xc = (Af * xf + A1 * ex1 + Aw * xw) / A;
      const double yc = ((Af + Aw) * ey2 + A1 * ey1) / A;
      const double d1x = ex1 - xc, dfx = xf - xc, dwx = xw - xc, d1y = ey1 - yc, d2y = ey2 - yc;
      Ix = I1x + A1 * d1y * d1y + B2 * B2 * B2 * tf2 / 12 + Af * d2y * d2y + tw2 * tw2 * tw2 * (H2 - tf2) / 12 +
           Aw * d2y * d2y;
      Iy = I1y + A1 * d1x * d1x + tf2 * tf2 * tf2 * B2 / 12 + Af * dfx * dfx +
           (H2 - tf2) * (H2 - tf2) * (H2 - tf2) * tw2 / 12 + Aw * dwx * dwx;
      cy = std::max(std::fabs(d1y) + H1 / 2, std::fabs(d2y) + B2 / 2);
      cx = std::max(std::fabs(d1x) + B1 / 2, std::fabs(dfx) + tf2 / 2);
      AWX = (H2 - tf2) * tw2;
      AWY = (H1 - 2 * tf1) * tw1;
      break;
    }
    case SectionShape::SecondTeeOnWeakH: {
      // The same T on a weak-axis H, stem along Y.
      const double Af = B2 * tf2, Aw = (H2 - tf2) * tw2;
      ey1 = B1 / 2 - (B1 / 2 + tw1 / 2 + H2) / 2;
      ey2 = ey1 + tw1 / 2;
      A = Af + A1 + Aw;
      const double yf = ey2 + H2 - tf2 / 2;
      const double yw = ey2 + (H2 - tf2) / 2;
      const double xc = ((Af + Aw) * ex2 + A1 * ex1) / A;
      const double yc = (Af * yf + A1 * ey1 + Aw * yw) / A;
      const double d1y = ey1 - yc, dfy = yf - yc, dwy = yw - yc, d1x = ex1 - xc, d2x = ex2 - xc;
      Ix = I1x + A1 * d1y * d1y + tf2 * tf2 * tf2 * B2 / 12 + Af * dfy * dfy +
           (H2 - tf2) * (H2 - tf2) * (H2 - tf2) * tw2 / 12 + Aw * dwy * dwy;
      Iy = I1y + A1 * d1x * d1x + B2 * B2 * B2 * tf2 / 12 + Af * d2x * d2x + tw2 * tw2 * tw2 * (H2 - tf2) / 12 +
           Aw * d2x * d2x;
      cy = std::max(std::fabs(d1y) + B1 / 2, std::fabs(dfy) + tf2 / 2);
      cx = std::max(std::fabs(d1x) + H1 / 2, std::fabs(d2x) + B2 / 2);
      AWX = (H1 - 2 * tf1) * tw1;
      AWY = (H2 - tf2) * tw2;
      break;
    }
    default:
      return;
  }

  ValuePut(r.SecondMomentX, Ix);
  ValuePut(r.SecondMomentY, Iy);
  ValuePut(r.DirectZX, Ix / std::fabs(cy));
  ValuePut(r.DirectZY, Iy / std::fabs(cx));
  ValuePut(r.DirectAWX, AWX);
  ValuePut(r.DirectAWY, AWY);
  ValuePut(r.DirectA, A);
  if (A != 0) {
    ValuePut(r.DirectIX, std::sqrt(Ix / A));
    ValuePut(r.DirectIY, std::sqrt(Iy / A));
  }
}

}  // namespace zelk::design
