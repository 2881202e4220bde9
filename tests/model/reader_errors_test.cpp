// A read that stops at bad data names the section in one message, commits no
// count and leaves the model bound to no file.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/ReadStop.h"
#include "model/ReaderV75Rows.h"
#include "support/ReaderModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

// The fields of a data line between its commas, as they stand.
std::vector<std::string> CommaFields(const std::string& row) {
  std::vector<std::string> fields(1);
  for (char ch : row) {
    if (ch == ',')
      fields.emplace_back();
    else
      fields.back().push_back(ch);
  }
  return fields;
}

TEST(ReaderErrors, EachErrorFixtureNamesItsLineAndCauseAndLeavesNoFileBound) {
  struct Case {
    const char* fixture;
    std::string message;
  };
  const Case cases[] = {
      // Each names the line and the cause.
      {"error_zero_number.dat", ReadErrorMessage("NODEの9行目") + "\n" + std::string(ZeroNumberNote)},
      {"error_empty_design_name.dat",
       ReadErrorMessage("M-SECTIONの12行目") + "\n" + std::string(DesignSectionWithoutSymbolNote)},
      {"error_truncated.dat", ReadErrorMessage("MEMBERの12行目") + "\n" + std::string(RowCutNote)},
      // Limits of this program's tables and numbers: the section, the line
      // and the cause, as for bytes that are not CP932.
      {"error_past_capacity.dat",  // the 51st material
       ReadErrorMessage("MATERIALの60行目") + "\nMATERIALの行数が上限の50を超えています。"},
      {"error_invalid_bytes.dat", ReadErrorMessage("SECTIONの10行目") + "\n" + std::string(NotShiftJisNote)},
      {"error_number_range.dat",
       ReadErrorMessage("NODEの9行目") + "\n番号100001は使えません。番号は1から100000までです。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    OpenSetting setting("errors");
    const std::string path = setting.Put("model.dat", ReadBytes(ReaderFixture(c.fixture)));
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(c.message, platform::vbOK, platform::vbOKOnly);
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
// writing beyond a table, naming the row's line and the table's limit.
TEST(ReaderErrors, RowsPastEveryFixedTableStopTheRead) {
  struct Case {
    const char* keyword;
    int rows;
    std::string row;
    const char* counted = "の行数";
  };
  const std::vector<Case> cases = {
      {"IREG-NODE", 301, "    1,1,0,0,0,1,0"},
      {"SAME-MOVE", 201, "", "のグループ数"},  // rows made below: one group each
      {"MATERIAL", 51, " 1,205000,,,,,\"\""},
      {"MEM1-SPRING", 51, "2,0,1.0E5"},
      {"DESIGN-LOAD", 501, "DL,1,1,\"\""},
      {"CALCULATION-CASE", 151, " 1,\"c\",0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,"},
  };
  // The last row read stands on line 4 + rows (header, NODE, a node, keyword).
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
    hooks.ExpectMsgBox(ReadErrorMessage(std::string(c.keyword) + "の" + std::to_string(4 + c.rows) + "行目") +
                           "\n" + OverBoundNote(std::string(c.keyword) + c.counted, c.rows - 1),
                       platform::vbOK);
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
  }
}

// The refusals of loads and load definitions the numbering cannot place name
// the line and the cause, not only the section.
TEST(ReaderErrors, LoadsWithoutTheirDefinitionStopTheReadNamingTheCause) {
  const std::string node = "    1,0,0,0,,    0,0.0,0.0,,0.0,";
  struct Case {
    std::vector<std::string> body;
    std::string place;
    std::string note;
  };
  const Case cases[] = {
      {{"NODE", node, "F-NODE", "    1,0,0,-10,0,0,0"}, "F-NODEの5行目", std::string(LoadBeforeDefinitionNote)},
      {{"NODE", node, "LOAD-DEFINITION", " 1,0,0,0,\"a\",0", "LOAD-DEFINITION", " 3,0,0,0,\"b\",0"},
       "LOAD-DEFINITIONの7行目", "荷重定義番号3は使えません。荷重定義番号は1から順に99までです（ここでは1か2）。"},
      {{"NODE", node, "LOAD-DEFINITION", " 0,0,0,0,\"a\",0"}, "LOAD-DEFINITIONの5行目",
       "荷重定義番号0は使えません。荷重定義番号は1から順に99までです。"},
      {{"NODE", "   -1,0,0,0,,    0,0.0,0.0,,0.0,"}, "NODEの3行目", "番号-1は使えません。この表の番号は正の数です。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    std::vector<std::string> lines = {kHeader};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("STOP");
    Folder folder("loads_refused");
    WriteBytes(folder.File("model.dat"), FileOf(lines));
    EmptyModel();
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(ReadErrorMessage(c.place) + "\n" + c.note, platform::vbOK);
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
  }
}

// Comment lines past the 100 the model keeps are dropped, not the file: the
// rows after them read, the user is told once, and the model counts as
// changed so that a save asks first.
TEST(ReaderErrors, CommentLinesPastOneHundredAreDroppedWithOneNote) {
  OpenSetting setting("comments");
  const std::string path = setting.Put("model.dat", ReadBytes(ReaderFixture("error_too_many_comments.dat")));
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(std::string(CommentsDroppedNote), platform::vbOK, platform::vbOKOnly);
  setting.Open(path);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(DataFilePath, path);
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);
  EXPECT_EQ(CommentSections[0], 100);
  EXPECT_EQ(CommentLines[100], "comment 100");
  EXPECT_EQ(ModelModified, 1);

  // Text after "STOP" beyond the 100 kept is dropped with the same note; a
  // file whose comments fit opens unchanged and says nothing.
  struct Tail {
    int comments;
    bool tail;
    bool dropped;
  };
  for (const Tail& c : {Tail{99, true, false}, Tail{100, true, true}, Tail{100, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.comments << (c.tail ? " and a tail" : ""));
    std::vector<std::string> lines = {kHeader, "NODE"};
    for (int k = 1; k <= c.comments; ++k) lines.push_back("<,c" + std::to_string(k));
    lines.insert(lines.end(), {"    1,0,0,0,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION", " 1,0,0,0,\"\",0", "STOP"});
    if (c.tail) lines.push_back("tail");
    Folder folder("comment_tail");
    WriteBytes(folder.File("model.dat"), FileOf(lines));
    EmptyModel();
    testing::ScriptedHooks quiet;
    if (c.dropped) quiet.ExpectMsgBox(std::string(CommentsDroppedNote), platform::vbOK);
    ReadV75(folder.File("model.dat"));
    quiet.VerifyAllConsumed();
    EXPECT_EQ(ModelHeader.NodeCount, 1);
    EXPECT_EQ(CommentSections[0], c.comments + (c.tail ? 1 : 0) > 100 ? 100 : c.comments + (c.tail ? 1 : 0));
    EXPECT_EQ(ModelModified, c.dropped ? 1 : 0);
  }
}

TEST(ReaderErrors, SeismicGroupCountAboveTheTableStopsTheRead) {
  Folder folder("groups");
  WriteBytes(folder.File("model.dat"), FileOf({kHeader, "AI-LOAD", "0,0,1.0,2,0.2,0.0, 1001", "STOP"}));
  EmptyModel();
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(ReadErrorMessage("AI-LOADの3行目") + "\nAI-LOADのグループ数1001は使えません。0から1000までです。",
                     platform::vbOK);
  ReadV75(folder.File("model.dat"));
  EXPECT_LE(ModelHeader.SeismicGroupCount, SeismicGroupBound);
}

// A file cut short (no "STOP") is refused like one with bad data: opened
// silently and left bound, the next save would overwrite the original with the
// part that was read.
TEST(ReaderErrors, FileWithoutStopIsRefusedNamingItsLastLine) {
  OpenSetting setting("no_stop");
  const std::string path = setting.Put(
      "model.dat", FileOf({kHeader, "TITLE", "\"途中まで\"", "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
                           "    2,10,0,0,,    0,0.0,0.0,,0.0,"}));
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(ReadErrorMessage("NODEの6行目") + "\n" + std::string(MissingStopNote), platform::vbOK);
  setting.Open(path);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(DataFilePath, "");
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_EQ(NodeIndexByNumber[2], 0);  // no lookup finds a row beyond the count
  EXPECT_FALSE(vb::IsOpen(1));
}

// The same for 1,500 node rows: the node table grew while reading.
TEST(ReaderErrors, LongFileWithoutStopIsRefused) {
  std::vector<std::string> lines = {kHeader, "NODE"};
  for (int k = 1; k <= 1500; ++k) lines.push_back(vb::Str(k) + ",0,0,0,,0,0,0,,0,");
  OpenSetting setting("no_stop_long");
  const std::string path = setting.Put("model.dat", FileOf(lines));
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(ReadErrorMessage("NODEの1502行目") + "\n" + std::string(MissingStopNote), platform::vbOK);
  setting.Open(path);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(DataFilePath, "");
}

// A keyword in another letter case would be skipped (after M-CONTROL, whose
// rows have no handler) together with every row after it, and the file would
// open without a word: the read stops at that line.
TEST(ReaderErrors, KeywordInLowerCaseStopsTheReadAtItsLine) {
  const std::string frame = text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/settings/frame.dat"));
  struct Case {
    const char* keyword;
    const char* written;
    std::string message;
  };
  const Case cases[] = {
      {"NODE", "node", "M-CONTROLの13行目"},      // after M-CONTROL: skipped without a word
      {"MEMBER", "Member", "SECTIONの25行目"},    // read as a section row
      {"F-NODE", "f-node", "LOAD-DEFINITIONの32行目"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    std::string text = frame;
    const std::string line = "\r\n" + std::string(c.keyword) + "\r\n";
    ASSERT_NE(text.find(line), std::string::npos);
    text.replace(text.find(line), line.size(), "\r\n" + std::string(c.written) + "\r\n");
    OpenSetting setting("lower_case");
    const std::string path = setting.Put("model.dat", text::Utf8ToCp932(text));
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(ReadErrorMessage(c.message) + "\n「" + c.written + "」" + std::string(KeywordCaseNoteTail),
                       platform::vbOK);
    setting.Open(path);
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
  }
}

// A coordinate, material value or nodal load that is no number, or that its
// field cannot hold without changing its size, stops the read at its line
// instead of becoming 0, the digits before a letter, or a number a thousand
// times smaller. Texts the program keeps as typed (a temperature such as
// "２０度", a section's values) still read as they stand.
TEST(ReaderErrors, ValuesThatAreNoNumberOrDoNotFitStopTheReadAtTheirLine) {
  const std::string frame = text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/settings/frame.dat"));
  struct Case {
    const char* keyword;
    const char* written;  // a line's start as the fixture has it
    std::string changed;  // the same with the bad value
    std::string note;
  };
  const std::string notNumber = "」は数値ではありません。";
  const Case cases[] = {
      {"NODE", "    3,6000,0,3000,", "    3,6000,O,3000,", "「O" + notNumber},  // letter O for a zero
      // A number no text of its field's width holds to a billionth of its
      // size: cut, it would be another number (12 characters: seven digits
      // of an exponent form).
      {"NODE", "    2,6000,0,0,,", "    2,6000,0,0,1.23456789012E+18,", "「1.23456789012E+18」は長すぎて12文字の欄に入りません。"},
      {"MATERIAL", " 1,205000,79000,", " 1,205000,7900O,", "「7900O" + notNumber},
      {"MATERIAL", " 1,205000,", " 1,2050000100000000,", "「2050000100000000」は長すぎて12文字の欄に入りません。"},
      {"F-NODE", "    2,0,0,-10,", "    2,0,0,-１０,", "「-１０" + notNumber},  // full-width digits
      {"F-NODE", "    3,0,0,0,0,0,0", "    3,0,0,0,0,0,1-", "「1-" + notNumber},
      // A long text is quoted by its first 40 characters.
      {"F-NODE", "    3,0,0,0,", "    3,0,0," + std::string(60, '7') + ",",
       "「" + std::string(40, '7') + "…」は長すぎて12文字の欄に入りません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changed);
    std::string text = frame;
    const std::string from = "\r\n" + std::string(c.written);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "\r\n" + c.changed);
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at) + 2, '\n') + 1;
    OpenSetting setting("not_number");
    const std::string path = setting.Put("model.dat", text::Utf8ToCp932(text));
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(ReadErrorMessage(std::string(c.keyword) + "の" + std::to_string(line) + "行目") + "\n" + c.note,
                       platform::vbOK);
    setting.Open(path);
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
    EXPECT_EQ(ModelHeader.NodeCount, 0);
  }
}

// Values written in any form of a number read as before: blanks, exponents,
// an empty field; a number longer than its field is kept as the number it
// is, in the field's width: fraction digits beyond it are let go (rounded),
// an exponent form the field cannot hold is written out ("2.50000000E+01"
// as "25"), never cut into another number.
TEST(ReaderErrors, NumbersInEveryWrittenFormStillRead) {
  Folder folder("number_forms");
  WriteBytes(folder.File("model.dat"),
             FileOf({kHeader, "NODE", "    1, 6.0E3 ,-1.5D2,0.1234567890123456789,,    0,0.0,0.0,,0.0,",
                     "MATERIAL", " 1,2.05E+5,2.500000000E+04,0.000012,.3,77,\"\"", "LOAD-DEFINITION", " 1,0,0,0,\"\",0",
                     "F-NODE", "    1,0,,-10.,+5,0,0", "STOP"}));
  EmptyModel();
  testing::ScriptedHooks hooks;
  ReadV75(folder.File("model.dat"));
  hooks.VerifyAllConsumed();
  ASSERT_EQ(ModelHeader.NodeCount, 1);
  EXPECT_EQ(NodeX[1], 6000);
  EXPECT_EQ(NodeY[1], -150);
  EXPECT_EQ(vb::Trim(NodeZText[1]), ".123456789012346");  // rounded to the 16 characters kept
  EXPECT_EQ(vb::Trim(MaterialTable[1].YoungText), "2.05E+5");
  EXPECT_EQ(vb::Trim(MaterialTable[1].ShearModulusText), "25000");
  EXPECT_EQ(vb::Trim(NodeLoadTable[1].LoadValueText[4]), "+5");
}

// The file of `lines` opened: the read stops at `line` of `keyword`'s
// section with `note`, and the model keeps no file name.
void LinesRefusedAtLine(const std::vector<std::string>& lines, const std::string& keyword, std::size_t line,
                        const std::string& note) {
  Folder folder("refusals");
  WriteBytes(folder.File("model.dat"), FileOf(lines));
  EmptyModel();
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(ReadErrorMessage(keyword + "の" + std::to_string(line) + "行目") + "\n" + note, platform::vbOK);
  ReadV75(folder.File("model.dat"));
  hooks.VerifyAllConsumed();
  EXPECT_EQ(DataFilePath, "");
}

// A file of two nodes and a load definition with `row` in `keyword`'s
// section: the read stops at the row's line with `note`.
struct RowCase {
  const char* keyword;
  std::string row;
  std::string note;
};
void RowRefusedAtItsLine(const std::string& keyword, const std::string& row, const std::string& note) {
  const bool loads = keyword.rfind("F-", 0) == 0 || keyword == "PLANE-LOAD";
  std::vector<std::string> lines = {kHeader, "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
                                    "    2,6000,0,0,,    0,0.0,0.0,,0.0,"};
  if (loads) lines.insert(lines.end(), {"LOAD-DEFINITION", " 1,0,0,0,\"\",0"});
  if (keyword != "NODE") lines.push_back(keyword);
  lines.push_back(row);
  const auto line = lines.size();
  if (!loads) lines.insert(lines.end(), {"LOAD-DEFINITION", " 1,0,0,0,\"\",0"});
  lines.push_back("STOP");
  LinesRefusedAtLine(lines, keyword, line, note);
}

template <std::size_t N>
void RowsRefusedAtTheirLines(const RowCase (&cases)[N]) {
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.row);
    RowRefusedAtItsLine(c.keyword, c.row, c.note);
  }
}

