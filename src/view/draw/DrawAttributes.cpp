#include "view/draw/DrawAttributes.h"

#include <algorithm>
#include <cmath>

#include "model/PrintSettings.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

struct Rgb {
  int r, g, b;
};

void Put(int item, Rgb c) {
  auto& e = ColourTable[static_cast<std::size_t>(item)];
  e[1] = c.r;
  e[2] = c.g;
  e[3] = c.b;
}

// A colour per background, or kept (nullopt-like: r < 0).
constexpr Rgb Kept{-1, -1, -1};
void PutUnlessKept(int item, Rgb c) {
  if (c.r >= 0) Put(item, c);
}

struct ClassRow {
  int item;
  Rgb mode0White, mode0Black, mode1White, mode1Black, mode2White, mode2Black;
};

constexpr ClassRow MemberClasses[] = {
    {1, {0, 192, 0}, {0, 255, 0}, {0, 192, 0}, {0, 255, 0}, {0, 0, 0}, {255, 255, 255}},
    {2, {0, 0, 224}, {0, 0, 224}, {0, 0, 224}, {0, 0, 224}, Kept, Kept},
    {3, {0, 196, 196}, {0, 224, 224}, {0, 196, 196}, {0, 224, 224}, Kept, Kept},
    {4, {255, 0, 255}, {255, 0, 255}, {160, 96, 32}, {160, 96, 32}, Kept, Kept},
    {5, {255, 128, 0}, {255, 128, 0}, {255, 128, 0}, {255, 128, 0}, Kept, Kept},
    {6, {176, 176, 0}, {255, 255, 0}, {176, 176, 0}, {255, 255, 0}, Kept, Kept},
    {7, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, Kept, Kept},
    {8, Kept, Kept, {255, 0, 255}, {255, 0, 255}, Kept, Kept},
};

struct FixedRow {
  int item;
  Rgb white, black;
};

constexpr FixedRow FixedItems[] = {
    {0, {0, 0, 0}, Kept},
    {10, {255, 255, 255}, {0, 0, 0}},
    {11, {0, 0, 0}, {255, 255, 255}},
    {12, {255, 255, 255}, {0, 0, 0}},
    {16, {0, 0, 0}, {96, 96, 96}},
    {17, {192, 192, 192}, {192, 192, 192}},
    {30, {0, 0, 128}, {192, 192, 192}},
    {31, {0, 0, 128}, {192, 192, 192}},
    {32, {0, 0, 128}, {192, 192, 192}},
    {33, {128, 0, 0}, {255, 128, 128}},
    {34, {128, 0, 0}, {255, 128, 128}},
    {41, {0, 0, 128}, {255, 255, 255}},
    {42, {0, 192, 0}, {0, 255, 0}},
    {43, {0, 196, 196}, {0, 224, 224}},
    {44, {255, 128, 0}, {255, 128, 0}},
    {45, {0, 0, 255}, {128, 128, 255}},
    {46, {128, 128, 0}, {255, 255, 128}},
};

bool UserStyles() { return DisplayConditions.MemberColourMode == 3; }

// Label font of the screen from the canvas's metrics at the given face and size.
void ScreenLabelFont(const std::string& face, float size) {
  DrawFontHeight = LabelFontHeightFor(face, size);
  DrawFontWidth = draw::RoundHalfEven(std::fabs(DrawFontHeight / 2.0));
}

// Printed label font from the canvas's "n" at the printer's resolution,
// scaled by the canvas width and the print character scale.
void PrintedLabelFont(draw::DrawTarget& printer) {
  if (!Canvas) return;
  const double fx = 5.76 / printer.TwipsPerPixelX();
  const double fy = 5.76 / printer.TwipsPerPixelY();
  PrintFontHeight = draw::RoundHalfEven(Canvas->TextHeight("n") * fx * 1.2);
  PrintFontWidth = draw::RoundHalfEven(Canvas->TextWidth("n") * fy * 1.2);
  // A start width of 0 (no window yet) leaves the size unscaled.
  if (CanvasWidthAtStart != 0) {
    const double width = CanvasWidthNow();
    PrintFontHeight = draw::RoundHalfEven(width * PrintFontHeight / CanvasWidthAtStart);
    PrintFontWidth = draw::RoundHalfEven(width * PrintFontWidth / CanvasWidthAtStart);
  }
  const float scale = output::PrintSettings.PrintCharScale;
  if (scale != 0) {
    PrintFontHeight = draw::RoundHalfEven(PrintFontHeight * static_cast<double>(scale));
    PrintFontWidth = draw::RoundHalfEven(PrintFontWidth * static_cast<double>(scale));
    printer.SetFontSize(printer.FontSize() * scale);
  }
}

}  // namespace

