#include "engine/EigenAnalysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

#include <Eigen/Dense>
#include <Spectra/MatOp/SparseSymMatProd.h>
#include <Spectra/SymGEigsSolver.h>

#include "engine/ListColumns.h"
#include "engine/OptionFiles.h"
#include "engine/ResultWorkFiles.h"
#include "engine/SolveRun.h"
#include "engine/SparseCholesky.h"
#include "engine/StaticAnalysis.h"
#include "model/HeldEdits.h"
#include "model/NodeRenumber.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
std::string N(int64_t v) { return std::to_string(v); }
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }
constexpr double kPi = 3.14159265358979323846;
using Mat6 = Eigen::Matrix<double, 6, 6>;
using Vec6 = Eigen::Matrix<double, 6, 1>;

// A mode whose stiffness is below this share of what its nodes would give it
// moved each in its stiffest direction (see StiffnessShare) may be held by
// the geometry of the model to its last digits, not by its members: a
// crossing lifted out of its braces' plane by 1E-4 of their length, a joint
// kinked by as much. It refuses the run when the node and direction that
// move most in it are held by geometry (HeldByGeometry), as a static case
// that moves such a direction is refused. Directions below the held share
// (HeldDirectionShare, 1E-10) of one node are held before. The share alone
// does not tell such a mode from a soft one of the members' own: a beam
// divided into n pieces of slenderness λ has about 49/(λ n)² (a pipe
// chimney of 30 m in 90 pieces, 1E-9), a frame beside an arm a thousand
// times as stiff as itself that share of the arm's.
constexpr double kModeStiffnessShare = 1e-8;

// Problems up to this many equations are solved densely.
constexpr int32_t kDenseLimit = 600;

const char* const kModelNames[3] = {"1層3自由度 (δx, δy, θz)", "1層1自由度（任意方向）", "任意モデル"};

// One term of a node's global displacement over the equations.
struct Term {
  int32_t eq = 0;
  double coef = 0;
};

// The Cholesky factor of K for the generalized solver, through the engine's
// sparse factorization.
class StiffnessFactorOp {
 public:
  using Scalar = double;
  explicit StiffnessFactorOp(const SparseCholesky& c, Eigen::Index n) : chol_(c), n_(n) {}
  Eigen::Index rows() const { return n_; }
  Spectra::CompInfo info() const { return Spectra::CompInfo::Successful; }
  void lower_triangular_solve(const double* x, double* y) const { chol_.LowerSolve(x, y); }
  void upper_triangular_solve(const double* x, double* y) const { chol_.UpperSolve(x, y); }

 private:
  const SparseCholesky& chol_;
  Eigen::Index n_;
};

struct Solver {
  const AnalysisModel& m;
  const EigenConditions& c;
  EigenResults& r;
  std::vector<std::string>& errors;
  std::size_t nn = 0;
  SparseMatrix K;
  std::vector<int32_t> eqOf;
  std::vector<HeldDirection> held;  // directions held for want of stiffness
  std::vector<std::array<std::vector<Term>, 6>> G;  // per node, per global DOF
  std::vector<Mat6> Mn;                              // per node, global
  SparseMatrix M;                                     // upper triangle over the equations

  Solver(const AnalysisModel& model, const EigenConditions& conditions, EigenResults& results,
         std::vector<std::string>& e)
      : m(model), c(conditions), r(results), errors(e) {}

  // Node displacement (global axes) per equation vector.
  void MapsBuild() {
    G.assign(nn, {});
    for (std::size_t n = 0; n < nn; ++n) {
      std::array<std::vector<Term>, 6> local;  // node axes
      for (int k = 0; k < 6; ++k) {
        const std::size_t g = 6 * n + At(k);
        const int32_t e = eqOf[g];
        if (e >= 0) {
          local[At(k)].push_back({e, 1.0});
        } else if (e == -2) {
          for (const DofTerm& t : m.dependent[g]) {
            const int32_t em = eqOf[At(t.dof)];
            if (em >= 0) local[At(k)].push_back({em, t.coef});
          }
        }
      }
      const Node& node = m.nodes[n];
      if (!node.inclined) {
        G[n] = std::move(local);
        continue;
      }
      // Global component k = Σ_i axes[i][k] · (node-axis component i).
      for (int blk = 0; blk < 2; ++blk)
        for (int k = 0; k < 3; ++k)
          for (int i = 0; i < 3; ++i) {
            const double a = node.axes[At(i)][At(k)];
            if (a == 0) continue;
            for (const Term& t : local[At(3 * blk + i)]) G[n][At(3 * blk + k)].push_back({t.eq, a * t.coef});
          }
    }
  }

  bool NodeIndex(int32_t number, std::size_t& index) const {
    for (std::size_t i = 0; i < nn; ++i)
      if (m.nodes[i].number == number) {
        index = i;
        return true;
      }
    return false;
  }

