#pragma once
// The static analysis engine: the systems of an active set (which trusses act,
// which uplift supports hold), shared by the files of its jobs: assembly,
// the equations, factorization and updates, the iterations and the recovery of
// results. Included by those files alone.
#include <Eigen/Eigenvalues>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "engine/BeamElement.h"
#include "engine/SolveProgress.h"
#include "engine/SparseCholesky.h"
#include "engine/SpringMember.h"
#include "engine/StaticAnalysis.h"
#include "platform/LargePages.h"

namespace zelk::engine::statics {

inline std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
inline std::string N(int64_t v) { return std::to_string(v); }

using Clock = std::chrono::steady_clock;
inline double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Pivots below this fraction of their diagonal entry mean a mechanism.
constexpr double PivotRatio = MechanismPivotRatio;

// Violations of a tension-only truss's or an uplift support's state smaller
// than this fraction of their force scale are round-off: a member at zero
// force would otherwise change state forever. A truss's scale is its own
// (TrussForceScale); a support's is the case's largest truss force or
// reaction.
constexpr double StateTolerance = 1e-9;

// The force a truss would carry were its ends' whole movements and its free
// strain all stretch: the scale of the round-off in its force, which comes
// from the difference of its ends' displacements. A truss near a stiff
// support is judged by the little it moves, not by the support's reaction.
inline double TrussForceScale(const Truss& tr, const Values6& uI, const Values6& uJ, double strain) {
  double move = 0;
  for (int k = 0; k < 3; ++k) move += std::fabs(uI[At(k)]) + std::fabs(uJ[At(k)]);
  return tr.L > 0 ? tr.EA / tr.L * (move + std::fabs(strain) * tr.L) : 0;
}

// Changes of the active set up to this size (a truss or a spring counts one,
// a support held or released two) are made on the factor in place; larger
// ones factorize again. Measured on the largest tier's model made to iterate
// (27,000 equations, 9,000 tension-only trusses, 50 cases, 335 solves), CPU
// seconds of the analysis by limit: 0 (always factorize) 27.9, 16 18.7,
// 64 14.2, 256 11.8, 1024 13.8. Past a few hundred changes an update costs
// more than the factorization it saves (the factor is also turned into a
// simplicial one for it).
constexpr int32_t UpdateLimit = 256;

struct ActiveSet {
  std::vector<uint8_t> trussOn;    // per truss
  std::vector<uint8_t> released;   // per node: uplift support released
  std::vector<double> upliftForce;  // per node: downward force of a released support (node Z axis)
  bool SameStiffness(const ActiveSet& o) const { return trussOn == o.trussOn && released == o.released; }
};

// A tension-only truss or an uplift support whose state the last solve
// contradicts, and by how much (as a force).
struct Violation {
  double size = 0;
  int32_t index = 0;  // a truss, or trusses + a node
};

// The loads of one case on one member, combined with their factors.
struct MemberCaseLoad {
  std::vector<LoadPiece> pieces;
  MemberTemperature temperature;
  std::vector<CmqLoad> cmq;
};

struct System {
  ActiveSet active;
  int32_t n = 0;
  std::vector<int32_t> eqOf;  // per DOF: equation, -1 restrained, -2 dependent
  std::vector<uint8_t> autoRestrained;
  // Per DOF: held while the motions a failed factorization left are sought
  // (HoldTogether); empty otherwise.
  std::vector<uint8_t> probe;
  std::vector<HeldDirection> held;  // directions without stiffness along no axis
  SparseMatrix Kff;  // upper triangle
  SparseMatrix Kfr;  // equations × all DOFs (restrained columns only)
  SparseCholesky chol;
  bool ok = false;
  bool kfrStale = false;  // Kfr not made for this active set (needed only with forced displacements)
};

// How one tension-only truss enters the iterations' layout: the values it
// adds to the matrix (at their places in its value array) and the vector a
// over the layout's rows with the truss's stiffness a·aᵀ, which changes the
// factor in place.
struct TrussTerms {
  std::vector<std::pair<int64_t, double>> values;
  std::vector<std::pair<int32_t, double>> vector;
};

// The systems of the iterations share one layout: the base's equations plus
// a row for every DOF an uplift support may hold, and the pattern of every
// element (those out of action as explicit zeros). Its ordering is found
// once; each further active set then costs one numeric factorization.
struct IterationLayout {
  std::vector<int32_t> row;  // per DOF: row of the matrix, -1 none
  int32_t n = 0;
  System sys;
  bool analysed = false;
  // The matrix is kept, not assembled again: its values without the
  // tension-only trusses and the uplift springs, and what each of them adds.
  bool assembled = false;
  std::vector<double> fixedValues;
  std::vector<TrussTerms> truss;     // per truss (empty for those that always act)
  std::vector<int32_t> dofOf;        // per row: its DOF
  std::vector<int64_t> diagonalAt;   // per row: the place of its diagonal entry
  std::vector<int32_t> upliftRows;   // rows of DOFs on uplift supports that hold them (code 3)
  std::vector<int32_t> springRows;   // rows of DOFs on uplift springs (code 4)
  // Per uplift row: the places of its entries right of the diagonal (in
  // later columns), with their columns.
  std::vector<std::vector<std::pair<int32_t, int64_t>>> rightOf;
  // The active set sys.chol stands for, when it stands for one.
  bool factored = false;
  ActiveSet factorActive;
};

struct Engine {
  const AnalysisModel& m;
  StaticResults& res;
  std::vector<std::string>& errors;
  const std::size_t nn;
  std::vector<Mat12> memberK;   // member axes
  std::vector<Mat12> memberKg;  // global axes
  // The column's deformations (stretch, the ends' mean turn against the
  // chord, half their difference) from the corner translations, and the
  // stiffness of each.
  std::vector<std::array<std::array<double, 12>, 3>> wallG;
  std::vector<std::array<double, 3>> wallD;
  std::vector<double> upliftResist;  // per node: accumulated resisting force (option 1)
  // Members on distributed springs: their chains and spring rows.
  std::vector<int32_t> chainOf;  // per member, -1 none
  std::vector<SpringChain> chains;
  std::vector<std::vector<int32_t>> rowsOf;  // per chain: rows of m.springs
  std::vector<Vec6> springResultant;  // per member in the case at hand, member axes about node I
  std::vector<double> baseDiagonal;    // per DOF: the base stiffness matrix's diagonal
  // The base's directions without stiffness: every other active set has no
  // more stiffness than the base, so they lack it there too.
  std::vector<HeldDirection> baseHeld;
  std::unique_ptr<IterationLayout> layout;
  std::unique_ptr<System> rebuilt;  // an active set the layout does not fit
  int32_t updateLimit = UpdateLimit;
  int32_t memberThreads = 0;  // see StaticAnalysisOptions
  std::function<void(std::size_t)> caseDone;  // see StaticAnalysisOptions

