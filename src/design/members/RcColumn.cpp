#include "design/members/RcColumn.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "design/AllowableStress.h"
#include "design/CheckRatios.h"
#include "design/ShearBounds.h"
#include "design/DesignMath.h"
#include "design/MemberEndForces.h"
#include "design/members/RcBeam.h"
#include "model/DesignBlankRules.h"
#include "model/DesignTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double DegreeToRadian = 0.017453292519943278;

// Whole bars for an area: the integer part, plus one for any remainder.
int32_t BarsFor(double area, double a1) {
  int32_t bars = static_cast<int32_t>(area / a1);
  if (bars * a1 + 0.001 < area) ++bars;
  return bars;
}

// First moment about the neutral axis of the compression zone of half-angle
// theta (radians) with the bar ring, over r^3.
double CircleMoment(double theta, double n, double pg) {
  const double c = std::cos(theta);
  return (c * c + 2) * std::sin(theta) / 3 - theta * c - Pi * n * pg * c;
}

}  // namespace

int32_t ColumnBarsProvided(const DesignSectionRecord& row, int32_t shape, int32_t direction) {
  return model::ShapeOf(shape) == model::SectionShape::Rectangle && direction == 2 ? row.MainBarCount2
                                                                                  : row.MainBarCount1;
}

bool ColumnBarsFit(int32_t count, double outer, bool round, double B, double dt, double rs) {
  if (count <= 1 || !(outer > 0)) return true;
  const double room = round ? 2 * Pi * rs : B - 2 * dt + outer;
  return count * outer <= room + 1e-9;
}

namespace {

// Whether `count` main bars of the row fit its section in the direction.
bool ColumnBarsPlaced(const DesignSectionRecord& row, int32_t direction, int32_t count) {
  double a1 = 0, outer = 0, perimeter = 0;
  BarDataGet(row.MainBarGrade, row.MainBarDiameter, a1, outer, perimeter);
  const double dt = vb::Val(row.RcDt);
  // A circle's entered width is its diameter.
  if (model::ShapeOf(row.RcShape) == model::SectionShape::Circle)
    return ColumnBarsFit(count, outer, true, 0, dt, vb::Val(row.RcWidth) / 2 - dt);
  return ColumnBarsFit(count, outer, false, ColumnBarFace(row, direction), dt, 0);
}

}  // namespace

std::string ColumnBarsUnplacedNote(const DesignSectionRecord& row, int32_t direction) {
  const int32_t given = ColumnBarsProvided(row, row.RcShape, direction);
  return ColumnBarsPlaced(row, direction, given) ? std::string() : ColumnBarsDoNotFitNote;
}

std::string ColumnBarsDesignedUnplacedNote(const DesignSectionRecord& row, int32_t direction, int32_t designed) {
  return ColumnBarsPlaced(row, direction, designed) ? std::string() : BarsDesignedDoNotFitNote(designed);
}

std::string BarsDesignedDoNotFitNote(int32_t bars) {
  return "  必要な主筋 " + std::to_string(bars) + " 本が断面に納まらないため算定できません";
}

void CalcErrorMessage(int32_t code, std::string& message) {
  if (code == ColumnNegativeRoot) {
    message = "  ルートの中が負になっています．";
  } else if (code == ColumnNoSolution) {
    message = "  計算異常．ｘｎが収束していません．";
  } else {
    message.clear();
    return;
  }
  DesignProgressPrint("");
  DesignProgressPrint(message);
}

void BalancedAxialForce(double n, double ft, double fc, double B, double D, double dt, double& Nb) {
  const double xnb = (D - dt) * n * fc / (n * fc + ft);
  Nb = fc * B * xnb / 2;
}

