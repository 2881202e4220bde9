#pragma once
// One level of undo for the last copy and for a deletion still pending. It
// keeps no copy of the model: it deletes what the copy recorded in the undo
// lists, and drops the pending-deletion lists so that the deletion never runs.
#include <cstdint>

namespace zelk::edit {

inline constexpr const char* UndoNothingMessage =
    "複写・削除取り消しは、複写・削除を行った後で節点および部材データを修正していない場合のみ有効です。";

// askedByUser 1: the Edit menu's "複写・削除取り消し" (the message above when
// there is nothing to take back); 0: a copy takes itself back (no message).
// The elements of ElementUndoList go first, then the nodes of NodeUndoList,
// each with everything that hangs on them; the undo and pending lists and the
// selections are emptied and the view redrawn. When the undo removed rows
// from a model not marked modified (a save came between), the model-changed
// step runs, so that the change is saved or asked about.
void CopyDeleteUndo(int32_t askedByUser);

}  // namespace zelk::edit
