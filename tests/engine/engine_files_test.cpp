// The analysis run: refusals with their messages, the result file (PLT) read
// back value for value, and the stiffness file's digest.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "engine/PlotFile.h"
#include "engine/SolveRun.h"
#include "engine/StiffnessFile.h"
#include "engine_deck.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"

namespace zelk::engine::test {
namespace {

const std::string kFrame =
    "NODE\n"
    "    1,0,0,0,,    0,0,0,,0,\n"
    "    2,4,0,0,,    0,0,0,,0,\n"
    "    3,0,0,3,,    0,0,0,,0,\n"
    "    4,4,0,3,,    0,0,0,,0,\n"
    "BOUNDARY\n"
    "    1,1,1,1,1,1,1,,,,,,\n"
    "    2,1,1,2,1,1,1,,,5000,,,\n"
    "MATERIAL\n"
    " 1,1000,400,1.0E-5,0.25,2,\"m\"\n"
    "SECTION\n"
    "C1, 1,1,0,1,2,3,4,,,1.2,1.2,,,,,0,0,,,,,\"c\"\n"
    "G1, 1,2,0,2,2,5,6,,,,,,,,,0,0,,,,,\"g\"\n"
    "T1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
    "MEMBER\n"
    "    1,    1,    3,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
    "    2,    2,    4,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
    "    3,    3,    4,0,0,0,0,0,0,G1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
    "TRUSS\n"
    "    1,    1,    4,T1,0,0,0,,,\n"
    "STRESS-POINT\n"
    "    3,0,3,,,,,,,\n"
    "LOAD-DEFINITION\n"
    " 1,0,0,1,\"dead\",0\n"
    "F-MEMBER\n"
    "    3,0,0,9,1.0,,1.5,1,,,,,,,\n"
    "LOAD-DEFINITION\n"
    " 2,0,0,0,\"wind\",0\n"
    "F-NODE\n"
    "    3,2,0,0,0,0,0\n"
    "CALCULATION-CASE\n"
    " 1,\"D\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
    " 2,\"D+W\",0, 1,1.0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";

TEST(EngineFiles, RunWritesStiffnessAndResultFilesThatReadBackExactly) {
  DeckFolder folder("run");
  const std::string path = folder.File("frame.dat");
  DeckWrite(path, kFrame);
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  ASSERT_TRUE(platform::FileExists(folder.File("frame.PLT")));
  ASSERT_TRUE(platform::FileExists(folder.File("frame.STF")));

  // The same analysis in process gives the values the file must hold.
  const Solved s = SolveDeck(kFrame);
  ASSERT_TRUE(s.solved);
  EXPECT_TRUE(InEquilibrium(s));
  const PlotData expected = PlotDataMake(s.model, s.results, "");
  PlotData read;
  std::string error;
  ASSERT_TRUE(PlotFileRead(folder.File("frame.PLT"), read, error)) << error;
  EXPECT_EQ(read.unitSystem, 2);
  EXPECT_EQ(read.nodeNumbers, expected.nodeNumbers);
  EXPECT_EQ(read.memberNodes, expected.memberNodes);
  EXPECT_EQ(read.memberLengths, expected.memberLengths);
  EXPECT_EQ(read.trussNumbers, expected.trussNumbers);
  EXPECT_EQ(read.supportFlags, (std::vector<int32_t>{1, 2, 0, 0}));
  EXPECT_EQ(read.version, PlotFileVersion);
  EXPECT_EQ(read.dataFile, platform::FileStampRead(path));
  ASSERT_EQ(read.cases.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const CaseResult& a = read.cases[c];
    const CaseResult& b = expected.cases[c];
    EXPECT_EQ(a.number, b.number);
    EXPECT_EQ(a.status, CaseConverged);
    EXPECT_EQ(a.solves, 1);
    EXPECT_EQ(a.displacement, b.displacement);
    EXPECT_EQ(a.reaction, b.reaction);
    EXPECT_EQ(a.springForce, b.springForce);
    EXPECT_EQ(a.memberEnd, b.memberEnd);
    EXPECT_EQ(a.memberMiddle, b.memberMiddle);
    EXPECT_EQ(a.recordCount, (std::vector<int32_t>{0, 0, 3}));
    ASSERT_EQ(a.records.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
      EXPECT_EQ(a.records[r].member, 3);
      EXPECT_EQ(a.records[r].position, b.records[r].position);
      EXPECT_EQ(a.records[r].values, b.records[r].values);
    }
    EXPECT_EQ(a.trussN, b.trussN);
    EXPECT_NE(a.trussN[0], 0.0);
  }
  // The wind case pushes the frame along +X.
  EXPECT_GT(read.cases[1].displacement[2][0] - read.cases[0].displacement[2][0], 1e-3);
}

TEST(EngineFiles, ResultFileReaderRefusesForeignDamagedOrOtherVersions) {
  DeckFolder folder("plt");
  const std::string path = folder.File("frame.dat");
  DeckWrite(path, kFrame);
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveWritten);
  const std::string good = *text::ReadFileBytes(folder.File("frame.PLT"));
  struct Damage {
    const char* name;
    std::string bytes;
  };
  std::string version = good;
  version[8] = 3;
  std::string magic = good;
  magic[0] = 'X';
  const Damage cases[] = {{"other version", version},
                          {"other magic", magic},
                          {"cut short", good.substr(0, good.size() - 3)},
                          {"trailing bytes", good + "x"},
                          {"empty", ""}};
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("bad.PLT"), d.bytes));
    PlotData data;
    std::string error;
    EXPECT_FALSE(PlotFileRead(folder.File("bad.PLT"), data, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(EngineFiles, StiffnessDigestRepeatsAndFollowsOneSection) {
  DeckFolder folder("stf");
  auto digest = [&](const std::string& body) {
    const std::string path = folder.File("frame.dat");
    DeckWrite(path, body);
    std::vector<std::string> messages;
    EXPECT_EQ(SolveDataFile(path, messages), SolveWritten);
    const std::string text = text::Cp932ToUtf8(*text::ReadFileBytes(folder.File("frame.STF")));
    const auto lines = text::SplitLines(text);
    EXPECT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "ZELK3D-STF 1");
    EXPECT_EQ(lines[1], "frame.dat");
    return lines.size() > 7 ? lines[3] + "|" + lines[2] + "|" + lines[4] + "|" + lines[5] : std::string();
  };
  const std::string first = digest(kFrame);
  EXPECT_EQ(digest(kFrame), first);
  std::string changed = kFrame;
  changed.replace(changed.find("G1, 1,2,0,2,2,5,6"), 17, "G1, 1,2,0,2,2,5,7");
  const std::string other = digest(changed);
  EXPECT_NE(other.substr(0, 16), first.substr(0, 16));
  // Node 1 is fixed (all R); node 2 has its spring in Z, so Z is an equation.
  EXPECT_NE(first.find("|1 R R R R R R|"), std::string::npos) << first;
  EXPECT_NE(first.find("|2 R R 1 R R R"), std::string::npos) << first;
}

// Definition 2's loads, and a floor load on the frame's plane.
const std::string kWindLoads = "F-NODE\n    3,2,0,0,0,0,0\n";
const std::string kFloorLoad = "PLANE-LOAD\n    1,0,0,1,W,BW,    1,    2,    4,    3\n";

struct Refusal {
  const char* name;
  std::string from, to;
  const char* message;
};

// The print file beside a refused run's data: the run's own, with its
// reasons and no results, never an earlier run's.
void RefusedPrintFileExpect(const std::string& prn, const std::string& first) {
  const std::optional<std::string> bytes = text::ReadFileBytes(prn);
  ASSERT_TRUE(bytes.has_value()) << prn;
  const std::string text = text::Cp932ToUtf8(*bytes);
  EXPECT_NE(text.find("*** 解析エラー"), std::string::npos) << text;
  EXPECT_NE(text.find("  " + first), std::string::npos) << first << "\n" << text;
  EXPECT_EQ(text.find("old results"), std::string::npos);
  EXPECT_EQ(text.find("*** 節点変位"), std::string::npos);
}

// The small frame with `from` replaced by `to`, run over the results of an
// earlier run: the run is refused, removes them and writes its own print
// file; its first message.
std::string RefusedRunFirstMessage(const std::string& from, const std::string& to) {
  DeckFolder folder("refused");
  const std::string path = folder.File("frame.dat");
  std::string body = kFrame;
  const auto at = body.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return {};
  body.replace(at, from.size(), to);
  DeckWrite(path, body);
  EXPECT_TRUE(platform::WriteFileAtomic(folder.File("frame.PLT"), "old"));
  EXPECT_TRUE(platform::WriteFileAtomic(folder.File("frame.STF"), "old"));
  EXPECT_TRUE(platform::WriteFileAtomic(folder.File("frame.PRN"), "old results\r\n*** 節点変位\r\n"));
  std::vector<std::string> messages;
  EXPECT_EQ(SolveDataFile(path, messages), SolveRefused);
  EXPECT_FALSE(platform::FileExists(folder.File("frame.PLT")));
  EXPECT_FALSE(platform::FileExists(folder.File("frame.STF")));
  EXPECT_FALSE(messages.empty());
  if (!messages.empty()) RefusedPrintFileExpect(folder.File("frame.PRN"), messages[0]);
  return messages.empty() ? std::string() : messages[0];
}

TEST(EngineFiles, RefusedModelsNameTheReasonAndRemoveOlderResults) {
  const Refusal cases[] = {
      {"missing node", "    3,    3,    4,0,0,0,0,0,0,G1", "    3,    3,    9,0,0,0,0,0,0,G1",
       "節点 9 が存在しません（部材 3）。"},
      {"missing section", "    3,    3,    4,0,0,0,0,0,0,G1", "    3,    3,    4,0,0,0,0,0,0,G9",
       "断面 G9 が見つかりません（部材 3）。"},
      {"member without a section", "    3,    3,    4,0,0,0,0,0,0,G1", "    3,    3,    4,0,0,0,0,0,0,  ",
       "部材 3 に断面が設定されていません。"},
      {"truss without a section", "    1,    1,    4,T1", "    1,    1,    4,  ", "トラス 1 に断面が設定されていません。"},
      {"missing material", "G1, 1,2,0", "G1, 3,2,0", "材料 3 が見つかりません（断面 G1）。"},
      {"missing rigid-zone row", "    3,    3,    4,0,0,0,0,0,0,G1,    0", "    3,    3,    4,0,0,0,0,0,0,G1,    7",
       "剛域タイプ 7 が見つかりません（部材 3）。"},
      {"missing end-spring row", "    3,    3,    4,0,0,0,0,0,0,G1", "    3,    3,    4,0,0,0,0,5,0,G1",
       "端部バネ 5 が見つかりません（部材 3）。"},
      {"member without length", "    3,    3,    4,0,0,0,0,0,0,G1", "    3,    3,    3,0,0,0,0,0,0,G1",
       "部材 3 の長さが 0 です。"},
      {"member-load direction outside 1 to 9", "    3,0,0,9,1.0,,1.5", "    3,0,0,0,1.0,,1.5",
       "部材荷重の方向 0 は解析できません（荷重定義 1 の部材荷重 1 行目、部材 3）。"},
      {"member load on no member", "    3,0,0,9,1.0,,1.5", "    8,0,0,9,1.0,,1.5",
       "部材荷重の部材 8 が存在しません（荷重定義 1 の部材荷重 1 行目）。"},
      {"member without any stiffness", "G1, 1,2,0,2,2,5,6", "G1, 1,2,0,0,0,0,0",
       "断面 G1 に剛性がありません（部材 3）。"},
      {"mechanism", "    1,1,1,1,1,1,1,,,,,,\n    2,1,1,2,1,1,1", "    1,1,1,1,0,0,0,,,,,,\n    2,1,1,2,0,0,0",
       "不安定構造です（節点 "},
      {"missing load definition", " 2,\"D+W\",0, 1,1.0, 2,1.0", " 2,\"D+W\",0, 1,1.0, 7,1.0",
       "解析ケース 2 の荷重定義 7 が存在しません。"},
      {"floor loads never expanded", kWindLoads, kWindLoads + kFloorLoad,
       "荷重定義 2 の面荷重が部材と節点の荷重に展開されていません。"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = RefusedRunFirstMessage(c.from, c.to);
    EXPECT_EQ(first.substr(0, std::strlen(c.message)), c.message) << first;
  }
}

// Values valid alone but not together: a spring constant below 0 under code
// 2, a box wall thicker than half the box, a tube wall thicker than half the
// tube, a load or a stress point past its member's end. The run names the
// cause (the line and field the reader stops at, or the row the analysis
// refuses), never the mechanism or the stiffness it would have produced.
TEST(EngineFiles, ValuesThatMakeNoStructureAreRefusedNamingTheirCause) {
  struct Cause {
    const char* name;
    std::string from, to;
    const char* start;  // the message's beginning
    const char* words;  // the cause it names
  } cases[] = {
      {"negative spring", "    2,1,1,2,1,1,1,,,5000,,,", "    2,1,1,2,1,1,1,,,-1000,,,", "BOUNDARYの",
       "節点 2 の Z のばね定数の「-1000」は範囲外です。Z のばね定数には０以上の数値を入力して下さい。"},
      {"box wall past half the box", "G1, 1,2,0,2,2,5,6", "G1, 1,2,4,0.4,0.4,0.25,0.02", "SECTIONの",
       "断面 G1 のＢＯＸのＰ３（ウェブ厚 tw）の「0.25」は範囲外です。Ｐ３にはＰ１（幅 B）の半分以下の数値を入力して下さい。"},
      {"tube wall past half the tube", "G1, 1,2,0,2,2,5,6", "G1, 1,2,3,0.3,0.25,,", "SECTIONの",
       "断面 G1 の鋼管のＰ２（板厚 t）の「0.25」は範囲外です。Ｐ２にはＰ１（外径 D）の半分以下の数値を入力して下さい。"},
      {"point load past the member's end", "    3,0,0,9,1.0,,1.5,1,,,,,,,", "    3,0,1,9,1.0,,1.5,1,1,6,,,,,",
       "荷重定義 1 の部材荷重 1 行目（部材 3、長さ 4.0）",
       "のP3の「6」は範囲外です。P3には０以上、部材の長さ 4.0 以下の数値を入力して下さい。"},
      {"stress point past the member's end", "    3,0,3,,,,,,,", "    3,1,5,,,,,,,", "応力計算点 1 行目（部材 3、長さ 4.0）",
       "のP1の「5」は範囲外です。P1には０以上、部材の長さ 4.0 以下の数値を入力して下さい。"},
  };
  for (const Cause& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string first = RefusedRunFirstMessage(c.from, c.to);
    EXPECT_EQ(first.find(c.start), 0u) << first;
    EXPECT_NE(first.find(c.words), std::string::npos) << first;
    EXPECT_EQ(first.find("不安定構造"), std::string::npos) << first;
  }
}

// Floor loads act through the rows expanded from them: a definition that
// holds some of those rows is analysed with them, and one that no case
// takes is not looked at.
TEST(EngineFiles, FloorLoadsAreAnalysedThroughTheirExpandedRows) {
  const struct {
    const char* name;
    std::string to;
  } cases[] = {
      {"expanded into a member load", kWindLoads + kFloorLoad + "F-MEMBER2\n    3,0,0,9,1.0,,2.0,1,,,,,,,\n"},
      {"expanded into a nodal load", kWindLoads + kFloorLoad + "F-NODE2\n    4,0,0,-3.0,0,0,0\n"},
      {"in a definition no case takes",
       kWindLoads + "LOAD-DEFINITION\n 3,0,0,0,\"floor\",0\n" + kFloorLoad},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = kFrame;
    body.replace(body.find(kWindLoads), kWindLoads.size(), c.to);
    const Solved s = SolveDeck(body);
    EXPECT_TRUE(s.solved) << s.FirstMessage();
  }
}

TEST(EngineFiles, MechanismIsNamedByNodeAndDirection) {
  // A beam on two supports that leave it free across itself in Y.
  const std::string beam =
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,0,1,1,1,1,,,,,,\n    2,1,0,1,1,1,1,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const Solved s = SolveDeck(beam);
  ASSERT_TRUE(s.built);
  EXPECT_FALSE(s.solved);
  ASSERT_FALSE(s.messages.empty());
  const std::string m = s.messages[0];
  EXPECT_TRUE(m == "不安定構造です（節点 1 の Y）。" || m == "不安定構造です（節点 2 の Y）。") << m;
}

// The same beam on supports that leave it free to turn about its own axis:
// both its nodes turn together and nothing loads the turn. It is held as a
// node's turn without stiffness is, with a note naming both nodes, and the
// beam is analysed; a torque about its axis refuses the case.
TEST(EngineFiles, AMemberTurningAboutItsAxisWithItsNodesIsHeld) {
  const std::string beam =
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,1,0,0,0,,,,,,\n    2,1,1,1,0,0,0,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-MEMBER\n    1,0,0,9,1.0,,2.0,1,0,0,0,0,0,,\n"
      "LOAD-DEFINITION\n 2,0,0,0,\"T\",0\nF-NODE\n    2,0,0,0,1,0,0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
      " 2,\"T\",0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const Solved s = SolveDeck(beam);
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  ASSERT_FALSE(s.results.notes.empty());
  EXPECT_EQ(s.results.notes[0], "節点 1, 2 がともに動く θX 方向は剛性がないため拘束しました。");
  ASSERT_EQ(s.Case(1).status, CaseConverged);
  // A simply supported beam under 2 a metre: wL²/8 at its middle.
  EXPECT_TRUE(Near4(s.Mid(1, 2, 1), 2.0 * 16 / 8));
  EXPECT_EQ(s.Case(2).status, CaseNotComputed);
  ASSERT_FALSE(s.Case(2).notes.empty());
  EXPECT_EQ(s.Case(2).notes[0], "剛性のない方向に荷重があります（節点 1, 2 がともに動く θX 方向）。");
}

// A column a fraction of a millimetre off plumb takes an inclined member's
// axes (vertical only with both horizontal cosines below 0.0001), so its
// section turns: the analysis says so for each such member while its
// cosines are below 0.01. Columns of 4 m on clamps, their tops off by a
// table of leans; the note names exactly the two between the limits.
TEST(EngineFiles, ANearlyVerticalMemberTakingInclinedAxesIsNamed) {
  const double leans[][2] = {{0, 0}, {0.0002, 0}, {0.00041, 0}, {0, -0.039}, {0.08, 0}};
  std::string nodes = "NODE\n", bounds = "BOUNDARY\n", members = "MEMBER\n";
  for (int c = 0; c < 5; ++c) {
    const std::string base = std::to_string(2 * c + 1), top = std::to_string(2 * c + 2);
    nodes += "    " + base + "," + std::to_string(3 * c) + ",0,0,,    0,0,0,,0,\n";
    nodes += "    " + top + "," + FieldText(3 * c + leans[c][0]) + "," + FieldText(leans[c][1]) + ",4,,    0,0,0,,0,\n";
    bounds += "    " + base + ",1,1,1,1,1,1,,,,,,\n";
    members += "    " + std::to_string(c + 1) + ",    " + base + ",    " + top +
               ",0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n";
  }
  const Solved s = SolveDeck(nodes + bounds + "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n" +
                             "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n" + members +
                             "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,1,0,0,0,0,0\n"
                             "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  std::vector<std::string> named;
  for (const std::string& n : s.model.notes)
    if (n.find("はほぼ鉛直ですが") != std::string::npos) named.push_back(n);
  const std::string tail = "、鉛直とはみなさず傾斜した部材として部材軸を定めました。鉛直にするには両端の X, Y 座標を一致させて下さい。";
  EXPECT_EQ(named, (std::vector<std::string>{"部材 3 はほぼ鉛直ですが（水平方向の方向余弦 0.00010, 0.00000）" + tail,
                                              "部材 4 はほぼ鉛直ですが（水平方向の方向余弦 0.00000, -0.00975）" + tail}));
}

// A model that nothing holds moves as a whole: the refusal says it has no
// support rather than naming the first direction the factorization met. A
// model held only by a distributed spring is held.
TEST(EngineFiles, AModelWithNoSupportAtAllIsToldSo) {
  const std::string deck =
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nS1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\n"
      "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const Solved s = SolveDeck(deck);
  ASSERT_TRUE(s.built);
  EXPECT_FALSE(s.solved);
  ASSERT_FALSE(s.messages.empty());
  EXPECT_EQ(s.messages[0], "不安定構造です（支点がありません）。");
}

TEST(EngineFiles, FilesOfAnotherFormatOrMissingAreFileErrors) {
  DeckFolder folder("format");
  std::vector<std::string> messages;
  EXPECT_EQ(SolveDataFile(folder.File("none.dat"), messages), SolveFileError);
  std::string old = DeckText(kFrame);
  old.replace(old.find("7.50"), 4, "7.00");
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("old.dat"), old));
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("old.PRN"), "old results\r\n*** 節点変位\r\n"));
  messages.clear();
  EXPECT_EQ(SolveDataFile(folder.File("old.dat"), messages), SolveFileError);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "データファイルの形式が 7.50 ではありません。保存してから解析して下さい。");
  EXPECT_FALSE(platform::FileExists(folder.File("old.PLT")));
  RefusedPrintFileExpect(folder.File("old.PRN"), messages[0]);
}

