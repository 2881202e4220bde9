// The program modes in a scripted session of the main window: the menus of
// every mode, the switch with its refusals and save questions, the option
// File menu of the condition data, and the run windows with a recording
// launcher.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <regex>
#include <set>
#include <vector>

#include "analysis/ExternalComponents.h"
#include "analysis/OptionConditions.h"
#include "analysis/SolverSettings.h"
#include "app/AnalysisMenu.h"
#include "app/OptionRuns.h"
#include "app/ProgramModes.h"
#include "app/ResultDiagramMenus.h"
#include "app/ResultMenuState.h"
#include "app/ShellState.h"
#include "design/forms/FrmMOutClipping.h"
#include "engine/EigenAnalysis.h"
#include "engine/option_deck.h"
#include "filemenu_session.h"
#include "model/DesignTables.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/Files.h"
#include "diagrams/forms/FrmModeDgm.h"
#include "platform/MsgBox.h"
#include "platform/forms/FlexGrid.h"
#include "support/ResultFileStubs.h"
#include "support/RecordedProgramStarts.h"
#include "support/RecordingPrinter.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
using app::Form1;

class ProgramModesTest : public ShellSession {
 protected:
  ~ProgramModesTest() override {
    analysis::FDataFilePath.clear();
    analysis::EDataFilePath.clear();
    analysis::OptionFModified = 0;
    analysis::OptionEModified = 0;
    app::ProgramMode = view::ModeMain;
  }
  // The cantilever fixture opened from the File menu, with its analysis
  // result and stiffness files current.
  std::string OpenWithResults() {
    Start();
    const std::string path = Data("cantilever.dat");
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", path,
                  fs::copy_options::overwrite_existing);
    // The result file of a file copied over before is not this copy's.
    platform::FileDelete(Data("cantilever.PLT"));
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    Beside("cantilever.PLT", 2);
    Beside("cantilever.STF", 2);
    return path;
  }
  // A file in the data folder `seconds` after (negative: before) the data file.
  // Result files and lists stand in with what makes them this model's: a
  // result file recording the data file, a list naming it and the condition
  // file of its mode.
  void Beside(const std::string& name, int seconds, const std::string& bytes = "x") {
    const std::string ext = name.substr(name.size() - 3);
    const std::string data = Data("cantilever.dat");
    WriteBytes(Data(name), bytes != "x"      ? bytes
                           : ext == "PLT" ? testsupport::PlotFileStubBytes(data)
                           : ext == "PRF" ? testsupport::OptionListStubBytes(data, Data("cantilever.daf"))
                           : ext == "PRE" ? testsupport::OptionListStubBytes(data, Data("cantilever.dae"))
                                          : bytes);
    fs::last_write_time(Data(name), fs::last_write_time(Data("cantilever.dat")) + std::chrono::seconds(seconds));
  }
  // A result file of other bytes than the data file holds (the model was
  // saved again after its analysis).
  std::string OtherBytesPlot() {
    const std::string other = Data("before-save.dat");
    WriteBytes(other, "START\r\nSTOP\r\n");
    return testsupport::PlotFileStubBytes(other);
  }
  void Option(int item) { Form1().mnuOptionItem[item].UserClick(); }
  int TickedOption() {
    int ticked = -1;
    for (int i = 0; i <= 4; ++i)
      if (Form1().mnuOptionItem[i].Checked()) {
        EXPECT_EQ(ticked, -1) << "two Option items ticked";
        ticked = i;
      }
    return ticked;
  }
  // The -E mode entered with a named condition file (its working copy made).
  void EnterE(const std::string& condition = "    2    0    0    3\r\n") {
    OpenWithResults();
    WriteBytes(Data("cantilever.dae"), condition);
    analysis::EDataFilePath = Data("cantilever.dae");
    Option(3);
    ASSERT_EQ(app::ProgramMode, view::ModeE);
  }
};

// The menus of every mode, with the work label and the tool buttons.
TEST_F(ProgramModesTest, EveryModeShowsItsOwnMenuColumn) {
  Start();
  app::Form1Window& f = Form1();
  const char* menus[] = {"mnuFile",       "mnuDataModify", "mnuDataTable",  "mnuLoadCase",     "mnuCheck",
                         "mnuForce",      "mnuCalcCase",   "mnuFile_L",     "mnuDataModify_L", "mnuDataTable_L",
                         "mnuAna_L",      "mnuFile_FEM",   "mnuDataTable_F", "mnuAna_F",       "mnuDataTable_E",
                         "mnuAna_E",      "mnuModeDgm",    "mnuDataTable_M", "mnuAna_M",       "mnuMDgm"};
  struct Row {
    view::ProgramModeCode mode;
    std::set<std::string> shown;
    bool viewItems67, viewItems1112, femPrint, options, command11, command6, comment;
    const char* label;
  };
  const std::set<std::string> mainMenus = {"mnuFile",  "mnuDataModify", "mnuDataTable", "mnuLoadCase",
                                           "mnuCheck", "mnuForce",      "mnuCalcCase"};
  const Row rows[] = {
      {view::ModeStartUp, mainMenus, true, true, false, true, true, true, false, "モデル"},
      {view::ModeMain, mainMenus, true, true, false, true, true, true, false, "モデル"},
      {view::ModeL, {"mnuLoadCase", "mnuFile_L", "mnuDataModify_L", "mnuDataTable_L", "mnuAna_L"}, true, false, false, false,
       false, true, false, "モデル"},
      {view::ModeF, {"mnuFile_FEM", "mnuDataTable_F", "mnuAna_F"}, false, false, false, true, false, false, false,
       "剛性率偏心率"},
      {view::ModeE, {"mnuFile_FEM", "mnuDataTable_E", "mnuAna_E", "mnuModeDgm"}, false, false, true, true, false, true, false,
       "固有値解析"},
      {view::ModeM, {"mnuFile_L", "mnuDataTable_M", "mnuAna_M", "mnuMDgm"}, false, false, false, true, false, true, true,
       "断面算定"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(r.mode)));
    f.lblDispComment.SetCaption("left over");
    app::ProgramMode = r.mode;
    app::ProgramModeMenuSet();
    for (const char* name : menus)
      EXPECT_EQ(f.FindControl(name)->Visible(), r.shown.count(name) == 1) << name;
    for (int i : {6, 7}) EXPECT_EQ(f.mnuDataConfirmItem[i].Visible(), r.viewItems67) << i;
    for (int i : {11, 12}) EXPECT_EQ(f.mnuDataConfirmItem[i].Visible(), r.viewItems1112) << i;
    if (r.mode == view::ModeF || r.mode == view::ModeE) {
      EXPECT_EQ(f.mnuFile_FEMItem[7].Enabled(), r.femPrint);
    }
    for (int i : {2, 3, 4}) EXPECT_EQ(f.mnuOptionItem[i].Enabled(), r.options) << i;
    EXPECT_EQ(f.Command11.Enabled(), r.command11);
    EXPECT_EQ(f.Command6.Enabled(), r.command6);
    EXPECT_EQ(f.lblDispComment.Visible(), r.comment);
    EXPECT_EQ(f.lblDispComment.Caption(), "");
    EXPECT_EQ(f.lblwork.Caption(), r.label);
    EXPECT_FALSE(f.mnuForce.Enabled());
    EXPECT_FALSE(f.chkM.Visible());
  }
}

