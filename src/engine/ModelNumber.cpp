#include "engine/ModelNumber.h"

#include "platform/Error.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

namespace {
thread_local std::string firstOutOfRange;
thread_local bool anyOutOfRange = false;
}  // namespace

double ModelNumber(std::string_view text) {
  try {
    return vb::ValInRange(text);
  } catch (const platform::PlatformError&) {
    if (!anyOutOfRange) firstOutOfRange = vb::Trim(text);
    anyOutOfRange = true;
    return 0;
  }
}

void ModelNumbersReset() {
  anyOutOfRange = false;
  firstOutOfRange.clear();
}

bool ModelNumbersInRange(std::vector<std::string>& errors) {
  if (!anyOutOfRange) return true;
  // First: whatever else the model shows may follow from the value read as 0.
  errors.insert(errors.begin(), "データに数値の範囲を超える値 " + firstOutOfRange + " があります。");
  return false;
}

}  // namespace zelk::engine
