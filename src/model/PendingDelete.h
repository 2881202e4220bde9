#pragma once
// Deferred deletion: the delete dialogs only fill PendingElementDeletions and
// PendingNodeDeletions; the deletion itself, with its cascade, runs here before
// the next command and at every model change.

namespace zelk::model {

// Deletes the pending elements, then the pending nodes (with everything that
// hangs on them), and empties both pending lists. Afterwards the node and
// element selections hold what they held before, less the deleted items, with
// element identifiers moved to the rows their elements now occupy. With
// nothing pending it changes nothing.
void PendingDeleteRun();

// Removes the fixed-end (F-CMQ) loads of the frame members listed in
// SelectedElementList (identifiers below 18000), matching each load's member
// by the absolute value of its number. Each definition's CMQ count is lowered
// by its removed rows, CmqLoadTotal becomes the sum of the counts, and the
// freed rows are cleared. Runs while the frame-member rows still exist.
void MemberCmqLoadsDelete();

// Removes the distributed-spring rows of the frame members listed in
// SelectedElementList; later rows move up, freed rows are cleared and
// DistributedSpringCount falls by the rows removed.
void MemberSpringsDelete();

}  // namespace zelk::model
