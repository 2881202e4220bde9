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

// The section of a print file or list that starts with the line `heading`
// (blanks around it aside): that line and the lines after it, up to the line
// of stars that ends it. Read a line at a time and no further than the
// section, so that a section near the head of a file of hundreds of
// megabytes costs what the head costs. Empty when the file cannot be read or
// has no such section.
std::vector<std::string> PrintFileSectionRead(const std::string& path, const std::string& heading);

// The uncomputed cases of the print file at `prnPath`, in case order; empty
// when there are none or the file cannot be read.
std::vector<UncomputedCase> UncomputedCasesRead(const std::string& prnPath);

// The cases whose iteration (tension-only members, uplift) stopped before it
// settled, "未収束" in the same section, with the notes under their rows:
// their results are those of the last solve.
std::vector<UncomputedCase> UnconvergedCasesRead(const std::string& prnPath);

// "解析ケース 2: reason reason" lines, one per case.
std::vector<std::string> UncomputedCaseLines(const std::vector<UncomputedCase>& cases);

}  // namespace zelk::engine
