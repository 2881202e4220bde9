// The Analysis menu's run in a scripted session of the main window: the
// refusals before anything runs, a failing analysis program, and a real run
// of zelk3d-solve whose results come back case by case.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/EngineComponents.h"
#include "analysis/SolverSettings.h"
#include "app/AnalysisMenu.h"
#include "app/OptionRuns.h"
#include "app/ProgramModes.h"
#include "app/ResultDiagramMenus.h"
#include "app/FrmBoard.h"
#include "app/MainMenuState.h"
#include "app/ResultMenuState.h"
#include "filemenu_session.h"
#include "tables/FrmDataTable.h"
#include "support/ScriptedClipboard.h"
#include "model/HeldData.h"
#include "design/SectionDesignRun.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDControlM.h"
#include "model/DesignOutputRecord.h"
#include "model/DesignTables.h"
#include "model/ModelChanged.h"
#include "app/FileMenu.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "output/Frm3DOutMain.h"
#include "output/ListPrinting.h"
#include "output/OutputSelection.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/PrintFileConventions.h"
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
  // Told that the analysis reads the saved file, which there is not yet.
  Hooks().ExpectMsgBox(
      "解析は保存したデータファイルを読んで行います。このデータはまだ保存されていません。"
      "名前を付けてファイルを保存してから、解析を実行して下さい。",
      platform::vbOK, platform::vbOKOnly);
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
  // The print file of an earlier run, written after the data file: its
  // reasons are not this run's, which did not write the file.
  WriteBytes(Data("cantilever.PRN"), text::Utf8ToCp932("*** 解析エラー\r\n  壁 1 の厚さが 0 です。\r\n"
                                                       "  部材 3 に断面が設定されていません。\r\n" +
                                                       std::string(72, '*') + "\r\n"));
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
  // No results: the View menu's switch stays on the model and says why.
  WriteBytes(Data("cantilever.PRN"), "refused");
  Hooks().ExpectMsgBox(std::string(app::NoCurrentResultsMessage), platform::vbOK, platform::vbOKOnly);
  Form1().mnuDataConfirmItem[12].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
}

// The run's print file replaces the earlier one whole, by a rename: its
// reasons are this run's even when both files have one size and one time, as
// within one tick of a coarse clock or on a file system that keeps whole
// seconds. The times are set, so that no clock decides.
TEST_F(AnalysisMenuTest, APrintFileTheRunReplacedIsItsOwnWhateverItsTime) {
  Start();
  OpenCantilever();
  WriteBytes(Prog("zelk3d-solve"), "");
  const auto section = [](const std::string& reason) {
    return text::Utf8ToCp932("*** 解析エラー\r\n  " + reason + "\r\n" + std::string(72, '*') + "\r\n");
  };
  const std::string prn = Data("cantilever.PRN");
  WriteBytes(prn, section("節点 98 が存在しません（部材 12）。"));
  const fs::file_time_type earlier = fs::last_write_time(prn);
  ScriptedProgramRuns runs;
  runs.ExpectExit(1, "データに誤りがあります。", [&](const platform::ProgramRunRequest&) {
    WriteBytes(prn + ".new", section("節点 99 が存在しません（部材 12）。"));
    fs::last_write_time(prn + ".new", earlier);
    fs::rename(prn + ".new", prn);
  });
  std::vector<std::string> shown;
  const platform::MsgBoxHook scripted = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    shown.push_back(prompt);
    return platform::vbNo;
  });
  Run();
  platform::SetMsgBoxHook(scripted);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("節点 99 が存在しません（部材 12）。"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[0].find("節点 98"), std::string::npos) << shown[0];
}

// While the program runs, the window shows the busy pointer and its work
// label the step the program has told last; both come back after the run.
TEST_F(AnalysisMenuTest, WhileTheProgramRunsTheWorkLabelTellsItsStepUnderTheBusyPointer) {
  Start();
  OpenCantilever();
  WriteBytes(Prog("zelk3d-solve"), "");
  Form1().lblwork.SetCaption("before");
  ScriptedProgramRuns runs;
  std::vector<std::string> labels;
  runs.ExpectExit(1, "stopped", [&labels](const platform::ProgramRunRequest& request) {
    ASSERT_TRUE(request.progress);
    EXPECT_EQ(Form1().MousePointer(), forms::vbHourglass);
    for (const char* step : {"データ読込み", "ケース 3/50 反復 2", ""}) {
      request.progress(step);
      labels.push_back(Form1().lblwork.Caption());
    }
  });
  Hooks().ExpectMsgBox("解析を中止しました。\rstopped", platform::vbOK);
  Run();
  Hooks().VerifyAllConsumed();
  // An empty line leaves the last step standing.
  EXPECT_EQ(labels, (std::vector<std::string>{"データ読込み", "ケース 3/50 反復 2", "ケース 3/50 反復 2"}));
  EXPECT_EQ(Form1().lblwork.Caption(), "before");
  EXPECT_EQ(Form1().MousePointer(), forms::vbDefault);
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

// An installed program's folder cannot be written: the settings file the
// analysis program reads is kept in the user's configuration folder, the
// run names the data file there and starts the program with that folder as
// its current folder; nothing is refused.
TEST_F(AnalysisMenuTest, AnInstalledProgramAnalysesWithItsSettingsInTheUsersFolder) {
  Start();
  const std::string path = OpenCantilever();
  const std::string program = platform::ProgramFolder;
  const char* kept = std::getenv("XDG_CONFIG_HOME");
  const std::string keptConfig = kept != nullptr ? kept : "";
  ::setenv("XDG_CONFIG_HOME", Data("config").c_str(), 1);
  // The program folder is gone: a folder nobody may write, even root.
  platform::SetProgramFolder(Data("gone") + "/");
  struct Recording final : analysis::AnalysisSolverComponent {
    std::string folder;
    Outcome Run(const std::string& settingsFolder, const Progress&) override {
      folder = settingsFolder;
      return {true, 1, "stopped"};
    }
  };
  const auto solver = std::make_shared<Recording>();
  const auto previous = analysis::SetAnalysisSolver(solver);
  Hooks().ExpectMsgBox("解析を中止しました。\rstopped", platform::vbOK);
  Run();
  Hooks().VerifyAllConsumed();
  analysis::SetAnalysisSolver(previous);
  platform::SetProgramFolder(program);
  if (kept != nullptr)
    ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(solver->folder, Data("config") + "/zelk3d");
  EXPECT_NE(ReadBytes(Data("config") + "/zelk3d/zelkwin.ini").find("3DDataFileName=" + path.substr(0, path.size() - 4)),
            std::string::npos);
}

// An analysis program a signal ended says so: killed (as by a person, or by
// the system short of memory) or ended by another signal, with its number.
TEST_F(AnalysisMenuTest, AnAnalysisProgramEndedByASignalIsToldAsSuch) {
  Start();
  OpenCantilever();
  struct Case {
    const char* signal;
    std::string told;
  };
  for (const Case& c : {Case{"KILL", std::string(app::SolverKilledMessage)},
                        Case{"SEGV", std::string(app::SolverSignalledMessage1) + "11" +
                                         std::string(app::SolverSignalledMessage2)}}) {
    SCOPED_TRACE(c.signal);
    WriteBytes(Prog("zelk3d-solve"), std::string("#!/bin/sh\nkill -") + c.signal + " $$\n");
    fs::permissions(Prog("zelk3d-solve"), fs::perms::owner_all);
    Hooks().ExpectMsgBox("解析を中止しました。\r" + c.told, platform::vbOK);
    Run();
    Hooks().VerifyAllConsumed();
  }
}

TEST_F(AnalysisMenuTest, AMissingAnalysisProgramIsReported) {
  Start();
  OpenCantilever();
  Hooks().ExpectMsgBox("解析を中止しました。\r" + Prog("zelk3d-solve") + " がありません。", platform::vbOK);
  Run();
}

// A fresh installation has no solver settings file: it is made at start-up
// and the user told then; the first open and the first analysis go on
// without stopping for it.
TEST_F(AnalysisMenuTest, ANewSettingsFileIsToldAtStartUpAndNotMidRun) {
  platform::FileDelete(Prog("zelkwin.ini"));
  Hooks().ExpectMsgBox(analysis::SolverSettingsMissingMessage, platform::vbOK);
  Start();
  Hooks().VerifyAllConsumed();
  EXPECT_TRUE(platform::FileExists(Prog("zelkwin.ini")));
  SolverInstall();
  OpenCantilever();
  // Gone meanwhile, it is made again without a word.
  platform::FileDelete(Prog("zelkwin.ini"));
  Run();
  Hooks().VerifyAllConsumed();
  EXPECT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
  // With a settings file there, the next start says nothing.
  Restart();
  Hooks().VerifyAllConsumed();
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

  // A data file saved with other bytes after the run (by another program)
  // while the results are shown: nothing is read, case 2's values are not
  // shown as case 1's, and the user is told why the results went.
  f.mnuDataConfirmItem[12].UserClick();
  ASSERT_EQ(view::ViewMode, view::ViewModeResults);
  WriteBytes(path, ReadBytes(path) + "\r\n");
  fs::last_write_time(path, fs::last_write_time(Data("cantilever.PLT")) + std::chrono::seconds(2));
  Hooks().ExpectMsgBox("データファイル cantilever.dat は、読み込んだ後（または保存した後）に他のプログラムで変更されています。"
                       "解析結果は画面のモデルのものではないため、表示しません。ファイルを開き直すか、解析を実行して下さい。",
                       platform::vbOK, platform::vbOKOnly);
  app::mnuCalcCaseItem_Click(1);
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::CurrentAnalysisCase, 1);
  EXPECT_FALSE(analysis::CaseResultsShown());
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
}

