#pragma once
// Steps of the start-up and of the shell dialogs whose subsystems are built
// by later work. Each keeps its place in the calling sequence under its own
// name; each does nothing yet unless its comment says otherwise.
#include <string>

#include "app/SettingsFile.h"

namespace zelk::app {

namespace pending {

// The element dialogs loaded hidden with their start-up buttons.
void ElementDialogsPrepare();

}  // namespace pending
}  // namespace zelk::app
