#include "engine/SpringMember.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// The part of the loads on [a, b], measured from a. A point load on a node
// belongs to the sub-element that starts there (the last one also keeps b).
std::vector<LoadPiece> SubPieces(const std::vector<LoadPiece>* pieces, double a, double b, bool last) {
  std::vector<LoadPiece> out;
  if (pieces == nullptr) return out;
  for (const LoadPiece& p : *pieces) {
    if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
      if (p.x1 >= a && (p.x1 < b || (last && p.x1 <= b))) {
        LoadPiece q = p;
        q.x1 = q.x2 = p.x1 - a;
        out.push_back(q);
      }
      continue;
    }
    const double lo = std::max(a, p.x1), hi = std::min(b, p.x2);
    if (hi <= lo) continue;
    auto at = [&](double x) {
      Vec3 v{};
      const double t = p.x2 > p.x1 ? (x - p.x1) / (p.x2 - p.x1) : 0;
      for (int k = 0; k < 3; ++k) v[At(k)] = p.v1[At(k)] + (p.v2[At(k)] - p.v1[At(k)]) * t;
      return v;
    };
    LoadPiece q = p;
    q.x1 = lo - a;
    q.x2 = hi - a;
    q.v1 = at(lo);
    q.v2 = at(hi);
    out.push_back(q);
  }
  return out;
}

// Consistent Winkler stiffness of a sub-element of length h.
void WinklerAdd(const std::array<double, 4>& k, double h, Mat12& K) {
  auto bar = [&](int i, int j, double kk) {
    K[At(i)][At(i)] += kk * h / 3;
    K[At(j)][At(j)] += kk * h / 3;
    K[At(i)][At(j)] += kk * h / 6;
    K[At(j)][At(i)] += kk * h / 6;
  };
  bar(0, 6, k[0]);
  bar(3, 9, k[3]);
  const double m[4][4] = {{156, 22 * h, 54, -13 * h},
                          {22 * h, 4 * h * h, 13 * h, -3 * h * h},
                          {54, 13 * h, 156, -22 * h},
                          {-13 * h, -3 * h * h, -22 * h, 4 * h * h}};
  auto plane = [&](const int idx[4], const double sign[4], double kk) {
    if (kk == 0) return;
    for (int p = 0; p < 4; ++p)
      for (int q = 0; q < 4; ++q) K[At(idx[p])][At(idx[q])] += sign[p] * sign[q] * kk * h / 420 * m[p][q];
  };
  const int xy[4] = {1, 5, 7, 11}, xz[4] = {2, 4, 8, 10};
  const double plus[4] = {1, 1, 1, 1}, flip[4] = {1, -1, 1, -1};
  plane(xy, plus, k[1]);
  plane(xz, flip, k[2]);
}

// Hermite displacement of a generic plane at s = x/h.
double Hermite(double h, double s, double v1, double t1, double v2, double t2) {
  return (2 * s * s * s - 3 * s * s + 1) * v1 + h * (s * s * s - 2 * s * s + s) * t1 +
         (-2 * s * s * s + 3 * s * s) * v2 + h * (s * s * s - s * s) * t2;
}

}  // namespace

void SpringChainBuild(const FrameMember& f, const std::array<double, 4>& k, const std::vector<double>& required,
                      SpringChain& c) {
  c = SpringChain{};
  c.k = k;
  const double L = f.L;
  double beta = 0;
  if (k[1] > 0 && f.EIz > 0) beta = std::max(beta, std::pow(k[1] / (4 * f.EIz), 0.25));
  if (k[2] > 0 && f.EIy > 0) beta = std::max(beta, std::pow(k[2] / (4 * f.EIy), 0.25));
  double hmax = std::min(beta > 0 ? 0.25 / beta : L, L / 8);
  hmax = std::max(hmax, L / 200);
  std::vector<double> bp = required;
  bp.push_back(0);
  bp.push_back(L);
  for (double& x : bp) x = std::clamp(x, 0.0, L);
  std::sort(bp.begin(), bp.end());
  std::vector<double> cuts;
  for (double x : bp)
    if (cuts.empty() || x - cuts.back() > 1e-9 * L) cuts.push_back(x);
  c.x.push_back(0);
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const double a = cuts[i - 1], b = cuts[i];
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / hmax - 1e-9)));
    for (int q = 1; q <= n; ++q) c.x.push_back(q == n ? b : a + (b - a) * q / n);
  }
  const int n = static_cast<int>(c.x.size()) - 1;
  const int dim = 6 * (n + 1);
  Eigen::MatrixXd Kf = Eigen::MatrixXd::Zero(dim, dim);
  for (int e = 0; e < n; ++e) {
    FrameMember s = f;
    s.L = c.x[At(e + 1)] - c.x[At(e)];
    s.lyi = s.lyj = s.lzi = s.lzj = 0;
    for (int q = 0; q < 3; ++q) {
      if (e != 0) s.endSpring[At(q)] = -1;
      if (e != n - 1) s.endSpring[At(3 + q)] = -1;
    }
    s.stressPoints.clear();
    Mat12 K{};
    BeamElement(s, nullptr, nullptr, true, &K, nullptr);
    WinklerAdd(k, s.L, K);
    for (int p = 0; p < 12; ++p)
      for (int q = 0; q < 12; ++q) Kf(6 * e + p, 6 * e + q) += K[At(p)][At(q)];
    c.sub.push_back(s);
    c.Ke.push_back(K);
  }
  // Boundary: node 0 and node n; inner: the rest.
  const int ni = dim - 12;
  auto boundary = [&](int b) { return b < 6 ? b : 6 * n + (b - 6); };
  Eigen::MatrixXd Kii = Kf.block(6, 6, ni, ni);
  c.Kib.resize(ni, 12);
  for (int b = 0; b < 12; ++b) c.Kib.col(b) = Kf.block(6, boundary(b), ni, 1);
  c.Kii.compute(Kii);
  const Eigen::MatrixXd X = c.Kii.solve(c.Kib);
  for (int a = 0; a < 12; ++a)
    for (int b = 0; b < 12; ++b) c.K[At(a)][At(b)] = Kf(boundary(a), boundary(b)) - c.Kib.col(a).dot(X.col(b));
}

