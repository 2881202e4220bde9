// Opening files of the formats 7.00, 6.00 and 5.00: the question and the copy
// beside the file, the older readers, the upgrade to the current layout and
// the file saved from it in format 7.50.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/InputFileRead.h"
#include "model/ModelHeader.h"
#include "model/ReadStop.h"
#include "model/ReaderV70.h"
#include "model/ReaderV75.h"
#include "model/ReaderV75Rows.h"
#include "platform/MsgBox.h"
#include "support/ReaderModel.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

std::string OldFixture(const std::string& name) {
  return std::string(ZELK_FIXTURES_DIR) + "/oldformat/" + name;
}

std::string HeaderOf(const std::string& version) {
  std::string h = kHeader;
  h.replace(68, 4, version);
  return h;
}

// Opens `name` from the fixtures (copied into the test's folder) answering OK
// to the old-format question; gives the path opened.
std::string OpenOld(const OpenSetting& setting, const std::string& name, const std::string& question,
                    testing::ScriptedHooks& hooks) {
  const std::string path = setting.Put("model.dat", ReadBytes(OldFixture(name)));
  hooks.ExpectMsgBox(question, platform::vbOK, platform::vbOKCancel);
  setting.Open(path);
  return path;
}

// Saves the model under `path` as the File menu's save does; the bytes.
std::string SavedBytes(const std::string& path) {
  DataFilePath = path;
  int32_t result = -1;
  DataFileSave(result);
  EXPECT_EQ(result, 0);
  return ReadBytes(path);
}

void WriteOutput(const std::string& name, const std::string& bytes) {
  WriteBytes(std::string(ZELK_TEST_OUTPUT_DIR) + "/" + name, bytes);
}

TEST(OldFormatOpen, Format700ReadsUpgradesAndSavesAsTheGoldenFile) {
  OpenSetting setting("old_v70");
  testing::ScriptedHooks hooks;
  const std::string original = ReadBytes(OldFixture("v70_model.dat"));
  const std::string path = OpenOld(setting, "v70_model.dat", std::string(OldFormatDt7Message), hooks);
  EXPECT_EQ(DataFilePath, path);
  EXPECT_EQ(ReadBytes(setting.File("model.dt7")), original);
  EXPECT_FALSE(std::filesystem::exists(setting.File("model.dt5")));
  EXPECT_EQ(ModelModified, 1);
  EXPECT_TRUE(testsupport::ModelInvariantsHold());

  // Three load cases and two combinations: one case per load case, uplift
  // from its definition, then the combinations with uplift 0.
  const ModelHeaderRecord& h = ModelHeader;
  ASSERT_EQ(h.LoadDefinitionCount, 3);
  ASSERT_EQ(h.AnalysisCaseCount, 5);
  const char* names[] = {"", "固定荷重", "地震 X", "温度", "長期+地震", "長期-地震"};
  const int uplift[] = {0, 2, 0, 3, 0, 0};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const AnalysisCaseRecord& c = AnalysisCaseTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.CaseNo, i);
    EXPECT_EQ(vb::Trim(c.CaseName), names[i]);
    EXPECT_EQ(c.UpliftOption, uplift[i]);
    if (i <= 3) {
      EXPECT_EQ(c.CaseLoadDef[1], i);
      EXPECT_EQ(vb::Trim(c.CaseFactorText[1]), "1.0");
      for (std::size_t k = 2; k <= 10; ++k) EXPECT_EQ(c.CaseLoadDef[k], 0);
    }
  }
  EXPECT_EQ(vb::Trim(AnalysisCaseTable[5].CaseFactorText[2]), "-1.0");

  // A section given by its old stiffness values becomes a section of shape 0
  // drawn with its old shape; one given by shape keeps it.
  const SectionRecord& g1 = SectionTable[2];
  EXPECT_EQ(g1.Shape, 0);
  EXPECT_EQ(g1.DrawShape, 6);
  EXPECT_EQ(vb::Trim(g1.P1Text), "8000");
  EXPECT_EQ(vb::Trim(g1.DrawP4Text), "13");
  const SectionRecord& c1 = SectionTable[1];
  EXPECT_EQ(c1.Shape, 1);
  EXPECT_FLOAT_EQ(c1.DrawDim[1], 600.0f);
  EXPECT_FLOAT_EQ(c1.DrawDim[3], 0.0f);
  for (std::size_t k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(c1.SectionAuxValue[k], 1.0f);
  EXPECT_EQ(SectionKind[1], 1);
  EXPECT_EQ(SectionKind[3], SectionKindUnclassified);  // shape 0 without old values

  const std::string saved = SavedBytes(setting.File("saved.dat"));
  WriteOutput("v70_model_saved.dat", saved);
  EXPECT_EQ(saved, ReadBytes(OldFixture("v70_model_golden.dat")));
  // The old file itself is never touched.
  EXPECT_EQ(ReadBytes(path), original);
}

