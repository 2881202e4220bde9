// The host's printers: the PDF printer that is always offered (its printable
// area, its refusals, a new file for every document, never overwriting) and
// the print set-up dialog giving back what it was opened with.
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/draw/FontFaces.h"
#include "qt/QtPrinters.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "mainwindow_qt_support.h"

namespace zelk::qt {
namespace {

using platform::PrinterProperty;

void EnsureApp() { zelk::testing::EnsureQApplication(); }

class PrintersQt : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApp(); }
};

TEST_F(PrintersQt, ThePdfPrinterIsCurrentWithoutInstalledPrintersAndPrintsInsideSixMillimetres) {
  testsupport::TestFolder folder("pdfprinter");
  QtPrinters printers([&] { return folder.File("model"); }, false);
  ASSERT_EQ(platform::Printers().size(), 1u);
  platform::PrinterDevice& pdf = platform::CurrentPrinter();
  EXPECT_EQ(pdf.DeviceName(), "PDF");
  draw::DrawTarget& t = pdf.Target();
  t.SetScaleMode(draw::ScaleMillimetres);
  EXPECT_NEAR(t.ScaleWidth(), 198.0, 0.2);  // the sheet as Qt defines it, in points
  EXPECT_NEAR(t.ScaleHeight(), 285.0, 0.2);

  EXPECT_FALSE(pdf.SetProperty(PrinterProperty::Duplex, 2));
  EXPECT_FALSE(pdf.SetProperty(PrinterProperty::PaperSize, 70));
  EXPECT_TRUE(pdf.SetProperty(PrinterProperty::PaperSize, platform::PaperA3));
  EXPECT_TRUE(pdf.SetProperty(PrinterProperty::Orientation, platform::OrientationLandscape));
  t.SetScaleMode(draw::ScaleCentimetres);
  EXPECT_NEAR(t.ScaleWidth(), 40.8, 0.02);
  EXPECT_NEAR(t.ScaleHeight(), 28.5, 0.02);
  EXPECT_EQ(platform::PrinterSetupRead(pdf).paperSize, platform::PaperA3);
}

TEST_F(PrintersQt, EveryDocumentIsANewFileBesideTheDataFileAndNoneIsOverwritten) {
  testsupport::TestFolder folder("pdffiles");
  QtPrinters printers([&] { return folder.File("model"); }, false);
  platform::PrinterDevice& pdf = platform::CurrentPrinter();
  draw::DrawTarget& t = pdf.Target();
  t.SetScaleMode(draw::ScaleMillimetres);

  pdf.EndDoc();  // nothing drawn: no document
  EXPECT_FALSE(std::filesystem::exists(folder.File("model.pdf")));

  { std::ofstream(folder.File("model-3.pdf")) << "kept"; }
  for (int i = 0; i < 3; ++i) {
    t.Line(10, 10, 110, 10);
    pdf.EndDoc();
  }
  EXPECT_TRUE(std::filesystem::exists(folder.File("model.pdf")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("model-2.pdf")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("model-4.pdf")));
  EXPECT_EQ(printers.Pdf().LastFile(), folder.File("model-4.pdf"));
  std::ifstream kept(folder.File("model-3.pdf"));
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
  // Orientation and paper are refused while a document is open.
  t.Line(0, 0, 1, 1);
  EXPECT_FALSE(pdf.SetProperty(PrinterProperty::Orientation, platform::OrientationLandscape));
  pdf.EndDoc();
}

// The print dialogs put the copies back between the zones of one sheet,
// while its document is open: Qt refuses (and warns) then, so the copies wait
// for the document's end.
QStringList qtWarnings;
void WarningKeep(QtMsgType, const QMessageLogContext&, const QString& text) { qtWarnings << text; }

