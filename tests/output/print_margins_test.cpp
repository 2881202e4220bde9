// One margin rule for every printing: the result lists' settings and their
// printing, the listings' page set-up and their printing, and the diagram
// zones. A list margin is refused exactly where a row could no longer hold
// the widest number behind its continuation mark (a number would print cut
// across rows); a diagram margin that leaves a zone no room is refused
// before anything is printed, naming its box, and is not kept.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/OptionConditions.h"
#include "model/PrintSettings.h"
#include "output/Frm3DOutPrintSet.h"
#include "output/FrmPrinterCondition.h"
#include "output/ListPrintSettings.h"
#include "output/ListPrinting.h"
#include "output/ListSheets.h"
#include "output/PrintDialog.h"
#include "output/PrintMargins.h"
#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/Settings.h"
#include "platform/draw/FontFaces.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/vb/Vb.h"
#include "print_fixture.h"
#include "support/ModelFixtures.h"
#include "support/RecordingPrinter.h"
#include "support/WriterModel.h"
#include "view/draw/ViewState.h"

namespace zelk::output::test {
namespace {

// A list line of numbers as wide as a list prints them.
std::string WideLine() {
  std::string line;
  for (int i = 0; i < 30; ++i) line += " " + std::string(ListWidestCell);
  return line;
}

class PrintMargins : public ::testing::Test {
 public:
  void SetUp() override {
    forms::DiscardAllForms();
    saved_ = platform::SettingsFilePath();
    platform::SetSettingsFilePath(folder_.File("settings.ini"));
    // The printed list's work file is written in the program folder.
    savedFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    PrinterDeviceModeSet = 0;
    PrintDefaults();
    keptMsgBox_ = platform::SetMsgBoxHook([this](const std::string& prompt, int, const std::string&) {
      messages_.push_back(prompt);
      // Asked whether to change the font for lines wider than the sheet: no,
      // print them broken between their numbers.
      return prompt == ListPrintWidthQuestion ? platform::vbNo : platform::vbOK;
    });
    std::ofstream(folder_.File("list.PRN")) << WideLine() << "\r\n";
    std::ofstream(folder_.File("model.PRF")) << WideLine() << "\r\n";
    analysis::FDataFilePath = folder_.File("model.fdt");
  }
  void TearDown() override {
    platform::SetMsgBoxHook(keptMsgBox_);
    forms::DiscardAllForms();
    platform::SetSettingsFilePath(saved_);
    platform::SetProgramFolder(savedFolder_);
    PrinterDeviceModeSet = 0;
    PrintDefaults();
    for (auto& column : ZoneUsed) column.fill(0);
    analysis::FDataFilePath.clear();
  }

  // Whether a line of the widest numbers prints with a number cut, in a row
  // as wide as the margins leave (the printer keeps 6 mm of each side
  // itself), in the list's font.
  bool ANumberIsCut(double leftMargin, float points) {
    draw::DrawTarget& t = printers_[0].Target();
    t.SetScaleMode(draw::ScaleMillimetres);
    t.SetFontName(std::string(platform::ListFontDefaultName));
    t.SetFontSize(points);
    t.SetFontBold(false);
    t.SetFontItalic(false);
    const double width = t.ScaleWidth() - std::max(0.0, leftMargin - ListMarginMinimum);
    for (const std::string& row : PrintedRows(t, WideLine(), width))
      if (row.ends_with(RowCutMark)) return true;
    return false;
  }
  // Rows printed so far that end cut.
  std::size_t CutRowsPrinted() {
    std::size_t cut = 0;
    for (const draw::DrawCall& c : printers_[0].AllCalls())
      if (c.kind == draw::CallKind::Text && c.text.ends_with(RowCutMark)) ++cut;
    return cut;
  }
  std::size_t Documents() { return printers_[0].Documents().size(); }
  bool RefusedNamingTheLeftMargin(std::size_t before) const {
    return messages_.size() > before && messages_.back().starts_with("左余白 ");
  }

