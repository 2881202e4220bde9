// A read that stops at bad data names the section in one message, commits no
// count and leaves the model bound to no file.
#include <gtest/gtest.h>

#include "support/ReaderModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

TEST(ReaderErrors, EachErrorFixtureGivesTheKeywordMessageAndLeavesNoFileBound) {
  struct Case {
    const char* fixture;
    const char* keyword;
  };
  const Case cases[] = {
      {"error_zero_number.dat", "NODE"},            // a row's leading number 0
      {"error_empty_design_name.dat", "M-SECTION"}, // a design section without name
      {"error_truncated.dat", "MEMBER"},            // the file ends inside a row
      {"error_past_capacity.dat", "MATERIAL"},      // the 51st material
      {"error_invalid_bytes.dat", "SECTION"},       // bytes that are not CP932
      {"error_number_range.dat", "NODE"},           // node number 100001
      {"error_too_many_comments.dat", "MATERIAL"},  // the 101st comment line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    OpenSetting setting("errors");
    const std::string path = setting.Put("model.dat", ReadBytes(ReaderFixture(c.fixture)));
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(std::string(c.keyword) + std::string(ReadErrorMessageTail), platform::vbOK,
                       platform::vbOKOnly);
    setting.Open(path);
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
    EXPECT_FALSE(vb::IsOpen(1));
    EXPECT_EQ(ModelHeader.NodeCount, 0);
    EXPECT_EQ(ModelHeader.MaterialCount, 0);
    EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);  // as the new model had it
    // The file itself is untouched.
    EXPECT_EQ(ReadBytes(path), ReadBytes(ReaderFixture(c.fixture)));
  }
}

// Rows of the reader's tables past their capacity: the read stops instead of
// writing beyond a table.
TEST(ReaderErrors, RowsPastEveryFixedTableStopTheRead) {
  struct Case {
    const char* keyword;
    int rows;
    std::string row;
  };
  const std::vector<Case> cases = {
      {"IREG-NODE", 301, "    1,1,0,0,0,1,0"},
      {"SAME-MOVE", 201, ""},  // rows made below: one group each
      {"MATERIAL", 51, " 1,205000,,,,,\"\""},
      {"MEM1-SPRING", 51, "2,0,1.0E5"},
      {"DESIGN-LOAD", 501, "DL,1,1,\"\""},
      {"CALCULATION-CASE", 151, " 1,\"c\",0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    std::vector<std::string> lines = {kHeader, "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,", c.keyword};
    for (int k = 1; k <= c.rows; ++k)
      lines.push_back(c.row.empty() ? vb::Str(k) + ",1,0,0,0,0,0,    1,,,,,,,,,,," : c.row);
    lines.push_back("STOP");
    Folder folder("capacity");
    WriteBytes(folder.File("model.dat"), FileOf(lines));
    EmptyModel();
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(std::string(c.keyword) + std::string(ReadErrorMessageTail), platform::vbOK);
    ReadV75(folder.File("model.dat"));
    EXPECT_EQ(DataFilePath, "");
  }
}

TEST(ReaderErrors, SeismicGroupCountAboveTheTableStopsTheRead) {
  Folder folder("groups");
  WriteBytes(folder.File("model.dat"), FileOf({kHeader, "AI-LOAD", "0,0,1.0,2,0.2,0.0, 1001", "STOP"}));
  EmptyModel();
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox("AI-LOAD" + std::string(ReadErrorMessageTail), platform::vbOK);
  ReadV75(folder.File("model.dat"));
  EXPECT_LE(ModelHeader.SeismicGroupCount, SeismicGroupBound);
}

TEST(ReaderErrors, FileWithoutStopReadsEveryRowButCommitsNoCount) {
  Folder folder("no_stop");
  WriteBytes(folder.File("model.dat"),
             FileOf({kHeader, "TITLE", "\"途中まで\"", "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
                     "    2,10,0,0,,    0,0.0,0.0,,0.0,"}));
  EmptyModel();
  testing::ScriptedHooks hooks;
  ReadV75(folder.File("model.dat"));
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_EQ(NodeIndexByNumber[2], 0);  // no lookup finds a row beyond the count
  EXPECT_EQ(vb::Trim(ModelHeader.ModelTitle), "途中まで");
  EXPECT_FALSE(vb::IsOpen(1));
}

}  // namespace
}  // namespace zelk::model::reader_test
