// Printing on the recording printer: a zone printed at 1:n measures n times
// smaller than the model, the diagram and model sets fill the zones column by
// column from the top row down and end their sheets, and the menus leave the
// main window showing the last picture of the set.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "analysis/ResultTables.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/UnitSystem.h"
#include "output/FrmPrinterCondition.h"
#include "output/PrintDialog.h"
#include "print_fixture.h"
#include "support/ModelFixtures.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::output::test {
namespace {

using testing::RecordingPrinter;
using testing::RecordingPrinters;

// Where a text was printed: its zone, counted as the dialog counts them.
struct Placed {
  std::string text;
  int column = 0, row = 0;
  friend bool operator==(const Placed&, const Placed&) = default;
};

class PrintBatches : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    PrintDefaults();
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(nullptr);
    PrintSettings.PrintComment = "zone";
    model::DataFilePath = "/nowhere/frame.dat";
    model::CoordToMm = 1000;
    analysis::CurrentAnalysisCase = 1;
    analysis::ResultTablesCase = 1;  // the hand-made tables stand for that case read whole
    for (auto& column : ZoneUsed) column.fill(0);
    // The printer's own settings kept: A4 landscape.
    printers[0].SetProperty(platform::PrinterProperty::Orientation, platform::OrientationLandscape);
    PrinterDeviceModeSet = 0;
    keptDiagrams_ = view::ResultDiagramDraw;
    view::ResultDiagramDraw = [](const view::Device& dev, int32_t kind, std::string& title1, std::string&) {
      // A mark at the zone's drawing origin; the title goes to the comment.
      title1 = "diagram " + std::to_string(kind);
      dev.target.SetCurrentX(view::PrintZoneOriginX);
      dev.target.SetCurrentY(view::PrintPaperHeight - view::PrintZoneOriginY);
      dev.target.Print("mark " + std::to_string(kind));
    };
    keptLinks_ = PrintWindowLinks;
    PrintWindowLinks = {};
    PrintWindowLinks.DiagramBoxSet = [this](int k, int v) { boxes[k] = v; };
  }
  void TearDown() override {
    view::ResultDiagramDraw = keptDiagrams_;
    PrintWindowLinks = keptLinks_;
    forms::DiscardAllForms();
    PrintDefaults();
    PrinterDeviceModeSet = 0;
    PrinterDeviceMode = {};
    analysis::CurrentAnalysisCase = 0;
    view::DiagramFlags.fill(0);
    view::ViewMode = view::ViewModeModel;
    model::DataFilePath.clear();
  }

  FrmPrinterCondition& Dialog(int across, int down) {
    FrmPrinterCondition& f = frmPrinterCondition();
    f.txtXDivPaper.SetText(std::to_string(across));
    f.txtYDivPaper.SetText(std::to_string(down));
    return f;
  }

  // The texts of one document that start with `prefix`, with their zones.
  std::vector<Placed> Texts(const RecordingPrinter::Document& doc, const std::string& prefix) {
    const auto& ps = PrintSettings;
    const int across = ps.PrintZonesAcross, down = ps.PrintZonesDown;
    const double W = (view::PrintPaperWidth - (ps.PrintMarginLeft + ps.PrintMarginRight) / 10.0) / across;
    const double H = (view::PrintPaperHeight - (ps.PrintMarginTop + ps.PrintMarginBottom) / 10.0) / down;
    const draw::DrawTarget& t = printers[0].Target();
    std::vector<Placed> out;
    for (const auto& page : doc.pages)
      for (const auto& c : page.calls) {
        if (c.kind != draw::CallKind::Text || c.text.rfind(prefix, 0) != 0) continue;
        const double x = t.FromDeviceX(c.points[0].x), y = t.FromDeviceY(c.points[0].y);
        // Every text is printed at its zone's drawing origin or on the
        // comment line below it, inside the zone.
        const int column = static_cast<int>(std::floor((x - ps.PrintMarginLeft / 10.0) / W)) + 1;
        const int row =
            static_cast<int>(std::floor((view::PrintPaperHeight - y - ps.PrintMarginBottom / 10.0) / H)) + 1;
        out.push_back({c.text, column, row});
      }
    return out;
  }

  testing::ScriptedHooks hooks;
  RecordingPrinters printers{{"Office Laser"}};
  std::map<int, int> boxes;

 private:
  decltype(view::ResultDiagramDraw) keptDiagrams_;
  PrintWindowLinkSet keptLinks_;
};

TEST_F(PrintBatches, AZoneIsPrintedAtExactlyOneToN) {
  view::ViewAngleX = view::ViewAngleY = view::ViewAngleZ = 0;
  FrmPrinterCondition& f = Dialog(1, 1);
  f.txtXYScale.SetText("50");
  f.Command1.UserClick();
  ASSERT_EQ(printers[0].Documents().size(), 1u);
  // The beam 5→6 (6 m along X) projected and printed: its length on paper
  // is 600 cm / 50 = 12 cm, as many device pixels as 12 cm make at 600 dpi.
  double x5, y5, x6, y6;
  ASSERT_TRUE(view::NodeProject(model::NodeIndexByNumber[5], 0, 0, 0, x5, y5));
  ASSERT_TRUE(view::NodeProject(model::NodeIndexByNumber[6], 0, 0, 0, x6, y6));
  ASSERT_NEAR(std::hypot(x6 - x5, y6 - y5), 6.0, 1e-9);
  // Mapped as the zone was printed: 2 cm on paper per projected metre.
  const draw::DrawTarget& t = printers[0].Target();
  const auto map = [](double x, double y) {
    return std::pair{view::PrintZoneOriginX + (x - view::PrintOriginX) * 2.0,
                     view::PrintPaperHeight - (view::PrintZoneOriginY + (y - view::PrintOriginY) * 2.0)};
  };
  const auto [ax, ay] = map(x5, y5);
  const auto [bx, by] = map(x6, y6);
  const draw::Point a = t.ToDevice(ax, ay), b = t.ToDevice(bx, by);
  const double pixelsPerCm = 600 / 2.54;
  EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), 12.0 * pixelsPerCm, 1.5);
  // The printed line between (about) those points.
  const auto near = [](draw::Point p, draw::Point q) { return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1; };
  bool drawn = false;
  for (const auto& c : printers[0].AllCalls())
    if (c.kind == draw::CallKind::Line &&
        ((near(c.points[0], a) && near(c.points[1], b)) || (near(c.points[0], b) && near(c.points[1], a))))
      drawn = true;
  EXPECT_TRUE(drawn) << "the beam is printed between its mapped ends";
}

