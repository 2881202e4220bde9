#pragma once
// The section-design dialogs: design conditions, design materials, design
// sections, the check-ratio plot options and its member lists. They are
// reached by form name through the view's dialog registry.

namespace zelk::design {

// Registers frmSDControlM, frmSDMaterialM, frmSDSectionDataM, frmMKentei and
// frmMOutClipping.
void DesignFormsRegister();

}  // namespace zelk::design
