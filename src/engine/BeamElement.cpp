#include "engine/BeamElement.h"

#include <algorithm>
#include <cmath>

namespace zelk::engine {

namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// Three-point Gauss rule on [-1, 1].
constexpr double GaussX[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
constexpr double GaussW[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};

// Small dense symmetric system for the condensation (at most 6 unknowns).
struct Small {
  int n = 0;
  double K[6][6] = {};
  double F[6] = {};
};

// Condenses unknowns n0..n-1 out; the first n0 remain.
void Condense(Small& s, int n0) {
  for (int p = s.n - 1; p >= n0; --p) {
    const double kpp = s.K[p][p];
    if (std::fabs(kpp) <= 0) continue;  // an unknown without stiffness carries nothing
    for (int i = 0; i < p; ++i) {
      const double r = s.K[i][p] / kpp;
      if (r == 0) continue;
      for (int j = 0; j < p; ++j) s.K[i][j] -= r * s.K[p][j];
      s.F[i] -= r * s.F[p];
    }
  }
  s.n = n0;
}

// A load acting in one generic plane or along the axis: q along the
// displacement, m in the sense of the rotation.
struct Comp {
  int force = -1;  // component index of force pieces, -1 none
  int moment = -1;
  double momentSign = 1;
};

// Shape functions of a Timoshenko beam of length l (displacement v, rotation
// θ = dv/dx of the bending part) at x: displacement row Nv, rotation row Nt.
void Shapes(double l, double phi, double x, double Nv[4], double Nt[4]) {
  const double s = x / l, mu = 1 / (1 + phi);
  Nv[0] = mu * (2 * s * s * s - 3 * s * s - phi * s + 1 + phi);
  Nv[1] = mu * l * (s * s * s - (2 + phi / 2) * s * s + (1 + phi / 2) * s);
  Nv[2] = mu * (-2 * s * s * s + 3 * s * s + phi * s);
  Nv[3] = mu * l * (s * s * s - (1 - phi / 2) * s * s - (phi / 2) * s);
  Nt[0] = mu * 6 / l * (s * s - s);
  Nt[1] = mu * (3 * s * s - (4 + phi) * s + 1 + phi);
  Nt[2] = -Nt[0];
  Nt[3] = mu * (3 * s * s - (2 - phi) * s);
}

double Lerp(const LoadPiece& p, int c, double x) {
  if (p.x2 == p.x1) return p.v1[At(c)];
  const double t = (x - p.x1) / (p.x2 - p.x1);
  return p.v1[At(c)] + (p.v2[At(c)] - p.v1[At(c)]) * t;
}

// Work-equivalent terms of the loads on [lo, hi] for the element lying on
// [lo, hi] (shape of its four end DOFs `shape(x, Nv, Nt)`), added to out
// as fixed-end forces (negative).
template <class ShapeFn>
void LoadTerms(const std::vector<LoadPiece>& pieces, const Comp& c, double lo, double hi,
               ShapeFn shape, double out[4], bool includeLo, bool includeHi) {
  double Nv[4], Nt[4];
  for (const LoadPiece& p : pieces) {
    const bool isForce = p.kind == LoadPiece::DistForce || p.kind == LoadPiece::PointForce;
    const int comp = isForce ? c.force : c.moment;
    if (comp < 0) continue;
    const double sign = isForce ? 1 : c.momentSign;
    if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
      const double x = p.x1;
      if (x < lo || x > hi || (x == lo && !includeLo) || (x == hi && !includeHi)) continue;
      const double v = sign * p.v1[At(comp)];
      if (v == 0) continue;
      shape(x, Nv, Nt);
      const double* N = isForce ? Nv : Nt;
      for (int k = 0; k < 4; ++k) out[k] -= v * N[k];
      continue;
    }
    const double a = std::max(lo, p.x1), b = std::min(hi, p.x2);
    if (b <= a) continue;
    if (p.v1[At(comp)] == 0 && p.v2[At(comp)] == 0) continue;
    const double half = (b - a) / 2, mid = (a + b) / 2;
    for (int g = 0; g < 3; ++g) {
      const double x = mid + half * GaussX[g];
      const double v = sign * Lerp(p, comp, x) * GaussW[g] * half;
      shape(x, Nv, Nt);
      const double* N = isForce ? Nv : Nt;
      for (int k = 0; k < 4; ++k) out[k] -= v * N[k];
    }
  }
}

// The loads on the rigid arms a (at I) and b (at J) of a bending plane of
// length L go statically to their node: added to F (v_i, θ_i, v_j, θ_j).
void ArmTerms(const std::vector<LoadPiece>& pieces, const Comp& comp, double L, double a, double b, double F[4]) {
  if (a > 0) {
    double arm[4] = {0, 0, 0, 0};
    LoadTerms(pieces, comp, 0, a,
              [](double x, double* Nv, double* Nt) {
                Nv[0] = 1, Nv[1] = x, Nv[2] = 0, Nv[3] = 0;
                Nt[0] = 0, Nt[1] = 1, Nt[2] = 0, Nt[3] = 0;
              },
              arm, true, false);
    for (int k = 0; k < 4; ++k) F[k] += arm[k];
  }
  if (b > 0) {
    double arm[4] = {0, 0, 0, 0};
    LoadTerms(pieces, comp, L - b, L,
              [L](double x, double* Nv, double* Nt) {
                Nv[0] = 0, Nv[1] = 0, Nv[2] = 1, Nv[3] = -(L - x);
                Nt[0] = 0, Nt[1] = 0, Nt[2] = 0, Nt[3] = 1;
              },
              arm, false, true);
    for (int k = 0; k < 4; ++k) F[k] += arm[k];
  }
}

// Stiffness of a Timoshenko beam of length l (shear parameter phi) over
// v_i, θ_i, v_j, θ_j.
void BeamStiffness(double l, double EI, double phi, double k[4][4]) {
  const double c = EI / (l * l * l * (1 + phi));
  const double kf[4][4] = {{12 * c, 6 * l * c, -12 * c, 6 * l * c},
                           {6 * l * c, (4 + phi) * l * l * c, -6 * l * c, (2 - phi) * l * l * c},
                           {-12 * c, -6 * l * c, 12 * c, -6 * l * c},
                           {6 * l * c, (2 - phi) * l * l * c, -6 * l * c, (4 + phi) * l * l * c}};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) k[i][j] = kf[i][j];
}