namespace {

// The rectangle of the column routine as an elastic section: concrete that
// takes no tension, tension bars At at dt from the tension face and gamma At
// at dc from the compression face, each at n times the concrete stress at
// its level.
struct RectSection {
  double B, D, dt, dc, gamma, n;
};

// Axial force (compression positive) and moment about mid-depth of the
// section with bars At under a stress of unit slope whose zero lies xn below
// the compression face; at or above the face (xn <= 0) no concrete is
// compressed.
struct RectResultant {
  double N, M;
};
RectResultant RectResultantOf(const RectSection& s, double At, double xn) {
  const double L = std::clamp(xn, 0.0, s.D);
  RectResultant r{s.B * (xn * L - L * L / 2),
                  s.B * (xn * s.D * L / 2 - (xn + s.D / 2) * L * L / 2 + L * L * L / 3)};
  const std::pair<double, double> layers[] = {{s.dc, s.gamma * At}, {s.D - s.dt, At}};
  for (const auto& [depth, area] : layers) {
    const double force = area * s.n * (xn - depth);
    r.N += force;
    r.M += force * (s.D / 2 - depth);
  }
  return r;
}

// The concrete's face stress over fc, the tension bars' stress over ft and
// the compression bars' stress over their allowable fcb when the section
// with bars At carries N and M (M >= 0); infinite where it cannot. Without
// a moment the strain is even: the concrete and both bar layers share a
// compression, the bars alone a tension. The bars' stresses are read at
// their levels whatever their area: bars the design adds (its least count,
// or those given) stand there at n times the concrete's stress.
struct StressRatios {
  double concrete, steel, bars = 0;
  double Governing() const { return std::max({concrete, steel, bars}); }
};
struct BarAllowables {
  double ft, fcb;
};
// The stresses of a section whose resultant at a neutral axis xn below the
// compression face is `resultantOf` (stress of unit slope), `depth` deep,
// its most stretched bars `barDepth` below that face, when it carries N and
// M > 0 (its least compressed bars `barTop` below that face): the zero of
// the stress where the resultant lies on the line of
// (N, M), where M N(xn) - N M(xn) vanishes. Beyond the section's faces both
// resultants are linear in xn (the whole section pressed, or the bars alone
// in tension), so the root there is found directly; between the faces the
// concrete is cracked and the root is bisected.
StressRatios CarriedStressRatios(const std::function<RectResultant(double)>& resultantOf, double depth,
                                 double barDepth, double barTop, double n, bool bars, double N, double M, double fc,
                                 const BarAllowables& f) {
  constexpr double Unable = HUGE_VAL;
  const auto offLine = [&](double xn) {
    const RectResultant r = resultantOf(xn);
    return M * r.N - N * r.M;
  };
  double xn = 0;
  const double atFace = offLine(0), atBase = offLine(depth);
  if (atBase <= 0) {
    const double rise = (offLine(2 * depth) - atBase) / depth;
    if (!(rise > 0)) return {Unable, Unable, Unable};
    xn = depth - atBase / rise;
  } else if (atFace >= 0 && bars) {
    const double rise = (atFace - offLine(-depth)) / depth;
    if (!(rise > 0)) return {Unable, Unable, Unable};
    xn = -atFace / rise;
  } else {
    double lo = 0, hi = depth;
    for (int i = 0; i < 200 && hi - lo > 1e-13 * depth; ++i) {
      const double mid = (lo + hi) / 2;
      (offLine(mid) < 0 ? lo : hi) = mid;
    }
    xn = (lo + hi) / 2;
  }
  const RectResultant r = resultantOf(xn);
  // The stress's slope from the larger of the two resultants: near an even
  // strain the axial force is the one read without cancellation.
  const double slope = M < std::fabs(N) * depth ? N / r.N : M / r.M;
  if (!(slope > 0 && std::isfinite(slope))) return {Unable, Unable, Unable};
  return {slope * std::max(xn, 0.0) / fc, n * slope * std::max(barDepth - xn, 0.0) / f.ft,
          n * slope * std::max(xn - barTop, 0.0) / f.fcb};
}

StressRatios RectStressRatios(const RectSection& s, double At, double N, double M, double fc, const BarAllowables& f) {
  const double bars = (1 + s.gamma) * At;
  if (M == 0) {
    if (N < 0) return {0, bars > 0 ? -N / bars / f.ft : HUGE_VAL, 0};
    const double sigma = N / (s.B * s.D + s.n * bars);
    return {sigma / fc, 0, s.n * sigma / f.fcb};
  }
  return CarriedStressRatios([&](double xn) { return RectResultantOf(s, At, xn); }, s.D, s.D - s.dt, s.dc, s.n,
                             At > 0, N, M, fc, f);
}

// A circle of radius r with bars As spread evenly round the circle of
// radius rs: axial force and moment about the centre under a stress of unit
// slope whose zero lies xn below the compression face (the concrete segment
// beyond it in closed form).
RectResultant CircleResultantOf(double r, double rs, double As, double n, double xn) {
  const double y0 = r - xn;  // the zero, from the centre towards the compression face
  const double a = std::clamp(y0, -r, r);
  const double t = std::acos(a / r), c = a / r, s = std::sin(t);
  const double area = r * r * (t - s * c);
  const double first = 2.0 / 3.0 * std::pow(r * r - a * a, 1.5);
  const double second = r * r * r * r / 4 * (t - s * c + 2 * s * s * s * c);
  return {first - y0 * area - n * As * y0, second - y0 * first + n * As * rs * rs / 2};
}

StressRatios CircleStressRatios(double r, double rs, double As, double n, double N, double M, double fc,
                                const BarAllowables& f) {
  return CarriedStressRatios([&](double xn) { return CircleResultantOf(r, rs, As, n, xn); }, 2 * r, r + rs, r - rs,
                             n, As > 0, N, M, fc, f);
}

// The least bars, up to `most`, whose stresses stay within the allowables,
// by bisection: more bars lower both stresses. Negative where `most` falls
// short.
double LeastBarsOf(const std::function<StressRatios(double)>& ratiosOf, double most) {
  const auto enough = [&](double A) { return ratiosOf(A).Governing() <= 1; };
  if (enough(0)) return 0;
  double lo = 0, hi = most;
  if (!enough(hi)) return -1;
  for (int i = 0; i < 200 && hi - lo > 1e-9 * hi; ++i) {
    const double mid = (lo + hi) / 2;
    (enough(mid) ? hi : lo) = mid;
  }
  return hi;
}

// Whether bars At carry N and M at the allowables: neither stress above its
// allowable and, for bars at all, one of them at it.
bool RectBarsCarry(const RectSection& s, double At, double N, double M, double fc, const BarAllowables& f) {
  const double ratio = RectStressRatios(s, At, N, M, fc, f).Governing();
  return At > 0 ? std::fabs(ratio - 1) <= 1e-3 : ratio <= 1 + 1e-9;
}

}  // namespace

