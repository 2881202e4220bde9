#pragma once
// The View menu "表示(&V)" and the Selection menu "選択範囲(&C)" of the main
// window: the display dialogs, the find dialog, the tool strip and scroll
// bars, the model/result switch, and the ready-made selections and the
// confirmation of a pick for the dialog that asked for it.

namespace zelk::app {

// View menu (mnuDataConfirmItem): 0 display conditions, 1 display items,
// 3 rotation and eye, 5 rendering, 7 find, 9 tool strip, 10 scroll bars,
// 12 model/result switch; the others do nothing.
void mnuDataConfirmItem_Click(int index);
// Selection menu (mnuDataMakeItem): 0 selection window, 1 everything shown,
// 2 the previous selection, 3 isolated nodes, 4 clear, 6 confirm the pick.
void mnuDataMakeItem_Click(int index);

// Wires both menus and gives the display dialogs their links to the window.
class MainWindowControls;
void ViewMenusWire(MainWindowControls& f);

}  // namespace zelk::app