// A plane without bending stiffness is a link pinned at both ends (loads
// reach the nodes as simple-beam reactions, whatever the nominal stiffness).
bool NominalLink(double& EI, double& GAs, double& kI, double& kJ) {
  if (EI > 0) return false;
  EI = 1;
  GAs = 0;
  kI = kJ = 0;
  return true;
}

// Fixed-end terms fl (v_i, θ_i, v_j, θ_j) of the clamped prismatic beam of
// the full length L, as its end releases or springs kI, kJ (< 0 rigid) pass
// them to the nodes: a pinned end passes no moment, a sprung one the part its
// spring holds. Terms given for the full length, and loads read without the
// rigid zones, meet the ends this way whatever arms the member has.
void ReleasedPlaneTerms(double L, double EI, double GAs, double kI, double kJ, const double fl[4], double F[4]) {
  NominalLink(EI, GAs, kI, kJ);
  if (kI < 0 && kJ < 0) {
    for (int i = 0; i < 4; ++i) F[i] = fl[i];
    return;
  }
  double kf[4][4];
  BeamStiffness(L, EI, GAs > 0 ? 12 * EI / (GAs * L * L) : 0, kf);
  Small s;
  s.n = 4;
  const int at[4] = {0, kI >= 0 ? s.n++ : 1, 2, kJ >= 0 ? s.n++ : 3};
  for (int p = 0; p < 4; ++p) {
    for (int q = 0; q < 4; ++q) s.K[at[p]][at[q]] += kf[p][q];
    s.F[at[p]] += fl[p];
  }
  const double spring[2] = {kI, kJ};
  for (int e = 0; e < 2; ++e) {
    const int node = 2 * e + 1, beam = at[node];
    if (beam == node || spring[e] <= 0) continue;
    s.K[node][node] += spring[e];
    s.K[beam][beam] += spring[e];
    s.K[node][beam] -= spring[e];
    s.K[beam][node] -= spring[e];
  }
  Condense(s, 4);
  for (int i = 0; i < 4; ++i) F[i] = s.F[i];
}

