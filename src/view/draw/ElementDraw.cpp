/*
 * Draws the displayed frame members, trusses and walls on the screen or on paper, with their hinge
 * marks, section outlines, axis marks and labels. ElementsDraw and ElementsPrintDraw collect the
 * elements into entries with valid end rows, then hand them to MemberDraw and WallDraw, class by
 * class or, with floor loads shown, as one mixed list. A node's row leads to its projected
 * position, and the device maps that to target units, so the projection must be up to date before
 * a pass starts. The procedures share global state: ViewItem decides whether labels are written,
 * and ViewItemListPosition whether lines and marks are drawn or only a further line of label. The
 * label font and the target's colours are shared too, so selecting and restoring them has to stay
 * in step.
 */
#include "view/draw/ElementDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "loads/floor/PlaneLoadExpand.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/PrintSettings.h"
#include "model/PropertyTables.h"
#include "platform/draw/DrawTarget.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ElementLabels.h"
#include "view/draw/PlaneLoadDraw.h"
#include "view/draw/Projection.h"
#include "view/draw/SolidGeometry.h"
#include "view/draw/SolidRender.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::view {

namespace {

// A negative number wraps to a huge index, so a test such as At(id) < table.size() rejects
// negative ids as well as those past the end.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

constexpr draw::Colour Red = draw::RGB(255, 0, 0);

// A number out of range gives row 0, which RowOk accepts whenever the projected arrays are not
// empty; callers get a row to read, not an error.
int32_t NodeRow(int32_t number) {
  return model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
}

// Only the length of NodeScreenX is tested, yet the same answer guards reads of NodeScreenY and
// NodeScreenDepth: the three arrays must keep one length.
bool RowOk(int32_t row) { return row >= 0 && At(row) < NodeScreenX.size(); }

// A bad row maps to 0 in target units, so a drawing procedure can go on without a test of its own.
double TargetXOf(const Device& dev, int32_t row) { return RowOk(row) ? dev.MapX(NodeScreenX[At(row)]) : 0; }
double TargetYOf(const Device& dev, int32_t row) { return RowOk(row) ? dev.MapY(NodeScreenY[At(row)]) : 0; }

bool HorizontalLabels() { return MemberLabelAlongMember == 0; }

// One label line and one character of the device's label font, in target units.
double LineHeight(const Device& dev) {
  // The sign carries the direction of y. The label height is negative, so the result is positive
  // on the screen, where pixelsPerUnitY is negative, and negative on paper: -12 over -0.5 gives
  // 24, -100 over 40 gives -2.5. Subtracting it from y therefore moves one line down on both
  // devices, and adding it one line up.
  return dev.pixelsPerUnitY != 0 ? dev.LabelHeight() / dev.pixelsPerUnitY : 0;
}
double CharWidth(const Device& dev) {
  return dev.pixelsPerUnitX != 0 ? dev.LabelWidth() / dev.pixelsPerUnitX : 0;
}

// The text angle of a label along the direction (dx, dy) in target units,
// tenths of a degree counter-clockwise on the device.
int32_t LabelEscapement(const Device& dev, double dx, double dy) {
  // After this flip y points up on both devices. The arctangent covers only the right half, so a
  // direction to the left adds 1800: on the screen (1, 1) gives 450 and (-1, 1) gives -450 + 1800
  // = 1350. A vertical direction is settled without dividing, and a zero one would come out as
  // 2700, which is why LabelWrite tests the length first.
  dy *= dev.EscapementSign();
  if (dx > 0) return draw::RoundHalfEven(10 * std::atan(dy / dx) * 180 / 3.14159265358979323846);
  if (dx < 0) return draw::RoundHalfEven(10 * std::atan(dy / dx) * 180 / 3.14159265358979323846) + 1800;
  return dy > 0 ? 900 : 2700;
}

// Places and writes one label at anchor (px, py) with direction (dx, dy);
// sameX / sameY are the tests of the anchor against the element's start.
void LabelWrite(const Device& dev, const std::string& text, double px, double py, double dx,
                double dy, bool sameX, bool sameY) {
  // The list position stacks several labels on one element: position 1 stands next to the line,
  // and each further position moves one text line on. Because h is negative on paper, the same
  // subtractions place the text below its anchor on both devices.
  const double h = LineHeight(dev), w = CharWidth(dev);
  const int32_t pos = ViewItemListPosition;
  bool selected = false;
  if (!HorizontalLabels()) {
    const double L = std::sqrt(dx * dx + dy * dy);
    int32_t e = 0;
    // An element seen end on has no direction to turn the text to, so the text stays level and is
    // set off from the point.
    if (L == 0) {
      if (sameX) px += 0.5 * w;
      if (sameY) py -= 0.2 * h;
      py -= (pos - 1) * h;
    } else {
      e = LabelEscapement(dev, dx, dy);
      // The offset runs square to the element, towards the underside of the turned text: 0.2 of a
      // line for position 1, 1.2 for position 2. For direction (1, 0) it only lowers y; for (0, 1)
      // on the screen it only moves x to the right.
      const double k = (pos - 1 + 0.2) * h;
      px += dy * k / L;
      py -= dx * k / L;
      // Level text gets a small extra shift to the right. On paper h is negative and would shift
      // it left, so the character width is used there.
      if (e == 0) px += dev.screen ? 0.3 * h : 0.5 * w;
    }
    DrawFontSelect(dev, e);
    selected = true;
  } else {
    // The screen keeps the horizontal label font for the whole pass; paper
    // takes it for every label.
    if (!dev.screen) {
      DrawFontSelect(dev, 0);
      selected = true;
    }
    // sameX means the element is vertical in the picture: the text moves right, clear of the line.
    // sameY means it is level: the text also drops 0.2 of a line. On a level element, position 3
    // thus stands 2.2 lines below the anchor.
    if (sameX) px += dev.screen ? 0.5 * w : 0.3 * w;
    if (sameY) {
      px += dev.screen ? 0.3 * h : 0.5 * w;
      py -= 0.2 * h;
    }
    py -= (pos - 1) * h;
  }
  dev.Text(px, py, text);
  // Restored only if it was selected here: on the screen the horizontal font belongs to the
  // caller, and giving it up would leave the following labels without it.
  if (selected) DrawFontRestore();
}

// A truss id is its table row plus TrussIdBase, while a frame member's id is the row itself. An id
// outside its table gives section row 0.
int32_t SectionRowOf(int32_t id) {
  if (model::ElementIdKind(id) == model::ElementKind::Truss) {
    const int32_t row = id - model::TrussIdBase;
    return At(row) < model::TrussTable.size() ? model::TrussTable[At(row)].SectionRow : 0;
  }
  return At(id) < model::FrameMemberTable.size() ? model::FrameMemberTable[At(id)].SectionRow : 0;
}

// The pointer leads into SectionTable itself, so it holds only as long as the table is not
// resized. Row 0 yields a record too if the table has one; null means the row lies outside the
// table.
const model::SectionRecord* SectionAt(int32_t row) {
  return row >= 0 && At(row) < model::SectionTable.size() ? &model::SectionTable[At(row)] : nullptr;
}

// The arrays work both ways: WallDraw hands in edge midpoints in slots 1 to 3, and after the call
// below slot 0 holds the projected origin and slots 1 to 3 the projected tips of x, y and z. They
// are mapped to target units only here.
void AxisMarks(const Device& dev, int32_t id, int32_t rowA, int32_t rowB, double x, double y,
               double z, std::array<double, 7>& ox, std::array<double, 7>& oy) {
  LocalAxisMarksDraw(dev, id, rowA, rowB, x, y, z, ox, oy);
  static const char* const letters[4] = {"", "x", "y", "z"};
  const double x0 = dev.MapX(ox[0]), y0 = dev.MapY(oy[0]);
  for (int k = 1; k <= 3; ++k) {
    const double xk = dev.MapX(ox[At(k)]), yk = dev.MapY(oy[At(k)]);
    dev.Line(x0, y0, xk, yk);
    if (dev.screen) {
      dev.target.SetCurrentX(xk);
      dev.target.SetCurrentY(yk);
      dev.target.Print(letters[k]);
    } else {
      // On paper the letter stands one printed line above the tip.
      dev.Text(xk, yk + LineHeight(dev), letters[k]);
    }
  }
}

// Tested in projected coordinates, before the device's mapping, with the limits themselves counted
// as inside.
bool InVisibleWindow(int32_t row) {
  if (!RowOk(row)) return false;
  const double x = NodeScreenX[At(row)], y = NodeScreenY[At(row)];
  return VisibleMinX <= x && x <= VisibleMaxX && VisibleMinY <= y && y <= VisibleMaxY;
}

// One element of a drawing pass: its id, section kind, the node rows that place it and its colour
// class. For a floor load, a and b are two of its corners, and cls keeps its default.
struct Entry {
  int32_t id = 0;
  int32_t kind = 0;
  int32_t a = 0, b = 0;
  StyleItem cls = StyleItem::Unstyled;
};

// Back to front: the key grows with the distance from the viewer. The sort
// is stable, so elements of equal depth keep their list order.
void DepthOrder(std::vector<Entry>& entries) {
  // The key is the sum of both end depths, which orders like the depth of the midpoint: ends at 2
  // and 4 (key 6) are drawn before ends at 1 and 3 (key 4). A row out of range counts as depth 0.
  const auto depth = [](int32_t row) { return RowOk(row) ? NodeScreenDepth[At(row)] : 0.0; };
  std::vector<double> key(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) key[i] = depth(entries[i].a) + depth(entries[i].b);
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  // Indices are sorted, not entries, because the comparison looks keys up by the original
  // position; moving the entries meanwhile would part them from their keys.
  std::stable_sort(order.begin(), order.end(),
                   [&key](std::size_t l, std::size_t r) { return key[l] > key[r]; });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (std::size_t i : order) sorted.push_back(entries[i]);
  entries.swap(sorted);
}

// The floor loads of PlaneLoadList join the elements, placed by their first
// and third corners.
void PlaneLoadEntriesAdd(std::vector<Entry>& entries) {
  // The list is read from index 1, and rows that are not positive or lie past the table are
  // skipped.
  const int32_t floors = model::ListCount(model::PlaneLoadList);
  for (int32_t k = 1; k <= floors && At(k) < model::PlaneLoadList.size(); ++k) {
    const int32_t row = model::PlaneLoadList[At(k)];
    if (row <= 0 || At(row) >= model::PlaneLoadTable.size()) continue;
    Entry e;
    e.id = model::PlaneLoadIdBase + row;
    model::ElementSectionKind(e.id, e.kind, e.a, e.b);
    const auto& p = model::PlaneLoadTable[At(row)];
    // These replace the rows ElementSectionKind gave, so DepthOrder weighs the load by two of its
    // own corners. A corner number out of range becomes row 0.
    e.a = NodeRow(p.PanelNode[1]);
    e.b = NodeRow(p.PanelNode[3]);
    entries.push_back(e);
  }
}

// The class numbers drawn by ElementsDraw and ElementsPrintDraw (their `highest`) depend on the
// same colour mode. A class returned here that their passes do not reach is not drawn, so a new
// mode has to be added in all three places.
StyleItem ClassOf(int32_t id, int32_t kind, int32_t a, int32_t b) {
  switch (DisplayConditions.MemberColourMode) {
    case 0: return ElementClassByDirection(id, kind, a, b);
    case 1:
    case 3: return ClassStyle(kind);
    default: return StyleItem::MemberClass1;
  }
}

// Whatever is not a wall is drawn as a member, so callers must take out floor loads first.
void ElementDrawAs(const Device& dev, const Entry& e, const std::string& label) {
  if (model::ElementIdKind(e.id) == model::ElementKind::Wall) {
    WallDraw(dev, e.id, ViewItem, label);
  } else {
    MemberDraw(dev, e.id, ViewItem, e.a, e.b, label);
  }
}

// The order matters: the old font is put back first, then DrawAttrSet changes the label size, and
// only then is the new font made from that size. Turned labels select their own font in
// LabelWrite, so only horizontal ones need it here.
void UserColoursFor(const Device& dev, StyleItem cls) {
  if (ViewItem == ItemNone || DisplayConditions.MemberColourMode != 3) return;
  DrawFontRestore();
  DrawAttrSet(dev, cls);
  if (HorizontalLabels()) DrawFontSelect(dev, 0);
}

}  // namespace

