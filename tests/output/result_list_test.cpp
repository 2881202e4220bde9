// Result lists built from the small frame's print file (the engine's reviewed
// goldens, in both orders) compared with reviewed list goldens, the section
// scan, and the edge cases: a missing or truncated print file, a section or
// case not in the file, empty selections, page breaks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SolveRun.h"
#include "model/ModelHeader.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/text/LineFile.h"
#include "support/ScriptedHooks.h"
#include "support/WriterModel.h"
#include "support/OpenHandles.h"

namespace zelk::output::test {
namespace {

const std::string kFixtures = ZELK_FIXTURES_DIR;

// A file that can't be read gives the same empty string as an empty file, so tests that care about
// the difference ask platform::FileExists.
std::string Bytes(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Splits at LF only, and a CR stays in its line. A final LF adds no empty last line: "a\nb\n" and
// "a\nb" both give two lines, while "a\n\nb" gives three.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Lines written as a print file: CP932, CR LF.
void PrintFileWriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  // ASSERT_TRUE returns from this helper only, which is why it is void; the calling test runs on
  // after a failed write.
  ASSERT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(text)));
}

// A list file's text, decoded, LF line ends.
std::string ListText(const std::string& path) {
  std::string text = text::Cp932ToUtf8(Bytes(path));
  std::string out;
  // Only a CR directly before an LF is dropped. A lone CR stays in the text and so shows up as a
  // difference in the comparisons.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// A golden that is missing reads as empty text, so the comparison fails unless the list is empty
// as well.
void GoldenExpect(const std::string& text, const std::string& name) {
  const std::string golden = kFixtures + "/output/" + name;
  // With the variable set, the golden is overwritten first and then compared with itself. The
  // stream is a temporary that closes at the end of this statement, so the next line reads the
  // finished file.
  if (std::getenv("ZELK_GOLDEN_UPDATE") != nullptr) std::ofstream(golden, std::ios::binary) << text;
  EXPECT_EQ(text, Bytes(golden)) << name;
}

// The small frame read into the model tables (by the analysis program's own
// reading), and its reviewed print files in both orders as CP932 files.
class ResultList : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each TEST_F, so both print files are written anew before
  // every test. The solve fills the model tables; the print files come from the goldens, so the
  // lists don't depend on the numbers this solve gives.
  void SetUp() override {
    const std::string dat = folder_.File("small_frame.dat");
    ASSERT_TRUE(platform::WriteFileAtomic(dat, Bytes(kFixtures + "/engine/small_frame.dat")));
    std::vector<std::string> messages;
    ASSERT_EQ(engine::SolveDataFile(dat, messages), engine::SolveWritten);
    // Kept as decoded lines without line ends, the form SplitLines(ListText(...)) gives, so they
    // serve directly as expected values and as raw material for altered print files.
    byCase_ = SplitLines(Bytes(kFixtures + "/engine/small_frame.PRN.txt"));
    byElement_ = SplitLines(Bytes(kFixtures + "/engine/small_frame.element.PRN.txt"));
    PrintFileWriteLines(Prn(), byCase_);
    PrintFileWriteLines(ElementPrn(), byElement_);
    // ListSelectionsLoad and ListOutScreen are given no folder. The tests put the Clipping files,
    // and look for OutCrt.txt, in the folder set here.
    platform::SetProgramFolder(folder_.Path());
  }

  std::string Prn() const { return folder_.File("case.PRN"); }
  std::string ElementPrn() const { return folder_.File("element.PRN"); }
  std::string List() const { return folder_.File("list.txt"); }

  // Every section and both cases, with no limit to chosen items. Entry 0 of cases stands for
  // analysis case 1, so {true, false} means case 1 alone.
  static ListChoices All() {
    ListChoices c;
    c.sections.fill(true);
    c.cases = {true, true};
    c.inputName = "small_frame.dat";
    return c;
  }

  model::writer_test::TempFolder folder_{"result_list"};
  std::vector<std::string> byCase_, byElement_;
};

// Fills numbers and set from the same values so that the two views of a selection agree; a
// selection built by hand must do the same.
ListSelection Sel(std::vector<int32_t> numbers) {
  ListSelection s;
  for (int32_t n : numbers) {
    s.numbers.push_back(n);
    s.set.insert(n);
  }
  return s;
}

