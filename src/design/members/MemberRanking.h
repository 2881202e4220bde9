#pragma once
// The ranking of the members of one section type that every member kind
// lists in full (DesignControl.MembersPerSymbol of them), each kept with what
// its rows are listed from after the section type's members were designed.
#include <cstdint>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/members/SrcBeam.h"
#include "design/members/TubeColumn.h"

namespace zelk::design {

// One ranked member (negative: a truss) with copies of its force tables, its
// results and the force shares of the kinds that split them.
struct RankingEntry {
  int32_t MemberNo = 0;
  double Key = 0;
  ForceTable EndForces{};
  ForceTable EndMoments{};
  ForceTable DesignShears{};
  DesignPositionResultTable Results{};
  SrcShareTables Shares{};        // SRC beams and columns: the steel and RC shares
  TubeShareTables TubeShares{};   // steel-tube columns: the tube, filling and RC shares
};
// Entries 1..MembersPerSymbol (entry 0 unused), cleared per section type.
using RankingList = std::vector<RankingEntry>;

// How a member ranks beside the earlier members of an equal key: the RC
// kinds put it before them, the steel kinds behind them.
enum class RankingTie { BeforeEqual, BehindEqual };

// Puts the member into the ranking when its key places it: before the first
// entry whose key is below it (or equal, under BeforeEqual); the last entry
// drops out. The entry keeps DesignPositionResults, SrcShares and TubeShares
// as they are.
void RankingPlace(RankingList& ranking, int32_t membersPerSymbol, int32_t memberNo, double key,
                  const ForceTable& endForces, const ForceTable& endMoments, const ForceTable& designShears,
                  RankingTie tie = RankingTie::BeforeEqual);

}  // namespace zelk::design