ColumnBars RectColumnBending(const ColumnRectangle& rectangle, const ColumnAllowables& columnAllowables, double N,
                             double M) {
  ColumnBars result;
  double &xn = result.xn, &pt = result.pt, &at = result.at;
  int32_t &code = result.code, &bars = result.bars;
  const double B = rectangle.B, D = rectangle.D, dt = rectangle.dt, dc = rectangle.dc;
  const double ft = columnAllowables.ft, fc = columnAllowables.fc, fcb = columnAllowables.fcb;
  const double n = columnAllowables.n;
  const double g = rectangle.gamma;
  const RectSection section{B, D, dt, dc, g, n};
  // Bars on or beyond the centre line give the section no lever to carry
  // anything with.
  if (!(dt < D / 2 && dc < D / 2 && B > 0 && fc > 0 && ft > 0 && fcb > 0)) {
    code = ColumnNoSolution;
    return result;
  }
  const double g1 = dt - D / 2 - g * dc + g * D / 2;
  const double g2 = g * dc * dc + dt * dt + D * D / 2 - 3 * D * dt / 2 - g * D * dc / 2;
  const double h = g * dc + D - dt;
  const double b3 = (g + 1) * B / 6;
  const double b2 = 2 * B * (dt - D - g * dc) / 3;
  const double b1 = B * D * D / 2 - B * D * dt + B * dt * dt / 2 + g * B * dc * dc / 2 + ((g + 1) * M - g1 * N) / fc;
  const double b0 = -(N * g2 + h * M) / fc;
  const auto f = [&](double x) { return ((b3 * x + b2) * x + b1) * x + b0; };
  const double Q1 = f(D);
  const double Q2 = (g * D * D / 2 + D * dt - 3 * g * D * dc / 2 - 3 * D * dt / 2 + dt * dt - g * dc * dc) / fc;
  // A section in tension or in pure bending always cracks: the whole
  // section works only under a compression.
  const bool wholeSection =
      N > 0 && (g != 0 ? (Q2 >= 0 && Q1 <= 0) : ((Q2 >= 0 && Q1 <= 0) || (Q2 < 0 && Q1 > 0)));
  xn = 0;
  pt = 0;
  if (M == 0) {
    // Even strain: a compression shared by the concrete and both bar layers
    // at n fc, a tension by the bars alone.
    if (N > 0) {
      pt = B * D * fc < N ? (N - B * D * fc) / ((g + 1) * n * fc * B * D) : 0;
      code = ColumnConcreteGoverns;
    } else {
      pt = std::fabs(N) / ((g + 1) * ft * B * D);
      xn = -9999;
      code = ColumnSteelGoverns;
    }
  } else if (N < 0 && -N * g2 - h * M > 0) {
    // The tension lies so near the bars' centroid that the whole section is
    // in tension: the bar layers share it by statics, each at most ft.
    const double lever = D - dt - dc;
    const double bottom = (std::fabs(N) * (D / 2 - dc) + M) / lever;
    const double top = std::fabs(N) - bottom;
    pt = std::max(bottom, g > 0 ? top / g : 0.0) / (ft * B * D);
    xn = -9999;
    code = ColumnSteelGoverns;
  } else if (wholeSection) {
    const double A0 = B * D - N / fc;
    const double a = (g + 1) * M / fc + g1 * A0;
    const double b = g2 * A0 - (B * D * D / 2) * g1 - (g + 1) * B * D * D * D / 12 + (dt - D - g * dc) * M / fc;
    const double c = -(B * D * D / 2) * g2 - (dt - D - g * dc) * B * D * D * D / 12;
    if (a == 0) {
      xn = -c / b;
    } else {
      const double disc = b * b - 4 * a * c;
      xn = disc < 0 ? QuarticNoRoot : (-b + std::sqrt(disc)) / (2 * a);
    }
    pt = (xn * M / fc - B * D * D * D / 12) / (n * B * D * (g2 + g1 * xn));
    code = ColumnConcreteGoverns;
  } else {
    const double xnb = n * fc * (D - dt) / (n * fc + ft);
    const double F = f(xnb);
    const double G = g2 + g1 * xnb;
    if ((F > 0 && G < 0) || (F <= 0 && G >= 0)) {
      xn = D;
      QuarticSolve(0, b3, b2, b1, b0, xn);
      pt = (B * xn * xn * xn / 6 - B * D * xn * xn / 4 + xn * M / fc) / (n * B * D * (g2 + g1 * xn));
      code = ColumnConcreteGoverns;
    } else {
      const double a4 = (g + 1) * B / 6;
      const double a3 = 2 * B * (dt - D - g * dc) / 3;
      const double a2 =
          B * D * D / 2 - B * D * dt + B * dt * dt / 2 + g * B * dc * dc / 2 + n * (g1 * N - (g + 1) * M) / ft;
      const double a1q = (n / ft) * ((D - dt) * ((g + 1) * M - g1 * N) + g2 * N + h * M);
      const double a0 = -(n / ft) * (D - dt) * (g2 * N + h * M);
      xn = xnb;
      QuarticSolve(a4, a3, a2, a1q, a0, xn);
      pt = (B * xn * xn * xn / 6 - B * D * xn * xn / 4 + n * (D - dt - xn) * M / ft) / (n * B * D * (g2 + g1 * xn));
      code = ColumnSteelGoverns;
    }
  }
  if (!std::isfinite(pt) || pt < 0) pt = 0;
  // The region's formula can stop on a root that is no neutral axis of the
  // section (outside it, or of the other stress's branch): its bars are
  // taken only when the section carries N and M with them at the
  // allowables, else the least bars that do, found from the stresses.
  // The compression bars are held to their own allowable the same way.
  const BarAllowables allowables{ft, fcb};
  if (!RectBarsCarry(section, pt * B * D, N, M, fc, allowables)) {
    const double least =
        LeastBarsOf([&](double At) { return RectStressRatios(section, At, N, M, fc, allowables); }, B * D);
    if (least < 0) {
      code = ColumnNoSolution;
      return result;
    }
    pt = least / (B * D);
    const StressRatios r = RectStressRatios(section, least, N, M, fc, allowables);
    code = std::max(r.concrete, r.bars) >= r.steel ? ColumnConcreteGoverns : ColumnSteelGoverns;
  }
  at = pt * B * D;
  bars = BarsFor(at, columnAllowables.a1);
  at /= 100;
  return result;
}

