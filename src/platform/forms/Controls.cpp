/*
 * Implements the concrete controls on top of Control, from labels and text boxes to lists, tabs,
 * spin buttons, timers and dialogs. Setters store the new state, report it with Changed and then
 * raise Change or Click where the control has such an event, so handlers already see the new
 * value. The click methods of the buttons first test availability, visibility and the form's input
 * check, then ask for the focus, and only then set the value or raise Click. List controls share
 * their items and index, and the subclasses follow an index change through IndexChanged. Timers
 * report to one process-wide driver.
 */
#include "platform/forms/Controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/draw/DrawTarget.h"
#include "platform/forms/Form.h"
#include "platform/forms/UserInput.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::forms {
namespace {

// Counts code points by skipping continuation bytes (10xxxxxx): "aあ" has four bytes and gives 2.
// Caret, selection and length limit are all in these units, not in bytes.
int Utf8Chars(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset of character number `chars` (clamped to the end).
size_t Utf8Offset(const std::string& s, int chars) {
  // In "aあb" character 2 starts at byte 4. A count of zero or less gives 0.
  size_t i = 0;
  int n = 0;
  while (i < s.size() && n < chars) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++n;
  }
  return i;
}

}  // namespace

// ---------------------------------------------------------------- Label

Label::Label(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Label, std::move(name), container, index) {}

void Label::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void Label::SetAlignment(int a) {
  alignment_ = a;
  Changed();
}

// ---------------------------------------------------------------- TextBox

RichTextBox::RichTextBox(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::RichTextBox, std::move(name), container, index), lines_(text::LinesOfText("")) {}

std::string RichTextBox::Text() const { return lines_->Text(); }

void RichTextBox::SetText(std::string text) {
  // Always a source of its own: a file shown until now is let go even when
  // its text is the same.
  lines_ = text::LinesOfText(text);
  Changed();
}

bool RichTextBox::LoadFile(const std::string& path) {
  // The same file again (a window activated anew) keeps its lines and the
  // place the user scrolled to.
  if (!lines_->Shows(path) && !OpenFile(path)) return false;
  // Steps of 64 MiB, each reported to the host, until the source is complete; the call returns
  // only then. OpenFile followed by LoadStep lets a caller spread the same work out.
  while (!LoadStep(std::size_t{64} << 20)) {
  }
  return true;
}

bool RichTextBox::OpenFile(const std::string& path) {
  std::shared_ptr<text::LineSource> lines = text::LinesOfFile(path);
  // The new source is held aside until it is known to exist, so a failed open leaves the present
  // lines on show.
  if (!lines) return false;
  lines_ = std::move(lines);
  Changed();
  return true;
}

// Returns true once the source is complete. A call after that does nothing and does not notify the
// host.
bool RichTextBox::LoadStep(std::size_t bytes) {
  if (lines_->Complete()) return true;
  const bool complete = lines_->Step(bytes);
  Changed();
  return complete;
}

bool RichTextBox::SaveFile(const std::string& path) const { return lines_->Save(path); }

TextBox::TextBox(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::TextBox, std::move(name), container, index) {}

// The caret stays where it was as far as the new text reaches, and the selection is dropped: caret
// 10 with a new text of 4 characters ends at 4. An equal text returns early, so a Change handler
// that sets the same text again does not recurse.
void TextBox::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // A code-set text puts the caret at the start, as the classic box does.
  selStart_ = std::min(selStart_, Utf8Chars(text_));
  selLength_ = 0;
  Changed();
  if (Change) Change();
}

void TextBox::UserEdit(std::string text) {
  // Counted before the text is moved away. If the length limit then shortens the text, the
  // overload clamps this caret to the new end.
  const int caret = Utf8Chars(text);
  UserEdit(std::move(text), caret, 0);
}