bool ElementLabelsWritten(ViewItemCode viewItem) { return viewItem != ItemNodeNumbers && viewItem != ItemModel; }

// Chooses a class from the element's type first, then from its section kind, and for the remaining
// frame members from their slope in the model, not in the picture. The node rows index the tables
// unchecked, so callers must pass valid ones.
StyleItem ElementClassByDirection(int32_t elementId, int32_t kind, int32_t rowA, int32_t rowB) {
  switch (model::ElementIdKind(elementId)) {
    case model::ElementKind::Truss: return StyleItem::TrussMembers;
    case model::ElementKind::Wall: return StyleItem::WallElements;
    case model::ElementKind::PlaneLoad: return StyleItem::FloorLoads;
    case model::ElementKind::FrameMember: break;
  }
  // Tested before the geometry, so a member of this kind keeps its class whatever its direction.
  if (ClassStyle(kind) == StyleItem::NoStiffnessMembers) return StyleItem::MemberClass4;
  const auto a = At(rowA), b = At(rowB);
  const double dx = model::NodeX[b] - model::NodeX[a];
  const double dy = model::NodeY[b] - model::NodeY[a];
  const double dz = model::NodeZ[b] - model::NodeZ[a];
  // The member's length from its end nodes, as the model keeps it.
  const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Coinciding ends have no direction, and returning here keeps the divisions below away from a
  // zero length.
  if (L <= 0.0001) return StyleItem::Unstyled;
  // Inclined unless a test below says otherwise. With differences (3, 0, 4), L is 5 and the ratios
  // are 0.6, 0 and 0.8, which stays MemberClass3; (0, 0, 3) is vertical and becomes MemberClass2;
  // (6, 0, 0.0003) has a z ratio of 0.00005 and counts as level, MemberClass1.
  StyleItem cls = StyleItem::MemberClass3;
  if (std::fabs(dx) / L < 0.0001 && std::fabs(dy) / L < 0.0001) cls = StyleItem::MemberClass2;
  if (std::fabs(dz) / L < 0.0001) cls = StyleItem::MemberClass1;
  return cls;
}

