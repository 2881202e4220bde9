// Every way the main window comes back to the model view leaves the menus and
// the work label a fresh open of the same file gives: a way back that set only
// the view mode used to leave 解析実行 greyed for every model opened next, and
// a cancelled command used to leave its own name (or nothing) in the label.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "app/AnalysisMenu.h"
#include "app/EditMenu.h"
#include "app/FrmBoard.h"
#include "app/ResultMenuState.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmTRUSSInf.h"
#include "filemenu_session.h"
#include "model/InputFileRead.h"
#include "model/ReadStop.h"
#include "model/ReaderV75.h"
#include "platform/MsgBox.h"
#include "view/draw/ViewState.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::Form1;

// What the user sees of the model view: the analysis menu's items, the
// switch, the result boxes and the work label.
struct ModelViewState {
  std::vector<bool> checkItems;
  bool calcCase = false, loadCase = false, dataTable = false, dataModify = false, force = false;
  bool resultMenus = false, boxM = false, comment = false;
  std::string switchCaption, menuSwitchCaption, workLabel, caseLabel;
  int viewMode = 0;

  static ModelViewState Now() {
    app::Form1Window& f = Form1();
    ModelViewState s;
    for (int i : {0, 1, 3, 5, 7, 9}) s.checkItems.push_back(f.mnuCheckItem[i].Enabled());
    s.calcCase = f.mnuCalcCase.Enabled();
    s.loadCase = f.mnuLoadCase.Enabled();
    s.dataTable = f.mnuDataTable.Enabled();
    s.dataModify = f.mnuDataModify.Enabled();
    s.force = f.mnuForce.Enabled();
    s.resultMenus = app::ResultMenuEnabled;
    s.boxM = f.chkM.Visible();
    s.comment = f.lblDispComment.Visible();
    s.switchCaption = f.Command11.Caption();
    s.menuSwitchCaption = f.mnuDataConfirmItem[12].Caption();
    s.workLabel = f.lblwork.Caption();
    s.caseLabel = f.lblLoadCase.Caption();
    s.viewMode = view::ViewMode;
    return s;
  }
  bool operator==(const ModelViewState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const ModelViewState& s) {
  os << "{check items";
  for (bool b : s.checkItems) os << ' ' << b;
  return os << ", calcCase " << s.calcCase << ", loadCase " << s.loadCase << ", dataTable " << s.dataTable
            << ", dataModify " << s.dataModify << ", force " << s.force << ", resultMenus " << s.resultMenus
            << ", chkM " << s.boxM << ", comment " << s.comment << ", switch '" << s.switchCaption << "' / '"
            << s.menuSwitchCaption << "', label '" << s.workLabel << "' / '" << s.caseLabel << "', viewMode "
            << s.viewMode << '}';
}

class ModelViewReturnTest : public ShellSession {
 protected:
  std::string path_;

