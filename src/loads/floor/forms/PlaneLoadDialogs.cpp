#include "loads/floor/forms/PlaneLoadDialogs.h"

#include <string>
#include <vector>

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
  // The floor-load dialog takes the floor load picked (whose data it takes
  // over), the corners of the one being added (the fourth left blank for
  // three), and the number offered once it is added.
  view::PickAnswerRegister(
      view::PickAnswerTo::FloorLoadInfo,
      {[](int32_t number) { frmPlaneLoadInf().txtNo.SetText(std::to_string(number)); },
       [](const std::vector<int32_t>& corners) {
         FrmPlaneLoadInf& f = frmPlaneLoadInf();
         forms::TextBox* const boxes[] = {&f.txtN1, &f.txtN2, &f.txtN3, &f.txtN4};
         for (std::size_t c = 0; c < corners.size() && c < 4; ++c) boxes[c]->SetText(std::to_string(corners[c]));
         if (corners.size() == 3) f.txtN4.SetText("");
       },
       [](int32_t next) { frmPlaneLoadInf().txtNo.SetText(std::to_string(next)); }});
  view::PickEscaped = [before = view::PickEscaped] {
    if (before) before();
    if (frmPlaneLoadInfLoaded()) frmPlaneLoadInf().PickEscaped();
    if (frmPlaneLoadModifyLoaded()) frmPlaneLoadModify().PickEscaped();
    if (frmPlaneLoadDelLoaded()) frmPlaneLoadDel().PickEscaped();
  };
}

}  // namespace zelk::loads
