#pragma once
// What the node diagrams (displacements, reactions) share: the drawing state
// they set and put back, the nodes they label, and a node's values stacked
// one label line apart above it.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// The colour and label font of `item`, an unturned label font, and the value
// digits of the kind; all put back when the scope ends.
class NodeLabelScope {
 public:
  NodeLabelScope(const view::Device& dev, int32_t item, int16_t integerDigits, int16_t fractionDigits);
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
// 11, 12, 13 (the last value on code 1). At most six values. A value of at
// least `significantFrom` in magnitude that the format would round to zeros
// is written with significant digits (ValueTextSignificant); forces keep the
// default, so round-off at a pin stays 0.00 rather than noise.
// The value as view::ValueTextOf shows it, except that a value of at least
// `significantFrom` in magnitude that the format would show as nothing but
// zeros is given with two significant digits in exponent form (1.5E-04),
// right-aligned in the format's width when padded: a small displacement is
// a result, and "0.00" would read as none.
std::string ValueTextSignificant(double value, int32_t padded, double significantFrom);

void NodeValuesStack(const view::Device& dev, int32_t row, std::span<const double> values, double shift,
                     int32_t fixedWidth, double significantFrom = HUGE_VAL);

}  // namespace zelk::diagrams