  // The node mass blocks of the mass points (global axes).
  bool MassesBuild() {
    Mn.assign(nn, Mat6::Zero());
    const double th = c.angle * kPi / 180;
    const Eigen::Vector2d xp(std::cos(th), std::sin(th)), yp(-std::sin(th), std::cos(th));
    bool offsetsIgnored = false, offsetsOfModel1 = false;
    for (std::size_t p = 0; p < c.points.size(); ++p) {
      const MassPoint& q = c.points[p];
      std::size_t n = 0;
      if (!NodeIndex(q.node, n)) {
        errors.push_back("節点 " + N(q.node) + " が存在しません（質点 " + N(static_cast<int64_t>(p + 1)) + "）。");
        continue;
      }
      const double mass = q.W / r.g, inertia = q.Iw / r.g;
      Mat6& B = Mn[n];
      auto planar = [&] {
        // Translation of the mass point = (ux − θz·dy, uy + θz·dx).
        Eigen::Matrix<double, 2, 3> T;
        T << 1, 0, -q.dy, 0, 1, q.dx;
        const Eigen::Matrix3d b = mass * T.transpose() * T;
        const int idx[3] = {0, 1, 5};
        for (int a = 0; a < 3; ++a)
          for (int e = 0; e < 3; ++e) B(idx[a], idx[e]) += b(a, e);
        B(5, 5) += inertia;
      };
      if (c.model == 0) {
        planar();
      } else if (c.model == 1) {
        // A mass that moves along one direction only does not turn: where
        // it sits beside its node does not count.
        if (q.dx != 0 || q.dy != 0) offsetsOfModel1 = true;
        B.block<2, 2>(0, 0) += mass * xp * xp.transpose();
      } else {
        const auto& f = q.flag;
        if (f[0] && f[1] && f[5]) {
          planar();
        } else {
          if (q.dx != 0 || q.dy != 0) offsetsIgnored = true;
          if (f[0]) B.block<2, 2>(0, 0) += mass * xp * xp.transpose();
          if (f[1]) B.block<2, 2>(0, 0) += mass * yp * yp.transpose();
          if (f[5]) B(5, 5) += inertia;
        }
        if (f[2]) B(2, 2) += mass;
        if (f[3]) B(3, 3) += inertia;
        if (f[4]) B(4, 4) += inertia;
      }
    }
    if (offsetsIgnored)
      r.notes.push_back("δx, δy, θz のすべてを指定していない質点の偏心（X, Y）は無視しました。");
    if (offsetsOfModel1)
      r.notes.push_back("振動モデル 1（1層1自由度）では質点の偏心（X, Y）は無視しました。");
    // Masses on held DOFs do not move: they leave the problem (and the totals).
    for (std::size_t n = 0; n < nn; ++n) {
      Mat6& B = Mn[n];
      if (B.isZero(0)) continue;
      const Node& node = m.nodes[n];
      Mat6 R = Mat6::Zero();  // node axes from global
      for (int blk = 0; blk < 2; ++blk)
        for (int i = 0; i < 3; ++i)
          for (int k = 0; k < 3; ++k) R(3 * blk + i, 3 * blk + k) = node.axes[At(i)][At(k)];
      Mat6 Bl = R * B * R.transpose();
      bool dropped = false;
      for (int k = 0; k < 6; ++k) {
        if (eqOf[6 * n + At(k)] != -1 || Bl(k, k) == 0) continue;
        Bl.row(k).setZero();
        Bl.col(k).setZero();
        dropped = true;
        r.notes.push_back("節点 " + N(node.number) + " の " + DofNames[k] + " は拘束されているため、その方向の質量を除きました。");
      }
      for (const HeldDirection& h : held) {
        // The held direction's part at this node, a block at a time (a
        // motion of several nodes has a part at each): no mass moves along
        // it.
        Mat6 P = Mat6::Identity();
        for (int first : {0, 3}) {
          Eigen::Vector3d part = Eigen::Vector3d::Zero();
          for (const DofTerm& t : h.Terms())
            if (At(t.dof / 6) == n && t.dof % 6 >= first && t.dof % 6 < first + 3) part(t.dof % 6 - first) = t.coef;
          if (part.isZero(0)) continue;
          part.normalize();
          for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) P(first + a, first + b) -= part(a) * part(b);
        }
        if (P == Mat6::Identity()) continue;
        const Mat6 kept = P * Bl * P;
        if (kept == Bl) continue;
        Bl = kept;
        dropped = true;
        r.notes.push_back(HeldDirectionName(m, h) + "は剛性がないため拘束したので、その方向の質量を除きました。");
      }
      if (dropped) B = R.transpose() * Bl * R;
    }
    return errors.empty();
  }

  void MassAssemble() {
    std::vector<Eigen::Triplet<double, int>> trip;
    for (std::size_t n = 0; n < nn; ++n) {
      const Mat6& B = Mn[n];
      if (B.isZero(0)) continue;
      for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b) {
          if (B(a, b) == 0) continue;
          for (const Term& ta : G[n][At(a)])
            for (const Term& tb : G[n][At(b)])
              if (ta.eq <= tb.eq) trip.emplace_back(ta.eq, tb.eq, ta.coef * tb.coef * B(a, b));
        }
    }
    const int neq = static_cast<int>(K.cols());
    M.resize(neq, neq);
    M.setFromTriplets(trip.begin(), trip.end());
    M.prune(0.0);
    M.makeCompressed();
  }

  // Rank of M: dense per group of equations that M couples.
  int32_t MassRank() const {
    const int neq = static_cast<int>(M.cols());
    std::vector<int> parent(At(neq));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int a) {
      while (parent[At(a)] != a) a = parent[At(a)] = parent[At(parent[At(a)])];
      return a;
    };
    std::vector<uint8_t> used(At(neq), 0);
    for (int col = 0; col < neq; ++col)
      for (SparseMatrix::InnerIterator it(M, col); it; ++it) {
        used[At(it.row())] = used[At(col)] = 1;
        const int a = find(static_cast<int>(it.row())), b = find(col);
        if (a != b) parent[At(a)] = b;
      }
    std::vector<std::vector<int>> groups(At(neq));
    for (int e = 0; e < neq; ++e)
      if (used[At(e)]) groups[At(find(e))].push_back(e);
    const SparseMatrix full = M.selfadjointView<Eigen::Upper>();
    std::vector<double> eig;
    std::vector<int> local(At(neq), -1);
    for (const auto& grp : groups) {
      if (grp.empty()) continue;
      const int s = static_cast<int>(grp.size());
      for (int i = 0; i < s; ++i) local[At(grp[At(i)])] = i;
      Eigen::MatrixXd D = Eigen::MatrixXd::Zero(s, s);
      for (int i = 0; i < s; ++i)
        for (SparseMatrix::InnerIterator it(full, grp[At(i)]); it; ++it) D(local[At(it.row())], i) = it.value();
      Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> es(D, Eigen::EigenvaluesOnly);
      for (int i = 0; i < s; ++i) eig.push_back(es.eigenvalues()(i));
    }
    double top = 0;
    for (double v : eig) top = std::max(top, v);
    int32_t rank = 0;
    for (double v : eig) rank += v > 1e-10 * top ? 1 : 0;
    return rank;
  }

  // The axis of the θZ direction: the centre of the masses that move in
  // plan, as the run takes them (after the masses of held directions left
  // it, with the offsets it couples and none it ignores). A mass point's
  // block holds its mass on X and Y and, from its offset, the moment of that
  // mass about its node: m·dx on (Y, θz), −m·dy on (X, θz). X is weighed by
  // the masses that move along Y, Y by those along X (a turn about the axis
  // moves a mass at x along Y); a direction without mass takes the other's.
  void MassCentreFind() {
    double mx = 0, my = 0, sx = 0, sy = 0, sxAlt = 0, syAlt = 0;
    for (std::size_t n = 0; n < nn; ++n) {
      const Mat6& B = Mn[n];
      if (B(0, 0) == 0 && B(1, 1) == 0) continue;
      const double x = m.nodes[n].xyz[0], y = m.nodes[n].xyz[1];
      mx += B(0, 0);
      my += B(1, 1);
      sx += B(1, 1) * x + B(1, 5);
      sy += B(0, 0) * y - B(0, 5);
      sxAlt += B(0, 0) * x;
      syAlt += B(1, 1) * y;
    }
    if (my > 0) r.centreX = sx / my;
    else if (mx > 0) r.centreX = sxAlt / mx;
    if (mx > 0) r.centreY = sy / mx;
    else if (my > 0) r.centreY = syAlt / my;
    r.planMass = mx > 0 || my > 0;
  }

  // The influence vector of a direction at node n (global, 6 components).
  Vec6 Influence(std::size_t dir, std::size_t n) const {
    const double th = c.angle * kPi / 180;
    Vec6 v = Vec6::Zero();
    const std::string& d = r.directions[dir];
    if (d == "X'") {
      v(0) = std::cos(th);
      v(1) = std::sin(th);
    } else if (d == "Y'") {
      v(0) = -std::sin(th);
      v(1) = std::cos(th);
    } else if (d == "Z") {
      v(2) = 1;
    } else {
      v(0) = -(m.nodes[n].xyz[1] - r.centreY);
      v(1) = m.nodes[n].xyz[0] - r.centreX;
      v(5) = 1;
    }
    return v;
  }

  Vec6 NodeVector(std::size_t n, const Eigen::VectorXd& phi) const {
    Vec6 u = Vec6::Zero();
    for (int k = 0; k < 6; ++k)
      for (const Term& t : G[n][At(k)]) u(k) += t.coef * phi(t.eq);
    return u;
  }

  // The stiffness of a mode (an equation vector) as a share of what its
  // nodes would give it moved each in its stiffest direction: φᵀKφ over
  // Σ (largest diagonal of the node's translations, or of its rotations)
  // · |φ|² of them. It depends neither on the masses nor on the units, and
  // only on the nodes that move.
  double StiffnessShare(const SparseMatrix& full, const Eigen::VectorXd& v) const {
    const double energy = v.dot(full * v);
    double whole = 0;
    for (std::size_t n = 0; n < nn; ++n)
      for (std::size_t first : {std::size_t{0}, std::size_t{3}}) {
        double top = 0, moved = 0;
        for (std::size_t a = 0; a < 3; ++a) {
          const int32_t e = eqOf[6 * n + first + a];
          if (e < 0) continue;
          top = std::max(top, full.coeff(e, e));
          moved += v(e) * v(e);
        }
        whole += top * moved;
      }
    return whole > 0 ? energy / whole : 1;
  }

  // Refuses the run when one of its modes has next to no stiffness (see
  // kModeStiffnessShare), naming the node and direction that move most in
  // it.
  bool ModesHaveStiffness(const Eigen::VectorXd& mu, const Eigen::MatrixXd& phi) {
    const SparseMatrix full = K.selfadjointView<Eigen::Upper>();
    for (Eigen::Index k = 0; k < mu.size(); ++k) {
      if (!(mu(k) > 0) || StiffnessShare(full, phi.col(k)) >= kModeStiffnessShare) continue;
      std::size_t at = 0;
      int dof = -1;
      double top = 0;
      for (int first : {0, 3}) {
        for (std::size_t n = 0; n < nn; ++n) {
          const Vec6 u = NodeVector(n, phi.col(k));
          for (int q = first; q < first + 3; ++q)
            if (std::fabs(u(q)) > top) {
              top = std::fabs(u(q));
              at = n;
              dof = q;
            }
        }
        if (dof >= 0) break;  // a translation names the mode before a rotation
      }
      // A mode soft on the stiffness of its own members (a slender member
      // in many pieces, a frame beside a much stiffer arm) is the model's
      // answer; only one that the geometry holds to its last digits is not.
      if (dof >= 0) {
        const Vec6 u = NodeVector(at, phi.col(k));
        const int first = dof < 3 ? 0 : 3;
        Vec3 along{};
        double length = 0;
        for (int a = 0; a < 3; ++a) length += u(first + a) * u(first + a);
        for (int a = 0; a < 3; ++a) along[At(a)] = u(first + a) / std::sqrt(length);
        if (!HeldByGeometry(m, at, first, along)) continue;
      }
      errors.push_back("剛性のほとんどない方向があるため、固有値解析を中止しました（" + N(k + 1) + " 次のモード" +
                       (dof < 0 ? std::string() : "、節点 " + N(m.nodes[at].number) + " の " + DofNames[dof]) + "）。");
      return false;
    }
    return true;
  }

  bool Solve(int32_t nev, EigenMethod method, Eigen::VectorXd& mu, Eigen::MatrixXd& phi) {
    const int neq = static_cast<int>(K.cols());
    const bool dense = method == EigenMethod::Dense ||
                       (method == EigenMethod::Automatic && (neq <= kDenseLimit || nev + 1 >= neq));
    r.dense = dense;
    if (dense) {
      const auto t0 = Clock::now();
      const Eigen::MatrixXd Kd = Eigen::MatrixXd(SparseMatrix(K.selfadjointView<Eigen::Upper>()));
      const Eigen::MatrixXd Md = Eigen::MatrixXd(SparseMatrix(M.selfadjointView<Eigen::Upper>()));
      Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> es(Md, Kd, Eigen::ComputeEigenvectors | Eigen::Ax_lBx);
      r.solveSeconds = Since(t0);
      if (es.info() != Eigen::Success) {
        errors.push_back("不安定構造です。");
        return false;
      }
      mu.resize(nev);
      phi.resize(neq, nev);
      for (int k = 0; k < nev; ++k) {
        mu(k) = es.eigenvalues()(neq - 1 - k);
        phi.col(k) = es.eigenvectors().col(neq - 1 - k);
      }
      return true;
    }
    const auto t0 = Clock::now();
    SparseCholesky chol;
    chol.Analyze(K);
    int32_t col = -1;
    if (!chol.Factorize(K, MechanismPivotRatio, col)) {
      std::size_t where = eqOf.size() * 6;
      for (std::size_t g = 0; g < eqOf.size(); ++g)
        if (eqOf[g] == col) where = g;
      errors.push_back(MechanismMessage(m, where));
      return false;
    }
    r.factorizeSeconds = Since(t0);
    const auto t1 = Clock::now();
    using MOp = Spectra::SparseSymMatProd<double, Eigen::Upper>;
    MOp op(M);
    StiffnessFactorOp bop(chol, neq);
    const int ncv = std::min(neq, std::max(2 * nev + 1, nev + 20));
    try {
      Spectra::SymGEigsSolver<MOp, StiffnessFactorOp, Spectra::GEigsMode::Cholesky> es(op, bop, nev, ncv);
      es.init();
      es.compute(Spectra::SortRule::LargestAlge, 1000, 1e-12);
      r.iterations = es.num_iterations();
      r.operations = es.num_operations();
      r.solveSeconds = Since(t1);
      if (es.info() != Spectra::CompInfo::Successful) {
        errors.push_back("固有値の計算が収束しませんでした。");
        return false;
      }
      mu = es.eigenvalues();
      phi = es.eigenvectors();
    } catch (const std::exception&) {
      // Too few equations for the Lanczos basis the modes need.
      errors.push_back("固有値の計算ができません（計算次数 " + N(nev) + "、方程式数 " + N(neq) + "）。");
      return false;
    }
    return true;
  }

  bool Run(EigenMethod method) {
    nn = m.nodes.size();
    r = EigenResults{};
    r.g = EigenGravity(m);
    r.requested = c.modes;
    const auto t0 = Clock::now();
    LinearStiffnessAssemble(m, K, &eqOf, &held);
    r.equations = static_cast<int32_t>(K.cols());
    MapsBuild();
    if (!MassesBuild()) return false;
    MassAssemble();
    r.assembleSeconds = Since(t0);
    r.massRank = M.nonZeros() == 0 ? 0 : MassRank();
    if (r.massRank == 0) {
      errors.push_back("質量がありません（質点の重量と自由度を確認して下さい）。");
      return false;
    }
    int32_t nev = c.modes;
    if (nev > r.massRank) {
      r.notes.push_back("計算次数 " + N(c.modes) + " を質量の自由度数 " + N(r.massRank) + " に制限しました。");
      nev = r.massRank;
    }
    // Directions reported.
    if (c.model == 0) r.directions = {"X'", "Y'", "θZ"};
    else if (c.model == 1) r.directions = {"X'"};
    else r.directions = {"X'", "Y'", "Z", "θZ"};
    MassCentreFind();
    Eigen::VectorXd mu;
    Eigen::MatrixXd phi;
    if (!Solve(nev, method, mu, phi) || !ModesHaveStiffness(mu, phi)) return false;
    const std::size_t nd = r.directions.size();
    // Σ Gᵀ M r per direction, and the moving mass rᵀ M r.
    std::vector<Eigen::VectorXd> p(nd, Eigen::VectorXd::Zero(K.cols()));
    r.totalMass.assign(nd, 0);
    for (std::size_t n = 0; n < nn; ++n) {
      if (Mn[n].isZero(0)) continue;
      for (std::size_t d = 0; d < nd; ++d) {
        const Vec6 inf = Influence(d, n);
        const Vec6 f = Mn[n] * inf;
        r.totalMass[d] += inf.dot(f);
        for (int k = 0; k < 6; ++k)
          for (const Term& t : G[n][At(k)]) p[d](t.eq) += t.coef * f(k);
      }
    }
    const SparseMatrix Mfull = M.selfadjointView<Eigen::Upper>();
    for (int32_t k = 0; k < nev; ++k) {
      EigenMode mode;
      Eigen::VectorXd v = phi.col(k);
      const double mu_k = mu(k);
      if (!(mu_k > 0)) break;
      mode.omega = 1 / std::sqrt(mu_k);
      mode.period = 2 * kPi / mode.omega;
      // Scale: the largest translation component of any node becomes +1.
      double top = 0;
      for (std::size_t n = 0; n < nn; ++n) {
        const Vec6 u = NodeVector(n, v);
        for (int q = 0; q < 3; ++q) top = std::max(top, std::fabs(u(q)));
      }
      double scale = 0;
      for (std::size_t n = 0; n < nn && scale == 0 && top > 0; ++n) {
        const Vec6 u = NodeVector(n, v);
        for (int q = 0; q < 3 && scale == 0; ++q)
          if (std::fabs(u(q)) >= top * (1 - 1e-9)) scale = 1 / u(q);
      }
      if (scale == 0) {
        // No translation at all (rotational masses only): the largest component.
        Eigen::Index at = 0;
        v.cwiseAbs().maxCoeff(&at);
        scale = v(at) != 0 ? 1 / v(at) : 1;
      }
      v *= scale;
      const double gm = v.dot(Mfull * v);
      for (std::size_t d = 0; d < nd; ++d) {
        const double l = v.dot(p[d]);
        mode.participation.push_back(gm > 0 ? l / gm : 0);
        mode.effectiveMass.push_back(gm > 0 && r.totalMass[d] > 0 ? l * l / (gm * r.totalMass[d]) : 0);
      }
      mode.shape.resize(nn);
      for (std::size_t n = 0; n < nn; ++n) {
        const Vec6 u = NodeVector(n, v);
        for (int q = 0; q < 6; ++q) mode.shape[n][At(q)] = u(q);
      }
      r.modes.push_back(std::move(mode));
    }
    return ResultsFinite();
  }

  // Values beyond the range of a Double (huge weights, offsets or coordinates)
  // refuse the run: nothing the program cannot print as a number is written.
  bool ResultsFinite() {
    bool finite = std::isfinite(r.centreX) && std::isfinite(r.centreY);
    for (double v : r.totalMass) finite = finite && std::isfinite(v);
    for (std::size_t k = 0; k < r.modes.size() && finite; ++k) {
      const EigenMode& e = r.modes[k];
      finite = std::isfinite(e.omega) && std::isfinite(e.period) && e.omega > 0;
      for (double v : e.participation) finite = finite && std::isfinite(v);
      for (double v : e.effectiveMass) finite = finite && std::isfinite(v);
      for (const auto& u : e.shape)
        for (double v : u) finite = finite && std::isfinite(v);
      if (!finite)
        errors.push_back(N(static_cast<int64_t>(k + 1)) +
                         " 次の固有値解析の結果が数値の範囲を超えました（質点の重量や位置を確認して下さい）。");
    }
    if (!finite && errors.empty())
      errors.push_back("固有値解析の結果が数値の範囲を超えました（質点の重量や位置を確認して下さい）。");
    return finite;
  }
};

