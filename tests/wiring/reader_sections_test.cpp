// What the 7.50 reader makes of single sections and rows: keywords, comments,
// repeated sections and numbers, values derived from rows, default sections.
#include <gtest/gtest.h>

#include "edit/FrmMemberInf.h"
#include "model/ReadStop.h"
#include "model/ReaderV75Rows.h"
#include "support/ReaderModel.h"
#include "model/PrintSettings.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

// A node row begins with the node's number and its X coordinate, so these two rows are node 1 at 0
// and node 2 at 6000.
const std::string kNode1 = "    1,0,0,0,,    0,0.0,0.0,,0.0,";
const std::string kNode2 = "    2,6000,0,0,,    0,0.0,0.0,,0.0,";
// The smallest usable definition: number 1 with an empty name. Each body below that is meant to
// read without an error includes one.
const std::string kDefinition = " 1,0,0,0,\"\",0";

// Reads the lines (after the header) with the 7.50 reader; `message` is the
// place named by the expected read-error message (empty for none), `note` what
// the message adds after it.
void Read(const std::vector<std::string>& body, const std::string& message = "", const std::string& note = "") {
  std::vector<std::string> lines = {kHeader};
  lines.insert(lines.end(), body.begin(), body.end());
  Folder folder("sections");
  WriteBytes(folder.File("model.dat"), FileOf(lines));
  // The model lives in global tables, so it is emptied before each read. It is not emptied
  // afterwards, which lets the caller check the results.
  EmptyModel();
  testing::ScriptedHooks hooks;
  if (!message.empty()) hooks.ExpectMsgBox(ReadErrorMessage(message) + note, platform::vbOK);
  ReadV75(folder.File("model.dat"));
  // This fails the test if the expected message never came. File number 1 must be closed whether
  // the read succeeded or was refused.
  hooks.VerifyAllConsumed();
  EXPECT_FALSE(vb::IsOpen(1));
}

TEST(ReaderSections, KeywordsAreMatchedExactly) {
  // A keyword in lower case stops the read at its line.
  Read({"NODE", kNode1, "node", kNode2, "STOP"},
       "NODEの4行目", "\n「node」" + std::string(KeywordCaseNoteTail));
  // Where a section has no row handler a stray word is skipped.
  Read({"TITLE", "\"t\"", "stray", "words", "NODE", kNode1, "LOAD-DEFINITION", kDefinition, "STOP"});
  EXPECT_EQ(ModelHeader.NodeCount, 1);
}

TEST(ReaderSections, CommentMarkerAndTextNeedTheirComma) {
  Read({"NODE", "<,with comma", kNode1, "LOAD-DEFINITION", kDefinition, "STOP"});
  EXPECT_EQ(ModelHeader.NodeCount, 1);
  EXPECT_EQ(CommentLines[1], "with comma");
  EXPECT_EQ(CommentSections[1], 3);
  // Without the comma the next row's number becomes the comment text and its
  // X coordinate is read as a node number: 0, refused at its line.
  Read({"NODE", "<without comma", "    2,0.0,0,0,,    0,0.0,0.0,,0.0,", "STOP"}, "NODEの4行目",
       "\n" + std::string(ZeroNumberNote));
}

TEST(ReaderSections, TrailerIsKeptLineByLineUpToOneHundredCommentLines) {
  std::vector<std::string> body = {"NODE"};
  // These 98 comments leave room for two more lines. After "STOP" come three, so the first two
  // fill places 99 and 100 and "d" is dropped.
  for (int k = 1; k <= 98; ++k) body.push_back("<,c" + vb::CStr(k));
  body.insert(body.end(), {kNode1, "LOAD-DEFINITION", kDefinition, "STOP", "\"a \",b", "c", "d"});
  std::vector<std::string> lines = {kHeader};
  lines.insert(lines.end(), body.begin(), body.end());
  // The steps of Read are repeated here because the expected box is a notice and not a read error:
  // the model is still read in full.
  Folder folder("trailer");
  WriteBytes(folder.File("model.dat"), FileOf(lines));
  EmptyModel();
  testing::ScriptedHooks hooks;
  // "d" finds no room: the user is told that comment lines were dropped.
  hooks.ExpectMsgBox(std::string(CommentsDroppedNote), platform::vbOK);
  ReadV75(folder.File("model.dat"));
  hooks.VerifyAllConsumed();
  // Element 0 holds the number of comments kept, and the entries themselves start at 1.
  EXPECT_EQ(CommentSections[0], 100);
  // A trailing line is stored as it stands, with its quotes, blank and comma, and is not split
  // into fields.
  EXPECT_EQ(CommentLines[99], "\"a \",b");
  EXPECT_EQ(CommentLines[100], "c");
  EXPECT_EQ(CommentSections[100], 22);
  EXPECT_EQ(ModelHeader.NodeCount, 1);
}

