// Opening a file: first-line checks, version dispatch with the converter, the
// reserved-word check, menus after the read, and the solver settings file.
#include <cstdlib>
#include <gtest/gtest.h>

#include "analysis/OldDataConverter.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/Form1.h"
#include "app/MainMenuState.h"
#include "model/LoadDefinitionState.h"
#include "loads/forms/FrmLoadCase.h"
#include "support/ReaderModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

// The converter a test installs, replaced by the production default at the end.
class ConverterScope {
 public:
  // The shared pointer is taken by value and moved on, so a test that passes a copy keeps its own
  // reference and can still ask the double for its call count after the open.
  explicit ConverterScope(std::shared_ptr<analysis::OldDataConverterComponent> converter) {
    analysis::SetOldDataConverter(std::move(converter));
  }
  // A null pointer is what brings the default converter back. Doing it in the destructor covers a
  // test that leaves early, so no later test meets a double it did not install.
  ~ConverterScope() { analysis::SetOldDataConverter(nullptr); }
  // A copied scope would reset the converter when the copy ended, while the first scope still
  // counted on its double being installed.
  ConverterScope(const ConverterScope&) = delete;
  ConverterScope& operator=(const ConverterScope&) = delete;
};

// A small file of the current format; `extra` goes before "STOP".
std::vector<std::string> SmallFile(std::string header = kHeader,
                                   const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = {header, "TITLE", "\"小さな模型\"", "CONTROL", "0,0,0, 1,9.80665, 5",
                                    "NODE", "    1,0,0,0,,    0,0.0,0.0,,0.0,",
                                    "    2,6000,0,0,,    0,0.0,0.0,,0.0,", "LOAD-DEFINITION",
                                    " 1,0,0,1,\"固定\",0"};
  // The added lines follow the LOAD-DEFINITION row directly, so they belong to that section unless
  // one of them is a keyword that opens another.
  lines.insert(lines.end(), extra.begin(), extra.end());
  lines.push_back("STOP");
  return lines;
}

TEST(ReaderOpen, LowerCaseStartIsAcceptedAndTheVersionStillComesFromItsColumns) {
  OpenSetting setting("start_lower");
  std::string header = kHeader;
  // Both words have five letters, so the rest of the header keeps its place and the version is
  // still found in columns 69 to 72.
  header.replace(0, 5, "start");
  const std::string path = setting.Put("model.dat", FileOf(SmallFile(header)));
  testing::ScriptedHooks hooks;
  setting.Open(path);
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  EXPECT_EQ(DataFilePath, path);
  EXPECT_EQ(vb::Trim(ModelHeader.ModelTitle), "小さな模型");
}

// A refusal has to leave three things behind: an empty model, an empty data path and file number 1
// closed. Were the number left open, a later open could collide with it.
TEST(ReaderOpen, FirstLineWithoutStartIsRefusedAndLeavesNoFileBound) {
  OpenSetting setting("no_start");
  std::string header = kHeader;
  header.replace(0, 5, "BEGIN");
  const std::string path = setting.Put("model.dat", FileOf(SmallFile(header)));
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(std::string(NotStartMessage), platform::vbOK);
  setting.Open(path);
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_EQ(DataFilePath, "");
  EXPECT_FALSE(vb::IsOpen(1));
}

// Columns 69 to 72 must read exactly "7.50"; anything else goes to the
// converter, which leaves the file unchanged: two calls, then the message
// naming the format that cannot be read.
TEST(ReaderOpen, UnknownVersionsGoToTheConverterExactlyTwice) {
  // The first two strings equal 7.50 as numbers but not as text, which shows that the columns are
  // compared character by character. All four are four characters long, so the header keeps its
  // length.
  for (const char* version : {"7.5 ", " 7.5", "7.51", "8.00"}) {
    SCOPED_TRACE(version);
    OpenSetting setting("unknown_version");
    std::string header = kHeader;
    // The string index counts from 0, so index 68 is column 69.
    header.replace(68, 4, version);
    const std::string path = setting.Put("model.dat", FileOf(SmallFile(header)));
    auto converter = std::make_shared<analysis::OldDataConverterDouble>();
    // The scope has to be in place before the open and last until it returns, because the reader
    // reaches the converter through the installed global and not through an argument.
    ConverterScope installed(converter);
    testing::ScriptedHooks hooks;
    // The message is built from the version exactly as it stands in the header, blanks included,
    // so "7.5 " and " 7.5" expect different texts.
    hooks.ExpectMsgBox(UnreadableVersionMessage(version), platform::vbOK);
    setting.Open(path);
    EXPECT_EQ(converter->Calls(), 2);
    EXPECT_EQ(ModelHeader.NodeCount, 0);
    EXPECT_EQ(DataFilePath, "");
  }
}

