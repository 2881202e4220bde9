#pragma once
// Node weights for the seismic calculation: each node's long-term weight,
// seismic weight and tributary floor area from the loads of the chosen load
// definitions and the self weight of the members, trusses and walls as the
// analysis loads it (a member load by the very pieces the analysis applies:
// the end shares of a clamped member), summed per seismic group; and the
// assignment of seismic groups to picked nodes. Each step voids the results
// of the later ones: the group sums and coefficients are cleared.
#include <cstdint>
#include <string>
#include <vector>

#include "model/SelfWeight.h"

namespace zelk::loads {

using model::SectionAreaCalc;

// Recomputes the three node values of every node. selected[k - 1] chooses
// load definition k (the dialog's list of definitions).
void NodeWeightCalc(const std::vector<bool>& selected);

// Why the node weights cannot be computed from the chosen definitions, or
// empty: no definition chosen, or none of the chosen carries a load or the
// self weight that weighs on a node. Asked before anything is changed: the
// calculation would otherwise set every node's weights and every group's
// sums and coefficient to 0.
std::string NodeWeightRefusal(const std::vector<bool>& selected);

// What the last calculation and sum made, for the user: the definitions
// taken, the totals of the long-term and seismic weights and of the floor
// area, and the number of groups, e.g. "節点重量を算定しました（荷重定義
// 1, 2）。…"; and the unit loads whose seismic value is 0 or below, whose
// loads weighed their long-term value as seismic weight.
std::string NodeWeightSummary(const std::vector<bool>& selected);

// The dialog's command: refuses with NodeWeightRefusal's message and no
// change, or computes the node weights, sums them per group and says what it
// made (NodeWeightSummary). True when it computed.
bool NodeWeightsMake(const std::vector<bool>& selected);

// Sums the node values per group into SeismicGroupTable and sets
// SeismicGroupCount to the largest group in use. Nodes whose stored group lies
// outside 0..1000 are left out and reported once.
void NodeWeightSum();

// The entries of the group-number dialog that the assignment reads.
struct MassGroupEntries {
  std::string ModifyNoText;  // txtModifyNo: the group number to give
};

// Group numbers the table holds.
bool MassGroupNumberValid(int32_t group);
// The group-number entry holds a number (full-width digits read as typed).
bool MassGroupNumberGiven(const std::string& text);
// Gives the group number to every node of SelectedNodeList and clears every
// group's sums and coefficient. Returns false (nothing changed) for an entry
// that is no number or outside 0..1000; the dialog refuses both first.
bool MassGroupAssign(const MassGroupEntries& entries);

}  // namespace zelk::loads