// Every value the program writes as a number is refused at its line when it
// holds none, or one beyond the range of a Double, in every section: a
// temperature, a support value, a section's values, springs, rigid zones,
// stress points, unit loads, loads and case factors among them.
TEST(ReaderErrors, EveryNumberOfEverySectionIsANumberInRange) {
  const std::string notNumber = "」は数値ではありません。";
  const std::string outOfRange = "」" + std::string(NumberOutOfRangeTail);
  const RowCase cases[] = {
      {"NODE", "    9,0,0,0,２０度,    0,0.0,0.0,,0.0,", "「２０度" + notNumber},
      {"NODE", "    9,-1E999,0,0,,    0,0.0,0.0,,0.0,", "「-1E999" + outOfRange},
      {"NODE", "    9,0,0,0,1E309,    0,0.0,0.0,,0.0,", "「1E309" + outOfRange},
      {"NODE", "    9,0,0,0,,    0,1E309,0.0,,0.0,", "「1E309" + outOfRange},
      {"NODE", "    9,0,0,0,,    0,0.0,0.0,1x,0.0,", "「1x" + notNumber},
      {"IREG-NODE", "    1,abc,0,0,0,0,0", "「abc" + notNumber},
      {"BOUNDARY", "    1,1,1,2,0,0,0,,,1x,,,", "「1x" + notNumber},
      {"BOUNDARY", "    1,1,1,2,0,0,0,,,1E309,,,", "「1E309" + outOfRange},
      {"SAME-MOVE", "    1,1,1,0,0,0,0,    2,1E309", "「1E309" + outOfRange},
      {"MATERIAL", " 1,-1E999,79000,0.000012,0.3,77,\"\"", "「-1E999" + outOfRange},
      {"SECTION", "G1, 1,1,1,H-600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"\"", "「H-600" + notNumber},
      {"SECTION", "G1, 1,1,0,0.01,1E309,,,,,1.2,1.2,,,,,0,0,,,,,\"\"", "「1E309" + outOfRange},
      {"SECTION", "G1, 1,1,1,600,600,,,,,1.2,1.2,,,,,0,0,abc,,,,\"\"", "「abc" + notNumber},
      {"RIGID-ZONE", "     1,abc,0,0,0", "「abc" + notNumber},
      {"RIGID-ZONE", "     1,0,-1E999,0,0", "「-1E999" + outOfRange},
      {"MEM1-SPRING", " 1,0,1x", "「1x" + notNumber},
      {"MEM2-SPRING", "    1,0,1E309,0,0,0", "「1E309" + outOfRange},
      {"MEM2-SPRING", "    1,0,0,0,0,x", "「x" + notNumber},
      {"STRESS-POINT", "    1,1,abc", "「abc" + notNumber},
      {"MEMBER", "    1,    1,    2,0,0,0,0,0,0,G1,    0,0,1x,0,0,0,0,,,,,,,,,,,,,", "「1x" + notNumber},
      {"MEMBER", "    1,    1,    2,0,0,0,0,0,0,G1,  1E309,0,0,0,0,0,0,,,,,,,,,,,,,", "「1E309" + outOfRange},
      {"DESIGN-LOAD", "DL,1E309,0,\"\"", "「1E309" + outOfRange},
      {"DESIGN-LOAD", "DL,3.0,２．５,\"\"", "「２．５" + notNumber},
      {"F-NODE", "    2,0,0,-1E999,0,0,0", "「-1E999" + outOfRange},
      {"F-CMQ", "    1,1E309,0,0,0,0,0,0,0,0,0,0,0", "「1E309" + outOfRange},
      {"F-MEMBER", "    1,0, 1,3,abc,,0,1,,,,,,,", "「abc" + notNumber},
      {"PLANE-LOAD", "    1,1E309,0,1,,,    1,    2,    3,    4", "「1E309" + outOfRange},
      {"CALCULATION-CASE", " 1,\"case\",0, 1,1x", "「1x" + notNumber},
      {"CALCULATION-CASE", " 1,\"case\",0, 1,-1E999", "「-1E999" + outOfRange},
  };
  RowsRefusedAtTheirLines(cases);
}

