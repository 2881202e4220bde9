#pragma once
// Emptying the model for a new model or before a file is read.

namespace zelk::model {

// Empties the whole model and puts every analysis-control value, the seismic
// base data, the section-design conditions, materials and sections, the view
// state, the element dialogs' entries and the menus back to their start
// values. Callers first set NodeCount, FrameMemberCount, TrussCount and
// WallCount to 0 and call ModelArrayRedim(0), so the arrays are at their first
// tiers. Afterwards the model has one load definition with an empty name,
// every load table holds 3000 cleared rows and every number map is empty.
void ModelNew();

}  // namespace zelk::model
