/*
 * Ties five form names to small functions that fetch the matching dialog when called. Registering
 * calls none of those functions, so no dialog is fetched here; each name has to be spelled as the
 * code opening the dialog asks for it.
 */
#include "design/forms/DesignForms.h"

#include "design/forms/FrmMKentei.h"
#include "design/forms/FrmMOutClipping.h"
#include "design/forms/FrmSDControlM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "view/interact/PickDialogs.h"

namespace zelk::design {

void DesignFormsRegister() {
  view::PickDialogRegister("frmSDControlM", []() -> forms::Form& { return frmSDControlM(); });
  view::PickDialogRegister("frmSDMaterialM", []() -> forms::Form& { return frmSDMaterialM(); });
  view::PickDialogRegister("frmSDSectionDataM", []() -> forms::Form& { return frmSDSectionDataM(); });
  view::PickDialogRegister("frmMKentei", []() -> forms::Form& { return frmMKentei(); });
  view::PickDialogRegister("frmMOutClipping", []() -> forms::Form& { return frmMOutClipping(); });
}

}  // namespace zelk::design
