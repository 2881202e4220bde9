#include "app/DialogPresets.h"

#include "model/ModelChecks.h"

namespace zelk::app {

void MemberDialogReset() {
  MemberDialogPreset.NumberTexts.fill("0");
  MemberDialogPreset.ValueLabels.fill("0");
  for (auto& list : MemberDialogPreset.EndCodeLists) list = {"剛", "ピン"};
}

void MemberEndCodeListsSet(int entries) {
  for (auto& list : MemberDialogPreset.EndCodeLists) {
    list.clear();
    for (int code = 0; code < entries; ++code) list.push_back(model::EndCodeText(code));
  }
}
}  // namespace zelk::app
