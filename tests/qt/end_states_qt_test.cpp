// The program's end, from each state a user may leave it in, by each way an
// end comes, and the start after it.
//
// The ways: the menu, the close box, a termination signal (SIGTERM, SIGHUP),
// the display's loss, a fatal error, and a kill (SIGKILL) after a timed
// backup. The states: the model changed in a table, in a dialog with a
// window left open, at the analysis's save question, during the analysis;
// the start's notice of a settings file made; a -E condition edit taken with
// ＯＫ and not saved; the start's offer of the backup an earlier run left,
// still open; and that backup's model brought back and not saved. Between
// the end and the next start the data file is changed by another program,
// touched (its time made newer, its bytes the same) or left alone; for the
// model brought back, that happens before it is brought back.
//
// Each case runs the program as the executable runs it, on an X server of
// the test's own, as a user who cannot write the program folder (an
// installed program: the user nobody where the tests run as root), changes
// the model through its windows as a user does, and ends it: it must not die
// by a signal, must leave with the status the way asks for, and must leave
// every unsaved edit in a backup (or in its file, where the user or the run
// saved it). The next start, run the same way, must name and offer each
// backup that holds unsaved work before anything can write over it, bring
// the work back, and ask before a save replaces what another program wrote.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/EngineComponents.h"
#include "analysis/OptionConditions.h"
#include "analysis/forms/FrmEjouken.h"
#include "app/Backup.h"
#include "app/CompositionRoot.h"
#include "app/FileMenu.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/FrmStart.h"
#include "app/ProgramModes.h"
#include "app/ShellState.h"
#include "app/Shutdown.h"
#include "mainwindow_qt_support.h"
#include "model/DataFileWriter.h"
#include "platform/Busy.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "qt/FormWindow.h"
#include "qt/Program.h"
#include "qt/QtHost.h"
#include "support/HangGuard.h"
#include "support/ResultFileStubs.h"
#include "support/TestFolder.h"
#include "tables/FrmDataTable.h"

