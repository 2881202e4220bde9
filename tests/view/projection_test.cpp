// Projection of model points, point-list rotation, the canvas and printer
// mappings and the application of the projection choice.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/draw/RecordingTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

class Projection : public ::testing::Test {
 protected:
  void SetUp() override {
    DisplayDefaultsSet();
    PerspectiveFlag = 0;
    PerspectiveShiftX = PerspectiveShiftY = PerspectiveShiftZ = 0;
  }
  void Angles(double x, double y, double z) {
    ViewAngleX = x;
    ViewAngleY = y;
    ViewAngleZ = z;
    ViewAnglesSet();
  }
};

TEST_F(Projection, WorkedExamples) {
  struct Case {
    double ax, ay, az;
    int perspective;
    double depth;
    double x, y, z;
    double px, py;
  } cases[] = {
      {0, 0, 0, 0, 0, 3, 5, 7, 3, 7},     // elevation from -Y
      {90, 0, 0, 0, 0, 3, 5, 7, 3, 5},    // plan
      {0, 0, 90, 0, 0, 1, 0, 0, 0, 0},    // X axis points away
      {0, 0, 90, 0, 0, 0, 1, 0, -1, 0},
      {0, 0, 0, 1, 10, 2, 10, 4, 1, 2},   // w = 2
      {0, 0, 0, 1, 10, 2, 0, 4, 2, 4},    // y = 0 projects to itself
      {35, 0, 0, 1, 10, 2, 10, 4, 1, 2},  // only the Z angle enters perspective
  };
  for (const Case& c : cases) {
    PerspectiveFlag = c.perspective;
    PerspectiveDepth = c.depth;
    Angles(c.ax, c.ay, c.az);
    double x = c.x, y = c.y, z = c.z, px = 99, py = 99;
    EXPECT_TRUE(PointProject(x, y, z, 0, 0, 0, px, py));
    EXPECT_NEAR(px, c.px, 1e-12) << c.ax << " " << c.az << " " << c.perspective;
    EXPECT_NEAR(py, c.py, 1e-12) << c.ax << " " << c.az << " " << c.perspective;
  }
}

TEST_F(Projection, AngleFactorIsPiToFourteenDecimals) {
  Angles(35, 10, -35);
  EXPECT_EQ(ViewAngleXRad, 35 * 0.017453292519943278);
  EXPECT_EQ(ViewAngleZRad, -35 * 0.017453292519943278);
  EXPECT_EQ(CosAngleY, std::cos(10 * 0.017453292519943278));
  // Default oblique view: points farther back appear higher.
  double x = 0, y = 0, z = 0, px, py0, py1;
  PointProject(x, y, z, 0, 0, 0, px, py0);
  x = 0, y = 10, z = 0;
  PointProject(x, y, z, 0, 0, 0, px, py1);
  EXPECT_GT(py1, py0);
}

TEST_F(Projection, DisplacementMovesTheCallersPointButNeverTheNodeTable) {
  Angles(0, 0, 0);
  double x = 1, y = 2, z = 3, px, py;
  PointProject(x, y, z, 0.5, 1, -1, px, py);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(z, 2);
  EXPECT_EQ(px, 1.5);
  EXPECT_EQ(py, 2);

  model::ModelHeader.NodeCount = 2;
  model::ModelArrayRedim(1);
  model::NodeX[2] = 4, model::NodeY[2] = 5, model::NodeZ[2] = 6;
  EXPECT_TRUE(NodeProject(2, 1, 1, 1, px, py));
  EXPECT_EQ(px, 5);
  EXPECT_EQ(py, 7);
  EXPECT_EQ(model::NodeX[2], 4);
  EXPECT_EQ(model::NodeZ[2], 6);
  EXPECT_FALSE(NodeProject(-1, 0, 0, 0, px, py));
}

TEST_F(Projection, PointsTransformRotatesElementsOneToCount) {
  std::vector<double> xs = {9, 1, 0}, ys = {9, 0, 2}, zs = {9, 0, 3};
  Matrix3 identity{};
  identity[1][1] = identity[2][2] = identity[3][3] = 1;
  PointsTransform(2, xs, ys, zs, identity);
  EXPECT_EQ(xs, (std::vector<double>{9, 1, 0}));
  Matrix3 turnZ{};  // 90 degrees about Z
  turnZ[1][2] = -1;
  turnZ[2][1] = 1;
  turnZ[3][3] = 1;
  PointsTransform(0, xs, ys, zs, turnZ);
  EXPECT_EQ(xs, (std::vector<double>{9, 1, 0}));
  PointsTransform(2, xs, ys, zs, turnZ);
  EXPECT_EQ(xs, (std::vector<double>{9, 0, -2}));
  EXPECT_EQ(ys, (std::vector<double>{9, 1, 0}));
  EXPECT_EQ(zs, (std::vector<double>{9, 0, 3}));
}

