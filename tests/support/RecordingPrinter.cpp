/*
 * Keeps the drawing calls of a print job in memory, page by page and document by document. Calls
 * collect in the target's log; NewPage turns the log into a finished page, and EndDoc adds the
 * last page and stores the document with its settings. A change of setting, fixed area or
 * answering state ends in Resize, which works out the printable area again. A host object offers a
 * set of such printers to the platform and puts the previous host back when destroyed.
 */
#include "support/RecordingPrinter.h"

#include <cmath>

namespace zelk::testing {

using platform::PrinterProperty;

namespace {

constexpr double kDpi = 600;
constexpr double kMarginMm = 6;

// Paper width and height in millimetres, portrait.
bool PaperMm(int code, double& w, double& h) {
  // An unknown code returns false with w and h untouched, which is how SetProperty rejects a paper
  // size.
  switch (code) {
    case platform::PaperA3: w = 297, h = 420; return true;
    case platform::PaperA4: w = 210, h = 297; return true;
    case platform::PaperA5: w = 148, h = 210; return true;
    case platform::PaperB4: w = 257, h = 364; return true;
    case platform::PaperB5: w = 182, h = 257; return true;
    default: return false;
  }
}

int Pixels(double mm) { return static_cast<int>(std::lround(mm / 25.4 * kDpi)); }

const char* NameOf(PrinterProperty p) {
  switch (p) {
    case PrinterProperty::Copies: return "Copies";
    case PrinterProperty::Duplex: return "Duplex";
    case PrinterProperty::Orientation: return "Orientation";
    case PrinterProperty::PaperSize: return "PaperSize";
    case PrinterProperty::PrintQuality: return "PrintQuality";
  }
  return "?";
}

}  // namespace

RecordingPrinter::RecordingPrinter(std::string deviceName, std::string driverName, std::string port)
    : deviceName_(std::move(deviceName)),
      driverName_(std::move(driverName)),
      port_(std::move(port)),
      target_(1, 1, 1440.0 / kDpi, 1440.0 / kDpi) {
  // All five settings are filled in here because Property reads them with at(), which throws on a
  // missing key.
  values_ = {{PrinterProperty::Copies, 1},
             {PrinterProperty::Duplex, 1},
             {PrinterProperty::Orientation, platform::OrientationPortrait},
             {PrinterProperty::PaperSize, platform::PaperA4},
             {PrinterProperty::PrintQuality, 600}};
  Resize();
}

// Not answering wins over a fixed area, and a fixed area wins over paper and orientation. A4
// portrait gives 210 - 12 = 198 by 297 - 12 = 285 mm, so 4677 by 6732 pixels; landscape swaps the
// sides first.
void RecordingPrinter::Resize() {
  if (!answering_) {
    target_.SetDeviceSize(0, 0);
    return;
  }
  if (fixedWidthMm_ > 0) {
    target_.SetDeviceSize(Pixels(fixedWidthMm_), Pixels(fixedHeightMm_));
    return;
  }
  double w = 210, h = 297;
  PaperMm(values_[PrinterProperty::PaperSize], w, h);
  if (values_[PrinterProperty::Orientation] == platform::OrientationLandscape) std::swap(w, h);
  target_.SetDeviceSize(Pixels(w - 2 * kMarginMm), Pixels(h - 2 * kMarginMm));
}

void RecordingPrinter::SetAnswering(bool answering) {
  answering_ = answering;
  Resize();
}

// A width of 0 or less hands the area back to paper and orientation, as Resize tests the width
// alone.
void RecordingPrinter::SetPrintableArea(double widthMm, double heightMm) {
  fixedWidthMm_ = widthMm;
  fixedHeightMm_ = heightMm;
  Resize();
}

// The flag is needed because NewPage empties the log, so a document may be open with no calls
// waiting.
bool RecordingPrinter::DocumentStarted() const { return started_ || !target_.Calls().empty(); }

void RecordingPrinter::NewPage() {
  started_ = true;
  pages_.push_back({target_.Calls()});
  target_.ClearLog();
}

void RecordingPrinter::EndDoc() {
  // Without this, EndDoc on an idle printer would store a document holding one blank page.
  if (!DocumentStarted()) return;
  pages_.push_back({target_.Calls()});
  target_.ClearLog();
  Document d;
  d.pages = std::move(pages_);
  d.setup = platform::PrinterSetupRead(*this);
  documents_.push_back(std::move(d));
  pages_.clear();
  started_ = false;
}

std::optional<int> RecordingPrinter::Property(PrinterProperty property) const {
  if (!answering_) return std::nullopt;
  return values_.at(property);
}

bool RecordingPrinter::SetProperty(PrinterProperty property, int value) {
  if (!answering_ || refused_.count(property)) return false;
  if (property == PrinterProperty::PaperSize) {
    double w, h;
    if (!PaperMm(value, w, h)) return false;
  }
  if (property == PrinterProperty::Orientation && value != 1 && value != 2) return false;
  // Only accepted writes get here, so a rejected one leaves the value, the list of writes and the
  // area unchanged.
  values_[property] = value;
  writes_.push_back(std::string(NameOf(property)) + "=" + std::to_string(value));
  Resize();
  return true;
}

std::vector<draw::DrawCall> RecordingPrinter::AllCalls() const {
  std::vector<draw::DrawCall> all;
  for (const Document& d : documents_)
    for (const Page& p : d.pages) all.insert(all.end(), p.calls.begin(), p.calls.end());
  for (const Page& p : pages_) all.insert(all.end(), p.calls.begin(), p.calls.end());
  all.insert(all.end(), target_.Calls().begin(), target_.Calls().end());
  return all;
}

RecordingPrinters::RecordingPrinters(std::vector<std::string> deviceNames) {
  for (auto& n : deviceNames) printers_.push_back(std::make_unique<RecordingPrinter>(n));
  current_ = printers_.empty() ? nullptr : printers_.front().get();
  old_ = platform::SetPrinterHost(this);
}

RecordingPrinters::~RecordingPrinters() { platform::SetPrinterHost(old_); }

std::vector<platform::PrinterDevice*> RecordingPrinters::Printers() {
  std::vector<platform::PrinterDevice*> all;
  for (auto& p : printers_) all.push_back(p.get());
  return all;
}

platform::PrinterDevice* RecordingPrinters::Current() { return current_; }

// A printer that is not in this set leaves the current one unchanged.
void RecordingPrinters::SetCurrent(platform::PrinterDevice& printer) {
  for (auto& p : printers_)
    if (p.get() == &printer) current_ = p.get();
}

}  // namespace zelk::testing
