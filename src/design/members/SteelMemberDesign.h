#pragma once
// The steel kinds of a section-design run (3 steel beams, 4 steel columns,
// frame members and trusses alike): the check of a member at its positions,
// what is kept of it (its ratio maxima, its band in the distribution of the
// check ratios) and its listing block, as the steps of the run's one loop
// (DesignKindRun).
#include <array>
#include <cstdint>
#include <memory>

#include "design/MemberEndForces.h"
#include "design/RatioDistribution.h"
#include "design/members/KindSteps.h"
#include "design/members/MemberRanking.h"

namespace zelk::design {

// The note of a truss whose design section is a steel beam section.
inline constexpr const char* TrussAsBeamNote = "  トラス材は梁として検定しません";

// The steps of kind 3 or 4 (null for another kind).
std::unique_ptr<KindSteps> SteelKindSteps(DesignKindCode kind);

// After entry j of the work files (member `number`, frame members first,
// then trusses) was designed with working row `sectionRow`: the check-ratio
// maxima of its record, its band in the distribution (when `counted`), and
// its place in the ranking (largest ratio first, an equal ratio behind the
// earlier member, a ratio of 0 never). A truss is ranked under -number.
void SteelMemberResultRecord(int32_t j, int32_t number, const ForceTable& endForces, const ForceTable& endMoments,
                             int32_t membersPerSymbol, RankingList& ranking, RatioBandCounts& distribution,
                             int32_t sectionRow, const std::array<int32_t, 6>& positionRows, bool counted);

}  // namespace zelk::design