CircleCapacity CircularNeutralAngleSearch(const ColumnCircle& circle, const ColumnAllowables& allowables, double N,
                                          double Nb, double thetaB, double pg, int32_t level) {
  CircleCapacity result;
  result.thetaB = thetaB;
  double &theta = result.theta, &Na = result.Na, &S = result.S, &In = result.In, &xn = result.xn,
         &ecap = result.ecap;
  int32_t& code = result.code;
  const double r = circle.r, rs = circle.rs, fc = allowables.fc, ft = allowables.ft;
  const double n = allowables.n;
  double start, end;
  if (Nb > N) {  // the tension bars govern
    start = 1;
    end = thetaB + 10;
    code = ColumnCrackedTension;
  } else {
    start = thetaB;
    end = 190;
    code = ColumnCrackedCompression;
  }
  xn = S = In = 0;
  double step = 10;
  int32_t found = 0;
  double x = 0;
  for (int32_t k = 1; k <= level; ++k) {
    for (int32_t i = 0;; ++i) {
      theta = start + i * step;
      if (theta > end + 1e-9) break;
      const double t = theta * DegreeToRadian;
      S = r * r * r * CircleMoment(t, n, pg);
      x = (1 - std::cos(t)) * r;
      Na = code == ColumnCrackedCompression ? fc * S / x : S * ft / ((rs + r - x) * n);
      if (Na >= N) {
        if (k < level) {
          start = theta - step;
          step /= 10;
          if (code == ColumnCrackedCompression) {
            start = std::max(start, thetaB);
          } else if (start < 0) {
            start = step;
          }
        }
        ++found;
        break;
      }
    }
  }
  xn = x;
  if (found == level) {
    const double t = theta * DegreeToRadian;
    const double c = std::cos(t);
    In = r * r * r * r *
         (t * (c * c + 0.25) - std::sin(t) * c * (13.0 / 12.0 + c * c / 6) +
          Pi * n * pg * (c * c + (rs / r) * (rs / r) / 2));
    ecap = (In / S - x + r) * Na / N;
  } else {
    ecap = 0;
  }
  return result;
}

