/*
 * Writes the closing parts of an RC or SRC beam or column listing: the short pt and pw table, the
 * counts of members above a ratio of 1, the bar-count distribution and the page fill. The figures
 * come from shared tables filled while members are designed, namely the maxima in FrameMemberTable
 * and BarCountDistribution, so these functions belong after that work. Lines go to channel 1 and
 * advance the caller's lineCount; the counts and the distribution are repeated on the progress
 * display, which is not counted.
 */
#include "design/members/RcKindSummary.h"

#include <algorithm>
#include <string>

#include <string>

#include "design/members/RcBeam.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcMaxima.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/TextUtil.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListingChannel = 1;

void Line(std::string_view text = {}) { vb::PrintLine(ListingChannel, text); }

}  // namespace

// memberRows holds rows of FrameMemberTable, not member numbers; a row outside the table makes
// at() throw.
void RcShortListWrite(const std::vector<int32_t>& memberRows, int32_t pageLength, int32_t& lineCount) {
  std::vector<std::string> cells;
  for (int32_t row : memberRows) {
    const model::FrameMemberRecord& m = model::FrameMemberTable.at(static_cast<std::size_t>(row));
    cells.push_back(ListingShortNumberCell(m.MemberNo) + " " + model::FittedFormatRight(m.MemberPtMax, "0.000") +
                    " " + model::FittedFormatRight(m.MemberPwMax, "0.000"));
  }
  ListingShortTableWrite(std::string("     No") + " pt(%)" + " pw(%)", cells, pageLength, lineCount);
}

std::string RcBendingNgLine(int32_t count) { return "軸力＋曲げの検定値が１を超えている部材数 = " + vb::PrintItem(count); }
std::string RcShearNgLine(int32_t count) { return "剪断力の検定値が１を超えている部材数 = " + vb::PrintItem(count); }

void RcNgCountsWrite(int32_t bendingNg, int32_t shearNg, int32_t& lineCount, bool shownInDesignMode) {
  // Outside check mode nothing is written, on the listing or on the progress display, unless the
  // caller asks for it.
  if (DesignControl.DesignMethod != 1 && !shownInDesignMode) return;
  const std::string bending = RcBendingNgLine(bendingNg);
  const std::string shear = RcShearNgLine(shearNg);
  if (bendingNg > 0) {
    Line(bending);
    ++lineCount;
  }
  if (shearNg > 0) {
    Line(shear);
    ++lineCount;
  }
  DesignProgressPrint(bending);
  DesignProgressPrint(shear);
  DesignProgressPrint("");
}

void RcBarDistributionWrite(DesignKindCode memberKind, int32_t& lineCount) {
  const bool column = memberKind == KindRcColumn || memberKind == KindSrcColumn;
  // BarCountDistribution grows only when a member is counted, so a section beyond its end reads as
  // a row of zeros instead of past the vector.
  const auto countsOf = [](int32_t i) {
    return static_cast<std::size_t>(i) < BarCountDistribution.size() ? BarCountDistribution[static_cast<std::size_t>(i)]
                                                                      : BarCountRow{};
  };
  std::vector<int32_t> rows;
  for (int32_t i = 1; i <= DesignControl.DesignSectionCount && i < static_cast<int32_t>(WorkDesignSections.size());
       ++i)
    if (WorkDesignSections[static_cast<std::size_t>(i)].MemberKind == memberKind) rows.push_back(i);
  // The counts follow each other without a blank: a type with 1000 members
  // or more of one count widens every cell of the table by what its count
  // needs, the heading moved alike, so that no two counts run together.
  int32_t most = 0;
  for (int32_t i : rows)
    for (const auto& side : countsOf(i))
      for (int32_t n : side) most = std::max(most, n);
  // The width is one more than the digits of the largest count, and at least 4. A largest count of
  // 999 keeps 4; 1000 needs 5, which gives the pattern ####0 and one extra blank in wider.
  const std::size_t cell = std::max<std::size_t>(4, std::to_string(most).size() + 1);
  const std::string pattern = std::string(cell - 1, '#') + "0", wider(cell - 4, ' ');
  std::vector<std::string> block;
  block.push_back(column ? "  断面タイプ別片側主筋本数分布" : "  断面タイプ別主筋本数分布");
  block.push_back("");
  std::string heading = column ? "  断面 j＼n " + wider + "0" : "  断面  " + wider + "n=0";
  for (int m = 1; m <= 15; ++m) heading += model::FormatRight(m, pattern);
  // The last column, E, is bucket 16, which collects 16 bars and more; with 0 to 15 that makes the
  // 17 cells each row prints.
  block.push_back(heading + wider + "   E");
  for (int32_t i : rows) {
    const DesignSectionRecord& r = WorkDesignSections[static_cast<std::size_t>(i)];
    const BarCountRow counts = countsOf(i);
    for (std::size_t side = 0; side < 2; ++side) {
      std::string symbol = r.Symbol;
      std::string line = model::FixedWidthTextMake(symbol, 6);
      line += column ? (side == 0 ? " X " : " Y ") : (side == 0 ? "U" : "B");
      for (std::size_t n = 0; n <= 16; ++n) line += model::FormatRight(counts[side][n], pattern);
      block.push_back(line);
    }
  }
  for (int i = 0; i < 3; ++i) Line();
  for (const std::string& line : block) Line(line);
  // Two sections give a block of 3 heading lines and 4 rows, so lineCount rises by 10 with the
  // three blank lines.
  lineCount += 3 + static_cast<int32_t>(block.size());
  for (const std::string& line : block) DesignProgressPrint(line);
}

// Listings may have run over several pages, so whole pages are taken off first: 140 lines at 66 a
// page leave 8, and the fill starts from there. A pageLength of 0 skips the loop, which would
// otherwise never end.
void ListingPageEnd(int32_t pageLength, int32_t& lineCount) {
  while (pageLength > 0 && lineCount >= pageLength) lineCount -= pageLength;
  ListingPageFill(pageLength, lineCount);
}

}  // namespace zelk::design
