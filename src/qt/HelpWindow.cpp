/*
 * Keeps track of one non-modal help dialog and reuses it from page to page. HelpWindowShow checks
 * the file, makes the dialog (again, if the parent has changed), and Open then loads the page into
 * its text browser. The pointer behind Window() is the shared state: closing deletes the dialog
 * and so empties the pointer, and the next call builds a new one.
 */
#include "qt/HelpWindow.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zelk::qt {

namespace {

class HelpWindow : public QDialog {
 public:
  explicit HelpWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("ＺＥＬＫ／３Ｄ ヘルプ"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_, 1);
    path_ = new QLabel(this);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setWordWrap(true);
    layout->addWidget(path_);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The page's path follows the page shown, links included.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& url) { path_->setText(QStringLiteral("ページ：") + url.toLocalFile()); });
    resize(820, 680);
  }
  void Open(const QString& file) {
    // Set before the source, so that relative names in the page are looked for in its own folder.
    browser_->setSearchPaths({QFileInfo(file).absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
    path_->setText(QStringLiteral("ページ：") + file);
  }

 private:
  QTextBrowser* browser_ = nullptr;
  QLabel* path_ = nullptr;
};

QPointer<HelpWindow>& Window() {
  static QPointer<HelpWindow> window;
  return window;
}

}  // namespace

bool HelpWindowShow(const std::string& path, QWidget* parent) {
  const QString file = QString::fromStdString(path);
  // Tested first, so a page that cannot be read leaves an open help window as it was.
  if (!QFileInfo(file).isReadable()) return false;
  // A window left on a parent that no longer has the input (a dialog that
  // closed, or one under a modal dialog) is made again on the current one.
  QPointer<HelpWindow>& window = Window();
  if (window && window->parentWidget() != parent) {
    // deleteLater keeps the old dialog alive until the event loop runs, so the pointer is cleared
    // by hand; otherwise the test below would still find the old dialog.
    window->deleteLater();
    window.clear();
  }
  if (!window) window = new HelpWindow(parent);
  window->Open(file);
  window->show();
  window->raise();
  window->activateWindow();
  return true;
}

}  // namespace zelk::qt
