// Floor loads drawn on the screen's raster canvas: what the translucent mode
// does to the pixels under a panel, and pictures of every mode and of the
// warning marks written to build/test-output for review.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "loads/floor_model.h"
#include "model/LoadDefinitionState.h"
#include "model/ModelChanged.h"
#include "model/NodeTables.h"
#include "qt/RasterTarget.h"
#include "support/FloorPlanView.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using loads::floortest::FloorFrame;
using loads::floortest::P3;

std::string OutputPath(const std::string& name) { return std::string(ZELK_TEST_OUTPUT_DIR) + "/" + name; }

// Plan view: model (x, y) at pixel (40 + 50x, 360 - 50y).
class FloorRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Scale(0, 400, 600, 0);
    DisplayDefaultsSet();
    ColourTableSet();
    testsupport::FloorPlanView(50, 40);
  }
  void TearDown() override { DisplayDefaultsSet(); }
  static void Project() { testsupport::FloorPlanProject(50, 40); }

  // A 6 x 4 panel with members around it, and a line through it (x = 1.5).
  int32_t Panel(int32_t transfer, double liftCorner4 = 0) {
    const auto ids = std::array<int32_t, 4>{frame.Node({0, 0, 0}), frame.Node({6, 0, 0}), frame.Node({6, 4, 0}),
                                            frame.Node({0, 4, liftCorner4})};
    for (int e = 0; e < 4; ++e) frame.Member(ids[static_cast<std::size_t>(e)], ids[static_cast<std::size_t>((e + 1) % 4)]);
    const int32_t row = frame.FloorLoad(1, {ids[0], ids[1], ids[2], ids[3]}, transfer);
    Project();
    return row;
  }
  void Draw(int32_t row) {
    canvas.SetForeColor(draw::QBColor(0));
    canvas.Line(40 + 75, 20, 40 + 75, 380);  // a black member line under the panel
    PlaneLoadsDraw(ScreenDeviceSet(canvas), row);
  }

  FloorFrame frame;
  qt::RasterTarget canvas{600, 400};
};

TEST_F(FloorRaster, TranslucentKeepsBlackAndGreysTheWhite) {
  PlaneLoadDisplay.PlaneLoadDrawMode = 1;
  Draw(Panel(1));
  // Inside the panel, away from its pattern and borders.
  EXPECT_EQ(canvas.PixelAt(115, 300), draw::RGB(0, 0, 0));
  EXPECT_EQ(canvas.PixelAt(200, 300), draw::RGB(175, 175, 175));
  EXPECT_EQ(canvas.PixelAt(100, 250), draw::RGB(175, 175, 175));
  // Outside it the canvas stays white.
  EXPECT_EQ(canvas.PixelAt(500, 100), draw::RGB(255, 255, 255));
  // The border is drawn black over the mask.
  EXPECT_EQ(canvas.PixelAt(200, 160), draw::RGB(0, 0, 0));
  EXPECT_TRUE(canvas.Image().save(QString::fromStdString(OutputPath("floor_translucent.png"))));
}

TEST_F(FloorRaster, FilledPanelCoversTheLineAndNotColouredLeavesItAlone) {
  Draw(Panel(0));
  EXPECT_EQ(canvas.PixelAt(115, 300), draw::RGB(175, 175, 175));
  EXPECT_TRUE(canvas.Image().save(QString::fromStdString(OutputPath("floor_filled.png"))));
  canvas.Cls();
  PlaneLoadDisplay.PlaneLoadDrawMode = 2;
  Draw(1);
  EXPECT_EQ(canvas.PixelAt(115, 300), draw::RGB(0, 0, 0));
  EXPECT_EQ(canvas.PixelAt(200, 300), draw::RGB(255, 255, 255));
  EXPECT_TRUE(canvas.Image().save(QString::fromStdString(OutputPath("floor_not_coloured.png"))));
}

TEST_F(FloorRaster, ANonFlatPanelShowsTheWarningMark) {
  Draw(Panel(0, 2));
  // The light-red hatch through the edges' midpoints, the canvas white beside it.
  int red = 0;
  for (int x = 100; x < 320; ++x)
    for (int y = 200; y < 320; ++y)
      if (canvas.PixelAt(x, y) == draw::RGB(255, 0, 0)) ++red;
  EXPECT_GT(red, 100);
  EXPECT_EQ(canvas.PixelAt(45, 355), draw::RGB(255, 255, 255));
  EXPECT_TRUE(canvas.Image().save(QString::fromStdString(OutputPath("floor_warning.png"))));
}

}  // namespace
}  // namespace zelk::view
