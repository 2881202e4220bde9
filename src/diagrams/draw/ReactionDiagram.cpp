/*
 * Draws the chosen reaction components of each labelled node, either as a stack of numbers or as
 * one arrow or arc for each component. The unit label supplies the factor that converts the stored
 * values, and the largest converted value of the shown components sets the round-off for the text.
 * Line width is changed around the whole drawing, while colour, font and digits belong to the
 * inner NodeLabelScope and go back when its block ends.
 */
#include "diagrams/draw/ReactionDiagram.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramLabels.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/NodeLabels.h"
#include "diagrams/draw/ResultValueText.h"
#include "model/TextUtil.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/LoadSymbols.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {

namespace {
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
constexpr float kThreshold = 0.0001f;
}  // namespace

void ReactionMarkSize(const view::Device& dev, double& length, double& radius) {
  // At base size 40 and mark scale 1 the screen gets length 16 and radius 24, and paper -0.2 and
  // -0.3; the negative sign carries over to the radius.
  length = dev.screen ? 16 * view::MarkBaseSize / 40 : -0.2;
  length *= ReactionDiagramSettings.ReactionMarkScale;
  radius = 1.5 * length;
}

void ReactionDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  const auto& o = ReactionDiagramSettings;
  draw::DrawTarget& t = dev.target;
  const int keptWidth = t.DrawWidth();
  t.SetDrawWidth(dev.screen ? 2 : draw::RoundHalfEven(2.0 * keptWidth));
  double L = 0, R = 0;
  ReactionMarkSize(dev, L, R);

  // This array, the names, the arrow kinds and the six stored values share one index: 0 to 2 are
  // forces, 3 to 5 moments.
  const std::array<int16_t, 6> shown{o.ReactionShowX,  o.ReactionShowY,  o.ReactionShowZ,
                                     o.ReactionShowMX, o.ReactionShowMY, o.ReactionShowMZ};
  static const char* const names[6] = {"X ", "Y ", "Z ", "MX ", "MY ", "MZ "};
  static const int32_t arrowKinds[6] = {21, 22, 23, 121, 122, 123};
  title = "反力 ";
  for (std::size_t c = 0; c < 6; ++c)
    if (shown[c] == 1) title += names[c];
  const bool valuesWritten = o.ReactionValueOption == 0;
  const bool arrows = o.ReactionMarkStyle == 1;

  {
    NodeLabelScope scope(dev, view::StyleItem::ReactionDiagram, o.ReactionIntegerDigits, o.ReactionFractionDigits);
    int32_t kind = 6;
    double f = 1.0;
    DiagramUnitLabel(kind, f, unit);
    // Hidden components keep factor 0, so a large reaction that is not drawn cannot raise the
    // round-off of those that are.
    std::array<double, 6> factors{};
    for (std::size_t c = 0; c < 6; ++c)
      if (shown[c] == 1) factors[c] = f;
    const double roundOff = RoundOffBelow(NodeResultsLargest(analysis::NodeReaction, factors));
    for (int32_t row : LabelledNodeRows()) {
      // LabelledNodeRows checks rows against the screen coordinates only, so the length of the
      // reaction table is tested here.
      if (At(row) >= analysis::NodeReaction.size()) continue;
      const auto& r = analysis::NodeReaction[At(row)].Value;
      bool carries = false;
      // All six stored values count, shown or not, and before the unit factor is applied.
      for (float v : r) carries = carries || std::fabs(v) > kThreshold;
      if (!carries) continue;
      if (!arrows) {
        if (!valuesWritten) continue;
        std::vector<double> values;
        // Zero components are stacked as well, so a component keeps the same line at each node.
        for (std::size_t c = 0; c < 6; ++c)
          if (shown[c] == 1) values.push_back(f * r[c]);
        NodeValuesStack(dev, row, values, 0.5, scope.FixedWidth(), roundOff);
        continue;
      }
      const double x0 = dev.MapX(view::NodeScreenX[At(row)]), y0 = dev.MapY(view::NodeScreenY[At(row)]);
      for (std::size_t c = 0; c < 6; ++c) {
        if (shown[c] != 1) continue;
        const double v = f * r[c];
        // This test is on the converted value: with a factor of 10, a stored 0.00005 becomes
        // 0.0005 and is drawn if another component let the node through.
        if (!(std::fabs(v) > kThreshold)) continue;
        std::string text = ResultValueText(v, scope.FixedWidth(), roundOff);
        view::DrawFontSelect(dev, 0);
        view::ArrowDraw(dev, arrowKinds[c], L, R, R * 0.866, R * 0.5, v, text, x0, y0, 0, 0, 0,
                        valuesWritten ? 1 : 0);
        view::DrawFontRestore();
      }
    }
  }
  t.SetDrawWidth(dev.screen ? 1 : keptWidth);
}

}  // namespace zelk::diagrams