// The print-with-scale item of each mode's File menu: -E has it on its own
// menu, -M on the menu it shares with -L; -F has nothing to print.
TEST_F(ProgramModesTest, PrintWithScaleOpensThePrintDialogInTheEigenvalueAndDesignModes) {
  RecordingPrinters printers;
  Start();
  app::Form1Window& f = Form1();
  struct Row {
    view::ProgramModeCode mode;
    forms::Menu* item;
    bool opens;
  };
  for (const Row& r : {Row{view::ModeE, &f.mnuFile_FEMItem[7], true}, Row{view::ModeM, &f.mnuFile_LItem[4], true},
                       Row{view::ModeF, &f.mnuFile_FEMItem[7], false}}) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(r.mode)));
    app::ProgramMode = r.mode;
    app::ProgramModeMenuSet();
    EXPECT_EQ(r.item->Enabled(), r.opens);
    EXPECT_EQ(r.item->Caption(), "スケールを設定して印刷");
    if (r.opens) Hooks().ExpectModalShow("frmPrinterCondition", [](forms::Form& form) { form.Hide(); });
    if (r.mode == view::ModeF)
      app::mnuFile_FEMItem_Click(7);  // even when reached, -F prints nothing
    else
      r.item->UserClick();
    Hooks().VerifyAllConsumed();
  }
}

// -F, -E and -M start on load definition 1 and without an analysis case;
// -L keeps the definition.
TEST_F(ProgramModesTest, ConditionModesMoveTheLoadDefinitionTickToOne) {
  Start();
  app::Form1Window& f = Form1();
  for (view::ProgramModeCode mode : {view::ModeL, view::ModeF, view::ModeE, view::ModeM}) {
    SCOPED_TRACE(static_cast<int>(mode));
    f.mnuLoadCaseItem[1].SetChecked(false);
    f.mnuLoadCaseItem[3].SetChecked(true);
    loads::CurrentLoadDefinition = 3;
    analysis::CurrentAnalysisCase = 2;
    app::ProgramMode = mode;
    app::ProgramModeMenuSet();
    EXPECT_EQ(analysis::CurrentAnalysisCase, 0);
    EXPECT_EQ(view::ViewMode, view::ViewModeModel);
    const bool moved = mode != view::ModeL;
    EXPECT_EQ(loads::CurrentLoadDefinition, moved ? 1 : 3);
    EXPECT_EQ(f.mnuLoadCaseItem[3].Checked(), !moved);
    EXPECT_EQ(f.mnuLoadCaseItem[1].Checked(), moved);
    if (moved) {
      EXPECT_EQ(f.lblLoadCase.Caption(), "荷重定義 1");
    }
  }
}

// A modified model refuses every switch into or out of -F, -E and -M.
TEST_F(ProgramModesTest, AModifiedModelRefusesSwitchesIntoAndOutOfTheConditionModes) {
  OpenWithResults();
  struct Row {
    view::ProgramModeCode from;
    int item;
    bool refused;
    view::ProgramModeCode after;
  };
  const Row rows[] = {{view::ModeMain, 2, true, view::ModeMain}, {view::ModeMain, 3, true, view::ModeMain},
                      {view::ModeMain, 4, true, view::ModeMain}, {view::ModeM, 0, true, view::ModeM},
                      {view::ModeF, 1, true, view::ModeF},       {view::ModeL, 0, false, view::ModeMain},
                      {view::ModeMain, 1, false, view::ModeL}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(static_cast<int>(r.from)) + " item " + std::to_string(r.item));
    app::ProgramMode = r.from;
    model::ModelModified = 1;
    if (r.refused) {
      Hooks().ExpectMsgBox("ZELK/3Dデータが修正されています。\rオプションの選択はできません。", platform::vbOK,
                           platform::vbOKOnly);
    }
    app::mnuOptionItem_Click(r.item);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(app::ProgramMode, r.after);
  }
}

// -F with an analysis result older than the data: the questions are asked and
// the working copies go, but the mode and the tick stay.
TEST_F(ProgramModesTest, StaleResultsKeepTheModeAfterTheQuestionsAndDeletions) {
  OpenWithResults();
  Beside("cantilever.PLT", 5, OtherBytesPlot());
  WriteBytes(Prog("daf.tmp"), "f");
  WriteBytes(Prog("dae.tmp"), "e");
  analysis::FDataFilePath = Data("c.daf");
  analysis::OptionFModified = 1;
  Hooks().ExpectMsgBox("ZELK/3D-F用データが修正されています。上書き保存しますか。", platform::vbNo,
                       platform::vbYesNoCancel);
  // The mode stays, and the user is told why.
  Hooks().ExpectMsgBox(std::string(app::ResultsNotCurrentOptionMessage), platform::vbOK);
  Option(2);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  EXPECT_EQ(TickedOption(), 0);
  EXPECT_EQ(analysis::OptionFModified, 0);
  EXPECT_FALSE(platform::FileExists(Prog("daf.tmp")));
  EXPECT_FALSE(platform::FileExists(Prog("dae.tmp")));
  EXPECT_FALSE(platform::FileExists(Data("c.daf")));
  EXPECT_EQ(Form1().lblwork.Caption(), "モデル");
}

