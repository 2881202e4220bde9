/*
 * Writes one computed value as label text, taking the view's value format when its digits say
 * enough and falling back to a two-digit exponent form when they do not.
 */
#include "diagrams/draw/ResultValueText.h"

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "view/draw/DrawDevice.h"

namespace zelk::diagrams {

namespace {

// Significant digits a formatted number shows: the digits from its first
// non-zero digit on, up to an exponent.
int SignificantDigits(std::string_view text) {
  // Leading zeros are skipped and later ones count: "0.006" gives 1, "0.060" gives 2.
  int count = 0;
  bool started = false;
  for (const char ch : text) {
    if (ch == 'E' || ch == 'e') break;
    if (ch < '0' || ch > '9') continue;
    started = started || ch != '0';
    if (started) ++count;
  }
  return count;
}

}  // namespace

std::string ResultValueText(double value, int32_t padded, double roundOff) {
  const view::ValueTextHeld held = view::ValueTextOf(value);
  const std::string_view shown = held.Shown(padded);
  if (value == 0 || !std::isfinite(value) || std::fabs(value) < roundOff || SignificantDigits(shown) >= 2)
    return std::string(shown);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1E", value);
  std::string text(buffer);
  // Text already as wide as the format is left whole, not cut.
  if (padded != 0 && text.size() < static_cast<std::size_t>(view::ValueFormatWidth))
    text.insert(0, static_cast<std::size_t>(view::ValueFormatWidth) - text.size(), ' ');
  return text;
}

}  // namespace zelk::diagrams
