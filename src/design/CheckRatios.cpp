/*
 * Turns the results of the design positions into check ratios, failure counts and listing marks. A
 * ratio that cannot be formed is carried as the marker RatioNotANumber and becomes an Unchecked
 * CheckRatio when read through Bending or Shear. MemberRatioMaxStore reduces the shared
 * DesignPositionResults to the governing bending and shear checks of each load case and raises the
 * member's record to them. The rank functions grade a pair of ratios from 0 to 10, with or without
 * printing to the listing.
 */
#include "design/CheckRatios.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "design/MemberEndForces.h"
#include "design/members/CheckControl.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr int ListingChannel = 1;

// The governing check of some positions, or nothing when none gave one.
using Governing = std::optional<model::CheckRatio>;

// An empty side gives way to the other, so the result is empty only when both are. This keeps "no
// check made" apart from a ratio of 0.
Governing LargerOf(const Governing& a, const Governing& b) {
  if (!a) return b;
  if (!b) return a;
  return model::CheckRatio::Larger(*a, *b);
}

// The stored check is never lowered, so repeated calls for one member accumulate. An empty value
// leaves the field untouched.
void RaiseTo(model::CheckRatio& field, const Governing& value) {
  if (value) field = model::CheckRatio::Larger(field, *value);
}

// The governing bending and shear checks of one case.
struct GoverningPair {
  Governing m, q;
};

// Max is raised by the governing check over all cases, so it covers each case stored in the same
// call.
void RatiosStore(model::MemberCheckRatios& r,
                 const std::array<GoverningPair, model::MemberCheckRatios::CaseCount>& cases) {
  Governing maxM, maxQ;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    maxM = LargerOf(maxM, cases[c].m);
    maxQ = LargerOf(maxQ, cases[c].q);
    RaiseTo(r.Cases[c].M, cases[c].m);
    RaiseTo(r.Cases[c].Q, cases[c].q);
  }
  RaiseTo(r.Max.M, maxM);
  RaiseTo(r.Max.Q, maxQ);
}

// The digit rank of a pair without a mark: the integer part of ten times the
// larger ratio.
int32_t DigitRank(double a, double b) { return static_cast<int32_t>(std::floor(10 * std::max(a, b))); }

}  // namespace

// Gives the position fixed figures that mark it as failed. A non-zero flag makes Bending report it
// as unchecked; the shear ratio stays as it was.
void PositionFailureMark(DesignPositionResult& out, int32_t flag, const std::string& note) {
  out.ResultValue6 = 9.999;
  out.ResultCount1 = out.ResultCount2 = 99;
  out.ResultFlag = flag;
  out.ResultNote = note;
  out.BendingCheckRatio = RatioNotANumber;
}

// With a check asked for, the note says that the position cannot be checked for want of the
// quantity, otherwise that it cannot be calculated.
std::string QuantityMissingNote(const char* what, const CheckControl& control) {
  return std::string("  ") + what + (control.checkGiven ? "がないため検定できません" : "がないため算定できません");
}

void PositionNotCheckedMark(DesignPositionResult& out, const std::string& note) {
  out.ResultFlag = 1;
  out.ResultNote = note;
  out.BendingCheckRatio = out.ShearCheckRatio = RatioNotANumber;
}

// The first note marks the position with flag 1. A later one is joined to the text unless already
// contained in it: "  A" and then "  B" give "  A、B".
void PositionNoteAdd(DesignPositionResult& out, const std::string& note) {
  if (out.ResultFlag == 0 || out.ResultNote.empty() || out.ResultNote.find(vb::Trim(note)) != std::string::npos) {
    if (out.ResultFlag == 0 || out.ResultNote.empty()) PositionNotCheckedMark(out, note);
    return;
  }
  const std::string kept = out.ResultNote;
  // Saved because PositionNotCheckedMark sets the flag to 1, which would lose a different flag
  // given earlier.
  const int32_t flag = out.ResultFlag;
  PositionNotCheckedMark(out, kept + "、" + vb::Trim(note));
  out.ResultFlag = flag;
}

