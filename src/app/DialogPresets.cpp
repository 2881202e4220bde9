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

void NodeDialogReset() {
  NodeDialogPreset.CoordinateTexts.fill("0");
  NodeDialogPreset.ValueTextsRow1.fill("0");
  NodeDialogPreset.ValueTextsRow2.fill("0");
  for (auto& list : NodeDialogPreset.SupportLists) list = {"自由", "拘束または強制変位", "弾性バネ"};
  NodeDialogPreset.SupportLists[2].push_back("浮上り考慮");
  NodeDialogPreset.SupportLists[2].push_back("浮上り考慮＋圧縮バネ");
}

}  // namespace zelk::app
