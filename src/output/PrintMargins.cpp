#include "output/PrintMargins.h"

#include <cmath>

#include "output/ListSheets.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

namespace {

std::string Millimetres(double v) { return vb::CStr(std::round(v * 10) / 10) + " mm"; }

}  // namespace

double PaperSideMillimetres(double measured) {
  // The sides of the A and B series sheets from A0 and B0 down to A6 and B6.
  static constexpr double kSides[] = {105, 125, 128, 148, 176, 182, 210, 250, 257, 297, 353, 364,
                                      420, 500, 515, 594, 707, 728, 841, 1000, 1030, 1189, 1414, 1456};
  for (double side : kSides)
    if (std::fabs(measured - side) <= 1.5) return side;
  return std::round(measured);
}

PrintMarginRefusal MarginExtentRefusal(const MarginExtent& extent, std::initializer_list<MarginTake> margins) {
  // A margin is measured inward from the paper's edge: below 0 it would put
  // the printing beyond the edge, whatever room is left.
  for (const MarginTake& m : margins)
    if (!(m.value >= 0))
      return {std::string(m.name) + " " + Millimetres(m.value) + " は使えません。余白は 0 mm 以上にして下さい。", m.box};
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
