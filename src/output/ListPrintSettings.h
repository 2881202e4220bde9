#pragma once
// The stored print settings of result lists: font, margins and the page
// header switches, eleven text values in the per-user settings store. A key
// never stored reads as the empty text.
#include <string>
#include <string_view>

#include "output/PrintMargins.h"

namespace zelk::draw {
class DrawTarget;
}
namespace zelk::platform {
struct FontChoice;
}

namespace zelk::output {

inline constexpr std::string_view ListSettingsApp = "ZelkWinVer7.0";
inline constexpr std::string_view ListSettingsSection = "3DOutPutParameter";

// The keys, spelled as the store has always held them.
namespace list_keys {
inline constexpr std::string_view FontName = "FontName";
inline constexpr std::string_view FontSize = "FontSize";
inline constexpr std::string_view FontStyle = "FontStyle";
inline constexpr std::string_view UpperMargin = "UpperMargin";
inline constexpr std::string_view BotomMargin = "BotomMargin";
inline constexpr std::string_view LeftMargin = "LeftMargin";
inline constexpr std::string_view RightMargin = "RightMargin";
inline constexpr std::string_view HeaderPrint = "HeaderPrint";
inline constexpr std::string_view TitlePrint = "TitlePrint";
inline constexpr std::string_view DatePrint = "DatePrint";
inline constexpr std::string_view PagePrint = "PagePrint";
}  // namespace list_keys

// Ours: the settings could not be written to the store.
inline constexpr std::string_view ListSettingsNotStoredMessage = "印刷時の設定を保存できませんでした。";

// Smallest margin, in millimetres, the printer can reach.
inline constexpr double ListMarginMinimum = 6;

std::string ListSettingGet(std::string_view key);

// The print font as stored: face name, size text and style. Until a face is
// chosen (no name stored) the lists print in the fixed-pitch Japanese face
// the program installs, at its size, regular: the first printing on a new
// machine needs no font chosen first.
struct ListPrintFont {
  std::string name;
  std::string size;
  std::string style;
};
ListPrintFont ListPrintFontGet();

// The look a stored style text names ("Regular", "Bold", "Italic", "Bold
// Italic", blanks at its ends ignored), and the text of a look: the one
// reading of the style for the printing, the settings dialog's sample and
// its check of the margins.
struct ListFontLook {
  bool bold = false;
  bool italic = false;
};
ListFontLook ListFontLookOf(const std::string& style);
const char* ListFontStyleText(bool bold, bool italic);

// Shown with the font choice: the lists keep their columns only in a face
// whose characters are all of one width.
inline constexpr std::string_view ListFixedPitchNote =
    "一覧表は桁をそろえて印刷するため、等幅フォント（IPAゴシックなど）を指定してください。";
bool ListSettingSave(std::string_view key, std::string_view value);

// Margins of a printed list, in millimetres from the paper's edge; the
// printer keeps ListMarginMinimum of each itself, so only what a margin
// holds beyond it takes room from the printable area.
struct ListMargins {
  double top = ListMarginMinimum, bottom = ListMarginMinimum;
  double left = ListMarginMinimum, right = ListMarginMinimum;
  // The texts of the boxes they come from (none for stored margins): a
  // refusal shows them as typed.
  const std::string* topTyped = nullptr;
  const std::string* bottomTyped = nullptr;
  const std::string* leftTyped = nullptr;
  const std::string* rightTyped = nullptr;
};

// Lines a result list's sheet needs at least: its first line stands one line
// below the top margin.
inline constexpr int ListSheetLinesLeast = 2;

// Why margins cannot be printed with (the rule of PrintMargins.h): the
// printable area of `paper` (its scale in millimetres, the list's font
// selected) less the margins holds no row of the widest cell behind its
// continuation mark, or fewer than `lines` lines down. `box` is the side
// of the margin named: 't', 'b', 'l' or 'r'.
PrintMarginRefusal ListMarginsRefusal(draw::DrawTarget& paper, const ListMargins& margins, int lines);
// The margins' values alone, whatever the paper: one that is no number or
// below 0 is refused, naming it.
PrintMarginRefusal ListMarginValuesRefusal(const ListMargins& margins);
// The same asked by a settings dialog's OK: the paper in millimetres with
// `font` selected. A printer without a printable area refuses nothing here
// (printing says it does not answer).
PrintMarginRefusal ListPageRefusal(draw::DrawTarget& paper, const platform::FontChoice& font,
                                   const ListMargins& margins, int lines);

// A number as the store keeps it: the shortest decimal text of the value
// ("20", "12.5").
std::string ListSettingNumberText(double value);

}  // namespace zelk::output
