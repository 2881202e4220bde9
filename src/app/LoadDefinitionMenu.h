#pragma once
// The load-definition menu "荷重定義(&L)": adding, deleting and renaming load
// definitions, choosing the current one, the double-click on the status
// label, and the entry through which other subsystems choose a definition.
#include <cstdint>

namespace zelk::app {

// mnuLoadCaseEdit: 0 "追加", 1 "削除", 2 "編集" through frmLoadCase.
void mnuLoadCaseEdit_Click(int index);
// mnuLoadCaseItem: 0 the chooser frmLoadCaseSelect, 1..20 that definition.
void mnuLoadCaseItem_Click(int index);
// Menu ids 811..830 choose definitions 1..20; any other id does nothing.
void BigMenu(int32_t id);
// lblLoadCase double-clicked: the load-definition menu pops up (the
// analysis-case menu while results are shown), when it is enabled.
void lblLoadCase_DblClick();

// Check mark of load-definition item `item` (0..20), on the headless state
// and the main window's item.
void LoadDefinitionItemCheck(int32_t item, bool checked);

// Installs the load-definition dialogs' links to the main window.
void LoadDefinitionWindowInstall();

}  // namespace zelk::app