// Marks a hinge near end 1, moved along the element towards end 2. The arguments come as both x
// values, then both y values; swapping the ends marks the other one.
void HingeCircleScreenDraw(const Device& dev, double x1, double x2, double y1, double y2,
                           double tolerance, double radius) {
  draw::DrawTarget& t = dev.target;
  const double dx = x2 - x1, dy = y2 - y1;
  const double L = std::sqrt(dx * dx + dy * dy);
  double ox = 0, oy = 0;
  if (L > tolerance) {
    const double along = dx != 0 && dy != 0 ? 5 * radius : 2.5 * radius;
    if (along < L) {
      ox = dx / L * along;
      oy = dy / L * along;
    } else {
      ox = dx / 2;
      oy = dy / 2;
    }
  }
  const double cx = x1 + ox, cy = y1 + oy;
  const draw::Colour kept = t.ForeColor();
  const int keptFill = t.FillStyle();
  // The filled circle comes first, its rim in the background colour; the second, unfilled, then
  // sets the rim in the element's colour without touching the inside. Swapped, the fill would
  // cover the finished rim.
  t.SetForeColor(ItemColour(StyleItem::Background));
  t.SetFillStyle(0);
  t.Circle(cx, cy, radius);
  t.SetFillStyle(1);
  t.SetForeColor(kept);
  t.Circle(cx, cy, radius);
  t.SetFillStyle(keptFill);
}

