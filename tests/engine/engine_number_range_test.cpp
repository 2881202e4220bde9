// Numbers beyond the range of a Double, and results that are not finite
// numbers: never analysed as clamped values, never written as results.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_deck.h"
#include "model/LoadTables.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

// A cantilever along X (node 1 fixed) with a nodal load at its tip in case 2
// only; case 1 carries a small load, so only case 2 can go wrong.
std::string Cantilever(const std::string& tipLoad) {
  return "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n"
         "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n"
         "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
         "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
         "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
         "LOAD-DEFINITION\n 1,0,0,0,\"small\",0\nF-NODE\n    2,0,0,-1,0,0,0\n"
         "LOAD-DEFINITION\n 2,0,0,0,\"huge\",0\nF-NODE\n    2,0,0," +
         tipLoad +
         ",0,0,0\n"
         "CALCULATION-CASE\n 1,\"C1\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
         " 2,\"C2\",0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
}

std::string ReadText(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? text::Cp932ToUtf8(*bytes) : std::string();
}

TEST(EngineNumberRange, ALoadInRangeWhoseResultsAreNotFiniteRefusesTheRunNamingTheCase) {
  DeckFolder folder("huge");
  const std::string path = folder.File("frame.dat");
  DeckWrite(path, Cantilever("1E308"));
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("frame.PLT"), "old"));
  std::vector<std::string> messages;
  EXPECT_EQ(SolveDataFile(path, messages), SolveRefused);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "解析ケース 2 の結果が数値の範囲を超えました（荷重、剛性、座標の値を確認して下さい）。");
  // No result file: the older one is gone, none of this run is written.
  EXPECT_FALSE(platform::FileExists(folder.File("frame.PLT")));
  EXPECT_FALSE(platform::FileExists(folder.File("frame.STF")));
  const std::string prn = ReadText(folder.File("frame.PRN"));
  const auto errorAt = prn.find("*** 解析エラー");
  ASSERT_NE(errorAt, std::string::npos);
  EXPECT_NE(prn.find("解析ケース 2 の結果が数値の範囲を超えました", errorAt), std::string::npos);
  for (const char* word : {"nan", "NAN", "inf", "INF"}) EXPECT_EQ(prn.find(word), std::string::npos) << word;
}

TEST(EngineNumberRange, ASectionWithANegativeStiffnessRefusesTheRunNamingTheLineAndTheField) {
  // Two members in a row: the second's negative moments of inertia would
  // soften the first and print a displacement plainly wrong.
  DeckFolder folder("negative");
  const std::string path = folder.File("frame.dat");
  std::string deck = Cantilever("-1");
  deck.replace(deck.find("    2,4,0,0,"), 0, "    3,8,0,0,,    0,0,0,,0,\n");
  deck.replace(deck.find("MEMBER\n") + 7, 0, "    2,    2,    3,0,0,0,0,0,0,S2,    0,0,0,,,0,0,,,,,,,,,,,,,\n");
  deck.replace(deck.find("MEMBER\n"), 0, "S2, 1,1,0,1,2,-3,-4,,,,,,,,,0,0,,,,,\"n\"\n");
  DeckWrite(path, deck);
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("frame.PLT"), "old"));
  std::vector<std::string> messages;
  EXPECT_EQ(SolveDataFile(path, messages), SolveRefused);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0].find("SECTIONの"), 0u) << messages[0];
  EXPECT_NE(messages[0].find("Ｐ３の「-3」は範囲外です。Ｐ３には０以上の数値を入力して下さい。"), std::string::npos)
      << messages[0];
  EXPECT_FALSE(platform::FileExists(folder.File("frame.PLT")));
  EXPECT_FALSE(platform::FileExists(folder.File("frame.STF")));
}

TEST(EngineNumberRange, AResidualThatIsNotANumberIsNotInEquilibriumAndIsNeverPrintedAsZero) {
  // Analysed in process, the refused case's results are still at hand: the
  // tip moment of 4E308 overflows, and load and reaction moments cancel to NaN.
  DeckFolder folder("nan");
  const std::string path = folder.File("frame.dat");
  DeckWrite(path, Cantilever("1E308"));
  std::vector<std::string> messages;
  ASSERT_TRUE(EngineDataFileRead(path, messages));
  AnalysisModel am;
  ASSERT_TRUE(AnalysisModelBuild(am, messages));
  StaticResults results;
  EXPECT_FALSE(StaticAnalysisRun(am, results, messages));
  ASSERT_EQ(results.cases.size(), 2u);
  const CaseResult& huge = results.cases[1];
  bool anyNan = false;
  for (double v : huge.residual) anyNan = anyNan || std::isnan(v);
  ASSERT_TRUE(anyNan);
  EXPECT_FALSE(huge.equilibriumOk);
  EXPECT_TRUE(results.cases[0].equilibriumOk);
  // Were they ever printed, they would show as a column of "*" and NG.
  PrintRun run;
  run.model = &am;
  run.results = &results;
  std::string error;
  ASSERT_TRUE(PrintFileWrite(folder.File("nan.PRN"), run, error)) << error;
  const std::string prn = ReadText(folder.File("nan.PRN"));
  for (const char* word : {"nan", "NAN", "inf", "INF"}) EXPECT_EQ(prn.find(word), std::string::npos) << word;
  EXPECT_NE(prn.find(" ***********"), std::string::npos);
  const auto row = prn.find("\n           2", prn.find("*** 解析パラメータ"));
  ASSERT_NE(row, std::string::npos);
  const std::string line = prn.substr(row + 1, prn.find('\r', row + 1) - row - 1);
  EXPECT_EQ(line.substr(line.size() - 2), "NG") << line;
}

TEST(EngineNumberRange, AModelTextBeyondTheRangeOfADoubleIsNotAnalysedAsTheLargestDouble) {
  // The reader refuses such texts at their line; the analysis model, built
  // from the tables, refuses them on its own as well.
  DeckFolder folder("overflow");
  const std::string path = folder.File("frame.dat");
  DeckWrite(path, Cantilever("-5"));
  std::vector<std::string> messages;
  ASSERT_TRUE(EngineDataFileRead(path, messages));
  for (const char* text : {"-1E999", "1E309"}) {
    SCOPED_TRACE(text);
    for (model::NodeLoadRecord& rec : model::NodeLoadTable)
      if (rec.LoadDef == 2) rec.LoadValueText[3] = text;
    AnalysisModel am;
    std::vector<std::string> errors;
    EXPECT_FALSE(AnalysisModelBuild(am, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], std::string("データに数値の範囲を超える値 ") + text + " があります。");
  }
  // And a model without them builds again.
  for (model::NodeLoadRecord& rec : model::NodeLoadTable)
    if (rec.LoadDef == 2) rec.LoadValueText[3] = "-5";
  AnalysisModel am;
  std::vector<std::string> errors;
  EXPECT_TRUE(AnalysisModelBuild(am, errors)) << (errors.empty() ? "" : errors[0]);
}

}  // namespace
}  // namespace zelk::engine::test
