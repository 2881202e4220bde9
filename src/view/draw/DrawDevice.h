#pragma once
// The drawing device of the model view: the screen canvas or the printer,
// the conversion of target units to device pixels, the label fonts, the
// number format of drawn values and the small text and line writers every
// drawing shares.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/draw/DrawTarget.h"

namespace zelk::view {

// The surfaces the view draws on, attached by the main window (its canvas
// pct1) and by the print path (the printer). Drawing without one does nothing.
inline draw::DrawTarget* Canvas = nullptr;
inline draw::DrawTarget* Printer = nullptr;

// Device transform of the current target (ScreenDeviceSet, PrinterDeviceSet).
inline draw::DrawTarget* DrawDeviceHdc = nullptr;
inline double DrawPixelsPerUnitX = 1;
inline double DrawPixelsPerUnitY = 1;
inline double DrawScaleLeft = 0;
inline double DrawScaleTop = 0;

// Label fonts: heights negative (character heights in pixels), widths half.
inline int32_t DrawFontHeight = -12;
inline int32_t DrawFontWidth = 6;
inline int32_t PrintFontHeight = 0;
inline int32_t PrintFontWidth = 0;
inline draw::Handle DrawFontHandle = 0;
inline draw::Handle DrawOldFontHandle = 0;
inline int32_t DrawFontCreated = 0;
inline int32_t DrawFontEscapement = 0;

// Drawn-number format.
inline int32_t ValueFormatIntegerDigits = 0;
inline int32_t ValueFormatFractionDigits = 0;
inline int32_t ValueFormatWidth = 0;
inline std::string ValueFormat;

void ScreenDeviceSet();
void PrinterDeviceSet();
// The device pixel of a target point on the current device.
draw::Point DevicePoint(double x, double y);
// One line between two projected points on the current device.
void ModelLineDraw(double x1, double y1, double x2, double y2);

void LabelOffsetSet();
void DrawFontSelect(int32_t escapement);
void DrawFontRestore();
void DrawFontPrepare();
// End of a redraw: every label font still alive is freed on both devices
// and the devices' own fonts are selected again.
void DrawFontsRelease();

void ValueFormatBuild();
void ValueDigitsSwitch(int32_t& savedInteger, int32_t& savedFraction, int32_t& digitsGiven,
                       int16_t newInteger, int16_t newFraction, int32_t mode);

void PointTextOut(double x, double y, std::string_view text, int32_t alignment);
void ValueTextOut(double x, double y, double value, int32_t alignment, int32_t padded);
void NodeNumberScreenDraw(int32_t number, int32_t row);
void NodeTextScreenDraw(double value, std::string_view pattern, int32_t row);

// Label font height from the canvas's own metrics: the text height of "n"
// at `size` against that at 9 points, times -12 (rounded, halves to even).
// Leaves the canvas at `size`.
int32_t LabelFontHeightFor(const std::string& fontName, float size);

}  // namespace zelk::view