  Engine(const AnalysisModel& model, StaticResults& r, std::vector<std::string>& e)
      : m(model), res(r), errors(e), nn(model.nodes.size()) {}

  // ---- element matrices ------------------------------------------------------
  void Elements();

  // Global (6·node + dof) vectors in node axes and back.
  void ToNodeAxes(std::size_t node, double* v6) const;
  void ToGlobal(std::size_t node, double* v6) const;

  // Adds a dense block over `nodes` (6 DOFs each, global axes) as upper triplets.
  // `asZeros` enters the block's entries as explicit zeros: the pattern of an
  // element out of action is kept, its stiffness not.
  void AddBlock(const std::vector<int32_t>& nodes, std::vector<double>& K,
                std::vector<Eigen::Triplet<double, int>>& trip, bool asZeros = false) const;

  bool Restrained(std::size_t g, const ActiveSet& act) const;
  double SpringOf(std::size_t g, const ActiveSet& act) const;

  // Assembles and factorizes the system of an active set; false (with the
  // mechanism named in `why`) when it cannot be factorized. A motion of
  // several nodes that nothing holds is held as a direction without
  // stiffness is (HoldTogether): one of turns only (a member turning about
  // its own axis with its nodes) always; one that moves nodes only when
  // `anyMotion` (an active set of the iterations, where braces went slack
  // or supports let go: the motion is theirs to take as soon as a load
  // moves along it). Otherwise it is a mechanism.
  bool Build(System& s, std::string& why, bool anyMotion = false);

  // The constrained stiffness matrix of an active set and its equations.
  void Assemble(System& s);
  // The same again with the held directions the system has.
  void Reassemble(System& s);

