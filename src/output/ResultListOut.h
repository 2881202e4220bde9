#pragma once
// Result lists delivered to the screen (the viewer "結果の出力") or to a text
// file the engineer chooses: either the whole print file unchanged or the
// list the builder makes of the chosen sections, cases and items. The list is
// never paged for these destinations.
//
// The viewer never holds a list whole: it reads the lines in sight from the
// file (the print file itself, or the builder's work file, removed at once
// and read through the viewer's open handle), counting the lines in steps
// while the first page is already shown, with the count in its status line.
// Everything goes when the viewer closes.
//
// A list that cannot be made is never shown or kept as if it were whole: a
// print file that ends early stops the output with a message, and a file is
// written atomically, so a failed write leaves an existing file as it was.
#include <cstddef>
#include <string>
#include <string_view>

#include "output/ResultList.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::output {

// What the result list dialog hands to its output drivers.
struct ListOutRequest {
  std::string printPath;  // the analysis print file
  long lineCount = 0;     // its line count, from the section scan
  bool all = false;       // "全て出力": the print file copied unchanged
  ListChoices choices;
};

// The temporary list of the screen output and the printer, among the work
// files (platform::WorkFilesFolder).
inline constexpr std::string_view ListScreenFileName = "OutCrt.txt";

inline constexpr std::string_view ListSaveFilter = "テキストファイル (*.txt)|*.txt";
// Ours: a list or a copy that could not be written.
inline constexpr std::string_view ListWriteFailedMessage = "結果リストを書き込めませんでした。";
// A print file that cannot be read (the dialog checks for it before output).
inline constexpr std::string_view ListNoPrintFileMessage = "結果ファイルがありません";

// Writes the list (or the copy) to `target`, forced to disk unless it is the
// screen's work file (Scratch); the outcome as ListMake gives it, with what
// the system said of a list not written in `fault` (when given).
ListMakeResult ListOutWrite(const ListOutRequest& request, const std::string& target,
                            platform::Durability durability = platform::Durability::Durable,
                            std::string* fault = nullptr);

// The list in the viewer, shown modally; a failure is reported instead.
void ListOutScreen(const ListOutRequest& request);

// A text (UTF-8) in the viewer, shown modally: a part of a print file the
// program shows by itself, such as the reasons of a refused analysis.
void ListTextShow(const std::string& text);

// The list to a text file chosen in a save box; cancelling writes nothing.
// A failure is reported.
void ListOutFile(const ListOutRequest& request);

// The list on the current printer with the stored font and margins (at
// least 6 mm), cut into pages of as many rows as fit, the builder's page
// headers atop each sheet; a line wider than the sheet goes on in the rows
// below it (ListSheets). A font size the printer cannot take asks for a
// font; a list with such a line asks whether to change the font (Yes prints
// nothing); any other failure names the step that failed.
void ListOutPrinter(const ListOutRequest& request);

inline constexpr std::string_view ListFontMissingMessage = "「印刷時の設定」メニューからフォントを指定して下さい。";
// Asked when some line is wider than the sheet: such a line is broken
// between its values and goes on in the next row after "→".
inline constexpr std::string_view ListPrintWidthQuestion =
    "印刷幅に入りきらない行があります。その行は数値の区切りで折り返し、続きを次の行に「→」を付けて印刷します。"
    "フォントサイズを変更しますか。";
inline constexpr std::string_view ListPrinterSilentMessage =
    "プリンタからの反応がありません。プリンタを確認してください。";

// The viewer's status line while the lines are counted, and once they are.
std::string ListStatusText(long lines, double fraction, bool complete);

// The viewer of a result list.
class Frm3DOutCRT : public forms::Form {
 public:
  // Bytes of the file counted a tick of tmrLoad: a few hundredths of a second.
  static constexpr std::size_t kLoadStepBytes = std::size_t{16} << 20;

  Frm3DOutCRT();

  forms::RichTextBox rtb1{*this, "rtb1"};
  forms::CommandButton cmdFile{*this, "cmdFile"};
  forms::CommandButton cmdEnd{*this, "cmdEnd"};
  forms::Label lblStatus{*this, "lblStatus"};
  forms::Timer tmrLoad{*this, "tmrLoad"};

  // Counts the first step of rtb1's file's lines, then a step a tick of
  // tmrLoad, the status line telling how far it is.
  void LoadBegin();
  void Form_Resize();
  void cmdEnd_Click();
  void cmdFile_Click();
  void tmrLoad_Timer();

 private:
  void StatusShow();
};

Frm3DOutCRT& frm3DOutCRT();

}  // namespace zelk::output