// One bending plane (node DOFs v_i, θ_i, v_j, θ_j with θ = dv/dx).
void Plane(double L, double a, double b, double EI, double GAs, double kI, double kJ,
           const std::vector<LoadPiece>* pieces, const Comp& comp, double kappa0,
           bool zonesForLoads, double K[4][4], double F[4]) {
  const bool nominal = NominalLink(EI, GAs, kI, kJ);
  const double Lf = L - a - b;
  const double phi = GAs > 0 ? 12 * EI / (GAs * Lf * Lf) : 0;
  double kf[4][4];
  BeamStiffness(Lf, EI, phi, kf);
  // Unknowns z: v_i θ_i v_j θ_j, then φ_i, φ_j (flexible-end rotations) when released.
  Small s;
  s.n = 4;
  const int pI = kI >= 0 ? s.n++ : 1;
  const int pJ = kJ >= 0 ? s.n++ : 3;
  // B: flexible DOFs as combinations of z.
  double B[4][6] = {};
  B[0][0] = 1;
  B[0][1] = a;
  B[1][pI] = 1;
  B[2][2] = 1;
  B[2][3] = -b;
  B[3][pJ] = 1;
  for (int i = 0; i < s.n; ++i)
    for (int j = 0; j < s.n; ++j) {
      double v = 0;
      for (int p = 0; p < 4; ++p)
        for (int q = 0; q < 4; ++q) v += B[p][i] * kf[p][q] * B[q][j];
      s.K[i][j] = v;
    }
  if (kI > 0) {
    s.K[1][1] += kI;
    s.K[pI][pI] += kI;
    s.K[1][pI] -= kI;
    s.K[pI][1] -= kI;
  }
  if (kJ > 0) {
    s.K[3][3] += kJ;
    s.K[pJ][pJ] += kJ;
    s.K[3][pJ] -= kJ;
    s.K[pJ][3] -= kJ;
  }
  // Loads on the rigid zones' reading: the flexible part clamped, the arms
  // carrying their part statically; condensed with the element itself.
  const bool loadsOnZones = zonesForLoads && (a > 0 || b > 0);
  if (F != nullptr) {
    double ff[4] = {0, 0, 0, 0};
    if (kappa0 != 0) {
      ff[1] += EI * kappa0;
      ff[3] -= EI * kappa0;
    }
    if (pieces != nullptr && loadsOnZones)
      LoadTerms(*pieces, comp, a, L - a - b + a, [&](double x, double* Nv, double* Nt) { Shapes(Lf, phi, x - a, Nv, Nt); },
                ff, true, true);
    for (int i = 0; i < s.n; ++i)
      for (int p = 0; p < 4; ++p) s.F[i] += B[p][i] * ff[p];
    if (pieces != nullptr && loadsOnZones) ArmTerms(*pieces, comp, L, a, b, s.F);
  }
  Condense(s, 4);
  double big = 0;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) big = std::max(big, std::fabs(s.K[i][j]));
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double v = nominal ? 0 : s.K[i][j];
      if (std::fabs(v) < 1e-12 * big) v = 0;
      if (K != nullptr) K[i][j] = v;
    }
    if (F != nullptr) F[i] = s.F[i];
  }
  if (F != nullptr && pieces != nullptr && !loadsOnZones) {
    // Otherwise the loads are those of the clamped prismatic beam of the full
    // length, meeting the ends as that beam's releases and springs pass them.
    const double phiL = GAs > 0 ? 12 * EI / (GAs * L * L) : 0;
    double fl[4] = {0, 0, 0, 0}, released[4];
    LoadTerms(*pieces, comp, 0, L, [&](double x, double* Nv, double* Nt) { Shapes(L, phiL, x, Nv, Nt); }, fl, true,
              true);
    ReleasedPlaneTerms(L, EI, GAs, kI, kJ, fl, released);
    for (int i = 0; i < 4; ++i) F[i] += released[i];
  }
}

