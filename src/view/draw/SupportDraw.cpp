/*
 * Draws the supports of the displayed nodes as line figures and short texts around the node's
 * mapped position. NodeSupportDraw works on a copy of the six boundary codes: uplift is taken out
 * first, then springs are drawn, then a figure is picked from what is left. Flat figures are
 * offsets from an Anchor, while the X and Y rollers and the springs are turned with the view
 * first. The sign of the size s carries the vertical direction, so one set of formulas serves
 * screen and page.
 */
#include "view/draw/SupportDraw.h"

#include <array>
#include <cmath>
#include <string>

#include "model/NodeTables.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/SolidRender.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::view {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

bool RowOk(int32_t row) {
  return row >= 0 && At(row) < NodeScreenX.size() && At(row) < NodeScreenY.size();
}

// The node's reference point in target units.
struct Anchor {
  const Device& dev;
  double cx = 0, cy = 0;
  // A row outside the screen tables leaves the point at (0, 0) of the target; NodeSupportDraw
  // therefore tests the row before it makes an Anchor.
  Anchor(const Device& d, int32_t row)
      : dev(d),
        cx(RowOk(row) ? d.MapX(NodeScreenX[At(row)]) : 0),
        cy(RowOk(row) ? d.MapY(NodeScreenY[At(row)]) : 0) {}
  // A line between two offsets from the reference point.
  void Line(double x1, double y1, double x2, double y2) const {
    dev.Line(cx + x1, cy + y1, cx + x2, cy + y2);
  }
  void Text(double dx, double dy, const std::string& text) const { dev.Text(cx + dx, cy + dy, text); }
};

// Pen width of the bold strokes: 2 on the screen, 3 on paper.
int BoldWidth(const Device& dev) { return dev.screen ? 2 : 3; }

// Step between two label lines: up the screen, down the page.
double LabelStep(const Device& dev) {
  return dev.screen ? 2.0 * DrawFontHeight * MarkBaseSize / 40 : -1.5 * DrawFontHeight / 80;
}

// Offsets (entries 1..n) in the model frame turned with the view and moved to
// the reference point; entry 0 is the node.
template <std::size_t N>
void Turned(const Device& dev, const Anchor& a, const std::array<double, N>& dx,
            const std::array<double, N>& dy, const std::array<double, N>& dz,
            std::array<double, N>& ox, std::array<double, N>& oy) {
  PointsRotate2D(dev, static_cast<int32_t>(N - 1), dx, dy, dz, ox, oy, a.cx, a.cy);
}

}  // namespace

double SupportSymbolSize(const Device& dev) {
  const double scale = DisplayConditions.SupportMarkScale;
  return dev.screen ? scale * MarkBaseSize * 16 / 40 : scale * -0.2;
}

void SupportsDraw(const Device& dev) {
  const double s = SupportSymbolSize(dev);
  for (int32_t row : DisplayedNodeRows()) NodeSupportDraw(dev, row, s);
}

void NodeSupportDraw(const Device& dev, int32_t row, double s) {
  if (!RowOk(row) || At(row) >= model::NodeBoundaryTable.size()) return;
  const Anchor anchor(dev, row);
  const double a = LabelStep(dev);
  std::array<int32_t, 7> c{};
  for (int d = 1; d <= 6; ++d) c[At(d)] = model::NodeBoundaryTable[At(row)].BoundaryCode(d);

  if (DisplayItems.ShowSupportCodes == 1) {
    int32_t sum = 0;
    std::string text = " ";
    for (int d = 1; d <= 6; ++d) {
      sum += c[At(d)];
      text += std::to_string(c[At(d)]);
    }
    // A node with six zero codes gets no text. Codes 1,1,3,0,0,0 give " 113000": the text is built
    // before the uplift step, so it shows the stored 3.
    if (sum > 0) anchor.Text(0, -a, text);
  }

  int32_t u = 0;
  double b0 = 0.5;
  // Z code 3 is a fixed Z with uplift, 4 a Z spring with uplift. They are reduced to 1 and 2 plus
  // u, so the tests below meet plain codes. b0 is the number of label steps from -s to the first
  // value text.
  if (c[3] == 3) {
    c[3] = 1;
    u = 1;
    b0 = 1;
  } else if (c[3] == 4) {
    c[3] = 2;
    u = 1;
    b0 = 1.5;
  }
  // Springs are drawn beside the fixity figure, not instead of it: codes 2,1,1,0,0,0 give an X
  // spring and the Y and Z rollers.
  for (int d = 1; d <= 3; ++d)
    if (c[At(d)] == 2) SpringSymbolDraw(dev, d, row, s, u);

  // A spring counts neither as fixed nor as free. Codes 2,0,0,1,1,1 give fixedMoves 0 and
  // movesFree false, so the spring stands alone.
  const int fixedMoves = (c[1] == 1) + (c[2] == 1) + (c[3] == 1);
  const bool movesFree = c[1] == 0 && c[2] == 0 && c[3] == 0;
  const bool turnsFree = c[4] == 0 && c[5] == 0 && c[6] == 0;
  const bool turnsFixed = c[4] == 1 && c[5] == 1 && c[6] == 1;
  if (turnsFree) {
    if (fixedMoves == 3) {
      PinSymbolDraw(dev, row, s, u);
    } else if (fixedMoves > 0) {
      if (c[1] == 1) RollerSymbolDraw(dev, 1, row, s);
      if (c[2] == 1) RollerSymbolDraw(dev, 2, row, s);
      if (c[3] == 1) RollerZSymbolDraw(dev, row, s, u);
    }
  } else if (turnsFixed) {
    if (fixedMoves == 3) {
      FixedSymbolDraw(dev, row, s, u);
    } else if (movesFree) {
      RotationFixedSymbolDraw(dev, row, s);
    } else if (fixedMoves > 0) {
      PartialFixitySymbolDraw(dev, row, s, u);
    }
  } else {
    // Mixed rotation codes, such as 1,0,0, give the partial figure whatever the moves are.
    PartialFixitySymbolDraw(dev, row, s, u);
  }

  if (DisplayItems.ShowSupportValues == 1 && At(row) < model::NodeSupportValueTable.size()) {
    static const char* const names[7] = {"", "X:", "Y:", "Z:", "MX:", "MY:", "MZ:"};
    const auto& values = model::NodeSupportValueTable[At(row)].SupportValueText;
    double b = b0;
    for (int d = 1; d <= 6; ++d) {
      const std::string& field = values[At(d)];
      // A text that reads as zero takes no line, so the rest close up: with b0 = 0.5 and values
      // for Y and MZ alone, they stand at -s + 0.5a and -s + 1.5a.
      if (vb::Val(field) == 0) continue;
      b += 1;
      anchor.Text(0, -s + (b - 1) * a, names[d] + field);
    }
  }
}

