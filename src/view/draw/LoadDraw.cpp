/*
 * Draws the nodal and member loads of the current load definition over the displayed model, on
 * screen or paper. Both drawing functions pick the rows of that definition, find the node or
 * member through the number indexes, and take positions from NodeScreenX and NodeScreenY, which
 * must already hold the projected nodes. Nodal loads are gathered per node before anything is
 * drawn, while each member load row is drawn by itself. Kind 2 selects the expanded load tables in
 * both. Mark sizes come from one base length, and the pen and font settings are reset at the end.
 */
#include "view/draw/LoadDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PrintSettings.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementDraw.h"
#include "view/draw/LoadSymbols.h"
#include "view/draw/Projection.h"
#include "view/draw/TextLabels.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::view {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// A number out of range gives row 0, which NodeRowOk rejects because rows count from 1.
int32_t NodeRow(int32_t number) {
  return model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
}

// Both tables are checked because the same row later reads the model coordinates and the projected
// position.
bool NodeRowOk(int32_t row) {
  return row > 0 && At(row) < model::NodeX.size() && At(row) < NodeScreenX.size();
}

// Base size of the load marks: 16 canvas units at the whole view, -0.2 cm
// on paper (the sign turns the symbols for the page's downward y axis).
double MarkBase(const Device& dev) { return dev.screen ? MarkBaseSize * 16 / 40 : -0.2; }

// Position codes of the printed value lines 1..6 above a node.
constexpr std::array<int32_t, 7> PrintedLineCodes{0, 1, 5, 9, 11, 12, 13};

}  // namespace