CircleCapacity CircularColumnCapacity(const ColumnCircle& circle, const ColumnAllowables& allowables, double N,
                                      double e, double pg, int32_t level) {
  CircleCapacity result;
  double &Na = result.Na, &ecap = result.ecap, &xn = result.xn;
  int32_t& code = result.code;
  const double r = circle.r, rs = circle.rs, fc = allowables.fc, ft = allowables.ft;
  const double n = allowables.n;
  const double Ae = Pi * r * r * (1 + n * pg);
  const double Ie = (Pi * r * r * r * r / 4) * (1 + 2 * n * pg * (rs / r) * (rs / r));
  const double kern = Ie / (r * Ae);
  double Ase = 0, Is = 0, T = 0;
  if (N < 0) {
    Ase = n * pg * Pi * r * r;
    Is = n * pg * Pi * r * r * r * r * (rs / r) * (rs / r) / 2;
    T = -Is / (Ase * r);
  }
  if (e <= kern && N > 0) {  // uncracked
    xn = r + Ie / (e * Ae);
    const double S = (xn - r) * Ae;
    const double In = (xn - r) * (xn - r) * Ae + Ie;
    Na = fc / (1 / Ae + e * r / Ie);
    ecap = Na < N ? 0 : In / S - xn + r + 0.01;
    code = ColumnConcreteGoverns;
  } else if (e < 0 && T < 0 && e >= T) {  // every bar in tension
    xn = r + Is / (e * Ase);
    const double S = (xn - r) * Ase;
    const double In = (xn - r) * (xn - r) * Ase + Is;
    Na = ft * S / ((r + rs - xn) * n);
    ecap = Na > N ? 0 : In / S - xn + r - 0.01;
    code = ColumnTension;
  } else {
    const double xnb = (r + rs) * n * fc / (n * fc + ft);
    // The balanced half-angle from its cosine: defined over the whole range
    // of c, where an arctangent of sin / cos turns negative below 0.
    const double c = std::clamp(1 - xnb / r, -1.0, 1.0);
    const double tb = std::acos(c);
    const double thetaB = tb / DegreeToRadian;
    const double Sb = r * r * r * CircleMoment(tb, n, pg);
    const double Nb = Sb * fc / xnb;
    return CircularNeutralAngleSearch(circle, allowables, N, Nb, thetaB, pg, level);
  }
  return result;
}