TEST(OldFormatOpen, Formats500And600ReadAlikeAndSaveAsTheGoldenFile) {
  for (const char* name : {"v5_model.dat", "v6_model.dat"}) {
    SCOPED_TRACE(name);
    OpenSetting setting("old_v5");
    testing::ScriptedHooks hooks;
    OpenOld(setting, name, std::string(OldFormatDt5Message), hooks);
    EXPECT_EQ(ReadBytes(setting.File("model.dt5")), ReadBytes(OldFixture(name)));
    EXPECT_TRUE(testsupport::ModelInvariantsHold());

    const ModelHeaderRecord& h = ModelHeader;
    // The gravity text "." stands for the standard gravity.
    EXPECT_EQ(vb::Trim(h.SiFactorText), "");
    EXPECT_EQ(h.UnitSystem, 1);
    EXPECT_EQ(h.TensionIterationCount, 5);
    // Supports and spring nodes counted from the codes the rows leave:
    // nodes 1 and 2 by their boundary rows, node 3 by its spring in X (node
    // 2's spring row makes its uplift support a compression spring, one
    // node still); node 4's spring row has no constant above the threshold
    // and restrains nothing.
    EXPECT_EQ(h.SupportNodeCount, 3);
    EXPECT_EQ(h.SpringNodeCount, 2);
    auto code = [](int32_t node, int dof) {
      return NodeBoundaryTable[static_cast<std::size_t>(NodeIndexByNumber[static_cast<std::size_t>(node)])]
          .BoundaryCode(dof);
    };
    auto value = [](int32_t node, std::size_t dof) {
      return vb::Trim(NodeSupportValueTable[static_cast<std::size_t>(NodeIndexByNumber[static_cast<std::size_t>(node)])]
                          .SupportValueText[dof]);
    };
    EXPECT_EQ(code(1, DofZ), 3);  // old uplift code 2
    EXPECT_EQ(code(2, DofZ), 4);  // old code 3 stays 4 under a Z spring
    EXPECT_EQ(value(2, DofZ), "500");
    EXPECT_EQ(code(3, DofX), 2);
    EXPECT_EQ(value(3, DofX), "1000");
    EXPECT_EQ(code(3, DofRotZ), 2);  // 2E-09 is a spring
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(code(4, k), 0) << k;  // 1E-09 is none
    EXPECT_EQ(NodeBoundaryTable[static_cast<std::size_t>(NodeIndexByNumber[4])].SupportFlag(), 0);

    // Old member loads: type 1 with a second half gives two rows; all five
    // rows belong to load case 1.
    ASSERT_EQ(h.MemberLoadTotal, 5);
    EXPECT_EQ(LoadDefinitionTable[1].MemberLoadCount, 5);
    EXPECT_EQ(LoadDefinitionTable[2].MemberLoadCount, 0);
    EXPECT_DOUBLE_EQ(MemberLoadTable[1].UnitLoadValue, -1.0);
    EXPECT_EQ(vb::Trim(MemberLoadTable[3].MemberLoadPText[1]), "5");
    EXPECT_DOUBLE_EQ(MemberLoadTable[4].UnitLoadValue, 0.3);

    // Comment lines keep the codes of their sections.
    // SPRING's go to BOUNDARY, where the springs are now.
    ASSERT_GE(CommentSections[0], 2);
    EXPECT_EQ(CommentSections[1], 5);
    EXPECT_EQ(CommentSections[2], 20);

    const std::string saved = SavedBytes(setting.File("saved.dat"));
    WriteOutput("v5_model_saved.dat", saved);
    EXPECT_EQ(saved, ReadBytes(OldFixture("v5_model_golden.dat")));
  }
}

// The saved file is a current file: read back, it saves to the same bytes.
TEST(OldFormatOpen, TheSavedFileReadsBackAsTheSameModel) {
  for (const char* golden : {"v70_model_golden.dat", "v5_model_golden.dat"}) {
    SCOPED_TRACE(golden);
    OpenSetting setting("old_back");
    testing::ScriptedHooks hooks;
    const std::string path = setting.Put("back.dat", ReadBytes(OldFixture(golden)));
    setting.Open(path);
    EXPECT_TRUE(testsupport::ModelInvariantsHold());
    EXPECT_EQ(SavedBytes(setting.File("again.dat")), ReadBytes(OldFixture(golden)));
  }
}