// The paper's counterpart works in device pixels: the end is rounded to a pixel first and the
// offset is added to that, so ox and oy are pixel distances.
void HingeCircleDraw(const Device& dev, double x1, double x2, double y1, double y2,
                     double tolerance, int32_t radius) {
  draw::DrawTarget& t = dev.target;
  const double dx = x2 - x1, dy = y2 - y1;
  const double L = std::sqrt(dx * dx + dy * dy);
  // The distance from the end follows the screen's mark size; the circle
  // keeps its size in device pixels.
  double D = std::sqrt(40 / MarkBaseSize) * radius;
  // With MarkBaseSize 10 and radius 10, D is sqrt(4) * 10 = 20, so the centre stands 2 * D = 40
  // pixels from the end, or 80 on a slanted line.
  if (dx != 0 && dy != 0) D *= 2;
  double ox = 0, oy = 0;
  if (L > tolerance) {
    // The length is turned into pixels by the x scale alone, which relies on both axes of the
    // paper having the same scale. A shorter element takes its midpoint.
    if (L * dev.pixelsPerUnitX > 2 * D) {
      ox = dx / L * 2 * D;
      oy = dy / L * 2 * D;
    } else {
      ox = dx / 2 * dev.pixelsPerUnitX;
      oy = dy / 2 * dev.pixelsPerUnitY;
    }
  }
  const draw::Point end = dev.ToDevice(x1, y1);
  const int cx = draw::RoundHalfEven(end.x + ox), cy = draw::RoundHalfEven(end.y + oy);
  const draw::Colour kept = t.ForeColor();
  // The red mark is for colour paper; in black and white the circle takes
  // the pen of the rest of the picture.
  const draw::Colour mark = output::PrintSettings.PrintInColour == 1 ? draw::QBColor(12) : kept;
  t.SetForeColor(mark);
  // The flood fill spreads from the centre until it meets the mark colour, so a closed outline in
  // exactly that colour must be there first. The last ellipse then redraws the rim in the colour
  // of the element.
  t.Ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
  t.ExtFloodFill(cx, cy, mark, draw::FloodFillBorder);
  t.SetForeColor(kept);
  t.Ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
}

void MemberDraw(const Device& dev, int32_t elementId, ViewItemCode viewItem, int32_t rowA, int32_t rowB,
                const std::string& label) {
  // Draws in layers: the line, then hinges, section outline and axes, then the label. Line and
  // marks belong to list positions 0 and 1; at later positions only the label is added, so a list
  // of several items does not draw the element again.
  const bool truss = model::ElementIdKind(elementId) == model::ElementKind::Truss;
  // The section is read only where it is drawn or hides the member: a
  // member's record lies apart from the next one's, and a redraw draws every
  // member.
  const model::SectionRecord* sec =
      RenderActive == 1 || DrawSectionShapes == 1 ? SectionAt(SectionRowOf(elementId)) : nullptr;
  // While rendering is active, a member with a Panel section is left out entirely, its label
  // included.
  if (RenderActive == 1 && sec && model::ShapeOf(sec->Shape) == model::SectionShape::Panel) return;
  const double ax = TargetXOf(dev, rowA), ay = TargetYOf(dev, rowA);
  const double bx = TargetXOf(dev, rowB), by = TargetYOf(dev, rowB);
  const int32_t pos = ViewItemListPosition;
  if (pos == 0 || pos == 1) dev.Line(ax, ay, bx, by);
  // Paper draws the marks for the bare line pass too.
  if (viewItem == ItemNone && dev.screen) return;
  if (pos <= 1) {
    if (DrawMemberEndPins == 1 && ZoomRedrawKind == 0) {
      const double tol = 0.000001;
      // A truss counts as pinned at both ends. For a frame member the id is the index into the pin
      // tables, and an id past their end means no pin.
      const bool pinI = truss || (At(elementId) < model::MemberPinI.size() &&
                                  model::MemberPinI[At(elementId)] == 1);
      const bool pinJ = truss || (At(elementId) < model::MemberPinJ.size() &&
                                  model::MemberPinJ[At(elementId)] == 1);
      if (dev.screen) {
        // MarkBaseSize 40 gives a radius of 6 target units, 80 gives 12.
        const double radius = MarkBaseSize / 40 * 6;
        if (pinI) HingeCircleScreenDraw(dev, ax, bx, ay, by, tol, radius);
        // The ends are swapped so that the offset is measured from the second end towards the
        // first.
        if (pinJ) HingeCircleScreenDraw(dev, bx, ax, by, ay, tol, radius);
      } else {
        if (pinI) HingeCircleDraw(dev, ax, bx, ay, by, tol, PrintedHingeRadius);
        if (pinJ) HingeCircleDraw(dev, bx, ax, by, ay, tol, PrintedHingeRadius);
      }
    }
    // Unlike TargetXOf, this reads the node tables without a test, so sections and axes need valid
    // rows from the caller.
    const auto middle = [&](const std::vector<double>& v) { return (v[At(rowA)] + v[At(rowB)]) / 2; };
    if (DrawSectionShapes == 1 && sec) {
      const double mx = middle(model::NodeX), my = middle(model::NodeY), mz = middle(model::NodeZ);
      // A Direct section takes the shape to draw from its DrawShape field instead of its own shape
      // code.
      int32_t shape = model::ShapeOf(sec->Shape) != model::SectionShape::Direct ? sec->Shape : sec->DrawShape;
      // Static, so the buffers keep their memory from one member to the next. Their contents last
      // only until the next call, and two threads must not draw members at once.
      static std::vector<double> xs, ys, zs, px, py;
      int32_t n = 0;
      SectionOutlineProject(shape, elementId, rowA, rowB, mx, my, mz, xs, ys, zs, px, py, n, 1);
      // n counts segments, not points: segment i joins points i and i + 1, so the outline must
      // supply point n + 1 as well.
      for (int32_t i = 1; i <= n; ++i)
        dev.Line(dev.MapX(px[At(i)]), dev.MapY(py[At(i)]), dev.MapX(px[At(i + 1)]),
                 dev.MapY(py[At(i + 1)]));
    }
    if (DrawMemberAxes == 1) {
      std::array<double, 7> ox{}, oy{};
      AxisMarks(dev, elementId, rowA, rowB, middle(model::NodeX), middle(model::NodeY), middle(model::NodeZ), ox,
                oy);
    }
  }
  if (!ElementLabelsWritten(viewItem) || label.empty()) return;
  // The label is anchored 0.65 of the way along: from x 10 to x 30 it stands at 23. The anchor's x
  // equals ax when both ends share one x, and that equality is how LabelWrite learns that the
  // element is vertical in the picture; y works likewise.
  const double px = ax + 0.65 * (bx - ax), py = ay + 0.65 * (by - ay);
  LabelWrite(dev, label, px, py, bx - ax, by - ay, px == ax, py == ay);
}

