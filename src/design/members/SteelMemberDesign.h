#pragma once
// The steel design of a section-design run: every frame member whose check
// positions carry steel beam (kind 3) or steel column (kind 4) sections, and
// every truss whose design section is of the kind, section by section, with
// the listing block, the distribution of the check ratios and, for beams, the
// member-angle lists.
#include <array>
#include <cstdint>

#include "design/MemberEndForces.h"
#include "design/RatioDistribution.h"
#include "design/members/RcMaxima.h"

namespace zelk::design {

// The note of a truss whose design section is a steel beam section.
inline constexpr const char* TrussAsBeamNote = "  トラス材は梁として検定しません";

// lastRow: the highest working row of the kind; after it no page change
// follows. kind 3 or 4. The listing is open on file number 1. An error closes
// the stress files and passes on.
void SteelMemberDesign(int32_t& lastRow, int32_t kind);

// After entry j of the work files (member `number`, frame members first,
// then trusses) was designed with working row `sectionRow`: the check-ratio
// maxima of its record, its band in the distribution (when `counted`), and
// its place in the ranking (largest ratio first, an equal ratio behind the
// earlier member, a ratio of 0 never). A truss is ranked under -number.
void SteelMemberResultRecord(int32_t j, int32_t number, const ForceTable& endForces, const ForceTable& endMoments,
                             int32_t membersPerSymbol, RankingList& ranking, RatioBandCounts& distribution,
                             int32_t sectionRow, const std::array<int32_t, 6>& positionRows, bool counted);

}  // namespace zelk::design
