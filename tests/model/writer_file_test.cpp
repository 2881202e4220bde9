// Golden files of the input data file writer and the state a save leaves.
#include <gtest/gtest.h>

#include "model/DataFileWriter.h"
#include "support/WriterModel.h"
#include "platform/text/Cp932.h"

namespace zelk::model::writer_test {
namespace {

// Where two byte strings first differ, as text lines, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  // The bytes are in code page 932; converting them to UTF-8 first keeps Japanese text readable in
  // the failure message.
  const auto e = text::SplitLines(text::Cp932ToUtf8(expected));
  const auto a = text::SplitLines(text::Cp932ToUtf8(actual));
  for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    const std::string el = i < e.size() ? e[i] : "<none>";
    const std::string al = i < a.size() ? a[i] : "<none>";
    if (el != al) return "line " + std::to_string(i + 1) + "\n expected «" + el + "»\n actual   «" + al + "»";
  }
  // Reached when the decoded lines all agree although the caller found the bytes unequal.
  return "same lines; line ends or encoding differ";
}

// The model and DataFilePath are globals shared by the tests, so each test starts from a fresh
// model and clears the path afterwards.
class WriterFileTest : public ::testing::Test {
 protected:
  void SetUp() override { FreshModel(); }
  void TearDown() override { DataFilePath.clear(); }

  // The save takes its path from DataFilePath, not from an argument. The result starts at -1 so
  // that a save that never sets it fails the check for 0. EXPECT is used because a fatal ASSERT
  // cannot stand in a function that returns a value. The bytes are read back from disk, so the
  // comparison covers the encoding too.
  std::string Save(const std::string& path) {
    DataFilePath = path;
    int32_t result = -1;
    DataFileSave(result);
    EXPECT_EQ(result, 0);
    return ReadBytes(path);
  }
};

TEST_F(WriterFileTest, EmptyNewModelMatchesGoldenFile) {
  TempFolder folder("empty");
  const std::string written = Save(folder.File("empty.dat"));
  const std::string golden = Fixture("empty_new.dat");
  EXPECT_EQ(written, golden) << FirstDifference(golden, written);
}

TEST_F(WriterFileTest, FullModelMatchesGoldenFileAndSavingTwiceGivesTheSameBytes) {
  TempFolder folder("full");
  BuildFullModel();
  // Declared before the first save so that it covers both; the check at the end expects no prompt,
  // even for the second save onto the existing file.
  CapturedBoxes boxes;
  const std::string first = Save(folder.File("full.dat"));
  const std::string golden = Fixture("full_model.dat");
  EXPECT_EQ(first, golden) << FirstDifference(golden, first);
  // The first save has already removed zero loads and rebuilt derived rows in the model, so equal
  // bytes show that repeating this changes nothing more.
  const std::string second = Save(folder.File("full.dat"));
  EXPECT_EQ(second, first) << FirstDifference(first, second);
  EXPECT_TRUE(boxes.prompts.empty());
}