TEST_F(PrintBatches, ADiagramSetOnOneZoneSheetsIsOneSheetEach) {
  FrmPrinterCondition& f = Dialog(1, 1);
  // A step of the printing that leaves the cancel flag set does not cut the set short.
  auto draw = view::ResultDiagramDraw;
  view::ResultDiagramDraw = [draw](const view::Device& dev, int32_t kind, std::string& t1, std::string& t2) {
    draw(dev, kind, t1, t2);
    model::OperationCancelled = 1;
  };
  f.mnuMatometeForceItem[0].UserClick();
  const auto& docs = printers[0].Documents();
  ASSERT_EQ(docs.size(), 4u);
  const int codes[4] = {1, 3, 4, 5};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Texts(docs[d], "mark "), (std::vector<Placed>{{"mark " + std::to_string(codes[d]), 1, 1}}));
    EXPECT_EQ(Texts(docs[d], "diagram " + std::to_string(codes[d])).size(), 1u);  // its title on the comment line
  }
  EXPECT_EQ(boxes[4], 1);  // chkD
  EXPECT_EQ(view::DisplayItems.DiagramKindD, 1);
  EXPECT_EQ(view::DiagramFlags[5], 1);
  EXPECT_EQ(view::ViewMode, view::ViewModeResults);
  EXPECT_TRUE(f.optPaperOut[0].Value());
}

TEST_F(PrintBatches, ADiagramSetFillsColumnsFromTheTopRowDown) {
  struct Case {
    int item;
    std::vector<Placed> placed;
    int box;
  };
  const Case cases[] = {
      {0, {{"mark 1", 1, 2}, {"mark 3", 1, 1}, {"mark 4", 2, 2}, {"mark 5", 2, 1}}, 4},
      {3, {{"mark 1", 1, 2}, {"mark 3", 1, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    printers[0].EndDoc();
    const size_t before = printers[0].Documents().size();
    boxes.clear();
    FrmPrinterCondition& f = Dialog(2, 2);
    f.mnuMatometeForceItem[c.item].UserClick();
    ASSERT_EQ(printers[0].Documents().size(), before + 1);
    EXPECT_EQ(Texts(printers[0].Documents().back(), "mark "), c.placed);
    EXPECT_EQ(boxes[c.box], 1);
    forms::DiscardAllForms();
  }
}

TEST_F(PrintBatches, AModelSetRunsOnToASecondSheet) {
  FrmPrinterCondition& f = Dialog(3, 1);
  view::DisplayItems.ShowMemberNumbers = 1;
  const std::vector<view::ViewItemCode> shown = {view::ItemMemberNumbers, view::ItemSectionSymbols,
                                                 view::ItemRigidZones};
  view::ViewItemList = shown;
  f.mnuMatometeModelItem[0].UserClick();
  // The label sets shown before the batch are shown again, all of them.
  EXPECT_EQ(view::ViewItemList, shown);
  const auto& docs = printers[0].Documents();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(Texts(docs[0], "frame  zone"),
            (std::vector<Placed>{{"frame  zone", 1, 1}, {"frame  zone", 2, 1}, {"frame  zone", 3, 1}}));
  EXPECT_EQ(Texts(docs[1], "frame  zone"), (std::vector<Placed>{{"frame  zone", 1, 1}}));
  // The last label set printed stays on: the CMQ loads; the others are off.
  EXPECT_EQ(view::DisplayItems.ShowCmqLoads, 1);
  EXPECT_EQ(view::DisplayItems.ShowMemberNumbers, 0);
  EXPECT_EQ(ZoneUsed[1][1], 0);
}

TEST_F(PrintBatches, AModelItemShowsOneLabelKind) {
  FrmPrinterCondition& f = Dialog(1, 1);
  view::DisplayItems.ShowNodeNumbers = 1;
  f.mnuModelItem[6].UserClick();
  EXPECT_EQ(view::ViewItem, view::ItemCmqTypes);
  EXPECT_EQ(view::ViewItemList, std::vector<view::ViewItemCode>{view::ItemCmqTypes});
  EXPECT_EQ(view::DisplayItems.ShowCmqLoads, 1);
  EXPECT_EQ(view::DisplayItems.ShowNodeNumbers, 0);
  f.mnuModelItem[8].UserClick();
  EXPECT_EQ(view::ViewItem, view::ItemModel);
  EXPECT_EQ(view::DisplayItems.ShowCmqLoads, 0);
}

}  // namespace
}  // namespace zelk::output::test