ColumnBars CircularColumnBending(const ColumnCircle& circle, const ColumnAllowables& columnAllowables, double N,
                                 double e) {
  ColumnBars result;
  double &xn = result.xn, &pg = result.pt, &at = result.at;
  int32_t &code = result.code, &bars = result.bars;
  const double r = circle.r, rs = circle.rs;
  const double ft = columnAllowables.ft, fc = columnAllowables.fc, fcb = columnAllowables.fcb;
  if (std::fabs(e) < 0.0001) {  // concentric
    if (N < 0) {
      at = std::fabs(N) / ft;
      code = ColumnTension;
    } else {
      // An even strain: the bars share the compression at n times the
      // concrete's stress, which their own allowable may hold below fc.
      const double n = columnAllowables.n, sigma = std::min(fc, fcb / n);
      const double C = Pi * r * r * sigma;
      at = C > N ? 0 : (N - C) / (n * sigma);
      code = ColumnConcreteGoverns;
    }
    pg = at / (Pi * r * r);
  } else {
    if (N < 0) pg = 0.001;
    int32_t level = 1;
    double step = 0.01;
    while (level <= 4) {
      const CircleCapacity capacity = CircularColumnCapacity(circle, columnAllowables, N, e, pg, level);
      xn = capacity.xn;
      code = capacity.code;
      if (capacity.ecap / e >= 1) {
        if (level < 4) {
          code = ColumnNothing;
          pg -= step;
          if (pg < 0) pg = 0.00001;
        }
        ++level;
        step /= 10;
      } else {
        pg += step;
        code = ColumnNothing;
        if (pg > 0.06) {
          code = ColumnNoSolution;
          break;
        }
      }
    }
    if (code >= 1 && code <= 13) at = Pi * r * r * pg;
    // The search steps over capacities read on angle grids, which can stop
    // far above the least ratio or give up below 6 %: its bars are taken
    // only when the section carries N and M with them at the allowables (to
    // a step of the search), else the least bars that do, up to 6 %.
    const double gross = Pi * r * r, M = e * N, n = columnAllowables.n;
    const BarAllowables allowables{ft, fcb};
    const auto ratiosOf = [&](double As) { return CircleStressRatios(r, rs, As, n, N, M, fc, allowables); };
    const bool searched = code >= 1 && code <= 13;
    const bool floor = pg <= 0.00001 * (1 + 1e-9);
    if (!searched || ratiosOf(at).Governing() > 1 + 1e-3 ||
        (!floor && ratiosOf(at - std::max(2e-2 * at, 2e-5 * gross)).Governing() <= 1)) {
      const double least = LeastBarsOf(ratiosOf, 0.06 * gross);
      if (least < 0) {
        code = ColumnNoSolution;
        return result;
      }
      pg = std::max(least / gross, 0.00001);
      at = pg * gross;
      const StressRatios governing = ratiosOf(at);
      code = std::max(governing.concrete, governing.bars) >= governing.steel ? ColumnCrackedCompression
                                                                             : ColumnCrackedTension;
    }
  }
  bars = BarsFor(at, columnAllowables.a1);
  at /= 100;
  return result;
}

