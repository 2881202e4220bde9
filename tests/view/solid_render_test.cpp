// Rendered solids on a recording canvas and paper: colours of lit and unlit
// faces, the hidden-line look, perspective, stripes of small circles, the
// wall modes, drawing lengths and walls whose thickness a section gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/PropertyTables.h"
#include "platform/draw/RecordingTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/SolidGeometry.h"
#include "view/draw/SolidRender.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using Ids = testsupport::FrameFixtureIds;
using draw::CallKind;
using draw::DrawCall;

// Renders a fixture frame onto a recording canvas and checks the pens, brushes and draw modes its
// polygons were given. A test picks elements with Only, adjusts the render settings or model
// tables, then calls Render, which returns the polygons of that pass; lines and the final canvas
// state are read from the canvas afterwards. The model and the render settings are globals, so
// SetUp prepares them again before each test. Paper cases draw on the same canvas through a
// printer device.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Each channel becomes (base + 255) / 2: 207 gives 462 / 2 = 231. Base 0 gives 127.5 and has to
// round up to 128; cutting off the fraction would give 127.
TEST(RenderHighlight, HalfWayToWhite) {
  struct Case {
    int base, lit;
  } cases[] = {{207, 231}, {0, 128}, {255, 255}, {1, 128}, {3, 129}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(RenderHighlight(draw::RGB(c.base, c.base, c.base)), draw::RGB(c.lit, c.lit, c.lit));
  }
}

class SolidRender : public ::testing::Test {
 protected:
  draw::RecordingTarget canvas{800, 600};

  void SetUp() override {
    testsupport::FrameFixtureBuild();
    // Sections with outlines: 40 x 60 rectangles (centimetres).
    for (int32_t r = 1; r <= 3; ++r) {
      model::SectionTable[At(r)].P1Text = "40";
      model::SectionTable[At(r)].P2Text = "60";
    }
    testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
    // Clears the wall mode and drawing-size switch that other tests turn on, before the values
    // shared by these tests are set.
    RenderSettings = {};
    RenderSettings.RenderFill = 1;
    RenderSettings.RenderColour = draw::RGB(207, 207, 207);
    RenderSettings.RenderShading = 1;
    RenderSettings.RenderMinStripeDiameter = 1000;
    DiagramClassShown.fill(1);
    canvas.ClearLog();
  }
  // The canvas is a member and dies with the fixture, so the global pointer must not keep its
  // address. Perspective is switched off because it would suppress the lit faces other tests
  // expect.
  void TearDown() override {
    PerspectiveFlag = 0;
    Canvas = nullptr;
  }
  void Only(std::initializer_list<int32_t> ids) {
    testsupport::SetList(model::DisplayedElementList, ids);
    testsupport::SetList(model::PlaneLoadList, {});
  }
  // Empties the log first, so the result covers this pass alone. The log stays filled afterwards,
  // which lets a caller also ask the canvas for the lines of the same pass.
  std::vector<DrawCall> Render(const Device& dev) {
    canvas.ClearLog();
    MembersSolidRender(dev);
    return canvas.Of(CallKind::Polygon);
  }
};

TEST_F(SolidRender, LitAndUnlitFacesOnTheScreen) {
  Only({Ids::Beam});
  const auto faces = Render(ScreenDeviceSet(canvas));
  ASSERT_GE(faces.size(), 2u);
  const draw::Colour base = draw::RGB(207, 207, 207), lit = draw::RGB(231, 231, 231);
  int litCount = 0, unlitCount = 0;
  for (const DrawCall& f : faces) {
    EXPECT_EQ(f.brush.style, draw::FillSolid);
    // Lit faces are told apart by fill alone: 231 is 207 moved half way to white. The pen must
    // then match, the foreground colour for lit faces and the solid edge colour for the rest.
    if (f.brush.colour == lit) {
      ++litCount;
      EXPECT_EQ(f.pen.colour, ItemColour(StyleItem::Foreground));
    } else {
      ++unlitCount;
      EXPECT_EQ(f.brush.colour, base);
      EXPECT_EQ(f.pen.colour, ItemColour(StyleItem::SolidEdge));
    }
  }
  EXPECT_GT(litCount, 0);
  EXPECT_GT(unlitCount, 0);
  // Three faces of a box at most turn towards the viewer.
  EXPECT_LE(faces.size(), 3u);
  // Rendering has to hand the canvas back with transparent fill and the normal colours, or
  // whatever is drawn next would inherit the face brush.
  EXPECT_EQ(canvas.FillStyle(), draw::FillTransparent);
  EXPECT_EQ(canvas.FillColor(), ItemColour(StyleItem::Fill));
  EXPECT_EQ(canvas.ForeColor(), ItemColour(StyleItem::Foreground));
}

