#pragma once
// Rigid motions as the walks of images write them, apart from the program's
// own steps: a translation, a turn about a line, a mirror in a plane, each as
// the image of a direction and of a place and whether it mirrors.
#include <array>
#include <cmath>
#include <functional>

namespace zelk::testing {

using Vec = std::array<double, 3>;

inline Vec Plus(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline Vec Minus(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec Times(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
inline double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline Vec Unit(const Vec& a) { return Times(a, 1 / std::sqrt(Dot(a, a))); }

struct Motion {
  std::function<Vec(const Vec&)> turn;
  Vec origin{};
  bool mirrors = false;
  Vec shift{};
  Vec Place(const Vec& p) const { return Plus(Plus(origin, turn(Minus(p, origin))), shift); }
  // Z stays up.
  bool KeepsUp() const { return std::abs(turn({0, 0, 1})[2] - 1) < 1e-12; }
};
inline Motion Shift(const Vec& d) { return {[](const Vec& v) { return v; }, {}, false, d}; }
// A turn by `degrees` about the line from a towards b (right-handed).
inline Motion TurnAbout(const Vec& a, const Vec& b, double degrees) {
  const Vec k = Unit(Minus(b, a));
  const double t = degrees * std::acos(-1.0) / 180;
  return {[k, t](const Vec& v) {
            return Plus(Plus(Times(v, std::cos(t)), Times(Cross(k, v), std::sin(t))), Times(k, Dot(k, v) * (1 - std::cos(t))));
          },
          a, false};
}
// A mirror in the plane through a, b and c.
inline Motion MirrorIn(const Vec& a, const Vec& b, const Vec& c) {
  const Vec n = Unit(Cross(Minus(b, a), Minus(c, a)));
  return {[n](const Vec& v) { return Minus(v, Times(n, 2 * Dot(n, v))); }, a, true};
}

}  // namespace zelk::testing
