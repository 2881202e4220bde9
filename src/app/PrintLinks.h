#pragma once
// The printing dialogs wired to the main window: registered by name, and the
// pieces of the window they set (status label, diagram boxes, switch button).

namespace zelk::app {

void PrintDialogsWire();

}  // namespace zelk::app