// With a limit of 5, typing 7 characters over a text of 3 keeps the first 5. If the present text
// already has 8, the new one is taken uncut.
void TextBox::UserEdit(std::string text, int selStart, int selLength) {
  // The limit is for typing, as the host's widget keeps it: a longer text
  // set by code is edited whole.
  if (maxLength_ > 0 && Utf8Chars(text_) <= maxLength_ && Utf8Chars(text) > maxLength_)
    text.resize(Utf8Offset(text, maxLength_));
  // Compared after the cut, so typing against a full box moves only the caret and raises no
  // Change.
  if (text == text_) {
    UserSelect(selStart, selLength);
    return;
  }
  text_ = std::move(text);
  const int n = Utf8Chars(text_);
  selStart_ = std::clamp(selStart, 0, n);
  // Depends on the start clamped just above: in a text of 5 characters, start 3 with length 9
  // leaves length 2.
  selLength_ = std::clamp(selLength, 0, n - selStart_);
  Changed();
  if (Change) Change();
}

// Does not call Changed, unlike the code-side setters, so a host reporting its own caret is not
// called back for it.
void TextBox::UserSelect(int selStart, int selLength) {
  const int n = Utf8Chars(text_);
  selStart_ = std::clamp(selStart, 0, n);
  selLength_ = std::clamp(selLength, 0, n - selStart_);
}

void TextBox::SetSelStart(int v) {
  selStart_ = std::clamp(v, 0, Utf8Chars(text_));
  // Moving the start drops the selection, so SelStart has to be set before SelLength.
  selLength_ = 0;
  Changed();
}

void TextBox::SetSelLength(int v) {
  selLength_ = std::clamp(v, 0, Utf8Chars(text_) - selStart_);
  Changed();
}

std::string TextBox::SelText() const {
  // Both ends are turned from characters into bytes: start 1 and length 1 in "aあb" cut bytes 1 to
  // 4, the whole middle character.
  size_t from = Utf8Offset(text_, selStart_);
  size_t to = Utf8Offset(text_, selStart_ + selLength_);
  return text_.substr(from, to - from);
}

void TextBox::SetLocked(bool v) {
  locked_ = v;
  Changed();
}

void TextBox::SetAlignment(int a) {
  alignment_ = a;
  Changed();
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::CommandButton, std::move(name), container, index) {}

void CommandButton::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void CommandButton::UserClick() {
  if (!Available() || !Visible() || !UserInputAccepted(ParentForm())) return;
  ParentForm().FocusTo(this);
  if (Click) Click();
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::CheckBox, std::move(name), container, index) {}

void CheckBox::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void CheckBox::SetValue(int v) {
  if (v == value_) return;
  value_ = v;
  Changed();
  if (Click) Click();
}

void CheckBox::UserClick() {
  if (!Available() || !Visible() || !UserInputAccepted(ParentForm())) return;
  ParentForm().FocusTo(this);
  // Only 1 counts as ticked here: 0 and 2 both go to 1, and 1 goes to 0. SetValue then raises
  // Click, so it is not raised here as well.
  SetValue(value_ == 1 ? 0 : 1);
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::OptionButton, std::move(name), container, index) {}

void OptionButton::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void OptionButton::SetValue(bool v) {
  // Clearing a button raises no Click and leaves its neighbours alone, so a group can end with
  // none chosen.
  if (!v) {
    if (!value_) return;
    value_ = false;
    Changed();
    return;
  }
  // The group is the option buttons of this form with the same container. They are cleared before
  // this one is set, so the group passes through none chosen rather than two. Cleared buttons
  // notify the host but raise no Click.
  for (Control* c : ParentForm().Controls()) {
    if (c == this || c->Kind() != ControlKind::OptionButton || c->Container() != Container()) continue;
    auto* other = static_cast<OptionButton*>(c);
    if (other->value_) {
      other->value_ = false;
      other->Changed();
    }
  }
  // Tested after the loop, so setting an already chosen button still clears the others but raises
  // no second Click.
  if (value_) return;
  value_ = true;
  Changed();
  if (Click) Click();
}

void OptionButton::UserClick() {
  if (!Available() || !Visible() || !UserInputAccepted(ParentForm())) return;
  ParentForm().FocusTo(this);
  SetValue(true);
}

// ---------------------------------------------------------------- lists

ListControl::ListControl(Form& form, ControlKind kind, std::string name, Control* container, int index)
    : Control(form, kind, std::move(name), container, index) {}

