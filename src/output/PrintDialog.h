#pragma once
// The printer choice: the print set-up dialog makes a printer current and
// sets its five settings, which are kept until the program ends and put back
// on the printer before every print.
#include <cstdint>
#include <string>

namespace zelk::output {

// The kept device settings (the set-up dialog's device mode as far as the
// program reads it): the device name (at most 32 characters) and the five
// settings; orientation 1 portrait, 2 landscape; paper by the system's codes.
struct PrinterDeviceModeRecord {
  std::string dmDeviceName;
  int16_t dmOrientation = 0;
  int16_t dmPaperSize = 0;
  int16_t dmCopies = 0;
  int16_t dmPrintQuality = 0;
  int16_t dmDuplex = 0;
};
inline PrinterDeviceModeRecord PrinterDeviceMode;
// 1 once PrinterDeviceMode holds settings (captured or chosen); a change of
// program mode and the result-list dialog set it back to 0.
inline int32_t PrinterDeviceModeSet = 0;

// The print set-up dialog on the current printer, primed with the kept
// settings when there are any, else with the printer's own. Cancel sets
// OperationCancelled to 1 and changes nothing. OK makes the installed
// printer of the chosen name (case aside) current when it is another one,
// keeps the chosen settings and applies them to the current printer.
// `owner` and `flags` are passed on as the dialog's (every caller passes 64).
void PrinterDialogShow(const void* owner, int flags);
// Applies the kept settings to the current printer (arguments unused).
void PrinterSettingRestore(const void* owner, int flags);
// Copies the current printer's five settings into the kept ones (a setting
// the printer gives no value for keeps the kept value) and marks them kept.
void PrinterSettingsCapture();

}  // namespace zelk::output
