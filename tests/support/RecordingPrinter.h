#pragma once
// A recording printer for tests: a recording target whose pages are kept per
// document, with device names, the five settings (any of which can be made
// to refuse writes) and a printable area that follows paper and orientation
// (6 mm inside the sheet at 600 dpi) or is set outright. RecordingPrinters
// installs a set of them as the installed printers for the life of the object.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Printer.h"
#include "platform/draw/RecordingTarget.h"

namespace zelk::testing {

class RecordingPrinter : public platform::PrinterDevice {
 public:
  struct Page {
    std::vector<draw::DrawCall> calls;
  };
  struct Document {
    std::vector<Page> pages;
    platform::PrinterSetup setup;  // the settings when it was ended
  };

  explicit RecordingPrinter(std::string deviceName, std::string driverName = "recording",
                            std::string port = "FILE:");

  draw::RecordingTarget& Recorder() { return target_; }
  draw::DrawTarget& Target() override { return target_; }
  std::string DeviceName() const override { return deviceName_; }
  std::string DriverName() const override { return driverName_; }
  std::string Port() const override { return port_; }
  void NewPage() override;
  void EndDoc() override;
  bool DocumentStarted() const override;
  std::optional<int> Property(platform::PrinterProperty property) const override;
  bool SetProperty(platform::PrinterProperty property, int value) override;

  // Writes of this setting are refused from now on.
  void Refuse(platform::PrinterProperty property) { refused_.insert(property); }
  // A printer that does not answer has a printable area of 0.
  void SetAnswering(bool answering);
  // The printable area in millimetres, whatever paper and orientation say.
  void SetPrintableArea(double widthMm, double heightMm);

  const std::vector<Document>& Documents() const { return documents_; }
  // Every call of every page of every document, in order.
  std::vector<draw::DrawCall> AllCalls() const;
  // Settings written in order, as "Copies=2".
  const std::vector<std::string>& Writes() const { return writes_; }

 private:
  void Resize();

  std::string deviceName_, driverName_, port_;
  draw::RecordingTarget target_;
  std::map<platform::PrinterProperty, int> values_;
  std::set<platform::PrinterProperty> refused_;
  bool answering_ = true;
  double fixedWidthMm_ = 0, fixedHeightMm_ = 0;
  std::vector<Page> pages_;  // pages of the document in progress, before the last
  bool started_ = false;
  std::vector<Document> documents_;
  std::vector<std::string> writes_;
};

// Installs the given printers (the first current) as the platform's printers.
class RecordingPrinters : public platform::PrinterHost {
 public:
  explicit RecordingPrinters(std::vector<std::string> deviceNames = {"Recording Printer"});
  ~RecordingPrinters() override;
  RecordingPrinters(const RecordingPrinters&) = delete;
  RecordingPrinters& operator=(const RecordingPrinters&) = delete;

  RecordingPrinter& operator[](size_t i) { return *printers_[i]; }
  RecordingPrinter& CurrentRecorder() { return *current_; }

  std::vector<platform::PrinterDevice*> Printers() override;
  platform::PrinterDevice* Current() override;
  void SetCurrent(platform::PrinterDevice& printer) override;

 private:
  std::vector<std::unique_ptr<RecordingPrinter>> printers_;
  RecordingPrinter* current_ = nullptr;
  platform::PrinterHost* old_ = nullptr;
};

}  // namespace zelk::testing
