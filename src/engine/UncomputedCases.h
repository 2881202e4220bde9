#pragma once
// The cases an analysis could not compute (a load on a DOF without stiffness,
// a support system that no longer holds once uplift or compression-only
// members let go), as the print file of the run lists them: their row in
// "*** 解析パラメータ" says "未計算" and the notes under it say why. The
// result file marks them too, without the reasons; the program reads them
// here to tell the user.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::engine {

struct UncomputedCase {
  int32_t number = 0;    // the case's number
  int32_t position = 0;  // 1-based place among the cases (the work files' n)
  std::vector<std::string> reasons;
};

// The uncomputed cases of the print file at `prnPath`, in case order; empty
// when there are none or the file cannot be read.
std::vector<UncomputedCase> UncomputedCasesRead(const std::string& prnPath);

// "解析ケース 2: reason reason" lines, one per case.
std::vector<std::string> UncomputedCaseLines(const std::vector<UncomputedCase>& cases);

}  // namespace zelk::engine
