// F1 pressed in a real dialog window opens the dialog's help page exactly
// once: the focused entry's KeyDown (with the form's key preview) has the key,
// and the key the entry leaves unused, coming up to the window, is not raised
// on the form a second time - also when opening the page took the focus away
// (a message box that the user has closed by the time the key comes up).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/FrmStart.h"
#include "app/HelpMenu.h"
#include "platform/MsgBox.h"
#include "app/ShellState.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmSupCon.h"
#include "platform/forms/Controls.h"
#include "qt_program_fixture.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"

namespace zelk {
namespace {

class HelpKeyQtTest : public testing::QtProgramTest {};

TEST_F(HelpKeyQtTest, F1InAnEntryOpensTheDialogsPageOnce) {
  const std::string savedFolder = app::HelpFolder;
  app::HelpFolder = "/opt/zelk/Help";
  struct Case {
    const char* dialog;
    forms::Form& (*form)();
    forms::TextBox& (*entry)();
    const char* page;
  };
  const Case cases[] = {
      {"initial settings", []() -> forms::Form& { return app::frmStart(); },
       []() -> forms::TextBox& { return app::frmStart().txtTitle; }, "/opt/zelk/Help/Z75-05-01.html"},
      {"frame member", []() -> forms::Form& { return edit::frmMemberInf(); },
       []() -> forms::TextBox& { return edit::frmMemberInf().txtmj; }, "/opt/zelk/Help/Z75-05-10.html"},
      {"support", []() -> forms::Form& { return edit::frmSupCon(); },
       []() -> forms::TextBox& { return edit::frmSupCon().txtPP[0]; }, "/opt/zelk/Help/Z75-05-04.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    forms::Form& form = c.form();
    form.Show(forms::vbModeless);
    QWidget* window = host_->WindowOf(form);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    auto* edit = qobject_cast<QLineEdit*>(host_->WidgetOf(c.entry()));
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    std::vector<std::string> opened;
    auto saved = platform::SetShellOpenHook([&opened](const std::string& path) {
      opened.push_back(path);
      if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
      return static_cast<int>(platform::ShellStarted);
    });
    QTest::keyClick(edit, Qt::Key_F1);
    QCoreApplication::processEvents();
    platform::SetShellOpenHook(saved);
    EXPECT_EQ(opened, std::vector<std::string>{c.page});
    form.Hide();
  }
  app::HelpFolder = savedFolder;
}

// A desktop launcher that exists but finds no program for the page ends with
// a failure status (3 when no browser stands behind it): the user is told as
// when there is no viewer at all, once; a launcher that succeeds says nothing.
TEST_F(HelpKeyQtTest, ALauncherThatFailsIsToldAsNoViewerOnce) {
  // The desktop's viewer is asked only where the program shows no help
  // window of its own.
  auto savedViewer = platform::SetHelpViewerHook(nullptr);
  const std::string page = folder_ + "/Z75-03.html";
  std::ofstream(page) << "<html></html>";
  const std::string bin = folder_ + "/bin";
  std::filesystem::create_directories(bin);
  const char* path = std::getenv("PATH");
  const std::string savedPath = path ? path : "";
  ::setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
  struct Case {
    const char* name;
    int status;
    std::vector<std::string> told;
  };
  const std::string noViewer = app::HelpOpenFailureMessage(platform::ShellNoAssociation, page);
  for (const Case& c : {Case{"no browser behind the launcher", 3, {noViewer}}, Case{"a browser shows the page", 0, {}}}) {
    SCOPED_TRACE(c.name);
    const std::string launcher = bin + "/xdg-open";
    std::ofstream(launcher) << "#!/bin/sh\necho $$ > " << bin << "/asked.tmp\nmv " << bin << "/asked.tmp " << bin
                            << "/asked\nexit " << c.status << "\n";
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    std::filesystem::remove(bin + "/asked");
    std::vector<std::string> told;
    auto savedBox = platform::SetMsgBoxHook([&told](const std::string& prompt, int, const std::string&) {
      told.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    app::HelpPageOpen(page);
    // The launcher ran and has ended (its end taken in by the program), and
    // every report of it has come in.
    ASSERT_TRUE(testing::RunUntil([&] { return std::filesystem::exists(bin + "/asked"); }));
    std::string pid;
    std::getline(std::ifstream(bin + "/asked"), pid);
    ASSERT_FALSE(pid.empty());
    EXPECT_TRUE(testing::RunUntil([&] { return ::kill(std::stoi(pid), 0) != 0; })) << "the launcher never ended";
    testing::Settle();
    platform::SetMsgBoxHook(savedBox);
    EXPECT_EQ(told, c.told);
  }
  ::setenv("PATH", savedPath.c_str(), 1);
  platform::SetHelpViewerHook(savedViewer);
}

// A help page is shown in the program's own window, its HTML rendered and
// its path given under it, with no program of the desktop asked and nothing
// said: help works where no program opens HTML.
TEST_F(HelpKeyQtTest, APageIsShownInTheProgramsOwnHelpWindow) {
  const std::string savedFolder = app::HelpFolder;
  app::HelpFolder = folder_;
  std::ofstream(folder_ + "/Z75-01.html") << "<html><body><h1>\xe6\xa6\x82\xe8\xa6\x81</h1><p>page one</p></body></html>";
  std::vector<std::string> launched, told;
  auto savedShell = platform::SetShellOpenHook([&launched](const std::string& path) {
    launched.push_back(path);
    return static_cast<int>(platform::ShellStarted);
  });
  auto savedBox = platform::SetMsgBoxHook([&told](const std::string& prompt, int, const std::string&) {
    told.push_back(prompt);
    return static_cast<int>(platform::vbOK);
  });
  app::mnuHelpItem3D_Click(0);
  testing::Settle();
  QTextBrowser* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible())
      if (auto* browser = w->findChild<QTextBrowser*>()) shown = browser;
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->toPlainText().contains(QStringLiteral("page one")));
  EXPECT_TRUE(shown->toPlainText().contains(QString::fromUtf8("\xe6\xa6\x82\xe8\xa6\x81")));
  bool pathGiven = false;
  for (QLabel* label : shown->window()->findChildren<QLabel*>())
    pathGiven = pathGiven || label->text().contains(QString::fromStdString(folder_ + "/Z75-01.html"));
  EXPECT_TRUE(pathGiven);
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(told.empty());
  shown->window()->close();
  testing::Settle();
  platform::SetMsgBoxHook(savedBox);
  platform::SetShellOpenHook(savedShell);
  app::HelpFolder = savedFolder;
}

}  // namespace
}  // namespace zelk
