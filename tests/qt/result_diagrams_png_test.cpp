// Result diagrams of the frame fixture drawn by the raster target onto the
// screen canvas, saved for review: the deflected frame with its reaction
// arrows, and the check ratios of a check-ratio file read as the program
// reads it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "analysis/ResultTables.h"
#include "app/ResultDiagramMenus.h"
#include "design/CheckRatioPlotSettings.h"
#include "diagrams/DiagramSettings.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "qt/RasterTarget.h"
#include "support/ModelFixtures.h"
#include "support/TestFolder.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "mainwindow_qt_support.h"

namespace zelk::diagrams {
namespace {

void EnsureApp() { zelk::testing::EnsureQApplication(); }

// Pixels of one colour (within a few levels per channel).
int PixelsOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      n += std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40 &&
           std::abs(qBlue(p) - qBlue(colour)) < 40;
    }
  return n;
}

class ResultDiagramsPng : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApp();
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas_, 900 * 15, 700 * 15);
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    analysis::ResultTablesClear();
  }
  void TearDown() override {
    view::ViewMode = view::ViewModeModel;
    view::Canvas = nullptr;
    view::DiagramFlags.fill(0);
    view::ProgramModeOf = savedMode_;
    analysis::CurrentAnalysisCase = 0;
    analysis::ResultTablesClear();
  }
  void Redraw() {
    view::ViewMode = view::ViewModeResults;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    view::ViewRedraw();
  }
  QImage Saved(const char* name) {
    const QImage image = canvas_.Image().convertToFormat(QImage::Format_RGB32);
    std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
    EXPECT_TRUE(image.save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + name));
    return image;
  }
  qt::RasterTarget canvas_{900, 700};
  std::function<view::ProgramModeCode()> savedMode_ = view::ProgramModeOf;
};

TEST_F(ResultDiagramsPng, TheDeflectedFrameWithItsReactionArrows) {
  // The frame sways along X, the upper floor further; the column bases carry
  // the reactions.
  for (int32_t n = 5; n <= 13; ++n) {
    const float sway = n <= 8 ? 1.2f : 2.5f;
    analysis::NodeDisplacement[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(n)])]
        .Value = {sway, 0.1f, -0.05f * static_cast<float>(n), 0, 0.001f, 0};
  }
  for (int32_t n = 1; n <= 4; ++n)
    analysis::NodeReaction[static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(n)])].Value = {
        -2.5f, 0, 12.0f + static_cast<float>(n), 0, 3.25f, 0};
  analysis::CurrentAnalysisCase = 1;
  analysis::ResultTablesCase = 1;  // the hand-made tables stand for case 1 read whole
  DisplacementDiagramSettings.DisplacementMagnification = 0;
  DisplacementDiagramSettings.DisplacementLineType = 1;
  ReactionDiagramSettings.ReactionMarkStyle = 1;
  ReactionDiagramSettings.ReactionMarkScale = 1;
  ReactionDiagramSettings.ReactionShowMY = 1;
  view::DisplayConditions.DiagramOverlay = 1;
  view::DiagramFlags.fill(0);
  view::DiagramFlags[5] = view::DiagramFlags[6] = 1;
  Redraw();
  const QImage image = Saved("deflected_frame_reactions.png");
  EXPECT_GT(PixelsOf(image, qRgb(0, 0, 255)), 200);  // the deformed shape in blue
  EXPECT_NE(view::DisplayCommentCaption.find("反力 X Y Z MY"), std::string::npos);
}

TEST_F(ResultDiagramsPng, TheCheckRatiosOfACheckRatioFile) {
  testsupport::TestFolder folder("check-ratio-png");
  model::DataFilePath = folder.File("frame.dat");
  // The data file and its analysis results, then its check ratios written
  // after them (a file without a record of its run, current by its time).
  std::ofstream(folder.File("frame.dat"), std::ios::binary) << "data";
  std::ofstream(folder.File("frame.PLT"), std::ios::binary) << "results";
  // Frame members first, then the truss: a number and six ratios each.
  std::ofstream plm(folder.File("frame.PLM"), std::ios::binary);
  for (int32_t m = 1; m <= model::ModelHeader.FrameMemberCount; ++m) {
    const int32_t number = model::FrameMemberTable[static_cast<std::size_t>(m)].MemberNo;
    const double bending = 0.15 + 0.08 * m, shear = 1.1 - 0.07 * m;
    plm << number << "," << bending << "," << shear << ",0,0,0,0\r\n";
  }
  plm << model::TrussTable[1].TrussNo << ",0.45,0.2,0,0,0,0\r\n";
  plm.close();
  auto& o = design::CheckRatioPlotSettings;
  o = {};
  o.CheckRatioShowM = o.CheckRatioShowQ = 1;
  o.CheckRatioWarningLevel = 0.8f;
  app::CheckRatioFileRead();
  ASSERT_FLOAT_EQ(analysis::MemberEndForces[1].PlottedRatio1, 0.23f);
  view::ProgramModeOf = [] { return view::ModeM; };
  view::DiagramFlags.fill(0);
  view::DiagramFlags[10] = 1;
  Redraw();
  const QImage image = Saved("check_ratios_frame.png");
  EXPECT_GT(PixelsOf(image, qRgb(255, 0, 0)), 20);    // above 1
  EXPECT_GT(PixelsOf(image, qRgb(255, 0, 255)), 20);  // from the warning level
  EXPECT_EQ(view::DisplayCommentCaption, "Ｍ値 Ｑ値");
  o = {};
  model::DataFilePath.clear();
}

}  // namespace
}  // namespace zelk::diagrams
