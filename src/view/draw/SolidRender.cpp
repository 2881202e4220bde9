/*
 * Paints the displayed members, walls and floor loads as filled solids from the farthest to the
 * nearest, so that nearer ones cover those behind. Each solid is reduced to two numbered outlines
 * and a face table, and its faces are kept or dropped by the direction of their normals before
 * being coloured and drawn. The drawing target carries its fill style, colours and drawing mode
 * from one element to the next, so a branch that changes them must put back what later elements
 * rely on. Screen positions and depths of the nodes have to be current beforehand.
 */
#include "view/draw/SolidRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "analysis/ResultTables.h"
#include "view/draw/DisplacementScale.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/SolidGeometry.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Floor loads enter the drawing list as 54000 plus their row. That lies above the wall ids too, so
// the drawing loop has to test for loads before walls.
constexpr int32_t PlaneLoadIdBase = 54000;

int32_t NodeRow(int32_t number) {
  return model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
}

bool NodeRowOk(int32_t row) {
  return row >= 0 && At(row) < model::NodeX.size() && At(row) < NodeScreenX.size() &&
         At(row) < NodeScreenDepth.size();
}

// An unusable row counts as outside, a node exactly on the border as inside.
bool InVisibleWindow(int32_t row) {
  if (!NodeRowOk(row)) return false;
  const double x = NodeScreenX[At(row)], y = NodeScreenY[At(row)];
  return VisibleMinX <= x && x <= VisibleMaxX && VisibleMinY <= y && y <= VisibleMaxY;
}

// Rounds and then limits to a colour byte, so -3 gives 0 and 260 gives 255.
int Channel(double v) { return std::clamp(draw::RoundHalfEven(v), 0, 255); }

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(Vec a) { return std::sqrt(Dot(a, a)); }
// A zero vector comes back unchanged instead of being divided by zero; the face test later drops a
// face whose normal has no length.
Vec Unit(Vec a) {
  const double n = Norm(a);
  return n > 0 ? Vec{a.x / n, a.y / n, a.z / n} : a;
}

// The view rotation of the projection state (ViewAnglesSet) and its inverse.
struct Turn {
  double cx = CosAngleX, sx = SinAngleX, cy = CosAngleY, sy = SinAngleY, cz = CosAngleZ,
         sz = SinAngleZ;
  // Back from view space: about X by -x, about Y by -y, about Z by -z.
  Vec Inverse(Vec v) const {
    const double y1 = cx * v.y + sx * v.z, z1 = -sx * v.y + cx * v.z;
    const double x2 = cy * v.x - sy * z1, z2 = sy * v.x + cy * z1;
    const double x3 = cz * x2 + sz * y1, y3 = -sz * x2 + cz * y1;
    return {x3, y3, z2};
  }
  // Into view space: about Z, then X, then Y (the depth in the second place).
  Vec Forward(Vec m) const {
    const double a = cz * m.x - sz * m.y, b = sz * m.x + cz * m.y;
    const double c = cx * b - sx * m.z, d = cx * m.z + sx * b;
    const double e = cy * a + sy * d, g = -sy * a + cy * d;
    return {e, c, g};
  }
};

// The points of one solid: global and projected, 1..2n (31 at most for a
// prism of two outlines, 8 for a slab).
struct SolidPoints {
  std::array<double, 32> x{}, y{}, z{}, px{}, py{};
};

// Scratch outlines shared by every element of a call.
struct Outline {
  std::vector<double> xs, ys, zs, px, py;
  std::vector<double> xs2, ys2, zs2, px2, py2;
};

// One item of the drawing list. The node rows a and b serve the window test, and for members they
// are also the two ends of the solid.
struct DrawEntry {
  int32_t id = 0;
  int32_t kind = 0;
  int32_t a = 0, b = 0;
};

