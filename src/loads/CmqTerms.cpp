#include "loads/CmqTerms.h"

#include <cmath>
#include <cstdlib>

namespace zelk::loads {

void CmqTablesInit() {
  CmqLoadTypeMap = kCmqLoadTypes;
  CmqDirectionMap = kCmqDirections;
}

void CmqPointLoad(double L, double p, double a, CmqEndValues& v) {
  const double b = L - a;
  const double L2 = L * L;
  const double L3 = L2 * L;
  v.Ci += p * a * b * b / L2;
  v.Cj -= p * a * a * b / L2;
  v.Qi += p * b * b * (3 * a + b) / L3;
  v.Qj += p * a * a * (a + 3 * b) / L3;
  // The midspan moment of the simple beam is the smaller end reaction times L/2.
  const double ra = p * a / L;
  const double rb = p * b / L;
  const double r = std::fabs(ra) > std::fabs(rb) ? rb : ra;
  v.M0 += r * L / 2;
}

namespace {

// Moment about the start of a span of length len of a linear load from q1 at
// fraction al to q2 at fraction be of the span.
double LinearLoadMoment(double len, double q1, double q2, double al, double be) {
  return len * len / 6 * (be * be * (2 * q2 + q1) - al * be * (q2 - q1) - al * al * (2 * q1 + q2));
}

}  // namespace

// The clamped-beam integrals of a linear intensity q(x) over [a, L - b], in
// closed form: Ci = ∫q x (L-x)²/L², Cj = -∫q x² (L-x)/L², Qj = ∫q x² (3L-2x)/L³,
// Qi = W - Qj, M0 = Mi/2 - ∫_{x > L/2} q (x - L/2).
void CmqLinearSegment(double L, double q1, double q2, double a, double b, CmqEndValues& v) {
  const double al = a / L;
  const double be = (L - b) / L;
  const double d = be - al;
  if (std::fabs(d) < 0.00001) return;
  const double c = q2 - q1;
  const double u = be * q1 - al * q2;
  const double W = (q1 + q2) * d * L / 2;
  const double Mi = LinearLoadMoment(L, q1, q2, al, be);
  const double b3 = be * be * be - al * al * al;
  const double b4 = std::pow(be, 4) - std::pow(al, 4);
  const double b5 = std::pow(be, 5) - std::pow(al, 5);
  const double Qj = (L / d) * (b3 * u + b4 * (0.75 * c - 0.5 * u) - 0.4 * c * b5);
  const double Cj = (L * L / d) * (b3 * u / 3 - b4 * (u - c) / 4 - c * b5 / 5);

  // Moment about midspan of the part of the load beyond midspan.
  double R = 0;
  if (L / 2 > b) {
    const double half = L / 2;
    double a2 = 0;
    double q1m = q1;
    if (half > a) {
      q1m = q1 + c * (half - a) / (L - a - b);
    } else {
      a2 = a - half;
    }
    R = LinearLoadMoment(half, q1m, q2, a2 / half, (half - b) / half);
  }

  v.Ci += Mi + Cj - Qj * L;
  v.M0 += Mi / 2 - R;
  v.Cj -= Cj;
  v.Qi += W - Qj;
  v.Qj += Qj;
}

void CmqRampedBlock(double L, double w, double r, double s, double t, double e, CmqEndValues& v) {
  const double h = w * r;
  CmqLinearSegment(L, 0, h, s, L - s - t, v);
  if (L - s - 2 * t - e > 0.001) CmqLinearSegment(L, h, h, s + t, e + t, v);
  CmqLinearSegment(L, h, 0, L - t - e, e, v);
}

namespace {

// Shape 16: the span in a2 equal panels, each carrying a triangle or a
// trapezoid of width a1, with a force at every inner panel point.
void PanelShape(double L, double w, double a1, double a2, CmqEndValues& v) {
  if (static_cast<float>(a2) == 0.0F) return;
  const double s = L / a2;
  double h = 0;
  double p = 0;
  if (s < a1) {
    h = s / 2;
    p = w * s * (a1 / 2 - s / 4);
  } else {
    h = a1 / 2;
    p = w * a1 * a1 / 4;
  }
  for (int32_t k = 1; k <= a2; ++k) CmqRampedBlock(L, w, h, (k - 1) * s, h, L - k * s, v);
  for (int32_t k = 1; k <= a2 - 1; ++k) CmqPointLoad(L, p, k * s, v);
}

void ShapeEvaluate(int32_t shape, double L, double w, double a1, double a2, double a3, double a4,
                   CmqEndValues& v) {
  switch (shape) {
    case 1:
      CmqPointLoad(L, w * a1 * a2, a3, v);
      break;
    case 4:
      CmqLinearSegment(L, w * a1, w * a1, 0, 0, v);
      break;
    case 6:
      CmqLinearSegment(L, 0, w * a1, 0, L / 2, v);
      CmqLinearSegment(L, w * a1, 0, L / 2, 0, v);
      break;
    case 9:
      CmqLinearSegment(L, w * a1, w * a1, a2, a2, v);
      if (a2 > 0) {
        CmqLinearSegment(L, 0, w * a1, 0, L - a2, v);
        CmqLinearSegment(L, w * a1, 0, L - a2, 0, v);
      }
      break;
    case 10:
      CmqLinearSegment(L, w * a1, w * a2, a3, a4, v);
      break;
    case 11:
      if (a3 > 0) CmqLinearSegment(L, 0, w * a1, 0, L - a3, v);
      CmqLinearSegment(L, w * a1, w * a2, a3, a4, v);
      if (a4 > 0) CmqLinearSegment(L, w * a2, 0, L - a4, 0, v);
      break;
    case 12:
      CmqLinearSegment(L, 0, w * a1, a2, L - a2 - a3, v);
      CmqLinearSegment(L, w * a1, 0, a2 + a3, L - a2 - a3 - a4, v);
      break;
    case 16:
      PanelShape(L, w, a1, a2, v);
      break;
    default:  // 0, 17, 18, 19: no load
      break;
  }
}

}  // namespace

void CmqTermsCalc(CmqTermVector& terms, double L, int32_t direction, double w, int32_t shape, double a1,
                  double a2, double a3, double a4, const CmqAxisMatrix& axes, CmqComponents& components) {
  terms.fill(0);
  components.fill(0);
  const bool negative = shape < 0;
  const int32_t s = std::abs(shape);
  if (std::abs(direction) < 10) {
    if (direction >= 0 && direction <= 2) components[static_cast<std::size_t>(direction)] = 1;
  } else {
    std::array<double, 4> g{};
    if (direction >= 10 && direction <= 12) g[static_cast<std::size_t>(direction - 9)] = 1;
    for (std::size_t k = 1; k <= 3; ++k)
      components[k - 1] = axes[k][1] * g[1] + axes[k][2] * g[2] + axes[k][3] * g[3];
  }
  for (std::size_t k = 0; k < 3; ++k) {
    components[k] *= w;
    if (L == 0 || s == 0 || components[k] == 0) continue;
    CmqEndValues v;
    ShapeEvaluate(s, L, components[k], a1, a2, a3, a4, v);
    if (negative) {
      terms[17] -= v.Qi;
      terms[18] -= v.Qj;
      continue;
    }
    switch (k) {
      case 0:
        terms[1] += (v.Qi + v.Qj) / 2;
        terms[7] += (v.Qi + v.Qj) / 2;
        break;
      case 1:
        terms[2] += v.Qi;
        terms[6] += v.Ci;
        terms[8] += v.Qj;
        terms[12] += v.Cj;
        terms[14] += v.M0;
        break;
      default:
        terms[3] += v.Qi;
        terms[5] -= v.Ci;
        terms[9] += v.Qj;
        terms[11] -= v.Cj;
        terms[13] += v.M0;
        break;
    }
  }
}

void CmqTermsToGlobal(CmqTermVector& global, const CmqTermVector& local, const CmqAxisMatrix& axes) {
  global.fill(0);
  for (std::size_t base = 0; base < 12; base += 3) {
    for (std::size_t m = 1; m <= 3; ++m) {
      double sum = 0;
      for (std::size_t k = 1; k <= 3; ++k) sum += axes[k][m] * local[base + k];
      global[base + m] = -sum;
    }
  }
  for (std::size_t t = 13; t <= 18; ++t) global[t] = local[t];
}

}  // namespace zelk::loads
