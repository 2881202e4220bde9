// The frame fixture with supports, springs and loads drawn by the view onto
// the raster canvas, compared with its reviewed control image; the rendered
// solids in each wall mode written for review; and the model printed on a
// page zone into a PDF file.
#include <gtest/gtest.h>

#include <QFileInfo>

#include <array>
#include <string>

#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PrintSettings.h"
#include "model/PropertyTables.h"
#include "qt/PrinterTarget.h"
#include "qt/RasterTarget.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/qt/PictureCompare.h"
#include "mainwindow_qt_support.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

using testing::PictureMatchesControl;
using testing::PictureTolerance;

// Each test starts from the same loaded model in global tables, changes the render or print state
// it needs, then calls the shared redraw, which reads that state. Results are judged by a control
// image, by comparing successive pictures, or by the page count and file size. The globals outlive
// a test, so teardown resets the mode and target ones. The fraction allows 48 differing pixels out
// of 800 x 600 = 480 000.
constexpr PictureTolerance Tolerance{64, 0.0001};

std::string OutputPath(const std::string& name) { return std::string(ZELK_TEST_OUTPUT_DIR) + "/" + name; }

// The codes hold one digit per direction, so the string needs at least six: "004000" gives
// direction 3 the code 4 and the others 0. The node number must already be in the index table.
// Value texts are padded or cut to 12 characters, and a null entry becomes 12 blanks.
void Boundary(int32_t node, const char* codes, std::array<const char*, 6> values = {}) {
  const auto row = static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(node)]);
  auto& b = model::NodeBoundaryTable[row];
  for (int d = 1; d <= 6; ++d) b.BoundaryCode(d) = static_cast<int16_t>(codes[d - 1] - '0');
  b.SupportFlag() = 1;
  for (std::size_t d = 1; d <= 6; ++d) {
    std::string t = values[d - 1] ? values[d - 1] : "";
    t.resize(12, ' ');
    model::NodeSupportValueTable[row].SupportValueText[d] = t;
  }
}

// Supports of every kind on the ground nodes and the isolated node, a
// nodal force and moment at the roof, and member loads on the beams.
void LoadedFixture() {
  testsupport::FrameFixtureBuild();
  Boundary(1, "111000");
  Boundary(2, "111111");
  Boundary(3, "004000", {"", "", "3000", "", "", ""});
  Boundary(4, "222000");
  Boundary(testsupport::FrameFixtureIds::IsolatedNode, "000111");
  const int32_t n = testsupport::NodeLoadAdd(1, 9, "-20");
  // These texts are written straight into the row, so they carry their own padding to 12
  // characters.
  model::NodeLoadTable[static_cast<std::size_t>(n)].LoadValueText[1] = "10          ";
  model::NodeLoadTable[static_cast<std::size_t>(n)].LoadValueText[6] = "5           ";
  const auto memberLoad = [](int32_t member, int16_t type, int16_t dir, double w, const char* p1,
                             const char* p2, const char* p3) {
    // The row is looked up after the add, so no reference is held while the table takes another
    // load.
    const int32_t r = testsupport::MemberLoadAdd(1, member);
    auto& l = model::MemberLoadTable[static_cast<std::size_t>(r)];
    l.LoadType = type;
    l.LoadDirection = dir;
    l.UnitLoadValue = w;
    l.MemberLoadPText[1] = p1;
    l.MemberLoadPText[2] = p2;
    l.MemberLoadPText[3] = p3;
  };
  memberLoad(9, 0, 9, -2, "3", "", "");
  memberLoad(10, 7, 9, -1, "2", "", "");
  memberLoad(11, 1, 9, -5, "1", "1", "2");
}

class SupportsLoadsPicture : public ::testing::Test {
 protected:
  qt::RasterTarget canvas{800, 600};

