#pragma once
// The member kinds of a section-design run, every one run by one loop: for
// each working section of the kind in turn, every frame member (and, for the
// kinds that take them, every truss) whose check positions carry it is read
// from the stress files, designed or checked, kept, ranked and listed; the
// kind's block ends on the count of positions that could not be designed,
// its summary and its member-angle lists. What a kind does differently is
// its row of the kind table and its steps (KindSteps).
#include <cstdint>

#include "model/DesignKind.h"

namespace zelk::design {

// Runs kind `kind` (1 RC beams, 2 RC columns, 3 steel beams, 4 steel
// columns, 5 SRC beams, 6 SRC columns, 61..63 steel-tube concrete columns;
// another code does nothing). lastRow: the highest working row of the kind;
// after it no page change follows. The listing is open on file number 1. An
// error closes the stress files and passes on.
void DesignKindRun(int32_t lastRow, DesignKindCode kind);

}  // namespace zelk::design
