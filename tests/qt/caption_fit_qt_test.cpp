// Captions shown whole: every label, check box and option button of the
// real windows (offscreen, the program's fonts) has room for its text, so no
// caption is cut at its control's edge or wrapped out of sight.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/AnalysisMenu.h"
#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "app/FrmStart.h"
#include "app/ResultMenuState.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmSupCon.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "diagrams/forms/FrmForceBase.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispProperty.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

// Pixels of the caption that lie beyond the control's box (0 when it fits).
int CaptionOverflow(QWidget* w) {
  // The widget's own font is measured, as a control may differ from the application's default.
  const QFontMetrics fm(w->font());
  auto* check = qobject_cast<QCheckBox*>(w);
  auto* option = qobject_cast<QRadioButton*>(w);
  if (check || option) {
    const QString text = check ? check->text() : option->text();
    if (text.isEmpty()) return 0;
    // The style knows where the text starts after the indicator; it needs the widget's state and
    // rectangle to work that out.
    QStyleOptionButton opt;
    opt.initFrom(w);
    opt.text = text;
    opt.rect = w->rect();
    const QRect contents = w->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, w);
    // With the text starting at 20, 90 pixels long, in a control 100 wide, 10 pixels stick out.
    // Spare room counts as 0, not as a negative overflow.
    return std::max(0, contents.left() + fm.horizontalAdvance(text) - w->width());
  }
  auto* label = qobject_cast<QLabel*>(w);
  // Rich text is left out because the font metrics would measure its markup as if it were letters.
  if (!label || label->text().isEmpty() || label->textFormat() == Qt::RichText) return 0;
  const QString text = label->text();
  if (!label->wordWrap()) return std::max(0, fm.horizontalAdvance(text) - w->width());
  // A wrapped caption must show all of its lines.
  const QRect needed = fm.boundingRect(QRect(0, 0, w->width(), 100000), Qt::TextWordWrap | Qt::AlignLeft, text);
  // The rectangle above is far taller than any caption, so the needed height is not limited: 45
  // pixels of lines in a label 30 high give 15.
  return std::max(0, needed.height() - w->height());
}

class CaptionFitQtTest : public testing::QtProgramTest {
 protected:
  // Every visible caption of the window, with what sticks out.
  void ExpectCaptionsFit(forms::Form& form) {
    // The form must have been shown and settled by the caller, so that its window exists and its
    // layout is final.
    QWidget* window = host_->WindowOf(form);
    ASSERT_NE(window, nullptr);
    // Counts the captions looked at, so that a window in which none is found fails instead of
    // passing unexamined.
    int checked = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Controls hidden on purpose are skipped, as their captions are not seen.
      if (!w->isVisibleTo(window)) continue;
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QCheckBox*>(w) && !qobject_cast<QRadioButton*>(w)) continue;
      ++checked;
      // The text property is read by name because labels, check boxes and option buttons have no
      // common class that offers it.
      EXPECT_EQ(CaptionOverflow(w), 0) << "caption cut: \"" << w->property("text").toString().toStdString()
                                       << "\" in " << w->width() << "x" << w->height();
    }
    EXPECT_GT(checked, 0);
  }
};

TEST_F(CaptionFitQtTest, TheDiagramBoxesBesideTheViewShowTheirLetters) {
  app::frmOpening().Show();
  // The start window hands over to the main form by way of the event loop, so the test runs the
  // loop until one is loaded and the other is gone.
  ASSERT_TRUE(testing::RunUntil([] { return app::Form1Loaded() && !app::frmOpeningLoaded(); }));
  app::ResultCheckBoxReset(1);
  testing::Settle();
  auto& f = app::Form1();
  for (forms::CheckBox* box : {&f.chkM, &f.chkT, &f.chkS, &f.chkA, &f.chkD, &f.chkR, &f.chkClearF}) {
    SCOPED_TRACE(box->Caption());
    QWidget* w = host_->WidgetOf(*box);
    ASSERT_NE(w, nullptr);
    // A hidden box would say nothing about what the user sees, so visibility is required before
    // its caption is measured.
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(CaptionOverflow(w), 0);
  }
}

TEST_F(CaptionFitQtTest, TheModelAndSettingsDialogsShowEveryCaptionWhole) {
  // Each entry is a function, so a form is reached only when its turn comes. The first four also
  // enter their add mode before they are shown.
  const struct {
    const char* name;
    std::function<forms::Form&()> open;
  } cases[] = {
      {"frame member", [] () -> forms::Form& { edit::frmMemberInf().AddModeSet(); return edit::frmMemberInf(); }},
      {"truss", [] () -> forms::Form& { edit::frmTRUSSInf().AddModeSet(); return edit::frmTRUSSInf(); }},
      {"wall", [] () -> forms::Form& { edit::frmWallElementInf().AddModeSet(); return edit::frmWallElementInf(); }},
      {"node", [] () -> forms::Form& { edit::frmNodeInf().AddModeSet(); return edit::frmNodeInf(); }},
      {"initial settings", [] () -> forms::Form& { return app::frmStart(); }},
      {"grid", [] () -> forms::Form& { return edit::frmGridMakeS(); }},
      {"supports", [] () -> forms::Form& { return edit::frmSupCon(); }},
      {"display conditions", [] () -> forms::Form& { return view::frmDispCondition(); }},
      {"display items", [] () -> forms::Form& { return view::frmDispProperty(); }},
      {"diagram settings", [] () -> forms::Form& { return diagrams::frmForceBase(); }},
      {"seismic coefficients", [] () -> forms::Form& { return loads::frmEQLoadCalcS(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forms::Form& form = c.open();
    // Modeless, because a modal Show would not return until the dialog was closed.
    form.Show(forms::vbModeless);
    testing::Settle();
    ExpectCaptionsFit(form);
    // Hidden before the next case, so that the dialogs do not pile up on the screen.
    form.Hide();
  }
}

}  // namespace
}  // namespace zelk