std::string Num(double v, int width, int decimals) { return FixedInColumn(v, width, decimals); }
std::string Sci(double v, int width) { return ExponentInColumn(v, width); }

std::string Rule(char ch = '*') { return std::string(72, ch) + "\r\n"; }

}  // namespace

double EigenGravity(const AnalysisModel& model) {
  double factor = 1;
  switch (model.unitSystem) {
    case 3: case 5: case 7: case 8: case 11: case 12: factor = 100; break;
    case 9: factor = 1000; break;
    default: factor = 1;
  }
  return model.gravity * factor;
}

bool EigenConditionsRead(const std::string& path, EigenConditions& c, std::string& error) {
  c = EigenConditions{};
  std::vector<std::u32string> lines;
  if (!ColumnLinesRead(path, lines, error)) return false;
  if (lines.empty()) {
    error = "固有値解析条件ファイル " + path + " が空です。";
    return false;
  }
  const std::u32string& h = lines[0];
  constexpr const char* kFile = "固有値解析条件ファイル";
  double count = 0;
  if (!ColumnValue(h, 1, 1, 5, kFile, "質点数", count, error)) return false;
  double model = 0;
  if (!ColumnValue(h, 1, 6, 10, kFile, "振動モデル", model, error) ||
      !ColumnGiven(h, 1, 11, 15, kFile, "角度", error) ||
      !ColumnValueWithin(h, 1, 11, 15, kFile, "角度", 360, c.angle, error))
    return false;
  double modes = 0;
  if (!ColumnValue(h, 1, 16, 0, kFile, "計算次数", modes, error)) return false;
  // Counts are checked as numbers before they become integers.
  count = std::round(count);
  if (count <= 0) {
    error = "質点数が指定されていません。";
    return false;
  }
  model = std::round(model);
  if (!(model >= 0 && model <= 2) || ColumnText(h, 6, 10).empty()) {
    error = "振動モデル " + ColumnText(h, 6, 10) + " は 0, 1, 2 のいずれかにして下さい。";
    return false;
  }
  c.model = static_cast<int32_t>(model);
  modes = std::round(modes);
  if (modes <= 0) {
    error = "計算次数を 1 以上にして下さい。";
    return false;
  }
  // More modes than any model has are capped at the rank of the masses.
  c.modes = static_cast<int32_t>(std::min(modes, static_cast<double>(std::numeric_limits<int32_t>::max())));
  if (static_cast<double>(lines.size()) < count + 1) {
    error = "質点数 " + ColumnText(h, 1, 5) + " に対して質点データが " + N(static_cast<int64_t>(lines.size()) - 1) +
            " 行しかありません。";
    return false;
  }
  const auto n = static_cast<int32_t>(count);
  for (int32_t k = 1; k <= n; ++k) {
    const std::u32string& l = lines[At(k)];
    const std::size_t lineNo = At(k) + 1;
    MassPoint q;
    double flag = 0;
    if (!ColumnGiven(l, lineNo, 1, 5, kFile, "節点番号", error) ||
        !ColumnWhole(l, lineNo, 1, 5, kFile, "節点番号", std::numeric_limits<int32_t>::min(),
                     std::numeric_limits<int32_t>::max(), q.node, error))
      return false;
    for (int f = 0; f < 6; ++f) {
      if (!ColumnValue(l, lineNo, 6 + f, 6 + f, kFile, "自由度", flag, error)) return false;
      q.flag[At(f)] = flag == 1;
    }
    // A blank the analysis needs is not a 0: a weight left out would take
    // the mass point's mass out of the periods without a word.
    const bool inertia = MassPointFieldNeeded(c.model, q.flag, MassPointInertia);
    if (!ColumnGiven(l, lineNo, 12, 21, kFile, "重量", error) ||
        !ColumnValue(l, lineNo, 12, 21, kFile, "重量", q.W, error) ||
        (inertia && !ColumnGiven(l, lineNo, 22, 33, kFile, "重量慣性モーメント", error)) ||
        !ColumnValue(l, lineNo, 22, 33, kFile, "重量慣性モーメント", q.Iw, error) ||
        !ColumnValueWithin(l, lineNo, 34, 43, kFile, "X", ConditionLengthLimit, q.dx, error) ||
        !ColumnValueWithin(l, lineNo, 44, 0, kFile, "Y", ConditionLengthLimit, q.dy, error))
      return false;
    // A negative mass has no physical meaning and would make the mass matrix indefinite.
    if (q.W < 0 || q.Iw < 0) {
      error = std::string(kFile) + "の " + std::to_string(lineNo) + " 行目: " + (q.W < 0 ? "重量" : "重量慣性モーメント") +
              "が負です（節点 " + N(q.node) + "）。";
      return false;
    }
    c.points.push_back(q);
  }
  return true;
}

