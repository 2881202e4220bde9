// The list viewer and list printing: which list is shown and when the viewer
// closes instead, the page set-up kept or restored, and the printed pages of
// the design listing (numbered headers, bodies within the lines per page)
// and of the option lists, with the mends for a tall margin, 0 lines per
// page and a listing that cannot be opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "analysis/OptionConditions.h"
#include "analysis/ResultTables.h"
#include "engine/OptionFiles.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "output/ListPrinting.h"
#include "platform/FileStamp.h"
#include "platform/FileStampRead.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedHooks.h"
#include "support/ScriptedPrintDialogs.h"
#include "support/TestFolder.h"
#include "view/draw/ViewRedraw.h"

namespace zelk::output::test {
namespace {

namespace fs = std::filesystem;
using testing::RecordingPrinter;

void Write(const std::string& path, const std::string& utf8) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text::Utf8ToCp932(utf8);
}

std::string Lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

// The texts of one printed page.
std::vector<std::string> PageTexts(const RecordingPrinter::Page& page) {
  std::vector<std::string> out;
  for (const auto& c : page.calls)
    if (c.kind == draw::CallKind::Text && !c.text.empty()) out.push_back(c.text);
  return out;
}

class ListPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    keptMode_ = view::ProgramModeOf;
    view::ProgramModeOf = [this] { return mode; };
    model::DataFilePath = folder.File("model.dat");
    analysis::FDataFilePath = folder.File("model.fdt");
    analysis::EDataFilePath = folder.File("model.edt");
    analysis::PlotFilePath.clear();
    analysis::OptionFModified = 0;
    design::DesignControl.ListingLinesPerPage = 80;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    view::ProgramModeOf = keptMode_;
    model::DataFilePath.clear();
    analysis::FDataFilePath.clear();
    analysis::EDataFilePath.clear();
    analysis::PlotFilePath.clear();
    analysis::OptionFModified = 0;
    design::DesignControl.ListingLinesPerPage = 80;
  }
  // Sets a file's modification time `seconds` before the test began: one
  // moment for every file, however long the machine takes between them.
  void Age(const std::string& path, int seconds) const {
    fs::last_write_time(path, began_ - std::chrono::seconds(seconds));
  }
  RecordingPrinter& Printer() { return printers[0]; }

  testsupport::TestFolder folder{"lists"};
  const fs::file_time_type began_ = fs::file_time_type::clock::now();
  testing::ScriptedHooks hooks;
  testing::RecordingPrinters printers{{"Office Laser"}};
  view::ProgramModeCode mode = view::ModeM;

 private:
  std::function<view::ProgramModeCode()> keptMode_;
};

TEST_F(ListPrinting, TheListingIsPrintedWithNumberedHeadersAndBoundedBodies) {
  design::DesignControl.ListingLinesPerPage = 5;
  Write(folder.File("model.LST"), Lines(1, 58));
  ListFilePrint();
  ASSERT_EQ(Printer().Documents().size(), 1u);
  const auto& pages = Printer().Documents()[0].pages;
  ASSERT_EQ(pages.size(), 12u);
  int printed = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p);
    const auto texts = PageTexts(pages[p]);
    ASSERT_FALSE(texts.empty());
    const std::string number = std::to_string(p + 1);
    EXPECT_TRUE(texts[0].ends_with("PAGE - " + std::string(4 - number.size(), ' ') + number)) << texts[0];
    EXPECT_LE(texts.size() - 1, 5u);  // the empty line prints no text
    printed += static_cast<int>(texts.size()) - 1;
  }
  EXPECT_TRUE(PageTexts(pages[11])[0].ends_with("PAGE -   12"));
  EXPECT_EQ(printed, 58);
  EXPECT_EQ(PageTexts(pages[11]).back(), "line 58");
}

