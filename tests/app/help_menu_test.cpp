// The Help menu: every leaf opens its page from the help folder (as HTML),
// sub-menu headers open nothing, the pick guard holds only the outer menus,
// a failure gives the message of its result, the version box, and the pages
// the program ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/Form1.h"
#include "app/FrmBoard.h"
#include "app/HelpMenu.h"
#include "app/ShellState.h"
#include "filemenu_session.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"
#include "support/ScriptedShellOpen.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::testing {
namespace {

class HelpMenuTest : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    app::HelpFolder = "/opt/zelk/Help";
  }
  ScriptedShellOpen shell_;
};

TEST_F(HelpMenuTest, EachLeafOpensItsPageAndHeadersOpenNothing) {
  struct Case {
    void (*handler)(int);
    const char* menu;
    int index;
    const char* page;  // "" none
  };
  const Case cases[] = {
      {app::mnuHelpItem3D_Click, "3D", 0, "Z75-01"},
      {app::mnuHelpItem3D_Click, "3D", 3, "Z75-04"},
      {app::mnuHelpItem3D_Click, "3D", 4, ""},
      {app::mnuHelpItem3D_Click, "3D", 5, ""},
      {app::mnuHelpItem3D_Click, "3D", 6, "Z75-07"},
      {app::mnuHelpItem3D_Click, "3D", 10, "Z75-11"},
      {app::mnuHelpItemInputData_Click, "input", 0, "Z75-05-01"},
      {app::mnuHelpItemInputData_Click, "input", 19, "Z75-05-20"},
      {app::mnuHelpItemGamen_Click, "commands", 12, "Z75-06-13"},
      {app::mnuHelpItem3DL_Click, "L", 3, "L75-04"},
      {app::mnuHelpItem3DF_Click, "F", 4, "F75-05"},
      {app::mnuHelpItem3DE_Click, "E", 4, "E75-05"},
      {app::mnuHelpItemM_Click, "M", 2, "M75-03"},
      {app::mnuHelpItemM_Click, "M", 3, ""},
      {app::mnuHelpItemM_Click, "M", 5, "M75-06"},
      {app::mnuHelpItemInputDataM_Click, "M input", 6, "M75-04-07"},
      {app::mnuHelpItem_Click, "help", 0, ""},
      {app::mnuHelpItem_Click, "help", 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.index));
    shell_.opened.clear();
    c.handler(c.index);
    if (*c.page == '\0') {
      EXPECT_TRUE(shell_.opened.empty());
    } else {
      ASSERT_EQ(shell_.opened.size(), 1u);
      EXPECT_EQ(shell_.opened[0], std::string("/opt/zelk/Help/") + c.page + ".html");
    }
  }
}

TEST_F(HelpMenuTest, DuringAPickOnlyTheInnerSubMenusOpen) {
  view::PickBegin(view::MemberRangeBy::None);
  app::mnuHelpItem3D_Click(1);
  app::mnuHelpItem3DE_Click(0);
  EXPECT_TRUE(shell_.opened.empty());
  app::mnuHelpItemInputData_Click(1);
  app::mnuHelpItemGamen_Click(0);
  app::mnuHelpItemInputDataM_Click(0);
  EXPECT_EQ(shell_.opened.size(), 3u);
  view::MouseModesReset();
}

// A failure names the page and says why; no viewer for HTML is said as such
// (the pages are HTML), and one F1 gives one message.
TEST_F(HelpMenuTest, EachFailureNamesThePageAndGivesItsReason) {
  const std::string head = "ヘルプのページ「Z75-01.html」を開けません。";
  // A page that is there but not shown is named by its path.
  const std::string where = "\nページの場所：/opt/zelk/Help/Z75-01.html";
  struct Case {
    int result;
    std::string message;
  };
  for (const Case& c : {Case{0, head + "\nメモリまたはリソースが足りません。" + where},
                        Case{2, head + "\nページのファイルがありません：/opt/zelk/Help/Z75-01.html"},
                        Case{3, head + "\nヘルプのフォルダがありません：/opt/zelk/Help"},
                        Case{5, head + "\nアクセスは拒否されました。" + where},
                        Case{11, head + "\n不正な形式の実行ファイルです。" + where},
                        Case{27, head + "\nHTML を開くプログラムの設定が不完全です。" + where},
                        Case{31, head + "\nHTML を開くプログラムが設定されていません。" + where}, Case{32, head + where},
                        Case{8, head + where}}) {
    SCOPED_TRACE(c.result);
    shell_.result = c.result;
    shell_.opened.clear();
    Hooks().ExpectMsgBox(c.message, platform::vbOK, platform::vbOKOnly);
    app::mnuHelpItem3D_Click(0);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(shell_.opened.size(), 1u);
  }
}

