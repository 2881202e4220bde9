// The result lists' print settings dialog: what it shows from the store,
// what OK stores, the header switches the list builder reads through it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <string>

#include "output/Frm3DOutPrintSet.h"
#include "output/ListPrintSettings.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Settings.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedHooks.h"
#include "support/ScriptedPrintDialogs.h"

namespace zelk::output::test {
namespace {

using Store = std::map<std::string, std::string>;

const char* const kKeys[] = {"FontName",    "FontSize",    "FontStyle",  "UpperMargin",
                             "BotomMargin", "LeftMargin",  "RightMargin", "HeaderPrint",
                             "TitlePrint",  "DatePrint",   "PagePrint"};

class ListPrintSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = platform::SettingsFilePath();
    platform::SetSettingsFilePath(saved_ + ".print-settings");
    platform::FileDelete(platform::SettingsFilePath());
  }
  void TearDown() override {
    forms::DiscardAllForms();
    platform::FileDelete(platform::SettingsFilePath());
    platform::SetSettingsFilePath(saved_);
  }
  static void Put(const Store& values) {
    for (const auto& [key, value] : values) ASSERT_TRUE(ListSettingSave(key, value));
  }
  static Store Stored() {
    Store s;
    for (const char* key : kKeys) s[key] = ListSettingGet(key);
    return s;
  }
  std::string saved_;
};

// A face never chosen is the fixed-pitch Japanese face the program
// installs: the dialog shows it and OK stores it.
TEST_F(ListPrintSettings, AnEmptyStoreShowsTheDefaultsAndOkStoresThem) {
  Frm3DOutPrintSet& d = frm3DOutPrintSet();
  EXPECT_EQ(d.lblFontType.Caption(), "IPAゴシック");
  EXPECT_EQ(d.lblFontSize.Caption(), "9");
  EXPECT_EQ(d.lblFontStyle.Caption(), "Regular");
  EXPECT_EQ(d.lblFixedPitch.Caption(), ListFixedPitchNote);
  EXPECT_EQ(d.txtUpperMargin.Text(), "20");
  EXPECT_EQ(d.txtBotomMargin.Text(), "20");
  EXPECT_EQ(d.txtLeftMargin.Text(), "20");
  EXPECT_EQ(d.txtRightMargin.Text(), "6");
  EXPECT_FALSE(d.txtRightMargin.Enabled());
  for (forms::CheckBox* box : {&d.chkHeader, &d.chkTitle, &d.chkDate, &d.chkPage}) {
    SCOPED_TRACE(box->Name());
    EXPECT_EQ(box->Value(), 0);
    EXPECT_TRUE(box->Enabled());
  }
  d.cmdOK.UserClick();
  EXPECT_FALSE(frm3DOutPrintSetLoaded());
  EXPECT_EQ(Stored(), (Store{{"FontName", "IPAゴシック"},
                             {"FontSize", "9"},
                             {"FontStyle", "Regular"},
                             {"UpperMargin", "20"},
                             {"BotomMargin", "20"},
                             {"LeftMargin", "20"},
                             {"RightMargin", "6"},
                             {"HeaderPrint", "0"},
                             {"TitlePrint", "0"},
                             {"DatePrint", "0"},
                             {"PagePrint", "0"}}));
}

