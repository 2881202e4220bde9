#pragma once
// The texts of a PDF file the Qt printer wrote, measured as they stand on the
// sheet: each text-showing operator of a page's content, its characters (by
// the font's ToUnicode map), where it starts and ends across the page and how
// high its font is, all in points. Only what Qt's PDF writer produces is read
// (numbered objects, Flate-compressed content, Type0 fonts with a /W table).
#include <string>
#include <vector>

namespace zelk::testing {

struct PdfTextRun {
  int page = 0;             // 0 for the first sheet
  std::u32string text;      // the characters shown
  double left = 0;          // start and end of the run across the page
  double right = 0;
  double baseline = 0;      // up from the bottom edge
  double height = 0;        // the font's size on the sheet
};

struct PdfPage {
  double width = 0;
  double height = 0;
};

struct PdfText {
  std::vector<PdfPage> pages;
  std::vector<PdfTextRun> runs;
};

// The pages and text runs of the file; empty when it cannot be read.
PdfText PdfTextRead(const std::string& path);

// The runs whose text is exactly `text` (UTF-8).
std::vector<PdfTextRun> PdfRunsOf(const PdfText& pdf, const std::string& text);

}  // namespace zelk::testing
