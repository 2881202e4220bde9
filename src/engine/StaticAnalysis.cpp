#include "engine/StaticAnalysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include <Eigen/Eigenvalues>

#include "engine/BeamElement.h"
#include "engine/SolveProgress.h"
#include "engine/SparseCholesky.h"
#include "engine/SpringMember.h"
#include "platform/LargePages.h"

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
std::string N(int64_t v) { return std::to_string(v); }

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Pivots below this fraction of their diagonal entry mean a mechanism.
constexpr double PivotRatio = 1e-10;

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
double TrussForceScale(const Truss& tr, const Values6& uI, const Values6& uJ, double strain) {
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
  void Elements() {
    memberK.resize(m.members.size());
    memberKg.resize(m.members.size());
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      BeamElement(m.members[i], nullptr, nullptr, m.cmqRigidZones, &memberK[i], nullptr);
      memberKg[i] = StiffnessToGlobal(m.members[i].axes, memberK[i]);
    }
    chainOf.assign(m.members.size(), -1);
    for (std::size_t r = 0; r < m.springs.size(); ++r) {
      const int32_t i = m.springs[r].member;
      if (chainOf[At(i)] < 0) {
        chainOf[At(i)] = static_cast<int32_t>(rowsOf.size());
        rowsOf.emplace_back();
      }
      rowsOf[At(chainOf[At(i)])].push_back(static_cast<int32_t>(r));
    }
    chains.resize(rowsOf.size());
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      if (chainOf[i] < 0) continue;
      SpringChain& c = chains[At(chainOf[i])];
      MemberSpringChainBuild(m, static_cast<int32_t>(i), c);
      memberK[i] = c.K;
      memberKg[i] = StiffnessToGlobal(m.members[i].axes, c.K);
    }
    wallG.resize(m.walls.size());
    wallD.resize(m.walls.size());
    for (std::size_t i = 0; i < m.walls.size(); ++i) {
      const Wall& w = m.walls[i];
      // An equivalent column: axial and in-plane bending with shear, taken
      // through its deformations. A wall much wider than high is orders of
      // magnitude stiffer in bending than in shear; its end forces formed
      // from the end motions (K·d) then lose the turn of the wall as a whole
      // only to the rounding of those large terms, which, for a wall carried
      // far, is more than its forces can stand: the corners would not be in
      // balance. Deformations are zero for every rigid motion, so the forces
      // balance whatever the motion and the stiffness.
      const double h = w.h;
      const double phi = w.GAs > 0 ? 12 * w.EI / (w.GAs * h * h) : 0;
      const double bending = w.EI > 0 ? w.EI : 0;
      wallD[i] = {w.EA / h, 12 * bending / (h * (1 + phi)), 4 * bending / h};
      // The column's end motions (u1 v1 θ1 u2 v2 θ2) from the corner translations.
      std::array<std::array<double, 12>, 6> T{};
      const Vec3& x = w.axes[0];
      const Vec3& y = w.axes[1];
      for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 2; ++c) {
          T[0][At(3 * c + k)] = x[At(k)] / 2;
          T[1][At(3 * c + k)] = y[At(k)] / 2;
          T[3][At(3 * (c + 2) + k)] = x[At(k)] / 2;
          T[4][At(3 * (c + 2) + k)] = y[At(k)] / 2;
        }
        // The turn in the wall's plane: corners 1 and 2 moving apart along
        // the centre line, over their distance across it (so that the wall
        // turned whole is not strained, and its moment reaches the corners
        // whole).
        T[2][At(k)] = x[At(k)] / w.across12;
        T[2][At(3 + k)] = -x[At(k)] / w.across12;
        T[5][At(6 + k)] = x[At(k)] / w.across34;
        T[5][At(9 + k)] = -x[At(k)] / w.across34;
      }
      // An edge that stands out of the wall's plane (a warped wall) moves
      // apart along the centre line also when the wall turns whole about its
      // y axis: that part, the edge's lean times the turn (read from the ends'
      // movement across the plane), is not the column's.
      const Vec3& z = w.axes[2];
      const auto& nodeAt = [&](int k) { return m.nodes[At(w.nodes[At(k)])].xyz; };
      double lean12 = 0, lean34 = 0;
      for (int k = 0; k < 3; ++k) {
        lean12 += (nodeAt(0)[At(k)] - nodeAt(1)[At(k)]) * z[At(k)];
        lean34 += (nodeAt(2)[At(k)] - nodeAt(3)[At(k)]) * z[At(k)];
      }
      for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 4; ++c) {
          // (d_B − d_A)·z / h, d_A and d_B the means of corners 1, 2 and 3, 4.
          const double turnAboutY = (c < 2 ? -z[At(k)] : z[At(k)]) / (2 * w.h);
          T[2][At(3 * c + k)] += lean12 * turnAboutY / w.across12;
          T[5][At(3 * c + k)] += lean34 * turnAboutY / w.across34;
        }
      // Stretch u2 − u1; the mean turn against the chord (θ1 + θ2)/2 −
      // (v2 − v1)/h; half the difference of the turns (θ1 − θ2)/2.
      auto& G = wallG[i];
      for (int k = 0; k < 12; ++k) {
        G[0][At(k)] = T[3][At(k)] - T[0][At(k)];
        G[1][At(k)] = (T[2][At(k)] + T[5][At(k)]) / 2 - (T[4][At(k)] - T[1][At(k)]) / h;
        G[2][At(k)] = (T[2][At(k)] - T[5][At(k)]) / 2;
      }
    }
  }

  // Global (6·node + dof) vectors in node axes and back.
  void ToNodeAxes(std::size_t node, double* v6) const {
    const Node& n = m.nodes[node];
    if (!n.inclined) return;
    for (int blk = 0; blk < 2; ++blk) {
      double out[3];
      for (int i = 0; i < 3; ++i)
        out[i] = n.axes[At(i)][0] * v6[3 * blk] + n.axes[At(i)][1] * v6[3 * blk + 1] + n.axes[At(i)][2] * v6[3 * blk + 2];
      std::memcpy(v6 + 3 * blk, out, sizeof out);
    }
  }
  void ToGlobal(std::size_t node, double* v6) const {
    const Node& n = m.nodes[node];
    if (!n.inclined) return;
    for (int blk = 0; blk < 2; ++blk) {
      double out[3];
      for (int k = 0; k < 3; ++k)
        out[k] = n.axes[0][At(k)] * v6[3 * blk] + n.axes[1][At(k)] * v6[3 * blk + 1] + n.axes[2][At(k)] * v6[3 * blk + 2];
      std::memcpy(v6 + 3 * blk, out, sizeof out);
    }
  }

  // Adds a dense block over `nodes` (6 DOFs each, global axes) as upper triplets.
  // `asZeros` enters the block's entries as explicit zeros: the pattern of an
  // element out of action is kept, its stiffness not.
  void AddBlock(const std::vector<int32_t>& nodes, std::vector<double>& K,
                std::vector<Eigen::Triplet<double, int>>& trip, bool asZeros = false) const {
    const int dim = static_cast<int>(6 * nodes.size());
    // Rotate the rows and columns of inclined nodes into their axes.
    for (std::size_t a = 0; a < nodes.size(); ++a) {
      const Node& n = m.nodes[At(nodes[a])];
      if (!n.inclined) continue;
      for (int c = 0; c < dim; ++c) {
        double col[6];
        for (int r = 0; r < 6; ++r) col[r] = K[At((6 * a + r) * dim + c)];
        ToNodeAxes(At(nodes[a]), col);
        for (int r = 0; r < 6; ++r) K[At((6 * a + r) * dim + c)] = col[r];
      }
      for (int r = 0; r < dim; ++r) {
        double row[6];
        for (int c = 0; c < 6; ++c) row[c] = K[At(r * dim + 6 * a + c)];
        ToNodeAxes(At(nodes[a]), row);
        for (int c = 0; c < 6; ++c) K[At(r * dim + 6 * a + c)] = row[c];
      }
    }
    static const std::vector<DofTerm> empty;
    for (int a = 0; a < dim; ++a) {
      const int ga = 6 * nodes[At(a / 6)] + a % 6;
      const auto& ta = m.dependent[At(ga)];
      for (int b = 0; b < dim; ++b) {
        const double stored = K[At(a * dim + b)];
        if (stored == 0) continue;
        const double v = asZeros ? 0.0 : stored;
        const int gb = 6 * nodes[At(b / 6)] + b % 6;
        const auto& tb = m.dependent[At(gb)];
        if (ta.empty() && tb.empty()) {
          if (ga <= gb) trip.emplace_back(ga, gb, v);
          continue;
        }
        const DofTerm selfA{ga, 1.0}, selfB{gb, 1.0};
        const DofTerm* pa = ta.empty() ? &selfA : ta.data();
        const std::size_t na = ta.empty() ? 1 : ta.size();
        const DofTerm* pb = tb.empty() ? &selfB : tb.data();
        const std::size_t nb = tb.empty() ? 1 : tb.size();
        for (std::size_t i = 0; i < na; ++i)
          for (std::size_t j = 0; j < nb; ++j)
            if (pa[i].dof <= pb[j].dof) trip.emplace_back(pa[i].dof, pb[j].dof, pa[i].coef * pb[j].coef * v);
      }
    }
  }

  bool Restrained(std::size_t g, const ActiveSet& act) const {
    const SupportKind k = m.nodes[g / 6].support[g % 6];
    if (k == SupportKind::Fixed) return true;
    if (k == SupportKind::UpliftFixed) return act.released[g / 6] == 0;
    return false;
  }
  double SpringOf(std::size_t g, const ActiveSet& act) const {
    const Node& n = m.nodes[g / 6];
    const SupportKind k = n.support[g % 6];
    if (k == SupportKind::Spring) return n.value[g % 6];
    if (k == SupportKind::UpliftSpring && act.released[g / 6] == 0) return n.value[g % 6];
    return 0;
  }

  // Assembles and factorizes the system of an active set; false (with the
  // mechanism named in `why`) when it cannot be factorized.
  bool Build(System& s, std::string& why) {
    Assemble(s);
    return Factor(s, why);
  }

  // The constrained stiffness matrix of an active set and its equations.
  void Assemble(System& s) {
    const auto t0 = Clock::now();
    s.held = baseHeld;
    SparseMatrix Kg = GlobalStiffness(s.active, false, s.held);
    Classify(Kg, s);
    if (DirectionsWithoutStiffness(Kg, s)) {
      Kg = GlobalStiffness(s.active, false, s.held);
      Classify(Kg, s);
    }
    Reduce(Kg, s, s.eqOf);
    res.assembleSeconds += Since(t0);
  }

  // The directions of a node's translations or of its rotations along which
  // the assembled stiffness holds it nowhere, though each of its axes has
  // stiffness (a member that takes no torsion, lying along no axis), added
  // to s.held; false when there are none. A direction counts as without
  // stiffness where the node's block, scaled to a unit diagonal, has an
  // eigenvalue below the ratio that makes a pivot a mechanism: such a
  // direction would be refused as one.
  bool DirectionsWithoutStiffness(const SparseMatrix& Kg, System& s) const {
    std::vector<std::array<double, 9>> blocks(2 * nn);
    std::vector<uint8_t> coupled(2 * nn, 0);
    for (int c = 0; c < Kg.outerSize(); ++c) {
      if (s.eqOf[At(c)] < 0) continue;
      for (SparseMatrix::InnerIterator it(Kg, c); it; ++it) {
        const int r = static_cast<int>(it.row());
        if (r / 6 != c / 6 || (r % 6) / 3 != (c % 6) / 3 || s.eqOf[At(r)] < 0) continue;
        const std::size_t b = 2 * At(c / 6) + At((c % 6) / 3);
        blocks[b][At(3 * (r % 3) + c % 3)] = blocks[b][At(3 * (c % 3) + r % 3)] = it.value();
        if (r != c) coupled[b] = 1;
      }
    }
    bool found = false;
    for (std::size_t b = 0; b < 2 * nn; ++b) {
      // A block without coupling is diagonal: every axis has stiffness.
      if (!coupled[b]) continue;
      const std::size_t node = b / 2;
      const int first = static_cast<int>(b % 2) * 3;
      // Scaled to a unit diagonal; a direction that is no equation (held
      // already) stands apart with its unit, so it is never found.
      bool equation[3];
      double scale[3];
      for (int a = 0; a < 3; ++a) {
        equation[a] = s.eqOf[6 * node + At(first + a)] >= 0;
        scale[a] = equation[a] ? std::sqrt(blocks[b][At(4 * a)]) : 1;
      }
      Eigen::Matrix3d S = Eigen::Matrix3d::Identity();
      double largest = 0;
      for (int i = 0; i < 3; ++i) {
        if (!equation[i]) continue;
        largest = std::max(largest, blocks[b][At(4 * i)]);
        for (int j = 0; j < 3; ++j)
          if (equation[j]) S(i, j) = blocks[b][At(3 * i + j)] / (scale[i] * scale[j]);
      }
      const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(S);
      for (int e = 0; e < 3; ++e) {
        if (eig.eigenvalues()[e] > PivotRatio) break;
        HeldDirection h;
        h.node = static_cast<int32_t>(node);
        h.first = first;
        h.k = largest;
        double length = 0;
        for (int a = 0; a < 3; ++a) {
          const double v = equation[a] ? eig.eigenvectors()(a, e) / scale[a] : 0;
          h.dir[At(a)] = v;
          length += v * v;
        }
        for (double& v : h.dir) v /= std::sqrt(length);
        s.held.push_back(h);
        found = true;
      }
    }
    return found;
  }

  // The component of a node block of `v` (node axes) along a held direction.
  static double Along(const HeldDirection& h, const double* v) {
    double dot = 0;
    for (int a = 0; a < 3; ++a) dot += h.dir[At(a)] * v[6 * h.node + h.first + a];
    return dot;
  }


  // A truss's stiffness over the 12 DOFs of its nodes (global axes).
  static void TrussMatrix(const Truss& t, std::vector<double>& K) {
    const double k = t.EA / t.L;
    K.assign(144, 0);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        const double v = k * t.dir[At(a)] * t.dir[At(b)];
        K[At(a * 12 + b)] = v;
        K[At((a + 6) * 12 + b + 6)] = v;
        K[At(a * 12 + b + 6)] = -v;
        K[At((a + 6) * 12 + b)] = -v;
      }
  }

  // The stiffness of an active set over all DOFs (upper triangle, node axes).
  // With `keepPattern` the trusses out of action and the released uplift
  // springs stand in it as explicit zeros, so that every active set gives the
  // same pattern and the same values as without.
  SparseMatrix GlobalStiffness(const ActiveSet& act, bool keepPattern, const std::vector<HeldDirection>& held) {
    const std::size_t nd = 6 * nn;
    std::vector<Eigen::Triplet<double, int>> trip;
    trip.reserve(m.members.size() * 78 + m.trusses.size() * 21 + nd);
    std::vector<double> K;
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      const FrameMember& f = m.members[i];
      K.assign(144, 0);
      for (int a = 0; a < 12; ++a)
        for (int b = 0; b < 12; ++b) K[At(a * 12 + b)] = memberKg[i][At(a)][At(b)];
      AddBlock({f.nodeI, f.nodeJ}, K, trip);
    }
    for (std::size_t i = 0; i < m.trusses.size(); ++i) {
      if (!act.trussOn[i] && !keepPattern) continue;
      const Truss& t = m.trusses[i];
      TrussMatrix(t, K);
      AddBlock({t.nodeI, t.nodeJ}, K, trip, !act.trussOn[i]);
    }
    for (std::size_t i = 0; i < m.walls.size(); ++i) {
      const Wall& w = m.walls[i];
      std::vector<double> K4(24 * 24, 0);
      const auto& G = wallG[i];
      const auto& D = wallD[i];
      // Gᵀ·D·G on the corner translations.
      for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
          double v = 0;
          for (int a = 0; a < 3; ++a) v += G[At(a)][At(r)] * D[At(a)] * G[At(a)][At(c)];
          K4[At((6 * (r / 3) + r % 3) * 24 + 6 * (c / 3) + c % 3)] = v;
        }
      AddBlock({w.nodes[0], w.nodes[1], w.nodes[2], w.nodes[3]}, K4, trip);
    }
    for (std::size_t g = 0; g < nd; ++g) {
      if (!m.dependent[g].empty()) continue;
      const double k = SpringOf(g, act);
      if (k != 0) {
        trip.emplace_back(static_cast<int>(g), static_cast<int>(g), k);
      } else if (keepPattern && m.nodes[g / 6].support[g % 6] == SupportKind::UpliftSpring &&
                 m.nodes[g / 6].value[g % 6] != 0) {
        trip.emplace_back(static_cast<int>(g), static_cast<int>(g), 0.0);
      }
    }
    // A held direction's stiffness along it alone.
    for (const HeldDirection& h : held)
      for (int a = 0; a < 3; ++a)
        for (int b = a; b < 3; ++b) {
          const double v = h.k * h.dir[At(a)] * h.dir[At(b)];
          if (v != 0) trip.emplace_back(6 * h.node + h.first + a, 6 * h.node + h.first + b, v);
        }
    SparseMatrix Kg(static_cast<int>(nd), static_cast<int>(nd));
    Kg.setFromTriplets(trip.begin(), trip.end());
    return Kg;
  }

  // The equations of an active set: per DOF its equation, -1 when restrained
  // (also for want of stiffness), -2 when dependent.
  void Classify(const SparseMatrix& Kg, System& s) {
    const std::size_t nd = 6 * nn;
    std::vector<double> diag(nd, 0);
    for (int c = 0; c < Kg.outerSize(); ++c)
      for (SparseMatrix::InnerIterator it(Kg, c); it; ++it)
        if (it.row() == c) diag[At(c)] = it.value();
    if (baseDiagonal.empty()) baseDiagonal = diag;
    s.eqOf.assign(nd, -1);
    s.autoRestrained.assign(nd, 0);
    s.n = 0;
    for (std::size_t g = 0; g < nd; ++g) {
      if (!m.dependent[g].empty()) {
        s.eqOf[g] = -2;
      } else if (Restrained(g, s.active)) {
        s.eqOf[g] = -1;
      } else if (diag[g] == 0) {
        s.eqOf[g] = -1;
        s.autoRestrained[g] = 1;
      } else {
        s.eqOf[g] = s.n++;
      }
    }
  }

  // Kff and Kfr of a system from the stiffness over all DOFs. `row` gives
  // each DOF its row of Kff (-1 none): the equations, or more. A DOF with a
  // row that the active set restrains keeps it as a unit diagonal, coupled
  // to nothing (its solution is 0), so that the pattern stays.
  // With `withFf` false only Kfr is made.
  void Reduce(const SparseMatrix& Kg, System& s, const std::vector<int32_t>& row, bool withFf = true) const {
    const std::size_t nd = 6 * nn;
    std::vector<Eigen::Triplet<double, int>> ff, fr;
    if (withFf) ff.reserve(At(Kg.nonZeros()));
    for (int c = 0; c < Kg.outerSize(); ++c)
      for (SparseMatrix::InnerIterator it(Kg, c); it; ++it) {
        const int r = static_cast<int>(it.row());
        const int er = s.eqOf[At(r)], ec = s.eqOf[At(c)];
        const int rr = row[At(r)], rc = row[At(c)];
        if (rr >= 0 && rc >= 0) {
          if (withFf) ff.emplace_back(rr, rc, er >= 0 && ec >= 0 ? it.value() : (r == c ? 1.0 : 0.0));
        } else if (er >= 0 && ec == -1 && !s.autoRestrained[At(c)]) {
          fr.emplace_back(rr, c, it.value());
        } else if (ec >= 0 && er == -1 && !s.autoRestrained[At(r)] && r != c) {
          fr.emplace_back(rc, r, it.value());
        }
      }
    if (withFf) {
      s.Kff.resize(s.n, s.n);
      s.Kff.setFromTriplets(ff.begin(), ff.end());
    }
    s.Kfr.resize(s.n, static_cast<int>(nd));
    s.Kfr.setFromTriplets(fr.begin(), fr.end());
  }

  bool Factor(System& s, std::string& why) {
    const std::size_t nd = 6 * nn;
    if (s.n == 0) {
      s.ok = true;
      return true;
    }
    const auto t1 = Clock::now();
    s.chol.Analyze(s.Kff);
    res.analyzeSeconds += Since(t1);
    ++res.orderings;
    const auto t2 = Clock::now();
    int32_t col = -1;
    const bool ok = s.chol.Factorize(s.Kff, PivotRatio, col);
    res.factorizeSeconds += Since(t2);
    ++res.factorizations;
    if (!ok) {
      std::size_t g = 0;
      for (std::size_t k = 0; k < nd; ++k)
        if (s.eqOf[k] == col) g = k;
      why = MechanismMessage(m, g);
      return false;
    }
    s.ok = true;
    return true;
  }

  // The system of an active set other than the base: on the iterations'
  // layout when it fits (the same equations, but for DOFs an uplift support
  // holds, and no mechanism), else assembled and factorized on its own.
  // Null (with the mechanism in `why`) when it cannot be factorized.
  // `updated` tells whether the factor was changed in place.
  System* IterationSystem(const ActiveSet& act, std::string& why, bool& updated) {
    if (System* s = OnLayout(act, updated)) return s;
    updated = false;
    rebuilt = std::make_unique<System>();
    rebuilt->active = act;
    if (!Build(*rebuilt, why)) {
      rebuilt.reset();
      return nullptr;
    }
    return rebuilt.get();
  }

  bool Held(const IterationLayout& L, int32_t row, const ActiveSet& act) const {
    return Restrained(At(L.dofOf[At(row)]), act);
  }

  // The layout's pattern, the values that do not change and what each
  // tension-only truss and uplift spring adds to them.
  void LayoutAssemble(IterationLayout& L) {
    const std::size_t nd = 6 * nn;
    System& s = L.sys;
    ActiveSet none;
    none.trussOn.assign(m.trusses.size(), 1);
    for (std::size_t t = 0; t < m.trusses.size(); ++t) none.trussOn[t] = m.trusses[t].tensionOnly ? 0 : 1;
    none.released.assign(nn, 1);
    none.upliftForce.assign(nn, 0);
    const SparseMatrix Kg = GlobalStiffness(none, true, baseHeld);
    std::vector<Eigen::Triplet<double, int>> trip;
    trip.reserve(At(Kg.nonZeros()));
    for (int c = 0; c < Kg.outerSize(); ++c)
      for (SparseMatrix::InnerIterator it(Kg, c); it; ++it) {
        const int rr = L.row[At(it.row())], rc = L.row[At(c)];
        if (rr >= 0 && rc >= 0) trip.emplace_back(rr, rc, it.value());
      }
    s.Kff.resize(L.n, L.n);
    s.Kff.setFromTriplets(trip.begin(), trip.end());
    s.Kff.makeCompressed();
    const int* outer = s.Kff.outerIndexPtr();
    const int* inner = s.Kff.innerIndexPtr();
    L.fixedValues.assign(s.Kff.valuePtr(), s.Kff.valuePtr() + s.Kff.nonZeros());
    auto place = [&](int r, int c) -> int64_t {
      const int* at = std::lower_bound(inner + outer[c], inner + outer[c + 1], r);
      return at != inner + outer[c + 1] && *at == r ? at - inner : -1;
    };
    L.dofOf.assign(At(L.n), 0);
    for (std::size_t g = 0; g < nd; ++g)
      if (L.row[g] >= 0) L.dofOf[At(L.row[g])] = static_cast<int32_t>(g);
    L.diagonalAt.assign(At(L.n), 0);
    for (int r = 0; r < L.n; ++r) L.diagonalAt[At(r)] = place(r, r);
    L.truss.assign(m.trusses.size(), {});
    std::vector<double> K;
    for (std::size_t t = 0; t < m.trusses.size(); ++t) {
      const Truss& tr = m.trusses[t];
      if (!tr.tensionOnly) continue;
      TrussTerms& terms = L.truss[t];
      trip.clear();
      TrussMatrix(tr, K);
      AddBlock({tr.nodeI, tr.nodeJ}, K, trip);
      for (const auto& e : trip) {
        const int rr = L.row[At(e.row())], rc = L.row[At(e.col())];
        if (rr >= 0 && rc >= 0) terms.values.emplace_back(place(rr, rc), e.value());
      }
      // K = (EA/L)·v·vᵀ with v = (−dir at I, dir at J), in node axes and on
      // the masters of dependent DOFs as AddBlock puts it.
      double v[12] = {};
      for (int k = 0; k < 3; ++k) {
        v[k] = -tr.dir[At(k)];
        v[6 + k] = tr.dir[At(k)];
      }
      ToNodeAxes(At(tr.nodeI), v);
      ToNodeAxes(At(tr.nodeJ), v + 6);
      std::map<int32_t, double> onRows;
      const double root = std::sqrt(tr.EA / tr.L);
      for (int a = 0; a < 12; ++a) {
        if (v[a] == 0) continue;
        const std::size_t g = At(6 * (a < 6 ? tr.nodeI : tr.nodeJ) + a % 6);
        const DofTerm self{static_cast<int32_t>(g), 1.0};
        const std::vector<DofTerm>& terms2 = m.dependent[g];
        for (const DofTerm& d : terms2.empty() ? std::vector<DofTerm>{self} : terms2)
          if (L.row[At(d.dof)] >= 0) onRows[L.row[At(d.dof)]] += root * d.coef * v[a];
      }
      terms.vector.assign(onRows.begin(), onRows.end());
    }
    L.upliftRows.clear();
    L.springRows.clear();
    for (int r = 0; r < L.n; ++r) {
      const std::size_t g = At(L.dofOf[At(r)]);
      const SupportKind k = m.nodes[g / 6].support[g % 6];
      if (k == SupportKind::UpliftFixed) L.upliftRows.push_back(r);
      if (k == SupportKind::UpliftSpring && m.nodes[g / 6].value[g % 6] != 0) L.springRows.push_back(r);
    }
    L.rightOf.assign(At(L.n), {});
    std::vector<uint8_t> isUplift(At(L.n), 0);
    for (int32_t r : L.upliftRows) isUplift[At(r)] = 1;
    for (int c = 0; c < L.n; ++c)
      for (int p = outer[c]; p < outer[c + 1]; ++p)
        if (inner[p] < c && isUplift[At(inner[p])]) L.rightOf[At(inner[p])].emplace_back(c, p);
    L.assembled = true;
  }

  // The layout matrix of an active set, in place: false when the set does
  // not fit the layout (a DOF left without stiffness).
  bool LayoutValues(IterationLayout& L, const ActiveSet& act) {
    System& s = L.sys;
    double* x = s.Kff.valuePtr();
    std::copy(L.fixedValues.begin(), L.fixedValues.end(), x);
    for (std::size_t t = 0; t < m.trusses.size(); ++t)
      if (act.trussOn[t])
        for (const auto& [at, v] : L.truss[t].values) x[at] += v;
    for (int32_t r : L.springRows) {
      const std::size_t g = At(L.dofOf[At(r)]);
      if (!act.released[g / 6]) x[L.diagonalAt[At(r)]] += m.nodes[g / 6].value[g % 6];
    }
    // The equations as Classify gives them.
    const std::size_t nd = 6 * nn;
    s.eqOf.assign(nd, -1);
    s.autoRestrained.assign(nd, 0);
    for (std::size_t g = 0; g < nd; ++g) {
      const int32_t r = L.row[g];
      if (!m.dependent[g].empty()) {
        s.eqOf[g] = -2;
      } else if (Restrained(g, act)) {
        s.eqOf[g] = -1;
      } else if (r < 0) {
        s.autoRestrained[g] = 1;
      } else if (x[L.diagonalAt[At(r)]] == 0) {
        return false;
      } else {
        s.eqOf[g] = r;
      }
    }
    // Held DOFs: a unit diagonal coupled to nothing.
    const int* outer = s.Kff.outerIndexPtr();
    const int* inner = s.Kff.innerIndexPtr();
    std::vector<uint8_t> held(At(L.n), 0);
    for (int32_t r : L.upliftRows) held[At(r)] = Held(L, r, act) ? 1 : 0;
    for (int c = 0; c < L.n; ++c)
      for (int p = outer[c]; p < outer[c + 1]; ++p)
        if (held[At(c)] || held[At(inner[p])]) x[p] = inner[p] == c ? 1.0 : 0.0;
    s.n = L.n;
    s.active = act;
    s.held = baseHeld;
    s.kfrStale = true;
    return true;
  }

  // The size of a change of the active set on the layout (see UpdateLimit).
  int64_t ChangeSize(const IterationLayout& L, const ActiveSet& from, const ActiveSet& to) const {
    int64_t n = 0;
    for (std::size_t t = 0; t < m.trusses.size(); ++t) n += from.trussOn[t] != to.trussOn[t] ? 1 : 0;
    for (int32_t r : L.upliftRows) n += Held(L, r, from) != Held(L, r, to) ? 2 : 0;
    for (int32_t r : L.springRows) {
      const std::size_t node = At(L.dofOf[At(r)]) / 6;
      n += from.released[node] != to.released[node] ? 1 : 0;
    }
    return n;
  }

  // Changes the layout's factor from the active set `from` to the one whose
  // matrix sys.Kff holds: supports newly held lose their row and column,
  // trusses and springs enter as rank-one updates and downdates (on the
  // rows not held meanwhile), then supports newly released get theirs back.
  // False when the factor does not stand (it must be factorized again).
  bool UpdateFactor(IterationLayout& L, const ActiveSet& from) {
    System& s = L.sys;
    const ActiveSet& to = s.active;
    std::vector<uint8_t> heldNow(At(L.n), 0), pending(At(L.n), 0);
    std::vector<int32_t> adds;
    for (int32_t r : L.upliftRows) {
      const bool was = Held(L, r, from), will = Held(L, r, to);
      heldNow[At(r)] = was || will;
      if (will && !was && !s.chol.RowDelete(r)) return false;
      if (was && !will) {
        adds.push_back(r);
        pending[At(r)] = 1;
      }
    }
    std::vector<Eigen::Triplet<double, int>> up, down;
    int upColumns = 0, downColumns = 0;
    for (std::size_t t = 0; t < m.trusses.size(); ++t) {
      if (from.trussOn[t] == to.trussOn[t]) continue;
      auto& trip = to.trussOn[t] ? up : down;
      int& column = to.trussOn[t] ? upColumns : downColumns;
      for (const auto& [r, v] : L.truss[t].vector)
        if (!heldNow[At(r)]) trip.emplace_back(r, column, v);
      ++column;
    }
    for (int32_t r : L.springRows) {
      const std::size_t g = At(L.dofOf[At(r)]);
      if (from.released[g / 6] == to.released[g / 6]) continue;
      const bool on = !to.released[g / 6];
      (on ? up : down).emplace_back(r, on ? upColumns++ : downColumns++, std::sqrt(m.nodes[g / 6].value[g % 6]));
    }
    // Stiffness added before any taken away, so that no step passes through
    // a matrix less stiff than the target.
    for (const bool add : {true, false}) {
      SparseMatrix C(L.n, add ? upColumns : downColumns);
      const auto& trip = add ? up : down;
      C.setFromTriplets(trip.begin(), trip.end());
      if (C.cols() > 0 && !s.chol.UpDown(add, C)) return false;
    }
    const int* outer = s.Kff.outerIndexPtr();
    const int* inner = s.Kff.innerIndexPtr();
    const double* x = s.Kff.valuePtr();
    for (int32_t r : adds) {
      pending[At(r)] = 0;
      Eigen::SparseVector<double> column(L.n);
      for (int p = outer[r]; p < outer[r + 1]; ++p)
        if (!pending[At(inner[p])]) column.coeffRef(inner[p]) = x[p];
      for (const auto& [c, p] : L.rightOf[At(r)])
        if (!pending[At(c)]) column.coeffRef(c) = x[p];
      if (!s.chol.RowAdd(r, column)) return false;
    }
    int32_t col = -1;
    return s.chol.PivotsHold(s.Kff, PivotRatio, col);
  }

  System* OnLayout(const ActiveSet& act, bool& updated) {
    updated = false;
    const std::size_t nd = 6 * nn;
    const auto t0 = Clock::now();
    if (!layout) {
      layout = std::make_unique<IterationLayout>();
      layout->row.assign(nd, -1);
      // The base's equations and the DOFs uplift supports hold in it.
      for (std::size_t g = 0; g < nd; ++g)
        if (m.dependent[g].empty() && m.nodes[g / 6].support[g % 6] != SupportKind::Fixed && baseDiagonal[g] != 0)
          layout->row[g] = layout->n++;
    }
    IterationLayout& L = *layout;
    System& s = L.sys;
    if (L.n == 0) return nullptr;
    if (!L.assembled) LayoutAssemble(L);
    const bool fits = LayoutValues(L, act);
    res.assembleSeconds += Since(t0);
    if (!fits) return nullptr;
    if (!L.analysed) {
      const auto t1 = Clock::now();
      s.chol.Analyze(s.Kff);
      res.analyzeSeconds += Since(t1);
      ++res.orderings;
      L.analysed = true;
    }
    if (L.factored && ChangeSize(L, L.factorActive, act) <= updateLimit) {
      const auto t1 = Clock::now();
      const bool ok = UpdateFactor(L, L.factorActive);
      res.updateSeconds += Since(t1);
      if (ok) {
        ++res.updates;
        L.factorActive = act;
        updated = true;
        s.ok = true;
        return &s;
      }
    }
    L.factored = false;
    const auto t2 = Clock::now();
    int32_t col = -1;
    const bool ok = s.chol.Factorize(s.Kff, PivotRatio, col);
    res.factorizeSeconds += Since(t2);
    ++res.factorizations;
    if (!ok) return nullptr;
    L.factored = true;
    L.factorActive = act;
    s.ok = true;
    return &s;
  }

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

  CaseLoads Gather(const AnalysisCase& c) const {
    CaseLoads L;
    L.nodal.assign(6 * nn, 0);
    L.trussStrain.assign(m.trusses.size(), 0);
    L.prescribed.assign(6 * nn, 0);
    for (const auto& [d, factor] : c.terms) {
      const LoadDefinition& def = m.definitions[At(d)];
      for (const NodalLoad& l : def.nodal)
        for (int k = 0; k < 6; ++k) L.nodal[At(6 * l.node + k)] += factor * l.value[At(k)];
      for (const MemberLoad& ml : def.member) {
        MemberCaseLoad& t = L.members[ml.member];
        const bool twists = TakesTorsion(At(ml.member));
        for (LoadPiece p : ml.pieces) {
          for (int k = 0; k < 3; ++k) {
            p.v1[At(k)] *= factor;
            p.v2[At(k)] *= factor;
          }
          const bool moment = p.kind == LoadPiece::DistMoment || p.kind == LoadPiece::PointMoment;
          if (moment && !twists && (p.v1[0] != 0 || p.v2[0] != 0)) TorqueToNodes(At(ml.member), p, L.nodal);
          t.pieces.push_back(p);
        }
        t.temperature.strain += factor * ml.temperature.strain;
        t.temperature.curvatureXY += factor * ml.temperature.curvatureXY;
        t.temperature.curvatureXZ += factor * ml.temperature.curvatureXZ;
      }
      for (CmqLoad cl : def.cmq) {
        for (double& v : cl.end) v *= factor;
        cl.Moy *= factor;
        cl.Moz *= factor;
        L.members[cl.member].cmq.push_back(cl);
      }
      for (const auto& [t, strain] : def.trussStrain) L.trussStrain[At(t)] += factor * strain;
      if (def.forcedDisplacement)
        for (std::size_t g = 0; g < 6 * nn; ++g)
          if (m.nodes[g / 6].support[g % 6] == SupportKind::Fixed) L.prescribed[g] += factor * m.nodes[g / 6].value[g % 6];
    }
    return L;
  }

  Vec12 MemberFixedEnd(std::size_t i, const MemberCaseLoad* load) const {
    if (load == nullptr) return Vec12{};
    Vec12 f0 = MemberLoadTerms(m, static_cast<int32_t>(i), chainOf[i] >= 0 ? &chains[At(chainOf[i])] : nullptr,
                               &load->pieces, &load->temperature);
    const Vec12 given = CmqClamped(*load);
    if (!load->cmq.empty()) {
      const Vec12 released = ClampedTermsReleased(m.members[i], given);
      for (int k = 0; k < 12; ++k) f0[At(k)] += released[At(k)];
    }
    return f0;
  }

  // The F-CMQ rows of a member together: the clamped terms as given.
  static Vec12 CmqClamped(const MemberCaseLoad& load) {
    Vec12 sum{};
    for (const CmqLoad& c : load.cmq)
      for (int k = 0; k < 12; ++k) sum[At(k)] += c.end[At(k)];
    return sum;
  }

  // Solves one case on system s; fills displacements, forces and reactions.
  bool SolveCase(const CaseLoads& L, System& s, CaseResult& out) {
    const std::size_t nd = 6 * nn;
    // Loads in node axes: nodal loads minus fixed-end forces.
    std::vector<double> P(nd, 0);
    for (std::size_t g = 0; g < nd; ++g) P[g] = L.nodal[g];
    std::vector<Vec12> f0(m.members.size());
    for (const auto& [i, load] : L.members) {
      f0[At(i)] = MemberFixedEnd(At(i), &load);
      const Vec12 g = ToGlobalAxes(m.members[At(i)].axes, f0[At(i)]);
      const FrameMember& f = m.members[At(i)];
      for (int k = 0; k < 6; ++k) {
        P[At(6 * f.nodeI + k)] -= g[At(k)];
        P[At(6 * f.nodeJ + k)] -= g[At(6 + k)];
      }
    }
    for (std::size_t t = 0; t < m.trusses.size(); ++t) {
      if (L.trussStrain[t] == 0 || !s.active.trussOn[t]) continue;
      const Truss& tr = m.trusses[t];
      const double N0 = tr.EA * L.trussStrain[t];  // compression of the held truss
      for (int k = 0; k < 3; ++k) {
        P[At(6 * tr.nodeI + k)] -= N0 * tr.dir[At(k)];
        P[At(6 * tr.nodeJ + k)] += N0 * tr.dir[At(k)];
      }
    }
    const std::vector<double>& Papplied = L.nodal;  // what the nodes carry as loads
    for (std::size_t n = 0; n < nn; ++n) ToNodeAxes(n, &P[6 * n]);
    for (std::size_t n = 0; n < nn; ++n)
      if (s.active.released[n]) P[6 * n + 2] -= s.active.upliftForce[n];
    // Loads on dependent DOFs act on their masters.
    std::vector<double> F = P;
    for (std::size_t g = 0; g < nd; ++g) {
      if (m.dependent[g].empty() || F[g] == 0) continue;
      for (const DofTerm& t : m.dependent[g]) F[At(t.dof)] += t.coef * F[g];
      F[g] = 0;
    }
    for (std::size_t g = 0; g < nd; ++g) {
      if (s.autoRestrained[g] && std::fabs(F[g]) > 1e-9) {
        out.status = CaseNotComputed;
        out.notes.push_back("剛性のない自由度に荷重があります（節点 " + N(m.nodes[g / 6].number) + " の " +
                            DofNames[g % 6] + "）。");
        return false;
      }
    }
    for (const HeldDirection& h : s.held) {
      double size = 0;
      for (int a = 0; a < 3; ++a) size += F[At(6 * h.node + h.first + a)] * F[At(6 * h.node + h.first + a)];
      // The loads across it come turned through the axes of members: only
      // a part beyond their round-off is a load along it.
      if (std::fabs(Along(h, F.data())) > 1e-9 * std::max(1.0, std::sqrt(size))) {
        out.status = CaseNotComputed;
        out.notes.push_back("剛性のない方向に荷重があります（" + HeldDirectionName(m, h) + "）。");
        return false;
      }
    }
    Eigen::VectorXd b = Eigen::VectorXd::Zero(s.n), ufix = Eigen::VectorXd::Zero(static_cast<int>(nd));
    for (std::size_t g = 0; g < nd; ++g) {
      if (s.eqOf[g] >= 0) b[s.eqOf[g]] = F[g];
      if (s.eqOf[g] == -1 && !s.autoRestrained[g]) ufix[static_cast<int>(g)] = L.prescribed[g];
    }
    const auto t0 = Clock::now();
    if (ufix.squaredNorm() > 0) {
      if (s.kfrStale) {
        // Only forced displacements need the coupling to the supports.
        Reduce(GlobalStiffness(s.active, false, s.held), s, layout->row, false);
        s.kfrStale = false;
      }
      b -= s.Kfr * ufix;
    }
    Eigen::VectorXd x = s.n > 0 ? s.chol.Solve(b) : Eigen::VectorXd();
    res.solveSeconds += Since(t0);
    ++out.solves;
    std::vector<double> u(nd, 0);
    for (std::size_t g = 0; g < nd; ++g) {
      if (s.eqOf[g] >= 0) u[g] = x[s.eqOf[g]];
      else if (s.eqOf[g] == -1) u[g] = ufix[static_cast<int>(g)];
    }
    // A held direction does not move: what the solve left along it is
    // round-off, and moves nothing else (nothing is stiff along it).
    for (const HeldDirection& h : s.held) {
      const double along = Along(h, u.data());
      for (int a = 0; a < 3; ++a) u[At(6 * h.node + h.first + a)] -= along * h.dir[At(a)];
    }
    for (std::size_t g = 0; g < nd; ++g)
      if (!m.dependent[g].empty()) {
        double v = 0;
        for (const DofTerm& t : m.dependent[g]) v += t.coef * u[At(t.dof)];
        u[g] = v;
      }
    std::vector<double> uNode = u;  // node axes
    for (std::size_t n = 0; n < nn; ++n) ToGlobal(n, &u[6 * n]);
    out.displacement.assign(nn, {});
    for (std::size_t n = 0; n < nn; ++n)
      for (int k = 0; k < 6; ++k) out.displacement[n][At(k)] = u[6 * n + At(k)];

    // Element end forces; Σ of the forces the nodes exert on the elements.
    std::vector<double> r(nd, 0);
    out.memberEnd.assign(m.members.size(), {});
    out.memberMiddle.assign(m.members.size(), {});
    out.recordCount.assign(m.members.size(), 0);
    out.records.clear();
    // One record per stress point and one at end J, in member order: each
    // member's records have their place before any is made.
    std::vector<std::size_t> recordAt(m.members.size() + 1, 0);
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      const FrameMember& f = m.members[i];
      recordAt[i + 1] = recordAt[i] + (f.stressPoints.empty() ? 0 : f.stressPoints.size() + 1);
    }
    // Tens of megabytes a case for the largest models, made anew for every
    // case: in large pages, each page is made once for 512 small ones.
    platform::LargePagesReserve(out.records, recordAt.back());
    out.records.resize(recordAt.back());
    out.springReaction.assign(m.springs.size(), {});
    springResultant.assign(m.members.size(), {});
    // Each member's forces depend on its own displacements only: the members
    // are shared out among threads (the largest models hold tens of
    // thousands, with records at their stress points), and what they give
    // the nodes is summed afterwards in member order, as one thread would.
    std::vector<Vec12> toNodes(m.members.size());
    const auto members = [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) {
        const FrameMember& f = m.members[i];
        Vec12 dg{};
        for (int k = 0; k < 6; ++k) {
          dg[At(k)] = u[At(6 * f.nodeI + k)];
          dg[At(6 + k)] = u[At(6 * f.nodeJ + k)];
        }
        const Vec12 dl = ToMemberAxes(f.axes, dg);
        Vec12 fl = f0[i];
        for (int a = 0; a < 12; ++a)
          for (int b2 = 0; b2 < 12; ++b2) fl[At(a)] += memberK[i][At(a)][At(b2)] * dl[At(b2)];
        for (int k = 0; k < 12; ++k) out.memberEnd[i][At(k)] = fl[At(k)];
        toNodes[i] = ToGlobalAxes(f.axes, fl);
        auto it = L.members.find(static_cast<int32_t>(i));
        MemberSections(i, fl, dl, it == L.members.end() ? nullptr : &it->second, recordAt[i], out);
      }
    };
    SharedOut(m.members.size(), members);
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      const FrameMember& f = m.members[i];
      for (int k = 0; k < 6; ++k) {
        r[At(6 * f.nodeI + k)] += toNodes[i][At(k)];
        r[At(6 * f.nodeJ + k)] += toNodes[i][At(6 + k)];
      }
    }
    out.trussN.assign(m.trusses.size(), 0);
    for (std::size_t t = 0; t < m.trusses.size(); ++t) {
      const Truss& tr = m.trusses[t];
      if (!s.active.trussOn[t]) continue;
      double e = 0;
      for (int k = 0; k < 3; ++k) e += (u[At(6 * tr.nodeJ + k)] - u[At(6 * tr.nodeI + k)]) * tr.dir[At(k)];
      const double tension = tr.EA * (e / tr.L - L.trussStrain[t]);
      out.trussN[t] = -tension;
      for (int k = 0; k < 3; ++k) {
        r[At(6 * tr.nodeI + k)] += -tension * tr.dir[At(k)];
        r[At(6 * tr.nodeJ + k)] += tension * tr.dir[At(k)];
      }
    }
    out.wallEnd.assign(m.walls.size(), {});
    out.wallMiddle.assign(m.walls.size(), {});
    for (std::size_t i = 0; i < m.walls.size(); ++i) {
      const Wall& w = m.walls[i];
      double c[12];
      for (int k = 0; k < 4; ++k)
        for (int d = 0; d < 3; ++d) c[3 * k + d] = u[At(6 * w.nodes[At(k)] + d)];
      double e3[3] = {};
      for (int a = 0; a < 3; ++a) {
        for (int k = 0; k < 12; ++k) e3[a] += wallG[i][At(a)][At(k)] * c[k];
        e3[a] *= wallD[i][At(a)];
      }
      // The column's end forces: N, the shear of the two end moments, and
      // the moments (mean and half difference).
      const double V = e3[1] / w.h;
      const double f6[6] = {-e3[0], V, e3[1] / 2 + e3[2] / 2, e3[0], -V, e3[1] / 2 - e3[2] / 2};
      auto& e = out.wallEnd[i];
      e = {f6[0], f6[1], 0, 0, 0, f6[2], f6[3], f6[4], 0, 0, 0, f6[5]};
      out.wallMiddle[i] = {0, 0, f6[2] - w.h / 2 * f6[1]};
      for (int k = 0; k < 12; ++k) {
        double v = 0;
        for (int a = 0; a < 3; ++a) v += wallG[i][At(a)][At(k)] * e3[a];
        r[At(6 * w.nodes[At(k / 3)] + k % 3)] += v;
      }
    }
    // Reactions: what the supports give so that each node is in equilibrium.
    for (std::size_t g = 0; g < nd; ++g) r[g] -= Papplied[g];
    for (std::size_t n = 0; n < nn; ++n) ToNodeAxes(n, &r[6 * n]);
    for (std::size_t g = 0; g < nd; ++g) {
      if (m.dependent[g].empty()) continue;
      for (const DofTerm& t : m.dependent[g]) r[At(t.dof)] += t.coef * r[g];
      r[g] = 0;
    }
    out.reaction.assign(nn, {});
    out.springForce.assign(nn, {});
    for (std::size_t n = 0; n < nn; ++n) {
      const Node& node = m.nodes[n];
      if (node.supportFlag == 0) continue;
      double R[6] = {}, S[6] = {};
      for (int k = 0; k < 6; ++k) {
        const std::size_t g = 6 * n + At(k);
        if (node.support[At(k)] == SupportKind::Free) continue;
        R[k] = r[g];
        const double ks = SpringOf(g, s.active);
        if (ks != 0) S[k] = -ks * uNode[g];
      }
      ToGlobal(n, R);
      ToGlobal(n, S);
      for (int k = 0; k < 6; ++k) {
        out.reaction[n][At(k)] = R[k];
        out.springForce[n][At(k)] = S[k];
      }
    }
    Equilibrium(L, out);
    return true;
  }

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
                      std::size_t records, CaseResult& out) {
    const FrameMember& f = m.members[i];
    // On distributed springs: the chain's own forces, and the spring reactions.
    const SpringChain* chain = chainOf[i] >= 0 ? &chains[At(chainOf[i])] : nullptr;
    SpringChainState state;
    if (chain != nullptr) {
      Eigen::VectorXd full;
      Vec12 unused{};
      SpringChainLoads(*chain, load ? &load->pieces : nullptr, load ? &load->temperature : nullptr, full, unused);
      state = SpringChainRecover(*chain, dl, load ? &load->pieces : nullptr, load ? &load->temperature : nullptr,
                                 full);
      for (int32_t r : rowsOf[At(chainOf[i])])
        for (int q = 0; q < 4; ++q)
          out.springReaction[At(r)][At(q)] = -m.springs[At(r)].k[At(q)] * state.integral[At(q)];
      springResultant[i] = state.resultant;
    }
    static const std::vector<LoadPiece> none;
    const std::vector<LoadPiece>& pieces = load ? load->pieces : none;
    Vec6 fI{};
    for (int k = 0; k < 6; ++k) fI[At(k)] = fl[At(k)];
    // The F-CMQ terms act between the ends through their simple-beam effect.
    if (load)
      for (const CmqLoad& c : load->cmq)
        for (int k = 0; k < 6; ++k) fI[At(k)] -= c.end[At(k)];
    // What the member's end releases and springs make of the F-CMQ terms
    // beyond the clamped ones: a balanced set of end forces, carried along
    // the member like those at end I. The chain's own section forces know
    // only its loads, so it is added to them; the end forces hold it already.
    Vec6 releasedI{};
    if (chain != nullptr && load && !load->cmq.empty()) {
      const Vec12 given = CmqClamped(*load);
      const Vec12 released = ClampedTermsReleased(f, given);
      for (int k = 0; k < 6; ++k) releasedI[At(k)] = released[At(k)] - given[At(k)];
    }
    auto at = [&](double x, bool includeAt) {
      Vec6 s{};
      if (chain != nullptr && SpringChainSection(*chain, state, x, includeAt, s)) {
        const Vec6 carried = SectionForces(releasedI, none, x, includeAt);
        for (int k = 0; k < 6; ++k) s[At(k)] += carried[At(k)];
      } else {
        s = SectionForces(fI, pieces, x, includeAt);
        // On a rigid zone of a member on springs: beyond the springs' part
        // every spring force lies between end I and x.
        if (chain != nullptr && x >= chain->s1) {
          const Vec6& R = state.resultant;
          for (int k = 0; k < 4; ++k) s[At(k)] += R[At(k)];
          s[4] += R[4] + x * R[2];
          s[5] += R[5] - x * R[1];
        }
      }
      if (load && f.L > 0) {
        const double xi = x / f.L;
        for (const CmqLoad& c : load->cmq) {
          s[0] += c.end[0];
          s[3] += c.end[3];
          for (int k : {1, 2, 4, 5}) s[At(k)] += (1 - xi) * c.end[At(k)] - xi * c.end[At(6 + k)];
          s[4] += 4 * c.Moy * xi * (1 - xi);
          s[5] -= 4 * c.Moz * xi * (1 - xi);
        }
      }
      return s;
    };
    const Vec6 mid = at(f.L / 2, true);
    out.memberMiddle[i] = {mid[3], mid[4], mid[5]};
    if (f.stressPoints.empty()) return;
    double prev = 0;
    std::vector<double> pos = f.stressPoints;
    pos.push_back(f.L);
    for (std::size_t k = 0; k < pos.size(); ++k) {
      IntermediateRecord rec;
      rec.member = f.number;
      rec.position = pos[k];
      const Vec6 a = at(prev, true);
      Vec6 b{};
      if (k + 1 == pos.size()) {
        for (int q = 0; q < 6; ++q) b[At(q)] = fl[At(6 + q)];
      } else {
        const Vec6 sb = at(pos[k], false);
        for (int q = 0; q < 6; ++q) b[At(q)] = -sb[At(q)];
      }
      const Vec6 c = at((prev + pos[k]) / 2, true);
      for (int q = 0; q < 6; ++q) {
        rec.values[At(q)] = a[At(q)];
        rec.values[At(6 + q)] = b[At(q)];
      }
      rec.values[12] = c[3];
      rec.values[13] = c[4];
      rec.values[14] = c[5];
      out.records[records + k] = rec;
      prev = pos[k];
    }
    out.recordCount[i] = static_cast<int32_t>(pos.size());
  }

  // Σ applied loads + Σ reactions about the origin, per direction.
  void Equilibrium(const CaseLoads& L, CaseResult& out) const {
    double sum[6] = {}, mag = 0;
    auto add = [&](const Vec3& at, const Vec3& F, const Vec3& M) {
      const double mom[3] = {at[1] * F[2] - at[2] * F[1] + M[0], at[2] * F[0] - at[0] * F[2] + M[1],
                             at[0] * F[1] - at[1] * F[0] + M[2]};
      for (int k = 0; k < 3; ++k) {
        sum[k] += F[At(k)];
        sum[3 + k] += mom[k];
        mag += std::fabs(F[At(k)]) + std::fabs(mom[k]);
      }
    };
    for (std::size_t n = 0; n < nn; ++n) {
      const Vec3& p = m.nodes[n].xyz;
      add(p, {L.nodal[6 * n], L.nodal[6 * n + 1], L.nodal[6 * n + 2]},
          {L.nodal[6 * n + 3], L.nodal[6 * n + 4], L.nodal[6 * n + 5]});
      const auto& R = out.reaction[n];
      add(p, {R[0], R[1], R[2]}, {R[3], R[4], R[5]});
    }
    for (const auto& [i, load] : L.members) {
      const FrameMember& f = m.members[At(i)];
      const Vec3& pi = m.nodes[At(f.nodeI)].xyz;
      const Vec3& pj = m.nodes[At(f.nodeJ)].xyz;
      // Resultant of the pieces about node I (member axes): about x = L first,
      // then moved by (L e_x) × F.
      const Vec6 acc = SectionForces(Vec6{}, load.pieces, f.L, true);
      const Vec6 all{acc[0], acc[1], acc[2], acc[3], acc[4] - f.L * acc[2], acc[5] + f.L * acc[1]};
      Vec12 loc{};
      for (int k = 0; k < 6; ++k) loc[At(k)] = all[At(k)];
      for (const CmqLoad& c : load.cmq)
        for (int k = 0; k < 12; ++k) loc[At(k)] -= c.end[At(k)];
      const Vec12 g = ToGlobalAxes(f.axes, loc);
      add(pi, {g[0], g[1], g[2]}, {g[3], g[4], g[5]});
      add(pj, {g[6], g[7], g[8]}, {g[9], g[10], g[11]});
    }
    for (std::size_t i = 0; i < m.members.size(); ++i) {
      if (chainOf[i] < 0) continue;
      const FrameMember& f = m.members[i];
      Vec12 loc{};
      for (int k = 0; k < 6; ++k) loc[At(k)] = springResultant[i][At(k)];
      const Vec12 g = ToGlobalAxes(f.axes, loc);
      add(m.nodes[At(f.nodeI)].xyz, {g[0], g[1], g[2]}, {g[3], g[4], g[5]});
    }
    bool ok = true;
    for (int k = 0; k < 6; ++k) {
      out.residual[At(k)] = sum[k];
      // Written so that a residual that is not a number fails the test.
      if (!(std::fabs(sum[k]) <= 1e-8 * (mag + 1))) ok = false;
    }
    out.equilibriumOk = ok;
  }

  // ---- iterations of tension-only trusses and uplift supports ------------------
  std::vector<uint8_t> Key(const ActiveSet& a) const {
    std::vector<uint8_t> k = a.trussOn;
    k.insert(k.end(), a.released.begin(), a.released.end());
    return k;
  }

  // What the last solve contradicts, the largest first: a tension-only truss
  // in compression or one out of action that would stretch, a held support
  // pulled up by more than its resisting force, a released one pushed down.
  std::vector<Violation> Violations(const CaseLoads& L, const CaseResult& out, const ActiveSet& act,
                                    bool uplift) const {
    const int32_t nt = static_cast<int32_t>(m.trusses.size());
    double scale = 0;
    for (double n : out.trussN) scale = std::max(scale, std::fabs(n));
    for (const Values6& r : out.reaction)
      for (int k = 0; k < 3; ++k) scale = std::max(scale, std::fabs(r[At(k)]));
    const double tolerance = StateTolerance * scale;
    std::vector<Violation> v;
    for (int32_t t = 0; t < nt; ++t) {
      const Truss& tr = m.trusses[At(t)];
      if (!tr.tensionOnly) continue;
      const Values6& uI = out.displacement[At(tr.nodeI)];
      const Values6& uJ = out.displacement[At(tr.nodeJ)];
      const double own = StateTolerance * TrussForceScale(tr, uI, uJ, L.trussStrain[At(t)]);
      if (act.trussOn[At(t)]) {
        if (out.trussN[At(t)] > own) v.push_back({out.trussN[At(t)], t});
      } else {
        double e = 0;
        for (int k = 0; k < 3; ++k) e += (uJ[At(k)] - uI[At(k)]) * tr.dir[At(k)];
        const double pull = tr.EA / tr.L * (e - L.trussStrain[At(t)] * tr.L);
        if (pull > own) v.push_back({pull, t});
      }
    }
    if (uplift) {
      for (std::size_t n = 0; n < nn; ++n) {
        const SupportKind k = m.nodes[n].support[2];
        if (k != SupportKind::UpliftFixed && k != SupportKind::UpliftSpring) continue;
        const int32_t index = nt + static_cast<int32_t>(n);
        if (!act.released[n]) {
          double R[6];
          for (int q = 0; q < 6; ++q) R[q] = out.reaction[n][At(q)];
          ToNodeAxes(n, R);
          const double pull = -act.upliftForce[n] - R[2];
          if (pull > std::max(tolerance, 1e-12 * (1 + std::fabs(act.upliftForce[n])))) v.push_back({pull, index});
        } else {
          double d[6];
          for (int q = 0; q < 6; ++q) d[q] = out.displacement[n][At(q)];
          ToNodeAxes(n, d);
          const double push = -d[2] * baseDiagonal[6 * n + 2];
          if (d[2] < 0 && push >= tolerance) v.push_back({push, index});
        }
      }
    }
    std::stable_sort(v.begin(), v.end(), [](const Violation& a, const Violation& b) { return a.size > b.size; });
    return v;
  }

  // The next active set: every violation changed, unless that gives a set
  // already solved in this case (the iteration would cycle); then fewer
  // changes per step from there on, the largest violations first, down to
  // single ones. False when every step leads back to a set already solved.
  bool Step(const ActiveSet& act, const std::vector<Violation>& v, const std::vector<std::vector<uint8_t>>& seen,
            std::size_t& budget, ActiveSet& next) const {
    const std::size_t nt = m.trusses.size();
    auto apply = [&](std::size_t from, std::size_t to) {
      next = act;
      for (std::size_t k = from; k < to; ++k) {
        const std::size_t i = At(v[k].index);
        if (i < nt) next.trussOn[i] ^= 1;
        else next.released[i - nt] ^= 1;
      }
      return std::find(seen.begin(), seen.end(), Key(next)) == seen.end();
    };
    for (std::size_t k = std::min(budget, v.size());;) {
      if (apply(0, k)) return true;
      if (k == 1) break;
      k = std::max<std::size_t>(1, k / 2);
      budget = k;
    }
    for (std::size_t k = 1; k < v.size(); ++k)
      if (apply(k, k + 1)) return true;
    return false;
  }

  // The note of a case that did not converge: the trusses and supports whose
  // state changed more than once, and those the last solve would change again.
  std::string NotConvergedNote(const std::vector<int32_t>& changes, const std::vector<Violation>& left) const {
    const std::size_t nt = m.trusses.size();
    std::vector<uint8_t> named(changes.size(), 0);
    for (std::size_t i = 0; i < changes.size(); ++i) named[i] = changes[i] > 1 ? 1 : 0;
    for (const Violation& v : left) named[At(v.index)] = 1;
    auto list = [&](std::size_t from, std::size_t to, const char* unit, auto number) {
      std::string text;
      int shown = 0, more = 0;
      for (std::size_t i = from; i < to; ++i) {
        if (!named[i]) continue;
        if (shown == 20) {
          ++more;
          continue;
        }
        text += (shown++ ? ", " : "") + N(number(i - from));
      }
      if (more > 0) text += " ほか " + N(more) + unit;
      return text;
    };
    const std::string trusses = list(0, nt, " 本", [&](std::size_t t) { return m.trusses[t].number; });
    const std::string supports = list(nt, nt + nn, " 点", [&](std::size_t n) { return m.nodes[n].number; });
    std::string note = "引張材と浮上りの反復が収束しませんでした。";
    if (!trusses.empty()) note += "状態が変わり続けた引張材: " + trusses + "。";
    if (!supports.empty()) note += "状態が変わり続けた浮上り支点の節点: " + supports + "。";
    return note;
  }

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
  bool Run() {
    Elements();
    ActiveSet base;
    base.trussOn.assign(m.trusses.size(), 1);
    base.released.assign(nn, 0);
    base.upliftForce.assign(nn, 0);
    auto baseSys = std::make_unique<System>();
    baseSys->active = base;
    std::string why;
    SolveProgress(ProgressFactorizing);
    if (!Build(*baseSys, why)) {
      errors.push_back(why);
      return false;
    }
    res.equations = baseSys->n;
    res.upperNonZeros = baseSys->Kff.nonZeros();
    res.factorNonZeros = baseSys->chol.FactorNonZeros();
    baseSys->Kff.makeCompressed();
    res.digest = StiffnessDigestOf(baseSys->Kff);
    res.equation.assign(nn, {});
    for (std::size_t g = 0; g < 6 * nn; ++g) {
      const int32_t e = baseSys->eqOf[g];
      res.equation[g / 6][g % 6] = e >= 0 ? e + 1 : (e == -2 ? -1 : 0);
      if (baseSys->autoRestrained[g])
        res.notes.push_back("節点 " + N(m.nodes[g / 6].number) + " の " + DofNames[g % 6] +
                            " は剛性がないため拘束しました。");
    }
    baseHeld = baseSys->held;
    for (const HeldDirection& h : baseHeld) res.notes.push_back(HeldDirectionName(m, h) + "は剛性がないため拘束しました。");
    TorqueNotes();
    upliftResist.assign(nn, 0);
    bool anyTensionOnly = false;
    for (const Truss& t : m.trusses) anyTensionOnly = anyTensionOnly || t.tensionOnly;
    System* other = nullptr;
    // Each case starts from the active set its predecessor ended with: cases
    // in a row differ little, and most of their iterations are saved.
    ActiveSet carried = base;
    // The uplift supports start as the last case with the same uplift
    // analysis left them (else as the last with either): a case without
    // uplift analysis holds them all and one with the other analysis
    // releases others, and starting from either, a row of supports that
    // lifts is found again one support a solve.
    std::map<int32_t, std::vector<uint8_t>> releasedBy;
    std::vector<uint8_t> releasedLast;
    // A case done stays where it is while later ones are added: another
    // thread may be writing it out meanwhile.
    res.cases.reserve(m.cases.size());
    for (const AnalysisCase& c : m.cases) {
      CaseResult out;
      out.number = c.number;
      const int ordinal = static_cast<int>(res.cases.size()) + 1;
      const CaseLoads L = Gather(c);
      const bool uplift = c.upliftOption == 2 || c.upliftOption == 3;
      ActiveSet start = base;
      start.trussOn = carried.trussOn;
      if (uplift) {
        if (auto same = releasedBy.find(c.upliftOption); same != releasedBy.end()) start.released = same->second;
        else if (!releasedLast.empty()) start.released = releasedLast;
        for (std::size_t n = 0; n < nn; ++n)
          start.upliftForce[n] = c.upliftOption == 2 ? std::max(0.0, upliftResist[n]) : 0;
      }
      const bool iterate = anyTensionOnly || uplift;
      ActiveSet act = start;
      // Iterates from `act`; `act` is then the set the next case starts from.
      const auto iterations = [&](CaseResult& out) {
        out.status = CaseNotConverged;
        ActiveSet solved = act;
        std::vector<std::vector<uint8_t>> seen;  // the sets solved in this case
        std::vector<int32_t> changes(m.trusses.size() + nn, 0);
        std::vector<Violation> left;
        std::size_t budget = m.trusses.size() + nn;
        for (int32_t it = 0; it < std::max(1, m.iterationLimit); ++it) {
          SolveProgress(ProgressOfCase(ordinal, static_cast<int>(m.cases.size()), it + 1));
          System* s = baseSys.get();
          if (!act.SameStiffness(base)) {
            if (other == nullptr || !other->active.SameStiffness(act)) {
              bool updated = false;
              other = IterationSystem(act, why, updated);
              if (other == nullptr) {
                out.notes.push_back(why);
                out.status = CaseNotComputed;
                break;
              }
              ++(updated ? out.updates : out.factorizations);
            }
            other->active.upliftForce = act.upliftForce;
            s = other;
          }
          if (!SolveCase(L, *s, out)) break;
          solved = act;
          if (!iterate) {
            out.status = CaseConverged;
            break;
          }
          seen.push_back(Key(act));
          left = Violations(L, out, act, uplift);
          if (left.empty()) {
            out.status = CaseConverged;
            break;
          }
          ActiveSet next;
          if (!Step(act, left, seen, budget, next)) break;
          for (std::size_t k = 0; k < m.trusses.size(); ++k) changes[k] += next.trussOn[k] != act.trussOn[k] ? 1 : 0;
          for (std::size_t n = 0; n < nn; ++n)
            changes[m.trusses.size() + n] += next.released[n] != act.released[n] ? 1 : 0;
          act = next;
        }
        if (out.status == CaseNotConverged && iterate) out.notes.push_back(NotConvergedNote(changes, left));
        out.trussActive = solved.trussOn;
        out.released = solved.released;
      };
      iterations(out);
      // A set carried over that leaves a mechanism (or a load without
      // stiffness) says nothing of the case itself: it runs again as the
      // first case does, from every truss acting and every support held.
      if (out.status == CaseNotComputed && !start.SameStiffness(base)) {
        out = CaseResult{};
        out.number = c.number;
        act = base;
        act.upliftForce = start.upliftForce;
        iterations(out);
      }
      if (out.status != CaseNotComputed) {
        carried = act;
        if (uplift) releasedBy[c.upliftOption] = releasedLast = act.released;
      }
      // Released trusses carry nothing: their force stays 0.
      if (c.upliftOption == 1) {
        for (std::size_t n = 0; n < nn; ++n) {
          const SupportKind k = m.nodes[n].support[2];
          if (k != SupportKind::UpliftFixed && k != SupportKind::UpliftSpring) continue;
          if (out.reaction.size() != nn) continue;
          double R[6];
          for (int q = 0; q < 6; ++q) R[q] = out.reaction[n][At(q)];
          ToNodeAxes(n, R);
          upliftResist[n] += R[2];
        }
      }
      if (out.status == CaseNotComputed) Zeroes(out);
      if (!Finite(out))
        errors.push_back("解析ケース " + N(c.number) +
                         " の結果が数値の範囲を超えました（荷重、剛性、座標の値を確認して下さい）。");
      res.cases.push_back(std::move(out));
      if (caseDone) caseDone(res.cases.size() - 1);
    }
    // Results that are not numbers are never written as results.
    return errors.empty();
  }

  static bool Finite(const CaseResult& out) {
    bool ok = true;
    const auto all = [&ok](const auto& rows) {
      for (const auto& row : rows)
        for (double v : row) ok = ok && std::isfinite(v);
    };
    all(out.displacement);
    all(out.reaction);
    all(out.springForce);
    all(out.memberEnd);
    all(out.memberMiddle);
    all(out.wallEnd);
    all(out.wallMiddle);
    all(out.springReaction);
    for (const IntermediateRecord& r : out.records)
      for (double v : r.values) ok = ok && std::isfinite(v);
    for (double v : out.trussN) ok = ok && std::isfinite(v);
    for (double v : out.residual) ok = ok && std::isfinite(v);
    return ok;
  }

  void Zeroes(CaseResult& out) const {
    out.displacement.assign(nn, {});
    out.reaction.assign(nn, {});
    out.springForce.assign(nn, {});
    out.memberEnd.assign(m.members.size(), {});
    out.memberMiddle.assign(m.members.size(), {});
    out.recordCount.assign(m.members.size(), 0);
    out.records.clear();
    out.trussN.assign(m.trusses.size(), 0);
    out.wallEnd.assign(m.walls.size(), {});
    out.wallMiddle.assign(m.walls.size(), {});
    out.springReaction.assign(m.springs.size(), {});
  }
};

}  // namespace

