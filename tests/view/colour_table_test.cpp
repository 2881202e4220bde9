// The colour table of every colouring on white and black canvases, and the
// item attributes on screen and printer (label font sizes included).
#include <gtest/gtest.h>

#include "model/PrintSettings.h"
#include "platform/draw/RecordingTarget.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using draw::RGB;

// Rebuilds the colour table for a colouring and background, then compares the table, the canvas
// and the printer with expected colours and label font sizes. Filling the table with this colour
// beforehand tells an entry the rebuild left alone from one it set to black. The attribute tests
// go through DrawAttrSet and DrawAttrReset on the device that ViewMode selects, so the mode has to
// be set before Dev is called. Settings, tables and device pointers are global: SetUp gives them
// known values and TearDown drops what would outlast the fixture.
constexpr draw::Colour Sentinel = RGB(1, 2, 3);

class ColourTableTest : public ::testing::Test {
 protected:
  draw::RecordingTarget canvas{1000, 800};
  // 2.4 twips a pixel is 600 pixels an inch, against 96 on the canvas at 15 twips.
  draw::RecordingTarget printer{4000, 5600, 2.4, 2.4};

  void SetUp() override {
    DisplayDefaultsSet();
    Canvas = &canvas;
    Printer = &printer;
    // 2000 units over 1000 pixels and 1600 over 800 give 2 units a pixel, with y pointing up.
    canvas.Scale(0, 1600, 2000, 0);
    printer.SetScaleMode(draw::ScaleCentimetres);
    ViewMode = ViewModeModel;
    CanvasWidthAtStart = 15000;  // the canvas is 1000 pixels of 15 twips
    // No extra character scale and no colour: the printer tests change these from here.
    output::PrintSettings.PrintCharScale = 0;
    output::PrintSettings.PrintInColour = 0;
  }
  // Canvas and Printer point at members of the fixture, so they must not stay set after it.
  void TearDown() override {
    Canvas = nullptr;
    Printer = nullptr;
    ItemStyleTable = {};
    CanvasWidthAtStart = 0;
    ViewMode = ViewModeModel;
  }
  static void FillSentinel() {
    // The last three values are the red, green and blue of Sentinel.
    for (auto& e : ColourTable.entries) e = {0, 1, 2, 3};
  }
  // The device of the current view mode, as a redraw makes it.
  static Device Dev() { return *ViewDevice(); }
  // Background 0 is white and 1 is black. The table is not cleared first, so entries a colouring
  // does not write keep their earlier colours.
  static void Colouring(int mode, int background) {
    DisplayConditions.MemberColourMode = static_cast<int16_t>(mode);
    DisplayConditions.DisplayBackground = static_cast<int16_t>(background);
    ColourTableSet();
  }
};

// Colouring 1 gives class 4 a brown and uses the magenta for members without stiffness; colouring
// 2 writes only class 1 of these items.
TEST_F(ColourTableTest, MemberClassesByColouringAndBackground) {
  const draw::Colour K = Sentinel;  // kept
  struct Row {
    StyleItem item;
    // The digit is the colouring, w the white and b the black background.
    draw::Colour m0w, m0b, m1w, m1b, m2w, m2b;
  } rows[] = {
      {StyleItem::MemberClass1, RGB(0, 192, 0), RGB(0, 255, 0), RGB(0, 192, 0), RGB(0, 255, 0), RGB(0, 0, 0), RGB(255, 255, 255)},
      {StyleItem::MemberClass2, RGB(0, 0, 224), RGB(0, 0, 224), RGB(0, 0, 224), RGB(0, 0, 224), K, K},
      {StyleItem::MemberClass3, RGB(0, 196, 196), RGB(0, 224, 224), RGB(0, 196, 196), RGB(0, 224, 224), K, K},
      {StyleItem::MemberClass4, RGB(255, 0, 255), RGB(255, 0, 255), RGB(160, 96, 32), RGB(160, 96, 32), K, K},
      {StyleItem::TrussMembers, RGB(255, 128, 0), RGB(255, 128, 0), RGB(255, 128, 0), RGB(255, 128, 0), K, K},
      {StyleItem::WallElements, RGB(176, 176, 0), RGB(255, 255, 0), RGB(176, 176, 0), RGB(255, 255, 0), K, K},
      {StyleItem::FloorLoads, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255), K, K},
      {StyleItem::NoStiffnessMembers, K, K, RGB(255, 0, 255), RGB(255, 0, 255), K, K},
  };
  for (int mode = 0; mode <= 2; ++mode) {
    for (int bg = 0; bg <= 1; ++bg) {
      // Filled again for each combination, or a colour from the previous one could pass for a kept
      // entry.
      FillSentinel();
      Colouring(mode, bg);
      for (const Row& r : rows) {
        const draw::Colour want[3][2] = {{r.m0w, r.m0b}, {r.m1w, r.m1b}, {r.m2w, r.m2b}};
        EXPECT_EQ(ItemColour(r.item), want[mode][bg]) << "item " << static_cast<int>(r.item) << " mode " << mode << " bg " << bg;
      }
    }
  }
}