// The design listing fills each of its pages with empty lines up to its
// lines per page. On sheets that hold fewer lines (a large font) each page
// of the listing still starts a sheet, and its filling starts none: no sheet
// begins with the empty end of the page before, and none holds nothing but
// its header.
TEST_F(ListPrinting, EachPageOfTheListingStartsASheetAndItsFillingPrintsNone) {
  struct Case {
    float points;
    std::vector<int> written;  // lines written on each listing page of 80
  };
  const Case cases[] = {{9, {40, 60, 3}}, {14, {40, 60, 3}}, {14, {79, 80, 1}}, {20, {12, 0, 70}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.points) + " pt, " + std::to_string(c.written.size()) + " pages");
    frmListPrintCondition().PrintFont = {"IPAGothic", c.points};
    std::string listing;
    std::vector<std::string> firsts, expected;
    for (std::size_t p = 0; p < c.written.size(); ++p) {
      for (int l = 1; l <= 80; ++l) {
        const std::string line = l <= c.written[p] ? "page " + std::to_string(p + 1) + " line " + std::to_string(l) : "";
        if (l == 1 && !line.empty()) firsts.push_back(line);
        if (!line.empty()) expected.push_back(line);
        listing += line + "\r\n";
      }
    }
    Write(folder.File("model.LST"), listing);
    const std::size_t before = Printer().Documents().size();
    ListFilePrint();
    if (Printer().Documents().size() != before + 1) {
      ADD_FAILURE() << "no print job";
      continue;
    }
    const auto& sheets = Printer().Documents().back().pages;
    std::vector<std::string> printed, sheetFirsts;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
      SCOPED_TRACE("sheet " + std::to_string(k + 1));
      const std::vector<std::string> texts = PageTexts(sheets[k]);
      ASSERT_FALSE(texts.empty());
      const std::string number = std::to_string(k + 1);
      EXPECT_TRUE(texts[0].ends_with("PAGE - " + std::string(4 - number.size(), ' ') + number)) << texts[0];
      if (texts.size() < 2) {
        ADD_FAILURE() << "a sheet with nothing but its header";
        continue;
      }
      sheetFirsts.push_back(texts[1]);
      EXPECT_LE(texts.size() - 1, 80u);
      printed.insert(printed.end(), texts.begin() + 1, texts.end());
    }
    EXPECT_EQ(printed, expected);
    for (const std::string& first : firsts)
      EXPECT_NE(std::find(sheetFirsts.begin(), sheetFirsts.end(), first), sheetFirsts.end())
          << first << " does not start a sheet";
  }
}

TEST_F(ListPrinting, ZeroLinesPerPageIsTheListingsOwn130) {
  design::DesignControl.ListingLinesPerPage = 0;
  frmListPrintCondition().PrintFont.size = 4;  // small enough for 130 lines
  Write(folder.File("model.LST"), Lines(1, 200));
  ListFilePrint();
  ASSERT_EQ(Printer().Documents().size(), 1u);
  const auto& pages = Printer().Documents()[0].pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(PageTexts(pages[0]).size(), 131u);
  EXPECT_EQ(PageTexts(pages[1]).size(), 71u);
}

TEST_F(ListPrinting, AnEmptyListingPrintsItsHeaderAndAMissingOneNothing) {
  Write(folder.File("model.LST"), "");
  ListFilePrint();
  ASSERT_EQ(Printer().Documents().size(), 1u);
  ASSERT_EQ(Printer().Documents()[0].pages.size(), 1u);
  const auto texts = PageTexts(Printer().Documents()[0].pages[0]);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].ends_with("PAGE -    1"));
  fs::remove(folder.File("model.LST"));
  ListFilePrint();
  EXPECT_EQ(Printer().Documents().size(), 1u);
  EXPECT_FALSE(Printer().DocumentStarted());
}

