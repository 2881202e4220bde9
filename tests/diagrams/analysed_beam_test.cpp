// A simple beam analysed by the real analysis program and picked up as the
// program does, then drawn: the bending and shear diagrams show the hand
// calculation. P = 2 t at the middle of a 6 m span on a pin and a roller:
// M = PL/4 = 3 t·m under the load, 0 at the supports; Q = P/2 = 1 t.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/EngineComponents.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "analysis/SolverSettings.h"
#include "diagrams/DiagramSettings.h"
#include "engine/SolveRun.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/draw/RecordingTarget.h"
#include "support/ModelFixtures.h"
#include "support/SolvedModel.h"
#include "support/TestFolder.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBeam =
    "START                               Revision 8.00           Windows 7.50\r\n"
    "TITLE\r\n\"simple beam\"\r\n"
    "CONTROL\r\n0,0,0,1,9.80665,5\r\n"
    "NODE\r\n"
    "    1,0,0,0,,    0,0,0,,0,\r\n"
    "    2,3,0,0,,    0,0,0,,0,\r\n"
    "    3,6,0,0,,    0,0,0,,0,\r\n"
    "BOUNDARY\r\n"
    "    1,1,1,1,1,0,0,,,,,,\r\n"
    "    3,0,1,1,1,0,0,,,,,,\r\n"
    "MATERIAL\r\n 1,2100000,810000,1.0E-5,0.25,0,\"m\"\r\n"
    "SECTION\r\nS1, 1,1,0,100,20000,10000,10000,,,,,,,,,0,0,,,,,\"s\"\r\n"
    "MEMBER\r\n"
    "    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\r\n"
    "    2,    2,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\r\n"
    "LOAD-DEFINITION\r\n 1,0,0,0,\"P\",0\r\n"
    "F-NODE\r\n    2,0,0,-2,0,0,0\r\n"
    "CALCULATION-CASE\r\n 1,\"P\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\n"
    "STOP\r\n";

class AnalysedBeam : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgramFolder_ = platform::ProgramFolder;
    ASSERT_TRUE(testsupport::ModelSolvedAndPickedUp(folder_, "beam.dat", kBeam, ZELK3D_SOLVE_PATH));
    testsupport::ViewStart(&canvas);
  }
  void TearDown() override {
    view::Canvas = nullptr;
    view::ViewMode = view::ViewModeModel;
    view::DiagramFlags.fill(0);
    analysis::CurrentAnalysisCase = 0;
    platform::SetProgramFolder(savedProgramFolder_);
  }
  void Redraw(int kind) {
    view::DiagramFlags.fill(0);
    view::DiagramFlags[static_cast<std::size_t>(kind)] = 1;
    view::ViewMode = view::ViewModeResults;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    canvas.ClearLog();
    view::ViewRedraw();
  }
  int CountOf(std::initializer_list<const char*> texts) const {
    int n = 0;
    for (const auto& c : canvas.Texts())
      for (const char* t : texts) n += c.text == t;
    return n;
  }

  testsupport::TestFolder folder_{"diagram-beam"};
  std::string savedProgramFolder_;
  draw::RecordingTarget canvas{1000, 800};
};

TEST_F(AnalysedBeam, BendingShowsPlOverFourUnderTheLoadAndNothingAtTheSupports) {
  const auto& m1 = analysis::MemberEndForces[1];
  const auto& m2 = analysis::MemberEndForces[2];
  EXPECT_NEAR(std::fabs(m1.EndValue[9]), 3.0, 1e-4);   // My at node 2
  EXPECT_NEAR(std::fabs(m2.EndValue[8]), 3.0, 1e-4);
  EXPECT_NEAR(m1.EndValue[8], 0.0, 1e-4);              // at the pin
  EXPECT_NEAR(std::fabs(m1.MiddleValue[1]), 1.5, 1e-4);  // half way to the load
  MomentDiagramSettings.DiagramScale = 0;
  // Seen from the front, the moments (about local y, drawn along Z) stand
  // in the picture at their full length.
  view::ViewAngleX = 0, view::ViewAngleY = 0, view::ViewAngleZ = 0;
  view::DisplayRangeMode = view::RangeWholeModel;
  view::ProjectionRefit = -1;
  view::ViewRedraw();
  Redraw(1);
  // Both members write 3 t·m at the load and 0 at their support.
  EXPECT_EQ(CountOf({"3.00", "-3.00"}), 2);
  EXPECT_EQ(CountOf({"0.00", "-0.00"}), 2);
  EXPECT_EQ(view::DisplayCommentCaption.rfind("曲げモーメント 1y 2y 3y 4y Wz  (", 0), 0u);
  // The automatic scale draws the largest moment, 3, one hundred canvas
  // units long: the two ordinates under the load.
  const view::Device dev = view::ScreenDeviceSet(canvas);
  const int32_t load = model::NodeIndexByNumber[2];
  const draw::Point under =
      dev.ToDevice(view::CanvasMapX(view::NodeScreenX[static_cast<std::size_t>(load)]),
                   view::CanvasMapY(view::NodeScreenY[static_cast<std::size_t>(load)]));
  int ordinates = 0;
  for (const auto& line : canvas.Lines()) {
    if (line.pen.colour != view::ItemColour(view::StyleItem::BendingDiagram) || line.points[0] != under) continue;
    const double dx = line.points[1].x - line.points[0].x, dy = line.points[1].y - line.points[0].y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 100 * std::fabs(dev.pixelsPerUnitY), 2);
    ++ordinates;
  }
  EXPECT_EQ(ordinates, 2);
}

TEST_F(AnalysedBeam, ShearIsHalfTheLoadAtEachMembersCentre) {
  EXPECT_NEAR(std::fabs(analysis::MemberEndForces[1].EndValue[4]), 1.0, 1e-4);
  ShearDiagramSettings.DiagramScale = 0;
  ShearDiagramSettings.ValuePosition = 0;
  Redraw(3);
  // Constant shear: one centre label per member, no end labels.
  EXPECT_EQ(CountOf({"1.00", "-1.00"}), 2);
  EXPECT_EQ(model::MemberGeometryTable[1].LabelCount2, 1);
  EXPECT_EQ(model::MemberGeometryTable[1].LabelCount1, 0);
}

}  // namespace
}  // namespace zelk::diagrams