// -E needs the stiffness file of the current analysis; entered, it shows its
// caption, tick and label; its own item then asks nothing.
TEST_F(ProgramModesTest, EigenModeNeedsACurrentStiffnessFile) {
  OpenWithResults();
  // Without the stiffness file, or beside results of other bytes: refused.
  platform::FileDelete(Data("cantilever.STF"));
  Hooks().ExpectMsgBox(std::string(app::ResultsNotCurrentOptionMessage), platform::vbOK);
  Option(3);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  Beside("cantilever.STF", 2);
  Beside("cantilever.PLT", 2, OtherBytesPlot());
  Hooks().ExpectMsgBox(std::string(app::ResultsNotCurrentOptionMessage), platform::vbOK);
  Option(3);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  // The run's own files, whatever their times (a copy gives them new ones).
  Beside("cantilever.PLT", -5);
  Beside("cantilever.STF", -5);
  Option(3);
  EXPECT_EQ(app::ProgramMode, view::ModeE);
  EXPECT_EQ(Form1().Caption(), "  ＺＥＬＫ／３Ｄ－Ｅ");
  EXPECT_EQ(TickedOption(), 3);
  EXPECT_EQ(Form1().lblwork.Caption(), "固有値解析");
  analysis::OptionEModified = 1;
  Option(3);  // nothing asked (an unexpected question fails the test)
  EXPECT_EQ(analysis::OptionEModified, 1);
  // Back to the main program through the File menu's return item.
  analysis::OptionEModified = 0;
  Form1().mnuFile_FEMItem[9].UserClick();
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
  EXPECT_EQ(Form1().Caption(), "  ＺＥＬＫ／３Ｄ");
  EXPECT_EQ(TickedOption(), 0);
  EXPECT_EQ(Form1().lblInput.Caption(), "cantilever.dat");
}

// An option mode chosen for a model that has no file yet is refused with the
// reason, whichever mode it is.
TEST_F(ProgramModesTest, AModelWithoutAFileNameIsToldToSaveFirst) {
  Start();
  for (int item : {1, 2, 3, 4}) {
    SCOPED_TRACE(item);
    Hooks().ExpectMsgBox(std::string(app::UnsavedModelMessage), platform::vbOK);
    Option(item);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(app::ProgramMode, view::ModeMain);
    EXPECT_EQ(TickedOption(), 0);
  }
}

// The check-ratio plot of a design run ("選定") is refused with its reason.
TEST_F(ProgramModesTest, TheCheckRatioPlotOfADesignRunSaysWhyItIsNotDrawn) {
  OpenWithResults();
  Option(4);
  ASSERT_EQ(app::ProgramMode, view::ModeM);
  const auto method = design::DesignControl.DesignMethod;
  design::DesignControl.DesignMethod = 0;
  Form1().mnuMDgm.SetEnabled(true);
  Form1().mnuMDgmItem[0].SetEnabled(true);
  Hooks().ExpectMsgBox(std::string(app::CheckRatioPlotNeedsCheckMessage), platform::vbOK);
  Form1().mnuMDgmItem[0].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::DiagramFlags[10], 0);
  design::DesignControl.DesignMethod = method;
}

// The save questions and what each answer does to the flag and the file.
TEST_F(ProgramModesTest, SaveQuestionAnswers) {
  Start();
  struct Row {
    const char* name;
    bool named;
    int answer;
    int32_t result;
    int32_t flagAfter;
    bool saved;
  };
  const Row rows[] = {
      {"yes", true, platform::vbYes, 6, 0, true},      {"no", true, platform::vbNo, 7, 0, false},
      {"cancel", true, platform::vbCancel, 2, 1, false}, {"unnamed yes", false, platform::vbYes, 6, 0, false},
      {"unnamed no", false, platform::vbNo, 2, 1, false},
  };
  for (bool eigen : {false, true}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (eigen ? " E" : " F"));
      std::string& path = eigen ? analysis::EDataFilePath : analysis::FDataFilePath;
      int32_t& flag = eigen ? analysis::OptionEModified : analysis::OptionFModified;
      const std::string copy = Prog(eigen ? "dae.tmp" : "daf.tmp");
      path = r.named ? Data("c.cond") : "";
      WriteBytes(Data("c.cond"), "old");
      WriteBytes(copy, "edited");
      flag = 1;
      app::OptionEListMenuEnable(1);
      if (r.named)
        Hooks().ExpectMsgBox(eigen ? "ZELK/3D-E用データが修正されています。上書き保存しますか。"
                                   : "ZELK/3D-F用データが修正されています。上書き保存しますか。",
                             r.answer, platform::vbYesNoCancel);
      else
        Hooks().ExpectMsgBox("ファイル名が付いていません。このままこのデータを終了しますか。", r.answer,
                             platform::vbYesNo);
      int32_t answer = -1;
      (eigen ? app::OptionESaveAsk : app::OptionFSaveAsk)(answer);
      Hooks().VerifyAllConsumed();
      EXPECT_EQ(answer, r.result);
      EXPECT_EQ(flag, r.flagAfter);
      EXPECT_EQ(ReadBytes(Data("c.cond")), r.saved ? "edited" : "old");
      if (eigen) {
        EXPECT_EQ(app::OptionEListMenuEnabled, !(r.named && r.answer == platform::vbYes));
      }
    }
  }
  // Unmodified data: nothing is asked.
  analysis::OptionFModified = 0;
  int32_t answer = -1;
  app::OptionFSaveAsk(answer);
  EXPECT_EQ(answer, 0);
}

// Yes with a condition file that cannot be written: said so, and the data stay
// modified with their working copy; the switch stops.
TEST_F(ProgramModesTest, AFailedSaveKeepsTheFlagAndTheWorkingCopy) {
  OpenWithResults();
  analysis::FDataFilePath = Data("gone/c.daf");
  analysis::OptionFModified = 1;
  WriteBytes(Prog("daf.tmp"), "edited");
  Hooks().ExpectMsgBox("ZELK/3D-F用データが修正されています。上書き保存しますか。", platform::vbYes);
  Hooks().ExpectMsgBox("条件ファイルを保存できませんでした。", platform::vbOK);
  Option(4);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::OptionFModified, 1);
  EXPECT_EQ(ReadBytes(Prog("daf.tmp")), "edited");
  EXPECT_EQ(app::ProgramMode, view::ModeMain);
}

