// The analysis print file: its content on a small frame (a reviewed golden),
// the conventions the result lists rely on (the shared checker, and the
// checker catching each kind of fault), the result units, and the listing of
// a refused model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/OptionFiles.h"
#include "engine/PrintFile.h"
#include "engine/PrintFileHeadings.h"
#include "engine/ResultWorkFiles.h"
#include "engine/UncomputedCases.h"
#include "engine_deck.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "support/PrintFileConventions.h"

namespace zelk::engine::test {
namespace {

const std::string kFixtures = ZELK_FIXTURES_DIR "/engine/";

std::string Bytes(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The print file's lines, decoded.
std::vector<std::string> Lines(const std::string& path) {
  const std::string text = text::Cp932ToUtf8(Bytes(path));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

void LinesWrite(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(text)));
}

// Copies a fixture into the folder and runs the analysis program's work on it.
std::string Solve(const DeckFolder& folder, const std::string& fixture, int expected = SolveWritten) {
  const std::string path = folder.File(fixture);
  EXPECT_TRUE(platform::WriteFileAtomic(path, Bytes(kFixtures + fixture)));
  std::vector<std::string> messages;
  EXPECT_EQ(SolveDataFile(path, messages), expected) << (messages.empty() ? "" : messages[0]);
  return ResultFileName(path, "PRN");
}

std::size_t Find(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
  for (std::size_t i = from; i < lines.size(); ++i)
    if (lines[i] == text) return i;
  ADD_FAILURE() << "no line \"" << text << "\"";
  return lines.size();
}

// Round-off residue (equilibrium residuals, a reaction sum that is zero in
// exact arithmetic) comes out of the factorization's floating-point order,
// which the BLAS kernels chosen for the processor decide; its digits differ
// between machines. Such values are masked to "~0" in the same width.
std::string RoundOffMasked(const std::string& line) {
  static const std::regex tiny(R"(-?\d\.\d{4}E-(1[2-9]|[2-9]\d))");
  std::string out;
  auto at = line.cbegin();
  for (std::sregex_iterator it(line.begin(), line.end(), tiny), end; it != end; ++it) {
    out.append(at, line.cbegin() + it->position());
    out += std::string(static_cast<std::size_t>(it->length()) - 2, ' ') + "~0";
    at = line.cbegin() + it->position() + it->length();
  }
  out.append(at, line.cend());
  return out;
}

// The text of a print file with its date line and round-off residue masked,
// LF line ends.
std::string Masked(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += (i == 15 ? std::string("    yyyy/mm/dd hh:mm:ss") : RoundOffMasked(lines[i])) + "\n";
  return text;
}

// Compares with a golden of the fixtures folder (rewritten when
// ZELK_GOLDEN_UPDATE is set, for review).
void GoldenExpect(const std::string& text, const std::string& name) {
  const std::string golden = kFixtures + name;
  if (std::getenv("ZELK_GOLDEN_UPDATE") != nullptr) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, Bytes(golden));
}

// A copy of the small frame whose member 3 ends at a node that does not exist.
std::string RefusedDeck() {
  std::string deck = Bytes(kFixtures + "small_frame.dat");
  const std::string member = "    3,    3,    4,0,0,0";
  deck.replace(deck.find(member), member.size(), "    3,    3,   99,0,0,0");
  return deck;
}

TEST(PrintFile, SmallFrameMatchesItsReviewedGoldens) {
  DeckFolder folder("prn_golden");
  const std::vector<std::string> lines = Lines(Solve(folder, "small_frame.dat"));
  ASSERT_GE(lines.size(), 16u);
  GoldenExpect(Masked(lines), "small_frame.PRN.txt");
  // By element, from the same run's model and results.
  AnalysisModel am;
  StaticResults results;
  std::vector<std::string> errors;
  ASSERT_TRUE(AnalysisModelBuild(am, errors) && StaticAnalysisRun(am, results, errors));
  PrintRun run{&am, &results, {}, "small_frame.dat", "", PrintOrder::ByElement};
  std::string error;
  ASSERT_TRUE(PrintFileWrite(folder.File("element.PRN"), run, error)) << error;
  GoldenExpect(Masked(Lines(folder.File("element.PRN"))), "small_frame.element.PRN.txt");
  // Refused: the input and the reasons.
  const std::string path = folder.File("refused.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(path, RefusedDeck()));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveRefused);
  GoldenExpect(Masked(Lines(ResultFileName(path, "PRN"))), "small_frame.refused.PRN.txt");
}

TEST(PrintFile, EngineFixturesKeepTheConventionsInBothOrders) {
  for (const char* fixture : {"small_frame.dat", "portal.dat"}) {
    SCOPED_TRACE(fixture);
    DeckFolder folder("prn_orders");
    const std::string prn = Solve(folder, fixture);
    testsupport::PrintFileFacts facts;
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(prn, &facts), "");
    EXPECT_EQ(facts.order, 1);
    EXPECT_GT(facts.resultSections, 0);
    // The same model in by-element order (the reader's tables are still those of the run).
    AnalysisModel am;
    StaticResults results;
    std::vector<std::string> errors;
    ASSERT_TRUE(AnalysisModelBuild(am, errors) && StaticAnalysisRun(am, results, errors));
    PrintRun run{&am, &results, {}, fixture, "", PrintOrder::ByElement};
    std::string error;
    ASSERT_TRUE(PrintFileWrite(folder.File("element.PRN"), run, error)) << error;
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(folder.File("element.PRN"), &facts), "");
    EXPECT_EQ(facts.order, 2);
  }
}

