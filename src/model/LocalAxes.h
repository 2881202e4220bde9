#pragma once
// Local axes of frame members, trusses and walls: local x along the element,
// y and z from the member's axis definition (angle, reference node or point,
// given direction) or, for a wall, from its corner nodes.
#include <array>
#include <cstdint>

namespace zelk::model {

// Rows and columns 1..3 used: row i is local axis i (1 x, 2 y, 3 z) in global
// components. Index 0 is unused.
using AxisMatrix = std::array<std::array<double, 4>, 4>;
// A point (X, Y, Z) in elements 1..3.
using AxisPoint = std::array<double, 4>;

// Status of DirectionCosine: 0 sound; 1 element shorter than 0.0001 or
// reference point on the axis; 2 third axis cannot be formed; 3 given
// direction not of unit length (within 0.05). Advice only.
void DirectionCosine(AxisMatrix& m, int32_t method, const AxisPoint& p, const AxisPoint& xi,
                     const AxisPoint& xj, const AxisPoint& xr, int32_t& status, double& length);

// A member of the angle method (method 0) is taken as vertical only when
// both its horizontal direction cosines are below 0.0001 (stored models rely
// on the rule). One whose cosines are both below NearlyVerticalCosine but
// not both below that takes the axes of an inclined member: its section
// turns with the little lean (a column 0.41 mm off plumb over 4 m bends
// about its other axis). The print file and the model check name such
// members. True for them, with the two cosines in `l` and `m`.
inline constexpr double NearlyVerticalCosine = 0.01;
bool NearlyVerticalInclined(const AxisPoint& xi, const AxisPoint& xj, double& l, double& m);

// Frame member (id below 18000): its own axis definition; any other id:
// method 0 with angle 0. rowI, rowJ are node rows; length receives their distance.
void MemberLocalAxis(AxisMatrix& m, int32_t elementId, int32_t rowI, int32_t rowJ, double& length);

// MemberLocalAxis transposed: column i is local axis i.
void MemberAxisTranspose(AxisMatrix& m, int32_t elementId, int32_t rowI, int32_t rowJ);

// Wall (36000 + row): x from the middle of the bottom edge to the middle of the
// top edge, y towards the bottom-right corner. status -1 (matrix untouched)
// when the two midpoints coincide, else 0.
void WallLocalAxis(int32_t elementId, AxisMatrix& m, int32_t& status);

// Swaps rows and columns of the 3 x 3 part in place.
void AxisTranspose(AxisMatrix& m);

}  // namespace zelk::model
