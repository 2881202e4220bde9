#include "output/PrintMargins.h"

#include <cmath>

#include "output/ListSheets.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

namespace {

std::string Millimetres(double v) { return vb::CStr(std::round(v * 10) / 10) + " mm"; }

}  // namespace

double MarginOfText(std::string_view text) {
  const std::string trimmed = vb::Trim(text);
  double value = 0;
  if (trimmed.empty() || !vb::TryCDbl(trimmed, value) || !std::isfinite(value)) return std::nan("");
  return value;
}

double PaperSideMillimetres(double measured) {
  // The sides of the A and B series sheets from A0 and B0 down to A6 and B6.
  static constexpr double kSides[] = {105, 125, 128, 148, 176, 182, 210, 250, 257, 297, 353, 364,
                                      420, 500, 515, 594, 707, 728, 841, 1000, 1030, 1189, 1414, 1456};
  for (double side : kSides)
    if (std::fabs(measured - side) <= 1.5) return side;
  return std::round(measured);
}

PrintMarginRefusal MarginValuesRefusal(std::initializer_list<MarginTake> margins) {
  // A margin is measured inward from the paper's edge: below 0 it would put
  // the printing beyond the edge, whatever room is left.
  for (const MarginTake& m : margins) {
    if (m.value >= 0) continue;
    const std::string name(m.name);
    // A box that holds no number: told as it stands, never as a 0 it is not.
    if (std::isnan(m.value)) {
      const std::string typed = m.typed != nullptr ? vb::Trim(*m.typed) : std::string();
      return {(typed.empty() ? name + " が入力されていません。" : name + " 「" + typed + "」 は数値ではありません。") +
                  "余白は 0 mm 以上の数値で入力して下さい。",
              m.box};
    }
    // A value below 0 as typed: rounded, -0.04 would read as 0.
    const std::string shown = (m.typed != nullptr ? vb::Trim(*m.typed) : vb::CStr(m.value)) + " mm";
    return {name + " " + shown + " は使えません。余白は 0 mm 以上にして下さい。", m.box};
  }
  return {};
}

PrintMarginRefusal MarginExtentRefusal(const MarginExtent& extent, std::initializer_list<MarginTake> margins) {
  if (PrintMarginRefusal r = MarginValuesRefusal(margins); r.Refused()) return r;
  double left = extent.printable;
  const MarginTake* most = nullptr;
  for (const MarginTake& m : margins) {
    left -= m.taken;
    if (!most || m.taken > most->taken) most = &m;
  }
  if (left >= extent.least || !most) return {};
  return {std::string(most->name) + " " + Millimetres(most->value) + " では、" + std::string(extent.extentName) + " " +
              Millimetres(PaperSideMillimetres(extent.paper)) + " の用紙に" + std::string(extent.what) +
              "が入りません。余白を小さくして下さい。",
          most->box};
}

double ListRowLeast(const draw::DrawTarget& target) {
  return target.TextWidth(std::string(RowContinuationMark) + std::string(ListWidestCell));
}

}  // namespace zelk::output
