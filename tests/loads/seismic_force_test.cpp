// Storey seismic coefficients by the Ai distribution, checked against values
// worked by hand from the standard's formulas, and the run's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loads/seismic/SeismicForce.h"
#include "loads/seismic/SeismicListing.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::loads {
namespace {

// A grid row as text, the way it would be typed, so that a test can pass blanks, full-width digits
// or letters as easily as plain numbers.
struct Level {
  std::string group, weight, height;
};

class SeismicForceTest : public ::testing::Test {
 protected:
  // Both the edit model and the data file path are globals, so they are set afresh for each test;
  // folder_ is a member and therefore already exists here.
  void SetUp() override {
    testsupport::EditModelStart(1);
    model::DataFilePath = folder_.File("bldg.dat");
  }
  void TearDown() override { model::DataFilePath.clear(); }

  // Grid rows top level first; the model's group count follows the rows.
  SeismicEntries Entries(const std::vector<Level>& levels, const std::string& h, const std::string& alpha,
                         const std::string& soil, const std::string& z = "1.0", const std::string& co = "0.2") {
    // Row 0 of the grid stays empty, so grid row numbers start at 1 and level i lands in row i +
    // 1. Column 0 holds the group, 1 the weight and 11 the height; the columns between are left
    // blank for the run to fill.
    SeismicEntries e;
    e.HeightText = h;
    e.AlphaText = alpha;
    e.SoilText = soil;
    e.ZoneText = z;
    e.BaseShearText = co;
    e.Grid.resize(levels.size() + 1);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      e.Grid[i + 1][0] = levels[i].group;
      e.Grid[i + 1][1] = levels[i].weight;
      e.Grid[i + 1][11] = levels[i].height;
    }
    // This count is global, not part of the returned entries. The latest call wins, so each set
    // must be run before the next is built, and a test that wants a different count must set it
    // after this call.
    model::ModelHeader.SeismicGroupCount = static_cast<int32_t>(levels.size());
    return e;
  }