// A data file and its results moved together, in every way a user moves a
// folder, are still one: the results describe those bytes wherever they stand
// and whatever times the copy gave the files. Changed bytes, or results of
// another data file put beside it, are never taken.
TEST_F(AnalysisMenuTest, ResultsMovedWithTheirDataFileAreTakenAndNoOthersAre) {
  app::Form1Window& f = Start();
  SolverInstall();
  OpenCantilever();
  Run();
  ASSERT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
  const fs::path source = fs::path(Data("cantilever.dat")).parent_path();
  const fs::path ways = source.parent_path() / "ways";

  struct Time {
    int64_t s, ns;
  };
  const auto timeOf = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return Time{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  };
  const auto timeSet = [](const fs::path& p, Time t) {
    const timespec times[2] = {{t.s, t.ns}, {t.s, t.ns}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0) << p;
  };
  // Every file of the data folder (what cp -r takes), each given the time
  // `when` makes of its time at the source (the copy's own time is "now").
  const auto copyAll = [&](const fs::path& to, const std::function<Time(const fs::path&, Time)>& when) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(source)) {
      if (!e.is_regular_file()) continue;
      const fs::path target = to / e.path().filename();
      fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
      timeSet(target, when(e.path(), timeOf(e.path())));
    }
  };
  const Time now = timeOf(Data("cantilever.PLT"));
  const auto isData = [](const fs::path& p) { return p.extension() == ".dat"; };
  const auto kept = [](const fs::path&, Time t) { return t; };
  const auto dataLast = [&](const fs::path& p, Time) { return isData(p) ? Time{now.s + 3600, 1} : Time{now.s + 3599, 2}; };
  const auto resultsLast = [&](const fs::path& p, Time) { return isData(p) ? Time{now.s + 3600, 5} : Time{now.s + 3603, 7}; };
  const auto wholeSeconds = [](const fs::path&, Time t) { return Time{t.s, 0}; };
  // A zip file keeps even seconds; unpacked on another machine the data file
  // rounded up stands after its results rounded down.
  const auto twoSeconds = [&](const fs::path& p, Time t) {
    return isData(p) ? Time{(t.s / 2) * 2 + 4, 0} : Time{(t.s / 2) * 2, 0};
  };

  struct Way {
    const char* name;
    std::function<fs::path(const fs::path&)> move;  // from a folder of its own to the data file to open
  };
  const auto copied = [&](std::function<Time(const fs::path&, Time)> when) {
    return [&, when](const fs::path& at) {
      copyAll(at / "copy", when);
      return at / "copy" / "cantilever.dat";
    };
  };
  const std::vector<Way> taken = {
      {"cp -r: new times, the data file copied last", copied(dataLast)},
      {"cp -r: new times, the results copied last", copied(resultsLast)},
      {"cp -p: times kept to the nanosecond", copied(kept)},
      {"tar or scp -p: times kept to the whole second", copied(wholeSeconds)},
      {"zip to another machine: times to two seconds", copied(twoSeconds)},
      {"the folder renamed",
       [&](const fs::path& at) {
         copyAll(at / "before", kept);
         fs::rename(at / "before", at / "after");
         return at / "after" / "cantilever.dat";
       }},
      {"the data file and its results renamed together",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         for (const char* ext : {".dat", ".PLT", ".PRN", ".STF"})
           fs::rename(at / "copy" / (std::string("cantilever") + ext), at / "copy" / (std::string("frame B") + ext));
         return at / "copy" / "frame B.dat";
       }},
      {"the folder reached through a symbolic link",
       [&](const fs::path& at) {
         copyAll(at / "real", kept);
         fs::create_directory_symlink(at / "real", at / "link");
         return at / "link" / "cantilever.dat";
       }},
      {"a path of more than 400 bytes",
       [&](const fs::path& at) {
         fs::path deep = at;
         for (int i = 0; i < 6; ++i) deep /= std::string(60, static_cast<char>('a' + i));
         copyAll(deep, dataLast);
         return deep / "cantilever.dat";
       }},
      {"a folder named in characters CP932 has no form for",
       [&](const fs::path& at) {
         copyAll(at / "설계 ÅÇ 😀", dataLast);
         return at / "설계 ÅÇ 😀" / "cantilever.dat";
       }},
  };
  const auto open = [&](const fs::path& data) {
    analysis::NodeDisplacement[static_cast<std::size_t>(model::NodeIndexByNumber[2])].Value[2] = 0;
    Hooks().ExpectFileDialog(data.string());
    FileItem(2);
  };
  int n = 0;
  for (const Way& way : taken) {
    SCOPED_TRACE(way.name);
    const fs::path data = way.move(ways / std::to_string(++n));
    open(data);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(model::DataFilePath, data.string());
    EXPECT_TRUE(analysis::ResultsCurrent());
    EXPECT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
    // The results are shown, and their lists offered.
    f.mnuDataConfirmItem[12].UserClick();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(view::ViewMode, view::ViewModeResults);
    EXPECT_TRUE(f.mnuCheckItem[9].Enabled());
    if (view::ViewMode == view::ViewModeResults) f.Command11.UserClick();
  }

  // Bytes that differ are never the ones analysed, whatever the times say.
  const auto another = [&](const fs::path& copy) {
    std::string bytes = ReadBytes((copy / "cantilever.dat").string());
    const std::string control = "0,0,0,1,9.80665,5";
    const auto at = bytes.find(control);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) bytes.replace(at, control.size(), "0,0,0,2,9.80665,5");
    return bytes;
  };
  const std::vector<Way> refused = {
      {"one digit changed, same size, the time put back",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         const fs::path data = at / "copy" / "cantilever.dat";
         const Time t = timeOf(data);
         WriteBytes(data.string(), another(at / "copy"));
         timeSet(data, t);
         return data;
       }},
      {"the results of another data file copied beside it without times",
       [&](const fs::path& at) {
         copyAll(at / "copy", dataLast);
         const fs::path data = at / "copy" / "other.dat";
         WriteBytes(data.string(), another(at / "copy"));
         timeSet(data, Time{now.s, 0});
         for (const char* ext : {".PLT", ".PRN", ".STF"})
           fs::rename(at / "copy" / (std::string("cantilever") + ext), at / "copy" / (std::string("other") + ext));
         return data;
       }},
  };
  for (const Way& way : refused) {
    SCOPED_TRACE(way.name);
    const fs::path data = way.move(ways / std::to_string(++n));
    const std::string plt = data.stem().string() + ".PLT";
    Hooks().ExpectMsgBox("解析結果ファイル " + plt + " は、データファイル " + data.filename().string() +
                             " の今の内容を解析したものではありません（別のデータファイルか、保存し直す前の内容の結果です）。この結果は読み込みません。解析を実行して下さい。",
                         platform::vbOK);
    open(data);
    Hooks().VerifyAllConsumed();
    EXPECT_FALSE(analysis::ResultsCurrent());
    EXPECT_EQ(TipDisplacement(), 0.0f);
    // The switch to the results says the same.
    Hooks().ExpectMsgBox("解析結果ファイル " + plt + " は、データファイル " + data.filename().string() +
                             " の今の内容を解析したものではありません（別のデータファイルか、保存し直す前の内容の結果です）。この結果は読み込みません。解析を実行して下さい。",
                         platform::vbOK, platform::vbOKOnly);
    f.mnuDataConfirmItem[12].UserClick();
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  }
}