// The option File menu of -E: New, Open, Save and Save As.
TEST_F(ProgramModesTest, ConditionFileMenu) {
  EnterE();
  app::Form1Window& f = Form1();
  EXPECT_EQ(ReadBytes(Prog("dae.tmp")), ReadBytes(Data("cantilever.dae")));
  EXPECT_EQ(f.lblInput.Caption(), "cantilever.dae");
  // The name's tip is the condition file's path; the heading's stays the
  // data file's.
  EXPECT_EQ(f.lblInput.ToolTipText(), Data("cantilever.dae"));
  EXPECT_EQ(f.lblInputFileName.ToolTipText(), Data("cantilever.dat"));

  // Save: the working copy goes over the named file.
  WriteBytes(Prog("dae.tmp"), "    2    0    0    4\r\n");
  analysis::OptionEModified = 1;
  f.mnuFile_FEMItem[3].UserClick();
  EXPECT_EQ(ReadBytes(Data("cantilever.dae")), "    2    0    0    4\r\n");
  EXPECT_EQ(analysis::OptionEModified, 0);
  EXPECT_FALSE(f.mnuAna_EItem[2].Enabled());

  // Save As: a new name for the working copy.
  Hooks().ExpectFileDialog(Data("other.dae"));
  f.mnuFile_FEMItem[4].UserClick();
  EXPECT_EQ(analysis::EDataFilePath, Data("other.dae"));
  EXPECT_EQ(ReadBytes(Data("other.dae")), "    2    0    0    4\r\n");
  EXPECT_EQ(f.lblInput.Caption(), "other.dae");
  EXPECT_EQ(f.lblInput.ToolTipText(), Data("other.dae"));
  // A name typed without an extension is given the mode's one, so that the
  // run and its list find the file; the dialog is asked to add it too.
  Hooks().ExpectFileDialog(Data("third"), [](const platform::FileDialogRequest& r) { EXPECT_EQ(r.defaultExt, "dae"); });
  f.mnuFile_FEMItem[4].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::EDataFilePath, Data("third.dae"));
  EXPECT_EQ(ReadBytes(Data("third.dae")), "    2    0    0    4\r\n");
  EXPECT_FALSE(platform::FileExists(Data("third")));
  EXPECT_EQ(f.lblInput.Caption(), "third.dae");

  // New: the question, then an empty condition dialog and no file name.
  analysis::OptionEModified = 1;
  Hooks().ExpectMsgBox("ZELK/3D-E用データが修正されています。上書き保存しますか。", platform::vbNo);
  Hooks().ExpectModalShow("frmEjouken", [](forms::Form& d) { d.Hide(); });
  f.mnuFile_FEMItem[0].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::EDataFilePath, "");
  // No file: no name, and no tip naming the file the label showed before.
  EXPECT_EQ(f.lblInput.Caption(), "");
  EXPECT_EQ(f.lblInput.ToolTipText(), "");
  EXPECT_EQ(f.lblInputFileName.ToolTipText(), Data("cantilever.dat"));
  EXPECT_FALSE(platform::FileExists(Prog("dae.tmp")));

  // Save with a working copy but no name.
  WriteBytes(Prog("dae.tmp"), "x");
  Hooks().ExpectMsgBox("名前を付けて保存して下さい", platform::vbOK);
  f.mnuFile_FEMItem[3].UserClick();
  Hooks().VerifyAllConsumed();

  // Open: the chosen file becomes the working copy; its current list brings
  // the list item and the mode count.
  WriteBytes(Data("cantilever.dae"), "    2    0    0   12\r\n");
  Beside("cantilever.PRE", 3);
  analysis::EigenModeCount = 0;
  Hooks().ExpectMsgBox("ファイル名が付いていません。このままこのデータを終了しますか。", platform::vbYes);
  analysis::OptionEModified = 1;
  Hooks().ExpectFileDialog(Data("cantilever.dae"));
  f.mnuFile_FEMItem[1].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::EDataFilePath, Data("cantilever.dae"));
  EXPECT_EQ(ReadBytes(Prog("dae.tmp")), "    2    0    0   12\r\n");
  EXPECT_EQ(analysis::EigenModeCount, 12);
  EXPECT_TRUE(f.mnuAna_EItem[2].Enabled());
  EXPECT_TRUE(f.mnuModeDgm.Enabled());
}

// Every change of the section-design data switches the check-ratio plot
// off: a plot switched on again after the first change (of a run of the
// changed data) describes those data no more after the next one.
TEST_F(ProgramModesTest, SectionDesignChangesSwitchTheCheckRatioPlotOff) {
  Start();
  analysis::OptionMModified = 0;
  Form1().mnuAna_MItem[2].SetEnabled(true);
  view::DiagramFlags[10] = 1;
  design::DesignControlStore(design::DesignControl);
  EXPECT_EQ(view::DiagramFlags[10], 0);
  EXPECT_FALSE(Form1().mnuAna_MItem[2].Enabled());
  EXPECT_FALSE(Form1().mnuMDgm.Enabled());
  Form1().mnuAna_MItem[2].SetEnabled(true);
  view::DiagramFlags[10] = 1;
  design::DesignControlStore(design::DesignControl);
  EXPECT_EQ(view::DiagramFlags[10], 0);
  EXPECT_FALSE(Form1().mnuAna_MItem[2].Enabled());
}

// ---- The run windows --------------------------------------------------------

class OptionRunTest : public ProgramModesTest {
 protected:
  // The -F mode entered with a named condition file.
  void EnterF() {
    OpenWithResults();
    WriteBytes(Data("cantilever.daf"), "cond");
    analysis::FDataFilePath = Data("cantilever.daf");
    Option(2);
    ASSERT_EQ(app::ProgramMode, view::ModeF);
  }
  // The Analysis menu's run item, and in the run window "解析実行", then "終了".
  void RunAndClose(bool run = true) {
    Hooks().ExpectModalShow("frmFEMAna", [run](forms::Form& f) {
      auto& w = static_cast<app::FrmFEMAna&>(f);
      if (run) w.Command1.UserClick();
      w.Command2.UserClick();
    });
    (app::ProgramMode == view::ModeF ? Form1().mnuAna_FItem : Form1().mnuAna_EItem)[0].UserClick();
    Hooks().VerifyAllConsumed();
  }
  std::string Ini() { return ReadBytes(Prog("zelkwin.ini")); }
};

TEST_F(OptionRunTest, StiffnessRunStartsItsProgramInTheProgramFolder) {
  EnterF();
  RecordedProgramStarts starts;
  RunAndClose();
  ASSERT_EQ(starts.Starts().size(), 1u);
  EXPECT_EQ(starts.Starts()[0].program, Prog("Z3DF7.EXE"));
  EXPECT_EQ(starts.Starts()[0].folder + "/", Prog(""));
  // No list yet: the list item stays off.
  EXPECT_FALSE(Form1().mnuAna_FItem[2].Enabled());
}