TEST(PrintFile, TheWeightTableTakesTheMaterialRowTheAnalysisTakes) {
  // A second row with the number of the only material, and another unit
  // weight: the analysis takes the first row of a number, and so must the
  // weights of the members, the trusses and the walls.
  DeckFolder folder("prn_material");
  Solve(folder, "small_frame.dat");
  model::MaterialTable[2] = model::MaterialTable[1];
  model::MaterialTable[2].UnitWeightText = "9";
  model::ModelHeader.MaterialCount = 2;
  AnalysisModel am;
  StaticResults results;
  std::vector<std::string> errors;
  ASSERT_TRUE(AnalysisModelBuild(am, errors) && StaticAnalysisRun(am, results, errors));
  PrintRun run{&am, &results, {}, "small_frame.dat", "", PrintOrder::ByCase};
  std::string error;
  ASSERT_TRUE(PrintFileWrite(folder.File("twice.PRN"), run, error)) << error;
  const std::vector<std::string> lines = Lines(folder.File("twice.PRN"));
  const std::size_t at = Find(lines, "*** 全部材の重量、体積、表面積合計");
  ASSERT_LT(at + 8, lines.size());
  EXPECT_EQ(lines[at + 4], "  骨組部材      1.4560E+01      7.2800E+00      9.6000E+00");
  EXPECT_EQ(lines[at + 5], "  トラス        1.0000E+01      5.0000E+00      0.0000E+00");
  EXPECT_EQ(lines[at + 6], "  壁            4.8000E+00      2.4000E+00      2.4000E+01");
}