TEST_F(PrintersQt, CopiesSetWhileADocumentIsOpenTakeEffectWhenItEnds) {
  testsupport::TestFolder folder("pdfcopies");
  QtPrinters printers([&] { return folder.File("model"); }, false);
  platform::PrinterDevice& pdf = platform::CurrentPrinter();
  draw::DrawTarget& t = pdf.Target();
  t.SetScaleMode(draw::ScaleMillimetres);
  qtWarnings.clear();
  const QtMessageHandler before = qInstallMessageHandler(WarningKeep);
  t.Line(10, 10, 110, 10);
  ASSERT_TRUE(pdf.DocumentStarted());
  EXPECT_TRUE(pdf.SetProperty(PrinterProperty::Copies, 2));
  EXPECT_EQ(pdf.Property(PrinterProperty::Copies), 1);
  pdf.EndDoc();
  qInstallMessageHandler(before);
  EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join('\n').toStdString();
  EXPECT_EQ(pdf.Property(PrinterProperty::Copies), 2);
}

// The program tells where each PDF document went (the file beside the data
// file); a print that drew nothing writes no file and says nothing.
TEST_F(PrintersQt, TheProgramSaysWhereAPdfDocumentWent) {
  testsupport::TestFolder folder("pdftold");
  QtPrinters printers([&] { return folder.File("model"); }, false);
  printers.PdfWrittenTellSet(true, false);
  platform::PrinterDevice& pdf = platform::CurrentPrinter();
  draw::DrawTarget& t = pdf.Target();
  t.SetScaleMode(draw::ScaleMillimetres);
  testing::ScriptedHooks hooks;
  pdf.EndDoc();
  hooks.ExpectMsgBox(std::string(PdfWrittenMessage) + folder.File("model.pdf"), platform::vbOK,
                     platform::vbInformation);
  t.Line(10, 10, 110, 10);
  pdf.EndDoc();
  hooks.VerifyAllConsumed();
  EXPECT_TRUE(std::filesystem::exists(folder.File("model.pdf")));
}

// A document whose file cannot be made (its folder is gone) is not taken for
// printed: the user is told, and the next document is written as usual.
TEST_F(PrintersQt, ADocumentThatCannotBeWrittenIsReported) {
  testsupport::TestFolder folder("pdfunwritable");
  std::string stem = folder.File("gone/model");
  QtPrinters printers([&] { return stem; }, false);
  platform::PrinterDevice& pdf = platform::CurrentPrinter();
  draw::DrawTarget& t = pdf.Target();
  t.SetScaleMode(draw::ScaleMillimetres);
  testing::ScriptedHooks hooks;
  hooks.ExpectMsgBox("印刷できませんでした。PDFファイルを作成できません。\n" + stem + ".pdf", platform::vbOK,
                     platform::vbExclamation);
  t.Line(10, 10, 110, 10);
  pdf.EndDoc();
  hooks.VerifyAllConsumed();
  EXPECT_FALSE(std::filesystem::exists(stem + ".pdf"));

  stem = folder.File("model");
  t.Line(10, 10, 110, 10);
  pdf.EndDoc();
  EXPECT_TRUE(std::filesystem::exists(folder.File("model.pdf")));
}

TEST_F(PrintersQt, TheSetUpDialogGivesBackWhatItWasOpenedWith) {
  platform::PrintSetupRequest request;
  request.deviceName = "Plotter";
  request.setup = {2, 3, platform::OrientationLandscape, platform::PaperB4, 300};
  PrintSetupWindow window(request, {"PDF", "Plotter"});
  EXPECT_EQ(window.Choice().deviceName, "Plotter");
  EXPECT_EQ(window.Choice().setup, request.setup);

  window.printer->setCurrentIndex(0);
  window.portrait->setChecked(true);
  window.paper->setCurrentIndex(window.paper->findData(platform::PaperA3));
  const platform::PrintSetupChoice c = window.Choice();
  EXPECT_EQ(c.deviceName, "PDF");
  EXPECT_EQ(c.setup.orientation, platform::OrientationPortrait);
  EXPECT_EQ(c.setup.paperSize, platform::PaperA3);
}