// The run window says the run is going on once the program has started, and
// that it has ended (or was refused) once the program has written its list,
// for both option programs. A list that replaces an earlier one whole (by a
// rename, as the programs write it) is the new one even with the earlier's
// size and time, as within one tick of a coarse clock.
TEST_F(OptionRunTest, TheRunWindowSaysWhenTheProgramHasWrittenItsList) {
  struct Row {
    const char* name;
    bool stiffness;
    bool earlier;      // an earlier run's list stands, of the new one's size and time
    const char* list;  // written by the "program"
    std::string_view running, ended;
  };
  const Row rows[] = {
      {"-E", false, false, "list\r\n", app::EigenRunningCaption, app::EigenDoneCaption},
      {"-E refused", false, false, "*** 解析エラー\r\n  節点 9 が存在しません（質点 1）。\r\n",
       app::EigenRunningCaption, app::EigenRefusedCaption},
      {"-E over an earlier list", false, true, "written\r\n", app::EigenRunningCaption, app::EigenDoneCaption},
      {"-F", true, false, "list\r\n", app::StoreyRunningCaption, app::StoreyDoneCaption},
      {"-F over an earlier list", true, true, "written\r\n", app::StoreyRunningCaption, app::StoreyDoneCaption},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.stiffness) EnterF();
    else EnterE();
    // The lists written here are not made from the model: closing the window
    // says so, which is not what this test looks at.
    const platform::MsgBoxHook scripted =
        platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
    const std::string list = Data(r.stiffness ? "cantilever.PRF" : "cantilever.PRE");
    std::filesystem::remove(list);
    if (r.earlier) WriteBytes(list, "earlier\r\n");
    RecordedProgramStarts starts;
    Hooks().ExpectModalShow("frmFEMAna", [&](forms::Form& f) {
      auto& w = static_cast<app::FrmFEMAna&>(f);
      w.Command1.UserClick();
      EXPECT_EQ(w.Label1.Caption(), r.running);
      EXPECT_TRUE(w.tmrRun.Enabled());
      w.tmrRun.Tick();
      EXPECT_EQ(w.Label1.Caption(), r.running);
      WriteBytes(list + ".new", text::Utf8ToCp932(r.list));
      if (r.earlier) fs::last_write_time(list + ".new", fs::last_write_time(list));
      fs::rename(list + ".new", list);
      w.tmrRun.Tick();
      EXPECT_EQ(w.Label1.Caption(), r.ended);
      EXPECT_FALSE(w.tmrRun.Enabled());
      w.Command2.UserClick();
    });
    (app::ProgramMode == view::ModeF ? Form1().mnuAna_FItem : Form1().mnuAna_EItem)[0].UserClick();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(starts.Starts().size(), 1u);
    Option(0);
    std::filesystem::remove(list);
    platform::SetMsgBoxHook(scripted);
  }
}

// A run leaves every key its program reads in section "Data File", whatever
// the file held before: a key line is rewritten where it stands, a missing
// one is added, one under another section is set again in "Data File", and
// the other programs' lines stay.
TEST_F(OptionRunTest, RunsLeaveEveryKeyTheirProgramReads) {
  struct Row {
    const char* name;
    int option;
    const char* before;  // null: no file
    std::string after;   // "@" stands for the files' common stem
  };
  const Row rows[] = {
      {"-F, other sections only", 2, "[Other]\r\nx=1\r\n",
       "[Other]\r\nx=1\r\n\r\n[Data File]\r\n3DDataFileName=@\r\n3DFDataFileName=@\r\nPLTFileName=@\r\n"
       "3DDataFilePath=@.dat\r\n3DFDataFilePath=@.daf\r\n"},
      {"-F, only the data key", 2, "[Data File]\r\n3DDataFileName=old\r\n",
       "[Data File]\r\n3DDataFileName=@\r\n3DFDataFileName=@\r\nPLTFileName=@\r\n3DDataFilePath=@.dat\r\n"
       "3DFDataFilePath=@.daf\r\n"},
      {"-E, the -F keys kept, one key elsewhere", 3,
       "[Data File]\r\n3DDataFileName=old\r\n3DFDataFileName=f\r\nPLTFileName=p\r\n[Other]\r\nSTFFileName=s\r\n",
       "[Data File]\r\n3DDataFileName=@\r\n3DFDataFileName=f\r\nPLTFileName=p\r\n3DEDataFileName=@\r\n"
       "STFFileName=@\r\n3DDataFilePath=@.dat\r\n3DEDataFilePath=@.dae\r\n[Other]\r\nSTFFileName=@\r\n"},
      {"-E, all keys there", 3, "[Data File]\r\nSTFFileName=s\r\n3DEDataFileName=e\r\n3DDataFileName=d\r\n",
       "[Data File]\r\nSTFFileName=@\r\n3DEDataFileName=@\r\n3DDataFileName=@\r\n3DDataFilePath=@.dat\r\n"
       "3DEDataFilePath=@.dae\r\n"},
      {"-E, no file", 3, nullptr,
       "[Data File]\r\n3DDataFileName=@\r\n3DFDataFileName=\r\nPLTFileName=@\r\n3DEDataFileName=@\r\n"
       "STFFileName=@\r\n3DDataFilePath=@.dat\r\n3DFDataFilePath=\r\n3DEDataFilePath=@.dae\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (r.option == 2) {
      EnterF();
    } else {
      EnterE();
    }
    if (r.before) {
      WriteBytes(Prog("zelkwin.ini"), r.before);
    } else {
      platform::FileDelete(Prog("zelkwin.ini"));
    }
    RecordedProgramStarts starts;
    RunAndClose();
    std::string after = r.after;
    for (std::size_t at; (at = after.find('@')) != std::string::npos;) after.replace(at, 1, Data("cantilever"));
    EXPECT_EQ(Ini(), after);
    EXPECT_EQ(starts.Starts().size(), 1u);
    EXPECT_FALSE(platform::FileExists(Prog("zelkwin.iniBAK")));
    Option(0);
    analysis::FDataFilePath.clear();
    analysis::EDataFilePath.clear();
  }
}

// The settings file the open makes again when it is gone, then the
// eigenvalue run: the program's own reader finds its three files in it.
TEST_F(OptionRunTest, TheEigenProgramFindsItsFilesInTheSettingsMadeAtOpen) {
  Start();
  platform::FileDelete(Prog("zelkwin.ini"));
  EnterE();
  RecordedProgramStarts starts;
  RunAndClose();
  std::string data, condition, stf;
  ASSERT_TRUE(engine::EigenFilesFromSettings(Prog(""), data, condition, stf)) << Ini();
  EXPECT_EQ(data, Data("cantilever.dat"));
  EXPECT_EQ(condition, Data("cantilever.dae"));
  EXPECT_EQ(stf, Data("cantilever.STF"));
}