TEST_F(WriterFileTest, SaveLeavesTheModelInTheStateTheFileDescribes) {
  TempFolder folder("state");
  BuildFullModel();
  Save(folder.File("state.dat"));

  EXPECT_EQ(ModelHeader.SupportNodeCount, 3);
  EXPECT_EQ(ModelHeader.SupportNodeCount2, 3);

  // The two all-zero nodal loads of definition 1 are gone; the rest moved up in order.
  EXPECT_EQ(ModelHeader.NodeLoadTotal, 3);
  EXPECT_EQ(NodeLoadTable[1].LoadNode, 12);
  EXPECT_EQ(NodeLoadTable[2].LoadNode, 2);
  EXPECT_EQ(vb::Trim(NodeLoadTable[2].LoadValueText[6]), "1.5");
  EXPECT_EQ(NodeLoadTable[3].LoadNode, 5);
  // Rows past the new total of 3 are cleared, not left as copies of the rows that moved up; their
  // texts go back to blanks of the field width.
  EXPECT_EQ(NodeLoadTable[4].LoadDef, 0);
  EXPECT_EQ(NodeLoadTable[5].LoadDef, 0);
  EXPECT_EQ(NodeLoadTable[5].LoadValueText[1], Blank(12));

  const LoadDefinitionRecord& d1 = LoadDefinitionTable[1];
  // Both loads of definition 1 were zero, so its count drops to 0 and the three rows left all
  // belong to definition 2. The per-definition counts must add up to the totals: 0 + 3 nodal
  // loads, 1 + 1 member loads.
  EXPECT_EQ(d1.NodeLoadCount, 0);
  EXPECT_EQ(d1.CmqLoadCount, 1);
  EXPECT_EQ(d1.MemberLoadCount, 1);
  EXPECT_EQ(d1.PlaneLoadCountOfDef, 1);
  EXPECT_EQ(d1.ExpandedNodeLoadCountOfDef, 4);
  EXPECT_EQ(d1.ExpandedMemberLoadCountOfDef, 2);
  const LoadDefinitionRecord& d2 = LoadDefinitionTable[2];
  EXPECT_EQ(d2.NodeLoadCount, 3);
  EXPECT_EQ(d2.MemberLoadCount, 1);
  EXPECT_EQ(d2.ExpandedNodeLoadCountOfDef, 1);
  EXPECT_EQ(ModelHeader.CmqLoadTotal, 1);
  EXPECT_EQ(ModelHeader.MemberLoadTotal, 2);
  // The zero expanded load is gone and the expanded nodal total follows the rows left.
  EXPECT_EQ(ModelHeader.ExpandedNodeLoadCount, 5);
  EXPECT_EQ(ExpandedNodeLoadTable[3].LoadNode, 205);
  // The expanded table is closed up the same way: 4 + 1 rows remain, and row 6 is cleared.
  EXPECT_EQ(ExpandedNodeLoadTable[6].LoadDef, 0);

  // Derived stress points and the member lengths they set.
  ASSERT_EQ(ModelHeader.StressPoint2Count, 3);
  EXPECT_EQ(StressPoint2Table[1].MemberNo, 5);
  // The stored text is padded to its ten-character field, which is why the next check trims before
  // comparing.
  EXPECT_EQ(StressPoint2Table[1].PointText[1], "300       ");
  EXPECT_EQ(vb::Trim(StressPoint2Table[1].PointText[2]), "5700.0");
  EXPECT_EQ(StressPoint2Table[3].PointText[2], "8485.28137");  // rounded to the field, not cut
  EXPECT_DOUBLE_EQ(FrameMemberTable[2].MemberLength, 6000.0);
  EXPECT_DOUBLE_EQ(FrameMemberTable[3].MemberLength, 0.0);  // joint 0.00001: not visited
}