TEST_F(ResultList, ChosenSectionsCasesAndItemsMatchTheirReviewedLists) {
  struct Row {
    const char* golden;
    bool byElement;
    // Empty keeps the full set of sections from All() instead of choosing none.
    std::vector<ListSection> sections;
    std::vector<bool> cases;
    bool outMem;
    long page;  // 0: unpaged
    bool kanban;
  };
  const std::vector<ListSection> results = {ListDISPLACEMENT, ListMEMBERFORCE, ListTRUSSFORCE,
                                            ListMEMBERSTRESS, ListTRUSSSTRESS, ListWALLFORCE,
                                            ListMEM2_SPRINGREACTION, ListSPRINGREACTION, ListREACTION};
  const std::vector<Row> rows = {
      // Every section of both cases, unpaged: the print file without its banner and rules.
      {"all.case.txt", false, {}, {true, true}, false, 0, false},
      {"all.element.txt", true, {}, {true, true}, false, 0, false},
      // The results of case 2 for the selected items.
      {"results.case2.selected.case.txt", false, results, {false, true}, true, 0, false},
      {"results.case2.selected.element.txt", true, results, {false, true}, true, 0, false},
      // Input data and loads only, with the banner.
      {"input.kanban.txt", false, {ListCONTROL, ListSECTION, ListLOAD}, {true, true}, false, 0, true},
      // Pages of 60 lines with header, date and page numbers.
      {"results.paged60.case.txt", false, results, {true, true}, false, 60, false},
      {"results.paged60.element.txt", true, results, {true, true}, false, 60, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.golden);
    // Each row starts from fresh choices, so nothing carries over from the row before.
    ListChoices c = All();
    if (!row.sections.empty()) {
      c.sections.fill(false);
      for (ListSection s : row.sections) c.sections[s] = true;
    }
    c.cases = row.cases;
    c.kanban = row.kanban;
    c.outMem = row.outMem;
    // The selections are filled for every row, also where outMem is false. The goldens of those
    // rows hold all items, so they also show that a selection has no effect without outMem.
    c.nodes = Sel({2, 4});
    c.frames = Sel({3});
    c.trusses = Sel({2});
    c.walls = Sel({1});
    // The three page parts go on together, for the paged rows only. The date in the header is
    // taken from the print file and not from the clock, so the goldens stay the same from day to
    // day.
    c.header = c.date = c.page = row.page != 0;
    // Unpaged is asked for through a very long page: the by-case line count plus
    // ListUnpagedLength, used for both orders.
    const long page = row.page != 0 ? row.page : static_cast<long>(byCase_.size()) + ListUnpagedLength;
    ASSERT_EQ(ListMake(row.byElement ? ElementPrn() : Prn(), List(), page, c), ListMakeResult::Made);
    GoldenExpect(ListText(List()), row.golden);
  }
}

// A by-element print file written before a member's stress points were
// made a table of their own (the next case's rows straight after the points,
// with no headings) lists as the file of today does, paged or not, every case
// or the later one alone.
TEST_F(ResultList, AByElementFileWithoutHeadingsAfterThePointsListsTheSame) {
  std::vector<std::string> older;
  for (std::size_t k = 0; k < byElement_.size(); ++k) {
    // Looks at the line before in byElement_, not in older, so a removed line can't change the
    // test for the next one. The prefix is 13 blanks, the member number 3 and a blank.
    const bool afterPoints = k > 0 && byElement_[k - 1].rfind("             3 ", 0) == 0;
    if (afterPoints && byElement_[k].rfind("ケース", 0) == 0) continue;
    older.push_back(byElement_[k]);
  }
  // Exactly one heading line must have gone. If the fixture changed so that none matched, the two
  // files would be the same and the comparison below would prove nothing.
  ASSERT_EQ(older.size() + 1, byElement_.size());  // member 3's second case
  const std::string olderPrn = folder_.File("older.PRN");
  PrintFileWriteLines(olderPrn, older);
  for (const long page : {60L, ListUnpagedLength}) {
    for (const std::vector<bool>& cases : {std::vector<bool>{true, true}, std::vector<bool>{false, true}}) {
      SCOPED_TRACE(std::to_string(page) + (cases[0] ? " both cases" : " case 2"));
      ListChoices c = All();
      c.cases = cases;
      // Header and page number go on only for the 60-line pages, so a wrong line count would also
      // show in where the headers fall.
      c.header = c.page = page != ListUnpagedLength;
      ASSERT_EQ(ListMake(ElementPrn(), List(), page, c), ListMakeResult::Made);
      // Both lists are written to the same path, so the first must be read before the second
      // ListMake replaces it.
      const std::string today = ListText(List());
      ASSERT_EQ(ListMake(olderPrn, List(), page, c), ListMakeResult::Made);
      EXPECT_EQ(ListText(List()), today);
    }
  }
}

