#pragma once
// The RC beam design of a section-design run: every frame member whose check
// positions carry RC beam sections, type by type, with its listing block,
// the bar-count distribution and the member-angle lists.
#include <array>
#include <cstdint>
#include <functional>

#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"

namespace zelk::design {

// The long-term displacements of an analysis case, for the deflection
// checks; the application installs the reader (the analysis results lie
// above the design). Without one no displacements are read. A work file that
// cannot be read whole (every node of the model from its own record) throws
// its message, and the run stops: no node is designed for a displacement of
// 0 that was never read.
inline std::function<void(int32_t slot, int32_t caseNo)> CaseDispReadHook;

// lastRow: the highest working row of kind 1; after it no page change
// follows. The listing is open on file number 1. An error closes the stress
// files and passes on.
void RcBeamDesign(int32_t& lastRow);
// The same for SRC beams (kind 5): the steel and RC shares, the RC part's
// bars and stirrups, the lists "SRCG...".
void SrcBeamDesign(int32_t& lastRow);
// The same for RC columns (kind 2): both directions at every position, no
// member-angle lists.
void RcColumnDesign(int32_t& lastRow);
// The same for SRC columns (kind 6): the split of both directions between
// the steel and the RC part, the RC part's bars and stirrups.
void SrcColumnDesign(int32_t& lastRow);

}  // namespace zelk::design
