// Menus driven against a scripted main-window status, without the main
// window: the status records what a menu asks of the labels, the canvas and
// the tool strip, and its controls (the real menu bar and tool strip, built
// on a bare form) show what the menu enabled, checked and captioned. A menu
// reaches the labels only through the status (the controls it gets keep them
// protected), so every label a menu changes shows here as a call.
//
// The paths that change a label, each driven as the user starts it: a recent
// file opened (the name and its path); the model/result switch, the program
// modes and the print dialogs' link (the diagram title shown, hidden or
// cleared); the display conditions and the settings file read at the start
// (the canvas's look and its labels' colour); the tool strip's item; File→New
// (the canvas cleared, no file).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/FileMenu.h"
#include "app/FrmStart.h"
#include "app/LoadDefinitionMenu.h"
#include "app/MainMenuState.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/PrintLinks.h"
#include "app/ProgramModes.h"
#include "app/RecentFiles.h"
#include "app/ResultMenuState.h"
#include "app/ResultView.h"
#include "app/SettingsFile.h"
#include "app/ShellState.h"
#include "app/ViewMenu.h"
#include "model/DataFilePath.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "output/FrmPrinterCondition.h"
#include "platform/forms/Form.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/forms/FrmDispCondition.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {
namespace {

class ScriptedStatus : public MainWindowStatus {
 public:
  ScriptedStatus() {
    controls.BuildToolStrip();
    controls.BuildMenus();
  }
  std::string WorkText() const override { return work; }
  void WorkTextSet(const std::string& text) override {
    work = text;
    log.push_back("work " + text);
  }
  void CaseTextSet(const std::string& text) override { log.push_back("case " + text); }
  void DataFileShow(const std::string& path) override { log.push_back("data file " + path); }
  void InputFileShow(const std::string& path) override { log.push_back("file " + path); }
  int Pointer() const override { return pointer; }
  void PointerSet(int code) override { pointer = code; }
  void Relayout() override { log.push_back("relayout"); }
  void ToolStripShow(bool shown) override { log.push_back(shown ? "tool strip shown" : "tool strip hidden"); }
  void CanvasCommentShow(bool shown) override { log.push_back(shown ? "title shown" : "title hidden"); }
  void CanvasCommentClear() override { log.push_back("title cleared"); }
  void CanvasLookSet(forms::Colour back, const std::string& fontName, float fontSize) override {
    std::ostringstream s;
    s << "look " << std::hex << back << std::dec << ' ' << fontName << ' ' << fontSize;
    log.push_back(s.str());
  }
  void CanvasLabelColoursSet(forms::Colour fore) override {
    std::ostringstream s;
    s << "label colour " << std::hex << fore;
    log.push_back(s.str());
  }
  void CanvasClear() override { log.push_back("canvas cleared"); }
  MainWindowControls& WindowControls() override { return controls; }

  forms::Form form{"frmScriptedMain"};
  MainWindowControls controls{form};
  std::string work;
  std::vector<std::string> log;
  int pointer = forms::vbDefault;

  // The calls whose text starts with `prefix`, in their order.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : log)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
};

ScriptedStatus* scripted = nullptr;

class MenuAloneTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    scripted = &status_;
    kept_ = MainStatusProvide({[]() -> MainWindowStatus& { return *scripted; }, [] { return scripted != nullptr; }});
    view::MouseMode = view::Mouse::Idle;
    view::ViewMode = view::ViewModeModel;
    model::DataFilePath.clear();
  }
  void TearDown() override {
    MainStatusProvide(kept_);
    scripted = nullptr;
    view::ViewMode = view::ViewModeModel;
    ProgramMode = view::ModeMain;
    ShellTest::TearDown();
  }
  testing::ScriptedHooks& Hooks() { return *hooks_; }
  ScriptedStatus status_;
  MainStatusSource kept_;
};

