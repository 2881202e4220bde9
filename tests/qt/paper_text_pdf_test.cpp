// Texts on paper measured in the PDF the Qt printer writes: a result list on
// an A4 portrait sheet in 9 points stands whole inside its margins, however
// long its widest line; a floor load's label on a model print is written as
// high as the member labels, not in whatever font the printer held last; the
// title under a zone's picture stands whole inside its zone, on the right of
// the sheet as on the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "mainwindow_qt_support.h"
#include "model/DataFilePath.h"
#include "model/LoadDefinitionState.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelLists.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "output/FrmPrinterCondition.h"
#include "output/ListPrintSettings.h"
#include "output/PrintDialog.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "output/SmallFramePrint.h"
#include "platform/Settings.h"
#include "qt/QtPrinters.h"
#include "qt/RasterTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "support/qt/PdfText.h"
#include "platform/text/Cp932.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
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
    // Some lines are wider than the sheet at 9 points: the user is asked
    // and prints all the same.
    hooks.ExpectMsgBox("印刷幅に入りきらない行があります。その行は数値の区切りで折り返し、続きを次の行に「→」を付けて印刷します。"
                       "フォントサイズを変更しますか。",
                       platform::vbNo);
    ListOutPrinter(r);
  }

  const testing::PdfText pdf = testing::PdfTextRead(folder.File("list.pdf"));
  ASSERT_FALSE(pdf.pages.empty());
  ASSERT_GT(pdf.runs.size(), 50u);
  // A4 portrait.
  EXPECT_NEAR(pdf.pages[0].width, 210 * kPointsPerMm, 1);
  const double leftEdge = margin * kPointsPerMm, rightEdge = pdf.pages[0].width - margin * kPointsPerMm;
  double widest = 0;
  for (const testing::PdfTextRun& run : pdf.runs) {
    widest = std::max(widest, run.right);
    EXPECT_GE(run.left, leftEdge - 0.5);
  }
  // The lines too long for 9 points across these margins (the question
  // above) end inside the right margin: each goes on in the row below after
  // a continuation mark, every row in the one font chosen.
  EXPECT_LE(widest, rightEdge + 0.5);
  std::size_t continued = 0;
  for (const testing::PdfTextRun& run : pdf.runs) {
    EXPECT_NEAR(run.height, pdf.runs.front().height, 0.01);
    if (run.text.rfind(U"→", 0) == 0) ++continued;
  }
  EXPECT_GE(pdf.runs.front().height, 5.0);
  EXPECT_GT(continued, 0u);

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
  // The only zone of the sheet is used: the sheet goes out with it, and
  // "プリンタ出力" then finds it empty and says so.
  f.Command1.UserClick();
  hooks.ExpectMsgBox(EmptySheetMessage, platform::vbOK, platform::vbExclamation);
  f.Command3.UserClick();
  hooks.VerifyAllConsumed();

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

// The characters of `text` without its blanks: a title broken onto two lines
// reads the same as before.
std::u32string Unblanked(std::u32string text) {
  std::erase_if(text, [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; });
  return text;
}

struct ZoneTitleCase {
  const char* name;
  int column;                 // of two zones across an A4 portrait sheet
  bool results;               // a result diagram, else the model with its nodal loads
  std::vector<int> diagrams;  // the diagram kinds shown
  std::string comment;
};

