#pragma once
// The main window as the view reaches it: its mouse pointer, its two labels
// and its canvas. The window installs the links; without a window (printing,
// tests) each is skipped.
#include <cstdint>
#include <functional>
#include <string>

namespace zelk::view {

struct ViewWindowLink {
  std::function<int()> MousePointer;           // the window's mouse pointer
  std::function<void(int)> SetMousePointer;
  std::function<void(const std::string&)> AngleLabelShow;    // lblRXYZ caption
  std::function<void(const std::string&)> CommentLabelShow;  // lblDispComment caption
  std::function<void(bool)> CanvasAutoRedraw;  // keep drawing in the persistent image
  std::function<void()> CanvasRefresh;         // show the persistent image
};
inline ViewWindowLink ViewWindow;

// The pointer a caller keeps before a redraw that shows the hourglass.
inline int32_t SavedMousePointer = 0;

}  // namespace zelk::view
