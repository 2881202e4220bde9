#pragma once
// Headless state of the main window's result menus and option result lists,
// which the model-changed step switches off when results go stale. The main
// window wires these to its menu items and check boxes when it is built.
#include <array>
#include <cstdint>

namespace zelk::app {

// "応力図(&G)" (mnuForce), "解析ケース(&S)" (mnuCalcCase) and the six diagram
// check boxes chkM..chkR (index 0..5) share one enabled state.
inline bool ResultMenuEnabled = false;
inline std::array<bool, 6> DiagramCheckBoxChecked{};

// The eigenvalue result-list item of the option menu, and the section-design
// result-list item.
inline bool OptionEListMenuEnabled = false;
inline bool OptionMListMenuEnabled = false;

// 1 once the eigen results have been converted.
inline int16_t EigenResultsReady = 0;

// 1 while code sets the diagram check boxes: their Click handlers then do
// nothing.
inline int32_t DiagramCheckUpdating = 0;

// While one lives, DiagramCheckUpdating is 1; it is put back as it was.
class DiagramChecksByCode {
 public:
  DiagramChecksByCode() : kept_(DiagramCheckUpdating) { DiagramCheckUpdating = 1; }
  ~DiagramChecksByCode() { DiagramCheckUpdating = kept_; }
  DiagramChecksByCode(const DiagramChecksByCode&) = delete;
  DiagramChecksByCode& operator=(const DiagramChecksByCode&) = delete;

 private:
  int32_t kept_;
};

// Enables (-1, or any non-zero flag) or disables (0) the result menus and the
// diagram check boxes; disabling also clears the recorded check marks. While
// the main window is loaded its menus and check boxes are enabled or disabled
// with them, and the boxes shown or hidden (ResultCheckBoxReset).
void ResultMenuEnable(int16_t flag);

// The eigenvalue result-list item "解析結果リスト出力" of the -E Analysis
// menu, with the mode-shape menu; the stiffness-ratio one has no flag of its
// own (only its menu item).
void OptionEListMenuEnable(int flag);
void OptionFListMenuEnable(int flag);
// The section-design listing item of the -M Analysis menu, with the
// check-ratio menu.
void OptionMListMenuEnable(int flag);

}  // namespace zelk::app
