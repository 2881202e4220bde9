#include "model/MemberReindex.h"

#include <cstdlib>

#include "model/ElementTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/TableClear.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

}  // namespace

bool SectionAppendRefused(const std::string& symbol) {
  std::string trimmed = symbol;
  int32_t row = 0;
  SectionIndexFind(trimmed, row);
  if (row != 0) return false;
  return CapacityCheck(CapacityKind::Section, int64_t{ModelHeader.SectionCount} + 1) != CapacityOk;
}

int32_t SectionRowFindOrAppend(std::string& symbol) {
  int32_t row = 0;
  SectionIndexFind(symbol, row);
  if (row != 0) return row;
  if (CapacityCheck(CapacityKind::Section, int64_t{ModelHeader.SectionCount} + 1) != CapacityOk) return 0;
  row = ++ModelHeader.SectionCount;
  // A row beyond the count holds nothing of a section in use.
  SectionRecord c;
  c.Symbol = vb::FixedWidth(symbol, 7);
  c.Kind = SectionKindUnclassified;
  SectionTable[At(row)] = c;
  SectionKind[At(row)] = SectionKindUnclassified;
  return row;
}

}  // namespace zelk::model
