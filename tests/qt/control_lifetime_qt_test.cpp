// Widgets whose control or form is destroyed while events for them are still
// queued: nothing of the window reaches the destroyed control afterwards, and
// the window's own later destruction touches none of it. These faults show
// as reports of the sanitizer build (scripts/sanitize.sh); a handler of a
// destroyed control that still runs is caught here in any build.
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Menu.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

// Every kind of widget binding that reads its control, or whose connections
// and callbacks hold it, each destroyable on its own while the form lives.
struct BindingsForm : forms::Form {
  BindingsForm() : Form("frmBindings") {
    SetClientSize(6000, 4500);
    menu.emplace(*this, "mnuFile", nullptr, -1, "ファイル");
    item.emplace(*this, "mnuOpen", &*menu, -1, "開く");
    grid.emplace(*this, "grid");
    grid->Move(120, 120, 3000, 1800);
    grid->SetCols(4);
    grid->SetRows(6);
    grid->SetFixedCols(2);
    for (int r = 0; r < 6; ++r) grid->SetTextMatrix(r, 2, "1.5");
    box.emplace(*this, "box");
    box->Move(3300, 120, 2400, 1800);
    box->SetWantsDrawTarget(true);
    box->MouseDown = [this](int, int, float, float) { ++boxClicks; };
    line.emplace(*this, "line");
    line->Ends(120, 2100, 3000, 2400);
    text.emplace(*this, "text");
    text->Move(120, 2700, 1500, 330);
    combo.emplace(*this, "combo");
    combo->SetStyle(0);
    combo->Move(1800, 2700, 1500, 330);
    spin.emplace(*this, "spin");
    spin->Move(3500, 2700, 255, 330);
  }
  int boxClicks = 0;
  std::optional<forms::Menu> menu, item;
  std::optional<forms::FlexGrid> grid;
  std::optional<forms::PictureBox> box;
  std::optional<forms::Line> line;
  std::optional<forms::TextBox> text;
  std::optional<forms::ComboBox> combo;
  std::optional<forms::UpDown> spin;
};

void PostClick(QWidget* w) {
  const QPointF at(5, 5);
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                                                 Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                                                 Qt::NoButton, Qt::NoModifier));
}

// The widgets of every control, the grid's viewport for the grid and the
// picture itself for the box.
struct Widgets {
  QWidget* window;
  QWidget* grid;
  QWidget* box;
  QWidget* line;
  QWidget* text;
  QWidget* combo;
  QWidget* spin;
};

class ControlLifetimeTest : public testing::QtProgramTest {
 protected:
  Widgets Show(BindingsForm& f) {
    f.Show(forms::vbModeless);
    testing::Settle();
    Widgets w{host_->WindowOf(f),       host_->WidgetOf(*f.grid), host_->WidgetOf(*f.box), host_->WidgetOf(*f.line),
              host_->WidgetOf(*f.text), host_->WidgetOf(*f.combo), host_->WidgetOf(*f.spin)};
    EXPECT_NE(w.window, nullptr);
    for (QWidget* c : {w.grid, w.box, w.line, w.text, w.combo, w.spin}) EXPECT_NE(c, nullptr);
    if (auto* view = qobject_cast<QAbstractItemView*>(w.grid)) w.grid = view->viewport();
    return w;
  }
  // Repaints, clicks and typing queued for every widget, and grid changes
  // that the view applies when control returns to the event loop.
  static void QueueEvents(BindingsForm& f, const Widgets& w) {
    f.grid->SetTextMatrix(1, 3, "2.5");
    f.grid->SetRows(8);
    for (QWidget* c : {w.window, w.grid, w.box, w.line, w.text, w.combo, w.spin}) {
      c->update();
      PostClick(c);
    }
  }
};

TEST_F(ControlLifetimeTest, ControlsDestroyedWhileTheirWidgetsHaveEventsPending) {
  BindingsForm f;
  const Widgets w = Show(f);
  QueueEvents(f, w);
  f.item.reset();
  f.menu.reset();
  f.grid.reset();
  f.box.reset();
  f.line.reset();
  f.text.reset();
  f.combo.reset();
  f.spin.reset();
  testing::Settle();
  // The widgets stay in the window, reading nothing of the controls.
  w.window->repaint();
  EXPECT_EQ(f.boxClicks, 0);
  f.Hide();
}

TEST_F(ControlLifetimeTest, FormDestroyedBeforeItsUnloadedWindowGoes) {
  auto f = std::make_unique<BindingsForm>();
  const Widgets w = Show(*f);
  // Unloading hides the window and deletes it later; the form goes first.
  ASSERT_TRUE(f->DoUnload(0));
  QueueEvents(*f, w);
  int clicks = 0;
  f->box->MouseDown = [&clicks](int, int, float, float) { ++clicks; };
  f.reset();
  testing::Settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace zelk