TEST(PrintFile, ASectionSymbolOfDoubleByteCharactersKeepsResultLinesAscii) {
  DeckFolder folder("prn_symbol");
  std::string deck = text::Cp932ToUtf8(Bytes(kFixtures + "small_frame.dat"));
  for (std::size_t at = deck.find("C1"); at != std::string::npos; at = deck.find("C1", at)) deck.replace(at, 2, "柱１");
  const std::string path = folder.File("symbol.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(deck)));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveWritten);
  const std::string prn = ResultFileName(path, "PRN");
  EXPECT_EQ(testsupport::PrintFileConventionsCheck(prn), "");
  const std::vector<std::string> lines = Lines(prn);
  // The input shows the symbol; the member's result line names its row.
  EXPECT_EQ(lines[Find(lines, "*** 断面性能データ") + 6].substr(0, 8), "  柱１");
  EXPECT_EQ(lines[Find(lines, "*** 骨組部材の部材端力") + 7].substr(0, 16), "     1     1 #1 ");
}

// A cantilever along X, fixed at node 1, pulled and pushed down at its tip
// (N = -1, My = -2 at the fixed end), on sections typed by their properties
// with and without section moduli.
TEST(PrintFile, StressesAreOnlyPrintedWhereTheSectionGivesTheirModulus) {
  struct Case {
    const char* name;
    const char* moduli;  // the Zy and Zz fields of the section
    const char* modulusLine;
    const char* fixedEnd;  // the stress line of member 1 at node 1
  };
  const Case cases[] = {
      {"both moduli", "0.5,0.25", "  S        5.0000E-01  2.5000E-01",
       "     1     1 -1.0000E+00 -4.0000E+00  0.0000E+00  3.0000E+00 -5.0000E+00"},
      // No moment about z: its stress is 0 whatever the modulus.
      {"only Zy", "0.5,", "  S        5.0000E-01           -",
       "     1     1 -1.0000E+00 -4.0000E+00  0.0000E+00  3.0000E+00 -5.0000E+00"},
      // A moment about y with no Zy has no stress to show, nor has either sum.
      {"only Zz", ",0.25", "  S                 -  2.5000E-01",
       "     1     1 -1.0000E+00           -  0.0000E+00           -           -"},
      {"neither", ",", "  S                 -           -",
       "     1     1 -1.0000E+00           -  0.0000E+00           -           -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeckFolder folder("prn_moduli");
    const std::string path = folder.File("cantilever.dat");
    DeckWrite(path, std::string("MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\n") +
                        "S, 1,1,0,1,2,3,4,,,,,,," + c.moduli + ",0,0,,,,,\"s\"\n" +
                        "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,2,0,0,,    0,0,0,,0,\n"
                        "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n"
                        "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
                        "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n    2,1,0,-1,0,0,0\n"
                        "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
    std::vector<std::string> messages;
    ASSERT_EQ(SolveDataFile(path, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
    const std::string prn = ResultFileName(path, "PRN");
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(prn), "");
    const std::vector<std::string> lines = Lines(prn);
    EXPECT_EQ(lines[Find(lines, "** 断面     断面係数") + 3], c.modulusLine);
    EXPECT_EQ(lines[Find(lines, "*** 骨組部材の応力度") + 6], c.fixedEnd);
  }
}

// Every echoed value that fills its field keeps a blank from its neighbour:
// node 10's load of 2.5 typed in twelve characters never reads as a load of
// 102.5 at a node without a number, nor Poisson's ratio beside a unit weight
// of twelve characters as one number. Each value below fills its field; each
// must stand in the print file as a word of its own.
TEST(PrintFile, AValueThatFillsItsFieldNeverRunsIntoItsNeighbour) {
  DeckFolder folder("prn_cells");
  const std::string path = folder.File("cells.dat");
  DeckWrite(path,
            "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4.00000000000000,0,0,25.000000001,    0,0,0,,0,\n"
            "   10,0,4,0,,    0,0,0,,0,\n"
            "BOUNDARY\n    1,1,1,1,1,1,1,0.0000000001,0.0000000002,0.0000000003,0.0000000004,0.0000000005,"
            "0.0000000006\n    2,0,0,2,0,0,0,,,1000.0000001,,,\n"
            "MATERIAL\n 1,20500000.001,7900000.0001,0.0000120001,0.3,77.000000001,\"m\"\n"
            "SECTION\nS1, 1,1,0,0.0100000001,0.0001000001,0.0001000002,0.0001000003,,,1.20001,1.20002,,,,,0,0,,,,,\"s\"\n"
            "RIGID-ZONE\n     1,0.1000000001,0.1000000002,0.1000000003,0.1000000004\n"
            "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    1,0,0.0000000007,0.0000000008,0.0000000009,0,0,,,,,,,,,,,,,\n"
            "    2,    1,   10,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
            "MEM2-SPRING\n    2,1,10.000000001,10.000000002,10.000000003,10.000000004\n"
            "STRESS-POINT\n    1,1,1.00000001,2.00000001,,,,,,\n"
            "DESIGN-LOAD\nDL,3.0000000001,2.5000000001,\"c\"\n"
            "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\n"
            "F-NODE\n   10,2.5000000000,0.0000000011,0.0000000012,0.0000000013,0.0000000014,0.0000000015\n"
            "F-CMQ\n    1,0,-83.33333333,-83.33333334,-83.33333335,-83.33333336,-83.33333337,-83.33333338,"
            "-83.33333339,-83.33333341,-83.33333342,-83.33333343,-83.33333344\n"
            "F-MEMBER\n    1,0,0,9,1.0000000001,,1,10.000000005,,,,,,,\n"
            "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  const std::vector<std::string> lines = Lines(ResultFileName(path, "PRN"));
  std::set<std::string> words;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    for (std::string w; in >> w;) words.insert(w);
  }
  for (const char* value :
       {"4.00000000000000", "25.000000001", "0.0000000001", "0.0000000006", "1000.0000001", "20500000.001",
        "7900000.0001", "0.0000120001", "0.3", "77.000000001", "0.0100000001", "0.0001000001", "0.0001000002",
        "0.0001000003", "1.20001", "1.20002", "0.1000000001", "0.1000000004", "0.0000000007", "0.0000000009",
        "10.000000001", "10.000000004", "1.00000001", "2.00000001", "3.0000000001", "2.5000000001", "2.5000000000",
        "0.0000000015", "-83.33333333", "-83.33333344", "1.0000000001", "10.000000005"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(words.count(value), 1u);
  }
  // The node's number and its load, the CMQ row's member and first terms.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "    10 2.5000000000 0.0000000011 0.0000000012 0.0000000013 0.0000000014 0.0000000015"),
            lines.end());
  const std::size_t cmq = Find(lines, "*** ＣＭＱ荷重データ");
  ASSERT_LT(cmq, lines.size());
  bool found = false;
  for (std::size_t i = cmq; i < lines.size() && !found; ++i) found = lines[i].rfind("     1" + std::string(11, ' ') + "0 -83.33333333", 0) == 0;
  EXPECT_TRUE(found);
}

// The truss axial forces by case stand in cells of 29 characters, where a
// sign and five digits leave no blank after the J node: a force in tension
// and one in compression show the same four digits, each after a blank, and
// the cells stay where the result list finds them (1 and 34).
TEST(PrintFile, TrussForcesShowTheSameDigitsWhateverTheirSign) {
  DeckFolder folder("prn_truss_signs");
  const std::string path = folder.File("vee.dat");
  DeckWrite(path,
            "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n    3,2,0,2,,    0,0,0,,0,\n"
            "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n    3,0,1,0,0,0,0,,,,,,\n"
            "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\nSECTION\nT1, 1,5,0,1,0,0,0,,,,,,,,,0,0,,,,,\"t\"\n"
            "TRUSS\n    1,    1,    3,T1,0,0,0,,,\n    2,    2,    3,T1,0,0,0,,,\n"
            "LOAD-DEFINITION\n 1,0,0,0,\"H\",0\nF-NODE\n    3,1,0,0,0,0,0\n"
            "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n");
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  const std::vector<std::string> lines = Lines(ResultFileName(path, "PRN"));
  const std::size_t at = Find(lines, "*** トラス部材の軸力");
  ASSERT_LT(at + 7, lines.size());
  // ±1/(2 cos 45°): the first brace pulled, the second pushed.
  EXPECT_EQ(lines[at + 7], "     1     1     3 -7.071E-01         2     2     3  7.071E-01");
}

TEST(PrintFile, CheckerFindsEachKindOfFault) {
  DeckFolder folder("prn_mutations");
  const std::string prn = Solve(folder, "small_frame.dat");
  const std::vector<std::string> lines = Lines(prn);
  ASSERT_EQ(testsupport::PrintFileConventionsCheck(prn), "");
  const std::size_t disp = Find(lines, "*** 節点変位");
  const std::size_t truss = Find(lines, "*** トラス部材の軸力");
  // Entries of the first displacement block start after the case line and 5 block lines.
  const std::size_t firstNode = disp + 7;
  ASSERT_EQ(lines[firstNode].substr(0, 8), "     1  ");
  ASSERT_EQ(lines[truss + 7].size(), 62u);
  const struct {
    const char* name;
    std::function<void(std::vector<std::string>&)> mutate;
  } cases[] = {
      {"a heading with one blank less",
       [&](std::vector<std::string>& l) { l[Find(l, "** 断面     断面係数")] = "** 断面    断面係数"; }},
      {"one missing heading-block line", [&](std::vector<std::string>& l) { l.erase(l.begin() + disp + 2); }},
      {"a case number in characters 11-14",
       [&](std::vector<std::string>& l) { l[disp + 1] = "  解析ケース      1   長期"; }},
      {"an item number in characters 2-7",
       [&](std::vector<std::string>& l) { l[firstNode] = "      1 " + l[firstNode].substr(8); }},
      {"one node entry too few", [&](std::vector<std::string>& l) { l.erase(l.begin() + firstNode + 3); }},
      {"a truss cell shifted by one",
       [&](std::vector<std::string>& l) { l[truss + 7] = l[truss + 7].substr(0, 33) + " " + l[truss + 7].substr(33); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> mutated = lines;
    c.mutate(mutated);
    const std::string path = folder.File("mutated.PRN");
    LinesWrite(path, mutated);
    EXPECT_NE(testsupport::PrintFileConventionsCheck(path), "");
  }
}

// Displacement δX of a node in the first displacement block (characters 7-18).
double PrintedDx(const std::vector<std::string>& lines, int node) {
  const std::size_t disp = Find(lines, "*** 節点変位");
  for (std::size_t i = disp + 7; i < lines.size(); ++i)
    if (std::atoi(lines[i].substr(0, 6).c_str()) == node) return std::strtod(lines[i].substr(6, 12).c_str(), nullptr);
  ADD_FAILURE() << "no node " << node;
  return 0;
}

// The first support reaction RZ (characters 31-42) of node 1.
double PrintedRz(const std::vector<std::string>& lines) {
  const std::size_t at = Find(lines, "*** 支点反力") + 7;
  return std::strtod(lines.at(at).substr(30, 12).c_str(), nullptr);
}

TEST(PrintFile, ResultUnitsFollowTheUnitSystemWhileWorkFilesKeepInputUnits) {
  const struct {
    int system;
    double translation, force;
  } systems[] = {{2, 1, 1}, {1, 100, 1}, {11, 1, 9.80665}};
  std::string base = Bytes(kFixtures + "portal.dat");
  for (const auto& sys : systems) {
    SCOPED_TRACE(sys.system);
    DeckFolder folder("prn_units");
    std::string deck = base;
    const std::string control = "0,0,0,2,9.80665,5";
    deck.replace(deck.find(control), control.size(), "0,0,0," + std::to_string(sys.system) + ",9.80665,5");
    // System 1 takes the sections in cm and the moduli in kg/cm²: the frame
    // keeps its stiffness with moduli 10^7 times as large.
    if (sys.system == 1) {
      const std::string material = " 1,1000,400,";
      deck.replace(deck.find(material), material.size(), " 1,1.0E+10,4.0E+9,");
    }
    const std::string path = folder.File("units.dat");
    ASSERT_TRUE(platform::WriteFileAtomic(path, deck));
    std::vector<std::string> messages;
    ASSERT_EQ(SolveDataFile(path, messages), SolveWritten);
    // The engine's own values, in input units.
    AnalysisModel am;
    StaticResults r;
    std::vector<std::string> errors;
    ASSERT_TRUE(AnalysisModelBuild(am, errors) && StaticAnalysisRun(am, r, errors));
    const double dx = r.cases[0].displacement[2][0];
    const double rz = r.cases[0].reaction[0][2];
    const std::vector<std::string> lines = Lines(ResultFileName(path, "PRN"));
    EXPECT_TRUE(Near4(PrintedDx(lines, 3), dx * sys.translation));
    EXPECT_TRUE(Near4(PrintedRz(lines), rz * sys.force));
    std::string error;
    ASSERT_TRUE(ResultWorkFilesWrite(folder.Path(), "units", 2, error)) << error;
    std::istringstream disp(Bytes(folder.File("DISP1.WOK")));
    std::string row;
    for (int k = 0; k < 3; ++k) std::getline(disp, row);
    EXPECT_EQ(std::stod(row.substr(row.find(',') + 1)), dx);
  }
}

TEST(PrintFile, RefusedModelListsItsInputAndTheReasons) {
  DeckFolder folder("prn_refused");
  const std::string path = folder.File("refused.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(path, RefusedDeck()));
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("refused.PLT"), "old"));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(path, messages), SolveRefused);
  const std::string prn = ResultFileName(path, "PRN");
  EXPECT_EQ(testsupport::PrintFileConventionsCheck(prn), "");
  const std::vector<std::string> lines = Lines(prn);
  const std::size_t at = Find(lines, "*** 解析エラー");
  ASSERT_LT(at + 2, lines.size());
  EXPECT_EQ(lines[at + 1], "  " + messages[0]);
  EXPECT_EQ(lines[at + 1], "  節点 99 が存在しません（部材 3）。");
  EXPECT_EQ(lines.back(), std::string(72, '*'));
  // Input echoed, no loads or results, and no older result left beside it.
  EXPECT_LT(Find(lines, "*** 骨組部材データ"), at);
  for (const std::string& l : lines) EXPECT_NE(l, "*** 節点変位");
  EXPECT_FALSE(platform::FileExists(folder.File("refused.PLT")));
}

TEST(PrintFile, AnUnwritablePrintFileEndsTheRunWithoutResults) {
  // The print file is written first; when it cannot be, the run reports a
  // file error and leaves no result file that would pass as this run's.
  DeckFolder folder("prn_unwritable");
  const std::string path = folder.File("frame.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(path, Bytes(kFixtures + "portal.dat")));
  ASSERT_TRUE(platform::WriteFileAtomic(folder.File("frame.PLT"), "old"));
  platform::AtomicFileWriter::FailureHook = [](platform::AtomicFileWriter::Stage s) {
    return s == platform::AtomicFileWriter::Stage::Rename;
  };
  std::vector<std::string> messages;
  const int status = SolveDataFile(path, messages);
  platform::AtomicFileWriter::FailureHook = nullptr;
  EXPECT_EQ(status, SolveFileError);
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("frame.PRN"), std::string::npos) << messages.back();
  EXPECT_FALSE(platform::FileExists(folder.File("frame.PLT")));
  EXPECT_FALSE(platform::FileExists(folder.File("frame.STF")));
  EXPECT_FALSE(platform::FileExists(folder.File("frame.PRN")));
}

TEST(PrintFile, GroupsTyingNodesApartExplainTheirUnbalance) {
  // Two cantilever columns at opposite corners of a plan, their tops tied in
  // X, Y and θZ: a load at the dependent top reaches the representative
  // without its moment, so the case is out of balance, and the notes name
  // the group and the rigid floor as the constraint that keeps equilibrium.
  // Tied as a rigid floor, the same frame balances and has no such note.
  auto deck = [](const std::string& group, const char* top12) {
    return "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,4,0,,    0,0,0,,0,\n"
           "   11,0,0,3,,    0,0,0,,0,\n   12,4,4," + std::string(top12) + ",,    0,0,0,,0,\n"
           "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n    2,1,1,1,1,1,1,,,,,,\n"
           "SAME-MOVE\n" + group +
           "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
           "SECTION\nC3, 1,1,0,1.0E8,2,3,3,,,,,,,,,0,0,,,,,\"c\"\n"
           "MEMBER\n    1,    1,   11,0,0,0,0,0,0,C3,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
           "    2,    2,   12,0,0,0,0,0,0,C3,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
           "LOAD-DEFINITION\n 1,0,0,0,\"L\",0\nF-NODE\n   12,1,0,0,0,0,0\n"
           "CALCULATION-CASE\n 1,\"C\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  };
  // Tops at different heights lose a moment in a vertical plane, which no
  // rigid floor carries: the note says so and names no rigid floor.
  enum Note { None, InPlan, Vertical };
  const struct {
    const char* name;
    std::string group;
    const char* top12;  // height of node 12
    Note note;
  } cases[] = {
      {"tied in X, Y and θZ", "   11,1,1,0,0,0,1,12,,,,,,,,,,,\n", "3", InPlan},
      {"a rigid floor", "  -11, , , , , , ,12,,,,,,,,,,,\n", "3", None},
      {"tied in X, Y and θZ at different heights", "   11,1,1,0,0,0,1,12,,,,,,,,,,,\n", "5", Vertical},
      {"a rigid floor at different heights", "  -11, , , , , , ,12,,,,,,,,,,,\n", "5", Vertical},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeckFolder folder("prn_couple");
    const Solved s = SolveDeck(deck(c.group, c.top12));
    ASSERT_TRUE(s.solved) << s.FirstMessage();
    EXPECT_EQ(s.Case().equilibriumOk, c.note == None);
    PrintRun run{&s.model, &s.results, {}, "couple.dat", "", PrintOrder::ByCase};
    std::string error;
    ASSERT_TRUE(PrintFileWrite(folder.File("couple.PRN"), run, error)) << error;
    const std::vector<std::string> lines = Lines(folder.File("couple.PRN"));
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_EQ(has("  注: 同一変位グループ 1（代表節点 11）は、離れた位置にある節点どうしの並進変位を等しくしています。"),
              c.note == InPlan);
    EXPECT_EQ(has("  注: 同一変位グループ 1（代表節点 11）は、高さの異なる節点どうしの水平変位、"
                  "または水平に離れた節点どうしの鉛直変位を等しくしています。"),
              c.note == Vertical);
    bool rigidFloor = false;
    for (const std::string& l : lines) rigidFloor = rigidFloor || l.find("（代表節点を負とするグループ）です。") != std::string::npos;
    EXPECT_EQ(rigidFloor, c.note == InPlan);
  }
}

TEST(PrintFile, ACaseNotComputedShowsNoValuesInEitherOrder) {
  // Node 3 is held by nothing, so case 2, which loads it, cannot be computed;
  // case 1 loads the cantilever's tip. In both orders every value row of
  // case 2 shows "-", never zeros that would pass as computed results.
  const std::string deck =
      "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n    3,9,0,0,,    0,0,0,,0,\n"
      "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n"
      "MATERIAL\n 1,1000,400,1.0E-5,0.25,0,\"m\"\n"
      "SECTION\nC3, 1,1,0,1.0E8,2,3,3,,,,,,,,,0,0,,,,,\"c\"\n"
      "MEMBER\n    1,    1,    2,0,0,0,0,0,0,C3,    0,0,0,,,0,0,,,,,,,,,,,,,\n"
      "LOAD-DEFINITION\n 1,0,0,0,\"P\",0\nF-NODE\n    2,0,0,-1,0,0,0\n"
      "LOAD-DEFINITION\n 2,0,0,0,\"Q\",0\nF-NODE\n    3,0,0,-1,0,0,0\n"
      "CALCULATION-CASE\n 1,\"P\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n"
      " 2,\"Q\",0, 2,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  const Solved s = SolveDeck(deck);
  ASSERT_TRUE(s.solved) << s.FirstMessage();
  ASSERT_EQ(s.results.cases.size(), 2u);
  ASSERT_EQ(s.results.cases[1].status, CaseNotComputed);
  std::string unknownRow = "     2";
  for (int k = 0; k < 6; ++k) unknownRow += "           -";
  for (PrintOrder order : {PrintOrder::ByCase, PrintOrder::ByElement}) {
    SCOPED_TRACE(order == PrintOrder::ByCase ? "by case" : "by element");
    DeckFolder folder("prn_uncomputed");
    PrintRun run{&s.model, &s.results, {}, "deck.dat", "", order};
    std::string error;
    ASSERT_TRUE(PrintFileWrite(folder.File("deck.PRN"), run, error)) << error;
    const std::vector<std::string> lines = Lines(folder.File("deck.PRN"));
    // The equilibrium row judges no residual.
    const bool unjudged = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("未計算") != std::string::npos && l.size() > 4 && l.compare(l.size() - 4, 4, "   -") == 0 &&
             l.find("E+") == std::string::npos && l.find("E-") == std::string::npos;
    });
    EXPECT_TRUE(unjudged);
    if (order == PrintOrder::ByElement) {
      // Each node's displacements and the support's reactions: case 1 with
      // its values, case 2 unknown.
      EXPECT_EQ(std::count(lines.begin(), lines.end(), unknownRow), 4);
      const auto results = std::find(lines.begin(), lines.end(), std::string(headings::kDisplacement));
      ASSERT_NE(results, lines.end());
      for (auto l = results; l != lines.end(); ++l) {
        if (l->rfind("     2 ", 0) == 0) {
          EXPECT_EQ(l->find("E+"), std::string::npos) << *l;
        }
      }
    }
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(folder.File("deck.PRN")), "");
  }
}

// The uncomputed cases are read back from the parameters section, in the
// layout written now (solves and factorizations) and in that of print files
// written before the factorizations were given (solves alone).
TEST(PrintFile, UncomputedCasesAreReadInBothRowLayouts) {
  const struct {
    const char* name;
    const char* rows;
  } layouts[] = {
      {"solves and factorizations",
       "  解析ケース  求解回数  分解回数  状態      釣合いの残差\r\n"
       "           1         3         2  収束              ~0  OK\r\n"
       "           2         1         0  未計算             0   -\r\n"
       "      注: 剛性のない自由度に荷重があります（節点 6 の Z）。\r\n"
       "          13         2         1  未計算             0   -\r\n"},
      {"solves alone",
       "  解析ケース  求解回数  状態      釣合いの残差\r\n"
       "           1         3  収束              ~0  OK\r\n"
       "           2         1  未計算             0   -\r\n"
       "      注: 剛性のない自由度に荷重があります（節点 6 の Z）。\r\n"
       "          13         2  未計算             0   -\r\n"},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.name);
    DeckFolder folder("prn_uncomputed");
    const std::string path = folder.File("u.PRN");
    const std::string text = "*** 解析パラメータ\r\n  方程式の数               13\r\n\r\n" + std::string(l.rows) +
                             "************************************************************************\r\n"
                             "           4         1  未計算\r\n";
    ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(text)));
    const std::vector<UncomputedCase> cases = UncomputedCasesRead(path);
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0].number, 2);
    EXPECT_EQ(cases[0].position, 2);
    EXPECT_EQ(cases[0].reasons, (std::vector<std::string>{"剛性のない自由度に荷重があります（節点 6 の Z）。"}));
    EXPECT_EQ(cases[1].number, 13);
    EXPECT_EQ(cases[1].position, 3);
    EXPECT_TRUE(cases[1].reasons.empty());
  }
}