TEST(OldFormatOpen, CancelLeavesNoCopyAndAnEmptyModel) {
  for (const char* version : {"5.00", "6.00", "7.00"}) {
    SCOPED_TRACE(version);
    OpenSetting setting("old_cancel");
    const bool v70 = std::string(version) == "7.00";
    const std::string path = setting.Put(
        "model.dat", ReadBytes(OldFixture(v70 ? "v70_model.dat" : "v5_model.dat")));
    std::string bytes = ReadBytes(path);
    bytes.replace(68, 4, version);
    WriteBytes(path, bytes);
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(std::string(v70 ? OldFormatDt7Message : OldFormatDt5Message), platform::vbCancel,
                       platform::vbOKCancel);
    setting.Open(path);
    EXPECT_FALSE(std::filesystem::exists(setting.File("model.dt5")));
    EXPECT_FALSE(std::filesystem::exists(setting.File("model.dt7")));
    EXPECT_EQ(ModelHeader.NodeCount, 0);
    EXPECT_EQ(ModelHeader.FrameMemberCount, 0);
    EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);  // as the new model has it
    EXPECT_EQ(ModelHeader.AnalysisCaseCount, 0);
    EXPECT_EQ(ModelModified, 0);
    EXPECT_EQ(DataFilePath, "");
    EXPECT_FALSE(vb::IsOpen(1));
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

// A file the older reader refuses (a letter among a coordinate's digits) is
// not converted: no copy of it is left beside it, as after a question
// answered Cancel, and the file and the empty model are as they were.
TEST(OldFormatOpen, AFileTheReaderRefusesGetsNoCopy) {
  const struct Case {
    const char* version;
    const char* fixture;
    const char* line;
    const char* bad;
  } cases[] = {{"5.00", "v5_model.dat", "    2,6000,0,0,", "    2,6abc,0,0,"},
               {"6.00", "v5_model.dat", "    2,6000,0,0,", "    2,6abc,0,0,"},
               {"7.00", "v70_model.dat", "   11,6000,0,0,", "   11,6abc,0,0,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    OpenSetting setting("old_refused");
    std::string bytes = ReadBytes(OldFixture(c.fixture));
    bytes.replace(68, 4, c.version);
    const std::size_t at = bytes.find(c.line);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string(c.line).size(), c.bad);
    const std::string path = setting.Put("model.dat", bytes);
    std::vector<std::string> shown;
    const platform::MsgBoxHook kept = platform::SetMsgBoxHook([&shown](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return platform::vbOK;
    });
    setting.Open(path);
    platform::SetMsgBoxHook(kept);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find(std::string(ReadErrorMessageTail)), std::string::npos) << shown[1];
    EXPECT_FALSE(std::filesystem::exists(setting.File("model.dt5")));
    EXPECT_FALSE(std::filesystem::exists(setting.File("model.dt7")));
    EXPECT_EQ(ModelHeader.NodeCount, 0);
    EXPECT_EQ(ModelModified, 0);
    EXPECT_EQ(DataFilePath, "");
    EXPECT_EQ(ReadBytes(path), bytes);
  }
}

// A copy that cannot be made (a folder stands in its place) is reported and
// the file is not read, so the old data cannot be lost to a later save.
TEST(OldFormatOpen, FailedCopyIsReportedAndNothingIsRead) {
  OpenSetting setting("old_copy_fails");
  const std::string path = setting.Put("model.dat", ReadBytes(OldFixture("v5_model.dat")));
  std::filesystem::create_directory(setting.File("model.dt5"));
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(std::string(OldFormatDt5Message), platform::vbOK, platform::vbOKCancel);
  hooks.ExpectMsgBox(std::string(OldCopyFailedDt5Message), platform::vbOK, platform::vbOKOnly);
  setting.Open(path);
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_EQ(ModelModified, 0);
  EXPECT_EQ(DataFilePath, "");
  EXPECT_FALSE(vb::IsOpen(1));
  EXPECT_EQ(ReadBytes(path), ReadBytes(OldFixture("v5_model.dat")));
}

