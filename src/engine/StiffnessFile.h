#pragma once
// The stiffness file (STF): which equation each node's DOFs received and a
// digest of the assembled, constrained linear stiffness matrix, so that a
// later program can tell whether it rebuilds the same matrix from the data.
#include <string>

#include "engine/AnalysisModel.h"
#include "engine/StaticAnalysis.h"

namespace zelk::engine {

// The text of the file (UTF-8, lines ended by CR LF).
std::string StiffnessFileText(const AnalysisModel& model, const StaticResults& results,
                              const std::string& dataFileName);

// Writes it atomically in CP932; false with `error` on failure.
bool StiffnessFileWrite(const std::string& path, const AnalysisModel& model, const StaticResults& results,
                        const std::string& dataFileName, std::string& error);

}  // namespace zelk::engine
