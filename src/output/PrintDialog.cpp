/*
 * Keeps one set of printer settings for the program and carries it between the set-up dialog, the
 * kept record and the current printer. The dialog or a capture fills the record and marks it as
 * set; a restore puts it back on whichever printer is then current.
 */
#include "output/PrintDialog.h"

#include "model/ModelHeader.h"
#include "platform/Printer.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

namespace {

platform::PrinterSetup KeptSetup() {
  const PrinterDeviceModeRecord& d = PrinterDeviceMode;
  // Filled by position in PrinterSetup's order, which differs from the record's own field order.
  return {d.dmCopies, d.dmDuplex, d.dmOrientation, d.dmPaperSize, d.dmPrintQuality};
}

void Keep(const platform::PrinterSetup& s) {
  PrinterDeviceModeRecord& d = PrinterDeviceMode;
  d.dmCopies = static_cast<int16_t>(s.copies);
  d.dmDuplex = static_cast<int16_t>(s.duplex);
  d.dmOrientation = static_cast<int16_t>(s.orientation);
  d.dmPaperSize = static_cast<int16_t>(s.paperSize);
  d.dmPrintQuality = static_cast<int16_t>(s.printQuality);
}

// The device name field holds 32 characters; the name is what comes before
// its first NUL.
std::string DeviceNameField(const std::string& name) {
  std::string field = name.substr(0, name.find('\0'));
  if (field.size() > 32) field.resize(32);
  return field;
}

}  // namespace

void PrinterDialogShow(const void* /*owner*/, int flags) {
  platform::PrinterDevice& current = platform::CurrentPrinter();
  platform::PrintSetupRequest request;
  request.deviceName = current.DeviceName();
  request.flags = flags;
  request.setup = PrinterDeviceModeSet == 1 ? KeptSetup() : platform::PrinterSetupRead(current, {});
  const auto choice = platform::PrintSetupDialog(request);
  if (!choice) {
    model::OperationCancelled = 1;
    return;
  }
  const std::string chosen = DeviceNameField(choice->deviceName);
  // Both names are cut to the field's length, so a printer with a longer name still matches. When
  // no installed printer matches, the current one stays and receives the settings.
  if (chosen != DeviceNameField(current.DeviceName())) {
    for (platform::PrinterDevice* p : platform::Printers()) {
      if (vb::UCase(DeviceNameField(p->DeviceName())) == vb::UCase(chosen)) {
        platform::CurrentPrinterSet(*p);
        break;
      }
    }
  }
  PrinterDeviceModeSet = 1;
  PrinterDeviceMode.dmDeviceName = chosen;
  Keep(choice->setup);
  // Asks for the current printer again, because `current` still refers to the one from before the
  // choice.
  platform::PrinterSetupApply(platform::CurrentPrinter(), choice->setup);
}

void PrinterSettingRestore(const void* /*owner*/, int /*flags*/) {
  // PrinterDeviceModeSet is not consulted, so a capture or an accepted dialog must have filled the
  // record beforehand.
  platform::PrinterSetupApply(platform::CurrentPrinter(), KeptSetup());
}

void PrinterSettingsCapture() {
  platform::PrinterDevice& current = platform::CurrentPrinter();
  Keep(platform::PrinterSetupRead(current, KeptSetup()));
  PrinterDeviceMode.dmDeviceName = DeviceNameField(current.DeviceName());
  PrinterDeviceModeSet = 1;
}

}  // namespace zelk::output