// A settings file that cannot be written would leave the program working on
// the files of an earlier run: it is said, and nothing is started.
TEST_F(OptionRunTest, ARunWhoseSettingsCannotBeWrittenStartsNothing) {
  EnterE();
  platform::FileDelete(Prog("zelkwin.ini"));
  fs::create_directories(Prog("zelkwin.ini"));
  RecordedProgramStarts starts;
  Hooks().ExpectMsgBox(analysis::SolverSettingsNotWrittenMessage, platform::vbOK);
  RunAndClose();
  EXPECT_TRUE(starts.Starts().empty());
  fs::remove_all(Prog("zelkwin.ini"));
}

TEST_F(OptionRunTest, AProgramThatCannotStartIsReported) {
  EnterF();
  RecordedProgramStarts starts(false);
  Hooks().ExpectMsgBox("Z3DF7.EXE を起動できませんでした。", platform::vbOK);
  RunAndClose();
}

// The list is current while the data and condition files hold what it was
// made from, whatever their times say: a condition file written again with
// the same bytes after the list does not make it stale, and one with other
// bytes does even when the list is the newer file.
TEST_F(OptionRunTest, ClosingEnablesTheListOnlyWhenItIsCurrent) {
  struct Case {
    const char* name;
    int listSeconds;              // the list's time after the data file's
    const char* conditionAfter;   // the condition file's bytes after the list was made
    bool enabled;
  };
  const Case cases[] = {
      {"newer list, same conditions", 5, "cond", true},
      {"older list, conditions written again unchanged", -5, "cond", true},
      {"newer list, other conditions", 5, "cond2", false},
      {"older list, other conditions", -5, "cond2", false},
  };
  EnterF();
  RecordedProgramStarts starts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1().mnuAna_FItem[2].SetEnabled(false);
    WriteBytes(Data("cantilever.daf"), "cond");
    Beside("cantilever.PRF", c.listSeconds);
    WriteBytes(Data("cantilever.daf"), c.conditionAfter);
    fs::last_write_time(Data("cantilever.daf"), fs::last_write_time(Data("cantilever.dat")));
    // A list newer than its condition file, made from other files, is said so.
    if (!c.enabled && c.listSeconds > 0)
      Hooks().ExpectMsgBox("計算結果リスト cantilever.PRF は、現在のデータファイルと条件ファイルから計算したものではないため、使いません。計算を実行して下さい。",
                           platform::vbOK);
    RunAndClose(false);
    EXPECT_EQ(Form1().mnuAna_FItem[2].Enabled(), c.enabled);
  }
}

// Closing the eigenvalue window reads the number of modes from column 16 of
// the condition file's first line when the list is current.
TEST_F(OptionRunTest, EigenCloseReadsTheModeCount) {
  struct Row {
    const char* first;
    bool current;
    int modes;
  };
  const Row rows[] = {{"    2    0    0    7", true, 7},
                      {"    2    0    099999", true, 0},
                      {"    2    0    0    7", false, 5}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.first);
    // Each row's own list: an earlier row's is of other conditions.
    fs::remove(Data("cantilever.PRE"));
    EnterE(std::string(r.first) + "\r\n");
    analysis::EigenModeCount = 5;
    Beside("cantilever.PRE", 3);
    // A list made before the conditions last changed is not current: it is
    // said so when the window closes, as the list is not older than them (the
    // times set, so that the machine's speed cannot make it older).
    if (!r.current) {
      WriteBytes(Data("cantilever.dae"), std::string(r.first) + "\r\n\r\n");
      fs::last_write_time(Data("cantilever.dae"), fs::last_write_time(Data("cantilever.PRE")));
      Hooks().ExpectMsgBox("計算結果リスト cantilever.PRE は、現在のデータファイルと条件ファイルから計算したものではないため、使いません。計算を実行して下さい。",
                           platform::vbOK);
    }
    RecordedProgramStarts starts;
    RunAndClose(false);
    EXPECT_EQ(analysis::EigenModeCount, r.modes);
    EXPECT_EQ(Form1().mnuAna_EItem[2].Enabled(), r.current);
    EXPECT_EQ(Form1().mnuModeDgm.Enabled(), r.current);
    Option(0);
  }
}

// ---- The option modes with the real programs -----------------------------

class RealOptionRunTest : public OptionRunTest {
 protected:
  // The analysis program and both option programs in the program folder; a
  // fixture of the option programs' folder copied beside its condition file,
  // analysed by the analysis program and opened from the File menu.
  void OpenAndAnalyse(const std::string& name, const std::string& condition) {
    Start();
    fs::create_symlink(ZELK3D_SOLVE_PATH, Prog("zelk3d-solve"));
    fs::create_symlink(ZELK_Z3DE7_PATH, Prog("Z3DE7.EXE"));
    fs::create_symlink(ZELK_Z3DF7_PATH, Prog("Z3DF7.EXE"));
    for (const std::string& file : {name, condition})
      fs::copy_file(engine::test::kOptionFixtures + file, Data(file), fs::copy_options::overwrite_existing);
    const platform::ProgramRunResult solved =
        platform::ChildProcessRunAndWait({Prog("zelk3d-solve"), {Data(name)}, Data("")});
    ASSERT_EQ(solved.exitStatus, 0) << solved.firstMessageLine;
    Hooks().ExpectFileDialog(Data(name));
    FileItem(2);
    Hooks().VerifyAllConsumed();
  }
  // A reviewed list of the option programs' tests (date masked, LF ends).
  static std::string Reviewed(const std::string& name) {
    return text::ReadFileBytes(engine::test::kOptionFixtures + name).value_or("(missing " + name + ")");
  }
  // The run window's start is the real detached start, waited for here so
  // that the list is there when the window is closed.
  void RunAndCloseWaiting(bool succeeds = true) {
    const platform::ProgramStartHook kept =
        platform::SetProgramStartHook([succeeds](const platform::ProgramRunRequest& r, std::string& why) {
          const platform::ProgramRunResult result = platform::ChildProcessRunAndWait(r);
          why = result.firstMessageLine;
          if (succeeds) {
            EXPECT_EQ(result.exitStatus, 0) << r.program << ": " << why;
          }
          return result.started;
        });
    RunAndClose();
    platform::SetProgramStartHook(kept);
  }
};

