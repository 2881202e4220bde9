/*
 * Gives the floor-load distributions their plane geometry and turns load shares into rows on the
 * edges of a floor load. Rows are appended through PlaneLoadMemberLoadAdd to one shared list,
 * which PlaneLoadExpansionStore later spreads over the members. A secondary beam is solved with
 * CmqTermsCalc first, and its end shears then become point loads on the edges that carry it.
 */
#include "loads/floor/DistributionRows.h"

#include <algorithm>
#include <cmath>

#include "loads/CmqTerms.h"
#include "loads/UnitLoadValue.h"
#include "loads/floor/ExpandedLoads.h"
#include "loads/floor/PlaneGeometry.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::loads::distribution {

double Dist(Pt a, Pt b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); }

Pt Mid(Pt a, Pt b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

Pt Corner(const SubPanelArray& u, const SubPanelArray& v, int i) {
  return {u[static_cast<std::size_t>(i)], v[static_cast<std::size_t>(i)]};
}

void Keep(SubPanelArray& u, SubPanelArray& v, int i, Pt p) {
  u[static_cast<std::size_t>(i)] = p.x;
  v[static_cast<std::size_t>(i)] = p.y;
}

Pt Foot(Pt s, Pt t, Pt p) {
  Pt f;
  PerpendicularFoot(s.x, s.y, t.x, t.y, p.x, p.y, f.x, f.y);
  return f;
}

bool Intersection(Pt a, Pt b, Pt c, Pt d, Pt& out) {
  LinesIntersection(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y, out.x, out.y);
  // Both coordinates at kNoValue mean no intersection; out then holds that mark, so callers must
  // test the result before using the point.
  return !(out.x == kNoValue && out.y == kNoValue);
}

const model::PlaneLoadRecord& FloorLoad(int32_t row) { return model::PlaneLoadTable[static_cast<std::size_t>(row)]; }

double AreaUnitValue(const model::PlaneLoadRecord& r) {
  // Looks the symbol up directly, so one beginning with "D" is searched for here like any other.
  const int32_t u = UnitLoadRowOf(r.AreaUnitLoad);
  return u == 0 ? 0 : vb::Val(model::UnitLoadTable[static_cast<std::size_t>(u)].LongTermText);
}

int32_t ChainLength(const EdgeMemberTable& em, int32_t e) {
  if (e < 0 || e > 4) return 0;
  return em[static_cast<std::size_t>(e)][0];
}

void Row(const model::PlaneLoadRecord& r, int32_t edge, int16_t type, double p1, double p2, double p3, double p4) {
  // The value 0 makes PlaneLoadMemberLoadAdd take the unit value from the symbol.
  PlaneLoadMemberLoadAdd(edge, type, r.AreaUnitLoad, 0, p1, p2, p3, p4, 0, 0);
}

void BeamReactions(const model::PlaneLoadRecord& r, double L, int32_t userType, double a1, double a2, double a3,
                   double a4, BeamEnd s, BeamEnd t, bool tFirst) {
  const double w = AreaUnitValue(r);
  // Also keeps the divisions by w below from dividing by zero.
  if (w == 0) return;
  CmqTermVector terms{};
  CmqComponents components{};
  const CmqAxisMatrix axes{};  // local z is not looked up in the axes
  CmqTermsCalc(terms, L, 2, w, CmqLoadTypeMap[static_cast<std::size_t>(userType)], a1, a2, a3, a4, axes,
               components);
  // The row's unit value multiplies the shear again later, so it is divided out here. With w = 3
  // and a shear of 6, P1 becomes 2, and 2 * 3 * 1.0 gives back 6.
  const double qs = terms[3] / w;
  const double qt = terms[9] / w;
  if (tFirst) {
    Row(r, t.edge, 1, qt, 1.0, t.position);
    Row(r, s.edge, 1, qs, 1.0, s.position);
  } else {
    Row(r, s.edge, 1, qs, 1.0, s.position);
    Row(r, t.edge, 1, qt, 1.0, t.position);
  }
}

void BeamWeight(const model::PlaneLoadRecord& r, double L, BeamEnd s, BeamEnd t) {
  if (vb::Trim(r.BeamUnitLoad).empty()) return;
  // P1 is half the length, so a beam of length 6 puts 3 times the beam's unit value on each end.
  PlaneLoadMemberLoadAdd(s.edge, 1, r.BeamUnitLoad, 0, L / 2, 1.0, s.position, 0, 0, 0);
  PlaneLoadMemberLoadAdd(t.edge, 1, r.BeamUnitLoad, 0, L / 2, 1.0, t.position, 0, 0, 0);
}

}  // namespace zelk::loads::distribution
