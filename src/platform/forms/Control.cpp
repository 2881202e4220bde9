/*
 * Shared behaviour of the headless controls, together with text measuring and the printed text
 * surface. A setter stores its value and calls Changed, which runs the host's listener; several
 * setters stay silent when the value is the same. A control registers with its form when built and
 * unregisters when destroyed, so the form must outlive it. A key passes the form's input check,
 * then the form's handler if KeyPreview is on, then the control's own, and a code of 0 ends the
 * chain. Measuring goes through one process-wide hook that answers in twips, which TextSurface
 * converts to its user scale.
 */
#include "platform/forms/Control.h"

#include <cmath>
#include <utility>

#include "platform/forms/Form.h"
#include "platform/forms/UserInput.h"
#include "platform/forms/FormHelp.h"

namespace zelk::forms {

Control::Control(Form& form, ControlKind kind, std::string name, Control* container, int index)
    : form_(form), kind_(kind), name_(std::move(name)), container_(container), index_(index) {
  // The derived part is not built yet, so a virtual call made during registration reaches only
  // Control's version.
  form_.RegisterControl(this);
}

Control::~Control() { form_.UnregisterControl(this); }

void Control::Changed() {
  if (hostListener_) hostListener_();
}

void Control::Move(float left, float top) { Move(left, top, width_, height_); }

void Control::Move(float left, float top, float width, float height) {
  // Negative sizes (a container with y growing upwards) are normalised.
  if (width < 0) {
    // Left 100 with width -30 becomes left 70 with width 30, the same stretch of the container.
    left += width;
    width = -width;
  }
  if (height < 0) {
    top += height;
    height = -height;
  }
  // Compared after normalising, so a mirrored description of the same rectangle is no change. A
  // host that feeds the geometry back stops here instead of looping.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

void Control::SetEnabled(bool v) {
  bool changed = v != enabled_;
  enabled_ = v;
  // The listener hears only of real changes, while EnabledSet also runs for an equal value; Timer
  // uses that to notify its driver again.
  if (changed) Changed();
  EnabledSet();
}

bool Control::Available() const {
  if (!enabled_ || !form_.Enabled()) return false;
  for (Control* c = container_; c; c = c->Container())
    if (!c->Enabled()) return false;
  return true;
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

void Control::SetToolTipText(std::string v) {
  if (v == toolTip_) return;
  toolTip_ = std::move(v);
  Changed();
}

void Control::SetForeColor(Colour c) {
  if (c == foreColor_) return;
  foreColor_ = c;
  Changed();
}

void Control::SetBackColor(Colour c) {
  if (c == backColor_) return;
  backColor_ = c;
  Changed();
}

void Control::SetFont(std::string name, float size) {
  fontName_ = std::move(name);
  fontSize_ = size;
  Changed();
}

void Control::SetFontStyle(bool bold, bool italic) {
  fontBold_ = bold;
  fontItalic_ = italic;
  Changed();
}

void Control::SetFocus() {
  if (!CanFocus() || !Available() || !visible_)
    throw platform::PlatformError(5, "Invalid procedure call: " + name_ + " cannot take the focus");
  form_.FocusTo(this);
}

bool Control::HasFocus() const { return form_.ActiveControl() == this; }

void Control::RaiseKeyDown(int& keyCode, int shift) {
  // A key the form may not take now is used up, like one a handler took.
  if (!UserInputAccepted(form_)) keyCode = 0;
  // The help check runs even when the code was just set to 0; the test for 0 follows it.
  FormHelpKey(form_, keyCode);
  if (keyCode == 0) return;
  // Handlers get the code by reference, so a form handler can also pass a different key on to the
  // control.
  if (form_.KeyPreview() && form_.KeyDown) {
    form_.KeyDown(keyCode, shift);
    if (keyCode == 0) return;
  }
  if (KeyDown) KeyDown(keyCode, shift);
}

void Control::RaiseKeyPress(int& keyAscii) {
  if (!UserInputAccepted(form_)) keyAscii = 0;
  if (keyAscii == 0) return;
  if (form_.KeyPreview() && form_.KeyPress) {
    form_.KeyPress(keyAscii);
    if (keyAscii == 0) return;
  }
  if (KeyPress) KeyPress(keyAscii);
}

// ---------------------------------------------------------------- metrics

namespace {

// Display width in half-width cells of one UTF-8 text: ASCII and half-width
// katakana take one cell, everything else two (the CP932 byte count).
int CellCount(const std::string& text) {
  int cells = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp;
    int len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      len = 3;
    } else {
      cp = c & 0x07;
      len = 4;
    }
    // The bound keeps a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k < len && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += len;
    cells += (cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F)) ? 1 : 2;
  }
  return cells;
}

// Four half-width cells at 9 points measure 4 * 9 * 10 = 360 twips across and 180 high.
TextExtent DefaultMetrics(const std::string&, float fontSize, bool, const std::string& text) {
  // One point is 20 twips; a half-width cell is half an em.
  return {static_cast<float>(CellCount(text)) * fontSize * 10.0f, fontSize * 20.0f};
}

TextMetricsHook& CurrentMetrics() {
  static TextMetricsHook hook = DefaultMetrics;
  return hook;
}

}  // namespace

TextMetricsHook SetTextMetricsHook(TextMetricsHook hook) {
  // An empty hook restores the default, so MeasureText always has something to call. The previous
  // hook is returned for the caller to put back.
  if (!hook) hook = DefaultMetrics;
  return std::exchange(CurrentMetrics(), std::move(hook));
}

TextExtent MeasureText(const std::string& fontName, float fontSize, bool bold, const std::string& text) {
  return CurrentMetrics()(fontName, fontSize, bold, text);
}

// ---------------------------------------------------------------- surface

float TextSurface::TwipsToUnitsX(float twips) const {
  // With ScaleWidth 100 over 2000 client twips, 300 twips become 15 units. Without a client width
  // there is nothing to divide by and twips pass through.
  if (!userScale || clientWidthTwips <= 0) return twips;
  return twips * ScaleWidth / clientWidthTwips;
}

float TextSurface::TwipsToUnitsY(float twips) const {
  // A negative ScaleHeight gives a negative result, so Print, which adds it to CurrentY, still
  // moves down.
  if (!userScale || clientHeightTwips <= 0) return twips;
  return twips * ScaleHeight / clientHeightTwips;
}

void TextSurface::Cls() {
  items_.clear();
  CurrentX = ScaleLeft;
  CurrentY = ScaleTop;
  if (changed) changed();
}

float TextSurface::TextWidth(const std::string& text) const {
  return TwipsToUnitsX(MeasureText(FontName, FontSize, FontBold, text).width);
}

float TextSurface::TextHeight(const std::string& text) const {
  return TwipsToUnitsY(MeasureText(FontName, FontSize, FontBold, text).height);
}

void TextSurface::Print(std::string_view text, bool newLine) {
  std::string s(text);
  // Colour and font are copied into the item, so later changes leave printed text as it was.
  if (!s.empty()) items_.push_back({CurrentX, CurrentY, s, ForeColor, FontName, FontSize, FontBold});
  if (newLine) {
    CurrentX = ScaleLeft;
    // An empty line borrows the height of "W", so it advances even if a hook gives empty text no
    // height.
    CurrentY += TextHeight(s.empty() ? "W" : s);
  } else {
    CurrentX += TextWidth(s);
  }
  if (changed) changed();
}

}  // namespace zelk::forms
