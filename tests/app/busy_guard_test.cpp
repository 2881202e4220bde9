// While the program opens, saves, writes its backup, analyses, expands loads
// or designs, no command of the main window runs: a menu item, a key, the
// mouse on the canvas, the close box and the timers all reach nothing, at
// every point inside the operation where the user's input could come in (a
// pump of events, a file being written, the analysis program's run, the
// model's change step, the design run's progress picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "app/AnalysisMenu.h"
#include "app/FileMenu.h"
#include "app/Shutdown.h"
#include "analysis/EngineComponents.h"
#include "design/CheckRatios.h"
#include "design/SectionDesignRun.h"
#include "filemenu_session.h"
#include "loads/floor/PlaneLoadExpand.h"
#include "model/InputFileRead.h"
#include "model/ModelChanged.h"
#include "model/ModelHooks.h"
#include "platform/Busy.h"
#include "platform/EndAsk.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/forms/FormHelp.h"
#include "platform/forms/UserInput.h"
#include "platform/vb/Vb.h"
#include "model/ModelHeader.h"
#include "support/ScriptedProgramRuns.h"

namespace zelk::testing {
namespace {

using app::Form1;

struct Reached {
  int menu = 0, key = 0, mouse = 0, timer = 0, close = 0;
};

class BusyGuardTest : public ShellSession {
 protected:
  ~BusyGuardTest() override {
    platform::SetDoEventsHook(std::move(oldDoEvents_));
    platform::AtomicFileWriter::FailureHook = nullptr;
    model::ModelHooks.BackupTimerStart = std::move(oldTimerStart_);
    design::DesignProgressPicture = nullptr;
  }

  // Every kind of the user's input to the main window lands on a probe that
  // counts it, instead of on the command it would start.
  void ProbesInstall() {
    app::Form1Window& f = Form1();
    for (forms::Menu* m : {&f.mnuFileItem[2], &f.mnuFileItem[14], &f.mnuCheckItem[7]}) {
      m->SetEnabled(true);
      m->Click = [this] { ++reached_.menu; };
    }
    f.KeyDown = [this](int&, int) { ++reached_.key; };
    f.pct1.MouseDown = [this](int, int, float, float) { ++reached_.mouse; };
    f.Timer1.SetInterval(60000);
    f.Timer1.SetEnabled(true);
    f.Timer1.OnTimer = [this] { ++reached_.timer; };
    f.QueryUnload = [this](int& cancel, int) {
      ++reached_.close;
      cancel = 1;
    };
  }
  // What a user does meanwhile: 開く, 上書き保存 and 解析実行 chosen, a key,
  // a click on the canvas, the close box; and the backup timer's tick.
  void Pester() {
    ++pestered_;
    app::Form1Window& f = Form1();
    for (forms::Menu* m : {&f.mnuFileItem[2], &f.mnuFileItem[14], &f.mnuCheckItem[7]}) m->UserClick();
    int key = 116;
    forms::FormKeyDown(f, key, 0);
    forms::UserMouseDown(f.pct1, forms::vbLeftButton, 0, 100, 100);
    f.Timer1.Tick();
    f.UserClose();
  }
  // Pester at every point an operation may let input in.
  void PesterInside() {
    oldDoEvents_ = platform::SetDoEventsHook([this] { Pester(); });
    platform::AtomicFileWriter::FailureHook = [this](platform::AtomicFileWriter::Stage) {
      Pester();
      return false;
    };
    oldTimerStart_ = model::ModelHooks.BackupTimerStart;
    model::ModelHooks.BackupTimerStart = [this] {
      Pester();
      if (oldTimerStart_) oldTimerStart_();
    };
    design::DesignProgressPicture = [this]() -> forms::PictureBox* {
      Pester();
      return nullptr;
    };
  }
  std::string Frame(const std::string& name) {
    const std::string path = Data(name);
    // A small frame with an analysis case, so that 解析実行 goes as far as the run.
    std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/engine/small_frame.dat", path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
  }
  // The analysis program in the program folder (the scripted runner plays it).
  void SolverPlace() { WriteBytes(Prog(analysis::SolverProgramName), ""); }
  void OpenQuietly(const std::string& path) {
    Hooks().ExpectFileDialog(path);
    app::mnuFileItem_Click(2);
    Hooks().VerifyAllConsumed();
  }

  Reached reached_;
  int pestered_ = 0;

