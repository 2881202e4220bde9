#include "qt/QtHost.h"

#include <QClipboard>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QDir>
#include <QEventLoop>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QFontDatabase>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Busy.h"
#include "platform/EndAsk.h"
#include "platform/Process.h"
#include "platform/ShellOpenFailed.h"
#include "platform/forms/UserInput.h"
#include "qt/FormWindow.h"
#include "qt/HelpWindow.h"
#include "qt/QtDrawText.h"
#include "qt/Twips.h"

namespace zelk::qt {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Line breaks of prompts are CR alone (or CR LF).
QString PromptText(const std::string& prompt) {
  QString s = Q(prompt);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar('\r'), QChar('\n'));
  return s;
}

void ApplyScreenPointer(int code) {
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  // No events are pumped here: timers and paints must not run inside the
  // statement that sets the pointer.
  if (code != forms::vbDefault) QGuiApplication::setOverrideCursor(QCursor(CursorOf(code)));
}

// The user's input and a window's closing: held back from every window while
// the program waits for another program, so that nothing is edited or closed
// meanwhile (the input goes, as it would to a disabled window).
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

// The program's end requests when the host was made: one more, and the
// program is leaving (platform::End).
int endRequestsAtStart = 0;
int endAsksAtStart = 0;

// The end was asked (the window closed, a termination signal's backup
// written): the event loop is on its way out. Nothing may start a command
// then, nor wait for an answer: a question or a file dialog asked by input
// that was still on its way (a click made before the end) would hold the
// leaving program, and a second termination signal finds it already ending.
bool ProgramEnding() {
  return platform::EndRequests() > endRequestsAtStart || platform::EndAsks() > endAsksAtStart;
}

class InputHold final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override { return IsUserInput(event->type()); }
};

// The form window an input event goes to: a widget's own window, the menu
// bar's or a form's pop-up menus going up to the window that opened them, an
// accelerator's action to the window of its menu. None for the standard
// dialogs (a question, a file dialog): those stand on their own.
const FormWindow* FormWindowOf(QObject* receiver) {
  if (auto* action = qobject_cast<QAction*>(receiver)) {
    receiver = nullptr;
    for (QObject* o : action->associatedObjects())
      if ((receiver = qobject_cast<QWidget*>(o))) break;
  }
  for (auto* w = qobject_cast<QWidget*>(receiver); w != nullptr; w = w->parentWidget()) {
    if (auto* window = dynamic_cast<const FormWindow*>(w)) return window;
    if (w->isWindow() && w->windowType() != Qt::Popup) return nullptr;
  }
  return nullptr;
}

// While the program is busy, the user's input to a form that may not take it
// now (platform/Busy.h) is dropped here, before any widget sees it, as it
// would be by a disabled window: the window still paints. A question the
// operation itself asks, and a form it shows modally, take input.
class BusyInputGate final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (ProgramEnding() && IsUserInput(event->type()) && event->type() != QEvent::Close) return true;
    if (!platform::Busy() || !IsUserInput(event->type())) return false;
    const FormWindow* window = FormWindowOf(watched);
    return window != nullptr && !forms::UserInputAccepted(window->Form());
  }
};

// The window a standard dialog belongs to (it opens centred on it): the
// running modal window, the window of the active form, else the active
// window (without a window manager no window may be active).
QWidget* DialogParent() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  auto* host = dynamic_cast<QtHost*>(forms::CurrentFormHost());
  forms::Form* form = forms::ActiveForm();
  if (QWidget* w = host && form ? host->WindowOf(*form) : nullptr; w && w->isVisible()) return w;
  QWidget* w = QApplication::activeWindow();
  return w && w->isVisible() ? w : nullptr;
}

}  // namespace

QWidget* StandardDialogParent() { return DialogParent(); }

namespace {

// The answer that stops (Cancel, else No), or OK: what a box that nobody
// answers gives.
int SafeAnswer(int style) {
  switch (style & 7) {
    case platform::vbOKCancel:
    case platform::vbYesNoCancel:
    case platform::vbRetryCancel: return platform::vbCancel;
    case platform::vbYesNo: return platform::vbNo;
    case platform::vbAbortRetryIgnore: return platform::vbAbort;
    default: return platform::vbOK;
  }
}

}  // namespace

