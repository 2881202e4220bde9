#pragma once
// A member load as the pieces of its actual distribution in member axes: the
// one reduction of a member-load record that both the analysis and the node
// weights take, so that what a load weighs on a node is what the analysis
// loads it with.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/LoadTables.h"

namespace zelk::model {

using PieceVec = std::array<double, 3>;
// Rows are the member's local axes x, y, z in global components.
using PieceAxes = std::array<PieceVec, 3>;

// One straight piece of member load in member axes: a force or moment
// distribution varying linearly from v1 at x1 to v2 at x2, or a point value
// v1 at x1 (x measured from node I along the member).
struct LoadPiece {
  enum Kind : int8_t { DistForce, PointForce, DistMoment, PointMoment };
  Kind kind = DistForce;
  double x1 = 0, x2 = 0;
  PieceVec v1{}, v2{};
};

// The load pieces of one member-load record reduced as its type says: `type`
// 0..11, `w` = factor × unit-load value, P1..P6 already × L where they are
// positions given as fractions; `unit` the load vector of a unit value in
// member axes (already against its axis and projected for the intensities of
// distributed values: `projection` multiplies them).
void MemberLoadPieces(int type, double L, double w, const double P[7], const PieceVec& unit, double projection,
                      std::vector<LoadPiece>& out);

// The direction of a record's load in member axes (the unit vector the load
// acts along, before the sign that makes a positive value act against it) and
// the factor of its distributed intensities: directions 1..3 the member's
// axes, 4..6 global X, Y, Z per length of the member's projection at right
// angles to them (so a global load on a member along its own line gives
// nothing), 7..9 global X, Y, Z per length of the member. False for any other
// direction, which the analysis refuses.
bool MemberLoadDirection(int direction, const PieceAxes& axes, PieceVec& axis, double& projection);

// The multiplier of a member-load record's unit-load value: the number in
// its FactorText read by `number`, 1 where that is 0 or blank. The analysis
// and the node weights both take it here, each with its own reader of texts.
double MemberLoadFactor(const MemberLoadRecord& rec, double (*number)(std::string_view));

// The pieces of a record of types 0..11 but temperature, of intensity `w`
// (the record's factor × the unit-load value its caller takes), on a member
// of length L: the record's numbers read by `number`, positions taken as
// lengths and held to the member. False, with nothing added, for a direction
// MemberLoadDirection does not know.
bool MemberLoadRecordPieces(const MemberLoadRecord& rec, double L, const PieceAxes& axes, double w,
                            double (*number)(std::string_view), std::vector<LoadPiece>& out);

// The rigid arms a member's loads are read with, as the analysis reads them
// when the fixed-end terms consider the rigid zones: at I and at J, of the
// bending plane of the forces along member y (the zone's λz lengths) and of
// the forces along member z (its λy lengths). All 0: the member clamped over
// its full length.
struct PieceArms {
  double yI = 0, yJ = 0;
  double zI = 0, zJ = 0;
};

// The forces the pieces put on a member's ends when both are clamped, in
// member axes: Fx, Fy, Fz at I, then at J, each the share of the load that
// end carries (an end's reaction with the sign turned). A straight member of
// constant section, without shear deformation. With rigid arms, what stands
// on an arm goes to its node whole and the flexible part between the arms is
// the clamped member; the axial force is shared over the full length.
std::array<double, 6> PieceEndForces(const std::vector<LoadPiece>& pieces, double L, const PieceArms& arms = {});

// The arms the analysis reads the loads of frame-member row `row` with: its
// rigid zone's lengths when the fixed-end terms consider the rigid zones
// (CONTROL's flag 1) and the zone leaves a flexible part of `length`; none
// otherwise.
PieceArms MemberLoadArms(int32_t row, double length);

}  // namespace zelk::model
