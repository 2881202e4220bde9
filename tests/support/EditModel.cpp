/*
 * Builds small models by appending rows straight to the global tables, and reads those tables back
 * as plain lists of numbers. An add raises the count in the model header, grows the table where a
 * capacity is checked, and writes the row at the new count, so rows start at 1. Where they exist,
 * the number map, the highest number and the count of the load definition are updated in the same
 * call, because other code finds rows through them. EditModelStart comes first, since the adds
 * continue from whatever counts the model holds.
 */
#include "support/EditModel.h"

#include <algorithm>
#include <cstdlib>

#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"

namespace zelk::testsupport {

using namespace zelk::model;

namespace {

auto& H() { return ModelHeader; }

std::size_t At(int32_t row) { return static_cast<std::size_t>(row); }

// The map is indexed by the number without its sign, so -5 and 5 share entry 5 and the later row
// wins. The map is not enlarged here: the number must lie within its present size.
void MapSet(std::vector<int32_t>& map, int32_t number, int32_t row) {
  map[static_cast<std::size_t>(std::abs(number))] = row;
}

// Raises the total through the reference and grows the table when the new row no longer fits; with
// a capacity of 10 the eleventh row triggers it. Callers index the table only after this returns,
// as growing may move its rows.
template <typename Table, typename Grow>
int32_t NextLoadRow(Table& table, int32_t& total, int32_t capacity, Grow grow) {
  ++total;
  if (total > capacity) grow();
  (void)table;
  return total;
}

}  // namespace

void EditModelStart(int32_t definitions) {
  StartNewModel();
  H().LoadDefinitionCount = definitions;
  // Load definitions count from 1, so this selects the first one.
  loads::CurrentLoadDefinition = 1;
}

int32_t NodeAdd(int32_t number, double x, double y, double z) {
  const int32_t row = ++H().NodeCount;
  // Growth has to come before the writes below. Redim kind 1 goes with the node capacity, kind 2
  // with the member arrays.
  if (row > NodeCapacity) ModelArrayRedim(1);
  NodeNumber[At(row)] = number;
  // A coordinate is kept twice, as fixed-width text and as a number, and both must agree, since
  // code may read either.
  NodeXText[At(row)] = vb::FixedWidth(vb::CStr(x), NodeCoordinateWidth);
  NodeYText[At(row)] = vb::FixedWidth(vb::CStr(y), NodeCoordinateWidth);
  NodeZText[At(row)] = vb::FixedWidth(vb::CStr(z), NodeCoordinateWidth);
  NodeX[At(row)] = x;
  NodeY[At(row)] = y;
  NodeZ[At(row)] = z;
  MapSet(NodeIndexByNumber, number, row);
  MaxNodeNumber = std::max(MaxNodeNumber, number);
  return row;
}

// There is no capacity check here, so the new row must fit the table as it stands. The kind is
// also held in a separate array, which has to match the table's.
int32_t SectionAdd(const std::string& symbol, int16_t kind, int16_t shape) {
  const int32_t row = ++H().SectionCount;
  SectionTable[At(row)].Symbol = vb::FixedWidth(symbol, 7);
  SectionTable[At(row)].Kind = kind;
  SectionTable[At(row)].Shape = shape;
  SectionKind[At(row)] = kind;
  return row;
}

int32_t MemberAdd(int32_t number, int32_t nodeI, int32_t nodeJ, int32_t sectionRow) {
  const int32_t row = ++H().FrameMemberCount;
  if (row > MemberArrayCapacity) ModelArrayRedim(2);
  FrameMemberTable[At(row)].MemberNo = number;
  FrameMemberTable[At(row)].SectionRow = sectionRow;
  // The name is a copy of the section's padded symbol, so renaming the section later does not
  // change it. Row 0 means no section and leaves the name alone.
  if (sectionRow > 0) FrameMemberTable[At(row)].SectionName = SectionTable[At(sectionRow)].Symbol;
  MemberNodeI[At(row)] = nodeI;
  MemberNodeJ[At(row)] = nodeJ;
  MapSet(MemberIndexByNumber, number, row);
  return row;
}

int32_t TrussAdd(int32_t number, int32_t nodeI, int32_t nodeJ, int32_t sectionRow) {
  const int32_t row = ++H().TrussCount;
  // Trusses and walls are measured against the same capacity as frame members, and grow by the
  // same redim.
  if (row > MemberArrayCapacity) ModelArrayRedim(2);
  auto& t = TrussTable[At(row)];
  t.TrussNo = number;
  t.NodeI = nodeI;
  t.NodeJ = nodeJ;
  t.SectionRow = sectionRow;
  MapSet(TrussIndexByNumber, number, row);
  return row;
}

int32_t WallAdd(int32_t number, std::array<int32_t, 4> corners) {
  const int32_t row = ++H().WallCount;
  if (row > MemberArrayCapacity) ModelArrayRedim(2);
  auto& w = WallTable[At(row)];
  w.WallNo = number;
  // The array counts from 0 and the table from 1: corners[0] becomes WallNode[1], corners[3]
  // becomes WallNode[4].
  for (int c = 1; c <= 4; ++c) w.WallNode[At(c)] = corners[At(c - 1)];
  MapSet(WallIndexByNumber, number, row);
  return row;
}

// Only the third load value is filled in. The total and the count of the definition rise together;
// a definition whose counts do not add up to the total would break code that walks the loads by
// definition.
int32_t NodeLoadAdd(int32_t def, int32_t node, const std::string& pz) {
  const int32_t row = NextLoadRow(NodeLoadTable, H().NodeLoadTotal, NodeLoadCapacity, NodeLoadTableGrow);
  auto& r = NodeLoadTable[At(row)];
  r.LoadDef = def;
  r.LoadNode = node;
  r.LoadValueText[3] = vb::FixedWidth(pz, 12);
  ++LoadDefinitionTable[At(def)].NodeLoadCount;
  return row;
}

// Load values stay as the row has them: only the definition and the member are set.
int32_t CmqLoadAdd(int32_t def, int32_t memberNo) {
  const int32_t row = NextLoadRow(CmqLoadTable, H().CmqLoadTotal, CmqLoadCapacity, CmqLoadTableGrow);
  CmqLoadTable[At(row)].LoadDef = def;
  CmqLoadTable[At(row)].MemberNo = memberNo;
  ++LoadDefinitionTable[At(def)].CmqLoadCount;
  return row;
}

int32_t MemberLoadAdd(int32_t def, int32_t memberNo) {
  const int32_t row =
      NextLoadRow(MemberLoadTable, H().MemberLoadTotal, MemberLoadCapacity, MemberLoadTableGrow);
  MemberLoadTable[At(row)].LoadDef = def;
  MemberLoadTable[At(row)].MemberNo = memberNo;
  ++LoadDefinitionTable[At(def)].MemberLoadCount;
  return row;
}

// Floor loads have numbers of their own, so besides the counts this keeps a map and the highest
// number up to date.
int32_t PlaneLoadAdd(int32_t def, int32_t number, std::array<int32_t, 4> corners) {
  const int32_t row = NextLoadRow(PlaneLoadTable, H().PlaneLoadCount, PlaneLoadCapacity, PlaneLoadTableGrow);
  auto& p = PlaneLoadTable[At(row)];
  p.LoadDef = def;
  p.PlaneLoadNo = number;
  for (int c = 1; c <= 4; ++c) p.PanelNode[At(c)] = corners[At(c - 1)];
  MapSet(PlaneLoadIndexByNumber, number, row);
  MaxPlaneLoadNumber = std::max(MaxPlaneLoadNumber, number);
  ++LoadDefinitionTable[At(def)].PlaneLoadCountOfDef;
  return row;
}

// Gives the spring one stiffness text, so that the row is not blank; the table is not grown.
int32_t SpringAdd(int32_t memberNo) {
  const int32_t row = ++H().DistributedSpringCount;
  DistributedSpringTable[At(row)].MemberNo = memberNo;
  DistributedSpringTable[At(row)].KxText = vb::FixedWidth("10", 12);
  return row;
}

int32_t StressPointAdd(int32_t memberNo) {
  const int32_t row = ++H().StressPointCount;
  StressPointTable[At(row)].MemberNo = memberNo;
  StressPointTable[At(row)].PointMethod = 0;
  return row;
}

int32_t InclinedNodeAdd(int32_t node) {
  const int32_t row = ++H().InclinedNodeCount;
  InclinedNodeTable[At(row)].NodeNo = node;
  return row;
}

// The sign of the representative is stored as given. Dependants go in from 1: for {3, 4} the count
// is 2, DependentNode(1) is 3 and DependentNode(2) is 4. The group must have room for them all.
int32_t SameMoveAdd(int32_t representative, const std::vector<int32_t>& dependants) {
  const int32_t row = ++H().SameMoveGroupCount;
  auto& g = SameMoveTable[At(row)];
  g.RepresentativeNode() = representative;
  g.DependentCount() = static_cast<int32_t>(dependants.size());
  for (std::size_t k = 0; k < dependants.size(); ++k) g.DependentNode(static_cast<int>(k) + 1) = dependants[k];
  return row;
}

// Element 0 holds the count, and what lies past it is ignored: {2, 7, 9, 5} gives {7, 9}. The
// count must not exceed the elements present.
std::vector<int32_t> Entries(const std::vector<int32_t>& list) {
  if (list.empty()) return {};
  return std::vector<int32_t>(list.begin() + 1, list.begin() + 1 + list[0]);
}

// The list is not resized, so it needs room for the count and all entries. Old values past the new
// count stay: setting {5} in {3, 7, 8, 9} leaves {1, 5, 8, 9}, which Entries reads as {5}.
void SetList(std::vector<int32_t>& list, const std::vector<int32_t>& entries) {
  list[0] = static_cast<int32_t>(entries.size());
  std::copy(entries.begin(), entries.end(), list.begin() + 1);
}

namespace {
// Takes one value from rows 1 to count, skipping index 0, and gives an empty list for a count of
// 0.
template <typename Table, typename Field>
std::vector<int32_t> Column(const Table& table, int32_t count, Field field) {
  std::vector<int32_t> out;
  for (int32_t r = 1; r <= count; ++r) out.push_back(field(table[At(r)]));
  return out;
}
}  // namespace

std::vector<int32_t> MemberNumbers() {
  return Column(FrameMemberTable, H().FrameMemberCount, [](const auto& r) { return r.MemberNo; });
}
std::vector<int32_t> TrussNumbers() {
  return Column(TrussTable, H().TrussCount, [](const auto& r) { return r.TrussNo; });
}
std::vector<int32_t> WallNumbers() {
  return Column(WallTable, H().WallCount, [](const auto& r) { return r.WallNo; });
}
std::vector<int32_t> NodeNumbers() {
  // The node numbers are a plain array rather than records, so the field function hands the value
  // back.
  return Column(NodeNumber, H().NodeCount, [](int32_t n) { return n; });
}
std::vector<int32_t> PlaneLoadNumbers() {
  return Column(PlaneLoadTable, H().PlaneLoadCount, [](const auto& r) { return r.PlaneLoadNo; });
}
std::vector<int32_t> CmqMembers() {
  // A member appears once for each of its load rows, so numbers may repeat.
  return Column(CmqLoadTable, H().CmqLoadTotal, [](const auto& r) { return r.MemberNo; });
}
std::vector<int32_t> MemberLoadMembers() {
  return Column(MemberLoadTable, H().MemberLoadTotal, [](const auto& r) { return r.MemberNo; });
}
std::vector<int32_t> NodeLoadNodes() {
  return Column(NodeLoadTable, H().NodeLoadTotal, [](const auto& r) { return r.LoadNode; });
}
std::vector<int32_t> SpringMembers() {
  return Column(DistributedSpringTable, H().DistributedSpringCount, [](const auto& r) { return r.MemberNo; });
}
std::vector<int32_t> StressPointMembers() {
  return Column(StressPointTable, H().StressPointCount, [](const auto& r) { return r.MemberNo; });
}

}  // namespace zelk::testsupport