  model::writer_test::TempFolder folder_{"print_margins"};
  testing::RecordingPrinters printers_{{"Office Laser"}};
  std::vector<std::string> messages_;
  platform::MsgBoxHook keptMsgBox_;
  std::string saved_, savedFolder_;
};

// Each list path: the result lists' settings and their printing, the
// listings' page set-up and their printing.
struct ListPath {
  const char* name;
  // Asks the path with the left margin (as typed) and font; true when it
  // refused.
  std::function<bool(PrintMargins&, const std::string& margin, float points)> refused;
  // The margin is one the settings keep, not a box's: none kept is the
  // smallest margin.
  bool stored = false;
};
std::vector<ListPath> ListPaths() {
  return {
      {"result list settings",
       [](PrintMargins& t, const std::string& margin, float points) {
         EXPECT_TRUE(ListSettingSave("FontName", platform::ListFontDefaultName));
         EXPECT_TRUE(ListSettingSave("FontSize", vb::CStr(points)));
         Frm3DOutPrintSet& d = frm3DOutPrintSet();
         d.txtLeftMargin.UserEdit(margin);
         const std::size_t before = t.messages_.size();
         d.cmdOK.UserClick();
         const bool refused = frm3DOutPrintSetLoaded();
         if (refused) {
           EXPECT_TRUE(t.RefusedNamingTheLeftMargin(before));
           EXPECT_TRUE(d.txtLeftMargin.HasFocus());
           d.cmdCANCEL.UserClick();
         }
         return refused;
       }},
      {"result list printing",
       [](PrintMargins& t, const std::string& margin, float points) {
         EXPECT_TRUE(ListSettingSave("FontName", platform::ListFontDefaultName));
         EXPECT_TRUE(ListSettingSave("FontSize", vb::CStr(points)));
         EXPECT_TRUE(ListSettingSave("LeftMargin", margin));
         const std::size_t before = t.messages_.size(), documents = t.Documents();
         ListOutRequest request;
         request.printPath = t.folder_.File("list.PRN");
         request.all = true;
         ListOutPrinter(request);
         const bool refused = t.Documents() == documents;
         if (refused) {
           EXPECT_TRUE(t.RefusedNamingTheLeftMargin(before));
         }
         return refused;
       },
       true},
      {"listing page set-up",
       [](PrintMargins& t, const std::string& margin, float points) {
         FrmListPrintCondition& d = frmListPrintCondition();
         d.PrintFont = {std::string(platform::ListFontDefaultName), points};
         d.txtLeft.UserEdit(margin);
         const std::size_t before = t.messages_.size();
         d.Command2.UserClick();
         const bool refused = t.messages_.size() > before;
         if (refused) {
           EXPECT_TRUE(t.RefusedNamingTheLeftMargin(before));
         }
         return refused;
       }},
      {"listing printing",
       [](PrintMargins& t, const std::string& margin, float points) {
         FrmListPrintCondition& d = frmListPrintCondition();
         d.PrintFont = {std::string(platform::ListFontDefaultName), points};
         d.txtLeft.SetText(margin);
         const std::size_t before = t.messages_.size(), documents = t.Documents();
         OptionListPrint(view::ModeF);
         const bool refused = t.Documents() == documents;
         if (refused) {
           EXPECT_TRUE(t.RefusedNamingTheLeftMargin(before));
         }
         return refused;
       }},
  };
}

// Each list path asked with left margins about the edge of the paper: the
// margin is refused, with the left margin named and nothing printed, exactly
// where a line of the widest numbers would print with a number cut; a
// margin accepted prints no number cut.
TEST_F(PrintMargins, ListMarginsAreRefusedExactlyWhereTheWidestNumberNoLongerFitsARow) {
  const std::vector<ListPath> paths = ListPaths();
  struct Paper {
    const char* name;
    int code;
    int orientation;
    double width;  // mm, across
  };
  const Paper papers[] = {{"A4 portrait", platform::PaperA4, platform::OrientationPortrait, 210},
                          {"A4 landscape", platform::PaperA4, platform::OrientationLandscape, 297},
                          {"A3 portrait", platform::PaperA3, platform::OrientationPortrait, 297},
                          {"A3 landscape", platform::PaperA3, platform::OrientationLandscape, 420}};
  for (const ListPath& path : paths) {
    for (const Paper& paper : papers) {
      for (const float points : {9.0f, 14.0f}) {
        SCOPED_TRACE(std::string(path.name) + ", " + paper.name + ", " + vb::CStr(points) + " pt");
        ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::PaperSize, paper.code));
        ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::Orientation, paper.orientation));
        // The edge: the narrowest margin at which the widest number would
        // print cut, found to a hundredth of a millimetre by the printing's
        // own breaking of rows.
        double fits = ListMarginMinimum, cuts = paper.width + 10;
        ASSERT_FALSE(ANumberIsCut(fits, points));
        ASSERT_TRUE(ANumberIsCut(cuts, points));
        while (cuts - fits > 0.01) {
          const double mid = (fits + cuts) / 2;
          (ANumberIsCut(mid, points) ? cuts : fits) = mid;
        }
        for (const double margin : {20.0, fits - 1, fits, cuts, cuts + 1, paper.width + 4}) {
          SCOPED_TRACE("left margin " + vb::CStr(margin));
          const std::size_t cutBefore = CutRowsPrinted();
          EXPECT_EQ(path.refused(*this, vb::CStr(margin), points), ANumberIsCut(margin, points));
          EXPECT_EQ(CutRowsPrinted(), cutBefore);
        }
      }
    }
  }
}

