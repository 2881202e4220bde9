// The diagram settings dialog as a real window (offscreen), one picture per
// tab, and the mode dialog, saved for a person to look at.
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "diagrams/forms/FrmForceBase.h"
#include "diagrams/forms/FrmModeDgm.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class DiagramDialogsQtTest : public testing::QtProgramTest {};

TEST_F(DiagramDialogsQtTest, EveryTabOfTheSettingsAndTheModeDialogShowAsWindows) {
  diagrams::FrmForceBase& f = diagrams::frmForceBase();
  f.Show(forms::vbModeless);
  for (int tab = 0; tab < 6; ++tab) {
    SCOPED_TRACE(tab);
    f.SSTabForce.SetTab(tab);
    testing::Settle();
    QWidget* window = host_->WindowOf(f);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/frmForceBase_tab") +
                                    QString::number(tab) + ".png"));
  }
  f.Hide();
  diagrams::FrmModeDgm& m = diagrams::frmModeDgm();
  m.Show(forms::vbModeless);
  testing::Settle();
  QWidget* window = host_->WindowOf(m);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/frmModeDgm.png")));
  m.Hide();
}

}  // namespace
}  // namespace zelk