  static double Cell(const SeismicEntries& e, int row, int column) {
    return vb::Val(e.Grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
  }

  testsupport::TestFolder folder_{"seismic_force"};
  testing::ScriptedHooks hooks_;
};

TEST(SeismicFormulas, NaturalPeriodAndRtBySoil) {
  // With α at 0 or above, T = h (0.02 + 0.01 α): 30 x 0.02 = 0.6 and 30 x 0.03 = 0.9. A negative α
  // is the period itself with its sign turned, and the height 99 plays no part.
  EXPECT_DOUBLE_EQ(NaturalPeriod(30, 0), 0.6);
  EXPECT_DOUBLE_EQ(NaturalPeriod(30, 1), 0.9);
  EXPECT_DOUBLE_EQ(NaturalPeriod(99, -0.45), 0.45);
  // The expected Rt has three branches: 1 below Tc, 1 - 0.2 (T/Tc - 1)^2 from Tc to 2 Tc, and 1.6
  // Tc / T beyond. The last two meet at 2 Tc, where both give 0.8, so that case holds whichever
  // branch takes it.
  struct Case {
    int soil;
    double T, tc, rt;
  } cases[] = {
      {2, 0.6, 0.6, 1.0},     // T = Tc
      {2, 0.9, 0.6, 0.95},    // 1 - 0.2 (1.5 - 1)^2
      {2, 1.2, 0.6, 0.8},     // 2 Tc: 1.6 x 0.6 / 1.2
      {2, 2.4, 0.6, 0.4},     // 1.6 x 0.6 / 2.4
      {1, 1.0, 0.4, 0.64},    // 1.6 x 0.4 / 1.0
      {3, 1.0, 0.8, 0.9875},  // 1 - 0.2 (1.25 - 1)^2
      {3, 0.5, 0.8, 1.0},     // below Tc
      {4, 3.0, 0.0, 1.0},     // Rt fixed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("soil " + std::to_string(c.soil) + " T " + std::to_string(c.T));
    // No case expects an Rt of -1, so a call that failed to set it could not pass.
    double tc = 0, rt = -1;
    VibrationCharacteristicCalc(c.T, c.soil, tc, rt);
    EXPECT_DOUBLE_EQ(tc, c.tc);
    EXPECT_NEAR(rt, c.rt, 1e-12);
  }
}

TEST(SeismicFormulas, BelowGroundTexts) {
  // The number counts, not how it is typed.
  for (const char* t : {"0", " 0.0 ", "0.00", "0.000", "0.0000", "-0", "0.", "+0", "-0.000", "０", "-3.0", "-25"}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(BelowGround(t));
  }
  // Blank and unreadable texts must not be taken for a zero, which would put the level below
  // ground. Zero itself counts as below ground, while 0.001 is already above.
  for (const char* t : {"", "   ", "0.001", "3.5", "abc"}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(BelowGround(t));
  }
}

// Three storeys, top first, weights 100, 200, 300; T = 0.3 (h 15, α 0),
// Z 1, soil 2 (T < Tc so Rt 1), Co 0.2. f = 2T/(1+3T) = 0.6/1.9.
// αi = 1/6, 1/2, 1; Ai = 1 + (√6 - 1/6) f = 1.7209, 1 + (√2 - 1/2) f = 1.2887, 1.
TEST_F(SeismicForceTest, ThreeStoreysOfTheWorkedExample) {
  auto e = Entries({{"3", "100", "4.0"}, {"2", "200", "4.0"}, {"1", "300", "4.0"}}, "15", "0", "2");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  const double ai[] = {1.7209, 1.2887, 1.0};
  // Qi = Z Rt Ai Co ΣWi, with the weights summed from the top down: 1.7209 x 0.2 x 100 = 34.418,
  // 1.2887 x 0.2 x 300 = 77.322, 1 x 0.2 x 600 = 120.
  const double qi[] = {34.418, 77.322, 120.0};
  // Ki is the level's own share of the shear over its own weight: (77.322 - 34.418) / 200 =
  // 0.21452 for the middle level, (120 - 77.322) / 300 = 0.14226 for the lowest.
  const double ki[] = {0.34418, 0.21452, 0.14226};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    const auto& w = SeismicWorkTable[r];
    EXPECT_NEAR(w.Ai, ai[r - 1], 5e-5);
    EXPECT_NEAR(w.Qi, qi[r - 1], 5e-4);
    EXPECT_NEAR(w.Ki, ki[r - 1], 5e-6);
  }
  // Pi is the difference between neighbouring shears, 77.322 - 34.418.
  EXPECT_NEAR(SeismicWorkTable[2].Pi, 42.904, 5e-4);
  EXPECT_EQ(e.LabelT, " 0.300");
  EXPECT_EQ(e.LabelTc, " 0.600");
  EXPECT_EQ(e.LabelRt, " 1.000");
  // The grid shows the results in the dialog's patterns.
  EXPECT_EQ(e.Grid[1][1], "      100.000");
  // Grid texts are rounded while the work table keeps full precision: Qi 34.418 shows as 34.4 in
  // column 6, Ai 1.7209 as 1.721 in column 4. Even the typed weight in column 1 is rewritten in
  // its pattern.
  EXPECT_EQ(e.Grid[1][4], " 1.721");
  EXPECT_EQ(e.Grid[1][6], "    34.4");
  EXPECT_EQ(e.Grid[1][8], " 0.34418");
  EXPECT_EQ(e.Grid[3][3], " 1.000");
}

