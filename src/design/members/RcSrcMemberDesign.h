#pragma once
// The RC and SRC kinds of a section-design run (1 RC beams, 2 RC columns,
// 5 SRC beams, 6 SRC columns): the design of a member at its positions
// (bending, then shear; an SRC member's steel and RC shares first, a column
// in both directions), what is kept of it (its pt and pw maxima, its bar
// counts, the NG counts) and its listing block, as the steps of the run's
// one loop (DesignKindRun).
#include <cstdint>
#include <memory>

#include "design/members/KindSteps.h"

namespace zelk::design {

// The steps of kind 1, 2, 5 or 6 (null for another kind).
std::unique_ptr<KindSteps> RcSrcKindSteps(DesignKindCode kind);

}  // namespace zelk::design