// The design's listing and check-ratio file moved with their model and its
// analysis results, in every way a user moves a folder, are still theirs; a
// design of other data or other results, outputs changed since the run, or a
// run that never finished are never offered, whatever the files' times say.
// For each way: the -M list menu and plot menu, the list viewer, and the
// check-ratio plot.
TEST_F(AnalysisMenuTest, DesignResultsMovedWithTheirModelAreTakenAndNoOthersAre) {
  using namespace std::chrono_literals;
  app::Form1Window& f = Start();
  SolverInstall();
  OpenCantilever();
  Run();
  ASSERT_TRUE(analysis::ResultsCurrent());
  const auto option = [&](int item) { f.mnuOptionItem[item].UserClick(); };
  option(4);
  ASSERT_EQ(app::ProgramMode, app::ModeM);
  app::frmMAna().Command1.UserClick();
  Hooks().VerifyAllConsumed();
  ASSERT_TRUE(app::OptionMListMenuEnabled);
  option(0);
  const fs::path source = fs::path(Data("cantilever.dat")).parent_path();
  const fs::path ways = source.parent_path() / "design ways";
  for (const char* ext : {".LST", ".PLM", ".DSR"})
    ASSERT_TRUE(fs::exists(source / (std::string("cantilever") + ext))) << ext;

  const auto copyAll = [&](const fs::path& to, const std::function<fs::file_time_type(const fs::path&)>& when) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(source)) {
      if (!e.is_regular_file()) continue;
      const fs::path target = to / e.path().filename();
      fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing);
      fs::last_write_time(target, when(e.path()));
    }
  };
  const auto isData = [](const fs::path& p) { return p.extension() == ".dat"; };
  const auto isDesign = [](const fs::path& p) { return p.extension() == ".LST" || p.extension() == ".PLM"; };
  const fs::file_time_type now = fs::last_write_time(source / "cantilever.PLM");
  const auto kept = [](const fs::path& p) { return fs::last_write_time(p); };
  // cp -r: every file gets the time it is copied at, in the order listed.
  const auto dataLast = [&](const fs::path& p) { return now + std::chrono::hours(1) + (isData(p) ? 2s : 1s); };
  const auto designLast = [&](const fs::path& p) { return now + std::chrono::hours(1) + (isDesign(p) ? 2s : 1s); };
  const auto wholeSeconds = [](const fs::path& p) {
    return std::chrono::floor<std::chrono::seconds>(fs::last_write_time(p));
  };
  // A zip file keeps even seconds; unpacked on another machine the data file
  // rounded up stands after its design rounded down.
  const auto twoSeconds = [&](const fs::path& p) {
    const auto even = std::chrono::floor<std::chrono::seconds>(fs::last_write_time(p));
    const auto down = even - (even.time_since_epoch() % 2s);
    return isData(p) ? down + 4s : down;
  };
  const auto setTimes = [](const fs::path& folder, const char* stem, fs::file_time_type t) {
    for (const char* ext : {".LST", ".PLM"}) fs::last_write_time(folder / (std::string(stem) + ext), t);
  };
  // The bytes of the data file with the control line's case count changed.
  const auto otherBytes = [](const fs::path& data) {
    std::string bytes = ReadBytes(data.string());
    const std::string control = "0,0,0,1,9.80665,5";
    const auto at = bytes.find(control);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) bytes.replace(at, control.size(), "0,0,0,2,9.80665,5");
    return bytes;
  };
  // Data written again just after its results were copied can share their
  // time stamp to the second the refusal is judged by, and would be told:
  // put it a second past them, as data edited later stands.
  const auto newerThanItsResults = [](const fs::path& data) {
    const fs::path plt = fs::path(data).replace_extension(".PLT");
    fs::last_write_time(data, std::max(fs::last_write_time(data), fs::last_write_time(plt)) + std::chrono::seconds(1));
  };
  // Results older than the data file they do not describe are refused
  // without a word (the data were saved after the run); others are told.
  const auto open = [&](const fs::path& data, bool refusalTold) {
    if (refusalTold) {
      const std::string plt = data.stem().string() + ".PLT";
      Hooks().ExpectMsgBox("解析結果ファイル " + plt + " は、データファイル " + data.filename().string() +
                               " の今の内容を解析したものではありません（別のデータファイルか、保存し直す前の内容の結果です）。この結果は読み込みません。解析を実行して下さい。",
                           platform::vbOK);
    }
    Hooks().ExpectFileDialog(data.string());
    FileItem(2);
    Hooks().VerifyAllConsumed();
  };

  struct Way {
    const char* name;
    std::function<fs::path(const fs::path&)> move;  // from a folder of its own to the data file to open
    bool analysisTaken, listTaken, plotTaken;
  };
  const auto copied = [&](std::function<fs::file_time_type(const fs::path&)> when) {
    return [&, when](const fs::path& at) {
      copyAll(at / "copy", when);
      return at / "copy" / "cantilever.dat";
    };
  };
  const std::vector<Way> all = {
      {"cp -r: new times, the data file copied last", copied(dataLast), true, true, true},
      {"cp -r: new times, the design copied last", copied(designLast), true, true, true},
      {"cp -p: times kept to the nanosecond", copied(kept), true, true, true},
      {"tar or scp -p: times kept to the whole second", copied(wholeSeconds), true, true, true},
      {"zip to another machine: times to two seconds", copied(twoSeconds), true, true, true},
      {"the model, its results and its design renamed together",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         for (const char* ext : {".dat", ".PLT", ".PRN", ".STF", ".LST", ".PLM", ".DSR"})
           fs::rename(at / "copy" / (std::string("cantilever") + ext), at / "copy" / (std::string("frame B") + ext));
         return at / "copy" / "frame B.dat";
       },
       true, true, true},
      {"a folder named in characters CP932 has no form for", [&](const fs::path& at) {
         copyAll(at / "설계 ÅÇ 😀", dataLast);
         return at / "설계 ÅÇ 😀" / "cantilever.dat";
       },
       true, true, true},
      {"one digit of the data changed, its time put back",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         const fs::path data = at / "copy" / "cantilever.dat";
         const fs::file_time_type t = fs::last_write_time(data);
         WriteBytes(data.string(), otherBytes(data));
         fs::last_write_time(data, t);
         return data;
       },
       false, false, false},
      {"the data changed and analysed again within the second of the design",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         const fs::path data = at / "copy" / "cantilever.dat";
         WriteBytes(data.string(), otherBytes(data));
         newerThanItsResults(data);
         open(data, false);
         Run();
         EXPECT_TRUE(analysis::ResultsCurrent());
         setTimes(at / "copy", "cantilever", fs::last_write_time(data));
         return data;
       },
       true, false, false},
      {"the design of other data copied beside it with new times",
       [&](const fs::path& at) {
         // Other data analysed and designed in a folder of their own.
         copyAll(at / "other", kept);
         const fs::path other = at / "other" / "cantilever.dat";
         WriteBytes(other.string(), otherBytes(other));
         newerThanItsResults(other);
         open(other, false);
         Run();
         option(4);
         app::frmMAna().Command1.UserClick();
         EXPECT_TRUE(app::OptionMListMenuEnabled);
         option(0);
         copyAll(at / "copy", kept);
         for (const char* ext : {".LST", ".PLM", ".DSR"}) {
           const fs::path to = at / "copy" / (std::string("cantilever") + ext);
           fs::copy_file(at / "other" / (std::string("cantilever") + ext), to, fs::copy_options::overwrite_existing);
           fs::last_write_time(to, now + std::chrono::hours(2));
         }
         return at / "copy" / "cantilever.dat";
       },
       true, false, false},
      {"the check-ratio file written again by another program",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         const fs::path ratios = at / "copy" / "cantilever.PLM";
         WriteBytes(ratios.string(), ReadBytes(ratios.string()) + "\r\n");
         return at / "copy" / "cantilever.dat";
       },
       true, true, false},
      {"a listing and ratios without a record, newer than the data",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         fs::remove(at / "copy" / "cantilever.DSR");
         setTimes(at / "copy", "cantilever", fs::last_write_time(at / "copy" / "cantilever.dat") + 10s);
         return at / "copy" / "cantilever.dat";
       },
       true, true, true},
      // Newer than the data file, but older than the analysis results: a
      // design of results analysed before (another model's marks).
      {"a listing and ratios without a record, newer than the data, older than the results",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         fs::remove(at / "copy" / "cantilever.DSR");
         const fs::file_time_type data = fs::last_write_time(at / "copy" / "cantilever.dat");
         setTimes(at / "copy", "cantilever", data + 10s);
         fs::last_write_time(at / "copy" / "cantilever.PLT", data + 20s);
         return at / "copy" / "cantilever.dat";
       },
       true, false, false},
      {"a listing and ratios without a record, older than the data",
       [&](const fs::path& at) {
         copyAll(at / "copy", kept);
         fs::remove(at / "copy" / "cantilever.DSR");
         setTimes(at / "copy", "cantilever", fs::last_write_time(at / "copy" / "cantilever.dat") - 10s);
         return at / "copy" / "cantilever.dat";
       },
       true, false, false},
      {"a design that stopped part way, its outputs new",
       [&](const fs::path& at) {
         copyAll(at / "copy", dataLast);
         // What a run leaves before its first output: the record's head alone.
         const fs::path record = at / "copy" / "cantilever.DSR";
         const std::string bytes = ReadBytes(record.string());
         WriteBytes(record.string(), bytes.substr(0, bytes.find('\n') + 1));
         setTimes(at / "copy", "cantilever", now + std::chrono::hours(2));
         return at / "copy" / "cantilever.dat";
       },
       true, false, false},
  };
  int n = 0;
  for (const Way& way : all) {
    SCOPED_TRACE(way.name);
    if (app::ProgramMode != app::ModeMain) option(0);
    const fs::path data = way.move(ways / std::to_string(++n));
    open(data, !way.analysisTaken);
    ASSERT_EQ(model::DataFilePath, data.string());
    if (!way.analysisTaken) {
      // Without current results the design mode is not entered at all.
      Hooks().ExpectMsgBox(std::string(app::ResultsNotCurrentOptionMessage), platform::vbOK);
      option(4);
      Hooks().VerifyAllConsumed();
      EXPECT_EQ(app::ProgramMode, app::ModeMain);
      EXPECT_FALSE(app::OptionMListMenuEnabled);
      continue;
    }
    option(4);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(app::ProgramMode, app::ModeM);
    EXPECT_EQ(app::OptionMListMenuEnabled, way.listTaken);
    EXPECT_EQ(f.mnuMDgm.Enabled(), way.listTaken);
    bool shown = false;
    Hooks().ExpectModalShow("frmListShow", [&](forms::Form& form) {
      shown = form.IsLoaded();
      if (shown) static_cast<output::FrmListShow&>(form).Command1.UserClick();
    });
    output::frmListShow().Show(forms::vbModal);
    Hooks().VerifyAllConsumed();
    EXPECT_EQ(shown, way.listTaken);
    // A ratio plotted before must not stay when the file is refused.
    analysis::MemberEndForces[1].PlottedRatio1 = 0.5f;
    model::FrameMemberTable[1].CheckRatios.Cases[model::MemberCheckRatios::Long].M = model::CheckRatio::Of(7);
    if (!way.plotTaken)
      Hooks().ExpectMsgBox(app::CheckRatioFileNotCurrentMessage(data.stem().string() + ".PLM"), platform::vbOK);
    app::CheckRatioFileRead();
    Hooks().VerifyAllConsumed();
    if (way.plotTaken) {
      EXPECT_NE(model::FrameMemberTable[1].CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written(), 7);
    } else {
      EXPECT_EQ(analysis::MemberEndForces[1].PlottedRatio1, -1);
      EXPECT_EQ(model::FrameMemberTable[1].CheckRatios.Cases[model::MemberCheckRatios::Long].M.Written(), 7);
    }
  }
}