TEST(EngineFiles, ResultFileNamesFollowTheDataFile) {
  EXPECT_EQ(ResultFileName("/a/b/model.dat", "PLT"), "/a/b/model.PLT");
  EXPECT_EQ(ResultFileName("/a.b/model", "STF"), "/a.b/model.STF");
  EXPECT_EQ(ResultFileName("/a/model.data", "PLT"), "/a/model.PLT");
}

TEST(EngineFiles, SettingsFileNamesTheDataFile) {
  DeckFolder folder("ini");
  const std::string path = folder.File("Frame.dat");
  DeckWrite(path, kFrame);
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("zelkwin.ini"),
                                        "[Data File]\r\n3DDataFileName=" + folder.File("frame") + "\r\n"));
  EXPECT_EQ(SolverDataFileFromSettings(folder.File("")), path);
}

TEST(EngineFiles, SettingsFileNamesADataFileOfAnyExtension) {
  // The whole path, extension included, is preferred while it agrees with
  // the path without extension; a whole path of another file is not taken.
  DeckFolder folder("ini_whole");
  for (const char* name : {"frame.dat", "frame.txt", "frame.datBAK"}) DeckWrite(folder.File(name), kFrame);
  const struct {
    std::string keys;
    std::string expected;
  } cases[] = {
      {"3DDataFileName=" + folder.File("frame") + "\r\n3DDataFilePath=" + folder.File("frame.txt"), folder.File("frame.txt")},
      {"3DDataFilePath=" + folder.File("frame.datBAK") + "\r\n3DDataFileName=" + folder.File("frame"),
       folder.File("frame.datBAK")},
      {"3DDataFileName=" + folder.File("frame") + "\r\n3DDataFilePath=" + folder.File("other.txt"), folder.File("frame.dat")},
      {"3DDataFileName=" + folder.File("frame") + "\r\n3DDataFilePath=" + folder.File("frame.old.txt"),
       folder.File("frame.dat")},
      {"3DDataFileName=" + folder.File("frame"), folder.File("frame.dat")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_TRUE(platform::WriteFileAtomic(folder.File("zelkwin.ini"), "[Data File]\r\n" + c.keys + "\r\n"));
    EXPECT_EQ(SolverDataFileFromSettings(folder.File("")), c.expected);
  }
}

TEST(EngineFiles, TheResultFileRecordsTheDataFileItAnalysed) {
  // Two data files of one name and two extensions share the result file's
  // name; the result file knows which of them it belongs to.
  DeckFolder folder("plt_owner");
  DeckWrite(folder.File("frame.dat"), kFrame, "0,0,0,2,9.80665,10");
  DeckWrite(folder.File("frame.txt"), kFrame);
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(folder.File("frame.txt"), messages), SolveWritten);
  EXPECT_TRUE(PlotFileOfDataFile(folder.File("frame.PLT"), folder.File("frame.txt")));
  EXPECT_FALSE(PlotFileOfDataFile(folder.File("frame.PLT"), folder.File("frame.dat")));
  EXPECT_FALSE(PlotFileOfDataFile(folder.File("missing.PLT"), folder.File("frame.txt")));
  // Saved again, the data file is no longer the one analysed.
  DeckWrite(folder.File("frame.txt"), kFrame, "0,0,0,2,9.80665,15");
  EXPECT_FALSE(PlotFileOfDataFile(folder.File("frame.PLT"), folder.File("frame.txt")));
}

}  // namespace
}  // namespace zelk::engine::test
