#pragma once
// The forms' key codes and shift bits of Qt's keys and modifiers, which the
// form windows and the grids both hand to the headless controls.
#include <Qt>

namespace zelk::qt {

// Virtual-key code of a Qt key (Enter 13, Esc 27, arrows 37..40, Delete 46,
// F1 112, letters and digits as their upper-case ASCII codes); 0 when none.
int VirtualKeyOf(int qtKey);
// Shift bits (1 Shift, 2 Ctrl, 4 Alt) of Qt modifiers.
int ShiftBitsOf(Qt::KeyboardModifiers modifiers);

}  // namespace zelk::qt
