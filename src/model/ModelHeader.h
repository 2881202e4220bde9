#pragma once
// The model header (every table count, the title and the analysis-control
// values), the capacities the tables are sized to, the largest numbers in use
// and the number maps from user numbers to rows.
//
// Row convention of every model table: row 0 exists, is cleared with the others
// and never holds data; rows 1..count hold the data in order; rows above the
// count up to the capacity are cleared rows.
#include <cstdint>
#include <string>
#include <vector>

#include "model/FixedText.h"

namespace zelk::model {

// ---- Fixed upper bounds (rows 0..bound) -------------------------------------
inline constexpr int32_t InclinedNodeBound = 300;
inline constexpr int32_t SameMoveBound = 200;
inline constexpr int32_t MaterialBound = 50;
inline constexpr int32_t SectionBound = 18000;
inline constexpr int32_t RigidZoneBound = 18000;
inline constexpr int32_t EndSpringBound = 50;
inline constexpr int32_t UnitLoadBound = 500;
inline constexpr int32_t SeismicGroupBound = 1000;
inline constexpr int32_t LoadDefinitionBound = 99;
inline constexpr int32_t AnalysisCaseBound = 150;
inline constexpr int32_t CommentBound = 100;
inline constexpr int32_t PlaneLoadMemberLoadsBound = 50;
inline constexpr int32_t SameMoveDependentBound = 1000;

// ---- Limits of the tiers and of the number space ----------------------------
inline constexpr int32_t NodeTier1 = 1000, NodeTier2 = 2000, NodeTier3 = 5000;
inline constexpr int32_t NodeListTier1 = 1050, NodeListTier2 = 20050, NodeListTier3 = 5050;
inline constexpr int32_t MemberTier1 = 3000, MemberTier2 = 6000, MemberTier3 = 18000;
inline constexpr int32_t MemberArrayTier1 = 3500, MemberArrayTier2 = 6500, MemberArrayTier3 = 18000;
// Most nodes a model can hold (the top node tier).
inline constexpr int32_t NodeLimit = 5000;
// Most elements of one member kind in use: the element identifiers of the next
// kind start at 18000 (see ElementId.h).
inline constexpr int32_t ElementKindLimit = 17999;
// User numbers of nodes, members, trusses, walls and floor loads: 1..100000.
inline constexpr int32_t MaxUserNumber = 100000;
// Rows the load tables grow by.
inline constexpr int32_t LoadTableGrowStep = 3000;

// ---- Model header ------------------------------------------------------------
struct ModelHeaderRecord {
  int32_t NodeCount = 0;               // rows of the node arrays in use
  int32_t InclinedNodeCount = 0;       // rows of InclinedNodeTable (IREG-NODE)
  int32_t SupportNodeCount = 0;        // nodes with a non-zero boundary code; recounted on save
  int32_t SpringNodeCount = 0;         // nodes with an elastic-spring code
  int32_t SameMoveGroupCount = 0;      // groups in SameMoveTable (SAME-MOVE)
  int32_t MaterialCount = 0;           // rows of MaterialTable
  int32_t SectionCount = 0;            // rows of SectionTable
  int32_t RigidZoneCount = 0;          // rows of RigidZoneTable
  int32_t EndSpringCount = 0;          // rows of EndSpringTable (MEM1-SPRING)
  int32_t FrameMemberCount = 0;        // rows of FrameMemberTable
  int32_t TrussCount = 0;              // rows of TrussTable
  int32_t WallCount = 0;               // rows of WallTable
  int32_t DistributedSpringCount = 0;  // rows of DistributedSpringTable (MEM2-SPRING)
  int32_t StressPointCount = 0;        // rows of StressPointTable (STRESS-POINT)
  int32_t StressPoint2Count = 0;       // rows of StressPoint2Table (STRESS-POINT2, rebuilt on save)
  int32_t UnitLoadCount = 0;           // rows of UnitLoadTable (DESIGN-LOAD)
  int32_t SeismicGroupCount = 0;       // rows of SeismicGroupTable (AI-LOAD rows)
  int32_t LoadDefinitionCount = 0;     // rows of LoadDefinitionTable
  int32_t AnalysisCaseCount = 0;       // rows of AnalysisCaseTable (CALCULATION-CASE)
  int32_t CmqRigidZoneFlag = 0;        // CONTROL 1: rigid zones considered for fixed-end terms
  int32_t TorsionIgnoreFlag = 0;       // CONTROL 2: torsional stiffness ignored
  std::string ModelTitle = Blank(40);  // TITLE, 40 characters
  int32_t ShapeFactorAutoFlag = 0;     // CONTROL 3: shear shape factors computed
  int16_t UnitSystem = 1;              // CONTROL 4: unit system code 1..12
  std::string SiFactorText = AsciiField("9.80665", 12);  // CONTROL 5: gravity as typed, 12 characters
  int32_t TensionIterationCount = 5;   // CONTROL 6: stress iterations of tension-only members
  int32_t BandWidth = 0;               // (largest node-number difference of a member + 1) x 6
  double EqualTolerance = 0.0001;      // diagram values closer than this count as equal
  int32_t SupportNodeCount2 = 0;       // second copy of the supported-node count
  int32_t NodeLoadTotal = 0;           // rows of NodeLoadTable over all definitions (F-NODE)
  int32_t CmqLoadTotal = 0;            // rows of CmqLoadTable over all definitions (F-CMQ)
  int32_t MemberLoadTotal = 0;         // rows of MemberLoadTable over all definitions (F-MEMBER)
  int32_t PlaneLoadCount = 0;          // rows of PlaneLoadTable (PLANE-LOAD)
  int32_t ExpandedNodeLoadCount = 0;   // rows of ExpandedNodeLoadTable (F-NODE2)
  int32_t ExpandedMemberLoadCount = 0; // rows of ExpandedMemberLoadTable (F-MEMBER2)
};

// The one model header of the program.
inline ModelHeaderRecord ModelHeader;

// Outcome of the last dialog or edit step: 0 done, 1 cancelled or refused (some
// geometry helpers answer -1 for missing nodes). Callers test it right after
// the step returns.
inline int32_t OperationCancelled = 0;

// 1 while the model has changes not yet saved.
inline int32_t ModelModified = 0;

// ---- Capacities ----------------------------------------------------------------
// Upper bound of the node arrays: 1000, 2000 or 5000.
inline int32_t NodeCapacity = 0;
// Upper bound of the node lists: 1050, 20050 or 5050.
inline int32_t NodeListCapacity = 0;
// Member tier: 3000, 6000 or 18000.
inline int32_t MemberCapacity = 0;
// Upper bound of the member arrays (one tier larger): 3500, 6500 or 18000.
inline int32_t MemberArrayCapacity = 0;
// Upper bound of the element lists: 3 x the member array bound.
inline int32_t ElementListCapacity = 0;
// Upper bounds of the growable load tables; 0 until their first growth.
inline int32_t NodeLoadCapacity = 0;
inline int32_t CmqLoadCapacity = 0;
inline int32_t MemberLoadCapacity = 0;
inline int32_t PlaneLoadCapacity = 0;
inline int32_t ExpandedNodeLoadCapacity = 0;
inline int32_t ExpandedMemberLoadCapacity = 0;

// ---- Largest numbers in use (0 when none) ---------------------------------------
inline int32_t MaxNodeNumber = 0;
inline int32_t MaxMemberNumber = 0;
inline int32_t MaxTrussNumber = 0;
inline int32_t MaxWallNumber = 0;
inline int32_t MaxPlaneLoadNumber = 0;

// ---- Number maps: user number 1..100000 to row, 0 = no such item ----------------
inline std::vector<int32_t> NodeIndexByNumber = std::vector<int32_t>(MaxUserNumber + 1);
inline std::vector<int32_t> MemberIndexByNumber = std::vector<int32_t>(MaxUserNumber + 1);
inline std::vector<int32_t> TrussIndexByNumber = std::vector<int32_t>(MaxUserNumber + 1);
inline std::vector<int32_t> WallIndexByNumber = std::vector<int32_t>(MaxUserNumber + 1);
inline std::vector<int32_t> PlaneLoadIndexByNumber = std::vector<int32_t>(MaxUserNumber + 1);

// True for a user number the maps can hold (1..100000).
inline bool UserNumberInRange(int64_t number) { return number >= 1 && number <= MaxUserNumber; }

}  // namespace zelk::model