void ListControl::AddItem(std::string item) {
  items_.push_back(std::move(item));
  // A list box keeps one flag per item. Both vectors must grow and shrink together, because
  // Selected checks the index against ListCount only.
  if (auto* lb = dynamic_cast<ListBox*>(this)) lb->selected_.push_back(false);
  Changed();
}

void ListControl::RemoveItem(int index) {
  if (index < 0 || index >= ListCount())
    throw platform::PlatformError(5, "Invalid procedure call: RemoveItem " + std::to_string(index));
  items_.erase(items_.begin() + index);
  if (auto* lb = dynamic_cast<ListBox*>(this)) lb->selected_.erase(lb->selected_.begin() + index);
  // With ListIndex 3, removing item 1 makes it 2, still the same item, while removing item 3 makes
  // it -1. Neither case raises Click.
  if (listIndex_ == index) {
    listIndex_ = -1;
    IndexChanged();
  } else if (listIndex_ > index) {
    --listIndex_;
  }
  Changed();
}

void ListControl::Clear() {
  items_.clear();
  if (auto* lb = dynamic_cast<ListBox*>(this)) lb->selected_.clear();
  // Must be -1 before IndexChanged, since a combo box would otherwise look up its text in the
  // emptied list.
  listIndex_ = -1;
  IndexChanged();
  Changed();
}

std::string ListControl::List(int index) const {
  if (index < 0 || index >= ListCount()) return "";
  return items_[static_cast<size_t>(index)];
}

void ListControl::SetListIndex(int index) {
  // -1 is valid and means no choice. Reading with List is more lenient and gives an empty text for
  // a bad index.
  if (index < -1 || index >= ListCount())
    throw platform::PlatformError(380, "Invalid property value: ListIndex " + std::to_string(index));
  if (index == listIndex_) return;
  listIndex_ = index;
  // Runs before Changed and Click, so the host and the handler find the combo text or the list
  // flags already matching the index.
  IndexChanged();
  Changed();
  if (Click) Click();
}

ComboBox::ComboBox(Form& form, std::string name, Control* container, int index)
    : ListControl(form, ControlKind::ComboBox, std::move(name), container, index) {}

void ComboBox::IndexChanged() {
  // Without a choice an editable box keeps what was typed, while a fixed one shows nothing.
  if (listIndex_ >= 0)
    text_ = items_[static_cast<size_t>(listIndex_)];
  else if (!Editable())
    text_.clear();
}

void ComboBox::SetText(std::string text) {
  // An exact match, and the first one if items repeat.
  auto it = std::find(items_.begin(), items_.end(), text);
  if (!Editable()) {
    if (it == items_.end()) {
      // An empty text that is no item is ignored and the present choice stays; any other unknown
      // text raises error 383.
      if (text.empty()) return;
      throw platform::PlatformError(383, "'Text' property is read-only: " + text);
    }
    // In a fixed list, setting the text means choosing the item, so it raises Click and not
    // Change.
    SetListIndex(static_cast<int>(it - items_.begin()));
    return;
  }
  if (text == text_) return;
  text_ = std::move(text);
  // The index follows the typed text without SetListIndex, so an editable box raises Change but no
  // Click.
  listIndex_ = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  Changed();
  if (Change) Change();
}

ListBox::ListBox(Form& form, std::string name, Control* container, int index)
    : ListControl(form, ControlKind::ListBox, std::move(name), container, index) {}

void ListBox::IndexChanged() {
  // In single selection the flags mirror the index, and -1 clears them all. With other MultiSelect
  // values the flags are independent of it.
  if (multiSelect_ == 0)
    for (size_t i = 0; i < selected_.size(); ++i) selected_[i] = static_cast<int>(i) == listIndex_;
}

bool ListBox::Selected(int index) const {
  if (index < 0 || index >= ListCount()) return false;
  return selected_[static_cast<size_t>(index)];
}

void ListBox::SetSelected(int index, bool v) {
  if (index < 0 || index >= ListCount())
    throw platform::PlatformError(381, "Invalid property array index " + std::to_string(index));
  // Only the flag changes: ListIndex stays and no Click is raised.
  selected_[static_cast<size_t>(index)] = v;
  Changed();
}

