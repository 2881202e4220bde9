/*
 * Draws the displaced structure and the mode shapes. Both diagrams write their title and unit
 * text, settle a magnification, set the view angles and pen, and go through DeformedLinesDraw to
 * DeformedDraw. That walks the displayed elements, moves their nodes by the magnified result
 * through MovedPoint and joins them with lines. The displacement diagram first writes its values
 * at the nodes. The pen's width and style and the mask of the displayed list are shared state and
 * are restored after the lines.
 */
#include "diagrams/draw/DeformedDiagrams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramLabels.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/NodeLabels.h"
#include "diagrams/draw/ResultValueText.h"
#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PrintSettings.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"
#include "view/draw/DisplacementScale.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/DisplayRange.h"

namespace zelk::diagrams {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

constexpr draw::Colour kShapeColour = draw::RGB(0, 0, 255);

// The moved and projected node on the device; false when it cannot be drawn
// (no such row, or behind the eye of a perspective).
bool MovedPoint(const view::Device& dev, int32_t row, double m, DeformedSource source, double& x, double& y) {
  if (row <= 0) return false;
  // A node beyond the end of the result table keeps a zero movement and is drawn where it stands.
  double d[3] = {0, 0, 0};
  if (source == DeformedSource::ModeShape) {
    if (At(row) < analysis::NodeModeShape.size())
      for (std::size_t i = 0; i < 3; ++i) d[i] = analysis::NodeModeShape[At(row)].Value[i] * m;
  } else if (At(row) < analysis::NodeDisplacement.size()) {
    for (std::size_t i = 0; i < 3; ++i) d[i] = analysis::NodeDisplacement[At(row)].Value[i] * m;
  }
  double px = 0, py = 0;
  if (!view::NodeProject(row, d[0], d[1], d[2], px, py)) return false;
  x = dev.MapX(px);
  y = dev.MapY(py);
  return std::isfinite(x) && std::isfinite(y);
}

bool ClassShown(int32_t c) {
  return c >= 0 && At(c) < view::DiagramClassShown.size() && view::DiagramClassShown[At(c)] != 0;
}

// The wall symbol between the moved corners: the diagonals' ends drawn in by
// `inset` (target units along each axis), the two edges P1-P2 and P3-P4, and
// the line joining their midpoints.
void WallSymbolDraw(const view::Device& dev, std::array<std::pair<double, double>, 4> p, double insetX,
                    double insetY) {
  // Moves both ends of a diagonal towards each other by 2.5 insets, scaled separately along x and
  // y. With insets of 3 a level diagonal loses 7.5 at each end. Coinciding corners are left alone,
  // as they give no direction to divide by.
  const auto drawIn = [&](std::pair<double, double>& a, std::pair<double, double>& b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len = std::hypot(dx, dy);
    if (len <= 1e-6) return;
    const double ux = dx / len * 2.5 * insetX, uy = dy / len * 2.5 * insetY;
    a.first += ux, a.second += uy;
    b.first -= ux, b.second -= uy;
  };
  // The corners come in order round the wall, so 0-2 and 1-3 are the diagonals. Both must be drawn
  // in before the edges are drawn from the changed corners.
  drawIn(p[0], p[2]);
  drawIn(p[1], p[3]);
  OpenLineDraw(dev, {p[0], p[1]});
  OpenLineDraw(dev, {p[2], p[3]});
  OpenLineDraw(dev, {{(p[0].first + p[1].first) / 2, (p[0].second + p[1].second) / 2},
                     {(p[2].first + p[3].first) / 2, (p[2].second + p[3].second) / 2}});
}

void DeformedDraw(const view::Device& dev, double magnification, DeformedSource source) {
  // In unit system 1 a magnification of 20 is applied as 0.2. This holds for both sources, and the
  // automatic mode scale counts on it.
  const double m = model::ModelHeader.UnitSystem == 1 ? magnification / 100 : magnification;
  // Every displayed element is drawn, whatever the output selection; the
  // mask the list carried is given back afterwards.
  const model::ModelList kept = model::DisplayedElementList;
  view::ClippingMaskClear();
  double insetX = 0, insetY = 0;
  if (dev.screen) {
    insetX = insetY = 3 * view::MarkBaseSize / 40;
  } else {
    // On paper the inset follows the root of the mark size and is turned into page units by the
    // scale of each axis; the absolute value keeps it positive for an axis running the other way.
    // A mark size of 0 would divide by zero, so it falls back to 3.
    const double s = view::MarkBaseSize > 0 ? 3 * std::sqrt(40 / view::MarkBaseSize) : 3;
    insetX = s / std::fabs(dev.pixelsPerUnitX);
    insetY = s / std::fabs(dev.pixelsPerUnitY);
  }
  const model::ModelList& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  for (int32_t k = 1; k <= count && At(k) < list.size(); ++k) {
    const int32_t e = list[At(k)];
    int32_t a = 0, b = 0, c = 0, d = 0;
    if (!ElementEndNodes(e, a, b, c, d)) continue;
    if (e < model::WallIdBase) {
      // Trusses have the fixed class 5; only frame members are asked for theirs.
      int32_t cls = 5, ri = 0, rj = 0;
      if (e < model::TrussIdBase) model::ElementSectionKind(e, cls, ri, rj);
      if (!ClassShown(cls)) continue;
      double x1, y1, x2, y2;
      // If either end cannot be projected, the whole line is left out.
      if (!MovedPoint(dev, a, m, source, x1, y1) || !MovedPoint(dev, b, m, source, x2, y2)) continue;
      OpenLineDraw(dev, {{x1, y1}, {x2, y2}});
    } else {
      if (!ClassShown(6)) continue;
      std::array<std::pair<double, double>, 4> p;
      const int32_t rows[4] = {a, b, c, d};
      bool ok = true;
      // Stops at the first corner that cannot be projected; a wall is drawn with all four corners
      // or not at all.
      for (std::size_t i = 0; i < 4 && ok; ++i) ok = MovedPoint(dev, rows[i], m, source, p[i].first, p[i].second);
      if (ok) WallSymbolDraw(dev, p, insetX, insetY);
    }
  }
  model::DisplayedElementList = kept;
}

// The line of the deformed shape: a line type other than solid is drawn one
// pixel wide; the width is put back and the style made solid afterwards.
void DeformedLinesDraw(const view::Device& dev, double magnification, DeformedSource source) {
  // In render mode 1 no lines are drawn here. The screen is asked to refresh instead, provided the
  // redraw mode is 0 and a refresh function is installed.
  if (view::RenderMode == 1) {
    if (dev.screen && view::RenderRedrawMode == 0 && view::ViewWindow.CanvasRefresh) view::ViewWindow.CanvasRefresh();
    return;
  }
  draw::DrawTarget& t = dev.target;
  const int keptWidth = t.DrawWidth();
  const int16_t type = DisplacementDiagramSettings.DisplacementLineType;
  if (type != 0) t.SetDrawWidth(1);
  // A line type outside 0 to 4 is drawn solid.
  t.SetDrawStyle(type >= 0 && type <= 4 ? type : 0);
  if (dev.screen)
    DeformedShapeDraw(dev, 1.0, magnification, source);
  else
    DeformedElementsDraw(dev, magnification, source);
  t.SetDrawWidth(keptWidth);
  t.SetDrawStyle(draw::StyleSolid);
}

// The pen of the deformed lines: blue, on paper only when printing in colour.
void ShapePenSet(const view::Device& dev) {
  if (dev.screen || output::PrintSettings.PrintInColour != 0) dev.target.SetForeColor(kShapeColour);
}

}  // namespace