// A case the analysis could not compute (here a load on a node nothing holds)
// is named with its reason when the run ends and again when it is shown; it
// has no work files, no values, and no diagram, and the other case stands.
TEST_F(AnalysisMenuTest, ACaseThatCouldNotBeComputedIsToldAndShowsNoResults) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = Data("uncomputed.dat");
  {
    std::ifstream in(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto replace = [&text](const std::string& from, const std::string& to) {
      const auto at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
    };
    replace("    5,12,0,0,,    0,0,0,,0,\r\n", "    5,12,0,0,,    0,0,0,,0,\r\n    6,20,0,0,,    0,0,0,,0,\r\n");
    replace("CALCULATION-CASE", "LOAD-DEFINITION\r\n 2,0,0,0,\"Q\",0\r\nF-NODE\r\n    6,0,0,-1,0,0,0\r\nCALCULATION-CASE");
    replace(" 2,\"2P\",0, 1,2.0,", " 2,\"Q\",0, 2,1.0,");
    std::ofstream(path, std::ios::binary) << text;
  }
  Hooks().ExpectFileDialog(path);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  const std::string reason = "剛性のない自由度に荷重があります（節点 6 の Z）。";
  Hooks().ExpectMsgBox("次の解析ケースは計算できませんでした。これらのケースの結果はありません。\r解析ケース 2: " + reason,
                       platform::vbOK);
  Run();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::CurrentAnalysisCase, 1);
  EXPECT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
  EXPECT_FALSE(analysis::CaseNotComputed);
  EXPECT_TRUE(platform::FileExists(Data("DISP1.WOK")));
  EXPECT_FALSE(platform::FileExists(Data("DISP2.WOK")));
  EXPECT_FALSE(platform::FileExists(Data("STRS2.WOK")));

  f.mnuDataConfirmItem[12].UserClick();
  ASSERT_EQ(view::ViewMode, view::ViewModeResults);
  // Case 2: told which and why, its tables empty, no diagram drawn.
  Hooks().ExpectMsgBox("解析ケース 2 は計算できませんでした。このケースの結果はありません。\r" + reason, platform::vbOK);
  f.mnuCalcCaseItem[2].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(analysis::CurrentAnalysisCase, 2);
  EXPECT_TRUE(analysis::CaseNotComputed);
  EXPECT_EQ(TipDisplacement(), 0.0f);
  // Back to case 1: its results, without a word.
  f.mnuCalcCaseItem[1].UserClick();
  EXPECT_FALSE(analysis::CaseNotComputed);
  EXPECT_NEAR(TipDisplacement(), -0.428571f, 1e-5);

  // The lists: case 2 in the equilibrium table is marked, with no residual
  // judged, and its result sections show "-" where values would stand.
  const auto bytes = text::ReadFileBytes(Data("uncomputed.PRN"));
  ASSERT_TRUE(bytes);
  const std::string prn = text::Cp932ToUtf8(*bytes);
  std::string unjudged = "           2         0         0  未計算  ";
  for (int k = 0; k < 6; ++k) unjudged += "           -";
  EXPECT_NE(prn.find(unjudged + "   -\r\n"), std::string::npos);
  EXPECT_NE(prn.find("  解析ケース       2  Q  （未計算）"), std::string::npos);
  EXPECT_NE(prn.find("\r\n     2           -           -           -           -           -           -\r\n"),
            std::string::npos);
  EXPECT_EQ(testsupport::PrintFileConventionsCheck(Data("uncomputed.PRN")), "");
  f.Command11.UserClick();
}

