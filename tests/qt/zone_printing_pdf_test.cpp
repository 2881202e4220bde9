// A sheet of the PDF printer divided 2 x 2: the frame fixture's model in the
// top-left zone and its bending diagram in the top-right one, ended as one
// page (zone_sheet.pdf in the test output, for review).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include <filesystem>
#include <string>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramSettings.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "output/FrmPrinterCondition.h"
#include "output/PrintDialog.h"
#include "qt/QtPrinters.h"
#include "qt/RasterTarget.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "mainwindow_qt_support.h"

namespace zelk::output {
namespace {

using Ids = testsupport::FrameFixtureIds;

void EnsureApp() { zelk::testing::EnsureQApplication(); }

TEST(ZonePrintingPdf, AModelAndABendingDiagramShareOneSheet) {
  EnsureApp();
  // Forms live outside the test, so any left by an earlier test would bring their old text boxes
  // and state into this one.
  forms::DiscardAllForms();
  testing::ScriptedHooks hooks;
  const std::string stem = std::string(ZELK_TEST_OUTPUT_DIR) + "/zone_sheet";
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  // A PDF left by an earlier run would pass the checks below even if this run wrote nothing.
  std::filesystem::remove(stem + ".pdf");
  qt::QtPrinters printers([&] { return stem; }, false);
  platform::CurrentPrinter().SetProperty(platform::PrinterProperty::Orientation, platform::OrientationLandscape);

  qt::RasterTarget canvas(800, 600);
  testsupport::FrameFixtureBuild();
  // The view is sized at 15 units to a canvas pixel, so 800 x 600 pixels become 12000 x 9000.
  testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
  model::ModelHeader.UnitSystem = 1;
  model::UnitSystemSet();
  // No analysis runs here: the tables are emptied first and the end forces are then entered by
  // hand, as clearing later would wipe them.
  analysis::ResultTablesClear();
  auto& beam = analysis::MemberEndForces[Ids::Beam];
  beam.EndValue = {-6, 4, 0, 0, 8, -5, 0, 0, -10, 20, 0, 0};
  beam.MiddleValue[1] = -12;
  auto& column = analysis::MemberEndForces[Ids::Column];
  column.EndValue = {30, -30, 0, 0, 3, -3, 0, 0, 7, -5, 0, 0};
  diagrams::MomentDiagramSettings.DiagramScale = 20;
  analysis::CurrentAnalysisCase = 1;
  PrintSettings.PrintComment = "frame fixture";
  PrinterDeviceModeSet = 0;

  FrmPrinterCondition& f = frmPrinterCondition();
  f.txtXDivPaper.SetText("2");
  f.txtYDivPaper.SetText("2");
  // Y stays 2 for both drawings and only the X zone changes between them. As both belong in the
  // top row, Y zones count upwards from the bottom.
  f.txtYOutZone.SetText("2");
  view::ViewMode = view::ViewModeModel;
  f.Command1.UserClick();
  view::DiagramFlags.fill(0);
  view::DiagramFlags[1] = 1;
  view::ViewMode = view::ViewModeResults;
  f.txtXOutZone.SetText("2");
  f.Command1.UserClick();
  // Read before the sheet goes out, while both top zones are still marked: 1 + 1 = 2.
  EXPECT_EQ(ZoneUsed[1][2] + ZoneUsed[2][2], 2);
  f.Command3.UserClick();  // the sheet goes out

  QFile pdf(QString::fromStdString(stem + ".pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  int pages = 0;
  // The lookahead keeps the page tree node "/Type /Pages" out of the count, and the optional
  // blanks accept "/Type/Page" too. Two drawings on separate sheets would give 2.
  auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(bytes));
  while (it.hasNext()) {
    it.next();
    ++pages;
  }
  EXPECT_EQ(pages, 1);

  forms::DiscardAllForms();
  view::DiagramFlags.fill(0);
  view::ViewMode = view::ViewModeModel;
  // The canvas is a local of this test, so the view must not keep a pointer to it after the test
  // returns.
  view::Canvas = nullptr;
  analysis::CurrentAnalysisCase = 0;
  PrinterDeviceModeSet = 0;
  PrinterDeviceMode = {};
}

}  // namespace
}  // namespace zelk::output
