#pragma once
// The result diagrams' dialogs: the diagram settings (frmForceBase) and the
// mode-shape choice (frmModeDgm). They are reached by form name through the
// view's dialog registry and reach the main window through the links below.
#include <functional>

namespace zelk::diagrams {

struct DiagramDialogLinksRecord {
  // Has the eigen results of ModeShown converted and read, and redraws.
  std::function<void()> ModeDiagramPrepare;
  // The main window's diagram menu items 0..5 ticked from DiagramFlags(1..6).
  std::function<void()> ForceMenuTicksSet;
};
inline DiagramDialogLinksRecord DiagramDialogLinks;

// Registers frmForceBase and frmModeDgm.
void DiagramFormsRegister();

}  // namespace zelk::diagrams
