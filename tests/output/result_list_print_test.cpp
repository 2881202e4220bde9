// Result lists on a recording printer: pages of as many lines as fit with
// the page header atop each sheet, margins of at least 6 mm, the refusals
// (no font size, too wide a font), and the printer asked for once per
// opening of the result-list dialog, a cancelled choice still printing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/SolveRun.h"
#include "output/Frm3DOutMain.h"
#include "output/ListPrintSettings.h"
#include "output/ListSheets.h"
#include "output/PrintDialog.h"
#include "output/ResultList.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/Settings.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedHooks.h"
#include "support/ScriptedPrintDialogs.h"
#include "SmallFramePrint.h"
#include "support/WriterModel.h"

namespace zelk::output::test {
namespace {


std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class ResultListPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    SmallFramePrintFileWrite(folder_.File("small_frame.dat"), Prn());
    platform::SetProgramFolder(folder_.Path());
    saved_ = platform::SettingsFilePath();
    platform::SetSettingsFilePath(folder_.File("settings.ini"));
    Store({{"FontName", "ＭＳ ゴシック"}, {"FontSize", "9"}, {"FontStyle", "Regular"}, {"UpperMargin", "0"},
           {"BotomMargin", "3"}, {"LeftMargin", "0"}, {"RightMargin", "6"}, {"HeaderPrint", "1"},
           {"DatePrint", "1"}, {"PagePrint", "1"}});
    // Wide enough for every line of the list at 9 points.
    printers_[0].SetPrintableArea(300, 285);
    PrinterDeviceModeSet = 0;
  }
  void TearDown() override {
    hooks_.VerifyAllConsumed();
    forms::DiscardAllForms();
    platform::SetSettingsFilePath(saved_);
    PrinterDeviceModeSet = 0;
    PrintFilePath.clear();
  }
  static void Store(const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [key, value] : values) ASSERT_TRUE(ListSettingSave(key, value));
  }
  std::string Prn() const { return folder_.File("small_frame.PRN"); }
  ListOutRequest Results() const {
    ListOutRequest r;
    r.printPath = Prn();
    r.choices.sections.fill(true);
    r.choices.cases = {true, true};
    r.choices.header = r.choices.date = r.choices.page = true;
    r.choices.inputName = "small_frame.dat";
    return r;
  }
  // The texts printed on each page of the one document.
  std::vector<std::vector<draw::DrawCall>> Pages() {
    std::vector<std::vector<draw::DrawCall>> pages;
    const auto& docs = printers_[0].Documents();
    EXPECT_EQ(docs.size(), 1u);
    if (docs.empty()) return pages;
    for (const auto& page : docs[0].pages) {
      pages.emplace_back();
      for (const draw::DrawCall& c : page.calls)
        if (c.kind == draw::CallKind::Text) pages.back().push_back(c);
    }
    return pages;
  }

  model::writer_test::TempFolder folder_{"result_list_print"};
  testing::ScriptedHooks hooks_;
  testing::RecordingPrinters printers_;
  std::string saved_;
};

TEST_F(ResultListPrint, PagesCarryTheHeaderAtopEachSheetWithinSixMillimetreMargins) {
  // The pages are laid out by the line height of the font chosen; on this
  // sheet every line of the list fits whole: no question, a row a line.
  draw::DrawTarget& t = printers_[0].Target();
  t.SetScaleMode(6);
  t.SetFontName("ＭＳ ゴシック");
  t.SetFontSize(9);
  const double lineHeight = t.TextHeight("W");
  ListOutPrinter(Results());
  const long perPage = static_cast<long>((285.0 - 6 - 6 + 12) / lineHeight) - 1;
  // The list the builder makes for that page length is what was printed.
  ASSERT_EQ(ListMake(Prn(), folder_.File("expected.txt"), perPage, Results().choices), ListMakeResult::Made);
  const std::vector<std::string> expected = Lines(text::Cp932ToUtf8(FileBytes(folder_.File("expected.txt"))));
  const auto pages = Pages();
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages.size(), (expected.size() + static_cast<std::size_t>(perPage) - 1) / static_cast<std::size_t>(perPage));
  std::vector<std::string> printed, wanted;
  for (const std::string& l : expected)
    if (!l.empty()) wanted.push_back(l);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p + 1);
    ASSERT_FALSE(pages[p].empty());
    const draw::DrawCall& first = pages[p].front();
    EXPECT_EQ(first.text.rfind("ZELK/3D  small_frame", 0), 0u) << first.text;
    EXPECT_NE(first.text.find(std::to_string(p + 1)), std::string::npos);
    // The first line of every sheet stands one line below the 6 mm margin,
    // at the left edge of the printable area.
    EXPECT_EQ(first.points[0], t.ToDevice(0, lineHeight + 6 - 6));
    for (const draw::DrawCall& c : pages[p]) printed.push_back(c.text);
  }
  EXPECT_EQ(printed, wanted);
}