// Works in three steps: the shown components and units go into the heading, the table rows are
// grouped by node, and each displayed node then gets a mark or a text line for each shown
// component. The heading is extended even when no load is drawn.
void NodeLoadsDraw(const Device& dev, int32_t kind, std::string& heading) {
  draw::DrawTarget& t = dev.target;
  const LabelFontHeightsKept heightsKept;
  const StyleItem item = kind == 2 ? StyleItem::ExpandedNodeLoads : StyleItem::NodeLoads;
  if (DisplayConditions.MemberColourMode == 3) {
    DrawAttrSet(dev, item);
  } else {
    // A black-and-white print draws the loads in black.
    t.SetForeColor(dev.screen || output::PrintSettings.PrintInColour == 1 ? ItemColour(item) : draw::Colour{0});
  }
  DrawFontRestore();
  DrawFontSelect(dev, 0);
  const int keptWidth = t.DrawWidth();
  // On paper the pen is twice the width found on entry, so 3 becomes 6; the kept width is set
  // again at the end.
  t.SetDrawWidth(dev.screen ? 2 : draw::RoundHalfEven(2.0 * keptWidth));
  const double L = DisplayConditions.LoadMarkScale * MarkBase(dev);
  const double R = 1.5 * L;

  const auto& show = NodeLoadDisplay;
  // Entry 0 is a filler, so component c from 1 to 6 has the same index here, in the names and in
  // the load's value texts.
  const std::array<int16_t, 7> shown{0, show.NodeLoadShowX, show.NodeLoadShowY, show.NodeLoadShowZ,
                                     show.NodeLoadShowMX, show.NodeLoadShowMY, show.NodeLoadShowMZ};
  static const char* const names[7] = {"", "X ", "Y ", "Z ", "MX ", "MY ", "MZ "};
  // The number of shown components, needed below to place the value lines from the top down.
  int32_t n = 0;
  std::string part;
  for (std::size_t c = 1; c <= 6; ++c) {
    if (shown[c] != 1) continue;
    part += names[c];
    ++n;
  }
  const auto& units = model::UnitLabelsRecord;
  part += " 単位：" + vb::Trim(units.UnitForce) + ", " + vb::Trim(units.UnitMoment);
  // Both kinds of nodal load show the same components in the same units:
  // the heading names them once.
  if (heading.find(part) == std::string::npos) heading += (heading.empty() ? "" : "  ") + part;

  const auto& table = kind == 2 ? model::ExpandedNodeLoadTable : model::NodeLoadTable;
  // The header's count is limited to the rows the table holds, row 0 being unused.
  const int32_t total = std::min<int32_t>(
      kind == 2 ? model::ModelHeader.ExpandedNodeLoadCount : model::ModelHeader.NodeLoadTotal,
      static_cast<int32_t>(table.size()) - 1);
  const int32_t def = loads::CurrentLoadDefinition;
  if (def > 0 && total > 0) {
    // The rows of the definition grouped by node row, in table order.
    const std::size_t nodeRows = NodeScreenX.size();
    // A counting sort by node: the rows of node k will stand in rows from first[k] up to, but not
    // including, first[k + 1]. With two loads on node 1 and one on node 2, the counts 0, 0, 2, 1
    // add up to 0, 0, 2, 3, so node 1 owns places 0 and 1 and node 2 owns place 2.
    std::vector<int32_t> first(nodeRows + 1, 0), rows;
    for (int32_t r = 1; r <= total; ++r) {
      const auto& load = table[At(r)];
      if (load.LoadDef != def) continue;
      const int32_t nr = NodeRow(load.LoadNode);
      if (NodeRowOk(nr) && At(nr) < nodeRows) ++first[At(nr) + 1];
    }
    for (std::size_t k = 1; k <= nodeRows; ++k) first[k] += first[k - 1];
    rows.resize(At(first[nodeRows]));
    // The next free place of each node. It is a copy because first must keep the group bounds for
    // the drawing loop.
    std::vector<int32_t> fill(first.begin(), first.end() - 1);
    // This pass must accept exactly the rows the counting pass accepted, or the groups would run
    // into each other or past the end.
    for (int32_t r = 1; r <= total; ++r) {
      const auto& load = table[At(r)];
      if (load.LoadDef != def) continue;
      const int32_t nr = NodeRow(load.LoadNode);
      if (NodeRowOk(nr) && At(nr) < nodeRows) rows[At(fill[At(nr)]++)] = r;
    }

    for (int32_t node : DisplayedNodeRows()) {
      // A node without a projected position is skipped before it can index the groups.
      if (At(node) >= nodeRows) continue;
      std::array<double, 7> sum{};
      std::array<std::string, 7> text;
      bool loaded = false;
      for (int32_t k = first[At(node)]; k < first[At(node) + 1]; ++k) {
        const auto& load = table[At(rows[At(k)])];
        std::array<double, 7> v{};
        // A row counts once any of its six components exceeds 0.0001 in size, shown or not; a row
        // of blanks and zeros adds neither sums nor text.
        bool counts = false;
        for (std::size_t c = 1; c <= 6; ++c) {
          v[c] = FieldValue(load.LoadValueText[c]);
          counts = counts || std::fabs(v[c]) > 0.0001;
        }
        if (!counts) continue;
        for (std::size_t c = 1; c <= 6; ++c) sum[c] += v[c];
        for (std::size_t c = 1; c <= 6; ++c) {
          // Side by side, loads of 2 and 3 on one node are listed one after the other with a colon
          // between; otherwise the text is rewritten after each row and ends as their sum, 5.
          if (show.NodeLoadSideBySide == 1) {
            if (v[c] == 0) continue;
            if (!text[c].empty()) text[c] += ":";
            text[c] += ValueText(v[c]);
          } else {
            text[c] = ValueText(sum[c]);
          }
        }
        loaded = true;
      }
      if (!loaded) continue;
      const double ax = dev.MapX(NodeScreenX[At(node)]), ay = dev.MapY(NodeScreenY[At(node)]);
      int32_t line = 0;
      for (std::size_t c = 1; c <= 6; ++c) {
        if (shown[c] != 1) continue;
        // Counted before the zero test and for empty texts too, so a component keeps its line at
        // every node.
        ++line;
        if (show.NodeLoadMarkHidden == 0) {
          // Loads that cancel, such as 5 and -5, draw no mark, even when their values are listed
          // side by side.
          if (std::fabs(sum[c]) <= 0.0001) continue;
          // Forces X, Y, Z take symbols 21 to 23 and moments MX, MY, MZ take 121 to 123.
          const auto symbol = static_cast<int32_t>(c <= 3 ? 20 + c : 117 + c);
          ArrowDraw(dev, symbol, L, R, R * 0.866, R * 0.5, sum[c], text[c], ax, ay, 0, 0, 0, 1);
        } else if (dev.screen) {
          // With three components shown, the first stands three text heights up from the base
          // offset and the third one height.
          const double y = ay + 2 + (n - line + 1) * DrawFontHeight / dev.pixelsPerUnitY;
          PointTextOut(dev, ax - 1, y, text[c], 1);
        } else {
          // The same column as on the screen: the first shown component
          // highest, the last one line above the node.
          TextLabelDraw(dev, PrintedLineCodes[At(n - line + 1)], NodeScreenX[At(node)],
                        NodeScreenY[At(node)], text[c], 1);
        }
      }
    }
  }

  DrawAttrReset(dev);
  DrawFontRestore();
  t.SetDrawWidth(dev.screen ? 1 : keptWidth);
  t.SetForeColor(ItemColour(StyleItem::Foreground));
}

