#include "loads/floor/ExpandedLoads.h"

#include <algorithm>
#include <vector>

#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/Hooks.h"

namespace zelk::loads {

namespace {

constexpr int32_t kFreshRows = 3000;

// Definitions 1..LoadDefinitionCount, never past the table.
int32_t DefinitionRows() {
  return std::clamp<int32_t>(model::ModelHeader.LoadDefinitionCount, 0,
                             static_cast<int32_t>(model::LoadDefinitionTable.size()) - 1);
}

}  // namespace

void ExpandedNodeLoadsReset() {
  model::ExpandedNodeLoadCapacity = kFreshRows;
  model::ExpandedNodeLoadTable.assign(kFreshRows + 1, model::NodeLoadRecord{});
  platform::DoEvents();
  model::ModelHeader.ExpandedNodeLoadCount = 0;
  for (int32_t i = 1; i <= DefinitionRows(); ++i)
    model::LoadDefinitionTable[static_cast<std::size_t>(i)].ExpandedNodeLoadCountOfDef = 0;
}

void ExpandedMemberLoadsReset() {
  model::ExpandedMemberLoadCapacity = kFreshRows;
  model::ExpandedMemberLoadTable.assign(kFreshRows + 1, model::MemberLoadRecord{});
  platform::DoEvents();
  model::ModelHeader.ExpandedMemberLoadCount = 0;
  for (int32_t i = 1; i <= DefinitionRows(); ++i)
    model::LoadDefinitionTable[static_cast<std::size_t>(i)].ExpandedMemberLoadCountOfDef = 0;
}

}  // namespace zelk::loads
