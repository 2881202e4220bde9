#pragma once
// Element picks in the view and the element selection: the click on a
// displayed frame member, truss or wall in the element-pick mouse modes
// (`ElementPickMode`), the normal colour of an element, and the routines that redraw,
// fill, clear and bring back SelectedElementList, with the find command.
#include <cstdint>
#include <optional>
#include <string>

#include "view/draw/DrawDevice.h"

namespace zelk::view {

inline constexpr int32_t ReferenceMemberYellowRgb = 0x00FFFF;  // (255, 255, 0)

// One click at (DragStartX, DragStartY) in an element-pick mode.
void ElementPick();
// The number of element `id` handed to the dialog of its kind (frame member,
// truss or wall) as the element picked.
void ElementPickedAnswer(int32_t id);
// The canvas pen takes the element's normal colour (on the canvas given, or
// the attached one).
void ElementHighlight(const std::optional<Device>& canvas, int32_t elementId);
void ElementHighlight(int32_t elementId);
// Every selected element drawn again in its normal colour.
void SelectionHighlight();
// The find command's highlight taken back: each selected element erased in
// white with its number, then drawn in its normal colour with the current label.
void SelectionLabelDraw();
// The element selection becomes every displayed element of a shown class.
void DisplayedSelectAll();
// A non-empty selection moves to PreviousElementSelection and is emptied.
void SelectionClear();
// PreviousElementSelection comes back (an empty one empties the selection)
// and the view is redrawn.
void SelectionRestore();
// The find command of frmMemberShow: the search kind is the first set option
// of optMemberShow, the value the text of txtMemberShow.
void MemberShowByCondition(int32_t kind, const std::string& text);

// 1 when elements of member kind k (1..4 the categories, 5 trusses, 6 walls,
// 8 members without stiffness) are shown, else 0.
int32_t MemberKindShown(int32_t k);

}  // namespace zelk::view