// A number that names a node, a member or another record is typed whole in
// every section: rounded, 7.6 would name node 8 (a node, a member's end, a
// group's dependant, a load's node or member, a case's definition).
TEST(ReaderErrors, EveryNumberThatNamesARecordIsTypedWhole) {
  const std::string notWhole = "」は整数ではありません。この欄には整数を入力して下さい。";
  const RowCase cases[] = {
      {"NODE", "  7.6,0,0,0,,    0,0.0,0.0,,0.0,", "「7.6" + notWhole},
      {"NODE", "    9,0,0,0,,  1.5,0.0,0.0,,0.0,", "「1.5" + notWhole},
      {"BOUNDARY", "  1.5,1,1,1,0,0,0,,,,,,", "「1.5" + notWhole},
      {"SAME-MOVE", "    1,1,1,0,0,0,0,  2.5", "「2.5" + notWhole},
      {"MEMBER", "    1,    1,  2.4,0,0,0,0,0,0,G1,    0,0,0,0,0,0,0,,,,,,,,,,,,,", "「2.4" + notWhole},
      {"MEMBER", "    1,    1,    2,0,0,0,0,0,0,G1,  1.5,0,0,0,0,0,0,,,,,,,,,,,,,", "「1.5" + notWhole},
      {"TRUSS", "    1,  1.5,    2,T1,0,0,0,,,", "「1.5" + notWhole},
      {"WALL", "    1,    1,    2,  1.5,    2, 1,0,0.2,,,", "「1.5" + notWhole},
      {"F-NODE", "  2.5,0,0,-1,0,0,0", "「2.5" + notWhole},
      {"PLANE-LOAD", "    1,1,0,1,,,    1,    2,  1.5,    2", "「1.5" + notWhole},
      {"CALCULATION-CASE", " 1,\"case\",0, 1.5,1.0", "「1.5" + notWhole},
  };
  RowsRefusedAtTheirLines(cases);
}

