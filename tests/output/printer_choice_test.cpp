// The printer choice: the set-up dialog makes a printer current and applies
// the chosen settings in a fixed order, cancel changes nothing, the kept
// settings prime the next dialog and are put back before printing.
#include <gtest/gtest.h>

#include "model/ModelHeader.h"
#include "output/PrintDialog.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrintDialogs.h"

namespace zelk::output::test {
namespace {

using platform::PrinterProperty;
using testing::RecordingPrinters;
using testing::ScriptedPrintDialogs;

// The kept settings, their set flag and the cancel flag are globals that outlive a test, so they
// are cleared on both sides: a choice left by one test would prime the dialog of the next.
class PrinterChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    PrinterDeviceMode = {};
    PrinterDeviceModeSet = 0;
    model::OperationCancelled = 0;
  }
  void TearDown() override {
    PrinterDeviceMode = {};
    PrinterDeviceModeSet = 0;
    model::OperationCancelled = 0;
  }
};

TEST_F(PrinterChoice, AnotherPrinterBecomesCurrentWithTheChosenSettingsInOrder) {
  RecordingPrinters printers({"Office Laser", "Plotter A3"});
  // With Duplex refused, the test shows that one setting the printer won't take does not stop
  // those applied after it.
  printers[1].Refuse(PrinterProperty::Duplex);
  ScriptedPrintDialogs dialogs;
  // The name comes back in capitals on purpose: it must still find "Plotter A3". In the setup the
  // third number is the orientation, 2 for landscape.
  dialogs.ExpectPrintSetup(platform::PrintSetupChoice{"PLOTTER A3", {2, 2, 2, platform::PaperA3, 300}},
                           [](const platform::PrintSetupRequest& r) {
                             EXPECT_EQ(r.deviceName, "Office Laser");
                             EXPECT_EQ(r.flags, 64);
                             // Nothing is kept yet, so the dialog is primed from the current
                             // printer, which stands at A4.
                             EXPECT_EQ(r.setup.paperSize, platform::PaperA4);
                           });

  PrinterDialogShow(nullptr, 64);

  EXPECT_EQ(&platform::CurrentPrinter(), &printers[1]);
  // The order of the writes is part of what is checked. PaperSize=8 is the code of A3, and the
  // refused Duplex leaves no entry.
  EXPECT_EQ(printers[1].Writes(),
            (std::vector<std::string>{"Copies=2", "Orientation=2", "PaperSize=8", "PrintQuality=300"}));
  EXPECT_TRUE(printers[0].Writes().empty());
  EXPECT_EQ(PrinterDeviceModeSet, 1);
  EXPECT_EQ(PrinterDeviceMode.dmPaperSize, platform::PaperA3);
  EXPECT_EQ(PrinterDeviceMode.dmOrientation, 2);
  EXPECT_EQ(model::OperationCancelled, 0);
  // Landscape A3, 6 mm inside the sheet.
  draw::DrawTarget& t = printers[1].Target();
  t.SetScaleMode(draw::ScaleCentimetres);
  // A3 landscape is 42.0 x 29.7 cm; 0.6 cm off each side leaves 42.0 - 1.2 = 40.8 across and 29.7
  // - 1.2 = 28.5 down.
  EXPECT_NEAR(t.ScaleWidth(), 40.8, 0.01);
  EXPECT_NEAR(t.ScaleHeight(), 28.5, 0.01);
}

TEST_F(PrinterChoice, CancelChangesNothing) {
  RecordingPrinters printers({"Office Laser", "Plotter A3"});
  ScriptedPrintDialogs dialogs;
  // An empty choice plays the user pressing cancel.
  dialogs.ExpectPrintSetup(std::nullopt);

  PrinterDialogShow(nullptr, 64);

  EXPECT_EQ(model::OperationCancelled, 1);
  EXPECT_EQ(PrinterDeviceModeSet, 0);
  EXPECT_EQ(&platform::CurrentPrinter(), &printers[0]);
  EXPECT_TRUE(printers[0].Writes().empty());
}