// Bytes this process has read from files so far.
long long BytesReadSoFar() {
  std::ifstream in("/proc/self/io");
  std::string key;
  long long value = 0;
  while (in >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// What the program looks for near the head of a print file or list (the
// uncomputed cases after a run, the reasons of a refused run, whether a list
// is current, whether a list reports a refusal) is read there, and the rest
// of a file of hundreds of megabytes is not: after a run of the largest model
// the whole print file was read and decoded for its case table, for a minute
// and nearly 3 GB.
TEST(PrintFile, WhatIsLookedForNearTheHeadIsReadWithoutTheRestOfTheFile) {
  DeckFolder folder("prn_head_parts");
  const std::string data = folder.File("m.dat"), condition = folder.File("m.dae");
  ASSERT_TRUE(platform::WriteFileAtomic(data, "START\r\nSTOP\r\n"));
  ASSERT_TRUE(platform::WriteFileAtomic(condition, "    2    0    0    3\r\n"));
  const std::string stars = std::string(72, '*') + "\r\n";
  const std::string head = text::Utf8ToCp932(ListHeadText("固有値解析", "m.dat", "m.dae", "2026/12/14 01:00",
                                                           platform::FileStampRead(data),
                                                           platform::FileStampRead(condition)));
  const std::string parameters = text::Utf8ToCp932(
      "*** 解析パラメータ\r\n  解析ケース  求解回数  分解回数  状態      釣合いの残差\r\n"
      "           1         3         2  収束              ~0  OK\r\n"
      "           2         1         0  未計算             0   -\r\n"
      "      注: 剛性のない自由度に荷重があります（節点 6 の Z）。\r\n") + stars;
  const std::string errors = text::Utf8ToCp932(ListErrorsText({"壁 1 の厚さが 0 です。", "部材 3 に断面が設定されていません。"}));
  // The results that follow, 24 MB of them.
  std::string tail;
  const std::string row = "     1  1.2345E+00 -2.3456E+01  3.4567E+02 -4.5678E+03  5.6789E+04 -6.7890E+05\r\n";
  tail.reserve(24u << 20);
  while (tail.size() + row.size() <= (24u << 20)) tail += row;
  struct Part {
    const char* name;
    std::string before;
    std::function<void(const std::string&)> check;
  };
  const std::vector<Part> parts = {
      {"the cases a run could not compute", text::Utf8ToCp932("*** コントロールデータ\r\n") + stars + parameters,
       [](const std::string& path) {
         const std::vector<UncomputedCase> cases = UncomputedCasesRead(path);
         ASSERT_EQ(cases.size(), 1u);
         EXPECT_EQ(cases[0].number, 2);
         EXPECT_EQ(cases[0].reasons, (std::vector<std::string>{"剛性のない自由度に荷重があります（節点 6 の Z）。"}));
       }},
      {"the reasons of a refused run", text::Utf8ToCp932("*** コントロールデータ\r\n") + stars + errors,
       [](const std::string& path) {
         EXPECT_EQ(PrintFileSectionRead(path, headings::kErrors),
                   (std::vector<std::string>{"*** 解析エラー", "  壁 1 の厚さが 0 です。",
                                             "  部材 3 に断面が設定されていません。"}));
       }},
      {"a list made from the files as they stand", head,
       [&](const std::string& path) { EXPECT_TRUE(OptionListOfFiles(path, data, condition)); }},
      {"a list that reports a refusal", head + errors,
       [](const std::string& path) { EXPECT_EQ(PrintFileSectionRead(path, headings::kErrors).size(), 3u); }},
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    const std::string path = folder.File("m.PRE");
    ASSERT_TRUE(platform::WriteFileAtomic(path, part.before + tail));
    const long long before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    part.check(path);
    // The head and the reader's block or two, not the file.
    EXPECT_LT(BytesReadSoFar() - before, 4 << 20);
  }
}

}  // namespace
}  // namespace zelk::engine::test
