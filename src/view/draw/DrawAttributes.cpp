/*
 * Fills the colour table from the current scheme and puts an item's colour and label font on the
 * screen or the printer. ColourTableSet has to run after a change of scheme or background, because
 * ItemColour, and through it the attribute steps, reads only the table. DrawAttrSet and
 * DrawAttrReset also leave label sizes in the shared DrawFontHeight and DrawFontWidth, or
 * PrintFontHeight and PrintFontWidth on paper, from which DrawFontSelect later makes the font.
 */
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

// Components sit at 1..3, the places ItemColour reads; entry 0 is left alone.
void Put(StyleItem item, Rgb c) {
  auto& e = ColourTable[item];
  e[1] = c.r;
  e[2] = c.g;
  e[3] = c.b;
}

// A colour per background, or kept (nullopt-like: r < 0).
constexpr Rgb Kept{-1, -1, -1};
// A kept item holds whatever an earlier scheme put there, so the table can depend on the order in
// which schemes were chosen.
void PutUnlessKept(StyleItem item, Rgb c) {
  if (c.r >= 0) Put(item, c);
}

struct ClassRow {
  StyleItem item;
  Rgb mode0White, mode0Black, mode1White, mode1Black, mode2White, mode2Black;
};

// Mode 2 sets MemberClass1 alone, and NoStiffnessMembers gets a colour only in mode 1.
constexpr ClassRow MemberClasses[] = {
    {StyleItem::MemberClass1, {0, 192, 0}, {0, 255, 0}, {0, 192, 0}, {0, 255, 0}, {0, 0, 0}, {255, 255, 255}},
    {StyleItem::MemberClass2, {0, 0, 224}, {0, 0, 224}, {0, 0, 224}, {0, 0, 224}, Kept, Kept},
    {StyleItem::MemberClass3, {0, 196, 196}, {0, 224, 224}, {0, 196, 196}, {0, 224, 224}, Kept, Kept},
    {StyleItem::MemberClass4, {255, 0, 255}, {255, 0, 255}, {160, 96, 32}, {160, 96, 32}, Kept, Kept},
    {StyleItem::TrussMembers, {255, 128, 0}, {255, 128, 0}, {255, 128, 0}, {255, 128, 0}, Kept, Kept},
    {StyleItem::WallElements, {176, 176, 0}, {255, 255, 0}, {176, 176, 0}, {255, 255, 0}, Kept, Kept},
    {StyleItem::FloorLoads, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {255, 255, 255}, Kept, Kept},
    {StyleItem::NoStiffnessMembers, Kept, Kept, {255, 0, 255}, {255, 0, 255}, Kept, Kept},
};

struct FixedRow {
  StyleItem item;
  Rgb white, black;
};

constexpr FixedRow FixedItems[] = {
    {StyleItem::Unstyled, {0, 0, 0}, Kept},
    {StyleItem::Background, {255, 255, 255}, {0, 0, 0}},
    {StyleItem::Foreground, {0, 0, 0}, {255, 255, 255}},
    {StyleItem::Fill, {255, 255, 255}, {0, 0, 0}},
    {StyleItem::SolidEdge, {0, 0, 0}, {96, 96, 96}},
    {StyleItem::SolidFill, {192, 192, 192}, {192, 192, 192}},
    {StyleItem::NodeNumbers, {0, 0, 128}, {192, 192, 192}},
    {StyleItem::NodeLoads, {0, 0, 128}, {192, 192, 192}},
    {StyleItem::MemberLoads, {0, 0, 128}, {192, 192, 192}},
    {StyleItem::ExpandedNodeLoads, {128, 0, 0}, {255, 128, 128}},
    {StyleItem::ExpandedMemberLoads, {128, 0, 0}, {255, 128, 128}},
    {StyleItem::BendingDiagram, {0, 0, 128}, {255, 255, 255}},
    {StyleItem::TorsionDiagram, {0, 192, 0}, {0, 255, 0}},
    {StyleItem::ShearDiagram, {0, 196, 196}, {0, 224, 224}},
    {StyleItem::AxialDiagram, {255, 128, 0}, {255, 128, 0}},
    {StyleItem::DisplacementDiagram, {0, 0, 255}, {128, 128, 255}},
    {StyleItem::ReactionDiagram, {128, 128, 0}, {255, 255, 128}},
};

