#pragma once
// Small models for the editing and model-step tests: rows stored the way the
// editing code stores them (fixed-width texts, parsed coordinates, number
// maps, per-definition counts), on top of a new model.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::testsupport {

// A new model (StartNewModel) with `definitions` load definitions.
void EditModelStart(int32_t definitions = 1);

// Appends a row and returns it.
int32_t NodeAdd(int32_t number, double x, double y, double z);
int32_t SectionAdd(const std::string& symbol, int16_t kind, int16_t shape = 0);
int32_t MemberAdd(int32_t number, int32_t nodeI, int32_t nodeJ, int32_t sectionRow = 0);
int32_t TrussAdd(int32_t number, int32_t nodeI, int32_t nodeJ, int32_t sectionRow = 0);
int32_t WallAdd(int32_t number, std::array<int32_t, 4> corners);
int32_t NodeLoadAdd(int32_t def, int32_t node, const std::string& pz = "1.0");
int32_t CmqLoadAdd(int32_t def, int32_t memberNo);
int32_t MemberLoadAdd(int32_t def, int32_t memberNo);
int32_t PlaneLoadAdd(int32_t def, int32_t number, std::array<int32_t, 4> corners);
int32_t SpringAdd(int32_t memberNo);
int32_t StressPointAdd(int32_t memberNo);
int32_t InclinedNodeAdd(int32_t node);
// A same-move group: representative (negative: rigid floor) and dependants.
int32_t SameMoveAdd(int32_t representative, const std::vector<int32_t>& dependants);

// Entries 1..count of a Long list.
std::vector<int32_t> Entries(const std::vector<int32_t>& list);
// Makes `entries` the list's entries and count.
void SetList(std::vector<int32_t>& list, const std::vector<int32_t>& entries);

// Member numbers of frame rows 1..FrameMemberCount, in row order (likewise
// trusses, walls, nodes, floor loads).
std::vector<int32_t> MemberNumbers();
std::vector<int32_t> TrussNumbers();
std::vector<int32_t> WallNumbers();
std::vector<int32_t> NodeNumbers();
std::vector<int32_t> PlaneLoadNumbers();
// Member numbers of the rows of a load table, in row order.
std::vector<int32_t> CmqMembers();
std::vector<int32_t> MemberLoadMembers();
std::vector<int32_t> NodeLoadNodes();
std::vector<int32_t> SpringMembers();
std::vector<int32_t> StressPointMembers();

}  // namespace zelk::testsupport
