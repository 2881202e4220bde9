// F1 pressed in a real dialog window opens the dialog's help page exactly
// once: the focused entry's KeyDown (with the form's key preview) has the key,
// and the key the entry leaves unused, coming up to the window, is not raised
// on the form a second time - also when opening the page took the focus away
// (a message box that the user has closed by the time the key comes up).
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "app/FrmStart.h"
#include "app/ShellState.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmSupCon.h"
#include "platform/forms/Controls.h"
#include "qt_program_fixture.h"
#include "platform/Help.h"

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

}  // namespace
}  // namespace zelk
