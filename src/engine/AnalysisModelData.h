#pragma once
// The analysis model as the engine computes with it: nodes with their
// supports, frame members, trusses, walls, distributed springs, the load
// definitions in member axes and the analysis cases, all in consistent
// units. AnalysisModelBuild (AnalysisModel.h) fills it from the model tables,
// its loads through LoadDefinitionsBuild (MemberLoads.h).
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/MemberLoadSegments.h"

namespace zelk::engine {

using Vec3 = std::array<double, 3>;
// Rows are local axes x, y, z in global components.
using Mat3 = std::array<Vec3, 3>;

// Direction names of the six degrees of freedom, for messages.
inline constexpr const char* DofNames[6] = {"X", "Y", "Z", "θX", "θY", "θZ"};

// How one degree of freedom of a node is held (in the node's axes).
enum class SupportKind : int8_t { Free, Fixed, Spring, UpliftFixed, UpliftSpring };

// Whether a node is held at all, and whether by a spring: the reactions are
// printed for the held nodes and the spring forces for the sprung ones. The
// plot file stores the number.
enum class NodeSupport : int32_t { Free = 0, Held = 1, Sprung = 2 };
constexpr bool IsHeld(NodeSupport s) { return s != NodeSupport::Free; }
constexpr int32_t NodeSupportNumber(NodeSupport s) { return static_cast<int32_t>(s); }

struct Node {
  int32_t number = 0;
  Vec3 xyz{};
  bool inclined = false;
  Mat3 axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};  // rows e1, e2, e3 (global components)
  std::array<SupportKind, 6> support{};
  std::array<double, 6> value{};  // spring constant or forced displacement
  double temperature = 0;
  NodeSupport supportFlag = NodeSupport::Free;  // Sprung: held, and by a spring
};

// A dependent degree of freedom: u = Σ coef · u(master) over non-dependent DOFs
// (global index 6·node + dof).
struct DofTerm {
  int32_t dof = 0;
  double coef = 0;
};

// One straight piece of member load in member axes (the reduction the node
// weights share).
using LoadPiece = model::LoadPiece;

// Temperature of a member: uniform rise and the free curvatures it causes
// (generic plane curvatures: d²w/dx² in the x-z plane, d²v/dx² in the x-y plane).
struct MemberTemperature {
  double strain = 0;
  double curvatureXZ = 0;
  double curvatureXY = 0;
};

// A section flagged to ignore axial deformation (AxialIgnore) stands for a
// member that does not change its length: its EA is multiplied by this
// factor. What the flag means is chosen so that no force depends on the
// factor itself: the member takes no temperature strain along its axis (a
// length it may not change has nothing to expand against but the factor),
// and where one constraint group (a rigid floor, a same-displacement group)
// already ties its ends along most of its axis it keeps its EA as it is
// (the group holds its length; the factor would only tie the little of the
// axis the group leaves free, with a force of the factor's making).
inline constexpr double AxialIgnoreFactor = 1e4;

struct FrameMember {
  int32_t number = 0;
  int32_t nodeI = 0, nodeJ = 0;  // node indices (0-based)
  double L = 0;
  Mat3 axes{};
  double EA = 0, GJ = 0, EIy = 0, EIz = 0;
  double GAsy = 0, GAsz = 0;  // 0: no shear deformation
  double lyi = 0, lyj = 0, lzi = 0, lzj = 0;  // rigid zones (bending about y, about z)
  // End conditions x, y, z at I then at J: -1 rigid, 0 pin, > 0 spring constant.
  std::array<double, 6> endSpring{-1, -1, -1, -1, -1, -1};
  double alpha = 0;
  double weightPerLength = 0;  // γA + adjustment
  double A = 0, Zy = 0, Zz = 0;
  std::vector<double> stressPoints;  // interior positions, ascending
  bool axialOnly = false;
  bool axialIgnore = false;  // the section ignores axial deformation
  double axialFactor = 1;    // the factor in EA: AxialIgnoreFactor, or 1 (see there)
};

struct Truss {
  int32_t number = 0;
  int32_t nodeI = 0, nodeJ = 0;
  double L = 0;
  Vec3 dir{};
  double EA = 0, alpha = 0, weight = 0;  // weight: γAL
  bool tensionOnly = false;
};

// Wall as an equivalent column from A (mid of corners 1, 2) to B (mid of 3, 4).
struct Wall {
  int32_t number = 0;
  std::array<int32_t, 4> nodes{};
  double h = 0, b12 = 0, b34 = 0;
  // The edges 1→2 and 3→4 measured across the centre line (along axes y):
  // the lever of the column's in-plane turn at each end, which is the edge's
  // length only where the edge is square to the centre line.
  double across12 = 0, across34 = 0;
  Mat3 axes{};
  double EA = 0, GAs = 0, EI = 0;
  double weight = 0;
};

struct DistributedSpring {
  int32_t memberNumber = 0;
  int32_t member = 0;  // index into members
  std::array<double, 4> k{};  // per unit length: x, y, z, θ
};

struct NodalLoad {
  int32_t node = 0;
  std::array<double, 6> value{};
};

struct MemberLoad {
  int32_t member = 0;
  std::vector<LoadPiece> pieces;
  MemberTemperature temperature;
};

// Fixed-end terms given directly (member axes, the twelve end terms).
struct CmqLoad {
  int32_t member = 0;
  std::array<double, 12> end{};  // N Qy Qz Mx My Mz at I, then at J
  double Moy = 0, Moz = 0;
};

struct LoadDefinition {
  bool forcedDisplacement = false;
  bool temperature = false;
  int32_t selfWeight = 0;
  std::vector<NodalLoad> nodal;
  std::vector<MemberLoad> member;
  std::vector<CmqLoad> cmq;
  std::vector<std::pair<int32_t, double>> trussStrain;  // (truss index, free axial strain)
};

struct AnalysisCase {
  int32_t number = 0;
  std::string name;
  int32_t upliftOption = 0;
  std::vector<std::pair<int32_t, double>> terms;  // (definition index 0-based, factor)
};

struct AnalysisModel {
  int32_t unitSystem = 2;
  double gravity = 9.80665;
  bool cmqRigidZones = false;  // fixed-end terms consider rigid zones
  int32_t iterationLimit = 5;
  std::vector<Node> nodes;
  std::vector<FrameMember> members;
  std::vector<Truss> trusses;
  std::vector<Wall> walls;
  std::vector<DistributedSpring> springs;
  std::vector<LoadDefinition> definitions;
  std::vector<AnalysisCase> cases;
  // Dependent DOFs (global index) → their expansion over independent DOFs.
  std::vector<std::vector<DofTerm>> dependent;  // size 6·nodes; empty: independent
  // Equal-displacement groups that tie a translation of nodes lying apart
  // across it: they pass a force from one node to another without its
  // moment, so cases whose forces run through them are out of moment balance.
  struct CoupleGroup {
    int32_t group = 0;           // row of the group
    int32_t representative = 0;  // its representative node
    bool vertical = false;       // a moment in a vertical plane, which no rigid floor carries
  };
  std::vector<CoupleGroup> coupleGroups;
  std::vector<std::string> notes;
};

}  // namespace zelk::engine
