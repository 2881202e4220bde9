#pragma once
// One headless form shown as a Qt window: widgets built from the form's
// declared controls (absolute geometry from twips), its menus in a menu bar,
// and both directions kept in step without echo.
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Form.h"

class QAction;
class QMenu;
class QMenuBar;
class QPainter;

namespace zelk::qt {

// Cursor shape of a pointer code.
Qt::CursorShape CursorOf(int pointerCode);
// QColor of 0x00BBGGRR.
QColor ColourOf(forms::Colour c);

// Paints a picture box's drawing target; the drawing layer installs one.
// Returns false when the box has no drawing of its own (its printed text is
// painted then).
using PictureBoxPainter = std::function<bool(forms::PictureBox& box, QPainter& painter)>;
PictureBoxPainter SetPictureBoxPainter(PictureBoxPainter painter);
bool PaintPictureBox(forms::PictureBox& box, QPainter& painter);
// Whether a painter of the drawing layer is installed (it may paint a box).
bool PictureBoxPainterInstalled();

class FormWindow : public QWidget {
 public:
  explicit FormWindow(forms::Form& form);
  ~FormWindow() override;

  forms::Form& Form() const { return form_; }
  QWidget* WidgetOf(const forms::Control& control) const;
  QMenu* MenuOf(const forms::Menu& menu) const;
  // Mirrors the form's caption, size, pointer and enabled state.
  void SyncForm();
  // Size and place the window as the form's restored geometry says.
  void ApplyNormalGeometry();
  // Before the window first appears: centred on `owner` (the screen when
  // null), kept on the screen, and the form told where it stands.
  void CentreOn(const QWidget* owner);
  // Pulls the window back wholly onto its screen where it fits (a form shown
  // again after it grew may otherwise stick out past the edge), else leaves it.
  void KeepOnScreen();
  // Stops listening to the form and its controls (before the window goes).
  void Detach();
  // The control is being destroyed: its widget no longer refers to it.
  void ControlGone(forms::Control& control);
  // Set by the host the first time the window is shown.
  bool shownBefore = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void Build();
  void BuildMenu(forms::Menu& menu, QMenu* into);
  QWidget* CreateWidget(forms::Control& control, QWidget* parent);
  void SyncControl(forms::Control& control);
  void SyncMenu(forms::Menu& menu);
  QRect GeometryOf(const forms::Control& control) const;
  QWidget* ParentWidgetOf(const forms::Control& control) const;
  void ClientResized();
  // The widget stops reaching its control: its connections and callbacks to
  // the window go, and a widget that reads the control itself (grid, picture
  // box, line) lets go of it, touching it no more when it is being destroyed.
  void Unbind(QWidget* widget, bool controlAlive);
  bool HandleKey(forms::Control* control, QKeyEvent* event);
  // The control that has the keyboard: the focus widget or the control it lies in.
  bool KeyboardInControl() const;
  // The key press last raised on a control: when the control leaves it
  // unused it comes up to the window, perhaps after a modal box the control
  // opened has taken the focus away, and must not be raised on the form again.
  struct KeySeen {
    const QKeyEvent* event = nullptr;
    quint64 timestamp = 0;
    int key = 0;
    bool Is(const QKeyEvent* e) const;
  } controlKey_;
  // The widget of a control took the focus: the control gets it too.
  void ControlFocused(forms::Control& control);

  forms::Form& form_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* client_ = nullptr;
  std::map<const forms::Control*, QWidget*> widgets_;
  std::map<const QObject*, forms::Control*> controlOf_;
  // Keyed by the control's address as recorded when the item was built, so a
  // menu item being destroyed is found without treating it as a Menu.
  std::map<const forms::Control*, QAction*> actions_;
  std::map<const forms::Control*, QMenu*> menus_;
  // The item texts each list and combo widget was given (ListItemsSync).
  std::map<const forms::Control*, std::vector<std::string>> listShown_;
  // What the client area last showed of the form's printed text: a change of
  // the form that leaves it as it was (the mouse pointer of every redraw, the
  // caption) repaints nothing, where a repaint of the whole client area would
  // paint every control on it again and hand the whole window to the server.
  struct SurfaceShown {
    std::vector<forms::PrintedText> items;
    bool userScale = false;
    float left = 0, top = 0, width = 0, height = 0;
    bool operator==(const SurfaceShown&) const = default;
  };
  std::optional<SurfaceShown> surfaceShown_;
  bool syncing_ = false;
  bool detached_ = false;
  friend class ClientWidget;
};

}  // namespace zelk::qt