// A user with no font stored yet accepts the face the dialog offers: that face
// is the choice, so the settings dialog can show and keep its name.
TEST_F(PrintersQt, AcceptingTheOfferedFontWithNoneStoredNamesIt) {
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = dynamic_cast<FontChooser*>(w)) dialog->accept();
  });
  platform::FontChoice primed;
  primed.size = 10;
  const platform::FontChoice chosen = ShowFontDialog(primed, 2);
  EXPECT_FALSE(chosen.name.empty());
  EXPECT_EQ(chosen.size, 10.0f);
}

// The font dialog opens on the face in use, whatever name it is stored
// under, and takes a typed name only when it names an installed face whole:
// the fixed-pitch Gothic is never swapped for its proportional sibling, and
// the start of a name chooses nothing.
TEST_F(PrintersQt, TheFontDialogOpensOnTheFaceInUseAndTakesOnlyWholeNames) {
  struct Case {
    const char* primed;
    const char* typed;   // nothing: as the dialog opens
    const char* family;  // the face chosen (its installed family), empty for none
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", nullptr, "IPAGothic"},
      {"IPAゴシック", nullptr, "IPAGothic"},
      {"ＭＳ 明朝", nullptr, "IPAMincho"},
      {"ＭＳ ゴシック", "IPAGothic", "IPAGothic"},
      {"ＭＳ ゴシック", "IPAPGothic", "IPAPGothic"},
      {"ＭＳ ゴシック", "ipa gothic", "IPAGothic"},
      {"ＭＳ ゴシック", "IPAG", ""},
      {"どこにもない書体", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.primed) + " / " + (c.typed ? c.typed : "-"));
    platform::FontChoice primed;
    primed.name = c.primed;
    primed.size = 14;
    FontChooser chooser(primed);
    if (c.typed) {
      chooser.name->setText(QString::fromUtf8(c.typed));
      emit chooser.name->textEdited(chooser.name->text());
    }
    const QString family = chooser.ChosenFamily();
    EXPECT_EQ(family.isEmpty() ? std::string() : platform::FontFamilyOf(family.toStdString()), c.family);
    EXPECT_EQ(chooser.buttons->button(QDialogButtonBox::Ok)->isEnabled(), !family.isEmpty());
    QListWidgetItem* current = chooser.faces->currentItem();
    if (family.isEmpty()) {
      EXPECT_EQ(current, nullptr);
      continue;
    }
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->data(Qt::UserRole).toString(), family);
    EXPECT_EQ(chooser.Choice().size, 14.0f);
    // The name kept is the stored one while it names the face chosen.
    EXPECT_EQ(platform::FontFamilyOf(chooser.Choice().name), c.family);
    if (!c.typed) {
      EXPECT_EQ(chooser.Choice().name, c.primed);
    }
  }
}

// Only faces that keep a list's columns with its Japanese headings are
// marked fixed-pitch: a Latin fixed-pitch face draws its kana and kanji from
// another face at about one em, and the proportional Gothic not at all.
TEST_F(PrintersQt, OnlyFacesWhoseJapaneseIsTwoCellsWideAreMarkedFixedPitch) {
  FontChooser chooser(platform::FontChoice{});
  std::map<QString, QString> shown;
  for (int i = 0; i < chooser.faces->count(); ++i) {
    const QListWidgetItem* item = chooser.faces->item(i);
    shown[item->data(Qt::UserRole).toString()] = item->text();
  }
  struct Case {
    const char* family;
    bool marked;
  };
  for (const Case& c : {Case{"IPAGothic", true}, Case{"IPAMincho", true}, Case{"IPAPGothic", false},
                        Case{"DejaVu Sans Mono", false}, Case{"Noto Mono", false}, Case{"DejaVu Sans", false}}) {
    SCOPED_TRACE(c.family);
    const auto it = shown.find(QString::fromUtf8(c.family));
    if (it == shown.end()) continue;  // not installed here
    EXPECT_EQ(it->second.endsWith(QStringLiteral("（等幅）")), c.marked) << it->second.toStdString();
  }
}

}  // namespace
}  // namespace zelk::qt