// An independent building worked by hand: α = -1 gives T = 1.0 s; soil 3,
// Tc = 0.8, T < 2Tc so Rt = 1 - 0.2 (1/0.8 - 1)^2 = 0.9875; Z 1.0, Co 0.2;
// weights top first 2400, 3100, 3300 (ΣW 2400, 5500, 8800), f = 2/4 = 0.5.
//   α1 = 0.27273: A1 = 1 + (1.91485 - 0.27273) 0.5 = 1.82106, C1 = 0.35966,
//                 Q1 = 0.35966 x 2400 = 863.2, k1 = 863.2 / 2400 = 0.35966
//   α2 = 0.625:   A2 = 1 + (1.26491 - 0.625) 0.5 = 1.31996, C2 = 0.26069,
//                 Q2 = 1433.8, k2 = (1433.8 - 863.2) / 3100 = 0.18407
//   α3 = 1:       A3 = 1, C3 = 0.1975, Q3 = 1738.0, k3 = 304.2 / 3300 = 0.09218
TEST_F(SeismicForceTest, IndependentHandWorkedBuilding) {
  // The height 11 has no effect beside a negative α; with α 0 it would give T = 0.22 instead of
  // 1.0.
  auto e = Entries({{"3", "2400", "3.5"}, {"2", "3100", "3.5"}, {"1", "3300", "4.0"}}, "11", "-1.0", "3");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  // 0.9875 to three decimals, the half rounded up.
  EXPECT_EQ(e.LabelRt, " 0.988");
  const double ai[] = {1.821, 1.320, 1.000};
  const double qi[] = {863.2, 1433.8, 1738.0};
  const double ki[] = {0.35966, 0.18407, 0.09218};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_NEAR(SeismicWorkTable[r].Ai, ai[r - 1], 5e-4);
    EXPECT_NEAR(SeismicWorkTable[r].Qi, qi[r - 1], 0.05);
    EXPECT_NEAR(SeismicWorkTable[r].Ki, ki[r - 1], 5e-6);
    // Column 8 must carry the same Ki as the work table, to its five decimals.
    EXPECT_NEAR(Cell(e, r, 8), ki[r - 1], 5e-6);
  }
  // ZWAi of the top level: Z ΣWi Ai = 2400 x 1.821063 = 4370.55.
  EXPECT_NEAR(SeismicWorkTable[1].ZWAi, 4370.55, 0.01);
  EXPECT_NEAR(Cell(e, 1, 10), 3277.9, 0.051);
}

TEST_F(SeismicForceTest, BelowGroundLevelsGetTheirOwnCoefficient) {
  struct Case {
    const char* height;
    // The expected values follow 0.1 (1 - d/40) with the depth d capped at 20: depth 10 gives
    // 0.075, depths 20 and 25 both give 0.05, and every spelling of zero gives 0.1.
    double k;
  } cases[] = {{"-10", 0.075}, {"-25", 0.05}, {"0", 0.1}, {"0.0000", 0.1}, {"-0", 0.1}, {"0.", 0.1}, {"-20", 0.05}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    auto e = Entries({{"2", "100", "4.0"}, {"1", "500", c.height}}, "4", "0", "2");
    ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
    // M counts the levels that take part in the distribution, here one of two. Were the 500 below
    // ground counted in, the upper level would have α = 100/600 and, with T = 0.08, an Ai of about
    // 1.295 instead of 1.
    EXPECT_EQ(SeismicRun.M, 1);
    EXPECT_NEAR(SeismicWorkTable[2].Ki, c.k, 1e-12);
    EXPECT_NEAR(SeismicWorkTable[2].Pi, c.k * 500, 1e-9);
    EXPECT_NEAR(Cell(e, 2, 8), c.k, 1e-12);
    EXPECT_EQ(e.Grid[2][4], "");  // no Ai of its own
    // The one level above ground carries the whole distribution: α 1, Ai 1.
    EXPECT_NEAR(SeismicWorkTable[1].Ai, 1.0, 1e-12);
  }
}

// A weightless level stands anywhere in the grid; the weighed levels above
// ground form the distribution in grid order all the same.
TEST_F(SeismicForceTest, ZeroWeightLevelLeavesTheOthersAsWithoutIt) {
  auto plain = Entries({{"3", "100", "4.0"}, {"2", "200", "4.0"}, {"1", "300", "4.0"}}, "15", "0", "2");
  ASSERT_EQ(SeismicForceRun(plain), SeismicRunResult::Done);
  // A copy is needed because the work table is global and the runs in the loop below overwrite it.
  const std::vector<SeismicWorkRecord> expected(SeismicWorkTable.begin() + 1, SeismicWorkTable.begin() + 4);

  for (int at : {1, 2, 4}) {
    SCOPED_TRACE("weightless level at grid row " + std::to_string(at));
    std::vector<Level> levels = {{"3", "100", "4.0"}, {"2", "200", "4.0"}, {"1", "300", "4.0"}};
    // The height 3.0 is above ground, so it is the zero weight alone that keeps this level out.
    // Position 4 inserts at the end, below the lowest storey.
    levels.insert(levels.begin() + (at - 1), Level{"9", "0", "3.0"});
    auto e = Entries(levels, "15", "0", "2");
    // A stale result in the weightless row is cleared, not carried over.
    e.Grid[static_cast<std::size_t>(at)][8] = " 0.55555";
    ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
    EXPECT_EQ(SeismicRun.M, 3);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_NEAR(SeismicWorkTable[r].Ai, expected[r - 1].Ai, 1e-12);
      EXPECT_NEAR(SeismicWorkTable[r].Ki, expected[r - 1].Ki, 1e-12);
    }
    // Wherever it stood in the grid, the weightless level goes behind the weighed ones in the work
    // table. A work table index is therefore not always a grid row: with the level at grid row 1,
    // work entry 1 belongs to grid row 2.
    EXPECT_EQ(SeismicWorkTable[4].GroupNo, 9);
    EXPECT_EQ(e.Grid[static_cast<std::size_t>(at)][8], "");
    EXPECT_EQ(e.Grid[static_cast<std::size_t>(at)][1], "        0.000");
  }
}