// -E: the run window starts the eigenvalue program on the files it named;
// closing the window enables the list and the mode diagram; the list is this
// model's, and the first mode diagram converts the results once and draws the
// list's mode 1.
TEST_F(RealOptionRunTest, EigenModeRunsTheEigenvalueProgramAndOffersItsList) {
  // Three storeys' floor masses at the rigid floors' centre nodes; three modes.
  const std::string conditions = "3    0    0    3\r\n"
                                 "10         100       50          0         0\r\n"
                                 "20         100       50          0         0\r\n"
                                 "30         50        25          0.5       0\r\n";
  OpenAndAnalyse("frame3.dat", "frame3.daf");
  WriteBytes(Data("frame3.dae"), conditions);
  analysis::EDataFilePath = Data("frame3.dae");
  Option(3);
  ASSERT_EQ(app::ProgramMode, view::ModeE);
  EXPECT_FALSE(Form1().mnuAna_EItem[2].Enabled());
  RunAndCloseWaiting();
  EXPECT_TRUE(Form1().mnuAna_EItem[2].Enabled());
  EXPECT_TRUE(Form1().mnuModeDgm.Enabled());
  EXPECT_EQ(analysis::EigenModeCount, 3);
  const std::string list = engine::test::ListMasked(Data("frame3.PRE"));
  EXPECT_NE(list.find("データファイル  frame3.dat\n"), std::string::npos) << list;
  EXPECT_NE(list.find("条件ファイル    frame3.dae\n"), std::string::npos);
  EXPECT_NE(list.find("質点数          3\n"), std::string::npos);
  EXPECT_EQ(list.find("解析エラー"), std::string::npos);
  // The eigenvectors' rows (mass point, node, δx, δy, three dashes, θz),
  // mode by mode.
  struct Vector {
    int node;
    double x, y, rz;
  };
  std::vector<Vector> rows;
  const std::regex row(R"(\n +\d+ +(\d+) +(\S+) +(\S+) +- +- +- +(\S+)(?=\n))");
  for (std::sregex_iterator i(list.begin(), list.end(), row), end; i != end; ++i)
    rows.push_back({std::stoi((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4])});
  ASSERT_EQ(rows.size(), 9u) << list;
  // The top floor's mass lies off the centre along x: that couples the
  // sway along y with the twist, and leaves the sway along x alone.
  int xMode = -1;
  for (int m = 0; m < 3; ++m) {
    const Vector& top = rows[static_cast<std::size_t>(3 * m + 2)];
    if (std::fabs(top.x) > 0.5) xMode = m;
  }
  ASSERT_GE(xMode, 0) << list;
  for (int k = 0; k < 3; ++k) {
    const Vector& v = rows[static_cast<std::size_t>(3 * xMode + k)];
    EXPECT_NEAR(v.y, 0, 1e-9) << v.node;
    EXPECT_NEAR(v.rz, 0, 1e-9) << v.node;
  }
  EXPECT_GT(std::fabs(rows[xMode == 0 ? 5 : 2].rz), 1e-3);

  app::EigenResultsReady = 0;
  // The mode dialog opens on mode 1; its OK prepares the mode.
  Hooks().ExpectModalShow("frmModeDgm", [](forms::Form& f) {
    auto& d = static_cast<diagrams::FrmModeDgm&>(f);
    EXPECT_EQ(d.cmbEIGNMode.ListIndex(), 0);
    d.Command1.UserClick();
  });
  Form1().mnuModeDgmItem[0].UserClick();
  EXPECT_EQ(app::EigenResultsReady, 1);
  // The diagram draws the list's mode 1 at the mass points (unit system 2:
  // as listed).
  ASSERT_EQ(model::ModelHeader.UnitSystem, 2);
  for (int k = 0; k < 3; ++k) {
    const Vector& v = rows[static_cast<std::size_t>(k)];
    SCOPED_TRACE(v.node);
    const auto& shape =
        analysis::NodeModeShape[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(v.node)])]
            .Value;
    EXPECT_NEAR(shape[0], v.x, 1e-4);
    EXPECT_NEAR(shape[1], v.y, 1e-4);
  }
  // Back in the main program the model is shown as a model: the results are
  // picked up, but the result menus wait for "応力表示へ" and the
  // load definitions stay at hand.
  Option(0);
  app::Form1Window& f = Form1();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_EQ(f.Command11.Caption(), "応力表示へ");
  EXPECT_TRUE(f.mnuLoadCase.Enabled());
  EXPECT_FALSE(f.mnuForce.Enabled());
  EXPECT_FALSE(f.mnuCalcCase.Enabled());
  // The results are there for the asking.
  f.Command11.UserClick();
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  EXPECT_TRUE(f.mnuForce.Enabled());
}