uint64_t StiffnessDigest(int32_t n, const int32_t* outer, const int32_t* inner, const double* values,
                         int64_t nnz) {
  uint64_t h = 14695981039346656037ull;
  auto bytes = [&](const void* p, std::size_t len) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < len; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  };
  if (n > 0) bytes(outer, sizeof(int32_t) * (At(n) + 1));
  bytes(inner, sizeof(int32_t) * At(nnz));
  bytes(values, sizeof(double) * At(nnz));
  return h;
}

void LinearStiffnessAssemble(const AnalysisModel& model, SparseMatrix& upper, std::vector<int32_t>* equationOf,
                             std::vector<HeldDirection>* held) {
  StaticResults results;
  std::vector<std::string> errors;
  Engine e(model, results, errors);
  e.Elements();
  System s;
  s.active.trussOn.assign(model.trusses.size(), 1);
  s.active.released.assign(model.nodes.size(), 0);
  s.active.upliftForce.assign(model.nodes.size(), 0);
  e.Assemble(s);
  upper = std::move(s.Kff);
  upper.makeCompressed();
  if (equationOf != nullptr) *equationOf = std::move(s.eqOf);
  if (held != nullptr) *held = std::move(s.held);
}

std::string HeldDirectionName(const AnalysisModel& model, const HeldDirection& h) {
  const Node& n = model.nodes[At(h.node)];
  Vec3 g{};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 3; ++i) g[At(k)] += n.axes[At(i)][At(k)] * h.dir[At(i)];
  std::size_t big = 0;
  for (std::size_t k = 1; k < 3; ++k)
    if (std::fabs(g[k]) > std::fabs(g[big])) big = k;
  if (g[big] < 0)
    for (double& v : g) v = -v;
  std::string text = "節点 " + N(n.number) + (h.first == 0 ? " の変位（方向 " : " の回転（方向 ");
  for (std::size_t k = 0; k < 3; ++k) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", g[k]);
    std::string c = buf;
    if (c == "-0.0000") c = "0.0000";
    text += (k ? ", " : "") + c;
  }
  return text + "）";
}

