/*
 * Holds the one converter shared by the whole program, which a caller can swap and later put back
 * using the returned instance.
 */
#include "analysis/OldDataConverter.h"

namespace zelk::analysis {

namespace {
std::shared_ptr<OldDataConverterComponent>& Installed() {
  static std::shared_ptr<OldDataConverterComponent> converter =
      std::make_shared<UnchangedOldDataConverter>();
  return converter;
}
}  // namespace

OldDataConverterComponent& OldDataConverter() { return *Installed(); }

std::shared_ptr<OldDataConverterComponent> SetOldDataConverter(
    std::shared_ptr<OldDataConverterComponent> converter) {
  if (!converter) converter = std::make_shared<UnchangedOldDataConverter>();
  // Copied before the slot is overwritten, so the old converter outlives the swap.
  auto previous = Installed();
  Installed() = std::move(converter);
  return previous;
}

}  // namespace zelk::analysis
