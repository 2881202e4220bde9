#pragma once
// The RC and SRC kinds of a section-design run (1 RC beams, 2 RC columns,
// 5 SRC beams, 6 SRC columns): the design of a member at its positions
// (bending, then shear; an SRC member's steel and RC shares first, a column
// in both directions), what is kept of it (its pt and pw maxima, its bar
// counts, the NG counts) and its listing block, as the steps of the run's
// one loop (DesignKindRun).
#include <cstdint>
#include <memory>

#include "design/members/DesignedMembers.h"
#include "design/MemberEndForces.h"
#include "design/members/KindSteps.h"
#include "design/members/RcBeam.h"
#include "design/members/SrcBeam.h"

namespace zelk::design {

// The bars design mode gives the end of a member at position `end` (1 or 5)
// in `slot` (1 a beam's, a column's direction) of `results`: the most the
// bending design chose there over every combination, each count on its own.
// Taken once the bending of every combination is done.
EndBars EndBarsDesigned(const DesignPositionResultTable& results, std::size_t slot, std::size_t end);

// The member's ends as the run hands them to its shear checks, once the
// bending of every combination is done: each end's working section (`rows`
// at positions 1 and 5; none where the row is 0: its symbol names no section
// of the kind) and the bars DesignPositionResults give it in `slot`
// (EndBarsDesigned), which design mode's mechanism shear yields with; and
// its clear span or height (mm). The section pointers stay good while the
// working sections are not rebuilt.
MemberSpan MemberSpanAt(const SectionRows& rows, std::size_t slot, double clearLength);

// The working sections of the positions of `rows` (null where a row is 0),
// as the run hands them to a check that takes a member's positions at
// once. The pointers stay good while the working sections are not rebuilt.
PositionSections PositionSectionsAt(const SectionRows& rows);

// The steps of kind 1, 2, 5 or 6 (null for another kind).
std::unique_ptr<KindSteps> RcSrcKindSteps(DesignKindCode kind);

}  // namespace zelk::design
