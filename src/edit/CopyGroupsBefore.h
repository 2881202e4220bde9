#pragma once
// The groups' entries as the last copy command found them, and the nodes it
// created. A copy may have to write a group's range out node by node; the
// undo of that copy gives the entries back as they were typed. The copy
// steps take them, the undo puts them back.
#include <cstdint>
#include <vector>

namespace zelk::edit {

// Before a copy command's first copy: the groups as they stand now.
void GroupsBeforeCopyTake();
// After the command (or its abandoned copy): the nodes it created, as the
// undo list holds them.
void GroupsBeforeCopyCreated();
// After the undo of a copy that created the nodes `undone`: the groups'
// entries as they stood before that copy, when they still tie the same nodes.
void CopyGroupEntriesRestore(const std::vector<int32_t>& undone);

}  // namespace zelk::edit