// Draws the outline through corners 1, 2, 4, 3 and a line joining the middles of edges 1-2 and
// 3-4. Only the side edges are shortened, which keeps the outline clear of its corner nodes.
void WallDraw(const Device& dev, int32_t elementId, ViewItemCode viewItem, const std::string& label) {
  if (RenderActive == 1) return;
  const int32_t row = elementId - model::WallIdBase;
  // Wall rows start at 1; row 0 is refused along with ids below the base.
  if (row < 1 || At(row) >= model::WallTable.size()) return;
  const auto& w = model::WallTable[At(row)];
  int32_t n[5] = {0, 0, 0, 0, 0};
  double x[5] = {0, 0, 0, 0, 0}, y[5] = {0, 0, 0, 0, 0};
  for (int c = 1; c <= 4; ++c) {
    n[c] = NodeRow(w.WallNode[At(c)]);
    x[c] = TargetXOf(dev, n[c]);
    y[c] = TargetYOf(dev, n[c]);
  }
  const int32_t pos = ViewItemListPosition;
  if (dev.screen) {
    const double r3 = MarkBaseSize / 40 * 3;
    // Side edges 1-3 and 2-4: each end moves 2.5·r3 towards the other; the
    // screen's label stands on this inset outline.
    for (auto [lo, hi] : {std::pair{1, 3}, std::pair{2, 4}}) {
      // With MarkBaseSize 40 each end moves 7.5 units: a side from y 0 to y 100 becomes 7.5 to
      // 92.5. Sides of no visible length are left alone, as they have no direction.
      const double dx = x[hi] - x[lo], dy = y[hi] - y[lo];
      const double L = std::sqrt(dx * dx + dy * dy);
      if (L > 0.000001) {
        const double mx = dx / L * 2.5 * r3, my = dy / L * 2.5 * r3;
        x[lo] += mx;
        y[lo] += my;
        x[hi] -= mx;
        y[hi] -= my;
      }
    }
    if (pos == 0 || pos == 1) {
      const double bx = (x[1] + x[2]) / 2, by = (y[1] + y[2]) / 2;
      const double tx = (x[4] + x[3]) / 2, ty = (y[4] + y[3]) / 2;
      dev.Line(x[1], y[1], x[2], y[2]);
      dev.Line(x[2], y[2], x[4], y[4]);
      dev.Line(x[4], y[4], x[3], y[3]);
      dev.Line(x[3], y[3], x[1], y[1]);
      dev.Line(bx, by, tx, ty);
    }
  } else if (pos == 0 || pos == 1) {
    // Paper insets by device pixels, the same at every drawing scale.
    const double inset = 2.5 * 3 * std::sqrt(40 / MarkBaseSize);
    // Pixel positions are kept apart from x and y, which stay uninset, so on paper the label is
    // placed from the true corners.
    double dx[5] = {0, 0, 0, 0, 0}, dy[5] = {0, 0, 0, 0, 0};
    for (int c = 1; c <= 4; ++c) {
      const draw::Point d = dev.ToDevice(x[c], y[c]);
      dx[c] = d.x;
      dy[c] = d.y;
    }
    for (auto [lo, hi] : {std::pair{1, 3}, std::pair{2, 4}}) {
      const double ex = x[hi] - x[lo], ey = y[hi] - y[lo];
      const double L = std::sqrt(ex * ex + ey * ey);
      if (L > 0.000001) {
        // The direction is taken in target units and multiplied by a pixel distance. This works
        // because x and y of the paper run the same way as its pixels. With MarkBaseSize 40 the
        // inset is 7.5 pixels, with 10 it is 15.
        const double mx = ex / L * inset, my = ey / L * inset;
        dx[lo] += mx;
        dy[lo] += my;
        dx[hi] -= mx;
        dy[hi] -= my;
      }
    }
    draw::DrawTarget& t = dev.target;
    // Writes straight to the target because dev.Line expects target units. The insets are
    // fractions of a pixel, so rounding waits until this point.
    const auto line = [&t](double x1, double y1, double x2, double y2) {
      t.MoveToEx(draw::RoundHalfEven(x1), draw::RoundHalfEven(y1));
      t.LineTo(draw::RoundHalfEven(x2), draw::RoundHalfEven(y2));
    };
    line(dx[1], dy[1], dx[2], dy[2]);
    line(dx[2], dy[2], dx[4], dy[4]);
    line(dx[4], dy[4], dx[3], dy[3]);
    line(dx[3], dy[3], dx[1], dy[1]);
    line((dx[1] + dx[2]) / 2, (dy[1] + dy[2]) / 2, (dx[4] + dx[3]) / 2, (dy[4] + dy[3]) / 2);
  }
  // Worked out after the branches so that the screen sees the inset corners. The label runs from
  // the middle of edge 1-2 to the middle of edge 3-4.
  const double bx = (x[1] + x[2]) / 2, by = (y[1] + y[2]) / 2;
  const double tx = (x[4] + x[3]) / 2, ty = (y[4] + y[3]) / 2;
  if (viewItem == ItemNone && dev.screen) return;
  if (pos <= 1 && DrawMemberAxes == 1) {
    std::array<double, 7> ox{}, oy{};
    double m1[3] = {0, 0, 0}, m2[3] = {0, 0, 0};
    const auto coord = [&](int c, int axis) {
      const auto r = At(n[c]);
      return axis == 0 ? model::NodeX[r] : axis == 1 ? model::NodeY[r] : model::NodeZ[r];
    };
    // A wall has no pair of end nodes, so rows 0 and 0 are passed and the edge midpoints travel in
    // the arrays instead: ox carries x, y, z for edge 1-2, and oy the same for edge 3-4. These are
    // model coordinates on the way in; AxisMarks reads projected ones on the way out.
    for (int a = 0; a < 3; ++a) {
      m1[a] = (coord(1, a) + coord(2, a)) / 2;
      m2[a] = (coord(3, a) + coord(4, a)) / 2;
      ox[At(a + 1)] = m1[a];
      oy[At(a + 1)] = m2[a];
    }
    AxisMarks(dev, elementId, 0, 0, (m1[0] + m2[0]) / 2, (m1[1] + m2[1]) / 2, (m1[2] + m2[2]) / 2, ox, oy);
  }
  if (!ElementLabelsWritten(viewItem) || label.empty()) return;
  const double px = (x[1] + x[2] + x[3] + x[4]) / 4, py = (y[1] + y[2] + y[3] + y[4]) / 4;
  LabelWrite(dev, label, px, py, tx - bx, ty - by, bx == tx, by == ty);
}

