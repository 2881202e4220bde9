/*
 * Condenses the position results of a designed member into its largest pt, pw and bar counts. The
 * beam and column functions scan DesignPositionResults, raise the maxima in the member's record,
 * enter the member in the ranking of its section type and return the bar counts, which a caller
 * can pass to BarCountAdd. They must run while DesignPositionResults still holds that member's
 * results.
 */
#include "design/members/RcMaxima.h"

#include <algorithm>

#include "design/CheckRatios.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"

namespace zelk::design {

namespace {

// Largest pt and pw over the given slots, at the positions of the type.
void RatioMaxima(int32_t typeRow, const std::array<int32_t, 6>& positionRows, std::size_t firstSlot,
                 std::size_t lastSlot, double& ptMax, double& pwMax) {
  ptMax = pwMax = 0;
  for (std::size_t s = firstSlot; s <= lastSlot; ++s)
    for (std::size_t c = 1; c <= 7; ++c)
      for (std::size_t p = 1; p <= 5; ++p) {
        // A member can have different sections along its length; positions of another type are
        // left out so that their results are not credited to this one.
        if (positionRows[p] != typeRow) continue;
        ptMax = std::max(ptMax, DesignPositionResults[s][c][p].ResultValue6);
        pwMax = std::max(pwMax, DesignPositionResults[s][c][p].ResultValue11);
      }
}

void RecordKeep(int32_t memberRow, int32_t typeRow, const std::array<int32_t, 6>& positionRows, double ptMax,
                double pwMax) {
  model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(memberRow));
  // The record keeps the larger of its old and new value, so a further call for another section
  // type of the same member cannot lower it.
  m.MemberPtMax = std::max(m.MemberPtMax, ptMax);
  m.MemberPwMax = std::max(m.MemberPwMax, pwMax);
  if (DesignControl.DesignMethod == 1) MemberRatioMaxStore(1, memberRow, typeRow, positionRows);
}

}  // namespace

void BarCountAdd(int32_t row, int32_t barsX, int32_t barsY) {
  // Rows are used as indices from 0, hence the extra one. Growing keeps the counts already made.
  const std::size_t needed = static_cast<std::size_t>(std::max(DesignSectionCapacity, row)) + 1;
  if (BarCountDistribution.size() < needed) BarCountDistribution.resize(needed, BarCountRow{});
  BarCountRow& counts = BarCountDistribution[static_cast<std::size_t>(row)];
  // Counts outside the table fall into the end buckets: 20 bars are counted under 16.
  ++counts[0][static_cast<std::size_t>(std::clamp(barsX, 0, 16))];
  ++counts[1][static_cast<std::size_t>(std::clamp(barsY, 0, 16))];
}

KeptBars RcBeamMaximaKeep(const KeptMember& member, const KeptForceTables& forces, const KeptRanking& ranking) {
  const int32_t typeRow = member.typeRow;
  const std::array<int32_t, 6>& positionRows = member.positionRows;
  KeptBars bars;
  double ptMax = 0, pwMax = 0;
  // The ratios of a beam are read from slot 1 alone, while the bar counts below are taken over
  // slots 0 to 2.
  RatioMaxima(typeRow, positionRows, 1, 1, ptMax, pwMax);
  for (std::size_t s = 0; s <= 2; ++s)
    for (std::size_t c = 1; c <= 7; ++c)
      for (std::size_t p = 1; p <= 5; ++p) {
        if (positionRows[p] != typeRow) continue;
        bars.x = std::max(bars.x, DesignPositionResults[s][c][p].ResultCount1);
        bars.y = std::max(bars.y, DesignPositionResults[s][c][p].ResultCount2);
      }
  RecordKeep(member.memberRow, typeRow, positionRows, ptMax, pwMax);
  // The ranking receives the pt found for this section type, not the record's maximum, which may
  // come from another type.
  RankingPlace(ranking.ranking, ranking.membersPerSymbol, member.memberNo, ptMax, forces.endForces,
               forces.endMoments, forces.designShears);
  return bars;
}

KeptBars RcColumnMaximaKeep(const KeptMember& member, const KeptForceTables& forces, const KeptRanking& ranking) {
  const int32_t typeRow = member.typeRow;
  const std::array<int32_t, 6>& positionRows = member.positionRows;
  KeptBars bars;
  double ptMax = 0, pwMax = 0;
  RatioMaxima(typeRow, positionRows, 0, 2, ptMax, pwMax);
  for (std::size_t c = 1; c <= 7; ++c)
    for (std::size_t p = 1; p <= 5; ++p) {
      if (positionRows[p] != typeRow) continue;
      // A column has one bar count per direction, in ResultCount1 of slot 1 for X and slot 2 for
      // Y, whereas a beam has two counts in one result.
      bars.x = std::max(bars.x, DesignPositionResults[1][c][p].ResultCount1);
      bars.y = std::max(bars.y, DesignPositionResults[2][c][p].ResultCount1);
    }
  RecordKeep(member.memberRow, typeRow, positionRows, ptMax, pwMax);
  RankingPlace(ranking.ranking, ranking.membersPerSymbol, member.memberNo, ptMax, forces.endForces,
               forces.endMoments, forces.designShears);
  return bars;
}

}  // namespace zelk::design
