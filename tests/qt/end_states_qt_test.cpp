// The program's end, from each state a user may leave it in, by each way an
// end comes: the menu, the close box, a termination signal (SIGTERM, SIGHUP),
// the display's loss and a fatal error. Each case runs the program as the
// executable runs it, on an X server of the test's own, changes the model
// through its windows as a user does, and ends it: it must not die by a
// signal, must leave with the status the way asks for, must leave the change
// in the backup wherever the model was whole (or in the data file where the
// user or the run saved it), and must not stay waiting for a person.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/EngineComponents.h"
#include "app/Backup.h"
#include "app/CompositionRoot.h"
#include "app/FileMenu.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/FrmStart.h"
#include "app/Shutdown.h"
#include "mainwindow_qt_support.h"
#include "platform/Files.h"
#include "qt/FormWindow.h"
#include "qt/Program.h"
#include "qt/QtHost.h"
#include "support/HangGuard.h"
#include "support/TestFolder.h"
#include "tables/FrmDataTable.h"

namespace zelk::qt {
namespace {

constexpr const char* kFolderVariable = "ZELK_END_STATE_FOLDER";
constexpr const char* kStateVariable = "ZELK_END_STATE";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The program found on the search path, or "".
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

// Runs `program` with `args` and `environment`, its output into `output`
// (when not -1): what a child of a process with threads may do before its
// exec is prepared here, beforehand.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::vector<std::string>& environment, int output) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (output >= 0) {
      ::dup2(output, 1);
      ::dup2(output, 2);
    }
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

// The states the program is brought to, each with a changed model.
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
};

const char* StateName(State s) {
  switch (s) {
    case State::TableEdited: return "table-edited";
    case State::WindowOpen: return "window-open";
    case State::AnalysisQuestion: return "analysis-question";
    case State::AnalysisRunning: return "analysis-running";
    case State::StartNotice: return "start-notice";
  }
  return "";
}

enum class Way { Menu, CloseBox, Term, Hangup, DisplayLoss, Fatal };

const char* WayName(Way w) {
  switch (w) {
    case Way::Menu: return "menu";
    case Way::CloseBox: return "close-box";
    case Way::Term: return "SIGTERM";
    case Way::Hangup: return "SIGHUP";
    case Way::DisplayLoss: return "display-loss";
    case Way::Fatal: return "fatal";
  }
  return "";
}

// Where the change is found afterwards.
enum class Change { InBackup, InDataFile, Nowhere };

// The change each state makes, as the written data file shows it.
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
  return file.find("    2,7.25,") != std::string::npos;
}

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

void Press(QMessageBox::StandardButton button) {
  if (QMessageBox* box = OpenBox())
    if (QAbstractButton* b = box->button(button)) b->click();
}

bool Shown(QtHost& host, const forms::Form& form) {
  QWidget* w = host.WindowOf(form);
  return w != nullptr && w->isVisible();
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

// Once ready, the program tells the test, then ends as the test asks by a
// file (the ways that come from inside the program).
void ReadyTell(QtHost& host, const std::string& folder) {
  Write(folder + "/ready", "x");
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [&host, folder, poll] {
    const std::string way = Slurp(folder + "/end");
    if (way.empty()) return;
    poll->stop();
    if (way == WayName(Way::Fatal)) throw std::runtime_error("a fault inside the program");
    testing::WhenReady([] { return OpenBox() != nullptr; }, [] { Press(QMessageBox::Yes); });
    if (way == WayName(Way::Menu))
      Choose(host, app::Form1().mnuFile, "ZELK/3D 終了(&X)");
    else
      host.WindowOf(app::Form1())->close();
  });
  poll->start(20);
}

