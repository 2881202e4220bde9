#pragma once
// The printers of the Qt host: every installed printer, and a "PDF" printer
// that is always offered (current when nothing is installed) and writes each
// document to a new file beside the data file (model.pdf, model-2.pdf, …;
// never over an existing file), its printable area 6 mm inside the sheet.
// Installs them as the platform's printers, with the print set-up dialog and
// the font dialog.
#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Printer.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QRadioButton;
class QSpinBox;

namespace zelk::qt {

class PrinterTarget;

class QtPrinter : public platform::PrinterDevice {
 public:
  // The PDF printer: `stem` gives the path its files are named after
  // (without ".pdf").
  explicit QtPrinter(std::function<std::string()> stem);
  // An installed printer, by its name.
  explicit QtPrinter(const std::string& printerName);
  ~QtPrinter() override;

  draw::DrawTarget& Target() override;
  std::string DeviceName() const override { return name_; }
  std::string DriverName() const override { return driver_; }
  std::string Port() const override { return port_; }
  void NewPage() override;
  // Ends the document; one that could not be written is reported.
  void EndDoc() override;
  // Ends the document without a word (the program is closing).
  void Close();
  bool DocumentStarted() const override;
  std::optional<int> Property(platform::PrinterProperty property) const override;
  bool SetProperty(platform::PrinterProperty property, int value) override;

  bool IsPdf() const { return pdf_; }
  // The file of the last PDF document started (empty before the first).
  const std::string& LastFile() const { return lastFile_; }

 private:
  void Init();
  // The settings held while a document was open, set now that it has ended.
  void AfterDocumentApply();

  std::string name_, driver_, port_;
  bool pdf_ = false;
  std::unique_ptr<PrinterTarget> target_;
  std::map<platform::PrinterProperty, int> values_;
  std::map<platform::PrinterProperty, int> afterDocument_;
  std::function<std::string()> stem_;
  std::string lastFile_;
  // Told the file of each PDF document written (none: silent).
  std::function<void(const std::string&)> writtenTell_;
  friend class QtPrinters;
};

// What the user is told after a print to a PDF file, followed by its path.
inline constexpr std::string_view PdfWrittenMessage = "PDFファイルに印刷しました。\n";

class QtPrinters : public platform::PrinterHost {
 public:
  // `stem`: the path the PDF printer names its files after (the data file
  // without its extension). `installed`: offer the system's printers too.
  explicit QtPrinters(std::function<std::string()> stem, bool installed = true);
  ~QtPrinters() override;
  // After each PDF document the user is told where the file went, and the
  // file is opened with the desktop's viewer when one is set (the program;
  // tests leave the PDF printer silent).
  void PdfWrittenTellSet(bool tell, bool open = true);
  QtPrinters(const QtPrinters&) = delete;
  QtPrinters& operator=(const QtPrinters&) = delete;

  std::vector<platform::PrinterDevice*> Printers() override;
  platform::PrinterDevice* Current() override { return current_; }
  void SetCurrent(platform::PrinterDevice& printer) override;
  QtPrinter& Pdf() { return *pdf_; }

 private:
  std::vector<std::unique_ptr<QtPrinter>> printers_;
  QtPrinter* pdf_ = nullptr;
  platform::PrinterDevice* current_ = nullptr;
  platform::PrinterHost* oldHost_ = nullptr;
  platform::PrintSetupDialogHook oldSetup_;
  platform::FontDialogHook oldFont_;
  platform::PicturePaintHook oldPicture_;
};

// The print set-up dialog: printer, paper, orientation, copies and duplex
// (the print quality is passed through).
class PrintSetupWindow : public QDialog {
 public:
  PrintSetupWindow(const platform::PrintSetupRequest& request, const std::vector<std::string>& printers,
                   QWidget* parent = nullptr);
  platform::PrintSetupChoice Choice() const;

  QComboBox* printer;
  QComboBox* paper;
  QRadioButton* portrait;
  QRadioButton* landscape;
  QSpinBox* copies;
  QComboBox* duplex;

 private:
  int quality_;
};

// The font dialog: the installed faces (a fixed-pitch one marked), size,
// bold and italic. It opens on the face in use; a face name typed is taken
// only when it names an installed face whole, never the first face that
// begins so, so a fixed-pitch face is not swapped for its proportional
// sibling.
class FontChooser : public QDialog {
 public:
  FontChooser(const platform::FontChoice& primed, QWidget* parent = nullptr);
  // The face the name box names, or empty when it names none.
  QString ChosenFamily() const;
  platform::FontChoice Choice() const;

  QLineEdit* name;
  QListWidget* faces;
  QComboBox* size;
  QCheckBox* bold;
  QCheckBox* italic;
  QLabel* sample;
  QDialogButtonBox* buttons;

 private:
  void NameEdited(const QString& text);
  void Refresh();
  platform::FontChoice primed_;
};

std::optional<platform::PrintSetupChoice> ShowPrintSetupDialog(const platform::PrintSetupRequest& request);
platform::FontChoice ShowFontDialog(const platform::FontChoice& primed, int flags);

}  // namespace zelk::qt
