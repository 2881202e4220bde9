// The catalogue files: their exact bytes, what reads back, and that a file the
// tables cannot hold whole is never mistaken for a complete one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/CatalogTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::catalog {
namespace {

// The tables, the program folder and the writer's failure hook are globals. SetUp points the
// catalogue functions at a test folder, and TearDown undoes this even when an ASSERT ends a test
// early.
class CatalogFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    Clear();
  }
  void TearDown() override {
    platform::ProgramFolder = oldProgramFolder_;
    // The failure hook would otherwise stay active and make writes in later tests fail.
    platform::AtomicFileWriter::FailureHook = nullptr;
    Clear();
  }
  static void Clear() {
    // Rows are numbered from 1, so the tables hold one slot more than the limit: with 500 rows
    // that is 501 slots, and slot 0 carries no row.
    MaterialDatabase.assign(DatabaseRowLimit + 1, MaterialDbRecord{});
    MaterialDatabaseCount = 0;
    for (auto& shape : SectionDatabase) shape.assign(DatabaseRowLimit + 1, SectionDbRecord{});
    SectionDatabaseCounts.fill(0);
    MaterialDatabaseComplete = SectionDatabaseComplete = true;
  }
  std::string Path(const char* name) const { return folder_.File(name); }
  void WriteUtf8(const char* name, const std::string& utf8) const {
    // Written as CP932 in binary mode, so that the line ends reach the reader exactly as the test
    // spells them.
    std::ofstream(Path(name), std::ios::binary) << text::Utf8ToCp932(utf8);
  }
  std::string ReadUtf8(const char* name) const { return text::Cp932ToUtf8(*text::ReadFileBytes(Path(name))); }

  testsupport::TestFolder folder_{"catalog"};
  std::string oldProgramFolder_;
};

MaterialDbRecord Steel() {
  MaterialDbRecord r;
  r.MaterialName = "SS400";
  r.YoungModulus = 2100000;
  r.ShearModulus = 810000;
  r.PoissonRatio = 0.3;
  r.ExpansionCoefficient = 0.000012;
  r.SpecificWeight = 7.85;
  r.Comment = "鋼材";
  return r;
}

TEST_F(CatalogFilesTest, EmptyCataloguesAreOneCountLine) {
  ASSERT_TRUE(MaterialDbWrite());
  ASSERT_TRUE(SectionDbWrite());
  EXPECT_EQ(ReadUtf8(MaterialDbFileName), "    0\r\n");
  std::string counts;
  // One count of width five for each of the eleven shapes, all on the first line; empty shapes add
  // no lines of their own.
  for (int g = 0; g < 11; ++g) counts += "    0";
  EXPECT_EQ(ReadUtf8(SectionDbFileName), counts + "\r\n");
}

TEST_F(CatalogFilesTest, MaterialLineHasItsFixedPatterns) {
  MaterialDatabase[1] = Steel();
  // The blanks around the name are not written: the line begins with "Fc21" directly between its
  // quotes.
  MaterialDatabase[2].MaterialName = "  Fc21   ";
  // With two decimals this value would need 13 characters, 1000000000.00, where 2100000.00 already
  // fills the column with 10. The decimals are dropped rather than any digits, and the value reads
  // back exactly.
  MaterialDatabase[2].YoungModulus = 1e9;  // too wide for its pattern: plain form
  MaterialDatabase[2].PoissonRatio = 0.2;
  MaterialDatabase[2].SpecificWeight = 2.4;
  MaterialDatabaseCount = 2;
  ASSERT_TRUE(MaterialDbWrite());
  EXPECT_EQ(ReadUtf8(MaterialDbFileName),
            "    2\r\n"
            "\"SS400\", 2100000.00,  810000.00, 0.3000, 0.00001200,       7.85, \"鋼材\"\r\n"
            "\"Fc21\", 1000000000,       0.00, 0.2000, 0.00000000,       2.40, \"\"\r\n");
  Clear();
  MaterialDbRead();
  ASSERT_EQ(MaterialDatabaseCount, 2);
  EXPECT_EQ(MaterialDatabase[2].YoungModulus, 1e9);
  EXPECT_EQ(MaterialDatabase[2].ShearModulus, 0);
  EXPECT_DOUBLE_EQ(MaterialDatabase[2].PoissonRatio, 0.2);
}