// Axial or torsion: node DOFs t_i, t_j, springs kI, kJ (< 0 rigid).
void Bar(double L, double stiff, double kI, double kJ, const std::vector<LoadPiece>* pieces,
         const Comp& comp, double strain, double K[2][2], double F[2]) {
  Small s;
  s.n = 2;
  const int pI = kI >= 0 ? s.n++ : 0;
  const int pJ = kJ >= 0 ? s.n++ : 1;
  const double k = L > 0 ? stiff / L : 0;
  s.K[pI][pI] += k;
  s.K[pJ][pJ] += k;
  s.K[pI][pJ] -= k;
  s.K[pJ][pI] -= k;
  if (kI > 0) {
    s.K[0][0] += kI;
    s.K[pI][pI] += kI;
    s.K[0][pI] -= kI;
    s.K[pI][0] -= kI;
  }
  if (kJ > 0) {
    s.K[1][1] += kJ;
    s.K[pJ][pJ] += kJ;
    s.K[1][pJ] -= kJ;
    s.K[pJ][1] -= kJ;
  }
  if (F != nullptr) {
    double ff[4] = {0, 0, 0, 0};
    if (pieces != nullptr)
      LoadTerms(*pieces, comp, 0, L,
                [L](double x, double* Nv, double* Nt) {
                  Nv[0] = 1 - x / L, Nv[1] = x / L, Nv[2] = 0, Nv[3] = 0;
                  Nt[0] = Nv[0], Nt[1] = Nv[1], Nt[2] = 0, Nt[3] = 0;
                },
                ff, true, true);
    const bool free = (kI == 0 && kJ == 0);
    if (free) {
      // Released: what the load gives each end goes to its node.
      s.F[0] += ff[0];
      s.F[1] += ff[1];
    } else {
      s.F[pI] += ff[0];
      s.F[pJ] += ff[1];
    }
    s.F[pI] += stiff * strain;
    s.F[pJ] -= stiff * strain;
  }
  Condense(s, 2);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j)
      if (K != nullptr) K[i][j] = s.K[i][j];
    if (F != nullptr) F[i] = s.F[i];
  }
}

// The foundation's share of the exact stiffness of a bar on springs,
// μ·coth μ − 1 and 1 − μ/sinh μ (μ = λl). Below 0.1 their series, since the
// direct forms would lose the springs' part against the bar's in round-off;
// the next term of each is below 1e-20 of the sum there.
void FoundationShares(double mu, double& diag, double& off) {
  if (mu < 0.1) {
    const double m2 = mu * mu;
    diag = m2 * (1.0 / 3 + m2 * (-1.0 / 45 + m2 * (2.0 / 945 + m2 * (-1.0 / 4725 + m2 * (2.0 / 93555 +
           m2 * (-1382.0 / 638512875 + m2 * (4.0 / 18243225)))))));
    off = m2 * (1.0 / 6 + m2 * (-7.0 / 360 + m2 * (31.0 / 15120 + m2 * (-127.0 / 604800 + m2 * (73.0 / 3421440 +
          m2 * (-1414477.0 / 653837184000 + m2 * (8191.0 / 37362124800)))))));
    return;
  }
  diag = mu / std::tanh(mu) - 1;
  off = 1 - mu / std::sinh(mu);  // sinh overflows to ∞ for a very long part: the ends no longer see each other
}

// Displacement at ξ (0 … l) of a bar on springs whose end at ξ = 0 moves by
// one and the other end is held: sinh λ(l − ξ) / sinh λl; linear without
// springs. The exponential form keeps a long part (λl large) from overflowing.
double SpringBarShape(double lambda, double l, double xi) {
  const double mu = lambda * l;
  if (mu == 0) return 1 - xi / l;
  if (mu < 20) return std::sinh(lambda * (l - xi)) / std::sinh(mu);
  return std::exp(-lambda * xi) * -std::expm1(-2 * lambda * (l - xi)) / -std::expm1(-2 * mu);
}

