#pragma once
// Puts the view in a mouse mode by the steps the program takes to it: a pick
// of that kind asked for by nobody, the join's pick, a result dialog shown
// again, a window tool waiting, or one anchored.
#include "view/interact/PickRequesters.h"

namespace zelk::testsupport {

inline void MouseModeEnter(view::Mouse mode) {
  using view::Mouse;
  switch (mode) {
    case Mouse::Idle: view::MouseModesReset(); break;
    case Mouse::PickReturn: view::PickReturnMark(); break;
    case Mouse::NodePick: view::PickBegin(view::NodePickBy::None); break;
    case Mouse::PointPick: view::PickBegin(view::PointPickBy::None); break;
    case Mouse::NodeRange: view::PickBegin(view::NodeRangeBy::None); break;
    case Mouse::CornerPick: view::PickBegin(view::CornerPickBy::None); break;
    case Mouse::ElementPick: view::PickBegin(view::MemberPickBy::None); break;
    case Mouse::ElementRange: view::PickBegin(view::MemberRangeBy::None); break;
    case Mouse::MemberJoin: view::MemberJoinBegin(); break;
    case Mouse::SelectionWindow:
    case Mouse::ZoomWindow:
    case Mouse::Pan:
    case Mouse::PlaneWindow: view::WindowToolBegin(mode); break;
    case Mouse::SelectionWindowDrawing:
    case Mouse::ZoomWindowDrawing:
    case Mouse::PanDragging:
    case Mouse::PlaneWindowDrawing:
      view::WindowToolBegin(view::WindowToolToggled(mode));
      view::WindowToolToggle();
      break;
  }
}

}  // namespace zelk::testsupport