// The design data: a value the design computes with that holds no number,
// and a grade its list lacks, stop the read at their line naming them (the
// design would take "1OO" as a pitch of 1 mm and "SN490B" as F = 0). Every
// grade field of the design materials and of the design sections is walked.
TEST(ReaderErrors, DesignDataHoldsNumbersAndGradesOfTheirLists) {
  const std::vector<std::string> control = {" 1 , 1 , 0 , 0 , 0 , 0 ", " 1 , 0 , 0 , 5 , 80 ", " 1 ,2.0,1.1,60,",
                                            " 1 ,2.0,1.1,2.0,0.2,60", " 0 , 1 , 1 , 1 ,20,15, 1 ,,",
                                            " 0 , 1 , 1 , 1 ,20,15,1.0,1.0"};
  const std::string material = " 1 ,21, 4 , 13 , 4 , 10 , 4 , 13 , 4 , 10 , 4 ,1,1,1,1,15";
  std::vector<std::string> sectionFields(50, " ");
  const std::pair<int, const char*> given[] = {{1, "C1"}, {2, "2"},  {3, "1"},    {4, "24"},  {5, "600"}, {6, "600"},
                                               {8, "4"},  {9, "22"}, {12, "4"},   {13, "13"}, {14, "100"},
                                               {17, "4"}, {20, "1"}, {21, "0"},   {22, "0"}};
  for (const auto& [field, value] : given) sectionFields[static_cast<std::size_t>(field - 1)] = value;
  const auto join = [](const std::vector<std::string>& fields) {
    std::string row;
    for (const std::string& f : fields) row += (row.empty() ? "" : ",") + f;
    return row;
  };
  // The file with field `field` (from 1) of line `at` of `keyword`'s block
  // set to `value`; the line's number in the file.
  const auto file = [&](const std::string& keyword, std::size_t at, int field, const std::string& value,
                        std::size_t& line) {
    std::vector<std::string> blocks[3] = {control, {material}, {join(sectionFields)}};
    const char* keywords[3] = {"M-CONTROL", "M-MATERIAL", "M-SECTION"};
    std::vector<std::string> lines = {kHeader};
    for (int b = 0; b < 3; ++b) {
      lines.push_back(keywords[b]);
      for (std::size_t k = 0; k < blocks[b].size(); ++k) {
        std::string row = blocks[b][k];
        if (keyword == keywords[b] && k == at) {
          std::vector<std::string> fields = CommaFields(row);
          fields[static_cast<std::size_t>(field - 1)] = value;
          row = join(fields);
          line = lines.size() + 1;
        }
        lines.push_back(row);
      }
    }
    lines.insert(lines.end(), {"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION", " 1,0,0,0,\"\",0",
                               "STOP"});
    return lines;
  };
  const std::string notNumber = "」は数値ではありません。", notListed = "」は一覧にありません。";
  struct Case {
    const char* keyword;
    std::size_t at;
    int field;
    std::string value, note;
  };
  std::vector<Case> cases = {
      {"M-CONTROL", 2, 3, "1.1x", "「1.1x" + notNumber},   // RC beam My factor
      {"M-CONTROL", 4, 5, "2O", "「2O" + notNumber},       // bolt diameter
      {"M-CONTROL", 5, 8, "l.0", "「l.0" + notNumber},     // buckling factor
      {"M-MATERIAL", 0, 2, "abc", "「abc" + notNumber},    // Fc
      {"M-MATERIAL", 0, 16, "1x", "「1x" + notNumber},     // Young's modulus ratio
      {"M-SECTION", 0, 14, "1OO", "「1OO" + notNumber},    // shear-bar pitch
      {"M-SECTION", 0, 5, "abc", "「abc" + notNumber},     // width
      {"M-SECTION", 0, 47, "x", "「x" + notNumber},        // sAcX
  };
  // Every grade field: the concrete kind, the bar grades, the steel grades,
  // each named as its entry is (which bars, which plate).
  const std::pair<int, const char*> materialGrades[] = {
      {1, "コンクリート種別"}, {3, "梁 主筋種別"}, {5, "梁 剪断補強筋種別"}, {7, "柱 主筋種別"},
      {9, "柱 剪断補強筋種別"}, {11, "スラブ筋種別"}};
  for (const auto& [field, name] : materialGrades)
    cases.push_back({"M-MATERIAL", 0, field, field == 1 ? "5" : "7", name + std::string(field == 1 ? "「5" : "「7") + notListed});
  const std::pair<int, const char*> materialSteels[] = {
      {12, "梁フランジ鋼材種別"}, {13, "梁ウェブ鋼材種別"}, {14, "柱フランジ鋼材種別"}, {15, "柱ウェブ鋼材種別"}};
  for (const auto& [field, name] : materialSteels)
    cases.push_back({"M-MATERIAL", 0, field, "SN490B", name + std::string("「SN490B") + notListed});
  const std::pair<int, const char*> sectionGrades[] = {
      {3, "コンクリート種別"}, {8, "主筋種別"}, {12, "剪断補強筋種別"}, {17, "スラブ筋種別"}};
  for (const auto& [field, name] : sectionGrades)
    cases.push_back({"M-SECTION", 0, field, field == 3 ? "-1" : "9", name + std::string(field == 3 ? "「-1" : "「9") + notListed});
  for (const auto& [field, name] : {std::pair{20, "フランジ鋼材種別"}, std::pair{21, "ウェブ鋼材種別"}})
    cases.push_back({"M-SECTION", 0, field, "SN490B", name + std::string("「SN490B") + notListed});
  // A strength out of the range the design is written for, and a section's
  // Fc above the materials' bound.
  const std::string steelRange = "には一覧の鋼材名か２１５～４４０の数値を入力して下さい。";
  cases.push_back({"M-SECTION", 0, 21, "2350", "ウェブ鋼材種別の「2350」は範囲外です。ウェブ鋼材種別" + steelRange});
  cases.push_back({"M-MATERIAL", 0, 14, "1e300", "柱フランジ鋼材種別の「1e300」は範囲外です。柱フランジ鋼材種別" + steelRange});
  cases.push_back({"M-SECTION", 0, 4, "100", "Con Fcの「100」は範囲外です。Con Fcには０～６０の数値を入力して下さい。"});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " field " + std::to_string(c.field) + " " + c.value);
    std::size_t line = 0;
    const std::vector<std::string> lines = file(c.keyword, c.at, c.field, c.value, line);
    Folder folder("design_data_refused");
    WriteBytes(folder.File("model.dat"), FileOf(lines));
    EmptyModel();
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(
        ReadErrorMessage(std::string(c.keyword) + "の" + std::to_string(line) + "行目") + "\n" + c.note,
        platform::vbOK);
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
  }
  // A grade's name reads as its code, a strength F as it stands, and 0 in a
  // design section as the common grade.
  sectionFields[19] = "325";
  sectionFields[20] = "SM520";
  std::size_t line = 0;
  const std::vector<std::string> lines = file("M-MATERIAL", 0, 13, "SN490", line);
  Folder folder("design_grades_read");
  WriteBytes(folder.File("model.dat"), FileOf(lines));
  EmptyModel();
  testing::ScriptedHooks hooks;
  ReadV75(folder.File("model.dat"));
  hooks.VerifyAllConsumed();
  EXPECT_EQ(design::DesignMaterial.BeamWebSteelGrade, "5");
  EXPECT_EQ(design::DesignMaterial.BeamFlangeSteelGrade, "1");
  ASSERT_EQ(design::DesignControl.DesignSectionCount, 1);
  EXPECT_EQ(design::UserDesignSections[1].FlangeSteelGrade, "325");
  EXPECT_EQ(design::UserDesignSections[1].WebSteelGrade, "6");
  EXPECT_EQ(design::UserDesignSections[1].ShearBarPitch, "100");
}

