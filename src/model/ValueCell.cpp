#include "model/ValueCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/vb/Vb.h"

namespace zelk::model {

std::string ValueCell(double x, int width, int decimals) {
  const int room = std::max(1, width - 1);
  const auto cell = [width](const std::string& text) {
    return std::string(static_cast<std::size_t>(std::max(1, width - vb::Len(text))), ' ') + text;
  };
  if (!std::isfinite(x)) return cell(std::string(static_cast<std::size_t>(room), '*'));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 20), x);
  std::string fixed = buf;
  // A value rounded to zero shows without a sign.
  if (fixed.front() == '-' && fixed.find_first_not_of("-0.") == std::string::npos) fixed.erase(0, 1);
  if (vb::Len(fixed) <= room) return cell(fixed);
  // "-1.E+10" and the digits after the point: as many as the cell holds.
  for (int digits = std::max(0, room - 7); digits >= 0; --digits) {
    std::snprintf(buf, sizeof buf, "%.*E", digits, x);
    if (vb::Len(buf) <= room || digits == 0) break;
  }
  return cell(buf);
}

}  // namespace zelk::model
