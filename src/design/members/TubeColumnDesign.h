#pragma once
// The steel-tube concrete column kinds of a section-design run (61, 62, 63;
// frame members and trusses alike): the check of a member at its positions
// with the shares of the tube, its filling and its encasing RC, what is kept
// of it (its ratio maxima and pw, its band in the distribution of the check
// ratios) and its listing block, as the steps of the run's one loop
// (DesignKindRun).
#include <array>
#include <cstdint>
#include <memory>

#include "design/MemberEndForces.h"
#include "design/RatioDistribution.h"
#include "design/members/KindSteps.h"
#include "design/members/MemberRanking.h"
#include "design/members/TubeColumn.h"

namespace zelk::design {

// The steps of kind 61, 62 or 63 (null for another kind).
std::unique_ptr<KindSteps> TubeKindSteps(DesignKindCode kind);

// After work-file entry j (frame members first) numbered `number` was
// designed with working row sectionRow, from its positions of that row: the
// ratio maxima of its record (raised, never lowered), its largest pw, its band
// in the distribution, and its place in the ranking (largest ratio first, an
// equal ratio behind the earlier member, a ratio of 0 never).
void TubeMemberResultStore(int32_t j, int32_t number, const ForceTable& endForces, const ForceTable& endMoments,
                           const ForceTable& designShears, int32_t membersPerSymbol, RankingList& ranking,
                           RatioBandCounts& distribution, int32_t sectionRow,
                           const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design