// The older materials dialog stored "0" for a steel grade name it did not
// know (or left it empty): such a file opens, keeps the grade as it stands and
// saves its design lines with the same fields; the design run reports the
// members that need the grade as not designed.
TEST(ReaderErrors, AMaterialsSteelGradeTheOlderDialogStoredOpensAndSavesUnchanged) {
  const std::vector<std::string> control = {" 1 , 1 , 0 , 0 , 0 , 0 ", " 1 , 0 , 0 , 5 , 80 ", " 1 ,2.0,1.1,60,",
                                            " 1 ,2.0,1.1,2.0,0.2,60", " 0 , 1 , 1 , 1 ,20,15, 1 ,,",
                                            " 0 , 1 , 1 , 1 ,20,15,1.0,1.0"};
  const std::string material = " 1 ,21, 4 , 13 , 4 , 10 , 4 , 13 , 4 , 10 , 4 ,0,,1,0,15";
  struct Case {
    const char *flange, *web, *width, *pitch;
  } sections[] = {{"0", "0", "300", "100"}, {"", "", "300", ""}, {"325", "0", "", "100"}};
  const auto fieldsOf = [](const std::string& line) {
    std::vector<std::string> fields = CommaFields(line);
    for (std::string& f : fields) f = vb::Trim(f);
    return fields;
  };
  for (const Case& c : sections) {
    SCOPED_TRACE(std::string(c.flange) + " / " + c.web + " / " + c.width + " / " + c.pitch);
    const std::string section = std::string(" S1 , 4 , 0 ,, ") + c.width + " , , , 0 , 0 , 0 , 0 , 0 , 0 ," +
                                c.pitch + ", 0 , 0 , 0 ,, ," + c.flange + "," + c.web +
                                ", 5 ,300,300,10,15,,,, 0 ,,,,,,,,,,,,,,, 0 , 0 ,,,,";
    std::vector<std::string> lines = {kHeader, "M-CONTROL"};
    lines.insert(lines.end(), control.begin(), control.end());
    lines.insert(lines.end(), {"M-MATERIAL", material, "M-SECTION", section, "NODE",
                               "    1,0,0,0,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION", " 1,0,0,0,\"\",0", "STOP"});
    Folder folder("design_data_old_dialogs");
    WriteBytes(folder.File("model.dat"), FileOf(lines));
    EmptyModel();
    testing::ScriptedHooks hooks;
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    ASSERT_EQ(DataFilePath, folder.File("model.dat"));
    EXPECT_EQ(design::DesignMaterial.BeamFlangeSteelGrade, "0");
    EXPECT_EQ(design::DesignMaterial.ColumnFlangeSteelGrade, "1");
    EXPECT_EQ(design::DesignMaterial.BeamWebSteelGrade, "");
    EXPECT_EQ(design::DesignMaterial.YoungRatioText, "15");
        ASSERT_EQ(design::DesignControl.DesignSectionCount, 1);
    EXPECT_EQ(vb::Trim(design::UserDesignSections[1].FlangeSteelGrade), vb::Trim(c.flange));
    EXPECT_EQ(vb::Trim(design::UserDesignSections[1].WebSteelGrade), vb::Trim(c.web));
    EXPECT_EQ(vb::Trim(design::UserDesignSections[1].ShearBarPitch), c.pitch);
    // Saved again: every design line holds the fields it was read from.
    std::string text;
    ASSERT_TRUE(DataFileTextBuild(0, 0, text));
    std::vector<std::string> saved;
    for (std::size_t at = 0, end = 0; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      saved.push_back(text.substr(at, end - at));
    const auto block = [&](const std::string& keyword) {
      std::vector<std::string> rows;
      auto it = std::find(saved.begin(), saved.end(), keyword);
      // The block's rows up to the next keyword (a line without a comma),
      // its comment lines ("<,") left out.
      for (++it; it < saved.end() && it->find(',') != std::string::npos; ++it)
        if (it->rfind("<,", 0) != 0) rows.push_back(*it);
      return rows;
    };
    const std::vector<std::string> read[] = {control, {material}, {section}};
    const char* keywords[] = {"M-CONTROL", "M-MATERIAL", "M-SECTION"};
    for (int b = 0; b < 3; ++b) {
      SCOPED_TRACE(keywords[b]);
      const std::vector<std::string> rows = block(keywords[b]);
      ASSERT_EQ(rows.size(), read[b].size());
      for (std::size_t k = 0; k < rows.size(); ++k) {
        std::vector<std::string> got = fieldsOf(rows[k]), want = fieldsOf(read[b][k]);
        // The writer may number the line first.
        if (got.size() == want.size() + 1) got.erase(got.begin());
        EXPECT_EQ(got, want) << rows[k];
      }
    }
  }
}

// A number too large for a Double stops the read instead of being clamped to
// the largest Double (which a save would then write).
TEST(ReaderErrors, NumberTooLargeForADoubleStopsTheRead) {
  const std::string outOfRange(NumberOutOfRangeTail);
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"    1,1e400,0,0,,    0,0.0,0.0,,0.0,", "「1e400」" + outOfRange},    // X coordinate
      {"    1,0,0,-1E400,,    0,0.0,0.0,,0.0,", "「-1E400」" + outOfRange},  // Z coordinate
      {"    1,0,0,0,,    0,1e400,0.0,,0.0,", "「1e400」" + outOfRange},     // long-term weight
      {"    1,0,0,0,,    0,0.0,0.0,,1.5D999,", "「1.5D999」" + outOfRange},  // area
  };
  for (const auto& [row, note] : rows) {
    SCOPED_TRACE(row);
    Folder folder("too_large");
    WriteBytes(folder.File("model.dat"), FileOf({kHeader, "NODE", row, "STOP"}));
    EmptyModel();
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(ReadErrorMessage("NODEの3行目") + "\n" + note, platform::vbOK);
    ReadV75(folder.File("model.dat"));
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
  }
  // The largest Double itself still reads.
  Folder folder("largest");
  WriteBytes(folder.File("model.dat"),
             FileOf({kHeader, "NODE", "    1,1e300,0,0,,    0,1.7976931348623157e308,0.0,,0.0,", "LOAD-DEFINITION",
                     " 1,0,0,0,\"\",0", "STOP"}));
  EmptyModel();
  testing::ScriptedHooks hooks;
  ReadV75(folder.File("model.dat"));
  EXPECT_EQ(ModelHeader.NodeCount, 1);
  EXPECT_EQ(NodeX[1], 1e300);
  EXPECT_EQ(NodeAttributeTable[1].LongTermWeight, 1.7976931348623157e308);
}

