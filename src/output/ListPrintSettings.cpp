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
  if (f.name.empty())
    f = {std::string(platform::ListFontDefaultName), ListSettingNumberText(platform::ListFontDefaultSize), "Regular"};
  return f;
}

ListFontLook ListFontLookOf(const std::string& style) {
  const std::string s = vb::Trim(style);
  return {s == "Bold Italic" || s == "Bold", s == "Bold Italic" || s == "Italic"};
}

const char* ListFontStyleText(bool bold, bool italic) {
  return bold && italic ? "Bold Italic" : italic ? "Italic" : bold ? "Bold" : "Regular";
}

std::string ListSettingNumberText(double value) { return vb::CStr(value); }

namespace {

std::string Millimetres(double v) { return vb::CStr(std::round(v * 10) / 10) + " mm"; }

}  // namespace

ListMarginRefusal ListMarginsRefusal(draw::DrawTarget& paper, const ListMargins& margins, int lines) {
  const auto beyond = [](double margin) { return std::max(0.0, margin - ListMarginMinimum); };
  const double width = paper.ScaleWidth(), height = paper.ScaleHeight();
  const double across = width - beyond(margins.left) - beyond(margins.right);
  const double down = height - beyond(margins.top) - beyond(margins.bottom);
  // Margins are measured from the paper's edge: the paper is the printable
  // area and the printer's own margin round it.
  const auto refusal = [](const char* name, double margin, const char* extent, double paperSize, const char* what,
                          char box) {
    return ListMarginRefusal{std::string(name) + " " + Millimetres(margin) + " では、" + extent + " " +
                                 Millimetres(paperSize) + " の用紙に" + what + "が入りません。余白を小さくして下さい。",
                             box};
  };
  if (!(across >= paper.TextWidth("W"))) {
    const double paperWidth = width + 2 * ListMarginMinimum;
    if (margins.right > margins.left) return refusal("右余白", margins.right, "幅", paperWidth, "文字", 'r');
    return refusal("左余白", margins.left, "幅", paperWidth, "文字", 'l');
  }
  if (!(down >= std::max(1, lines) * paper.TextHeight("W"))) {
    const double paperHeight = height + 2 * ListMarginMinimum;
    if (margins.bottom > margins.top) return refusal("下余白", margins.bottom, "高さ", paperHeight, "行", 'b');
    return refusal("上余白", margins.top, "高さ", paperHeight, "行", 't');
  }
  return {};
}

ListMarginRefusal ListPageRefusal(draw::DrawTarget& paper, const platform::FontChoice& font,
                                  const ListMargins& margins, int lines) {
  paper.SetScaleMode(draw::ScaleMillimetres);
  if (!(paper.ScaleWidth() > 0 && paper.ScaleHeight() > 0)) return {};
  paper.SetFontName(font.name);
  if (font.size > 0) paper.SetFontSize(font.size);
  paper.SetFontBold(font.bold);
  paper.SetFontItalic(font.italic);
  return ListMarginsRefusal(paper, margins, lines);
}

}  // namespace zelk::output
