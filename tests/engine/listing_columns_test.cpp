// No number of any list the engine and the option programs write runs past
// its column, whatever the accepted input: the print file, the
// stiffness-ratio list and the eigenvalue list of a frame taken to the edges
// of what the data file and the condition files accept (item numbers of five
// and six digits, the largest lengths, loads and masses, the smallest stiffness,
// lengths and masses), each number checked against the columns its headings
// stand over, and no line of a list (a note, a line of the head) running on
// past the widest table's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "engine/EigenAnalysis.h"
#include "engine/StoreyStiffness.h"
#include "engine_deck.h"
#include "option_deck.h"
#include "engine/PrintFile.h"
#include "output/ResultList.h"
#include "support/HeadingColumns.h"
#include "support/PrintFileConventions.h"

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
      {"item numbers of six digits",
       [](std::string d) {
         d = Replaced(d, "\\b304\\b", "99998");
         d = Replaced(d, "\n    12,", "\n    100000,");
         return Replaced(d, "\\b30\\b", "100000");
       },
       {DafText({0, 3.5, 7, 10.5}, 1, 2, -3)},
       // (a mass point's node has five columns of the condition file)
       {{20, "111111", 1, 1, 0, 0}, {10, "", 10, 0, 0, 0}}},
      {"the largest lengths, loads and masses",
       [](std::string d) {
         // Moduli to match, so that the frame carries the loads within its
         // size and the largest forces reach the lists.
         d = Replaced(d, "\n 1,1000,400,", "\n 1,1E+33,4E+32,");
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

// The deck solved as "frame.dat" in the folder (its print file by case
// written there), and its model and results built again for other writes.
void FrameSolve(const DeckFolder& folder, const std::string& deck, AnalysisModel& am, StaticResults& results) {
  const std::string data = folder.File("frame.dat");
  ASSERT_TRUE(platform::WriteFileAtomic(data, text::Utf8ToCp932(deck)));
  std::vector<std::string> messages;
  ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
  std::vector<std::string> errors;
  ASSERT_TRUE(AnalysisModelBuild(am, errors) && StaticAnalysisRun(am, results, errors));
}

// A deck with its item numbers changed: node numbers wherever a node stands
// (its own row, a support, a nodal load, a member's, a truss's and a wall's
// ends), and the numbers of members, trusses and walls.
struct Numbering {
  std::map<int, int> nodes, members, trusses, walls;
};

std::string Renumbered(const std::string& deck, const Numbering& n) {
  const auto to = [](const std::map<int, int>& map, const std::string& field) {
    const int was = std::stoi(field);
    const auto it = map.find(was);
    return "    " + std::to_string(it == map.end() ? was : it->second);
  };
  std::string out;
  std::string section;
  std::size_t at = 0;
  while (at < deck.size()) {
    std::size_t nl = deck.find('\n', at);
    if (nl == std::string::npos) nl = deck.size();
    const std::string line = deck.substr(at, nl - at);
    at = nl + 1;
    const std::string bare = line.substr(0, line.find('\r'));
    if (std::regex_match(bare, std::regex("[A-Z][A-Z0-9-]*"))) {
      section = bare;
      out += line + "\n";
      continue;
    }
    std::vector<std::string> f;
    std::size_t from = 0;
    for (std::size_t comma; (comma = bare.find(',', from)) != std::string::npos; from = comma + 1)
      f.push_back(bare.substr(from, comma - from));
    f.push_back(bare.substr(from));
    const auto nodesAt = [&](std::size_t first, std::size_t last) {
      for (std::size_t k = first; k <= last && k < f.size(); ++k) f[k] = to(n.nodes, f[k]);
    };
    if (section == "NODE" || section == "BOUNDARY" || section == "F-NODE" || section == "F-NODE2") nodesAt(0, 0);
    if (section == "MEMBER" || section == "TRUSS" || section == "WALL") {
      f[0] = to(section == "MEMBER" ? n.members : section == "TRUSS" ? n.trusses : n.walls, f[0]);
      nodesAt(1, section == "WALL" ? 4 : 2);
    }
    if (section == "MEM2-SPRING" || section == "STRESS-POINT" || section == "F-MEMBER" || section == "F-CMQ")
      f[0] = to(n.members, f[0]);
    std::string row;
    for (std::size_t k = 0; k < f.size(); ++k) row += (k ? "," : "") + f[k];
    out += row + (line.size() > bare.size() ? "\r" : "") + "\n";
  }
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l.substr(0, l.find('\r')));
  return lines;
}

// Whether a word is a whole number.
bool Whole(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The numbers of six digits stand apart in every list the engine and the
// result list write: each is parted by a blank from the number before it and
// after it, in whichever place it stands (a member's ends, a truss's, a wall's
// corners, the end under them), in both orders of the print file, and the
// result list reads the trusses' cells of such a file whole.
TEST(ListingColumns, SixDigitNumbersStandApartInEveryListAndReadBackWhole) {
  // The small frame without its stress points: their lines after a member's
  // entries have columns of their own, which the checks here do not place.
  const std::string frame = std::regex_replace(
      text::Cp932ToUtf8(text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/engine/small_frame.dat").value_or("")),
      std::regex("STRESS-POINT\r?\n[^A-Z][^\n]*\n"), "");
  ASSERT_NE(frame.find("WALL"), std::string::npos);
  ASSERT_EQ(frame.find("STRESS-POINT"), std::string::npos);
  // The frame's nodes 1-4, members 1-3, trusses 1-2 (nodes 1-4, 2-3) and
  // wall 1 (nodes 1 2 3 4): each numbering puts 100000 in other places.
  const std::pair<const char*, Numbering> numberings[] = {
      {"as it stands", {}},
      {"node 100000 at a member's J end, a truss's J end, a wall's third corner",
       {{{1, 99999}, {2, 99998}, {3, 100000}, {4, 99997}}, {{1, 99999}, {2, 99998}, {3, 100000}},
        {{1, 100000}, {2, 99999}}, {{1, 100000}}}},
      {"node 100000 at I ends, a wall's first corner, a support",
       {{{1, 100000}, {2, 99999}, {3, 99998}, {4, 99997}}, {{1, 100000}, {2, 99998}, {3, 99999}},
        {{1, 99999}, {2, 100000}}, {{1, 99999}}}},
      {"node 100000 a spring support and a wall's second corner",
       {{{1, 99999}, {2, 100000}, {3, 99998}, {4, 99997}}, {{1, 99998}, {2, 100000}, {3, 99999}},
        {{1, 99999}, {2, 100000}}, {{1, 100000}}}},
      {"node 100000 at J ends and a wall's fourth corner",
       {{{1, 99999}, {2, 99998}, {3, 99997}, {4, 100000}}, {{1, 99999}, {2, 99998}, {3, 100000}},
        {{1, 100000}, {2, 99999}}, {{1, 100000}}}},
  };
  for (const auto& [name, numbering] : numberings) {
    SCOPED_TRACE(name);
    DeckFolder folder("six_digits");
    // The same model and results in the order by element.
    AnalysisModel am;
    StaticResults results;
    FrameSolve(folder, Renumbered(frame, numbering), am, results);
    ASSERT_FALSE(HasFatalFailure());
    PrintRun run{&am, &results, {}, "frame.dat", "", PrintOrder::ByElement};
    std::string error;
    ASSERT_TRUE(PrintFileWrite(folder.File("element.PRN"), run, error)) << error;

    std::vector<std::pair<std::string, std::string>> lists;
    for (const char* prn : {"frame.PRN", "element.PRN"}) {
      EXPECT_EQ(testsupport::PrintFileConventionsCheck(folder.File(prn)), "") << prn;
      lists.emplace_back(prn, Utf8Of(folder.File(prn)));
      output::ListChoices choices;
      choices.sections.fill(true);
      choices.cases = {true, true};
      choices.inputName = "frame.dat";
      ASSERT_EQ(output::ListMake(folder.File(prn), folder.File("list.txt"), 60, choices), output::ListMakeResult::Made);
      lists.emplace_back(std::string("result list of ") + prn, Utf8Of(folder.File("list.txt")));
    }
    for (const auto& [list, text] : lists) {
      SCOPED_TRACE(list);
      EXPECT_EQ(testsupport::NumberColumnReport(text), "");
      EXPECT_EQ(testsupport::HeadingColumnReport(text), "");
      // No two numbers run together: a whole number has at most six digits.
      int line = 0;
      for (const std::string& row : LinesOf(text)) {
        ++line;
        for (const std::string& w : Words(row))
          if (Whole(w)) {
            EXPECT_LE(w.size(), 6u) << "line " << line << ": " << row;
          }
      }
    }

    // The result list of chosen trusses takes each chosen cell whole from
    // the lines of two: the truss, its two nodes and its force, as written.
    const std::string prn = lists[0].second;
    std::vector<std::vector<std::string>> written;  // the cells of the by-case truss lines
    bool inTrusses = false;
    for (const std::string& row : LinesOf(prn)) {
      if (row.rfind("*", 0) == 0) inTrusses = row == "*** トラス部材の軸力" || row == "*** トラス部材の応力度";
      const std::vector<std::string> w = Words(row);
      if (inTrusses && w.size() == 8 && Whole(w[0]) && Whole(w[4])) {
        written.emplace_back(w.begin(), w.begin() + 4);
        written.emplace_back(w.begin() + 4, w.end());
      }
    }
    ASSERT_EQ(written.size(), 8u);  // two trusses, two sections, two cases
    for (const std::vector<int32_t>& chosen : {std::vector<int32_t>{100000}, std::vector<int32_t>{99999, 100000}}) {
      SCOPED_TRACE(std::to_string(chosen.size()) + " trusses chosen");
      output::ListChoices choices;
      choices.sections.fill(true);
      choices.cases = {true, true};
      choices.outMem = true;
      for (int32_t t : chosen) {
        choices.trusses.numbers.push_back(t);
        choices.trusses.set.insert(t);
      }
      ASSERT_EQ(output::ListMake(folder.File("frame.PRN"), folder.File("chosen.txt"), 60, choices),
                output::ListMakeResult::Made);
      std::vector<std::vector<std::string>> read;
      bool inList = false;
      for (const std::string& row : LinesOf(Utf8Of(folder.File("chosen.txt")))) {
        if (row.rfind("*", 0) == 0) inList = row == "*** トラス部材の軸力" || row == "*** トラス部材の応力度";
        const std::vector<std::string> w = Words(row);
        if (!inList || w.empty() || !Whole(w[0])) continue;
        for (std::size_t k = 0; k + 4 <= w.size(); k += 4) read.emplace_back(w.begin() + k, w.begin() + k + 4);
      }
      std::vector<std::vector<std::string>> expected;
      for (const auto& cell : written)
        if (std::find(chosen.begin(), chosen.end(), std::stoi(cell[0])) != chosen.end()) expected.push_back(cell);
      EXPECT_EQ(read, expected);
    }
  }
}

// Whether a line is the title of a table of stress points.
bool PointsTitle(const std::string& line) { return Words(line).size() >= 2 && Words(line)[0] == "POINTS"; }

// Which lines of a list stand in a table of stress points: those after its
// title up to a blank line, a section heading or the column headings of a
// member's cases ("ケース" first), which end it.
std::vector<bool> PointLines(const std::vector<std::string>& lines) {
  std::vector<bool> points(lines.size(), false);
  bool in = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::vector<std::string> w = Words(lines[k]);
    if (w.empty() || w[0][0] == '*' || w[0] == "ケース") in = false;
    points[k] = in;
    if (PointsTitle(lines[k])) in = true;
  }
  return points;
}

// The stress points of a member stand as a table of their own in both
// orders of the print file, and in every result list made of them, paged at
// every length: in the by-element file no case's rows follow the points
// without their headings; and in a paged list, whatever line a page break
// falls on, the headings repeated at the top of the page are those of the
// table the next line belongs to (the points' title over points, never over
// a member's forces; the member forces' headings never over points) and
// come from the section that line is in.
TEST(ListingColumns, EveryTableContinuesUnderItsOwnHeadingsAfterAPageBreak) {
  const std::string frame =
      text::Cp932ToUtf8(text::ReadFileBytes(std::string(ZELK_FIXTURES_DIR) + "/engine/small_frame.dat").value_or(""));
  ASSERT_NE(frame.find("STRESS-POINT"), std::string::npos);
  DeckFolder folder("page_breaks");
  AnalysisModel am;
  StaticResults results;
  FrameSolve(folder, frame, am, results);
  ASSERT_FALSE(HasFatalFailure());
  for (const PrintOrder order : {PrintOrder::ByCase, PrintOrder::ByElement}) {
    const std::string prn = folder.File(order == PrintOrder::ByCase ? "case.PRN" : "element.PRN");
    SCOPED_TRACE(prn);
    PrintRun run{&am, &results, {}, "frame.dat", "", order};
    std::string error;
    ASSERT_TRUE(PrintFileWrite(prn, run, error)) << error;
    EXPECT_EQ(testsupport::PrintFileConventionsCheck(prn), "");

    // In the file: a table of points ends in a heading or a blank line.
    const std::vector<std::string> file = LinesOf(Utf8Of(prn));
    const std::vector<bool> filePoints = PointLines(file);
    int tables = 0;
    for (std::size_t k = 0; k + 1 < file.size(); ++k) {
      if (PointsTitle(file[k])) ++tables;
      // A point: the member, the position and six forces; a member's J end
      // or middle read as one is a case's rows run on under the points.
      if (filePoints[k]) {
        EXPECT_EQ(Words(file[k]).size(), 8u) << "line " << k + 1 << " read as a point: " << file[k];
      }
      if (filePoints[k] && !filePoints[k + 1]) {
        const std::vector<std::string> next = Words(file[k + 1]);
        EXPECT_TRUE(next.empty() || next[0][0] == '*' || next[0] == "ケース")
            << "line " << k + 2 << " follows the points: " << file[k + 1];
      }
    }
    EXPECT_GE(tables, 2);  // each case's points

    output::ListChoices choices;
    choices.sections.fill(true);
    choices.cases = {true, true};
    choices.inputName = "frame.dat";
    choices.header = choices.page = true;
    ASSERT_EQ(output::ListMake(prn, folder.File("whole.txt"), output::ListUnpagedLength, choices),
              output::ListMakeResult::Made);
    // The unpaged list without its blank lines, the sections' headings and
    // which lines are points.
    const std::vector<std::string> all = LinesOf(Utf8Of(folder.File("whole.txt")));
    const std::vector<bool> allPoints = PointLines(all);
    std::vector<std::string> whole;
    std::vector<bool> points;
    std::vector<std::size_t> section;  // the index in `whole` of the section's heading
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (Words(all[k]).empty()) continue;
      section.push_back(Words(all[k])[0][0] == '*' || section.empty() ? whole.size() : section.back());
      whole.push_back(all[k]);
      points.push_back(allPoints[k]);
    }
    for (long length = 12; length <= 70; ++length) {
      SCOPED_TRACE("pages of " + std::to_string(length) + " lines");
      ASSERT_EQ(output::ListMake(prn, folder.File("paged.txt"), length, choices), output::ListMakeResult::Made);
      std::size_t j = 0;  // the next line of `whole`
      bool top = false;
      std::vector<std::string> repeated;
      for (const std::string& line : LinesOf(Utf8Of(folder.File("paged.txt")))) {
        const std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        if (line.rfind("ZELK/3D", 0) == 0) {
          top = true;
          repeated.clear();
          continue;
        }
        if (j < whole.size() && line == whole[j]) {
          // The first line of a page that the unpaged list has ends its
          // repeated headings.
          if (top) {
            top = false;
            std::string context = "page top before line " + std::to_string(j + 1) + ": " + line;
            for (const std::string& r : repeated) {
              EXPECT_EQ(!points[j] || PointsTitle(r), true) << context << "\n  repeated over points: " << r;
              EXPECT_EQ(points[j] || !PointsTitle(r), true) << context << "\n  the points' title repeated: " << r;
              const auto from = whole.begin() + static_cast<std::ptrdiff_t>(section[j]);
              EXPECT_NE(std::find(from, whole.begin() + static_cast<std::ptrdiff_t>(j), r),
                        whole.begin() + static_cast<std::ptrdiff_t>(j))
                  << context << "\n  a heading from elsewhere: " << r;
            }
          }
          ++j;
          continue;
        }
        EXPECT_TRUE(top) << "a line the unpaged list does not have here (before its line " << j + 1 << "): " << line;
        repeated.push_back(line);
      }
      EXPECT_EQ(j, whole.size());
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
