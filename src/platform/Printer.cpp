#include "platform/Printer.h"

#include <utility>

#include "platform/draw/BlankTarget.h"

namespace zelk::platform {

namespace {

class SilentPrinter : public PrinterDevice {
 public:
  draw::DrawTarget& Target() override { return target_; }
  std::string DeviceName() const override { return {}; }
  std::string DriverName() const override { return {}; }
  std::string Port() const override { return {}; }
  void NewPage() override {}
  void EndDoc() override {}
  bool DocumentStarted() const override { return false; }
  std::optional<int> Property(PrinterProperty) const override { return std::nullopt; }
  bool SetProperty(PrinterProperty, int) override { return false; }

 private:
  // No printable area, nothing kept.
  draw::BlankTarget target_{0, 0, 2.4, 2.4};
};

// Not owned: whoever installs a host must keep it alive until another replaces it.
PrinterHost* host = nullptr;
PrintSetupDialogHook printSetupHook;
FontDialogHook fontHook;
PicturePaintHook pictureHook;

}  // namespace

PrinterHost* SetPrinterHost(PrinterHost* h) { return std::exchange(host, h); }

std::vector<PrinterDevice*> Printers() { return host ? host->Printers() : std::vector<PrinterDevice*>{}; }

PrinterDevice& CurrentPrinter() {
  if (host) {
    // A host without a current printer falls through to the silent one, just as no host does.
    if (PrinterDevice* p = host->Current()) return *p;
  }
  static SilentPrinter silent;
  return silent;
}

void CurrentPrinterSet(PrinterDevice& printer) {
  if (host) host->SetCurrent(printer);
}

PrinterSetup PrinterSetupRead(const PrinterDevice& printer, PrinterSetup fallback) {
  auto read = [&](PrinterProperty p, int& into) {
    // An unanswered setting leaves the fallback's value: if only Copies answers, with 3, the
    // default fallback comes back with copies 3 and paperSize still 9.
    if (auto v = printer.Property(p)) into = *v;
  };
  read(PrinterProperty::Copies, fallback.copies);
  read(PrinterProperty::Duplex, fallback.duplex);
  read(PrinterProperty::Orientation, fallback.orientation);
  read(PrinterProperty::PaperSize, fallback.paperSize);
  read(PrinterProperty::PrintQuality, fallback.printQuality);
  return fallback;
}

void PrinterSetupApply(PrinterDevice& printer, const PrinterSetup& setup) {
  // The results are ignored on purpose of order: a refused setting keeps its old value and the
  // next is still tried.
  printer.SetProperty(PrinterProperty::Copies, setup.copies);
  printer.SetProperty(PrinterProperty::Duplex, setup.duplex);
  printer.SetProperty(PrinterProperty::Orientation, setup.orientation);
  printer.SetProperty(PrinterProperty::PaperSize, setup.paperSize);
  printer.SetProperty(PrinterProperty::PrintQuality, setup.printQuality);
}

bool PaintPicture(draw::DrawTarget& from, draw::DrawTarget& to, double x, double y, double w, double h) {
  // The test comes first because calling an empty std::function throws.
  return pictureHook && pictureHook(from, to, x, y, w, h);
}

PicturePaintHook SetPicturePaintHook(PicturePaintHook hook) { return std::exchange(pictureHook, std::move(hook)); }

std::optional<PrintSetupChoice> PrintSetupDialog(const PrintSetupRequest& request) {
  if (!printSetupHook) return std::nullopt;
  return printSetupHook(request);
}

PrintSetupDialogHook SetPrintSetupDialogHook(PrintSetupDialogHook hook) {
  // Installing an empty hook brings back the cancelling default.
  return std::exchange(printSetupHook, std::move(hook));
}

FontChoice FontDialog(const FontChoice& primed, int flags) {
  if (!fontHook) return primed;
  return fontHook(primed, flags);
}

FontDialogHook SetFontDialogHook(FontDialogHook hook) { return std::exchange(fontHook, std::move(hook)); }

}  // namespace zelk::platform
