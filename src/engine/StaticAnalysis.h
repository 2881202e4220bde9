#pragma once
// Linear static analysis of every case: assembly of the constrained stiffness
// matrix (dependent DOFs eliminated, supports and springs in node axes), one
// factorization per active set of tension-only trusses and uplift supports,
// one solve per case, and the results the result files carry.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/SparseCholesky.h"

namespace zelk::engine {

using Values6 = std::array<double, 6>;

// Case status: 0 converged, 1 not converged, 2 not computed.
inline constexpr int32_t CaseConverged = 0;
inline constexpr int32_t CaseNotConverged = 1;
inline constexpr int32_t CaseNotComputed = 2;

struct IntermediateRecord {
  int32_t member = 0;  // member number
  double position = 0;
  std::array<double, 15> values{};
};

struct CaseResult {
  int32_t number = 0;
  int32_t status = CaseNotComputed;
  int32_t solves = 0;
  int32_t factorizations = 0;  // of systems other than the base's
  int32_t updates = 0;         // changes of a factor in place instead of a factorization
  // The active set the results stand for: per truss whether it acts (a
  // tension-only one may be out), per node whether its uplift support is
  // released.
  std::vector<uint8_t> trussActive, released;
  std::vector<Values6> displacement, reaction, springForce;  // per node, global
  std::vector<std::array<double, 12>> memberEnd;
  std::vector<std::array<double, 3>> memberMiddle;
  std::vector<int32_t> recordCount;
  std::vector<IntermediateRecord> records;
  std::vector<double> trussN;
  std::vector<std::array<double, 12>> wallEnd;
  std::vector<std::array<double, 3>> wallMiddle;
  std::vector<std::array<double, 4>> springReaction;
  Values6 residual{};  // Σ loads + Σ reactions about the origin
  bool equilibriumOk = true;
  std::vector<std::string> notes;
};

// Lets go of a case's results item by item (its active set, displacements,
// forces, records), keeping its number, status, counts, residual and notes:
// for a run that has written a case out and reads only its summary again.
// Touches nothing that is kept, so another thread may read those meanwhile.
void CaseResultsLetGo(CaseResult& c);
// What CaseResultsLetGo keeps of a case, as a copy without its results:
// the two split a case between its summary and its results, and change
// together.
CaseResult CaseSummary(const CaseResult& c);

struct StaticResults {
  int32_t equations = 0;
  int64_t upperNonZeros = 0;
  int64_t factorNonZeros = 0;
  uint64_t digest = 0;  // of the linear constrained stiffness matrix
  // Per node and DOF: equation (1-based), 0 restrained, -1 dependent.
  std::vector<std::array<int32_t, 6>> equation;
  std::vector<std::string> notes;
  std::vector<CaseResult> cases;
  // Seconds spent, for the benchmark.
  double assembleSeconds = 0, analyzeSeconds = 0, factorizeSeconds = 0, solveSeconds = 0, updateSeconds = 0;
  int32_t factorizations = 0;
  int32_t updates = 0;  // factors changed in place instead of factorized again
  int32_t orderings = 0;  // fill-reducing orderings found (symbolic analyses)
};

struct StaticAnalysisOptions {
  // The largest change of the active set (a truss or a spring counts one, a
  // support that is held or released two) made on the factor in place;
  // a larger one factorizes again. Negative: the engine's own limit.
  int32_t updateLimit = -1;
  // Threads that share out the members' forces of a case: 0, as many as
  // the machine and the model's size make worth it (at most 4).
  int32_t memberThreads = 0;
  // Called on the analysing thread as each case is done, in order, with its
  // index in the results' cases. A case done is neither moved nor changed
  // until the run returns (room for every case is kept from the start), so
  // another thread may write it out while later cases are solved; a run that
  // returns false may have announced some of its cases.
  std::function<void(std::size_t)> caseDone;
};

// Analyses every case. False with the reason in `errors` when the model
// cannot be solved (a mechanism) or a case's results are not finite numbers
// (each such case named). A case that cannot be computed on its own (a load
// on a DOF without stiffness) is marked CaseNotComputed with its reason in
// its notes and zeros for results, and the others stand. It runs the engine
// (StaticEngine.h), so it is defined beside the engine's run
// (StaticIteration.cpp); the assembly below beside the engine's assembly.
bool StaticAnalysisRun(const AnalysisModel& model, StaticResults& results, std::vector<std::string>& errors,
                       const StaticAnalysisOptions& options = {});

// A direction of a node's translations (`first` 0) or rotations (`first` 3)
// along which nothing holds the node, though no single direction of its
// axes is without stiffness: the turn about the axis of members that take
// no torsion, whatever way the axis runs. The engine holds it as it holds a
// single direction without stiffness: by a stiffness `k` along `dir` (a
// unit vector in the node's axes) alone, which carries nothing while no load
// acts along it; a case that loads it is not computed.
// The measures of "without stiffness", one for every direction and every
// program that factorizes the stiffness (the static analysis, the eigenvalue
// analysis):
// - A factorization pivot below this fraction of the diagonal entry it
//   started from has lost every digit that tells stiffness from round-off:
//   a mechanism. A member 10^12 times as stiff as the one beside it still
//   leaves a pivot of 10^-12 of its diagonal, with digits to spare.
inline constexpr double MechanismPivotRatio = 1e-13;
// - A direction at a node that every element meeting there stiffens by no
//   more than this share of its own stiffness at the node (as a beam that
//   takes no torsion, met along its axis by its neighbour kinked by a few
//   micro-radians, stiffens the twist by the square of the kink) has only
//   the stiffness that the last digits of a coordinate give it: it is held,
//   with a note. A share well above this is the stiffness of an element
//   (a beam meeting a much stiffer member at an angle), kept whatever the
//   stiffness of the rest.
inline constexpr double HeldDirectionShare = 1e-10;
// - A load along a held direction counts when it is more than this share of
//   the forces that meet there (nodal loads and the members' fixed-end
//   forces at the node, each taken whole): the forces of members kinked by
//   the angle a held direction allows meet along it at the angle's share
//   (the square root of the share above), and round-off at far less.
inline constexpr double HeldLoadShare = 1e-4;
// - A result that moves a node by more than the model's own size (the
//   diagonal of the box around its nodes) or turns it by more than this many
//   radians is out of all proportion to the model: a small-displacement
//   analysis cannot stand for it, and it comes only from a direction with
//   next to no stiffness that the measures above leave free (a joint kinked
//   by a little more than they hold, a spring of next to nothing). Its case
//   is not computed, with a note naming the node and direction. So is a
//   result that moves the two ends of an element (a member, a truss, two
//   corners of a wall) apart by more than the distance between them: the
//   model's size alone lets a part of the model far away hide a near
//   mechanism. Well-posed cases reach 0.28 of an element's length (every
//   engine test logged), a crossing lifted a little out of its braces' plane
//   sinks 21 times theirs.
//   Either refusal (results moving an element's ends apart by more than its
//   length here, a mode of next to no stiffness in the eigenvalue run) is
//   made only where the direction that moved is held by the geometry to its
//   last digits (AcrossShare): a base isolator, a soft link or a slender
//   member in many pieces moves far on a stiffness of its own, and that is
//   its answer.
// - A direction at a node is held by geometry, not by stiffness of its own,
//   when most of what stiffens it comes from elements' stiffness in
//   directions of theirs lying within this share (squared cosine) of square
//   to it: the braces of a crossing lifted a little out of their plane,
//   under a load across that plane; a member without torsion met by one
//   kinked a little. A direction that an element stiffens along itself (a
//   member's bending, a spring's own axis, a support) has stiffness of its
//   own, however little.
inline constexpr double AcrossShare = 1e-3;
// - A case whose forces change with the factor of members that ignore their
//   axial deformation (AxialIgnoreFactor) by more than this share of its
//   largest force, per e-fold of the factor, has forces of the factor's
//   making: a forced displacement stretching such a member, a chain of them
//   kinked by the last digits of a coordinate and loaded across. It is not
//   computed, with a note naming the member. Converged, the forces of such
//   members change by the other members' stiffness over theirs, 1E-6 of the
//   forces in a frame of flagged beams.
inline constexpr double AxialFactorShare = 1e-3;
inline constexpr double ProportionTranslation = 1.0;  // of the model's size
inline constexpr double ProportionRotation = 1.0;     // radians
inline constexpr double ProportionChord = 1.0;        // of an element's length

struct HeldDirection {
  int32_t node = 0;  // index
  int32_t first = 0;
  Vec3 dir{};
  double k = 0;
  // A motion of several nodes at once that nothing holds (a column with
  // its two nodes turning about its own axis between pinned girders and a
  // pinned base; a bay whose braces all went slack): its DOFs (6·node + k,
  // node axes, independent DOFs) and components, of unit length. Empty for
  // a direction of one node. `node`, `first` and `dir` then name its
  // largest part, for notes.
  std::vector<DofTerm> together;
  // The DOFs and components the direction holds, whichever kind it is.
  std::vector<DofTerm> Terms() const {
    if (!together.empty()) return together;
    std::vector<DofTerm> t;
    for (int a = 0; a < 3; ++a)
      if (dir[static_cast<std::size_t>(a)] != 0) t.push_back({6 * node + first + a, dir[static_cast<std::size_t>(a)]});
    return t;
  }
};

// The assembled, constrained linear stiffness matrix (upper triangle, compressed)
// that the analysis factorizes first: every truss active, uplift supports held.
// `equationOf` (when given) receives per DOF (6·node + dof, node axes) its
// equation (0-based), -1 when restrained (also by the engine, for want of
// stiffness) or -2 when dependent on a group master; `held` the directions
// held for want of stiffness that lie along no axis (their DOFs remain
// equations).
void LinearStiffnessAssemble(const AnalysisModel& model, SparseMatrix& upper,
                             std::vector<int32_t>* equationOf = nullptr, std::vector<HeldDirection>* held = nullptr);

// The name of `h` in notes: "節点 12 の回転（方向 0.8660, 0.5000, 0.0000）",
// the direction in global axes with its largest component positive; a
// motion of several nodes names them and its largest part's direction,
// "節点 5, 6 がともに動く θZ 方向" (or "… がともに動く回転（方向 …）").
std::string HeldDirectionName(const AnalysisModel& model, const HeldDirection& h);

// Whether a direction `dir` (global) of a node's translations (`first` 0)
// or turns (3) is held by geometry alone (see AcrossShare), every truss
// acting: for the eigenvalue run, whose stiffness is the linear one.
bool HeldByGeometry(const AnalysisModel& model, std::size_t node, int first, const Vec3& dir);

// The digest the stiffness file records of that matrix.
uint64_t StiffnessDigestOf(const SparseMatrix& upper);

// FNV-1a (64-bit) over the compressed-column arrays of a matrix.
uint64_t StiffnessDigest(int32_t n, const int32_t* outer, const int32_t* inner, const double* values,
                         int64_t nnz);

}  // namespace zelk::engine