  void SetUp() override {
    Start();
    fs::create_symlink(ZELK3D_SOLVE_PATH, Prog("zelk3d-solve"));
    path_ = Data("cantilever.dat");
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", path_);
  }
  void Open(const std::string& path) {
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
  }
  void New() {
    ExpectStartDialogCancelled();
    FileItem(0);
    Hooks().VerifyAllConsumed();
  }
  // The model analysed and its results on screen.
  void ResultsShown() {
    Open(path_);
    Form1().mnuCheckItem[7].UserClick();
    Form1().mnuDataConfirmItem[12].UserClick();
    ASSERT_EQ(view::ViewMode, view::ViewModeResults);
  }
  // Each state compared with the one a fresh program shows for the same step.
  ModelViewState FreshOpen() {
    Restart();
    Open(path_);
    ModelViewState s = ModelViewState::Now();
    Restart();
    return s;
  }
  ModelViewState FreshNew() {
    Restart();
    New();
    ModelViewState s = ModelViewState::Now();
    Restart();
    return s;
  }
};

TEST_F(ModelViewReturnTest, EveryWayBackFromTheResultsGivesTheMenusAndLabelOfAFreshStart) {
  const ModelViewState afterOpen = FreshOpen();
  const ModelViewState afterNew = FreshNew();
  ASSERT_TRUE(afterOpen.checkItems[4]) << "a fresh open offers 解析実行";
  ASSERT_EQ(afterOpen.viewMode, view::ViewModeModel);

  // A data file cut after its members: its read is refused and leaves the
  // empty model of New.
  const std::string refused = Data("refused.dat");
  std::string bytes = ReadBytes(FixturePath("frame.dat"));
  bytes.resize(bytes.find("AI-LOAD"));
  WriteBytes(refused, bytes);
  const std::string refusal = model::ReadErrorMessage("MEMBERの27行目") + "\n" + std::string(model::MissingStopNote);
  struct Way {
    const char* name;
    std::function<void()> back;
    bool isNew;
  };
  const std::vector<Way> ways = {
      {"モデル表示へ", [] { Form1().Command11.UserClick(); }, false},
      {"View menu item", [] { Form1().mnuDataConfirmItem[12].UserClick(); }, false},
      {"New", [this] { New(); }, true},
      {"Open", [this] { Open(path_); }, false},
      {"refused Open",
       [this, refused, refusal] {
         Hooks().ExpectMsgBox(refusal, platform::vbOK);
         Open(refused);
       },
       true},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Restart();
    ResultsShown();
    way.back();
    EXPECT_EQ(ModelViewState::Now(), way.isNew ? afterNew : afterOpen);
    // And the next model opened is the same as a freshly opened one.
    Open(path_);
    EXPECT_EQ(ModelViewState::Now(), afterOpen);
  }
}

TEST_F(ModelViewReturnTest, AnOpenThatStopsBeforeReadingLeavesTheResultViewAsItWas) {
  // A text file that is no data file, and a file gone from its folder.
  const std::string notData = Data("notes.dat");
  WriteBytes(notData, "memo of the frame\r\n");
  struct Way {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<Way> ways = {
      {"Open cancelled",
       [this] {
         Hooks().ExpectFileDialog(std::nullopt);
         FileItem(2);
       }},
      {"Open of a file that is no data file",
       [this, notData] {
         Hooks().ExpectFileDialog(notData);
         Hooks().ExpectMsgBox(std::string(model::NotStartMessage), platform::vbOK);
         FileItem(2);
       }},
      {"Open of a file that is not found",
       [this] {
         const std::string gone = Data("gone.dat");
         Hooks().ExpectFileDialog(gone);
         Hooks().ExpectMsgBox(gone + "が見つかりません。", platform::vbOK);
         FileItem(2);
       }},
  };
  const std::string workFile = Data("DISP1.WOK");
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Restart();
    ResultsShown();
    ASSERT_TRUE(fs::exists(workFile));
    const ModelViewState before = ModelViewState::Now();
    ASSERT_EQ(before.switchCaption, "モデル表示へ");
    way.open();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(ModelViewState::Now(), before);
    // The results are still those on view: their work files stay, and the
    // switch goes back to the model as it would have before.
    EXPECT_TRUE(fs::exists(workFile));
    EXPECT_TRUE(analysis::CaseResultsShown());
    Form1().Command11.UserClick();
    EXPECT_EQ(view::ViewMode, view::ViewModeModel);
    EXPECT_TRUE(Form1().mnuCheckItem[7].Enabled()) << "解析実行";
  }
}

TEST_F(ModelViewReturnTest, ACancelledOrClosedCommandPutsBackTheLabelOfAFreshOpen) {
  const ModelViewState afterOpen = FreshOpen();
  struct Command {
    const char* name;
    std::function<void()> run;
  };
  auto cancelled = [this](const char* form, auto click) {
    Hooks().ExpectModalShow(form, click);
  };
  const std::vector<Command> commands = {
      {"骨組部材追加 cancelled",
       [&] {
         cancelled("frmMemberInf", [](forms::Form& f) { static_cast<edit::FrmMemberInf&>(f).Command2.UserClick(); });
         app::mnuDataAddItem_Click(0);
       }},
      {"骨組部材追加 closed",
       [&] {
         cancelled("frmMemberInf", [](forms::Form& f) { f.UserClose(); });
         app::mnuDataAddItem_Click(0);
       }},
      {"トラス追加 cancelled",
       [&] {
         cancelled("frmTRUSSInf", [](forms::Form& f) { static_cast<edit::FrmTRUSSInf&>(f).Command2.UserClick(); });
         app::mnuDataAddItem_Click(1);
       }},
      {"トラス追加 closed",
       [&] {
         cancelled("frmTRUSSInf", [](forms::Form& f) { f.UserClose(); });
         app::mnuDataAddItem_Click(1);
       }},
      {"節点追加 cancelled",
       [&] {
         cancelled("frmNodeInf", [](forms::Form& f) { static_cast<edit::FrmNodeInf&>(f).Command2.UserClick(); });
         app::mnuDataModifyItem_Click(0);
       }},
      {"節点追加 closed",
       [&] {
         cancelled("frmNodeInf", [](forms::Form& f) { f.UserClose(); });
         app::mnuDataModifyItem_Click(0);
       }},
      {"基本データ表示",
       [&] {
         cancelled("frmBoard", [](forms::Form& f) { static_cast<app::FrmBoard&>(f).cmdOK.UserClick(); });
         Form1().mnuCheckItem[5].UserClick();
       }},
      {"重複部材・未定義番号チェック",
       [&] {
         // No overlap in the model: only the board of undefined numbers shows.
         cancelled("frmBoard", [](forms::Form& f) { static_cast<app::FrmBoard&>(f).cmdOK.UserClick(); });
         Form1().mnuCheckItem[3].UserClick();
       }},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    Restart();
    Open(path_);
    command.run();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(ModelViewState::Now(), afterOpen);
  }
}

}  // namespace
}  // namespace zelk::testing
