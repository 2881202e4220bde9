#pragma once
// The controls the forms use, with their classic properties and events.
// Setting a value from code raises the event a user's change raises:
// Text → Change (when different), CheckBox.Value → Click (when changed),
// OptionButton.Value = true → Click (when not already selected), ListIndex →
// Click (when changed), ScrollBar.Value → Change (when changed).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/text/LineFile.h"

namespace zelk::forms {

class Label : public Control {
 public:
  Label(Form& form, std::string name, Control* container = nullptr, int index = -1);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void SetAlignment(int a);
  bool CanFocus() const override { return false; }

  std::function<void()> Click;
  std::function<void()> DblClick;

 private:
  std::string caption_;
  int alignment_ = 0;
};

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, Control* container = nullptr, int index = -1);
  const std::string& Text() const { return text_; }
  // Raises Change when the text differs (re-entrant: a Change handler may set
  // the text again).
  void SetText(std::string text);
  // A user's edit: cut to MaxLength characters, then as SetText; the caret
  // ends after the text.
  void UserEdit(std::string text);
  // A user's edit as the host reports it: the new text and the caret or
  // selection it left (characters). Text and selection are both in place
  // before Change runs, so a host that shows them back moves nothing.
  void UserEdit(std::string text, int selStart, int selLength);
  // The user moved the caret or the selection: recorded, nothing raised (the
  // widget shows it already).
  void UserSelect(int selStart, int selLength);
  // Characters; 0 = no limit.
  int MaxLength() const { return maxLength_; }
  // A shown box takes a new limit at once.
  void SetMaxLength(int n) {
    if (n == maxLength_) return;
    maxLength_ = n;
    Changed();
  }
  // Selection in characters.
  int SelStart() const { return selStart_; }
  void SetSelStart(int v);
  int SelLength() const { return selLength_; }
  void SetSelLength(int v);
  std::string SelText() const;
  bool Locked() const { return locked_; }
  void SetLocked(bool v);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { multiLine_ = v; }
  // 0 left, 1 right, 2 centre.
  int Alignment() const { return alignment_; }
  void SetAlignment(int a);

  std::function<void()> Change;
  std::function<void(bool& cancel)> Validate;

 private:
  std::string text_;
  int maxLength_ = 0;
  int selStart_ = 0;
  int selLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  int alignment_ = 0;
};

// Shows the refusal of what was typed into `control` and puts the focus on
// it, when it can take it, with a text box's text selected for the
// correction.
void EntryRefuse(Control& control, const std::string& message);

// A read-only text viewer of many lines (the classic rich-text box used for
// plain text) and the width at which lines would wrap (twips; the host shows
// lines unwrapped). Its lines come from a line source: a text set by code, or
// a CP932 file read a screenful at a time, never held whole, whose lines may
// still be being counted while the first ones are shown.
class RichTextBox : public Control {
 public:
  RichTextBox(Form& form, std::string name, Control* container = nullptr, int index = -1);
  // The whole text, each line followed by CR LF (every line counted first).
  // For the small texts of tests and messages.
  std::string Text() const;
  void SetText(std::string text);
  // The file's CP932 lines, all counted; false (the text kept) when it
  // cannot be opened. The file shown already, unchanged, is kept as it is.
  bool LoadFile(const std::string& path);
  // The file's CP932 lines, to be counted by LoadStep; false (the text kept)
  // when it cannot be opened. The file is held open: it may be removed at
  // once and is still read.
  bool OpenFile(const std::string& path);
  // Counts about `bytes` more of an opened file; true when every line is
  // counted.
  bool LoadStep(std::size_t bytes);
  // What is shown, for the host.
  const std::shared_ptr<text::LineSource>& Lines() const { return lines_; }
  // The text written as CP932 (a file's bytes as they are), replacing the
  // file whole; false on failure.
  bool SaveFile(const std::string& path) const;
  float RightMargin() const { return rightMargin_; }
  void SetRightMargin(float v) { rightMargin_ = v; }

 private:
  std::shared_ptr<text::LineSource> lines_;
  float rightMargin_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, Control* container = nullptr, int index = -1);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // A user's press: the button takes the focus (so the previous control's
  // Validate and LostFocus run first), then Click. Nothing when unavailable.
  void UserClick();
  std::function<void()> Click;

 private:
  std::string caption_;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, Control* container = nullptr, int index = -1);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // 0 unchecked, 1 checked, 2 grey.
  int Value() const { return value_; }
  void SetValue(int v);
  void UserClick();
  std::function<void()> Click;

 private:
  std::string caption_;
  int value_ = 0;
};

