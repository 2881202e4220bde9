// The seismic dialogs as real windows (offscreen), saved as pictures for a
// person to look at; the coefficient dialog's separator line is drawn across
// the window above the grid.
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "mainwindow_qt_support.h"
#include "model/LoadTables.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class SeismicDialogsQtTest : public testing::QtProgramTest {
 protected:
  QWidget* Shown(forms::Form& form, const char* file) {
    form.Show(forms::vbModeless);
    testing::Settle();
    QWidget* window = host_->WindowOf(form);
    EXPECT_NE(window, nullptr);
    if (!window) return nullptr;
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + file));
    return window;
  }
};

TEST_F(SeismicDialogsQtTest, EachDialogShowsAndTheSeparatorIsDrawn) {
  model::ModelHeader.SeismicGroupCount = 3;
  model::ModelHeader.LoadDefinitionCount = 2;
  loads::FrmEQForceS& f = loads::frmEQForceS();
  QWidget* window = Shown(f, "frmEQForceS.png");
  ASSERT_NE(window, nullptr);
  QWidget* line = host_->WidgetOf(f.Line1);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  QWidget* grid = host_->WidgetOf(f.msgTableEQ);
  ASSERT_NE(grid, nullptr);
  // Across the client area, above the grid.
  EXPECT_GE(line->width(), grid->width());
  EXPECT_LT(line->geometry().bottom(), grid->geometry().top());
  const QImage picture = line->grab().toImage();
  int dark = 0;
  for (int x = 0; x < picture.width(); ++x)
    if (qGray(picture.pixel(x, 0)) < 128) ++dark;
  EXPECT_GT(dark, picture.width() * 9 / 10);
  f.Hide();
  for (forms::Form* form : std::initializer_list<forms::Form*>{&loads::frmMassNoEdit(), &loads::frmNodeWeightCalc(),
                                                               &loads::frmEQLoadCalcS()}) {
    SCOPED_TRACE(form->Name());
    Shown(*form, (form->Name() + ".png").c_str());
    form->Hide();
  }
}

}  // namespace
}  // namespace zelk