uint64_t StiffnessDigestOf(const SparseMatrix& upper) {
  return StiffnessDigest(static_cast<int32_t>(upper.cols()), upper.outerIndexPtr(), upper.innerIndexPtr(),
                         upper.valuePtr(), upper.nonZeros());
}

void CaseResultsLetGo(CaseResult& c) {
  const auto drop = [](auto& v) { std::remove_reference_t<decltype(v)>().swap(v); };
  drop(c.trussActive);
  drop(c.released);
  drop(c.displacement);
  drop(c.reaction);
  drop(c.springForce);
  drop(c.memberEnd);
  drop(c.memberMiddle);
  drop(c.recordCount);
  drop(c.records);
  drop(c.trussN);
  drop(c.wallEnd);
  drop(c.wallMiddle);
  drop(c.springReaction);
}

CaseResult CaseSummary(const CaseResult& c) {
  CaseResult part;
  part.number = c.number;
  part.status = c.status;
  part.solves = c.solves;
  part.factorizations = c.factorizations;
  part.updates = c.updates;
  part.residual = c.residual;
  part.equilibriumOk = c.equilibriumOk;
  part.notes = c.notes;
  return part;
}

bool StaticAnalysisRun(const AnalysisModel& model, StaticResults& results, std::vector<std::string>& errors,
                       const StaticAnalysisOptions& options) {
  results = StaticResults{};
  errors.clear();
  Engine e(model, results, errors);
  if (options.updateLimit >= 0) e.updateLimit = options.updateLimit;
  e.memberThreads = options.memberThreads;
  e.caseDone = options.caseDone;
  return e.Run();
}

}  // namespace zelk::engine
