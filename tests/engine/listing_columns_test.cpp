// No number of any list the engine and the option programs write runs past
// its column, whatever the accepted input: the print file, the
// stiffness-ratio list and the eigenvalue list of a frame taken to the edges
// of what the data file and the condition files accept (item numbers of five
// digits, the largest lengths, loads and masses, the smallest stiffness,
// lengths and masses), each number checked against the columns its headings
// stand over, and no line of a list (a note, a line of the head) running on
// past the widest table's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

#include "engine/EigenAnalysis.h"
#include "engine/StoreyStiffness.h"
#include "engine_deck.h"
#include "option_deck.h"
#include "output/ResultList.h"
#include "support/HeadingColumns.h"

namespace zelk::engine::test {
namespace {

std::string Utf8Of(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? text::Cp932ToUtf8(*bytes) : "(missing " + path + ")";
}

// The lines of the NODE section with each coordinate multiplied by `factor`.
std::string CoordinatesScaled(const std::string& deck, double factor) {
  std::string out;
  bool nodes = false;
  std::size_t at = 0;
  while (at < deck.size()) {
    std::size_t nl = deck.find('\n', at);
    if (nl == std::string::npos) nl = deck.size();
    std::string line = deck.substr(at, nl - at);
    at = nl + 1;
    const std::string bare = line.substr(0, line.find('\r'));
    if (!bare.empty() && bare[0] != ' ') nodes = bare == "NODE";
    if (nodes && !bare.empty() && bare[0] == ' ') {
      std::vector<std::string> f;
      std::size_t from = 0;
      for (std::size_t comma; (comma = bare.find(',', from)) != std::string::npos; from = comma + 1)
        f.push_back(bare.substr(from, comma - from));
      f.push_back(bare.substr(from));
      for (std::size_t k = 1; k <= 3; ++k) f[k] = Num(std::stod(f[k]) * factor);
      line.clear();
      for (std::size_t k = 0; k < f.size(); ++k) line += (k ? "," : "") + f[k];
      line += "\r";
    }
    out += line + "\n";
  }
  return out;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  return std::regex_replace(s, std::regex(from), to);
}

// The stiffness-ratio conditions: storey levels, and the centres of gravity
// when given (gravity code 1).
std::string DafText(const std::vector<double>& levels, int caseX, int caseY, int gravity, double gx = 0,
                    double gy = 0) {
  std::string t = Pad(std::to_string(levels.size() - 1), 6) + Pad(std::to_string(caseX), 8) +
                  Pad(std::to_string(caseY), 8) + std::to_string(gravity) + "\r\n";
  for (double z : levels) t += Pad(Num(z), 9) + (gravity == 1 ? Pad(Num(gx), 9) + Num(gy) : std::string()) + "\r\n";
  return t;
}

struct Edge {
  const char* name;
  std::function<std::string(std::string)> deck;
  std::vector<std::string> dafs;
  std::vector<DaeRow> masses;
};

TEST(ListingColumns, NoNumberRunsPastItsColumnAtTheEdgesOfTheInput) {
  const std::string frame = text::Cp932ToUtf8(text::ReadFileBytes(kOptionFixtures + "frame3.dat").value_or(""));
  ASSERT_FALSE(frame.empty());
  const Edge edges[] = {
      {"as it stands", [](std::string d) { return d; }, {DafText({0, 3.5, 7, 10.5}, 1, 2, -3)},
       {{10, "", 10, 0, 0, 0}, {20, "", 10, 0, 0, 0}}},
      {"item numbers of five digits",
       [](std::string d) {
         d = Replaced(d, "\\b304\\b", "99998");
         d = Replaced(d, "\n    12,", "\n    99997,");
         return Replaced(d, "\\b30\\b", "99999");
       },
       {DafText({0, 3.5, 7, 10.5}, 1, 2, -3)},
       {{99999, "111111", 1, 1, 0, 0}, {20, "", 10, 0, 0, 0}}},
      {"the largest lengths, loads and masses",
       [](std::string d) {
         d = Replaced(d, ",10,0,0,0,0,0", ",1E+30,0,0,0,0,0");
         return Replaced(d, ",0,10,0,0,0,0", ",0,-1E+30,0,0,0,0");
       },
       {DafText({0, 3.5, 7, 10.5}, 1, 2, 1, -1e7, 1e7), DafText({-1e7, 0, 3.5, 7, 1e7}, 1, 2, 1, 1e7, -1e7)},
       {{10, "111111", 1e30, 1e30, -1e7, 1e7}, {20, "111111", 1e30, 1e-30, 1e7, -1e7}}},
      {"the largest coordinates",
       [](std::string d) { return CoordinatesScaled(d, 9.0e6 / 10.5); },
       {DafText({0, 3.0e6, 6.0e6, 9.0e6}, 1, 2, -3)},
       {{10, "111111", 10, 10, 0, 0}, {20, "111111", 10, 10, 0, 0}}},
      {"the smallest stiffness",
       [](std::string d) { return Replaced(d, ",1000,0,([0-9]),([0-9]),", ",1E-30,0,1E-30,1E-30,"); },
       {DafText({0, 3.5, 7, 10.5}, 1, 2, -3)},
       {{10, "111111", 1e-30, 1e-30, 0, 0}, {20, "111111", 1e30, 1e30, 0, 0}}},
      {"the smallest lengths and masses",
       [](std::string d) { return CoordinatesScaled(d, 1e-6); },
       {DafText({0, 3.5e-6, 7e-6, 10.5e-6}, 1, 2, -3)},
       {{10, "111111", 1e-99, 1e-99, 1e-7, -1e-7}, {20, "111111", 1e-99, 0, 0, 0}}},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.name);
    DeckFolder folder("columns");
    const std::string data = folder.File("edge.dat");
    ASSERT_TRUE(platform::WriteFileAtomic(data, text::Utf8ToCp932(e.deck(frame))));
    std::vector<std::string> messages;
    const int solved = SolveDataFile(data, messages);
    ASSERT_TRUE(solved == SolveWritten || solved == SolveRefused) << (messages.empty() ? "" : messages[0]);
    std::vector<std::pair<std::string, std::string>> lists = {{"print file", Utf8Of(folder.File("edge.PRN"))}};
    // The result list made of it, every section, paged.
    output::ListChoices choices;
    choices.sections.fill(true);
    choices.cases = {true, true};
    choices.inputName = "edge.dat";
    choices.header = choices.date = choices.page = true;
    if (output::ListMake(folder.File("edge.PRN"), folder.File("list.txt"), 60, choices) ==
        output::ListMakeResult::Made)
      lists.emplace_back("result list", Utf8Of(folder.File("list.txt")));
    if (solved == SolveWritten) {
      for (std::size_t k = 0; k < e.dafs.size(); ++k) {
        const std::string daf = folder.File("edge.daf");
        ASSERT_TRUE(platform::WriteFileAtomic(daf, e.dafs[k]));
        messages.clear();
        StoreyRunFiles(data, daf, folder.File("edge.PLT"), messages);
        lists.emplace_back("stiffness-ratio list " + std::to_string(k + 1), ListMasked(folder.File("edge.PRF")));
      }
      for (int model = 0; model <= 2; ++model) {
        const std::string dae = folder.File("edge.dae");
        ASSERT_TRUE(platform::WriteFileAtomic(dae, DaeText(model, 30, 6, e.masses)));
        messages.clear();
        EigenRunFiles(data, dae, folder.File("edge.STF"), messages);
        lists.emplace_back("eigenvalue list, model " + std::to_string(model), ListMasked(folder.File("edge.PRE")));
      }
    }
    for (const auto& [name, list] : lists) {
      SCOPED_TRACE(name);
      EXPECT_EQ(testsupport::NumberColumnReport(list), "");
      EXPECT_EQ(testsupport::HeadingColumnReport(list), "");
      // A note or a line of the head runs no further than the tables do.
      std::size_t start = 0;
      int line = 0;
      while (start < list.size()) {
        std::size_t end = list.find('\n', start);
        if (end == std::string::npos) end = list.size();
        const std::string row = list.substr(start, end - start);
        ++line;
        EXPECT_LE(text::AnsiByteLength(row.substr(0, row.find('\r'))), 200) << "line " << line << ": " << row;
        start = end + 1;
      }
    }
  }
}

// The design listings as the reviewed fixtures hold them.
TEST(ListingColumns, NoNumberOfADesignListingRunsPastItsColumn) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZELK_FIXTURES_DIR) + "/design")) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto bytes = text::ReadFileBytes(entry.path().string());
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(testsupport::NumberColumnReport(*bytes), "");
  }
}

// The check finds a number that runs into the column before it, one with no
// blank before it and one pushed off its column, and passes numbers within
// theirs.
TEST(ListingColumns, TheCheckFindsNumbersPastTheirColumns) {
  struct Case {
    const char* name;
    const char* row;
    std::size_t faults;
  };
  const Case cases[] = {
      {"within", "     1  1.0000E+00  2.0000E+00", 0},
      {"a column filled to its first cell", "100000  1.0000E+00  2.0000E+00", 0},
      {"run into the column before", "     1100000E+00  2.0000E+00", 1},
      {"no blank between two numbers", "     1 -1.0000E+300-2.000E+300", 1},
      {"pushed off its column", "     1 -1.0000E+300 2.0000E+00", 1},
      {"repeating the last column", "     1  1.0000E+00  2.0000E+00  3", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("*** 表\n\n  節点         δX         θY\n") +
                             "     2  0.0000E+00  1.0000E+00\n" + c.row + "\n";
    EXPECT_EQ(testsupport::NumberColumnFaults(text).size(), c.faults) << testsupport::NumberColumnReport(text);
  }
}

}  // namespace
}  // namespace zelk::engine::test