void Drive(QtHost& host, const std::string& folder, State state) {
  if (state == State::StartNotice) {
    testing::WhenReady([] { return OpenBox() != nullptr; }, [&host, folder] { ReadyTell(host, folder); });
    return;
  }
  testing::WhenReady([&host] { return app::Form1Loaded() && !app::frmOpeningLoaded() && Shown(host, app::Form1()); },
                     [&host, folder, state] {
                       app::DataFileOpenAt(folder + "/model.dat");
                       if (state == State::WindowOpen) {
                         SettingsDialogEdit(host, [&host, folder] {
                           testing::WhenReady([&host] { return Shown(host, tables::frmDataTable()); },
                                              [&host, folder] { ReadyTell(host, folder); });
                           Choose(host, app::Form1().mnuDataTable, "節点");
                         });
                         return;
                       }
                       NodeTableEdit(host, [&host, folder, state] {
                         if (state == State::TableEdited) return ReadyTell(host, folder);
                         testing::WhenReady([] { return OpenBox() != nullptr; }, [&host, folder, state] {
                           if (state == State::AnalysisQuestion) return ReadyTell(host, folder);
                           Press(QMessageBox::Yes);
                           testing::WhenReady([folder] { return std::filesystem::exists(folder + "/running"); },
                                              [&host, folder] { ReadyTell(host, folder); });
                         });
                         Choose(host, app::Form1().mnuCheck, "解析実行");
                       });
                     });
}

// The program's part of the table below, run by it in a process of its own on
// its X server, as the executable runs: skipped when run otherwise.
TEST(EndStateProgram, RunsUntilItEnds) {
  const char* folderText = std::getenv(kFolderVariable);
  const char* stateText = std::getenv(kStateVariable);
  if (folderText == nullptr || stateText == nullptr) GTEST_SKIP() << "run by EndStates on its own X server";
  const std::string folder(folderText);
  State state = State::TableEdited;
  for (State s : {State::TableEdited, State::WindowOpen, State::AnalysisQuestion, State::AnalysisRunning,
                  State::StartNotice})
    if (std::string(stateText) == StateName(s)) state = s;
  platform::SetProgramFolder(folder + "/");
  app::CompositionRootInstall();
  int argc = 1;
  char name[] = "zelk3d";
  char* argv[] = {name, nullptr};
  const int status = ProgramRun(argc, argv, [&](QtHost& host) { Drive(host, folder, state); });
  std::fflush(nullptr);
  // As the executable's main returns it.
  std::exit(status);
}

// ---------------------------------------------------------------- the table

struct Row {
  State state;
  Way way;
  int status;
  Change change;
};

