#pragma once
// Which dialog asked the view for a pick, and the small mouse-state flags the
// view's handlers share (0 = none).
#include <cstdint>

namespace zelk::view {

inline int32_t NodePickRequester = 0;
inline int32_t PointPickRequester = 0;
inline int32_t NodeRangeRequester = 0;
inline int32_t MemberPickRequester = 0;
inline int32_t MemberRangeRequester = 0;
inline int32_t CornerPickRequester = 0;
// 1 after the first release of a click, so that a double click is taken.
inline int32_t IdleClickSeen = 0;
// Which editing dialog runs its element step (0 none); reset when a dialog closes.
inline int32_t ElementDialogMode = 0;
// What the copy dialog copies: 1 nodes, 2 members (set by the Edit menu).
inline int32_t CopyDialogKind = 0;
// While an element dialog's template pick runs: minus the number of the
// element being added; 0 otherwise.
inline int32_t PickedElementNumber = 0;
// The requester (1 frame member, 3 truss) whose template pick is pending, 0
// none. While it is set the pick goes back to the asking dialog whatever was
// picked, so that it can take its selection back.
inline int32_t ReferencePickPending = 0;
// 1 while a right-button drag is under way.
inline int32_t RightDragActive = 0;

}  // namespace zelk::view