int ShowMessageBox(const std::string& prompt, int style, const std::string& title) {
  // Nobody is asked once the program is leaving.
  if (ProgramEnding()) return SafeAnswer(style);
  QMessageBox box(DialogParent());
  box.setWindowTitle(Q(title));
  box.setText(PromptText(prompt));
  switch (style & 0x70) {
    case platform::vbCritical: box.setIcon(QMessageBox::Critical); break;
    case platform::vbQuestion: box.setIcon(QMessageBox::Question); break;
    case platform::vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case platform::vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct Button {
    QMessageBox::StandardButton button;
    int answer;
  };
  std::vector<Button> buttons;
  switch (style & 7) {
    case platform::vbOKCancel: buttons = {{QMessageBox::Ok, platform::vbOK}, {QMessageBox::Cancel, platform::vbCancel}}; break;
    case platform::vbYesNoCancel:
      buttons = {{QMessageBox::Yes, platform::vbYes}, {QMessageBox::No, platform::vbNo}, {QMessageBox::Cancel, platform::vbCancel}};
      break;
    case platform::vbYesNo: buttons = {{QMessageBox::Yes, platform::vbYes}, {QMessageBox::No, platform::vbNo}}; break;
    case platform::vbRetryCancel:
      buttons = {{QMessageBox::Retry, platform::vbRetry}, {QMessageBox::Cancel, platform::vbCancel}};
      break;
    case platform::vbAbortRetryIgnore:
      buttons = {{QMessageBox::Abort, platform::vbAbort}, {QMessageBox::Retry, platform::vbRetry}, {QMessageBox::Ignore, platform::vbIgnore}};
      break;
    default: buttons = {{QMessageBox::Ok, platform::vbOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (auto& b : buttons) set |= b.button;
  box.setStandardButtons(set);
  // The first button is the default unless the style names the second or
  // the third (a question whose safe answer is No); Esc answers Cancel where
  // there is one (a Yes/No box has none), OK on an OK box.
  const std::size_t named = static_cast<std::size_t>((style & 0x300) >> 8);
  box.setDefaultButton(buttons[named < buttons.size() ? named : 0].button);
  if (set & QMessageBox::Cancel)
    box.setEscapeButton(QMessageBox::Cancel);
  else if (set == QMessageBox::Ok)
    box.setEscapeButton(QMessageBox::Ok);
  // Last, as the box lays itself out anew when its icon or buttons change.
  // The box is wide enough for its whole title beside the title bar's icon and
  // buttons (title bars use a bold face), within the screen.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 140;
    if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width() - 40);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  box.exec();
  // A box still open when the end was asked (a signal while it waited) is
  // let go with the answer that stops, whatever is under the pointer.
  if (ProgramEnding()) return SafeAnswer(style);
  auto clicked = box.standardButton(box.clickedButton());
  for (auto& b : buttons)
    if (b.button == clicked) return b.answer;
  return (set & QMessageBox::Cancel) ? platform::vbCancel : buttons.front().answer;
}

namespace {

// The file dialog's list names and draws each entry from its name alone. The
// standard provider reads the start of a file whose extension it does not
// know, and a file that never answers a read (a device or kernel file, a pipe
// on a network share) would hang the program with its model unsaved.
class NameOnlyIconProvider : public QFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override {
    return QFileIconProvider::icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QFileIconProvider::type(info);
    return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
  }
};

}  // namespace

std::optional<std::string> ShowFileDialog(const platform::FileDialogRequest& request) {
  if (ProgramEnding()) return std::nullopt;
  NameOnlyIconProvider icons;  // outlives the dialog that uses it
  QFileDialog dialog(DialogParent());
  dialog.setIconProvider(&icons);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::AnyFile);
  if (!request.title.empty()) dialog.setWindowTitle(Q(request.title));
  QStringList filters;
  for (auto& [description, pattern] : platform::ParseFileFilter(request.filter)) {
    QString d = Q(description), p = Q(pattern);
    filters << (d.contains("(" + p + ")") ? d : d + " (" + p + ")");
  }
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.defaultExt.empty()) dialog.setDefaultSuffix(Q(request.defaultExt));
  if (request.save && (request.flags & 2) == 0) dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // The dialog opens in the process's current folder unless told otherwise.
  dialog.setDirectory(request.initDir.empty() ? QDir::currentPath() : Q(request.initDir));
  if (!request.fileName.empty()) dialog.selectFile(Q(request.fileName));
  if (dialog.exec() != QDialog::Accepted || ProgramEnding() || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The process's current folder is left as it was: the program moves it to
  // a model's folder only once that model has been read or written there.
  return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

std::optional<long> ShowColorDialog(long initial) {
  if (ProgramEnding()) return std::nullopt;
  const QColor start = ColourOf(initial);
  QColorDialog dialog(start, DialogParent());
  if (dialog.exec() != QDialog::Accepted || ProgramEnding()) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<long>(chosen.red()) | (static_cast<long>(chosen.green()) << 8) |
         (static_cast<long>(chosen.blue()) << 16);
}

std::vector<std::string> ScreenFontFaces() {
  // The two faces the program names first (the drawing maps them onto
  // installed CJK faces), then every installed family once.
  std::vector<std::string> faces{"ＭＳ ゴシック", "ＭＳ 明朝"};
  for (const QString& family : QFontDatabase::families()) {
    std::string face = family.toStdString();
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(std::move(face));
  }
  return faces;
}

QtHost::QtHost() {
  endRequestsAtStart = platform::EndRequests();
  endAsksAtStart = platform::EndAsks();
  QApplication::setFont([] {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(12);
    return font;
  }());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QSize size = screen->size();
    forms::Screen().SetSize(static_cast<float>(size.width() * kTwipsPerPixel),
                            static_cast<float>(size.height() * kTwipsPerPixel));
  }
  forms::Screen().pointerListener = ApplyScreenPointer;
  oldMsgBox_ = platform::SetMsgBoxHook(ShowMessageBox);
  oldInputBox_ = platform::SetInputBoxHook([](const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) {
    if (ProgramEnding()) return std::string();
    bool ok = false;
    QString text = QInputDialog::getText(DialogParent(), Q(title),
                                         PromptText(prompt), QLineEdit::Normal, Q(defaultText), &ok);
    return ok && !ProgramEnding() ? text.toStdString() : std::string();
  });
  oldFileDialog_ = platform::SetFileDialogHook(ShowFileDialog);
  oldColorDialog_ = platform::SetColorDialogHook(ShowColorDialog);
  oldFonts_ = forms::Screen().Fonts;
  forms::Screen().Fonts = ScreenFontFaces();
  oldDoEvents_ = platform::SetDoEventsHook([] { QCoreApplication::processEvents(); });
  // While another program runs the windows keep painting; no input reaches
  // them and the forms' timers skip their ticks.
  oldProgramWait_ = platform::SetProgramWaitHook([this] {
    InputHold hold;
    QCoreApplication::instance()->installEventFilter(&hold);
    ++programWaits_;
    QCoreApplication::processEvents();
    --programWaits_;
    QCoreApplication::instance()->removeEventFilter(&hold);
  });
  oldMetrics_ = forms::SetTextMetricsHook([](const std::string& face, float points, bool bold, const std::string& text) {
    QFont font(FontFamilyFor(face));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    font.setBold(bold);
    QFontMetricsF m(font);
    return forms::TextExtent{static_cast<float>(m.horizontalAdvance(Q(text)) * kTwipsPerPixel),
                             static_cast<float>(m.height() * kTwipsPerPixel)};
  });
  oldClipboard_ = platform::SetClipboardHook(QtClipboardHook());
  // The desktop's viewer for the file's type, after the existence checks.
  oldShellOpen_ = platform::SetShellOpenHook([](const std::string& path) {
    const int missing = platform::ShellOpenMissing(path);
    if (missing != 0) return missing;
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty())
      return QDesktopServices::openUrl(QUrl::fromLocalFile(Q(path))) ? static_cast<int>(platform::ShellStarted)
                                                                    : static_cast<int>(platform::ShellNoAssociation);
    // The launcher is watched: when it finds no program for the file it ends
    // with a failure status, and the user hears of it as of no viewer at all.
    // The process object is left to run past the program's end (a browser it
    // started must not be killed with it) and deletes itself when it ends.
    auto* launch = new QProcess();
    auto reported = std::make_shared<bool>(false);
    const auto failed = [path, reported] {
      if (*reported) return;
      *reported = true;
      platform::ShellOpenFailed(path, platform::ShellNoAssociation);
    };
    QObject::connect(launch, &QProcess::finished, launch, [launch, failed](int code, QProcess::ExitStatus status) {
      if (status != QProcess::NormalExit || code != 0) failed();
      launch->deleteLater();
    });
    QObject::connect(launch, &QProcess::errorOccurred, launch, [launch, failed](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart) return;
      failed();
      launch->deleteLater();
    });
    launch->start(launcher, {QUrl::fromLocalFile(Q(path)).toString()});
    return static_cast<int>(platform::ShellStarted);
  });
  // Help pages are shown by the program itself.
  oldHelpViewer_ = platform::SetHelpViewerHook([](const std::string& path) { return HelpWindowShow(path, DialogParent()); });
  oldHost_ = forms::SetFormHost(this);
  oldTimerDriver_ = forms::SetTimerDriver(this);
  busyGate_ = std::make_unique<BusyInputGate>();
  QCoreApplication::instance()->installEventFilter(busyGate_.get());
  // Input that reached the program while it was busy (clicks and keys during
  // an open, which pumps no events) is delivered while it still counts as
  // busy, after a round trip to the display that brings in all of it, and so
  // is dropped by the gate as it would have been during the operation.
  oldBusyEnd_ = platform::SetBusyEndHook([] { QGuiApplication::sync(); });
  // The end asked from outside inside an operation: what waits for a person
  // is let go. Each running show of a form ends (the form is then closed as
  // without a choice), and each standard dialog or box is rejected (it then
  // gives the answer that stops).
  oldEndAsk_ = platform::SetEndAskHook([this] {
    for (const ModalEntry& entry : modalLoops_) entry.loop->exit(0);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible()) dialog->reject();
  });
}

