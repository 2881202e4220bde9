// The section-design dialogs as real windows (offscreen), each saved as a
// picture for a person to look at: every control in its frame, every caption
// readable.
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

#include "design/forms/FrmMKentei.h"
#include "design/forms/FrmMOutClipping.h"
#include "design/forms/FrmSDControlM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class DesignDialogsQtTest : public testing::QtProgramTest {};

TEST_F(DesignDialogsQtTest, EachDialogShowsAsAWindow) {
  for (forms::Form* f : std::initializer_list<forms::Form*>{&design::frmSDControlM(), &design::frmSDMaterialM(),
                                                              &design::frmSDSectionDataM(), &design::frmMKentei(),
                                                              &design::frmMOutClipping()}) {
    SCOPED_TRACE(f->Name());
    Picture(*f, f->Name() + ".png");
  }
}

// The data-layout list of the design conditions shows its longest choice
// whole, the drop-down arrow beside it.
TEST_F(DesignDialogsQtTest, TheDataLayoutListShowsItsLongestChoiceWhole) {
  design::FrmSDControlM& f = design::frmSDControlM();
  f.Show(forms::vbModeless);
  testing::Settle();
  auto* box = qobject_cast<QComboBox*>(host_->WidgetOf(f.cmbLSI));
  ASSERT_NE(box, nullptr);
  int widest = 0;
  for (int i = 0; i < box->count(); ++i) widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
  QStyleOptionComboBox option;
  option.initFrom(box);
  const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  EXPECT_GE(text.width(), widest);
  f.Hide();
}

}  // namespace
}  // namespace zelk