// ---------------------------------------------------------------- Frame, PictureBox, Image

SSTab::SSTab(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::SSTab, std::move(name), container, index), captions_(1) {}

void SSTab::SetTabs(int count) {
  if (count < 1) throw platform::PlatformError(380, "Invalid property value");
  captions_.resize(static_cast<std::size_t>(count));
  // Tabs count from 0 here: cutting down to 2 tabs while tab 4 is current selects tab 1. Added
  // tabs start with empty captions.
  if (tab_ >= count) tab_ = count - 1;
  Changed();
}

void SSTab::SetTab(int tab) {
  if (tab < 0 || tab >= Tabs()) throw platform::PlatformError(380, "Invalid property value");
  if (tab == tab_) return;
  tab_ = tab;
  Changed();
}

std::string SSTab::TabCaption(int tab) const {
  if (tab < 0 || tab >= Tabs()) return "";
  return captions_[static_cast<std::size_t>(tab)];
}

void SSTab::SetTabCaption(int tab, std::string caption) {
  if (tab < 0 || tab >= Tabs()) throw platform::PlatformError(380, "Invalid property value");
  captions_[static_cast<std::size_t>(tab)] = std::move(caption);
  Changed();
}

// Each control has at most one entry, so setting its page again overwrites the old one. The
// address serves as the key.
void SSTab::PageSet(const Control& control, int page) {
  for (auto& [c, p] : pages_)
    if (c == &control) {
      p = page;
      return;
    }
  pages_.emplace_back(&control, page);
}

int SSTab::PageOf(const Control& control) const {
  for (const auto& [c, p] : pages_)
    if (c == &control) return p;
  // A control that was never assigned belongs to the first page.
  return 0;
}

TabStrip::TabStrip(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::TabStrip, std::move(name), container, index), captions_(1) {}

void TabStrip::SetTabCount(int count) {
  if (count < 1) throw platform::PlatformError(380, "Invalid property value");
  captions_.resize(static_cast<std::size_t>(count));
  // Tabs count from 1 here, unlike SSTab, so the count itself is the last valid index. The count
  // is at least 1, so a selected tab always remains.
  selected_ = std::min(selected_, count);
  Changed();
}

std::string TabStrip::TabCaption(int index) const {
  if (index < 1 || index > TabCount()) return "";
  return captions_[static_cast<std::size_t>(index - 1)];
}

void TabStrip::SetTabCaption(int index, std::string caption) {
  if (index < 1 || index > TabCount()) throw platform::PlatformError(380, "Invalid property value");
  captions_[static_cast<std::size_t>(index - 1)] = std::move(caption);
  Changed();
}

void TabStrip::SetSelectedIndex(int index) {
  if (index < 1 || index > TabCount()) throw platform::PlatformError(380, "Invalid property value");
  if (index == selected_) return;
  selected_ = index;
  Changed();
}

// A bad index is ignored here, where SetSelectedIndex throws. Click comes only from this path;
// selecting by code raises none.
void TabStrip::UserSelect(int index) {
  if (index < 1 || index > TabCount() || index == selected_ || !Enabled()) return;
  SetSelectedIndex(index);
  if (Click) Click();
}

Frame::Frame(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Frame, std::move(name), container, index) {}

void Frame::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

PictureBox::PictureBox(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::PictureBox, std::move(name), container, index) {
  // Printing and clearing on the surface thus reach the host like a property change. Controls
  // cannot be copied, so the captured pointer stays right.
  surface_.changed = [this] { Changed(); };
}

void PictureBox::Cls() {
  surface_.Cls();
  if (drawTarget_) drawTarget_->Cls();
}

void PictureBox::SetDrawTarget(draw::DrawTarget* target) {
  // Null detaches the target. The event fires only for a real switch, after the new pointer is
  // stored.
  if (target == drawTarget_) return;
  drawTarget_ = target;
  if (DrawTargetChanged) DrawTargetChanged();
}