// The unnamed factor has no effect, so this gives the same drawing as DeformedElementsDraw.
void DeformedShapeDraw(const view::Device& dev, double /*factor*/, double magnification, DeformedSource source) {
  DeformedDraw(dev, magnification, source);
}

void DeformedElementsDraw(const view::Device& dev, double magnification, DeformedSource source) {
  DeformedDraw(dev, magnification, source);
}

void DisplacementDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  const auto& o = DisplacementDiagramSettings;
  const std::array<int16_t, 6> shown{o.DisplacementShowX,    o.DisplacementShowY,    o.DisplacementShowZ,
                                     o.DisplacementShowRotX, o.DisplacementShowRotY, o.DisplacementShowRotZ};
  static const char* const names[6] = {"X ", "Y ", "Z ", "θX ", "θY ", "θZ "};
  title = "変位 ";
  for (std::size_t c = 0; c < 6; ++c)
    if (shown[c] == 1) title += names[c];
  int32_t kind = 5;
  double f = 1.0;
  DiagramUnitLabel(kind, f, unit);
  double m = o.DisplacementMagnification;
  // The units line shows the magnification with the decimals the title gave
  // it: one figure must not read as two numbers.
  const char* magnificationFormat = "####0.00";
  // The function called here is the one in view, not its namesake in diagrams. It may change the
  // title as well as the magnification. A result of practically 0 would hide all movement, so it
  // becomes 1.
  if (m == 0) {
    view::DisplacementScaleFind(m, title);
    if (std::fabs(m) < 1e-8) m = 1;
    magnificationFormat = "####0.0000";
  } else {
    title += " (" + vb::Format(m, "#######0.00") + ")";
  }
  unit += " 変位図の拡大率" + model::FormatRight(m, magnificationFormat) + "倍 ";

  // The scope holds the digit settings for the node values and lives until the function returns,
  // so the lines are drawn within it too.
  NodeLabelScope scope(dev, view::StyleItem::DisplacementDiagram, o.DisplacementIntegerDigits, o.DisplacementFractionDigits);
  if (o.DisplacementValueOption != 1) {
    const std::vector<int32_t> rows = LabelledNodeRows();
    // Collects the values of the shown components in fixed order, so X, Z and θY give three
    // entries. The unit factor applies to the displacements, not to the rotations.
    const auto valuesOf = [&](int32_t row) {
      const auto& v = analysis::NodeDisplacement[At(row)].Value;
      std::vector<double> values;
      for (std::size_t c = 0; c < 6; ++c)
        if (shown[c] == 1) values.push_back(c < 3 ? f * v[c] : v[c]);
      return values;
    };
    // Hidden components keep the factor 0 in the search for the largest value, from which the
    // round-off limit is taken.
    std::array<double, 6> factors{};
    for (std::size_t c = 0; c < 6; ++c)
      if (shown[c] == 1) factors[c] = c < 3 ? f : 1.0;
    const double roundOff = RoundOffBelow(NodeResultsLargest(analysis::NodeDisplacement, factors));
    for (int32_t row : rows) {
      // valuesOf indexes the table without a check of its own, so rows beyond it must be dropped
      // first.
      if (At(row) >= analysis::NodeDisplacement.size()) continue;
      NodeValuesStack(dev, row, valuesOf(row), 0.0, scope.FixedWidth(), roundOff);
    }
  }
  view::ViewAnglesSet();
  // Set after the values, so that the lines do not take the colour of the labels.
  ShapePenSet(dev);
  DeformedLinesDraw(dev, m, DeformedSource::Displacement);
}

void ModeShapeDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  title = "モード図 " + vb::Trim(vb::Str(ModeShown)) + "次";
  // Kind 9 clears the unit text, as a mode shape has no unit.
  int32_t kind = 9;
  double f = 1.0;
  DiagramUnitLabel(kind, f, unit);
  double s = ModeDiagramScale;
  if (s == 0) {
    float largest = 0;
    // Rows count from 1, so the last usable one is the table size less 1. An empty table gives -1,
    // the loop does not run and the scale becomes 1.
    const int32_t rows =
        std::min<int32_t>(model::ModelHeader.NodeCount, static_cast<int32_t>(analysis::NodeModeShape.size()) - 1);
    for (int32_t r = 1; r <= rows; ++r)
      for (float v : analysis::NodeModeShape[At(r)].Value)
        if (std::fabs(v) > largest) largest = std::fabs(v);
    // The automatic scale brings the largest component, rotations included, to k. In unit system 1
    // DeformedDraw divides by 100 again: a largest value of 0.5 gives 100 / 0.5 = 200, applied as
    // 2, and is drawn as 1. In systems 2, 4, 6 and 10 nothing is divided, so k is 1 from the
    // start.
    double k = 100;
    switch (model::ModelHeader.UnitSystem) {
      case 2: case 4: case 6: case 10: k = 1; break;
      case 9: k = 1000; break;
      default: break;
    }
    s = largest == 0 ? 1 : k / largest;
  }
  view::DrawFontSelect(dev, 0);
  view::ViewAnglesSet();
  ShapePenSet(dev);
  DeformedLinesDraw(dev, s, DeformedSource::ModeShape);
  view::DrawFontRestore();
}

}  // namespace zelk::diagrams
