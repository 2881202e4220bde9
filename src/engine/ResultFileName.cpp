// The names of the result files beside a data file, apart from the analysis
// run: the program names them without loading the solver's libraries.
#include "engine/SolveRun.h"
#include "platform/Files.h"

namespace zelk::engine {

std::string ResultFileName(const std::string& dataPath, const char* extension) {
  const std::string upTo = platform::PathUpToLastDot(dataPath);
  if (upTo.empty() || dataPath.find_first_of("/\\", upTo.size()) != std::string::npos)
    return dataPath + "." + extension;
  return upTo + extension;
}

}  // namespace zelk::engine