// A file saved as UTF-8: the message names the section and the line where the
// first byte that is not Shift-JIS stands, and says what is wrong.
TEST(ReaderErrors, Utf8FileIsRefusedNamingThePlaceAndTheEncoding) {
  OpenSetting setting("utf8");
  // Written as UTF-8: "最大規模" holds the byte 0x80, which is no CP932 character.
  std::string text;
  for (const char* line : {kHeader.c_str(), "TITLE", "\"最大規模の模型\"", "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,", "STOP"})
    text += std::string(line) + "\r\n";
  const std::string path = setting.Put("model.dat", text);
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(ReadErrorMessage("TITLEの3行目") + "\n" + std::string(NotShiftJisNote), platform::vbOK);
  setting.Open(path);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(DataFilePath, "");
  EXPECT_EQ(vb::Trim(ModelHeader.ModelTitle), "");
}

}  // namespace
}  // namespace zelk::model::reader_test

namespace zelk::model::reader_test {
namespace {

// Every refusal of every section names the section, the line and the cause:
// a row the file ends inside, a row numbered 0, a word where no keyword this
// program reads stands (its rows would go to the section above it or vanish).
TEST(ReaderErrors, EverySectionsRefusalsNameTheLineAndTheCause) {
  struct Sample {
    const char* keyword;
    std::vector<std::string> rows;  // a whole row (lines)
    bool numbered;                  // the row begins with a number that must not be 0
  };
  const std::string designSection =
      "C1,  2 ,  1 , 24, 600, 600, 60,  4 ,  22 ,  4 ,  4 ,  4 ,  13 , 100,  2 ,  2 ,  4 , , , , ,  0 , , , , , , , , "
      " 0 , , , , , , , , , , , , , , ,  0 ,  0 , 0, , , ";
  const std::vector<Sample> samples = {
      {"TITLE", {"\"t\""}, false},
      {"CONTROL", {"0,1,0, 1,9.80665, 5"}, false},
      {"M-CONTROL",
       {" 3 , 1 , 2 , 3 , 4 , 5 ", " 1 , 1 , 2 , 3 , 60 ", " 0 ,2.5,1.2,70,200", " 2 ,2.0,1.1,2.0,0.3,65",
        " 1 , 1 , 0 , 0 ,22,10, 3 ,1500,250", " 1 , 1 , 0 , 1 ,16,12,1.5,2.0"},
       false},
      {"NODE", {"    3,0,0,0,,    1,0.0,0.0,,0.0,"}, true},
      {"IREG-NODE", {"    1,1,0,0,0,0.7071,0.7071"}, true},
      {"BOUNDARY", {"    1,1,1,1,1,1,1,,,,,,"}, true},
      {"SAME-MOVE", {"     1,1,1,0,0,0,1,    2,,,,,,,,,,,"}, true},
      {"MATERIAL", {" 1,2.05E4,8.8E3,1.0E-5,0.2,24.0,\"c\""}, true},
      {"M-MATERIAL", {" 2 ,24, 5 , 19 , 4 , 10 , 5 , 22 , 4 , 13 , 4 ,2,2,4,4,10"}, false},
      {"SECTION", {"C1, 1,1,1,600,600,,,,,1.2,1.2,,,,,0,0,,,,,\"c\""}, false},
      {"M-SECTION", {designSection}, false},
      {"RIGID-ZONE", {"     1,0.5,0.5,0.5,0.5"}, true},
      {"MEM1-SPRING", {"2,0,1.0E5"}, true},
      {"MEMBER", {"    1,    1,    2,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,"}, true},
      {"TRUSS", {"    1,    1,    2,T1,1,0,0,,1.0,1.0"}, true},
      {"WALL", {"    1,    1,    2,    1,    2, 1,1,C1,,,"}, true},
      {"MEM2-SPRING", {"    1,0,1000,0,0,0"}, true},
      {"STRESS-POINT", {"    1,1,1000,2000,,,,,,"}, true},
      {"STRESS-POINT2", {"    1,1,300,5700.0,,,,,,"}, true},
      {"DESIGN-LOAD", {"DL1,3.5,2.0,\"f\""}, false},
      {"AI-LOAD", {"1,10.5,1.0,2,0.2,0.0,  1", "  1,3.5, 1234.5, 1500.0, 120.0, 0.12345"}, false},
      {"LOAD-DEFINITION", {" 1,0,0,1,\"d\",0"}, false},
      {"F-NODE", {"    1,10,0,-20,0,0,0"}, true},
      {"F-CMQ", {"    1,10,0,1,2,3,4,5,6,7,8,9,10"}, true},
      {"F-MEMBER", {"    1,0, 1,3,1.0,DL1, 3.5,2.0,,,,,,,"}, true},
      {"PLANE-LOAD", {"    1,1,1,2,DL1,SL1,    1,    2,    3,    4"}, true},
      {"F-NODE2", {"    1,0,0,-4,0,0,0"}, true},
      {"F-MEMBER2", {"    1,0, 1,3,1.0,DL1, 3.5,1.0,,,,,,,"}, true},
      {"CALCULATION-CASE", {" 1,\"c\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,"}, true},
  };
  const std::vector<std::string> head = {kHeader, "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
                                         "    2,6000,0,0,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION",
                                         " 1,0,0,0,\"\",0"};
  const auto refused = LinesRefusedAtLine;
  for (const Sample& s : samples) {
    const std::string keyword = s.keyword;
    std::vector<std::string> lines = head;
    lines.push_back(keyword);
    {
      SCOPED_TRACE(keyword + " cut inside its row");
      std::vector<std::string> cut = lines;
      const std::string& row = s.rows.front();
      const auto second = row.find(',', row.find(',') + 1);
      if (keyword != "TITLE") cut.push_back(row.substr(0, second));
      refused(cut, keyword, cut.size(), std::string(RowCutNote));
    }
    if (s.numbered) {
      SCOPED_TRACE(keyword + " numbered 0");
      std::vector<std::string> zero = lines;
      const std::string& row = s.rows.front();
      zero.push_back("    0" + row.substr(row.find(',')));
      zero.push_back("STOP");
      refused(zero, keyword, zero.size() - 1, std::string(ZeroNumberNote));
    }
    // (A row of a section, a design section or a unit load begins with its
    // symbol: there a word is a row.)
    if (keyword != "SECTION" && keyword != "M-SECTION" && keyword != "DESIGN-LOAD") {
      SCOPED_TRACE(keyword + " followed by an unknown keyword");
      std::vector<std::string> unknown = lines;
      unknown.insert(unknown.end(), s.rows.begin(), s.rows.end());
      unknown.insert(unknown.end(), {"FOO", "    1,2,3", "STOP"});
      refused(unknown, keyword, unknown.size() - 2, "「FOO」" + std::string(UnknownKeywordNoteTail));
    }
  }
  // A design section without its symbol.
  std::vector<std::string> lines = head;
  lines.insert(lines.end(), {"M-SECTION", designSection.substr(2), "STOP"});
  refused(lines, "M-SECTION", lines.size() - 1, std::string(DesignSectionWithoutSymbolNote));
}

}  // namespace
}  // namespace zelk::model::reader_test
