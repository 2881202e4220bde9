// The Analysis menu's run in a scripted session of the main window: the
// refusals before anything runs, a failing analysis program, and a real run
// of zelk3d-solve whose results come back case by case.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "app/AnalysisMenu.h"
#include "app/MainMenuState.h"
#include "app/ResultMenuState.h"
#include "filemenu_session.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "support/ScriptedProgramRuns.h"
#include "view/draw/ViewState.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::Form1;

class AnalysisMenuTest : public ShellSession {
 protected:
  // The cantilever fixture copied into the data folder under `name` and
  // opened from the File menu.
  std::string OpenCantilever(const std::string& name = "cantilever.dat") {
    const std::string path = Data(name);
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", path,
                  fs::copy_options::overwrite_existing);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    return path;
  }
  void Run() { Form1().mnuCheckItem[7].UserClick(); }
  static float TipDisplacement() {
    return analysis::NodeDisplacement[static_cast<std::size_t>(model::NodeIndexByNumber[2])].Value[2];
  }
  void SolverInstall() { fs::create_symlink(ZELK3D_SOLVE_PATH, Prog("zelk3d-solve")); }
};

TEST_F(AnalysisMenuTest, AnUnsavedModelIsRefusedBeforeAnythingElseEvenWithFloorLoads) {
  Start();
  ExpectStartDialogCancelled();
  FileItem(0);
  model::ModelHeader.PlaneLoadCount = 1;
  model::ModelHeader.AnalysisCaseCount = 0;
  ScriptedProgramRuns runs;
  Hooks().ExpectMsgBox(std::string(app::UnsavedModelMessage), platform::vbOK, platform::vbOKOnly);
  Run();
  EXPECT_TRUE(runs.runs.empty());
}

TEST_F(AnalysisMenuTest, AModelWithoutCasesAsksForThem) {
  Start();
  OpenCantilever();
  model::ModelHeader.AnalysisCaseCount = 0;
  ScriptedProgramRuns runs;
  Hooks().ExpectMsgBox(std::string(app::NoAnalysisCaseMessage), platform::vbOK);
  Run();
  EXPECT_TRUE(runs.runs.empty());
}

TEST_F(AnalysisMenuTest, CancelAtTheFloorLoadQuestionEndsTheRun) {
  Start();
  OpenCantilever();
  model::ModelHeader.PlaneLoadCount = 1;
  ScriptedProgramRuns runs;
  Hooks().ExpectMsgBox(
      "面荷重を考慮した地震荷重が最新でない場合は ｷｬﾝｾﾙ を押して下さい。\rここで面荷重の再展開を行います。",
      platform::vbCancel, platform::vbOKCancel);
  Run();
  EXPECT_TRUE(runs.runs.empty());
  EXPECT_EQ(model::ModelModified, 0);
}

TEST_F(AnalysisMenuTest, ARefusedExtensionIsToldAfterTheSave) {
  for (const char* name : {"x.zel", "x.ZELA"}) {
    SCOPED_TRACE(name);
    Start();
    OpenCantilever(name);
    ScriptedProgramRuns runs;
    Hooks().ExpectMsgBox("DAT形式のデータしか取り扱いできません。", platform::vbOK);
    Run();
    EXPECT_TRUE(runs.runs.empty());
    EXPECT_FALSE(app::ResultMenuEnabled);
    Hooks().VerifyAllConsumed();
  }
}

TEST_F(AnalysisMenuTest, AFailingAnalysisProgramIsReportedAndNothingIsPickedUp) {
  Start();
  const std::string path = OpenCantilever();
  WriteBytes(Prog("zelk3d-solve"), "");
  ScriptedProgramRuns runs;
  runs.ExpectExit(1, "節点 99 が存在しません（部材 12）。");
  Hooks().ExpectMsgBox("解析を中止しました。\r節点 99 が存在しません（部材 12）。", platform::vbOK);
  Run();
  ASSERT_EQ(runs.runs.size(), 1u);
  EXPECT_EQ(runs.runs[0].program, Prog("zelk3d-solve"));
  EXPECT_EQ(runs.runs[0].folder + "/", Prog(""));
  // The settings file names the data file for the program.
  EXPECT_NE(ReadBytes(Prog("zelkwin.ini")).find("3DDataFileName=" + path.substr(0, path.size() - 4)),
            std::string::npos);
  EXPECT_FALSE(app::ResultMenuEnabled);
  EXPECT_FLOAT_EQ(TipDisplacement(), 0);
  // No results: the View menu's switch stays on the model.
  WriteBytes(Data("cantilever.PRN"), "refused");
  Form1().mnuDataConfirmItem[12].UserClick();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
}

