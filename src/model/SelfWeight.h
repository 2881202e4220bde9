#pragma once
// The self weight of frame members, trusses and walls, computed once for the
// analysis, which loads it, the node weights, which count it for the seismic
// forces and the masses, and the print file, which lists its sums: a weight
// one of them took differently would give seismic forces for a building
// lighter or heavier than the one analysed.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "model/ElementTables.h"
#include "model/SectionLinks.h"

namespace zelk::model {

// Cross-section area of a section shape: 0 (and 91, a section of given
// properties that also records its members) its given A (P1), 1..8 the
// dimensions with the rolled fillets of radius r; 0 for any other code.
double SectionAreaCalc(int16_t shape, double p1, double p2, double p3, double p4, double r);

// The factor from the section table's length unit to the coordinates' (cm to
// m in unit system 1, where sections are typed in cm and coordinates in m).
double SectionLengthFactor();

// The unit weight of material `materialNo` (the first row of that number); 0 when
// no row has it.
double MaterialUnitWeight(int32_t materialNo, SectionTextNumber number = SectionTextValue);

// Weight per coordinate length of a frame member or truss of section row
// `row`: its area (the solid where a hollow shape's walls close it) in the
// coordinates' unit times its material's unit weight, plus the row's added
// weight per length. 0 for a row outside the table.
double SectionWeightPerLength(int32_t row, SectionTextNumber number = SectionTextValue);

// A wall's thickness in the coordinates' unit: its P1 (method 0) or the
// 作画用Ｐ１ of the section its P1 names (method 1); 1 for method 2, whose
// areas are given. `refusal` names what is missing when there is none: the
// section not set or not found, or a thickness of 0 ("断面 W15 の作画用Ｐ１
// （壁の厚さ）が 0 です（壁 1）。").
struct WallThicknessVerdict {
  double thickness = 0;
  std::string refusal;
};
WallThicknessVerdict WallThicknessOf(const WallRecord& w, const SectionLookup& sections,
                                     SectionTextNumber number = SectionTextValue);

// A wall's weight from its corners 1..4 (elements 0..3, coordinates): the
// unit weight times the thickness times the area of its quadrilateral
// (methods 0 and 1), or times its given area (P2, method 2) and the height
// between the middles of edges 1-2 and 3-4.
using WallCorners = std::array<std::array<double, 3>, 4>;
double WallWeightOf(const WallRecord& w, const WallCorners& corners, double thickness, double unitWeight,
                    SectionTextNumber number = SectionTextValue);

// Every node's share of the self weight as the analysis loads it: half a
// frame member's or a truss's weight at each end, a quarter of a wall's at
// each corner; share(nodeRow, weight) once per end or corner of an element
// whose weight is positive and whose nodes exist.
void SelfWeightShares(const std::function<void(int32_t nodeRow, double weight)>& share);

}  // namespace zelk::model
