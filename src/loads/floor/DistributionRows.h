#pragma once
// Pieces shared by the floor-load distributions: points of the sub-panel's
// plane, the rows they append, and the secondary beams.
#include <cstdint>

#include "loads/floor/FloorLoadState.h"
#include "model/LoadTables.h"

namespace zelk::loads::distribution {

inline constexpr double kEps = 1e-7;

struct Pt {
  double x = 0;
  double y = 0;
};

double Dist(Pt a, Pt b);
Pt Mid(Pt a, Pt b);
// Corner i (1..4) of the sub-panel.
Pt Corner(const SubPanelArray& u, const SubPanelArray& v, int i);
// Keeps a point in the scratch elements of the sub-panel arrays.
void Keep(SubPanelArray& u, SubPanelArray& v, int i, Pt p);
// Foot of the perpendicular from p on the line through s and t.
Pt Foot(Pt s, Pt t, Pt p);
// Intersection of the lines (a, b) and (c, d); false when there is none.
bool Intersection(Pt a, Pt b, Pt c, Pt d, Pt& out);

// The floor load of a row.
const model::PlaneLoadRecord& FloorLoad(int32_t row);
// Long-term value of the floor load's area unit load; 0 when its symbol is unknown.
double AreaUnitValue(const model::PlaneLoadRecord& r);
// Members along floor-load edge e.
int32_t ChainLength(const EdgeMemberTable& em, int32_t e);

// One edge row with the area symbol (value looked up from the symbol).
void Row(const model::PlaneLoadRecord& r, int32_t edge, int16_t type, double p1, double p2 = 0, double p3 = 0,
         double p4 = 0);

// A beam end: the floor-load edge it lies on and its position along that edge.
struct BeamEnd {
  int32_t edge = 0;
  double position = 0;
};

// The end shears of a secondary beam of length L loaded by member-load type
// `userType` with parameters a1..a4 (times the area unit value), as type-1 rows
// at its two ends: the start end s carries the shear at the beam's start
// (iQz), t at its end (jQz). tFirst puts t's row first. Nothing when the area
// unit value is 0.
void BeamReactions(const model::PlaneLoadRecord& r, double L, int32_t userType, double a1, double a2, double a3,
                   double a4, BeamEnd s, BeamEnd t, bool tFirst = false);
// Half the beam's own weight at each end, when the beam symbol is not blank.
void BeamWeight(const model::PlaneLoadRecord& r, double L, BeamEnd s, BeamEnd t);

}  // namespace zelk::loads::distribution
