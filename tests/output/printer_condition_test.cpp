// The printer condition dialog and its page zones: the zone geometry and the
// largest fitting scale, the paper text, the layout boxes' checks, the
// preview and its double-click, a used zone refused, the sheet kept open
// behind Cancel, a silent printer, and the mends for zone counts of 0,
// margins wider than a zone and boxes holding no number.
#include <gtest/gtest.h>

#include <cmath>

#include "model/ModelHeader.h"
#include "model/PrintSettings.h"
#include "model/UnitSystem.h"
#include "output/FrmPrinterCondition.h"
#include "output/PrintDialog.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/vb/Vb.h"
#include "print_fixture.h"
#include "support/ModelFixtures.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedHooks.h"
#include "support/ScriptedPrintDialogs.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::output::test {
namespace {

using testing::RecordingPrinters;

class PrinterCondition : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    PrintDefaults();
    PrinterDeviceMode = {};
    PrinterDeviceModeSet = 0;
    model::OperationCancelled = 0;
    model::CoordToMm = 1000;
    for (auto& column : ZoneUsed) column.fill(0);
    view::ViewMode = view::ViewModeModel;
    view::RenderMode = 0;
    // nX = 137.6 and nY = 98.2 on a 2 x 2 sheet of 28.7 x 19.0 cm.
    view::PrintOriginX = 0;
    view::PrintExtentMaxX = 137.6 * (13.1 - 1.5 - 0.3) / 100;
    view::PrintOriginY = 0;
    view::PrintExtentMaxY = 98.2 * (9.0 - 2.0 - 0.3) / 100;
    printers[0].SetPrintableArea(287, 190);
  }
  void TearDown() override {
    forms::DiscardAllForms();
    PrintDefaults();
    PrinterDeviceModeSet = 0;
    PrinterDeviceMode = {};
    model::OperationCancelled = 0;
    for (auto& column : ZoneUsed) column.fill(0);
  }

  // The dialog loaded with the preview on a recording surface.
  FrmPrinterCondition& Dialog() {
    FrmPrinterCondition& f = frmPrinterCondition();
    f.pctPaper.SetDrawTarget(&preview);
    return f;
  }
  static void TwoByTwo(FrmPrinterCondition& f) {
    f.txtXDivPaper.SetText("2");
    f.txtYDivPaper.SetText("2");
  }
  // The rectangles of the preview's last drawing (after its last clearing);
  // with a colour, those filled in it.
  std::vector<draw::DrawCall> LastRectangles() const {
    std::vector<draw::DrawCall> out;
    for (const auto& c : preview.Calls()) {
      if (c.kind == draw::CallKind::Clear) out.clear();
      if (c.kind == draw::CallKind::Rectangle) out.push_back(c);
    }
    return out;
  }
  std::vector<draw::DrawCall> Fills(draw::Colour colour) const {
    std::vector<draw::DrawCall> out;
    for (const auto& c : LastRectangles())
      if (c.filled && c.brush.colour == colour) out.push_back(c);
    return out;
  }

  testing::ScriptedHooks hooks;
  RecordingPrinters printers{{"Office Laser"}};
  draw::RecordingTarget preview{400, 400, 15, 15};
};

TEST_F(PrinterCondition, TwoByTwoZonesOnALandscapeSheet) {
  FrmPrinterCondition& f = Dialog();
  // The printable area is read from the printer when the dialog loads.
  EXPECT_NEAR(PrintSettings.PrinterPaperWidth, 28.7, 0.005);
  EXPECT_NEAR(PrintSettings.PrinterPaperHeight, 19.0, 0.005);
  PrintSettings.PrinterPaperWidth = 28.7f;
  PrintSettings.PrinterPaperHeight = 19.0f;
  TwoByTwo(f);
  f.txtXOutZone.SetText("2");
  EXPECT_NEAR(view::PrintZoneOriginX, 16.1, 1e-5);
  EXPECT_NEAR(view::PrintZoneOriginY, 2.0, 1e-5);
  EXPECT_NEAR(view::PaperPreviewScale, 3.0, 1e-5);
  EXPECT_NEAR(ZoneX[2], 1.5 + 13.1 * 1.5, 1e-5);
  EXPECT_NEAR(ZoneY[2], 9.0 * 1.5, 1e-5);
  EXPECT_EQ(f.lblmaxScale.Caption(), "137");
  // A position below 1 would print off the sheet: it counts as 1.
  f.txtXOutZone.SetText("0");
  EXPECT_NEAR(view::PrintZoneOriginX, 3.0, 1e-5);
  f.txtXOutZone.SetText("2");
  // Results keep 1 cm in reserve: the same extent needs a smaller scale.
  view::ViewMode = view::ViewModeResults;
  f.LPIni();
  EXPECT_EQ(f.lblmaxScale.Caption(), vb::CStr(std::trunc(137.6 * 11.3 / 10.6)));
  // Row 1 is the bottom row: zone (1, 1) lies in the lower half of the sheet.
  view::ViewMode = view::ViewModeModel;
  f.txtXOutZone.SetText("1");
  f.txtYOutZone.SetText("1");
  EXPECT_GT(view::PrinterMapY(view::PrintOriginY), 19.0 / 2);
}

