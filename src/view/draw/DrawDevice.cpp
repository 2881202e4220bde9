#include "view/draw/DrawDevice.h"

#include <cmath>

#include "model/TextUtil.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

void DeviceFrom(draw::DrawTarget& t, bool single) {
  double left = t.ScaleLeft(), top = t.ScaleTop();
  double ppuX = t.ScaleX(1, t.ScaleMode(), draw::ScalePixels);
  double ppuY = t.ScaleY(1, t.ScaleMode(), draw::ScalePixels);
  if (single) {
    left = static_cast<float>(left);
    top = static_cast<float>(top);
    ppuX = static_cast<float>(ppuX);
    ppuY = static_cast<float>(ppuY);
  }
  DrawScaleLeft = left;
  DrawScaleTop = top;
  DrawPixelsPerUnitX = ppuX;
  DrawPixelsPerUnitY = ppuY;
  DrawDeviceHdc = &t;
}

void TextAt(double x, double y, std::string_view text) {
  if (!DrawDeviceHdc || text.empty()) return;
  const draw::Point p = DevicePoint(x, y);
  DrawDeviceHdc->TextOut(p.x, p.y, text, text::AnsiByteLength(text));
}

}  // namespace

void ScreenDeviceSet() {
  if (!Canvas) {
    DrawDeviceHdc = nullptr;
    return;
  }
  DeviceFrom(*Canvas, false);
}

void PrinterDeviceSet() {
  if (!Printer) {
    DrawDeviceHdc = nullptr;
    return;
  }
  DeviceFrom(*Printer, true);
  Printer->SetBkMode(draw::BkTransparent);
}

draw::Point DevicePoint(double x, double y) {
  return {draw::RoundHalfEven((x - DrawScaleLeft) * DrawPixelsPerUnitX),
          draw::RoundHalfEven((y - DrawScaleTop) * DrawPixelsPerUnitY)};
}

void ModelLineDraw(double x1, double y1, double x2, double y2) {
  if (!DrawDeviceHdc) return;
  double ax, ay, bx, by;
  TargetMap(x1, y1, ax, ay);
  TargetMap(x2, y2, bx, by);
  const draw::Point a = DevicePoint(ax, ay), b = DevicePoint(bx, by);
  DrawDeviceHdc->MoveToEx(a.x, a.y);
  DrawDeviceHdc->LineTo(b.x, b.y);
}

int32_t LabelFontHeightFor(const std::string& fontName, float size) {
  if (!Canvas) return -12;
  Canvas->SetFontName(fontName);
  Canvas->SetFontSize(9);
  const double h9 = Canvas->TextHeight("n");
  Canvas->SetFontSize(size);
  const double h = Canvas->TextHeight("n");
  // Without metrics at 9 points the label keeps the 9-point size.
  if (h9 == 0) return -12;
  return draw::RoundHalfEven(h / h9 * -12);
}

void LabelOffsetSet() {
  if (!Canvas) return;
  DrawFontHeight = LabelFontHeightFor(Canvas->FontName(), DisplayConditions.DisplayFontSize);
  DrawFontWidth = draw::RoundHalfEven(std::fabs(DrawFontHeight / 2.0));
}

void DrawFontSelect(int32_t escapement) {
  if (ViewItem == 0) return;
  if (ViewModeOnScreen(ViewMode)) {
    ScreenDeviceSet();
  } else {
    PrinterDeviceSet();
  }
  if (!DrawDeviceHdc) return;
  const bool screen = ViewModeOnScreen(ViewMode);
  const std::string face = Canvas ? Canvas->FontName() : DisplayConditions.DisplayFontName;
  DrawFontHandle = DrawDeviceHdc->CreateFont(screen ? DrawFontHeight : PrintFontHeight,
                                             screen ? DrawFontWidth : PrintFontWidth, escapement,
                                             0, 100, false, false, false, 128, 0, 0, 1, 0, face);
  DrawOldFontHandle = DrawDeviceHdc->SelectObject(DrawFontHandle);
  DrawFontCreated = 1;
  DrawFontEscapement = escapement;
}