QtHost::~QtHost() {
  if (displayGone_) return;
  platform::SetBusyEndHook(oldBusyEnd_);
  QCoreApplication::instance()->removeEventFilter(busyGate_.get());
  for (auto& [timer, q] : timers_) delete q;
  timers_.clear();
  for (auto& [form, window] : windows_) {
    window->Detach();
    delete window;
  }
  windows_.clear();
  HooksPutBack();
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void QtHost::DisplayGone() {
  if (displayGone_) return;
  displayGone_ = true;
  platform::SetBusyEndHook(oldBusyEnd_);
  for (auto& [timer, q] : timers_) q->stop();
  // No change of a form reaches its window any more (a pointer set, a label
  // written by the backup's steps); the windows themselves stay untouched.
  for (auto& [form, window] : windows_) window->Detach();
  HooksPutBack();
}

void QtHost::HooksPutBack() {
  platform::SetEndAskHook(oldEndAsk_);
  forms::SetTimerDriver(oldTimerDriver_);
  forms::SetFormHost(oldHost_);
  forms::SetTextMetricsHook(oldMetrics_);
  platform::SetDoEventsHook(oldDoEvents_);
  platform::SetProgramWaitHook(oldProgramWait_);
  platform::SetShellOpenHook(oldShellOpen_);
  platform::SetHelpViewerHook(oldHelpViewer_);
  platform::SetClipboardHook(oldClipboard_);
  platform::SetFileDialogHook(oldFileDialog_);
  platform::SetColorDialogHook(oldColorDialog_);
  forms::Screen().Fonts = oldFonts_;
  platform::SetInputBoxHook(oldInputBox_);
  platform::SetMsgBoxHook(oldMsgBox_);
  forms::Screen().pointerListener = nullptr;
}

platform::ClipboardHook QtClipboardHook() {
  platform::ClipboardHook hook;
  hook.Clear = [] { QGuiApplication::clipboard()->clear(); };
  // Other programs get their rows ended by line feeds.
  hook.SetText = [](const std::string& text) {
    QString s = Q(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(s);
  };
  hook.GetText = [] { return QGuiApplication::clipboard()->text().toStdString(); };
  return hook;
}

QWidget* QtHost::WindowOf(const forms::Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

QWidget* QtHost::WidgetOf(const forms::Control& control) const {
  auto it = windows_.find(&control.ParentForm());
  return it == windows_.end() ? nullptr : it->second->WidgetOf(control);
}

FormWindow* QtHost::EnsureWindow(forms::Form& form) {
  auto it = windows_.find(&form);
  if (it != windows_.end()) return it->second;
  auto* window = new FormWindow(form);
  windows_[&form] = window;
  return window;
}

void QtHost::FormShown(forms::Form& form) {
  FormWindow* window = EnsureWindow(form);
  const bool first = !window->shownBefore;
  window->shownBefore = true;
  window->SyncForm();
  const bool wasHidden = !window->isVisible();
  if (wasHidden) window->ApplyNormalGeometry();
  // A form its code does not place opens centred on the window that shows it
  // (the active form, still the previous one here), else on the screen.
  QWidget* centreOn = nullptr;
  const bool centre = first && !form.Positioned();
  if (centre) {
    forms::Form* owner = forms::ActiveForm();
    QWidget* ownerWindow = owner && owner != &form ? WindowOf(*owner) : nullptr;
    centreOn = ownerWindow && ownerWindow->isVisible() ? ownerWindow : nullptr;
    window->CentreOn(centreOn);
  }
  if (form.WindowState() == forms::vbMaximized)
    window->showMaximized();
  else
    window->show();
  // Once shown its frame is known: centred again with it, before it paints.
  if (centre && form.WindowState() != forms::vbMaximized) window->CentreOn(centreOn);
  // Shown again where it stood before, a form that grew meanwhile (a grid
  // dialog filled with a wider table) must not hide its buttons off screen.
  else if (!centre && wasHidden && form.WindowState() == forms::vbNormal)
    window->KeepOnScreen();
  window->raise();
  window->activateWindow();
}

void QtHost::ModalShowStarting(forms::Form& form) {
  // Made modal before it is first mapped: hiding a window that was just shown
  // and showing it again races the window manager, which can leave it
  // unmapped while its modal loop blocks every other window.
  FormWindow* window = EnsureWindow(form);
  if (!window->isVisible()) window->setWindowModality(Qt::ApplicationModal);
}

void QtHost::RunModal(forms::Form& form) {
  if (!form.Visible()) return;
  // The program is leaving: nobody answers the form, which is closed as
  // without a choice.
  if (ProgramEnding()) {
    form.Hide();
    return;
  }
  FormWindow* window = EnsureWindow(form);
  if (window->windowModality() != Qt::ApplicationModal) {
    // A window already on the screen takes the modality only when shown anew.
    window->setWindowModality(Qt::ApplicationModal);
    window->hide();
    window->show();
  }
  QEventLoop loop;
  modalLoops_.push_back({&form, &loop});
  loop.exec(QEventLoop::DialogExec);
  for (auto it = modalLoops_.end(); it != modalLoops_.begin();) {
    --it;
    if (it->loop == &loop) {
      modalLoops_.erase(it);
      break;
    }
  }
  // Ended because the program ends: the form is closed as without a choice.
  if (ProgramEnding() && form.Visible()) form.Hide();
  if (auto* w = static_cast<FormWindow*>(WindowOf(form))) w->setWindowModality(Qt::NonModal);
}

void QtHost::EndModalOf(forms::Form& form) {
  // Only the innermost running show of this form ends.
  for (auto it = modalLoops_.rbegin(); it != modalLoops_.rend(); ++it) {
    if (it->form == &form) {
      it->loop->exit(0);
      return;
    }
  }
}

void QtHost::FormHidden(forms::Form& form) {
  if (QWidget* w = WindowOf(form)) w->hide();
  EndModalOf(form);
}

void QtHost::FormUnloaded(forms::Form& form) {
  EndModalOf(form);
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  FormWindow* window = it->second;
  windows_.erase(it);
  window->Detach();
  window->hide();
  window->deleteLater();
}

void QtHost::PopupMenu(forms::Form& form, forms::Menu& menu) {
  auto* window = static_cast<FormWindow*>(WindowOf(form));
  if (!window) return;
  if (QMenu* q = window->MenuOf(menu)) q->exec(QCursor::pos());
}

void QtHost::FocusMoved(forms::Form& form, forms::Control* control) {
  auto* window = static_cast<FormWindow*>(WindowOf(form));
  if (!window) return;
  QWidget* target = control ? window->WidgetOf(*control) : window;
  if (target && !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
}

void QtHost::ControlGone(forms::Form& form, forms::Control& control) {
  auto it = windows_.find(&form);
  if (it != windows_.end()) it->second->ControlGone(control);
}

void QtHost::FormGone(forms::Form& form) {
  EndModalOf(form);
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  FormWindow* window = it->second;
  windows_.erase(it);
  window->Detach();
  delete window;
}

void QtHost::TimerChanged(forms::Timer& timer) {
  QTimer*& q = timers_[&timer];
  if (!q) {
    q = new QTimer(this);
    connect(q, &QTimer::timeout, this, [this, &timer] {
      if (programWaits_ == 0) timer.Tick();
    });
  }
  if (timer.Enabled() && timer.Interval() > 0)
    q->start(timer.Interval());
  else
    q->stop();
}

void QtHost::TimerGone(forms::Timer& timer) {
  auto it = timers_.find(&timer);
  if (it == timers_.end()) return;
  delete it->second;
  timers_.erase(it);
}

}  // namespace zelk::qt