TEST_F(PrinterCondition, TheScaleFollowsTheModelsCoordinateUnit) {
  struct Case {
    double coordToMm;
    double extentFactor;  // projected units per metre
  };
  for (const Case c : {Case{1000, 1}, Case{10, 100}, Case{1, 1000}}) {
    SCOPED_TRACE(c.coordToMm);
    model::CoordToMm = c.coordToMm;
    view::PrintExtentMaxX = 137.6 * 11.3 / 100 * c.extentFactor;
    view::PrintExtentMaxY = 98.2 * 6.7 / 100 * c.extentFactor;
    FrmPrinterCondition& f = Dialog();
    PrintSettings.PrinterPaperWidth = 28.7f;
    PrintSettings.PrinterPaperHeight = 19.0f;
    TwoByTwo(f);
    EXPECT_EQ(f.lblmaxScale.Caption(), "137");
    forms::DiscardAllForms();
  }
}

TEST_F(PrinterCondition, ZoneCountsBelowOneAndMarginsWiderThanAZoneGiveNoScale) {
  FrmPrinterCondition& f = Dialog();
  f.txtXDivPaper.SetText("0");
  EXPECT_EQ(f.lblmaxScale.Caption(), "0");
  // Only the paper's outline is drawn; no zone, no fill.
  EXPECT_EQ(LastRectangles().size(), 1u);
  EXPECT_TRUE(std::isfinite(view::PrintScaleFactor));
  hooks.ExpectMsgBox(ZoneCountMessage, platform::vbOK);
  f.Command1.UserClick();
  EXPECT_TRUE(printers[0].Documents().empty());
  hooks.ExpectMsgBox(ZoneCountMessage, platform::vbOK);
  f.mnuMatometeModelItem[2].UserClick();
  EXPECT_TRUE(printers[0].Documents().empty());

  f.txtXDivPaper.SetText("1");
  f.txtXDivLP.SetText("200");  // 20 cm inside a 26 cm zone, plus 1 cm on the right
  f.txtX0LP.SetText("150");
  EXPECT_EQ(f.lblmaxScale.Caption(), "0");
}