// A file of `version` with `loadCases` load cases and `combinations` lines.
std::string CasesFile(const std::string& version, int loadCases, int combinations) {
  std::vector<std::string> lines = {HeaderOf(version), "TITLE", "\"cases\"", "NODE",
                                    version == "7.00" ? "    1,0,0,0,,    0,0.0,0.0,,0.0" : "    1,0,0,0,"};
  for (int i = 1; i <= loadCases; ++i) lines.push_back("LOAD-CASE\r\n " + std::to_string(i) + ",0,0,0,1,\"lc\"");
  lines.push_back("COMBI-LOAD");
  for (int i = 1; i <= combinations; ++i)
    lines.push_back(" " + std::to_string(i) + ",\"c\", 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,");
  lines.push_back("STOP");
  return FileOf(lines);
}

// The analysis-case table holds 150: an old file whose load cases and
// combinations need more stops with the reader's message for COMBI-LOAD.
TEST(OldFormatOpen, LoadCasesAndCombinationsBeyond150CasesStopTheRead) {
  for (const char* version : {"5.00", "7.00"}) {
    SCOPED_TRACE(version);
    const std::string question(std::string(version) == "7.00" ? OldFormatDt7Message : OldFormatDt5Message);
    {
      OpenSetting setting("old_150");
      const std::string path = setting.Put("model.dat", CasesFile(version, 99, 51));
      testing::ScriptedHooks hooks;
      hooks.ExpectMsgBox(question, platform::vbOK);
      setting.Open(path);
      EXPECT_EQ(ModelHeader.AnalysisCaseCount, 150);
      EXPECT_EQ(AnalysisCaseTable[150].CaseNo, 150);
      EXPECT_EQ(AnalysisCaseTable[100].CaseLoadDef[1], 1);
      EXPECT_EQ(vb::Trim(AnalysisCaseTable[99].CaseName), "lc");
    }
    {
      OpenSetting setting("old_151");
      const std::string path = setting.Put("model.dat", CasesFile(version, 99, 52));
      testing::ScriptedHooks hooks;
      hooks.ExpectMsgBox(question, platform::vbOK);
      // The line of the case past the limit and the limit.
      hooks.ExpectMsgBox(ReadErrorMessage("COMBI-LOADの256行目") + "\n" + OverBoundNote("荷重ケースと組合せの数", 150),
                         platform::vbOK);
      setting.Open(path);
      // Nothing committed, nothing upgraded: the model as the new model left it.
      EXPECT_EQ(ModelHeader.AnalysisCaseCount, 0);
      EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);
      EXPECT_EQ(ModelModified, 0);
      EXPECT_EQ(DataFilePath, "");
    }
  }
}

// Rows that the older formats read otherwise than the current one, and words
// that are keywords only in newer formats.
TEST(OldFormatOpen, RowsAndWordsOfTheOlderFormatsStopWhereTheLayoutDiffers) {
  struct Case {
    const char* version;
    std::vector<std::string> body;
    const char* place;  // the section and line named by the read-error message
    std::string note;   // and its cause
  };
  const std::string unknown(UnknownKeywordNoteTail);
  const Case cases[] = {
      // A NODE line of 11 fields under 7.00: the panel symbol starts a row.
      {"7.00", {"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,ＰＡ"}, "NODEの3行目", "「ＰＡ」は数値ではありません。"},
      // LOAD-DEFINITION is no keyword before 7.50: a row of the section before.
      {"7.00", {"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0", "LOAD-DEFINITION", " 1,0,0,1,\"x\",0"}, "NODEの4行目",
       "「LOAD-DEFINITION」" + unknown},
      {"7.00", {"LOAD-CASE", " 1,0,0,0,0,\"lc\"", "COMBI-LOAD", " 0,\"c\", 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,"},
       "COMBI-LOADの5行目", std::string(ZeroNumberNote)},
      {"5.00", {"NODE", "    1,0,0,0,", "DESIGN-LOAD", "DL,1,2,\"x\""}, "NODEの4行目", "「DESIGN-LOAD」" + unknown},
      {"5.00", {"NODE", "    1,0,0,0,", "SPRING", "    0,1,0,0,0,0,0"}, "SPRINGの5行目", std::string(ZeroNumberNote)},
      {"5.00", {"LOAD-CASE", " 1,0,0,0,0,\"lc\"", "F-MEMBER", "    3,0,4,3,1.0,,1,,,,"}, "F-MEMBERの5行目",
       std::string(UnreadableRowNote)},
      // A unit-load type's P1 is its value: a letter is named as the 7.50 reader names it.
      {"6.00", {"LOAD-CASE", " 1,0,0,0,0,\"lc\"", "F-MEMBER", "    3,0,7,3,1.0,x,1,,,,"}, "F-MEMBERの5行目",
       "「x」は数値ではありません。"},
      // SPRING is not a keyword of 7.00.
      {"7.00", {"NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0", "SPRING", "    1,1,0,0,0,0,0"}, "NODEの4行目",
       "「SPRING」" + unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << " " << c.body.back());
    std::vector<std::string> lines = {HeaderOf(c.version)};
    lines.insert(lines.end(), c.body.begin(), c.body.end());
    lines.push_back("STOP");
    OpenSetting setting("old_rows");
    const std::string path = setting.Put("model.dat", FileOf(lines));
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(std::string(std::string(c.version) == "7.00" ? OldFormatDt7Message : OldFormatDt5Message),
                       platform::vbOK);
    hooks.ExpectMsgBox(ReadErrorMessage(c.place) + "\n" + c.note, platform::vbOK);
    setting.Open(path);
    EXPECT_EQ(ModelHeader.NodeCount, 0);
    EXPECT_EQ(DataFilePath, "");
    EXPECT_FALSE(vb::IsOpen(1));
  }
}