TEST_F(SolidRender, HiddenLineLookAndPaperColours) {
  Only({Ids::Beam, Ids::Column});
  RenderSettings.RenderFill = 0;
  // Without fill the faces are still polygons, painted in the canvas fill colour instead of the
  // render colour, so a later face can cover the edges of an earlier one.
  for (const DrawCall& f : Render(ScreenDeviceSet(canvas))) {
    EXPECT_EQ(f.brush.colour, ItemColour(StyleItem::Fill));
    EXPECT_TRUE(f.pen.colour == ItemColour(StyleItem::Foreground) || f.pen.colour == ItemColour(StyleItem::SolidEdge));
  }
  PrintPaperHeight = 20;
  PrintScaleFactor = 1;
  const Device paper = PrinterDeviceSet(canvas);
  for (int fill : {0, 1}) {
    SCOPED_TRACE(fill);
    RenderSettings.RenderFill = static_cast<int16_t>(fill);
    const auto faces = Render(paper);
    ASSERT_FALSE(faces.empty());
    for (const DrawCall& f : faces) {
      EXPECT_EQ(f.pen.colour, draw::QBColor(0));
      // Black edges are required on paper with and without fill; the white brush is required only
      // without it.
      if (fill == 0) {
        EXPECT_EQ(f.brush.colour, draw::QBColor(15));
      }
    }
    EXPECT_EQ(canvas.FillColor(), draw::QBColor(15));
    EXPECT_EQ(canvas.DrawWidth(), 1);
  }
}

TEST_F(SolidRender, NothingLitInPerspective) {
  Only({Ids::Beam, Ids::Column, Ids::Sloping});
  // Shading is still on from SetUp, so the perspective flag alone must keep all faces in the base
  // colour with the plain edge pen.
  PerspectiveFlag = 1;
  PerspectiveDepth = 100;
  const auto faces = Render(ScreenDeviceSet(canvas));
  ASSERT_FALSE(faces.empty());
  for (const DrawCall& f : faces) {
    EXPECT_EQ(f.brush.colour, draw::RGB(207, 207, 207));
    EXPECT_EQ(f.pen.colour, ItemColour(StyleItem::SolidEdge));
  }
}

TEST_F(SolidRender, StripesOfSmallCirclesHidden) {
  Only({Ids::Beam});
  const int32_t sr = model::FrameMemberTable[Ids::Beam].SectionRow;
  auto& sec = model::SectionTable[At(sr)];
  sec.Shape = 2;
  // The two diameters lie on either side of the minimum of 1000 set in SetUp: stripe edges are
  // hidden at 800 and drawn at 1200.
  for (const char* diameter : {"800", "1200"}) {
    SCOPED_TRACE(diameter);
    sec.P1Text = diameter;
    const auto polys = Render(ScreenDeviceSet(canvas));
    std::size_t edges = 0, stripes = 0;
    for (const DrawCall& p : polys) {
      // Polygons are sorted by point count: two points make an arc piece at an end, four make a
      // stripe. Other counts, such as whole end faces, are left out of both tallies.
      if (p.points.size() == 2) {
        ++edges;
        EXPECT_EQ(p.pen.colour, ItemColour(StyleItem::SolidEdge));
      } else if (p.points.size() == 4) {
        ++stripes;
        // A hidden stripe is outlined in its own fill.
        if (std::string(diameter) == "800") {
          EXPECT_EQ(p.pen.colour, p.brush.colour);
        } else {
          EXPECT_NE(p.pen.colour, p.brush.colour);
        }
      }
    }
    ASSERT_GT(stripes, 0u);
    const auto silhouettes = canvas.Lines();
    if (std::string(diameter) == "800") {
      // With stripe edges hidden, the outline has to be drawn separately: six visible stripes
      // would need twelve arc pieces, plus two silhouette lines along the sides whatever the
      // stripe count.
      EXPECT_EQ(edges, 2 * stripes);  // the arcs at both ends of each stripe
      EXPECT_EQ(silhouettes.size(), 2u);
    } else {
      EXPECT_EQ(edges, 0u);
      EXPECT_TRUE(silhouettes.empty());
    }
  }
}

