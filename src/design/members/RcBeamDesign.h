#pragma once
// The RC beam design of a section-design run: every frame member whose check
// positions carry RC beam sections, type by type, with its listing block,
// the bar-count distribution and the member-angle lists.
#include <array>
#include <cstdint>
#include <functional>

#include "design/MemberEndForces.h"

namespace zelk::design {

using PositionOffsetTable = std::array<std::array<double, 6>, 3>;

// Steps of the section-design run that the member designs call; the run
// installs them. Without one the step does nothing (offsets stay 0, the
// forces stay as read, no displacements are read).
inline std::function<void(int32_t memberRow, PositionOffsetTable& offsets)> DesignPositionsSetHook;
inline std::function<void(int32_t layout, int32_t entry, int32_t memberNo, double f1, double f2, double f3,
                          const PositionOffsetTable& offsets, ForceTable& endForces, ForceTable& endMoments,
                          ForceTable& designShears, const std::array<int32_t, 6>& positionRows)>
    DesignStressesMakeHook;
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

}  // namespace zelk::design