TEST_F(WriterFileTest, ZeroNodalLoadBeforeAValuedOneLeavesOneLine) {
  TempFolder folder("zero");
  // Blank, zero in several spellings and the non-number "abc" all count as no load, so the whole
  // row is dropped. The row for node 4 stays because of its single value -7.
  NodeLoadTable[1] = NodeLoad(1, 3, {"", " ", "0", "0.000", "-0", "abc"});
  NodeLoadTable[2] = NodeLoad(1, 4, {"", "", "-7", "", "", ""});
  ModelHeader.NodeLoadTotal = 2;
  const std::string text = text::Cp932ToUtf8(Save(folder.File("zero.dat")));
  EXPECT_NE(text.find("LOAD-DEFINITION\r\n 1,0,0,0,\"\",0\r\nF-NODE\r\n    4,,,-7,,,\r\nSTOP\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(NodeLoadTable[1].LoadNode, 4);
  // The test sets only the total; this count comes from the save, which counts the one row left.
  EXPECT_EQ(LoadDefinitionTable[1].NodeLoadCount, 1);
}

TEST_F(WriterFileTest, StressPoint2RowsFollowTheJointPositions) {
  struct Case {
    const char* jointI;
    const char* jointJ;
    const char* line;  // empty: no row
  };
  const Case cases[] = {
      {"300", "300", "    5,1,300,5700.0,,,,,,"},
      {"0.00001", "0.00001", ""},
      {"", "0.00002", "    5,1,,5999.99998,,,,,,"},
      // A face the field cannot hold as typed (only a model made elsewhere
      // has one: it is refused where it is typed or read) is written rounded
      // to ten characters, never cut to a tenth of itself.
      {"12345678901", "", "    5,1,1.23457E10,6000.0,,,,,,"},
      {"600", "", "    5,1,600,6000.0,,,,,,"},
  };
  for (const Case& c : cases) {
    FreshModel();
    AddNode({1, "0", "0", "0", "", 0, 0, 0, "", 0, ""});
    AddNode({2, "0", "0", "6000", "", 0, 0, 0, "", 0, ""});
    AddMember({5, 1, 2, {0, 0, 0, 0, 0, 0}, "", 0, 0, {"0", "0", "0", "0", "0"},
               {"", "", "", "", ""}, {"", "", "", ""}, c.jointI, c.jointJ, "", ""});
    std::string out;
    // This fills the table that DataFileTextBuild then writes, so it has to come first.
    StressPoint2Build();
    ASSERT_TRUE(DataFileTextBuild(0, 0, out));
    const std::size_t at = out.find("STRESS-POINT2\r\n");
    // With no rows the heading is left out as well, not written above an empty block.
    if (*c.line == '\0') {
      EXPECT_EQ(at, std::string::npos) << c.jointI;
      EXPECT_EQ(ModelHeader.StressPoint2Count, 0);
    } else {
      EXPECT_NE(out.find(std::string("STRESS-POINT2\r\n") + c.line + "\r\n"), std::string::npos)
          << c.jointI << "\n" << out;
    }
  }
}

TEST_F(WriterFileTest, DefaultSectionsAreWrittenOnlyWhileAMemberOfTheirKindUsesThem) {
  struct Case {
    const char* frameSection;
    const char* trussSection;
    bool has9998;
    bool has9999;
  };
  // "9998" is written only if the frame member names it, "9999" only if the truss does. In the
  // third case both name "9998", and the frame member alone accounts for it.
  const Case cases[] = {
      {"C1", "T1", false, false},
      {"9998", "T1", true, false},
      {" 9998", "9998", true, false},  // trimmed symbols compare
      {"C1", "9998", false, false},    // a truss never keeps "9998"
      {"C1", "9999", false, true},
      {"9999", "T1", false, false},    // a frame member never keeps "9999"
  };
  TempFolder folder("defaults");
  for (const Case& c : cases) {
    FreshModel();
    AddNode({1, "0", "0", "0", "", 0, 0, 0, "", 0, ""});
    AddNode({2, "0", "0", "3000", "", 0, 0, 0, "", 0, ""});
    // Both default sections are in the model in every case, so only their use decides whether they
    // are written.
    AddSection({"9998", 1, 8, 0, {"1", "1", "1", "1"}, 0, 0, {}, ""});
    AddSection({"9999", 1, 8, 0, {"1", "1", "1", "1"}, 0, 0, {}, ""});
    AddMember({1, 1, 2, {0, 0, 0, 0, 0, 0}, c.frameSection, 0, 0, {"0", "0", "0", "0", "0"},
               {"", "", "", "", ""}, {"", "", "", ""}, "", "", "", ""});
    AddTruss(1, 1, 2, c.trussSection, 0, "", "", "", "", "");
    const std::string text = text::Cp932ToUtf8(Save(folder.File("d.dat")));
    // The leading line end ties the match to the start of a line, so a member line that names the
    // symbol cannot pass for the section's own line.
    EXPECT_EQ(text.find("\r\n9998, 1,8,") != std::string::npos, c.has9998) << c.frameSection << "/" << c.trussSection;
    EXPECT_EQ(text.find("\r\n9999, 1,8,") != std::string::npos, c.has9999) << c.frameSection << "/" << c.trussSection;
  }
}

TEST_F(WriterFileTest, WideNumbersAreNotCut) {
  AddNode({100000, "0", "0", "0", "", 0, 0, 0, "", 0, ""});
  AddSameMove(-12345, {1, 1, 1, 1, 1, 1}, {100000});
  std::string out;
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  // Node numbers have a five-character cell. 100000 does not fit, so it is written in full with a
  // blank in front, making the line one longer.
  EXPECT_NE(out.find("\r\n 100000,0,0,0,,    0,0.0,0.0,,0.0,\r\n"), std::string::npos) << out;
  // The group number's cell holds six characters, which -12345 fills exactly. The six direction
  // flags come out blank for this negative number although they were given as 1.
  EXPECT_NE(out.find("\r\n-12345, , , , , , , 100000,,,,,,,,,,,\r\n"), std::string::npos) << out;
}

TEST_F(WriterFileTest, ModelWithoutLoadDefinitionGoesFromTheSeismicDataToTheCasesOrStop) {
  ModelHeader.LoadDefinitionCount = 0;
  std::string out;
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  EXPECT_EQ(out.find("LOAD-DEFINITION"), std::string::npos);
  // Without definitions the seismic line is followed directly by STOP. Once a case is added, its
  // section comes between the two.
  EXPECT_TRUE(out.ends_with("AI-LOAD\r\n0,0,1.0,2,0.2,0.0,  0\r\nSTOP\r\n")) << out;

  AddCase(1, "長期", 0, {});
  out.clear();
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  // The built text is compared with UTF-8 literals as it stands, whereas the bytes of a saved file
  // need converting from code page 932 first.
  EXPECT_TRUE(out.ends_with("  0\r\nCALCULATION-CASE\r\n 1,\"長期\",0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n"
                            "STOP\r\n"))
      << out;
}

TEST_F(WriterFileTest, SameMoveLineEndsInAnEmptySlotOnlyWhenTheGroupLeavesOne) {
  // A line has twelve node slots parted by eleven commas. Eleven nodes leave the last slot empty,
  // so the line ends in a comma; twelve fill it, and the line ends in the number.
  AddSameMove(3, {1, 1, 0, 0, 0, 0}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12});  // eleven
  AddSameMove(20, {0, 0, 0, 0, 0, 1}, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});  // twelve
  std::string out;
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  EXPECT_NE(out.find("SAME-MOVE\r\n"
                     "     3,1,1,0,0,0,0,    1,    2,    4,    5,    6,    7,    8,    9,   10,   11,   12,\r\n"
                     "    20,0,0,0,0,0,1,   21,   22,   23,   24,   25,   26,   27,   28,   29,   30,   31,   32\r\n"
                     "MATERIAL\r\n"),
            std::string::npos)
      << out;
}