  // The motions of a system whose factorization failed at DOF `failed`:
  // each DOF where it fails is held in turn until it succeeds, and each
  // such DOF moved by 1 with the others held gives a motion the stiffness
  // does not resist. Added to s.held (made orthonormal) and true when they
  // may be held (see Build), else false with the mechanism named in `why`.
  bool HoldTogether(System& s, std::size_t failed, std::string& why, bool anyMotion);

  // The directions of a node's translations or of its rotations along which
  // no element gives the node stiffness of its own, though the sum of them
  // may give some (a member that takes no torsion, lying along no axis, or
  // met by a neighbour kinked by the last digits of a coordinate), added to
  // s.held; false when there are none. Judged element by element: a
  // direction is held when every element (member, truss, wall, support
  // spring, a direction held before) stiffens it by no more than
  // HeldDirectionShare of that element's own stiffness at the node, so that
  // the answer depends on the members, not on how stiff the rest of the
  // structure is nor on the offset's last digits.
  bool DirectionsWithoutStiffness(const SparseMatrix& Kg, System& s) const;

  // The triplets (upper, node axes, on masters) of every element of an
  // active set, element by element: `done(from)` is called after each with
  // the place in `trip` where its triplets start (it may empty `trip`).
  // Members, trusses (those out of action as zeros with `keepPattern`),
  // walls, support springs, then each held direction's stiffness along it.
  template <class Done>
  void ElementTriplets(const ActiveSet& act, bool keepPattern, const std::vector<HeldDirection>& held,
                       std::vector<Eigen::Triplet<double, int>>& trip, Done&& done) const;

  // The component of `v` (over all DOFs, node axes) along a held direction.
  static double Along(const HeldDirection& h, const double* v) {
    double dot = 0;
    for (const DofTerm& t : h.Terms()) dot += t.coef * v[t.dof];
    return dot;
  }

  // A truss's stiffness over the 12 DOFs of its nodes (global axes).
  static void TrussMatrix(const Truss& t, std::vector<double>& K);

  // The stiffness of an active set over all DOFs (upper triangle, node axes).
  // With `keepPattern` the trusses out of action and the released uplift
  // springs stand in it as explicit zeros, so that every active set gives the
  // same pattern and the same values as without.
  SparseMatrix GlobalStiffness(const ActiveSet& act, bool keepPattern, const std::vector<HeldDirection>& held);

  // The equations of an active set: per DOF its equation, -1 when restrained
  // (also for want of stiffness), -2 when dependent.
  void Classify(const SparseMatrix& Kg, System& s);

  // Kff and Kfr of a system from the stiffness over all DOFs. `row` gives
  // each DOF its row of Kff (-1 none): the equations, or more. A DOF with a
  // row that the active set restrains keeps it as a unit diagonal, coupled
  // to nothing (its solution is 0), so that the pattern stays.
  // With `withFf` false only Kfr is made.
  void Reduce(const SparseMatrix& Kg, System& s, const std::vector<int32_t>& row, bool withFf = true) const;

  // False with the mechanism named in `why` and its DOF in `failed`.
  bool Factor(System& s, std::string& why, std::size_t* failed = nullptr);

  // The system of an active set other than the base: on the iterations'
  // layout when it fits (the same equations, but for DOFs an uplift support
  // holds, and no mechanism), else assembled and factorized on its own.
  // Null (with the mechanism in `why`) when it cannot be factorized.
  // `updated` tells whether the factor was changed in place.
  System* IterationSystem(const ActiveSet& act, std::string& why, bool& updated);

  bool Held(const IterationLayout& L, int32_t row, const ActiveSet& act) const;

  // The layout's pattern, the values that do not change and what each
  // tension-only truss and uplift spring adds to them.
  void LayoutAssemble(IterationLayout& L);

  // The layout matrix of an active set, in place: false when the set does
  // not fit the layout (a DOF left without stiffness).
  bool LayoutValues(IterationLayout& L, const ActiveSet& act);

  // The size of a change of the active set on the layout (see UpdateLimit).
  int64_t ChangeSize(const IterationLayout& L, const ActiveSet& from, const ActiveSet& to) const;

  // Changes the layout's factor from the active set `from` to the one whose
  // matrix sys.Kff holds: supports newly held lose their row and column,
  // trusses and springs enter as rank-one updates and downdates (on the
  // rows not held meanwhile), then supports newly released get theirs back.
  // False when the factor does not stand (it must be factorized again).
  bool UpdateFactor(IterationLayout& L, const ActiveSet& from);