// A page that is there is shown in the program's own help window, with no
// program of the desktop asked and no message, wherever HTML has no viewer;
// a page that is not there is not handed to the window but reported.
TEST_F(HelpMenuTest, APageIsShownInTheProgramsOwnWindow) {
  std::filesystem::create_directories(Prog("Help"));
  { std::ofstream(Prog("Help") + "/Z75-01.html") << "<html><body>x</body></html>"; }
  app::HelpFolder = Prog("Help");
  std::vector<std::string> shown;
  auto saved = platform::SetHelpViewerHook([&shown](const std::string& path) {
    shown.push_back(path);
    return true;
  });
  shell_.result = platform::ShellNoAssociation;
  app::mnuHelpItem3D_Click(0);
  EXPECT_EQ(shown, std::vector<std::string>{Prog("Help") + "/Z75-01.html"});
  EXPECT_TRUE(shell_.opened.empty());
  // F1 on a page that is missing: the window is not asked, the user is told.
  shown.clear();
  Hooks().ExpectMsgBox("ヘルプのページ「Z75-02.html」を開けません。\nページのファイルがありません：" + Prog("Help") +
                           "/Z75-02.html",
                       platform::vbOK);
  auto savedShell = platform::SetShellOpenHook(nullptr);
  app::mnuHelpItem3D_Click(1);
  Hooks().VerifyAllConsumed();
  EXPECT_TRUE(shown.empty());
  platform::SetShellOpenHook(savedShell);
  platform::SetHelpViewerHook(saved);
}

TEST_F(HelpMenuTest, AMissingFolderOrPageIsReportedByTheDefaultOpener) {
  auto saved = platform::SetShellOpenHook(nullptr);
  app::HelpFolder = Prog("NoHelp");
  Hooks().ExpectMsgBox("ヘルプのページ「Z75-01.html」を開けません。\nヘルプのフォルダがありません：" + Prog("NoHelp"), platform::vbOK);
  app::mnuHelpItem3D_Click(0);
  std::filesystem::create_directories(Prog("Help"));
  app::HelpFolder = Prog("Help");
  Hooks().ExpectMsgBox("ヘルプのページ「Z75-01.html」を開けません。\nページのファイルがありません：" + Prog("Help") + "/Z75-01.html", platform::vbOK);
  app::mnuHelpItem3D_Click(0);
  Hooks().VerifyAllConsumed();
  platform::SetShellOpenHook(saved);
}

TEST_F(HelpMenuTest, VersionBox) {
  Hooks().ExpectModalShow("frmBoard", [](forms::Form& form) {
    auto& f = dynamic_cast<app::FrmBoard&>(form);
    EXPECT_EQ(f.Caption(), "バージョン情報");
    EXPECT_EQ(f.Width(), 4395);
    EXPECT_EQ(f.Height(), 5200);
    // No picture, so no empty frame.
    EXPECT_FALSE(f.Image1.Visible());
    EXPECT_FLOAT_EQ(f.cmdOK.Left() + f.cmdOK.Width() + 60, f.ScaleWidth());
    EXPECT_FLOAT_EQ(f.cmdOK.Top() + f.cmdOK.Height() + 60, f.ScaleHeight());
    ASSERT_FALSE(f.Surface().Items().empty());
    const std::string& line = f.Surface().Items().front().text;
    EXPECT_EQ(line.substr(0, 13), std::string(13, ' '));
    EXPECT_TRUE(std::regex_search(line, std::regex("  Version [0-9]+\\.[0-9]+\\.[0-9]+$"))) << line;
    EXPECT_FLOAT_EQ(f.Surface().Items().front().y, f.ScaleHeight() - 1700);
    f.cmdOK.UserClick();
  });
  app::mnuHelpItem_Click(6);
  EXPECT_EQ(app::BoardContentKind, 0);
}

TEST(HelpPages, EveryPageTheProgramOpensIsShipped) {
  const std::filesystem::path help = std::filesystem::path(ZELK_FIXTURES_DIR) / ".." / ".." / "data" / "Help";
  const std::vector<std::string> names = app::HelpPageNames();
  EXPECT_EQ(names.size(), 70u);
  // The dialogs' own pages belong to the same families.
  for (const char* page : {"\\Z75-05-01.mht", "\\Z75-05-02.mht", "\\Z75-05-20.mht", "\\Z80-1-05-11.mht", "\\Z7-05-19.mht"})
    EXPECT_NE(std::find(names.begin(), names.end(), page), names.end()) << page;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_EQ(name.front(), '\\');
    const std::string base = name.substr(1, name.size() - 1 - 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(help / (base + ".html")));
  }
}

}  // namespace
}  // namespace zelk::testing
