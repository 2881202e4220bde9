#pragma once
// The result diagrams' dialogs: the diagram settings (frmForceBase) and the
// mode-shape choice (frmModeDgm). They are reached by form name through the
// view's dialog registry and reach the main window through their links
// (DiagramDialogLinks.h).

namespace zelk::diagrams {

// Registers frmForceBase and frmModeDgm.
void DiagramFormsRegister();

}  // namespace zelk::diagrams