// A list of chosen members printed, by case, the stress points of every
// member: each point row carries its member, and only the chosen members'
// rows stay, under the table's title when one does. The print file here
// gives member 2 points of its own beside member 3's.
TEST_F(ResultList, TheStressPointsOfMembersNotChosenAreLeftOutByCase) {
  std::vector<std::string> lines;
  for (const std::string& l : byCase_) {
    lines.push_back(l);
    // The prefix is 15 characters long, so substr(15) keeps the rest of the row in its columns and
    // only the member number differs from member 3's row.
    if (l.rfind("             3 ", 0) == 0) lines.push_back("             2 " + l.substr(15));
  }
  const std::string prn = folder_.File("points.PRN");
  PrintFileWriteLines(prn, lines);
  struct Case {
    std::vector<int32_t> chosen;
    int rows2, rows3;  // point rows of members 2 and 3 listed, over both cases
  };
  // The added rows double member 3's, so each of the two members has 4 rows over both cases.
  // Member 1 has no points, so choosing it alone must list neither rows nor titles.
  const Case cases[] = {{{1}, 0, 0}, {{2}, 4, 0}, {{3}, 0, 4}, {{2, 3}, 4, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.chosen.size()) + " chosen, first " + std::to_string(k.chosen[0]));
    ListChoices c = All();
    c.sections.fill(false);
    c.sections[ListMEMBERFORCE] = true;
    c.outMem = true;
    c.frames = Sel(k.chosen);
    ASSERT_EQ(ListMake(prn, List(), ListUnpagedLength, c), ListMakeResult::Made);
    const std::string text = ListText(List());
    int rows2 = 0, rows3 = 0, titles = 0;
    std::size_t at = 0;
    // Each pass steps to the character after an LF and tests the line starting there, so the first
    // line of the text is not tested. After the last LF, at equals text.size(), a position compare
    // still accepts.
    while ((at = text.find('\n', at)) != std::string::npos) {
      ++at;
      rows2 += text.compare(at, 15, "             2 ") == 0 ? 1 : 0;
      rows3 += text.compare(at, 15, "             3 ") == 0 ? 1 : 0;
      titles += text.compare(at, 14, " POINTS MEMBER") == 0 ? 1 : 0;
    }
    EXPECT_EQ(rows2, k.rows2);
    EXPECT_EQ(rows3, k.rows3);
    // The title is expected once per case, however many of the chosen members have rows under it:
    // {2, 3} lists 8 rows but still 2 titles.
    EXPECT_EQ(titles, k.rows2 + k.rows3 > 0 ? 2 : 0);
  }
}

// Case 1's displacements of nodes 1 and 2 list exactly the print file's lines.
TEST_F(ResultList, ListsExactlyThePrintFilesLinesOfTheChosenNodes) {
  ListChoices c = All();
  c.sections.fill(false);
  c.sections[ListDISPLACEMENT] = true;
  c.cases = {true, false};
  c.outMem = true;
  c.nodes = Sel({1, 2});
  ASSERT_EQ(ListMake(Prn(), List(), ListUnpagedLength, c), ListMakeResult::Made);
  std::vector<std::string> expected;
  std::size_t at = 0;
  while (byCase_[at] != "*** 節点変位") ++at;
  // Seven lines, at to at + 6, come before the first node row. The rows at + 9 and at + 10 belong
  // to nodes not chosen and are left out.
  for (std::size_t i = at; i < at + 7; ++i) expected.push_back(byCase_[i]);  // heading, case line, block
  expected.push_back(byCase_[at + 7]);  // node 1
  expected.push_back(byCase_[at + 8]);  // node 2
  // The two lines of the maximum part are listed even though the selection leaves out some of the
  // nodes.
  expected.push_back(byCase_[at + 11]);  // "* 最大変位節点番号"
  expected.push_back(byCase_[at + 12]);
  EXPECT_EQ(SplitLines(ListText(List())), expected);
}

