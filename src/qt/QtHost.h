#pragma once
// The Qt host: shows headless forms as widgets, runs modal shows as nested
// event loops, drives Timer controls with QTimer, applies the pointer codes,
// installs real message, input and file dialogs for the platform hooks, and
// keeps the windows painted (with no input let through) while another
// program runs.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Help.h"
#include "platform/HelpViewer.h"
#include "platform/Busy.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"

class QEventLoop;
class QTimer;
class QWidget;

namespace zelk::qt {

class FormWindow;

// The window a standard dialog opens on: the running modal window, the
// active form's window, else the active window (or none).
QWidget* StandardDialogParent();

class QtHost : public QObject, public forms::FormHost, public forms::TimerDriver {
 public:
  // Installs every hook; the destructor puts the previous ones back. A
  // QApplication must exist.
  QtHost();
  ~QtHost() override;

  // The window of a form that has been shown (nullptr otherwise).
  QWidget* WindowOf(const forms::Form& form) const;
  // The widget that shows a control (nullptr when none).
  QWidget* WidgetOf(const forms::Control& control) const;
  // Number of modal shows running.
  int ModalDepth() const { return static_cast<int>(modalLoops_.size()); }

  // Lets go of a display that has gone away: every hook goes back to its
  // headless one (no pointer, pump, box, dialog, clipboard, timer or window
  // reaches Qt any more) and the windows are left as they stand, for the
  // program's last steps before it ends without any teardown. Anything asked
  // of the gone display would report the loss again, and Qt then leaves by
  // exit(), whose teardown destroys windows on the dead connection.
  void DisplayGone();

  // FormHost
  void ModalShowStarting(forms::Form& form) override;
  void FormShown(forms::Form& form) override;
  void RunModal(forms::Form& form) override;
  void FormHidden(forms::Form& form) override;
  void FormUnloaded(forms::Form& form) override;
  void PopupMenu(forms::Form& form, forms::Menu& menu) override;
  void FocusMoved(forms::Form& form, forms::Control* control) override;
  void ControlGone(forms::Form& form, forms::Control& control) override;
  void FormGone(forms::Form& form) override;

  // TimerDriver
  void TimerChanged(forms::Timer& timer) override;
  void TimerGone(forms::Timer& timer) override;

 private:
  FormWindow* EnsureWindow(forms::Form& form);
  void EndModalOf(forms::Form& form);
  // Puts back the hooks that stood before the host.
  void HooksPutBack();

  // Set once the display has gone (DisplayGone).
  bool displayGone_ = false;

  std::map<const forms::Form*, FormWindow*> windows_;
  struct ModalEntry {
    forms::Form* form;
    QEventLoop* loop;
  };
  std::vector<ModalEntry> modalLoops_;
  std::map<forms::Timer*, QTimer*> timers_;
  // Drops the user's input to forms while the program is busy.
  std::unique_ptr<QObject> busyGate_;
  platform::BusyEndHook oldBusyEnd_;
  platform::EndHook oldEndAsk_;

  platform::MsgBoxHook oldMsgBox_;
  platform::InputBoxHook oldInputBox_;
  platform::FileDialogHook oldFileDialog_;
  platform::ColorDialogHook oldColorDialog_;
  std::vector<std::string> oldFonts_;
  platform::DoEventsHook oldDoEvents_;
  std::function<void()> oldProgramWait_;
  // Set while the windows are painted during another program's run.
  int programWaits_ = 0;
  platform::ClipboardHook oldClipboard_;
  platform::ShellOpenHook oldShellOpen_;
  platform::HelpViewerHook oldHelpViewer_;
  forms::TextMetricsHook oldMetrics_;
  forms::FormHost* oldHost_ = nullptr;
  forms::TimerDriver* oldTimerDriver_ = nullptr;
};

// Message box, input box and file dialog shown with Qt (used by the host's
// hooks; exposed for the host's own tests).
// The system clipboard as the platform's clipboard hook.
platform::ClipboardHook QtClipboardHook();
int ShowMessageBox(const std::string& prompt, int style, const std::string& title);
std::optional<std::string> ShowFileDialog(const platform::FileDialogRequest& request);
// The colour chooser (QColorDialog) on 0x00BBGGRR colours; nothing on cancel.
std::optional<long> ShowColorDialog(long initial);
// The font faces offered on the screen: the program's two face names first,
// then the installed families.
std::vector<std::string> ScreenFontFaces();

}  // namespace zelk::qt