// A settings file that cannot be rewritten still names another model: the
// run stops before the program, which would analyse that model.
TEST_F(AnalysisMenuTest, ASettingsFileThatCannotBeRewrittenStopsTheRun) {
  Start();
  OpenCantilever();
  const std::string other = "[Data File]\r\n3DDataFileName=/elsewhere/other\r\n";
  WriteBytes(Prog("zelkwin.ini"), other);
  fs::create_directories(Prog("zelkwin.iniBAK"));
  ScriptedProgramRuns runs;
  Hooks().ExpectMsgBox(analysis::SolverSettingsNotWrittenMessage, platform::vbOK);
  Run();
  EXPECT_TRUE(runs.runs.empty());
  EXPECT_EQ(ReadBytes(Prog("zelkwin.ini")), other);
  fs::remove_all(Prog("zelkwin.iniBAK"));
}

TEST_F(AnalysisMenuTest, AMissingAnalysisProgramIsReported) {
  Start();
  OpenCantilever();
  Hooks().ExpectMsgBox("解析を中止しました。\r" + Prog("zelk3d-solve") + " がありません。", platform::vbOK);
  Run();
}

TEST_F(AnalysisMenuTest, ARealRunBringsTheResultsBackCaseByCase) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = OpenCantilever();
  Run();
  for (const char* ext : {"PLT", "STF"}) EXPECT_TRUE(platform::FileExists(Data(std::string("cantilever.") + ext)));
  EXPECT_EQ(analysis::CurrentAnalysisCase, 1);
  EXPECT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
  // The model is on screen: the result menus stay as they were.
  EXPECT_FALSE(app::ResultMenuEnabled);

  // The View menu's switch shows the results (the run wrote its print file)
  // and turns the result menus on.
  EXPECT_TRUE(platform::FileExists(Data("cantilever.PRN")));
  f.mnuDataConfirmItem[12].UserClick();
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  EXPECT_EQ(f.Command11.Caption(), "モデル表示へ");
  EXPECT_EQ(f.lblLoadCase.Caption(), "解析ケース 1");
  EXPECT_TRUE(app::ResultMenuEnabled);
  EXPECT_TRUE(f.mnuForce.Enabled());
  EXPECT_TRUE(f.chkM.Visible());
  EXPECT_FALSE(f.mnuCheckItem[7].Enabled());
  // Case 2 from the menu.
  f.mnuCalcCaseItem[2].UserClick();
  EXPECT_EQ(analysis::CurrentAnalysisCase, 2);
  EXPECT_TRUE(f.mnuCalcCaseItem[2].Checked());
  EXPECT_FALSE(f.mnuCalcCaseItem[1].Checked());
  EXPECT_EQ(f.lblLoadCase.Caption(), "解析ケース 2");
  EXPECT_NEAR(TipDisplacement(), -0.857143f, 1e-5);
  EXPECT_TRUE(app::ResultMenuEnabled);
  EXPECT_TRUE(f.mnuForce.Enabled());
  EXPECT_TRUE(f.mnuCalcCase.Enabled());
  EXPECT_FALSE(f.mnuLoadCase.Enabled());

  // Back to the model: the result menus go off.
  f.Command11.UserClick();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(f.mnuDataConfirmItem[12].Caption(), "応力表示へ");
  EXPECT_FALSE(f.mnuCalcCase.Enabled());
  EXPECT_FALSE(f.chkM.Visible());
  EXPECT_TRUE(f.mnuCheckItem[7].Enabled());

  // Case 5 while the model is shown only takes the tick off case 2 (the
  // model has two cases, so the item is reached through the handler).
  app::mnuCalcCaseItem_Click(5);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 2);
  EXPECT_FALSE(f.mnuCalcCaseItem[2].Checked());
  EXPECT_FALSE(f.mnuCalcCaseItem[5].Checked());
  EXPECT_NEAR(TipDisplacement(), -0.857143f, 1e-5);

  // A data file saved after the run: nothing is read.
  fs::last_write_time(path, fs::last_write_time(Data("cantilever.PLT")) + std::chrono::seconds(2));
  view::ViewMode = view::ViewModeResults;
  app::mnuCalcCaseItem_Click(1);
  EXPECT_EQ(analysis::CurrentAnalysisCase, 1);
  EXPECT_NEAR(TipDisplacement(), -0.857143f, 1e-5);
  view::ViewMode = view::ViewModeModel;
}

}  // namespace
}  // namespace zelk::testing