TEST(ReaderOpen, ConverterThatWritesTheCurrentFormatIsCalledOnceAndTheFileIsRead) {
  OpenSetting setting("converted");
  std::string header = kHeader;
  header.replace(68, 4, "6.50");
  const std::string path = setting.Put("model.dat", FileOf(SmallFile(header)));
  // The callback captures the setting and the path by reference. It runs inside the open below,
  // while both are still alive.
  auto converter = std::make_shared<analysis::OldDataConverterDouble>([&](int) {
    // The converter finds the file through the solver settings file.
    const std::string ini = ReadBytes(setting.File("zelkwin.ini"));
    // The settings file must already name this model when the converter starts, so the open has to
    // write it before the conversion. The key holds the path without its extension: "model", not
    // "model.dat".
    EXPECT_NE(ini.find("3DDataFileName=" + setting.File("model")), std::string::npos) << ini;
    // The same path is overwritten with a file that carries the 7.50 header, so the next version
    // check passes and no second call follows.
    WriteBytes(path, FileOf(SmallFile()));
  });
  ConverterScope installed(converter);
  testing::ScriptedHooks hooks;
  setting.Open(path);
  EXPECT_EQ(converter->Calls(), 1);
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  EXPECT_EQ(DataFilePath, path);
}

// The identification code (text before the first comma, trimmed, upper case)
// of any data line must not be one of the ten reserved words.
TEST(ReaderOpen, ReservedWordAsIdentificationCodeRefusesTheWholeFile) {
  // The line stands at line 12 of the small file, in its last section.
  const auto ReservedIn = [](const std::string& word) {
    // The message names the word trimmed and in upper case, whatever the file holds: the line "
    // node  ,1,2" is reported as NODE.
    return "LOAD-DEFINITIONの12行目" + std::string(ReadErrorMessageTail) + "\n" + word +
           "は予約語で識別コードにのみ使用可能です。別の記号に変更してください。";
  };
  // One line of input is paired with the message it must cause, so accepted and refused lines run
  // through the same loop.
  struct Case {
    std::string line;
    std::string message;  // empty: the file reads
  };
  const std::vector<Case> cases = {
      // The refusal names the section and the line, and says nothing was read.
      {"NODE,1,2", ReservedIn("NODE")},
      {"  node  ,1,2", ReservedIn("NODE")},
      {"Stop,", ReservedIn("STOP")},
      {"f-cmq, 1", ReservedIn("F-CMQ")},
      // Only ten words are reserved: a code that is another keyword passes
      // the check, and the reader then takes it as that section's keyword,
      // whose first field "x" is no number.
      {"AI-LOAD, x", "AI-LOADの12行目" + std::string(ReadErrorMessageTail) + "\n「x」は数値ではありません。"},
      {"F-NODE2x,1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    OpenSetting setting("reserved");
    const std::string path = setting.Put("model.dat", FileOf(SmallFile(kHeader, {"<,x", c.line})));
    testing::ScriptedHooks hooks;
    if (!c.message.empty()) hooks.ExpectMsgBox(c.message, platform::vbOK);
    setting.Open(path);
    // The outcome is all or nothing. Although the two nodes stand before the offending line, a
    // refused file leaves a count of 0 and no path, while an accepted one gives 2 and its path.
    EXPECT_EQ(DataFilePath, c.message.empty() ? path : "");
    EXPECT_EQ(ModelHeader.NodeCount, c.message.empty() ? 2 : 0);
    EXPECT_FALSE(vb::IsOpen(1));
  }
}

// The same word that is refused as "NODE,1,2" is accepted here, because without a comma the line
// is a section keyword and has no identification code to check.
TEST(ReaderOpen, KeywordLineAloneIsNoIdentificationCode) {
  OpenSetting setting("keyword_alone");
  const std::string path = setting.Put("model.dat", FileOf(SmallFile(kHeader, {"NODE"})));
  testing::ScriptedHooks hooks;
  setting.Open(path);
  EXPECT_EQ(DataFilePath, path);
}

TEST(ReaderOpen, MenusShowTwentyOfTwentyFiveLoadDefinitionsAndTheFirstIsCurrent) {
  OpenSetting setting("menus");
  std::vector<std::string> extra;
  // Counting starts at 2 because the small file already holds definition 1. Str puts a blank
  // before a positive number and CStr does not, so the row for 2 begins " 2," while its name is
  // 定義2.
  for (int i = 2; i <= 25; ++i) extra.push_back(vb::Str(i) + ",0,0,0,\"定義" + vb::CStr(i) + "\",0");
  std::vector<std::string> lines = SmallFile(kHeader, {});
  // The closing "STOP" is taken off so that more sections can follow, and is put back after the
  // calculation case. Sections added behind it would be read as trailing text.
  lines.pop_back();
  for (const std::string& l : extra) {
    // Each definition gets a keyword line of its own, so the reader meets 25 LOAD-DEFINITION
    // sections with one row each.
    lines.push_back("LOAD-DEFINITION");
    lines.push_back(l);
  }
  lines.push_back("CALCULATION-CASE");
  lines.push_back(" 1,\"長期\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,");
  lines.push_back("STOP");
  const std::string path = setting.Put("model.dat", FileOf(lines));
  testing::ScriptedHooks hooks;
  setting.Open(path);
  ASSERT_EQ(ModelHeader.LoadDefinitionCount, 25);
  int shown = 0;
  // The loop leaves out item 0, which is checked on its own below. Of the 25 definitions read, 20
  // may show, though the model keeps them all.
  for (int i = 1; i <= app::LoadDefinitionMenuItems; ++i)
    if (app::LoadDefinitionMenuVisible[static_cast<std::size_t>(i)]) ++shown;
  EXPECT_EQ(shown, 20);
  EXPECT_TRUE(app::LoadDefinitionMenuVisible[0]);
  EXPECT_TRUE(app::LoadDefinitionMenuChecked[1]);
  EXPECT_EQ(loads::CurrentLoadDefinition, 1);
  // Names are padded to a width of 36 in the caption, so the expected text must be padded too.
  // Item 20 is the last one with a definition to show.
  EXPECT_EQ(app::LoadDefinitionMenuCaption[20], "荷重定義 20 : " + vb::FixedWidth("定義20", 36));
  EXPECT_EQ(app::AnalysisCaseMenuCaption[1], "解析ケース 1 : " + vb::FixedWidth("長期", 36));
  EXPECT_FALSE(app::AnalysisCaseMenuVisible[2]);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 1);
}

