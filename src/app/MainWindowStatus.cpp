/*
 * Reaches the main window for the menus through one registered pair of function pointers, held in
 * this translation unit and replaced only by MainStatusProvide.
 */
#include "app/MainWindowStatus.h"

#include <stdexcept>

#include "app/MainWindowControls.h"
#include "app/ShellState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {

namespace {
// Constant-initialised: given by the composition root (or a test) before any
// menu runs.
constinit MainStatusSource source{};
}  // namespace

MainWindowStatus& MainStatus() {
  if (!source.get) throw std::logic_error("no main window status given");
  return source.get();
}

// The empty pair answers false here, while MainStatus throws on it.
bool MainStatusLoaded() { return source.loaded && source.loaded(); }

MainWindowControls& MainControls() { return MainStatus().WindowControls(); }

void StatusTextKeep() {
  if (MainStatusLoaded() && view::MouseMode == view::Mouse::Idle) StatusText = MainStatus().WorkText();
}

void CommandLabelShow(const std::string& label) {
  // Keeping comes first, because WorkTextSet overwrites the label that StatusText is to remember.
  StatusTextKeep();
  if (MainStatusLoaded()) MainStatus().WorkTextSet(label);
}

MainStatusSource MainStatusProvide(MainStatusSource given) {
  const MainStatusSource previous = source;
  source = given;
  return previous;
}

}  // namespace zelk::app
