// A picture box with a picture of its own shows that picture, and the box's
// colour wherever the picture does not reach or a painter of the drawing
// layer leaves pixels alone: the window no longer fills the whole box with
// its colour before the picture is drawn over it, so every such place must
// still be filled.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/draw/DrawTarget.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "qt/FormWindow.h"
#include "qt/QtHost.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

struct CanvasForm : forms::Form {
  CanvasForm() : Form("frmCanvas") {
    SetClientSize(6000, 4000);
    box.SetWantsDrawTarget(true);
    box.SetBackColor(draw::RGB(255, 255, 200));
    box.Move(240, 240, 3000, 2000);
  }
  forms::PictureBox box{*this, "box"};
};

class PictureBoxPaintQtTest : public testing::QtProgramTest {
 protected:
  void TearDown() override {
    qt::SetPictureBoxPainter(nullptr);
    testing::QtProgramTest::TearDown();
  }
  // The box as the window shows it now (what was painted, not what a fresh
  // paint would give).
  QImage BoxShown(CanvasForm& f) {
    QWidget* window = host_->WindowOf(f);
    QWidget* box = host_->WidgetOf(f.box);
    if (!window || !box) return {};
    const QImage shown =
        window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(QRect(box->mapTo(window, QPoint(0, 0)), box->size()));
  }
};

TEST_F(PictureBoxPaintQtTest, APictureBoxShowsItsPictureAndItsColourBeyondItAsAFreshWindowShowsIt) {
  using Step = std::function<void(CanvasForm&)>;
  const auto diagonal = [](CanvasForm& f) {
    draw::DrawTarget* t = f.box.DrawTarget();
    ASSERT_NE(t, nullptr);
    t->Line(0, 0, f.box.Width(), f.box.Height(), draw::RGB(200, 0, 0));
    t->LineBF(300, 300, 900, 700, draw::RGB(0, 0, 200));
    f.box.Refresh();
  };
  // A painter of the drawing layer that paints only the box's top-left
  // quarter and says it painted the box.
  const auto quarterPainter = [](forms::PictureBox& box, QPainter& painter) {
    (void)box;
    const QRect all = painter.viewport();
    painter.fillRect(QRect(0, 0, all.width() / 2, all.height() / 2), QColor(0, 160, 0));
    return true;
  };
  const struct Case {
    const char* name;
    Step step;
  } steps[] = {
      {"a picture drawn", diagonal},
      {"the box grown and drawn again",
       [&](CanvasForm& f) {
         f.box.Move(240, 240, 4800, 3200);
         diagonal(f);
       }},
      {"the picture cleared",
       [](CanvasForm& f) {
         f.box.DrawTarget()->Cls();
         f.box.Refresh();
       }},
      {"drawn again after clearing", diagonal},
      {"a painter that paints part of the box",
       [&](CanvasForm& f) {
         qt::SetPictureBoxPainter(quarterPainter);
         f.box.Refresh();
       }},
      {"the painter gone",
       [](CanvasForm& f) {
         qt::SetPictureBoxPainter(nullptr);
         f.box.Refresh();
       }},
      {"the box shrunk", [](CanvasForm& f) {
         f.box.Move(240, 240, 2000, 1200);
         f.box.Refresh();
       }},
  };

  CanvasForm live;
  live.Show(forms::vbModeless);
  testing::Settle();
  ASSERT_NE(host_->WindowOf(live), nullptr);
  std::vector<Step> done;
  for (const Case& c : steps) {
    SCOPED_TRACE(c.name);
    c.step(live);
    done.push_back(c.step);
    testing::Settle();
    const QImage shown = BoxShown(live);

    // A window opened on a form that went through the same steps paints
    // everything afresh.
    auto fresh = std::make_unique<CanvasForm>();
    fresh->Show(forms::vbModeless);
    testing::Settle();
    for (const Step& s : done) s(*fresh);
    testing::Settle();
    const QImage expected = BoxShown(*fresh);
    fresh->Hide();
    forms::UnloadForm(*fresh);

    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "the box does not show its picture and its colour as a fresh window does";
  }
  live.Hide();
  forms::UnloadForm(live);
}

}  // namespace
}  // namespace zelk
