#include "diagrams/draw/ValueLabels.h"

#include <cmath>
#include <string>
#include <string_view>

#include "diagrams/draw/ResultValueText.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/TextLabels.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams {

namespace {

using D = LabelDirection;

constexpr double kPi = 3.14159265358979;

// Label widths added between an end and a printed value that starts after it.
constexpr double kPrintedLabelClear = 0.5;

// The label font of the caller, put back after this call's own.
struct LabelFontState {
  draw::Handle handle, old;
  int32_t created, escapement;
  draw::DrawTarget* target;
  bool kept;
  static LabelFontState Take() {
    return {view::DrawFontHandle, view::DrawOldFontHandle, view::DrawFontCreated, view::DrawFontEscapement,
            view::DrawFontTarget, view::DrawFontKept};
  }
  void PutBack() const {
    view::DrawFontHandle = handle;
    view::DrawOldFontHandle = old;
    view::DrawFontCreated = created;
    view::DrawFontEscapement = escapement;
    view::DrawFontTarget = target;
    view::DrawFontKept = kept;
  }
};

// Font terms in the units of the labels' points: canvas units on the screen,
// projected units on paper.
struct Terms {
  double c, cy, h, hx, W, N, u = 0, v = 0;
};

// One label: constant term (screen only) and font-term offset, per axis.
struct Place {
  double kx, ox, ky, oy;
};

// Offsets of labels 1 and 2 for directions 1 and 2 (the screen tables; paper
// drops the constants and turns the y offsets round).
void TurnedPlaces(D cls, int32_t dir, const Terms& t, Place& p1, Place& p2) {
  const double c = t.c, cy = t.cy, h = t.h, hx = t.hx, W = t.W, N = t.N, u = t.u, v = t.v;
  const bool along = dir == 1;
  switch (cls) {
    case D::Down:
      if (along) p1 = {-2, hx * (N - 1), -2, cy}, p2 = {2, -hx * N, 2, -(W + 1) * cy};
      else p1 = {2, -c, -2, -h * N}, p2 = {2, (W + 0.5) * c, 2, h * (N - 1)};
      break;
    case D::Up:
      if (along) p1 = {2, -hx * (N - 1), 2, -cy}, p2 = {-2, hx * N, -2, (W + 1) * cy};
      else p1 = {2, c, 2, h * N}, p2 = {-2, -(W + 0.5) * c, -1, -h * (N - 1)};
      break;
    case D::Left:
      if (along) p1 = {-2, -c, 2, h * (N - 1)}, p2 = {2, (W + 1) * c, -2, -h * N};
      else p1 = {2, hx * N, 2, -0.5 * cy}, p2 = {2, -hx * (N - 1), -2, (W + 0.5) * cy};
      break;
    case D::Right:
      if (along) p1 = {2, c, -2, -h * (N - 1)}, p2 = {-2, -(W + 1) * c, 2, h * N};
      // Label 2's rise is measured with c, the horizontal term, as written.
      else p1 = {2, -hx * N, -2, cy}, p2 = {-2, hx * (N - 1), 2, (W + 0.5) * c};
      break;
    case D::UpLeft:
      if (along)
        p1 = {0, -c * u * (N + 1) - hx * v * (N - 1), 0, 0.3 * h * u + h * u * (N - 1) - cy * v * (N + 1)},
        p2 = {0, c * u * (N + W) + hx * v * N, 0, cy * v * (N + W) - h * u * N};
      else
        p1 = {0, hx * u * N + 0.5 * c * v, 0, h * v * N - 0.5 * cy * u},
        p2 = {0, -hx * u * (N - 1) - (W + 0.5) * c * v, 0, -h * v * (N - 1) + (W + 0.5) * cy * u};
      break;
    case D::UpRight:
      if (along)
        p1 = {0, c * u * (N + 1) - hx * v * (N - 1), 0, -0.3 * h * u - h * u * (N - 1) - cy * v * (N + 1)},
        p2 = {0, -c * u * (N + W) + hx * v * N, 0, cy * v * (N + W) + h * u * N};
      else
        p1 = {0, -hx * u * (N + 1) + 0.5 * c * v, 0, h * v * N + 0.5 * cy * u},
        p2 = {0, -hx * u * (N - 2) - (W + 0.5) * c * v, 0, h * v * (N - 2) - (W + 0.5) * cy * u};
      break;
    case D::DownRight:
      if (along)
        p1 = {0, c * u * (N + 1) + hx * v * (N - 1), 0, -0.3 * h * u - h * u * (N - 1) + cy * v * (N + 1)},
        p2 = {0, -c * u * (N + W) - hx * v * N, 0, -cy * v * (N + W) + h * u * N};
      else
        p1 = {0, -hx * u * N - 0.5 * c * v, 0, -h * v * N + 0.5 * cy * u},
        p2 = {0, -hx * u * (N - 2) + (W + 0.5) * c * v, 0, -h * v * (N - 2) - (W + 0.5) * cy * u};
      break;
    case D::DownLeft:
      if (along)
        p1 = {0, -c * u * (N + 1) + hx * v * (N - 1), 0, 0.3 * h * u + h * u * (N - 1) + cy * v * (N + 1)},
        p2 = {0, c * u * (N + W) - hx * v * N, 0, -cy * v * (N + W) - h * u * N};
      else
        p1 = {0, hx * u * N - 0.5 * c * v, 0, -h * v * N - 0.5 * cy * u},
        p2 = {0, -hx * u * (N - 1) + (W + 0.5) * c * v, 0, h * v * (N - 1) + (W + 0.5) * cy * u};
      break;
    case D::None:
      p1 = p2 = {0, 0, 0, 0};
      break;
  }
}

// Screen, direction 0: text horizontal, ending at (mode 2) or starting at
// (mode 1) a point beside each anchor.
struct FlatPlace {
  double dx, dy;
  int32_t mode;
};
void FlatPlaces(D cls, const Terms& t, FlatPlace& p1, FlatPlace& p2) {
  const double h = t.h, N = t.N;
  switch (cls) {
    case D::Down: p1 = {-1, -1 + h * (N - 1), 2}, p2 = {0, 2 + h * N, 1}; break;
    case D::Up: p1 = {2, 2 + h * N, 1}, p2 = {-1, -1 - h * (N - 1), 2}; break;
    case D::Left: p1 = {-1, 2 + h * N, 2}, p2 = {2, -1 - h * (N - 1), 1}; break;
    case D::Right: p1 = {2, -1 - h * (N - 1), 1}, p2 = {-1, 2 + h * N, 2}; break;
    case D::UpLeft: p1 = {-1, 2 + h * N, 2}, p2 = {2, -2 - h * (N - 1), 1}; break;
    case D::UpRight: p1 = {2, 2 - h * (N - 1), 1}, p2 = {-1, -2 + h * N, 2}; break;
    case D::DownRight: p1 = {2, -2 - h * (N - 1), 1}, p2 = {-1, 2 + h * N, 2}; break;
    case D::DownLeft: p1 = {-1, 2 + h * N, 2}, p2 = {2, -2 - h * (N - 1), 1}; break;
    case D::None: p1 = p2 = {0, 0, 1}; break;
  }
}

// Paper, direction 0: the position code of each label and its line offset
// (+1 up by (N - 1) lines, -1 down).
struct CodedPlace {
  int32_t code;
  double lines;
};
void CodedPlaces(D cls, CodedPlace& p1, CodedPlace& p2) {
  switch (cls) {
    case D::Down: p1 = {3, 1}, p2 = {1, -1}; break;
    case D::Up: p1 = {1, -1}, p2 = {3, 1}; break;
    case D::Left: p1 = {2, -1}, p2 = {4, 1}; break;
    case D::Right: p1 = {4, 1}, p2 = {2, -1}; break;
    case D::UpLeft: p1 = {6, -1}, p2 = {8, 1}; break;
    case D::UpRight: p1 = {8, 1}, p2 = {6, -1}; break;
    case D::DownRight: p1 = {8, 1}, p2 = {6, -1}; break;
    case D::DownLeft: p1 = {6, -1}, p2 = {8, 1}; break;
    case D::None: p1 = p2 = {0, 0}; break;
  }
}

double Alpha(double xi, double yi, double xj, double yj) {
  const double L = std::sqrt((xj - xi) * (xj - xi) + (yj - yi) * (yj - yi));
  const double u = std::fabs(xj - xi) / L, v = std::fabs(yj - yi) / L;
  return 10 * std::atan(v / u) / (kPi / 180);
}

}  // namespace

