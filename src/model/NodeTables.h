#pragma once
// Node rows and their support records. A node is one row across the parallel
// per-node arrays (rows 0..NodeCapacity, 1..NodeCount in use); its row is found
// from its number through NodeIndexByNumber (ModelHeader.h).
//
// Arrays of n items inside a record are indexed 1..n, element 0 unused, as the
// file formats and the editing code count them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/FixedText.h"
#include "model/ModelHeader.h"

namespace zelk::model {

// Seismic group, weights, area and panel symbol of a node (NODE fields 6-11).
struct NodeAttributeRecord {
  int32_t SeismicGroup = 0;                       // 6: seismic (mass) group number
  double LongTermWeight = 0;                      // 7: weight for long-term loads
  std::string LongTermAddWeightText = Blank(12);  // not in the file; moved by renumbering
  double SeismicWeight = 0;                       // 8: weight for the seismic calculation
  std::string SeismicAddWeightText = Blank(12);   // 9: additional seismic weight as typed
  double Area = 0;                                // 10: floor area assigned to the node
  std::string PanelSymbol = Blank(7);             // 11: panel symbol (stored trimmed, padded)
};

// Degrees of freedom of a node, as the boundary codes and values count them.
enum Dof : int { DofX = 1, DofY = 2, DofZ = 3, DofRotX = 4, DofRotY = 5, DofRotZ = 6 };

// Boundary codes: 0 free, 1 fixed or forced displacement, 2 elastic spring,
// 3 uplift considered (Z only), 4 uplift with a compression spring (Z only).
// Seven Integers: element 0 the support flag (1 when any code is non-zero),
// elements 1..6 the codes of X, Y, Z, θX, θY, θZ (BOUNDARY fields 2-7).
struct NodeBoundaryRecord {
  std::array<int16_t, 7> Element{};

  int16_t& SupportFlag() { return Element[0]; }
  int16_t SupportFlag() const { return Element[0]; }
  int16_t& BoundaryCode(int dof) { return Element[static_cast<std::size_t>(dof)]; }
  int16_t BoundaryCode(int dof) const { return Element[static_cast<std::size_t>(dof)]; }
};

// Spring constant or forced displacement per degree of freedom, texts of 12
// (BOUNDARY fields 8-13), elements 1..6.
struct NodeSupportValueRecord {
  std::array<std::string, 7> SupportValueText{Blank(12), Blank(12), Blank(12), Blank(12),
                                              Blank(12), Blank(12), Blank(12)};
};

// A node whose local axes are inclined (IREG-NODE).
struct InclinedNodeRecord {
  int32_t NodeNo = 0;             // 1
  std::string Eta1X = Blank(12);  // 2-4: first axis vector
  std::string Eta1Y = Blank(12);
  std::string Eta1Z = Blank(12);
  std::string Eta2X = Blank(12);  // 5-7: second axis vector
  std::string Eta2Y = Blank(12);
  std::string Eta2Z = Blank(12);
};

// An equal-displacement or rigid-floor group (SAME-MOVE): 1009 Longs.
// 0 representative node (negative: rigid floor); 1..6 direction flags;
// 7 dependent count 0..1000; 8 unused; 9..1008 dependent nodes 1..count.
struct SameMoveGroupRecord {
  std::array<int32_t, 1009> Element{};

  int32_t& RepresentativeNode() { return Element[0]; }
  int32_t RepresentativeNode() const { return Element[0]; }
  int32_t& DirectionFlag(int dof) { return Element[static_cast<std::size_t>(dof)]; }
  int32_t DirectionFlag(int dof) const { return Element[static_cast<std::size_t>(dof)]; }
  int32_t& DependentCount() { return Element[7]; }
  int32_t DependentCount() const { return Element[7]; }
  // Dependent node k (1..1000) is element 8 + k.
  int32_t& DependentNode(int k) { return Element[static_cast<std::size_t>(8 + k)]; }
  int32_t DependentNode(int k) const { return Element[static_cast<std::size_t>(8 + k)]; }
};

// ---- Per-node arrays (NodeRecordArrays), rows 0..NodeCapacity -------------------
inline std::vector<int32_t> NodeNumber;               // user number 1..100000
inline std::vector<std::string> NodeXText;            // 16 characters, as typed
inline std::vector<std::string> NodeYText;            // 16 characters
inline std::vector<std::string> NodeZText;            // 16 characters
inline std::vector<std::string> NodeTemperatureText;  // 12 characters
inline std::vector<double> NodeX;                     // parsed coordinates, set with the texts
inline std::vector<double> NodeY;
inline std::vector<double> NodeZ;
inline std::vector<NodeAttributeRecord> NodeAttributeTable;
inline std::vector<NodeBoundaryRecord> NodeBoundaryTable;
inline std::vector<NodeSupportValueRecord> NodeSupportValueTable;

// Widths of the node texts.
inline constexpr int NodeCoordinateWidth = 16;
inline constexpr int NodeTemperatureWidth = 12;

// ---- Fixed node tables ----------------------------------------------------------
inline std::vector<InclinedNodeRecord> InclinedNodeTable =
    std::vector<InclinedNodeRecord>(InclinedNodeBound + 1);
inline std::vector<SameMoveGroupRecord> SameMoveTable =
    std::vector<SameMoveGroupRecord>(SameMoveBound + 1);

}  // namespace zelk::model
