/*
 * Appends rows to the load definition table, keeping the header's count and the current definition
 * in step, and adds definition 1 through a hook or, without one, directly.
 */
#include "model/ReaderV75LoadCase.h"

#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

std::string LoadDefinitionDefaultName(int32_t n) { return "荷重定義" + vb::CStr(static_cast<long>(n)); }

int32_t LoadDefinitionAppend(const std::string& name) {
  ModelHeaderRecord& h = ModelHeader;
  // The table holds no more than its bound.
  if (h.LoadDefinitionCount < 0 || h.LoadDefinitionCount >= LoadDefinitionBound) return 0;
  // Rows start at 1, so the raised count is the new row: 2 becomes 3.
  const int32_t n = ++h.LoadDefinitionCount;
  loads::CurrentLoadDefinition = n;
  LoadDefinitionTable[static_cast<std::size_t>(n)].LoadDefinitionName = vb::FixedWidth(name, 36);
  return n;
}

void LoadDefinitionFirstAdd() {
  if (ModelHooks.LoadDefinitionFirstAdd) {
    ModelHooks.LoadDefinitionFirstAdd();
    return;
  }
  // With a definition present, this path leaves even the cancel flag alone.
  if (ModelHeader.LoadDefinitionCount != 0) return;
  LoadDefinitionAppend(LoadDefinitionDefaultName(1));
  OperationCancelled = 0;
  ModelChanged();
}

}  // namespace zelk::model
