#pragma once
// A step of the start-up that the edit layer carries out, kept under its own
// name at its place in the calling sequence.
namespace zelk::app {

namespace pending {

// The element dialogs loaded hidden with their start-up buttons.
void ElementDialogsPrepare();

}  // namespace pending
}  // namespace zelk::app
