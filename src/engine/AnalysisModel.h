#pragma once
// The immutable analysis model: what the engine computes with, built from the
// model tables of the data file just read (only fields the file carries), in
// consistent units (section quantities converted with the unit system's
// factors). Every refusal of an unusable model is made here, with the message
// the run shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/AnalysisModelData.h"

namespace zelk::engine {

// The refusal of a model whose stiffness cannot be factorized at global DOF
// `dof` (6·node + direction): that node and direction, or, when no support
// and no distributed spring holds the model anywhere, that it has no support.
std::string MechanismMessage(const AnalysisModel& model, std::size_t dof);

// Builds the analysis model from the model tables. False with the reasons in
// `errors` (the first is the message the run shows) when the model is refused.
bool AnalysisModelBuild(AnalysisModel& model, std::vector<std::string>& errors);

// Quantities of a section row, for the print file's echo of the input:
// A, J (torsion), Iy, Iz, the shear areas (0: no shear deformation) and the
// section moduli, in the section length unit as typed (`consistent` false) or
// converted to the coordinate unit (`consistent` true); gamma and
// weightAdjust of its material and row. False when the row cannot be used
// (no material, an unknown shape).
struct SectionQuantities {
  double A = 0, J = 0, Iy = 0, Iz = 0, Asy = 0, Asz = 0, Zy = 0, Zz = 0;
  double gamma = 0, weightAdjust = 0;
};
bool SectionQuantitiesOf(int32_t row, bool consistent, SectionQuantities& q);

}  // namespace zelk::engine