TEST_F(ResultList, SectionScanFindsEverySectionOfThePrintFile) {
  // Starts at a value no scan can give, so a scan that left the count alone would be noticed.
  long count = -1;
  ListSectionFlags found{};
  ASSERT_TRUE(ListItemScan(Prn(), count, found));
  EXPECT_EQ(count, static_cast<long>(byCase_.size()));
  ListSectionFlags expected{};
  expected.fill(true);
  // The small frame has none of these three sections; every other flag must be set.
  for (ListSection absent : {ListIREG_NODE, ListSAME_MOVE, ListRIGID_ZONE}) expected[absent] = false;
  for (int s = 0; s < ListSectionCount; ++s) {
    SCOPED_TRACE(ListSectionBoxNames[static_cast<std::size_t>(s)]);
    EXPECT_EQ(found[static_cast<std::size_t>(s)], expected[static_cast<std::size_t>(s)]);
  }
  // Blank lines count; a missing file counts nothing and finds nothing.
  PrintFileWriteLines(folder_.File("loads.PRN"), {"", "  *** 荷重定義データ  ", "** 節点荷重の合計（直接入力）",
                                                  "*** 設計用単位荷重", " *** 節点データ", "x*** 支点反力", ""});
  found = {};
  ASSERT_TRUE(ListItemScan(folder_.File("loads.PRN"), count, found));
  // Five lines with text and the blank ones at both ends.
  EXPECT_EQ(count, 7);
  ListSectionFlags onlyNodes{};
  // Only " *** 節点データ" sets a flag, so a blank before the stars does no harm. The headings for load
  // definitions, load totals and design unit loads belong to no section of the choice, and "x***
  // 支点反力" is no heading because of the x.
  onlyNodes[ListNODE] = true;
  EXPECT_EQ(found, onlyNodes);
  found = {};
  EXPECT_FALSE(ListItemScan(folder_.File("none.PRN"), count, found));
  // The count was 7 after the scan before, so this shows that a failed scan resets it.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(found, ListSectionFlags{});
}