void PictureBox::SyncClient() {
  surface_.clientWidthTwips = Width();
  surface_.clientHeightTwips = Height();
  // Without a user scale one unit is one twip from the top left. With one, only the client size is
  // refreshed, and the conversions then use the new size.
  if (!surface_.userScale) {
    surface_.ScaleLeft = 0;
    surface_.ScaleTop = 0;
    surface_.ScaleWidth = Width();
    surface_.ScaleHeight = Height();
  }
}

void PictureBox::Scale(float x1, float y1, float x2, float y2) {
  SyncClient();
  surface_.userScale = true;
  surface_.ScaleLeft = x1;
  surface_.ScaleTop = y1;
  // Scale(0, 100, 200, 0) gives width 200 and height -100, so y grows upwards from 0 at the bottom
  // edge. Printing restarts at the top-left corner (0, 100).
  surface_.ScaleWidth = x2 - x1;
  surface_.ScaleHeight = y2 - y1;
  surface_.CurrentX = x1;
  surface_.CurrentY = y1;
  Changed();
}

void PictureBox::ScaleReset() {
  // Cleared first, because SyncClient leaves the scale fields alone while the flag is set.
  surface_.userScale = false;
  SyncClient();
  Changed();
}

Line::Line(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Line, std::move(name), container, index) {
  Move(0, 0, 0, 0);
}

void Line::Ends(float x1, float y1, float x2, float y2) {
  // Stored from left to right; the direction is kept as rising or falling.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // From (10, 0) to (2, 6) the ends are swapped to (2, 6) and (10, 0): rising, with left 2, top 0,
  // width 8 and height 6. The flag is set before Move so that a listener called from there sees
  // the new direction.
  rising_ = y2 < y1;
  Move(x1, std::min(y1, y2), x2 - x1, std::abs(y2 - y1));
}

Image::Image(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Image, std::move(name), container, index) {}

void Image::SetPicture(std::string path) {
  picture_ = std::move(path);
  Changed();
}

// ---------------------------------------------------------------- ScrollBar

ScrollBar::ScrollBar(Form& form, ControlKind kind, std::string name, Control* container, int index)
    : Control(form, kind, std::move(name), container, index) {}

// Min may be larger than Max, as in 10 to 0, but std::clamp needs its bounds in order, so they are
// sorted first.
int ScrollBar::Clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void ScrollBar::SetMin(int v) {
  min_ = v;
  // A value pushed back into the range is reported to the host but raises no Change.
  value_ = Clamp(value_);
  Changed();
}

void ScrollBar::SetMax(int v) {
  max_ = v;
  value_ = Clamp(value_);
  Changed();
}

void ScrollBar::SetValue(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  Changed();
  if (Change) Change();
}

void ScrollBar::UserScroll(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  Changed();
  // Dragging raises Scroll alone, while SetValue raises Change alone; a handler wanted for both
  // must be attached to both.
  if (Scroll) Scroll();
}

// ---------------------------------------------------------------- UpDown

UpDown::UpDown(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::UpDown, std::move(name), container, index) {}

