// Menus driven against a scripted main-window status, without the main
// window: the status records what a menu writes to the labels and the
// pointer, and its controls (the real menu bar and tool strip, built on a bare
// form) show what the menu enabled, checked and captioned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LoadDefinitionMenu.h"
#include "app/MainMenuState.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "platform/forms/Form.h"
#include "view/draw/ViewState.h"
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
  void InputFileTextSet(const std::string& text) override { log.push_back("file " + text); }
  void InputFilePathSet(const std::string& path) override { log.push_back("path " + path); }
  int Pointer() const override { return pointer; }
  void PointerSet(int code) override { pointer = code; }
  void Relayout() override { log.push_back("relayout"); }
  MainWindowControls& WindowControls() override { return controls; }

  forms::Form form{"frmScriptedMain"};
  MainWindowControls controls{form};
  std::string work;
  std::vector<std::string> log;
  int pointer = forms::vbDefault;
};

ScriptedStatus* scripted = nullptr;

class MenuAloneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted = &status_;
    kept_ = MainStatusProvide({[]() -> MainWindowStatus& { return *scripted; }, [] { return scripted != nullptr; }});
    view::MouseMode = view::Mouse::Idle;
    view::ViewMode = view::ViewModeModel;
  }
  void TearDown() override {
    MainStatusProvide(kept_);
    scripted = nullptr;
  }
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
    EXPECT_EQ(c.lblDispComment.Visible(), !k.modelCommands);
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

}  // namespace
}  // namespace zelk::app