// Colours of the rendering on this device.
struct Palette {
  bool screen = true;
  bool fill = false;
  draw::Colour base = 0, highlight = 0;
  // Lighting shows only while solid filling is on; otherwise lit and unlit faces get the same
  // plain colour.
  draw::Colour Fill(bool lit) const {
    if (!fill) return screen ? ItemColour(StyleItem::Fill) : draw::QBColor(15);
    return lit ? highlight : base;
  }
  draw::Colour Edge(bool lit) const {
    if (!screen) return draw::QBColor(0);
    return lit ? ItemColour(StyleItem::Foreground) : ItemColour(StyleItem::SolidEdge);
  }
};

// Sets the state that the first item finds. On paper fixed palette colours replace the item
// colours of the screen.
void DeviceStart(const Device& dev) {
  draw::DrawTarget& t = dev.target;
  t.SetFillStyle(draw::FillSolid);
  if (dev.screen) {
    t.SetFillColor(RenderSettings.RenderFill == 1 ? ItemColour(StyleItem::SolidFill) : ItemColour(StyleItem::Fill));
    t.SetForeColor(ItemColour(StyleItem::Foreground));
  } else {
    t.SetFillColor(draw::QBColor(RenderSettings.RenderFill == 1 ? 14 : 15));
    t.SetForeColor(draw::QBColor(0));
  }
}

draw::Point DevicePointOf(const Device& dev, double px, double py) {
  return dev.ToDevice(dev.MapX(px), dev.MapY(py));
}

// Drawing lengths: how far an end is drawn in from its node, in model units.
double DrawLength(int32_t id, bool iEnd) {
  if (model::ElementIdKind(id) == model::ElementKind::Truss) {
    const int32_t row = id - model::TrussIdBase;
    if (At(row) >= model::TrussTable.size()) return 0;
    const auto& t = model::TrussTable[At(row)];
    return vb::Val(iEnd ? t.DrawIText : t.DrawJText);
  }
  if (At(id) >= model::FrameMemberTable.size()) return 0;
  const auto& m = model::FrameMemberTable[At(id)];
  return vb::Val(iEnd ? m.DrawIText : m.DrawJText);
}

// An id beyond its table gives row 0, which the caller looks up like any other section row.
int32_t SectionRowOf(int32_t id) {
  if (model::ElementIdKind(id) == model::ElementKind::Truss) {
    const int32_t row = id - model::TrussIdBase;
    return At(row) < model::TrussTable.size() ? model::TrussTable[At(row)].SectionRow : 0;
  }
  return At(id) < model::FrameMemberTable.size() ? model::FrameMemberTable[At(id)].SectionRow : 0;
}

// A magnification of 0 means none is set, so one is searched for, and a result that is practically
// zero becomes 1. With unit system 1 a factor of 50 ends as 0.5, so a displacement of 2 moves a
// point by 1 model unit.
double DisplacementScale() {
  double s = DisplacementMagnificationOf ? DisplacementMagnificationOf() : 0;
  if (s == 0) {
    std::string title;
    DisplacementScaleFind(s, title);
    if (std::fabs(s) < 0.00000001) s = 1;
  }
  if (model::ModelHeader.UnitSystem == 1) s /= 100;
  return s;
}

// A row without a displacement entry does not move.
Vec NodeDisplacementOf(int32_t row, double scale) {
  if (row < 0 || At(row) >= analysis::NodeDisplacement.size()) return {};
  const auto& d = analysis::NodeDisplacement[At(row)].Value;
  return {d[0] * scale, d[1] * scale, d[2] * scale};
}

}  // namespace