TEST(ReaderOpen, MainWindowMenusShowWhatWasRead) {
  OpenSetting setting("main_window");
  std::vector<std::string> lines = SmallFile();
  // Inserting one place before the end puts the second definition ahead of "STOP".
  lines.insert(lines.end() - 1, {"LOAD-DEFINITION", " 2,0,0,0,\"風\",0"});
  const std::string path = setting.Put("model.dat", FileOf(lines));
  testing::ScriptedHooks hooks;
  // Old windows are dropped and the main window is created before the open, so the test sees an
  // existing window being brought up to date and not one built afterwards from the finished model.
  forms::DiscardAllForms();
  app::Form1Window& f = app::Form1();
  setting.Open(path);
  EXPECT_TRUE(f.mnuLoadCaseItem[2].Visible());
  EXPECT_EQ(f.mnuLoadCaseItem[2].Caption(), "荷重定義 2 : " + vb::FixedWidth("風", 36));
  EXPECT_TRUE(f.mnuLoadCaseItem[1].Checked());
  EXPECT_FALSE(f.mnuLoadCaseItem[3].Visible());
  // The file has no CALCULATION-CASE section, so even the first case item stays hidden.
  EXPECT_FALSE(f.mnuCalcCaseItem[1].Visible());
  EXPECT_TRUE(f.Timer1.Enabled());
  // Forms outlive the test unless they are discarded, and the next one would otherwise start with
  // this window's menus.
  forms::DiscardAllForms();
}

