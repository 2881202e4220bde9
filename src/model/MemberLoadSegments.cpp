#include "model/MemberLoadSegments.h"

#include <algorithm>
#include <cmath>

#include "model/CrossFieldRules.h"
#include "model/MemberLoadTypes.h"

namespace zelk::model {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
PieceVec Scale(const PieceVec& v, double s) { return {v[0] * s, v[1] * s, v[2] * s}; }

struct PieceSink {
  double L;
  PieceVec unit;      // load vector of a unit value (member axes)
  double projection;  // factor of distributed intensities
  std::vector<LoadPiece>& out;

  // A linear band from q1 at a (from I) to q2 at b from J.
  void Seg(double q1, double q2, double a, double b) {
    const double x1 = a, x2 = L - b;
    if (L <= 0 || std::fabs(x2 - x1) < 0.00001 * L) return;
    LoadPiece p;
    p.kind = LoadPiece::DistForce;
    p.x1 = x1;
    p.x2 = x2;
    p.v1 = Scale(unit, q1 * projection);
    p.v2 = Scale(unit, q2 * projection);
    out.push_back(p);
  }
  void Point(double P, double a) {
    LoadPiece p;
    p.kind = LoadPiece::PointForce;
    p.x1 = p.x2 = a;
    p.v1 = Scale(unit, P);
    out.push_back(p);
  }
  // Block of height w·r from s (from I), ramps t, ending e from J.
  void Ramped(double w, double r, double s, double t, double e) {
    Seg(0, w * r, s, L - s - t);
    if (L - s - 2 * t - e > 0.001) Seg(w * r, w * r, s + t, e + t);
    Seg(w * r, 0, L - t - e, e);
  }
};

}  // namespace

void MemberLoadPieces(int type, double L, double w, const double P[7], const PieceVec& unit,
                      double projection,
                      std::vector<LoadPiece>& out) {
  PieceSink s{L, unit, projection, out};
  switch (type) {
    case 0:
      s.Seg(w * P[1], w * P[1], 0, 0);
      break;
    case 1:
      s.Point(w * P[1] * P[2], P[3]);
      s.Point(w * P[4] * P[5], P[6]);
      break;
    case 2:
      s.Seg(0, w * P[1], 0, L - P[2]);
      s.Seg(w * P[1], 0, P[2], 0);
      break;
    case 3:
      s.Seg(w * P[1], w * P[2], P[3], P[4]);
      break;
    case 4:
      s.Seg(0, w * L / 2, 0, L / 2);
      s.Seg(w * L / 2, 0, L / 2, 0);
      break;
    case 5:
      s.Seg(w * P[1], w * P[1], P[1], P[1]);
      if (P[1] > 0) {
        s.Seg(0, w * P[1], 0, L - P[1]);
        s.Seg(w * P[1], 0, L - P[1], 0);
      }
      break;
    case 6:
    case 7:
    case 8: {
      const int n = type - 4;
      const double width = 2 * P[1];
      const double panel = L / n;
      double h = 0, force = 0;
      if (panel < width) {
        h = panel / 2;
        force = w * panel * (width / 2 - panel / 4);
      } else {
        h = width / 2;
        force = w * width * width / 4;
      }
      for (int k = 1; k <= n; ++k) s.Ramped(w, h, (k - 1) * panel, h, L - k * panel);
      for (int k = 1; k <= n - 1; ++k) s.Point(force, k * panel);
      break;
    }
    case 9:
      if (P[3] > 0) s.Seg(0, w * P[1], 0, L - P[3]);
      s.Seg(w * P[1], w * P[2], P[3], P[4]);
      if (P[4] > 0) s.Seg(w * P[2], 0, L - P[4], 0);
      break;
    case 10: {
      for (int k = 0; k < 2; ++k) {
        LoadPiece p;
        p.kind = LoadPiece::PointMoment;
        p.x1 = p.x2 = P[3 + 3 * k];
        p.v1 = Scale(unit, w * P[1 + 3 * k] * P[2 + 3 * k]);
        out.push_back(p);
      }
      break;
    }
    case 11: {
      LoadPiece p;
      p.kind = LoadPiece::DistMoment;
      p.x1 = P[3];
      p.x2 = L - P[6];
      if (p.x2 - p.x1 < 0.00001 * L) break;
      p.v1 = Scale(unit, w * P[1] * P[2] * projection);
      p.v2 = Scale(unit, w * P[4] * P[5] * projection);
      out.push_back(p);
      break;
    }
    default:
      break;
  }
}

