/*
 * Turns a click on a data menu item into either the table editor opened on a kind number or a
 * modal dialog shown by form name. DataMenusWire attaches the handlers, which give up when
 * view::myExitChk returns nonzero and otherwise map the item's index to a kind or a form name.
 * Kinds pass through TableOpen, which drops those missing from kKindsBuilt, so an index without a
 * table opens nothing.
 */
#include "app/DataMenus.h"

#include <algorithm>
#include <array>

#include "app/EditMenu.h"
#include "app/MainWindowControls.h"
#include "app/FrmStart.h"
#include "model/LoadDefinitionState.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::app {

namespace {

// The kinds whose fill and store the table editor has.
constexpr std::array<int32_t, 26> kKindsBuilt = {3,  4,  5,  6,  7,   8,   9,   10,  11,  12,  13,  14,  15,
                                                 16, 17, 18, 20, 21, 22, 24, 101, 110, 111, 112, 201, 202};

// The table editor for `kind` (only a kind it has).
void TableOpen(int32_t kind, bool pendingFirst) {
  if (DataTableKindAvailable(kind)) tables::DataTableOpen(kind, pendingFirst);
}

}  // namespace

bool DataTableKindAvailable(int32_t kind) {
  return std::find(kKindsBuilt.begin(), kKindsBuilt.end(), kind) != kKindsBuilt.end();
}

void DataTableShow(int32_t kind) { TableOpen(kind, false); }

void mnuDataTableItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  // Outside the model view a load definition must be current; with 0 the click ends here, before
  // the pick is reset.
  if (view::ViewMode != view::ViewModeModel && loads::CurrentLoadDefinition == 0) return;
  PickReset();
  // Index 2 leads to a form; any other index is itself the kind, so 19 or 23 resets the pick and
  // then opens nothing. Of the handlers here, only this one passes true for pendingFirst.
  if (index == 2)
    frmStart().Show(forms::vbModal);
  else
    TableOpen(index, true);
}

void mnuDataTable_LItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  // The position is the menu index: 4 gives kind 110, while the 0 at index 3 marks an item that
  // opens no table.
  static constexpr std::array<int32_t, 7> kinds = {3, 17, 101, 0, 110, 111, 112};
  if (index >= 0 && index < static_cast<int>(kinds.size()) && kinds[static_cast<std::size_t>(index)] != 0)
    TableOpen(kinds[static_cast<std::size_t>(index)], false);
}

void mnuDataTable_FItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  if (index == 0) view::PickDialogShowModal("frmFjouken");
}

void mnuDataTable_EItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  if (index == 0) view::PickDialogShowModal("frmEjouken");
}

void mnuDataTable_MItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  switch (index) {
    case 1: view::PickDialogShowModal("frmSDControlM"); break;
    case 2: view::PickDialogShowModal("frmSDMaterialM"); break;
    case 3: view::PickDialogShowModal("frmSDSectionDataM"); break;
    default: break;
  }
}

void mnuDataTable_MAItem_Click(int index) {
  if (view::myExitChk() != 0) return;
  // Index 1 gives kind 201 and index 2 gives 202.
  if (index == 1 || index == 2) TableOpen(200 + index, false);
}

void DataMenusWire(MainWindowControls& f) {
  forms::OnClick(f.mnuDataTableItem, [](int i) { mnuDataTableItem_Click(i); });
  forms::OnClick(f.mnuDataTable_LItem, [](int i) { mnuDataTable_LItem_Click(i); });
  forms::OnClick(f.mnuDataTable_FItem, [](int i) { mnuDataTable_FItem_Click(i); });
  forms::OnClick(f.mnuDataTable_EItem, [](int i) { mnuDataTable_EItem_Click(i); });
  forms::OnClick(f.mnuDataTable_MItem, [](int i) { mnuDataTable_MItem_Click(i); });
  forms::OnClick(f.mnuDataTable_MAItem, [](int i) { mnuDataTable_MAItem_Click(i); });
}

}  // namespace zelk::app