TEST_F(CatalogFilesTest, SectionLineHasItsFixedPatternsInShapeBlocks) {
  SectionDbRecord h;
  h.Dim1 = 400, h.Dim2 = 200, h.Dim3 = 8, h.Dim4 = 13, h.Dim5 = 13;
  h.ShapeType = 5;
  h.Area = 83.37, h.Ix = 35.7, h.Iy = 23500, h.Iz = 1740, h.Zy = 1170, h.Zz = 174;
  h.Symbol = "H400";
  h.Comment = "中幅";
  // The first index picks the block and its count; ShapeType is a separate field written in the
  // line. Here block 2 holds type 5 and block 6 type 3, so neither can be derived from the other.
  SectionDatabase[2][1] = h;
  SectionDbRecord p;
  p.Dim1 = 267.4, p.Dim2 = 6;
  p.ShapeType = 3;
  p.Area = 49.27;
  SectionDatabase[6][1] = p;
  SectionDatabaseCounts[2] = 1;
  SectionDatabaseCounts[6] = 1;
  ASSERT_TRUE(SectionDbWrite());
  // The rows follow the count line in shape order without any heading, so a reader can tell the
  // blocks apart only by the counts. Dimensions have one decimal, the section values two.
  EXPECT_EQ(ReadUtf8(SectionDbFileName),
            "    0    1    0    0    0    1    0    0    0    0    0\r\n"
            " 400.0, 200.0,   8.0,  13.0,  13.0,   0.0, 5,      83.37,      35.70,   23500.00,"
            "    1740.00,    1170.00,     174.00, \"H400\", \"中幅\"\r\n"
            " 267.4,   6.0,   0.0,   0.0,   0.0,   0.0, 3,      49.27,       0.00,       0.00,"
            "       0.00,       0.00,       0.00, \"\", \"\"\r\n");
}

TEST_F(CatalogFilesTest, RoundTripRoundsToThePatternsAndClearsTicks) {
  MaterialDatabase[1] = Steel();
  // These values have more digits than the file keeps: 0.123456 is written as 0.1235, 7.856 as
  // 7.86, and the dimension 75.06 below as 75.1.
  MaterialDatabase[1].PoissonRatio = 0.123456;
  MaterialDatabase[1].ExpansionCoefficient = 0.0000123456789;
  MaterialDatabase[1].SpecificWeight = 7.856;
  MaterialDatabase[1].Tick = 1;
  MaterialDatabaseCount = 1;
  SectionDbRecord s;
  s.Dim1 = 150.04, s.Dim2 = 75.06, s.ShapeType = 6, s.Area = 17.853, s.Symbol = "H-150", s.Tick = 1;
  SectionDatabase[11][1] = s;
  SectionDatabaseCounts[11] = 1;
  ASSERT_TRUE(MaterialDbWrite());
  ASSERT_TRUE(SectionDbWrite());
  Clear();
  // Ticks are not part of the file. They are set again after Clear, so that the 0 expected below
  // proves that reading resets them.
  MaterialDatabase[1].Tick = 1;
  SectionDatabase[11][1].Tick = 1;

  MaterialDbRead();
  SectionDbRead();
  ASSERT_EQ(MaterialDatabaseCount, 1);
  const MaterialDbRecord& m = MaterialDatabase[1];
  EXPECT_EQ(m.MaterialName, "SS400               ");  // held at its width
  EXPECT_EQ(m.YoungModulus, 2100000);
  EXPECT_DOUBLE_EQ(m.PoissonRatio, 0.1235);
  EXPECT_DOUBLE_EQ(m.ExpansionCoefficient, 0.00001235);
  EXPECT_DOUBLE_EQ(m.SpecificWeight, 7.86);
  // Two characters and 38 blanks make 40 characters, though 42 bytes in CP932: the width counts
  // characters, not bytes. The section symbol below, in contrast, comes back without padding.
  EXPECT_EQ(m.Comment, "鋼材" + std::string(38, ' '));
  EXPECT_EQ(m.Tick, 0);
  ASSERT_EQ(SectionDatabaseCounts[11], 1);
  const SectionDbRecord& r = SectionDatabase[11][1];
  EXPECT_DOUBLE_EQ(r.Dim1, 150.0);
  EXPECT_DOUBLE_EQ(r.Dim2, 75.1);
  EXPECT_EQ(r.ShapeType, 6);
  EXPECT_DOUBLE_EQ(r.Area, 17.85);
  EXPECT_EQ(r.Symbol, "H-150");
  EXPECT_EQ(r.Tick, 0);
}

