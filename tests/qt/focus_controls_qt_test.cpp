// The keyboard focus as the user moves it: every kind of control that takes
// the focus takes it by a click and by Tab, as its classic counterpart does,
// and the model view's scroll bars, once they have it, turn the view by the
// arrow keys.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/FrmOpening.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "qt_program_fixture.h"
#include "view/draw/ViewState.h"

namespace zelk {
namespace {

class FocusQtTest : public testing::QtProgramTest {
 protected:
  // The focus is on `w` or on a part of it (a grid's cell editor, a combo's
  // edit line).
  static bool Focused(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f != nullptr && (f == w || w->isAncestorOf(f));
  }
};

// A text box to start from, then the control under test next in the Tab
// order.
using ControlMaker = std::function<std::unique_ptr<forms::Control>(forms::Form&)>;
struct OneControlForm : forms::Form {
  explicit OneControlForm(const ControlMaker& make) : Form("frmFocus") {
    SetClientSize(6000, 3000);
    start.Move(120, 120, 1200, 330);
    start.SetTabIndex(0);
    owned = make(*this);
    control = owned.get();
    control->Move(1500, 120, 3000, 1500);
    control->SetTabIndex(1);
  }
  forms::TextBox start{*this, "start"};
  std::unique_ptr<forms::Control> owned;
  forms::Control* control = nullptr;
};

template <class T>
ControlMaker Make() {
  return [](forms::Form& f) -> std::unique_ptr<forms::Control> { return std::make_unique<T>(f, "c"); };
}

TEST_F(FocusQtTest, EveryKindOfControlThatTakesTheFocusTakesItByAClickAndByTab) {
  const struct Case {
    const char* kind;
    ControlMaker make;
    bool byClick, byTab;
  } cases[] = {
      {"text box", Make<forms::TextBox>(), true, true},
      {"command button", Make<forms::CommandButton>(), true, true},
      {"check box", Make<forms::CheckBox>(), true, true},
      {"option button", Make<forms::OptionButton>(), true, true},
      {"combo box", Make<forms::ComboBox>(), true, true},
      {"list box", Make<forms::ListBox>(), true, true},
      {"horizontal scroll bar", Make<forms::HScrollBar>(), true, true},
      {"vertical scroll bar", Make<forms::VScrollBar>(), true, true},
      {"tab strip", Make<forms::TabStrip>(), true, true},
      {"grid", Make<forms::FlexGrid>(), true, true},
      {"rich text box", Make<forms::RichTextBox>(), true, true},
      // A drawing surface takes the keys once clicked; Tab passes it by.
      {"picture box", Make<forms::PictureBox>(), true, false},
      {"label", Make<forms::Label>(), false, false},
      {"frame", Make<forms::Frame>(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    OneControlForm form(c.make);
    if (auto* strip = dynamic_cast<forms::TabStrip*>(form.control)) {
      strip->SetTabCount(2);
      strip->SetTabCaption(1, "a");
      strip->SetTabCaption(2, "b");
    }
    if (auto* list = dynamic_cast<forms::ListControl*>(form.control)) list->AddItem("a");
    form.Show();
    QWidget* window = host_->WindowOf(form);
    QWidget* start = host_->WidgetOf(form.start);
    QWidget* w = host_->WidgetOf(*form.control);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(w, nullptr);
    window->activateWindow();
    ASSERT_TRUE(testing::RunUntil([&] { return QApplication::activeWindow() == window; }));

    start->setFocus();
    ASSERT_TRUE(testing::RunUntil([&] { return Focused(start); }));
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, std::min(w->height() / 2, 8)));
    testing::Settle();
    EXPECT_EQ(Focused(w), c.byClick) << "by a click";

    start->setFocus();
    ASSERT_TRUE(testing::RunUntil([&] { return Focused(start); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    testing::Settle();
    EXPECT_EQ(Focused(w), c.byTab) << "by Tab";
    form.Hide();
    forms::UnloadForm(form);
  }
}

// The model view's bars, clicked, take the focus; the arrow keys then move
// them a step and turn the view with them.
TEST_F(FocusQtTest, TheModelViewsBarsTurnTheViewByTheArrowKeys) {
  app::frmOpening().Show();
  ASSERT_TRUE(testing::RunUntil([] { return app::Form1Loaded() && !app::frmOpeningLoaded(); }));
  app::Form1Window& f = app::Form1();
  QWidget* window = host_->WindowOf(f);
  ASSERT_NE(window, nullptr);
  window->activateWindow();
  ASSERT_TRUE(testing::RunUntil([&] { return QApplication::activeWindow() == window; }));
  const struct Case {
    const char* bar;
    forms::ScrollBar& control;
    const view::RotationScrollState& state;
    Qt::Key forward, back;
  } cases[] = {
      {"horizontal", f.hsb1, view::HorizontalRotationScroll, Qt::Key_Right, Qt::Key_Left},
      {"vertical", f.vsb1, view::VerticalRotationScroll, Qt::Key_Down, Qt::Key_Up},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    auto* bar = qobject_cast<QScrollBar*>(host_->WidgetOf(c.control));
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The thumb itself, so that the click moves nothing.
    const QPoint thumb = c.control.Kind() == forms::ControlKind::HScrollBar
                             ? QPoint(static_cast<int>((c.control.Value() - bar->minimum()) * 1.0 /
                                                           (bar->maximum() - bar->minimum()) * bar->width()),
                                      bar->height() / 2)
                             : QPoint(bar->width() / 2, static_cast<int>((c.control.Value() - bar->minimum()) * 1.0 /
                                                                             (bar->maximum() - bar->minimum()) *
                                                                             bar->height()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, thumb);
    ASSERT_TRUE(testing::RunUntil([&] { return Focused(bar); })) << "the bar never took the focus";
    const int before = c.control.Value();
    QTest::keyClick(bar, c.forward);
    testing::Settle();
    const int step = c.control.SmallChange();
    EXPECT_EQ(std::abs(c.control.Value() - before), step);
    EXPECT_EQ(c.state.Value, c.control.Value()) << "the view did not turn with its bar";
    QTest::keyClick(bar, c.back);
    testing::Settle();
    EXPECT_EQ(c.control.Value(), before);
    EXPECT_EQ(c.state.Value, before);
  }
}

// A setting the program changes on a shown control reaches the widget at
// once: a bar's steps (the display conditions set the view bars' steps) and
// a text box's length limit, each changed alone, with nothing else to carry
// it along.
TEST_F(FocusQtTest, ASettingChangedOnAShownControlTakesEffectAtOnce) {
  struct StepForm : forms::Form {
    StepForm() : Form("frmSteps") {
      SetClientSize(6000, 3000);
      bar.Move(120, 120, 3000, 255);
      bar.SetMin(-180);
      bar.SetMax(180);
      box.Move(120, 600, 1500, 330);
    }
    forms::HScrollBar bar{*this, "bar"};
    forms::TextBox box{*this, "box"};
  };
  const struct Case {
    const char* name;
    std::function<void(StepForm&)> change;
    std::function<void(StepForm&, QWidget*)> act;
    std::function<void(const StepForm&)> expect;
  } cases[] = {
      {"a bar's small step", [](StepForm& f) { f.bar.SetSmallChange(7); },
       [](StepForm&, QWidget* w) { QTest::keyClick(w, Qt::Key_Right); },
       [](const StepForm& f) { EXPECT_EQ(f.bar.Value(), 7); }},
      {"a bar's large step", [](StepForm& f) { f.bar.SetLargeChange(30); },
       [](StepForm&, QWidget* w) { QTest::keyClick(w, Qt::Key_PageDown); },
       [](const StepForm& f) { EXPECT_EQ(std::abs(f.bar.Value()), 30); }},
      {"a text box's length limit", [](StepForm& f) { f.box.SetMaxLength(3); },
       [](StepForm&, QWidget*) {
         QWidget* edit = QApplication::focusWidget();
         if (edit) QTest::keyClicks(edit, "12345");
       },
       [](const StepForm& f) { EXPECT_EQ(f.box.Text(), "123"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepForm f;
    f.Show();
    QWidget* window = host_->WindowOf(f);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(testing::RunUntil([&] { return QApplication::activeWindow() == window; }));
    c.change(f);
    const bool onBar = std::string(c.name).find("bar") != std::string::npos;
    QWidget* w = host_->WidgetOf(onBar ? static_cast<forms::Control&>(f.bar) : f.box);
    w->setFocus();
    ASSERT_TRUE(testing::RunUntil([&] { return Focused(w); }));
    c.act(f, w);
    testing::Settle();
    c.expect(f);
    f.Hide();
    forms::UnloadForm(f);
  }
}

}  // namespace
}  // namespace zelk