// A margin below 0 would print beyond the paper's edge: every list path
// refuses it naming the left margin, and prints nothing.
TEST_F(PrintMargins, ANegativeListMarginIsRefusedOnEveryPath) {
  for (const ListPath& path : ListPaths()) {
    for (const double margin : {-10.0, -0.5}) {
      SCOPED_TRACE(std::string(path.name) + ", left margin " + vb::CStr(margin));
      const std::size_t documents = Documents();
      messages_.clear();
      EXPECT_TRUE(path.refused(*this, vb::CStr(margin), 9.0f));
      ASSERT_FALSE(messages_.empty());
      EXPECT_EQ(messages_.back(), "左余白 " + vb::CStr(margin) + " mm は使えません。余白は 0 mm 以上にして下さい。");
      EXPECT_EQ(Documents(), documents);
    }
  }
}

// A margin is told as it was typed: -0.04 is no 0 mm, and a box holding
// text or nothing is refused naming it, where it used to pass as 0 (and
// print with the margin kept before).
TEST_F(PrintMargins, AListMarginIsRefusedAsTyped) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"-0.04", "左余白 -0.04 mm は使えません。余白は 0 mm 以上にして下さい。"},
      {" abc", "左余白 「abc」 は数値ではありません。余白は 0 mm 以上の数値で入力して下さい。"},
      {"12mm", "左余白 「12mm」 は数値ではありません。余白は 0 mm 以上の数値で入力して下さい。"},
      {"", "左余白 が入力されていません。余白は 0 mm 以上の数値で入力して下さい。"},
  };
  for (const ListPath& path : ListPaths()) {
    for (const Case& c : cases) {
      if (path.stored && std::string(c.typed).empty()) continue;
      SCOPED_TRACE(std::string(path.name) + ", left margin \"" + c.typed + "\"");
      const std::size_t documents = Documents();
      messages_.clear();
      EXPECT_TRUE(path.refused(*this, c.typed, 9.0f));
      ASSERT_FALSE(messages_.empty());
      EXPECT_EQ(messages_.back(), c.message);
      EXPECT_EQ(Documents(), documents);
    }
  }
}