// Mode 3 takes colours, faces and sizes from ItemStyleTable; other modes share the display font.
bool UserStyles() { return DisplayConditions.MemberColourMode == 3; }

// Label font of the screen from the canvas's metrics at the given face and size.
void ScreenLabelFont(const std::string& face, float size) {
  DrawFontHeight = LabelFontHeightFor(face, size);
  // The height can be negative, hence the magnitude. Halves round to even: -13 gives 6 and -15
  // gives 8.
  DrawFontWidth = draw::RoundHalfEven(std::fabs(DrawFontHeight / 2.0));
}

// Printed label font from the canvas's "n" at the printer's resolution,
// scaled by the canvas width and the print character scale.
void PrintedLabelFont(draw::DrawTarget& printer) {
  // Without a canvas there is nothing to measure, and the printed sizes stay as they were.
  if (!Canvas) return;
  const double fx = 5.76 / printer.TwipsPerPixelX();
  const double fy = 5.76 / printer.TwipsPerPixelY();
  PrintFontHeight = draw::RoundHalfEven(Canvas->TextHeight("n") * fx * 1.2);
  PrintFontWidth = draw::RoundHalfEven(Canvas->TextWidth("n") * fy * 1.2);
  // A start width of 0 (no window yet) leaves the size unscaled.
  if (CanvasWidthAtStart != 0) {
    const double width = CanvasWidthNow();
    // Labels grow with the window: a height of 50 becomes 60 when the canvas has widened from
    // 10000 to 12000 twips.
    PrintFontHeight = draw::RoundHalfEven(width * PrintFontHeight / CanvasWidthAtStart);
    PrintFontWidth = draw::RoundHalfEven(width * PrintFontWidth / CanvasWidthAtStart);
  }
  const float scale = output::PrintSettings.PrintCharScale;
  if (scale != 0) {
    PrintFontHeight = draw::RoundHalfEven(PrintFontHeight * static_cast<double>(scale));
    PrintFontWidth = draw::RoundHalfEven(PrintFontWidth * static_cast<double>(scale));
    // Multiplies the size the printer has now, so callers must set the plain size first; otherwise
    // repeated calls would compound the scale. With a scale of 0.8, 10 points become 8.
    printer.SetFontSize(printer.FontSize() * scale);
  }
}

}  // namespace

double CanvasWidthNow() {
  return Canvas ? Canvas->DeviceWidth() * Canvas->TwipsPerPixelX() : 0;
}

draw::Colour ItemColour(StyleItem item) {
  const auto& e = ColourTable[item];
  return draw::RGB(e[1], e[2], e[3]);
}