// A definition chosen from the Load Definition menu moves the check mark to
// its item and names it in the case label, the menu reaching no window but
// the status it was given.
TEST_F(MenuAloneTest, ALoadDefinitionChosenMovesTheCheckAndNamesItInTheCaseLabel) {
  model::ModelHeader.LoadDefinitionCount = 3;
  model::ModelModified = 1;  // no results to pick up
  loads::CurrentLoadDefinition = 1;
  LoadDefinitionItemCheck(1, true);
  auto& items = status_.controls.mnuLoadCaseItem;
  ASSERT_TRUE(items[1].Checked());
  mnuLoadCaseItem_Click(3);
  EXPECT_FALSE(items[1].Checked());
  EXPECT_TRUE(items[3].Checked());
  EXPECT_EQ(loads::CurrentLoadDefinition, 3);
  EXPECT_EQ(status_.log, (std::vector<std::string>{"case 荷重定義 3"}));
  // A definition the model does not have changes nothing.
  status_.log.clear();
  mnuLoadCaseItem_Click(4);
  EXPECT_TRUE(items[3].Checked());
  EXPECT_FALSE(items[4].Checked());
  EXPECT_TRUE(status_.log.empty());
  model::ModelModified = 0;
  model::ModelHeader.LoadDefinitionCount = 0;
}

// The commands of the view shown are on, those of the other view off, and the
// switch's captions name the other view: the table holds each command's state
// in each view.
TEST_F(MenuAloneTest, TheMenusFollowTheViewShown) {
  MainWindowControls& c = status_.controls;
  struct Case {
    int32_t mode;
    bool modelCommands;
    const char* switchCaption;
  } cases[] = {{view::ViewModeResults, false, "モデル表示へ"}, {view::ViewModeModel, true, "応力表示へ"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.switchCaption);
    view::ViewMode = k.mode;
    ViewMenusFollow();
    EXPECT_EQ(c.Command11.Caption(), k.switchCaption);
    EXPECT_EQ(c.mnuDataConfirmItem[12].Caption(), k.switchCaption);
    for (forms::Control* modelCommand :
         std::vector<forms::Control*>{&c.mnuDataTable, &c.mnuDataModify, &c.mnuLoadCase, &c.mnuCheckItem[0],
                                      &c.mnuCheckItem[1], &c.mnuCheckItem[3], &c.mnuCheckItem[5], &c.mnuCheckItem[7]})
      EXPECT_EQ(modelCommand->Enabled(), k.modelCommands) << modelCommand->Name();
    EXPECT_EQ(c.mnuCheckItem[9].Enabled(), !k.modelCommands);
    EXPECT_EQ(c.mnuCalcCase.Enabled(), !k.modelCommands);
    EXPECT_EQ(c.mnuForce.Enabled(), !k.modelCommands);
    EXPECT_EQ(status_.Calls("title"), std::vector<std::string>{k.modelCommands ? "title hidden" : "title shown"});
    status_.log.clear();
  }
}

// A command's own name stands in the work label while it runs; the label
// from before is kept as the status text its end puts back, and a pick
// under way keeps the status it replaced.
TEST_F(MenuAloneTest, ACommandNamesItselfInTheWorkLabelAndKeepsTheOneBefore) {
  status_.WorkTextSet("モデル");
  StatusText.clear();
  CommandLabelShow("基本データ");
  EXPECT_EQ(status_.WorkText(), "基本データ");
  EXPECT_EQ(StatusText, "モデル");
  view::MouseMode = view::Mouse::NodePick;
  CommandLabelShow("重複未定義");
  EXPECT_EQ(status_.WorkText(), "重複未定義");
  EXPECT_EQ(StatusText, "モデル");
  view::MouseMode = view::Mouse::Idle;
}

// A file opened from the recent list is shown as the model's data file: its
// name and its path in one call, which leaves the measuring of the name and
// both tips to the window.
TEST_F(MenuAloneTest, ARecentFileOpenedIsShownAsTheDataFile) {
  const std::string path = folder_ + "/frame.dat";
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", path);
  RecentFileMenuSet({path});
  model::ModelModified = 0;
  mnuRecentFile_Click(1);
  EXPECT_EQ(model::DataFilePath, path);
  // AfterFileRead shows it again once the file is read whole.
  EXPECT_EQ(status_.Calls("data file"), (std::vector<std::string>{"data file " + path, "data file " + path}));
  EXPECT_TRUE(status_.Calls("file").empty());
}

// File→New: the canvas wiped and no data file shown (no name, no tips).
TEST_F(MenuAloneTest, FileNewClearsTheCanvasAndShowsNoFile) {
  model::DataFilePath = folder_ + "/old.dat";
  model::ModelModified = 0;
  Hooks().ExpectModalShow("frmStart", [](forms::Form& f) { static_cast<FrmStart&>(f).Command2.UserClick(); });
  mnuFileItem_Click(0);
  Hooks().VerifyAllConsumed();
  const auto& log = status_.log;
  const auto cleared = std::find(log.begin(), log.end(), "canvas cleared");
  ASSERT_NE(cleared, log.end());
  EXPECT_NE(std::find(cleared, log.end(), "data file "), log.end()) << "no file shown after the wipe";
}

