#include "model/MemberReindex.h"

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"

namespace zelk::model {

bool SectionAppendRefused(const std::string& symbol) {
  // Nothing is appended for a symbol found, nor for a blank one.
  if (SectionRowOf(symbol) != 0 || SectionSymbolKey(symbol).empty()) return false;
  return CapacityCheck(CapacityKind::Section, int64_t{ModelHeader.SectionCount} + 1) != CapacityOk;
}

int32_t SectionRowFindOrAppend(const std::string& symbol) {
  if (const int32_t row = SectionRowOf(symbol)) return row;
  // A blank symbol names no section, and none is made for it.
  if (SectionSymbolKey(symbol).empty()) return 0;
  if (CapacityCheck(CapacityKind::Section, int64_t{ModelHeader.SectionCount} + 1) != CapacityOk) return 0;
  return SectionUnclassifiedAppend(symbol);
}

}  // namespace zelk::model