TEST_F(CatalogFilesTest, FieldsMovedToOtherLinesAndLongTextsReadTheSame) {
  // Fields end at a comma or at a line end, so the first row's seven fields may spread over three
  // lines. In the second row the five empty fields between name and comment read as 0.
  WriteUtf8(MaterialDbFileName,
            "  2\n"
            "  \"A name that is much longer than twenty\" , 2.1E6,810000\n"
            "0.3, 1.2e-5\n"
            "7.85,\"c\"\n"
            "\"B\",,,,,,\"\"\r\n");
  MaterialDbRead();
  ASSERT_EQ(MaterialDatabaseCount, 2);
  EXPECT_TRUE(MaterialDatabaseComplete);
  // Cut after 20 characters, which here leaves the blank after "much" as the last one.
  EXPECT_EQ(MaterialDatabase[1].MaterialName, "A name that is much ");
  EXPECT_EQ(MaterialDatabase[1].YoungModulus, 2.1e6);
  EXPECT_EQ(MaterialDatabase[1].ShearModulus, 810000);
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].ExpansionCoefficient, 1.2e-5);
  EXPECT_DOUBLE_EQ(MaterialDatabase[1].SpecificWeight, 7.85);
  EXPECT_EQ(MaterialDatabase[2].MaterialName, "B" + std::string(19, ' '));
  EXPECT_EQ(MaterialDatabase[2].YoungModulus, 0);
}

TEST_F(CatalogFilesTest, MissingFileChangesNothingAndShowsNothing) {
  testing::ScriptedHooks hooks;  // any message box would fail the test
  MaterialDatabase[1] = Steel();
  MaterialDatabaseCount = 1;
  // A count without rows is enough as a marker: it must survive the read of a file that is not
  // there.
  SectionDatabaseCounts[3] = 4;
  MaterialDbRead();
  SectionDbRead();
  EXPECT_EQ(MaterialDatabaseCount, 1);
  EXPECT_EQ(MaterialDatabase[1].MaterialName, "SS400");
  EXPECT_EQ(SectionDatabaseCounts[3], 4);
  EXPECT_TRUE(MaterialDatabaseComplete);
}

// The name or, in SectionLine, the first dimension carries the row's number, so a test can tell
// which line ended up in which row.
std::string MaterialLine(int i) { return "\"M" + std::to_string(i) + "\",1,2,0.3,0,7.85,\"\"\r\n"; }
std::string SectionLine(double h) {
  return std::to_string(h) + ",100,6,9,8,0,5,1,2,3,4,5,6,\"S\",\"\"\r\n";
}

TEST_F(CatalogFilesTest, CountAboveTheTableReadsNoRowPastItAndIsNotComplete) {
  testing::ScriptedHooks hooks;  // no message: the dialogs tell the user
  std::string m = "  501\r\n";
  for (int i = 1; i <= 501; ++i) m += MaterialLine(i);
  WriteUtf8(MaterialDbFileName, m);
  MaterialDbRead();
  // The count keeps the announced 501 although the last row filled is 500. Code that loops up to
  // the count must therefore look at the complete flag or at the row limit first.
  EXPECT_EQ(MaterialDatabaseCount, 501);
  EXPECT_FALSE(MaterialDatabaseComplete);
  EXPECT_EQ(MaterialDatabase.size(), 501u);
  EXPECT_EQ(MaterialDatabase[500].MaterialName.substr(0, 4), "M500");

  // Shape 1 announces 501 rows: the last is passed over, and shape 2 still
  // reads its own row.
  std::string s = "  501    1    0    0    0    0    0    0    0    0    0\r\n";
  for (int i = 1; i <= 501; ++i) s += SectionLine(i);
  s += SectionLine(777);
  WriteUtf8(SectionDbFileName, s);
  SectionDbRead();
  EXPECT_EQ(SectionDatabaseCounts[1], 501);
  EXPECT_FALSE(SectionDatabaseComplete);
  EXPECT_EQ(SectionDatabase[1][500].Dim1, 500);
  EXPECT_EQ(SectionDatabase[2][1].Dim1, 777);

  // A later complete read is complete again.
  WriteUtf8(MaterialDbFileName, "    1\r\n" + MaterialLine(1));
  MaterialDbRead();
  EXPECT_TRUE(MaterialDatabaseComplete);
}

