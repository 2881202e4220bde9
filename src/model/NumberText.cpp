#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// A mantissa or decimal text without the zeros its value does not need:
// trailing zeros of a fraction, the point they leave, and the zero before
// the point of a magnitude below 1 (".5", "-.5", as the general form writes).
std::string NumberTextTidied(std::string t) {
  const std::size_t e = t.find('E');
  std::string exponent = e == std::string::npos ? std::string() : t.substr(e);
  std::string body = t.substr(0, e);
  if (body.find('.') != std::string::npos) {
    while (!body.empty() && body.back() == '0') body.pop_back();
    if (!body.empty() && body.back() == '.') body.pop_back();
  }
  if (body.rfind("0.", 0) == 0) body.erase(0, 1);
  if (body.rfind("-0.", 0) == 0) body.erase(1, 1);
  if (body.empty() || body == "-") body.assign(1, '0');
  return body + exponent;
}

}  // namespace

double NumberHeldWithin(double value) { return 1e-9 * std::max(1.0, std::fabs(value)); }

std::optional<std::string> NumberTextWithin(double value, int width) {
  if (!std::isfinite(value) || width <= 0) return std::nullopt;
  const std::string general = vb::Trim(vb::Str(value));
  if (vb::Len(general) <= width) return general;
  // Every text of one to fifteen significant digits, in fixed and in
  // exponent form (with its exponent of two digits, or of as few as it
  // needs): the one nearest the value that fits, the shorter of two as near.
  std::optional<std::string> best;
  double bestError = std::numeric_limits<double>::infinity();
  const auto consider = [&](const std::string& text) {
    if (vb::Len(text) > width) return;
    const double error = std::fabs(vb::Val(text) - value);
    if (error < bestError || (error == bestError && best && text.size() < best->size())) {
      best = text;
      bestError = error;
    }
  };
  const int magnitude = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
  char buf[64];
  for (int digits = 1; digits <= 15; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, value);
    std::string exponent = NumberTextTidied(buf);
    consider(exponent);
    // "1.5E-05" as "1.5E-5", "2E+01" as "2E1" is not the general form's way:
    // only the exponent's leading zero goes.
    const std::size_t e = exponent.find('E');
    if (e != std::string::npos && e + 2 < exponent.size() && exponent[e + 2] == '0')
      consider(exponent.erase(e + 2, 1));
    const int decimals = std::max(0, digits - 1 - magnitude);
    if (decimals <= 40) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
      consider(NumberTextTidied(buf));
    }
  }
  if (!best || !(bestError <= NumberHeldWithin(value))) return std::nullopt;
  return best;
}


}  // namespace zelk::model
