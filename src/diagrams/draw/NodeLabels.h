#pragma once
// What the node diagrams (displacements, reactions) share: the drawing state
// they set and put back, the nodes they label, and a node's values stacked
// one label line apart above it.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "view/draw/ViewSettings.h"

namespace zelk::view {
struct Device;
}
namespace zelk::analysis {
struct NodeResultRecord;
}

namespace zelk::diagrams {

// The colour and label font of `item`, an unturned label font, and the value
// digits of the kind; all put back when the scope ends.
class NodeLabelScope {
 public:
  NodeLabelScope(const view::Device& dev, view::StyleItem item, int16_t integerDigits, int16_t fractionDigits);
  // The device is kept by reference until the scope ends.
  NodeLabelScope(view::Device&&, view::StyleItem, int16_t, int16_t) = delete;
  ~NodeLabelScope();
  NodeLabelScope(const NodeLabelScope&) = delete;
  NodeLabelScope& operator=(const NodeLabelScope&) = delete;
  int32_t FixedWidth() const { return fixedWidth_; }

 private:
  const view::Device& dev_;
  int32_t savedInteger_ = 0, savedFraction_ = 0, fixedWidth_ = 0;
};

// The node rows a node diagram labels: every node, or with the diagrams
// limited to the output selection the nodes of OutputNodeList; only those
// among the displayed nodes.
std::vector<int32_t> LabelledNodeRows();

// The values of one node stacked above it, the first farthest: on the screen
// from 2 units right of and above the node's point (moved right by `shift`
// characters), one label line apart; on paper by the position codes 1, 5, 9,
// 11, 12, 13 (the last value on code 1). At most six values, each written by
// ResultValueText with the diagram's round-off.
void NodeValuesStack(const view::Device& dev, int32_t row, std::span<const double> values, double shift,
                     int32_t fixedWidth, double roundOff);

// The largest |factors[c] x value c| over every node row of a node result
// table (a factor of 0 leaves a component out): what a node diagram's
// round-off is measured against, the same whatever part of the model shows.
double NodeResultsLargest(const std::vector<analysis::NodeResultRecord>& table, const std::array<double, 6>& factors);

}  // namespace zelk::diagrams
