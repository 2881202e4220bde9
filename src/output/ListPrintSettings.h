#pragma once
// The stored print settings of result lists: font, margins and the page
// header switches, eleven text values in the per-user settings store. A key
// never stored reads as the empty text.
#include <string>
#include <string_view>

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

// Shown with the font choice: the lists keep their columns only in a face
// whose characters are all of one width.
inline constexpr std::string_view ListFixedPitchNote =
    "一覧表は桁をそろえて印刷するため、等幅フォント（IPAゴシックなど）を指定してください。";
bool ListSettingSave(std::string_view key, std::string_view value);

// A number as the store keeps it: the shortest decimal text of the value
// ("20", "12.5").
std::string ListSettingNumberText(double value);

}  // namespace zelk::output