// The paper is named by the width users know, not as its printable area
// plus the printer's own margins measures it.
TEST_F(PrintMargins, PaperIsNamedByItsKnownSide) {
  struct Case {
    double measured, named;
  };
  for (const Case c : {Case{209.9, 210}, Case{420.1, 420}, Case{297.04, 297}, Case{256.6, 257}, Case{215.9, 216},
                       Case{330.2, 330}}) {
    SCOPED_TRACE(c.measured);
    EXPECT_EQ(PaperSideMillimetres(c.measured), c.named);
  }
  // A4 portrait whose printable area reads a tenth short is still 210 mm.
  printers_[0].SetPrintableArea(197.9, 285);
  ASSERT_TRUE(ListSettingSave("LeftMargin", "300"));
  ListOutRequest request;
  request.printPath = folder_.File("list.PRN");
  request.all = true;
  ListOutPrinter(request);
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_.back(), "左余白 300 mm では、幅 210 mm の用紙に数値の欄が入りません。余白を小さくして下さい。");
}

class DiagramMargins : public PrintMargins {
 protected:
  void SetUp() override {
    PrintMargins::SetUp();
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(nullptr);
    // A3 landscape, its settings held as the File menu's printer choice.
    ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::PaperSize, platform::PaperA3));
    ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::Orientation, platform::OrientationLandscape));
  }
  FrmPrinterCondition& Dialog() {
    FrmPrinterCondition& f = frmPrinterCondition();
    f.pctPaper.SetDrawTarget(&preview_);
    return f;
  }
  draw::RecordingTarget preview_{400, 400, 15, 15};
};