// These items depend on the background and not on colourings 0 to 2. Unstyled is written on white
// only, and item 20 on neither, so both keep Sentinel there.
TEST_F(ColourTableTest, FixedItemsByBackground) {
  struct Row {
    StyleItem item;
    draw::Colour white, black;
  } rows[] = {
      {StyleItem::Unstyled, RGB(0, 0, 0), Sentinel},          {StyleItem::Background, RGB(255, 255, 255), RGB(0, 0, 0)},
      {StyleItem::Foreground, RGB(0, 0, 0), RGB(255, 255, 255)}, {StyleItem::Fill, RGB(255, 255, 255), RGB(0, 0, 0)},
      {StyleItem::SolidEdge, RGB(0, 0, 0), RGB(96, 96, 96)},  {StyleItem::SolidFill, RGB(192, 192, 192), RGB(192, 192, 192)},
      {StyleItem::NodeNumbers, RGB(0, 0, 128), RGB(192, 192, 192)}, {StyleItem::NodeLoads, RGB(0, 0, 128), RGB(192, 192, 192)},
      {StyleItem::MemberLoads, RGB(0, 0, 128), RGB(192, 192, 192)}, {StyleItem::ExpandedNodeLoads, RGB(128, 0, 0), RGB(255, 128, 128)},
      {StyleItem::ExpandedMemberLoads, RGB(128, 0, 0), RGB(255, 128, 128)}, {StyleItem::BendingDiagram, RGB(0, 0, 128), RGB(255, 255, 255)},
      {StyleItem::TorsionDiagram, RGB(0, 192, 0), RGB(0, 255, 0)},  {StyleItem::ShearDiagram, RGB(0, 196, 196), RGB(0, 224, 224)},
      {StyleItem::AxialDiagram, RGB(255, 128, 0), RGB(255, 128, 0)}, {StyleItem::DisplacementDiagram, RGB(0, 0, 255), RGB(128, 128, 255)},
      {StyleItem::ReactionDiagram, RGB(128, 128, 0), RGB(255, 255, 128)}, {static_cast<StyleItem>(20), Sentinel, Sentinel},
  };
  for (int mode = 0; mode <= 2; ++mode) {
    for (int bg = 0; bg <= 1; ++bg) {
      FillSentinel();
      Colouring(mode, bg);
      for (const Row& r : rows)
        EXPECT_EQ(ItemColour(r.item), bg ? r.black : r.white) << "item " << static_cast<int>(r.item) << " mode " << mode;
      // The canvas takes background, foreground and fill from items 10 to 12.
      EXPECT_EQ(canvas.BackColor(), ItemColour(StyleItem::Background));
      EXPECT_EQ(canvas.ForeColor(), ItemColour(StyleItem::Foreground));
      EXPECT_EQ(canvas.FillColor(), ItemColour(StyleItem::Fill));
    }
  }
}

TEST_F(ColourTableTest, UserColouringCopiesTheItemStylesAndFixesTheCanvasItems) {
  // Red carries the item's own index, so a copied colour shows which style it came from: item 2
  // gives 2, 7, 9 and item 45 gives 45, 7, 9. Index 0 is left out.
  for (std::size_t i = 1; i < StyleItemCount; ++i)
    ItemStyleTable.entries[i] = ItemStyle{static_cast<int16_t>(i), 7, 9, "", 9};
  // Both backgrounds must give the same result: the user colouring keeps a white canvas even when
  // black is set.
  for (int bg = 0; bg <= 1; ++bg) {
    Colouring(3, bg);
    EXPECT_EQ(ItemColour(StyleItem::MemberClass2), RGB(2, 7, 9));
    EXPECT_EQ(ItemColour(StyleItem::DisplacementDiagram), RGB(45, 7, 9));
    EXPECT_EQ(ItemColour(StyleItem::Background), RGB(255, 255, 255));
    EXPECT_EQ(ItemColour(StyleItem::Foreground), RGB(0, 0, 0));
    EXPECT_EQ(ItemColour(StyleItem::Fill), RGB(255, 255, 255));
    EXPECT_EQ(ItemColour(StyleItem::SolidEdge), RGB(0, 0, 0));
    EXPECT_EQ(ItemColour(StyleItem::SolidFill), RGB(192, 192, 192));
  }
  // Back to one colour: only item 1 changes, the user's other colours stay.
  Colouring(2, 0);
  // Nothing refilled the table since the user colouring, which is why its colours are still there
  // to be found.
  EXPECT_EQ(ItemColour(StyleItem::MemberClass1), RGB(0, 0, 0));
  EXPECT_EQ(ItemColour(StyleItem::MemberClass2), RGB(2, 7, 9));
  EXPECT_EQ(ItemColour(StyleItem::NoStiffnessMembers), RGB(8, 7, 9));
}

