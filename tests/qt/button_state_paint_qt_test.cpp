// The screen follows every button the program changes, at once: Qt paints a
// clicked button before the program hears of the click, so a button the
// program changes in turn (the option chosen before, a box the click clears)
// must be painted as promptly, or the window shows both options of a group
// chosen until the program's handler returns (half a second on a large
// form).
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/forms/Controls.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class ButtonStatePaintQtTest : public testing::QtProgramTest {
 protected:
  // What the window shows now (what was painted, not what a fresh paint
  // would give).
  static QImage Shown(QWidget* window) {
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  static QImage Part(const QImage& shown, QWidget* window, QWidget* w) {
    return shown.copy(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
  }
};

struct GroupForm : forms::Form {
  GroupForm() : Form("frmGroup") {
    SetClientSize(5000, 2000);
    before.Move(120, 120, 1500, 300);
    clicked.Move(1800, 120, 1500, 300);
    box.Move(120, 600, 1500, 300);
    other.Move(1800, 600, 1500, 300);
    before.SetCaption("before");
    clicked.SetCaption("clicked");
    box.SetCaption("box");
    other.SetCaption("other");
  }
  forms::OptionButton before{*this, "before"};
  forms::OptionButton clicked{*this, "clicked"};
  forms::CheckBox box{*this, "box"};
  forms::CheckBox other{*this, "other"};
};

TEST_F(ButtonStatePaintQtTest, AButtonTheProgramChangesForAClickIsShownChangedBeforeItsHandlerRuns) {
  const struct Case {
    const char* name;
    // The control clicked, the control changed in turn (by the group or by
    // the handler), and what the handler does before the screen is looked at.
    std::function<forms::Control&(GroupForm&)> click, changed;
    std::function<void(GroupForm&)> handler;
  } cases[] = {
      {"the option chosen before, when another of its group is clicked",
       [](GroupForm& f) -> forms::Control& { return f.clicked; },
       [](GroupForm& f) -> forms::Control& { return f.before; }, [](GroupForm&) {}},
      {"a check box an option's click clears", [](GroupForm& f) -> forms::Control& { return f.clicked; },
       [](GroupForm& f) -> forms::Control& { return f.box; }, [](GroupForm& f) { f.box.SetValue(0); }},
      {"a check box another check box's click clears", [](GroupForm& f) -> forms::Control& { return f.other; },
       [](GroupForm& f) -> forms::Control& { return f.box; }, [](GroupForm& f) { f.box.SetValue(0); }},
      {"an option a check box's click chooses", [](GroupForm& f) -> forms::Control& { return f.other; },
       [](GroupForm& f) -> forms::Control& { return f.clicked; }, [](GroupForm& f) { f.clicked.SetValue(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupForm f;
    f.before.SetValue(true);
    f.box.SetValue(1);
    f.Show();
    QWidget* window = host_->WindowOf(f);
    ASSERT_NE(window, nullptr);
    testing::Settle();
    QWidget* clicked = host_->WidgetOf(c.click(f));
    QWidget* changed = host_->WidgetOf(c.changed(f));
    const QImage beforeClick = Shown(window);
    QImage duringHandler;
    const auto handler = [&] {
      c.handler(f);
      duringHandler = Shown(window);
    };
    f.clicked.Click = handler;
    f.other.Click = handler;
    QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(8, clicked->height() / 2));
    ASSERT_FALSE(duringHandler.isNull()) << "the handler never ran";
    testing::Settle();
    const QImage settled = Shown(window);
    EXPECT_EQ(Part(duringHandler, window, changed), Part(settled, window, changed))
        << "the changed button still showed its old state while the handler ran";
    // The button did change its look.
    EXPECT_NE(Part(beforeClick, window, changed), Part(settled, window, changed));
    f.Hide();
    forms::UnloadForm(f);
  }
}

}  // namespace
}  // namespace zelk