// A sheet divided 2 x 1 on A4 portrait (zones 9.25 cm wide): the picture's
// title under it (file, comment, case or load-definition name; the diagram's
// components; the units) stands inside its zone whatever its length, in a
// font of 6 points at the least, and nothing of it is lost.
TEST(PaperTextPdf, AZoneTitleStandsWholeInsideItsZone) {
  testing::EnsureQApplication();
  testsupport::TestFolder folder("paper_text_zone_title");
  // 31 full-width characters: 9.8 cm at 9 points, wider than a zone.
  const std::string longComment = "第三期増築棟　構造計算書　付図　荷重伏図及び応力図（長期・短期）";
  // 67: wider than a zone even at 6 points.
  const std::string veryLongComment = longComment + "　" + longComment + "　別棟渡り廊下";
  const std::string caseName = "長期荷重時　ＤＬ＋ＬＬ＋積雪";
  const std::vector<ZoneTitleCase> cases = {
      {"model, both nodal-load kinds, right", 2, false, {}, longComment},
      {"model, very long title, left", 1, false, {}, veryLongComment},
      {"bending, right", 2, true, {1}, longComment},
      {"torsion, right", 2, true, {2}, longComment},
      {"shear, right", 2, true, {3}, longComment},
      {"axial, right", 2, true, {4}, longComment},
      {"displacement, right", 2, true, {5}, longComment},
      {"reaction, right", 2, true, {6}, longComment},
      {"all six diagrams, very long title, right", 2, true, {1, 2, 3, 4, 5, 6}, veryLongComment},
      {"all six diagrams, very long title, left", 1, true, {1, 2, 3, 4, 5, 6}, veryLongComment},
  };
  constexpr double kPointsPerCm = 72 / 2.54;
  const double mL = 1.5, mR = 1.0, mB = 1.0, zL = 1.5, zB = 2.0;
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const ZoneTitleCase& c = cases[n];
    SCOPED_TRACE(c.name);
    forms::DiscardAllForms();
    testing::ScriptedHooks hooks;
    const std::string stem = folder.File("zone" + std::to_string(n));
    qt::QtPrinters printers([&] { return stem; }, false);
    platform::CurrentPrinter().SetProperty(platform::PrinterProperty::Orientation, platform::OrientationPortrait);
    qt::RasterTarget canvas(800, 600);
    testsupport::FrameFixtureBuild();
    model::DataFilePath = folder.File("kenkyuu_tou_kouzou.dat");
    analysis::PlotFilePathSet();
    testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
    model::LoadDefinitionTable[1].LoadDefinitionName = caseName;
    testsupport::NodeLoadAdd(1, 5);
    testsupport::NodeLoadAdd(1, 6, "-2.5");
    loads::CurrentLoadDefinition = 1;
    analysis::ResultTablesClear();
    analysis::MemberEndForces[testsupport::FrameFixtureIds::Beam].EndValue = {-6, 4, 1, 1, 8, -5, 2, 2, -10, 20, 3, 3};
    model::AnalysisCaseTable[1].CaseName = caseName;
    analysis::CurrentAnalysisCase = 1;
    PrintSettings.PrintComment = c.comment;
    PrintSettings.PrintLoadCaseComment = 1;
    PrinterDeviceModeSet = 0;

    FrmPrinterCondition& f = frmPrinterCondition();
    f.txtX0LP.SetText("15");
    f.txtXRLP.SetText("10");
    f.txtY0LP.SetText("10");
    f.txtYDLP.SetText("10");
    f.txtXDivLP.SetText("15");
    f.txtYDivLP.SetText("20");
    f.txtXDivPaper.SetText("2");
    f.txtYDivPaper.SetText("1");
    f.txtXOutZone.SetText(std::to_string(c.column));
    f.txtYOutZone.SetText("1");
    f.txtLPComment.SetText(c.comment);
    if (c.results) {
      view::DiagramFlags.fill(0);
      for (int k : c.diagrams) view::DiagramFlags[static_cast<std::size_t>(k)] = 1;
      view::ViewMode = view::ViewModeResults;
    } else {
      f.mnuModelItem_Click(5);  // the nodal loads
      view::DisplayItems.ShowExpandedNodeLoads = 1;
    }
    f.Command1.UserClick();
    f.Command3.UserClick();  // the sheet goes out

    const testing::PdfText pdf = testing::PdfTextRead(stem + ".pdf");
    ASSERT_EQ(pdf.pages.size(), 1u);
    // Sheet centimetres as the layout counts them: from the printable
    // area's top-left corner, which the PDF's margins centre on the page.
    const double paperW = view::PrintPaperWidth, paperH = view::PrintPaperHeight;
    const double offX = (pdf.pages[0].width / kPointsPerCm - paperW) / 2;
    const double offY = (pdf.pages[0].height / kPointsPerCm - paperH) / 2;
    ASSERT_GT(paperW, 15);
    const double W = (paperW - mL - mR) / 2;
    const double zoneLeft = mL + (c.column - 1) * W, zoneRight = zoneLeft + W;
    const double zoneBottom = paperH - mB;
    const double pictureBottom = zoneBottom - zB;
    // Every text under the picture (the title, the axes mark) stands inside
    // the zone, in a readable font...
    std::vector<testing::PdfTextRun> title;
    for (const testing::PdfTextRun& run : pdf.runs) {
      const double left = run.left / kPointsPerCm - offX, right = run.right / kPointsPerCm - offX;
      const double y = pdf.pages[0].height / kPointsPerCm - run.baseline / kPointsPerCm - offY;
      if (y < pictureBottom + 0.15) continue;
      std::string shown;
      for (char32_t ch : run.text) text::AppendUtf8(shown, ch);
      SCOPED_TRACE(shown);
      EXPECT_GE(left, zoneLeft - 0.02);
      EXPECT_LE(right, zoneRight + 0.02);
      EXPECT_LE(y, zoneBottom + 0.02);
      EXPECT_GE(run.height, 6 - 0.01);
      // ...the title from the zone's drawing origin on (the axes mark
      // stands left of it).
      if (left > zoneLeft + zL - 0.02) title.push_back(run);
    }
    ASSERT_FALSE(title.empty());
    // Read line by line, it holds every name whole.
    std::sort(title.begin(), title.end(), [](const auto& a, const auto& b) {
      return a.baseline != b.baseline ? a.baseline > b.baseline : a.left < b.left;
    });
    std::u32string read;
    for (const testing::PdfTextRun& run : title) read += run.text;
    read = Unblanked(read);
    for (const std::string& part : {c.comment, caseName, std::string("kenkyuu_tou_kouzou")}) {
      SCOPED_TRACE(part);
      EXPECT_NE(read.find(Unblanked(text::Utf8ToU32(part))), std::u32string::npos);
    }
    if (!c.results) {
      EXPECT_NE(read.find(U"単位"), std::u32string::npos);
    }
  }

  forms::DiscardAllForms();
  view::DiagramFlags.fill(0);
  view::ViewMode = view::ViewModeModel;
  view::Canvas = nullptr;
  view::DisplayItems.ShowExpandedNodeLoads = 0;
  loads::CurrentLoadDefinition = 0;
  analysis::CurrentAnalysisCase = 0;
  PrintSettings.PrintComment.clear();
  PrintSettings.PrintLoadCaseComment = 0;
  model::DataFilePath.clear();
  PrinterDeviceModeSet = 0;
  PrinterDeviceMode = {};
}

}  // namespace
}  // namespace zelk::output
