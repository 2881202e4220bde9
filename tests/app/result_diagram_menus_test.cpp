// The result-diagram menu and check boxes kept in step, and the check-ratio
// file read into the members' plotted ratios.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "analysis/ResultTables.h"
#include "app/AnalysisMenu.h"
#include "app/FileMenu.h"
#include "app/ResultDiagramMenus.h"
#include "app/ResultMenuState.h"
#include "design/CheckRatioPlotSettings.h"
#include "filemenu_session.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "platform/MsgBox.h"
#include "support/ResultFileStubs.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::Form1;

class ResultDiagramMenusTest : public ShellSession {
 protected:
  // A data file with a current analysis result file; the boxes shown.
  void Results() {
    Start();
    model::DataFilePath = Data("m.dat");
    WriteBytes(model::DataFilePath, "d");
    testsupport::DataFileHeld(model::DataFilePath);
    analysis::PlotFilePath = Data("m.PLT");
    WriteBytes(analysis::PlotFilePath, testsupport::PlotFileStubBytes(model::DataFilePath));
    fs::last_write_time(analysis::PlotFilePath, fs::last_write_time(model::DataFilePath) + std::chrono::seconds(2));
    app::ResultMenuEnable(-1);
    view::DiagramFlags.fill(0);
  }
  ~ResultDiagramMenusTest() override {
    view::DisplayConditions.DiagramOverlay = 0;
    view::DiagramFlags.fill(0);
    analysis::PlotFilePath.clear();
  }
};

// The save question of New, Open and exit unticks the boxes as code: no box's
// handler draws the old results again or rewrites the work label meanwhile.
// The results of a model being replaced go without a redraw of them: the
// boxes are unticked without their handlers.
TEST_F(ResultDiagramMenusTest, DiscardedResultsUntickTheBoxesWithoutTheirHandlers) {
  Results();
  app::Form1Window& f = Form1();
  f.chkM.UserClick();
  ASSERT_EQ(view::DiagramFlags[1], 1);
  f.lblwork.SetCaption("work before");
  // The save question alone changes nothing: the command may still stop.
  int32_t answer = 0;
  app::myFileSave(answer);  // an unchanged model: no question
  EXPECT_EQ(f.chkM.Value(), 1);
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  app::OldModelResultsDiscard();
  EXPECT_EQ(f.chkM.Value(), 0);
  EXPECT_EQ(f.lblwork.Caption(), "work before");
  EXPECT_EQ(view::DiagramFlags[1], 0);
  EXPECT_EQ(app::DiagramCheckUpdating, 0);
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
}

TEST_F(ResultDiagramMenusTest, WithoutOverlayABoxReplacesTheKindBefore) {
  Results();
  app::Form1Window& f = Form1();
  f.chkM.UserClick();
  EXPECT_EQ(view::DiagramFlags[1], 1);
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  f.chkS.UserClick();
  EXPECT_EQ(view::DiagramFlags[1], 0);
  EXPECT_EQ(view::DiagramFlags[3], 1);
  EXPECT_EQ(f.chkM.Value(), 0);
  EXPECT_TRUE(f.mnuForceItem[2].Checked());
  EXPECT_FALSE(f.mnuForceItem[0].Checked());
  EXPECT_EQ(view::DisplayItems.DiagramKindS, 1);
  EXPECT_EQ(view::DisplayItems.DiagramKindM, 0);
  EXPECT_EQ(f.lblwork.Caption(), "せん断力");
  // The clear box takes every kind off and unticks itself.
  f.chkClearF.UserClick();
  EXPECT_EQ(view::DiagramFlags[3], 0);
  EXPECT_EQ(f.chkS.Value(), 0);
  EXPECT_EQ(f.chkClearF.Value(), 0);
  EXPECT_FALSE(f.mnuForceItem[2].Checked());
}

TEST_F(ResultDiagramMenusTest, OverlaidItemsNameTheirLettersOrTheOneKind) {
  Results();
  app::Form1Window& f = Form1();
  view::DisplayConditions.DiagramOverlay = 1;
  f.mnuForceItem[0].UserClick();
  f.mnuForceItem[3].UserClick();
  EXPECT_EQ(f.lblwork.Caption(), "MA");
  EXPECT_EQ(f.chkM.Value(), 1);
  EXPECT_EQ(f.chkA.Value(), 1);
  EXPECT_EQ(f.Command11.Caption(), "モデル表示へ");
  f.mnuForceItem[0].UserClick();
  EXPECT_EQ(f.lblwork.Caption(), "軸力");
  EXPECT_EQ(f.chkM.Value(), 0);
  EXPECT_EQ(view::DiagramFlags[1], 0);
  EXPECT_EQ(view::DiagramFlags[4], 1);
}

