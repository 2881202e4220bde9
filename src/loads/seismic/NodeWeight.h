#pragma once
// Node weights for the seismic calculation: each node's long-term weight,
// seismic weight and tributary floor area from the loads of the chosen load
// definitions and the members' self weight, summed per seismic group; and the
// assignment of seismic groups to picked nodes. Each step voids the results
// of the later ones: the group sums and coefficients are cleared.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::loads {

// Cross-section area of a section shape (codes 0..8); 0 for any other code.
double SectionAreaCalc(int16_t shape, double p1, double p2, double p3, double p4, double r);

// Recomputes the three node values of every node. selected[k - 1] chooses
// load definition k (the dialog's list of definitions).
void NodeWeightCalc(const std::vector<bool>& selected);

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