TEST_F(WriterFileTest, LoadSectionCommentsGoWithTheFirstBlockThatWritesTheSection) {
  // The fresh model already holds one definition, so two more make three.
  for (int d = 0; d < 2; ++d) AddLoadDefinition(0, 0, 0, "", 0);  // three definitions in all
  for (int32_t d = 1; d <= 3; ++d) NodeLoadTable[d] = NodeLoad(d, 10 + d, {"1", "", "", "", "", ""});
  ModelHeader.NodeLoadTotal = 3;
  // The counts are set by hand because this test calls DataFileTextBuild directly, without the
  // save that would recount them.
  for (int32_t d = 1; d <= 3; ++d) LoadDefinitionTable[d].NodeLoadCount = 1;
  AddComment(CommentNodeLoad, "once");
  AddComment(CommentCmqLoad, "no block writes F-CMQ");
  AddComment(CommentDesignPanel, "not written");
  std::string out;
  ASSERT_TRUE(DataFileTextBuild(0, 0, out));
  // The comment line stands between the heading and the first row; node 11 is 10 + 1, the load of
  // definition 1.
  const std::string first = "F-NODE\r\n<,once\r\n   11,1,,,,,\r\n";
  EXPECT_NE(out.find(first), std::string::npos) << out;
  // The first and last match are the same place, so the comment appears once although three
  // definitions have nodal loads.
  EXPECT_EQ(out.find("<,once"), out.rfind("<,once"));
  EXPECT_EQ(out.find("no block writes"), std::string::npos);
  EXPECT_EQ(out.find("not written"), std::string::npos);
}

}  // namespace
}  // namespace zelk::model::writer_test
