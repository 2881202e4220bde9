#pragma once
// Numbers kept as texts in the design-section rows: read leniently, written
// with SignificantFormat. A value that is not finite (a zero divisor, the root
// of a negative number) is never written: the field keeps what it held.
#include <cmath>
#include <string>

#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

inline double TextValue(const std::string& text) { return vb::Val(text); }

inline void ValuePut(std::string& field, double value) {
  if (std::isfinite(value)) field = model::SignificantFormat(value);
}

}  // namespace zelk::design