// Draws one element outside a full pass, with the label that MemberLabelField asks for. ViewItem
// is changed to suit the label and put back at the end, while the list position is set to 1 for
// the drawing and left at 0.
void ElementDraw(const Device& dev, int32_t elementId) {
  const ViewItemCode keptItem = ViewItem;
  ViewItemListPosition = 1;
  int32_t kind = 0, a = 0, b = 0;
  model::ElementSectionKind(elementId, kind, a, b);
  std::string label;
  switch (model::ElementIdKind(elementId)) {
    case model::ElementKind::FrameMember: {
      if (At(elementId) >= model::FrameMemberTable.size()) break;
      const auto& m = model::FrameMemberTable[At(elementId)];
      switch (MemberLabelField) {
        case 0: label = std::to_string(m.MemberNo); ViewItem = ItemMemberNumbers; break;
        case 1: label = m.SectionName; ViewItem = ItemSectionSymbols; break;
        // A rigid zone number of 0 means none and writes nothing. Here and for the angle ViewItem
        // stays as it was, so the caller's item still decides whether the label appears.
        case 3: if (m.RigidZoneNo != 0) label = std::to_string(m.RigidZoneNo); break;
        case 5: {
          // The text is read as a number and written back, so "45.0" is shown as 45, and text that
          // does not start with a number reads as 0 and gives no label.
          const double angle = vb::Val(m.AxisP1Text);
          if (angle != 0) label = vb::CStr(angle);
          break;
        }
        default: break;
      }
      MemberDraw(dev, elementId, ViewItem, a, b, label);
      break;
    }
    case model::ElementKind::Truss: {
      const int32_t row = elementId - model::TrussIdBase;
      if (At(row) >= model::TrussTable.size()) break;
      const auto& t = model::TrussTable[At(row)];
      // Trusses answer only to the number and section fields; with another field they are drawn
      // without a label.
      if (MemberLabelField == 0) {
        label = std::to_string(t.TrussNo);
        ViewItem = ItemMemberNumbers;
      } else if (MemberLabelField == 1) {
        label = t.SectionName;
        ViewItem = ItemSectionSymbols;
      }
      MemberDraw(dev, elementId, ViewItem, a, b, label);
      break;
    }
    case model::ElementKind::Wall: {
      const int32_t row = elementId - model::WallIdBase;
      if (At(row) >= model::WallTable.size()) break;
      label = std::to_string(model::WallTable[At(row)].WallNo);
      ViewItem = ItemMemberNumbers;
      WallDraw(dev, elementId, ViewItem, label);
      break;
    }
    case model::ElementKind::PlaneLoad: break;
  }
  ViewItemListPosition = 0;
  ViewItem = keptItem;
}

