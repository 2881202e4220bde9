#pragma once
// A headless form: caption, geometry in twips, visibility, life cycle events,
// its controls (registered in declaration order, so a host can render the
// form from its declaration) and a persistent text surface on its client area.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Menu.h"

namespace zelk::forms {

// Border styles used: 2 sizable, 3 fixed dialog.
enum : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };
enum : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
// UnloadMode of QueryUnload.
enum : int { vbFormControlMenu = 0, vbFormCode = 1 };
enum : int { vbModeless = 0, vbModal = 1 };

// Twips the window frame adds around the client area (border and caption);
// the host keeps these so computed layouts fit.
inline constexpr int kFrameWidthTwips = 90;
inline constexpr int kFrameHeightTwips = 405;
inline constexpr int kMenuBarHeightTwips = 300;

class Form {
 public:
  explicit Form(std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // Outer geometry in twips.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetWidth(float w) { Place(left_, top_, w, height_); }
  void SetHeight(float h) { Place(left_, top_, width_, h); }
  void SetLeft(float l) { Move(l, top_, width_, height_); }
  void SetTop(float t) { Move(left_, t, width_, height_); }
  // Placing the form from code: the host then leaves its position alone.
  void Move(float left, float top);
  void Move(float left, float top, float width, float height);
  // True once code has placed the form; until then the host centres it on
  // the window that shows it when it first appears.
  bool Positioned() const { return positioned_; }
  // Client area in twips (the form's scale).
  float ScaleWidth() const;
  float ScaleHeight() const;
  // Sets the outer size from a client size.
  void SetClientSize(float width, float height);

  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { borderStyle_ = v; }
  int WindowState() const { return windowState_; }
  void SetWindowState(int v);
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int code);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  // The form's font: default for its controls and its text surface.
  const std::string& FontName() const { return surface_.FontName; }
  float FontSize() const { return surface_.FontSize; }
  void SetFont(std::string name, float size);

  // Modeless (0) or modal (1). A modal show returns when the form is hidden
  // or unloaded; modal shows nest. Activate is raised on each show and on the
  // return of a modal child shown from this form.
  void Show(int modal = vbModeless);
  void Hide();
  void Refresh();
  // Focus to the form itself (no control active).
  void SetFocus();
  // Shows the menu's items at the pointer; returns after the chosen item's
  // Click has run.
  void PopupMenu(Menu& menu);

  // Text surface of the client area (the form as a print surface).
  TextSurface& Surface() { return surface_; }
  const TextSurface& Surface() const { return surface_; }
  void Cls() { surface_.Cls(); }
  void Print(std::string_view text = "", bool newLine = true) { surface_.Print(text, newLine); }
  float TextWidth(const std::string& s) const { return surface_.TextWidth(s); }
  float TextHeight(const std::string& s) const { return surface_.TextHeight(s); }
  float CurrentX() const { return surface_.CurrentX; }
  float CurrentY() const { return surface_.CurrentY; }
  void SetCurrentX(float x) { surface_.CurrentX = x; }
  void SetCurrentY(float y) { surface_.CurrentY = y; }
  Colour ForeColor() const { return surface_.ForeColor; }
  void SetForeColor(Colour c) { surface_.ForeColor = c; }

