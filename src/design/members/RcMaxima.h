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

// The member whose design is kept: its number, its frame row, the section
// type it was designed with and the working rows of its positions.
struct KeptMember {
  int32_t memberNo = 0, memberRow = 0, typeRow = 0;
  std::array<int32_t, 6> positionRows{};
};

// The member's end forces, end moments and design shears, which its ranking
// entry keeps.
struct KeptForceTables {
  const ForceTable& endForces;
  const ForceTable& endMoments;
  const ForceTable& designShears;
};

// The ranking of the section type and how many members it lists.
struct KeptRanking {
  RankingList& ranking;
  int32_t membersPerSymbol = 0;
};

// The largest bar counts of a member: a beam's top and bottom, a column's
// about X and about Y.
struct KeptBars {
  int32_t x = 0, y = 0;
};

// After `member` was designed: pt and pw maxima into its record, check
// ratios in check mode, the ranking. Gives the largest top and bottom bar
// counts.
KeptBars RcBeamMaximaKeep(const KeptMember& member, const KeptForceTables& forces, const KeptRanking& ranking);
// The same for a column, RC or SRC (an SRC column's ranking entry carries
// the shares of SrcShares as every entry does): the largest counts of
// directions X and Y.
KeptBars RcColumnMaximaKeep(const KeptMember& member, const KeptForceTables& forces, const KeptRanking& ranking);

}  // namespace zelk::design
