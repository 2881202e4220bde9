#pragma once
// State of the main window's result menus and option result lists, which the
// model-changed step switches off when results go stale, and the menus and
// result boxes that follow the view shown (model or results). Held here
// without the main window: the menus reach its controls through its status.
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

// The six diagram check boxes and the clear box shown (show non-zero) or
// hidden; hiding also unticks them (their Click handlers doing nothing
// meanwhile), the diagram menu items and the kinds.
void ResultCheckBoxReset(int16_t show);

// The menus, the switch's captions and the result boxes follow the view shown
// (view::ViewMode): the model view's commands (edits, tables, load
// definitions, checks, the run) on and the result view's (case menu, diagram
// menu and boxes, result lists) off, or the other way round. Every way into
// or out of the result view sets them here, so none leaves a command of the
// one view on or one of the other off.
void ViewMenusFollow();
// The model view shown, with its menus (ViewMenusFollow): the switch, New,
// an Open, a refused read.
void ModelViewMenusSet();

}  // namespace zelk::app