// Margins stored for another paper that leave this one no room print
// nothing, and the user is told which margin: never blank sheets.
TEST_F(ResultListPrint, MarginsThatLeaveThePaperNoRoomPrintNothingAndSaySo) {
  printers_[0].SetPrintableArea(198, 285);  // A4
  struct Case {
    const char* key;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"LeftMargin", "300", "左余白 300 mm では、幅 210 mm の用紙に数値の欄が入りません。余白を小さくして下さい。"},
      {"UpperMargin", "290", "上余白 290 mm では、高さ 297 mm の用紙に行が入りません。余白を小さくして下さい。"},
      {"BotomMargin", "297.5",
       "下余白 297.5 mm では、高さ 297 mm の用紙に行が入りません。余白を小さくして下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Store({{"UpperMargin", "0"}, {"BotomMargin", "3"}, {"LeftMargin", "0"}, {c.key, c.value}});
    hooks_.ExpectMsgBox(c.message, platform::vbOK);
    ListOutPrinter(Results());
    hooks_.VerifyAllConsumed();
    EXPECT_TRUE(printers_[0].Documents().empty());
    EXPECT_FALSE(printers_[0].DocumentStarted());
  }
  // A wide margin that still leaves room prints.
  Store({{"LeftMargin", "150"}, {"UpperMargin", "20"}, {"BotomMargin", "20"}});
  hooks_.ExpectMsgBox(std::string(ListPrintWidthQuestion), platform::vbNo);
  ListOutPrinter(Results());
  EXPECT_EQ(printers_[0].Documents().size(), 1u);
}

TEST_F(ResultListPrint, AFontSizeThePrinterCannotTakeAsksForAFont) {
  for (const char* size : {"0", "", "abc"}) {
    SCOPED_TRACE(size);
    Store({{"FontSize", size}});
    hooks_.ExpectMsgBox("「印刷時の設定」メニューからフォントを指定して下さい。", 1);
    ListOutPrinter(Results());
    EXPECT_TRUE(printers_[0].Documents().empty());
  }
}

// On a new machine nothing is stored: the list prints at once in the
// fixed-pitch Japanese face the program installs, without asking for a font.
TEST_F(ResultListPrint, WithNothingStoredTheListPrintsInTheFixedPitchDefault) {
  platform::SetSettingsFilePath(folder_.File("fresh.ini"));
  ListOutPrinter(Results());
  ASSERT_EQ(printers_[0].Documents().size(), 1u);
  const auto pages = Pages();
  ASSERT_FALSE(pages.empty());
  draw::DrawTarget& t = printers_[0].Target();
  t.SetScaleMode(6);
  t.SetFontName("IPAゴシック");
  t.SetFontSize(9);
  t.SetFontBold(false);
  t.SetFontItalic(false);
  for (const draw::DrawCall& c : pages[0]) {
    EXPECT_EQ(c.font.face, "IPAゴシック");
    EXPECT_EQ(c.font.height, t.ClassicFont().height);
  }
}

