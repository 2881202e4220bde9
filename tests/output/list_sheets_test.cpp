// Text lists on paper, read back from a recording printer: every printer of
// a text list (the result list built or whole, the design listing, the two
// option lists), in a small and a large font, on a sheet narrower than its
// widest line, prints every cell of every line whole and in order, no row
// past the printable edge, a line's rest after the continuation mark; only a
// cell wider than a whole row is cut, and marked. Sheets are filled by rows,
// and every sheet of a list with page headers starts with its header.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "analysis/OptionConditions.h"
#include "analysis/ResultTables.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "output/ListPrinting.h"
#include "output/ListPrintSettings.h"
#include "output/ListSheets.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/Settings.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "SmallFramePrint.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"
#include "view/draw/ViewRedraw.h"

namespace zelk::output::test {
namespace {

std::vector<std::string> Cells(std::string_view line) {
  std::vector<std::string> cells;
  std::string cell;
  const auto flush = [&] {
    if (!cell.empty()) cells.push_back(cell);
    cell.clear();
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ') {
      flush();
    } else if (line.substr(i, 3) == "\u3000") {
      flush();
      i += 2;
    } else {
      cell += line[i];
    }
  }
  flush();
  return cells;
}

// The cells of printed rows read as a person reads them: a row after the
// continuation mark goes on with the line above, a cell cut at a row's end
// (its cut mark) goes on in the first cell of the next row.
std::vector<std::string> CellsReadBack(const std::vector<std::string>& rows) {
  std::vector<std::string> cells;
  bool cut = false;
  for (const std::string& row : rows) {
    std::string_view text = row;
    const bool continued = text.starts_with(RowContinuationMark);
    if (continued) text.remove_prefix(RowContinuationMark.size());
    EXPECT_TRUE(continued || !cut) << "a cut cell not continued: " << row;
    std::vector<std::string> rowCells = Cells(text);
    if (cut && !rowCells.empty()) {
      cells.back() += rowCells.front();
      rowCells.erase(rowCells.begin());
    }
    cells.insert(cells.end(), rowCells.begin(), rowCells.end());
    cut = !cells.empty() && std::string_view(cells.back()).ends_with(RowCutMark) && cells.back() != RowCutMark;
    if (cut) cells.back().resize(cells.back().size() - RowCutMark.size());
  }
  return cells;
}

std::vector<std::string> FileLines(const std::string& path) {
  return text::SplitLines(text::Cp932ToUtf8(FileBytes(path)));
}

void Write(const std::string& path, const std::string& utf8) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text::Utf8ToCp932(utf8);
}

enum class Printer { ResultList, ResultListOfSelection, WholePrintFile, DesignListing, StiffnessList, EigenList };

struct Case {
  const char* name;
  Printer printer;
};

class ListSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    SmallFramePrintFileWrite(folder.File("small_frame.dat"), Prn());
    platform::SetProgramFolder(folder.Path());
    savedSettings_ = platform::SettingsFilePath();
    platform::SetSettingsFilePath(folder.File("settings.ini"));
    keptMode_ = view::ProgramModeOf;
    model::DataFilePath = folder.File("model.dat");
    analysis::FDataFilePath = folder.File("model.fdt");
    analysis::EDataFilePath = folder.File("model.edt");
    design::DesignControl.ListingLinesPerPage = 40;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    platform::SetSettingsFilePath(savedSettings_);
    view::ProgramModeOf = keptMode_;
    model::DataFilePath.clear();
    analysis::FDataFilePath.clear();
    analysis::EDataFilePath.clear();
    design::DesignControl.ListingLinesPerPage = 80;
  }
  std::string Prn() const { return folder.File("small_frame.PRN"); }

  testsupport::TestFolder folder{"list_sheets"};
  testing::ScriptedHooks hooks;
  testing::RecordingPrinters printers;
  std::string savedSettings_;
  std::function<view::ProgramModeCode()> keptMode_;
};

// A listing line of a section table and a mass table wider than any sheet
// here, a heading of full-width words, and one cell wider than a whole row.
const std::string kWideListing =
    "    1  C1   5.59  -1.3653E-06   1.2500E+01   9.9760E-12  -4.5000E+02   3.3333E-01   7.7700E+00"
    "   1.0000E+00  -2.2500E-03   6.0100E+05   8.8800E-08\r\n"
    "　節点番号　　偏心Ｘ　　偏心Ｙ　　質量ｍ　　回転慣性Ｉ　　重心Ｘ　　重心Ｙ　　剛心Ｘ　　剛心Ｙ\r\n"
    "  short line\r\n"
    "\r\n"
    "  " + std::string(260, '=') + "  9.9999E+99\r\n";