// An older file cut short (no "STOP") is refused: nothing is upgraded, the
// model is not marked changed and no file stays bound.
TEST(OldFormatOpen, FileWithoutStopIsRefused) {
  for (const char* version : {"7.00", "5.00"}) {
    SCOPED_TRACE(version);
    OpenSetting setting("old_no_stop");
    const std::string path =
        setting.Put("model.dat", FileOf({HeaderOf(version), "NODE", "    1,0,0,0,", "    2,10,0,0,"}));
    testing::ScriptedHooks hooks;
    hooks.ExpectMsgBox(std::string(std::string(version) == "7.00" ? OldFormatDt7Message : OldFormatDt5Message),
                       platform::vbOK);
    hooks.ExpectMsgBox(ReadErrorMessage("NODEの4行目") + "\n" + std::string(MissingStopNote), platform::vbOK);
    ModelModified = 0;
    setting.Open(path);
    hooks.VerifyAllConsumed();
    EXPECT_EQ(DataFilePath, "");
    EXPECT_EQ(ModelModified, 0);
  }
}

// Sections of shape 0: the old values A, Ix, Iy, Iz become the auxiliary
// values A, Iy, Iz, Ix; empty old values leave the section unclassified.
TEST(OldFormatOpen, OldSectionValuesGiveTheAuxiliaryValuesInTheirOwnOrder) {
  OpenSetting setting("old_sections");
  const std::string path = setting.Put(
      "model.dat",
      FileOf({HeaderOf("5.00"), "SECTION", "S0, 1,2,0,,,,,,120,3000,2000,1000,1.2,1.2,,,0,\"\"",
              "S1, 1,3,1,30,60,0,0,,,,,,,,,,0,\"\"", "SE, 1,0,0,,,,,,,,,,,,,,0,\"\"", "LOAD-CASE",
              " 1,0,0,0,0,\"lc\"", "STOP"}));
  testing::ScriptedHooks hooks;
  // The reader's values, before the upgrade moves the texts.
  vb::Open(path, vb::OpenMode::Input, 1);
  vb::LineInput(1);
  EmptyModel();
  DataFilePath = path;
  InputFileReadV5();
  ASSERT_EQ(ModelHeader.SectionCount, 3);
  const std::array<float, 5> s0 = SectionTable[1].SectionAuxValue;
  EXPECT_FLOAT_EQ(s0[1], 120.0f);
  EXPECT_FLOAT_EQ(s0[2], 2000.0f);
  EXPECT_FLOAT_EQ(s0[3], 1000.0f);
  EXPECT_FLOAT_EQ(s0[4], 3000.0f);
  for (std::size_t k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(SectionTable[1].DrawDim[k], 0.0f);
  EXPECT_EQ(SectionKind[1], 2);
  EXPECT_FLOAT_EQ(SectionTable[2].DrawDim[1], 30.0f);
  EXPECT_FLOAT_EQ(SectionTable[2].DrawDim[2], 60.0f);
  for (std::size_t k = 1; k <= 4; ++k) EXPECT_FLOAT_EQ(SectionTable[2].SectionAuxValue[k], 1.0f);
  EXPECT_EQ(SectionKind[3], SectionKindUnclassified);
  EXPECT_EQ(SectionTable[3].Kind, SectionKindUnclassified);
}

}  // namespace
}  // namespace zelk::model::reader_test
