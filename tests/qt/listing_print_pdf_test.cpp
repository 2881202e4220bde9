// The section-design listing printed on the PDF printer with the page set-up
// the program starts with (the Gothic face at 9 points, 20 mm margins, A4):
// every page of the listing, written 80 lines a page, comes out on a sheet of
// its own, so the sheets break where the listing's pages break.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <fstream>
#include <string>

#include "mainwindow_qt_support.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "output/ListPrinting.h"
#include "platform/qt/QtPrinters.h"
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

TEST(ListingPrintPdf, EachListingPageOfEightyLinesFillsOneA4Sheet) {
  testing::EnsureQApplication();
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
      for (int line = 1; line <= perPage; ++line) lst << "page " << page << " line " << line << "\r\n";
  }

  ListFilePrint();

  EXPECT_EQ(PdfPages(folder.File("model.pdf")), 3);
  forms::DiscardAllForms();
  model::DataFilePath.clear();
  design::DesignControl = {};
}

}  // namespace
}  // namespace zelk::output
