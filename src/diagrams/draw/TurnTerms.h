#pragma once
// The terms of the view's turn the diagrams keep from one offset to the next
// (OffsetsTurn): worked out again only when the angles or the side change.

namespace zelk::diagrams {

// Forgets the kept terms: the next turn works them out afresh.
void TurnTermsForget();

}  // namespace zelk::diagrams