 private:
  platform::DoEventsHook oldDoEvents_;
  std::function<void()> oldTimerStart_;
};

TEST_F(BusyGuardTest, NoInputOrTimerReachesTheMainWindowInsideAnyLongOperation) {
  struct Operation {
    const char* name;
    std::function<void()> run;
  };
  const Operation operations[] = {
      {"File→Open", [this] { OpenQuietly(Frame("b.dat")); }},
      {"a recent entry opened",
       [] { app::mnuRecentFile_Click(1); }},
      {"File→Open of a 7.00 file, converted",
       [this] {
         const std::string path = Data("old.dat");
         std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/oldformat/v70_model.dat", path);
         Hooks().ExpectMsgBox(std::string(model::OldFormatDt7Message), platform::vbOK);
         OpenQuietly(path);
       }},
      {"上書き保存",
       [this] {
         model::ModelModified = 1;
         Hooks().ExpectMsgBox(std::string(app::OverwriteQuestion), platform::vbOK);
         app::mnuFileItem_Click(14);
       }},
      {"the timed backup",
       [] {
         model::ModelModified = 1;
         EXPECT_EQ(app::BackupWrite(), 0);
       }},
      {"解析実行",
       [this] {
         model::ModelModified = 1;
         Hooks().ExpectMsgBox(std::string(app::ModifiedModelQuestion), platform::vbYes);
         ScriptedProgramRuns runs;
         platform::ProgramRunResult stopped{true, 128 + 9, ""};
         stopped.stopped = true;
         runs.Expect(stopped, [this](const platform::ProgramRunRequest&) { Pester(); });
         app::mnuCheckItem_Click(7);
       }},
      {"the load expansion", [] { loads::PlaneLoadsExpand(); }},
      {"the design run",
       [] {
         // Its refusals of this model are its own business here.
         auto kept = platform::SetMsgBoxHook([](const std::string&, int, const std::string&) { return platform::vbOK; });
         design::SectionDesignRun();
         platform::SetMsgBoxHook(std::move(kept));
       }},
  };
  Start();
  SolverPlace();
  OpenQuietly(Frame("a.dat"));
  ProbesInstall();
  // Idle, every input reaches its probe.
  Pester();
  EXPECT_EQ(reached_.menu, 3);
  EXPECT_EQ(reached_.key, 1);
  EXPECT_EQ(reached_.mouse, 1);
  EXPECT_EQ(reached_.timer, 1);
  EXPECT_EQ(reached_.close, 1);
  PesterInside();
  for (const Operation& op : operations) {
    SCOPED_TRACE(op.name);
    reached_ = {};
    pestered_ = 0;
    op.run();
    Hooks().VerifyAllConsumed();
    EXPECT_GT(pestered_, 0) << "no point inside the operation was reached";
    EXPECT_EQ(reached_.menu, 0);
    EXPECT_EQ(reached_.key, 0);
    EXPECT_EQ(reached_.mouse, 0);
    EXPECT_EQ(reached_.timer, 0);
    EXPECT_EQ(reached_.close, 0);
    EXPECT_FALSE(platform::Busy());
  }
}

// A form an operation shows modally is part of it and takes input; the main
// window under it does not, until the operation ends.
TEST_F(BusyGuardTest, AFormShownInsideAnOperationTakesInputAndTheWindowUnderItDoesNot) {
  Start();
  ProbesInstall();
  forms::Form dialog("dialog");
  forms::CommandButton ok(dialog, "ok");
  int pressed = 0;
  ok.Click = [&] {
    ++pressed;
    dialog.Hide();
  };
  Hooks().ExpectModalShow("dialog", [&](forms::Form&) {
    ok.UserClick();
    Form1().mnuFileItem[14].UserClick();
  });
  {
    const platform::BusyScope busy;
    dialog.Show(forms::vbModal);
    // Back in the operation, its show over, the dialog takes nothing either.
    ok.UserClick();
  }
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(reached_.menu, 0);
  Form1().mnuFileItem[14].UserClick();
  EXPECT_EQ(reached_.menu, 1);
}

// A termination signal during 解析実行 ends the analysis program there and
// then; the run then says nothing (nobody is left to answer), and the
// program ends as soon as the run has returned. During a load expansion the
// end waits until the loads are all in, and the changed model is then written
// to the backup whole.
TEST_F(BusyGuardTest, AnEndFromOutsideStopsTheRunAtOnceAndWaitsForAnyOtherOperation) {
  Start();
  SolverPlace();
  OpenQuietly(Frame("a.dat"));
  const int endsBefore = platform::EndRequests();
  {
    ScriptedProgramRuns runs;
    platform::ProgramRunResult stopped{true, 128 + 9, ""};
    stopped.stopped = true;
    runs.Expect(stopped, [&](const platform::ProgramRunRequest&) {
      app::EndAskedFromOutside();
      EXPECT_EQ(platform::EndRequests(), endsBefore) << "ended inside the run";
    });
    app::mnuCheckItem_Click(7);
  }
  Hooks().VerifyAllConsumed();
  EXPECT_EQ(platform::EndRequests(), endsBefore + 1);

  std::filesystem::remove(app::BackupDataFile());
  model::ModelModified = 1;
  bool askedInside = false;
  // The signal comes in the expansion's first step, the model's change step.
  const std::function<void()> kept = model::ModelHooks.BackupTimerStart;
  model::ModelHooks.BackupTimerStart = [&] {
    if (kept) kept();
    if (askedInside) return;
    askedInside = true;
    app::EndAskedFromOutside();
    EXPECT_EQ(platform::EndRequests(), endsBefore + 1) << "ended inside the expansion";
    EXPECT_FALSE(platform::FileExists(app::BackupDataFile()));
  };
  loads::PlaneLoadsExpand();
  model::ModelHooks.BackupTimerStart = kept;
  EXPECT_TRUE(askedInside);
  EXPECT_EQ(platform::EndRequests(), endsBefore + 2);
  EXPECT_TRUE(platform::FileExists(app::BackupDataFile()));
}

// A question or a message shown inside a command waits for nobody once the
// end is asked from outside, and the display's loss finds the model whole
// there: nothing has changed yet at 解析実行's save question, and the design
// run changes nothing a data file holds. A termination signal lets the box go
// with the answer that stops (as the host gives it), the command ends its own
// way, and the changed model is then written to the backup before the end; the
// display's loss writes it there and then.
TEST_F(BusyGuardTest, AQuestionInsideACommandLeavesTheModelWholeForTheBackupOfAnEndFromOutside) {
  Start();
  SolverPlace();
  OpenQuietly(Frame("a.dat"));
  struct Case {
    const char* what;
    bool display;  // the display's loss, else a termination signal
    std::function<void()> command;
  };
  const auto analysis = [] { app::mnuCheckItem_Click(7); };
  const auto design = [] {
    auto kept = std::exchange(design::AnalysisResultsCurrentHook, [] { return false; });
    design::SectionDesignRun();
    design::AnalysisResultsCurrentHook = std::move(kept);
  };
  const Case cases[] = {{"解析実行's save question, a termination signal", false, analysis},
                        {"解析実行's save question, the display's loss", true, analysis},
                        {"the design run's message, a termination signal", false, design},
                        {"the design run's message, the display's loss", true, design}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(app::BackupDataFile());
    model::ModelChanged();
    model::ModelHeader.ModelTitle = vb::FixedWidth("changed, not saved", 40);
    const int ends = platform::EndRequests();
    const int asks = platform::EndAsks();
    int boxes = 0;
    bool backupAtTheBox = false;
    int displayStatus = -1;
    platform::MsgBoxHook kept =
        platform::SetMsgBoxHook([&](const std::string&, int style, const std::string&) {
          if (++boxes > 1) return platform::vbOK;
          EXPECT_TRUE(platform::Busy());
          if (c.display) {
            displayStatus = app::DisplayLost();
            backupAtTheBox = platform::FileExists(app::BackupDataFile());
          } else {
            app::EndAskedFromOutside();
            EXPECT_EQ(platform::EndAsks(), asks + 1);
            EXPECT_EQ(platform::EndRequests(), ends) << "ended inside the command";
          }
          return (style & 7) == platform::vbYesNoCancel ? platform::vbCancel : platform::vbOK;
        });
    c.command();
    platform::SetMsgBoxHook(std::move(kept));
    EXPECT_EQ(boxes, 1);
    if (c.display) {
      EXPECT_EQ(displayStatus, app::DisplayLostStatus);
      EXPECT_TRUE(backupAtTheBox);
    } else {
      EXPECT_EQ(platform::EndRequests(), ends + 1);
      EXPECT_EQ(app::ProgramExitStatus, app::EndedStatus);
    }
    const std::string backup = ReadBytes(app::BackupDataFile());
    EXPECT_EQ(backup.substr(0, 5), "START");
    EXPECT_EQ(model::ModelModified, 1) << "the command saved the model";
  }
}

// An end asked from outside during an operation waits for it; steps asked
// while idle run at once.
TEST(BusyScope, WhatWaitsForIdleRunsWhenTheLastScopeEnds) {
  std::string order;
  platform::WhenIdle([&] { order += "a"; });
  {
    const platform::BusyScope outer;
    {
      const platform::BusyScope inner;
      platform::WhenIdle([&] { order += "b"; });
    }
    platform::WhenIdle([&] { order += "c"; });
    order += "-";
  }
  EXPECT_EQ(order, "a-bc");
}

}  // namespace
}  // namespace zelk::testing
