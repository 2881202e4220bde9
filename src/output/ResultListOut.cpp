#include "output/ResultListOut.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "output/ListPrintSettings.h"
#include "output/ListSheets.h"
#include "platform/FileCopyFault.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/SettingsFolder.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "platform/text/Cp932.h"
#include "platform/text/LineFile.h"

namespace zelk::output {

namespace {

forms::FormSlot<Frm3DOutCRT> slot;

// Hourglass while a list is made, unless it is already shown.
class HourglassScope {
 public:
  HourglassScope() {
    if (forms::Screen().MousePointer() != forms::vbHourglass) {
      forms::Screen().SetMousePointer(forms::vbHourglass);
      set_ = true;
    }
  }
  ~HourglassScope() {
    if (set_) forms::Screen().SetMousePointer(forms::vbDefault);
  }
  HourglassScope(const HourglassScope&) = delete;
  HourglassScope& operator=(const HourglassScope&) = delete;

 private:
  bool set_ = false;
};

// The save box of the result lists; empty when cancelled.
std::string ListSaveName() {
  platform::FileDialogRequest request;
  request.save = true;
  request.filter = std::string(ListSaveFilter);
  request.defaultExt = "txt";
  request.fileName = "";
  request.flags = 2;
  const std::optional<std::string> name = platform::FileDialog(request);
  return name ? *name : std::string();
}

// Reports a list that was not made, a list not written with the file and
// the cause (`fault`); false then.
bool ListOutcomeReport(ListMakeResult result, const std::string& fault = {}) {
  switch (result) {
    case ListMakeResult::Made: return true;
    case ListMakeResult::NoPrintFile: platform::MsgBox(std::string(ListNoPrintFileMessage)); break;
    case ListMakeResult::EndedEarly: platform::MsgBox(std::string(ListEndedEarlyMessage)); break;
    case ListMakeResult::WriteFailed:
      platform::MsgBox(std::string(ListWriteFailedMessage) + (fault.empty() ? std::string() : "\r" + fault));
      break;
  }
  return false;
}

}  // namespace

ListMakeResult ListOutWrite(const ListOutRequest& request, const std::string& target,
                            platform::Durability durability, std::string* fault) {
  if (!request.all)
    return ListMake(request.printPath, target, request.lineCount + ListUnpagedLength, request.choices, durability,
                    {}, fault);
  if (!platform::FileExists(request.printPath)) return ListMakeResult::NoPrintFile;
  return platform::FileCopy(request.printPath, target, durability, fault) ? ListMakeResult::Made
                                                                           : ListMakeResult::WriteFailed;
}

namespace {

// The file's lines in the viewer, shown modally; the work file of the list
// is removed as soon as the viewer holds it open. False when it cannot be
// opened.
bool ViewerShowFile(const std::string& path, bool workFile) {
  Frm3DOutCRT& viewer = frm3DOutCRT();
  if (!viewer.rtb1.OpenFile(path)) {
    forms::UnloadForm(viewer);
    return false;
  }
  if (workFile) platform::FileDelete(path);
  viewer.LoadBegin();
  viewer.Show(forms::vbModal);
  return true;
}

}  // namespace

void ListOutScreen(const ListOutRequest& request) {
  if (request.all) {
    // The print file itself is shown: nothing to copy.
    if (request.printPath.empty() || !ViewerShowFile(request.printPath, false))
      ListOutcomeReport(ListMakeResult::NoPrintFile);
    return;
  }
  const std::string path = platform::WorkFilePath(ListScreenFileName);
  {
    HourglassScope hourglass;
    // The work file is read through the viewer's handle: nothing to force to
    // disk.
    std::string fault;
    const ListMakeResult result = ListOutWrite(request, path, platform::Durability::Scratch, &fault);
    if (result != ListMakeResult::Made) {
      ListOutcomeReport(result, fault);
      return;
    }
  }
  if (!ViewerShowFile(path, true)) {
    platform::FileDelete(path);
    ListOutcomeReport(ListMakeResult::WriteFailed, "\"" + path + "\"");
  }
}

void ListTextShow(const std::string& text) {
  Frm3DOutCRT& viewer = frm3DOutCRT();
  viewer.rtb1.SetText(text);
  viewer.LoadBegin();
  viewer.Show(forms::vbModal);
}

void ListOutFile(const ListOutRequest& request) {
  if (request.printPath.empty()) return;
  const std::string name = ListSaveName();
  if (name.empty()) return;
  ListMakeResult result;
  std::string fault;
  {
    HourglassScope hourglass;
    result = ListOutWrite(request, name, platform::Durability::Durable, &fault);
  }
  ListOutcomeReport(result, fault);
}

// ---- To the printer --------------------------------------------------------------

namespace {

constexpr int kScaleMillimetres = 6;
// Largest font size, in points, a printer takes.
constexpr double kLargestFontSize = 2048;

// The step of the printing that failed: its number is what the user is told.
struct PrintStepFailed {};

// A stored margin, raised to the smallest one (none stored: the smallest);
// one below 0, or one that is no number, stays, for the margin rule to
// refuse as it stands (`text`).
double PrintMargin(std::string_view key, std::string& text) {
  text = ListSettingGet(key);
  if (vb::Trim(text).empty()) return ListMarginMinimum;
  const double v = MarginOfText(text);
  return v >= 0 && v < ListMarginMinimum ? ListMarginMinimum : v;
}

}  // namespace

void ListOutPrinter(const ListOutRequest& request) {
  int step = 1;
  const auto fail = [&step](int at) {
    step = at;
    throw PrintStepFailed{};
  };
  std::optional<HourglassScope> hourglass;
  std::string cause;
  try {
    platform::PrinterDevice& printer = platform::CurrentPrinter();
    draw::DrawTarget& p = printer.Target();
    p.SetScaleMode(kScaleMillimetres);
    const ListPrintFont font = ListPrintFontGet();
    step = 2;
    p.SetFontName(font.name);
    step = 3;
    const double size = vb::Val(font.size);
    if (!(size > 0 && size <= kLargestFontSize)) fail(3);
    p.SetFontSize(static_cast<float>(size));
    step = 4;
    const ListFontLook look = ListFontLookOf(font.style);
    p.SetFontBold(look.bold);
    p.SetFontItalic(look.italic);
    step = 10;
    std::string topText, bottomText, leftText, rightText;
    const double top = PrintMargin(list_keys::UpperMargin, topText);
    const double bottom = PrintMargin(list_keys::BotomMargin, bottomText);
    const double left = PrintMargin(list_keys::LeftMargin, leftText);
    const double right = PrintMargin(list_keys::RightMargin, rightText);
    step = 18;
    // A printer that does not answer has no printable area.
    if (!(p.ScaleWidth() > 0 && p.ScaleHeight() > 0)) {
      platform::MsgBox(std::string(ListPrinterSilentMessage));
      return;
    }
    // Margins stored before another printer or paper was chosen may leave
    // it no room: nothing is printed, and the user is told which.
    if (const PrintMarginRefusal refusal =
            ListMarginsRefusal(p, ListMargins{top, bottom, left, right, &topText, &bottomText, &leftText, &rightText},
                               ListSheetLinesLeast);
        !refusal.message.empty()) {
      platform::MsgBox(refusal.message, platform::vbExclamation);
      return;
    }
    const double usableWidth = p.ScaleWidth() - left - right + 12;
    const double usableHeight = p.ScaleHeight() - top - bottom + 12;
    step = 20;
    const double lineHeight = p.TextHeight("W");
    const double charWidth = p.TextWidth("W");
    if (!(lineHeight > 0 && charWidth > 0)) fail(20);
    step = 22;
    const double lineX = left - 6;
    const double firstY = lineHeight + top - 6;
    step = 24;
    platform::DoEvents();
    step = 25;
    // At least one line a page, however tall the margins.
    const long linesPerPage = std::max(1L, static_cast<long>(std::trunc(usableHeight / lineHeight)) - 1);
    step = 27;
    hourglass.emplace();
    step = 29;
    // The whole print file is printed as it stands; a chosen list is made
    // among the work files first.
    const std::string listPath = request.all ? request.printPath : platform::WorkFilePath(ListScreenFileName);
    // Rows fill the sheets; a line wider than the sheet goes on in the rows
    // below it, and the builder counts those rows too, so that each of its
    // pages, header first, is one sheet.
    ListSheets sheets(printer, lineX, firstY, usableWidth, linesPerPage);
    if (!request.all) {
      step = 32;
      std::string fault;
      const ListMakeResult made = ListMake(request.printPath, listPath, linesPerPage, request.choices,
                                           platform::Durability::Scratch, sheets.RowsOfLines(), &fault);
      if (made != ListMakeResult::Made) {
        hourglass.reset();
        ListOutcomeReport(made, fault);
        return;
      }
    }
    step = 33;
    // The list is read twice a line at a time, never held whole: once to
    // find a line wider than the sheet, once to print.
    text::LineFileReader list;
    if (!list.Open(listPath)) {
      hourglass.reset();
      ListOutcomeReport(ListMakeResult::NoPrintFile);
      return;
    }
    step = 26;
    // The list keeps the font chosen. The user is told, and may choose
    // another size, only when some line is wider than the sheet.
    bool tooWide = false;
    while (!tooWide && !list.Eof()) tooWide = sheets.RowsOf(list.Next()) > 1;
    if (tooWide) {
      hourglass.reset();
      if (platform::MsgBox(std::string(ListPrintWidthQuestion), platform::vbYesNo) == platform::vbYes) return;
      hourglass.emplace();
    }
    step = 37;
    list.Rewind();
    step = 38;
    while (!list.Eof()) sheets.Line(list.Next());
    step = 48;
    printer.EndDoc();
    return;
  } catch (const PrintStepFailed&) {
  } catch (const std::exception& e) {
    // The step in progress is named, with what the system said.
    cause = e.what();
  }
  hourglass.reset();
  if (step == 3)
    platform::MsgBox(std::string(ListFontMissingMessage));
  else
    platform::MsgBox("error=" + vb::Str(step) + (cause.empty() ? std::string() : "\r" + cause));
}

// ---- The viewer ------------------------------------------------------------------

Frm3DOutCRT& frm3DOutCRT() { return slot(); }

std::string ListStatusText(long lines, double fraction, bool complete) {
  // Thousands grouped: a count of millions is read at a glance.
  std::string count = std::to_string(lines);
  for (int at = static_cast<int>(count.size()) - 3; at > (lines < 0 ? 1 : 0); at -= 3)
    count.insert(static_cast<std::size_t>(at), ",");
  if (complete) return count + " 行";
  const int percent = std::clamp(static_cast<int>(std::floor(fraction * 100)), 0, 99);
  return "結果リストを読み込んでいます… " + std::to_string(percent) + "%（" + count + " 行）";
}

Frm3DOutCRT::Frm3DOutCRT() : Form("frm3DOutCRT") {
  SetCaption("結果の出力");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(11880, 7800);
  rtb1.Move(120, 120, 11640, 7200);
  cmdFile.SetCaption("ﾌｧｲﾙに保存");
  cmdFile.Move(8520, 7440, 1500, 345);
  cmdEnd.SetCaption("終了");
  cmdEnd.Move(10140, 7440, 1500, 345);
  lblStatus.Move(120, 7500, 8280, 255);
  tmrLoad.SetEnabled(false);
  tmrLoad.SetInterval(1);
  // Enter and Escape do nothing in the list.
  rtb1.KeyPress = [](int& keyAscii) {
    if (keyAscii == 13 || keyAscii == 27) keyAscii = 0;
  };
  cmdFile.Click = [this] { cmdFile_Click(); };
  cmdEnd.Click = [this] { cmdEnd_Click(); };
  tmrLoad.OnTimer = [this] { tmrLoad_Timer(); };
  Load = [this] { Form_Resize(); };
  Resize = [this] { Form_Resize(); };
  // An unloaded form lives on until it is next shown: its list (the open
  // file, the line index) goes now.
  Unload = [this](int&) {
    tmrLoad.SetEnabled(false);
    rtb1.SetText("");
  };
}

void Frm3DOutCRT::LoadBegin() {
  // The first step before the window opens: it opens on its first page, and
  // a list of a few megabytes is counted whole.
  tmrLoad.SetEnabled(!rtb1.LoadStep(kLoadStepBytes));
  StatusShow();
}

void Frm3DOutCRT::tmrLoad_Timer() {
  if (rtb1.LoadStep(kLoadStepBytes)) tmrLoad.SetEnabled(false);
  StatusShow();
}

void Frm3DOutCRT::StatusShow() {
  const text::LineSource& lines = *rtb1.Lines();
  lblStatus.SetCaption(ListStatusText(lines.Count(), lines.Fraction(), lines.Complete()));
}

void Frm3DOutCRT::Form_Resize() {
  const float width = ScaleWidth() - 240;
  const float height = ScaleHeight() - 600;
  if (width <= 0 || height <= 0) return;
  rtb1.Move(rtb1.Left(), rtb1.Top(), width, height);
  rtb1.SetRightMargin(std::max(0.0f, width - 150));
  const float top = rtb1.Top() + height + 120;
  cmdEnd.Move(rtb1.Left() + width - 120 - cmdEnd.Width(), top);
  cmdFile.Move(rtb1.Left() + width - 120 - cmdFile.Width() - cmdEnd.Width() - 60, top);
  lblStatus.Move(rtb1.Left(), top + 60, std::max(0.0f, cmdFile.Left() - rtb1.Left() - 120), lblStatus.Height());
}

void Frm3DOutCRT::cmdEnd_Click() { forms::UnloadForm(*this); }

void Frm3DOutCRT::cmdFile_Click() {
  const std::string name = ListSaveName();
  if (name.empty()) return;
  bool written;
  {
    HourglassScope hourglass;
    written = rtb1.SaveFile(name);
  }
  if (!written) platform::MsgBox(std::string(ListWriteFailedMessage));
}

}  // namespace zelk::output