// A margin that leaves the paper no room prints nothing and says which,
// from the page set-up's OK (which keeps the dialog open on the box) and
// when the listings are printed with margins kept from another paper.
TEST_F(ListPrinting, AMarginThatLeavesThePaperNoRoomIsRefusedNamingIt) {
  const char* tall = "上余白 400 mm では、高さ 297 mm の用紙に行が入りません。余白を小さくして下さい。";
  const char* wide = "左余白 300 mm では、幅 210 mm の用紙に数値の欄が入りません。余白を小さくして下さい。";
  FrmListPrintCondition& c = frmListPrintCondition();
  c.Show();
  c.txtUpper.SetText("400");
  hooks.ExpectMsgBox(tall, platform::vbOK);
  c.Command2.UserClick();
  hooks.VerifyAllConsumed();
  EXPECT_TRUE(c.Visible());
  EXPECT_TRUE(c.txtUpper.HasFocus());
  c.txtUpper.SetText("20");
  c.txtLeft.SetText("300");
  hooks.ExpectMsgBox(wide, platform::vbOK);
  c.Command2.UserClick();
  hooks.VerifyAllConsumed();
  EXPECT_TRUE(c.txtLeft.HasFocus());
  // The listing and the option lists with such margins: nothing printed.
  for (const char* message : {tall, wide}) {
    SCOPED_TRACE(message);
    c.txtUpper.SetText(message == tall ? "400" : "20");
    c.txtLeft.SetText(message == tall ? "20" : "300");
    Write(folder.File("model.LST"), Lines(1, 3));
    hooks.ExpectMsgBox(message, platform::vbOK);
    ListFilePrint();
    mode = view::ModeF;
    Write(folder.File("model.PRF"), Lines(1, 3));
    hooks.ExpectMsgBox(message, platform::vbOK);
    OptionListPrint(view::ModeF);
    mode = view::ModeM;
    hooks.VerifyAllConsumed();
    EXPECT_TRUE(Printer().Documents().empty());
    EXPECT_FALSE(Printer().DocumentStarted());
  }
  // A tall margin that leaves the listing its header and a line prints a
  // line a sheet.
  draw::DrawTarget& t = Printer().Target();
  t.SetScaleMode(draw::ScaleMillimetres);
  t.SetFontName(c.PrintFont.name);
  t.SetFontSize(c.PrintFont.size);
  const double h = t.TextHeight("W");
  c.txtLeft.SetText("20");
  c.txtUpper.SetText(vb::CStr(285 + 6 - 3.5 * h));  // A4: 285 mm printable
  ListFilePrint();
  ASSERT_EQ(Printer().Documents().size(), 1u);
  EXPECT_EQ(Printer().Documents()[0].pages.size(), 3u);
}

TEST_F(ListPrinting, MarginsBelowTheirSixMillimetresPrintAtTheEdge) {
  // (A box holding no number is refused, naming it: print_margins_test.)
  for (const char* left : {"3", "0"}) {
    SCOPED_TRACE(left);
    frmListPrintCondition().txtLeft.SetText(left);
    Write(folder.File("model.PRF"), Lines(1, 1));
    OptionListPrint(view::ModeF);
    const auto& calls = Printer().Documents().back().pages[0].calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].points[0].x, 0);
  }
  frmListPrintCondition().txtLeft.SetText("26");
  OptionListPrint(view::ModeF);
  const draw::DrawTarget& t = Printer().Target();
  EXPECT_EQ(Printer().Documents().back().pages[0].calls[0].points[0].x, t.ToDeviceX(20));
}

