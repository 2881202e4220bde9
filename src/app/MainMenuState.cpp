#include "app/MainMenuState.h"

namespace zelk::app {

void DataTableMenuUncheck() {
  for (int i = 3; i <= 17; ++i) DataTableMenuChecked[static_cast<std::size_t>(i)] = false;
  for (int i : {19, 20, 21, 23}) DataTableMenuChecked[static_cast<std::size_t>(i)] = false;
}

void LoadDefinitionMenusHide() {
  for (std::size_t i = 1; i <= LoadDefinitionMenuItems; ++i) {
    LoadDefinitionMenuVisible[i] = false;
    LoadDefinitionMenuChecked[i] = false;
  }
  for (std::size_t i = 1; i <= AnalysisCaseMenuItems; ++i) {
    AnalysisCaseMenuVisible[i] = false;
    AnalysisCaseMenuChecked[i] = false;
  }
}

void FirstLoadDefinitionMenuShow() {
  LoadDefinitionMenuVisible[0] = true;
  LoadDefinitionMenuVisible[1] = true;
  LoadDefinitionMenuChecked[1] = true;
  LoadDefinitionLabelCaption = "荷重定義 1";
}

}  // namespace zelk::app