// Another program changes the data file of a model left unchanged here and
// analyses it: those results are not the model on screen's. The switch to
// the results says why and shows nothing; the analysis asks first, and only
// reading the file again analyses it.
TEST_F(AnalysisMenuTest, ResultsOfAFileChangedByAnotherProgramAreNotShownForTheModelOnScreen) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = OpenCantilever();
  Run();
  ASSERT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
  std::string bytes = ReadBytes(path);
  const std::string load = "    2,0,0,-1,0,0,0";
  ASSERT_NE(bytes.find(load), std::string::npos);
  bytes.replace(bytes.find(load), load.size(), "    2,0,0,-3,0,0,0");
  WriteBytes(path, bytes);
  const auto outside = analysis::SolverProgram().Run(Prog(""));
  ASSERT_TRUE(outside.ran && outside.exitStatus == 0) << outside.firstLine;
  const std::string plt = ReadBytes(Data("cantilever.PLT"));

  Hooks().ExpectMsgBox("データファイル cantilever.dat は、読み込んだ後（または保存した後）に他のプログラムで変更されています。"
                       "解析結果は画面のモデルのものではないため、表示しません。ファイルを開き直すか、解析を実行して下さい。",
                       platform::vbOK, platform::vbOKOnly);
  f.mnuDataConfirmItem[12].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_FALSE(f.mnuCheckItem[9].Enabled());

  const int style = platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2;
  // No: nothing is analysed, the model on screen stays.
  Hooks().ExpectMsgBox(app::ChangedOnDiskAnalysisQuestion(path), platform::vbNo, style);
  Run();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(ReadBytes(Data("cantilever.PLT")), plt);
  EXPECT_FALSE(analysis::ResultsCurrent());
  // Yes: the file as on disk is read again and analysed.
  Hooks().ExpectMsgBox(app::ChangedOnDiskAnalysisQuestion(path), platform::vbYes, style);
  Run();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(model::DataFilePath, path);
  EXPECT_TRUE(analysis::ResultsCurrent());
  EXPECT_NEAR(TipDisplacement(), -1.285714f, 1e-4);
  f.mnuDataConfirmItem[12].UserClick();
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  f.Command11.UserClick();
}

// A result file cut short (an interrupted copy), its head and its record of
// the data file whole: it cannot be read whole, so it shows no values, and
// the user is told at the open and at the switch to the results.
TEST_F(AnalysisMenuTest, AResultFileThatCannotBeReadWholeShowsNoValuesAndSaysSo) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = OpenCantilever();
  Run();
  const std::string plt = Data("cantilever.PLT");
  fs::resize_file(plt, fs::file_size(plt) - 40);
  const std::string told =
      "解析結果ファイル cantilever.PLT を最後まで読み込めませんでした（途中で切れているか、壊れています）。"
      "この結果は表示しません。解析を実行して下さい。";
  Hooks().ExpectMsgBox(told, platform::vbOK);
  Hooks().ExpectFileDialog(path);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  EXPECT_FALSE(analysis::CaseResultsShown());
  EXPECT_EQ(TipDisplacement(), 0.0f);
  Hooks().ExpectMsgBox(told, platform::vbOK, platform::vbOKOnly);
  f.mnuDataConfirmItem[12].UserClick();
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(view::ViewMode, view::ViewModeModel);
  EXPECT_FALSE(f.mnuCheckItem[9].Enabled());
}

// Every way the data file or its results can change, against every way
// results are shown: the switch to the results (and with it the diagrams,
// the result list and the pick-up of a member's forces, which show only a
// case read whole), and the design's listing and check-ratio plot.
TEST_F(AnalysisMenuTest, EveryChangeOfTheDataOrItsResultsDecidesWhatIsShown) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = Data("cantilever.dat");
  const auto option = [&](int item) { f.mnuOptionItem[item].UserClick(); };
  const auto edit = [] {
    model::ModelHeader.ModelTitle = "edited";
    model::ModelChanged();
  };
  // Saved a while after the run (its result file older than the data).
  const auto save = [&] {
    Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK, platform::vbOKCancel);
    FileItem(14);
    fs::last_write_time(path, fs::last_write_time(Data("cantilever.PLT")) + std::chrono::seconds(2));
  };
  const std::string unreadMessage =
      "解析結果ファイル cantilever.PLT を最後まで読み込めませんでした（途中で切れているか、壊れています）。"
      "この結果は表示しません。解析を実行して下さい。";
  const auto reopen = [&](bool unreadTold) {
    if (unreadTold) Hooks().ExpectMsgBox(unreadMessage, platform::vbOK);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
  };
  const auto outsideEdit = [&] { WriteBytes(path, ReadBytes(path) + "\r\n"); };
  const char* const none = "表示できる解析結果がありません";
  const char* const changed = "他のプログラムで変更されています";
  const char* const unread = "を最後まで読み込めませんでした";
  const struct Change {
    const char* name;
    std::function<void()> change;
    const char* told;  // a piece of what the switch says; nullptr: the results are shown
    bool designCurrent;
  } changes[] = {
      {"nothing", [] {}, nullptr, true},
      {"an edit in the program, not saved", edit, none, false},
      {"an edit saved", [&] { edit(); save(); }, none, false},
      {"saved under another name",
       [&] {
         Hooks().ExpectFileDialog(Data("other.dat"));
         FileItem(15);
       },
       none, false},
      {"the data file changed by another program", outsideEdit, changed, false},
      {"the data file changed and analysed by another program",
       [&] {
         outsideEdit();
         analysis::SolverProgram().Run(Prog(""));
       },
       changed, false},
      {"the result file cut, then the file opened again",
       [&] {
         fs::resize_file(Data("cantilever.PLT"), fs::file_size(Data("cantilever.PLT")) - 40);
         reopen(true);
       },
       unread, false},
      {"the result file removed", [&] { fs::remove(Data("cantilever.PLT")); }, none, false},
      {"a work file cut, then the file opened again",
       [&] {
         fs::resize_file(Data("DISP1.WOK"), fs::file_size(Data("DISP1.WOK")) / 2);
         reopen(false);
       },
       nullptr, true},
      {"the work files removed, then case 1 shown again",
       [&] {
         for (const char* name : {"DISP1.WOK", "STRS1.WOK", "STR21.WOK"}) fs::remove(Data(name));
         analysis::ResultFilesPickUp(false);
       },
       nullptr, true},
      {"analysed again", [&] { Run(); }, nullptr, true},
      {"the design data changed, not saved", [] { design::DesignControlStore(design::DesignControl); }, nullptr, false},
      {"the design data changed and saved",
       [&] {
         design::DesignMaterialRecord m = design::DesignMaterial;
         m.YoungRatioText = "16";
         design::DesignMaterialStore(m);
         save();
       },
       none, false},
      {"the design data changed and designed again",
       [&] {
         design::DesignControlStore(design::DesignControl);
         option(4);
         app::frmMAna().Command1.UserClick();
         option(0);
       },
       nullptr, true},
  };
  std::vector<std::string> told;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    model::ModelModified = analysis::OptionMModified = 0;
    fs::remove(Data("cantilever.PLT"));
    OpenCantilever();
    Run();
    option(4);
    app::frmMAna().Command1.UserClick();
    option(0);
    Hooks().VerifyAllConsumed();
    ASSERT_TRUE(analysis::CaseResultsShown());
    c.change();
    Hooks().VerifyAllConsumed();
    told.clear();
    const auto kept = platform::SetMsgBoxHook([&told](const std::string& prompt, int, const std::string&) {
      told.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    f.mnuDataConfirmItem[12].UserClick();
    const bool shown = view::ViewMode == view::ViewModeResults;
    EXPECT_EQ(shown, c.told == nullptr);
    EXPECT_EQ(f.mnuCheckItem[9].Enabled(), shown);
    if (shown) {
      EXPECT_TRUE(analysis::CaseResultsShown());
      EXPECT_NEAR(TipDisplacement(), -0.428571f, 1e-5);
      EXPECT_TRUE(told.empty()) << told.front();
      f.Command11.UserClick();
    } else {
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(told[0].find(c.told), std::string::npos) << told[0];
    }
    platform::SetMsgBoxHook(kept);
    EXPECT_EQ(model::DesignOutputCurrent(model::DataFilePath, model::DesignOutput::Listing, model::DataFilePath),
              c.designCurrent);
    EXPECT_EQ(model::DesignOutputCurrent(model::DataFilePath, model::DesignOutput::Ratios, model::DataFilePath),
              c.designCurrent);
    fs::remove(Data("other.dat"));
  }
  model::ModelModified = analysis::OptionMModified = 0;
}