TEST_F(ListPrinting, OptionListsHaveNoHeaderAndAnUnopenableOneEndsEmpty) {
  Write(folder.File("model.PRE"), Lines(1, 4));
  OptionListPrint(view::ModeE);
  ASSERT_EQ(Printer().Documents().size(), 1u);
  EXPECT_EQ(PageTexts(Printer().Documents()[0].pages[0]),
            (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4"}));
  OptionListPrint(view::ModeF);  // no PRF
  EXPECT_EQ(Printer().Documents().size(), 1u);
  EXPECT_FALSE(Printer().DocumentStarted());
}

TEST_F(ListPrinting, TheViewerShowsOnlyACurrentList) {
  struct Case {
    const char* name;
    view::ProgramModeCode mode;
    const char* list;
    const char* source;  // the file the list is made from (section design: compared with)
    int listAge, sourceAge;
    bool recorded;  // an option list's head records the files it was made from
    bool modified;
    bool shown;
  };
  // An option list is judged by what its head records of the data and
  // condition files, whatever the times (a copy gives a list older than its
  // files); a listing without a record, by its time against the results.
  const Case cases[] = {
      {"a list of the files as they stand, equal times", view::ModeF, "model.PRF", "model.fdt", 10, 10, true, false, true},
      {"a list of the files as they stand, older (a copy)", view::ModeF, "model.PRF", "model.fdt", 20, 10, true, false, true},
      {"a list without a record of its files, newer", view::ModeF, "model.PRF", "model.fdt", 5, 10, false, false, false},
      {"modified conditions", view::ModeF, "model.PRF", "model.fdt", 5, 10, true, true, false},
      {"listing newer than the results", view::ModeM, "model.LST", "model.PLT", 5, 10, false, false, true},
      {"listing older than the results", view::ModeM, "model.LST", "model.PLT", 10, 5, false, false, false},
      {"no results", view::ModeM, "model.LST", nullptr, 5, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mode = c.mode;
    Write(folder.File("model.dat"), "d");
    if (c.source) Write(folder.File(c.source), "s");
    const std::string text =
        c.recorded ? engine::ListHeadText("t", "model.dat", c.source, "2026/12/14 03:00",
                                          platform::FileStampRead(folder.File("model.dat")),
                                          platform::FileStampRead(folder.File(c.source)))
                   : std::string("first line\r\n");
    Write(folder.File(c.list), text);
    Age(folder.File(c.list), c.listAge);
    Age(folder.File("model.dat"), 100);  // the data file is older than all
    if (c.source) Age(folder.File(c.source), c.sourceAge);
    analysis::PlotFilePath = c.source && c.mode == view::ModeM ? folder.File(c.source) : std::string();
    analysis::OptionFModified = c.modified ? 1 : 0;
    bool seen = false;
    hooks.ExpectModalShow("frmListShow", [&](forms::Form& form) {
      auto& viewer = static_cast<FrmListShow&>(form);
      seen = viewer.IsLoaded();
      if (seen) {
        EXPECT_EQ(viewer.rtb1.Text(), text);
        viewer.Command1.UserClick();
      }
    });
    frmListShow().Show(forms::vbModal);
    EXPECT_EQ(seen, c.shown);
    fs::remove(folder.File(c.list));
    if (c.source) fs::remove(folder.File(c.source));
  }
}

TEST_F(ListPrinting, ThePageSetUpKeepsOrRestoresFontAndMargins) {
  FrmListPrintCondition& setup = frmListPrintCondition();
  setup.PrintFont.size = 10.5f;
  testing::ScriptedPrintDialogs dialogs;
  hooks.ExpectModalShow("frmListPrintCondition", [&](forms::Form&) {
    EXPECT_EQ(setup.lblFont.Caption(), "サイズ 10.5");
    platform::FontChoice chosen = setup.PrintFont;
    chosen.name = "ＭＳ 明朝";
    dialogs.ExpectFont(chosen);
    setup.Command1.UserClick();
    EXPECT_EQ(setup.lblFont.Caption(), "サイズ 10");
    EXPECT_EQ(dialogs.fontRequests.back().second, 3);
    setup.txtUpper.UserEdit("35");
    setup.txtLeft.UserEdit("12");
    setup.Command3.UserClick();
  });
  setup.Show(forms::vbModal);
  EXPECT_EQ(setup.PrintFont.name, "ＭＳ ゴシック");
  EXPECT_EQ(setup.PrintFont.size, 10.5f);
  EXPECT_EQ(setup.txtUpper.Text(), "20");
  EXPECT_EQ(setup.txtLeft.Text(), "20");
  EXPECT_EQ(setup.lblFont.FontName(), "ＭＳ ゴシック");

  hooks.ExpectModalShow("frmListPrintCondition", [&](forms::Form&) {
    setup.txtUpper.UserEdit("35");
    setup.Command2.UserClick();
  });
  setup.Show(forms::vbModal);
  EXPECT_EQ(frmListPrintCondition().txtUpper.Text(), "35");
}

}  // namespace
}  // namespace zelk::output::test
