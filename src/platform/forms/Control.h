#pragma once
// Headless controls: each keeps the classic properties and raises the classic
// events, also when program code sets a value. A host (Qt, or nothing in tests)
// listens for property changes and mirrors them; it feeds user actions back
// through the same setters, so user and code changes behave alike.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace zelk::draw {
class DrawTarget;
}

namespace zelk::forms {

class Form;

enum class ControlKind {
  Label,
  TextBox,
  CommandButton,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  Frame,
  PictureBox,
  HScrollBar,
  VScrollBar,
  Timer,
  CommonDialog,
  Image,
  Menu,
  FlexGrid,
  SSTab,
  UpDown,
  Line,
  TabStrip,
  RichTextBox,
};

// Mouse pointer codes the program uses.
enum MousePointerCode : int {
  vbDefault = 0,
  vbArrow = 1,
  vbCrosshair = 2,
  vbSizeAll = 5,
  vbHourglass = 11,
};

// Shift-key bits and mouse buttons of the classic events.
enum : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
enum : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// Colour 0x00BBGGRR; -1 means "the host's default colour".
using Colour = long;
inline constexpr Colour kDefaultColour = -1;

using KeyDownEvent = std::function<void(int& keyCode, int shift)>;
using KeyPressEvent = std::function<void(int& keyAscii)>;
using MouseEvent = std::function<void(int button, int shift, float x, float y)>;

// What every control has. Geometry is in twips of the container's scale
// (children of a picture box are positioned in that box's user scale).
class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, Control* container, int index);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  // Index within its control array, -1 for a single control.
  int Index() const { return index_; }
  Form& ParentForm() const { return form_; }
  Control* Container() const { return container_; }

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  void SetLeft(float v) { Move(v, top_, width_, height_); }
  void SetTop(float v) { Move(left_, v, width_, height_); }
  void SetWidth(float v) { Move(left_, top_, v, height_); }
  void SetHeight(float v) { Move(left_, top_, width_, v); }
  void Move(float left, float top);
  void Move(float left, float top, float width, float height);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Enabled itself, and every container and the form are enabled too.
  bool Available() const;
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int v) { tabIndex_ = v; }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v);
  Colour ForeColor() const { return foreColor_; }
  void SetForeColor(Colour c);
  Colour BackColor() const { return backColor_; }
  void SetBackColor(Colour c);
  // Font of the control; empty name means the form's font.
  const std::string& FontName() const { return fontName_; }
  float FontSize() const { return fontSize_; }
  void SetFont(std::string name, float size);
  // Bold and italic look of the control's text.
  bool FontBold() const { return fontBold_; }
  bool FontItalic() const { return fontItalic_; }
  void SetFontStyle(bool bold, bool italic);

  // Whether the control can take the keyboard focus (labels and frames cannot).
  virtual bool CanFocus() const { return true; }
  // Moves the focus here: LostFocus of the previous control, then GotFocus.
  // Raises the platform error (5) when the control cannot take the focus.
  void SetFocus();
  bool HasFocus() const;
  void Refresh() { Changed(); }

  // Key events: with the form's KeyPreview the form sees the key first.
  void RaiseKeyDown(int& keyCode, int shift);
  void RaiseKeyPress(int& keyAscii);

  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  KeyDownEvent KeyDown;
  KeyPressEvent KeyPress;

  // Host side: called after every change of a shown property.
  void SetHostListener(std::function<void()> listener) { hostListener_ = std::move(listener); }

 protected:
  void Changed();
  // Called after every assignment of Enabled, also of the same value.
  virtual void EnabledSet() {}

 private:
  Form& form_;
  ControlKind kind_;
  std::string name_;
  Control* container_;
  int index_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  int tabIndex_ = 0;
  std::string toolTip_;
  Colour foreColor_ = kDefaultColour;
  Colour backColor_ = kDefaultColour;
  std::string fontName_;
  float fontSize_ = 0;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  std::function<void()> hostListener_;
};

// A control array with the indices the form declares (gaps allowed).
template <class T>
class ControlArray {
 public:
  T& Add(Form& form, const std::string& name, int index, Control* container = nullptr) {
    auto item = std::make_unique<T>(form, name, container, index);
    T& ref = *item;
    items_[index] = std::move(item);
    return ref;
  }
  // Raises the platform error 340 for an index the array does not hold.
  T& operator[](int index) const {
    auto it = items_.find(index);
    if (it == items_.end())
      throw platform::PlatformError(340, "Control array element " + std::to_string(index) +
                                             " doesn't exist");
    return *it->second;
  }
  bool Exists(int index) const { return items_.count(index) != 0; }
  int LBound() const { return items_.empty() ? 0 : items_.begin()->first; }
  int UBound() const { return items_.empty() ? -1 : items_.rbegin()->first; }
  int Count() const { return static_cast<int>(items_.size()); }
  template <class F>
  void ForEach(F f) const {
    for (auto& [i, item] : items_) f(i, *item);
  }

 private:
  std::map<int, std::unique_ptr<T>> items_;
};

// What was printed on a text surface, in the surface's scale units.
struct PrintedText {
  float x = 0;
  float y = 0;
  std::string text;
  Colour colour = 0;
  std::string fontName;
  float fontSize = 9;
  bool bold = false;
  bool operator==(const PrintedText&) const = default;
};

// Text extent of a string in twips for a font; the host installs real
// metrics, the default assumes a monospaced face (half-width = half an em).
struct TextExtent {
  float width = 0;
  float height = 0;
};
using TextMetricsHook =
    std::function<TextExtent(const std::string& fontName, float fontSize, bool bold, const std::string& text)>;
TextMetricsHook SetTextMetricsHook(TextMetricsHook hook);
TextExtent MeasureText(const std::string& fontName, float fontSize, bool bold, const std::string& text);

// A persistent text surface (a form's client area or a picture box): what is
// printed stays until Cls. Coordinates are in the owner's scale: by default
// twips from the top left, or the user scale set with Scale.
class TextSurface {
 public:
  void Cls();
  // Prints the text at CurrentX/CurrentY. With newLine the position goes to
  // the start of the next line; without it (the classic trailing ";") it
  // moves right by the text's width.
  void Print(std::string_view text = "", bool newLine = true);
  float TextWidth(const std::string& text) const;
  float TextHeight(const std::string& text) const;

  float CurrentX = 0;
  float CurrentY = 0;
  Colour ForeColor = 0;
  std::string FontName = "ＭＳ ゴシック";
  float FontSize = 9;
  bool FontBold = false;

  // User scale: ScaleLeft/ScaleTop at the top-left corner, ScaleWidth and
  // ScaleHeight across the client area (negative height: y grows upwards).
  float ScaleLeft = 0;
  float ScaleTop = 0;
  float ScaleWidth = 0;
  float ScaleHeight = 0;
  bool userScale = false;
  // Client size in twips, kept by the owner.
  float clientWidthTwips = 0;
  float clientHeightTwips = 0;

  const std::vector<PrintedText>& Items() const { return items_; }
  std::function<void()> changed;

 private:
  float TwipsToUnitsX(float twips) const;
  float TwipsToUnitsY(float twips) const;
  std::vector<PrintedText> items_;
};

}  // namespace zelk::forms