// Three nodes are read first and then one. The count, the highest number and the lookup by number
// must all describe the second section alone.
TEST(ReaderSections, SecondNodeSectionReplacesTheFirstFromRowOne) {
  Read({"NODE", kNode1, kNode2, "    3,1,1,1,,    0,0.0,0.0,,0.0,", "NODE",
        "    2,7,0,0,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION", kDefinition, "STOP"});
  EXPECT_EQ(ModelHeader.NodeCount, 1);
  EXPECT_EQ(NodeNumber[1], 2);
  EXPECT_EQ(NodeX[1], 7.0);
  EXPECT_EQ(NodeIndexByNumber[2], 1);
  // 0 means that no row has this number. An entry left over from the first section would point to
  // row 1, which now holds node 2.
  EXPECT_EQ(NodeIndexByNumber[1], 0);
  EXPECT_EQ(MaxNodeNumber, 2);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

// The third row bears number 1 again, so it overwrites row 1 and the count stays at 2. The
// coordinate is kept both as typed, "3.5E3", and as the value 3500.
TEST(ReaderSections, RepeatedNodeNumberReplacesTheEarlierNode) {
  Read({"NODE", kNode1, kNode2, "    1,3.5E3,0,1,,    4,0.0,0.0,,0.0,", "LOAD-DEFINITION", kDefinition,
        "STOP"});
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  EXPECT_EQ(vb::Trim(NodeXText[1]), "3.5E3");
  EXPECT_EQ(NodeX[1], 3500.0);
  EXPECT_EQ(NodeAttributeTable[1].SeismicGroup, 4);
}

TEST(ReaderSections, NodeTablesGrowAtTheThousandAndFirstNode) {
  std::vector<std::string> body = {"NODE"};
  for (int k = 1; k <= 1001; ++k) body.push_back(vb::Str(k) + ",0,0,0,,0,0,0,,0,");
  // No "STOP": the read is refused and only the count given for the growth stays.
  Read(body, "NODEの1003行目", "\n" + std::string(MissingStopNote));
  EXPECT_EQ(ModelHeader.NodeCount, 1001);
  // The capacity runs ahead of the count: 1001 rows need tables with room for 2000.
  EXPECT_EQ(NodeCapacity, 2000);
  EXPECT_EQ(NodeNumber[1001], 1001);
}

// The comma inside the quotes belongs to the title and does not split the field. The title also
// becomes the print comment, and the two zeros of the CONTROL row become unit system 1 and 5
// iterations.
TEST(ReaderSections, TitleAndControlZerosBecomeTheirDefaults) {
  Read({"TITLE", "\"題, 名\"", "CONTROL", "1,1,1, 0,9.8, 0", "LOAD-DEFINITION", kDefinition, "STOP"});
  EXPECT_EQ(ModelHeader.ModelTitle, vb::FixedWidth("題, 名", 40));
  EXPECT_EQ(output::PrintSettings.PrintComment, ModelHeader.ModelTitle);
  EXPECT_EQ(ModelHeader.UnitSystem, 1);
  EXPECT_EQ(ModelHeader.TensionIterationCount, 5);
  EXPECT_EQ(vb::Trim(ModelHeader.SiFactorText), "9.8");
  EXPECT_EQ(ModelHeader.TorsionIgnoreFlag, 1);
}

TEST(ReaderSections, SameMoveRowsFormGroupsByRepresentativeAndFlags) {
  std::string row = "   10,1,1,0,0,0,1";
  // One row holds twelve dependent nodes, so 24 of them, numbered 101 to 124, need two rows with
  // the same beginning.
  std::string deps1, deps2;
  for (int k = 1; k <= 12; ++k) deps1 += "," + vb::Str(100 + k);
  for (int k = 13; k <= 24; ++k) deps2 += "," + vb::Str(100 + k);
  Read({"SAME-MOVE", row + deps1, row + deps2, "   10,1,1,1,0,0,1,  200,,,,,,,,,,,", "LOAD-DEFINITION",
        kDefinition, "STOP"});
  // The first two rows agree in node 10 and in their flags and merge into one group of 24. The
  // third differs only in its third flag, which is enough for a second group. Its empty fields are
  // not counted as nodes.
  ASSERT_EQ(ModelHeader.SameMoveGroupCount, 2);
  EXPECT_EQ(SameMoveTable[1].DependentCount(), 24);
  EXPECT_EQ(SameMoveTable[1].DependentNode(24), 124);
  EXPECT_EQ(SameMoveTable[2].DependentCount(), 1);
  EXPECT_EQ(SameMoveTable[2].DirectionFlag(3), 1);
}

TEST(ReaderSections, SectionValuesAndKindFromTheRow) {
  Read({"SECTION", "D0, 1,0,0,0,5,0,0,,,,,,,,,0,0,,,,,\"\"", "C1, 1,1,1,600,600,,,,,,,,,,,0,0,,,,,\"\"",
        "D1, 1,2,0,10,20,30,40,,,,,,,,,0,3,1.5,,,,\"\"", "LOAD-DEFINITION", kDefinition, "STOP"});
  // D0 gives a value only for P2 and comes out as kind 8, the same kind the default sections
  // receive in the member test below.
  EXPECT_EQ(SectionTable[1].Kind, 8);
  EXPECT_EQ(SectionKind[1], 8);
  EXPECT_EQ(SectionTable[2].SectionAuxValue[1], 1.0f);
  EXPECT_EQ(SectionKind[2], 1);
  // Shape 0: A, Iy, Iz, Ix from P1, P3, P4, P2.
  EXPECT_EQ(SectionTable[3].SectionAuxValue[2], 30.0f);
  EXPECT_EQ(SectionTable[3].SectionAuxValue[4], 20.0f);
  EXPECT_EQ(SectionTable[3].DrawDim[1], 1.5f);
}

TEST(ReaderSections, MembersWithoutSectionShareOneDefaultSectionPerSymbol) {
  const std::string tail = ",    0,0,0,,,0,0,,,,,,,,,,,,,";
  // Members 1 and 2 name no section, one by an empty field and one by "0". Members 3 and 4 name
  // G9, which no row defines, member 5 names C1, and the trusses name nothing.
  Read({"NODE", kNode1, kNode2, "SECTION", "C1, 1,1,1,600,600,,,,,,,,,,,0,0,,,,,\"\"", "MEMBER",
        "    1,    1,    2,0,0,0,0,0,0," + tail, "    2,    1,    2,0,0,0,0,0,0,0" + tail,
        "    3,    1,    2,0,0,0,0,0,0,G9" + tail, "    4,    1,    2,0,0,0,0,0,0,G9" + tail,
        "    5,    1,    2,0,0,0,0,0,0,C1" + tail, "TRUSS", "    1,    1,    2,,0,0,0,,,",
        "    2,    1,    2,,0,0,0,,,", "LOAD-DEFINITION", kDefinition, "STOP"});
  ASSERT_EQ(ModelHeader.SectionCount, 4);  // C1, 9998, G9, 9999
  EXPECT_EQ(vb::Trim(SectionTable[2].Symbol), "9998");
  EXPECT_EQ(vb::Trim(SectionTable[3].Symbol), "G9");
  EXPECT_EQ(vb::Trim(SectionTable[4].Symbol), "9999");
  EXPECT_EQ(SectionTable[2].Kind, 8);
  EXPECT_EQ(SectionKind[3], 8);
  EXPECT_EQ(FrameMemberTable[1].SectionRow, 2);
  // A blank symbol and "0" lead to the same default row, so the second member adds no further
  // section.
  EXPECT_EQ(FrameMemberTable[2].SectionRow, 2);
  EXPECT_EQ(FrameMemberTable[4].SectionRow, 3);
  EXPECT_EQ(FrameMemberTable[5].SectionRow, 1);
  // Trusses get a default of their own, 9999, apart from the 9998 used for members.
  EXPECT_EQ(TrussTable[2].SectionRow, 4);
  // A section without stiffness pins both ends; C1 has shape values.
  EXPECT_EQ(MemberPinI[1], 1);
  EXPECT_EQ(MemberPinJ[3], 1);
  EXPECT_EQ(MemberPinI[5], 0);
}

TEST(ReaderSections, EndConditionListsFollowTheSpringTypes) {
  // Each list has two fixed entries and one for each spring type, up to ten in all: 3 springs give
  // 5, 8 give 10, and a ninth adds nothing.
  const std::vector<std::pair<int, std::size_t>> cases = {{0, 2}, {3, 5}, {8, 10}, {9, 10}};
  for (const auto& [springs, entries] : cases) {
    std::vector<std::string> body = {"MEM1-SPRING"};
    // Spring numbers start at 2, so three rows are springs 2 to 4 and the last entry reads バネ４.
    for (int k = 1; k <= springs; ++k) body.push_back(vb::Str(k + 1) + ",0,1.0E5");
    body.insert(body.end(), {"LOAD-DEFINITION", kDefinition, "STOP"});
    Read(body);
    for (int k = 0; k <= 5; ++k) {
      const std::vector<std::string> list = edit::frmMemberInf().cmbZaitan[k].Items();
      // The assertion stops the test on a wrong size, so that back() is never called on an empty
      // list.
      ASSERT_EQ(list.size(), entries) << springs;
      EXPECT_EQ(list.back(), entries == 2 ? "ピン" : entries == 5 ? "バネ４" : "バネ９");
    }
  }
}

TEST(ReaderSections, StressPointsOfAMember) {
  const std::string member = "    5,    1,    2,0,0,0,0,0,0,C1,    0,0,0,,,0,0,,,,,,,,,,,,,";
  Read({"NODE", kNode1, kNode2, "MEMBER", member, "STRESS-POINT", "    5,0,4,,,,,,,", "STRESS-POINT2",
        "    5,1,300,0,5700,1,,,,", "LOAD-DEFINITION", kDefinition, "STOP"});
  // The table is indexed by row, not by member number: member 5 is the only one read and stands in
  // row 1. Its total adds the points from both sections.
  EXPECT_EQ(MemberGeometryTable[1].StressPointTotal, 3 + 3);
  EXPECT_EQ(ModelHeader.StressPointCount, 1);
  EXPECT_EQ(ModelHeader.StressPoint2Count, 0);  // rebuilt on saving
}

TEST(ReaderSections, LoadsAndCasesOfSeveralDefinitions) {
  Read({"NODE", kNode1, kNode2, "LOAD-DEFINITION", kDefinition, "F-NODE", "    1,1,,,,,", "    2,1,,,,,",
        "LOAD-DEFINITION", " 2,0,0,0,\"\",0", "PLANE-LOAD", "   -5,1,1,1,,,    1,    2,    2,    1",
        "LOAD-DEFINITION", " 3,0,0,0,\"\",0", "F-NODE", "    2,0,5,,,,", "CALCULATION-CASE",
        " 1,\"c\",0, 3,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,", "STOP"});
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 3);
  EXPECT_EQ(LoadDefinitionTable[1].NodeLoadCount, 2);
  EXPECT_EQ(LoadDefinitionTable[2].PlaneLoadCountOfDef, 1);
  EXPECT_EQ(LoadDefinitionTable[3].NodeLoadCount, 1);
  // Node loads of all definitions share one table. Definition 1 fills rows 1 and 2, definition 2
  // has none, and so the load of definition 3 is row 3.
  EXPECT_EQ(NodeLoadTable[3].LoadDef, 3);
  // The load is numbered -5 in the file but is looked up under 5, without its sign.
  EXPECT_EQ(PlaneLoadIndexByNumber[5], 1);
  EXPECT_EQ(AnalysisCaseTable[1].CaseLoadDef[1], 3);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

TEST(ReaderSections, LoadsNeedTheirDefinitionAndDefinitionsRunInOrder) {
  Read({"NODE", kNode1, "F-NODE", "    1,1,,,,,", "STOP"}, "F-NODEの5行目",
       "\n" + std::string(LoadBeforeDefinitionNote));
  // Definition 3 follows definition 1 directly. The note is given both numbers, the one found and
  // the last one accepted.
  Read({"NODE", kNode1, "LOAD-DEFINITION", kDefinition, "LOAD-DEFINITION", " 3,0,0,0,\"\",0", "STOP"},
       "LOAD-DEFINITIONの7行目", "\n" + LoadDefinitionOrderNote(3, 1));
}

TEST(ReaderSections, WallOfMethodOneNamesItsSection) {
  // Wall 2 gives its thickness (method 0) by a number that a section's
  // symbol happens to be: it names no section.
  Read({"NODE", kNode1, kNode2, "SECTION", "W1, 1,6,1,150,,,,,,,,,,,,0,0,,,,,\"\"",
        "150, 1,6,1,150,,,,,,,,,,,,0,0,,,,,\"\"", "WALL", "    1,    1,    2,    2,    1, 1,1,W1,,,",
        "    2,    1,    2,    2,    1, 1,0,150,,,",
        "LOAD-DEFINITION", kDefinition, "STOP"});
  EXPECT_EQ(WallTable[1].SectionRow, 1);
  // 0 means no section. Row 2 of the section table does have the symbol "150", so a lookup that
  // ignored the method would give 2 here.
  EXPECT_EQ(WallTable[2].SectionRow, 0);
  EXPECT_EQ(WallIndexByNumber[2], 2);
}

}  // namespace
}  // namespace zelk::model::reader_test
