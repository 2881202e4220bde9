#pragma once
// The section-design dialogs: design conditions, design materials, design
// sections, the check-ratio plot options and its member lists. They are
// reached by form name through the view's dialog registry.
#include <functional>

namespace zelk::design {

// Reads the check-ratio file of the current data file into the plotted
// ratios; installed by the result diagrams. Without it nothing is read.
inline std::function<void()> CheckRatioFileRead;

// Registers frmSDControlM, frmSDMaterialM, frmSDSectionDataM, frmMKentei and
// frmMOutClipping.
void DesignFormsRegister();

}  // namespace zelk::design
