// F1 pressed in a real dialog window opens the dialog's help page exactly
// once: the focused entry's KeyDown (with the form's key preview) has the key,
// and the key the entry leaves unused, coming up to the window, is not raised
// on the form a second time.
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
#include "support/ScriptedShellOpen.h"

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
    testing::ScriptedShellOpen shell;
    QTest::keyClick(edit, Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell.opened, std::vector<std::string>{c.page});
    form.Hide();
  }
  app::HelpFolder = savedFolder;
}

}  // namespace
}  // namespace zelk
