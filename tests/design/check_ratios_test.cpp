// Check-ratio maxima of the member records and the rank marks of the listing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <string>

#include "design/CheckRatios.h"
#include "design/MemberEndForces.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

using Ratios = model::MemberCheckRatios;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

class CheckRatiosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::ModelHeader.FrameMemberCount = 3;
    model::ModelHeader.TrussCount = 2;
    DesignPositionResults = {};
  }
  void TearDown() override { model::ModelHeader.FrameMemberCount = model::ModelHeader.TrussCount = 0; }

  static void Ratio(int slot, int c, int p, double bending, double shear) {
    DesignPositionResults[slot][c][p].BendingCheckRatio = bending;
    DesignPositionResults[slot][c][p].ShearCheckRatio = shear;
  }
};

const std::array<int32_t, 6> AllRow7 = {0, 7, 7, 7, 7, 7};

TEST_F(CheckRatiosTest, LongTermMaximaOverPositionsAndSlots) {
  Ratio(1, CombinationL, 1, 0.45, 0.62);
  Ratio(2, CombinationL, 5, 0.71, 0.30);
  Ratio(0, CombinationL, 3, -2.0, -1.0);  // negative ratios never count
  MemberRatioMaxStore(2, 2, 7, AllRow7);
  const model::FrameMemberRecord& m = model::FrameMemberTable[2];
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::Long].M.Written(), 0.71f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::Long].Q.Written(), 0.62f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.M.Written(), 0.71f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.Q.Written(), 0.62f);
  EXPECT_EQ(m.CheckRatios.Cases[Ratios::ShortX].M.Written(), 0);
  EXPECT_EQ(m.CheckRatios.Cases[Ratios::ShortY].Q.Written(), 0);
}

TEST_F(CheckRatiosTest, HorizontalPartsDoNotCountAndShortTermPairsDo) {
  Ratio(1, CombinationX, 1, 5.0, 5.0);  // horizontal part alone (layout 2)
  Ratio(1, CombinationY, 1, 5.0, 5.0);
  Ratio(1, CombinationXPlus, 1, 0.3, 0.1);
  Ratio(1, CombinationXMinus, 5, 0.2, 0.4);
  Ratio(1, CombinationYPlus, 2, 0.5, 0.05);
  Ratio(1, CombinationYMinus, 4, 0.1, 0.6);
  MemberRatioMaxStore(1, 1, 7, AllRow7);
  const model::FrameMemberRecord& m = model::FrameMemberTable[1];
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::ShortX].M.Written(), 0.3f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::ShortX].Q.Written(), 0.4f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::ShortY].M.Written(), 0.5f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::ShortY].Q.Written(), 0.6f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.M.Written(), 0.5f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.Q.Written(), 0.6f);
}

TEST_F(CheckRatiosTest, PositionsOfOtherSectionsDoNotTakePartAndValuesOnlyRise) {
  Ratio(1, CombinationL, 1, 0.9, 0.9);
  Ratio(1, CombinationL, 3, 0.4, 0.2);
  const std::array<int32_t, 6> rows = {0, 8, 7, 7, 7, 7};  // I end designed with row 8
  model::FrameMemberTable[3].CheckRatios.Cases[Ratios::Long].Q = model::CheckRatio::Of(0.5);  // an earlier kind's
  MemberRatioMaxStore(3, 3, 7, rows);
  EXPECT_FLOAT_EQ(model::FrameMemberTable[3].CheckRatios.Cases[Ratios::Long].M.Written(), 0.4f);
  EXPECT_FLOAT_EQ(model::FrameMemberTable[3].CheckRatios.Cases[Ratios::Long].Q.Written(), 0.5f);
}

TEST_F(CheckRatiosTest, EntriesAfterTheFrameMembersAreTrusses) {
  Ratio(1, CombinationL, 1, 0.33, 0.0);
  MemberRatioMaxStore(4, 2, 7, AllRow7);  // entry 4 > 3 frame members: truss row 2
  EXPECT_FLOAT_EQ(model::TrussTable[2].CheckRatios.Cases[Ratios::Long].M.Written(), 0.33f);
  EXPECT_EQ(model::FrameMemberTable[2].CheckRatios.Cases[Ratios::Long].M.Written(), 0);
}

TEST_F(CheckRatiosTest, NotANumberIsStoredAsFailing) {
  Ratio(1, CombinationL, 1, NaN, Inf);
  Ratio(1, CombinationXPlus, 1, 0.2, NaN);
  MemberRatioMaxStore(1, 1, 7, AllRow7);
  const model::FrameMemberRecord& m = model::FrameMemberTable[1];
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::Long].M.Written(), 99.99f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::Long].Q.Written(), 99.99f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::ShortX].Q.Written(), 99.99f);
  EXPECT_FLOAT_EQ(m.CheckRatios.Max.M.Written(), 99.99f);
}

