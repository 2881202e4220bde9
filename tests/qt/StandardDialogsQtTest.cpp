// The dialogs Qt provides, as the program shows them: Japanese buttons and
// labels, a title shown whole, and placed over the window they belong to.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/MsgBox.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

// A button's text without its keyboard mnemonic: "はい(&Y)" → "はい".
QString Plain(QString text) {
  text.remove('&');
  // The bracket is found after the ampersand is gone, so "はい(Y)" is cut at 2. A result of -1
  // (none) or 0 (nothing before it) keeps the whole text.
  const int paren = text.indexOf('(');
  return paren > 0 ? text.left(paren) : text;
}

class StandardDialogsTest : public testing::QtProgramTest {};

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
    // The timer is set first because MsgBox returns only once the box is closed; it fires inside
    // the box's own event loop.
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      for (QAbstractButton* b : box->buttons()) shown << Plain(b->text());
      // Cancel is in each of the three styles, so one click closes any of them, after the texts
      // have been collected.
      box->button(QMessageBox::Cancel)->click();
    });
    platform::MsgBox("保存しますか？", c.style);
    for (const QString& b : c.buttons) EXPECT_TRUE(shown.contains(b)) << shown.join(",").toStdString();
  }
}

TEST_F(StandardDialogsTest, FileDialogLabelsAndButtonsAreJapanese) {
  QStringList texts;
  // A repeating timer, since the dialog may not be visible yet at the first tick.
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      for (QLabel* l : dialog->findChildren<QLabel*>()) texts << Plain(l->text());
      for (QPushButton* b : dialog->findChildren<QPushButton*>()) texts << Plain(b->text());
      // Rejecting ends the blocking FileDialog call below, which then returns no value.
      dialog->reject();
    }
  });
  poll.start();
  platform::FileDialogRequest request;
  request.filter = "入力データ ファイル (*.dat)|*.dat";
  EXPECT_FALSE(platform::FileDialog(request).has_value());
  poll.stop();
  for (const char* text : {"開く", "キャンセル"})
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << ": " << texts.join(",").toStdString();
  // An untranslated button would show up here under its English text.
  EXPECT_FALSE(texts.contains("Cancel")) << texts.join(",").toStdString();
}

}  // namespace
}  // namespace zelk