TEST_F(Projection, PerspectiveNeverDividesByZero) {
  PerspectiveFlag = 1;
  // A depth of 0 counts as 1: (2, 0, 4) has w = 1.
  PerspectiveDepth = 0;
  Angles(0, 0, 0);
  double x = 2, y = 0, z = 4, px, py;
  EXPECT_TRUE(PointProject(x, y, z, 0, 0, 0, px, py));
  EXPECT_EQ(px, 2);
  EXPECT_EQ(py, 4);
  // On and behind the eye plane (w <= 0) a point is not drawn.
  PerspectiveDepth = 10;
  ViewAnglesSet();
  for (double depth : {-10.0, -10.0000000001, -25.0}) {
    x = 2, y = depth, z = 4;
    EXPECT_FALSE(PointProject(x, y, z, 0, 0, 0, px, py)) << depth;
    EXPECT_TRUE(std::isfinite(px) && std::isfinite(py));
  }
}

TEST_F(Projection, CanvasAndPrinterMappings) {
  ProjectedMinX = -5, ProjectedMinY = 2, ViewScaleX = ViewScaleY = 40;
  ViewMarginX = 150, ViewMarginY = 90;
  EXPECT_EQ(CanvasMapX(0), 350);
  EXPECT_EQ(CanvasMapY(3), 130);
  EXPECT_DOUBLE_EQ(CanvasUnmapX(CanvasMapX(1.25)), 1.25);
  EXPECT_DOUBLE_EQ(CanvasUnmapY(CanvasMapY(-7.5)), -7.5);
  PrintOriginX = 1, PrintOriginY = 1, PrintScaleFactor = 0.5;
  PrintZoneOriginX = 2, PrintZoneOriginY = 3, PrintPaperHeight = 28;
  EXPECT_EQ(PrinterMapX(5), 4);
  EXPECT_EQ(PrinterMapY(5), 23);  // y runs down from the paper height
  EXPECT_LT(PrinterMapY(6), PrinterMapY(5));
  // The drawing maps through the device of the view mode: the printer's
  // mapping from the print modes on, the canvas's below them.
  draw::RecordingTarget screen, paper;
  Canvas = &screen;
  Printer = &paper;
  struct Case {
    int32_t mode;
    double x, y;
  } cases[] = {{ViewModePrintModel, 4, 23}, {ViewModeModel, 550, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ViewMode = c.mode;
    const std::optional<Device> dev = ViewDevice();
    ASSERT_TRUE(dev.has_value());
    EXPECT_EQ(&dev->target, c.mode == ViewModeModel ? &screen : &paper);
    EXPECT_EQ(dev->MapX(5), c.x);
    EXPECT_EQ(dev->MapY(5), c.y);
  }
  // The canvas whatever the view mode, for a mouse event.
  ViewMode = ViewModePrintModel;
  ASSERT_TRUE(CanvasDevice().has_value());
  EXPECT_EQ(CanvasDevice()->MapX(0), 350);
  Canvas = Printer = nullptr;
  ViewMode = ViewModeModel;
}

TEST_F(Projection, ApplyInParallelSetsTheBarsFromTheAngles) {
  int changes = 0;
  VerticalRotationScroll = RotationScrollState{};
  HorizontalRotationScroll = RotationScrollState{};
  VerticalRotationScroll.Change = [&] { ++changes; };
  DisplayConditions.DisplayProjection = 0;
  PerspectiveFlag = 1;
  ViewAngleX = 34.5;   // halves to even
  ViewAngleZ = -35.5;
  ViewUpdateKind = 11;
  model::OperationCancelled = 1;
  ViewProjectionApply();
  EXPECT_EQ(PerspectiveFlag, 0);
  EXPECT_EQ(VerticalRotationScroll.Value, 34);
  EXPECT_EQ(HorizontalRotationScroll.Value, -36);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ViewUpdateKind, 0);
  EXPECT_EQ(model::OperationCancelled, 0);
  // Angles beyond the bar's range do not fail.
  ViewAngleX = 1e12;
  ViewProjectionApply();
  VerticalRotationScroll.Change = nullptr;
}

TEST_F(Projection, ApplyInPerspectiveClampsTheEyeHeightToTheBar) {
  struct Case {
    double shiftZ;
    double depth;
    double shiftAfter;
    int32_t value;
    double depthAfter;
  } cases[] = {
      {2.34, 100, 2.34, 23, 100},  // inside the range: the bar follows
      {10, 0, 5, 50, 1},           // above the upper end; a depth of 0 becomes 1
      {-5, -3, -5, -50, -3},       // exactly on the lower end; negative depth kept
      {-7, 100, -5, -50, 100},     // below the lower end
  };
  for (const Case& c : cases) {
    VerticalRotationScroll = RotationScrollState{};
    VerticalRotationScroll.Min = 50;   // upper end in perspective
    VerticalRotationScroll.Max = -50;  // lower end
    DisplayConditions.DisplayProjection = 1;
    PerspectiveShiftZ = c.shiftZ;
    PerspectiveDepth = c.depth;
    ViewProjectionApply();
    EXPECT_EQ(PerspectiveFlag, 1);
    EXPECT_DOUBLE_EQ(PerspectiveShiftZ, c.shiftAfter) << c.shiftZ;
    EXPECT_EQ(VerticalRotationScroll.Value, c.value) << c.shiftZ;
    EXPECT_EQ(PerspectiveDepth, c.depthAfter) << c.shiftZ;
  }
  VerticalRotationScroll = RotationScrollState{};
}

}  // namespace
}  // namespace zelk::view