// A position whose check was not made governs the member's record whatever
// ratio another position gave, however large: the record says not checked,
// and the file and the plot say so, never the other position's number.
TEST_F(CheckRatiosTest, ACheckNotMadeGovernsTheRecord) {
  DesignPositionResults[1][CombinationL][1].ResultFlag = 1;
  DesignPositionResults[1][CombinationL][1].ResultNote = "  引張側の主筋がないため検定できません";
  Ratio(1, CombinationL, 1, RatioNotANumber, RatioNotANumber);
  Ratio(1, CombinationL, 5, 150.0, 0.4);  // a check made, far beyond its allowable
  MemberRatioMaxStore(1, 1, 7, AllRow7);
  const model::FrameMemberRecord& m = model::FrameMemberTable[1];
  const model::CheckRatioPair& longTerm = m.CheckRatios.Cases[Ratios::Long];
  for (const model::CheckRatio& r : {longTerm.M, longTerm.Q, m.CheckRatios.Max.M, m.CheckRatios.Max.Q}) {
    EXPECT_TRUE(r.NotChecked()) << r.Written();
    EXPECT_EQ(r.Written(), RatioNotANumber);
  }
}

// Every way a position comes to be not checked, read by each reader of a
// position's checks: the position's own states, the count of positions that
// could not be checked, and the member record's maxima. A note that stands
// for the values makes the bending check not made whatever number the failed
// step left behind (a truss checked as a beam leaves 0).
TEST_F(CheckRatiosTest, EveryWayOfNotCheckingReadsAsNotCheckedEverywhere) {
  using State = model::CheckRatio::State;
  struct Case {
    const char* what;
    int32_t flag;
    double bending, shear;
    State bendingState, shearState;
  };
  const Case cases[] = {
      {"note, ratios left at 0", 1, 0.0, 0.0, State::NotChecked, State::Formed},
      {"note, both marked not checked", 1, RatioNotANumber, RatioNotANumber, State::NotChecked, State::NotChecked},
      {"failed bending design, shear checked", 5, RatioNotANumber, 0.4, State::NotChecked, State::Formed},
      {"bending no number", 0, NaN, 0.3, State::NotChecked, State::Formed},
      {"shear no number", 0, 0.3, Inf, State::Formed, State::NotChecked},
      {"bending written as not checked", 0, RatioNotANumber, 0.2, State::NotChecked, State::Formed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignPositionResults = {};
    model::FrameMemberTable[1] = model::FrameMemberRecord{};
    DesignPositionResult& r = DesignPositionResults[1][CombinationL][1];
    r.ResultFlag = c.flag;
    r.ResultNote = c.flag != 0 ? "  note" : "";
    Ratio(1, CombinationL, 1, c.bending, c.shear);
    Ratio(1, CombinationL, 5, 1.5, 0.9);  // a check made elsewhere, failing

    EXPECT_EQ(r.Bending().state(), c.bendingState);
    EXPECT_EQ(r.Shear().state(), c.shearState);
    EXPECT_EQ(FailedPositionsCount(7, AllRow7), 1);

    MemberRatioMaxStore(1, 1, 7, AllRow7);
    const model::FrameMemberRecord& m = model::FrameMemberTable[1];
    EXPECT_EQ(m.CheckRatios.Cases[Ratios::Long].M.state(), c.bendingState);
    EXPECT_EQ(m.CheckRatios.Max.M.state(), c.bendingState);
    if (c.shearState == State::NotChecked) {
      EXPECT_TRUE(m.CheckRatios.Cases[Ratios::Long].Q.NotChecked());
    } else {
      EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::Long].Q.Ratio(), 0.9f);
    }

    // Design mode folds the positions with a note alone, as not checked.
    model::FrameMemberTable[1] = model::FrameMemberRecord{};
    MemberRatioMaxStore(1, 1, 7, AllRow7, true);
    EXPECT_EQ(model::FrameMemberTable[1].CheckRatios.Cases[Ratios::Long].M.NotChecked(), c.flag != 0);
  }
}

TEST(CheckRatioOf, ZeroDivisor) {
  bool undefined = true;
  EXPECT_EQ(CheckRatioOf(0, 0, &undefined), 0);
  EXPECT_FALSE(undefined);
  EXPECT_EQ(CheckRatioOf(3, 0, &undefined), 99.99);
  EXPECT_TRUE(undefined);
  EXPECT_EQ(CheckRatioOf(-3, 0, &undefined), 99.99);
  EXPECT_DOUBLE_EQ(CheckRatioOf(3, 4, &undefined), 0.75);
  EXPECT_FALSE(undefined);
  EXPECT_EQ(CheckRatioOf(1e308, 1e-308, &undefined), 99.99);  // overflow
}

