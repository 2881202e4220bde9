/*
 * Carries a form through load, show, focus and unload without drawing anything: state changes land
 * in the form's fields first and are then reported to the host listener or the FormHost, when one
 * is set. The host, the active form, the retired forms and the discard callbacks are shared by the
 * whole program. Show raises Load, makes the form visible and active, and for a modal show waits
 * in the host's RunModal. DoUnload only marks the form as finished; the object lives on until its
 * owner or CollectRetiredForms destroys it.
 */
#include "platform/forms/Form.h"

#include "platform/forms/UserInput.h"

#include <algorithm>
#include <utility>

namespace zelk::forms {
namespace {

// Function-local statics are built on the first call, so these accessors do not depend on the
// initialisation order of other source files.
FormHost*& HostRef() {
  static FormHost* host = nullptr;
  return host;
}

Form*& ActiveRef() {
  static Form* active = nullptr;
  return active;
}

std::vector<std::unique_ptr<Form>>& Retired() {
  static std::vector<std::unique_ptr<Form>> retired;
  return retired;
}

std::vector<std::function<void()>>& Discards() {
  static std::vector<std::function<void()>> discards;
  return discards;
}

}  // namespace

// Hands back the previous host so that a caller can restore it later.
FormHost* SetFormHost(FormHost* host) { return std::exchange(HostRef(), host); }
FormHost* CurrentFormHost() { return HostRef(); }
Form* ActiveForm() { return ActiveRef(); }

ScreenObject& Screen() {
  static ScreenObject screen;
  return screen;
}

void ScreenObject::SetMousePointer(int code) {
  mousePointer_ = code;
  if (pointerListener) pointerListener(code);
}

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : name_(std::move(name)) {
  surface_.changed = [this] { Changed(); };
  SyncSurface();
}

Form::~Form() {
  if (ActiveRef() == this) ActiveRef() = nullptr;
  if (auto* host = HostRef()) host->FormGone(*this);
}

void Form::Changed() {
  if (hostListener_) hostListener_();
}

void Form::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void Form::Move(float left, float top) { Move(left, top, width_, height_); }

void Form::Move(float left, float top, float width, float height) {
  // Set before Place, whose change report may make a listener read Positioned().
  positioned_ = true;
  Place(left, top, width, height);
}

// Leaves positioned_ alone, and an unchanged position raises no report.
void Form::HostMoved(float left, float top) {
  if (left == left_ && top == top_) return;
  left_ = left;
  top_ = top;
  Changed();
}

void Form::Place(float left, float top, float width, float height) {
  // Compared before the fields are overwritten. The surface is synchronised before Changed and
  // Resize, so handlers already see the new client area.
  bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  SyncSurface();
  Changed();
  if (resized && loaded_ && Resize) Resize();
}

float Form::ScaleWidth() const { return std::max(0.0f, width_ - kFrameWidthTwips); }

// With the default height of 3600 twips this gives 3600 - 405 = 3195, or 2895 once a top menu
// exists. Heights smaller than the frame give 0.
float Form::ScaleHeight() const {
  float menu = TopMenus().empty() ? 0.0f : static_cast<float>(kMenuBarHeightTwips);
  return std::max(0.0f, height_ - kFrameHeightTwips - menu);
}

// Adds back what ScaleWidth and ScaleHeight subtract: a client height of 3000 with a menu bar
// becomes 3705 outside. Calling Place rather than Move keeps the form from counting as positioned
// by code.
void Form::SetClientSize(float width, float height) {
  float menu = TopMenus().empty() ? 0.0f : static_cast<float>(kMenuBarHeightTwips);
  Place(left_, top_, width + kFrameWidthTwips, height + kFrameHeightTwips + menu);
}

void Form::HostResized(float clientWidth, float clientHeight) { SetClientSize(clientWidth, clientHeight); }

void Form::SyncSurface() {
  surface_.clientWidthTwips = ScaleWidth();
  surface_.clientHeightTwips = ScaleHeight();
  surface_.ScaleWidth = surface_.clientWidthTwips;
  surface_.ScaleHeight = surface_.clientHeightTwips;
}

void Form::SetWindowState(int v) {
  windowState_ = v;
  Changed();
}

void Form::SetMousePointer(int code) {
  mousePointer_ = code;
  Changed();
}

void Form::SetEnabled(bool v) {
  enabled_ = v;
  Changed();
}

void Form::SetFont(std::string name, float size) {
  surface_.FontName = std::move(name);
  surface_.FontSize = size;
  Changed();
}

void Form::RaiseLoad() {
  if (loaded_) return;
  // Set before the handler runs, so a Load handler that shows its own form does not raise Load
  // again.
  loaded_ = true;
  if (Load) Load();
}

void Form::RaiseActivate() {
  if (Activate) Activate();
}

void Form::Show(int modal) {
  RaiseLoad();
  // Remembered before this form takes over, for the hand-back after a modal show.
  Form* previous = ActiveRef();
  if (!visible_) {
    if (modal == vbModal)
      if (auto* host = HostRef()) host->ModalShowStarting(*this);
    visible_ = true;
    Changed();
  }
  if (auto* host = HostRef()) host->FormShown(*this);
  // Showing the form that is already active raises no Activate. The active form is switched first,
  // so the handler sees it through ActiveForm().
  if (ActiveRef() != this) {
    ActiveRef() = this;
    RaiseActivate();
  }
  if (modal != vbModal) return;
  // Shown inside an operation, the form is part of it and takes input there.
  const ModalInputScope input(*this);
  if (auto* host = HostRef()) host->RunModal(*this);
  // Back from the modal show: the form that showed it becomes active again.
  if (previous && previous != this && !visible_ && previous->IsLoaded() && previous->Visible() &&
      ActiveRef() != previous) {
    // Reached only if this form ended up hidden and the earlier one is still loaded and visible.
    // Without a host the modal form stays visible, so activation is not handed back.
    ActiveRef() = previous;
    previous->RaiseActivate();
  }
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  if (ActiveRef() == this) ActiveRef() = nullptr;
  Changed();
  if (auto* host = HostRef()) host->FormHidden(*this);
}

void Form::Refresh() { Changed(); }

void Form::SetFocus() { FocusTo(nullptr); }

void Form::PopupMenu(Menu& menu) {
  if (auto* host = HostRef()) host->PopupMenu(*this, menu);
}

Control* Form::FindControl(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->Name() == name && c->Index() == index) return c;
  return nullptr;
}

