/*
 * Writes the check ratios as text along the displayed members, in one pass for bending and one for
 * shear. Each pass masks the displayed list through OutputClipListRead, looks up the ratio and the
 * end positions of every element still positive, picks a colour and hands the label to
 * MemberTextLabelPlace, directly or through MemberValueLabelPlace. The label direction, the value
 * digits, the pen colour and the list's mask are shared view state, so each is put back or cleared
 * once the drawing is done.
 */
#include "diagrams/draw/CheckRatioDiagram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "design/CheckRatioPlotSettings.h"
#include "design/CheckRatios.h"
#include "diagrams/DiagramLabels.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/ForceGeometry.h"
#include "model/ElementId.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PrintSettings.h"
#include "model/TextUtil.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/TextLabels.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::diagrams {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

constexpr double kPi = 3.14159265358979;
constexpr draw::Colour kRed = draw::RGB(255, 0, 0);
constexpr draw::Colour kMagenta = draw::RGB(255, 0, 255);

// Row 0 stands for no node. The limits of the visible range count as inside.
bool ProjectedVisible(int32_t row) {
  if (row <= 0 || At(row) >= view::NodeScreenX.size() || At(row) >= view::NodeScreenY.size()) return false;
  const double x = view::NodeScreenX[At(row)], y = view::NodeScreenY[At(row)];
  return view::VisibleMinX <= x && x <= view::VisibleMaxX && view::VisibleMinY <= y && y <= view::VisibleMaxY;
}

}  // namespace

// Masks by sign, so the entry keeps its identifier. The designated numbers become frame member
// rows, which are their element identifiers; trusses and walls have identifiers above these and
// are therefore masked too.
void OutputClipListRead(int index) {
  if (design::CheckRatioPlotSettings.CheckRatioSelectedOnly == 0) return;
  std::vector<int32_t> designated;
  if (DesignatedMembersRead) {
    for (int32_t number : DesignatedMembersRead(index)) {
      const int32_t n = std::abs(number);
      if (n > 0 && At(n) < model::MemberIndexByNumber.size() && model::MemberIndexByNumber[At(n)] > 0)
        designated.push_back(model::MemberIndexByNumber[At(n)]);
    }
  }
  // The binary search below needs ascending order.
  std::sort(designated.begin(), designated.end());
  auto& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  for (int32_t k = 1; k <= count && At(k) < list.size(); ++k) {
    const int32_t id = list[At(k)];
    // Entries already negative are left alone, as a second change of sign would show them again.
    if (id > 0 && !std::binary_search(designated.begin(), designated.end(), id)) list[At(k)] = -id;
  }
}

// The arctangent covers only directions with positive dx, so 1800 is added for negative dx and
// vertical lines are handled apart. On the screen (1, 1) gives 450 and (-1, 1) gives 1800 - 450 =
// 1350. On the page the sign of the slope turns: (1, 1) gives -450, and (0, 1) gives 2700 instead
// of 900.
int32_t MemberLabelEscapement(bool screen, double dx, double dy) {
  if (dx == 0 && dy == 0) return 0;
  const double s = screen ? 1 : -1;
  double a = 0;
  if (dx > 0)
    a = s * std::atan(dy / dx) * 1800 / kPi;
  else if (dx < 0)
    a = 1800 + s * std::atan(dy / dx) * 1800 / kPi;
  else
    a = (dy > 0) == screen ? 900 : 2700;
  return draw::RoundHalfEven(a);
}

void MemberValueLabelPlace(const view::Device& dev, int32_t elementId, double xI, double yI, double xJ, double yJ,
                           double value, double pxI, double pyI, double pxJ, double pyJ, int32_t fixedWidth,
                           int32_t across) {
  std::string text(view::ValueTextOf(value).Shown(fixedWidth));
  MemberTextLabelPlace(dev, elementId, xI, yI, xJ, yJ, text, pxI, pyI, pxJ, pyJ, across);
}