TEST_F(ColourTableTest, ScreenAttributesSetColourAndLabelFont) {
  Colouring(0, 0);
  // Unstyled must leave the pen colour as it is, so the colour from before is the reference.
  const draw::Colour before = canvas.ForeColor();
  DrawAttrSet(Dev(), StyleItem::Unstyled);
  EXPECT_EQ(canvas.ForeColor(), before);

  const StyleItem item = StyleItem::MemberClass3;
  // At 15 twips a pixel, 18 points are 18 * 20 / 15 = 24 pixels. The height is held as a negative
  // number and the width is half of it.
  DisplayConditions.DisplayFontSize = 18;
  DrawAttrSet(Dev(), item);
  EXPECT_EQ(canvas.ForeColor(), RGB(0, 196, 196));
  EXPECT_EQ(DrawFontHeight, -24);
  EXPECT_EQ(DrawFontWidth, 12);
  // Outside the user colouring the reset leaves everything in place.
  DrawAttrReset(Dev());
  EXPECT_EQ(canvas.ForeColor(), RGB(0, 196, 196));

  // Differs from the style's 13.5 points, so the height tells which size was used: 13.5 gives -18,
  // the display size of 9 gives -12.
  DisplayConditions.DisplayFontSize = 9;
  DisplayConditions.MemberColourMode = 3;
  ItemStyleTable[StyleItem::MemberClass3] = ItemStyle{1, 1, 1, "ＭＳ 明朝", 13.5f};
  // The style was changed after the last rebuild, so the table has to be built again to take its
  // colour.
  ColourTableSet();
  DrawAttrSet(Dev(), item);
  EXPECT_EQ(canvas.FontName(), "ＭＳ 明朝");
  EXPECT_EQ(DrawFontHeight, -18);
  // Under the user colouring the reset puts back colour, face and size, since each item may have
  // brought its own.
  DrawAttrReset(Dev());
  EXPECT_EQ(canvas.ForeColor(), ItemColour(StyleItem::Foreground));
  EXPECT_EQ(canvas.FontName(), DisplayConditions.DisplayFontName);
  EXPECT_EQ(DrawFontHeight, -12);
}

TEST_F(ColourTableTest, PrinterLabelFontSizing) {
  Colouring(0, 0);
  // Makes Dev return the printer, while the label size is still derived from the canvas.
  ViewMode = ViewModePrintModel;
  // Canvas "n": 12 x 6 pixels, that is -24 x 12 canvas units; 5.76 / 2.4 = 2.4.
  struct Case {
    // The factor is the current canvas width, 15000 twips, over this start width. It is applied to
    // the already rounded -69 and 35: half of -69 is -34.5 and gives -34, where half of the
    // unrounded -69.12 would give -35. A start width of 0 counts as factor 1, so nothing is
    // divided by it.
    int32_t startWidth;
    float charScale;
    int32_t height, width;
    // Only the character scale changes the printer's own font, 9 * 1.5 = 13.5; the start width
    // does not.
    float printerSize;
  } cases[] = {
      {15000, 0, -69, 35, 9},      // rnd(-24 * 2.4 * 1.2 = -69.12), rnd(34.56)
      {30000, 0, -34, 18, 9},      // half the start width: -34.5 and 17.5 go to even
      {15000, 1.5f, -104, 52, 13.5f},  // -103.5 and 52.5 to even; printer font enlarged
      {0, 0, -69, 35, 9},          // no start width taken yet: unscaled
  };
  for (const Case& c : cases) {
    CanvasWidthAtStart = c.startWidth;
    output::PrintSettings.PrintCharScale = c.charScale;
    DrawAttrSet(Dev(), StyleItem::BendingDiagram);
    EXPECT_EQ(PrintFontHeight, c.height) << c.startWidth << " " << c.charScale;
    EXPECT_EQ(PrintFontWidth, c.width) << c.startWidth << " " << c.charScale;
    EXPECT_FLOAT_EQ(printer.FontSize(), c.printerSize);
    EXPECT_EQ(printer.FontName(), DisplayConditions.DisplayFontName);
  }
}

// The black canvas background set here must not reach the paper, where items print black unless
// colour printing is on.
TEST_F(ColourTableTest, BlackAndWhitePrintingPrintsEveryItemBlack) {
  Colouring(0, 1);
  ViewMode = ViewModePrintResults;
  const StyleItem item = StyleItem::AxialDiagram;
  DrawAttrSet(Dev(), item);
  EXPECT_EQ(printer.ForeColor(), RGB(0, 0, 0));
  // Takes effect at the next DrawAttrSet, without rebuilding the table.
  output::PrintSettings.PrintInColour = 1;
  DrawAttrSet(Dev(), item);
  EXPECT_EQ(printer.ForeColor(), RGB(255, 128, 0));
  // The user colouring's reset on the printer: foreground item 11, plain font.
  DisplayConditions.MemberColourMode = 3;
  // The styles are empty here, but foreground is fixed to black in the user colouring, so the
  // reset visibly replaces the orange left by the axial diagram.
  ColourTableSet();
  // Switched on so that the reset has something to clear.
  printer.SetFontBold(true);
  DrawAttrReset(Dev());
  EXPECT_EQ(printer.ForeColor(), ItemColour(StyleItem::Foreground));
  EXPECT_FALSE(printer.FontBold());
}

}  // namespace
}  // namespace zelk::view
