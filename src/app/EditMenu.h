#pragma once
// The Edit menus of the main program and of the load-generation mode, and the
// tool strip: thin dispatchers that put the window's command state in order
// and then start a pick on the view or prepare and show a dialog of another
// subsystem (reached by form name through the picking registry).
#include <string>
#include <string_view>

#include "loads/MemberLoadExchange.h"

namespace zelk::app {

// The member-load exchange file could not be written ("部材荷重" of the batch
// menu then starts no pick).
inline constexpr std::string_view MemberLoadFileFailedMessage = loads::MemberLoadFileFailedMessage;


// Edit menu "編集(&E)" (mnuDataModifyItem): 0 node add, 1 node copy, 2 node
// delete, 4 node attribute copy, 7 member copy, 8 member delete, 9 member
// divide, 10 member join, 11 member attribute copy, 13 equal displacement,
// 20 undo of the last copy or deletion, 22 grid; 3, 6 and 15 head sub-menus.
void mnuDataModifyItem_Click(int index);
// "節点移動": 0 several nodes (a pick), 1 to the crossing of two lines.
void mnuDataModifyNodeItem_Click(int index);
// "部材追加": 0 frame member, 1 truss, 2 wall element.
void mnuDataAddItem_Click(int index);
// "まとめて修正": 0 section symbols, 1 rigid zones, 2 axis angles, 6 supports,
// 7 nodal loads, 8 member loads.
void mnuDataModifyMemberItem_Click(int index);
// Load-generation Edit menu (mnuDataModify_LItem): 0 seismic group numbers,
// 2 floor-load add, 3 floor-load delete.
void mnuDataModify_LItem_Click(int index);
// "面荷重まとめて修正": 0..4 one floor-load attribute of a window of floor loads.
void mnuPlaneLoadModifyItem_Click(int index);

// The tool strip's sixteen buttons.
void Command1_Click();
void Command2_Click();
void Command3_Click();
void Command4_Click();
void Command5_Click();
void Command6_Click();
void Command7_Click();
void Command8_Click();
void Command9_Click();
void Command10_Click();
void Command11_Click();
void Command12_Click();
void Command13_Click();
void Command14_Click();
void Command15_Click();
void Command16_Click();

// No pick in progress any more: mouse mode, requesters and selections
// cleared, the arrow pointer.
void PickReset();

class MainWindowControls;
// Puts the handlers of the Edit menus and the tool strip on the main window.
void EditMenusWire(MainWindowControls& f);

}  // namespace zelk::app