LabelDirection LabelDirectionOf(double xi, double yi, double xj, double yj) {
  const double tol = model::ModelHeader.EqualTolerance;
  // Ends on one point of the view (a column seen from above, its projected
  // ends apart by rounding only) have no direction.
  if (std::fabs(xi - xj) < tol && std::fabs(yi - yj) < tol) return D::None;
  if (std::fabs(xi - xj) < tol && yi > yj) return D::Down;
  if (std::fabs(xi - xj) < tol && yj > yi) return D::Up;
  if (std::fabs(yi - yj) < 0.001 && xj < xi) return D::Left;
  if (std::fabs(yi - yj) < 0.001 && xi < xj) return D::Right;
  if (xi > xj && yj > yi) return D::UpLeft;
  if (xj > xi && yj > yi) return D::UpRight;
  if (xj > xi && yi > yj) return D::DownRight;
  if (xi > xj && yi > yj) return D::DownLeft;
  return D::None;
}

namespace {

// The escapement of labels of an element whose direction on the view is cls.
int32_t EscapementOf(D cls, double xi, double yi, double xj, double yj, int32_t valueDirection) {
  if (valueDirection != 1 && valueDirection != 2) return 0;
  const bool along = valueDirection == 1;
  const auto R = [](double t) { return draw::RoundHalfEven(t); };
  switch (cls) {
    case D::Down: return along ? -900 : 1800;
    case D::Up: return along ? 900 : 0;
    case D::Left: return along ? 1800 : 900;
    case D::Right: return along ? 0 : -900;
    case D::UpLeft: return R(1800 - Alpha(xi, yi, xj, yj)) - (along ? 0 : 900);
    case D::UpRight: return R(Alpha(xi, yi, xj, yj)) - (along ? 0 : 900);
    case D::DownRight: return R(-Alpha(xi, yi, xj, yj)) - (along ? 0 : 900);
    case D::DownLeft: return R(Alpha(xi, yi, xj, yj)) + (along ? 1800 : 900);
    case D::None: return 0;
  }
  return 0;
}

}  // namespace

