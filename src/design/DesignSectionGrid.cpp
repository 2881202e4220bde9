#include "design/DesignSectionGrid.h"

#include <cmath>
#include <limits>

#include "model/DesignSectionFields.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

std::string DesignSectionColumnTitle(int32_t column) {
  if (column < 1 || column > DesignSectionFieldCount) return {};
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  return std::string(f.Title1) + "\r" + f.Title2;
}

std::string DesignSectionCellText(const DesignSectionRecord& r, int32_t column, bool working) {
  if (column < 0 || column > DesignSectionFieldCount) return {};
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  if (f.Number) return vb::Format(r.*f.Number, f.Pattern);
  const std::string& text = r.*f.Text;
  if (working && f.WorkingDivisor > 0) return model::SignificantFormat(vb::Val(text) / f.WorkingDivisor);
  return vb::Trim(text);
}

bool DesignSectionCellStore(DesignSectionRecord& r, int32_t column, const std::string& text) {
  if (column < 1 || column > DesignSectionFieldCount) return true;
  const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(column)];
  if (f.Text) {
    r.*f.Text = vb::Trim(text);
    return true;
  }
  const double value = vb::RoundHalfEven(vb::Val(text));
  if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())) return false;
  r.*f.Number = static_cast<int32_t>(value);
  return true;
}

}  // namespace zelk::design