int UpDown::Clamp(int v) const { return std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void UpDown::SetMin(int v) {
  min_ = v;
  value_ = Clamp(value_);
  Changed();
}

void UpDown::SetMax(int v) {
  max_ = v;
  value_ = Clamp(value_);
  Changed();
}

void UpDown::SetValue(int v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  Changed();
  if (Change) Change();
}

void UpDown::Press(int direction) {
  if (!Available()) return;
  // The buddy's number is where the press starts; a text without a number
  // starts from the spin's own value.
  int start = value_;
  if (buddy_ && vb::HoldsNumber(buddy_->Text())) {
    const double v = vb::Val(buddy_->Text());
    // The limits fit an int, where converting a larger double would be undefined.
    start = static_cast<int>(std::clamp(std::round(v), -2.0e9, 2.0e9));
  }
  // Up means towards Max even if Max is the smaller end: with Min 10 and Max 0, pressing up counts
  // down.
  const int towards = direction > 0 ? max_ : min_;
  const int step = std::abs(increment_) * (towards >= start ? 1 : -1);
  // Added in 64 bits, so a start near the end of int cannot overflow before it is limited.
  long long next = static_cast<long long>(start) + step;
  // Never past the end the press goes to, and never outside the range.
  if ((step > 0 && next > towards) || (step < 0 && next < towards)) next = towards;
  // From 9 with increment 5 and Max 10, up gives 14 and is held at 10. A buddy showing 15 in the
  // range 0 to 10 steps to 14, which is still outside, and Clamp brings it to 10.
  const int v = Clamp(static_cast<int>(next));
  const bool changed = v != value_;
  value_ = v;
  if (changed) Changed();
  // Written even when the value did not change, which replaces a text without a number or out of
  // range. It precedes Change, so the handler reads the new number in the buddy too.
  if (buddy_) buddy_->SetText(std::to_string(v));
  if (changed && Change) Change();
}

// ---------------------------------------------------------------- Timer

namespace {
// Null means no driver: timers then just keep their settings, and Tick has to be called directly.
TimerDriver*& CurrentTimerDriver() {
  static TimerDriver* driver = nullptr;
  return driver;
}
}  // namespace

TimerDriver* SetTimerDriver(TimerDriver* driver) { return std::exchange(CurrentTimerDriver(), driver); }

Timer::Timer(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::Timer, std::move(name), container, index) {}

Timer::~Timer() {
  // The driver is told while the Timer part is still whole, and must drop its reference now.
  if (auto* d = CurrentTimerDriver()) d->TimerGone(*this);
}

void Timer::SetInterval(int ms) {
  interval_ = ms;
  if (auto* d = CurrentTimerDriver()) d->TimerChanged(*this);
}

// Assigning Enabled notifies the driver even if the value is the same.
void Timer::EnabledSet() {
  if (auto* d = CurrentTimerDriver()) d->TimerChanged(*this);
}

void Timer::Tick() {
  // A tick inside an operation is dropped, not kept: the next one comes.
  if (!Enabled() || interval_ <= 0 || inTick_ || !UserInputAccepted(ParentForm())) return;
  inTick_ = true;
  // Clears the flag even when OnTimer throws; otherwise this timer would drop all later ticks. It
  // writes to the timer after the handler ends, so OnTimer must not destroy its own timer.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inTick_};
  if (OnTimer) OnTimer();
}

// ---------------------------------------------------------------- CommonDialog

CommonDialog::CommonDialog(Form& form, std::string name, Control* container, int index)
    : Control(form, ControlKind::CommonDialog, std::move(name), container, index) {
  SetVisible(false);
}

void CommonDialog::ShowOpen() { ShowFileDialog(false); }
void CommonDialog::ShowSave() { ShowFileDialog(true); }

void CommonDialog::ShowColor() {
  auto chosen = platform::ColorDialog(Color);
  if (!chosen) {
    // With CancelError off, a cancel leaves Color unchanged and the caller gets no sign of it.
    if (CancelError) throw platform::PlatformError(cdlCancel, "Cancel was selected.");
    return;
  }
  Color = *chosen;
}

void CommonDialog::ShowFileDialog(bool save) {
  platform::FileDialogRequest request;
  request.save = save;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.fileName = FileName;
  request.flags = Flags;
  request.title = DialogTitle;
  request.defaultExt = DefaultExt;
  request.initDir = InitDir;
  auto chosen = platform::FileDialog(request);
  if (!chosen) {
    if (CancelError) throw platform::PlatformError(cdlCancel, "Cancel was selected.");
    return;
  }
  // The file name is the only thing taken back from the dialog. After a cancel without CancelError
  // it still holds the earlier name.
  FileName = *chosen;
}

void EntryRefuse(Control& control, const std::string& message) {
  platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation);
  // These are the conditions under which SetFocus would raise error 5, so a control that cannot
  // take the focus gets only the message.
  if (!control.CanFocus() || !control.Available() || !control.Visible()) return;
  control.SetFocus();
  if (auto* box = dynamic_cast<TextBox*>(&control)) {
    box->SetSelStart(0);
    // The size in bytes is at least the number of characters, and SetSelLength clamps it: "aあ"
    // asks for 4 and gets 2, the whole text.
    box->SetSelLength(static_cast<int>(box->Text().size()));
  }
}

}  // namespace zelk::forms
