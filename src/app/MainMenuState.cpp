/*
 * Keeps the load-definition, analysis-case and data-table menus in step with the model, first in
 * arrays that exist without a window and then on the real menu items. The functions that rebuild
 * or follow a table fill visibility, check marks and captions, and finish with
 * MainWindowMenusMirror, which does nothing until the window is loaded. The steps for a new model
 * write the arrays and the window item by item.
 */
#include "app/MainMenuState.h"

#include <functional>

#include "analysis/ResultTables.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "loads/LoadDefinitions.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::app {
namespace {

// The same state on the main window's own item, when the window is loaded and
// has the item.
void MirrorItem(forms::ControlArray<forms::Menu>& items, int index, bool visible, bool checked) {
  if (!items.Exists(index)) return;
  items[index].SetVisible(visible);
  items[index].SetChecked(checked);
}

template <class Flags, class Captions>
void ItemsMirror(forms::ControlArray<forms::Menu>& items, const Flags& visible, const Flags& checked,
                 const Captions& captions) {
  for (int i = 0; i < static_cast<int>(visible.size()); ++i) {
    // Control arrays may have gaps in their numbering, so a missing index is passed over and not
    // treated as the end.
    if (!items.Exists(i)) continue;
    const auto k = static_cast<std::size_t>(i);
    // Item 0 keeps the fixed caption it was built with; no step here fills captions[0], so copying
    // it would blank the command.
    if (i > 0) items[i].SetCaption(captions[k]);
    items[i].SetVisible(visible[k]);
    items[i].SetChecked(checked[k]);
  }
}

// Items 1..20 of a menu: hidden and empty, then one per row up to 20.
template <class Captions>
void MenuRebuild(std::array<bool, 21>& visible, std::array<bool, 21>& checked, Captions& captions,
                 int32_t count, const std::string& word,
                 const std::function<std::string(int32_t)>& name) {
  for (std::size_t i = 1; i <= 20; ++i) {
    visible[i] = false;
    captions[i].clear();
  }
  for (int32_t i = 1; i <= count && i <= 20; ++i) {
    const auto k = static_cast<std::size_t>(i);
    visible[k] = true;
    captions[k] = word + " " + vb::CStr(static_cast<long>(i)) + " : " + name(i);
  }
  // Only mark 1 is touched; marks 2..20 keep their values, so a caller with old marks must clear
  // them first.
  checked[1] = true;
  if (count > 0) visible[0] = true;
}

}  // namespace

void MainWindowMenusMirror() {
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  ItemsMirror(f.mnuLoadCaseItem, LoadDefinitionMenuVisible, LoadDefinitionMenuChecked, LoadDefinitionMenuCaption);
  ItemsMirror(f.mnuCalcCaseItem, AnalysisCaseMenuVisible, AnalysisCaseMenuChecked, AnalysisCaseMenuCaption);
  MainStatus().CaseTextSet(LoadDefinitionLabelCaption);
}

void ReadMenusRebuild() {
  const model::ModelHeaderRecord& h = model::ModelHeader;
  MenuRebuild(LoadDefinitionMenuVisible, LoadDefinitionMenuChecked, LoadDefinitionMenuCaption,
              h.LoadDefinitionCount, "荷重定義", [](int32_t i) {
                // Row i of the table belongs to item i; row 0 is not used, as MenuRebuild asks for
                // names from 1.
                return model::LoadDefinitionTable[static_cast<std::size_t>(i)].LoadDefinitionName;
              });
  MenuRebuild(AnalysisCaseMenuVisible, AnalysisCaseMenuChecked, AnalysisCaseMenuCaption, h.AnalysisCaseCount,
              "解析ケース", [](int32_t i) {
                return model::AnalysisCaseTable[static_cast<std::size_t>(i)].CaseName;
              });
  analysis::CurrentAnalysisCase = h.AnalysisCaseCount > 0 ? 1 : 0;
  MainWindowMenusMirror();
}