TEST(ReaderOpen, FileWithoutLoadDefinitionAddsTheFirstThroughTheDialog) {
  OpenSetting setting("first_definition");
  std::vector<std::string> lines = SmallFile();
  // The range runs from the third line from the end up to, but not including, the last. It removes
  // the keyword and its row and keeps "STOP".
  lines.erase(lines.end() - 3, lines.end() - 1);  // no LOAD-DEFINITION
  const std::string path = setting.Put("model.dat", FileOf(lines));
  testing::ScriptedHooks hooks;
  // The callback plays the user while the dialog is shown. The cast to a reference throws if
  // another form turns up under this name, so a wrong dialog cannot pass unnoticed.
  hooks.ExpectModalShow("frmLoadCase", [](forms::Form& form) {
    auto& f = dynamic_cast<loads::FrmLoadCase&>(form);
    EXPECT_EQ(f.Label1.Caption(), "荷重定義 1 を追加します。");
    // VB colours keep red in the lowest byte, so 0x0000FF is red, not blue.
    EXPECT_EQ(f.Label1.ForeColor(), 0x0000FF);
    EXPECT_EQ(f.txtFileComment.Text(), "荷重定義1");
    EXPECT_TRUE(f.txtFileComment.Enabled());
    EXPECT_EQ(f.Label4.Caption(), "追加");
    EXPECT_FALSE(f.Command2.Enabled());
    // The click accepts the text the dialog proposed, which is how the name 荷重定義1 gets into the
    // table without being typed.
    f.Command1.UserClick();
  });
  setting.Open(path);
  EXPECT_EQ(ModelHeader.LoadDefinitionCount, 1);
  EXPECT_EQ(vb::Trim(LoadDefinitionTable[1].LoadDefinitionName), "荷重定義1");
  EXPECT_EQ(loads::CurrentLoadDefinition, 1);
  EXPECT_EQ(DataFilePath, path);
}

// Neither path has a message scripted for it: both opens are expected to return without a word and
// without touching the model.
TEST(ReaderOpen, PathWithoutDotOrMissingFileDoesNothing) {
  OpenSetting setting("nothing");
  testing::ScriptedHooks hooks;
  setting.Open(setting.File("nodot"));
  setting.Open(setting.File("missing.dat"));
  EXPECT_EQ(ModelHeader.NodeCount, 0);
  EXPECT_FALSE(vb::IsOpen(1));
}

TEST(ReaderOpen, OldFormatsAskTheirQuestionAndAreRefusedWithoutTheirReader) {
  for (const char* version : {"5.00", "6.00", "7.00"}) {
    SCOPED_TRACE(version);
    OpenSetting setting("old_format");
    std::string header = kHeader;
    header.replace(68, 4, version);
    const std::string path = setting.Put("model.dat", FileOf(SmallFile(header)));
    testing::ScriptedHooks hooks;
    // Formats 5.00 and 6.00 share one question and 7.00 has its own. The scripted answer is
    // Cancel, to a box that offers OK and Cancel.
    hooks.ExpectMsgBox(std::string(std::string(version) == "7.00" ? OldFormatDt7Message : OldFormatDt5Message),
                       platform::vbCancel, platform::vbOKCancel);
    setting.Open(path);
    EXPECT_EQ(ModelHeader.NodeCount, 0);
    EXPECT_EQ(DataFilePath, "");
    // After Cancel, no companion file with either old extension may have appeared beside the
    // model.
    EXPECT_FALSE(platform::FileExists(setting.File("model.dt5")));
    EXPECT_FALSE(platform::FileExists(setting.File("model.dt7")));
  }
}

// ---- The solver settings file ------------------------------------------------------