TEST_F(PrinterChoice, TheSameNameChosenAgainKeepsTheCurrentPrinterWhateverTheCase) {
  // Two printers whose names differ only in case: choosing the current one
  // again must not jump to the first that matches without regard to case.
  RecordingPrinters printers({"LAB", "lab"});
  // The second printer is made current so that a search ignoring case, which would stop at "LAB",
  // gives a different result from keeping the current one.
  platform::CurrentPrinterSet(printers[1]);
  ScriptedPrintDialogs dialogs;
  dialogs.ExpectPrintSetup(platform::PrintSetupChoice{"lab", {1, 1, 1, platform::PaperA4, 600}});

  PrinterDialogShow(nullptr, 64);

  EXPECT_EQ(&platform::CurrentPrinter(), &printers[1]);
}

TEST_F(PrinterChoice, KeptSettingsPrimeTheNextDialogAndAreRestoredBeforePrinting) {
  RecordingPrinters printers({"Office Laser"});
  ScriptedPrintDialogs dialogs;
  dialogs.ExpectPrintSetup(platform::PrintSetupChoice{"Office Laser", {3, 2, 2, platform::PaperB4, 600}});
  PrinterDialogShow(nullptr, 64);

  // Someone changes the printer behind the program's back.
  printers[0].SetProperty(PrinterProperty::Orientation, 1);
  // The printer now stands at portrait A4 while landscape B4 is kept, so the next request shows
  // which of the two the dialog was primed from.
  printers[0].SetProperty(PrinterProperty::PaperSize, platform::PaperA4);
  dialogs.ExpectPrintSetup(std::nullopt, [](const platform::PrintSetupRequest& r) {
    EXPECT_EQ(r.setup, (platform::PrinterSetup{3, 2, 2, platform::PaperB4, 600}));
  });
  PrinterDialogShow(nullptr, 64);
  EXPECT_EQ(PrinterDeviceModeSet, 1);  // cancel leaves the kept settings

  // The cancelled dialog applied nothing, so it is this call that must bring the printer from
  // portrait A4 back to the kept setup.
  PrinterSettingRestore(nullptr, 64);
  EXPECT_EQ(platform::PrinterSetupRead(printers[0]), (platform::PrinterSetup{3, 2, 2, platform::PaperB4, 600}));
}

TEST_F(PrinterChoice, CaptureReadsThePrintersOwnSettings) {
  RecordingPrinters printers({"Office Laser"});
  printers[0].SetProperty(PrinterProperty::Copies, 4);
  printers[0].SetProperty(PrinterProperty::Orientation, 2);

  PrinterSettingsCapture();

  // Capturing alone marks the settings as kept; no dialog has to be shown first.
  EXPECT_EQ(PrinterDeviceModeSet, 1);
  EXPECT_EQ(PrinterDeviceMode.dmCopies, 4);
  EXPECT_EQ(PrinterDeviceMode.dmOrientation, 2);
  // The paper size was not set in this test, so A4 is the recording printer's starting value.
  EXPECT_EQ(PrinterDeviceMode.dmPaperSize, platform::PaperA4);
  EXPECT_EQ(PrinterDeviceMode.dmDeviceName, "Office Laser");
}

// No RecordingPrinters is created here, so the name the dialog returns matches no printer.
TEST_F(PrinterChoice, WithoutAnyPrinterTheDialogStillAnswersAndNothingBreaks) {
  ScriptedPrintDialogs dialogs;
  dialogs.ExpectPrintSetup(platform::PrintSetupChoice{"Gone", {1, 1, 2, platform::PaperA4, 600}});
  PrinterDialogShow(nullptr, 64);
  // The current printer can still be asked without one installed: it answers with an empty name
  // and a sheet of width 0.
  EXPECT_EQ(platform::CurrentPrinter().DeviceName(), "");
  platform::CurrentPrinter().Target().SetScaleMode(draw::ScaleCentimetres);
  EXPECT_EQ(platform::CurrentPrinter().Target().ScaleWidth(), 0);
  PrinterSettingsCapture();
  // SetUp emptied the record, so this 2 can only come from the dialog's choice, which is kept
  // although its printer was not found.
  EXPECT_EQ(PrinterDeviceMode.dmOrientation, 2);  // no answer: the kept value stays
}

}  // namespace
}  // namespace zelk::output::test