int32_t LabelEscapement(double xi, double yi, double xj, double yj, int32_t valueDirection) {
  if (valueDirection != 1 && valueDirection != 2) return 0;
  return EscapementOf(LabelDirectionOf(xi, yi, xj, yj), xi, yi, xj, yj, valueDirection);
}

void DiagramValueLabelsPlace(const view::Device& dev, double ax, double ay, double bx, double by, double value1,
                             double value2, double xi, double yi, double xj, double yj, int32_t which,
                             int32_t fixedWidth, int32_t N, double roundOff) {
  const int32_t dir = view::MemberLabelAlongMember;
  const D cls = LabelDirectionOf(xi, yi, xj, yj);
  Terms t{};
  const double S = dev.screen ? 1.0 : view::PrintScaleFactor;
  const double fw = dev.LabelWidth(), fh = dev.LabelHeight();
  t.c = fw / (S * dev.pixelsPerUnitX);
  t.cy = fw / (S * dev.pixelsPerUnitY);
  t.h = fh / (S * dev.pixelsPerUnitY);
  t.hx = fh / (S * dev.pixelsPerUnitX);
  t.N = N;
  if (cls == D::UpLeft || cls == D::UpRight || cls == D::DownRight || cls == D::DownLeft) {
    const double L = std::sqrt((xj - xi) * (xj - xi) + (yj - yi) * (yj - yi));
    t.u = std::fabs(xj - xi) / L;
    t.v = std::fabs(yj - yi) / L;
  }
  const bool first = which == 0 || which == 1, second = which == 0 || which == 2;

  const LabelFontState outer = LabelFontState::Take();
  view::DrawFontCreated = 0;
  view::DrawFontSelect(dev, EscapementOf(cls, xi, yi, xj, yj, dir));
  const bool turned = cls != D::None && (dir == 1 || dir == 2);
  // Each text once, on the screen and on paper by the one rule of result
  // texts: the second also sets how far a turned pair moves.
  std::string text1, text2;
  if (first) text1 = ResultValueText(value1, fixedWidth, roundOff);
  if (second || (turned && fixedWidth == 0)) text2 = ResultValueText(value2, fixedWidth, roundOff);
  const auto write = [&dev](double x, double y, std::string_view text, int32_t alignment) {
    view::PointTextOut(dev, x, y, text, alignment);
  };
  // Paper: the text by its position code (TextLabelDraw trims it for code 0
  // when it is not padded). A text that starts after its end stands a whole
  // character clear of it: half a character let the sign of a negative value
  // touch the line of the member met at that joint (a column through a
  // beam's end), where "-5.80" read as a tick mark and 5.80.
  const auto print = [&dev, fixedWidth](int32_t code, double x, double y, const std::string& text) {
    std::string shown = text;
    view::TextLabelDraw(dev, code, x, y, shown, fixedWidth, code == 0 ? 0.0 : kPrintedLabelClear);
  };
  if (cls == D::None) {
    // No direction: both values at their own points, unturned.
    if (dev.screen) {
      if (first) write(ax, ay, text1, 1);
      if (second) write(bx, by, text2, 1);
    } else {
      if (first) print(0, xi, yi, text1);
      if (second) print(0, xj, yj, text2);
    }
  } else if (!turned) {
    if (dev.screen) {
      FlatPlace p1{}, p2{};
      FlatPlaces(cls, t, p1, p2);
      if (first) write(ax + p1.dx, ay + p1.dy, text1, p1.mode);
      if (second) write(bx + p2.dx, by + p2.dy, text2, p2.mode);
    } else {
      CodedPlace p1{}, p2{};
      CodedPlaces(cls, p1, p2);
      const double lift = t.h * (N - 1);
      if (first) print(p1.code, xi, yi + p1.lines * lift, text1);
      if (second) print(p2.code, xj, yj + p2.lines * lift, text2);
    }
  } else {
    // Only turned labels move by the second label's width.
    t.W = fixedWidth != 0 ? view::ValueFormatWidth : vb::Len(text2);
    Place p1{}, p2{};
    TurnedPlaces(cls, dir, t, p1, p2);
    if (dev.screen) {
      if (first) write(ax + p1.kx + p1.ox, ay + p1.ky + p1.oy, text1, 1);
      if (second) write(bx + p2.kx + p2.ox, by + p2.ky + p2.oy, text2, 1);
    } else {
      // Paper: y runs the other way, except label 2 of a rightward element
      // written across it, whose rise is already taken from c.
      const double flip2 = cls == D::Right && dir == 2 ? 1.0 : -1.0;
      if (first) print(0, xi + p1.ox, yi - p1.oy, text1);
      if (second) print(0, xj + p2.ox, yj + flip2 * p2.oy, text2);
    }
  }
  view::DrawFontRestore();
  outer.PutBack();
}

}  // namespace zelk::diagrams