// Each table row of the current definition becomes a figure along its member: the ends are found
// and projected, the row's values are read as lengths and heights, and the load type chooses the
// shapes. Nothing is summed, so several loads on one member are drawn over each other.
void MemberLoadsDraw(const Device& dev, int32_t kind) {
  draw::DrawTarget& t = dev.target;
  const LabelFontHeightsKept heightsKept;
  const MemberAxesKept axesKept;
  DrawFontSelect(dev, 0);
  const StyleItem item = kind == 2 ? StyleItem::ExpandedMemberLoads : StyleItem::MemberLoads;
  const bool hatch = (dev.screen ? MemberLoadDisplay.MemberLoadHatchScreen
                                 : MemberLoadDisplay.MemberLoadHatchPrinter) == 1;
  if (hatch) {
    t.SetFillStyle(draw::FillDiagonalCross);
    t.SetFillColor(ItemColour(StyleItem::SolidFill));
  } else {
    t.SetFillStyle(draw::FillTransparent);
  }
  t.SetForeColor(ItemColour(item));
  DrawAttrSet(dev, item);
  DrawFontRestore();
  DrawFontSelect(dev, 0);
  ViewAnglesSet();

  const auto& table = kind == 2 ? model::ExpandedMemberLoadTable : model::MemberLoadTable;
  const int32_t total = std::min<int32_t>(
      kind == 2 ? model::ModelHeader.ExpandedMemberLoadCount : model::ModelHeader.MemberLoadTotal,
      static_cast<int32_t>(table.size()) - 1);
  const int32_t def = loads::CurrentLoadDefinition;
  // The displayed frame members, looked up by row.
  std::vector<char> displayed(model::FrameMemberTable.size(), 0);
  const int32_t shownCount = model::ListCount(model::DisplayedElementList);
  for (int32_t k = 1; k <= shownCount && At(k) < model::DisplayedElementList.size(); ++k) {
    const int32_t id = model::DisplayedElementList[At(k)];
    // A frame member's id serves directly as its row, so ids of the other kinds must be kept out
    // by the kind test.
    if (id > 0 && At(id) < displayed.size() && model::ElementIdKind(id) == model::ElementKind::FrameMember)
      displayed[At(id)] = 1;
  }
  const double base = MarkBase(dev);
  const double L = DisplayConditions.LoadMarkScale * base, R = 1.5 * L;

  // Without a current definition the loop is passed over, but the resets after it still run.
  for (int32_t r = 1; def > 0 && r <= total; ++r) {
    const model::MemberLoadRecord& load = table[At(r)];
    if (load.LoadDef != def) continue;
    // The sign of the member number is ignored in finding the member.
    const int32_t number = std::abs(load.MemberNo);
    const int32_t member = model::UserNumberInRange(number) ? model::MemberIndexByNumber[At(number)] : 0;
    const bool shown = member > 0 && At(member) < displayed.size() && displayed[At(member)] == 1 &&
                       At(member) < model::MemberNodeI.size();
    const int32_t rowI = shown ? NodeRow(model::MemberNodeI[At(member)]) : 0;
    const int32_t rowJ = shown ? NodeRow(model::MemberNodeJ[At(member)]) : 0;
    // Stays 0 for a member that is not displayed or lacks a usable end node, so the single length
    // test below rejects these along with members of no length. It also guards the later divisions
    // by the length.
    double lm = 0;
    if (shown && NodeRowOk(rowI) && NodeRowOk(rowJ)) {
      const double dx = model::NodeX[At(rowJ)] - model::NodeX[At(rowI)];
      const double dy = model::NodeY[At(rowJ)] - model::NodeY[At(rowI)];
      const double dz = model::NodeZ[At(rowJ)] - model::NodeZ[At(rowI)];
      lm = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    const int32_t dir = load.LoadDirection;
    if (lm > 1e-7 && dir >= 1 && dir <= 9) {
      double pxI = NodeScreenX[At(rowI)], pyI = NodeScreenY[At(rowI)];
      double pxJ = NodeScreenX[At(rowJ)], pyJ = NodeScreenY[At(rowJ)];
      if (dir >= 4 && dir <= 6) {
        // The load stands on the member's projection onto the plane across
        // its axis through the end lying farther along it.
        const auto& coord = dir == 4 ? model::NodeX : dir == 5 ? model::NodeY : model::NodeZ;
        const bool lowerI = coord[At(rowI)] <= coord[At(rowJ)];
        const int32_t low = lowerI ? rowI : rowJ, high = lowerI ? rowJ : rowI;
        double x = model::NodeX[At(low)], y = model::NodeY[At(low)], z = model::NodeZ[At(low)];
        (dir == 4 ? x : dir == 5 ? y : z) = coord[At(high)];
        double px = 0, py = 0;
        PointProject(x, y, z, 0, 0, 0, px, py);
        (lowerI ? pxI : pxJ) = px;
        (lowerI ? pyI : pyJ) = py;
      }
      const double xI = dev.MapX(pxI), yI = dev.MapY(pyI), xJ = dev.MapX(pxJ), yJ = dev.MapY(pyJ);
      const double w = load.UnitLoadValue;
      // The sign of the load turns the figure to one side of the member or the other, and a zero
      // load flattens the heights multiplied by it.
      const double s = w > 0 ? 1 : w < 0 ? -1 : 0;
      const int32_t type = load.LoadType;
      // A type without a description leaves all the values at 0.
      const model::MemberLoadType* kind = model::MemberLoadTypeOf(type);
      // Only the values the type's picture reads are read.
      std::array<double, 7> p{};
      for (std::size_t k = 1; kind != nullptr && k <= kind->drawnValues; ++k) {
        p[k] = FieldValue(load.MemberLoadPText[k]);
        // With length basis 1 positions are given as fractions of the length: 0.25 on a member 6
        // long becomes 1.5. Values that are not positions are left as they are.
        if (kind->position[k] && load.LengthBasis == 1) p[k] *= lm;
      }
      const auto quad = [&](double label, double h1, double h2, double from, double toFromJ) {
        MemberLoadQuadDraw(dev, dir, member, rowI, rowJ, lm, xI, yI, xJ, yJ, label, h1, h2, from, toFromJ);
      };
      // An arrow or arc at a distance from end I, `size` times the base
      // sizes, labelled with `label`.
      const auto arrow = [&](int32_t symbol, double value, double at, double size, double label) {
        // The position is interpolated between the mapped ends, so for directions 4 to 6 the mark
        // stands on the shifted line.
        const double x = xI + (xJ - xI) * at / lm, y = yI + (yJ - yI) * at / lm;
        ArrowDraw(dev, symbol, size * L, size * R, size * R * 0.866, size * R * 0.5, value,
                  ValueText(label), x, y, member, rowI, rowJ, 1);
        DrawAttrSet(dev, item);
      };
      switch (type) {
        case 0:
          quad(w, s * p[1], s * p[1], 0, 0);
          break;
        // Up to two point loads, each the product of the unit load and two values, at the
        // distances p[3] and p[6] from I. A zero factor leaves that load out.
        case 1:
          if (p[1] != 0 && p[2] != 0) arrow(dir, w * p[1] * p[2], p[3], 1, w * p[1] * p[2]);
          if (p[4] != 0 && p[5] != 0) arrow(dir, w * p[4] * p[5], p[6], 1, w * p[4] * p[5]);
          break;
        // A triangle over the whole member with its peak at p[2] from I, made of a rising and a
        // falling part. For length 6 and peak at 2, the first part ends 4 before J and the second
        // starts at 2; the load value goes with the first part only.
        case 2:
          quad(w, 0, s * p[1], 0, lm - p[2]);
          DrawAttrSet(dev, item);
          quad(0, s * p[1], 0, p[2], 0);
          break;
        case 3:
          quad(w, s * p[1], s * p[2], p[3], p[4]);
          break;
        // The peak stands at mid-length and is half the length high, so a member 6 long gets a
        // height of 3 without reading any value of the row.
        case 4:
          MemberLoadTriangleDraw(dev, dir, member, rowI, rowJ, lm, xI, yI, xJ, yJ, w, s * lm / 2, 0,
                                 lm / 2, lm);
          break;
        // A trapezoid whose slopes are as long as it is high. With length 6 and p[1] of 2, it
        // rises from 0 to 2, stays level to 4 and falls to 6.
        case 5:
          quad(0, 0, s * p[1], 0, lm - p[1]);
          DrawAttrSet(dev, item);
          quad(w, s * p[1], s * p[1], p[1], p[1]);
          quad(0, s * p[1], 0, lm - p[1], 0);
          break;
        case 6:
        case 7:
        case 8: {
          // Types 6, 7 and 8 divide the member into 2, 3 and 4 equal bays. Each bay has a
          // triangle, and each point between two bays has a pentagon reaching to the middles of
          // its neighbours. For type 7 on length 6, the triangles peak at 1, 3 and 5 with height
          // 1, and the pentagons stand at 2 and 4, spanning 1 to 3 and 3 to 5.
          const int n = type - 4;
          const double step = lm / n, side = s * lm / (2 * n);
          for (int k = 1; k <= n; ++k)
            MemberLoadTriangleDraw(dev, dir, member, rowI, rowJ, lm, xI, yI, xJ, yJ, 0, side,
                                   (k - 1) * step, (k - 0.5) * step, k * step);
          for (int k = 1; k <= n - 1; ++k) {
            const bool last = k == n - 1;
            if (last) DrawAttrSet(dev, item);
            MemberLoadPentagonDraw(dev, dir, member, rowI, rowJ, lm, xI, yI, xJ, yJ,
                                   last ? p[1] : 0, s * p[1], k * step, (2 * k - 1) * lm / (2 * n),
                                   (2 * k + 1) * lm / (2 * n), side, side);
          }
          break;
        }
        // A trapezoid with unequal heights: p[1] is reached at p[3] from I, and p[2] is held at
        // p[4] from J. Three parts are needed because each quad has straight edges between its two
        // heights.
        case 9:
          quad(0, 0, s * p[1], 0, lm - p[3]);
          DrawAttrSet(dev, item);
          quad(w, s * p[1], s * p[2], p[3], p[4]);
          quad(0, s * p[2], 0, lm - p[4], 0);
          break;
        case 10: {
          // The same products as the point loads of type 1, but adding 100 to the direction
          // selects the arc symbols.
          const double m1 = w * p[1] * p[2], m2 = w * p[4] * p[5];
          if (m1 != 0) arrow(dir + 100, m1, p[3], 1, m1);
          if (m2 != 0) arrow(dir + 100, m2, p[6], 1, m2);
          break;
        }
        case 11: {
          const double m1 = w * p[1] * p[2], m2 = w * p[4] * p[5];
          if (m1 == 0 && m2 == 0) break;
          static constexpr std::array<double, 4> shrinking{1.4, 1.2, 1.0, 0.8};
          for (int k = 1; k <= 4; ++k) {
            const double at = (p[3] / lm + (k - 1) * (1 - (p[3] + p[6]) / lm) / 3) * lm;
            const double value = m1 + (k - 1) * (m2 - m1) / 3;
            double size = 1;
            // The arcs shrink towards the end with the smaller moment, compared without sign;
            // equal sizes keep all four at 1.
            if (std::fabs(m2) < std::fabs(m1)) size = shrinking[At(k - 1)];
            if (std::fabs(m2) > std::fabs(m1)) size = shrinking[At(4 - k)];
            // Only the first and the last arc carry their values.
            arrow(dir + 100, value, at, size, k == 1 ? m1 : k == 4 ? m2 : 0);
          }
          break;
        }
        case 12:
          // The mark is written by the member's label rules; the model drawing
          // has left its label item at "model only" after the element passes,
          // which writes no label, so the mark takes the member-load item then
          // (and under node numbers) and the thermal load stays in sight.
          MemberDraw(dev, member, ViewItem == ItemNodeNumbers || ViewItem == ItemModel ? ItemMemberLoads : ViewItem, rowI,
                     rowJ, "熱");
          break;
        default:
          break;
      }
    }
    // Set again after each row, so the next one does not depend on the attributes this row's
    // figures left behind.
    DrawAttrSet(dev, item);
  }

  DrawAttrReset(dev);
  DrawFontRestore();
  FilledFiguresEnd(dev);
}

}  // namespace zelk::view
