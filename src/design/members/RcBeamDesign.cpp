#include "design/members/RcBeamDesign.h"

#include <algorithm>
#include <set>
#include <vector>

#include "design/members/DeflectionAngle.h"
#include "design/members/RcBeam.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcKindSummary.h"
#include "design/members/RcMaxima.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

bool BelongsTo(const std::array<int32_t, 6>& rows, int32_t type) {
  if (rows[0] != 0) return false;
  for (std::size_t p = 1; p <= 5; ++p)
    if (rows[p] == type) return true;
  return false;
}

int32_t TermOf(int c) { return c == CombinationL ? 1 : (c == CombinationX || c == CombinationY ? 0 : 2); }

void PositionsSet(int32_t row, PositionOffsetTable& offsets) {
  offsets = {};
  if (DesignPositionsSetHook) DesignPositionsSetHook(row, offsets);
}

void RcBeamDesignKind(int32_t lastRow) {
  const int32_t layout = DesignControl.DesignCaseLayout;
  DesignCaseTable caseNumbers{};
  DesignCaseNumbersFill(caseNumbers);
  const int32_t L = ListingPageLength();
  if (CaseDispReadHook) CaseDispReadHook(0, DesignControl.LongTermCase);
  MemberAngleLimit = vb::Val(DesignControl.RcBeamAngleLimit);
  ListingLineCount = 0;
  RcBeamListingHeader(L, ListingLineCount, layout);
  RcBeamColumnHeadings(ListingLineCount, 0);

  std::vector<int32_t> angleRows;
  std::set<int32_t> bendingNg, shearNg;
  ForceTable forces{}, moments{}, shears{}, work1{}, work2{};
  PositionOffsetTable offsets{};
  RankingList ranking;
  const int32_t memberCount = model::ModelHeader.FrameMemberCount;
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    if (WorkDesignSections[static_cast<std::size_t>(i)].MemberKind != 1) continue;
    DesignProgressPrint("  断面タイプ＝ " + WorkDesignSections[static_cast<std::size_t>(i)].Symbol);
    ranking.assign(static_cast<std::size_t>(std::max(DesignControl.MembersPerSymbol, 0)) + 1, RankingEntry{});
    StressFilesOpen(caseNumbers, layout);
    int32_t membersOfType = 0;
    for (int32_t k = 1; k <= memberCount; ++k) {
      int32_t memberNo = 0;
      double unused1 = 0, unused2 = 0;
      MemberEndForcesRead(layout, memberNo, unused1, unused2, forces, moments, work1, work2, caseNumbers);
      const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(memberNo));
      model::FrameMemberRecord& member = model::FrameMemberTable.at(static_cast<std::size_t>(row));
      const std::array<int32_t, 6> rows = member.PositionSectionRow;
      if (!BelongsTo(rows, i)) continue;
      ++membersOfType;
      DesignProgressPrint(model::FormatRight(memberNo, "####0"));
      PositionsSet(row, offsets);
      if (DesignStressesMakeHook)
        DesignStressesMakeHook(layout, k, memberNo, 1.0, 1.0, 1.0, offsets, forces, moments, shears, rows);
      for (std::size_t p = 1; p <= 5; ++p) {
        if (rows[p] == 0) continue;
        for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
          double M = moments[1][static_cast<std::size_t>(c)][p];
          RcBeamBendingDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), M);
          if (p == 1 && c == CombinationL && MemberAngleLimit > 0.0001) {
            DeflectionAngleStep(row);
            angleRows.push_back(row);
          }
        }
      }
      const double clearSpan = model::CoordToMm * member.Length - offsets[2][1] - offsets[2][5];
      for (std::size_t p = 1; p <= 5; ++p) {
        if (rows[p] == 0) continue;
        for (int c = 1; c <= (p == 3 ? 1 : 7); ++c) {
          const std::size_t cc = static_cast<std::size_t>(c);
          double M = moments[1][cc][p], Q = forces[2][cc][p], QD = shears[2][cc][p], QL = forces[2][1][p];
          double span = clearSpan;
          RcBeamShearDesign(rows[p], TermOf(c), c, static_cast<int32_t>(p), rows, M, Q, QD, QL, span);
          if (c != CombinationL) shears[2][cc][p] = QD;
        }
      }
      int32_t maxBarsX = 0, maxBarsY = 0;
      RcBeamMaximaKeep(memberNo, row, forces, moments, shears, DesignControl.MembersPerSymbol, ranking, i, rows,
                       maxBarsX, maxBarsY);
      if (member.CheckRatioMaxM > 1.0f) bendingNg.insert(row);
      if (member.CheckRatioMaxQ > 1.0f) shearNg.insert(row);
      if (DesignControl.MembersPerSymbol == 0)
        RcBeamListingRows(layout, memberNo, L, ListingLineCount, forces, moments, shears, offsets, rows);
      BarCountAdd(i, maxBarsX, maxBarsY);
    }
    StressFilesClose();
    if (DesignControl.MembersPerSymbol > 0) {
      std::set<int32_t> ranked;
      for (std::size_t e = 1; e < ranking.size(); ++e) {
        const RankingEntry& entry = ranking[e];
        if (entry.MemberNo == 0) continue;
        ranked.insert(entry.MemberNo);
        const int32_t row = model::MemberIndexByNumber.at(static_cast<std::size_t>(entry.MemberNo));
        const std::array<int32_t, 6> rows = model::FrameMemberTable.at(static_cast<std::size_t>(row)).PositionSectionRow;
        PositionsSet(row, offsets);
        DesignPositionResults = entry.Results;
        RcBeamListingRows(layout, entry.MemberNo, L, ListingLineCount, entry.EndForces, entry.EndMoments,
                          entry.DesignShears, offsets, rows);
      }
      std::vector<int32_t> others;
      for (int32_t row = 1; row <= memberCount; ++row) {
        const model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(row));
        if (BelongsTo(m.PositionSectionRow, i) && !ranked.count(m.MemberNo)) others.push_back(row);
      }
      RcShortListWrite(others, L, ListingLineCount, false);
    }
    if (membersOfType > 0 && i != lastRow) RcBeamColumnHeadings(ListingLineCount, L);
  }
  vb::PrintLine(1);
  vb::PrintLine(1);
  ListingLineCount += 2;
  RcNgCountsWrite(static_cast<int32_t>(bendingNg.size()), static_cast<int32_t>(shearNg.size()), ListingLineCount);
  RcBarDistributionWrite(1, ListingLineCount);
  ListingPageEnd(L, ListingLineCount);
  DeflectionNgListWrite("RCG", angleRows, MemberAngleLimit);
  DeflectionAllListWrite("RCG", angleRows);
  BarCountDistribution.clear();
}

}  // namespace

void RcBeamDesign(int32_t& lastRow) {
  try {
    RcBeamDesignKind(lastRow);
  } catch (...) {
    StressFilesClose();
    BarCountDistribution.clear();
    throw;
  }
}

}  // namespace zelk::design
