#pragma once
// Builds the working design sections (WorkDesignSections) from the user's
// (UserDesignSections) before a design run or the working table's display.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DesignTables.h"

namespace zelk::design {

// Copies every user row, fills what the user left blank from the design
// conditions and materials, the model's sections and the steel-section
// catalogue (read afresh), converts the directly given steel values to mm
// units, computes the steel properties and checks, and reclassifies steel-tube
// columns. Each row that lacks a required steel dimension (or, for a tube
// column, an outline area) is reported in a message box and counted.
void DesignSectionsPrepare(int32_t& errorCount);

// The defaults the last preparation took, in check mode, for reinforcement
// a section left blank (the blank-rule rows that ask it): the run window
// names them, since the check rests on values the user did not give.
struct CheckDefaultTaken {
  std::string symbol, input, value;
};
const std::vector<CheckDefaultTaken>& CheckDefaultsTaken();
// The run window's line for the defaults taken for one section.
std::string CheckDefaultsLine(const std::string& symbol, const std::vector<CheckDefaultTaken>& taken);

// Why the steel of working row `r` as given cannot be designed, in the
// words the run names it with: a part thicker than its grade's strength
// table ("径 120.0 mm が 100 mm を超える"), or, a steel encased in concrete,
// one that reaches past its outline ("鉄骨のせい 700.0 mm がＲＣ丈 600.0
// mm を超える"; a steel that touches it, b' 0, fits); "" when it can. Read
// from the row as it stands, so no earlier preparation speaks for it.
std::string SteelNotFitOf(const DesignSectionRecord& r);

}  // namespace zelk::design
