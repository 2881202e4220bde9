#pragma once
// Emptying the model for a new model or before a file is read.
#include <string>

namespace zelk::model {

// Empties the whole model and puts every analysis-control value, the seismic
// base data, the section-design conditions, materials and sections, the view
// state, the element dialogs' entries and the menus back to their start
// values. Callers first set NodeCount, FrameMemberCount, TrussCount and
// WallCount to 0 and call ModelArrayRedim(0), so the arrays are at their first
// tiers (ModelEmpty does all three). Afterwards the model has one load
// definition with an empty name, every load table holds 3000 cleared rows and
// every number map is empty.
void ModelNew();

// The node and element counts zeroed, the arrays back at their first tiers,
// then ModelNew: the empty model a new model or a read starts from.
void ModelEmpty();

// ModelEmpty, then DataFilePath set to `path`, the file InputFileRead reads
// next.
void ModelEmptyForRead(const std::string& path);

}  // namespace zelk::model
