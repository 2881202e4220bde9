/*
 * Fills in the two option frames that the attribute copy dialogs share, and registers the node and
 * member copy dialogs under their names.
 */
#include "edit/EditHooks.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/FrmNodePropertyCopy.h"
#include "edit/PropertyCopyChoices.h"
#include "view/interact/PickDialogs.h"

namespace zelk::edit {

void LoadCopyChoicesBuild(forms::Form& form, forms::Frame& range, forms::ControlArray<forms::OptionButton>& rangeOptions,
                          forms::Frame& method, forms::ControlArray<forms::OptionButton>& methodOptions,
                          const char* methodOptionName, const char* methodCaption, float left, float top) {
  range.SetCaption("荷重複写範囲");
  range.Move(left, top, 2880, 900);
  rangeOptions.Add(form, "optLoadCase", 0, &range).SetCaption("当該荷重ケースのみ");
  rangeOptions[0].Move(240, 270, 2520, 255);
  rangeOptions.Add(form, "optLoadCase", 1, &range).SetCaption("全荷重ケース");
  rangeOptions[1].Move(240, 570, 2520, 255);
  rangeOptions[0].SetValue(true);
  method.SetCaption(methodCaption);
  // The first frame is 900 high, so the offset of 1020 leaves a gap of 120 between the frames.
  method.Move(left, top + 1020, 2880, 660);
  methodOptions.Add(form, methodOptionName, 0, &method).SetCaption("上書き");
  methodOptions[0].Move(240, 300, 1200, 255);
  methodOptions.Add(form, methodOptionName, 1, &method).SetCaption("追加");
  methodOptions[1].Move(1560, 300, 1200, 255);
  methodOptions[0].SetValue(true);
}

// Each form is handed over as a function, so it is fetched when its lambda is called, not by the
// registering line itself. The names are the keys and must match those used to look the dialogs
// up.
void PropertyCopyDialogsRegister() {
  view::PickDialogRegister("frmNodePropertyCopy", []() -> forms::Form& { return frmNodePropertyCopy(); });
  view::PickDialogRegister("frmMemberPropertyCopy", []() -> forms::Form& { return frmMemberPropertyCopy(); });
}

}  // namespace zelk::edit
