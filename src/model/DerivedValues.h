#pragma once
// Values the program derives from the model and keeps with it, and the one
// rule every step that takes them follows: it checks what it takes against
// the model as it is now, and refuses, naming the step to redo, when they no
// longer belong together. An edit never has to clear them: however the model
// changed (a dialog, a table, a copy, a delete, an undo, a renumbering, a
// file written by another program), the next step that takes a value finds
// out.
//
// What is derived, from what, and how it is checked:
// - node weights (long-term, seismic, area) by the node-weight calculation
//   from the loads, self weights and floor loads of the definitions it
//   weighed: a digest of those inputs and of the weights it made is kept;
// - group weights and areas by the sum of the node weights and added
//   weights per seismic group: recomputed;
// - seismic coefficients by the Ai distribution of the group weights,
//   storey heights and general data: recomputed;
// - seismic nodal loads of a definition and direction by the seismic-load
//   creation, each node's seismic weight times its group's coefficient:
//   recomputed;
// - nodal and member loads expanded from floor loads: a digest of the
//   floors, unit loads, members and nodes they were expanded from is kept.
// Weights, group weights and coefficients the user typed into a table are
// his own: they are taken as they stand. Values read from a file that does
// not say what they were made from are recomputed where they can be, and
// refused naming their step where they cannot.
//
// The records travel with the data file as lines after "STOP", which every
// reader of the format keeps as it stands.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/HeldEdits.h"

namespace zelk::model {

// The steps that take derived values.
enum class DerivedConsumer {
  SeismicCoefficients,  // the seismic-coefficient run: the group weights
  SeismicLoads,         // the seismic-load creation: node weights, group weights, coefficients
  Analysis,             // the analysis: seismic loads and expanded loads of the cases' definitions
  Design,               // the section design: what the analysis took
  StoreyStiffness,      // the stiffness-ratio run: what the analysis took
  SeismicListings,      // the listings of the seismic coefficients: those of a run alone
};

// Why `consumer` cannot take the derived values it needs, in words naming
// what changed and the steps to redo; empty when everything it takes was made
// from the model as it is now.
std::string DerivedValuesRefusal(DerivedConsumer consumer);

// ---- the steps that make the values record what they made them from

// The node weights were calculated from load definition k (selected[k - 1]).
void NodeWeightsMade(const std::vector<bool>& selected);
// Each group's long-term weight, seismic weight and floor area summed from
// its nodes' weights and added weights (groups 0..SeismicGroupBound), with
// the groups a node is in, the largest of them, and the nodes whose group
// lies outside them (left out).
struct SeismicGroupSums {
  std::vector<std::array<double, 3>> sum;    // WL, WE, floor area
  std::vector<std::array<double, 3>> scale;  // the sum of the terms' magnitudes: the scale of their round-off
  std::vector<bool> used;
  int32_t largest = 0;
  int32_t outside = 0;
};
SeismicGroupSums SeismicGroupSumsOfNodes();

// Puts the sums of the nodes into every group's long-term weight, seismic
// weight and floor area (the number of every group a node is in), sets
// SeismicGroupCount to the largest group in use, and records them as summed;
// the coefficients stay. Returns the nodes left out.
int32_t GroupWeightsSum();

// Whether the group weights follow the nodes (summed by the program, or read
// from a file): the seismic-coefficient run takes them summed again. Weights
// the user typed into the group table stand as typed.
bool GroupWeightsFollowNodes();
// The coefficients were computed and stored by the seismic-coefficient run.
void SeismicCoefficientsMade();
// The seismic loads of direction `component` (1 X, 2 Y) were made into
// `definition`, all of whose nodal loads they replaced.
void SeismicLoadsMade(int32_t definition, int component);
// The floor loads were expanded; the expanded loads were discarded.
void FloorLoadsExpanded();
void FloorExpansionDiscarded();

// ---- values the user typed are his own

void NodeWeightsTyped();
void GroupWeightsTyped();
void SeismicCoefficientsTyped();

// ---- edits that carry the derived values with them

// Which digested records hold the model as it stands (taken before an edit
// that carries what they were made from along with it).
struct DerivedHeld {
  bool weights = false;
  bool expansion = false;
};
DerivedHeld DerivedValuesHeldNow();
// A rigid motion was made (the nodes and everything they carry stand at
// their images). A motion of the whole building that keeps up up (a
// translation, a turn about a vertical axis) changes no weight, floor
// expansion or seismic coefficient: the records that held before it hold
// its image, and the seismic loads, turned with the nodes, are recorded in
// their turned direction. Any other motion leaves the records as they were,
// so that the steps that take them refuse.
void DerivedValuesMoved(const DerivedHeld& before, const NodeMotion& motion);

// Load definition `definition` was deleted and the later ones moved up.
void LoadDefinitionRemoved(int32_t definition);

// Clears every group's sums, coefficient and the distribution values the
// seismic calculation stored with it (Ai, Ci, Qi, Pi); the storey heights and
// group numbers stay.
void SeismicGroupDerivedClear();

// A group whose weight the user typed and that the nodes' weights do not add
// up to: the seismic loads are made from the nodes' weights.
struct GroupWeightTyped {
  int32_t group = 0;
  double table = 0;  // the group's seismic weight as typed
  double nodes = 0;  // the sum of its nodes' seismic weights and added weights
};
std::vector<GroupWeightTyped> GroupWeightsTypedApart();

// ---- the records' life

// A new model: nothing derived.
void DerivedValuesReset();
// A line after "STOP" of a data file read: true when it is a record of
// derived values (taken, not kept as text).
bool DerivedRecordRead(const std::string& line);
// The record lines of the read (before DerivedValuesSettle) that did not
// read: their fields are not what such a record holds (a definition 0, a
// direction that is no unit vector, an unknown kind). They are dropped, and
// what they stood for is then of unknown origin, as in a file without them.
std::vector<std::string> DerivedRecordsUnread();
// After a read: values the file holds without a record are of unknown origin.
void DerivedValuesSettle();
// The record lines the writer puts after "STOP" (none for a model without
// derived values).
std::vector<std::string> DerivedRecordLines();

}  // namespace zelk::model