TEST_F(ListPrintSettings, MarginsAreStoredAsNumbersOfAtLeastSixMillimetres) {
  Frm3DOutPrintSet& d = frm3DOutPrintSet();
  d.txtUpperMargin.UserEdit("12.50");
  d.txtBotomMargin.UserEdit("3");
  // (A box holding no number is refused, naming it: print_margins_test.)
  d.txtLeftMargin.UserEdit("0");
  d.cmdOK.UserClick();
  EXPECT_EQ(ListSettingGet("UpperMargin"), "12.5");
  EXPECT_EQ(ListSettingGet("BotomMargin"), "6");
  EXPECT_EQ(ListSettingGet("LeftMargin"), "6");
  // A stored margin below 6 shows as 6; the stored font comes back as it was.
  Put({{"UpperMargin", "0"}, {"FontName", "ＭＳ 明朝"}, {"FontSize", "10.50"}, {"FontStyle", "Bold Italic"}});
  Frm3DOutPrintSet& again = frm3DOutPrintSet();
  EXPECT_EQ(again.txtUpperMargin.Text(), "6");
  EXPECT_EQ(again.txtBotomMargin.Text(), "6");
  // The face is shown as the one drawn; its stored key stays.
  EXPECT_EQ(again.lblFontType.Caption(), "IPA明朝");
  EXPECT_EQ(again.lblFontSize.Caption(), "10.5");
  EXPECT_EQ(again.lblFontStyle.Caption(), "Bold Italic");
  EXPECT_TRUE(again.lblFontStyle.FontBold());
  EXPECT_TRUE(again.lblFontStyle.FontItalic());
  // Cancel stores nothing.
  again.txtLeftMargin.UserEdit("30");
  again.cmdCANCEL.UserClick();
  EXPECT_EQ(ListSettingGet("LeftMargin"), "6");
  // OK keeps the stored key of the face shown.
  frm3DOutPrintSet().cmdOK.UserClick();
  EXPECT_EQ(ListSettingGet("FontName"), "ＭＳ 明朝");
}

