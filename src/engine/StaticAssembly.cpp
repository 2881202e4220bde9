// The element matrices and the assembly of the stiffness of an active set.
#include "engine/StaticEngine.h"

namespace zelk::engine::statics {

void Engine::Elements() {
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

void Engine::ToNodeAxes(std::size_t node, double* v6) const {
  const Node& n = m.nodes[node];
  if (!n.inclined) return;
  for (int blk = 0; blk < 2; ++blk) {
    double out[3];
    for (int i = 0; i < 3; ++i)
      out[i] = n.axes[At(i)][0] * v6[3 * blk] + n.axes[At(i)][1] * v6[3 * blk + 1] + n.axes[At(i)][2] * v6[3 * blk + 2];
    std::memcpy(v6 + 3 * blk, out, sizeof out);
  }
}

void Engine::ToGlobal(std::size_t node, double* v6) const {
  const Node& n = m.nodes[node];
  if (!n.inclined) return;
  for (int blk = 0; blk < 2; ++blk) {
    double out[3];
    for (int k = 0; k < 3; ++k)
      out[k] = n.axes[0][At(k)] * v6[3 * blk] + n.axes[1][At(k)] * v6[3 * blk + 1] + n.axes[2][At(k)] * v6[3 * blk + 2];
    std::memcpy(v6 + 3 * blk, out, sizeof out);
  }
}

void Engine::AddBlock(const std::vector<int32_t>& nodes, std::vector<double>& K,
              std::vector<Eigen::Triplet<double, int>>& trip, bool asZeros) const {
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

bool Engine::Restrained(std::size_t g, const ActiveSet& act) const {
  const SupportKind k = m.nodes[g / 6].support[g % 6];
  if (k == SupportKind::Fixed) return true;
  if (k == SupportKind::UpliftFixed) return act.released[g / 6] == 0;
  return false;
}

double Engine::SpringOf(std::size_t g, const ActiveSet& act) const {
  const Node& n = m.nodes[g / 6];
  const SupportKind k = n.support[g % 6];
  if (k == SupportKind::Spring) return n.value[g % 6];
  if (k == SupportKind::UpliftSpring && act.released[g / 6] == 0) return n.value[g % 6];
  return 0;
}

bool Engine::Build(System& s, std::string& why, bool anyMotion) {
  Assemble(s);
  for (;;) {
    std::size_t failed = 0;
    if (Factor(s, why, &failed)) return true;
    if (!HoldTogether(s, failed, why, anyMotion)) return false;
    Reassemble(s);
  }
}

void Engine::Assemble(System& s) {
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

void Engine::Reassemble(System& s) {
  const auto t0 = Clock::now();
  const SparseMatrix Kg = GlobalStiffness(s.active, false, s.held);
  Classify(Kg, s);
  Reduce(Kg, s, s.eqOf);
  res.assembleSeconds += Since(t0);
}

bool Engine::HoldTogether(System& s, std::size_t failed, std::string& why, bool anyMotion) {
  const std::size_t nd = 6 * nn;
  // A model with more motions than this is not one the user meant to be
  // held: it stays refused as a mechanism.
  constexpr std::size_t kMotionLimit = 200;
  System t;
  t.active = s.active;
  t.held = s.held;
  t.probe.assign(nd, 0);
  std::vector<std::size_t> probes{failed};
  t.probe[failed] = 1;
  SparseMatrix Kg;
  for (;;) {
    Kg = GlobalStiffness(t.active, false, t.held);
    Classify(Kg, t);
    Reduce(Kg, t, t.eqOf);
    std::size_t next = 0;
    std::string ignored;
    if (Factor(t, ignored, &next)) break;
    if (probes.size() >= kMotionLimit || t.probe[next]) return false;
    t.probe[next] = 1;
    probes.push_back(next);
  }
  // The model's size: a turn of r moves a node at most r·size.
  Vec3 low{}, high{};
  for (std::size_t n = 0; n < nn; ++n)
    for (std::size_t k = 0; k < 3; ++k) {
      low[k] = n == 0 ? m.nodes[n].xyz[k] : std::min(low[k], m.nodes[n].xyz[k]);
      high[k] = n == 0 ? m.nodes[n].xyz[k] : std::max(high[k], m.nodes[n].xyz[k]);
    }
  double size = 0;
  for (std::size_t k = 0; k < 3; ++k) size += (high[k] - low[k]) * (high[k] - low[k]);
  size = std::max(std::sqrt(size), 1e-300);
  std::vector<std::vector<double>> motions;
  for (const std::size_t p : probes) {
    std::vector<double> v(nd, 0);
    if (t.n > 0) {
      const Eigen::VectorXd b = -Eigen::VectorXd(t.Kfr.col(static_cast<int>(p)));
      const Eigen::VectorXd x = t.chol.Solve(b);
      for (std::size_t g = 0; g < nd; ++g)
        if (t.eqOf[g] >= 0) v[g] = x[t.eqOf[g]];
    }
    v[p] = 1;
    // Every node's translation and turn, dependent DOFs through their
    // masters: a motion that moves no node is turns alone.
    double moves = 0, turns = 0;
    std::size_t at = 0;
    int along = 0;
    for (std::size_t n = 0; n < nn; ++n)
      for (int first : {0, 3}) {
        double part = 0;
        double each[3];
        for (int a = 0; a < 3; ++a) {
          const std::size_t g = 6 * n + At(first + a);
          double value = v[g];
          if (!m.dependent[g].empty()) {
            value = 0;
            for (const DofTerm& d : m.dependent[g]) value += d.coef * v[At(d.dof)];
          }
          each[a] = value;
          part += value * value;
        }
        part = std::sqrt(part);
        if (first == 3) {
          turns = std::max(turns, part);
        } else if (part > moves) {
          moves = part;
          at = n;
          for (int a = 0; a < 3; ++a)
            if (std::fabs(each[a]) > std::fabs(each[along])) along = a;
        }
      }
    if (!(moves <= 1e-6 * turns * size) && !anyMotion) {
      why = MechanismMessage(m, 6 * at + At(along));
      return false;
    }
    motions.push_back(std::move(v));
  }
  // Orthonormal, so that each is held and taken out of a solution on its own.
  bool added = false;
  for (std::size_t i = 0; i < motions.size(); ++i) {
    std::vector<double>& v = motions[i];
    for (std::size_t j = 0; j < i; ++j) {
      const std::vector<double>& w = motions[j];
      if (w.empty()) continue;
      double dot = 0;
      for (std::size_t g = 0; g < nd; ++g) dot += v[g] * w[g];
      for (std::size_t g = 0; g < nd; ++g) v[g] -= dot * w[g];
    }
    double length = 0, top = 0;
    for (double c : v) {
      length += c * c;
      top = std::max(top, std::fabs(c));
    }
    length = std::sqrt(length);
    if (!(length > 1e-8)) {
      v.clear();
      continue;
    }
    HeldDirection h;
    double largest = 0, k = 0;
    for (std::size_t g = 0; g < nd; ++g) {
      v[g] /= length;
      if (std::fabs(v[g]) <= 1e-12 * top / length) v[g] = 0;
      if (v[g] == 0) continue;
      h.together.push_back({static_cast<int32_t>(g), v[g]});
      k = std::max(k, Kg.coeff(static_cast<int>(g), static_cast<int>(g)));
    }
    for (std::size_t n = 0; n < nn; ++n)
      for (int first : {0, 3}) {
        double part = 0;
        for (int a = 0; a < 3; ++a) part += v[6 * n + At(first + a)] * v[6 * n + At(first + a)];
        if (part <= largest) continue;
        largest = part;
        h.node = static_cast<int32_t>(n);
        h.first = first;
        for (int a = 0; a < 3; ++a) h.dir[At(a)] = v[6 * n + At(first + a)] / std::sqrt(part);
      }
    h.k = k > 0 ? k : 1;
    s.held.push_back(std::move(h));
    added = true;
  }
  return added;
}

void Engine::TrussMatrix(const Truss& t, std::vector<double>& K) {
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

template <class Done>
void Engine::ElementTriplets(const ActiveSet& act, bool keepPattern, const std::vector<HeldDirection>& held,
                             std::vector<Eigen::Triplet<double, int>>& trip, Done&& done) const {
  const std::size_t nd = 6 * nn;
  std::vector<double> K;
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    K.assign(144, 0);
    for (int a = 0; a < 12; ++a)
      for (int b = 0; b < 12; ++b) K[At(a * 12 + b)] = memberKg[i][At(a)][At(b)];
    const std::size_t from = trip.size();
    AddBlock({f.nodeI, f.nodeJ}, K, trip);
    done(from);
  }
  for (std::size_t i = 0; i < m.trusses.size(); ++i) {
    if (!act.trussOn[i] && !keepPattern) continue;
    const Truss& t = m.trusses[i];
    TrussMatrix(t, K);
    const std::size_t from = trip.size();
    AddBlock({t.nodeI, t.nodeJ}, K, trip, !act.trussOn[i]);
    done(from);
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
    const std::size_t from = trip.size();
    AddBlock({w.nodes[0], w.nodes[1], w.nodes[2], w.nodes[3]}, K4, trip);
    done(from);
  }
  for (std::size_t g = 0; g < nd; ++g) {
    if (!m.dependent[g].empty()) continue;
    const double k = SpringOf(g, act);
    const std::size_t from = trip.size();
    if (k != 0) {
      trip.emplace_back(static_cast<int>(g), static_cast<int>(g), k);
    } else if (keepPattern && m.nodes[g / 6].support[g % 6] == SupportKind::UpliftSpring &&
               m.nodes[g / 6].value[g % 6] != 0) {
      trip.emplace_back(static_cast<int>(g), static_cast<int>(g), 0.0);
    }
    if (trip.size() > from) done(from);
  }
  // A held direction's stiffness along it alone.
  for (const HeldDirection& h : held) {
    const std::size_t from = trip.size();
    const std::vector<DofTerm> terms = h.Terms();
    for (const DofTerm& a : terms)
      for (const DofTerm& b : terms) {
        const double v = h.k * a.coef * b.coef;
        if (v != 0 && a.dof <= b.dof) trip.emplace_back(a.dof, b.dof, v);
      }
    done(from);
  }
}

SparseMatrix Engine::GlobalStiffness(const ActiveSet& act, bool keepPattern, const std::vector<HeldDirection>& held) {
  const std::size_t nd = 6 * nn;
  std::vector<Eigen::Triplet<double, int>> trip;
  trip.reserve(m.members.size() * 78 + m.trusses.size() * 21 + nd);
  ElementTriplets(act, keepPattern, held, trip, [](std::size_t) {});
  SparseMatrix Kg(static_cast<int>(nd), static_cast<int>(nd));
  Kg.setFromTriplets(trip.begin(), trip.end());
  return Kg;
}

namespace {

// The 3×3 blocks of a node's translations (block 2·node) and of its
// rotations (2·node + 1), over the DOFs that are equations.
using Block3 = std::array<double, 9>;

// Adds an upper triplet to its node block, both halves.
inline void BlockAdd(Block3& b, int r, int c, double v) {
  b[At(3 * (r % 3) + c % 3)] += v;
  if (r != c) b[At(3 * (c % 3) + r % 3)] += v;
}

}  // namespace

bool Engine::DirectionsWithoutStiffness(const SparseMatrix& Kg, System& s) const {
  // A node block over all its DOFs, restrained ones too: an element's
  // stiffness at the node is what it gives the node, whatever holds it.
  const auto inBlock = [](int r, int c) { return r / 6 == c / 6 && (r % 6) / 3 == (c % 6) / 3; };
  std::vector<Block3> blocks(2 * nn, Block3{});
  for (int c = 0; c < Kg.outerSize(); ++c)
    for (SparseMatrix::InnerIterator it(Kg, c); it; ++it) {
      const int r = static_cast<int>(it.row());
      if (inBlock(r, c)) BlockAdd(blocks[2 * At(c / 6) + At((c % 6) / 3)], r, c, it.value());
    }
  // Every element's block is positive semidefinite, so a direction that
  // every element stiffens by at most the share of its own trace has at most
  // that share of the sum's trace: only such directions need the elements.
  struct Candidate {
    std::size_t block = 0;
    Vec3 dir{};
    double largest = 0;
    double share = 0;  // the most any element gives it, of its own trace
  };
  std::vector<Candidate> candidates;
  std::vector<int32_t> candidateOf(2 * nn, -1);
  for (std::size_t b = 0; b < 2 * nn; ++b) {
    const std::size_t node = b / 2;
    const int first = static_cast<int>(b % 2) * 3;
    bool equation[3];
    double trace = 0, largest = 0;
    int equations = 0;
    for (int a = 0; a < 3; ++a) {
      equation[a] = s.eqOf[6 * node + At(first + a)] >= 0;
      equations += equation[a] ? 1 : 0;
      trace += blocks[b][At(4 * a)];
      largest = std::max(largest, blocks[b][At(4 * a)]);
    }
    if (equations == 0 || trace <= 0) continue;
    // The directions among the equations; a DOF that is no equation stands
    // apart, stiff, so that no direction found leans on it.
    Eigen::Matrix3d B = Eigen::Matrix3d::Identity() * trace;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (equation[i] && equation[j]) B(i, j) = blocks[b][At(3 * i + j)];
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(B);
    for (int e = 0; e < 3; ++e) {
      if (eig.eigenvalues()[e] > HeldDirectionShare * trace) break;
      Candidate c;
      c.block = b;
      c.largest = largest;
      double length = 0;
      for (int a = 0; a < 3; ++a) {
        c.dir[At(a)] = equation[a] ? eig.eigenvectors()(a, e) : 0;
        length += c.dir[At(a)] * c.dir[At(a)];
      }
      if (length == 0) continue;
      for (double& v : c.dir) v /= std::sqrt(length);
      if (candidateOf[b] < 0) candidateOf[b] = static_cast<int32_t>(candidates.size());
      candidates.push_back(c);
    }
  }
  if (candidates.empty()) return false;

  // Each element's share of each candidate direction.
  std::vector<Eigen::Triplet<double, int>> trip;
  std::map<std::size_t, Block3> own;
  ElementTriplets(s.active, false, s.held, trip, [&](std::size_t from) {
    own.clear();
    for (std::size_t t = from; t < trip.size(); ++t) {
      const int r = trip[t].row(), c = trip[t].col();
      if (!inBlock(r, c)) continue;
      const std::size_t b = 2 * At(c / 6) + At((c % 6) / 3);
      if (candidateOf[b] < 0) continue;
      auto [at, added] = own.try_emplace(b, Block3{});
      BlockAdd(at->second, r, c, trip[t].value());
    }
    trip.clear();
    for (const auto& [b, E] : own) {
      const double trace = E[0] + E[4] + E[8];
      if (trace <= 0) continue;
      for (std::size_t k = At(candidateOf[b]); k < candidates.size() && candidates[k].block == b; ++k) {
        Candidate& c = candidates[k];
        double along = 0;
        for (int i = 0; i < 3; ++i)
          for (int j = 0; j < 3; ++j) along += c.dir[At(i)] * E[At(3 * i + j)] * c.dir[At(j)];
        c.share = std::max(c.share, along / trace);
      }
    }
  });

  bool found = false;
  for (const Candidate& c : candidates) {
    if (c.share > HeldDirectionShare) continue;
    HeldDirection h;
    h.node = static_cast<int32_t>(c.block / 2);
    h.first = static_cast<int>(c.block % 2) * 3;
    h.k = c.largest;
    h.dir = c.dir;
    s.held.push_back(h);
    found = true;
  }
  return found;
}

}  // namespace zelk::engine::statics

namespace zelk::engine {

void LinearStiffnessAssemble(const AnalysisModel& model, SparseMatrix& upper, std::vector<int32_t>* equationOf,
                             std::vector<HeldDirection>* held) {
  StaticResults results;
  std::vector<std::string> errors;
  statics::Engine e(model, results, errors);
  e.Elements();
  statics::System s;
  s.active.trussOn.assign(model.trusses.size(), 1);
  s.active.released.assign(model.nodes.size(), 0);
  s.active.upliftForce.assign(model.nodes.size(), 0);
  // Factorized too, so that the motions of several nodes that nothing
  // holds are held here as in the static analysis; a mechanism is left for
  // the caller's own factorization to name.
  std::string why;
  e.Build(s, why);
  upper = std::move(s.Kff);
  upper.makeCompressed();
  if (equationOf != nullptr) *equationOf = std::move(s.eqOf);
  if (held != nullptr) *held = std::move(s.held);
}

}  // namespace zelk::engine

namespace zelk::engine {

bool HeldByGeometry(const AnalysisModel& model, std::size_t node, int first, const Vec3& dir) {
  StaticResults results;
  std::vector<std::string> errors;
  statics::Engine e(model, results, errors);
  e.Elements();
  return e.HeldByGeometry(node, first, dir, std::vector<uint8_t>(model.trusses.size(), 1));
}

}  // namespace zelk::engine