// Option buttons form one group per container (frame, picture box or form).
class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, Control* container = nullptr, int index = -1);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Value() const { return value_; }
  // true: selects this button, clears the others of the group (without
  // events for them) and raises Click when it was not selected already.
  void SetValue(bool v);
  void UserClick();
  std::function<void()> Click;

 private:
  std::string caption_;
  bool value_ = false;
};

// Shared list of strings for the combo and the list box.
class ListControl : public Control {
 public:
  ListControl(Form& form, ControlKind kind, std::string name, Control* container, int index);
  void AddItem(std::string item);
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(items_.size()); }
  // The item's text; the empty text outside the list.
  std::string List(int index) const;
  int ListIndex() const { return listIndex_; }
  // Raises Click when the index changes.
  void SetListIndex(int index);
  const std::vector<std::string>& Items() const { return items_; }

  std::function<void()> Click;
  std::function<void()> DblClick;

 protected:
  virtual void IndexChanged() {}
  std::vector<std::string> items_;
  int listIndex_ = -1;
};

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name, Control* container = nullptr, int index = -1);
  int Style() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  bool Editable() const { return style_ != vbComboDropdownList; }
  // The selected item's text (list style) or the edit text.
  const std::string& Text() const { return text_; }
  // Editable: sets the edit text (selecting a matching item, else no item)
  // and raises Change when different. List style: selects the item with that
  // text (raising Click); a text outside the list raises the platform error.
  void SetText(std::string text);
  void UserEdit(std::string text) { SetText(std::move(text)); }
  std::function<void()> Change;

 protected:
  void IndexChanged() override;

 private:
  int style_ = vbComboDropdown;
  std::string text_;
};

class ListBox : public ListControl {
 public:
  ListBox(Form& form, std::string name, Control* container = nullptr, int index = -1);
  // 0 single, 1 simple, 2 extended.
  int MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(int v) { multiSelect_ = v; }
  bool Selected(int index) const;
  void SetSelected(int index, bool v);
  // The selected item's text.
  std::string Text() const { return List(listIndex_); }

 protected:
  void IndexChanged() override;

 private:
  int multiSelect_ = 0;
  std::vector<bool> selected_;
  friend class ListControl;
};

// A frame contains controls; disabling it makes them unavailable without
// changing their own Enabled.
class Frame : public Control {
 public:
  Frame(Form& form, std::string name, Control* container = nullptr, int index = -1);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool CanFocus() const override { return false; }

 private:
  std::string caption_;
};

// A tabbed container: pages of controls, one shown at a time. A control
// whose container is the tab lies on the page given to it with PageSet
// (page 0 when none), positioned in twips from the top left of the page's
// area below the tab captions. The page shown (Tab, 0-based) is read by the
// program as a choice; no tab event is raised.
class SSTab : public Control {
 public:
  SSTab(Form& form, std::string name, Control* container = nullptr, int index = -1);
  int Tabs() const { return static_cast<int>(captions_.size()); }
  void SetTabs(int count);
  // The page shown; a page outside 0..Tabs-1 raises the platform error 380.
  int Tab() const { return tab_; }
  void SetTab(int tab);
  // The caption of page `tab`; the empty text outside the pages.
  std::string TabCaption(int tab) const;
  void SetTabCaption(int tab, std::string caption);
  // Puts a control of this tab on page `page`.
  void PageSet(const Control& control, int page);
  int PageOf(const Control& control) const;
  bool CanFocus() const override { return false; }

 private:
  std::vector<std::string> captions_;
  std::vector<std::pair<const Control*, int>> pages_;
  int tab_ = 0;
};