TEST_F(ResultList, EdgeCases) {
  // A line that isn't found is reported as a failure and gives lines.size(); the test is not
  // stopped here.
  auto index = [](const std::vector<std::string>& lines, const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == text) return i;
    ADD_FAILURE() << text;
    return lines.size();
  };
  // Takes the lines by value, so byCase_ itself is never shortened.
  auto cut = [](std::vector<std::string> lines, std::size_t n) {
    lines.resize(n);
    return lines;
  };
  const std::size_t disp = index(byCase_, "*** 節点変位");
  std::vector<std::string> case9 = byCase_;
  // The line after the heading names the analysis case. 9 lies outside the two cases of the frame,
  // so the whole block, with its maximum part, must disappear from the list.
  case9[disp + 1] = "  解析ケース       9  長期";
  // The displacement section is still in these lines, yet the row below expects an empty list:
  // without the control data heading, the whole file counts as banner.
  std::vector<std::string> noControl;
  for (const std::string& l : byCase_)
    if (l != "*** コントロールデータ") noControl.push_back(l);
  // Fourteen lines go, disp to disp + 13: the 13 lines of dispBlock and the one after them.
  std::vector<std::string> noDisplacement;
  for (std::size_t i = 0; i < byCase_.size(); ++i)
    if (i < disp || i > disp + 13) noDisplacement.push_back(byCase_[i]);

  struct Row {
    const char* name;
    std::vector<std::string> lines;  // empty: no print file
    bool outMem;
    std::vector<int32_t> nodes;
    std::vector<bool> cases;
    ListMakeResult result;
    std::vector<std::string> expected;  // the list's lines when made
  };
  const std::vector<std::string> dispBlock(byCase_.begin() + static_cast<long>(disp),
                                           byCase_.begin() + static_cast<long>(disp) + 13);
  // The cuts are set by the layout. 10 lines are fewer than the 16 read first. disp + 9 keeps the
  // seven heading lines and two node rows, so node 4 is never reached. disp + 4 stops within the
  // seven heading lines.
  const std::vector<Row> rows = {
      {"no print file", {}, false, {}, {true, true}, ListMakeResult::NoPrintFile, {}},
      {"ends in the first 16 lines", cut(byCase_, 10), false, {}, {true, true}, ListMakeResult::EndedEarly, {}},
      {"ends inside a counted entry", cut(byCase_, disp + 9), true, {4}, {true, true},
       ListMakeResult::EndedEarly, {}},
      {"ends inside a heading block", cut(byCase_, disp + 4), false, {}, {true, true},
       ListMakeResult::EndedEarly, {}},
      {"case number out of range: dropped with its maximum part", case9, false, {}, {true, false},
       ListMakeResult::Made, {}},
      {"case 1 only", byCase_, false, {}, {true, false}, ListMakeResult::Made, dispBlock},
      {"empty node list by case lists every node", byCase_, true, {}, {true, false}, ListMakeResult::Made,
       dispBlock},
      {"section not in the file", noDisplacement, false, {}, {true, false}, ListMakeResult::Made, {}},
      {"no control data: banner only, dropped", noControl, false, {}, {true, true}, ListMakeResult::Made, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string prn = folder_.File("edge.PRN");
    // Removes the file of the row before, so a row without lines really has no print file.
    platform::FileDelete(prn);
    if (!row.lines.empty()) PrintFileWriteLines(prn, row.lines);
    // An earlier list stays when no new one is made.
    ASSERT_TRUE(platform::WriteFileAtomic(List(), "earlier\r\n"));
    ListChoices c = All();
    c.sections.fill(false);
    c.sections[ListDISPLACEMENT] = true;
    c.cases = row.cases;
    c.outMem = row.outMem;
    c.nodes = Sel(row.nodes);
    EXPECT_EQ(ListMake(prn, List(), ListUnpagedLength, c), row.result);
    if (row.result == ListMakeResult::Made)
      EXPECT_EQ(SplitLines(ListText(List())), row.expected);
    else
      EXPECT_EQ(ListText(List()), "earlier\n");
  }
}

// The nodes are left empty while outMem is on. By element this lists nothing, whereas the same
// empty selection by case lists every node, as a row of EdgeCases shows.
TEST_F(ResultList, EmptyNodeListByElementListsNoNode) {
  ListChoices c = All();
  c.sections.fill(false);
  c.sections[ListDISPLACEMENT] = true;
  c.outMem = true;
  ASSERT_EQ(ListMake(ElementPrn(), List(), ListUnpagedLength, c), ListMakeResult::Made);
  EXPECT_EQ(ListText(List()), "");
}

TEST(ResultListHeader, IsPaddedTo49BytesAndKeepsANameWithoutADot) {
  const std::string date = "2026/01/02 03:04:05";
  const std::string longName(45, 'L');
  struct Row {
    const char* name;
    bool header, date;
    std::string expected;
  };
  // "ZELK/3D  " takes 9 bytes. "frame" brings it to 14, so 35 blanks follow; "骨組.v2" takes 4 + 3
  // bytes, so 33 follow. Only the last extension is cut off. Without the date, 19 blanks hold its
  // place; without the header, the name and its padding are both left out.
  const Row rows[] = {
      {"frame.dat", true, true, "ZELK/3D  frame" + std::string(35, ' ') + "  " + date},
      // Double-byte characters count two bytes each.
      {"骨組.v2.dat", true, false, "ZELK/3D  骨組.v2" + std::string(33, ' ') + "  " + std::string(19, ' ')},
      {"noext", true, true, "ZELK/3D  noext" + std::string(35, ' ') + "  " + date},
      {"", true, true, "ZELK/3D  " + std::string(40, ' ') + "  " + date},
      {"frame.dat", false, true, "ZELK/3D    " + date},
      // 49 bytes or more: kept whole, not padded.
      {"LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.dat", true, true, "ZELK/3D  " + longName + "  " + date},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ListChoices c;
    c.inputName = row.name;
    c.header = row.header;
    c.date = row.date;
    EXPECT_EQ(ListHeaderText(c, date), row.expected);
  }
}

