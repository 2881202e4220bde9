// The section-design listing printed on the PDF printer (20 mm margins, A4)
// in the Gothic face at 9 and at 14 points: every page of the listing,
// written 80 lines a page, comes out on a sheet of its own, so the sheets
// break where the listing's pages break.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <fstream>
#include <string>

#include "mainwindow_qt_support.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "output/ListPrinting.h"
#include "qt/QtPrinters.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::output {
namespace {

int PdfPages(const std::string& path) {
  QFile pdf(QString::fromStdString(path));
  if (!pdf.open(QIODevice::ReadOnly)) return -1;
  int pages = 0;
  auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(pdf.readAll()));
  while (it.hasNext()) {
    it.next();
    ++pages;
  }
  return pages;
}

TEST(ListingPrintPdf, EachPageOfTheListingIsASheetOfItsOwnAtNineAndFourteenPoints) {
  testing::EnsureQApplication();
  struct Case {
    float points;
    int written;  // lines of text on each listing page; empty lines fill the rest
    int sheets;
  };
  // At 14 points a sheet holds fewer than 80 lines: the empty lines that fill
  // a listing page must not start a sheet of their own.
  const Case cases[] = {{9, 80, 3}, {14, 40, 3}, {14, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " pt, " + std::to_string(c.written) + " lines a page");
    forms::DiscardAllForms();
    testing::ScriptedHooks hooks;
    testsupport::TestFolder folder("listing_print");
    qt::QtPrinters printers([&] { return folder.File("model"); }, false);
    model::DataFilePath = folder.File("model.dat");
    const int perPage = 80;
    design::DesignControl.ListingLinesPerPage = perPage;
    {
      std::ofstream lst(folder.File("model.LST"), std::ios::binary);
      for (int page = 1; page <= 3; ++page)
        for (int line = 1; line <= perPage; ++line)
          lst << (line <= c.written ? "page " + std::to_string(page) + " line " + std::to_string(line) : "") << "\r\n";
    }
    frmListPrintCondition().PrintFont = {"IPAGothic", c.points};

    ListFilePrint();

    EXPECT_EQ(PdfPages(folder.File("model.pdf")), c.sheets);
  }
  forms::DiscardAllForms();
  model::DataFilePath.clear();
  design::DesignControl = {};
}

}  // namespace
}  // namespace zelk::output
