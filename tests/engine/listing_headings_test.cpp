// Every listing the engine and the program write keeps each column heading
// over its column, counted in display cells as the viewer and the printer
// draw the CP932 text (δ, θ, σ, η, λ and kanji take two cells): the print
// file in both orders with every table, the result lists made of it, the
// eigenvalue list of each vibration model, the stiffness-ratio list, and the
// reviewed design listings (their writers are compared with those files
// byte for byte by the design tests).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/EigenAnalysis.h"
#include "engine/PrintFileHeadings.h"
#include "engine/StoreyStiffness.h"
#include "engine_deck.h"
#include "platform/vb/Vb.h"
#include "option_deck.h"
#include "output/ResultList.h"
#include "support/HeadingColumns.h"

namespace zelk::engine::test {
namespace {

const std::string kFixtures = ZELK_FIXTURES_DIR "/";

std::string FileText(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->data(), bytes->size()) : "(missing " + path + ")";
}

// The small frame with the tables it lacks: an inclined node, a
// same-displacement group, a rigid zone, a unit load, expanded member loads
// and stress points.
std::string EveryTableDeck() {
  std::string deck = text::Cp932ToUtf8(FileText(kFixtures + "engine/small_frame.dat"));
  const auto insert = [&deck](const std::string& before, const std::string& lines) {
    const auto at = deck.find(before);
    EXPECT_NE(at, std::string::npos) << before;
    if (at != std::string::npos) deck.insert(at, lines);
  };
  insert("BOUNDARY\r\n", "IREG-NODE\r\n    2,1,0,0,0,1,0\r\n");
  insert("MATERIAL\r\n", "SAME-MOVE\r\n    3,1,0,0,0,0,0,4,,,,,,,,,,,\r\n");
  insert("MEM1-SPRING\r\n", "RIGID-ZONE\r\n     1,0.1,0.1,0.1,0.1\r\n");
  insert("LOAD-DEFINITION\r\n", "DESIGN-LOAD\r\nDL,3.0,2.5,\"床\"\r\n");
  insert("LOAD-DEFINITION\r\n 2", "F-MEMBER2\r\n    3,0,0,9,1.0,,0.5,1,,,,,,,\r\n");
  insert("LOAD-DEFINITION\r\n", "STRESS-POINT2\r\n    1,0,2,,,,,,,\r\n");
  const std::string member = "    1,    1,    3,0,0,0,0,2,0,C1,    0";
  deck.replace(deck.find(member), member.size(), "    1,    1,    3,0,0,0,0,2,0,C1,    1");
  return deck;
}

void ExpectHeadingsOverColumns(const std::string& utf8, const std::string& name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(testsupport::HeadingColumnReport(utf8), "");
}

TEST(ListingHeadings, EveryHeadingStandsOverItsColumn) {
  DeckFolder folder("headings");
  const std::string data = folder.File("every.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(data, text::Utf8ToCp932(EveryTableDeck())));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  const std::string prn = text::Cp932ToUtf8(FileText(folder.File("every.PRN")));
  for (const char* heading : {headings::kInclined, headings::kSameMove, headings::kRigidZone, headings::kUnitLoad,
                              headings::kMemberLoads[1], headings::kPointsExpanded})
    ASSERT_NE(prn.find(heading), std::string::npos) << heading;
  ExpectHeadingsOverColumns(prn, "print file by case");

  AnalysisModel am;
  StaticResults results;
  std::vector<std::string> errors;
  ASSERT_TRUE(AnalysisModelBuild(am, errors) && StaticAnalysisRun(am, results, errors));
  PrintRun run{&am, &results, {}, "every.dat", "", PrintOrder::ByElement};
  std::string error;
  ASSERT_TRUE(PrintFileWrite(folder.File("element.PRN"), run, error)) << error;
  ExpectHeadingsOverColumns(text::Cp932ToUtf8(FileText(folder.File("element.PRN"))), "print file by element");

  // The result lists of every section, paged: headings repeated atop each page.
  for (const char* source : {"every.PRN", "element.PRN"}) {
    output::ListChoices c;
    c.sections.fill(true);
    c.cases = {true, true};
    c.inputName = "every.dat";
    c.header = c.date = c.page = true;
    const std::string list = folder.File("list.txt");
    ASSERT_EQ(output::ListMake(folder.File(source), list, 60, c), output::ListMakeResult::Made);
    ExpectHeadingsOverColumns(text::Cp932ToUtf8(FileText(list)), std::string("result list of ") + source);
  }

  // The eigenvalue list of each vibration model (their direction columns differ).
  const std::string storeys = FixtureCopy(folder, "storeys.dat");
  ASSERT_EQ(SolveDataFile(storeys, messages), SolveWritten);
  for (int model = 0; model <= 2; ++model) {
    const std::string dae = folder.File("storeys.dae");
    ASSERT_TRUE(platform::WriteFileAtomic(
        dae, DaeText(model, 30, 3, {{2, "111001", 10, 5, 0.2, 0}, {3, "110001", 10, 0, 0, 0.1}})));
    ASSERT_EQ(EigenRunFiles(storeys, dae, folder.File("storeys.STF"), messages), SolveWritten)
        << (messages.empty() ? "" : messages[0]);
    ExpectHeadingsOverColumns(ListMasked(folder.File("storeys.PRE")), "eigenvalue list, model " + std::to_string(model));
  }

  // The stiffness-ratio list.
  const std::string frame3 = FixtureCopy(folder, "frame3.dat");
  const std::string daf = FixtureCopy(folder, "frame3.daf");
  ASSERT_EQ(SolveDataFile(frame3, messages), SolveWritten);
  ASSERT_EQ(StoreyRunFiles(frame3, daf, folder.File("frame3.PLT"), messages), SolveWritten);
  ExpectHeadingsOverColumns(ListMasked(folder.File("frame3.PRF")), "stiffness-ratio list");

  // The reviewed design listings.
  for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "design"))
    if (entry.path().extension() == ".txt") ExpectHeadingsOverColumns(FileText(entry.path().string()), entry.path().filename().string());
}

