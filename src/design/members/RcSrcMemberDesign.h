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
#include "design/members/KindSteps.h"
#include "design/members/RcBeam.h"
#include "design/members/SrcBeam.h"

namespace zelk::design {

// The member's ends as the run hands them to its shear checks at
// combination c: each end's working section (`rows` at positions 1 and 5;
// none where the row is 0) and that end's results of c in `slot` (1 a
// beam's, a column's direction), whose bars design mode's mechanism shear
// yields with; and its clear span or height (mm). The pointers stay good
// while the working sections and the result table are not rebuilt.
MemberSpan MemberSpanAt(const SectionRows& rows, std::size_t slot, int32_t c, double clearLength);

// The working sections of the positions of `rows` (null where a row is 0),
// as the run hands them to a check that takes a member's positions at
// once. The pointers stay good while the working sections are not rebuilt.
PositionSections PositionSectionsAt(const SectionRows& rows);

// The steps of kind 1, 2, 5 or 6 (null for another kind).
std::unique_ptr<KindSteps> RcSrcKindSteps(DesignKindCode kind);

}  // namespace zelk::design