void AnalysisCaseMenusFollow() {
  const int32_t count = model::ModelHeader.AnalysisCaseCount;
  // Removes an old mark from items 2..20, which MenuRebuild would leave standing.
  AnalysisCaseMenuChecked.fill(false);
  MenuRebuild(AnalysisCaseMenuVisible, AnalysisCaseMenuChecked, AnalysisCaseMenuCaption, count, "解析ケース",
              [](int32_t i) { return model::AnalysisCaseTable[static_cast<std::size_t>(i)].CaseName; });
  // Corrects MenuRebuild, which marks item 1 even for an empty table.
  AnalysisCaseMenuChecked[1] = count > 0;
  AnalysisCaseMenuVisible[0] = count > 0;
  analysis::CurrentAnalysisCase = count > 0 ? 1 : 0;
  MainWindowMenusMirror();
}

void LoadDefinitionMenusFollow() {
  const int32_t count = model::ModelHeader.LoadDefinitionCount;
  const int32_t current = loads::CurrentLoadDefinition;
  for (int32_t i = 1; i <= LoadDefinitionMenuItems; ++i) {
    const auto k = static_cast<std::size_t>(i);
    LoadDefinitionMenuVisible[k] = i <= count;
    LoadDefinitionMenuChecked[k] = i == current;
    // Items past the count are hidden and simply keep their old caption.
    if (i <= count) LoadDefinitionMenuCaption[k] = loads::LoadDefinitionItemCaption(i);
  }
  LoadDefinitionMenuVisible[0] = count > 0;
  // vb::Str supplies the blank before the number, so definition 2 gives "荷重定義 2".
  LoadDefinitionLabelCaption = "荷重定義" + vb::Str(static_cast<long>(current));
  MainWindowMenusMirror();
}

void DataTableMenuMark(int item, bool checked) {
  if (item < 0 || item > DataTableMenuItems) return;
  DataTableMenuChecked[static_cast<std::size_t>(item)] = checked;
  if (MainStatusLoaded() && MainControls().mnuDataTableItem.Exists(item))
    MainControls().mnuDataTableItem[item].SetChecked(checked);
}

void DataTableMenuUncheck() {
  auto uncheck = [](int i) {
    DataTableMenuChecked[static_cast<std::size_t>(i)] = false;
    if (MainStatusLoaded() && MainControls().mnuDataTableItem.Exists(i))
      MainControls().mnuDataTableItem[i].SetChecked(false);
  };
  // Item 2 lies below this range and keeps the mark it receives when the menu is built.
  for (int i = 3; i <= 17; ++i) uncheck(i);
  for (int i : {19, 20, 21, 23}) uncheck(i);
}

// Item 0 of both menus is left as it is; FirstLoadDefinitionMenuShow must run after this step, or
// item 1 would be hidden again.
void LoadDefinitionMenusHide() {
  for (int i = 1; i <= LoadDefinitionMenuItems; ++i) {
    LoadDefinitionMenuVisible[static_cast<std::size_t>(i)] = false;
    LoadDefinitionMenuChecked[static_cast<std::size_t>(i)] = false;
    if (MainStatusLoaded()) MirrorItem(MainControls().mnuLoadCaseItem, i, false, false);
  }
  for (int i = 1; i <= AnalysisCaseMenuItems; ++i) {
    AnalysisCaseMenuVisible[static_cast<std::size_t>(i)] = false;
    AnalysisCaseMenuChecked[static_cast<std::size_t>(i)] = false;
    if (MainStatusLoaded()) MirrorItem(MainControls().mnuCalcCaseItem, i, false, false);
  }
}

void FirstLoadDefinitionMenuShow() {
  LoadDefinitionMenuVisible[0] = true;
  LoadDefinitionMenuVisible[1] = true;
  LoadDefinitionMenuChecked[1] = true;
  LoadDefinitionLabelCaption = "荷重定義 1";
  if (!MainStatusLoaded()) return;
  MainWindowControls& f = MainControls();
  // MirrorItem always writes the check mark too, so item 0's present mark is read and passed back
  // unchanged. The Exists test comes first so that a missing item is not read.
  MirrorItem(f.mnuLoadCaseItem, 0, true, f.mnuLoadCaseItem.Exists(0) && f.mnuLoadCaseItem[0].Checked());
  MirrorItem(f.mnuLoadCaseItem, 1, true, true);
  MainStatus().CaseTextSet(LoadDefinitionLabelCaption);
}

}  // namespace zelk::app