bool EigenAnalysisRun(const AnalysisModel& model, const EigenConditions& c, EigenResults& r,
                      std::vector<std::string>& errors, EigenMethod method) {
  errors.clear();
  Solver s(model, c, r, errors);
  return s.Run(method);
}

EigenVectors EigenVectorsOf(const AnalysisModel& model, const EigenResults& r) {
  EigenVectors v;
  for (const Node& n : model.nodes) v.nodeNumbers.push_back(n.number);
  for (const EigenMode& mode : r.modes) {
    v.periods.push_back(mode.period);
    std::vector<Vec3> s;
    for (const auto& u : mode.shape) s.push_back({u[0], u[1], u[2]});
    v.shapes.push_back(std::move(s));
  }
  return v;
}

std::string EigenListText(const EigenListRun& run) {
  std::string t;
  auto line = [&t](const std::string& s) { t += s + "\r\n"; };
  t += ListHeadText("固有値解析結果", run.dataFileName, run.conditionFileName, run.dateTime,
                    run.dataStamp, run.conditionStamp);
  if (run.results == nullptr) return t + ListErrorsText(run.errors);
  const EigenConditions& c = *run.conditions;
  const EigenResults& r = *run.results;
  const AnalysisModel& m = *run.model;
  line("*** 解析条件");
  line("  振動モデル      " + N(c.model) + "  " + kModelNames[c.model]);
  line("  角度            " + Format("%.3f", c.angle) + " 度");
  line("  計算次数        " + N(c.modes) + "（質量の自由度数 " + N(r.massRank) + "、方程式数 " + N(r.equations) + "）");
  line("  重力加速度      " + Format("%.6g", r.g));
  line("  質点数          " + N(static_cast<int64_t>(c.points.size())));
  line(ListHeadings({{"質点", 6}, {"節点", 6}}) + ListHeadingsOf({"δx", "δy", "δz", "θx", "θy", "θz"}, 4) +
       ListHeadingsOf({"重量 W", "重量慣性 Iw", "偏心 X", "偏心 Y", "質量 m", "回転慣性 I"}, 12));
  for (std::size_t p = 0; p < c.points.size(); ++p) {
    const MassPoint& q = c.points[p];
    std::string flags;
    for (bool f : q.flag) flags += f ? "   1" : "   0";
    line(Format("%6zu%6d", p + 1, q.node) + flags + Sci(q.W, 12) + Sci(q.Iw, 12) + Sci(q.dx, 12) + Sci(q.dy, 12) +
         Sci(q.W / r.g, 12) + Sci(q.Iw / r.g, 12));
  }
  if (c.model != 1 && r.planMass)
    line("  θZ 方向の回転軸  X = " + Format("%.4f", r.centreX) + "  Y = " + Format("%.4f", r.centreY) + "（質量の中心）");
  t += Rule();
  line("*** 固有周期");
  line(ListHeadings({{"次数", 6}, {"周期(s)", 13}, {"振動数(Hz)", 13}, {"円振動数(rad/s)", 17}}));
  for (std::size_t k = 0; k < r.modes.size(); ++k) {
    const EigenMode& e = r.modes[k];
    line(Format("%6zu", k + 1) + Num(e.period, 13, 5) + Num(e.omega / (2 * kPi), 13, 5) + Num(e.omega, 17, 5));
  }
  t += Rule();
  line("*** 刺激係数と有効質量比");
  std::string head = ListHeadings({{"次数", 6}});
  for (const std::string& d : r.directions) head += ListHeadings({{"刺激係数 " + d, 14}});
  for (const std::string& d : r.directions) head += ListHeadings({{"有効質量比 " + d, 16}, {"累積", 10}});
  line(head);
  std::vector<double> sum(r.directions.size(), 0);
  for (std::size_t k = 0; k < r.modes.size(); ++k) {
    const EigenMode& e = r.modes[k];
    std::string row = Format("%6zu", k + 1);
    for (double b : e.participation) row += Sci(b, 14);
    for (std::size_t d = 0; d < e.effectiveMass.size(); ++d) {
      sum[d] += e.effectiveMass[d];
      row += Num(e.effectiveMass[d], 16, 5) + Num(sum[d], 10, 5);
    }
    line(row);
  }
  t += Rule();
  line("*** 固有ベクトル（質点の自由度、全節点を通じて最大の並進成分を 1 とする）");
  for (std::size_t k = 0; k < r.modes.size(); ++k) {
    line("  次数 " + N(static_cast<int64_t>(k + 1)) + "  周期 " + Format("%.5f", r.modes[k].period) + " s");
    line(ListHeadings({{"質点", 6}, {"節点", 6}}) + ListHeadingsOf({"δx", "δy", "δz", "θx", "θy", "θz"}, 12));
    for (std::size_t p = 0; p < c.points.size(); ++p) {
      const MassPoint& q = c.points[p];
      std::size_t n = 0;
      while (n < m.nodes.size() && m.nodes[n].number != q.node) ++n;
      if (n == m.nodes.size()) continue;
      std::array<bool, 6> on{};
      if (c.model == 0) on = {true, true, false, false, false, true};
      else if (c.model == 1) on = {true, true, false, false, false, false};
      else on = q.flag;
      std::string row = Format("%6zu%6d", p + 1, q.node);
      for (int f = 0; f < 6; ++f)
        row += on[At(f)] ? Sci(r.modes[k].shape[n][At(f)], 12) : std::string(12 - 1, ' ') + "-";
      line(row);
    }
  }
  t += Rule();
  if (!r.notes.empty() || !m.notes.empty()) {
    line("*** 注記");
    for (const std::string& s : m.notes) line("  " + s);
    for (const std::string& s : r.notes) line("  " + s);
    t += Rule();
  }
  return t;
}