// Every way the user stores a value of the design data (each button of the
// three design dialogs, a section chosen directly after an edit, the
// design-section table's OK after typing or pasting) marks the data changed:
// the design listing and check-ratio plot of the saved data are taken off
// and no longer count as current, and opening a file asks first. 新規断面作成,
// 断面削除 and ｸﾘｱ, followed by the close box, once left them current.
TEST_F(AnalysisMenuTest, EveryStoreOfTheDesignDataTakesItsOutputsOff) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = OpenCantilever();
  const auto section = [](const char* symbol) {
    design::DesignSectionRecord r;
    r.Symbol = symbol;
    r.MemberKind = design::KindRcColumn;
    r.RcWidth = r.RcDepth = "600";
    r.MainBarCount1 = r.MainBarCount2 = 4;
    return r;
  };
  design::DesignSectionsStore({section("C1"), section("C2")});
  Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK, platform::vbOKCancel);
  FileItem(14);
  Run();
  const auto option = [&](int item) { f.mnuOptionItem[item].UserClick(); };
  option(4);
  app::frmMAna().Command1.UserClick();
  option(0);
  Hooks().VerifyAllConsumed();

  // A design dialog opened from its menu, `user` played in it.
  const auto dialog = [&](int item, const char* form, const std::function<void(forms::Form&)>& user) {
    Hooks().ExpectModalShow(form, user);
    f.mnuDataTable_MItem[item].UserClick();
  };
  const auto sections = [&](const std::function<void(design::FrmSDSectionDataM&)>& user) {
    dialog(3, "frmSDSectionDataM", [user](forms::Form& form) { user(static_cast<design::FrmSDSectionDataM&>(form)); });
  };
  // The form's buttons as the user presses them, then the close box.
  const auto pressAndClose = [&](forms::CommandButton design::FrmSDSectionDataM::*button) {
    sections([button](design::FrmSDSectionDataM& d) {
      (d.*button).UserClick();
      if (d.IsLoaded()) d.UserClose();
    });
  };
  testing::ScriptedClipboard clipboard;
  const auto table = [&](const std::function<void(tables::FrmDataTable&)>& user) {
    Hooks().ExpectModalShow("frmDataTable", [user](forms::Form& form) {
      auto& d = static_cast<tables::FrmDataTable&>(form);
      user(d);
      d.cmdOK.UserClick();
    });
    f.mnuDataTable_MAItem[1].UserClick();
  };
  const struct Way {
    const char* name;
    std::function<void()> store;
  } ways[] = {
      {"算定条件 OK", [&] { dialog(1, "frmSDControlM", [](forms::Form& d) { static_cast<design::FrmSDControlM&>(d).cmdOK.UserClick(); }); }},
      {"材料定義 OK", [&] { dialog(2, "frmSDMaterialM", [](forms::Form& d) { static_cast<design::FrmSDMaterialM&>(d).Command1.UserClick(); }); }},
      {"前", [&] { pressAndClose(&design::FrmSDSectionDataM::Command1); }},
      {"次", [&] { pressAndClose(&design::FrmSDSectionDataM::Command2); }},
      {"新規断面作成", [&] { pressAndClose(&design::FrmSDSectionDataM::Command3); }},
      {"断面削除",
       [&] {
         Hooks().ExpectMsgBox("C1を削除します。", platform::vbYes, platform::vbYesNo);
         pressAndClose(&design::FrmSDSectionDataM::Command4);
       }},
      {"ｸﾘｱ", [&] { pressAndClose(&design::FrmSDSectionDataM::Command7); }},
      {"保存・終了", [&] { pressAndClose(&design::FrmSDSectionDataM::Command5); }},
      {"断面直接選択 after an edit",
       [&] {
         sections([](design::FrmSDSectionDataM& d) {
           d.txtrMBarN1.UserEdit("2");
           d.cmbChoisestrTY.SetListIndex(1);
           d.UserClose();
         });
       }},
      {"a grade chosen from its list, then 次",
       [&] {
         sections([](design::FrmSDSectionDataM& d) {
           d.cmbrMBarK.SetListIndex(5);
           d.Command2.UserClick();
           d.UserClose();
         });
       }},
      {"the table typed into, OK", [&] { table([](tables::FrmDataTable& d) { d.msgTable.SetTextMatrix(1, 10, "2"); }); }},
      {"the table pasted into, OK",
       [&] {
         clipboard.text = "2";
         table([](tables::FrmDataTable& d) {
           d.msgTable.UserMoveTo(1, 10);
           d.Editor.mnuEditItem_Click(forms::GridPaste);
         });
       }},
      {"the table OK without a change", [&] { table([](tables::FrmDataTable&) {}); }},
  };
  bool changed = false;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The saved data opened again (the last way's change dropped), its
    // design current.
    if (changed) Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbNo);
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    option(4);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(app::ProgramMode, app::ModeM);
    ASSERT_TRUE(model::DesignOutputCurrent(path, model::DesignOutput::Listing, path));
    ASSERT_TRUE(app::OptionMListMenuEnabled);
    view::DiagramFlags[10] = 1;  // the check-ratio plot on

    way.store();
    Hooks().VerifyAllConsumed();
    changed = true;
    EXPECT_EQ(analysis::OptionMModified, 1);
    EXPECT_FALSE(model::HeldDataSaved());
    EXPECT_FALSE(model::DesignOutputCurrent(path, model::DesignOutput::Listing, path));
    EXPECT_FALSE(model::DesignOutputCurrent(path, model::DesignOutput::Ratios, path));
    EXPECT_FALSE(app::OptionMListMenuEnabled);
    EXPECT_FALSE(f.mnuAna_MItem[2].Enabled());
    EXPECT_FALSE(f.mnuMDgm.Enabled());
    EXPECT_EQ(view::DiagramFlags[10], 0);
    option(0);
  }
  Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbNo);
  Hooks().ExpectFileDialog(path);
  FileItem(2);
  Hooks().VerifyAllConsumed();
}