TEST_F(CatalogFilesTest, FileThatEndsEarlyOrDoesNotParseIsReported) {
  struct Case {
    const char* what;
    const char* material;
    const char* section;
  };
  // The first case announces two rows but has one. 99999 and 40000 both exceed 32767, the largest
  // 16-bit signed value. Each fault must be reported and must leave the tables marked as not
  // complete.
  const Case cases[] = {
      {"ends early", "    2\r\n\"A\",1,2,0.3,0,7.85,\"\"\r\n",
       "    2    0    0    0    0    0    0    0    0    0    0\r\n1,2,3,4,5,6,5,1,2,3,4,5,6,\"S\",\"\"\r\n"},
      {"count beyond 16 bits", "99999\r\n", "99999\r\n"},
      {"negative count", "   -1\r\n", "   -1    0\r\n"},
      {"shape type beyond 16 bits", "    0\r\n",
       "    1    0    0    0    0    0    0    0    0    0    0\r\n1,2,3,4,5,6,40000,1,2,3,4,5,6,\"S\",\"\"\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    testing::ScriptedHooks hooks;
    WriteUtf8(MaterialDbFileName, c.material);
    WriteUtf8(SectionDbFileName, c.section);
    // The last case has a valid, empty material file, so there the section file alone is reported.
    // The messages are queued in the order of the two reads below.
    if (std::string(c.material) != "    0\r\n") {
      hooks.ExpectMsgBox("ZLK_MATERIAL.DBLの内容が正しくありません。", platform::vbOK);
    }
    hooks.ExpectMsgBox("ZLK_SECTION.DBLの内容が正しくありません。", platform::vbOK);
    MaterialDbRead();
    SectionDbRead();
    EXPECT_EQ(MaterialDatabaseComplete, std::string(c.material) == "    0\r\n");
    EXPECT_FALSE(SectionDatabaseComplete);
  }
}

TEST_F(CatalogFilesTest, FailedWriteIsReportedAndKeepsTheOldFile) {
  using Stage = platform::AtomicFileWriter::Stage;
  WriteUtf8(MaterialDbFileName, "    1\r\n" + MaterialLine(1));
  WriteUtf8(SectionDbFileName, "old section file\r\n");
  for (Stage stage : {Stage::Create, Stage::Write, Stage::Sync, Stage::Rename}) {
    SCOPED_TRACE(static_cast<int>(stage));
    // Returning true makes the writer fail at that stage, so each round breaks the write at one
    // step, from creating the file to the final rename.
    platform::AtomicFileWriter::FailureHook = [stage](Stage s) { return s == stage; };
    std::vector<std::string> shown;
    auto old = platform::SetMsgBoxHook([&shown](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    // With no rows a successful write would leave "    0", which differs from the old file; a
    // replaced file would therefore be noticed.
    MaterialDatabaseCount = 0;
    EXPECT_FALSE(MaterialDbWrite());
    EXPECT_FALSE(SectionDbWrite());
    // Put back before the ASSERT, which may leave the test at once: the hook refers to shown, a
    // local of this round.
    platform::SetMsgBoxHook(old);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("ZLK_MATERIAL.DBL\n"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("保存できませんでした。元のファイルは変更されていません。"), std::string::npos);
    EXPECT_EQ(ReadUtf8(MaterialDbFileName), "    1\r\n" + MaterialLine(1));
    EXPECT_EQ(ReadUtf8(SectionDbFileName), "old section file\r\n");
  }
  // Eight failed writes, two in each of four stages, must leave nothing but the two catalogue
  // files in the folder.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_.Path())) ++files;
  EXPECT_EQ(files, 2) << "no temporary file is left behind";
}

}  // namespace
}  // namespace zelk::catalog