TEST_F(ListSheetsTest, EveryPrinterOfAListPrintsEveryCellWholeInsideTheEdge) {
  const Case cases[] = {
      {"result list", Printer::ResultList},
      {"result list of the output selection", Printer::ResultListOfSelection},
      {"whole print file", Printer::WholePrintFile},
      {"design listing", Printer::DesignListing},
      {"stiffness-ratio list", Printer::StiffnessList},
      {"eigenvalue list", Printer::EigenList},
  };
  for (const Case& c : cases) {
    for (const int size : {9, 14}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(size) + " pt");
      testing::RecordingPrinter& printer = printers[0];
      // Narrower than the widest line of every list at both sizes.
      printer.SetPrintableArea(110, 200);
      const std::size_t documents = printer.Documents().size();
      std::vector<std::string> source;
      double left = 0, top = 0, width = 0;
      long perSheet = 0;
      int headerRows = 0;  // rows the printer puts atop each sheet itself
      draw::DrawTarget& t = printer.Target();
      const bool resultList = c.printer == Printer::ResultList || c.printer == Printer::ResultListOfSelection ||
                              c.printer == Printer::WholePrintFile;
      if (resultList) {
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"FontName", "ＭＳ ゴシック"}, {"FontSize", std::to_string(size)}, {"FontStyle", "Regular"},
                 {"UpperMargin", "6"}, {"BotomMargin", "6"}, {"LeftMargin", "6"}, {"RightMargin", "6"},
                 {"HeaderPrint", "1"}, {"DatePrint", "1"}, {"PagePrint", "1"}})
          ASSERT_TRUE(ListSettingSave(key, value));
        ListOutRequest r;
        r.printPath = Prn();
        r.all = c.printer == Printer::WholePrintFile;
        r.choices.sections.fill(true);
        r.choices.cases = {true, true};
        r.choices.header = r.choices.date = r.choices.page = true;
        r.choices.inputName = "small_frame.dat";
        if (c.printer == Printer::ResultListOfSelection) {
          r.choices.outMem = true;
          r.choices.nodes.numbers = {2, 3};
          r.choices.nodes.set = {2, 3};
          r.choices.frames.numbers = {1};
          r.choices.frames.set = {1};
        }
        hooks.ExpectMsgBox(std::string(ListPrintWidthQuestion), platform::vbNo);
        ListOutPrinter(r);
        // The whole print file is printed as it stands; a chosen list stays
        // among the work files.
        source = FileLines(c.printer == Printer::WholePrintFile ? r.printPath
                                                                : platform::WorkFilePath(ListScreenFileName));
        left = 0;
      } else {
        std::string listing;
        for (int i = 0; i < 12; ++i) listing += kWideListing;
        for (const char* name : {"model.LST", "model.PRF", "model.PRE"}) Write(folder.File(name), listing);
        FrmListPrintCondition& setup = frmListPrintCondition();
        setup.PrintFont.size = static_cast<float>(size);
        if (c.printer == Printer::DesignListing) {
          ListFilePrint();
          headerRows = 2;
        } else {
          OptionListPrint(c.printer == Printer::StiffnessList ? view::ModeF : view::ModeE);
        }
        source = FileLines(folder.File(c.printer == Printer::DesignListing    ? "model.LST"
                                       : c.printer == Printer::StiffnessList ? "model.PRF"
                                                                              : "model.PRE"));
        left = 14;
      }
      hooks.VerifyAllConsumed();
      ASSERT_EQ(printer.Documents().size(), documents + 1);
      t.SetFontName("ＭＳ ゴシック");
      t.SetFontSize(static_cast<float>(size));
      t.SetFontBold(false);
      t.SetFontItalic(false);
      // The page geometry of each printing: 6 mm margins for the result
      // list, 20 mm (14 inside the printable area) for the others.
      if (resultList) {
        width = t.ScaleWidth();
        top = t.TextHeight("W");
        perSheet = static_cast<long>(t.ScaleHeight() / t.TextHeight("W")) - 1;
      } else {
        top = 14;
        width = t.ScaleWidth() - left;
        perSheet = static_cast<long>(vb::Int((t.ScaleHeight() - top) / t.TextHeight("w")));
      }
      const auto& pages = printer.Documents().back().pages;
      ASSERT_FALSE(pages.empty());

      const int edge = t.ToDeviceX(left + width);
      const double pitch = t.ToDeviceY(2 * t.TextHeight("W")) - t.ToDeviceY(t.TextHeight("W"));
      std::vector<std::string> rows;
      bool wrapped = false, cut = false;
      for (std::size_t p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE("sheet " + std::to_string(p + 1));
        std::vector<const draw::DrawCall*> texts;
        for (const draw::DrawCall& call : pages[p].calls)
          if (call.kind == draw::CallKind::Text) texts.push_back(&call);
        ASSERT_FALSE(texts.empty());
        // Every sheet starts with its own header and number, overflow or not.
        const std::string number = std::to_string(p + 1);
        if (resultList && c.printer != Printer::WholePrintFile) {
          // The header is never broken by the sheet: one row, or on a
          // narrow sheet the title above the date, time and page number.
          const std::string& title = texts.front()->text;
          EXPECT_EQ(title.rfind("ZELK/3D  small_frame", 0), 0u) << title;
          std::string numbered = title;
          if (!vb::Trim(title).ends_with(" " + number)) {
            ASSERT_GE(texts.size(), 2u);
            numbered = texts[1]->text;
            EXPECT_TRUE(std::regex_match(numbered, std::regex(R"(\S+ \S+ +\d+)")))
                << numbered;
          }
          EXPECT_TRUE(vb::Trim(numbered).ends_with(" " + number)) << numbered;
        }
        if (headerRows > 0) {
          EXPECT_TRUE(texts.front()->text.ends_with("PAGE - " + std::string(4 - number.size(), ' ') + number))
              << texts.front()->text;
        }
        // Rows within the sheet's rows, each inside the printable edge.
        const double lastRow = (texts.back()->points[0].y - t.ToDeviceY(top)) / pitch;
        EXPECT_LE(lastRow, static_cast<double>(perSheet - 1) + 0.01);
        for (std::size_t i = 0; i < texts.size(); ++i) {
          const draw::DrawCall& call = *texts[i];
          EXPECT_EQ(call.points[0].x, t.ToDeviceX(left)) << call.text;
          EXPECT_LE(call.points[0].x + static_cast<int>(draw::CellMetrics(call.font, call.text).width), edge)
              << call.text;
          if (static_cast<int>(i) < (headerRows > 0 ? 1 : 0)) continue;
          rows.push_back(call.text);
          wrapped = wrapped || call.text.starts_with(RowContinuationMark);
          cut = cut || (call.text.ends_with(RowCutMark) && call.text.size() > RowCutMark.size());
        }
      }
      EXPECT_TRUE(wrapped);
      if (!resultList) {
        EXPECT_TRUE(cut);
      }
      // Every cell whole, in order: none split, none lost.
      std::vector<std::string> wanted;
      for (const std::string& line : source) {
        const auto cells = Cells(line);
        wanted.insert(wanted.end(), cells.begin(), cells.end());
      }
      const std::vector<std::string> read = CellsReadBack(rows);
      EXPECT_EQ(read, wanted);
      if (resultList && c.printer != Printer::WholePrintFile) {
        // The builder's pages are the sheets: each fills its sheet's rows
        // (empty rows print no text), so no sheet is a page's overflow.
        std::size_t headers = 0;
        long pageRows = 0;
        for (std::size_t i = 0; i < source.size(); ++i) {
          if (source[i].rfind("ZELK/3D", 0) == 0) {
            if (headers > 0) {
              EXPECT_EQ(pageRows, perSheet) << "page " << headers;
            }
            ++headers;
            pageRows = 0;
          }
          pageRows += static_cast<long>(PrintedRows(t, source[i], width).size());
        }
        EXPECT_EQ(headers, pages.size());
        EXPECT_GT(pages.size(), 2u);
      }
    }
  }
}

