#pragma once
// The concrete kinds' side of the round-off rule (ForceOrZero): what a
// section carries of each force component, and the member's forces made
// exactly 0 where they are round-off against it, before any check chooses a
// formula. A residue left where the analysis meant nothing (a moment of
// 1E-15 kN m at a column top of a symmetric frame, a shear of 1E-13 at a
// pin) then reads as the 0 it stands for: the even strain of a column, no
// shear span, the same ratio and message whichever side of zero it fell.
#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"

namespace zelk::design {

struct DesignSectionRecord;

// What a section carries, in result units, by the components of ForceTable:
// forces[0] the axial force, [1] and [2] the shears; moments[0] the
// torsion, [1] the moment about X, [2] about Y. The concrete's strength Fc
// over the outline's area (forces) and its section modulus about the axis
// (moments, the torsion the smaller one); the outline is the RC part's, or
// the tube's where a filled tube has none. 0 (nothing is round-off) for a
// section without an outline or strength, and for the steel kinds, whose
// checks take their own.
struct SectionCarries {
  std::array<double, 3> forces{}, moments{};
};
SectionCarries SectionCarriesOf(const DesignSectionRecord& section);

// Every force, moment and design shear of the member in hand, at each of its
// positions and combinations, made exactly 0 where its size is round-off
// against what the section at that position carries (a position without a
// section keeps its forces).
void RoundOffForcesZero(const PositionRowTable& positionRows, ForceTable& forces, ForceTable& moments,
                        ForceTable& designShears);

}  // namespace zelk::design