void DrawFontRestore() {
  if (DrawFontCreated != 1) return;
  if (DrawDeviceHdc) {
    DrawDeviceHdc->SelectObject(DrawOldFontHandle);
    DrawDeviceHdc->DeleteObject(DrawFontHandle);
  }
  DrawFontCreated = 0;
}

void DrawFontPrepare() {
  if (ViewItem == 0) return;
  if (DisplayConditions.MemberColourMode == 3) {
    int32_t item = 30;
    DrawAttrSet(item);
  }
  DrawFontSelect(0);
}

void DrawFontsRelease() {
  if (Canvas) Canvas->ReleaseCreatedFonts();
  if (Printer) Printer->ReleaseCreatedFonts();
  DrawFontCreated = 0;
}

void ValueFormatBuild() {
  ValueFormatIntegerDigits = DisplayConditions.ValueIntegerDigits;
  ValueFormatFractionDigits = DisplayConditions.ValueFractionDigits;
  const int32_t i = ValueFormatIntegerDigits, f = ValueFormatFractionDigits;
  ValueFormatWidth = f > 0 ? i + f + 1 : i;
  ValueFormat = std::string(static_cast<std::size_t>(i > 1 ? i - 1 : 0), '#') + "0";
  if (f > 0) ValueFormat += "." + std::string(static_cast<std::size_t>(f), '0');
}

void ValueDigitsSwitch(int32_t& savedInteger, int32_t& savedFraction, int32_t& digitsGiven,
                       int16_t newInteger, int16_t newFraction, int32_t mode) {
  if (mode == 1) {
    savedInteger = DisplayConditions.ValueIntegerDigits;
    savedFraction = DisplayConditions.ValueFractionDigits;
    if (newInteger > 0) {
      DisplayConditions.ValueIntegerDigits = newInteger;
      digitsGiven = 1;
    } else {
      DisplayConditions.ValueIntegerDigits = 16;
      digitsGiven = 0;
    }
    DisplayConditions.ValueFractionDigits = newFraction < 0 ? int16_t{0} : newFraction;
  } else if (mode == 0) {
    DisplayConditions.ValueIntegerDigits = static_cast<int16_t>(savedInteger);
    DisplayConditions.ValueFractionDigits = static_cast<int16_t>(savedFraction);
  }
  ValueFormatBuild();
}

void PointTextOut(double x, double y, std::string_view text, int32_t alignment) {
  const bool screen = ViewModeOnScreen(ViewMode);
  const double n = vb::Len(text);
  const double w = screen ? DrawFontWidth : PrintFontWidth;
  const double h = screen ? DrawFontHeight : PrintFontHeight;
  const double lift = screen ? 1.0 : 1.2;
  switch (alignment) {
    case 2:
      x -= n * w / DrawPixelsPerUnitX;
      break;
    case 3:
      y += lift * h / DrawPixelsPerUnitY;
      break;
    case 4:
      x -= (screen ? n + 0.5 : n + 1) * w / DrawPixelsPerUnitX;
      y += lift * h / DrawPixelsPerUnitY;
      break;
    default:
      break;
  }
  TextAt(x, y, text);
}

void ValueTextOut(double x, double y, double value, int32_t alignment, int32_t padded) {
  std::string text = model::FormatRight(value, ValueFormat);
  if (padded == 0) text = vb::Trim(text);
  PointTextOut(x, y, text, alignment);
}

void NodeNumberScreenDraw(int32_t number, int32_t row) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= NodeScreenX.size() || r >= NodeScreenY.size()) return;
  TextAt(CanvasMapX(NodeScreenX[r]), CanvasMapY(NodeScreenY[r]), vb::Str(number));
}

void NodeTextScreenDraw(double value, std::string_view pattern, int32_t row) {
  const auto r = static_cast<std::size_t>(row);
  if (row < 0 || r >= NodeScreenX.size() || r >= NodeScreenY.size()) return;
  const double y = CanvasMapY(NodeScreenY[r]) + DrawFontHeight / DrawPixelsPerUnitY + 2;
  TextAt(CanvasMapX(NodeScreenX[r]), y, model::FormatRight(value, pattern));
}

}  // namespace zelk::view