void RcColumnBendingDesign(const DesignSectionRecord& row, const CheckControl& control, const RcCheckAt& check,
                           double N, double M, DesignPositionResult& out) {
  const int32_t term = check.term, direction = check.direction;
  if (term == 0) return;
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(row), term);
  const double fc = allowables.fc, ft = allowables.ft, a1 = allowables.a1;
  const double fcb = BarCompressionAllowableGet(row.MainBarGrade, term);
  const double enteredD = vb::Val(row.RcDepth);
  double B = vb::Val(row.RcWidth), D = enteredD;
  const double dt = vb::Val(row.RcDt);
  double dc = 0, r = 0, rs = 0;
  const bool circle = model::ShapeOf(row.RcShape) == model::SectionShape::Circle;
  if (circle) {
    std::swap(B, D);
    r = D / 2;
    rs = (D - 2 * dt) / 2;
  } else {
    if (direction == 2) std::swap(B, D);
    dc = dt;
  }
  double Nn = N * model::ResultForceToNewton;
  const double Mn = std::fabs(M) * model::ResultForceToNewton * model::CoordToMm;
  // A cover reaching the centre leaves the bars no lever: nothing to design.
  if (D > 0 && dt >= D / 2) {
    PositionFailureMark(out, ColumnNoSolution, ColumnCoverBeyondCentreNote);
    return;
  }
  ColumnBars designed;
  const double gamma = 1.0;
  if (std::fabs(Nn) >= 0.00001 || std::fabs(Mn) >= 0.00001) {
    const ColumnAllowables columnAllowables{ft, fc, fcb, a1, allowables.n};
    if (!circle) {
      designed = RectColumnBending({B, D, dt, dc, gamma}, columnAllowables, Nn, Mn);
    } else {
      // A tension is designed as the tension it is; only a vanishing axial
      // force stands in as a small compression.
      if (std::fabs(Nn) < 0.00001) Nn = 0.1;
      designed = CircularColumnBending({r, rs}, columnAllowables, Nn, Mn / Nn);
    }
  }
  const int32_t code = designed.code;
  const double pt = designed.pt, at = designed.at;
  int32_t bars = designed.bars;
  if (code >= 99) {
    std::string message;
    CalcErrorMessage(code, message);
    PositionFailureMark(out, code, message);
    return;
  }
  if (model::ShapeOf(row.RcShape) == model::SectionShape::Circle) {
    bars = std::max(bars, 8);
  } else {
    bars = std::max(bars, LeastBarsAcross(ColumnBarFace(row, direction)));
  }
  if (control.checkGiven) {
    // A force that needs bars where the section gives none is not checked.
    const int32_t given = std::max(ColumnBarsProvided(row, row.RcShape, direction), 0);
    out.BendingCheckRatio = CheckRatioOf(at * 100, given * a1);
    if (given == 0 && at > 0) PositionNotCheckedMark(out, QuantityMissingNote(TensionBarsMissing, control));
    // Bars the section cannot hold carry nothing of what they are checked for.
    if (const std::string note = ColumnBarsUnplacedNote(row, direction); !note.empty())
      PositionNotCheckedMark(out, note);
  } else if (const std::string note = ColumnBarsDesignedUnplacedNote(row, direction, bars); !note.empty()) {
    // Bars the section cannot hold are no design of it either.
    PositionNotCheckedMark(out, note);
  }
  out.ResultValue6 = pt * 100;
  out.ResultValue7 = gamma;
  out.ResultValue8 = at;
  out.ResultCount1 = bars;
}

double ColumnEndYieldMoment(const ColumnYieldSection& s) {
  const double bars = 0.8 * s.tensionBars * s.a1 * s.sigmaT * s.barDepth;
  return s.Nu == 0 ? bars : bars + 0.5 * s.Nu * s.D * (1 - s.Nu / (s.A * s.Fc));
}

int32_t ColumnEndBars(const MemberEnd& end, const CheckControl& control, int32_t direction) {
  if (control.checkGiven) return ColumnBarsProvided(*end.section, end.section->RcShape, direction);
  return end.designed.count1;
}

double RcColumnYieldMomentSum(const CheckControl& control, int32_t direction, const MemberSpan& member,
                              const std::array<ColumnEndAxial, 2>& ends) {
  double sum = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    if (member.ends[k].section == nullptr) continue;
    const DesignSectionRecord& row = *member.ends[k].section;
    const int32_t bars = ColumnEndBars(member.ends[k], control, direction);
    const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(row), 2);
    double B = vb::Val(row.RcWidth), D = vb::Val(row.RcDepth), A = 0;
    const bool rectangle = model::ShapeOf(row.RcShape) == model::SectionShape::Rectangle;
    if (model::ShapeOf(row.RcShape) == model::SectionShape::Circle) {
      std::swap(B, D);
      A = Pi * (D / 2) * (D / 2);
    } else {
      if (direction == 2) std::swap(B, D);
      A = B * D;
    }
    // A ring of bars counts a quarter of them and one more in tension.
    const double nt = rectangle ? bars : bars / 4.0 + 1;
    const double Nu =
        (std::fabs(ends[k].NL) + control.axialFactor * ends[k].dN) * model::ResultForceToNewton;
    sum += ColumnEndYieldMoment({nt, allowables.a1, allowables.ft, D, Nu, D, A, vb::Val(row.ConcreteFc)});
  }
  return sum;
}