// The rule itself on a ruler of fixed cells (a half-width character 1 wide):
// a line that fits is kept as it is; a break keeps the blanks before the
// cell that goes on where they fit; a cell wider than a row is cut with its
// mark; a row narrower than a character still ends.
TEST(PrintedRows, BreaksBetweenCellsAndCutsOnlyACellWiderThanARow) {
  draw::RecordingTarget t(1000, 1000);
  t.SetScaleMode(draw::ScalePixels);
  t.SetFontName("ＭＳ ゴシック");
  const double w = t.TextWidth("0");
  ASSERT_GT(w, 0);
  struct Row {
    const char* name;
    std::string line;
    double width;  // in characters
    std::vector<std::string> rows;
  };
  const Row table[] = {
      {"fits", "  1.25  -3.5  ", 14, {"  1.25  -3.5  "}},
      {"trailing blanks only past the edge", "  1.25  ", 6, {"  1.25"}},
      {"breaks before a cell, its blanks kept", "  1.2500E+01  -1.3653E-06", 16,
       {"  1.2500E+01", "→   -1.3653E-06"}},
      {"blanks give way when the cell needs the row", "  1.2500E+01     -1.3653E-06", 14,
       {"  1.2500E+01", "→ -1.3653E-06"}},
      {"a cell wider than a row is cut and marked", "1234567890ABCDEF", 8,
       {"123456→", "→ 789→", "→ 0AB→", "→ CDEF"}},
      {"a rule wider than a row keeps its indent", "  ------------", 8, {"  ----→", "→ ---→", "→ -----"}},
      {"narrower than a character still ends", "ab", 0.5, {"a→", "→ b"}},
  };
  for (const Row& r : table) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(PrintedRows(t, r.line, r.width * w), r.rows);
  }
}

}  // namespace
}  // namespace zelk::output::test