// A diagram shown before the results were left for the model is not drawn
// again, with every box unticked, when they are shown once more (a deformed
// shape drawn so looks like a second copy of the frame).
TEST_F(AnalysisMenuTest, ResultsShownAgainDrawNoDiagramWhoseBoxIsUnticked) {
  app::Form1Window& f = Start();
  SolverInstall();
  OpenCantilever();
  Run();
  f.Command11.UserClick();
  ASSERT_EQ(view::ViewMode, view::ViewModeResults);
  f.chkD.UserClick();
  ASSERT_EQ(view::DiagramFlags[5], 1);
  f.Command11.UserClick();
  ASSERT_EQ(view::ViewMode, view::ViewModeModel);
  f.Command11.UserClick();
  ASSERT_EQ(view::ViewMode, view::ViewModeResults);
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_EQ(view::DiagramFlags[k], 0) << "diagram " << k;
  EXPECT_EQ(f.chkD.Value(), 0);
  // Ticking the box draws the diagram again.
  f.chkD.UserClick();
  EXPECT_EQ(view::DiagramFlags[5], 1);
  view::DiagramFlags.fill(0);
}

// The result lists of a real run: its print file keeps the conventions the
// lists rely on, every section in it is offered, and case 1's displacements
// of nodes 1 and 2 list exactly the print file's lines.
TEST_F(AnalysisMenuTest, TheResultListsOfARunOfferItsSectionsAndListTheChosenNodes) {
  Start();
  SolverInstall();
  OpenCantilever();
  Run();
  const std::string prn = Data("cantilever.PRN");
  ASSERT_EQ(testsupport::PrintFileConventionsCheck(prn), "");
  long lineCount = 0;
  output::ListSectionFlags found{};
  ASSERT_TRUE(output::ListItemScan(prn, lineCount, found));
  ASSERT_TRUE(output::SelectionFileWrite(output::SelectionFilePath(output::SelectionNodes), {1, 2}));
  std::string shown;
  Hooks().ExpectModalShow("frm3DOutMain", [&](forms::Form& f) {
    auto& d = static_cast<output::Frm3DOutMain&>(f);
    EXPECT_EQ(output::PrintFilePath, prn);
    d.optListOut[1].UserClick();
    for (int s = 0; s < output::ListSectionCount; ++s) {
      SCOPED_TRACE(output::ListSectionBoxNames[static_cast<std::size_t>(s)]);
      EXPECT_EQ(d.Box(static_cast<output::ListSection>(s)).Enabled(), found[static_cast<std::size_t>(s)]);
    }
    EXPECT_TRUE(found[output::ListDISPLACEMENT]);
    d.cmdClear[0].UserClick();
    d.cmdClear[1].UserClick();
    d.Box(output::ListDISPLACEMENT).UserClick();
    d.lstLoadCase.SetSelected(1, false);
    d.chkOutMem.UserClick();
    Hooks().ExpectModalShow("frm3DOutCRT", [&](forms::Form& v) {
      auto& viewer = static_cast<output::Frm3DOutCRT&>(v);
      shown = viewer.rtb1.Text();
      viewer.cmdEnd.UserClick();
    });
    d.cmdOK.UserClick();
    d.cmdEnd.UserClick();
  });
  // The lists are offered while the results are on view.
  Form1().mnuDataConfirmItem[12].UserClick();
  ASSERT_TRUE(Form1().mnuCheckItem[9].Enabled());
  Form1().mnuCheckItem[9].UserClick();

  // The print file's lines: the heading, the case line and the column
  // headings, nodes 1 and 2 (not 4 and 5), then the maximum part.
  std::vector<std::string> lines;
  {
    const auto bytes = text::ReadFileBytes(prn);
    ASSERT_TRUE(bytes);
    std::string text = text::Cp932ToUtf8(std::string_view(bytes->data(), bytes->size()));
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
  }
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "*** 節点変位") ++at;
  ASSERT_LT(at + 11, lines.size());
  std::string expected;
  for (std::size_t i = at; i < at + 9; ++i) expected += lines[i] + "\r\n";
  for (std::size_t i = at + 11; i < lines.size() && lines[i] != std::string(72, '*'); ++i) expected += lines[i] + "\r\n";
  EXPECT_EQ(shown, expected);
  EXPECT_NE(shown.find("     1"), std::string::npos);
}