// Draws the whole display in three stages: collect the entries, draw them by class or by depth,
// then lay the selection over them. Position 1 with floor loads switched on selects the mixed
// list.
void ElementsDraw(const Device& dev, int32_t /*frameCount*/, int32_t position) {
  draw::DrawTarget& t = dev.target;
  // One horizontal font serves every label of the pass on the screen, since LabelWrite does not
  // select one there.
  if (HorizontalLabels()) {
    DrawAttrReset(dev);
    DrawAttrSet(dev, StyleItem::Foreground);
    DrawFontSelect(dev, 0);
  }
  if (DisplayItems.ShowSectionShapes == 1 || DisplayItems.ShowMemberAxes == 1) ViewAnglesSet();
  t.SetFillStyle(0);
  const int32_t mode = DisplayConditions.MemberColourMode;
  // How many classes the pass goes through; it must cover what ClassOf can return in the same
  // mode.
  const int32_t highest = mode == 0 ? 6 : (mode == 1 || mode == 3) ? 8 : 1;

  // Kind, end rows and class of each displayed element, found once.
  const auto& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  std::vector<Entry> entries;
  entries.reserve(At(std::max(count, 0)));
  for (int32_t k = 1; k <= count; ++k) {
    Entry e;
    e.id = list[At(k)];
    if (e.id <= 0) continue;
    model::ElementSectionKind(e.id, e.kind, e.a, e.b);
    // The range test comes first because the kind indexes DiagramClassShown.
    if (e.kind < 0 || e.kind > 10 || DiagramClassShown[At(e.kind)] == 0) continue;
    // Rows are checked once, here, which lets the class choice and MemberDraw index the node
    // tables directly.
    if (!RowOk(e.a) || !RowOk(e.b)) continue;
    e.cls = ClassOf(e.id, e.kind, e.a, e.b);
    entries.push_back(e);
  }

  // The members' labels are made only where they are written (the model's
  // outline and the result view write none).
  const bool labelled = ElementLabelsWritten(ViewItem);
  if (position == 1 && DisplayItems.ShowPlaneLoads == 1) {
    // Back to front: the key grows with the distance from the viewer. The
    // sort is stable, so elements of equal depth keep their list order.
    PlaneLoadEntriesAdd(entries);
    // Only the model view is sorted by depth. In other views the floor loads keep their place at
    // the end of the list and are drawn over the elements.
    if (ViewMode == ViewModeModel) DepthOrder(entries);
    const loads::PlaneLoadEdgeIndexScope edgeIndex;
    for (const Entry& e : entries) {
      // Ids above PlaneLoadIdBase are floor loads, and subtracting the base gives their table row.
      if (e.id > model::PlaneLoadIdBase) {
        PlaneLoadsDraw(dev, e.id - model::PlaneLoadIdBase);
        continue;
      }
      t.SetForeColor(ItemColour(e.cls));
      UserColoursFor(dev, e.cls);
      ElementDrawAs(dev, e, labelled ? ElementLabelText(e.id) : std::string());
    }
  } else {
    // Counts down so that class 1 is drawn last and lies on top where elements cross.
    for (int32_t p = highest; p >= 1; --p) {
      t.SetForeColor(ItemColour(ClassStyle(p)));
      UserColoursFor(dev, ClassStyle(p));
      for (const Entry& e : entries) {
        if (e.cls != ClassStyle(p)) continue;
        // One end inside the window is enough for the element to be drawn.
        if (!InVisibleWindow(e.a) && !InVisibleWindow(e.b)) continue;
        ElementDrawAs(dev, e, labelled ? ElementLabelText(e.id) : std::string());
      }
    }
  }

  // The selection over everything, in red with the elements' own numbers.
  DrawFontRestore();
  const auto& selected = model::SelectedElementList;
  const bool planeLoadPick = FloorLoadCorners(CornerPickRequester) || FloorLoadRange(MemberRangeRequester);
  // A floor-load selection is highlighted by the floor-load drawing.
  if (model::ListCount(selected) > 0 && ViewItem != ItemNone && MouseMode != Mouse::CornerPick && !planeLoadPick) {
    t.SetForeColor(Red);
    if (HorizontalLabels()) DrawFontSelect(dev, 0);
    const int32_t n = model::ListCount(selected);
    for (int32_t k = 1; k <= n; ++k) {
      Entry e;
      e.id = selected[At(k)];
      if (e.id <= 0 || model::ElementIdKind(e.id) == model::ElementKind::PlaneLoad) continue;
      model::ElementSectionKind(e.id, e.kind, e.a, e.b);
      if (!RowOk(e.a) || !RowOk(e.b)) continue;
      if (mode == 3) {
        // DrawAttrSet brings in the attributes of the element's kind, colour included, so red has
        // to be set again after it. The font is restored before and selected after, as in
        // UserColoursFor, to take the new label size.
        DrawFontRestore();
        DrawAttrSet(dev, ClassStyle(e.kind));
        t.SetForeColor(Red);
        if (HorizontalLabels()) DrawFontSelect(dev, 0);
      }
      std::string label;
      const int32_t row = model::ElementIdRow(e.id);
      // The label is the element's own number whatever item is on display. An id outside its table
      // leaves it empty, and the element is still drawn in red.
      switch (model::ElementIdKind(e.id)) {
        case model::ElementKind::Wall:
          if (At(row) < model::WallTable.size()) label = std::to_string(model::WallTable[At(row)].WallNo);
          break;
        case model::ElementKind::Truss:
          if (At(row) < model::TrussTable.size()) label = std::to_string(model::TrussTable[At(row)].TrussNo);
          break;
        default:
          if (At(row) < model::FrameMemberTable.size())
            label = std::to_string(model::FrameMemberTable[At(row)].MemberNo);
          break;
      }
      ElementDrawAs(dev, e, label);
    }
    DrawFontRestore();
  }
  // Floor loads picked (red) or added by corner picks (black) stay outlined.
  const bool planeLoadReference =
      PickAskedBy(MemberPickBy::FloorLoadReference);
  if (model::ListCount(selected) > 0 && ViewItem != ItemNone && dev.screen && (planeLoadPick || planeLoadReference)) {
    const bool picked = FloorLoadRange(MemberRangeRequester) || planeLoadReference;
    t.SetForeColor(picked ? Red : draw::QBColor(0));
    PlaneLoadHighlight(dev, 0);
  }
  // Leaves the target with unfilled shapes and the foreground colour, so the next drawing does not
  // inherit the selection's red.
  t.SetFillStyle(1);
  t.SetForeColor(ItemColour(StyleItem::Foreground));
  if (mode == 3) DrawAttrReset(dev);
  DrawFontRestore();
}

}  // namespace zelk::view

