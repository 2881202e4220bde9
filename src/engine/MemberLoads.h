#pragma once
// The loads of every load definition in member axes: nodal loads, member loads
// as pieces of their actual distribution, fixed-end terms given directly,
// self weight and temperature.
#include <string>
#include <vector>

#include "engine/AnalysisModelData.h"

namespace zelk::engine {

// Fills m.definitions from the load tables; refusals go to `errors`.
void LoadDefinitionsBuild(AnalysisModel& m, std::vector<std::string>& errors);

}  // namespace zelk::engine