bool MemberLoadDirection(int direction, const PieceAxes& axes, PieceVec& axis, double& projection) {
  axis = {};
  projection = 1;
  if (direction < 1 || direction > 9) return false;
  if (direction <= 3) {
    axis[At(direction - 1)] = 1;
    return true;
  }
  // A global direction in member axes: row i of the axes is local axis i.
  const std::size_t g = At((direction - 4) % 3);
  for (std::size_t i = 0; i < 3; ++i) axis[i] = axes[i][g];
  // Per length of projection: the part of the member at right angles to
  // the load's direction.
  if (direction <= 6) projection = std::sqrt(std::max(0.0, 1 - axis[0] * axis[0]));
  return true;
}

bool MemberLoadRecordPieces(const MemberLoadRecord& rec, double L, const PieceAxes& axes, double w,
                            double (*number)(std::string_view), std::vector<LoadPiece>& out) {
  PieceVec axis{};
  double projection = 1;
  if (!MemberLoadDirection(rec.LoadDirection, axes, axis, projection)) return false;
  double P[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 6; ++k) {
    P[k] = number(rec.MemberLoadPText[At(k)]);
    // Positions taken as lengths; one within the rule's margin past an end
    // stands at that end.
    if (MemberLoadPositionField(rec.LoadType, k)) P[k] = std::clamp(rec.LengthBasis == 1 ? P[k] * L : P[k], 0.0, L);
  }
  MemberLoadPieces(rec.LoadType, L, w, P, Scale(axis, -1), projection, out);
  return true;
}

namespace {

// Shares of a clamped member's ends in a transverse force at x (cubic
// Hermite shapes) and their slopes (the shares of a moment at x).
void Hermite(double L, double x, double& atI, double& atJ, double& slopeI, double& slopeJ) {
  const double s = x / L;
  atJ = s * s * (3 - 2 * s);
  atI = 1 - atJ;
  slopeJ = 6 * s * (1 - s) / L;
  slopeI = -slopeJ;
}

// Adds a force f and a moment m (member axes) at x to the end forces.
void AddAt(std::array<double, 6>& F, double L, double x, const PieceVec& f, const PieceVec& m) {
  double hI = 0, hJ = 0, sI = 0, sJ = 0;
  Hermite(L, x, hI, hJ, sI, sJ);
  const double s = x / L;
  F[0] += f[0] * (1 - s);
  F[3] += f[0] * s;
  // Bending in x-y (force y, moment z), in x-z (force z, moment about y
  // turning the other way).
  F[1] += f[1] * hI + m[2] * sI;
  F[4] += f[1] * hJ + m[2] * sJ;
  F[2] += f[2] * hI - m[1] * sI;
  F[5] += f[2] * hJ - m[1] * sJ;
}

}  // namespace

std::array<double, 6> PieceEndForces(const std::vector<LoadPiece>& pieces, double L) {
  std::array<double, 6> F{};
  if (!(L > 0)) return F;
  // Three Gauss points integrate a linear intensity times a cubic exactly.
  const double g[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
  const double gw[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  for (const LoadPiece& p : pieces) {
    const bool force = p.kind == LoadPiece::DistForce || p.kind == LoadPiece::PointForce;
    const PieceVec zero{};
    if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
      AddAt(F, L, p.x1, force ? p.v1 : zero, force ? zero : p.v1);
      continue;
    }
    const double half = (p.x2 - p.x1) / 2;
    if (!(half > 0)) continue;
    for (int k = 0; k < 3; ++k) {
      const double t = (1 + g[k]) / 2;
      PieceVec v{};
      for (std::size_t c = 0; c < 3; ++c) v[c] = (p.v1[c] + (p.v2[c] - p.v1[c]) * t) * gw[k] * half;
      AddAt(F, L, p.x1 + half * (1 + g[k]), force ? v : zero, force ? zero : v);
    }
  }
  return F;
}

}  // namespace zelk::model
