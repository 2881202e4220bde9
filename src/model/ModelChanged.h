#pragma once
#include <cstdint>
// The step every change of the model ends with: it keeps the derived state
// (modified flag, stale results, undo lists, deferred deletions, the backup
// timer, member geometry, expanded floor loads, data-table check marks) in
// step with the tables.

namespace zelk::model {

// Runs after every change to the model. On the first change since a read,
// save or new it marks the model modified, clears the current analysis case,
// switches the result menus and the eigenvalue list off and clears the result
// tables. On every change it empties the undo lists of the last copy, switches
// the section-design list off, tells the outside result components that
// results are stale, runs the pending deletions, starts the backup timer when
// it is off, recomputes every frame member's length and direction cosines,
// discards the loads expanded from floor loads once after each expansion,
// asks for the class of any section a frame member uses whose class is not
// valid, and sets the data-table menu's check marks.
void ModelChanged();

// A count that moves on every change of the model (ModelChanged) and on every
// new reading of its results (the case tables cleared): what the drawing keeps
// from the model between redraws is kept under one count and found again when
// the count has moved.
uint64_t ModelRevision();
void ModelRevisionAdvance();

}  // namespace zelk::model