TEST_F(ResultDiagramMenusTest, ItemSixShowsTheResultsWithTheFlagsAsTheyAre) {
  Results();
  view::DiagramFlags[1] = view::DiagramFlags[4] = 1;
  view::ViewMode = view::ViewModeModel;
  Form1().mnuForceItem[6].UserClick();
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  EXPECT_EQ(view::DiagramFlags[1], 1);
  EXPECT_EQ(view::DiagramFlags[4], 1);
}

TEST_F(ResultDiagramMenusTest, ACancelledSettingsDialogPutsTheLabelBack) {
  Results();
  app::Form1Window& f = Form1();
  f.chkT.UserClick();
  f.lblwork.SetCaption("before");
  view::PickDialogRegister("frmForceBase", []() -> forms::Form& {
    static forms::Form dialog("frmForceBase");
    return dialog;
  });
  Hooks().ExpectModalShow("frmForceBase", [](forms::Form& d) {
    model::OperationCancelled = 1;
    d.Hide();
  });
  f.mnuForceItem[10].UserClick();
  Hooks().VerifyAllConsumed();
  view::PickDialogRegister("frmForceBase", {});
  EXPECT_EQ(f.lblwork.Caption(), "before");
  EXPECT_EQ(f.chkT.Value(), 1);
  EXPECT_EQ(view::DiagramFlags[2], 1);
}

TEST_F(ResultDiagramMenusTest, ADataFileSavedWithOtherBytesSinceItsResultsMakesTheItemsDoNothing) {
  Results();
  WriteBytes(model::DataFilePath, "d2");
  fs::last_write_time(model::DataFilePath, fs::last_write_time(analysis::PlotFilePath) + std::chrono::seconds(2));
  Form1().lblwork.SetCaption("モデル");
  for (int i : {0, 6, 8}) {
    SCOPED_TRACE(i);
    app::mnuForceItem_Click(i);
    EXPECT_EQ(view::DiagramFlags[1], 0);
    EXPECT_EQ(Form1().lblwork.Caption(), "モデル");
  }
}

// ---- The check-ratio file ---------------------------------------------------

class CheckRatioFileTest : public ShellSession {
 protected:
  // Frame members 10, 20, 30 (rows 1..3) and truss 7 (row 1).
  void Model() {
    Start();
    model::DataFilePath = Data("m.dat");
    // Check-ratio files written below, after the data and its analysis
    // results, without a record of their run: judged by their times, they
    // are current.
    WriteBytes(model::DataFilePath, "data");
    WriteBytes(Data("m.PLT"), "results");
    model::ModelHeader.FrameMemberCount = 3;
    model::ModelHeader.TrussCount = 1;
    model::FrameMemberTable.assign(4, {});
    model::TrussTable.assign(2, {});
    analysis::MemberEndForces.assign(4, {});
    analysis::TrussForces.assign(2, {});
    const int32_t frames[] = {10, 20, 30};
    for (int32_t r = 1; r <= 3; ++r) {
      model::FrameMemberTable[static_cast<std::size_t>(r)].MemberNo = frames[r - 1];
      model::MemberIndexByNumber[static_cast<std::size_t>(frames[r - 1])] = r;
    }
    model::TrussTable[1].TrussNo = 7;
    model::TrussIndexByNumber[7] = 1;
  }
  ~CheckRatioFileTest() override {
    for (int n : {10, 20, 30}) model::MemberIndexByNumber[static_cast<std::size_t>(n)] = 0;
    model::TrussIndexByNumber[7] = 0;
    design::CheckRatioPlotSettings.CheckRatioCase = 0;
  }
  void File(const std::string& text) { WriteBytes(Data("m.PLM"), text); }
  static float Plotted(int row, int which) {
    const auto& r = analysis::MemberEndForces[static_cast<std::size_t>(row)];
    return which == 1 ? r.PlottedRatio1 : r.PlottedRatio2;
  }
};