TEST_F(ResultListPrint, AListWiderThanTheSheetAsksFirst) {
  Store({{"FontSize", "40"}});
  hooks_.ExpectMsgBox("印刷幅に入りきらない行があります。その行は数値の区切りで折り返し、続きを次の行に「→」を付けて印刷します。"
                      "フォントサイズを変更しますか。",
                      platform::vbYes);
  ListOutPrinter(Results());
  EXPECT_TRUE(printers_[0].Documents().empty());
  hooks_.ExpectMsgBox("印刷幅に入りきらない行があります。その行は数値の区切りで折り返し、続きを次の行に「→」を付けて印刷します。"
                      "フォントサイズを変更しますか。",
                      platform::vbNo);
  ListOutPrinter(Results());
  EXPECT_EQ(printers_[0].Documents().size(), 1u);
}

// A line too wide for the sheet is neither cut nor set smaller: it goes on
// in the rows below it after a continuation mark, in the font chosen, and
// no row ends past the sheet's edge; the other lines keep their rows.
TEST_F(ResultListPrint, ALineTooWideGoesOnInTheRowsBelowInTheChosenFont) {
  for (const char* size : {"9", "12"}) {
    SCOPED_TRACE(size);
    Store({{"FontSize", size}});
    printers_[0].SetPrintableArea(100, 285);
    hooks_.ExpectMsgBox("印刷幅に入りきらない行があります。その行は数値の区切りで折り返し、続きを次の行に「→」を付けて印刷します。"
                      "フォントサイズを変更しますか。",
                        platform::vbNo);
    ListOutPrinter(Results());
    ASSERT_FALSE(printers_[0].Documents().empty());
    draw::DrawTarget& t = printers_[0].Target();
    t.SetScaleMode(6);
    t.SetFontName("ＭＳ ゴシック");
    t.SetFontSize(vb::Val(size));
    const long perPage = static_cast<long>((285.0 - 6 - 6 + 12) / t.TextHeight("W")) - 1;
    // The builder's pages count the rows a line takes on this sheet.
    const auto rowsOf = [&t](std::string_view line) { return static_cast<long>(PrintedRows(t, line, 100).size()); };
    ASSERT_EQ(ListMake(Prn(), folder_.File("expected.txt"), perPage, Results().choices,
                       platform::Durability::Durable, rowsOf),
              ListMakeResult::Made);
    std::vector<std::string> wanted;
    for (const std::string& l : Lines(text::Cp932ToUtf8(FileBytes(folder_.File("expected.txt")))))
      if (!l.empty()) wanted.push_back(l);
    const int edge = t.ToDevice(100, 0).x;
    // One font throughout, its rows a line of the chosen size apart.
    const int pitch = t.ToDevice(0, 2 * t.TextHeight("W")).y - t.ToDevice(0, t.TextHeight("W")).y;
    std::vector<std::string> joined;
    std::size_t continued = 0;
    std::optional<draw::FontSpec> font;
    for (const auto& page : printers_[0].Documents().back().pages) {
      EXPECT_LE(page.calls.size(), static_cast<std::size_t>(perPage));
      const draw::DrawCall* before = nullptr;
      for (const draw::DrawCall& c : page.calls) {
        if (c.kind != draw::CallKind::Text) continue;
        if (!font) font = c.font;
        EXPECT_EQ(c.font, *font);
        // Rows stand whole line steps apart (an empty line prints nothing).
        if (before) {
          const int dy = c.points[0].y - before->points[0].y;
          EXPECT_GE(dy, pitch - 1);
          EXPECT_NEAR(dy, pitch * std::round(static_cast<double>(dy) / pitch), 1);
        }
        before = &c;
        EXPECT_LE(c.points[0].x + static_cast<int>(draw::CellMetrics(c.font, c.text).width), edge) << c.text;
        if (c.text.rfind("→ ", 0) == 0 && !joined.empty()) {
          // A cell cut at the row's end (a rule wider than the sheet) goes on
          // without its cut mark.
          if (joined.back().ends_with(RowCutMark))
            joined.back().resize(joined.back().size() - RowCutMark.size());
          else
            joined.back() += ' ';  // a break between cells
          joined.back() += c.text.substr(std::string("→ ").size());
          ++continued;
        } else {
          joined.push_back(c.text);
        }
      }
    }
    EXPECT_GT(continued, 0u);
    EXPECT_EQ(joined.size(), wanted.size());
    // Each line read back holds its cells whole and in order; blanks give
    // way where a line breaks (an indent wider than the room left, blanks
    // at its end).
    const auto cells = [](const std::string& s) {
      std::vector<std::string> out;
      std::size_t at = 0;
      while ((at = s.find_first_not_of(' ', at)) != std::string::npos) {
        const std::size_t end = std::min(s.find(' ', at), s.size());
        out.push_back(s.substr(at, end - at));
        at = end;
      }
      return out;
    };
    for (std::size_t i = 0; i < std::min(joined.size(), wanted.size()); ++i) {
      ASSERT_EQ(cells(joined[i]), cells(wanted[i])) << "line " << i + 1;
    }
  }
}