// A capacity below 0 (from bars or legs counted below none) forms no ratio:
// divided through, it would give a ratio below every pass.
TEST(CheckRatioOf, NegativeDivisorIsNoCapacity) {
  for (const double numerator : {0.0, 3.0, -3.0}) {
    SCOPED_TRACE(numerator);
    bool undefined = false;
    EXPECT_EQ(CheckRatioOf(numerator, -4, &undefined), RatioNotANumber);
    EXPECT_TRUE(undefined);
  }
}

// The maxima start as nothing: combinations no position gave a ratio for
// leave the member's record as it was (the -1 of a check nobody asked for
// stays), never lowered or raised to a 0 that would read as a pass.
TEST_F(CheckRatiosTest, CombinationsWithoutRatiosLeaveTheRecordAsItWas) {
  model::FrameMemberRecord& m = model::FrameMemberTable[1];
  constexpr model::CheckRatio unasked = model::CheckRatio::Unasked();
  m.CheckRatios.Cases[Ratios::ShortX] = m.CheckRatios.Cases[Ratios::ShortY] = {unasked, unasked};
  Ratio(1, CombinationL, 1, 0.4, 0.2);
  MemberRatioMaxStore(1, 1, 7, AllRow7, true);  // design mode: failed positions alone, none here
  EXPECT_FLOAT_EQ(m.CheckRatios.Cases[Ratios::Long].M.Written(), 0.0f);
  for (const Ratios::Case c : {Ratios::ShortX, Ratios::ShortY}) {
    EXPECT_FALSE(m.CheckRatios.Cases[c].M.Asked());
    EXPECT_FALSE(m.CheckRatios.Cases[c].Q.Asked());
  }
}

// Rank marks, written to a listing file on number 1.
class RankMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/rank_marks_" + std::to_string(::getpid()) + ".lst";
    vb::Open(path_, vb::OpenMode::Output, 1);
  }
  void TearDown() override {
    vb::Discard(1);
    std::filesystem::remove(path_);
    DesignProgressPicture = nullptr;
  }
  std::string Listing() {
    vb::Close(1);
    return text::Cp932ToUtf8(*text::ReadFileBytes(path_));
  }
  std::string path_;
};

TEST_F(RankMarkTest, PrintedMarksAndRanks) {
  struct Case {
    double a, b;
    int32_t rankIn;
    const char* line;
    int32_t rank;
  };
  const Case cases[] = {
      {1.0, 0.5, 0, "  #9", 9},      // 1.0 is not above 1
      {1.0000005, 0, 0, "  NG", 10},
      {0.2, 1.2, 3, "  NG", 10},
      {0.85, 0.1, 0, "  #8", 8},
      {0.1, 0.7, 8, "  #7", 8},      // the rank never falls
      {0.35, 0.68, 0, "", 6},
      {0.35, 0.68, 7, "", 7},
      {0.0, 0.0, 0, "", 0},
      {NaN, 0.1, 0, "  NG", 10},     // not a number counts as failing
      {0.1, Inf, 0, "  NG", 10},
  };
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b);
    int32_t rank = c.rankIn;
    RatioRankPrint(5, c.a, c.b, rank);
    EXPECT_EQ(rank, c.rank);
    expected += std::string(c.line) + "\r\n";
  }
  EXPECT_EQ(Listing(), expected);
}

TEST_F(RankMarkTest, NgIsShownOnTheProgressPicture) {
  forms::Form form("frmMAna");
  forms::PictureBox picture(form, "pct1");
  DesignProgressPicture = [&picture] { return &picture; };
  int32_t rank = 0;
  RatioRankPrint(1, 0.5, 0.5, rank);
  EXPECT_TRUE(picture.Surface().Items().empty());
  RatioRankPrint(1, 1.5, 0.5, rank);
  ASSERT_EQ(picture.Surface().Items().size(), 1u);
  EXPECT_EQ(picture.Surface().Items()[0].text, "NG");
}

TEST(RatioRankUpdate, MarksWithoutPrinting) {
  struct Case {
    double a, b;
    int32_t rankIn, rank;
  };
  const Case cases[] = {
      {1.0000005, 0, 0, 9}, {1.000001, 0, 0, 10}, {0, 1.5, 0, 10}, {0.95, 0, 0, 9},
      {0.8, 0, 0, 8},       {0.7, 0, 9, 9},       {0.35, 0.68, 0, 6}, {0.05, 0.01, 2, 2},
      {NaN, 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << ", " << c.b << " from " << c.rankIn);
    int32_t rank = c.rankIn;
    RatioRankUpdate(0, c.a, c.b, rank);
    EXPECT_EQ(rank, c.rank);
  }
}

}  // namespace
}  // namespace zelk::design
