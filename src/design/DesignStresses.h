#pragma once
// Where a frame member's end stresses are taken for the design (the check
// distances from its ends), and its forces per load combination and check
// position: long-term moments moved to the check points, short-term
// combinations formed from the horizontal parts, and the design shears with
// the QE magnification of RC and SRC sections.
#include <array>
#include <cstdint>

#include "design/MemberEndForces.h"
#include "model/DesignKind.h"

namespace zelk::design {

// The check distances of one bending axis, [row 0..2][position 0..5] in mm:
// row 1 the long-term check distance, row 2 the horizontal one; only
// positions 1 and 5 are ever set.
using AxisOffsetTable = std::array<std::array<double, 6>, 3>;
// Those of both axes, [axis 1..2]: axis 1 the bending about X (moment
// component 1 with shear component 2, a beam's and a column's direction X),
// axis 2 about Y (moment component 2 with shear component 1). The analysis
// gives each plane its own rigid zone, and the user each its own face.
using PositionOffsetTable = std::array<AxisOffsetTable, 3>;
// The length (mm) between the horizontal check points of `axis`: a member
// `lengthMm` long less its two end distances (the clear span or height).
double ClearLength(double lengthMm, const PositionOffsetTable& offsets, int axis);
// Working design-section row per check position 0..5 (0 none).
using PositionRowTable = std::array<int32_t, 6>;

// The member's largest magnitude of component `component` of `table` in
// combination c over its positions 1..5: the moment and the shear that the
// shear-span factor of every position is formed from, as the member's.
double MemberLargest(const ForceTable& table, int component, int c);

// The check distances of frame member row `memberRow` under the end-position
// choices of the design conditions, each axis by its own inputs: the rigid
// zones about that axis (lambda y about X, lambda z about Y, as the analysis
// applies them) or, for horizontal stresses, the face lengths about that
// axis, a negative face length falling back to its rigid zone.
void DesignPositionsSet(int32_t memberRow, PositionOffsetTable& offsets);

// The scales of the forces as read: the long-term forces, the horizontal
// parts and the horizontal shears (the member designs take them as read).
struct DesignStressFactors {
  double longTerm = 1, horizontal = 1, shear = 1;
};

// Turns the forces as read (MemberEndForcesRead) into the forces of every
// combination at every position of a member whose check distances are
// `offsets` and whose positions carry the working rows `positionRows`.
// layout: 1 long-term only, 2 long-term and pure horizontal X and Y, 3
// short-term cases that contain the long-term load. The QE factors of the
// design conditions must hold numbers when a position carries an RC or SRC
// section (the design run checks that first).
void DesignStressesMake(int32_t layout, const DesignStressFactors& factors, const PositionOffsetTable& offsets,
                        const PositionRowTable& positionRows, ForceTable& forces, ForceTable& moments,
                        ForceTable& designShears);

// The QE magnification of a working design-section kind: the RC beam factor
// for RC and SRC beams, the RC column factor for RC and SRC columns and the
// encased tube columns, 1 for every other kind. false when the factor needed
// is not a number.
bool QeFactorOf(DesignKindCode memberKind, double& factor);

}  // namespace zelk::design