// Every margin box of the diagram print, too wide for its paper: バッファ出力
// and both batch menus refuse it naming the box, which takes the focus;
// nothing is printed, no zone is used and the settings keep the layout last
// printed with. ｷｬﾝｾﾙ keeps nothing: the dialog opens again with that layout.
TEST_F(DiagramMargins, AMarginBeyondThePaperIsRefusedBeforeAnythingIsPrintedAndNotKept) {
  struct Case {
    forms::TextBox FrmPrinterCondition::*box;
    const char* value;
    const char* message;
  };
  const Case cases[] = {
      {&FrmPrinterCondition::txtX0LP, "500",
       "用紙全体の左余白 500 mm では、幅 420 mm の用紙に図が入りません。余白を小さくして下さい。"},
      {&FrmPrinterCondition::txtXRLP, "410",
       "用紙全体の右余白 410 mm では、幅 420 mm の用紙に図が入りません。余白を小さくして下さい。"},
      {&FrmPrinterCondition::txtY0LP, "300",
       "用紙全体の上余白 300 mm では、高さ 297 mm の用紙に図が入りません。余白を小さくして下さい。"},
      {&FrmPrinterCondition::txtYDLP, "280",
       "用紙全体の下余白 280 mm では、高さ 297 mm の用紙に図が入りません。余白を小さくして下さい。"},
      {&FrmPrinterCondition::txtXDivLP, "200",
       "分割された中での左余白 200 mm では、幅 420 mm の用紙に図が入りません。余白を小さくして下さい。"},
      {&FrmPrinterCondition::txtYDivLP, "280",
       "分割された中での下余白 280 mm では、高さ 297 mm の用紙に図が入りません。余白を小さくして下さい。"},
      // Below 0 a margin puts the drawing beyond the paper's edge.
      {&FrmPrinterCondition::txtX0LP, "-100", "用紙全体の左余白 -100 mm は使えません。余白は 0 mm 以上にして下さい。"},
      {&FrmPrinterCondition::txtYDLP, "-1", "用紙全体の下余白 -1 mm は使えません。余白は 0 mm 以上にして下さい。"},
      {&FrmPrinterCondition::txtXDivLP, "-200",
       "分割された中での左余白 -200 mm は使えません。余白は 0 mm 以上にして下さい。"},
      {&FrmPrinterCondition::txtYDivLP, "-5", "分割された中での下余白 -5 mm は使えません。余白は 0 mm 以上にして下さい。"},
      // As typed: not rounded to a 0 that is allowed.
      {&FrmPrinterCondition::txtYDLP, "-0.04", "用紙全体の下余白 -0.04 mm は使えません。余白は 0 mm 以上にして下さい。"},
      // A box that holds no number is no margin of 0 (nor the one kept).
      {&FrmPrinterCondition::txtX0LP, "abc",
       "用紙全体の左余白 「abc」 は数値ではありません。余白は 0 mm 以上の数値で入力して下さい。"},
      {&FrmPrinterCondition::txtXDivLP, "", "分割された中での左余白 が入力されていません。余白は 0 mm 以上の数値で入力して下さい。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    FrmPrinterCondition& f = Dialog();
    f.txtXDivPaper.SetText("2");
    (f.*c.box).UserEdit(c.value);
    for (const std::function<void()>& print :
         std::vector<std::function<void()>>{[&f] { f.Command1.UserClick(); },
                                            [&f] { f.mnuMatometeForceItem[0].UserClick(); },
                                            [&f] { f.mnuMatometeModelItem[0].UserClick(); }}) {
      messages_.clear();
      print();
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], c.message);
      EXPECT_TRUE((f.*c.box).HasFocus());
      EXPECT_EQ(Documents(), 0u);
      EXPECT_FALSE(printers_[0].DocumentStarted());
      EXPECT_EQ(ZoneUsed[1][1], 0);
      EXPECT_EQ(PrintSettings.PrintMarginLeft, 15);
      EXPECT_EQ(PrintSettings.PrintMarginRight, 10);
      EXPECT_EQ(PrintSettings.PrintMarginTop, 10);
      EXPECT_EQ(PrintSettings.PrintMarginBottom, 0);
      EXPECT_EQ(PrintSettings.PrintZoneMarginLeft, 15);
      EXPECT_EQ(PrintSettings.PrintZoneMarginBottom, 20);
    }
    f.Command2.UserClick();
    EXPECT_FALSE(frmPrinterConditionLoaded());
    FrmPrinterCondition& again = Dialog();
    EXPECT_EQ(again.txtX0LP.Text(), "15");
    EXPECT_EQ(again.txtXRLP.Text(), "10");
    EXPECT_EQ(again.txtY0LP.Text(), "10");
    EXPECT_EQ(again.txtYDLP.Text(), "0");
    EXPECT_EQ(again.txtXDivLP.Text(), "15");
    EXPECT_EQ(again.txtYDivLP.Text(), "20");
    forms::UnloadForm(again);
  }
  // The margins shown are printed with: one sheet with the drawing on it.
  messages_.clear();
  FrmPrinterCondition& f = Dialog();
  f.Command1.UserClick();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Documents(), 1u);
}

// With a sheet open (a zone used), the dialog is only hidden by ｷｬﾝｾﾙ and
// keeps its values, but not a margin it refused: that box shows the layout
// last printed with again.
TEST_F(DiagramMargins, ARefusedMarginIsNotKeptByAHiddenDialog) {
  FrmPrinterCondition& f = Dialog();
  f.txtXDivPaper.SetText("2");
  f.Command1.UserClick();
  ASSERT_EQ(ZoneUsed[1][1], 1);
  f.txtXOutZone.SetText("2");
  f.txtXRLP.UserEdit("12");
  f.txtX0LP.UserEdit("500");
  messages_.clear();
  f.Command1.UserClick();
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(ZoneUsed[2][1], 0);
  f.Command2.UserClick();
  ASSERT_TRUE(frmPrinterConditionLoaded());
  EXPECT_EQ(f.txtX0LP.Text(), "15");
  EXPECT_EQ(f.txtXDivPaper.Text(), "2");
}

