// The display-settings dialogs as real windows (offscreen): each laid out
// from its declaration and saved as a picture for a person to look at; the
// spins of the rotation dialog step their boxes, and the item dialog's colour
// button shows the item's colour.
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"
#include "view/draw/ViewSettings.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispProperty.h"
#include "view/forms/FrmDispTerm2.h"
#include "view/forms/FrmDispTurning.h"
#include "view/forms/FrmRendering.h"
#include "view/forms/FrmSupConDisp.h"

namespace zelk {
namespace {

class DisplayDialogsQtTest : public testing::QtProgramTest {
 protected:
  void SetUp() override {
    QtProgramTest::SetUp();
    view::DisplayDefaultsSet();
  }
  // The dialog shown in front, left open for the test to go on with it.
  QWidget* Picture(forms::Form& form, const char* file) {
    form.Show(forms::vbModeless);
    form.RaiseActivate();
    testing::Settle();
    return WindowPicture(form, file);
  }
};

TEST_F(DisplayDialogsQtTest, EachDialogShowsAsAWindow) {
  Picture(view::frmDispCondition(), "frmDispCondition.png");
  view::frmDispCondition().Command2.UserClick();
  Picture(view::frmDispTerm2(), "frmDispTerm2.png");
  view::frmDispTerm2().Command2.UserClick();
  Picture(view::frmSupConDisp(), "frmSupConDisp.png");
  view::frmSupConDisp().Command1.UserClick();
  Picture(view::frmRendering(), "frmRendering.png");
  view::frmRendering().Hide();
  forms::UnloadForm(view::frmRendering());
}

TEST_F(DisplayDialogsQtTest, TheRotationSpinsStepTheirBoxes) {
  view::FrmDispTurning& f = view::frmDispTurning();
  QWidget* window = Picture(f, "frmDispTurning.png");
  ASSERT_NE(window, nullptr);
  f.txtALPHA.SetText("179");
  // The up arrows from top to bottom: Z, X, Y angle.
  std::vector<QToolButton*> ups;
  for (QToolButton* b : window->findChildren<QToolButton*>())
    if (b->arrowType() == Qt::UpArrow) ups.push_back(b);
  std::sort(ups.begin(), ups.end(), [window](QToolButton* a, QToolButton* b) {
    return a->mapTo(window, QPoint(0, 0)).y() < b->mapTo(window, QPoint(0, 0)).y();
  });
  ASSERT_EQ(ups.size(), 3u);
  QToolButton* up = ups[1];
  ASSERT_NE(up, nullptr);
  up->click();
  up->click();
  EXPECT_EQ(f.txtALPHA.Text(), "180");
  EXPECT_EQ(f.VScroll1.Value(), 180);
  f.Command2.UserClick();
}

TEST_F(DisplayDialogsQtTest, TheItemDialogShowsTheItemColourOnItsButton) {
  view::ItemStyleTable[view::StyleItem::MemberClass1].Red = 0;
  view::ItemStyleTable[view::StyleItem::MemberClass1].Green = 0;
  view::ItemStyleTable[view::StyleItem::MemberClass1].Blue = 255;
  view::FrmDispProperty& f = view::frmDispProperty();
  QWidget* window = Picture(f, "frmDispProperty.png");
  ASSERT_NE(window, nullptr);
  QPushButton* swatch = nullptr;
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text().isEmpty()) swatch = b;
  ASSERT_NE(swatch, nullptr);
  const QImage face = swatch->grab().toImage();
  EXPECT_EQ(face.pixelColor(face.width() / 2, face.height() / 2), QColor(0, 0, 255));
  EXPECT_GT(f.cmbFontName.ListCount(), 2) << "the installed faces are offered";
  f.cmdCansel.UserClick();
}

}  // namespace
}  // namespace zelk