// Axial or torsion of a bar of length L whose springs k (per unit length)
// act on [ra, rb]: the parts before and after are plain bars. Each part's
// displacement between its ends is exact (a combination of e^{±λx},
// λ = √(k/stiff)), so the terms are those of the continuous bar for any
// length of part; the inner ends are condensed.
void BarOnSprings(double L, double stiff, double k, double ra, double rb, const std::vector<LoadPiece>* pieces,
                  const Comp& comp, double strain, double K[2][2], double F[2]) {
  Small s;
  s.n = 2;
  struct Part {
    double x0, x1, k;
    int i, j;  // unknowns of its ends
  };
  std::vector<Part> parts;
  // Without springs it is one plain bar, to the last bit as BeamElement's.
  ra = k > 0 ? std::clamp(ra, 0.0, L) : 0;
  rb = k > 0 ? std::clamp(rb, ra, L) : L;
  const double cut[4] = {0, ra, rb, L};
  int last = 0;
  for (int p = 0; p < 3; ++p) {
    if (cut[p + 1] - cut[p] <= 1e-12 * L) continue;
    const bool end = cut[p + 1] >= L * (1 - 1e-12);
    const int j = end ? 1 : s.n++;
    parts.push_back({parts.empty() ? 0 : parts.back().x1, end ? L : cut[p + 1], p == 1 ? k : 0, last, j});
    last = j;
  }
  if (parts.empty() || parts.back().j != 1) {  // no length: nothing joins the two ends
    K[0][0] = K[0][1] = K[1][0] = K[1][1] = 0;
    if (F != nullptr) F[0] = F[1] = 0;
    return;
  }
  for (const Part& part : parts) {
    const double l = part.x1 - part.x0;
    double kii = 0, kij = 0, lambda = 0;
    if (stiff > 0) {
      lambda = part.k > 0 ? std::sqrt(part.k / stiff) : 0;
      double diag = 0, off = 0;
      if (lambda > 0) FoundationShares(lambda * l, diag, off);
      kii = stiff / l * (1 + diag);
      kij = -stiff / l * (1 - off);
    } else {
      // No stiffness of the bar's own: the springs alone, the displacement
      // taken straight between the ends.
      kii = part.k * l / 3;
      kij = part.k * l / 6;
    }
    s.K[part.i][part.i] += kii;
    s.K[part.j][part.j] += kii;
    s.K[part.i][part.j] += kij;
    s.K[part.j][part.i] += kij;
    if (F == nullptr) continue;
    if (pieces != nullptr) {
      // The clamped part's end reactions are the loads weighted by the
      // displacement of one end moved with the other held, a curve: the
      // three-point rule on stretches of at most 0.1/λ keeps it to 1e-12.
      const int m = std::clamp(static_cast<int>(std::ceil(10 * lambda * l)), 1, 10000);
      const bool lastPart = part.j == 1;
      for (int q = 0; q < m; ++q) {
        const double lo = part.x0 + l * q / m, hi = q == m - 1 ? part.x1 : part.x0 + l * (q + 1) / m;
        double ff[4] = {0, 0, 0, 0};
        LoadTerms(*pieces, comp, lo, hi,
                  [&](double x, double* Nv, double* Nt) {
                    const double xi = x - part.x0;
                    Nv[0] = SpringBarShape(lambda, l, xi), Nv[1] = SpringBarShape(lambda, l, l - xi);
                    Nv[2] = Nv[3] = 0;
                    Nt[0] = Nv[0], Nt[1] = Nv[1], Nt[2] = Nt[3] = 0;
                  },
                  ff, true, q == m - 1 && lastPart);
        s.F[part.i] += ff[0];
        s.F[part.j] += ff[1];
      }
    }
    s.F[part.i] += stiff * strain;
    s.F[part.j] -= stiff * strain;
  }
  Condense(s, 2);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) K[i][j] = s.K[i][j];
    if (F != nullptr) F[i] = s.F[i];
  }
}

}  // namespace

void SpringBars(const FrameMember& f, double kx, double kt, double ra, double rb, const std::vector<LoadPiece>* pieces,
                const MemberTemperature* temperature, Mat12* K, Vec12* f0) {
  const double strain = temperature != nullptr ? temperature->strain : 0;
  double k2[2][2], F2[2];
  auto put = [&](int i, int j) {
    const int idx[2] = {i, j};
    for (int p = 0; p < 2; ++p) {
      if (K != nullptr)
        for (int q = 0; q < 2; ++q) (*K)[At(idx[p])][At(idx[q])] = k2[p][q];
      if (f0 != nullptr) (*f0)[At(idx[p])] = F2[p];
    }
  };
  BarOnSprings(f.L, f.EA, kx, ra, rb, pieces, Comp{0, -1, 1}, strain, k2, f0 != nullptr ? F2 : nullptr);
  put(0, 6);
  BarOnSprings(f.L, std::max(f.GJ, 0.0), kt, ra, rb, pieces, Comp{-1, 0, 1}, 0, k2, f0 != nullptr ? F2 : nullptr);
  put(3, 9);
}

