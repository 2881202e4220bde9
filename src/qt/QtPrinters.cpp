/*
 * Turns the platform's printer requests into calls on QPrinter and runs the set-up and font
 * dialogs that feed them. A caller draws on a printer's target and ends the document through
 * EndDoc; settings go through SetProperty, which applies a value at once, refuses it, or holds it
 * until the document has ended. The last accepted values are kept in a map, and reads are answered
 * from there, not from QPrinter. Building the printer host puts its hooks in place of the current
 * ones, and destroying it ends open documents and puts the old hooks back, so hosts must be torn
 * down in reverse order of creation. The dialogs change no printer themselves: they return a
 * choice and leave it to the caller to apply.
 */
#include "qt/QtPrinters.h"

#include <cmath>
#include <utility>

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRawFont>
#include <QSpinBox>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/MsgBox.h"
#include "platform/draw/FontFaces.h"
#include "qt/PrinterTarget.h"
#include "qt/QtDrawText.h"
#include "qt/QtHost.h"
#include "qt/RasterTarget.h"

namespace zelk::qt {

using platform::PrinterProperty;

namespace {

// Margin on all four sides, set at construction and again after each paper change. On A4 (210 by
// 297 mm) it leaves 198 by 285 mm to print on.
constexpr double kPdfMarginMm = 6;
// At this resolution a millimetre is about 23.6 dots, so the 6 mm margin is about 142 dots.
constexpr int kPdfDpi = 600;
// The code of a paper the system's list has no code for here.
constexpr int kPaperOther = 256;

struct PaperCode {
  int code;
  QPageSize::PageSizeId id;
  const char* name;
};
// One table serves both lookups below and the paper list of the set-up dialog, which shows the
// rows in this order. The B sizes are the JIS ones, larger than Qt's plain B4 and B5, which are
// ISO sheets. The names are read as Latin-1, so they must stay within it.
constexpr PaperCode kPapers[] = {
    {platform::PaperA3, QPageSize::A3, "A3"},
    {platform::PaperA4, QPageSize::A4, "A4"},
    {platform::PaperA5, QPageSize::A5, "A5"},
    {platform::PaperB4, QPageSize::JisB4, "B4 (JIS)"},
    {platform::PaperB5, QPageSize::JisB5, "B5 (JIS)"},
};

// A code outside the table gives nothing, which SetProperty takes as a refusal.
std::optional<QPageSize::PageSizeId> PageSizeOf(int code) {
  for (const auto& p : kPapers)
    if (p.code == code) return p.id;
  return std::nullopt;
}

// The reverse lookup does not fail: a Letter sheet set by the driver, for example, comes back as
// 256.
int CodeOf(QPageSize::PageSizeId id) {
  for (const auto& p : kPapers)
    if (p.id == id) return p.code;
  return kPaperOther;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---- Printers ------------------------------------------------------------------

QtPrinter::QtPrinter(std::function<std::string()> stem)
    : name_("PDF"), driver_("pdf"), port_("FILE:"), pdf_(true), stem_(std::move(stem)) {
  // This file name only stands in until the callback below sets the real one for a document.
  target_ = std::make_unique<PrinterTarget>(std::string("zelk3d.pdf"), kPdfDpi);
  target_->Printer().setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                    QPageLayout::Millimeter);
  target_->PageLayoutChanged();
  // The name is worked out per document, so it follows the stem of that moment and not the one at
  // construction. The callback holds this object's address, so the printer must not be moved;
  // QtPrinters keeps each one behind a unique_ptr.
  target_->SetDocumentStart([this](QPrinter& printer) {
    std::string stem = stem_ ? stem_() : std::string();
    if (stem.empty()) stem = "zelk3d";
    QString path = Q(stem) + QStringLiteral(".pdf");
    // Counts up from 2 until a name is free: with model.pdf and model-2.pdf on the disk, the
    // document goes to model-3.pdf.
    for (int n = 2; QFile::exists(path); ++n) path = Q(stem) + QStringLiteral("-%1.pdf").arg(n);
    printer.setOutputFileName(path);
    // Kept for EndDoc, which names this file in its messages whether the write worked or not.
    lastFile_ = path.toStdString();
  });
  Init();
}

QtPrinter::QtPrinter(const std::string& printerName) : name_(printerName) {
  const QPrinterInfo info = QPrinterInfo::printerInfo(Q(printerName));
  driver_ = info.makeAndModel().toStdString();
  port_ = info.location().toStdString();
  // HighResolution takes the printer's own resolution instead of a screen-like one; Init then
  // records it as the print quality.
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  target_ = std::make_unique<PrinterTarget>(std::move(printer));
  Init();
}

// Defined here because the header only forward-declares PrinterTarget, and unique_ptr needs the
// whole type to delete it.
QtPrinter::~QtPrinter() = default;

// Fills the map from the state QPrinter starts in, so that Property can answer before anything has
// been set. Both constructors call it last, as it needs the target and its final page layout. A
// duplex mode other than long or short side, automatic included, is recorded as 1, and a copy
// count below 1 as 1.
void QtPrinter::Init() {
  QPrinter& p = target_->Printer();
  values_[PrinterProperty::Copies] = std::max(1, p.copyCount());
  values_[PrinterProperty::Duplex] = p.duplex() == QPrinter::DuplexLongSide    ? 2
                                     : p.duplex() == QPrinter::DuplexShortSide ? 3
                                                                               : 1;
  values_[PrinterProperty::Orientation] = p.pageLayout().orientation() == QPageLayout::Landscape
                                              ? platform::OrientationLandscape
                                              : platform::OrientationPortrait;
  values_[PrinterProperty::PaperSize] = CodeOf(p.pageLayout().pageSize().id());
  values_[PrinterProperty::PrintQuality] = p.resolution();
}

draw::DrawTarget& QtPrinter::Target() { return *target_; }
void QtPrinter::NewPage() { target_->NewPage(); }
void QtPrinter::EndDoc() {
  // Asked before the document is ended. Without it, ending when nothing had been started could
  // announce the file of an earlier print.
  const bool started = target_->DocumentStarted();
  const bool written = target_->EndDoc();
  // Runs on success and failure alike, and before any message box, so the held settings are
  // already in force while the box waits for the user.
  AfterDocumentApply();
  if (written) {
    // A print to a file is no sheet in the user's hand: where it went is said.
    if (started && pdf_ && writtenTell_) writtenTell_(lastFile_);
    return;
  }
  // Nothing reached the paper: the user must not take the print for done.
  platform::MsgBox(pdf_ ? "印刷できませんでした。PDFファイルを作成できません。\n" + lastFile_
                        : "印刷できませんでした。プリンタ " + name_ + " に出力できません。",
                   platform::vbExclamation);
}

void QtPrinter::Close() {
  target_->EndDoc();
  AfterDocumentApply();
}

// Replays the held settings through SetProperty. The map is emptied first and a copy is walked,
// because SetProperty may write to afterDocument_ again; walking the member itself would change it
// during the loop and could repeat old values at the next document's end.
void QtPrinter::AfterDocumentApply() {
  const auto held = std::exchange(afterDocument_, {});
  for (const auto& [property, value] : held) SetProperty(property, value);
}
bool QtPrinter::DocumentStarted() const { return target_->DocumentStarted(); }

// Gives the last value applied. A value held for the end of a document does not show yet: with 1
// copy in force and 3 set while printing, this still answers 1 until the document ends.
std::optional<int> QtPrinter::Property(PrinterProperty property) const {
  auto it = values_.find(property);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

// False means refused, with the recorded value left as it was: each refusal returns before the
// store at the end. True means applied or, for copies and duplex in an open document, held.
bool QtPrinter::SetProperty(PrinterProperty property, int value) {
  QPrinter& p = target_->Printer();
  // Copies and duplex hold for a whole document: set while one is open (a
  // dialog putting the settings back between the zones of a sheet), they
  // take effect when it ends.
  if ((property == PrinterProperty::Copies || property == PrinterProperty::Duplex) && target_->DocumentStarted()) {
    if (property == PrinterProperty::Copies && value < 1) return false;
    // A later value for the same property replaces the held one. Only the copy count is checked at
    // this point; a duplex value meets its checks when it is replayed.
    afterDocument_[property] = value;
    return true;
  }
  switch (property) {
    case PrinterProperty::Copies:
      if (value < 1) return false;
      p.setCopyCount(value);
      break;
    // The codes are 1 for single-sided, 2 for binding on the long side and 3 for the short side,
    // the same ones Init records and the set-up dialog offers.
    case PrinterProperty::Duplex: {
      if (value < 1 || value > 3) return false;
      // A PDF has no reverse side to print on, so it takes single-sided only.
      if (pdf_ && value != 1) return false;
      const QPrinter::DuplexMode mode = value == 2   ? QPrinter::DuplexLongSide
                                        : value == 3 ? QPrinter::DuplexShortSide
                                                     : QPrinter::DuplexNone;
      if (!pdf_) {
        // The system is asked what the printer can do at the time of the call. Single-sided passes
        // even when the driver does not list it.
        const auto modes = QPrinterInfo::printerInfo(Q(name_)).supportedDuplexModes();
        if (mode != QPrinter::DuplexNone && !modes.contains(mode)) return false;
      }
      p.setDuplex(mode);
      break;
    }
    case PrinterProperty::Orientation:
      // Orientation and paper size shape the page being drawn on, so during a document they are
      // refused outright, not held as copies and duplex are.
      if ((value != 1 && value != 2) || target_->DocumentStarted()) return false;
      p.setPageOrientation(value == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
      target_->PageLayoutChanged();
      break;
    case PrinterProperty::PaperSize: {
      const auto id = PageSizeOf(value);
      if (!id || target_->DocumentStarted()) return false;
      // Qt may turn the size down for this printer; the old paper then stays both in QPrinter and
      // in the map.
      if (!p.setPageSize(QPageSize(*id))) return false;
      // Set again so that the printable area stays 6 mm inside the newly chosen sheet. An
      // installed printer keeps the margins of its driver.
      if (pdf_)
        p.setPageMargins(QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                         QPageLayout::Millimeter);
      // Comes after the margins, so that the target is told once the layout is final.
      target_->PageLayoutChanged();
      break;
    }
    case PrinterProperty::PrintQuality:
      // The drawing's resolution stays; the quality is kept for the driver.
      break;
  }
  values_[property] = value;
  return true;
}

QtPrinters::QtPrinters(std::function<std::string()> stem, bool installed) {
  if (installed) {
    for (const QString& name : QPrinterInfo::availablePrinterNames())
      printers_.push_back(std::make_unique<QtPrinter>(name.toStdString()));
  }
  // The PDF printer goes in last, which is what lets back() find it on the next line.
  printers_.push_back(std::make_unique<QtPrinter>(std::move(stem)));
  pdf_ = printers_.back().get();
  // Stands unless the system names a default printer that is in the list.
  current_ = pdf_;
  if (installed) {
    const QString def = QPrinterInfo::defaultPrinterName();
    // Our own PDF printer is passed over because an installed printer may also be called "PDF";
    // the system's default must then select the installed one.
    for (auto& p : printers_)
      if (!p->IsPdf() && Q(p->DeviceName()) == def) current_ = p.get();
  }
  // The hooks go in once the list and the current printer are ready, so no call through them can
  // meet a half-built host.
  oldHost_ = platform::SetPrinterHost(this);
  oldSetup_ = platform::SetPrintSetupDialogHook(ShowPrintSetupDialog);
  oldFont_ = platform::SetFontDialogHook(ShowFontDialog);
  // A picture on the screen painted onto paper.
  oldPicture_ = platform::SetPicturePaintHook([](draw::DrawTarget& from, draw::DrawTarget& to, double x, double y,
                                                 double w, double h) {
    // Only a raster picture going to a printer is handled here; for other pairs the hook answers
    // false and paints nothing.
    auto* image = dynamic_cast<RasterTarget*>(&from);
    auto* paper = dynamic_cast<PrinterTarget*>(&to);
    if (!image || !paper) return false;
    // Both corners are converted and then sorted, since a scale may run upwards or a width be
    // negative. Corners landing at (100, 400) and (300, 100) give a picture at (100, 100), 200
    // wide and 300 high.
    const draw::Point a = paper->ToDevice(x, y), b = paper->ToDevice(x + w, y + h);
    paper->PaintImage(image->Image(), std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                      std::abs(b.y - a.y));
    return true;
  });
}

QtPrinters::~QtPrinters() {
  // Open documents are ended while the printers still exist. Close is used, not EndDoc, so that no
  // message box appears during shutdown.
  for (auto& p : printers_) p->Close();
  platform::SetPrinterHost(oldHost_);
  platform::SetPrintSetupDialogHook(std::move(oldSetup_));
  platform::SetFontDialogHook(std::move(oldFont_));
  platform::SetPicturePaintHook(std::move(oldPicture_));
}

void QtPrinters::PdfWrittenTellSet(bool tell, bool open) {
  // An empty function is what EndDoc takes as silence. The open flag is copied into the lambda
  // because it is called long after this method has returned; it has no effect when telling is
  // off.
  pdf_->writtenTell_ = !tell ? std::function<void(const std::string&)>{} : [open](const std::string& file) {
    platform::MsgBox(std::string(PdfWrittenMessage) + file, platform::vbInformation);
    // Opened for the user where the desktop has a way to open files.
    if (open && !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
      QDesktopServices::openUrl(QUrl::fromLocalFile(Q(file)));
  };
}

// Installed printers come first and the PDF printer last. The host keeps ownership; the pointers
// hold for as long as it lives, as the list does not change after construction.
std::vector<platform::PrinterDevice*> QtPrinters::Printers() {
  std::vector<platform::PrinterDevice*> all;
  for (auto& p : printers_) all.push_back(p.get());
  return all;
}

// A printer that is not in this host's list leaves the current one as it is.
void QtPrinters::SetCurrent(platform::PrinterDevice& printer) {
  for (auto& p : printers_)
    if (p.get() == &printer) current_ = p.get();
}

// ---- Dialogs ---------------------------------------------------------------------

PrintSetupWindow::PrintSetupWindow(const platform::PrintSetupRequest& request,
                                   const std::vector<std::string>& printers, QWidget* parent)
    : QDialog(parent), quality_(request.setup.printQuality) {
  setWindowTitle(QStringLiteral("プリンタの設定"));
  auto* form = new QFormLayout;
  printer = new QComboBox(this);
  for (const auto& n : printers) printer->addItem(Q(n));
  // An unknown printer name selects the first entry instead of leaving the box empty.
  const int at = printer->findText(Q(request.deviceName));
  printer->setCurrentIndex(at >= 0 ? at : 0);
  form->addRow(QStringLiteral("プリンタ名"), printer);
  paper = new QComboBox(this);
  for (const auto& p : kPapers) paper->addItem(QString::fromLatin1(p.name), p.code);
  // Each row carries its paper code as data, so Choice returns codes and not names. A size outside
  // the table, such as 256, opens as A4, and accepting the dialog then returns A4.
  const int paperAt = paper->findData(request.setup.paperSize);
  paper->setCurrentIndex(paperAt >= 0 ? paperAt : paper->findData(platform::PaperA4));
  form->addRow(QStringLiteral("用紙サイズ"), paper);
  auto* orientation = new QGroupBox(QStringLiteral("印刷の向き"), this);
  auto* ol = new QHBoxLayout(orientation);
  portrait = new QRadioButton(QStringLiteral("縦"), orientation);
  landscape = new QRadioButton(QStringLiteral("横"), orientation);
  ol->addWidget(portrait);
  ol->addWidget(landscape);
  (request.setup.orientation == platform::OrientationLandscape ? landscape : portrait)->setChecked(true);
  form->addRow(orientation);
  copies = new QSpinBox(this);
  copies->setRange(1, 999);
  // A count of 0 shows as 1, and one above 999 is cut to 999 by the range set before it.
  copies->setValue(std::max(1, request.setup.copies));
  form->addRow(QStringLiteral("部数"), copies);
  duplex = new QComboBox(this);
  duplex->addItem(QStringLiteral("片面"), 1);
  duplex->addItem(QStringLiteral("両面（長辺とじ）"), 2);
  duplex->addItem(QStringLiteral("両面（短辺とじ）"), 3);
  const int duplexAt = duplex->findData(request.setup.duplex);
  duplex->setCurrentIndex(duplexAt >= 0 ? duplexAt : 0);
  form->addRow(QStringLiteral("両面印刷"), duplex);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* v = new QVBoxLayout(this);
  v->addLayout(form);
  v->addWidget(buttons);
}

// Reads the widgets as they stand, so it must be called while the window exists. The print quality
// has no widget and comes back just as it was requested.
platform::PrintSetupChoice PrintSetupWindow::Choice() const {
  platform::PrintSetupChoice c;
  c.deviceName = printer->currentText().toStdString();
  c.setup.copies = copies->value();
  c.setup.duplex = duplex->currentData().toInt();
  c.setup.orientation = landscape->isChecked() ? platform::OrientationLandscape : platform::OrientationPortrait;
  c.setup.paperSize = paper->currentData().toInt();
  c.setup.printQuality = quality_;
  return c;
}

std::optional<platform::PrintSetupChoice> ShowPrintSetupDialog(const platform::PrintSetupRequest& request) {
  std::vector<std::string> names;
  // The names come from the platform's printer list, so the dialog offers what the installed host
  // offers, the PDF printer included.
  for (platform::PrinterDevice* p : platform::Printers()) names.push_back(p->DeviceName());
  PrintSetupWindow window(request, names, StandardDialogParent());
  if (window.exec() != QDialog::Accepted) return std::nullopt;
  return window.Choice();
}

namespace {

// A face name as matched: without blanks, Latin letters in lower case.
QString FaceKey(const QString& name) {
  QString k = name;
  // U+3000 is the full-width blank found in Japanese face names. With both blanks gone and case
  // folded, "MS Gothic" and "msgothic" give the same key.
  k.remove(QChar(' ')).remove(QChar(0x3000));
  return k.toCaseFolded();
}

// Whether a family keeps the columns of a list with Japanese headings: every
// half-width character one width, and kana and kanji of its own two of them.
// A Latin fixed-pitch face takes its Japanese from another face at about one
// em, so its headings run out of their columns.
bool FamilyFixedPitch(const QString& family) {
  if (platform::FontFaceFixedPitch(family.toStdString())) return true;
  if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return false;
  const QFont font(family);
  const QFontMetricsF m{font};
  // The width of "W" is taken as one column; the other characters are measured against it.
  const qreal cell = m.horizontalAdvance(QStringLiteral("W"));
  // Fonts that are not flagged as fixed-pitch still pass when the narrow "i" and "1" are exactly
  // as wide as "W".
  const bool halfWidthFixed = QFontDatabase::isFixedPitch(family) ||
                              (m.horizontalAdvance(QStringLiteral("i")) == cell &&
                               m.horizontalAdvance(QStringLiteral("1")) == cell);
  if (!halfWidthFixed || !(cell > 0)) return false;
  // The raw font answers for its own glyphs only. QFontMetricsF alone would measure a substitute
  // face for a missing character and could pass a font that has no kana or kanji.
  const QRawFont raw = QRawFont::fromFont(font);
  for (const char32_t ch : {U'\u3042', U'\u30A2', U'\u7BC0'}) {  // あ ア 節
    if (!raw.supportsCharacter(ch)) return false;
    // Allows 2 % of a column for rounding: with a 10-unit column, a kana must be between 19.8 and
    // 20.2 wide.
    if (std::abs(m.horizontalAdvance(QString::fromUcs4(&ch, 1)) - 2 * cell) > 0.02 * cell) return false;
  }
  return true;
}

// Holds the bare family name, since the text of an item may have the fixed-pitch mark added. Code
// that needs the family must read this and not the text.
constexpr int kFamilyRole = Qt::UserRole;
const QString kFixedPitchMark = QStringLiteral("（等幅）");

}  // namespace

// The first values are filled in before the signals are connected, so the slots do not run on a
// half-filled dialog; one Refresh at the end then sets the sample and the OK button.
FontChooser::FontChooser(const platform::FontChoice& primed, QWidget* parent) : QDialog(parent), primed_(primed) {
  setWindowTitle(QStringLiteral("フォント"));
  name = new QLineEdit(this);
  faces = new QListWidget(this);
  size = new QComboBox(this);
  size->setEditable(true);
  for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) size->addItem(QString::number(s));
  bold = new QCheckBox(QStringLiteral("太字"), this);
  italic = new QCheckBox(QStringLiteral("斜体"), this);
  // Digits, signs and kanji together let the user see whether the columns of a printed table would
  // line up.
  sample = new QLabel(QStringLiteral("  1.2500E+01  -1.3653E-06  節点"), this);
  sample->setMinimumHeight(48);
  buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

  for (const QString& family : QFontDatabase::families()) {
    auto* item = new QListWidgetItem(FamilyFixedPitch(family) ? family + kFixedPitchMark : family, faces);
    item->setData(kFamilyRole, family);
  }

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("フォント名"), name);
  form->addRow(QString(), faces);
  auto* styles = new QHBoxLayout;
  styles->addWidget(size);
  styles->addWidget(new QLabel(QStringLiteral("pt."), this));
  styles->addWidget(bold);
  styles->addWidget(italic);
  styles->addStretch();
  form->addRow(QStringLiteral("サイズ"), styles);
  form->addRow(QStringLiteral("見本"), sample);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(
      new QLabel(QStringLiteral("一覧表の印刷には、%1の付いた、英数字も日本語も桁がそろう等幅フォントを指定してください。")
                     .arg(kFixedPitchMark),
                 this));
  layout->addWidget(buttons);

  // The face in use, found by every name it goes by.
  const QString shown = QString::fromStdString(platform::FontFaceShown(primed.name));
  name->setText(shown);
  NameEdited(shown);
  // When the shown name matches no installed face, the stored name goes back into the box so the
  // user sees what was asked for. OK stays off until a name matches.
  if (!faces->currentItem()) name->setText(QString::fromStdString(primed.name));
  // A size of 0 or less opens as 9. Fractions are kept, so 10.5 shows as "10.5".
  size->setCurrentText(QString::number(static_cast<double>(primed.size > 0 ? primed.size : 9)));
  bold->setChecked(primed.bold);
  italic->setChecked(primed.italic);

  // textEdited fires on typing but not on setText, so the list slots below can write the name
  // without coming back into NameEdited.
  connect(name, &QLineEdit::textEdited, this, [this](const QString& t) { NameEdited(t); });
  // A click on the item that is already current changes no current item, so it needs its own slot;
  // it replaces a typed alias with the family's own name.
  connect(faces, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    name->setText(item->data(kFamilyRole).toString());
    Refresh();
  });
  connect(faces, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    // Covers moves with the arrow keys. The text is left alone when no item is current, or when it
    // already names this face, perhaps by another name.
    if (item && FaceKey(item->data(kFamilyRole).toString()) != FaceKey(ChosenFamily()))
      name->setText(item->data(kFamilyRole).toString());
    Refresh();
  });
  connect(size, &QComboBox::currentTextChanged, this, [this] { Refresh(); });
  connect(bold, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(italic, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  Refresh();
}

QString FontChooser::ChosenFamily() const {
  const QString typed = name->text().trimmed();
  if (typed.isEmpty()) return {};
  // A listed face by its own name, or a name of a face the program knows.
  const QString keys[] = {FaceKey(typed), FaceKey(QString::fromStdString(platform::FontFaceShown(typed.toStdString()))),
                          FaceKey(QString::fromStdString(platform::FontFamilyOf(typed.toStdString())))};
  // The list is the outer loop, so the first listed family that matches any of the three keys
  // wins, whichever key it was. Whole keys are compared, and the family is returned as Qt spells
  // it.
  for (int i = 0; i < faces->count(); ++i) {
    const QString family = faces->item(i)->data(kFamilyRole).toString();
    const QString key = FaceKey(family);
    for (const QString& k : keys)
      if (key == k) return family;
  }
  return {};
}

void FontChooser::NameEdited(const QString& text) {
  (void)text;
  // Works from the name box through ChosenFamily, not from the argument, so the box must already
  // hold the new text.
  const QString family = ChosenFamily();
  QListWidgetItem* match = nullptr;
  for (int i = 0; i < faces->count() && !family.isEmpty(); ++i)
    if (faces->item(i)->data(kFamilyRole).toString() == family) match = faces->item(i);
  {
    // Keeps the list's own slot from running a further Refresh for this change; the call at the
    // end does it once, after the match is settled.
    const QSignalBlocker block(faces);
    // A null match takes the current item away, so the list does not go on pointing at a face the
    // box no longer names.
    faces->setCurrentItem(match);
    if (!match) faces->clearSelection();
  }
  if (match) faces->scrollToItem(match);
  Refresh();
}

void FontChooser::Refresh() {
  const QString family = ChosenFamily();
  bool sized = false;
  const double pt = size->currentText().toDouble(&sized);
  // Choice relies on this gate: it does not check the family or the size again.
  buttons->button(QDialogButtonBox::Ok)->setEnabled(!family.isEmpty() && sized && pt > 0);
  // While the name matches nothing, the sample keeps the last font it had.
  if (family.isEmpty()) return;
  QFont f(family);
  if (sized && pt > 0) f.setPointSizeF(pt);
  f.setBold(bold->isChecked());
  f.setItalic(italic->isChecked());
  sample->setFont(f);
}

// Starts from the choice the dialog was opened with, so a field the dialog does not edit passes
// through unchanged.
platform::FontChoice FontChooser::Choice() const {
  platform::FontChoice c = primed_;
  const QString family = ChosenFamily();
  // A stored name stays while it names the face chosen.
  if (primed_.name.empty() || FaceKey(QString::fromStdString(platform::FontFamilyOf(primed_.name))) !=
                                  FaceKey(QString::fromStdString(platform::FontFamilyOf(family.toStdString()))))
    c.name = family.toStdString();
  // Meant for after acceptance; text that is not a number would give 0 here.
  c.size = static_cast<float>(size->currentText().toDouble());
  c.bold = bold->isChecked();
  c.italic = italic->isChecked();
  return c;
}

platform::FontChoice ShowFontDialog(const platform::FontChoice& primed, int /*flags*/) {
  FontChooser chooser(primed, StandardDialogParent());
  // Cancel returns the opening choice, so a caller cannot tell it from accepting with nothing
  // changed.
  if (chooser.exec() != QDialog::Accepted) return primed;
  return chooser.Choice();
}

}  // namespace zelk::qt