// Turns offsets about Z, X and Y and adds them to the base point. On paper the X offset and the Y
// and Z angles change sign together, which mirrors the horizontal result about baseX and leaves
// the vertical one as on screen.
void PointsRotate2D(const Device& dev, int32_t n, std::span<const double> dx,
                    std::span<const double> dy, std::span<const double> dz, std::span<double> outX,
                    std::span<double> outY, double baseX, double baseY) {
  const bool paper = !dev.screen;
  // The turn's sines and cosines, worked out again only when the view's
  // angles change: load symbols turn a few offsets at a time, tens of
  // thousands of times a redraw.
  struct Turn {
    double angleX = 0, angleY = 0, angleZ = 0;
    bool paper = false, set = false;
    double ca = 1, sa = 0, cb = 1, sb = 0, cg = 1, sg = 0;
  };
  static Turn turn;
  // The paper flag belongs to the key because the same view angles give sines of opposite sign
  // there; without it a switch between screen and paper would reuse the wrong turn.
  if (!turn.set || turn.paper != paper || turn.angleX != ViewAngleX || turn.angleY != ViewAngleY ||
      turn.angleZ != ViewAngleZ) {
    const double alpha = ViewAngleX * AngleFactor;
    const double beta = (paper ? -ViewAngleY : ViewAngleY) * AngleFactor;
    const double gamma = (paper ? -ViewAngleZ : ViewAngleZ) * AngleFactor;
    turn = {ViewAngleX, ViewAngleY, ViewAngleZ, paper, true, std::cos(alpha), std::sin(alpha),
            std::cos(beta), std::sin(beta), std::cos(gamma), std::sin(gamma)};
  }
  const double ca = turn.ca, sa = turn.sa, cb = turn.cb, sb = turn.sb, cg = turn.cg, sg = turn.sg;
  const auto last = static_cast<std::size_t>(std::max(n, 0));
  // Slot 0 of the results is reserved for the base point and offsets start at 1, so a span holds
  // one offset fewer than its size.
  const std::size_t count =
      std::min({last, dx.size() - 1, dy.size() - 1, dz.size() - 1, outX.size() - 1, outY.size() - 1});
  if (outX.empty() || outY.empty()) return;
  outX[0] = baseX;
  outY[0] = baseY;
  for (std::size_t i = 1; i <= count; ++i) {
    // Paper mirrors its own copy of the X offset.
    const double x = paper ? -dx[i] : dx[i];
    // With all angles 0 on screen, the offset (2, 5, 3) gives baseX + 2 and baseY + 3; the 5 lies
    // along the depth and drops out.
    const double tx = cg * x - sg * dy[i];
    const double ty = cg * dy[i] + sg * x;
    const double tz = ca * dz[i] + sa * ty;
    outX[i] = sb * tz + cb * tx + baseX;
    outY[i] = -sb * tx + cb * tz + baseY;
  }
}

// Moves each channel halfway to white: 100 becomes 100 + 155 * 0.5 = 177.5, rounded to 178, while
// 255 stays 255.
draw::Colour RenderHighlight(draw::Colour base) {
  const auto lift = [](int c) { return Channel((255 - c) * 0.5 + c); };
  return draw::RGB(lift(draw::RedOf(base)), lift(draw::GreenOf(base)), lift(draw::BlueOf(base)));
}

