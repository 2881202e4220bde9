#pragma once
// The drawing device of the model view: the screen canvas or the printer,
// the conversion of target units to device pixels, the label fonts, the
// number format of drawn values and the small text and line writers every
// drawing shares.
//
// Every drawing procedure takes the device it draws on (`const Device&`) and
// draws on its target only; the screen and the paper go through the same
// procedures and differ only in what the device's frame says. The entries of
// a drawing (the redraw, a mouse event on the canvas, a print) make the
// device once, after the target's scale is set, and pass it down.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/draw/DrawTarget.h"
#include "view/draw/Projection.h"

namespace zelk::view {

// The surfaces the view draws on, attached by the main window (its canvas
// pct1) and by the print path (the printer). Only the entries of a drawing
// read them (ViewDevice, CanvasDevice); without one nothing is drawn.
inline draw::DrawTarget* Canvas = nullptr;
inline draw::DrawTarget* Printer = nullptr;

// The device a drawing procedure draws on: the target and its frame.
struct Device {
  draw::DrawTarget& target;
  // The screen canvas (user units, y up) or paper (centimetres, y down).
  bool screen = true;
  // Target coordinates of the device's top-left corner, and device pixels
  // per target unit (negative in y on the screen); single precision on paper.
  double scaleLeft = 0;
  double scaleTop = 0;
  double pixelsPerUnitX = 1;
  double pixelsPerUnitY = 1;

  // The device pixel of a target point (nearest, halves to even).
  draw::Point ToDevice(double x, double y) const {
    return {draw::RoundHalfEven((x - scaleLeft) * pixelsPerUnitX),
            draw::RoundHalfEven((y - scaleTop) * pixelsPerUnitY)};
  }
  // A projected point in target units: the canvas mapping on the screen,
  // the printer mapping on paper.
  double MapX(double projectedX) const { return screen ? CanvasMapX(projectedX) : PrinterMapX(projectedX); }
  double MapY(double projectedY) const { return screen ? CanvasMapY(projectedY) : PrinterMapY(projectedY); }
  // The label font of this device: a negative character height and a width,
  // in device pixels (those of the current item style, set by DrawAttrSet).
  int32_t LabelHeight() const;
  int32_t LabelWidth() const;
  // Lines a label set above its point moves up: 1 on the screen, 1.2 on paper.
  double LabelLift() const { return screen ? 1.0 : 1.2; }
  // Sign of a text angle taken from a direction in target units: the
  // screen's y points up, the paper's down.
  int EscapementSign() const { return screen ? 1 : -1; }
  // One device-level line between two target points (MoveToEx, LineTo), and
  // one text with its top-left corner at a target point (TextOut).
  void Line(double x1, double y1, double x2, double y2) const {
    const draw::Point a = ToDevice(x1, y1), b = ToDevice(x2, y2);
    target.MoveToEx(a.x, a.y);
    target.LineTo(b.x, b.y);
  }
  void Text(double x, double y, std::string_view text) const;
};

// The device of a target as it is scaled now: the screen's terms in double
// precision; the printer's through single precision, its background mode
// made transparent so that printed texts do not blank what lies under them.
Device ScreenDeviceSet(draw::DrawTarget& canvas);
Device PrinterDeviceSet(draw::DrawTarget& printer);
// The device of the current view mode (the screen below 10, the printer from
// 10), none while its surface is not attached: the entry of a redraw.
std::optional<Device> ViewDevice();
// The screen canvas whatever the view mode: the entry of a mouse event.
std::optional<Device> CanvasDevice();

// Label fonts: heights negative (character heights in pixels), widths half.
inline int32_t DrawFontHeight = -12;
inline int32_t DrawFontWidth = 6;
inline int32_t PrintFontHeight = 0;
inline int32_t PrintFontWidth = 0;
inline draw::Handle DrawFontHandle = 0;
inline draw::Handle DrawOldFontHandle = 0;
inline int32_t DrawFontCreated = 0;
inline int32_t DrawFontEscapement = 0;
// The target the label font was selected into.
inline draw::DrawTarget* DrawFontTarget = nullptr;
// The selected label font is one the redraw keeps (LabelFontsKept): its
// restore selects the font it replaced and leaves it alive for the next.
inline bool DrawFontKept = false;

// Drawn-number format.
inline int32_t ValueFormatIntegerDigits = 0;
inline int32_t ValueFormatFractionDigits = 0;
inline int32_t ValueFormatWidth = 0;
inline std::string ValueFormat;

// One line between two projected points.
void ModelLineDraw(const Device& dev, double x1, double y1, double x2, double y2);

// The screen's label size from the canvas's metrics at the display font size.
void LabelOffsetSet();
// Creates the label font (the device's label size, the escapement given, the
// canvas's face on paper too) and selects it into the device. It lives until
// DrawFontRestore, which puts the font it replaced back into the same target;
// the redraw frees any still alive at its end.
void DrawFontSelect(const Device& dev, int32_t escapement);
void DrawFontRestore();
// While one lives (a redraw), the screen's label fonts are made once for each
// size, angle and face and selected again for every later label asking for
// the same: a diagram turns a label font to each member, and thousands of
// members share a few angles. Its end frees the fonts it kept; paper makes
// and frees a font for each label as before. Nested, only the outer counts:
// an outer scope made with keep false has every label font inside it made
// and freed one by one.
class LabelFontsKept {
 public:
  explicit LabelFontsKept(bool keep = true);
  ~LabelFontsKept();
  LabelFontsKept(const LabelFontsKept&) = delete;
  LabelFontsKept& operator=(const LabelFontsKept&) = delete;