// The reasons of a print file's error section, one a line.
std::vector<std::string> ErrorSection(const std::string& prn) {
  std::vector<std::string> reasons;
  const auto bytes = text::ReadFileBytes(prn);
  if (!bytes) return reasons;
  const std::string text = text::Cp932ToUtf8(std::string_view(bytes->data(), bytes->size()));
  std::size_t at = text.find("*** 解析エラー\r\n");
  if (at == std::string::npos) return reasons;
  at = text.find("\r\n", at) + 2;
  while (at < text.size() && text.compare(at, 4, "****") != 0) {
    const std::size_t end = text.find("\r\n", at);
    reasons.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return reasons;
}

// Every kind of model the engine refuses, analysed from the menu: its reason
// stands in the print file's error section, and the box tells how many
// reasons that section holds, names them (the first five) and offers them
// in the list viewer. A member left without a section is said to have none.
TEST_F(AnalysisMenuTest, EveryRefusalIsCountedInTheBoxAndItsReasonsCanBeListed) {
  Start();
  SolverInstall();
  const std::string cantilever = text::Cp932ToUtf8(ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat"));
  const std::string member = "   12,    1,    2,0,0,0,0,0,0,S1,    0";
  const std::string section = "S1, 1,1,0,100,20000,10000,10000";
  // Two nodes above the first two, for a wall standing on them.
  const std::string wallNodes = "    6,0,0,3,,    0,0,0,,0,\r\n    7,3,0,3,,    0,0,0,,0,\r\nBOUNDARY\r\n";
  struct Refusal {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    std::vector<std::string> reasons;
    bool board = false;  // the reader lists the undefined number on its board first
  };
  const std::vector<Refusal> cases = {
      {"member without a section", {{member, "   12,    1,    2,0,0,0,0,0,0,  ,    0"}}, {"部材 12 に断面が設定されていません。"}},
      {"missing section", {{member, "   12,    1,    2,0,0,0,0,0,0,S9,    0"}}, {"断面 S9 が見つかりません（部材 12）。"}},
      {"missing node", {{member, "   12,    1,   99,0,0,0,0,0,0,S1,    0"}}, {"節点 99 が存在しません（部材 12）。"}, true},
      {"missing material", {{section, "S1, 7,1,0,100,20000,10000,10000"}}, {"材料 7 が見つかりません（断面 S1）。"}},
      {"section without stiffness", {{section, "S1, 1,1,0,0,0,0,0"}}, {"断面 S1 に剛性がありません（部材 12）。"}},
      {"missing end spring", {{member, "   12,    1,    2,0,0,0,0,5,0,S1,    0"}}, {"端部バネ 5 が見つかりません（部材 12）。"}},
      {"end-spring method", {{member, "   12,    1,    2,0,0,0,0,2,0,S1,    0"}, {"MEMBER\r\n", "MEM1-SPRING\r\n2,7,1500\r\nMEMBER\r\n"}},
       {"端部バネ 2 の指定方法 7 は解析できません（部材 12）。"}},
      {"missing rigid zone", {{member, "   12,    1,    2,0,0,0,0,0,0,S1,    7"}}, {"剛域タイプ 7 が見つかりません（部材 12）。"}},
      {"wall of zero thickness", {{"BOUNDARY\r\n", wallNodes}, {"STRESS-POINT\r\n", "WALL\r\n    1,    1,    2,    6,    7, 1,0,0,,,\r\nSTRESS-POINT\r\n"}},
       {"壁 1 の厚さが 0 です。"}},
      {"member-load direction", {{"F-NODE\r\n", "F-MEMBER\r\n   12,0,0,10,1.0,,1.5,1,,,,,,,\r\nF-NODE\r\n"}},
       {"部材荷重の方向 10 は解析できません（荷重定義 1 の部材荷重 1 行目、部材 12）。"}},
      {"missing load definition", {{" 2,\"2P\",0, 1,2.0", " 2,\"2P\",0, 7,2.0"}}, {"解析ケース 2 の荷重定義 7 が存在しません。"}},
      {"two masters", {{"MATERIAL\r\n", "SAME-MOVE\r\n    1,1,0,0,0,0,0,2,,,,,,,,,,,\r\n    4,1,0,0,0,0,0,2,,,,,,,,,,,\r\nMATERIAL\r\n"}},
       {"節点 2 の X が二つの代表節点に従属しています。"}},
      {"supported dependent", {{"MATERIAL\r\n", "SAME-MOVE\r\n    2,1,0,0,0,0,0,1,,,,,,,,,,,\r\nMATERIAL\r\n"}},
       {"節点 1 の X は従属しており支持できません。"}},
      {"unstable", {{"    1,1,1,1,1,1,1,,,,,,", "    1,1,1,1,0,0,0,,,,,,"}}, {"不安定構造です（節点 "}},
      {"wall naming no section beside a section whose symbol is blank",
       {{"BOUNDARY\r\n", wallNodes},
        {"STRESS-POINT\r\n", "WALL\r\n    1,    1,    2,    6,    7, 1,1,,,,\r\nSTRESS-POINT\r\n"},
        {"T1, 1,5,", "  , 1,1,0,100,20000,10000,10000,,,,,,,,,0,1,0.2,0.2,,,\"b\"\r\nT1, 1,5,"}},
       {"壁 1 に断面が設定されていません。"}},
      // A section made for frame members has no drawn thickness for a wall.
      {"wall naming a section without drawing dimensions",
       {{"BOUNDARY\r\n", wallNodes},
        {"STRESS-POINT\r\n", "WALL\r\n    1,    1,    2,    6,    7, 1,1,S1,,,\r\nSTRESS-POINT\r\n"}},
       {"断面 S1 の作画用Ｐ１（壁の厚さ）が 0 です（壁 1）。"}},
      {"several at once",
       {{member, "   12,    1,    2,0,0,0,0,0,0,  ,    0"},
        {"BOUNDARY\r\n", wallNodes},
        {"STRESS-POINT\r\n", "WALL\r\n    1,    1,    2,    6,    7, 1,0,0,,,\r\nSTRESS-POINT\r\n"},
        {"    3,    4,    5,T1", "    3,    4,    5,T9"}},
       {"部材 12 に断面が設定されていません。", "断面 T9 が見つかりません（トラス 3）。", "壁 1 の厚さが 0 です。"}},
  };
  std::vector<std::string> boxes;
  const platform::MsgBoxHook scripted = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
    boxes.push_back(prompt);
    return platform::vbNo;
  });
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    std::string deck = cantilever;
    for (const auto& [from, to] : c.edits) {
      const auto at = deck.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      deck.replace(at, from.size(), to);
    }
    const std::string path = Data("refused.dat");
    WriteBytes(path, text::Utf8ToCp932(deck));
    Hooks().ExpectFileDialog(path);
    if (c.board)
      Hooks().ExpectModalShow("frmBoard", [](forms::Form& f) { static_cast<app::FrmBoard&>(f).cmdOK.UserClick(); });
    FileItem(2);
    Hooks().VerifyAllConsumed();
    boxes.clear();
    Run();
    const std::vector<std::string> reasons = ErrorSection(Data("refused.PRN"));
    for (const std::string& reason : c.reasons) {
      bool found = false;
      for (const std::string& line : reasons) found = found || line.find(reason) != std::string::npos;
      EXPECT_TRUE(found) << reason;
    }
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? "" : boxes[0]);
    const std::string& box = boxes[0];
    EXPECT_EQ(box.rfind("解析を中止しました。\r解析できない理由が " + std::to_string(reasons.size()) + " 件あります", 0), 0u) << box;
    for (std::size_t k = 0; k < reasons.size() && k < 5; ++k) EXPECT_NE(box.find("\r" + reasons[k] + "\r"), std::string::npos) << box;
    EXPECT_EQ(box.substr(box.rfind('\r') + 1), "理由をリストで表示しますか？");
    EXPECT_FALSE(app::ResultMenuEnabled);
  }
  // Yes: the error section in the list viewer.
  platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
    boxes.push_back(prompt);
    EXPECT_EQ(style, platform::vbYesNo + platform::vbExclamation);
    return platform::vbYes;
  });
  std::string shown;
  Hooks().ExpectModalShow("frm3DOutCRT", [&](forms::Form& v) {
    auto& viewer = static_cast<output::Frm3DOutCRT&>(v);
    shown = viewer.rtb1.Text();
    viewer.cmdEnd.UserClick();
  });
  boxes.clear();
  Run();
  Hooks().VerifyAllConsumed();
  platform::SetMsgBoxHook(scripted);
  std::string expected = "*** 解析エラー\r\n";
  for (const std::string& line : ErrorSection(Data("refused.PRN"))) expected += line + "\r\n";
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(boxes.size(), 1u);
}

// The design run's window shows its summary whole: each kind's line with its
// counts of members over 1 at the end, and a line for each section checked
// with values left blank, none past the box's edges.
TEST_F(AnalysisMenuTest, TheDesignRunWindowShowsItsSummaryWhole) {
  app::Form1Window& f = Start();
  SolverInstall();
  const std::string path = Data("members.dat");
  fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/design/rc_members.dat", path);
  Hooks().ExpectFileDialog(path);
  FileItem(2);
  Hooks().VerifyAllConsumed();
  Run();
  ASSERT_TRUE(analysis::ResultsCurrent());
  f.mnuOptionItem[4].UserClick();
  app::FrmMAna& run = app::frmMAna();
  run.Command1.UserClick();
  Hooks().VerifyAllConsumed();
  std::vector<std::string> shown;
  for (const forms::PrintedText& item : run.pct1.Surface().Items()) {
    shown.push_back(item.text);
    EXPECT_LE(item.x + run.pct1.TextWidth(item.text), run.pct1.Width()) << item.text;
    EXPECT_LE(item.y + run.pct1.TextHeight(item.text), run.pct1.Height()) << item.text;
  }
  // G1 to G3 are over 1 in bending and shear; C2, its ring of bars left blank
  // and so 8, in bending only.
  const std::vector<std::string> summary = {"  断面算定の結果",
                                            "  ＲＣ梁  算定できなかった位置の数 = 0" + design::KindNgCountsText(3, 3),
                                            "  ＲＣ柱  算定できなかった位置の数 = 0" + design::KindNgCountsText(1, 0),
                                            design::MembersWithoutSectionLine(0),
                                            "  断面 C1 は未入力の値で検定: 剪断 ﾋﾟｯﾁ=100",
                                            "  断面 C2 は未入力の値で検定: 主筋 上/X軸=8"};
  ASSERT_GE(shown.size(), summary.size());
  EXPECT_EQ(std::vector<std::string>(shown.end() - static_cast<std::ptrdiff_t>(summary.size()), shown.end()),
            summary);
}

}  // namespace
}  // namespace zelk::testing