// Items are sorted as wholes by the depth of two nodes, and the faces within a solid follow the
// order of its table; no depth is compared for single faces or pixels.
void MembersSolidRender(const Device& dev) {
  draw::DrawTarget& t = dev.target;
  const auto& rs = RenderSettings;
  Palette palette;
  palette.screen = dev.screen;
  palette.fill = rs.RenderFill == 1;
  // Keeps the three colour bytes and drops whatever the setting holds above them.
  palette.base = rs.RenderColour & 0xFFFFFF;
  palette.highlight = RenderHighlight(palette.base);
  DeviceStart(dev);

  // The drawing list: the displayed elements, then the floor loads shown.
  std::vector<DrawEntry> list;
  // Runs parallel to the list, so each entry pushed there needs its depth pushed here. The sort
  // moves positions only and leaves both as they are.
  std::vector<double> depth;
  // The sum serves as well as the mean, since every entry adds two depths. An unusable row adds 0.
  const auto depthOf = [](int32_t a, int32_t b) {
    return (NodeRowOk(a) ? NodeScreenDepth[At(a)] : 0) + (NodeRowOk(b) ? NodeScreenDepth[At(b)] : 0);
  };
  const int32_t shown = model::ListCount(model::DisplayedElementList);
  const int32_t floors = model::ListCount(model::PlaneLoadList);
  list.reserve(At(std::max(shown, 0) + std::max(floors, 0)));
  for (int32_t k = 1; k <= shown && At(k) < model::DisplayedElementList.size(); ++k) {
    DrawEntry e;
    e.id = model::DisplayedElementList[At(k)];
    if (e.id <= 0) continue;
    model::ElementSectionKind(e.id, e.kind, e.a, e.b);
    list.push_back(e);
    depth.push_back(depthOf(e.a, e.b));
  }
  for (int32_t k = 1; k <= floors && At(k) < model::PlaneLoadList.size(); ++k) {
    const int32_t row = model::PlaneLoadList[At(k)];
    if (row <= 0 || At(row) >= model::PlaneLoadTable.size()) continue;
    DrawEntry e;
    e.id = PlaneLoadIdBase + row;
    model::ElementSectionKind(e.id, e.kind, e.a, e.b);
    const auto& p = model::PlaneLoadTable[At(row)];
    list.push_back(e);
    // The sort uses panel nodes 1 and 3 of the load, while its rows a and b decide whether it is
    // in the window.
    depth.push_back(depthOf(NodeRow(p.PanelNode[1]), NodeRow(p.PanelNode[3])));
  }
  // From the farthest to the nearest; equal depths keep their list order.
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&depth](std::size_t l, std::size_t r) { return depth[l] > depth[r]; });

  const double farEye =
      100000 * std::max({2 * model::ModelMaxX - model::ModelMinX, 2 * model::ModelMaxY - model::ModelMinY,
                         2 * model::ModelMaxZ - model::ModelMinZ});
  // Has to come before the Turn below, which copies the sines and cosines when it is constructed
  // and does not follow later changes.
  ViewAnglesSet();
  const Turn turn;
  const bool perspective = PerspectiveFlag == 1;
  const Vec eye{0, 10000 * PerspectiveDepth, 0};
  const bool displaced =
      DiagramFlags[5] == 1 && (ViewMode == ViewModeResults || ViewMode == ViewModePrintResults) &&
      analysis::CaseResultsShown();
  const double scale = DisplacementScale();

  // Kept between calls so that the arrays are not allocated again for each redraw.
  static Outline o;
  for (auto* v : {&o.xs, &o.ys, &o.zs, &o.px, &o.py, &o.xs2, &o.ys2, &o.zs2, &o.px2, &o.py2})
    if (v->size() < 13) v->resize(13, 0.0);
  SolidPoints p;
  FaceTable faces{};
  std::vector<draw::Point> polygon(21);

  for (std::size_t pos : order) {
    const DrawEntry& e = list[pos];
    if (e.kind < 0 || At(e.kind) >= DiagramClassShown.size() || DiagramClassShown[At(e.kind)] == 0) continue;
    // One end inside the window is enough for the whole element to be drawn.
    if (!InVisibleWindow(e.a) && !InVisibleWindow(e.b)) continue;
    if (e.id > PlaneLoadIdBase) {
      PlaneLoadsDraw(dev, e.id - PlaneLoadIdBase);
      // Drawing the loads may leave another fill style or other colours on the target, so the
      // starting state is set again before the next item.
      t.SetFillStyle(draw::FillSolid);
      if (!dev.screen) {
        t.SetFillColor(draw::QBColor(rs.RenderFill == 1 ? 14 : 15));
        t.SetForeColor(draw::QBColor(0));
      }
      continue;
    }
    const bool wall = e.id > model::WallIdBase;
    using model::SectionShape;
    SectionShape shape = SectionShape::Direct;
    // The value used for walls, which skip the section lookup below; in the hatched mode it
    // selects colour 3.
    int32_t sectionKind = 3;
    double d1 = 0;
    if (wall) {
      shape = SectionShape::Panel;
    } else {
      const int32_t sr = SectionRowOf(e.id);
      if (sr < 0 || At(sr) >= model::SectionTable.size()) continue;
      const auto& sec = model::SectionTable[At(sr)];
      // Shape and first dimension come from the same source, the drawing shape if there is one.
      // SectionOutlineProject makes the same choice in mode 1, so the shape passed to it fits the
      // dimensions it reads.
      const bool drawShape = model::ShapeOf(sec.DrawShape) != SectionShape::Direct;
      shape = model::ShapeOf(drawShape ? sec.DrawShape : sec.Shape);
      d1 = drawShape ? sec.DrawDim[1] : model::SectionDimensionsOf(sec)[1];
      sectionKind = sec.Kind;
      // In this mode a panel member becomes a square bar of side d1 along its axis. Walls keep
      // their slab, since they do not pass through this branch.
      if (shape == SectionShape::Panel && rs.RenderWallMode == 1) shape = SectionShape::Square;
    }
    // The window test needed only one usable row, but the solid needs the coordinates of both.
    if (!NodeRowOk(e.a) || !NodeRowOk(e.b)) continue;
    int32_t n = 0;
    const bool prism = model::IsOutlinedShape(shape);
    if (prism) {
      const Vec A{model::NodeX[At(e.a)], model::NodeY[At(e.a)], model::NodeZ[At(e.a)]};
      const Vec B{model::NodeX[At(e.b)], model::NodeY[At(e.b)], model::NodeZ[At(e.b)]};
      const Vec ab = B - A;
      const double len = Norm(ab);
      bool drawn = true;
      for (int end = 0; end < 2 && drawn; ++end) {
        const Vec& node = end == 0 ? A : B;
        const double sign = end == 0 ? 1 : -1;
        Vec at = node;
        if (rs.RenderUseDrawingSize == 1 && len > 0) {
          const double v = DrawLength(e.id, end == 0);
          // Each end moves towards the other: with nodes at x = 0 and 5 and a length of 0.3 at
          // both ends, the solid runs from 0.3 to 4.7. The length test above keeps coinciding
          // nodes from dividing by zero.
          at = {at.x + sign * v * ab.x / len, at.y + sign * v * ab.y / len, at.z + sign * v * ab.z / len};
        }
        if (displaced) {
          const Vec u = NodeDisplacementOf(end == 0 ? e.a : e.b, scale);
          at = {at.x + u.x, at.y + u.y, at.z + u.z};
        }
        // Set afresh for each end because the call may reset the shape. The count must start at 0,
        // since an id that is no member leaves it untouched.
        int32_t s = model::ShapeCode(shape), count = 0;
        SectionOutlineProject(s, e.id, e.a, e.b, at.x, at.y, at.z, o.xs, o.ys, o.zs, o.px, o.py, count, 1);
        // At most 15 points per end are accepted, so the two outlines reach index 30 at most and
        // fit the 32 slots of SolidPoints.
        if (model::ShapeOf(s) == SectionShape::Direct || count <= 0 || count > 15) {
          drawn = false;
          break;
        }
        n = count;
        for (int32_t i = 1; i <= count; ++i) {
          const auto k = At(i + end * count);
          p.x[k] = o.xs[At(i)];
          p.y[k] = o.ys[At(i)];
          p.z[k] = o.zs[At(i)];
          p.px[k] = o.px[At(i)];
          p.py[k] = o.py[At(i)];
        }
      }
      if (!drawn) continue;
    } else if (shape == SectionShape::Panel) {
      int32_t count = 0;
      WallSlabPointsBuild(e.id, o.xs, o.ys, o.zs, o.px, o.py, count, o.xs2, o.ys2, o.zs2, o.px2,
                          o.py2, scale);
      if (count == 0) continue;
      // A slab is treated as two outlines of four points, 1..4 and 5..8, so the cap code below
      // works for it as well.
      n = 4;
      for (std::size_t k = 1; k <= 8; ++k) {
        p.x[k] = o.xs2[k];
        p.y[k] = o.ys2[k];
        p.z[k] = o.zs2[k];
        p.px[k] = o.px2[k];
        p.py[k] = o.py2[k];
      }
      // Stays on for all faces of this slab and is switched back after the face loop; an early
      // exit in between would leave the mode set for the next element.
      if (rs.RenderWallMode == 3) t.SetDrawMode(draw::ModeMaskNotPen);
    } else {
      continue;
    }
    // Cleared for each element because SectionFacesBuild leaves the table alone for a shape it
    // does not know; the face count is then 0 and nothing is painted.
    faces = {};
    SectionFacesBuild(model::ShapeCode(shape), e.id, faces);
    const int32_t faceCount = faces[0][0];
    // d1 is compared as entered in the section, before any division by 100, so the limit has to be
    // in the same unit.
    const bool smallCircle = model::IsRoundShape(shape) && d1 < rs.RenderMinStripeDiameter;
    int32_t runEnd = 0;
    bool gap = false, stripeDrawn = false;
    std::array<draw::Point, 2> edgeA{}, edgeB{};
    // In perspective the faces are judged in (projected x, depth, projected y).
    const auto pointOf = [&](int32_t c) -> Vec {
      const auto k = At(c);
      return perspective ? Vec{p.px[k], p.y[k], p.py[k]} : Vec{p.x[k], p.y[k], p.z[k]};
    };
    // In perspective one direction, taken at the middle of the two nodes, serves all faces of the
    // element.
    Vec viewDir{};
    if (perspective) {
      const Vec m{(model::NodeX[At(e.a)] + model::NodeX[At(e.b)]) / 2,
                  (model::NodeY[At(e.a)] + model::NodeY[At(e.b)]) / 2,
                  (model::NodeZ[At(e.a)] + model::NodeZ[At(e.b)]) / 2};
      viewDir = Unit(turn.Forward(m) - eye);
    }
    for (int32_t f = 1; f <= faceCount && f < 16; ++f) {
      const auto& c = faces[At(f)];
      if (c[1] <= 0 || c[2] <= 0 || c[3] <= 0 || c[4] <= 0) continue;
      Vec nrm{};
      // Sums over the edges give the normal of the face, its sign set by the order of the points.
      // The square (y, z) = (-1, 1), (-1, -1), (1, -1), (1, 1) at a constant x gives 0 + 4 + 0 + 4
      // = 8 in x and 0 elsewhere, so the unit normal is (1, 0, 0).
      for (int k = 1; k <= 4; ++k) {
        const Vec pa = pointOf(c[At(k)]), pb = pointOf(c[At(k == 4 ? 1 : k + 1)]);
        nrm.x += (pa.y - pb.y) * (pa.z + pb.z);
        nrm.y += (pa.z - pb.z) * (pa.x + pb.x);
        nrm.z += (pa.x - pb.x) * (pa.y + pb.y);
      }
      nrm = Unit(nrm);
      Vec v = viewDir, w{};
      if (!perspective) {
        const auto c4 = At(c[4]), c1 = At(c[1]);
        const Vec p1{p.x[c1], p.y[c1], p.z[c1]};
        v = Unit(p1 - turn.Inverse({p.x[c4], farEye, p.z[c4]}));
        w = Unit(p1 - turn.Inverse({p.x[c4], p.y[c4], p.z[c4] + 10000}));
      }
      // Faces seen edge-on are dropped along with those turned away, the small limit absorbing
      // rounding. Written as a negation, the test also drops a face whose product is NaN.
      if (!(Dot(nrm, v) < -0.0001) || Norm(nrm) == 0 || Norm(v) == 0) continue;
      const bool lit = !perspective && rs.RenderShading == 1 && Dot(nrm, w) > 0;
      const bool stripe = smallCircle && f <= 12;
      draw::Colour fill = palette.Fill(lit);
      // Stripes of a thin round section are edged in their own fill colour, so no lines show
      // between them; the outer lines are added later.
      draw::Colour edge = stripe ? fill : palette.Edge(lit);
      t.SetFillStyle(draw::FillSolid);
      if (shape == SectionShape::Panel) {
        if (rs.RenderWallMode == 2) {
          t.SetFillStyle(draw::FillDiagonalCross);
          fill = edge = draw::QBColor(sectionKind == 3 ? 3 : 6);
        } else if (rs.RenderWallMode == 3) {
          // The drawing mode inverts the colour before masking, so the complement is passed. A
          // channel of 180 gives 255 - 120 = 135 unlit and 255 - 144 = 111 lit, which invert back
          // to 120 and 144: lit faces let more of the background through.
          const auto clear = [lit](int h) { return Channel(255 - h / (lit ? 1.25 : 1.5)); };
          const draw::Colour h = palette.highlight;
          fill = draw::RGB(clear(draw::RedOf(h)), clear(draw::GreenOf(h)), clear(draw::BlueOf(h)));
        }
      }
      t.SetFillColor(fill);
      t.SetForeColor(edge);
      int32_t count = 0;
      if (f == faceCount - 1 || f == faceCount) {
        const int32_t first = f == faceCount - 1 ? 1 : n + 1;
        for (int32_t i = 0; i < n && i < 21; ++i)
          polygon[At(count++)] = DevicePointOf(dev, p.px[At(first + i)], p.py[At(first + i)]);
      } else {
        for (int k = 1; k <= 4; ++k) polygon[At(count++)] = DevicePointOf(dev, p.px[At(c[At(k)])], p.py[At(c[At(k)])]);
      }
      t.Polygon(polygon, count);
      if (stripe) {
        stripeDrawn = true;
        t.SetForeColor(dev.screen ? ItemColour(StyleItem::SolidEdge) : draw::QBColor(0));
        t.Polygon({polygon[1], polygon[2]}, 2);
        t.Polygon({polygon[3], polygon[0]}, 2);
        // edgeA and edgeB are the lengthwise lines that bound the visible stripes. For stripes 4
        // to 9 they are the start of 4 and the end of 9.
        if (runEnd == 0) {
          runEnd = f;
          edgeA = {polygon[0], polygon[1]};
          edgeB = {polygon[2], polygon[3]};
        } else if (!gap) {
          // A jump in the numbers means the visible part runs across the seam between 12 and 1.
          // With 1, 2, 3, 10, 11, 12 visible, edgeB stays at the end of 3 and edgeA moves to the
          // start of 10; later stripes change nothing.
          if (runEnd + 1 < f) {
            gap = true;
            edgeA = {polygon[0], polygon[1]};
          } else {
            runEnd += 1;
            edgeB = {polygon[2], polygon[3]};
          }
        }
      }
    }
    // Drawn after all faces, so that no later stripe or cap paints over the two bounding lines.
    if (smallCircle && stripeDrawn) {
      t.MoveToEx(edgeA[0].x, edgeA[0].y);
      t.LineTo(edgeA[1].x, edgeA[1].y);
      t.MoveToEx(edgeB[0].x, edgeB[0].y);
      t.LineTo(edgeB[1].x, edgeB[1].y);
    }
    // Puts back the drawing mode and fill style that the wall modes changed, before the next item
    // in the list is painted.
    if (shape == SectionShape::Panel) {
      if (rs.RenderWallMode == 3) t.SetDrawMode(draw::ModeCopyPen);
      if (rs.RenderWallMode == 2) t.SetFillStyle(draw::FillSolid);
    }
  }

  // Runs once after the last item, and also when the list was empty.
  FilledFiguresEnd(dev);
}

}  // namespace zelk::view
