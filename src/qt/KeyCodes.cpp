/*
 * Translates Qt keys and modifiers into the forms' numbers by plain lookup, keeping no state.
 */
#include "qt/KeyCodes.h"

#include "platform/forms/Control.h"

namespace zelk::qt {

int VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  // Qt numbers the function keys consecutively, so F5 gives 112 + 4 = 116.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;  // Shift+Tab: the same key with Shift held
    case Qt::Key_Return:
    // The keypad's Enter shares the code of the main Return key, so a control cannot tell them
    // apart.
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

// Each modifier is tested by itself, so Ctrl+Shift gives 2 + 1 = 3; others, such as the keypad
// flag, are dropped.
int ShiftBitsOf(Qt::KeyboardModifiers m) {
  int bits = 0;
  if (m & Qt::ShiftModifier) bits |= forms::vbShiftMask;
  if (m & Qt::ControlModifier) bits |= forms::vbCtrlMask;
  if (m & Qt::AltModifier) bits |= forms::vbAltMask;
  return bits;
}

}  // namespace zelk::qt