std::vector<Menu*> Form::TopMenus() const {
  std::vector<Menu*> menus;
  for (Control* c : controls_)
    if (c->Kind() == ControlKind::Menu && c->Container() == nullptr) menus.push_back(static_cast<Menu*>(c));
  return menus;
}

void Form::RegisterControl(Control* control) { controls_.push_back(control); }

void Form::UnregisterControl(Control* control) {
  // The host hears of it while the control is still listed. The active control is then cleared
  // without LostFocus.
  if (auto* host = HostRef()) host->ControlGone(*this, *control);
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (activeControl_ == control) activeControl_ = nullptr;
}

void Form::FocusTo(Control* control) {
  if (control == activeControl_) return;
  Control* old = activeControl_;
  if (old && old->Kind() == ControlKind::TextBox) {
    auto* box = static_cast<TextBox*>(old);
    if (box->Validate) {
      bool cancel = false;
      box->Validate(cancel);
      if (cancel) {
        // Validate refused: the active control has not changed, so the host is told to put the
        // focus back on the old box.
        if (auto* host = HostRef()) host->FocusMoved(*this, old);
        return;
      }
    }
  }
  // Changed before the events, because a LostFocus handler may itself move the focus. GotFocus is
  // then skipped for the outdated target, and the host is given the control that is active at the
  // end.
  activeControl_ = control;
  if (old && old->LostFocus) old->LostFocus();
  if (control && activeControl_ == control && control->GotFocus) control->GotFocus();
  if (auto* host = HostRef()) host->FocusMoved(*this, activeControl_);
}

void Form::UserClose() {
  if (!UserInputAccepted(*this)) return;
  if (CloseBoxButton) {
    CloseBoxButton->UserClick();
    return;
  }
  DoUnload(vbFormControlMenu);
}

// A form that never loaded or is already unloaded counts as success and raises no events. Any
// nonzero cancel stops the unload before state changes, leaving the form as visible and loaded as
// it was.
bool Form::DoUnload(int unloadMode) {
  if (unloaded_ || !loaded_) return true;
  int cancel = 0;
  if (QueryUnload) QueryUnload(cancel, unloadMode);
  if (cancel != 0) return false;
  if (Unload) Unload(cancel);
  if (cancel != 0) return false;
  visible_ = false;
  // loaded_ stays true, so RaiseLoad cannot revive this instance; FormSlot builds a new one on the
  // next reference.
  unloaded_ = true;
  if (ActiveRef() == this) ActiveRef() = nullptr;
  Changed();
  if (auto* host = HostRef()) host->FormUnloaded(*this);
  return true;
}

bool UnloadForm(Form& form) { return form.DoUnload(vbFormCode); }

void RetireForm(std::unique_ptr<Form> form) { Retired().push_back(std::move(form)); }

// Destroys the forms, so no handler of a retired form may still be running.
void CollectRetiredForms() { Retired().clear(); }

void RegisterDiscard(std::function<void()> discard) { Discards().push_back(std::move(discard)); }

void DiscardAllForms() {
  // The callbacks reset their slots without raising QueryUnload or Unload. The list is kept
  // because each slot registers only once and must be reachable by a later discard.
  for (auto& discard : Discards()) discard();
  CollectRetiredForms();
  ActiveRef() = nullptr;
}

}  // namespace zelk::forms