namespace zelk::view {

// The same procedure as on the screen; the device's screen flag picks the paper's marks and label
// offsets.
void MemberPrintDraw(const Device& paper, int32_t elementId, ViewItemCode viewItem, int32_t rowA,
                     int32_t rowB, const std::string& label) {
  MemberDraw(paper, elementId, viewItem, rowA, rowB, label);
}

void WallPrintDraw(const Device& paper, int32_t elementId, ViewItemCode viewItem,
                   const std::string& label) {
  WallDraw(paper, elementId, viewItem, label);
}

// The print counterpart of ElementsDraw, without the selection. Black and white is done by turning
// the colours of class 1 to black and sending every element through that class, so the colour
// table must be put back before returning.
void ElementsPrintDraw(const Device& paper, int32_t /*frameCount*/, int32_t position) {
  draw::DrawTarget& t = paper.target;
  t.SetFillStyle(draw::FillSolid);
  t.SetFillColor(draw::QBColor(15));
  const bool colour = output::PrintSettings.PrintInColour == 1;
  // Black and white: one black class, the screen's colour of the first
  // class kept in Unstyled meanwhile.
  auto& first = ColourTable[StyleItem::MemberClass1];
  // A reference into the live table, not a copy: until the end of a black and white print,
  // Unstyled holds the colour of class 1 and must not be used as a colour itself.
  auto& keptFirst = ColourTable[StyleItem::Unstyled];
  if (!colour) {
    for (std::size_t c = 1; c <= 3; ++c) {
      keptFirst[c] = first[c];
      first[c] = 0;
    }
  }
  const int32_t mode = DisplayConditions.MemberColourMode;
  // In black and white a single pass is enough, because classOf below answers MemberClass1 for
  // every entry.
  const int32_t highest = !colour ? 1 : mode == 0 ? 6 : (mode == 1 || mode == 3) ? 8 : 1;
  const auto classOf = [&](const Entry& e) {
    return colour ? ClassOf(e.id, e.kind, e.a, e.b) : StyleItem::MemberClass1;
  };
  int32_t lastKind = 0;
  // User-defined colours: the element's kind's attributes whenever the kind changes.
  const auto userColours = [&](int32_t kind) {
    if (mode != 3) return;
    DrawFontRestore();
    // Attributes are set only when the kind changes, but the font is restored on each call. None
    // is selected afterwards, since on paper LabelWrite selects a font for every label.
    if (kind != lastKind) {
      DrawAttrSet(paper, ClassStyle(kind));
      lastKind = kind;
    }
  };
  const auto drawOne = [&](const Entry& e) {
    const std::string label = ElementLabelText(e.id);
    if (e.id >= model::WallIdBase && model::ElementIdKind(e.id) == model::ElementKind::Wall) {
      WallPrintDraw(paper, e.id, ViewItem, label);
    } else {
      MemberPrintDraw(paper, e.id, ViewItem, e.a, e.b, label);
    }
  };
  const auto shown = [](const Entry& e) {
    return e.kind >= 0 && At(e.kind) < DiagramClassShown.size() && DiagramClassShown[At(e.kind)] != 0;
  };

  const auto& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  std::vector<Entry> entries;
  entries.reserve(At(std::max(count, 0)));
  for (int32_t k = 1; k <= count && At(k) < list.size(); ++k) {
    Entry e;
    e.id = list[At(k)];
    if (e.id <= 0) continue;
    model::ElementSectionKind(e.id, e.kind, e.a, e.b);
    if (!RowOk(e.a) || !RowOk(e.b)) continue;
    // The class is left unset here; classOf finds it while drawing, because it depends on whether
    // the print is in colour.
    entries.push_back(e);
  }

  if (position == 1 && DisplayItems.ShowPlaneLoads == 1) {
    // The floor loads join the elements; a model print draws everything from
    // the farthest to the nearest (equal depths in list order).
    PlaneLoadEntriesAdd(entries);
    if (ViewMode == ViewModePrintModel) DepthOrder(entries);
    const loads::PlaneLoadEdgeIndexScope edgeIndex;
    for (const Entry& e : entries) {
      // Hidden kinds are passed over while drawing, not while collecting, so they still take part
      // in the depth sort.
      if (!shown(e)) continue;
      if (e.id > model::PlaneLoadIdBase) {
        // Floor loads go on paper only in a model print; in other prints their entries are
        // skipped.
        if (ViewMode == ViewModePrintModel) {
          // The floor load's label takes the label font, as on the screen:
          // the printer holds whatever font the last member label left.
          DrawFontSelect(paper, 0);
          PlaneLoadsDraw(paper, e.id - model::PlaneLoadIdBase);
          DrawFontRestore();
        }
        continue;
      }
      t.SetForeColor(ItemColour(colour ? ClassStyle(e.kind) : StyleItem::MemberClass1));
      userColours(e.kind);
      drawOne(e);
    }
  } else {
    for (int32_t p = highest; p >= 1; --p) {
      t.SetForeColor(ItemColour(ClassStyle(p)));
      // Forgets the last kind, so that the new pass sets its attributes again after the change of
      // colour above.
      lastKind = 0;
      for (const Entry& e : entries) {
        if (!shown(e)) continue;
        if (!InVisibleWindow(e.a) && !InVisibleWindow(e.b)) continue;
        userColours(e.kind);
        if (classOf(e) == ClassStyle(p)) drawOne(e);
      }
    }
  }

  t.SetFillStyle(draw::FillTransparent);
  t.SetForeColor(draw::QBColor(0));
  DrawFontRestore();
  if (!colour) {
    // Gives class 1 its screen colours back; without this the next redraw would show it in black.
    for (std::size_t c = 1; c <= 3; ++c) first[c] = keptFirst[c];
  }
}

}  // namespace zelk::view