 private:
  bool outer_;
};
// End of a redraw: every label font still alive is freed on both devices
// and the devices' own fonts are selected again.
void DrawFontsRelease();

void ValueFormatBuild();
void ValueDigitsSwitch(int32_t& savedInteger, int32_t& savedFraction, int32_t& digitsGiven,
                       int16_t newInteger, int16_t newFraction, int32_t mode);

// One text at a target point: alignment 1 starts at the point, 2 ends at it,
// 3 stands above it, 4 above and ending left of it.
void PointTextOut(const Device& dev, double x, double y, std::string_view text, int32_t alignment);
// The value in ValueFormat, right-aligned in the format's width. Kept for a
// few hundred recent values: a load layer writes the same few values on
// tens of thousands of members.
std::string ValueText(double value);
// The same text without a string made, as a label writes it: whole (padded to
// the format's width) or trimmed of its blanks. A diagram writes tens of
// thousands of values a redraw.
class ValueTextHeld {
 public:
  std::string_view Whole() const { return longer_.empty() ? std::string_view(chars_.data(), length_) : longer_; }
  std::string_view Trimmed() const;
  std::string_view Shown(int32_t padded) const { return padded != 0 ? Whole() : Trimmed(); }

 private:
  friend ValueTextHeld ValueTextOf(double value);
  std::array<char, 19> chars_{};
  uint8_t length_ = 0;
  std::string longer_;  // a text too long for chars_
};
ValueTextHeld ValueTextOf(double value);
// The number a field's text reads as (vb::Val), kept for a few hundred
// recent short texts: a load layer reads the same few texts on tens of
// thousands of loads.
double FieldValue(std::string_view text);
void ValueTextOut(const Device& dev, double x, double y, double value, int32_t alignment,
                  int32_t padded);
// A node's number, or a value just above it, at the node's canvas position
// (these two use the canvas mapping whatever the device).
void NodeNumberScreenDraw(const Device& dev, int32_t number, int32_t row);
void NodeTextScreenDraw(const Device& dev, double value, std::string_view pattern, int32_t row);
// Their twins on paper, at the node's printed position: the number with a
// blank before a number that is not negative, the value one printed line up.
void NodeNumberDraw(const Device& paper, int32_t number, int32_t row);
void NodeTextDraw(const Device& paper, double value, std::string_view pattern, int32_t row);

// Label font height from the canvas's own metrics: the text height of "n"
// at `size` against that at 9 points, times -12 (rounded, halves to even).
// Leaves the canvas at `size`.
int32_t LabelFontHeightFor(const std::string& fontName, float size);

// While one lives, LabelFontHeightFor measures each face and size once and
// answers again from memory (the canvas is still left at the size). The load
// layers set their item's attributes again after every load they draw, and
// measuring the canvas costs more than drawing a load; within one layer the
// canvas and its metrics stay the same.
class LabelFontHeightsKept {
 public:
  LabelFontHeightsKept();
  ~LabelFontHeightsKept();
  LabelFontHeightsKept(const LabelFontHeightsKept&) = delete;
  LabelFontHeightsKept& operator=(const LabelFontHeightsKept&) = delete;

 private:
  bool outer_ = false;
};

}  // namespace zelk::view
