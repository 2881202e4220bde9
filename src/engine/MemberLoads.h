#pragma once
// The loads of every load definition in member axes: nodal loads, member loads
// as pieces of their actual distribution, fixed-end terms given directly,
// self weight and temperature.
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"

namespace zelk::engine {

// The load pieces of one member-load record reduced as its type says: `type`
// 0..11, `w` = factor × unit-load value, P1..P6 already × L where they are
// positions given as fractions; `force` the load vector of a unit value in
// member axes (already against its axis and projected for the intensities of
// distributed values: `projection` multiplies them).
void MemberLoadPieces(int type, double L, double w, const double P[7], const Vec3& unit,
                      double projection, std::vector<LoadPiece>& out);

// Fills m.definitions from the load tables; refusals go to `errors`.
void LoadDefinitionsBuild(AnalysisModel& m, std::vector<std::string>& errors);

}  // namespace zelk::engine
