#include "app/MainMenuState.h"

#include "app/Form1.h"

namespace zelk::app {
namespace {

// The same state on the main window's own item, when the window is loaded and
// has the item.
void MirrorItem(forms::ControlArray<forms::Menu>& items, int index, bool visible, bool checked) {
  if (!items.Exists(index)) return;
  items[index].SetVisible(visible);
  items[index].SetChecked(checked);
}

}  // namespace

void DataTableMenuUncheck() {
  auto uncheck = [](int i) {
    DataTableMenuChecked[static_cast<std::size_t>(i)] = false;
    if (Form1Loaded() && Form1().mnuDataTableItem.Exists(i)) Form1().mnuDataTableItem[i].SetChecked(false);
  };
  for (int i = 3; i <= 17; ++i) uncheck(i);
  for (int i : {19, 20, 21, 23}) uncheck(i);
}

void LoadDefinitionMenusHide() {
  for (int i = 1; i <= LoadDefinitionMenuItems; ++i) {
    LoadDefinitionMenuVisible[static_cast<std::size_t>(i)] = false;
    LoadDefinitionMenuChecked[static_cast<std::size_t>(i)] = false;
    if (Form1Loaded()) MirrorItem(Form1().mnuLoadCaseItem, i, false, false);
  }
  for (int i = 1; i <= AnalysisCaseMenuItems; ++i) {
    AnalysisCaseMenuVisible[static_cast<std::size_t>(i)] = false;
    AnalysisCaseMenuChecked[static_cast<std::size_t>(i)] = false;
    if (Form1Loaded()) MirrorItem(Form1().mnuCalcCaseItem, i, false, false);
  }
}

void FirstLoadDefinitionMenuShow() {
  LoadDefinitionMenuVisible[0] = true;
  LoadDefinitionMenuVisible[1] = true;
  LoadDefinitionMenuChecked[1] = true;
  LoadDefinitionLabelCaption = "荷重定義 1";
  if (!Form1Loaded()) return;
  Form1Window& f = Form1();
  MirrorItem(f.mnuLoadCaseItem, 0, true, f.mnuLoadCaseItem.Exists(0) && f.mnuLoadCaseItem[0].Checked());
  MirrorItem(f.mnuLoadCaseItem, 1, true, true);
  f.lblLoadCase.SetCaption(LoadDefinitionLabelCaption);
}

}  // namespace zelk::app
