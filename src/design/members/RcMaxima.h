#pragma once
// What the RC designs keep of a member after its design: its largest tension
// ratio pt and shear ratio pw, its largest bar counts, the check-ratio maxima
// of its record, and its place in the ranking of the section type.
#include <array>
#include <cstdint>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/members/MemberRanking.h"

namespace zelk::design {

// Members of each section type (row 0..DesignSectionCapacity) needing n main
// bars, per side or direction 0..1, n 0..16 (16 collects 16 and more).
using BarCountRow = std::array<std::array<int32_t, 17>, 2>;
inline std::vector<BarCountRow> BarCountDistribution;
// Counts one member of type `row` with the bar counts of both sides; the
// table grows to the design-section capacity when it is smaller.
void BarCountAdd(int32_t row, int32_t barsX, int32_t barsY);

// After the member at frame row `memberRow` was designed with section type
// `typeRow`: pt and pw maxima into its record, check ratios in check mode,
// the ranking. Gives the largest top and bottom bar counts.
void RcBeamMaximaKeep(int32_t memberNo, int32_t memberRow, const ForceTable& endForces, const ForceTable& endMoments,
                      const ForceTable& designShears, int32_t membersPerSymbol, RankingList& ranking, int32_t typeRow,
                      const std::array<int32_t, 6>& positionRows, int32_t& maxBarsX, int32_t& maxBarsY);
// The same for a column: the largest counts of directions X and Y.
void RcColumnMaximaKeep(int32_t memberNo, int32_t memberRow, const ForceTable& endForces,
                        const ForceTable& endMoments, const ForceTable& designShears, int32_t membersPerSymbol,
                        RankingList& ranking, int32_t typeRow, const std::array<int32_t, 6>& positionRows,
                        int32_t& maxBarsX, int32_t& maxBarsY);

// An SRC column keeps what an RC column keeps; its ranking entry carries
// the shares of SrcShares as every entry does.
void SrcColumnMaximaKeep(int32_t memberNo, int32_t memberRow, const ForceTable& endForces,
                         const ForceTable& endMoments, const ForceTable& designShears, int32_t membersPerSymbol,
                         RankingList& ranking, int32_t typeRow, const std::array<int32_t, 6>& positionRows,
                         int32_t& maxBarsX, int32_t& maxBarsY);

}  // namespace zelk::design
