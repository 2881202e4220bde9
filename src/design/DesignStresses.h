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

// [row 0..2][position 0..5] in mm: row 1 the long-term check distance, row 2
// the horizontal one; only positions 1 and 5 are ever set.
using PositionOffsetTable = std::array<std::array<double, 6>, 3>;
// Working design-section row per check position 0..5 (0 none).
using PositionRowTable = std::array<int32_t, 6>;

// The check distances of frame member row `memberRow` under the end-position
// choices of the design conditions: rigid-zone ends (the larger of the two
// lengths at each end) or, for horizontal stresses, the face lengths about Y,
// a negative face length falling back to the rigid zone.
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
