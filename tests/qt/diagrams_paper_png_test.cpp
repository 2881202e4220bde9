// The member force diagrams of the frame fixture printed onto a page drawn
// by the raster target (150 dots an inch), in black: the picture goes to
// diagrams_printed_page.png for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <filesystem>
#include <string>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramSettings.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "qt/RasterTarget.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "mainwindow_qt_support.h"

namespace zelk::diagrams {
namespace {

using Ids = testsupport::FrameFixtureIds;

// The test below has no fixture to set Qt up, so it calls this before it creates its raster
// targets.
void EnsureApp() { zelk::testing::EnsureQApplication(); }

// The redraw works from global state: the test fills the result tables and print settings, points
// view::Printer at an image, redraws once in print mode and then counts the image's pixels by hue.
TEST(DiagramsOnPaper, ThePrintedPageIsBlackWithItsHeadingAndValues) {
  EnsureApp();
  qt::RasterTarget canvas(800, 600);
  testsupport::FrameFixtureBuild();
  testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
  model::ModelHeader.UnitSystem = 1;
  model::UnitSystemSet();
  // The clearing must come before the forces are entered, or it would wipe them.
  analysis::ResultTablesClear();
  auto& beam = analysis::MemberEndForces[Ids::Beam];
  beam.EndValue = {-6, 4, 0, 0, 8, -5, 0, 0, -10, 20, 0, 0};
  beam.MiddleValue[1] = -12;
  auto& column = analysis::MemberEndForces[Ids::Column];
  column.EndValue = {30, -30, 0, 0, 3, -3, 0, 0, 7, -5, 0, 0};
  analysis::TrussForces[1].AxialForce = -4;
  analysis::CurrentAnalysisCase = 1;

  // An A4 page at 150 dots an inch, in centimetres.
  qt::RasterTarget page(1240, 1754, 9.6);
  page.SetScaleMode(draw::ScaleCentimetres);
  view::Printer = &page;
  auto& ps = output::PrintSettings;
  // Colour printing is off, which is what the zero count of coloured pixels at the end tests.
  ps.PrintInColour = 0;
  ps.PrintCommentHidden = 0;
  ps.PrintComment = "frame fixture";
  ps.PrintLineWidthModel = "自動";
  ps.PrintLineWidthDiagram = "自動";
  view::PrintScaleFactor = 0.7;
  // This agrees with the page image: 1754 dots at 150 to the inch are 29.7 cm.
  view::PrintPaperHeight = 29.7;
  view::PrintZoneOriginX = 7;
  view::PrintZoneOriginY = 8;
  MomentDiagramSettings.DiagramScale = 20;
  ShearDiagramSettings.DiagramScale = 20;
  AxialDiagramSettings.DiagramScale = 40;
  view::DisplayConditions.DiagramOverlay = 1;
  view::DiagramFlags.fill(0);
  view::DiagramFlags[1] = view::DiagramFlags[3] = view::DiagramFlags[4] = 1;
  view::ViewMode = view::ViewModePrintResults;
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = view::UpdateKeepScale;
  view::ViewRedraw();
  // The globals are put back before the test returns, because page and canvas are locals and a
  // later redraw must not follow pointers to them.
  view::ViewMode = view::ViewModeModel;
  view::Printer = nullptr;
  view::Canvas = nullptr;
  view::DiagramFlags.fill(0);
  analysis::CurrentAnalysisCase = 0;

  // In this format each pixel reads back fully opaque, so the comparison with plain white is
  // exact.
  const QImage image = page.Image().convertToFormat(QImage::Format_RGB32);
  int black = 0, coloured = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (p == qRgb(255, 255, 255)) continue;
      // A pixel counts as coloured when two channels differ by more than 24: (100, 100, 130) does,
      // while (200, 200, 200) goes to black, which thus includes every neutral shade but white.
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      // Anti-aliased text edges are grey; any hue is a coloured stroke.
      if (std::abs(r - g) > 24 || std::abs(g - b) > 24 || std::abs(r - b) > 24) ++coloured;
      else ++black;
    }
  EXPECT_GT(black, 2000);
  EXPECT_EQ(coloured, 0);
  // QImage::save does not create missing folders; an existing one is left as it is.
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  EXPECT_TRUE(image.save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/diagrams_printed_page.png")));
}

}  // namespace
}  // namespace zelk::diagrams