void BeamElement(const FrameMember& f, const std::vector<LoadPiece>* pieces,
                 const MemberTemperature* temperature, bool zonesForLoads, Mat12* K, Vec12* f0) {
  if (K != nullptr)
    for (auto& row : *K) row.fill(0);
  if (f0 != nullptr) f0->fill(0);
  const MemberTemperature none{};
  const MemberTemperature& t = temperature != nullptr ? *temperature : none;
  double k2[2][2], F2[2], k4[4][4], F4[4];
  auto put2 = [&](int i, int j) {
    const int idx[2] = {i, j};
    for (int p = 0; p < 2; ++p) {
      if (K != nullptr)
        for (int q = 0; q < 2; ++q) (*K)[At(idx[p])][At(idx[q])] += k2[p][q];
      if (f0 != nullptr) (*f0)[At(idx[p])] += F2[p];
    }
  };
  auto put4 = [&](const int idx[4], const double sign[4]) {
    for (int p = 0; p < 4; ++p) {
      if (K != nullptr)
        for (int q = 0; q < 4; ++q) (*K)[At(idx[p])][At(idx[q])] += sign[p] * sign[q] * k4[p][q];
      if (f0 != nullptr) (*f0)[At(idx[p])] += sign[p] * F4[p];
    }
  };
  // Axial.
  Bar(f.L, f.EA, -1, -1, pieces, Comp{0, -1, 1}, t.strain, k2, f0 ? F2 : nullptr);
  if (f0 == nullptr) F2[0] = F2[1] = 0;
  put2(0, 6);
  // Torsion.
  Bar(f.L, f.GJ, f.endSpring[0], f.endSpring[3], pieces, Comp{-1, 0, 1}, 0, k2, f0 ? F2 : nullptr);
  if (f0 == nullptr) F2[0] = F2[1] = 0;
  if (f.GJ <= 0 && K != nullptr) k2[0][0] = k2[0][1] = k2[1][0] = k2[1][1] = 0;
  put2(3, 9);
  // Bending about z: v = uy, θ = rz.
  {
    Plane(f.L, f.lzi, f.lzj, f.EIz, f.GAsy, f.endSpring[2], f.endSpring[5], pieces, Comp{1, 2, 1},
          t.curvatureXY, zonesForLoads, k4, f0 ? F4 : nullptr);
    if (f0 == nullptr) std::fill(F4, F4 + 4, 0.0);
    const int idx[4] = {1, 5, 7, 11};
    const double sign[4] = {1, 1, 1, 1};
    put4(idx, sign);
  }
  // Bending about y: v = uz, θ = −ry.
  {
    Plane(f.L, f.lyi, f.lyj, f.EIy, f.GAsz, f.endSpring[1], f.endSpring[4], pieces, Comp{2, 1, -1},
          t.curvatureXZ, zonesForLoads, k4, f0 ? F4 : nullptr);
    if (f0 == nullptr) std::fill(F4, F4 + 4, 0.0);
    const int idx[4] = {2, 4, 8, 10};
    const double sign[4] = {1, -1, 1, -1};
    put4(idx, sign);
  }
}

Vec12 ClampedTermsReleased(const FrameMember& f, const Vec12& clamped) {
  Vec12 out = clamped;
  struct PlaneOf {
    int idx[4];
    double sign[4];
    double EI, GAs, kI, kJ;
  };
  const PlaneOf planes[2] = {{{1, 5, 7, 11}, {1, 1, 1, 1}, f.EIz, f.GAsy, f.endSpring[2], f.endSpring[5]},
                             {{2, 4, 8, 10}, {1, -1, 1, -1}, f.EIy, f.GAsz, f.endSpring[1], f.endSpring[4]}};
  for (const PlaneOf& p : planes) {
    double fl[4], F[4];
    for (int k = 0; k < 4; ++k) fl[k] = p.sign[k] * clamped[At(p.idx[k])];
    ReleasedPlaneTerms(f.L, p.EI, p.GAs, p.kI, p.kJ, fl, F);
    for (int k = 0; k < 4; ++k) out[At(p.idx[k])] = p.sign[k] * F[k];
  }
  return out;
}