  System* OnLayout(const ActiveSet& act, bool& updated);

  // ---- one case ------------------------------------------------------------------
  struct CaseLoads {
    std::vector<double> nodal;  // 6·nn, global axes
    std::map<int32_t, MemberCaseLoad> members;
    std::vector<double> trussStrain;  // per truss
    std::vector<double> prescribed;   // 6·nn, node axes
  };

  // Whether member i passes a torque along itself to its nodes: it has
  // torsional stiffness and is not released about x at both ends, or
  // springs about its axis hold it along its length.
  bool TakesTorsion(std::size_t i) const {
    const FrameMember& f = m.members[i];
    if (chainOf[i] >= 0)
      for (int32_t r : rowsOf[At(chainOf[i])])
        if (m.springs[At(r)].k[3] > 0) return true;
    return f.GJ > 0 && !(f.endSpring[0] == 0 && f.endSpring[3] == 0);
  }

  // The torque of a moment piece on member i that cannot take it, moved to
  // the member's nodes (`nodal`, global axes) by the lever rule, as a point
  // load between two supports is shared: the piece keeps its other parts.
  void TorqueToNodes(std::size_t i, LoadPiece& p, std::vector<double>& nodal) const {
    const FrameMember& f = m.members[i];
    double atI = 0, atJ = 0;
    if (p.kind == LoadPiece::PointMoment) {
      atJ = p.v1[0] * p.x1 / f.L;
      atI = p.v1[0] - atJ;
    } else {
      // A linear intensity t on [x1, x2]: its sum, and its moment about
      // node I over L (Simpson's rule is exact for t·x).
      const double a = p.x1, b = p.x2, mid = (a + b) / 2;
      const double total = (p.v1[0] + p.v2[0]) / 2 * (b - a);
      atJ = (b - a) / 6 * (p.v1[0] * a + (p.v1[0] + p.v2[0]) * 2 * mid + p.v2[0] * b) / f.L;
      atI = total - atJ;
    }
    for (int k = 0; k < 3; ++k) {
      nodal[At(6 * f.nodeI + 3 + k)] += atI * f.axes[0][At(k)];
      nodal[At(6 * f.nodeJ + 3 + k)] += atJ * f.axes[0][At(k)];
    }
    p.v1[0] = p.v2[0] = 0;
  }

  CaseLoads Gather(const AnalysisCase& c) const;

  Vec12 MemberFixedEnd(std::size_t i, const MemberCaseLoad* load) const;

  // The F-CMQ rows of a member together: the clamped terms as given.
  static Vec12 CmqClamped(const MemberCaseLoad& load);

  // Solves one case on system s; fills displacements, forces and reactions.
  bool SolveCase(const CaseLoads& L, System& s, CaseResult& out);

  // Runs work(from, to) over [0, n) in pieces on a few threads (this one
  // among them): memberThreads, or as many as the machine has up to 4, and
  // one per 2000 items.
  template <class Work>
  void SharedOut(std::size_t n, const Work& work) const {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads =
        memberThreads > 0 ? std::min<std::size_t>(At(memberThreads), std::max<std::size_t>(n, 1))
                          : std::min<std::size_t>({std::size_t{cores}, 4, n / 2000 + 1});
    if (threads <= 1) {
      work(0, n);
      return;
    }
    std::vector<std::thread> helpers;
    const std::size_t piece = (n + threads - 1) / threads;
    for (std::size_t t = 1; t < threads; ++t)
      helpers.emplace_back([&work, t, piece, n] { work(std::min(n, t * piece), std::min(n, (t + 1) * piece)); });
    work(0, std::min(n, piece));
    for (std::thread& h : helpers) h.join();
  }

  // Middle values and the records at the stress points (from `records` in
  // out.records, which has their places).
  void MemberSections(std::size_t i, const Vec12& fl, const Vec12& dl, const MemberCaseLoad* load,
                      std::size_t records, CaseResult& out);

  // Σ applied loads + Σ reactions about the origin, per direction.
  // `held` the forces that held directions took (per node, global axes):
  // supports of the engine's own, counted with the reactions.
  void Equilibrium(const CaseLoads& L, CaseResult& out, const std::vector<std::pair<std::size_t, Values6>>& held) const;