double CanvasWidthNow() {
  return Canvas ? Canvas->DeviceWidth() * Canvas->TwipsPerPixelX() : 0;
}

draw::Colour ItemColour(int item) {
  if (item < 0 || item > 50) return 0;
  const auto& e = ColourTable[static_cast<std::size_t>(item)];
  return draw::RGB(e[1], e[2], e[3]);
}

void ColourTableSet() {
  const int mode = DisplayConditions.MemberColourMode;
  const bool black = DisplayConditions.DisplayBackground == 1;
  if (mode == 3) {
    for (int i = 1; i <= 50; ++i) {
      const ItemStyle& s = ItemStyleTable[static_cast<std::size_t>(i)];
      Put(i, {s.Red, s.Green, s.Blue});
    }
    Put(10, {255, 255, 255});
    Put(11, {0, 0, 0});
    Put(12, {255, 255, 255});
    Put(16, {0, 0, 0});
    Put(17, {192, 192, 192});
  } else if (mode >= 0 && mode <= 2) {
    for (const ClassRow& row : MemberClasses) {
      const Rgb* pick[3][2] = {{&row.mode0White, &row.mode0Black},
                               {&row.mode1White, &row.mode1Black},
                               {&row.mode2White, &row.mode2Black}};
      PutUnlessKept(row.item, *pick[mode][black ? 1 : 0]);
    }
    for (const FixedRow& row : FixedItems) PutUnlessKept(row.item, black ? row.black : row.white);
  }
  if (Canvas) {
    Canvas->SetBackColor(ItemColour(10));
    Canvas->SetForeColor(ItemColour(11));
    Canvas->SetFillColor(ItemColour(12));
  }
}

void DrawAttrSet(const Device& dev, int32_t item) {
  if (item == 0) return;
  const ItemStyle& style = ItemStyleTable[static_cast<std::size_t>(std::clamp(item, 0, 50))];
  draw::DrawTarget& t = dev.target;
  if (dev.screen) {
    t.SetForeColor(ItemColour(item));
    ScreenLabelFont(UserStyles() ? style.FontName : DisplayConditions.DisplayFontName,
                    UserStyles() ? style.FontSize : DisplayConditions.DisplayFontSize);
    return;
  }
  t.SetForeColor(output::PrintSettings.PrintInColour == 1 ? ItemColour(item) : 0);
  const std::string& face = UserStyles() ? style.FontName : DisplayConditions.DisplayFontName;
  const float size = UserStyles() ? style.FontSize : DisplayConditions.DisplayFontSize;
  if (!UserStyles()) t.SetBkMode(draw::BkTransparent);
  for (draw::DrawTarget* each : {Canvas, &t}) {
    if (!each) continue;
    each->SetFontName(face);
    each->SetFontSize(size);
  }
  PrintedLabelFont(t);
}

void DrawAttrReset(const Device& dev) {
  if (!UserStyles()) return;
  draw::DrawTarget& t = dev.target;
  if (dev.screen) {
    t.SetForeColor(ItemColour(11));
    ScreenLabelFont(DisplayConditions.DisplayFontName, DisplayConditions.DisplayFontSize);
    return;
  }
  if (output::PrintSettings.PrintInColour == 1) t.SetForeColor(ItemColour(11));
  t.SetFontName(DisplayConditions.DisplayFontName);
  t.SetFontSize(DisplayConditions.DisplayFontSize);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  PrintedLabelFont(t);
}

void FilledFiguresEnd(const Device& dev) {
  draw::DrawTarget& t = dev.target;
  t.SetFillStyle(draw::FillTransparent);
  if (dev.screen) {
    t.SetFillColor(ItemColour(12));
    t.SetForeColor(ItemColour(11));
  } else {
    t.SetFillColor(draw::QBColor(15));
    t.SetForeColor(draw::QBColor(0));
    t.SetDrawWidth(1);
  }
}

}  // namespace zelk::view
