/*
 * Offers the two result dialogs to the view by form name, each through a small function that
 * fetches the dialog when called.
 */
#include "diagrams/forms/DiagramForms.h"

#include "diagrams/forms/FrmForceBase.h"
#include "diagrams/forms/FrmModeDgm.h"
#include "view/interact/PickDialogs.h"

namespace zelk::diagrams {

void DiagramFormsRegister() {
  view::PickDialogRegister("frmForceBase", []() -> forms::Form& { return frmForceBase(); });
  view::PickDialogRegister("frmModeDgm", []() -> forms::Form& { return frmModeDgm(); });
}

}  // namespace zelk::diagrams
