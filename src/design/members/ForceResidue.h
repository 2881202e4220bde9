#pragma once
// A force the analysis leaves as round-off (a moment of 1E-15 kN·m at a
// pinned end, a shear of 1E-13 where nothing loads it) is no force. Every
// check of every kind takes it as exactly zero before it chooses a formula,
// a split between steel and concrete or a share, so a section gives the same
// ratio and the same message whichever side of zero the residue falls.
// Refuses nothing: a force above the share is returned as it is.
#include <cmath>

namespace zelk::design {

// The share of what a section carries below which a force is round-off.
inline constexpr double kForceResidueShare = 1e-9;

// `force`, or exactly 0 when its size is round-off against `capacity`: a
// size the section carries in the force's own units (an allowable force or
// moment, or the concrete's strength times the section's area or modulus).
inline double ForceOrZero(double force, double capacity) {
  return std::abs(force) <= kForceResidueShare * std::abs(capacity) ? 0.0 : force;
}

}  // namespace zelk::design
