#include "design/members/DesignKindRun.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "design/CheckRatios.h"
#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/SectionDesignRun.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/DesignedMembers.h"
#include "design/members/KindSteps.h"
#include "design/members/MemberRanking.h"
#include "design/members/RcBeam.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcKindSummary.h"
#include "design/members/RcSrcMemberDesign.h"
#include "design/members/RoundOffForces.h"
#include "design/members/SteelMemberDesign.h"
#include "design/members/TubeColumnDesign.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

// The kind table: what each kind's run reads and writes besides its steps.
struct DesignKind {
  DesignKindCode kind;
  // Trusses follow the frame members in the stress files; a kind that does
  // not take them stops reading after the frame members.
  bool trusses;
  // A beam kind's member-angle limit, and the name part of the member-angle
  // lists it writes after its block; none for the other kinds.
  std::string DesignControlRecord::*angleLimit;
  const char* angleLists;
  std::unique_ptr<KindSteps> (*steps)(DesignKindCode kind);
};

const DesignKind DesignKinds[] = {
    {KindRcBeam, false, &DesignControlRecord::RcBeamAngleLimit, RcBeamAngleLists, RcSrcKindSteps},
    {KindRcColumn, false, nullptr, "", RcSrcKindSteps},
    {KindSteelBeam, true, &DesignControlRecord::SteelBeamAngleLimit, SteelBeamAngleLists, SteelKindSteps},
    {KindSteelColumn, true, nullptr, "", SteelKindSteps},
    {KindSrcBeam, false, &DesignControlRecord::RcBeamAngleLimit, SrcBeamAngleLists, RcSrcKindSteps},
    {KindSrcColumn, false, nullptr, "", RcSrcKindSteps},
    {KindEncasedTube, true, nullptr, "", TubeKindSteps},
    {KindFilledEncasedTube, true, nullptr, "", TubeKindSteps},
    {KindFilledTube, true, nullptr, "", TubeKindSteps},
};

const DesignKind* KindEntryOf(DesignKindCode kind) {
  for (const DesignKind& k : DesignKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

void KindRun(const DesignKind& entry, KindSteps& steps, int32_t lastRow) {
  const DesignKindCode kind = entry.kind;
  const int32_t layout = DesignControl.DesignCaseLayout;
  DesignCaseTable caseNumbers{};
  DesignCaseNumbersFill(caseNumbers);
  const int32_t L = ListingPageLength();
  const int32_t perSymbol = std::max(DesignControl.MembersPerSymbol, 0);
  MemberAngleLimit = entry.angleLimit ? vb::Val(DesignControl.*entry.angleLimit) : 0;
  steps.Begin(kind, layout, L, perSymbol);
  ListingLineCount = 0;
  steps.Header();

  std::vector<int32_t> angleRows;
  ForceTable forces{}, moments{}, shears{}, work1{}, work2{};
  PositionOffsetTable offsets{};
  RankingList ranking;
  int32_t failed = 0;
  std::vector<int32_t> failedMembers;
  const int32_t frameCount = model::ModelHeader.FrameMemberCount;
  const int32_t trussCount = entry.trusses ? model::ModelHeader.TrussCount : 0;
  // A position on a section that gives the kind nothing to design with is
  // never tried: it reads as not designed under whichever of its sections
  // the member is listed, as its other positions read what their own
  // sections give.
  const std::vector<std::string> notes = SectionNotDesignableNotes(kind);
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i) {
    const DesignSectionRecord& section = WorkDesignSections[static_cast<std::size_t>(i)];
    if (section.MemberKind != kind) continue;
    // A section that gives nothing to design with says so; its members are
    // still listed, counted and plotted, as not designed.
    SectionNotDesignableAnnounce(section, L, ListingLineCount);
    DesignProgressPrint("  断面タイプ＝ " + section.Symbol);
    ranking.assign(static_cast<std::size_t>(perSymbol) + 1, RankingEntry{});
    steps.SectionStart(i);
    StressFilesOpen(caseNumbers, layout);
    int32_t designed = 0;
    for (int32_t j = 1; j <= frameCount + trussCount; ++j) {
      int32_t number = 0;
      double unused1 = 0, unused2 = 0;
      MemberEndForcesRead(layout, number, unused1, unused2, forces, moments, work1, work2, caseNumbers);
      const MemberInHand m = MemberInHandOf(j, frameCount, number);
      const SectionRows rows = m.rows;
      if (!DesignedWith(rows, i)) continue;
      ++designed;
      DesignProgressPrint(model::FormatRight(number, "####0"));
      MemberInHandOffsets(m, offsets);
      // Round-off is no force, before the moments move to the check points
      // (a residue's sign would choose the direction of the move) and after
      // the combinations are formed (a sum that cancels leaves one).
      RoundOffForcesZero(rows, forces, moments, shears);
      DesignStressesMake(layout, {}, offsets, rows, forces, moments, shears);
      RoundOffForcesZero(rows, forces, moments, shears);
      steps.Design(m, number, rows, DesignableRows(rows, notes), offsets, forces, moments, shears, angleRows);
      NotDesignablePositionsMark(rows, notes);
      const int32_t listed = m.member ? number : -number;
      if (const int32_t positions = FailedPositionsCount(i, rows)) {
        failed += positions;
        failedMembers.push_back(listed);
      }
      steps.Keep(m, j, number, i, rows, forces, moments, shears, ranking);
      if (perSymbol == 0) steps.Rows(listed, forces, moments, shears, offsets, rows);
    }
    StressFilesClose();
    if (perSymbol > 0) {
      const std::set<int32_t> ranked = RankedMembersList(ranking, [&](const RankingEntry& e) {
        SectionRows rows{};
        ListedMemberRows(e.MemberNo, rows, offsets);
        DesignPositionResults = e.Results;
        SrcShares = e.Shares;
        TubeShares = e.TubeShares;
        steps.Rows(e.MemberNo, e.EndForces, e.EndMoments, e.DesignShears, offsets, rows);
      });
      steps.ShortTable(UnrankedMembers(i, ranked, frameCount, trussCount));
    }
    if (designed > 0 && i != lastRow) steps.Headings();
  }

  // The summary starts on a clear box: the progress lines of the members
  // would push its last lines below the box's edge.
  DesignProgressClear();
  DesignProgressPrint(FailedPositionsLine(failed));
  KindFailuresKeep(kind, failed, std::move(failedMembers));
  steps.Summary();
  ListingPageEnd(L, ListingLineCount);
  if (*entry.angleLists) {
    DeflectionNgListWrite(entry.angleLists, angleRows, MemberAngleLimit);
    DeflectionAllListWrite(entry.angleLists, angleRows);
  }
}

}  // namespace

void DesignKindRun(int32_t lastRow, DesignKindCode kind) {
  const DesignKind* entry = KindEntryOf(kind);
  if (!entry) return;
  const std::unique_ptr<KindSteps> steps = entry->steps(kind);
  try {
    KindRun(*entry, *steps, lastRow);
  } catch (...) {
    StressFilesClose();
    throw;
  }
}

void MemberDesignsRegister() {
  for (const DesignKind& k : DesignKinds)
    MemberDesignRegister(k.kind, DesignKindRun);
}

}  // namespace zelk::design
