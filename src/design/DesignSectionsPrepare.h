#pragma once
// Builds the working design sections (WorkDesignSections) from the user's
// (UserDesignSections) before a design run or the working table's display.
#include <cstdint>

namespace zelk::design {

// Copies every user row, fills what the user left blank from the design
// conditions and materials, the model's sections and the steel-section
// catalogue (read afresh), converts the directly given steel values to mm
// units, computes the steel properties and checks, and reclassifies steel-tube
// columns. Each row that lacks a required steel dimension (or, for a tube
// column, an outline area) is reported in a message box and counted.
void DesignSectionsPrepare(int32_t& errorCount);

}  // namespace zelk::design
