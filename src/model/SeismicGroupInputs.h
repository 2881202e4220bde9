#pragma once
#include <vector>
// The seismic groups' sums (long-term and seismic weights, floor area) and
// coefficients are derived from the nodes: each node's group, weights, added
// weights and area. Whatever path changes one of those (a dialog, a table, a
// copy, a delete, an undo), the sums and coefficients no longer describe the
// model: the step every change ends with compares the nodes with those the
// groups were last made from and clears the groups' derived values when they
// differ, so that the seismic loads cannot be made from stale coefficients
// (their creation refuses naming the step to redo).
namespace zelk::model {

// Clears every group's sums, coefficient and the distribution values the
// seismic calculation stored with it (Ai, Ci, Qi, Pi); the storey heights and
// group numbers stay.
void SeismicGroupDerivedClear();

// Takes the nodes' present values as those the groups were made from: after
// the sums are made, a model is read or made new.
void SeismicGroupInputsTake();

// Whether any node's group, weights, added weights or area differ from those
// taken last, or a node that weighs something was added or removed since (a
// node without weight, added weight or area adds nothing to any group).
bool SeismicGroupInputsChanged();

// The check of the change step: clears the groups' derived values when the
// nodes changed, and takes the nodes' values again. True when it cleared.
bool SeismicGroupInputsFollow();

// The node weights the calculation made are derived from the loads, the self
// weight (members, trusses, walls, their sections and materials), the floor
// loads, the unit loads and the nodes' places. The calculation takes a digest
// of those inputs with its weights; the change step compares it with the
// present one and, when any of them changed, clears the node weights and the
// groups' derived values, so that the seismic-load creation refuses naming
// the weight calculation instead of using the old weights. Weights typed by
// hand or read from a file carry no digest: nothing tells what they came from.
// `selected` the load definitions weighed (definition k at k - 1).
void NodeWeightInputsTake(const std::vector<bool>& selected);
void NodeWeightInputsForget();

// Whether the calculated node weights no longer describe their inputs.
bool NodeWeightInputsChanged();

}  // namespace zelk::model
