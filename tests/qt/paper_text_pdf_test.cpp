// Texts on paper measured in the PDF the Qt printer writes: a result list on
// an A4 portrait sheet in 9 points stands whole inside its margins, however
// long its widest line; a floor load's label on a model print is written as
// high as the member labels, not in whatever font the printer held last.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "mainwindow_qt_support.h"
#include "model/DataFilePath.h"
#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelLists.h"
#include "model/PrintSettings.h"
#include "output/FrmPrinterCondition.h"
#include "output/ListPrintSettings.h"
#include "output/PrintDialog.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "output/SmallFramePrint.h"
#include "platform/Settings.h"
#include "platform/qt/QtPrinters.h"
#include "platform/qt/RasterTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "support/qt/PdfText.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::output {
namespace {

constexpr double kPointsPerMm = 72 / 25.4;

TEST(PaperTextPdf, EveryResultListLineStandsWholeInsideTheMargins) {
  testing::EnsureQApplication();
  forms::DiscardAllForms();
  testing::ScriptedHooks hooks;
  testsupport::TestFolder folder("paper_text_list");
  const std::string prn = folder.File("small_frame.PRN");
  test::SmallFramePrintFileWrite(folder.File("small_frame.dat"), prn);
  const std::string savedSettings = platform::SettingsFilePath();
  platform::SetSettingsFilePath(folder.File("settings.ini"));
  const double margin = 20;
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"FontName", "ＭＳ ゴシック"}, {"FontSize", "9"}, {"FontStyle", "Regular"}, {"UpperMargin", "20"},
           {"BotomMargin", "20"}, {"LeftMargin", "20"}, {"RightMargin", "20"}, {"HeaderPrint", "1"},
           {"DatePrint", "1"}, {"PagePrint", "1"}})
    ASSERT_TRUE(ListSettingSave(key, value));
  {
    qt::QtPrinters printers([&] { return folder.File("list"); }, false);
    ListOutRequest r;
    r.printPath = prn;
    r.choices.sections.fill(true);
    r.choices.cases = {true, true};
    r.choices.header = r.choices.date = r.choices.page = true;
    r.choices.inputName = "small_frame.dat";
    ListOutPrinter(r);
  }

  const testing::PdfText pdf = testing::PdfTextRead(folder.File("list.pdf"));
  ASSERT_FALSE(pdf.pages.empty());
  ASSERT_GT(pdf.runs.size(), 50u);
  // A4 portrait.
  EXPECT_NEAR(pdf.pages[0].width, 210 * kPointsPerMm, 1);
  const double leftEdge = margin * kPointsPerMm, rightEdge = pdf.pages[0].width - margin * kPointsPerMm;
  double widest = 0;
  std::size_t longest = 0;
  for (const testing::PdfTextRun& run : pdf.runs) {
    widest = std::max(widest, run.right);
    longest = std::max(longest, run.text.size());
    EXPECT_GE(run.left, leftEdge - 0.5);
  }
  // The list holds lines too long for 9 points across these margins (a
  // half-width character is half the size wide)...
  EXPECT_GT(static_cast<double>(longest) * 4.5, rightEdge - leftEdge);
  // ...and every one of them ends inside the right margin, in a font still
  // readable.
  EXPECT_LE(widest, rightEdge + 0.5);
  for (const testing::PdfTextRun& run : pdf.runs) EXPECT_GE(run.height, 5.0);

  platform::SetSettingsFilePath(savedSettings);
  forms::DiscardAllForms();
}


// A model print with a floor load shown by its number: the label stands as
// high as the member numbers printed in the same pass.
TEST(PaperTextPdf, AFloorLoadLabelIsAsHighAsTheMemberLabels) {
  testing::EnsureQApplication();
  forms::DiscardAllForms();
  testing::ScriptedHooks hooks;
  testsupport::TestFolder folder("paper_text_floor");
  const std::string stem = folder.File("floor");
  qt::QtPrinters printers([&] { return stem; }, false);
  qt::RasterTarget canvas(800, 600);
  testsupport::FrameFixtureBuild();
  // A floor on four beams at the first level, its load carried two ways.
  testsupport::MemberAdd(14, 6, 8, model::FrameMemberTable[testsupport::FrameFixtureIds::Beam].SectionRow);
  testsupport::MemberAdd(15, 7, 5, model::FrameMemberTable[testsupport::FrameFixtureIds::Beam].SectionRow);
  const int32_t floorRow = testsupport::PlaneLoadAdd(1, 77, {5, 6, 8, 7});
  model::PlaneLoadTable[static_cast<std::size_t>(floorRow)].Transfer = 1;
  model::PlaneLoadTable[static_cast<std::size_t>(floorRow)].DivisionCount = 1;
  model::ModelChanged();  // the member geometry the floor's edges follow
  loads::CurrentLoadDefinition = 1;
  testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
  view::DisplayItems.ShowPlaneLoads = 1;
  view::PlaneLoadDisplay.PlaneLoadShowNumbers = 1;
  PrinterDeviceModeSet = 0;

  FrmPrinterCondition& f = frmPrinterCondition();
  f.mnuModelItem_Click(1);  // the member numbers
  view::DisplayItems.ShowPlaneLoads = 1;
  view::PlaneLoadDisplay.PlaneLoadShowNumbers = 1;
  testsupport::SetList(model::PlaneLoadList, {floorRow});
  f.Command1.UserClick();
  f.Command3.UserClick();  // the sheet goes out

  const testing::PdfText pdf = testing::PdfTextRead(stem + ".pdf");
  ASSERT_EQ(pdf.pages.size(), 1u);
  const auto runOf = [&](const std::u32string& text) -> const testing::PdfTextRun* {
    for (const testing::PdfTextRun& run : pdf.runs) {
      std::u32string t = run.text;
      std::erase_if(t, [](char32_t c) { return c == U' ' || c == U'\t'; });
      if (t == text) return &run;
    }
    return nullptr;
  };
  const testing::PdfTextRun* floorLabel = runOf(U"77");
  const testing::PdfTextRun* beamLabel = runOf(U"9");
  ASSERT_NE(floorLabel, nullptr);
  ASSERT_NE(beamLabel, nullptr);
  EXPECT_GT(beamLabel->height, 5.0);
  EXPECT_NEAR(floorLabel->height, beamLabel->height, 0.01);

  forms::DiscardAllForms();
  view::ViewMode = view::ViewModeModel;
  view::Canvas = nullptr;
  view::DisplayItems.ShowPlaneLoads = 0;
  view::PlaneLoadDisplay = {};
  loads::CurrentLoadDefinition = 0;
  PrinterDeviceModeSet = 0;
  PrinterDeviceMode = {};
}

}  // namespace
}  // namespace zelk::output