void ColourTableSet() {
  // A mode outside 0..3 leaves the table untouched, but the canvas still takes its colours from it
  // below.
  const int mode = DisplayConditions.MemberColourMode;
  const bool black = DisplayConditions.DisplayBackground == 1;
  if (mode == 3) {
    // Every item but Unstyled takes the user's colour.
    for (std::size_t i = 1; i < StyleItemCount; ++i) {
      const ItemStyle& s = ItemStyleTable.entries[i];
      auto& e = ColourTable.entries[i];
      e[1] = s.Red;
      e[2] = s.Green;
      e[3] = s.Blue;
    }
    // These five come after the loop because they replace the user's entries: in this mode the
    // picture is drawn on white whatever the background setting.
    Put(StyleItem::Background, {255, 255, 255});
    Put(StyleItem::Foreground, {0, 0, 0});
    Put(StyleItem::Fill, {255, 255, 255});
    Put(StyleItem::SolidEdge, {0, 0, 0});
    Put(StyleItem::SolidFill, {192, 192, 192});
  } else if (mode >= 0 && mode <= 2) {
    for (const ClassRow& row : MemberClasses) {
      const Rgb* pick[3][2] = {{&row.mode0White, &row.mode0Black},
                               {&row.mode1White, &row.mode1Black},
                               {&row.mode2White, &row.mode2Black}};
      // Mode picks the row and background the column: mode 1 on black gives MemberClass4 {160, 96,
      // 32}.
      PutUnlessKept(row.item, *pick[mode][black ? 1 : 0]);
    }
    for (const FixedRow& row : FixedItems) PutUnlessKept(row.item, black ? row.black : row.white);
  }
  if (Canvas) {
    // Read back from the table, so this must follow the filling above.
    Canvas->SetBackColor(ItemColour(StyleItem::Background));
    Canvas->SetForeColor(ItemColour(StyleItem::Foreground));
    Canvas->SetFillColor(ItemColour(StyleItem::Fill));
  }
}

void DrawAttrSet(const Device& dev, StyleItem item) {
  if (item == StyleItem::Unstyled) return;
  const ItemStyle& style = ItemStyleTable[item];
  draw::DrawTarget& t = dev.target;
  if (dev.screen) {
    t.SetForeColor(ItemColour(item));
    // Measuring through LabelFontHeightFor also leaves the face and size on the canvas, where
    // DrawFontSelect finds the face.
    ScreenLabelFont(UserStyles() ? style.FontName : DisplayConditions.DisplayFontName,
                    UserStyles() ? style.FontSize : DisplayConditions.DisplayFontSize);
    return;
  }
  // Without colour printing every item is drawn in 0, which is black.
  t.SetForeColor(output::PrintSettings.PrintInColour == 1 ? ItemColour(item) : 0);
  const std::string& face = UserStyles() ? style.FontName : DisplayConditions.DisplayFontName;
  const float size = UserStyles() ? style.FontSize : DisplayConditions.DisplayFontSize;
  if (!UserStyles()) t.SetBkMode(draw::BkTransparent);
  // Both fonts must be in place before PrintedLabelFont, which measures the canvas and scales the
  // printer's own size. The canvas may be null and is then passed over.
  for (draw::DrawTarget* each : {Canvas, &t}) {
    if (!each) continue;
    each->SetFontName(face);
    each->SetFontSize(size);
  }
  PrintedLabelFont(t);
}

void DrawAttrReset(const Device& dev) {
  // In the other modes nothing is undone, so the item's colour stays until the next one is set.
  if (!UserStyles()) return;
  draw::DrawTarget& t = dev.target;
  if (dev.screen) {
    t.SetForeColor(ItemColour(StyleItem::Foreground));
    ScreenLabelFont(DisplayConditions.DisplayFontName, DisplayConditions.DisplayFontSize);
    return;
  }
  // Without colour printing the pen is already black from DrawAttrSet.
  if (output::PrintSettings.PrintInColour == 1) t.SetForeColor(ItemColour(StyleItem::Foreground));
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
    t.SetFillColor(ItemColour(StyleItem::Fill));
    t.SetForeColor(ItemColour(StyleItem::Foreground));
  } else {
    t.SetFillColor(draw::QBColor(15));
    t.SetForeColor(draw::QBColor(0));
    t.SetDrawWidth(1);
  }
}

void DrawFontPrepare(const Device& dev) {
  if (ViewItem == ItemNone) return;
  // Has to precede DrawFontSelect, which builds the font from the label height and width set here.
  if (DisplayConditions.MemberColourMode == 3) DrawAttrSet(dev, StyleItem::NodeNumbers);
  // The font stays selected on the device until DrawFontRestore puts the old one back.
  DrawFontSelect(dev, 0);
}

}  // namespace zelk::view
