#pragma once
// A frame member on distributed (Winkler) springs: the member is divided into
// sub-elements short against the springs' characteristic length, whose inner
// nodes are condensed out, so the member keeps its own two ends. Every output
// position (middle, stress points and the middles of their segments) is an
// inner node, so the section forces there come straight from the
// sub-elements' end forces.
#include <array>
#include <vector>

#include <Eigen/Dense>

#include "engine/AnalysisModel.h"
#include "engine/BeamElement.h"

namespace zelk::engine {

// One DOF of a sub-element as a combination of the chain's DOFs.
struct ChainTie {
  int dof = 0;
  double w = 1;
};
using SubElementMap = std::array<std::vector<ChainTie>, 12>;

struct SpringChain {
  std::array<double, 4> k{};      // per unit length: x, y, z, θ (member axes)
  // The springs act from s0 to s1: the part of the member that is flexible in
  // both bending planes (the whole member when it has no rigid zones).
  double s0 = 0, s1 = 0;
  std::vector<double> x;          // node positions 0 … L; none inside a rigid zone
  std::vector<FrameMember> sub;   // the sub-elements, without end codes
  std::vector<Mat12> Ke;          // their stiffness, springs included
  std::vector<SubElementMap> map; // their DOFs in the chain's DOFs
  // The chain's DOFs: node 0 (the member's node I), the inner nodes, one DOF
  // per released rotation of the member's ends (the beam's own end rotation),
  // node n (node J); all but the two nodes are condensed.
  int released = 0;
  std::array<bool, 2> armLoadsToNode{};  // an end with released rotations
  Eigen::MatrixXd Kib;            // inner DOFs × the member's 12
  Eigen::LDLT<Eigen::MatrixXd> Kii;
  Mat12 K{};                      // condensed, member axes
};

// Divides the member and condenses it. The first and the last sub-element
// carry the member's rigid zones as their arms; the member's end codes lie
// between the node (or the end of its arm) and the beam, as on a member
// without springs. `required` are positions that must be nodes; those outside
// the springs' part are not made nodes.
void SpringChainBuild(const FrameMember& f, const std::array<double, 4>& k, const std::vector<double>& required,
                      SpringChain& c);

// The chain of member `member` (an index) of `m` on its distributed-spring
// rows (their constants added), with a node at its middle, at each stress
// point and at the middle of each segment between them: the chain the
// analysis uses. False when the member has no such row.
bool MemberSpringChainBuild(const AnalysisModel& m, int32_t member, SpringChain& c);

// The chain's loads: the full vector over every node (6 per node) and the
// condensed fixed-end forces of the member.
void SpringChainLoads(const SpringChain& c, const std::vector<LoadPiece>* pieces, const MemberTemperature* t,
                      Eigen::VectorXd& full, Vec12& f0);

// The fixed-end terms the analysis takes for `pieces` and `t` on member
// `member` of `m` (member axes): through `chain` when the member is on
// distributed springs (null otherwise), where the loads meet the springs
// where they act whatever the model's CMQ flag; else the element's, in the
// reading the flag chooses. F-CMQ rows are not among them.
Vec12 MemberLoadTerms(const AnalysisModel& m, int32_t member, const SpringChain* chain,
                      const std::vector<LoadPiece>* pieces, const MemberTemperature* t);

struct SpringChainState {
  std::vector<Vec12> end;            // end forces of every sub-element (member axes)
  std::array<double, 4> integral{};  // ∫u dx per direction x, y, z, θ
  Vec6 resultant{};                  // spring forces on the member, about node I
};

// The sub-elements' end forces and the spring integrals for the member's end
// displacements `d` (member axes) and its loads `full`.
SpringChainState SpringChainRecover(const SpringChain& c, const Vec12& d, const std::vector<LoadPiece>* pieces,
                                    const MemberTemperature* t, const Eigen::VectorXd& full);

// Section forces at chain node position x from the recovered state: the end-I
// forces of the sub-element that starts there (`includeAt`), or the negated
// end-J forces of the one that ends there. False when x is no chain node
// (a position on a rigid zone).
bool SpringChainSection(const SpringChain& c, const SpringChainState& s, double x, bool includeAt, Vec6& out);

}  // namespace zelk::engine
