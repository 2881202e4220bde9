#pragma once
// Sizing of the model tables: the node and member tiers, the growth of the
// load tables, and the one check every writer makes before it passes a limit.
#include <cstdint>
#include <string>

namespace zelk::model {

// Sizes the tiered arrays from the current counts, keeping contents (a smaller
// tier drops the rows above its bound). Mode 0 sizes the node and the member
// arrays, 1 the node arrays only, 2 the member arrays only. Callers set the
// counts first. There is no tier above 5000 nodes or 18000 member rows: a
// writer checks CapacityCheck before it raises a count.
void ModelArrayRedim(int32_t mode);

// Each adds 3000 rows to its table, keeping the contents; the first call from
// capacity 0 gives rows 0..3000. PlaneLoadTableGrow from capacity 0 allocates
// PlaneLoadTable and PlaneLoadList afresh (nothing kept).
void NodeLoadTableGrow();
void CmqLoadTableGrow();
void MemberLoadTableGrow();
void PlaneLoadTableGrow();
void ExpandedNodeLoadTableGrow();
void ExpandedMemberLoadTableGrow();

// What a writer is about to add to.
enum class CapacityKind {
  Node,               // 5000
  FrameMember,        // 17999 each kind (element identifiers)
  Truss,
  Wall,
  InclinedNode,       // 300
  SameMoveGroup,      // 200
  SameMoveDependent,  // 1000 dependent nodes in one group
  Material,           // 50
  Section,            // 18000
  RigidZone,          // 18000
  EndSpring,          // 50
  DistributedSpring,  // 18000 (top member tier)
  StressPoint,        // 18000
  UnitLoad,           // 500
  SeismicGroup,       // 1000
  LoadDefinition,     // 99
  AnalysisCase,       // 150
  CommentLine,        // 100
  PlaneLoadMemberLoad,  // 50 member loads of one floor load being expanded
};

// Answer of the checks: CapacityOk, or CapacityRefused after the message was shown.
inline constexpr int32_t CapacityOk = 0;
inline constexpr int32_t CapacityRefused = 1;

// Most rows `kind` can hold.
int32_t CapacityLimit(CapacityKind kind);

// The message shown when `kind` would pass its limit, e.g.
// "節点の数が上限の5000を超えるため、処理できません。".
std::string CapacityMessage(CapacityKind kind);

// CapacityOk when `wantedCount` rows of `kind` fit; otherwise shows
// CapacityMessage in an OK box and returns CapacityRefused. Callers test the
// answer and stop (readers turn it into their read-error message).
int32_t CapacityCheck(CapacityKind kind, int64_t wantedCount);

// The message shown for a user number outside 1..100000.
inline constexpr const char* NumberRangeMessage = "番号は1から100000の範囲で指定して下さい。";

// CapacityOk for a user number 1..100000; otherwise shows NumberRangeMessage
// and returns CapacityRefused.
int32_t NumberRangeCheck(int64_t number);

}  // namespace zelk::model