TEST(SolverSettings, OnlyTheKeyLineChangesAndEveryLineEndsInCrLf) {
  OpenSetting setting("ini_rewrite");
  // The input mixes bare LF with CR LF and has no line end after its last line. It also holds two
  // near matches, a key with a blank before it and one with an extra E, and neither may be
  // changed.
  WriteBytes(setting.File("zelkwin.ini"),
             "; comment\n[Data File]\r\n3DDataFileName=old\n 3DDataFileName=kept\r\n"
             "3DEDataFileName=e\r\nPLTFileName=p");
  // The name has two dots, and only the part after the last one counts as the extension: the stem
  // written to the file is "frame.rev".
  DataFilePath = setting.File("frame.rev.dat");
  analysis::IniDataFileNameWrite();
  // The key that was there is replaced in its place, while 3DDataFilePath, which was not, is added
  // at the end with the full path.
  EXPECT_EQ(ReadBytes(setting.File("zelkwin.ini")),
            "; comment\r\n[Data File]\r\n3DDataFileName=" + setting.File("frame.rev") +
                "\r\n 3DDataFileName=kept\r\n3DEDataFileName=e\r\nPLTFileName=p\r\n3DDataFilePath=" +
                setting.File("frame.rev.dat") + "\r\n");
  // No backup copy may stay behind once the rewrite is done.
  EXPECT_FALSE(platform::FileExists(setting.File("zelkwin.iniBAK")));
}

// Gone since start-up (which tells of a missing file), the file is made
// again without a word, and the open goes on.
TEST(SolverSettings, AMissingFileIsCreatedAndTheOpenGoesOn) {
  OpenSetting setting("ini_missing");
  // The file is deleted after the setting is built and before the open, so the open itself has to
  // notice that it is gone.
  platform::FileDelete(setting.File("zelkwin.ini"));
  const std::string path = setting.Put("構造.dat", FileOf(SmallFile()));
  testing::ScriptedHooks hooks;
  setting.Open(path);
  hooks.VerifyAllConsumed();
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  // Every program's keys, those of a condition file not named yet empty.
  const std::string stem = text::Utf8ToCp932(setting.File("構造"));
  // The file is compared byte by byte and holds paths in code page 932, so the UTF-8 stem is
  // converted first. A model name outside ASCII makes a wrong encoding show.
  EXPECT_EQ(ReadBytes(setting.File("zelkwin.ini")),
            "[Data File]\r\n3DDataFileName=" + stem + "\r\n3DFDataFileName=\r\nPLTFileName=" + stem +
                "\r\n3DEDataFileName=\r\nSTFFileName=" + stem + "\r\n3DDataFilePath=" + stem +
                ".dat\r\n3DFDataFilePath=\r\n3DEDataFilePath=\r\n");
}

TEST(SolverSettings, AFileThatCannotBeCreatedIsReportedAndTheOpenGoesOn) {
  OpenSetting setting("ini_not_created");
  const std::string path = setting.Put("model.dat", FileOf(SmallFile()));
  const std::string kept = platform::ProgramFolder;
  platform::SetProgramFolder(setting.File("no such folder/"));
  // Neither the program folder nor the user's own folder can be made: the
  // latter would lie under a file.
  const char* keptConfig = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because the pointer from getenv may no longer be valid after setenv. Later
  // the pointer is only compared with null.
  const std::string keptConfigValue = keptConfig ? keptConfig : "";
  // The path is that of the model, a regular file, so no folder can be created beneath it.
  setenv("XDG_CONFIG_HOME", (path + "/config").c_str(), 1);
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox(analysis::SolverSettingsNotCreatedMessage, platform::vbOK);
  setting.Open(path);
  // The program folder and the environment belong to the whole process, so both are put back
  // before the checks.
  platform::SetProgramFolder(kept);
  // A variable that was not set is removed again, not set to an empty text, since the two states
  // differ.
  if (keptConfig) {
    setenv("XDG_CONFIG_HOME", keptConfigValue.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  hooks.VerifyAllConsumed();
  EXPECT_EQ(ModelHeader.NodeCount, 2);
  EXPECT_EQ(DataFilePath, path);
}

TEST(SolverSettings, DataFolderIsThePathUpToItsLastSeparator) {
  // The three cases cover a dot inside a folder name, which must not end the path early,
  // backslashes as separators, and a bare file name, whose folder is empty.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/work/a.b/frame.dat", "/work/a.b"}, {"C:\\data\\frame.dat", "C:\\data"}, {"frame.dat", ""}};
  for (const auto& [path, folder] : cases) {
    DataFilePath = path;
    analysis::DataFolderSet();
    EXPECT_EQ(analysis::DataFolder, folder) << path;
  }
  // The path is a global that the loop used as its input. It is cleared so that no later test
  // finds "frame.dat" still bound.
  DataFilePath.clear();
}

}  // namespace
}  // namespace zelk::model::reader_test