bool CheckRatioNotChecked(double ratio) {
  // 99.99 is the ratio of a check that could not be made, 999.9999 the
  // file's text of one that was no number.
  return model::CheckRatio::FromWritten(ratio).NotChecked();
}

// Finds a base point on the member, then shifts it back by half the text length along the member,
// so that the text is centred there, and sideways by the line offset. On the screen the base point
// is in device units, on paper in projected units.
void MemberTextLabelPlace(const view::Device& dev, int32_t elementId, double xI, double yI, double xJ, double yJ,
                          std::string text, double pxI, double pyI, double pxJ, double pyJ, int32_t across) {
  int32_t cls = 0, ri = 0, rj = 0;
  model::ElementSectionKind(elementId, cls, ri, rj);
  // The base point: on the screen between the device ends, on paper between
  // the projected ones.
  double bx = dev.screen ? (xI + xJ) / 2 : (pxI + pxJ) / 2;
  double by = dev.screen ? (yI + yJ) / 2 : (pyI + pyJ) / 2;
  if (cls == 3 || cls == 5 || (cls == 4 && pxI - pxJ > 0.001)) {
    bx = (bx + (dev.screen ? xI : pxI)) / 2;
    by = (by + (dev.screen ? yI : pyI)) / 2;
  }
  // The member's direction in the device's units.
  const double dx = dev.screen ? xJ - xI : dev.MapX(pxJ) - dev.MapX(pxI);
  const double dy = dev.screen ? yJ - yI : dev.MapY(pyJ) - dev.MapY(pyI);
  const double L = std::hypot(dx, dy);
  int32_t a = 0;
  // Without a length there is no direction to divide by; the text then stays level at the base
  // point.
  if (L != 0) {
    a = MemberLabelEscapement(dev.screen, dx, dy);
    const double n = vb::Len(text);
    const double charW = dev.LabelWidth() / dev.pixelsPerUnitX;
    const double charH = dev.LabelHeight() / dev.pixelsPerUnitY;
    const double h = 0.5 * n * charW;
    // `across` 0 gives minus one line height, 1 gives no offset. The callers pass the pass number
    // less one, which keeps bending and shear labels of one member apart.
    const double e = (across - 1) * charH;
    if (dev.screen) {
      // For a level member running right with h = 3, a line height of 2 and `across` 0, e is -2:
      // the text starts 3 to the left and 2 up.
      bx += -dx / L * h + dy / L * e;
      by += -dy / L * h - dx / L * e;
    } else {
      // The y terms have the opposite sign to the screen's because the page's y points down. The
      // offset is in page units and the base point in projected ones, hence the division by the
      // print scale.
      bx += (-dx / L * h + dy / L * e) / view::PrintScaleFactor;
      by += (dy / L * h + dx / L * e) / view::PrintScaleFactor;
    }
  }
  view::DrawFontSelect(dev, a);
  if (dev.screen)
    view::PointTextOut(dev, bx, by, text, 1);
  else
    view::TextLabelDraw(dev, 0, bx, by, text, 0);
  view::DrawFontRestore();
}

void CheckRatioDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  const auto& o = design::CheckRatioPlotSettings;
  int32_t kind = 10;
  double f = 1.0;
  DiagramUnitLabel(kind, f, unit);
  // Kept so that both ways out of the function can restore it.
  const int32_t keptDirection = view::MemberLabelAlongMember;
  view::MemberLabelAlongMember = 1;
  int integerDigits = 0, fractionDigits = 0;
  design::CheckRatioDigits(o, integerDigits, fractionDigits);
  // With both ratios off, first is 2 and last is 1, so nothing is drawn and the title stays as it
  // came. With only the shear ratio on, both are 2.
  const int first = o.CheckRatioShowM == 1 ? 1 : 2;
  const int last = o.CheckRatioShowQ == 1 ? 2 : 1;
  if (first > last) {
    view::MemberLabelAlongMember = keptDirection;
    return;
  }
  title = first == 1 ? (last == 2 ? "Ｍ値 Ｑ値" : "Ｍ値") : "Ｑ値";
  int32_t savedInteger = 0, savedFraction = 0, fixedWidth = 0;
  // The last argument 1 switches to the ratio digits and saves the current ones; the call with 0
  // at the end puts them back.
  view::ValueDigitsSwitch(savedInteger, savedFraction, fixedWidth, static_cast<int16_t>(integerDigits),
                          static_cast<int16_t>(fractionDigits), 1);
  const bool colour = dev.screen || output::PrintSettings.PrintInColour != 0;
  // Narrower than `colour`: on paper with a non-zero setting other than 1, the mark of an
  // unchecked member is still red, but high ratios keep the colour of the pass.
  const bool warnings = dev.screen || output::PrintSettings.PrintInColour == 1;
  const auto& list = model::DisplayedElementList;
  bool anyNotChecked = false;
  for (int p = first; p <= last; ++p) {
    dev.target.SetForeColor(colour ? view::ItemColour(p == 1 ? view::StyleItem::ShearDiagram : view::StyleItem::TorsionDiagram) : 0);
    OutputClipListRead(p - 1);
    const int32_t count = model::ListCount(list);
    for (int32_t k = 1; k <= count && At(k) < list.size(); ++k) {
      const int32_t e = list[At(k)];
      if (e <= 0) continue;
      int32_t cls = 0, ri = 0, rj = 0;
      model::ElementSectionKind(e, cls, ri, rj);
      if (cls < 0 || At(cls) >= view::DiagramClassShown.size() || view::DiagramClassShown[At(cls)] == 0) continue;
      // One visible end is enough for a label.
      if (!ProjectedVisible(ri) && !ProjectedVisible(rj)) continue;
      double pxI = 0, pyI = 0, pxJ = 0, pyJ = 0;
      if (!ElementEndsProjected(e, pxI, pyI, pxJ, pyJ)) continue;
      double xI = 0, yI = 0, xJ = 0, yJ = 0;
      // Both lookups are needed in either pass: the first also supplies the device position of end
      // I, the second that of end J.
      const double bending = DiagramValueLookup(dev, e, 1, 21, f, xI, yI);
      const double shear = DiagramValueLookup(dev, e, 2, 22, f, xJ, yJ);
      const double v = p == 1 ? bending : shear;
      if (v < 0) continue;
      const draw::Colour kept = dev.target.ForeColor();
      bool changed = false;
      const bool notChecked = CheckRatioNotChecked(v);
      // Tested before the limits, as 99.99 would otherwise count as a ratio above 1.
      if (notChecked) {
        anyNotChecked = true;
        if (colour) dev.target.SetForeColor(kRed), changed = true;
      } else if (warnings && v > 1.0) {
        dev.target.SetForeColor(kRed), changed = true;
      } else if (warnings && v >= o.CheckRatioWarningLevel) {
        // With a warning level of 0.9, a ratio of 0.95 or exactly 1.0 is magenta and 1.02 is red.
        dev.target.SetForeColor(kMagenta), changed = true;
      }
      if (e < model::WallIdBase && notChecked)
        MemberTextLabelPlace(dev, e, xI, yI, xJ, yJ, NotCheckedMark, pxI, pyI, pxJ, pyJ, p - 1);
      else if (e < model::WallIdBase)
        MemberValueLabelPlace(dev, e, xI, yI, xJ, yJ, v, pxI, pyI, pxJ, pyJ, fixedWidth, p - 1);
      // The next element must start from the colour of the pass again.
      if (changed) dev.target.SetForeColor(kept);
    }
    // Ends the mask of this pass, so that the shear list is not applied on top of the bending one.
    view::ClippingMaskClear();
  }
  // The mark of a member not checked is explained where the title stands.
  if (anyNotChecked) title += NotCheckedLegend;
  view::MemberLabelAlongMember = keptDirection;
  int32_t unused = 0;
  view::ValueDigitsSwitch(savedInteger, savedFraction, unused, 0, 0, 0);
  dev.target.SetForeColor(0);
}

}  // namespace zelk::diagrams