  // ---- iterations of tension-only trusses and uplift supports ------------------
  std::vector<uint8_t> Key(const ActiveSet& a) const;

  // What the last solve contradicts, the largest first: a tension-only truss
  // in compression or one out of action that would stretch, a held support
  // pulled up by more than its resisting force, a released one pushed down.
  std::vector<Violation> Violations(const CaseLoads& L, const CaseResult& out, const ActiveSet& act,
                                    bool uplift) const;

  // The next active set: every violation changed, unless that gives a set
  // already solved in this case (the iteration would cycle); then fewer
  // changes per step from there on, the largest violations first, down to
  // single ones. False when every step leads back to a set already solved.
  bool Step(const ActiveSet& act, const std::vector<Violation>& v, const std::vector<std::vector<uint8_t>>& seen,
            std::size_t& budget, ActiveSet& next) const;

  // The note of a case that did not converge: the trusses and supports whose
  // state changed more than once, and those the last solve would change again.
  std::string NotConvergedNote(const std::vector<int32_t>& changes, const std::vector<Violation>& left) const;

  // The members whose torque loads went to their nodes, each named once.
  void TorqueNotes() {
    std::vector<uint8_t> told(m.members.size(), 0);
    for (const LoadDefinition& def : m.definitions)
      for (const MemberLoad& ml : def.member) {
        const std::size_t i = At(ml.member);
        if (told[i] || TakesTorsion(i)) continue;
        for (const LoadPiece& p : ml.pieces) {
          const bool moment = p.kind == LoadPiece::DistMoment || p.kind == LoadPiece::PointMoment;
          if (!moment || (p.v1[0] == 0 && p.v2[0] == 0)) continue;
          told[i] = 1;
          res.notes.push_back("部材 " + N(m.members[i].number) +
                              " はねじりを伝えないため、材軸まわりのモーメント荷重は両端の節点に荷重位置で"
                              "按分して（てこの規則）作用させました。部材のねじりモーメント Mx は 0 です。");
          break;
        }
      }
  }

  // ---- the run ---------------------------------------------------------------------
  bool Run();

  // Why a case with the resisting force (uplift option 2) cannot be
  // computed, empty when it can: a case before it that gives the force
  // (option 1, `resisting`: number and status, in order) did not settle or
  // was not computed, or none comes before it (`firstResisting` the first
  // that comes at all, 0 none), so that it would run without the force its
  // user asked for.
  static std::string ResistingSourceRefusal(const std::vector<std::pair<int32_t, int32_t>>& resisting,
                                            int32_t firstResisting);

  static bool Finite(const CaseResult& out);

  // The note of a case whose displacements are out of all proportion to
  // the model (see ProportionTranslation), naming the node and direction
  // that moved most beyond it; empty when every node stays within it.
  std::string OutOfProportion(const CaseResult& out) const;
  // The same for two nodes joined by an element, whose translations differ
  // by more than the distance between them (see ProportionChord): a part
  // of the model out of all proportion, however large the rest.
  std::string Stretched(const CaseResult& out) const;

  // Whether a direction `dir` (global) of a node's translations (`first`
  // 0) or turns (3) is held by geometry alone (AcrossShare), with the
  // trusses `trussOn` acting: every element meeting there (members, trusses,
  // walls, support springs) split into its own principal directions at the
  // node, each counted as stiffness of the direction's own when it lies
  // along it by more than the share and as geometry's otherwise. A support
  // or a constraint group that holds the node along it is its own.
  bool HeldByGeometry(std::size_t node, int first, const Vec3& dir, const std::vector<uint8_t>& trussOn) const;

  // The note of a case solved on `s` whose forces depend on the factor of
  // the members that ignore their axial deformation (AxialFactorShare),
  // naming the member whose force changes most with it; empty when none
  // does. The change per e-fold of the factor is one more solve on the
  // factor at hand: the displacements the members' own axial forces would
  // make as loads, taken back.
  std::string FactorMade(const System& s, const CaseResult& out) const;

  // A solution over all DOFs (node axes) made whole: nothing along the held
  // directions, the dependent DOFs from their masters.
  void HeldAndDependent(const System& s, std::vector<double>& u) const;

  void Zeroes(CaseResult& out) const;
};

}  // namespace zelk::engine::statics