// A picture box: a container and a persistent surface with a user scale. For
// now it carries printed text; a drawing target attaches for drawing.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, Control* container = nullptr, int index = -1);
  TextSurface& Surface() { return surface_; }
  const TextSurface& Surface() const { return surface_; }
  // Clears the printed text and the drawing target's picture.
  void Cls();
  void Print(std::string_view text = "", bool newLine = true) { surface_.Print(text, newLine); }
  float TextWidth(const std::string& s) const { return surface_.TextWidth(s); }
  float TextHeight(const std::string& s) const { return surface_.TextHeight(s); }
  // Scale (x1, y1)-(x2, y2): top-left and bottom-right in user units.
  void Scale(float x1, float y1, float x2, float y2);
  // Back to twips from the top left.
  void ScaleReset();
  float ScaleLeft() const { return surface_.ScaleLeft; }
  float ScaleTop() const { return surface_.ScaleTop; }
  float ScaleWidth() const { return surface_.ScaleWidth; }
  float ScaleHeight() const { return surface_.ScaleHeight; }
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = v; }
  // A border around the box (1) or none (0).
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { borderStyle_ = v; }

  // The drawing target that renders this box. A box that asks for one gets
  // a picture of its own size from the host that shows it (none headless);
  // DrawTargetChanged is raised when the target comes, goes or is replaced.
  draw::DrawTarget* DrawTarget() const { return drawTarget_; }
  void SetDrawTarget(draw::DrawTarget* target);
  bool WantsDrawTarget() const { return wantsDrawTarget_; }
  void SetWantsDrawTarget(bool v) { wantsDrawTarget_ = v; }
  std::function<void()> DrawTargetChanged;
  // A box whose controls may reach below its bottom edge (a tool strip in a
  // short window): the host lets the user scroll them into view, in their
  // order, instead of cutting them off.
  bool ScrollsControls() const { return scrollsControls_; }
  void SetScrollsControls(bool v) { scrollsControls_ = v; }

  std::function<void()> Click;
  std::function<void()> DblClick;
  MouseEvent MouseDown;
  MouseEvent MouseMove;
  MouseEvent MouseUp;
  std::function<void()> Paint;

 private:
  void SyncClient();
  TextSurface surface_;
  bool autoRedraw_ = true;
  int borderStyle_ = 1;
  draw::DrawTarget* drawTarget_ = nullptr;
  bool wantsDrawTarget_ = false;
  bool scrollsControls_ = false;
};

class Image : public Control {
 public:
  Image(Form& form, std::string name, Control* container = nullptr, int index = -1);
  bool CanFocus() const override { return false; }
  // Path of a picture file, empty for none.
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string path);

 private:
  std::string picture_;
};

// A straight line drawn on the form, such as a separator across a dialog.
// Its box (Left, Top, Width, Height) is the rectangle its two ends span, so a
// line is moved and stretched like any control; a horizontal line has height
// 0. Ends(x1, y1, x2, y2) places it by its end points in twips.
class Line : public Control {
 public:
  Line(Form& form, std::string name, Control* container = nullptr, int index = -1);
  bool CanFocus() const override { return false; }
  void Ends(float x1, float y1, float x2, float y2);
  float X1() const { return Left(); }
  float X2() const { return Left() + Width(); }
  // The line runs from (X1, Y1) to (X2, Y2); it rises when Y2 < Y1.
  float Y1() const { return rising_ ? Top() + Height() : Top(); }
  float Y2() const { return rising_ ? Top() : Top() + Height(); }

 private:
  bool rising_ = false;
};

// Horizontal and vertical scroll bars; Min may exceed Max (a reversed bar:
// the top or left end is Min).
class ScrollBar : public Control {
 public:
  ScrollBar(Form& form, ControlKind kind, std::string name, Control* container, int index);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int v);
  void SetMax(int v);
  int Value() const { return value_; }
  // Clamped between Min and Max in either order; raises Change when changed.
  void SetValue(int v);
  int SmallChange() const { return smallChange_; }
  // A shown bar steps by a new amount at once, whether its value moves or not.
  void SetSmallChange(int v) {
    if (v == smallChange_) return;
    smallChange_ = v;
    Changed();
  }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int v) {
    if (v == largeChange_) return;
    largeChange_ = v;
    Changed();
  }
  // The thumb dragged to v: the value follows and Scroll is raised.
  void UserScroll(int v);

  std::function<void()> Change;
  std::function<void()> Scroll;

 private:
  int Clamp(int v) const;
  int min_ = 0, max_ = 32767, value_ = 0, smallChange_ = 1, largeChange_ = 1;
};

class HScrollBar : public ScrollBar {
 public:
  HScrollBar(Form& form, std::string name, Control* container = nullptr, int index = -1)
      : ScrollBar(form, ControlKind::HScrollBar, std::move(name), container, index) {}
};

class VScrollBar : public ScrollBar {
 public:
  VScrollBar(Form& form, std::string name, Control* container = nullptr, int index = -1)
      : ScrollBar(form, ControlKind::VScrollBar, std::move(name), container, index) {}
};

