// The text board and the start-up: splash ticks, the main window's loading,
// its menus and the files it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/BackupTimerState.h"
#include "app/Form1.h"
#include "app/FrmBoard.h"
#include "app/FrmOpening.h"
#include "app/SettingsFile.h"
#include "model/DataFilePath.h"
#include "app/ShellPending.h"
#include "platform/Hooks.h"
#include "ShellFixture.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::app {
namespace {

using BoardTest = ShellTest;
using StartupTest = ShellTest;

// The board is created on demand by frmBoard() and is gone after OK, so a change made to one board
// must not reach the next. The test alters the caption, image, button position and text, presses
// OK, then asks for a second board and finds the design values again.
TEST_F(BoardTest, EveryUseStartsFromTheDesignLookAndOkRestoresTheWorkLabel) {
  // The label and StatusText start with different texts, so the check after OK can tell a restored
  // label from an untouched one.
  Form1().lblwork.SetCaption("節点確認");
  StatusText = "モデル";
  FrmBoard& board = frmBoard();
  EXPECT_EQ(board.Caption(), "データの確認 ");
  EXPECT_FLOAT_EQ(board.ScaleWidth(), 4305);
  EXPECT_FLOAT_EQ(board.ScaleHeight(), 4695);
  EXPECT_EQ(board.FontName(), "ＭＳ ゴシック");
  EXPECT_FALSE(board.Image1.Visible());

  board.SetCaption("バージョン情報");
  board.Image1.SetVisible(true);
  board.cmdOK.Move(100, 100);
  board.Print("節点数 =", false);
  board.Print(" 12 ");
  // The handler must be queued before Show, because it runs while the modal board is up and is
  // what presses OK. A wrong item count returns from the handler before the click, so the checks
  // after Show then fail as well.
  hooks_->ExpectModalShow("frmBoard", [](forms::Form& f) {
    ASSERT_EQ(f.Surface().Items().size(), 2u);
    static_cast<FrmBoard&>(f).cmdOK.UserClick();
  });
  board.Show(forms::vbModal);
  EXPECT_EQ(Form1().lblwork.Caption(), "モデル");
  EXPECT_EQ(BoardContentKind, 0);
  EXPECT_FALSE(frmBoardLoaded());

  // The first board was unloaded by OK, so its reference is not used again; this call makes a new
  // one.
  FrmBoard& next = frmBoard();
  EXPECT_EQ(next.Caption(), "データの確認 ");
  EXPECT_FALSE(next.Image1.Visible());
  EXPECT_FLOAT_EQ(next.cmdOK.Left(), 2940);
  EXPECT_TRUE(next.Surface().Items().empty());
}

// With BoardContentKind at 1, OK resets the kind to 0 but does not copy StatusText to the label,
// unlike the case with kind 0 above.
TEST_F(BoardTest, OkAfterNodeResultsEndsThePickAndLeavesTheWorkLabel) {
  Form1().lblwork.SetCaption("節点結果");
  StatusText = "モデル";
  BoardContentKind = 1;
  hooks_->ExpectModalShow("frmBoard", [](forms::Form& f) { static_cast<FrmBoard&>(f).cmdOK.UserClick(); });
  frmBoard().Show(forms::vbModal);
  EXPECT_EQ(Form1().lblwork.Caption(), "節点結果");
  EXPECT_EQ(BoardContentKind, 0);
}

TEST_F(StartupTest, SplashLoadsTheMainWindowAtTheThirdTickAndShowsItAtTheFourth) {
  // Output-selection files left from an earlier run hold only the count after a start.
  std::ofstream(folder_ + "/Clipping.NOD") << " 3 \r\n 1\r\n 2\r\n 5\r\n";
  // The counters run on across tests in the same process, so only their increase is compared.
  int reads = SettingsFileReadCalls, saves = SettingsFileSaveCalls;

  FrmOpening& splash = frmOpening();
  EXPECT_EQ(forms::Screen().MousePointer(), forms::vbHourglass);
  EXPECT_TRUE(splash.Timer1.Enabled());
  EXPECT_EQ(splash.Timer1.Interval(), 500);
  splash.Show();
  splash.Timer1.Tick();
  splash.Timer1.Tick();
  EXPECT_FALSE(Form1Loaded());
  splash.Timer1.Tick();
  // This has to be asserted before Form1() is called, since that call loads the window itself and
  // would hide a third tick that did nothing.
  ASSERT_TRUE(Form1Loaded());

  Form1Window& main = Form1();
  EXPECT_EQ(main.Caption(), "  ＺＥＬＫ／３Ｄ");
  EXPECT_EQ(main.WindowState(), forms::vbMaximized);
  EXPECT_EQ(main.MousePointer(), forms::vbDefault);
  EXPECT_EQ(main.lblwork.Caption(), "モデル");
  EXPECT_EQ(SettingsFileReadCalls, reads + 1);
  EXPECT_EQ(SettingsFileSaveCalls, saves + 1);
  // The whole content is compared, so a file that kept old entries behind a zero count would fail
  // too.
  for (const char* name : OutputSelectionFiles) EXPECT_EQ(ReadBytes(folder_ + "/" + name), " 0 \r\n") << name;
  EXPECT_EQ(HelpFolder, folder_ + "/Help");
  EXPECT_EQ(MemberLoadExchangeFilePath, folder_ + "/ZELK3DIO.mld");
  EXPECT_EQ(ProgramMode, view::ModeMain);

  // Commands that need a model are disabled; new, open, recent files and exit stay.
  for (int i : {6, 7, 8, 10, 11, 12, 14, 15}) EXPECT_FALSE(main.mnuFileItem[i].Enabled()) << i;
  for (int i : {0, 2}) EXPECT_TRUE(main.mnuFileItem[i].Available()) << i;
  EXPECT_TRUE(main.mnuFileEnd[1].Available());
  for (forms::Menu* m : {&main.mnuDataConfirm, &main.mnuDataModify, &main.mnuZoom, &main.mnuDataMake,
                         &main.mnuDataTable, &main.mnuLoadCase, &main.mnuCheck, &main.mnuCalcCase})
    EXPECT_FALSE(m->Enabled()) << m->Caption();
  EXPECT_FALSE(main.mnuCheckItem[9].Enabled());
  // Only the main program's menus are in the bar.
  std::vector<std::string> bar;
  // TopMenus() also holds menus that are not shown, so the bar is built from the visible ones, in
  // their order.
  for (forms::Menu* m : main.TopMenus())
    if (m->Visible()) bar.push_back(m->Caption());
  EXPECT_EQ(bar, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "編集(&E)", "表示(&V)", "切取りｽﾞｰﾑ(&Z)", "選択範囲(&C)",
                                           "ﾃﾞｰﾀ(&D)", "荷重定義(&L)", "解析・他(&A)", "解析ケース(&S)",
                                           "応力図(&G)", "オプション(&O)", "ﾍﾙﾌﾟ(&H)"}));

  splash.Timer1.Tick();
  EXPECT_FALSE(frmOpeningLoaded());
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
  EXPECT_EQ(hooks_->ShownForms(), (std::vector<std::string>{"frmOpening", "Form1", "Form1"}));
}