  // Controls in declaration order; menus are among them.
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name, int index = -1) const;
  std::vector<Menu*> TopMenus() const;
  Control* ActiveControl() const { return activeControl_; }

  // The close box presses this button (a dialog that must stay loaded); when
  // null the close box unloads the form.
  CommandButton* CloseBoxButton = nullptr;
  // The title-bar close box: the button above, or QueryUnload and Unload.
  void UserClose();

  std::function<void()> Load;
  std::function<void()> Activate;
  std::function<void()> Resize;
  std::function<void(int& cancel, int unloadMode)> QueryUnload;
  std::function<void(int& cancel)> Unload;
  KeyDownEvent KeyDown;
  KeyPressEvent KeyPress;

  // Life cycle, driven by the form accessor and by UnloadForm.
  bool IsLoaded() const { return loaded_ && !unloaded_; }
  bool IsUnloaded() const { return unloaded_; }
  void RaiseLoad();
  void RaiseActivate();
  // Returns false when QueryUnload or Unload cancelled.
  bool DoUnload(int unloadMode);

  // Host side.
  void SetHostListener(std::function<void()> listener) { hostListener_ = std::move(listener); }
  void Changed();
  void RegisterControl(Control* control);
  void UnregisterControl(Control* control);
  void FocusTo(Control* control);
  // Host only: the window was resized by the user to this client size.
  void HostResized(float clientWidth, float clientHeight);
  // Host only: the window stands here (the host placed it, or the user moved
  // it); the form is not thereby positioned by code.
  void HostMoved(float left, float top);

 private:
  void SyncSurface();
  void Place(float left, float top, float width, float height);
  std::string name_;
  std::string caption_;
  float left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
  int borderStyle_ = vbFixedDialog;
  int windowState_ = vbNormal;
  int mousePointer_ = vbDefault;
  bool keyPreview_ = false;
  bool positioned_ = false;
  bool enabled_ = true;
  bool visible_ = false;
  bool loaded_ = false;
  bool unloaded_ = false;
  TextSurface surface_;
  std::vector<Control*> controls_;
  Control* activeControl_ = nullptr;
  std::function<void()> hostListener_;
};

// Unloads a form (the classic Unload statement): QueryUnload (code), Unload, hide; the next reference through
// its accessor gets a fresh instance in its design state. Returns false when
// a handler cancelled.
bool UnloadForm(Form& form);

// Keeps the forms that were unloaded alive until nothing can still run inside
// them; the host collects them when idle.
void RetireForm(std::unique_ptr<Form> form);
void CollectRetiredForms();

// Discards every form held by an accessor (tests start from the design state).
void DiscardAllForms();
void RegisterDiscard(std::function<void()> discard);

// The program-wide single instance of form T, created and loaded on first
// reference (Form_Load runs before the reference is used).
template <class T>
class FormSlot {
 public:
  T& operator()() {
    if (!form_ || form_->IsUnloaded()) {
      if (!registered_) {
        registered_ = true;
        RegisterDiscard([this] { form_.reset(); });
      }
      if (form_) RetireForm(std::move(form_));
      form_ = std::make_unique<T>();
      form_->RaiseLoad();
    }
    return *form_;
  }
  bool IsLoaded() const { return form_ && form_->IsLoaded(); }
  // Unload only when loaded (an unloaded form is not created for it).
  void UnloadIfLoaded() {
    if (IsLoaded()) UnloadForm(*form_);
  }

 private:
  std::unique_ptr<T> form_;
  bool registered_ = false;
};

// The form that is active (the last shown, or the one a modal child returned to).
Form* ActiveForm();

// The screen: size in twips and the screen-wide pointer.
class ScreenObject {
 public:
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetSize(float width, float height) { width_ = width; height_ = height; }
  int MousePointer() const { return mousePointer_; }
  void SetMousePointer(int code);
  // Host: applies the pointer at once.
  std::function<void(int)> pointerListener;
  // Font faces the host offers.
  std::vector<std::string> Fonts{"ＭＳ ゴシック", "ＭＳ 明朝"};
  int FontCount() const { return static_cast<int>(Fonts.size()); }

 private:
  float width_ = 1024 * 15;
  float height_ = 768 * 15;
  int mousePointer_ = vbDefault;
};
ScreenObject& Screen();

// Lets the host show forms. Without a host a modeless show only marks the
// form visible and a modal show returns at once.
class FormHost {
 public:
  virtual ~FormHost() = default;
  // A modal show is about to make the form visible: a window can be made
  // modal before it first appears.
  virtual void ModalShowStarting(Form&) {}
  // The form became visible (modeless or at the start of a modal show).
  virtual void FormShown(Form& form) = 0;
  // Runs until the form is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
  virtual void FormHidden(Form& form) = 0;
  virtual void FormUnloaded(Form& form) = 0;
  virtual void PopupMenu(Form& form, Menu& menu) = 0;
  // Focus moved by code (control null: the form itself).
  virtual void FocusMoved(Form& form, Control* control) = 0;
  // A control or a whole form is being destroyed: drop what refers to it.
  virtual void ControlGone(Form&, Control&) {}
  virtual void FormGone(Form&) {}
};
FormHost* SetFormHost(FormHost* host);
FormHost* CurrentFormHost();

}  // namespace zelk::forms
