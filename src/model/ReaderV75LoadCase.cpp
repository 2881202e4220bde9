#include "model/ReaderV75LoadCase.h"

#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

void LoadDefinitionFirstAdd() {
  if (ModelHooks.LoadDefinitionFirstAdd) {
    ModelHooks.LoadDefinitionFirstAdd();
    return;
  }
  if (ModelHeader.LoadDefinitionCount != 0) return;
  ModelHeader.LoadDefinitionCount = 1;
  LoadDefinitionTable[1].LoadDefinitionName = vb::FixedWidth("荷重定義1", 36);
  loads::CurrentLoadDefinition = 1;
  OperationCancelled = 0;
  ModelChanged();
}

}  // namespace zelk::model