void SpringChainLoads(const SpringChain& c, const std::vector<LoadPiece>* pieces, const MemberTemperature* t,
                      Eigen::VectorXd& full, Vec12& f0) {
  const int n = static_cast<int>(c.sub.size());
  full = Eigen::VectorXd::Zero(6 * (n + 1));
  for (int e = 0; e < n; ++e) {
    const std::vector<LoadPiece> sp = SubPieces(pieces, c.x[At(e)], c.x[At(e + 1)], e == n - 1);
    Vec12 fe{};
    BeamElement(c.sub[At(e)], &sp, t, true, nullptr, &fe);
    for (int p = 0; p < 12; ++p) full[6 * e + p] += fe[At(p)];
  }
  const Eigen::VectorXd fi = full.segment(6, 6 * (n - 1));
  const Eigen::VectorXd y = c.Kii.solve(fi);
  for (int b = 0; b < 12; ++b) {
    const int g = b < 6 ? b : 6 * n + (b - 6);
    f0[At(b)] = full[g] - c.Kib.col(b).dot(y);
  }
}

SpringChainState SpringChainRecover(const SpringChain& c, const Vec12& d, const std::vector<LoadPiece>* pieces,
                                    const MemberTemperature* t, const Eigen::VectorXd& full) {
  SpringChainState st;
  const int n = static_cast<int>(c.sub.size());
  Eigen::VectorXd db(12);
  for (int b = 0; b < 12; ++b) db[b] = d[At(b)];
  const Eigen::VectorXd ui = -c.Kii.solve(c.Kib * db + full.segment(6, 6 * (n - 1)));
  Eigen::VectorXd u(6 * (n + 1));
  u.head(6) = db.head(6);
  u.segment(6, 6 * (n - 1)) = ui;
  u.tail(6) = db.tail(6);
  constexpr double gx[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
  constexpr double gw[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  for (int e = 0; e < n; ++e) {
    const std::vector<LoadPiece> sp = SubPieces(pieces, c.x[At(e)], c.x[At(e + 1)], e == n - 1);
    Vec12 fe{};
    BeamElement(c.sub[At(e)], &sp, t, true, nullptr, &fe);
    const double h = c.sub[At(e)].L;
    for (int p = 0; p < 12; ++p)
      for (int q = 0; q < 12; ++q) fe[At(p)] += c.Ke[At(e)][At(p)][At(q)] * u[6 * e + q];
    st.end.push_back(fe);
    const double* v = u.data() + 6 * e;
    for (int g = 0; g < 3; ++g) {
      const double s = (1 + gx[g]) / 2, w = gw[g] * h / 2, x = c.x[At(e)] + s * h;
      const double ux = (1 - s) * v[0] + s * v[6];
      const double th = (1 - s) * v[3] + s * v[9];
      const double uy = Hermite(h, s, v[1], v[5], v[7], v[11]);
      const double uz = Hermite(h, s, v[2], -v[4], v[8], -v[10]);
      st.integral[0] += w * ux;
      st.integral[1] += w * uy;
      st.integral[2] += w * uz;
      st.integral[3] += w * th;
      const double Fx = -c.k[0] * ux * w, Fy = -c.k[1] * uy * w, Fz = -c.k[2] * uz * w;
      st.resultant[0] += Fx;
      st.resultant[1] += Fy;
      st.resultant[2] += Fz;
      st.resultant[3] += -c.k[3] * th * w;
      st.resultant[4] += -x * Fz;
      st.resultant[5] += x * Fy;
    }
  }
  return st;
}

Vec6 SpringChainSection(const SpringChain& c, const SpringChainState& s, double x, bool includeAt) {
  const std::size_t n = c.sub.size();
  std::size_t j = 0;
  double best = 1e300;
  for (std::size_t k = 0; k < c.x.size(); ++k)
    if (std::fabs(c.x[k] - x) < best) {
      best = std::fabs(c.x[k] - x);
      j = k;
    }
  Vec6 out{};
  if ((includeAt && j < n) || j == 0) {
    for (int q = 0; q < 6; ++q) out[At(q)] = s.end[j][At(q)];
  } else {
    for (int q = 0; q < 6; ++q) out[At(q)] = -s.end[j - 1][At(6 + q)];
  }
  return out;
}

}  // namespace zelk::engine
