/*
 * Lays out a solved model's equation numbering as text, a short header and then one row per node
 * in model order, and saves that text through the same function that builds it.
 */
#include "engine/StiffnessFile.h"

#include <cstdio>

#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine {

std::string StiffnessFileText(const AnalysisModel& model, const StaticResults& results,
                              const std::string& dataFileName) {
  std::string t = "ZELK3D-STF 1\r\n" + dataFileName + "\r\n";
  t += std::to_string(results.equations) + " " + std::to_string(results.upperNonZeros) + " " +
       std::to_string(model.nodes.size()) + "\r\n";
  // Sixteen zero-padded hex digits plus the terminating NUL fill this exactly.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(results.digest));
  t += std::string(hex) + "\r\n";
  for (std::size_t n = 0; n < model.nodes.size(); ++n) {
    t += std::to_string(model.nodes[n].number);
    for (int k = 0; k < 6; ++k) {
      // A node beyond the equation table reads as 0 and so lists R six times.
      const int32_t e = n < results.equation.size() ? results.equation[n][static_cast<std::size_t>(k)] : 0;
      t += " ";
      // Node 7 with {1, 2, 0, -1, 3, 4} gives "7 1 2 R S 3 4".
      t += e > 0 ? std::to_string(e) : (e < 0 ? "S" : "R");
    }
    t += "\r\n";
  }
  return t;
}

bool StiffnessFileWrite(const std::string& path, const AnalysisModel& model, const StaticResults& results,
                        const std::string& dataFileName, std::string& error) {
  // Only the data file name can hold non-ASCII text for this conversion to change.
  return platform::WriteFileAtomic(path, text::Utf8ToCp932(StiffnessFileText(model, results, dataFileName)),
                                   &error);
}

}  // namespace zelk::engine