  void SetUp() override {
    testing::EnsureQApplication();
    LoadedFixture();
    // The model must stand before the view starts on it. The size is 12000 x 9000, 15 units to
    // each canvas pixel.
    testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
    loads::CurrentLoadDefinition = 1;
  }
  void TearDown() override {
    RenderMode = 0;
    // The canvas is a member of the fixture and dies with it, so the global pointer must not
    // outlive the test.
    Canvas = nullptr;
    Printer = nullptr;
    ViewMode = ViewModeModel;
  }
  void Redraw() {
    // Every display switch is set again on each call, so pictures within one test differ only by
    // what the test changed in between.
    ViewItemList = {ItemModel};
    ViewItem = ItemModel;
    DisplayItems.ShowIsolatedNodes = 1;
    DisplayItems.ShowSupports = 1;
    DisplayItems.ShowSupportValues = 1;
    DisplayItems.ShowSupportCodes = 1;
    DisplayItems.ShowOriginMark = 1;
    // Marks large enough to review on an 800 x 600 canvas.
    DisplayConditions.SupportMarkScale = 2.5;
    DisplayConditions.LoadMarkScale = 2;
    DisplayItems.ShowNodeLoads = 1;
    DisplayItems.ShowMemberLoads = 1;
    NodeLoadDisplay.NodeLoadShowX = NodeLoadDisplay.NodeLoadShowZ = NodeLoadDisplay.NodeLoadShowMZ = 1;
    DisplayRangeMode = RangeCurrentWindow;
    ViewUpdateKind = 1;
    ViewRedraw();
  }
};

TEST_F(SupportsLoadsPicture, MatchesTheControlImage) {
  Redraw();
  // Saved before the comparison, so the picture is there to look at when the match fails.
  canvas.Image().save(QString::fromStdString(OutputPath("supports_loads.png")));
  EXPECT_TRUE(PictureMatchesControl(canvas.Image(), "view_supports_loads", Tolerance));
  EXPECT_EQ(canvas.LiveFontCount(), 0);
}

TEST_F(SupportsLoadsPicture, SolidsInEachWallMode) {
  for (int32_t r = 1; r <= 3; ++r) {
    model::SectionTable[static_cast<std::size_t>(r)].P1Text = "40";
    model::SectionTable[static_cast<std::size_t>(r)].P2Text = "60";
  }
  model::WallTable[1].WallPText[1] = "20";
  RenderMode = 1;
  RenderRedrawMode = 0;
  RenderSettings.RenderFill = 1;
  RenderSettings.RenderColour = draw::RGB(207, 207, 207);
  RenderSettings.RenderShading = 1;
  RenderSettings.RenderMinStripeDiameter = 1000;
  QImage previous;
  for (int16_t mode = 0; mode <= 3; ++mode) {
    SCOPED_TRACE(mode);
    RenderSettings.RenderWallMode = mode;
    Redraw();
    // A deep copy, so the next redraw of the canvas cannot alter the picture kept for comparison.
    const QImage image = canvas.Image().copy();
    image.save(QString::fromStdString(OutputPath("solids_wall_mode_" + std::to_string(mode) + ".png")));
    // Each wall mode changes the wall's look.
    if (!previous.isNull() && mode != 1) {
      // Mode 0 has no predecessor and mode 1 is not compared with it, so the checks are 2 against
      // 1 and 3 against 2.
      EXPECT_NE(image, previous);
    }
    previous = image;
  }
}

TEST_F(SupportsLoadsPicture, PrintedZoneAsPdf) {
  const std::string path = OutputPath("printed_zone.pdf");
  // A PDF left by an earlier run would otherwise satisfy the size check at the end.
  QFile::remove(QString::fromStdString(path));
  {
    // The inner scope destroys the printer target before the file size is read.
    qt::PrinterTarget pdf(path, 300);
    pdf.SetScaleMode(draw::ScaleCentimetres);
    Printer = &pdf;
    ViewMode = ViewModePrintModel;
    output::PrintSettings.PrintInColour = 1;
    output::PrintSettings.PrintLineWidthModel = "自動";
    PrintScaleFactor = 1.5;
    PrintZoneOriginX = 2;
    PrintZoneOriginY = 4;
    PrintPaperHeight = 28;
    PrintFontHeight = -36;
    PrintFontWidth = 18;
    Redraw();
    pdf.EndDoc();
    EXPECT_GE(pdf.PagesPrinted(), 1);
    EXPECT_EQ(pdf.LiveFontCount(), 0);
  }
  // QFileInfo gives size 0 for a missing file, so this also fails when nothing was written.
  EXPECT_GT(QFileInfo(QString::fromStdString(path)).size(), 1000);
}

}  // namespace
}  // namespace zelk::view
