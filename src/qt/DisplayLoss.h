#pragma once
// The display going away (an X server that ended, a remote desktop closed, a
// desktop that crashed) ends the program in the windowing layer, which can no
// longer show anything and leaves at once. While a DisplayLossWatch stands,
// `lost` is called first, once, in the program's own thread (the backup of a
// changed model, written without touching the display), and the process then
// ends with the status `lost` returns, without running any teardown:
// destroying windows and objects that still refer to the gone display is what
// crashes on the way out.
#include <functional>
#include <string_view>

namespace zelk::qt {

// The exit status of a program whose display went away (its model, when
// changed, in the backup).
inline constexpr int DisplayLostExitStatus = 1;

class DisplayLossWatch {
 public:
  explicit DisplayLossWatch(std::function<int()> lost);
  ~DisplayLossWatch();
  DisplayLossWatch(const DisplayLossWatch&) = delete;
  DisplayLossWatch& operator=(const DisplayLossWatch&) = delete;
};

// The windowing layer's words for a display connection that broke, by which
// it announces that it ends the program (X11 and Wayland).
bool DisplayLossMessage(std::string_view message);

}  // namespace zelk::qt
