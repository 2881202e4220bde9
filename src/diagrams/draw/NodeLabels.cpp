/*
 * Chooses which nodes get labels, sets up the drawing state for them and writes their values in a
 * stack. A caller holds a NodeLabelScope while it draws, takes its FixedWidth, loops over
 * LabelledNodeRows and passes each row to NodeValuesStack with a round-off based on
 * NodeResultsLargest. The stack indexes the screen coordinates without a check of its own, so its
 * rows must come from LabelledNodeRows or be checked the same way.
 */
#include "diagrams/draw/NodeLabels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "analysis/ResultTables.h"
#include "diagrams/draw/ResultValueText.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/TextLabels.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::diagrams {

namespace {
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }
// Indexed by the distance from the last value: three values go to codes 9, 5 and 1 in that order.
constexpr int32_t kPrintedLineCodes[6] = {1, 5, 9, 11, 12, 13};
}  // namespace

NodeLabelScope::NodeLabelScope(const view::Device& dev, view::StyleItem item, int16_t integerDigits,
                               int16_t fractionDigits)
    : dev_(dev) {
  view::DrawAttrSet(dev, item);
  view::DrawFontSelect(dev, 0);
  // The final 1 installs the new digits and hands back the previous ones, which the destructor
  // returns with a final 0.
  view::ValueDigitsSwitch(savedInteger_, savedFraction_, fixedWidth_, integerDigits, fractionDigits, 1);
}

NodeLabelScope::~NodeLabelScope() {
  int32_t unused = 0;
  view::ValueDigitsSwitch(savedInteger_, savedFraction_, unused, 0, 0, 0);
  view::DrawAttrReset(dev_);
  view::DrawFontRestore();
}

std::vector<int32_t> LabelledNodeRows() {
  const int32_t count = model::ModelHeader.NodeCount;
  // One flag for each row, with slot 0 unused, makes the display test a single lookup for each
  // candidate.
  std::vector<uint8_t> displayed(At(count) + 1, 0);
  for (int32_t r : view::DisplayedNodeRows())
    if (r > 0 && r <= count) displayed[At(r)] = 1;
  std::vector<int32_t> rows;
  const auto use = [&](int32_t r) {
    if (r > 0 && r <= count && displayed[At(r)] && At(r) < view::NodeScreenX.size() &&
        At(r) < view::NodeScreenY.size())
      rows.push_back(r);
  };
  if (view::DisplayConditions.DiagramSelectedOnly == 0) {
    for (int32_t r = 1; r <= count; ++r) use(r);
  } else {
    // The list holds node numbers, not rows, so each is translated first; one that maps to row 0
    // is dropped by the lambda. Rows follow the list's order here, and a number listed twice is
    // returned twice.
    const model::ModelList& out = model::OutputNodeList;
    const int32_t n = model::ListCount(out);
    for (int32_t k = 1; k <= n && At(k) < out.size(); ++k) {
      const int32_t number = out[At(k)];
      if (number > 0 && At(number) < model::NodeIndexByNumber.size()) use(model::NodeIndexByNumber[At(number)]);
    }
  }
  return rows;
}

double NodeResultsLargest(const std::vector<analysis::NodeResultRecord>& table, const std::array<double, 6>& factors) {
  // The table may be shorter or longer than the model, so the smaller extent bounds the loop. Row
  // 0 is skipped, and an empty table gives 0.
  const std::size_t rows = std::min(table.size(), At(model::ModelHeader.NodeCount) + 1);
  double largest = 0;
  for (std::size_t r = 1; r < rows; ++r)
    for (std::size_t c = 0; c < 6; ++c) largest = std::max(largest, std::fabs(factors[c] * table[r].Value[c]));
  return largest;
}

void NodeValuesStack(const view::Device& dev, int32_t row, std::span<const double> values, double shift,
                     int32_t fixedWidth, double roundOff) {
  // Values past the sixth are dropped, which also keeps n - k inside the six position codes.
  const auto n = static_cast<int32_t>(values.size() < 6 ? values.size() : 6);
  const double px = view::NodeScreenX[At(row)], py = view::NodeScreenY[At(row)];
  for (int32_t k = 1; k <= n; ++k) {
    const double v = values[At(k - 1)];
    if (dev.screen) {
      const double x = dev.MapX(px) + 2 + shift * view::DrawFontWidth / dev.pixelsPerUnitX;
      // Font sizes are in pixels and are divided into device units. Of three values the first sits
      // three lines up and the last one line up.
      const double y = dev.MapY(py) + 2 + (n - k + 1) * view::DrawFontHeight / dev.pixelsPerUnitY;
      view::PointTextOut(dev, x, y, ResultValueText(v, fixedWidth, roundOff), 1);
    } else {
      std::string text = ResultValueText(v, fixedWidth, roundOff);
      view::TextLabelDraw(dev, kPrintedLineCodes[n - k], px, py, text, fixedWidth);
    }
  }
}

}  // namespace zelk::diagrams