// Masses along one direction at three floors have three degrees of freedom:
// asked for more modes, the program computes three, and the mode diagram
// offers those three (a fourth would be drawn undeformed, as if it were a
// mode), after the run as on coming back to the conditions later.
TEST_F(RealOptionRunTest, ModesBeyondTheMassesDegreesOfFreedomAreNotOffered) {
  OpenAndAnalyse("frame3.dat", "frame3.daf");
  struct Case {
    const char* header;
    int offered;
  };
  const Case cases[] = {{"3    1    0    9", 3}, {"3    1    0    3", 3}, {"3    1    0    2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // Each case's own list: an earlier case's is of other conditions.
    fs::remove(Data("frame3.PRE"));
    WriteBytes(Data("frame3.dae"), std::string(c.header) +
                                       "\r\n10         100       0           0         0\r\n"
                                       "20         100       0           0         0\r\n"
                                       "30         50        0           0         0\r\n");
    analysis::EDataFilePath = Data("frame3.dae");
    Option(3);
    ASSERT_EQ(app::ProgramMode, view::ModeE);
    RunAndCloseWaiting();
    EXPECT_EQ(analysis::EigenModeCount, c.offered);
    Hooks().ExpectModalShow("frmModeDgm", [&c](forms::Form& f) {
      auto& d = static_cast<diagrams::FrmModeDgm&>(f);
      EXPECT_EQ(d.cmbEIGNMode.ListCount(), c.offered);
      d.Command2.UserClick();
    });
    Form1().mnuModeDgmItem[0].UserClick();
    Hooks().VerifyAllConsumed();
    Option(0);
    analysis::EigenModeCount = 0;
    Option(3);
    EXPECT_EQ(analysis::EigenModeCount, c.offered);
    Option(0);
  }
}

// The mode diagram shows the modes of the run it is asked about: a rerun with
// other masses is converted afresh, and a run that found no modes (its list
// says why) shows none of an earlier run's.
TEST_F(RealOptionRunTest, ModeDiagramShowsOnlyTheLatestRunsModes) {
  OpenAndAnalyse("frame3.dat", "frame3.daf");
  const auto conditions = [](const char* topWeight) {
    return std::string("3    0    0    3\r\n"
                       "10         100       50          0         0\r\n"
                       "20         100       50          0         0\r\n"
                       "30         ") +
           topWeight + "        25          0.5       0\r\n";
  };
  WriteBytes(Data("frame3.dae"), conditions("50"));
  analysis::EDataFilePath = Data("frame3.dae");
  Option(3);
  ASSERT_EQ(app::ProgramMode, view::ModeE);
  const auto diagram = [this] {
    Hooks().ExpectModalShow("frmModeDgm", [](forms::Form& f) { static_cast<diagrams::FrmModeDgm&>(f).Command1.UserClick(); });
    Form1().mnuModeDgmItem[0].UserClick();
    Hooks().VerifyAllConsumed();
    const std::size_t top = static_cast<std::size_t>(model::NodeIndexByNumber[30]);
    return analysis::NodeModeShape.at(top).Value;
  };
  RunAndCloseWaiting();
  const std::array<float, 3> first = diagram();
  ASSERT_GT(std::fabs(first[0]) + std::fabs(first[1]), 0.1f);

  // The top floor made heavier and run again: mode 1 changes.
  WriteBytes(Prog("dae.tmp"), conditions("400"));
  Form1().mnuFile_FEMItem[3].UserClick();
  ASSERT_EQ(ReadBytes(Data("frame3.dae")), conditions("400"));
  RunAndCloseWaiting();
  const std::array<float, 3> heavier = diagram();
  EXPECT_GT(std::fabs(heavier[0] - first[0]) + std::fabs(heavier[1] - first[1]) + std::fabs(heavier[2] - first[2]),
            1e-3f);

  // Masses only on supported nodes: the run lists its error and leaves no
  // modes; the diagram draws nothing of the runs before.
  WriteBytes(Data("supports.dae"), "2    0    0    3\r\n"
                                   "1          10        5           0         0\r\n"
                                   "2          10        5           0         0\r\n");
  Hooks().ExpectFileDialog(Data("supports.dae"));
  Form1().mnuFile_FEMItem[1].UserClick();
  Hooks().VerifyAllConsumed();
  RunAndCloseWaiting(false);
  ASSERT_TRUE(Form1().mnuModeDgm.Enabled());
  EXPECT_NE(ReadBytes(Data("supports.PRE")).find("*** "), std::string::npos);
  const std::array<float, 3> none = diagram();
  EXPECT_EQ(none, (std::array<float, 3>{}));
  Option(0);
}

// -F: the stiffness-ratio program's list, offered when the window closes.
TEST_F(RealOptionRunTest, StiffnessModeRunsTheStiffnessProgramAndOffersItsList) {
  OpenAndAnalyse("frame3.dat", "frame3.daf");
  analysis::FDataFilePath = Data("frame3.daf");
  Option(2);
  ASSERT_EQ(app::ProgramMode, view::ModeF);
  EXPECT_FALSE(Form1().mnuAna_FItem[2].Enabled());
  RunAndCloseWaiting();
  EXPECT_TRUE(Form1().mnuAna_FItem[2].Enabled());
  EXPECT_EQ(engine::test::ListMasked(Data("frame3.PRF")),
            Reviewed("frame3.PRF.txt"));
  Option(0);
}

// -F after the model changed and was analysed again: the list of the earlier
// model (same file names, conditions untouched) is called stale and not
// offered, where it showed the earlier storey shears as current.
TEST_F(RealOptionRunTest, AStiffnessListOfAnEarlierModelIsCalledStale) {
  OpenAndAnalyse("frame3.dat", "frame3.daf");
  analysis::FDataFilePath = Data("frame3.daf");
  Option(2);
  RunAndCloseWaiting();
  ASSERT_TRUE(Form1().mnuAna_FItem[2].Enabled());
  Option(0);
  // One nodal load doubled (the file keeps its length) and analysed again.
  std::string bytes = text::ReadFileBytes(Data("frame3.dat")).value_or("");
  const std::string load = "    10,10,0,0,0,0,0";
  ASSERT_NE(bytes.find(load), std::string::npos);
  bytes.replace(bytes.find(load), load.size(), "    10,20,0,0,0,0,0");
  ASSERT_TRUE(platform::WriteFileAtomic(Data("frame3.dat"), bytes));
  const platform::ProgramRunResult solved =
      platform::ChildProcessRunAndWait({Prog("zelk3d-solve"), {Data("frame3.dat")}, Data("")});
  ASSERT_EQ(solved.exitStatus, 0) << solved.firstMessageLine;
  Hooks().ExpectFileDialog(Data("frame3.dat"));
  FileItem(2);
  analysis::FDataFilePath = Data("frame3.daf");
  Hooks().ExpectMsgBox("計算結果リスト frame3.PRF は、現在のデータファイルと条件ファイルから計算したものではないため、使いません。計算を実行して下さい。",
                       platform::vbOK);
  Option(2);
  Hooks().VerifyAllConsumed();
  EXPECT_FALSE(Form1().mnuAna_FItem[2].Enabled());
  // Run again, the list is this model's.
  RunAndCloseWaiting();
  EXPECT_TRUE(Form1().mnuAna_FItem[2].Enabled());
  Option(0);
}

// The run items need a named, existing condition file; No to the question
// does not run, and the next run asks nothing.
TEST_F(OptionRunTest, RunItemNeedsASavedConditionFile) {
  EnterF();
  analysis::FDataFilePath = "";
  // The model has its file: the message names the conditions' file.
  Hooks().ExpectMsgBox("ZELK/3D-F用データ（計算条件）を名前を付けて保存して下さい。", platform::vbOK);
  Form1().mnuAna_FItem[0].UserClick();
  Hooks().VerifyAllConsumed();
  analysis::FDataFilePath = Data("cantilever.daf");
  analysis::OptionFModified = 1;
  Hooks().ExpectMsgBox("ZELK/3D-F用データが修正されています。上書き保存しますか。", platform::vbNo);
  Form1().mnuAna_FItem[0].UserClick();
  Hooks().VerifyAllConsumed();
  RecordedProgramStarts starts;
  RunAndClose();
  EXPECT_EQ(starts.Starts().size(), 1u);
}

}  // namespace
}  // namespace zelk::testing