double RcColumnShearDesign(const DesignSectionRecord& row, const CheckControl& control, const RcCheckAt& check,
                           const MemberSpan& member, const ColumnShearForces& forces, DesignPositionResult& out) {
  const int32_t term = check.term, direction = check.direction;
  const double clearHeight = member.clearLength;
  if (term == 0) return forces.QD;
  if (term == 2 && MechanismEndsMissingMark(member, control, out)) return std::fabs(forces.QD);
  const RcAllowables allowables = RcAllowablesOf(RcMaterialsOf(row), term);
  const double fs = allowables.fs, fa = allowables.bondOther, psi = allowables.psi;
  double aw1 = 0, awOuter = 0, awPerimeter = 0;
  BarDataGet(row.ShearBarGrade, row.ShearBarDiameter, aw1, awOuter, awPerimeter);
  const double aw = (direction == 1 ? row.ShearBarCountY : row.ShearBarCountX) * aw1;
  const double wft = BarAllowableStressGet(row.ShearBarGrade, row.ShearBarDiameter, term, 2);
  double B = vb::Val(row.RcWidth), D = vb::Val(row.RcDepth);
  const double dt = vb::Val(row.RcDt);
  if (model::ShapeOf(row.RcShape) == model::SectionShape::Circle) {
    std::swap(B, D);
  } else if (direction == 2) {
    std::swap(B, D);
  }
  const double force = model::ResultForceToNewton;
  const double Qn = std::fabs(forces.Q) * force;
  double QDn = std::fabs(forces.QD) * force;
  const double pwMin = control.pwLeast;
  // A circle carries shear as the square of its area, width and depth alike.
  const double b = B < 0.1 ? std::sqrt(Pi * D * D / 4) : B;
  const double d = (B < 0.1 ? b : D) - dt;
  const double j = 7.0 / 8.0 * d;
  const double Qc = b * j * fs;
  const bool checkMode = control.checkGiven;
  double alpha = 1, pw = 0, count4 = 0;
  if (term == 1) {
    alpha = ShearSpanFactor(std::fabs(forces.memberM) * force * model::CoordToMm, std::fabs(forces.memberQ) * force, d,
                            ShearSpan::Column);
    out.ShearCheckRatio = CheckRatioOf(Qn, alpha * Qc);
    count4 = alpha * Qc >= Qn ? 0 : (alpha * Qc - Qn) / force;
  } else {
    const double sumMy = RcColumnYieldMomentSum(control, direction, member, forces.ends);
    const double QDm = control.momentFactor * sumMy / clearHeight;
    if (control.shearMethod == 0) {
      QDn = std::min(QDn, QDm);
    } else if (control.shearMethod == 2) {
      QDn = QDm;
    }
    if (Qc > QDn) {
      pw = pwMin;
    } else {
      pw = std::max((QDn / (b * j) - fs) / (0.5 * wft) + 0.002, pwMin);
    }
    // A least ratio of 0 with no shear beyond the concrete asks no hoops: no pitch.
    count4 = pw > 0 ? aw / (pw * b) : 0;
  }
  out.ResultValue9 = alpha;
  out.ResultValue10 = Qc / force;
  out.ResultValue11 = pw * 100;
  out.ResultCount4 = static_cast<int32_t>(std::nearbyint(count4));
  const double QD = QDn / force;
  if (term != 2) return QD;
  const double pwMost = HoopRatioMost(term);
  if (checkMode) {
    // The given hoops are credited up to the ratio the allowable allows.
    const double pwGiven = HoopRatioGiven(aw, b, vb::Val(row.ShearBarPitch));
    const double QA = b * j * (fs + 0.5 * wft * (std::min(pwGiven, pwMost) - 0.002));
    out.ShearCheckRatio = HoopShearCheckRatio(QDn, QA, pwMin, pwGiven);
  } else if (pw > pwMost) {
    PositionNotCheckedMark(out, HoopRatioBeyondNote(pwMost));
  }
  // The short-term check is one of the hoops: without them it is not made.
  if (!StirrupsGiven(row, control, direction == 1 ? row.ShearBarCountY : row.ShearBarCountX, aw1, wft))
    PositionNotCheckedMark(out, QuantityMissingNote(ShearBarsMissing, control));
  const int32_t nb = checkMode ? ColumnBarsProvided(row, row.RcShape, direction) : out.ResultCount1;
  const double jb = 7.0 / 8.0 * (D - dt);
  const double perimeterLength = nb * psi * 10 * jb;
  if (perimeterLength > 0.00001) {
    double& stored = direction == 1 ? out.ResultValue12 : out.ResultValue13;
    stored = QDn / perimeterLength;
    if (checkMode && stored > fa) stored = -stored;
  }
  return QD;
}

}  // namespace zelk::design
