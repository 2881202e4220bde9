// The dialogs Qt provides, as the program shows them: Japanese buttons and
// labels, a title shown whole, and placed over the window they belong to.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/MsgBox.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

// A button's text without its keyboard mnemonic: "はい(&Y)" → "はい".
QString Plain(QString text) {
  text.remove('&');
  const int paren = text.indexOf('(');
  return paren > 0 ? text.left(paren) : text;
}

class StandardDialogsTest : public testing::QtProgramTest {};

// Shows the program's file dialog for `request`, hands the shown dialog to
// `look` and cancels it; the dialog must give no path.
template <class F>
void ShowFileDialogAndCancel(const platform::FileDialogRequest& request, F look) {
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      look(*dialog);
      dialog->reject();
    }
  });
  poll.start();
  EXPECT_FALSE(platform::FileDialog(request).has_value());
  poll.stop();
}

TEST_F(StandardDialogsTest, MessageBoxButtonsAreJapanese) {
  struct Case {
    int style;
    QStringList buttons;
  };
  const Case cases[] = {
      {platform::vbYesNoCancel, {"はい", "いいえ", "キャンセル"}},
      {platform::vbOKCancel, {"OK", "キャンセル"}},
      {platform::vbRetryCancel, {"再試行", "キャンセル"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    QStringList shown;
    testing::WhenReady([] { return testing::ModalOf<QMessageBox>() != nullptr; }, [&] {
      auto* box = testing::ModalOf<QMessageBox>();
      for (QAbstractButton* b : box->buttons()) shown << Plain(b->text());
      box->button(QMessageBox::Cancel)->click();
    });
    platform::MsgBox("保存しますか？", c.style);
    for (const QString& b : c.buttons) EXPECT_TRUE(shown.contains(b)) << shown.join(",").toStdString();
  }
}

// The button Enter presses is the first unless the style names another: a
// question whose first answer loses data (replace a file another program
// saved) asks with No as its default.
TEST_F(StandardDialogsTest, EnterPressesTheDefaultButtonTheStyleNames) {
  struct Case {
    int style;
    int answer;
  };
  const Case cases[] = {
      {platform::vbYesNo, platform::vbYes},
      {platform::vbYesNo + platform::vbDefaultButton2, platform::vbNo},
      {platform::vbYesNoCancel + platform::vbDefaultButton3, platform::vbCancel},
      {platform::vbOKCancel + platform::vbDefaultButton3, platform::vbOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    testing::WhenReady([] { return testing::ModalOf<QMessageBox>() != nullptr; }, [] {
      auto* box = testing::ModalOf<QMessageBox>();
      if (box->defaultButton()) box->defaultButton()->click();
      else box->close();
    });
    EXPECT_EQ(platform::MsgBox("上書き保存しますか。", c.style), c.answer);
  }
}

TEST_F(StandardDialogsTest, FileDialogLabelsAndButtonsAreJapanese) {
  QStringList texts;
  platform::FileDialogRequest request;
  request.filter = "入力データ ファイル (*.dat)|*.dat";
  ShowFileDialogAndCancel(request, [&](QFileDialog& dialog) {
    for (QLabel* l : dialog.findChildren<QLabel*>()) texts << Plain(l->text());
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) texts << Plain(b->text());
  });
  for (const char* text : {"開く", "キャンセル"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << ": " << texts.join(",").toStdString();
  EXPECT_FALSE(texts.contains("Cancel")) << texts.join(",").toStdString();
}

// The dialog's list never reads a file to name its type: a file that does not
// answer a read (a kernel file, a pipe) would hang the program. A file whose
// contents look like a picture is named by its extension only.
TEST_F(StandardDialogsTest, FileDialogNamesFilesWithoutReadingThem) {
  const QString folder = QDir::temp().filePath(QString("zelk-filedialog-%1").arg(QCoreApplication::applicationPid()));
  QDir().mkpath(folder);
  const QString path = folder + "/picture.dat";
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
  }
  QString type;
  bool seen = false;
  platform::FileDialogRequest request;
  request.initDir = folder.toStdString();
  ShowFileDialogAndCancel(request, [&](QFileDialog& dialog) {
    seen = dialog.iconProvider() != nullptr;
    if (seen) type = dialog.iconProvider()->type(QFileInfo(path));
  });
  QDir(folder).removeRecursively();
  ASSERT_TRUE(seen);
  EXPECT_FALSE(type.contains("PNG", Qt::CaseInsensitive)) << type.toStdString();
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

struct PlainForm : forms::Form {
  explicit PlainForm(const char* name, float width, float height) : Form(name) { SetClientSize(width, height); }
};

TEST_F(StandardDialogsTest, MessageBoxIsWideEnoughForItsWholeTitleAndOpensOverItsWindow) {
  PlainForm owner("frmOwner", 9000, 6000);
  owner.Move(1500, 1200, owner.Width(), owner.Height());
  owner.Show();
  const std::string title = "入力データファイルの読み込み － 節点データに誤りがあります（行 1234）";
  int width = 0, needed = 0;
  QPoint centre;
  testing::WhenReady([] { return testing::ModalOf<QMessageBox>() != nullptr; }, [&] {
    auto* box = testing::ModalOf<QMessageBox>();
    width = box->width();
    needed = QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle());
    centre = box->frameGeometry().center();
    box->button(QMessageBox::Ok)->click();
  });
  platform::MsgBox("中止", platform::vbOKOnly + platform::vbCritical, title);
  EXPECT_GT(needed, 300);
  // The title bar also holds the window's icon and buttons.
  EXPECT_GE(width, needed + 100);
  // Over the window it belongs to.
  EXPECT_LE((centre - host_->WindowOf(owner)->frameGeometry().center()).manhattanLength(), 4);
  owner.Hide();
}

TEST_F(StandardDialogsTest, FormsOpenCentredOnTheWindowThatShowsThemUnlessTheyPlaceThemselves) {
  PlainForm owner("frmOwner", 9000, 6000), child("frmChild", 3000, 1500), placed("frmPlaced", 3000, 1500),
      lone("frmLone", 3000, 1500);
  owner.Move(1500, 1200, owner.Width(), owner.Height());
  owner.Show();
  QWidget* ownerWindow = host_->WindowOf(owner);
  ASSERT_NE(ownerWindow, nullptr);
  EXPECT_EQ(ownerWindow->pos(), QPoint(100, 80));

  child.Show();
  QWidget* childWindow = host_->WindowOf(child);
  ASSERT_NE(childWindow, nullptr);
  EXPECT_LE((childWindow->frameGeometry().center() - ownerWindow->frameGeometry().center()).manhattanLength(), 2);
  // The form knows where it stands, so later syncs keep the window there.
  EXPECT_EQ(child.Left(), childWindow->x() * 15.0f);
  EXPECT_EQ(child.Top(), childWindow->y() * 15.0f);
  child.SetCaption("changed");
  EXPECT_LE((childWindow->frameGeometry().center() - ownerWindow->frameGeometry().center()).manhattanLength(), 2);
  // Moved by the user, it stays where it was put when shown again.
  childWindow->move(20, 30);
  child.Hide();
  child.Show();
  EXPECT_EQ(childWindow->pos(), QPoint(20, 30));
  child.Hide();

  placed.Move(450, 600);
  placed.Show();
  EXPECT_EQ(host_->WindowOf(placed)->pos(), QPoint(30, 40));
  placed.Hide();

  owner.Hide();
  lone.Show();
  QWidget* loneWindow = host_->WindowOf(lone);
  const QRect screen = loneWindow->screen()->availableGeometry();
  EXPECT_LE((loneWindow->frameGeometry().center() - screen.center()).manhattanLength(), 2);
  lone.Hide();
}


// A form shown again stays where it stood, unless it grew meanwhile past the
// screen's edge: then it is pulled back so that its buttons can be reached.
TEST_F(StandardDialogsTest, AFormShownAgainAfterGrowingIsPulledBackOntoTheScreen) {
  PlainForm dialog("frmGrows", 3000, 1500);
  dialog.Show();
  QWidget* window = host_->WindowOf(dialog);
  ASSERT_NE(window, nullptr);
  const QRect screen = window->screen()->availableGeometry();
  const struct {
    const char* name;
    int width;  // client width in pixels
    QPoint at;  // where the user left the window
    bool fits;  // still wholly on the screen there
  } cases[] = {
      {"narrow, left where the user put it", 200, {40, 30}, true},
      {"grown past the right edge", screen.width() - 60, {200, 30}, false},
      {"grown past the bottom edge", 200, {40, screen.height() - 40}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->move(c.at);
    dialog.Hide();
    dialog.SetClientSize(static_cast<float>(c.width * 15), 1500);
    dialog.Show();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    if (c.fits) {
      EXPECT_EQ(window->pos(), c.at);
    }
    // The form knows where its window now stands.
    EXPECT_EQ(dialog.Left(), window->x() * 15.0f);
  }
  dialog.Hide();
}

// A modal dialog appears once, already modal: a window hidden again just
// after it was shown can stay unmapped under a window manager, and its modal
// loop then blocks the program. Shown a second time, it is modal again.
TEST_F(StandardDialogsTest, AModalFormIsShownOnceAlreadyModal) {
  PlainForm owner("frmOwner", 9000, 6000), dialog("frmDialog", 3000, 1500);
  dialog.SetCaption("modal dialog");
  owner.Show();
  struct Counter : QObject {
    int hides = 0, shows = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && w->isWindow() && w->windowTitle() == QStringLiteral("modal dialog")) {
        if (e->type() == QEvent::Hide) ++hides;
        if (e->type() == QEvent::Show) ++shows;
      }
      return false;
    }
  };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Counter counter;
    qApp->installEventFilter(&counter);
    bool modal = false, centred = false;
    testing::WhenReady([&] { return QApplication::activeModalWidget() != nullptr; }, [&] {
      if (QWidget* w = host_->WindowOf(dialog)) {
        modal = w->isVisible() && QApplication::activeModalWidget() == w;
        centred = (w->frameGeometry().center() - host_->WindowOf(owner)->frameGeometry().center())
                      .manhattanLength() <= 2;
      }
      dialog.Hide();
    });
    dialog.Show(forms::vbModal);
    qApp->removeEventFilter(&counter);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(centred);
    EXPECT_EQ(counter.shows, 1);
    EXPECT_EQ(counter.hides, 1);  // once, when the dialog is closed
  }
  owner.Hide();
}


// A menu item shows a tick only while it is ticked: an unticked item has no
// empty tick box beside items that never had one, and a click on a ticked
// item that its handler keeps ticked leaves the tick shown.
TEST_F(StandardDialogsTest, AMenuItemShowsATickOnlyWhileTicked) {
  struct MenuForm : forms::Form {
    forms::Menu top{*this, "mnuTop", nullptr, -1, "表示"};
    forms::Menu first{*this, "mnuFirst", &top, -1, "一番目"};
    forms::Menu second{*this, "mnuSecond", &top, -1, "二番目"};
    MenuForm() : Form("frmMenus") { SetClientSize(3000, 1500); }
  } form;
  form.Show();
  QWidget* window = host_->WindowOf(form);
  ASSERT_NE(window, nullptr);
  const auto action = [window](const char* text) -> QAction* {
    for (QAction* a : window->findChildren<QAction*>())
      if (a->text() == QString::fromUtf8(text)) return a;
    return nullptr;
  };
  QAction* first = action("一番目");
  QAction* second = action("二番目");
  ASSERT_TRUE(first && second);
  form.first.SetChecked(true);
  EXPECT_TRUE(first->isCheckable() && first->isChecked());
  EXPECT_FALSE(second->isCheckable());
  form.first.SetChecked(false);
  form.second.SetChecked(true);
  EXPECT_FALSE(first->isCheckable());
  EXPECT_TRUE(second->isCheckable() && second->isChecked());
  int clicks = 0;
  form.second.Click = [&] { ++clicks; };  // keeps its tick
  second->trigger();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(second->isChecked());
  form.Hide();
}

}  // namespace
}  // namespace zelk