void PinSymbolDraw(const Device& dev, int32_t row, double s, int32_t u) {
  const Anchor a(dev, row);
  a.Line(0, 0, -0.5 * s, -0.866 * s);
  a.Line(-0.5 * s, -0.866 * s, 0.5 * s, -0.866 * s);
  a.Line(0.5 * s, -0.866 * s, 0, 0);
  if (u == 1) a.Text(0, -s, "F");
}

void RollerZSymbolDraw(const Device& dev, int32_t row, double s, int32_t u) {
  const Anchor a(dev, row);
  a.Line(0, 0, -0.5 * s, -0.866 * s);
  a.Line(-0.5 * s, -0.866 * s, 0.5 * s, -0.866 * s);
  a.Line(0.5 * s, -0.866 * s, 0, 0);
  a.Line(-0.7 * s, -1.2 * s, 0.7 * s, -1.2 * s);
  if (u == 1) a.Text(0, -1.5 * s, "F");
}

void RollerSymbolDraw(const Device& dev, int32_t direction, int32_t row, double s) {
  const Anchor a(dev, row);
  std::array<double, 5> dx{}, dy{}, dz{}, ox{}, oy{};
  if (direction == 1) {
    dx = {0, 0.866 * s, 0.866 * s, 1.2 * s, 1.2 * s};
    dy = {0, 0.5 * s, -0.5 * s, 0.7 * s, -0.7 * s};
  } else {
    dx = {0, -0.5 * s, 0.5 * s, -0.7 * s, 0.7 * s};
    dy = {0, 0.866 * s, 0.866 * s, 1.2 * s, 1.2 * s};
  }
  Turned(dev, a, dx, dy, dz, ox, oy);
  // Turned has already added the reference point, so the strokes go to the device directly;
  // Anchor::Line would add it twice.
  dev.Line(ox[0], oy[0], ox[1], oy[1]);
  dev.Line(ox[1], oy[1], ox[2], oy[2]);
  dev.Line(ox[2], oy[2], ox[0], oy[0]);
  dev.Line(ox[3], oy[3], ox[4], oy[4]);
}

void FixedSymbolDraw(const Device& dev, int32_t row, double s, int32_t u) {
  const Anchor a(dev, row);
  draw::DrawTarget& t = dev.target;
  const int kept = t.DrawWidth();
  t.SetDrawWidth(BoldWidth(dev));
  a.Line(-0.8 * s, -0.25 * s, 0.8 * s, -0.25 * s);
  t.SetDrawWidth(1);
  const double h = 0.4 * s;
  // The hatch leans left on the screen; on paper, mirrored by the page's y,
  // it starts further left and leans the other way so that it looks the same.
  const std::array<double, 4> screenStarts{-1.25 * h, -0.25 * h, 0.75 * h, 1.75 * h};
  const std::array<double, 4> paperStarts{-2 * h, -h, 0, h};
  const auto& starts = dev.screen ? screenStarts : paperStarts;
  // On paper s and so h are negative, which makes both leans run to the left: s = -0.2 gives h =
  // -0.08, starts at 0.16, 0.08, 0 and -0.08, and ends 0.08 further left. A drop of 1.732h against
  // a lean of h sets the strokes at 60 degrees.
  const double lean = dev.screen ? -h : h;
  const double y0 = -0.25 * s, y1 = -0.25 * s - 1.732 * h;
  for (double xk : starts) a.Line(xk, y0, xk + lean, y1);
  if (u == 1) a.Text(0, y1, "F");
  t.SetDrawWidth(kept);
}

