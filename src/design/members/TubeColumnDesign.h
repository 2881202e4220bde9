#pragma once
// The steel-tube concrete column design of a section-design run (kinds 61,
// 62, 63): every frame member and truss whose check positions use a section
// of the kind, section type by section type, with the kind's listing block,
// the check ratios in the member records and the ratio distribution.
#include <array>
#include <cstdint>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/RatioDistribution.h"
#include "design/members/TubeColumn.h"

namespace zelk::design {

// One listed member with copies of its tables.
struct TubeRankingEntry {
  int32_t MemberNo = 0;  // negative: a truss
  double Ratio = 0;
  ForceTable EndForces{}, EndMoments{}, DesignShears{};
  TubeShareTables Shares{};
  DesignPositionResultTable Results{};
};
// Entries 1..MembersPerSymbol (entry 0 unused).
using TubeRankingList = std::vector<TubeRankingEntry>;

// lastRow: the highest working row of the kind (no page change after it).
// The listing is open on file number 1. An error closes the stress files
// and passes on.
void TubeColumnDesign(int32_t& lastRow, int32_t& kind);

// After work-file entry j (frame members first) numbered `number` was
// designed with working row sectionRow, from its positions of that row: the
// ratio maxima of its record (raised, never lowered), its largest pw, its band
// in the distribution, and its place in the ranking (largest ratio first, an
// equal ratio behind the earlier member, a ratio of 0 never).
void TubeMemberResultStore(int32_t j, int32_t number, const ForceTable& endForces, const ForceTable& endMoments,
                           const ForceTable& designShears, int32_t membersPerSymbol, TubeRankingList& ranking,
                           RatioBandCounts& distribution, int32_t sectionRow, const std::array<int32_t, 6>& positionRows);

}  // namespace zelk::design