TEST_F(CheckRatioFileTest, EachCaseChoosesItsPair) {
  Model();
  File("   10,   0.5000,   0.2000,   0.7000,   0.1000,   0.6000,   0.4000\r\n");
  struct Row {
    int16_t checkCase;
    float first, second;
  };
  const Row rows[] = {{0, 0.5f, 0.2f}, {1, 0.7f, 0.1f}, {2, 0.6f, 0.4f},
                      {3, 0.7f, 0.4f}, {4, 0.7f, 0.4f}, {5, -1.0f, -1.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.checkCase);
    design::CheckRatioPlotSettings.CheckRatioCase = r.checkCase;
    app::CheckRatioFileRead();
    EXPECT_FLOAT_EQ(Plotted(1, 1), r.first);
    EXPECT_FLOAT_EQ(Plotted(1, 2), r.second);
    EXPECT_FLOAT_EQ(model::FrameMemberTable[1].CheckRatios.Cases[model::MemberCheckRatios::ShortX].M.Written(), 0.7f);
  }
}

// A ratio nobody asked for (a member in no design section, the short-term
// pair of a direction without a case) is plotted as no number in every case
// that chooses only such ratios, and never outweighs a ratio that was formed.
TEST_F(CheckRatioFileTest, ARatioNotAskedForIsNeverPlottedAsANumber) {
  Model();
  File("   10,  -1.0000,  -1.0000,  -1.0000,  -1.0000,  -1.0000,  -1.0000\r\n"
       "   20,   0.3000,   0.2000,  -1.0000,  -1.0000,  -1.0000,  -1.0000\r\n"
       "   30,   0.3000,   0.2000,   0.5000,   0.4000,  -1.0000,  -1.0000\r\n");
  struct Row {
    int16_t checkCase;
    float notAsked, longTermOnly, noY;
  } rows[] = {{0, -1, 0.3f, 0.3f}, {1, -1, -1, 0.5f}, {2, -1, -1, -1}, {3, -1, -1, 0.5f}, {4, -1, 0.3f, 0.5f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.checkCase);
    design::CheckRatioPlotSettings.CheckRatioCase = r.checkCase;
    app::CheckRatioFileRead();
    EXPECT_FLOAT_EQ(Plotted(1, 1), r.notAsked);
    EXPECT_FLOAT_EQ(Plotted(1, 2), r.notAsked);
    EXPECT_FLOAT_EQ(Plotted(2, 1), r.longTermOnly);
    EXPECT_FLOAT_EQ(Plotted(3, 1), r.noY);
  }
}

TEST_F(CheckRatioFileTest, LinesLandOnTheirMembersAndAShortFileLeavesTheRestUnplotted) {
  Model();
  analysis::TrussForces[1].PlottedRatio1 = 0.9f;
  analysis::MemberEndForces[2].PlottedRatio1 = 0.9f;
  File("   30, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3\r\n   10, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1\r\n");
  app::CheckRatioFileRead();
  EXPECT_FLOAT_EQ(Plotted(3, 1), 0.3f);
  EXPECT_FLOAT_EQ(Plotted(1, 1), 0.1f);
  EXPECT_FLOAT_EQ(Plotted(2, 1), -1.0f);
  EXPECT_FLOAT_EQ(analysis::TrussForces[1].PlottedRatio1, -1.0f);
  // The whole file: the truss line after the frame lines.
  File("   20, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2\r\n   10, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1\r\n"
       "   30, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3\r\n    7, 0.8, 0.5, 0.8, 0.5, 0.8, 0.5\r\n");
  app::CheckRatioFileRead();
  EXPECT_FLOAT_EQ(Plotted(2, 1), 0.2f);
  EXPECT_FLOAT_EQ(analysis::TrussForces[1].PlottedRatio1, 0.8f);
  EXPECT_FLOAT_EQ(analysis::TrussForces[1].PlottedRatio2, 0.5f);
  EXPECT_FLOAT_EQ(model::TrussTable[1].CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written(), 0.8f);
}

// The plot that follows must not show ratios of a file that is gone (a
// design run that stopped removes it).
TEST_F(CheckRatioFileTest, NoFileIsToldAndLeavesNothingPlotted) {
  Model();
  analysis::MemberEndForces[1].PlottedRatio1 = 0.4f;
  Hooks().ExpectMsgBox("検定値ファイルがありません。", platform::vbOK);
  app::CheckRatioFileRead();
  Hooks().VerifyAllConsumed();
  EXPECT_FLOAT_EQ(Plotted(1, 1), -1.0f);
}

}  // namespace
}  // namespace zelk::testing
