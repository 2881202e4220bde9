#include "output/ListPrinting.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/OptionConditions.h"
#include "analysis/ResultFiles.h"
#include "analysis/ResultTables.h"
#include "model/DataFilePath.h"
#include "model/DesignOutputRecord.h"
#include "model/DesignTables.h"
#include "model/TextUtil.h"
#include "output/ListPrintSettings.h"
#include "output/ListSheets.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"

namespace zelk::output {

namespace {

forms::FormSlot<FrmListShow> viewerSlot;
forms::FormSlot<FrmListPrintCondition> setupSlot;

// Lines of a listing as written (CP932); nothing when it cannot be read.
std::optional<std::vector<std::string>> ListingLines(const std::string& path) {
  const auto bytes = text::ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return text::SplitLines(text::Cp932ToUtf8(*bytes));
}

// The list of an option mode beside its source: the source up to and
// including its last "." and the suffix; nothing without a ".".
std::optional<std::string> ListPath(const std::string& source, const char* suffix) {
  const auto dot = source.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  return source.substr(0, dot + 1) + suffix;
}

// The page set-up both printings share, in millimetres from the printable
// area's corner: the print font, the margins less the 6 mm the printer keeps
// (never below 0), the line step and the lines that fit (at least one, so a
// tall margin cannot make a page that holds nothing).
struct PageSetup {
  double left = 0, top = 0;
  double width = 0;  // from the left margin to the printable edge
  int linesFit = 1;
  // Margins that leave the paper no room: nothing is printed.
  PrintMarginRefusal refusal;
};

// The two margins the dialog holds, with their texts; the printer keeps the
// others.
struct DialogMarginTexts {
  std::string top, left;
};
ListMargins DialogMargins(const DialogMarginTexts& texts) {
  ListMargins m;
  m.top = MarginOfText(texts.top);
  m.left = MarginOfText(texts.left);
  m.topTyped = &texts.top;
  m.leftTyped = &texts.left;
  return m;
}

// Lines a listing's sheet needs at least: the numbered header, an empty
// line, and one line of the listing.
constexpr int kListingLinesLeast = 3;

PageSetup ListPageSetup(draw::DrawTarget& t, int linesLeast) {
  FrmListPrintCondition& c = frmListPrintCondition();
  t.SetScaleMode(draw::ScaleMillimetres);
  t.SetFontName(c.PrintFont.name);
  t.SetFontSize(c.PrintFont.size);
  PageSetup s;
  const DialogMarginTexts texts{c.txtUpper.Text(), c.txtLeft.Text()};
  s.refusal = ListMarginValuesRefusal(DialogMargins(texts));
  if (!s.refusal.Refused() && t.ScaleWidth() > 0 && t.ScaleHeight() > 0)
    s.refusal = ListMarginsRefusal(t, DialogMargins(texts), linesLeast);
  s.left = std::max(0.0, vb::Val(c.txtLeft.Text()) - 6);
  s.top = std::max(0.0, vb::Val(c.txtUpper.Text()) - 6);
  s.width = t.ScaleWidth() - s.left;
  const double h = t.TextHeight("w");
  const double fit = h > 0 ? vb::Int((t.ScaleHeight() - s.top) / h) : 0;
  s.linesFit = static_cast<int>(std::clamp(fit, 1.0, 1e6));
  return s;
}

}  // namespace

FrmListShow& frmListShow() { return viewerSlot(); }
FrmListPrintCondition& frmListPrintCondition() { return setupSlot(); }

// ---- The viewer ------------------------------------------------------------------

FrmListShow::FrmListShow() : Form("frmListShow") {
  SetCaption("結果の出力");
  SetFont("ＭＳ ゴシック", 9);
  SetBorderStyle(forms::vbSizable);
  SetClientSize(11400, 7800);
  rtb1.SetFont("ＭＳ ゴシック", 9);
  rtb1.Move(60, 60, 0, 0);
  Command1.SetCaption("終了");
  Command1.SetWidth(1200);
  Command1.SetHeight(420);
  mnuPrnItem.Add(*this, "mnuPrnItem", 0, &mnuPrn).SetCaption("ページ設定");
  mnuPrnItem.Add(*this, "mnuPrnItem", 1, &mnuPrn).SetCaption("-");
  mnuPrnItem.Add(*this, "mnuPrnItem", 4, &mnuPrn).SetCaption("印刷");
  Load = [this] { Form_Resize(); };
  Resize = [this] { Form_Resize(); };
  Activate = [this] { Form_Activate(); };
  // An unloaded form lives on until it is next shown: its list goes now.
  Unload = [this](int&) { rtb1.SetText(""); };
  Command1.Click = [this] { forms::UnloadForm(*this); };
  forms::OnClick(mnuPrnItem, [this](int i) { mnuPrnItem_Click(i); });
}

void FrmListShow::Form_Resize() {
  const float w = std::max(0.0f, ScaleWidth() - 120), h = std::max(0.0f, ScaleHeight() - 720);
  rtb1.Move(rtb1.Left(), rtb1.Top(), w, h);
  rtb1.SetRightMargin(std::max(0.0f, w - 150));
  Command1.Move(rtb1.Left() + w - 120 - Command1.Width(), rtb1.Top() + h + 120);
}

void FrmListShow::Form_Activate() {
  const view::ProgramModeCode mode = view::ProgramModeNow();
  std::string source, comparison;
  const char* suffix = nullptr;
  switch (mode) {
    case view::ModeF:
      if (analysis::OptionFModified == 1) {
        forms::UnloadForm(*this);
        return;
      }
      source = vb::Trim(analysis::FDataFilePath);
      suffix = "PRF";
      comparison = source;
      break;
    case view::ModeE:
      if (analysis::OptionEModified == 1) {
        forms::UnloadForm(*this);
        return;
      }
      source = vb::Trim(analysis::EDataFilePath);
      suffix = "PRE";
      comparison = source;
      break;
    case view::ModeM:
      source = vb::Trim(model::DataFilePath);
      suffix = "LST";
      // A listing without a record of what it was computed from is current
      // when it is not older than the analysis results.
      comparison = vb::Trim(analysis::PlotFilePath);
      break;
    default: return;
  }
  const auto list = ListPath(source, suffix);
  if (!list) {
    if (mode == view::ModeM) forms::UnloadForm(*this);
    return;
  }
  // What the list records of the files it was made from decides, not the
  // times, which a copy of the folder changes.
  const bool current =
      mode == view::ModeM ? model::DesignOutputCurrent(source, model::DesignOutput::Listing, comparison)
                : !comparison.empty() && analysis::OptionListCurrent(*list, comparison);
  if (current && rtb1.LoadFile(*list)) return;
  forms::UnloadForm(*this);
}

void FrmListShow::mnuPrnItem_Click(int Index) {
  if (Index == 0) {
    frmListPrintCondition().Show(forms::vbModal);
  } else if (Index == 4) {
    const view::ProgramModeCode mode = view::ProgramModeNow();
    if (mode == view::ModeM) ListFilePrint();
    else if (mode == view::ModeF || mode == view::ModeE) OptionListPrint(mode);
  } else {
    return;
  }
  platform::DoEvents();
  Refresh();
  platform::DoEvents();
}

// ---- Page set-up --------------------------------------------------------------------

FrmListPrintCondition::FrmListPrintCondition() : Form("frmListPrintCondition") {
  SetCaption("印刷条件設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4680, 3000);
  Frame1.SetCaption("余白");
  Frame1.Move(120, 120, 4440, 1080);
  Label2.SetCaption("上余白 (mm)");
  Label2.Move(240, 330, 1560, 255);
  txtUpper.Move(1920, 270, 960, 300);
  txtUpper.SetText("20");
  Label3.SetCaption("左余白 (mm)");
  Label3.Move(240, 690, 1560, 255);
  txtLeft.Move(1920, 630, 960, 300);
  txtLeft.SetText("20");
  txtTempUpper.SetVisible(false);
  txtTempLeft.SetVisible(false);
  Frame2.SetCaption("フォント");
  Frame2.Move(120, 1320, 4440, 840);
  Command1.SetCaption("フォント設定");
  Command1.Move(240, 300, 1680, 420);
  lblFont.SetCaption("サイズ");
  lblFont.Move(2160, 360, 2160, 300);
  lblFont.SetFont(PrintFont.name, PrintFont.size);
  Command2.SetCaption("Ｏ Ｋ");
  Command2.Move(1200, 2340, 1560, 480);
  Command3.SetCaption("ｷｬﾝｾﾙ");
  Command3.Move(2880, 2340, 1560, 480);
  // Closing keeps the values, as Cancel does.
  CloseBoxButton = &Command3;
  model::TextBoxSelectAllOnFocus(txtUpper);
  model::TextBoxSelectAllOnFocus(txtLeft);
  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
}

void FrmListPrintCondition::FontShow() { lblFont.SetFont(PrintFont.name, PrintFont.size); }

void FrmListPrintCondition::Form_Activate() {
  lblFont.SetCaption("サイズ" + vb::Str(PrintFont.size));
  TempFont = PrintFont;
  txtTempUpper.SetText(txtUpper.Text());
  txtTempLeft.SetText(txtLeft.Text());
}

void FrmListPrintCondition::Command1_Click() {
  PrintFont = platform::FontDialog(PrintFont, 3);
  FontShow();
  lblFont.SetCaption("サイズ" + vb::Str(static_cast<int>(vb::RoundHalfEven(PrintFont.size))));
}

void FrmListPrintCondition::Command2_Click() {
  // Margins that leave the current paper no room for a listing are refused
  // naming the box; the dialog stays.
  const DialogMarginTexts texts{txtUpper.Text(), txtLeft.Text()};
  const PrintMarginRefusal refusal = ListPageRefusal(platform::CurrentPrinter().Target(), PrintFont,
                                                    DialogMargins(texts), kListingLinesLeast);
  if (!refusal.message.empty()) {
    forms::EntryRefuse(refusal.box == 't' ? txtUpper : txtLeft, refusal.message);
    return;
  }
  Hide();
}

void FrmListPrintCondition::Command3_Click() {
  PrintFont = TempFont;
  FontShow();
  txtUpper.SetText(txtTempUpper.Text());
  txtLeft.SetText(txtTempLeft.Text());
  Hide();
}

// ---- Printing ----------------------------------------------------------------------

void OptionListPrint(view::ProgramModeCode mode) {
  const std::string source = vb::Trim(mode == view::ModeF ? analysis::FDataFilePath : analysis::EDataFilePath);
  const auto list = ListPath(source, mode == view::ModeF ? "PRF" : "PRE");
  if (!list) return;
  platform::PrinterDevice& printer = platform::CurrentPrinter();
  draw::DrawTarget& t = printer.Target();
  const PageSetup s = ListPageSetup(t, 1);
  if (!s.refusal.message.empty()) {
    platform::MsgBox(s.refusal.message, platform::vbExclamation);
    return;
  }
  // A list that cannot be opened ends the job with nothing printed.
  if (const auto lines = ListingLines(*list)) {
    ListSheets sheets(printer, s.left, s.top, s.width, s.linesFit);
    for (const std::string& line : *lines) sheets.Line(line);
  }
  printer.EndDoc();
}

void ListFilePrint() {
  const auto list = ListPath(vb::Trim(model::DataFilePath), "LST");
  if (!list) return;
  platform::PrinterDevice& printer = platform::CurrentPrinter();
  draw::DrawTarget& t = printer.Target();
  const PageSetup s = ListPageSetup(t, kListingLinesLeast);
  if (!s.refusal.message.empty()) {
    platform::MsgBox(s.refusal.message, platform::vbExclamation);
    return;
  }
  const auto lines = ListingLines(*list);
  if (!lines) {
    printer.EndDoc();
    return;
  }
  const double w = t.TextWidth("w");
  const int columns = w > 0 ? static_cast<int>(std::clamp(vb::Int(s.width / w), 0.0, 1e4)) : 0;
  // The listing is written 130 lines a page when its conditions say 0.
  const int perPage = design::DesignControl.ListingLinesPerPage > 0 ? design::DesignControl.ListingLinesPerPage : 130;
  const int body = std::max(1, std::min(perPage, s.linesFit - 2));
  // Every sheet starts with its numbered header and an empty line, also the
  // sheet a line's rows push on to.
  int page = 0, count = 0;
  ListSheets sheets(printer, s.left, s.top, s.width, s.linesFit, [&](ListSheets& sheet) {
    ++page;
    sheet.Row(std::string(static_cast<std::size_t>(std::max(0, columns - 15)), ' ') + "PAGE - " +
              model::FormatRight(page, "###0"));
    sheet.Row("");
    count = 0;
  });
  sheets.Start();
  // The listing fills each of its pages with empty lines up to its lines per
  // page. Each of its pages starts a sheet, and its filling is left out: on
  // sheets that hold fewer lines (a large font) the filling would start a
  // sheet of its own, or push the next page down the sheet after it.
  bool sheetUsed = false;
  for (std::size_t from = 0; from < lines->size(); from += static_cast<std::size_t>(perPage)) {
    const std::size_t to = std::min(lines->size(), from + static_cast<std::size_t>(perPage));
    std::size_t end = to;
    while (end > from && WithoutTrailingBlanks((*lines)[end - 1]).empty()) --end;
    if (end == from) continue;
    if (sheetUsed) sheets.SheetEnd();
    for (std::size_t k = from; k < end; ++k) {
      if (count == body) sheets.SheetEnd();
      sheets.Line((*lines)[k]);
      ++count;
    }
    sheetUsed = true;
  }
  printer.EndDoc();
}

}  // namespace zelk::output