// Any non-zero flag makes bending unchecked, whatever its ratio. Shear below goes by its own ratio
// alone, so it can still count at a flagged position.
model::CheckRatio DesignPositionResult::Bending() const {
  return ResultFlag != 0 ? model::CheckRatio::Unchecked() : PositionCheckRatio(RatioValue(BendingCheckRatio));
}

model::CheckRatio DesignPositionResult::Shear() const { return PositionCheckRatio(RatioValue(ShearCheckRatio)); }

// Counts pairs of position and combination, not slots: two failed slots of one pair count once.
// Five positions and seven combinations give 35 at most.
int32_t FailedPositionsCount(int32_t sectionRow, const std::array<int32_t, 6>& positionRows) {
  int32_t count = 0;
  for (std::size_t p = 1; p <= 5; ++p) {
    if (positionRows[p] != sectionRow) continue;
    for (std::size_t c = 1; c <= 7; ++c) {
      bool failed = false;
      for (const auto& slot : DesignPositionResults) {
        const DesignPositionResult& r = slot[c][p];
        failed = failed || r.Bending().NotChecked() || r.Shear().NotChecked();
      }
      if (failed) ++count;
    }
  }
  return count;
}

std::vector<KindFailures>& DesignRunFailures() {
  static std::vector<KindFailures> failures;
  return failures;
}

void KindFailuresKeep(DesignKindCode kind, int32_t positions, std::vector<int32_t> members) {
  DesignRunFailures().push_back(KindFailures{kind, positions, std::move(members)});
}

// Has an effect only after KindFailuresKeep has added the kind, and then sets the counts in every
// entry of that kind.
void KindNgCountsKeep(DesignKindCode kind, int32_t bendingNg, int32_t shearNg) {
  for (KindFailures& k : DesignRunFailures()) {
    if (k.kind != kind) continue;
    k.bendingNg = bendingNg;
    k.shearNg = shearNg;
  }
}

std::string FailedPositionsLine(int32_t count) {
  return "  算定できなかった位置の数 = " + std::to_string(count);
}

// Infinity and NaN both become the marker. PositionCheckRatio compares with ==, which a NaN never
// satisfies, so ratios must pass through here first.
double RatioValue(double ratio) { return std::isfinite(ratio) ? ratio : RatioNotANumber; }

model::CheckRatio PositionCheckRatio(double ratio) {
  return ratio == RatioNotANumber ? model::CheckRatio::Unchecked() : model::CheckRatio::Of(ratio);
}

// 0 / 0 counts as a ratio of 0, since nothing is demanded; 5 / 0 gives the marker and sets
// undefined. The undefined pointer may be null.
double CheckRatioOf(double numerator, double divisor, bool* undefined) {
  if (undefined) *undefined = false;
  if (divisor == 0) {
    if (numerator == 0) return 0;
    if (undefined) *undefined = true;
    return RatioNotANumber;
  }
  // A capacity below 0 (bars or legs counted below none) is no capacity: its
  // ratio would come out below every pass.
  if (divisor < 0) {
    if (undefined) *undefined = true;
    return RatioNotANumber;
  }
  const double ratio = numerator / divisor;
  // Catches a quotient that overflows, such as 1e300 / 1e-300, and operands that were not finite
  // themselves.
  if (!std::isfinite(ratio)) {
    if (undefined) *undefined = true;
    return RatioNotANumber;
  }
  return ratio;
}