namespace zelk::qt {
namespace {

constexpr const char* kFolderVariable = "ZELK_END_STATE_FOLDER";
constexpr const char* kStateVariable = "ZELK_END_STATE";
constexpr const char* kRoleVariable = "ZELK_END_STATE_ROLE";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
void Append(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// The program found on the search path, or "".
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

// The user the program runs as where the tests run as the superuser, whom
// no permission stops: nobody.
constexpr uid_t kNobody = 65534;
bool AsRoot() { return ::geteuid() == 0; }

// Runs `program` with `args` and `environment`, its output into `output`
// (when not -1), as the unprivileged user when `unprivileged`: what a child
// of a process with threads may do before its exec is prepared here,
// beforehand.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, int output, bool unprivileged = false) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const bool drop = unprivileged && AsRoot();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (output >= 0) {
      ::dup2(output, 1);
      ::dup2(output, 2);
    }
    if (drop && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(120);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// This process's environment, with the variables of `set` ("NAME=value")
// in place of its own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set) {
  std::vector<std::string> all(set);
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool replaced = false;
    for (const std::string& s : set) replaced = replaced || s.starts_with(name);
    if (!replaced) all.push_back(entry);
  }
  return all;
}

// An X server of the test's own on a free display: its process, and the
// display's number (empty when it did not start).
struct OwnServer {
  pid_t pid = -1;
  std::string display;
};

OwnServer ServerStart(const std::string& program) {
  OwnServer s;
  // The server writes the number of the display it took to this pipe.
  int fds[2];
  if (::pipe(fds) != 0) return s;
  ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  s.pid = Spawn(program,
                {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x900x24", "-nolisten", "tcp"},
                EnvironmentWith({}), -1);
  ::close(fds[1]);
  char c = 0;
  while (::read(fds[0], &c, 1) == 1 && c != '\n') s.display += c;
  ::close(fds[0]);
  return s;
}

void ServerEnd(OwnServer& server) {
  if (server.pid <= 0) return;
  ::kill(server.pid, SIGTERM);
  ::waitpid(server.pid, nullptr, 0);
  server.pid = -1;
}

// The states the program is brought to.
enum class State {
  // Node 2's X changed in the node table window (shown, stored, closed);
  // nothing open.
  TableEdited,
  // The tension iteration count changed in the initial-settings dialog, then
  // the node table window opened and left open.
  WindowOpen,
  // As TableEdited, then 解析実行: its save question open.
  AnalysisQuestion,
  // As TableEdited, then 解析実行 answered to save: the analysis program runs.
  AnalysisRunning,
  // At start, the notice that the solver settings file was made is open
  // (nothing changed yet).
  StartNotice,
  // In -E, its 計算条件 dialog: 計算次数 7 made 5, ＯＫ (the condition file
  // not saved).
  ConditionsEdited,
  // At start, the offer of the backup a run ended by SIGTERM in TableEdited
  // left: the question open.
  Offer,
  // That offer answered はい: the model brought back, not saved.
  Restored,
};

const char* StateName(State s) {
  switch (s) {
    case State::TableEdited: return "table-edited";
    case State::WindowOpen: return "window-open";
    case State::AnalysisQuestion: return "analysis-question";
    case State::AnalysisRunning: return "analysis-running";
    case State::StartNotice: return "start-notice";
    case State::ConditionsEdited: return "conditions-edited";
    case State::Offer: return "offer";
    case State::Restored: return "restored";
  }
  return "";
}

constexpr State kStates[] = {State::TableEdited,  State::WindowOpen,       State::AnalysisQuestion,
                             State::AnalysisRunning, State::StartNotice, State::ConditionsEdited,
                             State::Offer,        State::Restored};

enum class Way { Menu, CloseBox, Term, Hangup, DisplayLoss, Fatal, Kill };

const char* WayName(Way w) {
  switch (w) {
    case Way::Menu: return "menu";
    case Way::CloseBox: return "close-box";
    case Way::Term: return "SIGTERM";
    case Way::Hangup: return "SIGHUP";
    case Way::DisplayLoss: return "display-loss";
    case Way::Fatal: return "fatal";
    case Way::Kill: return "SIGKILL-after-timed-backup";
  }
  return "";
}

// What happens to the data file between the end and the next start (for the
// model brought back: before it is brought back).
enum class Meanwhile { Untouched, Touched, Changed };

const char* MeanwhileName(Meanwhile m) {
  switch (m) {
    case Meanwhile::Untouched: return "untouched";
    case Meanwhile::Touched: return "touched";
    case Meanwhile::Changed: return "changed";
  }
  return "";
}

// Where the change is found after the end.
enum class Change { InBackup, InFile, Nowhere };

// The files of one case: the program folder (read-only to the user), the
// user's data, the user's home (settings and state folders below it), and
// the folder the test and the program talk through.
struct Folders {
  std::string root;
  std::string Prog() const { return root + "/prog"; }
  std::string Data() const { return root + "/data"; }
  std::string Home() const { return root + "/user"; }
  std::string Control() const { return root + "/ctl"; }
  std::string Model() const { return Data() + "/model.dat"; }
  std::string Conditions() const { return Data() + "/model.dae"; }
  std::string Config() const { return Home() + "/config"; }
  std::string State() const { return Home() + "/state"; }
  // Where the program keeps its work files and its backups, as the user.
  std::string WorkFile(const std::string& name) const { return Config() + "/zelk3d/" + name; }
  std::string BackupFile(const std::string& name) const { return State() + "/zelk3d/" + name; }
};

constexpr const char* kConditions = "    1    0    0    7\r\n    2110000      10.0         1.0\r\n";

// The change each state makes, as the written data file (or condition file)
// shows it.
bool HoldsChange(const std::string& file, State state) {
  if (state == State::WindowOpen) {
    const auto at = file.find("CONTROL\r\n");
    if (at == std::string::npos) return false;
    const std::string line = file.substr(at + 9, file.find("\r\n", at + 9) - at - 9);
    // Its last field, the tension iteration count (written right-aligned).
    std::string last = line.substr(line.rfind(',') + 1);
    last.erase(0, last.find_first_not_of(' '));
    return last == "7";
  }
  if (state == State::ConditionsEdited) {
    // 計算次数, the header line's fourth field.
    const std::string header = file.substr(0, file.find("\r\n"));
    return file.find("\r\n") != std::string::npos && analysis::FixedColumnsCut(header, analysis::EHeaderWidths)[3] == "5";
  }
  return file.find("    2,7.25,") != std::string::npos;
}

// The file the change of a state is kept in, and its backup.
bool ConditionsState(State s) { return s == State::ConditionsEdited; }

// ---------------------------------------------------------------- the program

QAction* MenuItem(QtHost& host, const forms::Menu& menu, const char* caption) {
  auto* window = static_cast<FormWindow*>(host.WindowOf(app::Form1()));
  QMenu* q = window ? window->MenuOf(menu) : nullptr;
  if (q == nullptr) return nullptr;
  for (QAction* a : q->actions())
    if (a->text() == QString::fromUtf8(caption)) return a;
  return nullptr;
}

// Chooses a menu item from the event loop (a modal window it opens runs its
// own loop inside).
void Choose(QtHost& host, const forms::Menu& menu, const char* caption) {
  QAction* action = MenuItem(host, menu, caption);
  if (action == nullptr) {
    ADD_FAILURE() << "no menu item " << caption;
    return;
  }
  QTimer::singleShot(0, action, [action] { action->trigger(); });
}

QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

bool OfferOpen() {
  QMessageBox* box = OpenBox();
  return box != nullptr && box->text().contains(QStringLiteral("バックアップを開きますか"));
}

// The box's Yes, else its OK.
void PressYes() {
  QMessageBox* box = OpenBox();
  if (box == nullptr) return;
  QAbstractButton* b = box->button(QMessageBox::Yes);
  if (b == nullptr) b = box->button(QMessageBox::Ok);
  if (b != nullptr) b->click();
}

bool Shown(QtHost& host, const forms::Form& form) {
  QWidget* w = host.WindowOf(form);
  return w != nullptr && w->isVisible();
}

// The main window is up, no question of the start is open and nothing is
// under way: the start's offer, asked from inside the splash window's last
// tick, is over with whatever it brought back (the open it runs pumps
// events, but as an operation: busy).
bool StartOver(QtHost& host) {
  return app::Form1Loaded() && !app::frmOpeningLoaded() && Shown(host, app::Form1()) &&
         QThread::currentThread()->loopLevel() == 1 && !platform::Busy();
}

// The node table: node 2's X typed as a user types it, then ＯＫ.
void NodeTableEdit(QtHost& host, const std::function<void()>& then) {
  testing::WhenReady([&host] { return Shown(host, tables::frmDataTable()); }, [&host, then] {
    tables::FrmDataTable& d = tables::frmDataTable();
    auto* view = qobject_cast<QTableView*>(host.WidgetOf(d.msgTable));
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClicks(view, "7");
    auto* edit = qobject_cast<QLineEdit*>(host.WidgetOf(d.txtEdit));
    QTest::keyClicks(edit, ".25");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::mouseClick(host.WidgetOf(d.cmdOK), Qt::LeftButton);
    testing::WhenReady([&host] { return !Shown(host, tables::frmDataTable()); }, then);
  });
  Choose(host, app::Form1().mnuDataTable, "節点");
}

// The initial-settings dialog: the tension iteration count typed, then ＯＫ.
void SettingsDialogEdit(QtHost& host, const std::function<void()>& then) {
  testing::WhenReady([&host] { return Shown(host, app::frmStart()); }, [&host, then] {
    auto* edit = qobject_cast<QLineEdit*>(host.WidgetOf(app::frmStart().txtTension));
    edit->selectAll();
    QTest::keyClicks(edit, "7");
    QTest::mouseClick(host.WidgetOf(app::frmStart().Command1), Qt::LeftButton);
    testing::WhenReady([&host] { return !Shown(host, app::frmStart()); }, then);
  });
  Choose(host, app::Form1().mnuDataTable, "初期設定");
}

// -E: its 計算条件 dialog, 計算次数 typed, then ＯＫ.
void ConditionsEdit(QtHost& host, const std::function<void()>& then) {
  // As a user does: once the dialog shows the conditions of the file.
  testing::WhenReady([&host] { return Shown(host, analysis::frmEjouken()) && analysis::frmEjouken().txtMD.Text() == "7"; },
                     [&host, then] {
    auto* edit = qobject_cast<QLineEdit*>(host.WidgetOf(analysis::frmEjouken().txtMD));
    edit->selectAll();
    QTest::keyClicks(edit, "5");
    QTest::mouseClick(host.WidgetOf(analysis::frmEjouken().cmdOK), Qt::LeftButton);
    testing::WhenReady([&host] { return !Shown(host, analysis::frmEjouken()); }, then);
  });
  // Chosen again while the dialog has not come: a menu item chosen while
  // the mode's menus are still being put up is not taken.
  auto* again = new QTimer(QCoreApplication::instance());
  QObject::connect(again, &QTimer::timeout, again, [&host, again] {
    if (Shown(host, analysis::frmEjouken())) {
      again->stop();
      again->deleteLater();
    } else if (QApplication::activeModalWidget() == nullptr) {
      Choose(host, app::Form1().mnuDataTable_E, "計算条件");
    }
  });
  again->start(1000);
  Choose(host, app::Form1().mnuDataTable_E, "計算条件");
}

// Every question the program asks is written down for the test.
void QuestionsLogged(const std::string& log) {
  auto previous = std::make_shared<platform::MsgBoxHook>();
  *previous = platform::SetMsgBoxHook([previous, log](const std::string& prompt, int style, const std::string& title) {
    Append(log, prompt + "\n----\n");
    return (*previous)(prompt, style, title);
  });
}

// Once ready, the program tells the test, then ends as the test asks by a
// file (the ways that come from inside the program), or writes a timed
// backup and tells so (the test then kills it).
void ReadyTell(QtHost& host, const Folders& f) {
  Write(f.Control() + "/ready", "x");
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [&host, f, poll] {
    const std::string way = Slurp(f.Control() + "/end");
    if (way.empty()) return;
    poll->stop();
    if (way == WayName(Way::Fatal)) throw std::runtime_error("a fault inside the program");
    if (way == WayName(Way::Kill)) {
      // The backup timer's minute comes (at an interval of one minute).
      app::BackupIntervalMinutes = 1;
      app::Timer1_Timer();
      Write(f.Control() + "/backed-up", "x");
      return;
    }
    // Every question of the end answered Yes (OK where that is all).
    auto* presser = new QTimer(QCoreApplication::instance());
    QObject::connect(presser, &QTimer::timeout, presser, [] { PressYes(); });
    presser->start(20);
    if (way == WayName(Way::Menu))
      Choose(host, app::Form1().mnuFile, "ZELK/3D 終了(&X)");
    else
      host.WindowOf(app::Form1())->close();
  });
  poll->start(20);
}

// The model opened as the user opens it, with nothing else to ask.
void ModelOpen(const Folders& f) { app::DataFileOpenAt(f.Model()); }

void Drive(QtHost& host, const Folders& f, State state) {
  if (state == State::StartNotice) {
    testing::WhenReady([] { return OpenBox() != nullptr; }, [&host, f] { ReadyTell(host, f); });
    return;
  }
  if (state == State::Offer) {
    testing::WhenReady(OfferOpen, [&host, f] { ReadyTell(host, f); });
    return;
  }
  if (state == State::Restored) {
    testing::WhenReady(OfferOpen, [&host, f] {
      PressYes();
      testing::WhenReady([&host, f] { return StartOver(host) && model::DataFilePath == f.Model(); },
                         [&host, f] { ReadyTell(host, f); });
    });
    return;
  }
  testing::WhenReady([&host] { return StartOver(host); }, [&host, f, state] {
    ModelOpen(f);
    if (state == State::WindowOpen) {
      SettingsDialogEdit(host, [&host, f] {
        testing::WhenReady([&host] { return Shown(host, tables::frmDataTable()); },
                           [&host, f] { ReadyTell(host, f); });
        Choose(host, app::Form1().mnuDataTable, "節点");
      });
      return;
    }
    if (state == State::ConditionsEdited) {
      // The model's analysis results and stiffness file, current.
      Write(f.Data() + "/model.PLT", testsupport::PlotFileStubBytes(f.Model()));
      Write(f.Data() + "/model.STF", "x");
      analysis::EDataFilePath = f.Conditions();
      Choose(host, app::Form1().mnuOption, "ＺＥＬＫ／３Ｄ－Ｅ");
      testing::WhenReady([] { return app::ProgramMode == view::ModeE; },
                         [&host, f] { ConditionsEdit(host, [&host, f] { ReadyTell(host, f); }); });
      return;
    }
    NodeTableEdit(host, [&host, f, state] {
      if (state == State::TableEdited) return ReadyTell(host, f);
      testing::WhenReady([] { return OpenBox() != nullptr; }, [&host, f, state] {
        if (state == State::AnalysisQuestion) return ReadyTell(host, f);
        PressYes();
        testing::WhenReady([f] { return std::filesystem::exists(f.Control() + "/running"); },
                           [&host, f] { ReadyTell(host, f); });
      });
      Choose(host, app::Form1().mnuCheck, "解析実行");
    });
  });
}

// The next start: what it offers and brings back is written down. Every
// offer is answered はい, a save's question 「いいえ」 where it asks about
// another program's change, OK elsewhere; then the work brought back is
// saved as the user saves it, and the process ends.
void NextStart(QtHost& host, const Folders& f, State state) {
  const std::string log = f.Control() + "/next.log";
  platform::SetMsgBoxHook([log, f, state](const std::string& prompt, int style, const std::string&) {
    Append(log, "box: " + prompt + "\n----\n");
    if (prompt.find("バックアップを開きますか") != std::string::npos) {
      // Nothing has written over the backup before the answer.
      const std::string backup = ConditionsState(state) ? f.BackupFile("ZELK3D-dae.bak") : f.BackupFile("ZELK3D-dat.bak");
      Append(log, std::string("offered-backup-holds: ") + (HoldsChange(Slurp(backup), state) ? "1" : "0") + "\n");
      return platform::vbYes;
    }
    if (prompt.find("他のプログラムで変更されています") != std::string::npos) return platform::vbNo;
    if ((style & 7) == platform::vbYesNo || (style & 7) == platform::vbYesNoCancel) return platform::vbYes;
    return platform::vbOK;
  });
  testing::WhenReady([&host] { return StartOver(host); }, [&host, f, state, log] {
    std::string text;
    model::DataFileTextBuild(0, 0, text);
    const std::string working = Slurp(analysis::ConditionWorkingCopy(analysis::EWorkingCopyName));
    Append(log, "model: " + model::DataFilePath + "\nmodified: " + std::to_string(model::ModelModified) +
                    "\nholds: " + (HoldsChange(text, state) ? "1" : "0") +
                    "\nmode-E: " + (app::ProgramMode == view::ModeE ? "1" : "0") +
                    "\nconditions: " + analysis::EDataFilePath +
                    "\nconditions-modified: " + std::to_string(analysis::OptionEModified) +
                    "\nworking-holds: " + (HoldsChange(working, state) ? "1" : "0") + "\n");
    if (model::ModelModified != 0) {
      if (QAction* save = MenuItem(host, app::Form1().mnuFile, "入力ファイルの上書き保存(&S)")) save->trigger();
    } else if (analysis::OptionEModified != 0) {
      if (QAction* save = MenuItem(host, app::Form1().mnuFile_FEM, "上書き保存(&S)")) save->trigger();
    }
    Append(log, "done\n");
    std::fflush(nullptr);
    std::_Exit(0);
  });
}

// The program's part of the tables below, run by it in a process of its own
// on its X server, as the executable runs: skipped when run otherwise.
TEST(EndStateProgram, RunsUntilItEnds) {
  const char* folderText = std::getenv(kFolderVariable);
  const char* stateText = std::getenv(kStateVariable);
  const char* roleText = std::getenv(kRoleVariable);
  if (folderText == nullptr || stateText == nullptr || roleText == nullptr)
    GTEST_SKIP() << "run by EndStates on its own X server";
  const Folders f{folderText};
  State state = State::TableEdited;
  for (State s : kStates)
    if (std::string(stateText) == StateName(s)) state = s;
  const bool next = std::string(roleText) == "next";
  platform::SetProgramFolder(f.Prog() + "/");
  // The user's own settings store, as the executable's.
  platform::SetSettingsFilePath(f.Home() + "/settings.ini");
  app::CompositionRootInstall();
  int argc = 1;
  char name[] = "zelk3d";
  char* argv[] = {name, nullptr};
  const int status = ProgramRun(argc, argv, [&](QtHost& host) {
    if (next) return NextStart(host, f, state);
    QuestionsLogged(f.Control() + "/asked.log");
    Drive(host, f, state);
  });
  std::fflush(nullptr);
  // As the executable's main returns it.
  std::exit(status);
}

// ---------------------------------------------------------------- the tables

struct Row {
  State state;
  Way way;
  Meanwhile meanwhile;
  int status;
  Change change;
};

// The folders of a case, the program folder read-only to the user who runs
// it and the user's own folders that user's.
Folders Prepare(const testsupport::TestFolder& folder, State state) {
  namespace fs = std::filesystem;
  const Folders f{folder.Path()};
  for (const std::string& d : {f.Prog(), f.Data(), f.Home(), f.Control()}) fs::create_directories(d);
  fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", f.Model());
  Write(f.Conditions(), kConditions);
  // Installed as usual, except where the state is the notice of its absence.
  if (state != State::StartNotice) Write(f.Prog() + "/zelkwin.ini", "[Data File]\r\n3DDataFileName=\r\n");
  // An analysis program that tells it started and then runs until ended.
  const std::string solver = f.Prog() + "/" + analysis::SolverProgramName;
  Write(solver, "#!/bin/sh\necho x > " + f.Control() + "/running\nexec sleep 600\n");
  fs::permissions(solver, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(f.Prog(), readOnly);
  fs::permissions(folder.Path(), readOnly | fs::perms::owner_write);
  if (AsRoot()) {
    for (const std::string& d : {f.Data(), f.Home(), f.Control()})
      for (const auto& e : fs::recursive_directory_iterator(d)) EXPECT_EQ(::chown(e.path().c_str(), kNobody, kNobody), 0);
    for (const std::string& d : {f.Data(), f.Home(), f.Control()}) EXPECT_EQ(::chown(d.c_str(), kNobody, kNobody), 0);
  }
  return f;
}

// One start of the program in `role` ("run": brought to `state`; "next":
// the start after), on a server of its own. Returns its status, or nothing
// when it did not end by itself (then it was killed).
struct Started {
  pid_t pid = -1;
  OwnServer server;
  std::string log;
  int status = 0;
  bool reaped = false;
  bool Ended() {
    if (!reaped && ::waitpid(pid, &status, WNOHANG) == pid) reaped = true;
    return reaped;
  }
};

Started Start(const std::string& xvfb, const Folders& f, State state, const char* role) {
  Started s;
  s.server = ServerStart(xvfb);
  if (s.server.pid <= 0 || s.server.display.empty()) return s;
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return s;
  s.log = f.Control() + "/" + role + ".out";
  const int out = ::open(s.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  // An exception the program lets out must reach the program's own end for
  // fatal errors, as in the executable: the test frame does not catch it.
  s.pid = Spawn(self, {self, "--gtest_filter=EndStateProgram.*", "--gtest_catch_exceptions=0"},
                EnvironmentWith({std::string(kFolderVariable) + "=" + f.root,
                                 std::string(kStateVariable) + "=" + StateName(state),
                                 std::string(kRoleVariable) + "=" + role, "DISPLAY=:" + s.server.display,
                                 "QT_QPA_PLATFORM=xcb", "HOME=" + f.Home(), "XDG_CONFIG_HOME=" + f.Config(),
                                 "XDG_STATE_HOME=" + f.State(), "XDG_RUNTIME_DIR=" + f.Home()}),
                out, true);
  ::close(out);
  return s;
}

// Waits for the start's end; kills it when it does not end by itself.
bool EndAwaited(Started& s) {
  if (testsupport::PollUntil([&] { return s.Ended(); })) return true;
  ::kill(s.pid, SIGKILL);
  ::waitpid(s.pid, &s.status, 0);
  return false;
}

// The data file as another program leaves it.
void Meanwhile_(const Folders& f, Meanwhile m) {
  namespace fs = std::filesystem;
  if (m == Meanwhile::Untouched) return;
  if (m == Meanwhile::Changed) {
    std::string bytes = Slurp(f.Model());
    const auto at = bytes.find("\"cantilever\"");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 12, "\"changed by\"");
    Write(f.Model(), bytes);
  }
  fs::last_write_time(f.Model(), fs::file_time_type::clock::now() + std::chrono::hours(1));
}

// A run in TableEdited ended by SIGTERM: the backup and its note an
// unanswered offer starts from.
void BackupLeft(const std::string& xvfb, const Folders& f) {
  Started s = Start(xvfb, f, State::TableEdited, "prepare");
  ASSERT_GT(s.pid, 0);
  ASSERT_TRUE(testsupport::PollUntil([&] { return std::filesystem::exists(f.Control() + "/ready") || s.Ended(); }))
      << Slurp(s.log);
  ::kill(s.pid, SIGTERM);
  ASSERT_TRUE(EndAwaited(s)) << Slurp(s.log);
  ServerEnd(s.server);
  ASSERT_TRUE(WIFEXITED(s.status) && WEXITSTATUS(s.status) == app::EndedStatus) << Slurp(s.log);
  ASSERT_TRUE(HoldsChange(Slurp(f.BackupFile("ZELK3D-dat.bak")), State::TableEdited));
  std::filesystem::remove(f.Control() + "/ready");
  std::filesystem::remove(f.Control() + "/asked.log");
}

void RowRun(const std::string& xvfb, const Row& row) {
  SCOPED_TRACE(std::string(StateName(row.state)) + " ended by " + WayName(row.way) + ", the data file " +
               MeanwhileName(row.meanwhile));
  testsupport::TestFolder folder(std::string("end-") + StateName(row.state) + "-" + WayName(row.way) + "-" +
                                 MeanwhileName(row.meanwhile));
  const Folders f = Prepare(folder, row.state);
  if (row.state == State::Offer || row.state == State::Restored) {
    BackupLeft(xvfb, f);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The data file's bytes the user's work stands against, and what another
  // program does to them: after the end, or before the work is brought back.
  if (row.state == State::Restored) Meanwhile_(f, row.meanwhile);
  const std::string original = Slurp(f.Model());
  const std::string originalConditions = Slurp(f.Conditions());

  Started s = Start(xvfb, f, row.state, "run");
  ASSERT_GT(s.pid, 0) << "the X server or the program did not start";
  // Longer than the program's own wait for each step, so that a step it
  // waited for in vain is told in its output.
  const auto ready = [&] { return std::filesystem::exists(f.Control() + "/ready") || s.Ended(); };
  if (!testsupport::PollUntil(ready)) testsupport::PollUntil(ready);
  if (!std::filesystem::exists(f.Control() + "/ready")) {
    if (!s.Ended()) ::kill(s.pid, SIGKILL);
    ::waitpid(s.pid, &s.status, 0);
    ServerEnd(s.server);
    FAIL() << "the program did not reach its state\n" << Slurp(s.log) << Slurp(f.Control() + "/asked.log");
  }
  switch (row.way) {
    case Way::Menu:
    case Way::CloseBox:
    case Way::Fatal: Write(f.Control() + "/end", WayName(row.way)); break;
    case Way::Term: ::kill(s.pid, SIGTERM); break;
    case Way::Hangup: ::kill(s.pid, SIGHUP); break;
    case Way::DisplayLoss: ServerEnd(s.server); break;
    case Way::Kill:
      Write(f.Control() + "/end", WayName(row.way));
      EXPECT_TRUE(testsupport::PollUntil([&] { return std::filesystem::exists(f.Control() + "/backed-up") || s.Ended(); }));
      ::kill(s.pid, SIGKILL);
      break;
  }
  const bool ended = EndAwaited(s);
  ServerEnd(s.server);
  ASSERT_TRUE(ended) << "the program did not end: it waits for a person\n" << Slurp(s.log);
  if (row.way == Way::Kill) {
    EXPECT_TRUE(WIFSIGNALED(s.status) && WTERMSIG(s.status) == SIGKILL) << Slurp(s.log);
  } else {
    EXPECT_FALSE(WIFSIGNALED(s.status)) << "ended by signal " << WTERMSIG(s.status) << "\n" << Slurp(s.log);
    ASSERT_TRUE(WIFEXITED(s.status)) << Slurp(s.log);
    EXPECT_EQ(WEXITSTATUS(s.status), row.status) << Slurp(s.log);
  }
  const bool conditions = ConditionsState(row.state);
  const std::string backup = Slurp(f.BackupFile(conditions ? "ZELK3D-dae.bak" : "ZELK3D-dat.bak"));
  const std::string kept = Slurp(conditions ? f.Conditions() : f.Model());
  switch (row.change) {
    case Change::InBackup:
      EXPECT_TRUE(HoldsChange(backup, row.state)) << backup << Slurp(s.log);
      EXPECT_EQ(kept, conditions ? originalConditions : original);
      break;
    case Change::InFile: EXPECT_TRUE(HoldsChange(kept, row.state)) << kept << Slurp(s.log); break;
    case Change::Nowhere:
      EXPECT_FALSE(HoldsChange(backup, row.state)) << backup;
      EXPECT_EQ(kept, original);
      break;
  }
  // A save over the data file another program changed after it was read
  // asked first (here answered Yes).
  if (row.state == State::Restored && row.meanwhile == Meanwhile::Changed && row.change == Change::InFile) {
    EXPECT_NE(Slurp(f.Control() + "/asked.log").find("他のプログラムで変更されています"), std::string::npos)
        << Slurp(f.Control() + "/asked.log");
  }
  // The program folder is the installation's: nothing was written there.
  std::vector<std::string> inProgram;
  for (const auto& e : std::filesystem::directory_iterator(f.Prog())) inProgram.push_back(e.path().filename().string());
  EXPECT_EQ(inProgram.size(), row.state == State::StartNotice ? 1u : 2u) << "the program folder was written";
  // The close box's end tidies (the output-selection files go), and so does
  // every end from outside but a fatal error's, whose state is unknown.
  if (row.way == Way::CloseBox || row.way == Way::Term || row.way == Way::Hangup || row.way == Way::DisplayLoss) {
    EXPECT_FALSE(std::filesystem::exists(f.WorkFile("Clipping.NOD"))) << Slurp(s.log);
  }

  if (row.state != State::Restored) Meanwhile_(f, row.meanwhile);
  const std::string before = Slurp(f.Model());

  // The next start.
  Started n = Start(xvfb, f, row.state, "next");
  ASSERT_GT(n.pid, 0);
  const bool nextEnded = EndAwaited(n);
  ServerEnd(n.server);
  const std::string next = Slurp(f.Control() + "/next.log");
  ASSERT_TRUE(nextEnded && next.ends_with("done\n")) << next << Slurp(n.log);
  const bool offered = next.find("バックアップを開きますか") != std::string::npos;
  EXPECT_EQ(offered, row.change == Change::InBackup) << next;
  if (!offered) return;
  // Named, offered before anything wrote over it, and brought back.
  EXPECT_NE(next.find(conditions ? "条件ファイル: " + f.Conditions() + "\n" : "モデル: " + f.Model() + "\n"),
            std::string::npos)
      << next;
  EXPECT_NE(next.find("offered-backup-holds: 1\n"), std::string::npos) << next;
  if (conditions) {
    EXPECT_NE(next.find("mode-E: 1\nconditions: " + f.Conditions() + "\nconditions-modified: 1\nworking-holds: 1\n"),
              std::string::npos)
        << next;
    // Saved as the user saves them.
    EXPECT_TRUE(HoldsChange(Slurp(f.Conditions()), row.state));
    return;
  }
  EXPECT_NE(next.find("model: " + f.Model() + "\nmodified: 1\nholds: 1\n"), std::string::npos) << next;
  // A save asks before it replaces what another program wrote, and keeps it
  // at 「いいえ」; over the data file as the run last saw it, it saves.
  const bool changed = row.meanwhile == Meanwhile::Changed;
  EXPECT_EQ(next.find("他のプログラムで変更されています") != std::string::npos, changed) << next;
  if (changed)
    EXPECT_EQ(Slurp(f.Model()), before);
  else
    EXPECT_TRUE(HoldsChange(Slurp(f.Model()), row.state));
}

std::string Xvfb() { return OnPath("Xvfb"); }

#define ZELK_END_STATE_TABLE(name, ...)                                                                       \
  TEST(EndStates, name) {                                                                                     \
    const std::string xvfb = Xvfb();                                                                          \
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb on this machine: the program's ends are not tried on a display"; \
    const Row rows[] = {__VA_ARGS__};                                                                         \
    for (const Row& row : rows) RowRun(xvfb, row);                                                            \
  }

using enum State;
using enum Way;
using enum Meanwhile;
using enum Change;
constexpr int kEnded = app::EndedStatus, kDisplay = app::DisplayLostStatus, kFatal = app::FatalErrorStatus;

// A changed model, ended every way, the data file left alone, touched or
// changed by another program before the next start.
ZELK_END_STATE_TABLE(AChangedModelEveryWay,
                     {TableEdited, Menu, Untouched, kEnded, InFile},
                     {TableEdited, CloseBox, Untouched, kEnded, InFile},
                     {TableEdited, Term, Untouched, kEnded, InBackup},
                     {TableEdited, Term, Touched, kEnded, InBackup},
                     {TableEdited, Term, Changed, kEnded, InBackup},
                     {TableEdited, Hangup, Untouched, kEnded, InBackup},
                     {TableEdited, DisplayLoss, Touched, kDisplay, InBackup},
                     {TableEdited, Fatal, Changed, kFatal, InBackup},
                     {TableEdited, Kill, Untouched, 0, InBackup},
                     {TableEdited, Kill, Touched, 0, InBackup},
                     {TableEdited, Kill, Changed, 0, InBackup})

// A changed model with a window or a question open, or the analysis running;
// the start's notice.
ZELK_END_STATE_TABLE(AModelWithAWindowAQuestionOrARunOpen,
                     {WindowOpen, Term, Untouched, kEnded, InBackup},
                     {WindowOpen, DisplayLoss, Untouched, kDisplay, InBackup},
                     {WindowOpen, Fatal, Touched, kFatal, InBackup},
                     {AnalysisQuestion, Term, Untouched, kEnded, InBackup},
                     {AnalysisQuestion, Hangup, Changed, kEnded, InBackup},
                     {AnalysisQuestion, DisplayLoss, Untouched, kDisplay, InBackup},
                     {AnalysisRunning, Term, Untouched, kEnded, InFile},
                     {AnalysisRunning, DisplayLoss, Untouched, kDisplay, InFile},
                     {StartNotice, Term, Untouched, kEnded, Nowhere},
                     {StartNotice, DisplayLoss, Untouched, kDisplay, Nowhere})

// A -E condition edit not saved.
ZELK_END_STATE_TABLE(AConditionEdit,
                     {ConditionsEdited, Menu, Untouched, kEnded, InFile},
                     {ConditionsEdited, Term, Untouched, kEnded, InBackup},
                     {ConditionsEdited, Hangup, Touched, kEnded, InBackup},
                     {ConditionsEdited, DisplayLoss, Untouched, kDisplay, InBackup},
                     {ConditionsEdited, Fatal, Untouched, kFatal, InBackup},
                     {ConditionsEdited, Kill, Touched, 0, InBackup})

// The offer of an earlier run's backup, still open; the model it brought
// back, not saved.
ZELK_END_STATE_TABLE(TheOfferAndTheModelItBroughtBack,
                     {Offer, Term, Untouched, kEnded, InBackup},
                     {Offer, Hangup, Touched, kEnded, InBackup},
                     {Offer, Term, Changed, kEnded, InBackup},
                     {Offer, DisplayLoss, Untouched, kDisplay, InBackup},
                     {Offer, Fatal, Untouched, kFatal, InBackup},
                     {Offer, Kill, Untouched, 0, InBackup},
                     {Restored, Term, Changed, kEnded, InBackup},
                     {Restored, Term, Touched, kEnded, InBackup},
                     {Restored, Hangup, Untouched, kEnded, InBackup},
                     {Restored, DisplayLoss, Changed, kDisplay, InBackup},
                     {Restored, Kill, Changed, 0, InBackup},
                     {Restored, Menu, Changed, kEnded, InFile})

}  // namespace
}  // namespace zelk::qt