TEST_F(StartupTest, LoadingPutsTheProgramWideValuesInOrderWhateverTheyHeld) {
  // Values a previous session (or a test) left behind.
  BackupMinuteCount = 4;
  // Each value set here differs from the one expected after loading. The view item list, for
  // example, goes in with 20 entries and must come out with one.
  ModeShown = 3;
  ModeDiagramScale = 2.5;
  ProgramMode = view::ModeE;
  view::ViewMode = view::ViewModeResults;
  view::ViewItem = view::ItemCmqTypes;
  view::PreviousViewItem = view::ItemCmqTypes;
  view::ViewItemList.assign(20, view::ItemNodeTemperatures);

  // The first call to Form1() loads the window, so the leftover values have to be in place before
  // it.
  Form1Window& main = Form1();
  EXPECT_EQ(BackupMinuteCount, 0);
  // The backup timer is off after loading; its interval of 60000 ms makes one tick a minute.
  EXPECT_FALSE(main.Timer1.Enabled());
  EXPECT_EQ(main.Timer1.Interval(), 60000);
  EXPECT_EQ(ModeShown, 1);
  EXPECT_EQ(ModeDiagramScale, 1.0);
  EXPECT_EQ(ProgramMode, view::ModeMain);
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(view::ViewItem, view::ItemModel);
  EXPECT_EQ(view::PreviousViewItem, view::ItemModel);
  EXPECT_EQ(view::ViewItemList, std::vector<view::ViewItemCode>{view::ItemModel});
  // The width is a floating-point value, so it is rounded the same way before the comparison with
  // the stored integer.
  EXPECT_EQ(view::CanvasWidthAtStart, static_cast<int32_t>(std::lround(main.pct1.Width())));
  EXPECT_EQ(model::ModelHeader.NodeCount, 0);
  EXPECT_EQ(model::ModelHeader.UnitSystem, 1);
  EXPECT_FALSE(main.lblUnit.Caption().empty());
  EXPECT_TRUE(model::DataFilePath.empty());
}

TEST_F(StartupTest, MenuCaptionsKeepTheirIndicesAndGaps) {
  Form1Window& main = Form1();
  // Menu arrays keep their index numbers, so a missing index is a gap and the first index need not
  // be 0.
  EXPECT_FALSE(main.mnuFileItem.Exists(3));
  EXPECT_FALSE(main.mnuDataModifyItem.Exists(17));
  EXPECT_EQ(main.mnuDataTableItem.LBound(), 2);
  EXPECT_EQ(main.mnuLoadCaseItem[20].Caption(), "荷重定義 ２０");
  EXPECT_EQ(main.mnuCalcCaseItem[1].Caption(), "解析ケース１");
  EXPECT_EQ(main.mnuDataAddItem[0].Shortcut(), "Ctrl+A");
  EXPECT_EQ(main.mnuDataModifyItem[3].Items().size(), 2u);
  EXPECT_EQ(main.mnuHelpItemInputData.Count(), 20);
  EXPECT_EQ(main.mnuHelpItemGamen.Count(), 13);
  EXPECT_TRUE(main.mnuOptionItem[0].Checked());
}

TEST_F(StartupTest, DataMenuOpensTheInitialSettings) {
  Form1Window& main = Form1();
  // The menu is disabled while there is no model, so the test enables it before clicking its item.
  main.mnuDataTable.SetEnabled(true);
  // Hiding the form ends its modal display and lets the click return.
  hooks_->ExpectModalShow("frmStart", [](forms::Form& f) { f.Hide(); });
  main.mnuDataTableItem[2].UserClick();
}

TEST_F(StartupTest, ClosingTheMainWindowEndsTheProgram) {
  // End requests are counted, not carried out, so the test outlives the close and checks for
  // exactly one more.
  int ends = platform::EndRequests();
  Form1().UserClose();
  EXPECT_EQ(platform::EndRequests(), ends + 1);
}

}  // namespace
}  // namespace zelk::app
