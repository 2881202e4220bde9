#pragma once
// What the result diagrams' dialogs reach of the main window, installed by
// the application; a link not installed does nothing.
#include <functional>

namespace zelk::diagrams {

struct DiagramDialogLinksRecord {
  // Has the eigen results of ModeShown converted and read, and redraws.
  std::function<void()> ModeDiagramPrepare;
  // The main window's diagram menu items 0..5 ticked from DiagramFlags(1..6).
  std::function<void()> ForceMenuTicksSet;
};
inline DiagramDialogLinksRecord DiagramDialogLinks;

}  // namespace zelk::diagrams
