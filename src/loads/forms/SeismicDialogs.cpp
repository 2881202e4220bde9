/*
 * Registers each dialog as a name paired with a function returning its form. The accessors are
 * called inside the lambdas, so SeismicDialogsRegister itself creates no form.
 */
#include "loads/forms/SeismicDialogs.h"

#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "view/interact/PickDialogs.h"

namespace zelk::loads {

void SeismicDialogsRegister() {
  view::PickDialogRegister("frmMassNoEdit", []() -> forms::Form& { return frmMassNoEdit(); });
  // This name matches the one FrmNodeWeightCalc passes to its Form base.
  view::PickDialogRegister("frmNodeWeightCalc", []() -> forms::Form& { return frmNodeWeightCalc(); });
  view::PickDialogRegister("frmEQForceS", []() -> forms::Form& { return frmEQForceS(); });
  view::PickDialogRegister("frmEQLoadCalcS", []() -> forms::Form& { return frmEQLoadCalcS(); });
}

}  // namespace zelk::loads