TEST(EndStates, EachWayFromEachStateEndsAsItAsksAndKeepsTheChange) {
  const std::string xvfb = OnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "no Xvfb on this machine: the program's ends are not tried on a display";
  const Row rows[] = {
      {State::TableEdited, Way::Menu, app::EndedStatus, Change::InDataFile},
      {State::TableEdited, Way::CloseBox, app::EndedStatus, Change::InDataFile},
      {State::TableEdited, Way::Term, app::EndedStatus, Change::InBackup},
      {State::TableEdited, Way::Hangup, app::EndedStatus, Change::InBackup},
      {State::TableEdited, Way::DisplayLoss, app::DisplayLostStatus, Change::InBackup},
      {State::TableEdited, Way::Fatal, app::FatalErrorStatus, Change::InBackup},
      {State::WindowOpen, Way::Term, app::EndedStatus, Change::InBackup},
      {State::WindowOpen, Way::DisplayLoss, app::DisplayLostStatus, Change::InBackup},
      {State::WindowOpen, Way::Fatal, app::FatalErrorStatus, Change::InBackup},
      {State::AnalysisQuestion, Way::Term, app::EndedStatus, Change::InBackup},
      {State::AnalysisQuestion, Way::Hangup, app::EndedStatus, Change::InBackup},
      {State::AnalysisQuestion, Way::DisplayLoss, app::DisplayLostStatus, Change::InBackup},
      {State::AnalysisRunning, Way::Term, app::EndedStatus, Change::InDataFile},
      {State::AnalysisRunning, Way::DisplayLoss, app::DisplayLostStatus, Change::InDataFile},
      {State::StartNotice, Way::Term, app::EndedStatus, Change::Nowhere},
      {State::StartNotice, Way::DisplayLoss, app::DisplayLostStatus, Change::Nowhere},
  };
  char self[4096] = {};
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(StateName(row.state)) + " ended by " + WayName(row.way));
    testsupport::TestFolder folder(std::string("end-") + StateName(row.state) + "-" + WayName(row.way));
    const std::string data = folder.File("model.dat");
    std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/analysis/cantilever.dat", data);
    const std::string original = Slurp(data);
    // Installed as usual, except where the state is the notice of its absence.
    if (row.state != State::StartNotice) Write(folder.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
    // An analysis program that tells it started and then runs until ended.
    const std::string solver = folder.File(analysis::SolverProgramName);
    Write(solver, "#!/bin/sh\necho x > running\nexec sleep 600\n");
    std::filesystem::permissions(solver, std::filesystem::perms::owner_all);

    OwnServer server = ServerStart(xvfb);
    ASSERT_GT(server.pid, 0);
    ASSERT_FALSE(server.display.empty()) << "the X server did not start";
    const std::string log = folder.File("program.log");
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(out, 0);
    // An exception the program lets out must reach the program's own end
    // for fatal errors, as in the executable: the test frame does not catch it.
    const pid_t program =
        Spawn(self, {self, "--gtest_filter=EndStateProgram.*", "--gtest_catch_exceptions=0"},
              EnvironmentWith({std::string(kFolderVariable) + "=" + folder.Path(),
                               std::string(kStateVariable) + "=" + StateName(row.state),
                               "DISPLAY=:" + server.display, "QT_QPA_PLATFORM=xcb", "HOME=" + folder.Path(),
                               "XDG_CONFIG_HOME=" + folder.File("config"), "XDG_STATE_HOME=" + folder.File("state")}),
              out);
    ::close(out);
    ASSERT_GT(program, 0);
    int status = 0;
    bool reaped = false;
    const auto ended = [&] { return reaped || (reaped = ::waitpid(program, &status, WNOHANG) == program); };
    testsupport::PollUntil([&] { return std::filesystem::exists(folder.File("ready")) || ended(); });
    if (!std::filesystem::exists(folder.File("ready"))) {
      if (!ended()) ::kill(program, SIGKILL);
      ::waitpid(program, &status, 0);
      ServerEnd(server);
      ADD_FAILURE() << "the program did not reach its state\n" << Slurp(log);
      continue;
    }
    switch (row.way) {
      case Way::Menu:
      case Way::CloseBox:
      case Way::Fatal: Write(folder.File("end"), WayName(row.way)); break;
      case Way::Term: ::kill(program, SIGTERM); break;
      case Way::Hangup: ::kill(program, SIGHUP); break;
      case Way::DisplayLoss: ServerEnd(server); break;
    }
    if (!testsupport::PollUntil(ended)) {
      ::kill(program, SIGKILL);
      ::waitpid(program, &status, 0);
      ServerEnd(server);
      ADD_FAILURE() << "the program did not end: it waits for a person\n" << Slurp(log);
      continue;
    }
    ServerEnd(server);
    // The user-settings folder of the program's test frame, which it leaves
    // without its teardown.
    std::filesystem::remove_all(std::string(ZELK_TEST_OUTPUT_DIR) + "/user-settings-" + std::to_string(program));
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << Slurp(log);
    ASSERT_TRUE(WIFEXITED(status)) << Slurp(log);
    EXPECT_EQ(WEXITSTATUS(status), row.status) << Slurp(log);
    const std::string backup = Slurp(folder.File(app::BackupDataFileName));
    const std::string saved = Slurp(data);
    switch (row.change) {
      case Change::InBackup:
        EXPECT_TRUE(HoldsChange(backup, row.state)) << backup << Slurp(log);
        EXPECT_EQ(saved, original);
        break;
      case Change::InDataFile:
        EXPECT_TRUE(HoldsChange(saved, row.state)) << saved << Slurp(log);
        EXPECT_TRUE(backup.empty()) << backup;
        break;
      case Change::Nowhere:
        EXPECT_TRUE(backup.empty()) << backup;
        EXPECT_EQ(saved, original);
        break;
    }
    // The next start names and offers the backup that holds unsaved work,
    // and only that one.
    const std::string programFolder = platform::ProgramFolder;
    platform::SetProgramFolder(folder.Path() + "/");
    const std::optional<app::BackupOffer> offer = app::BackupUnanswered();
    platform::SetProgramFolder(programFolder);
    EXPECT_EQ(offer.has_value(), row.change == Change::InBackup);
    if (offer) {
      EXPECT_EQ(offer->dataFile, data);
    }
    // The close box's end tidies (the output-selection files go), and so does
    // every end from outside but a fatal error's, whose state is unknown.
    if (row.way != Way::Fatal && row.way != Way::Menu) {
      EXPECT_FALSE(std::filesystem::exists(folder.File("Clipping.NOD"))) << Slurp(log);
    }
  }
}

}  // namespace
}  // namespace zelk::qt
