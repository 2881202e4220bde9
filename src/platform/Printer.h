#pragma once
// The printer as the program sees it: a drawing target that collects pages
// into documents, its device names and five device settings, the installed
// printers with the current one, and the two dialogs printing asks the user
// through (print set-up and font). The Qt host installs real printers and
// dialogs; tests install a recording printer and scripted dialogs.
//
// A document starts with the first thing drawn on the target; EndDoc with
// nothing drawn makes no document. The printable area is the target's size:
// ScaleWidth and ScaleHeight once the scale mode is millimetres or
// centimetres. A printer that does not answer has a printable area of 0.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/DrawTarget.h"

namespace zelk::platform {

// The device settings a printer may refuse to take, one by one.
enum class PrinterProperty { Copies, Duplex, Orientation, PaperSize, PrintQuality };

// Orientation 1 portrait, 2 landscape; paper codes of the system's list
// (8 A3, 9 A4, 11 A5, 12 JIS B4, 13 JIS B5); duplex 1 simplex, 2 long
// edge, 3 short edge; quality a negative level (-1 draft .. -4 high) or
// dots per inch.
constexpr int OrientationPortrait = 1;
constexpr int OrientationLandscape = 2;
constexpr int PaperA3 = 8;
constexpr int PaperA4 = 9;
constexpr int PaperA5 = 11;
constexpr int PaperB4 = 12;
constexpr int PaperB5 = 13;

// The five settings in the order they are applied to a printer.
struct PrinterSetup {
  int copies = 1;
  int duplex = 1;
  int orientation = OrientationPortrait;
  int paperSize = PaperA4;
  int printQuality = 0;
  friend bool operator==(const PrinterSetup&, const PrinterSetup&) = default;
};

class PrinterDevice {
 public:
  virtual ~PrinterDevice() = default;

  virtual draw::DrawTarget& Target() = 0;
  virtual std::string DeviceName() const = 0;
  virtual std::string DriverName() const = 0;
  virtual std::string Port() const = 0;

  // Ends the current page and starts the next one (starting the document
  // first when nothing has been drawn yet).
  virtual void NewPage() = 0;
  // Ends the document and sends it; nothing happens when none has started.
  virtual void EndDoc() = 0;
  virtual bool DocumentStarted() const = 0;

  // A setting's value, or nothing when the printer gives none.
  virtual std::optional<int> Property(PrinterProperty property) const = 0;
  // Takes a setting; false when the printer refuses it (the value it had
  // stays). The printable area follows orientation and paper.
  virtual bool SetProperty(PrinterProperty property, int value) = 0;
};

// The installed printers and the current one, as the host offers them.
class PrinterHost {
 public:
  virtual ~PrinterHost() = default;
  virtual std::vector<PrinterDevice*> Printers() = 0;
  // Null when there is no printer at all.
  virtual PrinterDevice* Current() = 0;
  virtual void SetCurrent(PrinterDevice& printer) = 0;
};

// Installs a host and returns the previous one (null: no printer).
PrinterHost* SetPrinterHost(PrinterHost* host);
std::vector<PrinterDevice*> Printers();
// The current printer; without any, a printer that does not answer (a
// printable area of 0, no names, drawings dropped, every setting refused).
PrinterDevice& CurrentPrinter();
// Makes an installed printer current.
void CurrentPrinterSet(PrinterDevice& printer);

// Reads the five settings of a printer, a setting the printer gives no value
// for left as `fallback` holds it.
PrinterSetup PrinterSetupRead(const PrinterDevice& printer, PrinterSetup fallback = {});
// Applies the five settings in the order copies, duplex, orientation, paper
// size, print quality; a refused one is skipped.
void PrinterSetupApply(PrinterDevice& printer, const PrinterSetup& setup);

// ---- Pictures ----------------------------------------------------------------
// Paints what one drawing target shows into a rectangle of another, given in
// the second's scale units (the hard copy of the view on paper). The Qt host
// installs it; without one nothing is painted and false is returned.
using PicturePaintHook =
    std::function<bool(draw::DrawTarget& from, draw::DrawTarget& to, double x, double y, double w, double h)>;
bool PaintPicture(draw::DrawTarget& from, draw::DrawTarget& to, double x, double y, double w, double h);
PicturePaintHook SetPicturePaintHook(PicturePaintHook hook);

// ---- Print set-up dialog ----------------------------------------------------
struct PrintSetupRequest {
  // The printer the dialog opens on and the settings it shows.
  std::string deviceName;
  PrinterSetup setup;
  // The dialog's flags as the caller passes them (64: printer set-up).
  int flags = 64;
};
struct PrintSetupChoice {
  std::string deviceName;
  PrinterSetup setup;
};
// The chosen printer and settings, or nothing when the user cancelled.
using PrintSetupDialogHook = std::function<std::optional<PrintSetupChoice>(const PrintSetupRequest&)>;
std::optional<PrintSetupChoice> PrintSetupDialog(const PrintSetupRequest& request);
// The default hook cancels.
PrintSetupDialogHook SetPrintSetupDialogHook(PrintSetupDialogHook hook);

// ---- Font dialog -------------------------------------------------------------
struct FontChoice {
  std::string name;
  float size = 9;
  bool bold = false;
  bool italic = false;
  bool strikethru = false;
  bool underline = false;
  friend bool operator==(const FontChoice&, const FontChoice&) = default;
};
// Flags 1 screen fonts, 2 printer fonts, 3 both. Cancel gives back the
// primed font, so the hook always answers with a font.
using FontDialogHook = std::function<FontChoice(const FontChoice& primed, int flags)>;
FontChoice FontDialog(const FontChoice& primed, int flags);
// The default hook answers with the primed font (as a cancel does).
FontDialogHook SetFontDialogHook(FontDialogHook hook);

}  // namespace zelk::platform
