#pragma once
// The elastic cracked section of a doubly reinforced rectangle, written from
// equilibrium alone (no tension in the concrete, n for both bar layers), for
// checking the required bars the design finds against what the section
// actually carries.
#include <algorithm>
#include <cmath>
#include <functional>

namespace zelk::design {

struct CrackedStresses {
  double concrete, tension;
};

// Edge stress of the concrete and stress of the tension bars of a B x d
// section with tension bars at (mm2) at depth d and gamma at of compression
// bars at dc, under moment M (N mm): the neutral axis from the first moment
// of the transformed section, then sigma = M y / I.
inline CrackedStresses CrackedSection(double B, double d, double dc, double at, double gamma, double n, double M) {
  // B x^2 / 2 + n gamma at (x - dc) - n at (d - x) = 0
  const double a = B / 2, b = n * at * (1 + gamma), c = -n * at * (gamma * dc + d);
  const double x = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
  const double I = B * x * x * x / 3 + n * gamma * at * (x - dc) * (x - dc) + n * at * (d - x) * (d - x);
  return {M * x / I, n * M * (d - x) / I};
}

// The least at (mm2) at which neither the concrete nor the tension bars pass
// their allowables fc and ft, by bisection (more bars lower both stresses).
inline double EquilibriumAt(double B, double d, double dc, double gamma, double n, double M, double fc, double ft) {
  double lo = 1e-6, hi = 1e7;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    const CrackedStresses s = CrackedSection(B, d, dc, mid, gamma, n, M);
    (std::max(s.concrete / fc, s.tension / ft) > 1 ? lo : hi) = mid;
  }
  return hi;
}

// The larger stress ratio of bars at under M: 1 where at is just enough.
inline double StressRatio(double B, double d, double dc, double at, double gamma, double n, double M, double fc,
                          double ft) {
  const CrackedStresses s = CrackedSection(B, d, dc, at, gamma, n, M);
  return std::max(s.concrete / fc, s.tension / ft);
}

// Sections under axial force and moment.

