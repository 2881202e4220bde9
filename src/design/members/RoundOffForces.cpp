/*
 * Measures every force of a member against what the concrete outline at its position could carry,
 * and zeroes what is negligible beside it. RoundOffForcesZero takes each position's row from the
 * shared WorkDesignSections table, SectionCarriesOf turns that row's outline and strength into
 * limits, and ForceOrZero compares. The three force tables are changed in place, so they and the
 * working sections must be filled beforehand.
 */
#include "design/members/RoundOffForces.h"

#include <algorithm>
#include <cmath>

#include "design/SectionReading.h"
#include "design/members/ForceResidue.h"
#include "model/DesignKind.h"
#include "model/DesignTables.h"
#include "model/SectionShape.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// An outline B wide and D deep (mm), or a circle of diameter B (D 0).
struct Outline {
  double B = 0, D = 0;
  bool circle = false;
};

Outline OutlineOf(const DesignSectionRecord& s) {
  using model::SectionShape;
  if (s.MemberKind == KindFilledTube) {
    // A pipe's diameter is read from ShapeXH, so B and D are then equal and only B is used.
    const bool pipe = SteelShapeMeasured(s.ShapeX) == SectionShape::Pipe;
    return {vb::Val(pipe ? s.ShapeXH : s.ShapeXB), vb::Val(s.ShapeXH), pipe};
  }
  const bool circle = model::ShapeOf(s.RcShape) == SectionShape::Circle;
  return {vb::Val(s.RcWidth), circle ? 0 : vb::Val(s.RcDepth), circle};
}

}  // namespace

SectionCarries SectionCarriesOf(const DesignSectionRecord& s) {
  SectionCarries carries;
  if (!IsRcSrcKind(s.MemberKind) && !IsTubeKind(s.MemberKind)) return carries;
  const Outline o = OutlineOf(s);
  const double Fc = vb::Val(s.ConcreteFc);
  const double toN = model::ResultForceToNewton, toNmm = model::ResultForceToNewton * model::CoordToMm;
  double area = 0, aboutX = 0, aboutY = 0;
  if (o.circle) {
    area = Pi * o.B * o.B / 4;
    aboutX = aboutY = Pi * o.B * o.B * o.B / 32;
  } else {
    area = o.B * o.D;
    aboutX = o.B * o.D * o.D / 6;
    aboutY = o.D * o.B * o.B / 6;
  }
  // Written as a negation so that a NaN also returns the zero limits.
  if (!(Fc > 0 && area > 0 && toN > 0 && toNmm > 0)) return carries;
  const double force = Fc * area / toN;
  carries.forces = {force, force, force};
  // For 400 x 600 mm the moduli are 24,000,000 mm3 about X and 16,000,000 about Y, so torsion
  // takes the latter.
  carries.moments = {Fc * std::min(aboutX, aboutY) / toNmm, Fc * aboutX / toNmm, Fc * aboutY / toNmm};
  // An overflowed limit goes back to 0, which leaves its forces untouched.
  for (double* v : {&carries.forces[0], &carries.forces[1], &carries.forces[2], &carries.moments[0],
                    &carries.moments[1], &carries.moments[2]})
    if (!std::isfinite(*v)) *v = 0;
  return carries;
}

void RoundOffForcesZero(const PositionRowTable& positionRows, ForceTable& forces, ForceTable& moments,
                        ForceTable& designShears) {
  for (int p = 1; p <= 5; ++p) {
    const int32_t row = positionRows[At(p)];
    // Row 0 means no section; a row past the table's end is skipped too.
    if (row <= 0 || At(row) >= WorkDesignSections.size()) continue;
    const SectionCarries carries = SectionCarriesOf(WorkDesignSections[At(row)]);
    for (int c = 1; c <= 7; ++c) {
      for (int k = 0; k <= 2; ++k) {
        double& force = forces[At(k)][At(c)][At(p)];
        double& moment = moments[At(k)][At(c)][At(p)];
        double& shear = designShears[At(k)][At(c)][At(p)];
        force = ForceOrZero(force, carries.forces[At(k)]);
        moment = ForceOrZero(moment, carries.moments[At(k)]);
        shear = ForceOrZero(shear, carries.forces[At(k)]);
      }
    }
  }
}

}  // namespace zelk::design