// The first number in a file is how many follow. The node file announces 3 and gives 12, 7 and
// 105, kept in that order; the member file announces 3 but holds 2, and those 2 are kept. Trusses
// and walls have no file here and stay empty.
TEST_F(ResultList, SelectionFilesHoldWhatTheyHold) {
  ASSERT_TRUE(platform::WriteFileAtomic(folder_.File("Clipping.NOD"), " 3 \r\n 12 \r\n 7 \r\n 105 \r\n"));
  ASSERT_TRUE(platform::WriteFileAtomic(folder_.File("ClippingF.MEM"), " 3 \r\n 1, 2\r\n"));  // ends early
  ListChoices c;
  ListSelectionsLoad(c);
  EXPECT_EQ(c.nodes.numbers, (std::vector<int32_t>{12, 7, 105}));
  // The set is filled by the load too, not just the ordered numbers.
  EXPECT_TRUE(c.nodes.Contains(105));
  EXPECT_EQ(c.frames.numbers, (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(c.trusses.Empty());
  EXPECT_TRUE(c.walls.Empty());
}


// A blank body line that would open a page is dropped; the page header is
// still written, with its page number right-aligned in four characters.
TEST_F(ResultList, ABlankLineAtAPageBreakIsDropped) {
  std::vector<std::string> lines;
  // Stands for the 16 lines at the top of a print file. The last of them, b16, is what the page
  // header shows as its date.
  for (int i = 1; i <= 16; ++i) lines.push_back("b" + std::to_string(i));
  lines.push_back("*** コントロールデータ");
  for (int i = 1; i <= 8; ++i) lines.push_back("c" + std::to_string(i));
  lines.push_back("");
  lines.push_back("c9");
  PrintFileWriteLines(folder_.File("blank.PRN"), lines);
  const std::vector<std::string> body = {"*** コントロールデータ", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
  const std::string header = "ZELK/3D  f" + std::string(39, ' ') + "  b16";
  struct Row {
    const char* name;
    bool header;
    long page;
    std::vector<std::string> expected;
  };
  std::vector<std::string> plain = body;
  plain.push_back("c9");
  std::vector<std::string> paged = {header + "    1", ""};
  paged.insert(paged.end(), body.begin(), body.end());
  paged.push_back(header + "    2");
  paged.push_back("");
  paged.push_back("c9");
  // Both page lengths make the blank line fall just after a full page. Without a header, the
  // heading and c1 to c8 fill 9 lines. With one, the header line and the blank under it add 2,
  // which makes 11. c9 then opens the second page.
  const Row rows[] = {{"no header", false, 9, plain}, {"header", true, 11, paged}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ListChoices c;
    c.sections[ListCONTROL] = true;
    c.header = c.date = c.page = row.header;
    c.inputName = "f.dat";
    ASSERT_EQ(ListMake(folder_.File("blank.PRN"), List(), row.page, c), ListMakeResult::Made);
    EXPECT_EQ(SplitLines(ListText(List())), row.expected);
  }
}

// ---- To the screen and to a file ---------------------------------------------------

ListOutRequest DisplacementRequest(const std::string& prn, long lineCount) {
  ListOutRequest r;
  r.printPath = prn;
  // The number of lines in the print file. A caller that needs only the choices may pass 0.
  r.lineCount = lineCount;
  r.choices.sections[ListDISPLACEMENT] = true;
  r.choices.cases = {true, false};
  return r;
}

TEST_F(ResultList, ScreenShowsTheListOrTheWholeFileAndLeavesNoTemporaryFile) {
  ListMakeResult made = ListMake(Prn(), List(), ListUnpagedLength, DisplacementRequest(Prn(), 0).choices);
  ASSERT_EQ(made, ListMakeResult::Made);
  // Decoded with its CR LF kept, unlike ListText, because the viewer's text is compared with it as
  // a whole.
  const std::string list = text::Cp932ToUtf8(Bytes(List()));
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "全て出力" : "list");
    testing::ScriptedHooks hooks;
    ListOutRequest r = DisplacementRequest(Prn(), static_cast<long>(byCase_.size()));
    r.all = all;
    std::string shown;
    // The handler runs while the viewer is shown. It has to take the text there and then press
    // cmdEnd, so that ListOutScreen can return.
    hooks.ExpectModalShow("frm3DOutCRT", [&](forms::Form& f) {
      auto& viewer = static_cast<Frm3DOutCRT&>(f);
      shown = viewer.rtb1.Text();
      viewer.cmdEnd.UserClick();
    });
    ListOutScreen(r);
    EXPECT_EQ(shown, all ? text::Cp932ToUtf8(Bytes(Prn())) : list);
    EXPECT_FALSE(platform::FileExists(folder_.File("OutCrt.txt")));
    // The pointer must be back to its default once the viewer has closed.
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
  }
}

// The viewer reads the lines in sight from a file instead of holding the
// text: for every selection, in both orders, it shows line for line what the
// whole list file holds, the work file is gone while it is shown, and closing
// it lets the file go.
TEST_F(ResultList, TheViewerShowsEverySelectionLineForLineFromItsFileAndLetsItGo) {
  for (const bool byElement : {false, true}) {
    const std::string prn = byElement ? ElementPrn() : Prn();
    const long lineCount = static_cast<long>((byElement ? byElement_ : byCase_).size());
    // -1 stands for the whole print file; 0 and up choose one section at a time.
    for (int s = -1; s < ListSectionCount; ++s) {
      SCOPED_TRACE(std::string(byElement ? "by element, " : "by case, ") +
                   (s < 0 ? "全て出力" : ListSectionBoxNames[static_cast<std::size_t>(s)]));
      ListOutRequest r;
      r.printPath = prn;
      r.lineCount = lineCount;
      r.all = s < 0;
      r.choices = All();
      if (s >= 0) {
        r.choices.sections.fill(false);
        r.choices.sections[static_cast<std::size_t>(s)] = true;
      }
      std::vector<std::string> expected;
      if (r.all) {
        expected = SplitLines(ListText(prn));
      } else {
        ASSERT_EQ(ListMake(prn, List(), lineCount + ListUnpagedLength, r.choices), ListMakeResult::Made);
        expected = SplitLines(ListText(List()));
      }
      // The whole file is shown straight from the print file, while a selection is first written
      // to OutCrt.txt. The handle counts below have to look at the right one of the two.
      const std::string shownFile = r.all ? prn : folder_.File("OutCrt.txt");
      testing::ScriptedHooks hooks;
      hooks.ExpectModalShow("frm3DOutCRT", [&](forms::Form& f) {
        auto& viewer = static_cast<Frm3DOutCRT&>(f);
        const text::LineSource& lines = *viewer.rtb1.Lines();
        // The reading must be finished and its timer stopped before the count and the lines are
        // compared, as a list still being read could show fewer lines.
        EXPECT_TRUE(lines.Complete());
        EXPECT_FALSE(viewer.tmrLoad.Enabled());
        EXPECT_EQ(viewer.lblStatus.Caption(), ListStatusText(static_cast<long>(expected.size()), 1, true));
        // Must hold before the loop, which uses the same index for both lists. A failed ASSERT
        // leaves only this handler, not the test.
        ASSERT_EQ(lines.Count(), static_cast<long>(expected.size()));
        for (long i = 0; i < lines.Count(); ++i)
          ASSERT_EQ(lines.Line(i), expected[static_cast<std::size_t>(i)]) << "line " << i + 1;
        EXPECT_EQ(platform::FileExists(folder_.File("OutCrt.txt")), false);
        // For a selection, the name is already gone but the viewer still reads through its one
        // open handle. For the whole file, the handle is on the print file itself.
        EXPECT_EQ(testing::HandlesOn(shownFile), 1);
        viewer.cmdEnd.UserClick();
      });
      ListOutScreen(r);
      // Without this, a viewer that was never shown would let the test pass, as the checks stand
      // inside the handler.
      hooks.VerifyAllConsumed();
      EXPECT_EQ(testing::HandlesOn(shownFile), 0);
    }
  }
}

TEST(ListStatus, CountsAreGroupedAndAListBeingCountedNeverReadsAsWhole) {
  struct Row {
    long lines;
    double fraction;
    bool complete;
    const char* expected;
  };
  // The percentage is cut off, not rounded: 0.456 gives 45% and 0.9999 gives 99%, so 100% can't
  // appear before the list is complete. A complete list shows only its line count.
  const Row rows[] = {
      {0, 1, true, "0 行"},
      {999, 1, true, "999 行"},
      {1000, 1, true, "1,000 行"},
      {7712345, 1, true, "7,712,345 行"},
      {1234, 0.456, false, "結果リストを読み込んでいます… 45%（1,234 行）"},
      {5, 0.9999, false, "結果リストを読み込んでいます… 99%（5 行）"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    EXPECT_EQ(ListStatusText(row.lines, row.fraction, row.complete), row.expected);
  }
}

TEST_F(ResultList, ScreenAndFileReportAPrintFileEndingEarly) {
  // Ten lines are fewer than the 16 that ListMake needs at the top, so it ends with EndedEarly.
  PrintFileWriteLines(folder_.File("short.PRN"), std::vector<std::string>(byCase_.begin(), byCase_.begin() + 10));
  const ListOutRequest r = DisplacementRequest(folder_.File("short.PRN"), 10);
  {
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox("結果ファイルが途中で終わっています。", 1);
    ListOutScreen(r);
  }
  {
    testing::ScriptedHooks hooks;
    ASSERT_TRUE(platform::WriteFileAtomic(List(), "earlier\r\n"));
    // The dialog still comes first and gives the name of an existing file; the message follows,
    // and that file must keep its bytes.
    hooks.ExpectFileDialog(List());
    hooks.ExpectMsgBox("結果ファイルが途中で終わっています。", 1);
    ListOutFile(r);
    EXPECT_EQ(Bytes(List()), "earlier\r\n");
  }
}

TEST_F(ResultList, FileWritesTheChosenNameAndCancelWritesNothing) {
  const ListOutRequest r = DisplacementRequest(Prn(), static_cast<long>(byCase_.size()));
  {
    testing::ScriptedHooks hooks;
    // No name stands for a cancelled dialog.
    hooks.ExpectFileDialog(std::nullopt);
    ListOutFile(r);
    EXPECT_FALSE(platform::FileExists(List()));
  }
  testing::ScriptedHooks hooks;
  hooks.ExpectFileDialog(List(), [](const platform::FileDialogRequest& q) {
    EXPECT_TRUE(q.save);
    EXPECT_EQ(q.filter, "テキストファイル (*.txt)|*.txt");
    EXPECT_EQ(q.defaultExt, "txt");
    EXPECT_EQ(q.flags, 2);
  });
  ListOutFile(r);
  // The expected list is made directly from the same choices, so the two files can be compared
  // byte for byte.
  ASSERT_EQ(ListMake(Prn(), folder_.File("expected.txt"), ListUnpagedLength, r.choices), ListMakeResult::Made);
  EXPECT_EQ(Bytes(List()), Bytes(folder_.File("expected.txt")));
  // The viewer saves what it shows; an unwritable name is reported.
  frm3DOutCRT().rtb1.SetText("一行\r\n");
  // Each answer has to be queued before the click that opens the dialog.
  hooks.ExpectFileDialog(folder_.File("saved.txt"));
  frm3DOutCRT().cmdFile.UserClick();
  EXPECT_EQ(text::Cp932ToUtf8(Bytes(folder_.File("saved.txt"))), "一行\r\n");
  hooks.ExpectFileDialog(folder_.File("no/such/folder/saved.txt"));
  hooks.ExpectMsgBox("結果リストを書き込めませんでした。", 1);
  frm3DOutCRT().cmdFile.UserClick();
  // The form was used here without being shown through ListOutScreen, so no cmdEnd click has
  // closed it and the test unloads it itself.
  forms::UnloadForm(frm3DOutCRT());
}

}  // namespace
}  // namespace zelk::output::test