// Root of f between lo and hi (f changes sign there), by bisection.
inline double Bisect(const std::function<double(double)>& f, double lo, double hi) {
  const double flo = f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    ((f(mid) > 0) == (flo > 0) ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// Axial force and moment about the centre (compression positive) of a
// cracked section at a unit concrete stress on the compression face, the
// neutral axis xn below it: concrete only in compression, bars at n times
// the concrete stress at their level, on both sides of the axis.
struct Resultant {
  double N, M;
};
using SectionResultant = std::function<Resultant(double xn)>;

inline Resultant Rectangle(double B, double D, double dt, double At, double n, double xn) {
  const double L = std::min(xn, D);
  Resultant r{B * (xn * L - L * L / 2) / xn, B * (xn * D / 2 * L - (xn + D / 2) * L * L / 2 + L * L * L / 3) / xn};
  for (double y : {dt, D - dt}) {
    const double s = n * (xn - y) / xn;
    r.N += At * s;
    r.M += At * s * (D / 2 - y);
  }
  return r;
}

inline Resultant Circle(double R, double rs, double As, double n, double xn) {
  const double y0 = R - xn;  // neutral axis, y up from the centre, compression on top
  Resultant r{0, 0};
  const int steps = 20000;
  const double lo = std::max(y0, -R), h = (R - lo) / steps;
  for (int i = 0; i < steps; ++i) {
    const double y = lo + (i + 0.5) * h;
    const double dF = 2 * std::sqrt(R * R - y * y) * h * (y - y0) / xn;
    r.N += dF;
    r.M += dF * y;
  }
  for (int i = 0; i < steps; ++i) {
    const double y = rs * std::cos((i + 0.5) * 2 * 3.14159265358979 / steps);
    const double dF = As / steps * n * (y - y0) / xn;
    r.N += dF;
    r.M += dF * y;
  }
  return r;
}

// Neutral axis at which the section carries N at eccentricity e = M / N
// (searched from deep down towards the face until M - e N changes sign),
// and the concrete face stress that goes with it.
struct Equilibrium {
  double xn, concrete;
};
inline Equilibrium Solve(const SectionResultant& section, double N, double M, double deep) {
  const double e = M / N;
  const auto g = [&](double xn) {
    const Resultant r = section(xn);
    return r.M - e * r.N;
  };
  double hi = deep, lo = deep;
  while (lo > 1e-3 && (g(lo) > 0) == (g(hi) > 0)) lo *= 0.98;
  const double xn = Bisect(g, lo, std::min(hi, lo / 0.98));
  return {xn, N / section(xn).N};
}

}  // namespace zelk::design

namespace zelk::design {

// Any axial force (compression positive) with a moment M >= 0: the strain
// plane is walked by its angle phi, the strains at the compression and the
// tension face being cos phi and sin phi, from an even compression
// (phi = pi/4) through bending to an even tension (phi = -3pi/4); the
// direction of the resultant (N, M / depth) turns with phi from 0 to pi, so
// the plane of (N, M) is bisected on that angle. Concrete is integrated in
// strips and takes no tension; bars take n times the strain at their level.
// Gives the largest of the compression face's concrete stress over fc, the
// most stretched bar's tension over ft and the most compressed bar's
// compression over fcb, per unit modulus of the concrete.
struct FaceStrains {
  double top, bottom;
};
struct SectionOfStrains {
  // Resultant of the strains: (N, M about the centre).
  std::function<Resultant(FaceStrains)> resultant;
  double depth;
  // Tension strain of the most stretched bar (positive), from the strains.
  std::function<double(FaceStrains)> barTension;
  // Compression strain of the most compressed bar (positive), from the strains.
  std::function<double(FaceStrains)> barCompression;
};

inline double AllowableRatio(const SectionOfStrains& s, double N, double M, double n, double fc, double ft,
                             double fcb) {
  const double target = std::atan2(M / s.depth, N);
  const auto at = [&](double phi) { return FaceStrains{std::cos(phi), std::sin(phi)}; };
  // A plane that stresses nothing (no bars, the concrete all stretched)
  // stands with the tensions.
  const auto angle = [&](double phi) {
    const Resultant r = s.resultant(at(phi));
    return r.N == 0 && r.M == 0 ? 3.14159265358979 : std::atan2(r.M / s.depth, r.N);
  };
  double lo = -0.75 * 3.14159265358979, hi = 0.25 * 3.14159265358979;  // angle(lo) = pi, angle(hi) = 0
  for (int i = 0; i < 64; ++i) {
    const double mid = (lo + hi) / 2;
    (angle(mid) > target ? lo : hi) = mid;
  }
  const FaceStrains e = at((lo + hi) / 2);
  const Resultant r = s.resultant(e);
  const double length = std::hypot(r.N, r.M / s.depth);
  if (!(length > 0)) return HUGE_VAL;
  const double k = std::hypot(N, M / s.depth) / length;
  // No plane carries it: the nearest plane's resultant points elsewhere.
  if (std::fabs(std::remainder(std::atan2(r.M / s.depth, r.N) - target, 2 * 3.14159265358979)) > 1e-6) return HUGE_VAL;
  return std::max({k * std::max(e.top, 0.0) / fc, k * n * std::max(s.barTension(e), 0.0) / ft,
                   k * n * std::max(s.barCompression(e), 0.0) / fcb});
}

// A rectangle B x D, bars At at dt from each face.
inline SectionOfStrains RectangleOfStrains(double B, double D, double dt, double At, double n) {
  const auto strain = [D](FaceStrains e, double u) { return e.top + (e.bottom - e.top) * u / D; };
  return {[=](FaceStrains e) {
            Resultant r{0, 0};
            const int strips = 600;
            for (int i = 0; i < strips; ++i) {
              const double u = (i + 0.5) * D / strips;
              const double dF = B * D / strips * std::max(strain(e, u), 0.0);
              r.N += dF;
              r.M += dF * (D / 2 - u);
            }
            for (double u : {dt, D - dt}) {
              const double F = At * n * strain(e, u);
              r.N += F;
              r.M += F * (D / 2 - u);
            }
            return r;
          },
          D, [=](FaceStrains e) { return -strain(e, D - dt); }, [=](FaceStrains e) { return strain(e, dt); }};
}

// A circle of radius R, bars As spread evenly on the circle of radius rs.
inline SectionOfStrains CircleOfStrains(double R, double rs, double As, double n) {
  const double D = 2 * R;
  const auto strain = [D, R](FaceStrains e, double y) { return e.top + (e.bottom - e.top) * (R - y) / D; };
  return {[=](FaceStrains e) {
            Resultant r{0, 0};
            const int strips = 600;
            for (int i = 0; i < strips; ++i) {
              const double y = -R + (i + 0.5) * D / strips;
              const double dF = 2 * std::sqrt(R * R - y * y) * D / strips * std::max(strain(e, y), 0.0);
              r.N += dF;
              r.M += dF * y;
            }
            const int bars = 360;
            for (int i = 0; i < bars; ++i) {
              const double y = rs * std::cos((i + 0.5) * 2 * 3.14159265358979 / bars);
              const double F = As / bars * n * strain(e, y);
              r.N += F;
              r.M += F * y;
            }
            return r;
          },
          D, [=](FaceStrains e) { return -strain(e, -rs); }, [=](FaceStrains e) { return strain(e, rs); }};
}

// The least bar area (per side of a rectangle, in all of a circle) whose
// stresses stay within the allowables, by bisection up to `most`; HUGE_VAL
// when even that falls short.
inline double LeastBars(const std::function<SectionOfStrains(double)>& section, double N, double M, double n,
                        double fc, double ft, double fcb, double most) {
  const auto enough = [&](double A) { return AllowableRatio(section(A), N, M, n, fc, ft, fcb) <= 1; };
  if (enough(0)) return 0;
  if (!enough(most)) return HUGE_VAL;
  double lo = 0, hi = most;
  for (int i = 0; i < 50; ++i) {
    const double mid = (lo + hi) / 2;
    (enough(mid) ? hi : lo) = mid;
  }
  return hi;
}

}  // namespace zelk::design
