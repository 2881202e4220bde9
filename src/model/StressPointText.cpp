#include "model/StressPointText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Error.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

std::string NumberFitText(double value, int width) {
  if (width <= 0) return {};
  std::string text = vb::CStr(value);
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  if (vb::Len(text) <= width || !std::isfinite(value)) return text;
  char buf[64];
  // Fewer significant digits, rounded, in the plain form while the whole
  // part fits, then in the exponent form.
  for (int digits = 15; digits >= 1; --digits) {
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    std::string t(buf);
    // "1.5E+09" reads as "1.5E9": the shorter exponent leaves a digit more.
    if (const auto e = t.find('E'); e != std::string::npos) {
      std::string exponent = t.substr(e + 1);
      const bool negative = exponent.front() == '-';
      exponent.erase(0, 1);
      while (exponent.size() > 1 && exponent.front() == '0') exponent.erase(exponent.begin());
      t = t.substr(0, e + 1) + (negative ? "-" : "") + exponent;
    }
    if (static_cast<int>(t.size()) <= width) return t;
  }
  return text.substr(0, static_cast<std::size_t>(width));
}

std::string FacePositionRefusal(std::string_view text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return {};
  const std::string shown = "面の位置「" + t + "」";
  if (!vb::IsNumberText(t)) return shown + "は数値ではありません。";
  double v = 0;
  try {
    v = vb::ValInRange(t);
  } catch (const platform::PlatformError&) {
    return shown + "は大きすぎます。";
  }
  // The save rounds a point to its ten characters: decimals past them go,
  // but never a digit of the whole part.
  const double kept = vb::Val(NumberFitText(v, StressPointWidth));
  const bool fits = std::fabs(kept - v) <= 1e-6 * std::max(1.0, std::fabs(v));
  if (!(std::fabs(v) < 1e9) || !fits)
    return shown + "は応力計算点として保存できません。面の位置は" + std::to_string(StressPointWidth) +
           "文字以内の、絶対値が1E9より小さい数値です。";
  return {};
}

}  // namespace zelk::model