bool EigenFilesFromSettings(const std::string& folder, std::string& data, std::string& condition,
                            std::string& stf) {
  return SettingsFilesRead(folder, EigenSettingsKeys, data, condition, stf);
}

// The mass points name nodes by number and give offsets and directions in
// the global axes: a condition file last written before the data file's
// nodes were renumbered or turned names what the model no longer has (the
// save rewrites the condition file it knows of, which makes that one newer
// than the record).
static bool ConditionBeforeRenumbering(const std::string& dataPath, const std::string& conditionPath) {
  const model::ConditionRecord record = model::ConditionRecordRead(dataPath);
  return model::WrittenBefore(conditionPath, record.renumbered) || model::WrittenBefore(conditionPath, record.turned);
}

int EigenRunFiles(const std::string& dataPath, const std::string& conditionPath, const std::string& stfPath,
                  std::vector<std::string>& messages) {
  const std::string egv = ResultFileName(conditionPath, "EGV");
  const std::string pre = ResultFileName(conditionPath, "PRE");
  EigenListRun list;
  list.dataFileName = platform::PathFileName(dataPath);
  list.conditionFileName = platform::PathFileName(conditionPath);
  // A failed run leaves its reasons in the list and no modes behind.
  const auto fail = [&](int status) {
    platform::FileDelete(egv);
    list.errors = messages;
    // The reasons hold for the files as they stand.
    if (!list.dataStamp) list.dataStamp = platform::FileStampRead(dataPath);
    if (!list.conditionStamp) list.conditionStamp = platform::FileStampRead(conditionPath);
    std::string error;
    if (!ListFileWrite(pre, EigenListText(list), error)) messages.push_back(error);
    return status;
  };
  EigenConditions c;
  std::string error;
  if (!platform::FileExists(conditionPath)) {
    messages.push_back("固有値解析条件ファイル " + conditionPath + " が見つかりません。");
    return SolveFileError;
  }
  const std::optional<platform::FileStamp> conditionRead = platform::FileStampRead(conditionPath);
  if (!EigenConditionsRead(conditionPath, c, error)) {
    messages.push_back(error);
    return fail(SolveRefused);
  }
  list.conditionStamp = ConditionStampAfterRead(conditionPath, conditionRead, messages);
  if (!list.conditionStamp) return fail(SolveRefused);
  if (ConditionBeforeRenumbering(dataPath, conditionPath)) {
    messages.push_back("固有値解析条件ファイル " + platform::PathFileName(conditionPath) +
                       " はデータファイルの節点番号の並べ替えか節点の回転移動より前に保存されたため、"
                       "質点の節点番号・偏心・角度が古いままの可能性があります。"
                       "質点の節点番号・偏心・角度を確かめて条件ファイルを保存し直して下さい。");
    return fail(SolveRefused);
  }
  std::vector<std::u32string> stf;
  if (!ColumnLinesRead(stfPath, stf, error) || stf.size() < 4 || text::U32ToUtf8(stf[0]) != "ZELK3D-STF 1") {
    messages.push_back("STFファイル " + stfPath + " がありません。解析を実行して下さい。");
    return fail(SolveFileError);
  }
  AnalysisModel model;
  int status = SolveWritten;
  if (!OptionModelBuild(dataPath, model, messages, status, list.dataStamp)) return fail(status);
  std::vector<std::string> errors;
  SparseMatrix K;
  LinearStiffnessAssemble(model, K);
  const std::string digest = Format("%016llx", static_cast<unsigned long long>(StiffnessDigestOf(K)));
  if (text::U32ToUtf8(stf[3]) != digest) {
    messages.push_back("STFファイルがデータと一致しません。解析を再実行して下さい。");
    return fail(SolveRefused);
  }
  EigenResults r;
  if (!EigenAnalysisRun(model, c, r, errors)) {
    messages.insert(messages.end(), errors.begin(), errors.end());
    return fail(SolveRefused);
  }
  if (!EigenVectorFileWrite(egv, EigenVectorsOf(model, r), error)) {
    messages.push_back(error);
    return fail(SolveFileError);
  }
  list.conditions = &c;
  list.model = &model;
  list.results = &r;
  if (!ListFileWrite(pre, EigenListText(list), error)) {
    messages.push_back(error);
    platform::FileDelete(egv);
    return SolveFileError;
  }
  return SolveWritten;
}

}  // namespace zelk::engine