class Timer;
// Runs the timers: the Qt host drives them with QTimer; tests call Tick.
class TimerDriver {
 public:
  virtual ~TimerDriver() = default;
  // Enabled or Interval changed (setting Enabled restarts the interval).
  virtual void TimerChanged(Timer& timer) = 0;
  virtual void TimerGone(Timer& timer) = 0;
};
TimerDriver* SetTimerDriver(TimerDriver* driver);

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, Control* container = nullptr, int index = -1);
  ~Timer() override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  // Enabled switches the timer; setting it (also to the same value) restarts
  // the interval.
  bool CanFocus() const override { return false; }
  // One elapsed interval: raises OnTimer when enabled, the interval non-zero
  // and no tick of this timer is running (long work inside a tick does not
  // queue further ticks).
  void Tick();
  std::function<void()> OnTimer;

 protected:
  void EnabledSet() override;

 private:
  int interval_ = 0;
  bool inTick_ = false;
};

// A spin button bound to a buddy text box. A press moves the buddy's number
// (its leading number as Val reads it) by Increment towards Max (up) or Min
// (down), kept within the range, and writes it as the buddy's Text, which
// raises the buddy's Change: the buddy's own checks run as after typing.
// Min may exceed Max (a reversed spin: up then goes towards Max all the same).
class UpDown : public Control {
 public:
  UpDown(Form& form, std::string name, Control* container = nullptr, int index = -1);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int v);
  void SetMax(int v);
  int Increment() const { return increment_; }
  void SetIncrement(int v) { increment_ = v; }
  // The spin's own value; follows the buddy on every press.
  int Value() const { return value_; }
  void SetValue(int v);
  TextBox* Buddy() const { return buddy_; }
  void SetBuddy(TextBox* buddy) { buddy_ = buddy; }
  bool CanFocus() const override { return false; }
  // A user's press of the upper or lower arrow; nothing when unavailable.
  void UserUp() { Press(+1); }
  void UserDown() { Press(-1); }
  // Raised after a press changed the value.
  std::function<void()> Change;

 private:
  void Press(int direction);
  int Clamp(int v) const;
  int min_ = 0, max_ = 10, increment_ = 1, value_ = 0;
  TextBox* buddy_ = nullptr;
};

// A row of tabs without pages (the program fills whatever it shows below
// them). Tabs and the selected index count from 1; Click is raised after the
// user chose another tab, not when the program selects one.
class TabStrip : public Control {
 public:
  TabStrip(Form& form, std::string name, Control* container = nullptr, int index = -1);
  int TabCount() const { return static_cast<int>(captions_.size()); }
  void SetTabCount(int count);
  // The caption of tab `index` (1-based); the empty text outside the tabs.
  std::string TabCaption(int index) const;
  void SetTabCaption(int index, std::string caption);
  int SelectedIndex() const { return selected_; }
  // Raises the platform error 380 outside 1..TabCount.
  void SetSelectedIndex(int index);
  // A user's choice of tab `index`: selected, then Click when it changed.
  void UserSelect(int index);
  std::function<void()> Click;

 private:
  std::vector<std::string> captions_;
  int selected_ = 1;
};

// The file dialog control (open and save).
class CommonDialog : public Control {
 public:
  CommonDialog(Form& form, std::string name, Control* container = nullptr, int index = -1);
  bool CanFocus() const override { return false; }
  bool CancelError = false;
  // "description|pattern|description|pattern"; a trailing "|" or "| " is tolerated.
  std::string Filter;
  int FilterIndex = 1;
  std::string FileName;
  // 2 = ask before overwriting an existing file on save.
  int Flags = 0;
  std::string DialogTitle;
  std::string DefaultExt;
  std::string InitDir;
  // Show the dialog through the file-dialog hook. A cancel with CancelError
  // raises the platform error 32755; without it FileName is left as it was.
  void ShowOpen();
  void ShowSave();
  // The colour chooser: Color (0x00BBGGRR) in, the chosen colour out. A
  // cancel leaves Color as it was (with CancelError: the platform error 32755).
  Colour Color = 0;
  void ShowColor();

 private:
  void ShowFileDialog(bool save);
};

inline constexpr int cdlCancel = 32755;
inline constexpr int cdlOFNOverwritePrompt = 2;

}  // namespace zelk::forms