// The headings the column check passes over stand over their values too:
// the materials' moduli (two headings apart, not glued), the units under
// the section stiffnesses, and the member number, "I" and "J" of the
// largest truss force and stress over that member's row.
TEST(ListingHeadings, SmallTablesKeepTheirHeadingsOverTheirValues) {
  DeckFolder folder("small_headings");
  const std::string data = folder.File("small.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(data, FileText(kFixtures + "engine/small_frame.dat")));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  const std::vector<std::string> lines = text::SplitLines(text::Cp932ToUtf8(FileText(folder.File("small.PRN"))));
  struct Case {
    const char* name;
    std::string headingStart;  // the heading line: the first that starts so, blanks aside
    std::string bodyStart;     // its row: the first line after it that starts so
    std::vector<std::pair<std::size_t, std::size_t>> words;  // heading word over row word
  };
  const Case cases[] = {
      {"material moduli", "材料    ヤング係数", "1", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {"section stiffness units", "(m2)", "C1", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
      {"largest truss force", headings::kMaxTrussForce, "", {{1, 0}, {2, 1}, {3, 2}}},
      {"largest truss stress", headings::kMaxTrussStress, "", {{1, 0}, {2, 1}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t h = 0;
    while (h < lines.size() && vb::Trim(lines[h]).rfind(c.headingStart, 0) != 0) ++h;
    ASSERT_LT(h, lines.size());
    std::size_t b = h + 1;
    while (b < lines.size() && vb::Trim(lines[b]).rfind(c.bodyStart, 0) != 0) ++b;
    ASSERT_LT(b, lines.size());
    const auto heading = testsupport::LineWords(lines[h]);
    const auto body = testsupport::LineWords(lines[b]);
    for (const auto& [hw, bw] : c.words) {
      ASSERT_LT(hw, heading.size()) << lines[h];
      ASSERT_LT(bw, body.size()) << lines[b];
      EXPECT_EQ(heading[hw].end, body[bw].end) << lines[h] << "\n" << lines[b];
    }
  }
}

// The check finds the faults the listings had: a δ or θ heading counted as
// one cell drifts right by a cell per heading, and a heading row wider than
// its rows leaves its last headings over other columns.
TEST(ListingHeadings, TheCheckFindsDriftingHeadings) {
  const std::string rows =
      "     1  0.0000E+00  1.0000E+00\n"
      "     2 -2.0000E-03  3.0000E+00\n";
  struct Case {
    const char* name;
    std::string heading;
    int faults;
  };
  const Case cases[] = {
      {"counted by cells", "  節点         δX         θY\n", 0},
      {"δ and θ counted as one cell", "  節点          δX          θY\n", 2},
      {"θ counted as one cell", "  節点         δX          θY\n", 1},
      {"a heading over no column", "  節点    偏心 Y           θY\n", 1},
      {"left-aligned names", "  断面  δX\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string body = rows;
    if (std::string(c.name) == "left-aligned names") body = "  G1    3.0\n  C12  -1.5\n";
    EXPECT_EQ(testsupport::HeadingColumnFaults("*** 表\n\n" + c.heading + "  ----\n" + body).size(),
              static_cast<std::size_t>(c.faults))
        << c.heading;
  }
}

}  // namespace
}  // namespace zelk::engine::test