TEST_F(SeismicForceTest, NoPeriodGivesAiOneEverywhere) {
  // Height 0 and α 0 give T = 0, so f = 2T/(1+3T) is 0 and the α term drops out of Ai, though the
  // upper level's α is 100/400. Rt is 1 because T lies below Tc.
  auto e = Entries({{"2", "100", "4.0"}, {"1", "300", "4.0"}}, "0", "0", "1");
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  EXPECT_DOUBLE_EQ(SeismicWorkTable[1].Ai, 1.0);
  EXPECT_DOUBLE_EQ(SeismicWorkTable[2].Ai, 1.0);
  EXPECT_EQ(e.LabelRt, " 1.000");
}

TEST_F(SeismicForceTest, OnlyTheModelsGroupRowsAreRead) {
  auto e = Entries({{"2", "100", "4.0"}, {"1", "300", "4.0"}}, "15", "0", "2");
  // The row is added after Entries has set the group count, which stays at 2. If the row were
  // read, the sum would be 1399 instead of 400; its result cells must stay blank too.
  e.Grid.push_back({});
  e.Grid.back()[1] = "999";
  ASSERT_EQ(SeismicForceRun(e), SeismicRunResult::Done);
  EXPECT_DOUBLE_EQ(SeismicWorkTable[2].SumWi, 400);
  EXPECT_EQ(e.Grid[3][2], "");
}

// Without a group, or with every group weighing 0, there is nothing to
// distribute: the run says so and computes nothing.
TEST_F(SeismicForceTest, NoGroupsOrNoWeightIsRefusedWithAMessage) {
  auto none = Entries({}, "15", "0", "2");
  // The expected message is queued before the run and checked off straight after it, so the two
  // refusals here cannot be mistaken for one another. A missing group has its own result,
  // NoGroups, while weightless groups give Refused.
  hooks_.ExpectMsgBox("震度グループがありません。節点に震度グループ番号を与え、節点重量算定を先に行って下さい。", platform::vbOK);
  EXPECT_EQ(SeismicForceRun(none), SeismicRunResult::NoGroups);
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(none.LabelT, "");
  auto weightless = Entries({{"2", "0", "4.0"}, {"1", "0.000", "4.0"}}, "15", "0", "2");
  hooks_.ExpectMsgBox("震度グループの重量がすべて 0 です。節点重量算定を先に行って下さい。", platform::vbOK);
  EXPECT_EQ(SeismicForceRun(weightless), SeismicRunResult::Refused);
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(weightless.LabelT, "");
}