// A margin that leaves the current paper no printable width or height is
// refused naming the box, which takes the focus; nothing is stored and the
// dialog stays.
TEST_F(ListPrintSettings, MarginsThatLeaveThePaperNoRoomAreRefusedNamingTheBox) {
  testing::RecordingPrinters printers{{"Office Laser"}};  // A4 portrait
  testing::ScriptedHooks hooks;
  struct Case {
    const char* name;
    forms::TextBox Frm3DOutPrintSet::*box;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {"left", &Frm3DOutPrintSet::txtLeftMargin, "300",
       "左余白 300 mm では、幅 210 mm の用紙に数値の欄が入りません。余白を小さくして下さい。"},
      {"upper", &Frm3DOutPrintSet::txtUpperMargin, "290",
       "上余白 290 mm では、高さ 297 mm の用紙に行が入りません。余白を小さくして下さい。"},
      {"bottom", &Frm3DOutPrintSet::txtBotomMargin, "1000",
       "下余白 1000 mm では、高さ 297 mm の用紙に行が入りません。余白を小さくして下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frm3DOutPrintSet& d = frm3DOutPrintSet();
    (d.*c.box).UserEdit(c.value);
    hooks.ExpectMsgBox(c.message, platform::vbOK);
    d.cmdOK.UserClick();
    hooks.VerifyAllConsumed();
    EXPECT_TRUE(frm3DOutPrintSetLoaded());
    EXPECT_TRUE((d.*c.box).HasFocus());
    EXPECT_EQ(Stored().at("LeftMargin"), "");
    d.cmdCANCEL.UserClick();
  }
  // Wide margins that leave a row for the widest number and a few lines are
  // the user's.
  Frm3DOutPrintSet& d = frm3DOutPrintSet();
  d.txtLeftMargin.UserEdit("170");
  d.txtUpperMargin.UserEdit("140");
  d.txtBotomMargin.UserEdit("140");
  d.cmdOK.UserClick();
  EXPECT_FALSE(frm3DOutPrintSetLoaded());
  EXPECT_EQ(ListSettingGet("LeftMargin"), "170");
}

TEST_F(ListPrintSettings, HeaderSwitchesAsShownAndAsTheListReadsThem) {
  struct Row {
    const char* name;
    Store stored;
    int title, date, page;  // values shown
    bool dateEnabled;
    ListHeaderSwitches read;
  };
  const Row rows[] = {
      {"header off, date on: date unticked but enabled, no header",
       {{"HeaderPrint", "0"}, {"DatePrint", "1"}}, 0, 0, 0, true, {false, false, false}},
      {"header on, date on, page off",
       {{"HeaderPrint", "1"}, {"TitlePrint", "0"}, {"DatePrint", "1"}, {"PagePrint", "0"}}, 0, 1, 0, true,
       {true, true, false}},
      {"header on, page on", {{"HeaderPrint", "1"}, {"DatePrint", "0"}, {"PagePrint", "1"}}, 0, 0, 1, true,
       {true, false, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::FileDelete(platform::SettingsFilePath());
    Put(row.stored);
    Frm3DOutPrintSet& d = frm3DOutPrintSet();
    EXPECT_EQ(d.chkTitle.Value(), row.title);
    EXPECT_EQ(d.chkDate.Value(), row.date);
    EXPECT_EQ(d.chkPage.Value(), row.page);
    EXPECT_EQ(d.chkDate.Enabled(), row.dateEnabled);
    forms::UnloadForm(d);
    const ListHeaderSwitches read = ListHeaderSwitchesRead();
    EXPECT_EQ(read.header, row.read.header);
    EXPECT_EQ(read.date, row.read.date);
    EXPECT_EQ(read.page, row.read.page);
    EXPECT_FALSE(frm3DOutPrintSetLoaded());
  }
  // The header box switches the three others together.
  platform::FileDelete(platform::SettingsFilePath());
  Frm3DOutPrintSet& d = frm3DOutPrintSet();
  d.chkHeader.UserClick();
  for (forms::CheckBox* box : {&d.chkTitle, &d.chkDate, &d.chkPage}) {
    EXPECT_EQ(box->Value(), 1);
    EXPECT_TRUE(box->Enabled());
  }
  d.chkHeader.UserClick();
  for (forms::CheckBox* box : {&d.chkTitle, &d.chkDate, &d.chkPage}) {
    EXPECT_EQ(box->Value(), 0);
    EXPECT_FALSE(box->Enabled());
  }
}

TEST_F(ListPrintSettings, AStoreThatCannotBeWrittenIsReportedAndTheDialogStays) {
  testing::ScriptedHooks hooks;
  Frm3DOutPrintSet& d = frm3DOutPrintSet();
  // The store's folder is a file: nothing can be written below it.
  const std::string blocked = std::string(ZELK_TEST_OUTPUT_DIR) + "/blocked-store-" + std::to_string(::getpid());
  ASSERT_TRUE(platform::WriteFileAtomic(blocked, "x"));
  platform::SetSettingsFilePath(blocked + "/settings.ini");
  hooks.ExpectMsgBox("印刷時の設定を保存できませんでした。", 1);
  d.cmdOK.UserClick();
  EXPECT_TRUE(frm3DOutPrintSetLoaded());
  platform::FileDelete(blocked);
}

TEST_F(ListPrintSettings, TheFontDialogSetsNameSizeAndStyle) {
  Put({{"FontName", "ＭＳ 明朝"}, {"FontSize", "10"}, {"FontStyle", "Bold"}});
  testing::ScriptedPrintDialogs dialogs;
  Frm3DOutPrintSet& d = frm3DOutPrintSet();
  // Cancelled: the primed name and size stay, the style becomes plain.
  dialogs.ExpectFont(std::nullopt);
  d.cmdFontchg.UserClick();
  ASSERT_EQ(dialogs.fontRequests.size(), 1u);
  EXPECT_EQ(dialogs.fontRequests[0].first.name, "ＭＳ 明朝");
  EXPECT_EQ(dialogs.fontRequests[0].first.size, 10.0f);
  EXPECT_FALSE(dialogs.fontRequests[0].first.bold);
  EXPECT_EQ(dialogs.fontRequests[0].second, 2);
  EXPECT_EQ(d.lblFontType.Caption(), "IPA明朝");
  EXPECT_EQ(d.lblFontSize.Caption(), "10");
  EXPECT_EQ(d.lblFontStyle.Caption(), "Regular");
  EXPECT_FALSE(d.lblFontStyle.FontBold());
  platform::FontChoice chosen;
  chosen.name = "ＭＳ ゴシック";
  chosen.size = 10.5f;
  chosen.italic = true;
  dialogs.ExpectFont(chosen);
  d.cmdFontchg.UserClick();
  EXPECT_EQ(d.lblFontType.Caption(), "IPAゴシック");
  EXPECT_EQ(d.lblFontSize.Caption(), "10.5");
  EXPECT_EQ(d.lblFontStyle.Caption(), "Italic");
  EXPECT_TRUE(d.lblFontStyle.FontItalic());
  d.cmdOK.UserClick();
  EXPECT_EQ(ListSettingGet("FontName"), "ＭＳ ゴシック");
  EXPECT_EQ(ListSettingGet("FontSize"), "10.5");
  EXPECT_EQ(ListSettingGet("FontStyle"), "Italic");
}

}  // namespace
}  // namespace zelk::output::test