TEST_F(ResultListPrint, TheWholeFileIsPrintedInSlicesWithoutHeaders) {
  ListOutRequest r = Results();
  r.all = true;
  ListOutPrinter(r);
  const auto pages = Pages();
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0].front().text.rfind("ZELK/3D  small_frame", 0), std::string::npos);
}

TEST_F(ResultListPrint, TheDialogAsksForThePrinterOncePerOpeningAndACancelStillPrints) {
  PrintFilePath = Prn();
  testing::ScriptedPrintDialogs dialogs;
  Frm3DOutMain& d = frm3DOutMain();
  d.Opt3Douttype[1].UserClick();
  dialogs.ExpectPrintSetup(std::nullopt);
  d.cmdOK.UserClick();
  d.cmdOK.UserClick();
  EXPECT_EQ(dialogs.setupRequests.size(), 1u);
  EXPECT_EQ(printers_[0].Documents().size(), 2u);
  EXPECT_EQ(PrinterDeviceModeSet, 1);
  d.cmdEnd.UserClick();
  EXPECT_EQ(PrinterDeviceModeSet, 0);
  // The next opening asks again.
  Frm3DOutMain& again = frm3DOutMain();
  again.Opt3Douttype[1].UserClick();
  dialogs.ExpectPrintSetup(std::nullopt);
  again.cmdOK.UserClick();
  EXPECT_EQ(printers_[0].Documents().size(), 3u);
}

// An installed program, whose folder its user cannot write: the chosen list
// is made among the user's work files, then shown and printed, and nothing
// is written into the program folder. Where no work file can be written at
// all, the message names the file and the cause (it was a bare step number).
TEST_F(ResultListPrint, AnInstalledProgramShowsAndPrintsTheChosenList) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string keptConfig = config != nullptr ? config : "";
  // A folder nobody may write, even the superuser: it is not there.
  const std::string program = folder_.File("installed");
  platform::SetProgramFolder(program);
  ::setenv("XDG_CONFIG_HOME", folder_.File("config").c_str(), 1);

  ListOutPrinter(Results());
  EXPECT_EQ(printers_[0].Documents().size(), 1u);
  std::string shown;
  hooks_.ExpectModalShow("frm3DOutCRT", [&](forms::Form& f) {
    auto& viewer = static_cast<Frm3DOutCRT&>(f);
    shown = viewer.rtb1.Text();
    viewer.cmdEnd.UserClick();
  });
  ListOutScreen(Results());
  hooks_.VerifyAllConsumed();
  EXPECT_NE(shown.find("*** 支点反力"), std::string::npos) << shown;
  EXPECT_FALSE(platform::FolderExists(program));

  // No folder of the user's can be made either.
  std::ofstream(folder_.File("a-file")) << "x";
  ::setenv("XDG_CONFIG_HOME", (folder_.File("a-file") + "/config").c_str(), 1);
  const std::string message = "結果リストを書き込めませんでした。\r\"" + program + "/OutCrt.txt\": "
                              "保存用の一時ファイルを作成できません。フォルダまたはファイルが見つかりません。";
  hooks_.ExpectMsgBox(message, platform::vbOK);
  ListOutPrinter(Results());
  hooks_.ExpectMsgBox(message, platform::vbOK);
  ListOutScreen(Results());
  hooks_.VerifyAllConsumed();
  EXPECT_EQ(printers_[0].Documents().size(), 1u);

  if (config != nullptr)
    ::setenv("XDG_CONFIG_HOME", keptConfig.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zelk::output::test
