/*
 * Keeps the list print settings as text in the per-user store and decides whether margins leave a
 * paper room for a list. ListPageRefusal tests the margin values first, then sets the paper to
 * millimetres and selects the font, because ListMarginsRefusal measures with whatever scale and
 * font the paper holds at that moment.
 */
#include "output/ListPrintSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/Printer.h"
#include "platform/Settings.h"
#include "platform/draw/DrawTarget.h"
#include "platform/draw/FontFaces.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

std::string ListSettingGet(std::string_view key) {
  return platform::GetSetting(ListSettingsApp, ListSettingsSection, key);
}

bool ListSettingSave(std::string_view key, std::string_view value) {
  return platform::SaveSetting(ListSettingsApp, ListSettingsSection, key, value);
}

ListPrintFont ListPrintFontGet() {
  ListPrintFont f{vb::Trim(ListSettingGet(list_keys::FontName)), ListSettingGet(list_keys::FontSize),
                  ListSettingGet(list_keys::FontStyle)};
  // A blank face name drops the stored size and style too, so the defaults apply as a set. With a
  // name stored, an empty size or style is passed on as it is.
  if (f.name.empty())
    f = {std::string(platform::ListFontDefaultName), ListSettingNumberText(platform::ListFontDefaultSize), "Regular"};
  return f;
}

ListFontLook ListFontLookOf(const std::string& style) {
  const std::string s = vb::Trim(style);
  // The match is exact and case-sensitive: "bold" or an empty text gives neither bold nor italic.
  return {s == "Bold Italic" || s == "Bold", s == "Bold Italic" || s == "Italic"};
}

const char* ListFontStyleText(bool bold, bool italic) {
  return bold && italic ? "Bold Italic" : italic ? "Italic" : bold ? "Bold" : "Regular";
}

std::string ListSettingNumberText(double value) { return vb::CStr(value); }

PrintMarginRefusal ListMarginValuesRefusal(const ListMargins& m) {
  return MarginValuesRefusal({{'t', "上余白", m.top, m.top, m.topTyped},
                              {'b', "下余白", m.bottom, m.bottom, m.bottomTyped},
                              {'l', "左余白", m.left, m.left, m.leftTyped},
                              {'r', "右余白", m.right, m.right, m.rightTyped}});
}

PrintMarginRefusal ListMarginsRefusal(draw::DrawTarget& paper, const ListMargins& margins, int lines) {
  // Margins are measured from the paper's edge: the paper is the printable
  // area and the printer's own margin round it, which a margin takes from
  // the printable area only beyond.
  const auto beyond = [](double margin) { return std::max(0.0, margin - ListMarginMinimum); };
  const double width = paper.ScaleWidth(), height = paper.ScaleHeight();
  // With the 6 mm minimum, a printable width of 198 counts as a paper 210 wide; a left margin of
  // 20 takes 14 from the 198, one of 4 takes nothing.
  const PrintMarginRefusal across =
      MarginExtentRefusal({width, width + 2 * ListMarginMinimum, ListRowLeast(paper), "幅", "数値の欄"},
                          {{'l', "左余白", margins.left, beyond(margins.left), margins.leftTyped},
                           {'r', "右余白", margins.right, beyond(margins.right), margins.rightTyped}});
  if (across.Refused()) return across;
  // Reached only when the width suffices, so one refusal is reported at a time. A line count below
  // 1 is measured as one line.
  return MarginExtentRefusal(
      {height, height + 2 * ListMarginMinimum, std::max(1, lines) * paper.TextHeight("W"), "高さ", "行"},
      {{'t', "上余白", margins.top, beyond(margins.top), margins.topTyped},
       {'b', "下余白", margins.bottom, beyond(margins.bottom), margins.bottomTyped}});
}

PrintMarginRefusal ListPageRefusal(draw::DrawTarget& paper, const platform::FontChoice& font,
                                  const ListMargins& margins, int lines) {
  // A box that holds no number is refused whatever the paper.
  if (PrintMarginRefusal r = ListMarginValuesRefusal(margins); r.Refused()) return r;
  paper.SetScaleMode(draw::ScaleMillimetres);
  if (!(paper.ScaleWidth() > 0 && paper.ScaleHeight() > 0)) return {};
  paper.SetFontName(font.name);
  // A size of 0 or less keeps the size the paper already has. The scale and font set here stay on
  // the paper after the return.
  if (font.size > 0) paper.SetFontSize(font.size);
  paper.SetFontBold(font.bold);
  paper.SetFontItalic(font.italic);
  return ListMarginsRefusal(paper, margins, lines);
}

}  // namespace zelk::output
