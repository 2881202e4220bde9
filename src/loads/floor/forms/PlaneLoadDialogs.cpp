#include "loads/floor/forms/PlaneLoadDialogs.h"

#include "loads/floor/forms/FrmPlaneLoadBatch.h"
#include "loads/floor/forms/FrmPlaneLoadCondition.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::loads {

void PlaneLoadDialogsRegister() {
  view::PickDialogRegister("frmPlaneLoadInf", []() -> forms::Form& { return frmPlaneLoadInf(); });
  view::PickDialogRegister("frmPlaneLoadModify", []() -> forms::Form& { return frmPlaneLoadModify(); });
  view::PickDialogRegister("frmPlaneLoadDel", []() -> forms::Form& { return frmPlaneLoadDel(); });
  view::PickDialogRegister("frmPlaneLoadCondition", []() -> forms::Form& { return frmPlaneLoadCondition(); });
  view::PickEntryPoints.PlaneLoadAdd = PlaneLoadAdd;
  view::PickEscaped = [before = view::PickEscaped] {
    if (before) before();
    if (frmPlaneLoadInfLoaded()) frmPlaneLoadInf().PickEscaped();
    if (frmPlaneLoadModifyLoaded()) frmPlaneLoadModify().PickEscaped();
    if (frmPlaneLoadDelLoaded()) frmPlaneLoadDel().PickEscaped();
  };
}

}  // namespace zelk::loads