Vec12 ArmLoads(const FrameMember& f, const std::vector<LoadPiece>& pieces) {
  Vec12 out{};
  double F[4] = {0, 0, 0, 0};
  ArmTerms(pieces, Comp{1, 2, 1}, f.L, f.lzi, f.lzj, F);
  const int xy[4] = {1, 5, 7, 11}, xz[4] = {2, 4, 8, 10};
  for (int p = 0; p < 4; ++p) out[At(xy[p])] += F[p];
  const double flip[4] = {1, -1, 1, -1};
  std::fill(F, F + 4, 0.0);
  ArmTerms(pieces, Comp{2, 1, -1}, f.L, f.lyi, f.lyj, F);
  for (int p = 0; p < 4; ++p) out[At(xz[p])] += flip[p] * F[p];
  return out;
}

Vec6 SectionForces(const Vec6& fI, const std::vector<LoadPiece>& pieces, double x, bool includeAt) {
  Vec6 s = fI;
  // Moment of a force F at distance d = s − x along the axis about the point: d·(0, −Fz, Fy).
  auto addForce = [&](const Vec3& F, double d) {
    s[0] += F[0];
    s[1] += F[1];
    s[2] += F[2];
    s[4] += -d * F[2];
    s[5] += d * F[1];
  };
  addForce({fI[0], fI[1], fI[2]}, -x);
  s[0] = fI[0];
  s[1] = fI[1];
  s[2] = fI[2];
  for (const LoadPiece& p : pieces) {
    if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
      if (p.x1 > x || (p.x1 == x && !includeAt)) continue;
      if (p.kind == LoadPiece::PointForce) {
        addForce(p.v1, p.x1 - x);
      } else {
        for (int k = 0; k < 3; ++k) s[At(3 + k)] += p.v1[At(k)];
      }
      continue;
    }
    const double a = p.x1, b = std::min(p.x2, x);
    if (b <= a) continue;
    // Two-point Gauss is exact for the linear intensity times the lever.
    const double half = (b - a) / 2, mid = (a + b) / 2;
    constexpr double g = 0.5773502691896257;
    for (double xi : {-g, g}) {
      const double xs = mid + half * xi;
      Vec3 v{};
      for (int k = 0; k < 3; ++k) v[At(k)] = Lerp(p, k, xs) * half;
      if (p.kind == LoadPiece::DistForce) {
        addForce(v, xs - x);
      } else {
        for (int k = 0; k < 3; ++k) s[At(3 + k)] += v[At(k)];
      }
    }
  }
  return s;
}

Vec12 ToMemberAxes(const Mat3& axes, const Vec12& g) {
  Vec12 l{};
  for (int blk = 0; blk < 4; ++blk)
    for (int i = 0; i < 3; ++i) {
      double v = 0;
      for (int k = 0; k < 3; ++k) v += axes[At(i)][At(k)] * g[At(3 * blk + k)];
      l[At(3 * blk + i)] = v;
    }
  return l;
}

Vec12 ToGlobalAxes(const Mat3& axes, const Vec12& l) {
  Vec12 g{};
  for (int blk = 0; blk < 4; ++blk)
    for (int k = 0; k < 3; ++k) {
      double v = 0;
      for (int i = 0; i < 3; ++i) v += axes[At(i)][At(k)] * l[At(3 * blk + i)];
      g[At(3 * blk + k)] = v;
    }
  return g;
}

Mat12 StiffnessToGlobal(const Mat3& axes, const Mat12& K) {
  // (K·T) then Tᵀ·(K·T), block by block.
  Mat12 KT{};
  for (int r = 0; r < 12; ++r)
    for (int blk = 0; blk < 4; ++blk)
      for (int k = 0; k < 3; ++k) {
        double v = 0;
        for (int i = 0; i < 3; ++i) v += K[At(r)][At(3 * blk + i)] * axes[At(i)][At(k)];
        KT[At(r)][At(3 * blk + k)] = v;
      }
  Mat12 G{};
  for (int c = 0; c < 12; ++c)
    for (int blk = 0; blk < 4; ++blk)
      for (int k = 0; k < 3; ++k) {
        double v = 0;
        for (int i = 0; i < 3; ++i) v += axes[At(i)][At(k)] * KT[At(3 * blk + i)][At(c)];
        G[At(3 * blk + k)][At(c)] = v;
      }
  return G;
}

}  // namespace zelk::engine
