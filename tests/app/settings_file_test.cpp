// The settings file: first start, restart, lenient and strict reading, the
// write patterns and the keys' order.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/Backup.h"
#include "app/ShellState.h"
#include "design/CheckRatioPlotSettings.h"
#include "diagrams/DiagramSettings.h"
#include "filemenu_session.h"
#include "model/PrintSettings.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/text/Cp932.h"
#include "view/draw/ViewSettings.h"

namespace zelk::testing {
namespace {

using view::DisplayConditions;
using view::ItemStyleTable;
using view::StyleItem;

class SettingsFileTest : public ShellSession {
 protected:
  // The settings file holds this text (UTF-8 here, CP932 on disk) before the
  // program starts.
  app::Form1Window& StartWith(const std::string& ini) {
    WriteBytes(SettingsFile(), text::Utf8ToCp932(ini));
    return Start();
  }
  std::string Key(const std::string& section, const std::string& key) {
    return platform::GetPrivateProfileString(section, key, "<missing>", SettingsFile());
  }
  // The value text of the key's line as written (blanks kept).
  std::string Line(const std::string& key) {
    const std::string text = text::Cp932ToUtf8(ReadBytes(SettingsFile()));
    const std::string head = "\r\n" + key + "=";
    const auto at = text.find(head);
    if (at == std::string::npos) return "<missing>";
    const auto from = at + head.size();
    return text.substr(from, text.find("\r\n", from) - from);
  }
};

// Started in a project folder, the first file dialogs open there.
TEST_F(SettingsFileTest, AFirstStartInAProjectFolderRemembersThatFolder) {
  std::filesystem::current_path(Data(""));
  Start();
  EXPECT_EQ(app::LastFileFolder, Data(""));
}

TEST_F(SettingsFileTest, FirstStartCreatesTheFileWithEveryKeyInOrder) {
  ASSERT_FALSE(platform::FileExists(SettingsFile()));
  Start();
  std::string expected = ReadBytes(FixturePath("first_start.ini"));
  // The file dialogs start in the user's home folder.
  expected.replace(expected.find("@HOME@"), 6, Home() + "/");
  EXPECT_EQ(ReadBytes(SettingsFile()), expected);
  // The defaults in effect.
  EXPECT_EQ(app::BackupIntervalMinutes, 5);
  EXPECT_EQ(app::LastFileFolder, Home() + "/");
  EXPECT_EQ(DisplayConditions.DisplayFontName, "ＭＳ ゴシック");
  EXPECT_EQ(DisplayConditions.BackupIntervalShown, 5);
  EXPECT_EQ(diagrams::DisplacementDiagramSettings.DisplacementLineType, 2);
  EXPECT_FLOAT_EQ(design::CheckRatioPlotSettings.CheckRatioWarningLevel, 0.8f);
  EXPECT_EQ(design::CheckRatioPlotSettings.CheckRatioShowM, 1);
  EXPECT_EQ(ItemStyleTable[StyleItem::FloorLoads].FontName, "ＭＳゴシック");
  EXPECT_EQ(ItemStyleTable[StyleItem::NoStiffnessMembers].FontName, "");
  EXPECT_EQ(app::RecentFileCount, 0);
  EXPECT_FALSE(app::Form1().mnuRecentFile[0].Visible());
}

TEST_F(SettingsFileTest, RestartReadsTheSettingsBackAndWritingThemAgainGivesTheSameBytes) {
  Start();
  app::RecentFileMenuSet({Data("b.dat"), Data("a.dat")});
  app::LastFileFolder = Data("");
  app::BackupIntervalMinutes = 3;
  auto& c = DisplayConditions;
  c.DisplayBackground = 1;
  view::PerspectiveFlag = 1;
  c.MemberColourMode = 3;
  c.MemberLabelDirectionOption = 1;
  c.DisplayFontName = "ＭＳ 明朝";
  c.DisplayFontSize = 10.5f;
  c.ValueIntegerDigits = 6;
  c.ValueFractionDigits = 3;
  c.MouseRotationFactor = 2.5f;
  view::DisplayItems.MemberCategoryName[0] = "大梁";
  ItemStyleTable[StyleItem::NodeNumbers] = view::ItemStyle{255, 0, 128, "ＭＳ 明朝", 10.5f};
  output::PrintSettings.PrintCharScale = 1.25f;
  diagrams::MomentDiagramSettings.DiagramScale = 12.5;
  diagrams::MomentDiagramSettings.ValueDirection = -1;
  diagrams::ReactionDiagramSettings.ReactionMarkScale = 0.75;
  diagrams::DisplacementDiagramSettings.DisplacementLineType = 3;
  design::CheckRatioPlotSettings.CheckRatioWarningLevel = 0.9f;
  app::ZELK3DIOini_Save();
  const std::string written = ReadBytes(SettingsFile());
  EXPECT_EQ(Line("TimerCountMAX"), " 3");
  EXPECT_EQ(Line("MoptRot"), "-1");
  EXPECT_EQ(Line("File2"), Data("a.dat"));

  // Everything forgotten, then the program starts again.
  c = view::DisplayConditionsRecord{};
  view::DisplayItems = view::DisplayItemsRecord{};
  ItemStyleTable = {};
  output::PrintSettings = output::PrintSettingsRecord{};
  diagrams::MomentDiagramSettings = diagrams::ForceDiagramSettingsRecord{};
  diagrams::ReactionDiagramSettings = diagrams::ReactionDiagramSettingsRecord{};
  diagrams::DisplacementDiagramSettings = diagrams::DisplacementDiagramSettingsRecord{};
  design::CheckRatioPlotSettings = design::CheckRatioPlotSettingsRecord{};
  app::LastFileFolder.clear();
  view::PerspectiveFlag = 0;
  app::Form1Window& f = Restart();

  EXPECT_EQ(ReadBytes(SettingsFile()), written);
  EXPECT_EQ(app::RecentFileCount, 2);
  EXPECT_EQ(f.mnuRecentFile[1].Caption(), Data("b.dat"));
  EXPECT_TRUE(f.mnuRecentFile[2].Visible());
  EXPECT_FALSE(f.mnuRecentFile[3].Visible());
  EXPECT_EQ(app::LastFileFolder, Data(""));
  EXPECT_EQ(app::BackupIntervalMinutes, 3);
  EXPECT_EQ(c.BackupIntervalShown, 3);
  EXPECT_EQ(c.DisplayBackground, 1);
  EXPECT_EQ(f.pct1.BackColor(), 0x000000u);
  // The key was read back (the start-up wrote it unchanged above), but the
  // empty model made at the end of the start-up resets the projection: every
  // session opens in parallel projection.
  EXPECT_EQ(Line("Display"), " 1");
  EXPECT_EQ(view::PerspectiveFlag, 0);
  EXPECT_EQ(c.MemberColourMode, 3);
  EXPECT_EQ(view::MemberLabelAlongMember, 1);
  EXPECT_EQ(c.DisplayFontName, "ＭＳ 明朝");
  EXPECT_FLOAT_EQ(c.DisplayFontSize, 10.5f);
  EXPECT_EQ(c.ValueIntegerDigits, 6);
  EXPECT_FLOAT_EQ(c.MouseRotationFactor, 2.5f);
  EXPECT_EQ(view::DisplayItems.MemberCategoryName[0], "大梁");
  EXPECT_EQ(ItemStyleTable[StyleItem::NodeNumbers].Red, 255);
  EXPECT_EQ(ItemStyleTable[StyleItem::NodeNumbers].Blue, 128);
  EXPECT_EQ(ItemStyleTable[StyleItem::NodeNumbers].FontName, "ＭＳ 明朝");
  // An item the settings file keeps nothing of takes the label font, Mincho now.
  EXPECT_EQ(ItemStyleTable.entries[29].FontName, "ＭＳ明朝");
  EXPECT_FLOAT_EQ(output::PrintSettings.PrintCharScale, 1.25f);
  EXPECT_DOUBLE_EQ(diagrams::MomentDiagramSettings.DiagramScale, 12.5);
  EXPECT_EQ(diagrams::MomentDiagramSettings.ValueDirection, -1);
  EXPECT_DOUBLE_EQ(diagrams::ReactionDiagramSettings.ReactionMarkScale, 0.75);
  EXPECT_EQ(diagrams::DisplacementDiagramSettings.DisplacementLineType, 3);
  EXPECT_FLOAT_EQ(design::CheckRatioPlotSettings.CheckRatioWarningLevel, 0.9f);

  // Written again now, only the projection differs: it is the session's.
  app::ZELK3DIOini_Save();
  std::string expected = written;
  const std::string display = "\r\nDisplay= 1\r\n";
  ASSERT_NE(expected.find(display), std::string::npos);
  expected.replace(expected.find(display), display.size(), "\r\nDisplay= 0\r\n");
  EXPECT_EQ(ReadBytes(SettingsFile()), expected);
}

TEST_F(SettingsFileTest, AMalformedValueTakesItsDefaultAndTheReadingGoesOn) {
  // Values that differ from every default, so a key that was not read shows.
  diagrams::MomentDiagramSettings.ValueOption = 7;
  diagrams::MomentDiagramSettings.Drawn[0].Category[0] = 7;
  diagrams::MomentDiagramSettings.IntegerDigits = 7;
  DisplayConditions.ValueIntegerDigits = 7;
  design::CheckRatioPlotSettings = design::CheckRatioPlotSettingsRecord{};
  StartWith(
      "[Status]\r\nBackGround=1\r\nIntegerSize=99999\r\nTimerCountMAX=1e9\r\n"
      "[Force]\r\nMoptiVBM=abc\r\nMoptRot= 2\r\nchkMG0=\r\nMtxtLINT=40000\r\n"
      "KtxtWarningLevel=x\r\nchkR5= 1\r\n");
  const auto& m = diagrams::MomentDiagramSettings;
  EXPECT_EQ(m.ValueOption, 0);
  EXPECT_EQ(m.ValueDirection, 2);
  EXPECT_EQ(m.Drawn[0].Category[0], 1);
  EXPECT_EQ(m.IntegerDigits, 0);
  EXPECT_EQ(diagrams::ReactionDiagramSettings.ReactionShowMZ, 1);
  EXPECT_FLOAT_EQ(design::CheckRatioPlotSettings.CheckRatioWarningLevel, 0.8f);
  EXPECT_EQ(app::BackupIntervalMinutes, 5);
  // The end step ran.
  EXPECT_EQ(DisplayConditions.DisplayBackground, 1);
  EXPECT_EQ(DisplayConditions.ValueIntegerDigits, 4);
  EXPECT_EQ(design::CheckRatioPlotSettings.CheckRatioShowQ, 1);
  // The start-up write puts the defaults in place of the bad values.
  EXPECT_EQ(Line("MoptiVBM"), " 0");
  EXPECT_EQ(Line("chkMG0"), " 1");
  EXPECT_EQ(Line("KtxtWarningLevel"), "0.800");
  EXPECT_EQ(Line("IntegerSize"), " 4");
  EXPECT_EQ(Line("MoptRot"), " 2");
}

struct ValueCase {
  const char* section;
  const char* key;
  const char* value;
  std::function<void()> check;
  const char* written;  // the key's value text after the start-up write
};

TEST_F(SettingsFileTest, ValueFormsReadAndWrittenAsTheFileKeepsThem) {
  const auto& c = DisplayConditions;
  const std::vector<ValueCase> cases = {
      {"Status", "FontSize", "", [&] { EXPECT_FLOAT_EQ(c.DisplayFontSize, 9); }, "9.00"},
      {"Status", "IntegerSize", "", [&] { EXPECT_EQ(c.ValueIntegerDigits, 4); }, " 4"},
      {"Status", "TimerCountMAX", "", [] { EXPECT_EQ(app::BackupIntervalMinutes, 0); }, " 0"},
      {"Status", "TimerCountMAX", "1 2", [] { EXPECT_EQ(app::BackupIntervalMinutes, 12); }, " 12"},
      {"Status", "txtMouseKaitenBairitu", "", [&] { EXPECT_FLOAT_EQ(c.MouseRotationFactor, 1); }, "1.0"},
      {"Status", "txtMouseKaitenBairitu", "-2", [&] { EXPECT_FLOAT_EQ(c.MouseRotationFactor, 1); }, "1.0"},
      {"Status", "txtMouseKaitenBairitu", "0.04", [&] { EXPECT_FLOAT_EQ(c.MouseRotationFactor, 0.04f); }, ".0"},
      {"Status", "Display", "2",
       [&] {
         // Read as 2 (not perspective, so written back as 0); the empty model
         // at the end of the start-up then resets the projection to 0.
         EXPECT_EQ(c.DisplayProjection, 0);
         EXPECT_EQ(view::PerspectiveFlag, 0);
       },
       " 0"},
      {"Status", "MemberColorSet", "7", [&] { EXPECT_EQ(c.MemberColourMode, 7); }, " 0"},
      {"Status", "Sort", "7", [&] { EXPECT_EQ(c.SortSetting, 7); }, " 7"},
      {"Status", "LayerdForce", "2.5", [&] { EXPECT_EQ(c.DiagramOverlay, 2); }, "2"},
      {"Status", "LayerdForce", "3.5", [&] { EXPECT_EQ(c.DiagramOverlay, 4); }, "4"},
      {"Status", "FontName", "2",
       [&] {
         EXPECT_EQ(c.DisplayFontName, "ＭＳ ゴシック");
         EXPECT_EQ(ItemStyleTable[StyleItem::Background].FontName, "ＭＳ明朝");
       },
       " 0"},
      {"Status", "FontSize", "0",
       [&] {
         EXPECT_FLOAT_EQ(c.DisplayFontSize, 9);
         EXPECT_FLOAT_EQ(ItemStyleTable[StyleItem::Background].FontSize, 0);
       },
       "9.00"},
      {"Status", "strNANAME", "その他の部材です",
       [] { EXPECT_EQ(view::DisplayItems.MemberCategoryName[2], "その他の部材"); }, "その他の部材"},
      {"Status", "DataDrive", "", [] { EXPECT_EQ(app::LastFileFolder, ""); }, ""},
      {"Font", "FontSize30", "10.5", [] { EXPECT_FLOAT_EQ(ItemStyleTable[StyleItem::NodeNumbers].FontSize, 10.5f); }, "10.5"},
      {"Force", "McmbBMtxt", "12.345",
       [] { EXPECT_DOUBLE_EQ(diagrams::MomentDiagramSettings.DiagramScale, 12.345); }, "12.35"},
      {"Force", "RtxtMark", "abc", [] { EXPECT_DOUBLE_EQ(diagrams::ReactionDiagramSettings.ReactionMarkScale, 0); },
       "0.00"},
      {"Force", "KtxtWarningLevel", " 0.75 ",
       [] { EXPECT_FLOAT_EQ(design::CheckRatioPlotSettings.CheckRatioWarningLevel, 0.75f); }, "0.750"},
  };
  for (const ValueCase& k : cases) {
    SCOPED_TRACE(std::string(k.key) + "=" + k.value);
    forms::DiscardAllForms();
    StartWith("[" + std::string(k.section) + "]\r\n" + k.key + "=" + k.value + "\r\n");
    k.check();
    EXPECT_EQ(Line(k.key), k.written);
  }
}

TEST_F(SettingsFileTest, OtherContentStaysAndNamesMatchWithoutRegardToCase) {
  StartWith("; kept comment\r\n[User]\r\nNote=keep me\r\n\r\n[status]\r\ntimercountmax=3\r\nOwnKey=x\r\n");
  EXPECT_EQ(app::BackupIntervalMinutes, 3);
  const std::string text = text::Cp932ToUtf8(ReadBytes(SettingsFile()));
  EXPECT_EQ(text.rfind("; kept comment\r\n[User]\r\nNote=keep me\r\n\r\n[status]\r\nTimerCountMAX= 3\r\nOwnKey=x\r\n", 0),
            0u);
  EXPECT_EQ(Key("Status", "DataDrive"), Home() + "/");
  EXPECT_EQ(Key("Force", "KtxtWarningLevel"), "0.800");
}

// Paths the file's CP932 values cannot hold (a character without a CP932
// form, a path longer than a value, two-byte characters across the cut, a
// folder with a dot in its name) come back whole after a restart, in the
// recent list and as the last folder; the keys themselves still hold what
// they can for other readers. A twin whose key was since edited by another
// program is not taken.
TEST_F(SettingsFileTest, EveryPathComesBackWholeAfterARestart) {
  const std::string longFolder = Data("v1.2 " + std::string(120, 'f') + "/" + std::string(100, 'g') + "/");
  std::string twoByte = Data("");
  while (text::Utf8ToCp932(twoByte).size() < 270) twoByte += "構";
  const std::vector<std::string> paths = {Data("Müller café.dat"), longFolder + "frame.dat", twoByte + ".dat",
                                          Data("ascii.dat")};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path.substr(path.size() > 40 ? path.size() - 40 : 0));
    Start();
    app::RecentFileMenuSet({path, Data("b.dat")});
    app::LastFileFolder = platform::PathFolder(path) + "/";
    app::ZELK3DIOini_Save();
    EXPECT_EQ(Key("RecentFile", "File1"), platform::ProfileValueAsRead(path));
    // A twin left by the path before goes when this one needs none.
    if (platform::ProfileValueAsRead(path) == path) {
      const std::string twin = Key("RecentFile", "File1UTF8");
      EXPECT_TRUE(twin.empty() || twin == "<missing>") << twin;
    }
    app::LastFileFolder.clear();
    app::Form1Window& f = Restart();
    EXPECT_EQ(f.mnuRecentFile[1].Caption(), path);
    EXPECT_EQ(f.mnuRecentFile[2].Caption(), Data("b.dat"));
    EXPECT_EQ(app::LastFileFolder, platform::PathFolder(path) + "/");
  }
  // File1 rewritten by a program that knows only the key: the twin is stale.
  app::RecentFileMenuSet({Data("Müller café.dat")});
  app::ZELK3DIOini_Save();
  platform::WritePrivateProfileString("RecentFile", "File1", Data("other.dat"), SettingsFile());
  EXPECT_EQ(Restart().mnuRecentFile[1].Caption(), Data("other.dat"));
}

TEST_F(SettingsFileTest, RecentEntriesWithAGapAreClosedUp) {
  app::Form1Window& f = StartWith("[RecentFile]\r\nFile1=\r\nFile2=/d/a.dat\r\nFile5= /d/b.dat \r\n");
  EXPECT_EQ(app::RecentFileCount, 2);
  EXPECT_EQ(f.mnuRecentFile[1].Caption(), "/d/a.dat");
  EXPECT_EQ(f.mnuRecentFile[2].Caption(), "/d/b.dat");
  EXPECT_TRUE(f.mnuRecentFile[0].Visible());
  EXPECT_FALSE(f.mnuRecentFile[5].Visible());
  EXPECT_EQ(Line("File1"), "/d/a.dat");
  EXPECT_EQ(Line("File2"), "/d/b.dat");
  EXPECT_EQ(Line("File5"), "");
}

}  // namespace
}  // namespace zelk::testing
