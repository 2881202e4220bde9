// What a form prints on its client area is on the screen after every change
// of the form, and only what it prints now: the window repaints its client
// area when the printed text or its scale changed, not for every change of
// the form (the mouse pointer of each redraw), so each way the text can
// change must still reach the screen.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

struct PrintingForm : forms::Form {
  PrintingForm() : Form("frmPrinting") {
    SetClientSize(6000, 3000);
    note.Move(120, 2400, 2400, 300);
    note.SetCaption("note");
  }
  forms::Label note{*this, "note"};
};

class FormPrintedTextQtTest : public testing::QtProgramTest {
 protected:
  // The client area as the window shows it now (what was painted, not what
  // a fresh paint would give).
  static QImage ClientShown(QWidget* window) {
    const QImage shown =
        window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QWidget* client = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!client || w->width() * w->height() > client->width() * client->height()) client = w;
    if (!client) return shown;
    return shown.copy(QRect(client->mapTo(window, QPoint(0, 0)), client->size()));
  }
};

TEST_F(FormPrintedTextQtTest, WhatAFormPrintsIsShownAfterEveryChangeAsAFreshWindowShowsIt) {
  using Step = std::function<void(PrintingForm&)>;
  const struct Case {
    const char* name;
    Step step;
  } steps[] = {
      {"a line printed", [](PrintingForm& f) { f.Print("first line"); }},
      {"the mouse pointer changed", [](PrintingForm& f) { f.SetMousePointer(forms::vbHourglass); }},
      {"a line in another colour",
       [](PrintingForm& f) {
         f.SetForeColor(0x0000FF);
         f.Print("second line");
       }},
      {"the pointer back", [](PrintingForm& f) { f.SetMousePointer(forms::vbDefault); }},
      {"cleared", [](PrintingForm& f) { f.Cls(); }},
      {"printed at a place of its own",
       [](PrintingForm& f) {
         f.SetCurrentX(2400);
         f.SetCurrentY(900);
         f.Print("placed", false);
         f.Print(" and more");
       }},
      {"the caption changed", [](PrintingForm& f) { f.SetCaption("another caption"); }},
      {"a control changed", [](PrintingForm& f) { f.note.SetCaption("changed note"); }},
      {"a user scale set, then only the pointer changed",
       [](PrintingForm& f) {
         forms::TextSurface& s = f.Surface();
         s.userScale = true;
         s.ScaleLeft = 0;
         s.ScaleTop = 0;
         s.ScaleWidth = 200;
         s.ScaleHeight = 100;
         f.SetMousePointer(forms::vbHourglass);
       }},
      {"cleared and printed the same text again at the same place",
       [](PrintingForm& f) {
         f.Cls();
         f.SetCurrentX(2400);
         f.SetCurrentY(900);
         f.Print("placed", false);
         f.Print(" and more");
       }},
      {"cleared while the pointer changes", [](PrintingForm& f) {
         f.SetMousePointer(forms::vbDefault);
         f.Cls();
         f.SetMousePointer(forms::vbHourglass);
       }},
  };

  PrintingForm live;
  live.Show(forms::vbModeless);
  testing::Settle();
  QWidget* liveWindow = host_->WindowOf(live);
  ASSERT_NE(liveWindow, nullptr);
  std::vector<Step> done;
  bool anyPrinted = false;
  for (const Case& c : steps) {
    SCOPED_TRACE(c.name);
    c.step(live);
    done.push_back(c.step);
    testing::Settle();
    const QImage shown = ClientShown(liveWindow);

    // A window opened on a form that went through the same steps paints
    // everything afresh.
    auto fresh = std::make_unique<PrintingForm>();
    for (const Step& s : done) s(*fresh);
    fresh->Show(forms::vbModeless);
    testing::Settle();
    QWidget* freshWindow = host_->WindowOf(*fresh);
    ASSERT_NE(freshWindow, nullptr);
    const QImage expected = ClientShown(freshWindow);
    fresh->Hide();
    forms::UnloadForm(*fresh);

    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected) << "the window does not show what the form prints now";
    anyPrinted = anyPrinted || !live.Surface().Items().empty();
  }
  // The fixture did print something, so the comparisons were of text.
  EXPECT_TRUE(anyPrinted);
  live.Hide();
  forms::UnloadForm(live);
}

}  // namespace
}  // namespace zelk
