#pragma once
// Headless state of the main window's menus and labels that the model's steps
// set. The main window wires these to its real menu items when it is built;
// until then they are the menus' only state.
#include <array>
#include <cstdint>
#include <string>

namespace zelk::app {

// Load-definition menu (mnuLoadCase items 0..20; item k > 0 selects definition k).
inline constexpr int LoadDefinitionMenuItems = 20;
inline std::array<bool, LoadDefinitionMenuItems + 1> LoadDefinitionMenuVisible{};
inline std::array<bool, LoadDefinitionMenuItems + 1> LoadDefinitionMenuChecked{};
inline std::array<std::string, LoadDefinitionMenuItems + 1> LoadDefinitionMenuCaption{};

// Analysis-case menu "解析ケース(&S)" (mnuCalcCaseItem 0..20).
inline constexpr int AnalysisCaseMenuItems = 20;
inline std::array<bool, AnalysisCaseMenuItems + 1> AnalysisCaseMenuVisible{};
inline std::array<bool, AnalysisCaseMenuItems + 1> AnalysisCaseMenuChecked{};
inline std::array<std::string, AnalysisCaseMenuItems + 1> AnalysisCaseMenuCaption{};

// Check marks of the data-table menu (mnuDataTableItem 0..24).
inline constexpr int DataTableMenuItems = 24;
inline std::array<bool, DataTableMenuItems + 1> DataTableMenuChecked{};

// Caption of the main window's load-definition label (lblLoadCase).
inline std::string LoadDefinitionLabelCaption;

// The check mark of data-table item `item`, kept and shown on the main window's menu.
void DataTableMenuMark(int item, bool checked);

// New model: unchecks data-table items 3..17, 19, 20, 21 and 23.
void DataTableMenuUncheck();

// New model: hides load-definition items 1..20 and analysis-case items 1..20
// and removes their check marks, so no stale item can select a row that no
// longer exists.
void LoadDefinitionMenusHide();

// New model: shows load-definition item 0 and item 1 (the current definition)
// with item 1 checked, and the label "荷重定義 1".
void FirstLoadDefinitionMenuShow();

// Puts the headless state of the load-definition and analysis-case menus
// (items 0..20) and of the load-definition label on the main window's own
// items, when the window is loaded.
void MainWindowMenusMirror();

// After a read: load-definition and analysis-case items 1..20 hidden and
// empty, then one "荷重定義 k : name" / "解析ケース k : name" item per row up
// to 20, item 1 checked and item 0 shown when there are rows; analysis case 1
// current when there is one; the main window's items follow.
void ReadMenusRebuild();

// The analysis-case items follow the stored case table: items 1..20 hidden
// and empty, then "解析ケース k : name" (the stored 36-character name) for
// each case up to 20; with cases, item 0 shown, only item 1 checked and case 1
// current; with none, item 0 hidden, nothing checked and no case current. The
// main window's items follow.
void AnalysisCaseMenusFollow();

// The load-definition items follow the table after a definition was added,
// deleted or renamed: item i (1..20) shown exactly when i <= LoadDefinitionCount
// with the caption "荷重定義 i : name", checked exactly when it is the current
// definition; item 0 shown while any definition exists; the label "荷重定義"
// and the current number (0 for none); the main window's items follow.
void LoadDefinitionMenusFollow();

}  // namespace zelk::app