// Margins walked across each paper and orientation: a margin accepted
// prints its zone with a drawing that fits (a fitting scale, every line on
// the sheet); one refused prints nothing.
TEST_F(DiagramMargins, MarginsAcceptedPrintADrawingOnTheSheetAndRefusedOnesNothing) {
  struct Paper {
    const char* name;
    int code;
    int orientation;
  };
  const Paper papers[] = {{"A4 portrait", platform::PaperA4, platform::OrientationPortrait},
                          {"A4 landscape", platform::PaperA4, platform::OrientationLandscape},
                          {"A3 landscape", platform::PaperA3, platform::OrientationLandscape}};
  for (const Paper& paper : papers) {
    ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::PaperSize, paper.code));
    ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::Orientation, paper.orientation));
    for (const int margin : {-100, -1, 0, 100, 150, 180, 250, 280, 300, 400, 500}) {
      SCOPED_TRACE(std::string(paper.name) + ", left margin " + std::to_string(margin));
      PrinterDeviceModeSet = 0;
      FrmPrinterCondition& f = Dialog();
      f.txtX0LP.UserEdit(std::to_string(margin));
      messages_.clear();
      const std::size_t documents = Documents();
      f.Command1.UserClick();
      const bool refused = !messages_.empty();
      if (margin < 0) {
        EXPECT_TRUE(refused);
      }
      if (refused) {
        EXPECT_EQ(Documents(), documents);
      } else {
        ASSERT_EQ(Documents(), documents + 1);
        EXPECT_GT(PrintSettings.PrintMaxScale, 0);
        const int width = printers_[0].Target().DeviceWidth();
        std::size_t lines = 0;
        for (const auto& page : printers_[0].Documents().back().pages)
          for (const draw::DrawCall& c : page.calls)
            if (c.kind == draw::CallKind::Line)
              for (const draw::Point& p : c.points) {
                ++lines;
                EXPECT_GE(p.x, 0);
                EXPECT_LE(p.x, width);
              }
        EXPECT_GT(lines, 0u);
      }
      f.Command2.UserClick();
      if (frmPrinterConditionLoaded()) forms::UnloadForm(frmPrinterCondition());
    }
  }
}

// Zones too many for the paper name their count, not a zone margin that
// would do with fewer zones; a zone margin too wide for even one zone is
// still named itself.
TEST_F(DiagramMargins, TooManyZonesNameTheirCount) {
  struct Case {
    const char* name;
    const char *across, *down, *zoneLeft, *zoneBottom;
    forms::TextBox FrmPrinterCondition::*box;
    const char* message;
  };
  const Case cases[] = {
      {"ten zones across", "10", "1", "15", "20", &FrmPrinterCondition::txtXDivPaper,
       "横方向分割数 10 では、幅 210 mm の用紙に図が入りません。分割数を小さくして下さい。"},
      {"ten zones across, no zone margin", "10", "1", "0", "20", &FrmPrinterCondition::txtXDivPaper,
       "横方向分割数 10 では、幅 210 mm の用紙に図が入りません。分割数を小さくして下さい。"},
      {"a zone margin wider than one zone", "10", "1", "200", "20", &FrmPrinterCondition::txtXDivLP,
       "分割された中での左余白 200 mm では、幅 210 mm の用紙に図が入りません。余白を小さくして下さい。"},
  };
  // A4 portrait: ten zones across leave no room for a label each.
  ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::PaperSize, platform::PaperA4));
  ASSERT_TRUE(printers_[0].SetProperty(platform::PrinterProperty::Orientation, platform::OrientationPortrait));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrinterDeviceModeSet = 0;
    FrmPrinterCondition& f = Dialog();
    f.txtXDivPaper.SetText(c.across);
    f.txtYDivPaper.SetText(c.down);
    f.txtXDivLP.UserEdit(c.zoneLeft);
    f.txtYDivLP.UserEdit(c.zoneBottom);
    messages_.clear();
    f.Command1.UserClick();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], c.message);
    EXPECT_TRUE((f.*c.box).HasFocus());
    EXPECT_EQ(Documents(), 0u);
    f.Command2.UserClick();
    if (frmPrinterConditionLoaded()) forms::UnloadForm(frmPrinterCondition());
  }
}

}  // namespace
}  // namespace zelk::output::test