TEST_F(PrinterCondition, PaperTexts) {
  struct Case {
    int orientation, paper;
    double widthMm, heightMm;
    const char* text;
  };
  const Case cases[] = {
      {2, platform::PaperA4, 0, 0, "横A4"},     {1, platform::PaperA3, 0, 0, "縦A3"},
      {1, platform::PaperB5, 0, 0, "縦B5"},     {2, 256, 290, 200, "横A4"},
      {1, 256, 200, 290, "縦A4"},               {2, 256, 260.5, 180.5, "横A4B5"},
      {2, 256, 100, 100, "横"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PrinterDeviceModeSet = 1;
    PrinterDeviceMode.dmOrientation = static_cast<int16_t>(c.orientation);
    PrinterDeviceMode.dmPaperSize = static_cast<int16_t>(c.paper);
    if (c.widthMm > 0) printers[0].SetPrintableArea(c.widthMm, c.heightMm);
    FrmPrinterCondition& f = Dialog();
    f.MyPaperSet();
    EXPECT_EQ(f.lblPaper.Caption(), c.text);
    EXPECT_EQ(PrintSettings.PrinterPaperName, c.text);
    forms::DiscardAllForms();
  }
}

TEST_F(PrinterCondition, CountAndPositionBoxesKeepTheirRanges) {
  FrmPrinterCondition& f = Dialog();
  f.txtXDivPaper.SetText("12");
  EXPECT_EQ(f.txtXDivPaper.Text(), "10");
  f.txtXDivPaper.SetText("3");
  f.txtXOutZone.SetText("3");
  f.txtXDivPaper.SetText("2");
  EXPECT_EQ(f.txtXOutZone.Text(), "2");
  f.txtXDivPaper.SetText("3");
  f.txtXOutZone.SetText("5");
  EXPECT_EQ(f.txtXOutZone.Text(), "3");
  // The preview was redrawn for the last layout: three columns, one row.
  EXPECT_EQ(Fills(draw::QBColor(12)).size(), 1u);
}

TEST_F(PrinterCondition, APositionAboveOneReloadsAsOne) {
  PrintSettings.PrintZoneX = 2;
  PrintSettings.PrintZonesAcross = 2;
  FrmPrinterCondition& f = Dialog();
  EXPECT_EQ(f.txtXDivPaper.Text(), "2");
  EXPECT_EQ(f.txtXOutZone.Text(), "1");
}

TEST_F(PrinterCondition, TheAutomaticLineWidthsAt600Dpi) {
  FrmPrinterCondition& f = Dialog();
  EXPECT_EQ(f.Frame9.ToolTipText(), "自動 =  3");
  EXPECT_EQ(f.Frame10.ToolTipText(), "自動 =  2");
  EXPECT_EQ(f.cmbLineModel.Text(), "自動");
  EXPECT_EQ(f.cmbLineModel.ListCount(), 11);
}

TEST_F(PrinterCondition, ADoubleClickNearAZoneCentreChoosesIt) {
  FrmPrinterCondition& f = Dialog();
  PrintSettings.PrinterPaperWidth = 28.7f;
  PrintSettings.PrinterPaperHeight = 19.0f;
  TwoByTwo(f);
  // Far from every centre: nothing changes.
  f.pctPaper.MouseDown(1, 0, 1.0f, 1.0f);
  f.pctPaper.DblClick();
  EXPECT_EQ(f.txtXOutZone.Text(), "1");
  preview.ClearLog();
  f.pctPaper.MouseDown(1, 0, static_cast<float>(ZoneX[2] + 1.5), static_cast<float>(ZoneY[1] - 1.0));
  f.pctPaper.DblClick();
  EXPECT_EQ(f.txtXOutZone.Text(), "2");
  EXPECT_EQ(f.txtYOutZone.Text(), "1");
  // Zone (2, 1) filled red inside its margins: from (1.5 + 13.1 + 1.5, 2.0)
  // to (1.5 + 26.2, 9.0) in the preview's scale.
  const auto red = Fills(draw::QBColor(12));
  ASSERT_FALSE(red.empty());
  const draw::DrawCall& z = red.back();
  EXPECT_EQ(z.left, preview.ToDeviceX(16.1));
  EXPECT_EQ(z.bottom - 1, preview.ToDeviceY(2.0));
  EXPECT_TRUE(Fills(draw::QBColor(9)).empty());
}

TEST_F(PrinterCondition, AUsedZoneIsRefusedAndTheSheetOutlivesCancel) {
  testsupport::FrameFixtureBuild();
  testsupport::ViewStart(nullptr);
  FrmPrinterCondition& f = Dialog();  // the printer's settings are captured
  TwoByTwo(f);
  f.Command1.UserClick();
  ASSERT_EQ(ZoneUsed[1][1], 1);
  EXPECT_TRUE(printers[0].Documents().empty());  // the sheet stays open
  hooks.ExpectMsgBox(ZoneUsedMessage, platform::vbOK, platform::vbOKOnly);
  f.Command1.UserClick();

  f.Command2.UserClick();  // Cancel with a zone used: only hidden
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(frmPrinterConditionLoaded());
  preview.ClearLog();
  hooks.ExpectModalShow("frmPrinterCondition", [](forms::Form& form) {
    auto& d = static_cast<FrmPrinterCondition&>(form);
    EXPECT_EQ(d.txtXDivPaper.Text(), "2");
    d.Command2.UserClick();
  });
  frmPrinterCondition().Show(forms::vbModal);
  EXPECT_EQ(Fills(draw::QBColor(9)).size(), 1u);  // the used zone shows blue

  // "プリンタ出力" ends the sheet and frees its zones.
  f.Command3.UserClick();
  EXPECT_EQ(printers[0].Documents().size(), 1u);
  EXPECT_EQ(ZoneUsed[1][1], 0);
  // Again on the empty sheet: nothing is printed, and the user is told why
  // and how to place a picture.
  hooks.ExpectMsgBox(EmptySheetMessage, platform::vbOK, platform::vbExclamation);
  f.Command3.UserClick();
  hooks.VerifyAllConsumed();
  EXPECT_EQ(printers[0].Documents().size(), 1u);
}

TEST_F(PrinterCondition, PrintingWithoutKeptSettingsAsksForThePrinterFirst) {
  FrmPrinterCondition& f = Dialog();
  PrinterDeviceModeSet = 0;
  testing::ScriptedPrintDialogs dialogs;
  dialogs.ExpectPrintSetup(std::nullopt);
  f.Command1.UserClick();
  EXPECT_EQ(ZoneUsed[1][1], 0);
  EXPECT_FALSE(printers[0].DocumentStarted());
  // "プリンタ設定" cancelled: nothing changes, the cancel is not left behind.
  dialogs.ExpectPrintSetup(std::nullopt);
  f.Command4.UserClick();
  EXPECT_EQ(model::OperationCancelled, 0);
  // Chosen landscape A3: the paper text and size follow.
  dialogs.ExpectPrintSetup(platform::PrintSetupChoice{"Office Laser", {1, 1, 2, platform::PaperA3, 600}});
  printers[0].SetPrintableArea(0, 0);
  f.Command4.UserClick();
  EXPECT_EQ(f.lblPaper.Caption(), "横A3");
  EXPECT_NEAR(PrintSettings.PrinterPaperWidth, 40.8, 0.005);
}

// The printer chosen in the File menu first (プリンタ設定, landscape) is where
// the dialog starts: its paper is read and named, no "no answer" message.
TEST_F(PrinterCondition, ThePrinterChosenInTheFileMenuIsWhereTheDialogStarts) {
  printers[0].SetPrintableArea(0, 0);
  testing::ScriptedPrintDialogs dialogs;
  dialogs.ExpectPrintSetup(platform::PrintSetupChoice{"Office Laser", {1, 1, 2, platform::PaperA4, 600}});
  PrinterDialogShow(nullptr, 64);
  ASSERT_EQ(PrinterDeviceModeSet, 1);
  PrintSettings.PrinterPaperWidth = PrintSettings.PrinterPaperHeight = 0;
  hooks.ExpectModalShow("frmPrinterCondition", [](forms::Form& form) {
    auto& f = static_cast<FrmPrinterCondition&>(form);
    EXPECT_EQ(f.lblPaper.Caption(), "横A4");
    f.Command2.UserClick();
  });
  frmPrinterCondition().Show(forms::vbModal);
  hooks.VerifyAllConsumed();
  EXPECT_GT(PrintSettings.PrinterPaperWidth, PrintSettings.PrinterPaperHeight);
  EXPECT_GT(PrintSettings.PrinterPaperHeight, 0);
  EXPECT_EQ(PrintSettings.PrinterRetryCount, 0);
}

TEST_F(PrinterCondition, ASilentPrinterReopensTenTimesThenSaysSo) {
  printers[0].SetAnswering(false);
  hooks.ExpectMsgBox(PrinterSilentMessage, platform::vbOK, platform::vbOKOnly);
  // The reopenings nest inside each activation: the eleventh, innermost
  // showing gives the message and stays until the user closes it; the ten
  // around it were closed by the dialog itself.
  hooks.ExpectModalShow("frmPrinterCondition", [](forms::Form& form) {
    static_cast<FrmPrinterCondition&>(form).Command2.UserClick();
  });
  for (int i = 0; i < 10; ++i) hooks.ExpectModalShow("frmPrinterCondition", {});
  frmPrinterCondition().Show(forms::vbModal);
  EXPECT_EQ(PrintSettings.PrinterRetryCount, 0);
}

TEST_F(PrinterCondition, BoxesHoldingNoFittingNumberKeepTheirFields) {
  FrmPrinterCondition& f = Dialog();
  f.txtX0LP.SetText("abc");
  f.txtYDivLP.SetText("99999");
  f.txtMojiBairitu.SetText("1.5x");
  f.txtXYScale.SetText("250");
  f.OutZonePrintCondition();
  EXPECT_EQ(PrintSettings.PrintMarginLeft, 15);
  EXPECT_EQ(PrintSettings.PrintZoneMarginBottom, 20);
  EXPECT_EQ(PrintSettings.PrintCharScale, 1.0f);
  EXPECT_EQ(PrintSettings.PrintScaleValue, 250.0f);
  f.txtMojiBairitu.SetText("1.25");
  f.OutZonePrintCondition();
  EXPECT_EQ(PrintSettings.PrintCharScale, 1.25f);
}

}  // namespace
}  // namespace zelk::output::test