void MemberRatioMaxStore(int32_t entry, int32_t row, int32_t sectionRow, const std::array<int32_t, 6>& positionRows,
                         bool failedOnly) {
  // The governing bending and shear checks over the slots and the positions
  // of this section, for the given combinations; both start as nothing, so
  // that only a check a position made (or could not make) is ever stored,
  // and a check not made governs every ratio.
  const auto pair = [&](std::initializer_list<int> combinations) {
    GoverningPair out;
    for (int c : combinations) {
      for (int p = 1; p <= 5; ++p) {
        if (positionRows[static_cast<std::size_t>(p)] != sectionRow) continue;
        for (int slot = 0; slot <= 2; ++slot) {
          const DesignPositionResult& r = DesignPositionResults[slot][c][p];
          // With failedOnly, only flagged positions contribute; if there are none, the pair stays
          // empty and the member's record is not changed.
          if (failedOnly && r.ResultFlag == 0) continue;
          out.m = LargerOf(out.m, r.Bending());
          out.q = LargerOf(out.q, r.Shear());
        }
      }
    }
    return out;
  };
  // In the order of the record's cases: long-term, short-term X, short-term Y.
  const std::array<GoverningPair, model::MemberCheckRatios::CaseCount> cases = {
      pair({CombinationL}), pair({CombinationXPlus, CombinationXMinus}), pair({CombinationYPlus, CombinationYMinus})};

  // Entries up to the frame member count belong to the frame table, later ones to the truss table.
  // A row outside 1 to the table's last index stores nothing.
  if (entry <= model::ModelHeader.FrameMemberCount) {
    if (row >= 1 && static_cast<std::size_t>(row) < model::FrameMemberTable.size()) {
      RatiosStore(model::FrameMemberTable[static_cast<std::size_t>(row)].CheckRatios, cases);
    }
  } else if (row >= 1 && static_cast<std::size_t>(row) < model::TrussTable.size()) {
    RatiosStore(model::TrussTable[static_cast<std::size_t>(row)].CheckRatios, cases);
  }
}

// Ends the listing row with a mark and raises rank. Ratios 0.85 and 0.4 print "  #8" and rank at
// least 8; 0.65 and 0.4 print only the line end and rank at least 6.
void RatioRankPrint(int32_t /*member*/, double bending, double shear, int32_t& rank) {
  const double a = RatioValue(bending);
  const double b = RatioValue(shear);
  if (a > 1 || b > 1) {
    vb::PrintLine(ListingChannel, "  NG");
    rank = 10;
    // The progress picture is optional: both the callback and the picture it returns may be
    // absent.
    if (DesignProgressPicture) {
      if (forms::PictureBox* picture = DesignProgressPicture()) picture->Print("NG");
    }
    return;
  }
  int32_t mark = 0;
  if (a >= 0.9 || b >= 0.9) {
    mark = 9;
  } else if (a >= 0.8 || b >= 0.8) {
    mark = 8;
  } else if (a >= 0.7 || b >= 0.7) {
    mark = 7;
  }
  if (mark != 0) {
    vb::PrintLine(ListingChannel, "  #" + std::to_string(mark));
    rank = std::max(rank, mark);
    return;
  }
  vb::PrintLine(ListingChannel);
  rank = std::max(rank, DigitRank(a, b));
}

void NotCheckedRowEnd() { vb::PrintLine(ListingChannel); }

// Ranks as RatioRankPrint does but prints nothing, and reaches 10 only from 1.000001, so a ratio
// of exactly 1 or a rounding error above it ranks 9.
void RatioRankUpdate(int32_t /*member*/, double bending, double shear, int32_t& rank) {
  const double a = RatioValue(bending);
  const double b = RatioValue(shear);
  int32_t mark;
  if (a >= 1.000001 || b >= 1.000001) {
    mark = 10;
  } else if (a >= 0.9 || b >= 0.9) {
    mark = 9;
  } else if (a >= 0.8 || b >= 0.8) {
    mark = 8;
  } else if (a >= 0.7 || b >= 0.7) {
    mark = 7;
  } else {
    mark = DigitRank(a, b);
  }
  if (mark > rank) rank = mark;
}

}  // namespace zelk::design