TEST_F(SolidRender, WallModes) {
  Only({model::WallIdBase + 1, Ids::Beam});
  model::WallTable[1].WallMethod = 0;
  model::WallTable[1].WallPText[1] = "20";
  const auto wallFace = [](const DrawCall& p) { return p.points.size() == 4; };
  struct Case {
    int16_t mode;
    std::function<void(const std::vector<DrawCall>&)> check;
  } cases[] = {
      {2, [&](const std::vector<DrawCall>& polys) {
         int hatched = 0;
         for (const DrawCall& p : polys)
           if (p.brush.style == draw::FillDiagonalCross) {
             ++hatched;
             EXPECT_EQ(p.brush.colour, draw::QBColor(3));
             EXPECT_EQ(p.pen.colour, draw::QBColor(3));
           }
         // The slab is a box, so between one and three of its faces can turn towards the viewer.
         EXPECT_GE(hatched, 1);
         EXPECT_LE(hatched, 3);
       }},
      {3, [&](const std::vector<DrawCall>& polys) {
         int masked = 0;
         for (const DrawCall& p : polys)
           if (p.brush.mode == draw::ModeMaskNotPen) {
             ++masked;
             EXPECT_TRUE(wallFace(p));
           }
         EXPECT_GE(masked, 1);
         // The beam after the wall is drawn in copy mode again.
         EXPECT_EQ(polys.back().brush.mode, draw::ModeCopyPen);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    RenderSettings.RenderWallMode = c.mode;
    c.check(Render(ScreenDeviceSet(canvas)));
    // A draw mode left over from the wall would change how later drawing combines with the canvas,
    // so copy mode must be back after either wall mode.
    EXPECT_EQ(canvas.DrawMode(), draw::ModeCopyPen);
  }
}

TEST_F(SolidRender, DrawingLengthsShortenTheMember) {
  Only({Ids::Beam});
  ViewAngleX = ViewAngleY = ViewAngleZ = 0;
  const auto span = [&] {
    int lo = 1 << 30, hi = -(1 << 30);
    for (const DrawCall& p : Render(ScreenDeviceSet(canvas)))
      for (const draw::Point& q : p.points) {
        lo = std::min(lo, q.x);
        hi = std::max(hi, q.x);
      }
    return hi - lo;
  };
  auto& m = model::FrameMemberTable[Ids::Beam];
  m.DrawIText = "0.5";
  m.DrawJText = "0.5";
  // Measured with both drawing lengths already entered but the switch still 0, so the two spans
  // differ only by the switch.
  const int whole = span();
  RenderSettings.RenderUseDrawingSize = 1;
  const int shortened = span();
  // The beam runs along X; one model unit is ViewScaleX canvas units.
  const double unitPixels = ViewScaleX * ScreenDeviceSet(canvas).pixelsPerUnitX;
  // Each end gives up 0.5, together 1.0 model unit. Four extreme coordinates enter the difference,
  // each rounded by up to half a pixel, hence the tolerance of 2.
  EXPECT_NEAR(whole - shortened, 1.0 * unitPixels, 2);
}

TEST_F(SolidRender, WallWhoseThicknessASectionGives) {
  // The section's symbol is no number; its row is the wall's derived row.
  const int32_t ws = testsupport::SectionAdd("WA", 3, 0);
  model::SectionTable[At(ws)].DrawDim[1] = 25;
  auto& w = model::WallTable[1];
  w.WallMethod = 1;
  // At most seven characters of the symbol and five blanks make a field of up to twelve, the width
  // the other property texts are padded to.
  w.WallPText[1] = model::SectionTable[At(ws)].Symbol.substr(0, 7) + "     ";
  w.SectionRow = ws;
  std::vector<double> xs, ys, zs, px, py, xs2, ys2, zs2, px2, py2;
  int32_t count = 0;
  WallSlabPointsBuild(model::WallIdBase + 1, xs, ys, zs, px, py, count, xs2, ys2, zs2, px2, py2, 1);
  ASSERT_EQ(count, 4);
  // Corner 1 on both wall planes.
  const double dx = xs2[4] - xs2[1], dy = ys2[4] - ys2[1], dz = zs2[4] - zs2[1];
  // The full 3D distance is taken, so the check does not depend on which way the wall faces.
  // DrawDim 25 is in hundredths of a model unit, giving 0.25.
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 0.25, 1e-6);

  Only({model::WallIdBase + 1});
  EXPECT_FALSE(Render(ScreenDeviceSet(canvas)).empty());
}

}  // namespace
}  // namespace zelk::view
