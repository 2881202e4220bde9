#pragma once
// The frame member as a 12-DOF element in member axes: axial, torsion and two
// Timoshenko bending planes, each with its own rigid arms and end releases or
// springs (condensed inside the element together with the fixed-end forces);
// and the section forces anywhere along the member by equilibrium from end I.
//
// Local DOF order: ux uy uz rx ry rz at I, then at J. End forces are those the
// nodes exert on the member.
#include <array>
#include <vector>

#include "engine/AnalysisModel.h"

namespace zelk::engine {

using Mat12 = std::array<std::array<double, 12>, 12>;
using Vec12 = std::array<double, 12>;
using Vec6 = std::array<double, 6>;

// Stiffness in member axes (K) and the fixed-end forces f0 of `pieces` and
// `temperature` (f = K·d + f0). `zonesForLoads`: loads use the rigid zones
// (flexible part clamped, arms carry their part statically); otherwise the
// loads are those of a clamped prismatic beam of the full length, passed to
// the nodes through that beam's end codes and springs (ClampedTermsReleased).
void BeamElement(const FrameMember& f, const std::vector<LoadPiece>* pieces,
                 const MemberTemperature* temperature, bool zonesForLoads, Mat12* K, Vec12* f0);

// The axial and torsional terms of a member on springs kx along its axis and
// kt about it, acting on [ra, rb] (0 … L): exact for a bar on an elastic
// foundation, whose displacement between two points follows e^{±λx}
// (λ = √(kx/EA), √(kt/GJ)) and not a straight line. They replace what
// BeamElement puts at DOFs 0, 6 and 3, 9 of K and f0 (either may be null);
// the member's end releases are not applied.
void SpringBars(const FrameMember& f, double kx, double kt, double ra, double rb, const std::vector<LoadPiece>* pieces,
                const MemberTemperature* temperature, Mat12* K, Vec12* f0);

// Fixed-end terms of the member clamped at both ends over its full length
// (member axes), as its end releases and end springs pass them to the nodes:
// condensed through the prismatic member of the full node-to-node length with
// the same end codes and springs, whatever its rigid zones. Axial and
// torsional terms pass unchanged.
Vec12 ClampedTermsReleased(const FrameMember& f, const Vec12& clamped);

// The part of BeamElement's fixed-end forces that comes from the loads on the
// rigid arms, which go statically to their node (member axes).
Vec12 ArmLoads(const FrameMember& f, const std::vector<LoadPiece>& pieces);

// Section forces at x in member axes, in the convention of an end-I force of
// the part beyond x: fI (end forces at I) carried to x plus every piece on
// [0, x] (pieces at x itself when `includeAt`).
Vec6 SectionForces(const Vec6& fI, const std::vector<LoadPiece>& pieces, double x, bool includeAt);

// Rotation into member axes of a global 12-vector and back.
Vec12 ToMemberAxes(const Mat3& axes, const Vec12& g);
Vec12 ToGlobalAxes(const Mat3& axes, const Vec12& l);
// Kg = Tᵀ·K·T.
Mat12 StiffnessToGlobal(const Mat3& axes, const Mat12& K);

}  // namespace zelk::engine
