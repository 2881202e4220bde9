#pragma once
// The pick protocol between the dialogs and the view: what the mouse does on
// the canvas now (`MouseMode`), which dialog asked for the pick under way (one
// requester per kind of pick), and the small mouse-state flags the view's
// handlers share.
//
// A pick's life: a dialog (or a menu command) starts it with `PickBegin`; the
// view hands it back to the dialog that asked (`PickHandOffForm`), which
// shows itself with `PickHandedBack` (the mouse idle, its requester kept, so
// that the view still draws the pick's selection as that dialog's); the
// dialog may ask again with another `PickBegin`; and the pick ends by
// `PickEnd` alone, whoever ends it (the dialog closing, Esc, a menu command
// starting afresh, the double click's dialog closed). Nothing else stores
// into the mode or a requester: the window tools enter and leave their modes
// by the steps below.
#include <cstdint>

namespace zelk::view {

// The last drag window, canvas units (filled by the mouse handlers).
inline float DragStartX = 0, DragEndX = 0, DragStartY = 0, DragEndY = 0;

// What the mouse does on the canvas. The window tools wait for their first
// click as the positive code and draw their band, once anchored, as the
// negative one.
enum class Mouse : int32_t {
  Idle = 0,
  // A result dialog shown again after a pick it asked for: its activation
  // skips its set-up once.
  PickReturn = 10,
  NodePick = 11,     // one node (NodePickRequester)
  PointPick = 12,    // nodes as points, in order (PointPickRequester)
  NodeRange = 13,    // nodes one by one or by window (NodeRangeRequester)
  CornerPick = 14,   // the corner nodes of a wall or a floor (CornerPickRequester)
  ElementPick = 21,  // one element (MemberPickRequester)
  MemberJoin = 22,   // the two members to join
  ElementRange = 23, // elements one by one or by window (MemberRangeRequester)
  SelectionWindow = 32,
  ZoomWindow = 33,
  Pan = 34,
  SelectionWindowDrawing = -32,
  ZoomWindowDrawing = -33,
  PanDragging = -34,
  // The window of a plane view, or of the range shown now, to zoom to.
  PlaneWindow = 678,
  PlaneWindowDrawing = -678,
};

// The dialog that asked for a pick of each kind (None: no pick of that kind).
enum class NodePickBy : int32_t { None = 0, NodeInfo = 1, NodeMoveTarget = 2, NodeMoveRotationOrigin = 3 };
enum class PointPickBy : int32_t {
  None = 0,
  MemberInfo = 1,        // the two end nodes of a new member
  NodeMoveLine1 = 2,     // the ends of the first virtual line
  NodeMoveLine2 = 3,     // the ends of the second virtual line
  CopyRotationAxis = 4,  // the ends of the copy's rotation axis
  CopyBaseNodes = 5,     // the copy's two base nodes
  NodeMoveRotationAxis = 6,
  TrussInfo = 7,         // the two end nodes of a new truss
};
enum class NodeRangeBy : int32_t {
  None = 0,
  NodeDelete = 1,
  NodeMove = 2,
  NodeCopy = 3,
  CopyMirrorPlane = 4,  // the three nodes of the copy's mirror plane
  SupportConditions = 5,
  NodeLoads = 6,
  EqualDisplacement = 7,
  ResultDiagrams = 8,
  MassGroups = 9,
  NodePropertyCopy = 10,
  ResultLists = 11,
};
enum class CornerPickBy : int32_t { None = 0, WallInfo = 1, FloorLoadThreeNodes = 3, FloorLoadFourNodes = 4 };
enum class MemberPickBy : int32_t {
  None = 0,
  ElementInfo = 1,  // the frame member, truss or wall dialog of the element picked
  MemberDivide = 2,
  TrussInfo = 3,
  FloorLoadReference = 5,  // the floor load whose data the input dialog takes
};
enum class MemberRangeBy : int32_t {
  None = 0,
  MemberDelete = 1,
  MemberFile = 2,
  Section = 3,
  MemberCopy = 4,
  MemberLoads = 5,
  ResultDiagrams = 6,
  DataTable = 7,
  FloorLoadModify = 8,
  FloorLoadDelete = 9,
  MemberPropertyCopy = 10,
  ResultLists = 11,
};

// The floor-load commands' ranges pick floor loads, not members.
constexpr bool FloorLoadRange(MemberRangeBy by) {
  return by == MemberRangeBy::FloorLoadModify || by == MemberRangeBy::FloorLoadDelete;
}
constexpr bool FloorLoadCorners(CornerPickBy by) {
  return by == CornerPickBy::FloorLoadThreeNodes || by == CornerPickBy::FloorLoadFourNodes;
}

inline Mouse MouseMode = Mouse::Idle;
// The mode a window tool or a plane window goes back to.
inline Mouse SavedMouseMode = Mouse::Idle;
inline NodePickBy NodePickRequester = NodePickBy::None;
inline PointPickBy PointPickRequester = PointPickBy::None;
inline NodeRangeBy NodeRangeRequester = NodeRangeBy::None;
inline MemberPickBy MemberPickRequester = MemberPickBy::None;
inline MemberRangeBy MemberRangeRequester = MemberRangeBy::None;
inline CornerPickBy CornerPickRequester = CornerPickBy::None;

// Node picks (one node, points, a range, corners) and element picks (one
// element, the two to join, a range).
constexpr bool NodePickMode(Mouse m) {
  return m == Mouse::NodePick || m == Mouse::PointPick || m == Mouse::NodeRange || m == Mouse::CornerPick;
}
constexpr bool ElementPickMode(Mouse m) {
  return m == Mouse::ElementPick || m == Mouse::MemberJoin || m == Mouse::ElementRange;
}
// A pick for a dialog is under way.
constexpr bool PickMode(Mouse m) { return NodePickMode(m) || ElementPickMode(m); }
// A window tool or a plane window waits for its first click.
constexpr bool WindowToolWaiting(Mouse m) {
  return m == Mouse::SelectionWindow || m == Mouse::ZoomWindow || m == Mouse::Pan || m == Mouse::PlaneWindow;
}
// A selection window, zoom window or pan is being drawn or dragged.
constexpr bool WindowToolRunning(Mouse m) {
  return m == Mouse::SelectionWindowDrawing || m == Mouse::ZoomWindowDrawing || m == Mouse::PanDragging;
}
// A window tool anchored at its first click, or let go of its band.
constexpr Mouse WindowToolToggled(Mouse m) { return static_cast<Mouse>(-static_cast<int32_t>(m)); }

// Which mode each kind of requester asks for, and where it is kept.
template <typename By, Mouse Mode, By& Kept>
struct PickKindOf {
  static constexpr Mouse mode = Mode;
  static By& Requester() { return Kept; }
};
template <typename By>
struct PickKind;
template <>
struct PickKind<NodePickBy> : PickKindOf<NodePickBy, Mouse::NodePick, NodePickRequester> {};
template <>
struct PickKind<PointPickBy> : PickKindOf<PointPickBy, Mouse::PointPick, PointPickRequester> {};
template <>
struct PickKind<NodeRangeBy> : PickKindOf<NodeRangeBy, Mouse::NodeRange, NodeRangeRequester> {};
template <>
struct PickKind<CornerPickBy> : PickKindOf<CornerPickBy, Mouse::CornerPick, CornerPickRequester> {};
template <>
struct PickKind<MemberPickBy> : PickKindOf<MemberPickBy, Mouse::ElementPick, MemberPickRequester> {};
template <>
struct PickKind<MemberRangeBy> : PickKindOf<MemberRangeBy, Mouse::ElementRange, MemberRangeRequester> {};

// A dialog starts its pick: the mode of that kind of pick and the dialog as
// its requester (the other requesters are left as they are).
template <typename By>
void PickBegin(By by) {
  MouseMode = PickKind<By>::mode;
  PickKind<By>::Requester() = by;
}
// A dialog marks what it has selected as its pick of that kind, the mode left
// as it is (a file dialog it opens then writes that selection and goes back to
// it).
template <typename By>
void PickRequesterMark(By by) {
  PickKind<By>::Requester() = by;
}
// The pick under way is of that kind and was asked for by `by`.
template <typename By>
bool PickAskedBy(By by) {
  return MouseMode == PickKind<By>::mode && PickKind<By>::Requester() == by;
}
// The range pick under way (NodeRange or ElementRange), also while a
// selection window drawn during it runs; Idle when none is.
inline Mouse RangePick() {
  const bool window = MouseMode == Mouse::SelectionWindow || MouseMode == Mouse::SelectionWindowDrawing;
  const Mouse m = window ? SavedMouseMode : MouseMode;
  return m == Mouse::NodeRange || m == Mouse::ElementRange ? m : Mouse::Idle;
}
// The end nodes of a new member or truss are being picked.
inline bool LineElementEndsPick() {
  return PickAskedBy(PointPickBy::MemberInfo) || PickAskedBy(PointPickBy::TrussInfo);
}

// The dialog that asked has the pick back and shows itself: the mouse idle
// while it is up, its requester kept for its next pick and for the drawing.
inline void PickHandedBack() { MouseMode = Mouse::Idle; }

// A result dialog is shown again after a pick: its activation skips its
// set-up once.
inline void PickReturnMark() { MouseMode = Mouse::PickReturn; }

// The dialog's requests let go, the mode left as it is: the dialog has what it
// asked for and asks for nothing more before its next `PickBegin`.
inline void PickRequestsDrop();

// The pick is over, and every pick and edit mode left: the mouse idle, no
// requester of any kind, the arrow pointer, the work label back to the status
// text, no element dialog step, and the spring nodes recounted unless the
// last step was cancelled.
void PickEnd();

// The two members to join are picked (the dialog that joins them needs no
// requester).
inline void MemberJoinBegin() { MouseMode = Mouse::MemberJoin; }

// ---- The window tools ---------------------------------------------------------------
// A window tool (selection window, zoom window, pan, plane window) waits for
// its first click; the mode before it is kept to go back to.
inline void WindowToolBegin(Mouse tool) {
  SavedMouseMode = MouseMode;
  MouseMode = tool;
}
// A window tool anchored at its first click, or let go of its band.
inline void WindowToolToggle() { MouseMode = WindowToolToggled(MouseMode); }
// A selection window started by a click on nothing during a range pick.
inline void SelectionWindowFrom(Mouse pick) {
  SavedMouseMode = pick;
  MouseMode = Mouse::SelectionWindowDrawing;
}
// Back to the mode before the window tool.
inline void WindowToolLeave() { MouseMode = SavedMouseMode; }
// Back to the mode before a zoom window or a pan: never to another window
// tool, which is forgotten.
inline void WindowToolReturn() {
  if (WindowToolWaiting(SavedMouseMode)) SavedMouseMode = Mouse::Idle;
  MouseMode = SavedMouseMode;
}
// A plane window waiting or drawn is given up (the whole view shown instead).
inline void PlaneWindowDrop() {
  if (MouseMode == Mouse::PlaneWindow || MouseMode == Mouse::PlaneWindowDrawing) MouseMode = Mouse::Idle;
}
// The view's variables set afresh: no mode, none kept.
inline void MouseModesReset() {
  MouseMode = Mouse::Idle;
  SavedMouseMode = Mouse::Idle;
}

// 1 after the first release of a click, so that a double click is taken.
inline int32_t IdleClickSeen = 0;
// The step an element dialog (frame member, truss, wall, floor load) is in;
// back to None when the dialog closes.
enum class ElementStep : int32_t {
  None = 0,
  Adding = 1,       // opened to add elements by clicks or typed ends
  LoadsStored = 2,  // the member-load editor opened from it stored its loads
};
inline ElementStep ElementDialogMode = ElementStep::None;
// What the copy dialog copies (set by the Edit menu).
enum class CopyKind : int32_t { None = 0, Nodes = 1, Members = 2 };
inline CopyKind CopyDialogKind = CopyKind::None;
// While an element dialog's template pick runs: minus the number of the
// element being added; 0 otherwise.
inline int32_t PickedElementNumber = 0;
// The requester (frame member or truss) whose template pick is pending, None
// otherwise. While it is set the pick goes back to the asking dialog whatever
// was picked, so that it can take its selection back.
inline MemberPickBy ReferencePickPending = MemberPickBy::None;

// A member dialog's template pick starts: it goes back to `requester`
// whatever is picked.
inline void ReferencePickBegin(MemberPickBy requester) {
  ReferencePickPending = requester;
  PickBegin(requester);
}
// The template pick has ended.
inline void ReferencePickOver() { ReferencePickPending = MemberPickBy::None; }

inline void PickRequestsDrop() {
  NodePickRequester = NodePickBy::None;
  PointPickRequester = PointPickBy::None;
  NodeRangeRequester = NodeRangeBy::None;
  MemberPickRequester = MemberPickBy::None;
  MemberRangeRequester = MemberRangeBy::None;
  CornerPickRequester = CornerPickBy::None;
  ReferencePickPending = MemberPickBy::None;
}
// 1 while a right-button drag is under way.
inline int32_t RightDragActive = 0;

}  // namespace zelk::view