// Four right-angled corners around an open centre. No uplift flag is needed: NodeSupportDraw calls
// this when the moves are free, and then u is 0.
void RotationFixedSymbolDraw(const Device& dev, int32_t row, double s) {
  const Anchor a(dev, row);
  draw::DrawTarget& t = dev.target;
  const int kept = t.DrawWidth();
  t.SetDrawWidth(BoldWidth(dev));
  const double b = 0.4 * s, k = 0.8 * s;
  a.Line(b, k, b, b);
  a.Line(b, b, k, b);
  a.Line(-k, b, -b, b);
  a.Line(-b, b, -b, k);
  a.Line(-k, -b, -b, -b);
  a.Line(-b, -b, -b, -k);
  a.Line(b, -k, b, -b);
  a.Line(b, -b, k, -b);
  t.SetDrawWidth(kept);
}

void PartialFixitySymbolDraw(const Device& dev, int32_t row, double s, int32_t u) {
  const Anchor a(dev, row);
  const double k = 0.7 * s;
  a.Line(-k, -k, k, -k);
  a.Line(k, -k, k, k);
  a.Line(k, k, -k, k);
  a.Line(-k, k, -k, -k);
  a.Line(-k, -k, k, k);
  a.Line(-k, k, k, -k);
  if (u == 1) a.Text(0, -k, "F");
}

void SpringSymbolDraw(const Device& dev, int32_t direction, int32_t row, double s, int32_t u) {
  const Anchor a(dev, row);
  // 4.3094 is 2 + 4 x 0.57735, so the two leads g and the four steps t add up to 2s: s = 10 gives
  // g = 4.641, t = 2.679 and an end at 20.
  const double g = 2 * s / 4.3094, t = 0.57735 * g;
  // Along the spring: the lead, the zigzag over four legs, the lead.
  const std::array<double, 6> along{0, g, g + t, g + 3 * t, g + 4 * t, 2 * g + 4 * t};
  const std::array<double, 6> across{0, 0, -g, g, 0, 0};
  std::array<double, 6> dx{}, dy{}, dz{}, ox{}, oy{};
  for (std::size_t i = 1; i < 6; ++i) {
    switch (direction) {
      case 1:
        dx[i] = along[i];
        dy[i] = across[i];
        break;
      case 2:
        dx[i] = -across[i];
        dy[i] = along[i];
        break;
      default:
        dz[i] = -along[i];
        break;
    }
  }
  Turned(dev, a, dx, dy, dz, ox, oy);
  // The turned heights are kept and the x of the two zigzag points is replaced. g is negative on
  // paper, so a.cx + g lies left there just as a.cx - g does on the screen.
  if (direction == 3) {
    // The vertical spring always swings across the screen.
    ox[2] = dev.screen ? a.cx - g : a.cx + g;
    ox[3] = dev.screen ? a.cx + g : a.cx - g;
  }
  draw::DrawTarget& target = dev.target;
  if (!dev.screen) target.SetDrawWidth(3);
  for (std::size_t i = 0; i < 5; ++i) dev.Line(ox[i], oy[i], ox[i + 1], oy[i + 1]);
  if (!dev.screen) target.SetDrawWidth(1);
  if (direction == 3 && u == 1) dev.Text(ox[5], oy[5], "F");
}

void OriginMarkDraw(const Device& dev) {
  const Anchor a(dev, 0);
  // Positive on paper too, unlike SupportSymbolSize, because it serves as a radius. The cross arms
  // end 2b from the centre, 0.8b outside the circle.
  const double b = dev.screen ? DisplayConditions.SupportMarkScale * MarkBaseSize * 16 / 40
                              : DisplayConditions.SupportMarkScale * 0.2;
  const double r = 1.2 * b, d = 1.4142 * b;
  draw::DrawTarget& t = dev.target;
  t.SetDrawWidth(dev.screen ? 2 : 4);
  t.SetForeColor(draw::RGB(128, 0, 128));
  // An outline only, whatever fill the device was left with.
  const int keptFill = t.FillStyle();
  t.SetFillStyle(draw::FillTransparent);
  t.Circle(a.cx, a.cy, r);
  t.SetFillStyle(keptFill);
  a.Line(-d, -d, d, d);
  a.Line(-d, d, d, -d);
  t.SetDrawWidth(1);
}

}  // namespace zelk::view
