#include "model/MemberLoadSegments.h"

#include <algorithm>
#include <cmath>

#include "model/CrossFieldRules.h"
#include "model/ElementTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

double MemberLoadFactor(const MemberLoadRecord& rec, double (*number)(std::string_view)) {
  const double f = number(rec.FactorText);
  return f == 0 ? 1.0 : f;
}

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

// One bending plane with rigid arms a at I and b at J: the shares of a force
// at x and of a moment at x. On an arm the force goes to its node whole and
// a moment to its node as a moment (no end force); between them the
// flexible part is clamped.
void ArmedShares(double L, double a, double b, double x, double& atI, double& atJ, double& slopeI, double& slopeJ) {
  if (x < a || (x == a && a > 0)) {
    atI = 1, atJ = 0, slopeI = slopeJ = 0;
  } else if (x > L - b || (x == L - b && b > 0)) {
    atI = 0, atJ = 1, slopeI = slopeJ = 0;
  } else {
    Hermite(L - a - b, x - a, atI, atJ, slopeI, slopeJ);
  }
}

// Adds a force f and a moment m (member axes) at x to the end forces.
void AddAt(std::array<double, 6>& F, double L, const PieceArms& arms, double x, const PieceVec& f, const PieceVec& m) {
  const double s = x / L;
  F[0] += f[0] * (1 - s);
  F[3] += f[0] * s;
  // Bending in x-y (force y, moment z), in x-z (force z, moment about y
  // turning the other way).
  double hI = 0, hJ = 0, sI = 0, sJ = 0;
  ArmedShares(L, arms.yI, arms.yJ, x, hI, hJ, sI, sJ);
  F[1] += f[1] * hI + m[2] * sI;
  F[4] += f[1] * hJ + m[2] * sJ;
  ArmedShares(L, arms.zI, arms.zJ, x, hI, hJ, sI, sJ);
  F[2] += f[2] * hI - m[1] * sI;
  F[5] += f[2] * hJ - m[1] * sJ;
}

}  // namespace

std::array<double, 6> PieceEndForces(const std::vector<LoadPiece>& pieces, double L, const PieceArms& arms) {
  std::array<double, 6> F{};
  if (!(L > 0)) return F;
  // Three Gauss points integrate a linear intensity times a cubic exactly on
  // each stretch where the shares are one cubic: between the arms' ends.
  std::vector<double> cuts{0, L};
  for (const double c : {arms.yI, L - arms.yJ, arms.zI, L - arms.zJ})
    if (c > 0 && c < L) cuts.push_back(c);
  std::sort(cuts.begin(), cuts.end());
  const double g[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)};
  const double gw[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
  for (const LoadPiece& p : pieces) {
    const bool force = p.kind == LoadPiece::DistForce || p.kind == LoadPiece::PointForce;
    const PieceVec zero{};
    if (p.kind == LoadPiece::PointForce || p.kind == LoadPiece::PointMoment) {
      AddAt(F, L, arms, p.x1, force ? p.v1 : zero, force ? zero : p.v1);
      continue;
    }
    if (!(p.x2 > p.x1)) continue;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const double lo = std::max(p.x1, cuts[k]), hi = std::min(p.x2, cuts[k + 1]);
      const double half = (hi - lo) / 2;
      if (!(half > 0)) continue;
      for (int q = 0; q < 3; ++q) {
        const double x = lo + half * (1 + g[q]);
        const bool whole = lo == p.x1 && hi == p.x2;
        const double t = whole ? (1 + g[q]) / 2 : (x - p.x1) / (p.x2 - p.x1);
        PieceVec v{};
        for (std::size_t c = 0; c < 3; ++c) v[c] = (p.v1[c] + (p.v2[c] - p.v1[c]) * t) * gw[q] * half;
        AddAt(F, L, arms, x, force ? v : zero, force ? zero : v);
      }
    }
  }
  return F;
}

PieceArms MemberLoadArms(int32_t row, double length) {
  if (ModelHeader.CmqRigidZoneFlag != 1 || row < 1 || row > ModelHeader.FrameMemberCount ||
      At(row) >= FrameMemberTable.size())
    return {};
  const int32_t type = FrameMemberTable[At(row)].RigidZoneNo;
  if (type <= 0) return {};
  for (int32_t z = 1; z <= std::min(ModelHeader.RigidZoneCount, RigidZoneBound); ++z) {
    const RigidZoneRecord& zone = RigidZoneTable[At(z)];
    if (zone.TypeNo != type) continue;
    const double yi = vb::Val(zone.LambdaYiText), yj = vb::Val(zone.LambdaYjText);
    const double zi = vb::Val(zone.LambdaZiText), zj = vb::Val(zone.LambdaZjText);
    // A zone the analysis refuses (no flexible part left) reads nothing here.
    if (yi < 0 || yj < 0 || zi < 0 || zj < 0 || yi + yj >= length || zi + zj >= length) return {};
    // Forces along y bend the member about z, whose arms are the λz lengths.
    return {zi, zj, yi, yj};
  }
  return {};
}

}  // namespace zelk::model