TEST_F(SeismicForceTest, RefusedEntriesComputeNothing) {
  // Each case spoils one thing in an otherwise acceptable set and names the message it must bring.
  // Messages count rows and columns from 1, so the weight in grid column 1 is reported as column 2
  // and the height in column 11 as column 12.
  struct Case {
    const char* name;
    std::string h, alpha, soil;
    int rows;  // grid rows kept
    std::string weight2;
    int groups;
    const char* message;
    // These come last with defaults so that most cases can leave them out. The initializers go by
    // position, so a case that sets height1 has to spell out z and co as well.
    std::string z = "1.0", co = "0.2", height1 = "4.0";
  } cases[] = {
      {"soil 0", "15", "0", "0", 2, "300", 2, "地盤種別には1から4の数を入力して下さい。"},
      {"no soil", "15", "0", "x", 2, "300", 2, "地盤種別には1から4の数を入力して下さい。"},
      {"soil 5", "15", "0", "5", 2, "300", 2, "地盤種別には1から4の数を入力して下さい。"},
      {"soil 2.6", "15", "0", "2.6", 2, "300", 2, "地盤種別には1から4の数を入力して下さい。"},
      {"soil -1", "15", "0", "-1", 2, "300", 2, "地盤種別には1から4の数を入力して下さい。"},
      {"negative T", "-15", "0", "2", 2, "300", 2, "固有周期が負になります。建物高さを確認して下さい。"},
      {"negative weight", "15", "0", "2", 2, "-300", 2, "重量が負の震度グループがあります。"},
      {"short grid", "15", "0", "2", 1, "300", 2, "表の行数が震度グループの数より少ないため、計算できません。"},
      {"over 200 groups", "15", "0", "2", 2, "300", 201, "震度グループが200を超えるため、計算できません。"},
      {"height in letters", "l5", "0", "2", 2, "300", 2, "建物高さの「l5」は数値ではありません。"},
      {"zone factor with a letter l for a one", "15", "0", "2", 2, "300", 2, "地域係数の「l.0」は数値ではありません。", "l.0"},
      {"soil with a unit", "15", "0", "2種", 2, "300", 2, "地盤種別には1から4の数を入力して下さい。"},
      {"shear coefficient", "15", "0", "2", 2, "300", 2, "標準剪断力係数の「O.2」は数値ではありません。", "1.0", "O.2"},
      {"alpha", "15", "a", "2", 2, "300", 2, "α値の「a」は数値ではありません。"},
      {"weight", "15", "0", "2", 2, "3OO", 2, "表の 2 行目 2 列目の「3OO」は数値ではありません。"},
      {"storey height", "15", "0", "2", 2, "300", 2, "表の 1 行目 12 列目の「4m」は数値ではありません。", "1.0", "0.2", "4m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Entries({{"2", "100", c.height1}, {"1", c.weight2, "4.0"}}, c.h, c.alpha, c.soil, c.z, c.co);
    // One more than the rows kept, for the unused row 0.
    e.Grid.resize(static_cast<std::size_t>(c.rows + 1));
    // Set after Entries, which would put it back to 2. With 201 groups the grid is also too short,
    // so the message expected there shows that the limit of 200 is tested before the row count.
    model::ModelHeader.SeismicGroupCount = c.groups;
    SeismicWorkTable[1].Ki = 7;  // an earlier run's result stays
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    EXPECT_EQ(SeismicForceRun(e), SeismicRunResult::Refused);
    hooks_.VerifyAllConsumed();
    // Labels, grid and work table must all be untouched, so a refusal has to come before the first
    // result is written.
    EXPECT_EQ(e.LabelT, "");
    EXPECT_EQ(e.Grid[1][4], "");
    EXPECT_EQ(SeismicWorkTable[1].Ki, 7);
  }
}

TEST_F(SeismicForceTest, FullWidthDigitsAreReadAsTyped) {
  auto half = Entries({{"2", "100", "4.0"}, {"1", "300", "-3"}}, "8", "0", "2", "1.0", "0.2");
  ASSERT_EQ(SeismicForceRun(half), SeismicRunResult::Done);
  // Digits, decimal point and minus sign are all full-width here, and the values match those of
  // the first set. Each set keeps its own grid, so both results can be compared although the runs
  // share one work table.
  auto full = Entries({{"2", "１００", "４．０"}, {"1", "３００", "－３"}}, "８", "０", "２", "１．０", "０．２");
  ASSERT_EQ(SeismicForceRun(full), SeismicRunResult::Done);
  EXPECT_EQ(full.LabelT, half.LabelT);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 10; ++c) {
      SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
      EXPECT_EQ(full.Grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)],
                half.Grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    }
  // Equal cells alone would also pass if both were blank. By the depth rule this one should be
  // near 0.1 (1 - 3/40) = 0.0925, so a nonzero value shows that the full-width minus was
  // understood.
  EXPECT_NE(Cell(full, 2, 8), 0);  // the level below ground has its own coefficient
}

}  // namespace
}  // namespace zelk::loads
