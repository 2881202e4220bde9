#include "model/NumberEntry.h"

#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

std::string CellRefusal(int32_t row, int32_t col, std::string_view words) {
  return "表の " + std::to_string(row) + " 行目 " + std::to_string(col + 1) + " 列目の" + std::string(words);
}

// A thickness, an area, a moment of inertia or a factor of them: the wall's
// stiffness is multiplied by each, so none is below 0.
NumberRule WallParameterRule(int32_t method, int k) {
  static constexpr const char* names[] = {"Ｐ１", "Ｐ２", "Ｐ３", "Ｐ４"};
  if (method == 1 && k == 1) return NumberRule{};
  return value_rule::NotNegative(names[k >= 1 && k <= 4 ? k - 1 : 0]);
}

}  // namespace zelk::model
