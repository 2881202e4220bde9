/*
 * Hooks the node forms into the pick-dialog registry by form name, each through a function that
 * hands out the form when called, and routes a picked node's number back into the node dialog.
 */
#include <string>

#include "edit/EditHooks.h"
#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmSupCon.h"
#include "view/interact/PickDialogs.h"

namespace zelk::edit {

void NodeDialogsRegister() {
  view::PickDialogRegister("frmNodeInf", []() -> forms::Form& { return frmNodeInf(); });
  // The node dialog takes the number of the node picked.
  view::PickAnswerRegister(view::PickAnswerTo::NodeInfo,
                           {[](int32_t node) { frmNodeInf().txtNodeNo.SetText(std::to_string(node)); }, {}, {}});
  // These three forms get no pick answer here; only the node dialog does.
  view::PickDialogRegister("frmSupCon", []() -> forms::Form& { return frmSupCon(); });
  view::PickDialogRegister("frmNodeLoadModify", []() -> forms::Form& { return frmNodeLoadModify(); });
  view::PickDialogRegister("frmEqualDisplacement", []() -> forms::Form& { return frmEqualDisplacement(); });
}

}  // namespace zelk::edit
