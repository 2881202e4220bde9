/*
 * Keeps a section type's highest-key members in descending order by insertion, copying the forces
 * and the current shared results, which the next member's design overwrites.
 */
#include "design/members/MemberRanking.h"

namespace zelk::design {

void RankingPlace(RankingList& ranking, int32_t membersPerSymbol, int32_t memberNo, double key,
                  const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                  RankingTie tie) {
  if (membersPerSymbol < 1) return;
  const std::size_t n = static_cast<std::size_t>(membersPerSymbol);
  if (ranking.size() < n + 1) ranking.resize(n + 1);
  for (std::size_t k = 1; k <= n; ++k) {
    // With keys 0.9 and 0.7 held, a new 0.7 enters at 2 under BeforeEqual, at 3 under BehindEqual.
    const bool placed = tie == RankingTie::BeforeEqual ? !(ranking[k].Key > key) : key > ranking[k].Key;
    if (!placed) continue;
    for (std::size_t j = n; j > k; --j) ranking[j] = ranking[j - 1];
    RankingEntry& e = ranking[k];
    e.MemberNo = memberNo;
    e.Key = key;
    e.EndForces = endForces;
    e.EndMoments = endMoments;
    e.DesignShears = designShears;
    e.Results = DesignPositionResults;
    e.Shares = SrcShares;
    e.TubeShares = TubeShares;
    return;
  }
}

}  // namespace zelk::design