// The switch from the results back to the model hides the diagram title.
TEST_F(MenuAloneTest, TheSwitchBackToTheModelHidesTheDiagramTitle) {
  view::ViewMode = view::ViewModeResults;
  ModelResultSwitch();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  const std::vector<std::string> title = status_.Calls("title");
  ASSERT_FALSE(title.empty());
  EXPECT_EQ(std::count(title.begin(), title.end(), "title shown"), 0);
  EXPECT_EQ(title.back(), "title hidden");
}

// Each program mode starts with the title hidden and emptied; the section
// design mode, whose pictures carry a title, shows it.
TEST_F(MenuAloneTest, EachModeClearsTheTitleAndTheDesignModeShowsIt) {
  struct Case {
    view::ProgramModeCode mode;
    std::vector<std::string> title;
  } cases[] = {{view::ModeMain, {"title cleared"}},
               {view::ModeL, {"title cleared"}},
               {view::ModeF, {"title cleared"}},
               {view::ModeE, {"title cleared"}},
               {view::ModeM, {"title cleared", "title shown"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    status_.log.clear();
    ProgramMode = c.mode;
    ProgramModeMenuSet();
    EXPECT_EQ(status_.Calls("title"), c.title);
  }
}

// The print dialogs show and hide the title through the same status.
TEST_F(MenuAloneTest, ThePrintDialogsShowAndHideTheTitleThroughTheStatus) {
  PrintDialogsWire();
  for (bool shown : {true, false}) {
    status_.log.clear();
    output::PrintWindowLinks.DiagramCommentShow(shown);
    EXPECT_EQ(status_.log, std::vector<std::string>{shown ? "title shown" : "title hidden"});
  }
}

// The display conditions' background chosen black: the labels over the
// canvas turn white; white again: black.
TEST_F(MenuAloneTest, TheDisplayConditionsColourTheCanvasLabels) {
  // The conditions the dialog starts from, as the window's loading reads them.
  view::DisplayDefaultsSet();
  ZELK3DIOini_INP();
  for (int back : {1, 0}) {
    SCOPED_TRACE(back);
    status_.log.clear();
    Hooks().ExpectModalShow("frmDispCondition", [back](forms::Form& f) {
      auto& d = static_cast<view::FrmDispCondition&>(f);
      d.optBackColor[back].UserClick();
      d.Command1.UserClick();
    });
    mnuDataConfirmItem_Click(0);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(status_.Calls("label colour"),
              std::vector<std::string>{back == 1 ? "label colour ffffff" : "label colour 0"});
  }
}

// The settings read at the start give the canvas its background and font,
// and its labels their colour.
TEST_F(MenuAloneTest, TheSettingsReadGiveTheCanvasItsLookAndItsLabelsTheirColour) {
  view::DisplayDefaultsSet();
  ZELK3DIOini_INP();
  const auto& c = view::DisplayConditions;
  std::ostringstream look;
  look << "look " << (c.DisplayBackground == 1 ? "0" : "ffffff") << ' ' << c.DisplayFontName << ' '
       << c.DisplayFontSize;
  EXPECT_EQ(status_.Calls("look"), std::vector<std::string>{look.str()});
  EXPECT_EQ(status_.Calls("label colour"),
            std::vector<std::string>{c.DisplayBackground == 1 ? "label colour ffffff" : "label colour 0"});
}

// The tool strip's item hides and shows the strip, then lays the canvas out.
TEST_F(MenuAloneTest, TheToolStripItemHidesAndShowsTheStripThenLaysOut) {
  MainWindowControls& c = status_.controls;
  for (bool shown : {false, true}) {
    status_.log.clear();
    mnuDataConfirmItem_Click(9);
    EXPECT_EQ(c.mnuDataConfirmItem[9].Checked(), shown);
    EXPECT_EQ(status_.log,
              (std::vector<std::string>{shown ? "tool strip shown" : "tool strip hidden", "relayout"}));
  }
}

}  // namespace
}  // namespace zelk::app
