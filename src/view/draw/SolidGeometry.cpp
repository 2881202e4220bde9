/*
 * Turns a cross-section or a wall into numbered corner points, both global and projected, and
 * lists which of those points make up each face of the solid. An outline is laid out in local y-z,
 * turned by the element's axes, moved to the requested point and projected; a slab is built from
 * four corner nodes pushed out along its normal by half the thickness. The face table speaks only
 * in point numbers, so its rows depend on the order in which the outline points are listed:
 * reordering the points means renumbering the faces. Points count from 1.
 */
#include "view/draw/SolidGeometry.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "analysis/ResultTables.h"
#include "model/LocalAxes.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "platform/vb/Vb.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Only grows the array, filling new slots with zero, so a larger array keeps its size and its
// values.
void EnsureSize(std::vector<double>& v, std::size_t n) {
  if (v.size() < n) v.resize(n, 0.0);
}

// A user number outside the accepted range gives row 0, the same row that stands in for an
// unusable corner in WallSlabPointsBuild.
int32_t NodeRow(int32_t number) {
  return model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
}

bool RowValid(int32_t row) {
  return row >= 0 && At(row) < model::NodeX.size() && At(row) < model::NodeY.size() &&
         At(row) < model::NodeZ.size();
}

// Null stands for a row outside the table; callers turn it into zero dimensions instead of reading
// a record.
const model::SectionRecord* SectionAt(int32_t row) {
  if (row < 0 || At(row) >= model::SectionTable.size()) return nullptr;
  return &model::SectionTable[At(row)];
}

bool UnitsInCentimetres() { return model::ModelHeader.UnitSystem == 1; }

}  // namespace

// The id decides which table supplies the dimensions, while the shape code comes from the caller.
// The two have to belong together, because the switch below reads the four dimensions according to
// the shape.
void SectionOutlineProject(int32_t& shape, int32_t elementId, int32_t rowI, int32_t rowJ, double x,
                           double y, double z, std::vector<double>& xs, std::vector<double>& ys,
                           std::vector<double>& zs, std::vector<double>& px,
                           std::vector<double>& py, int32_t& count, int32_t mode) {
  int32_t sectionRow = 0;
  if (elementId >= 1 && elementId < model::TrussIdBase) {
    if (At(elementId) >= model::FrameMemberTable.size()) return;
    sectionRow = model::FrameMemberTable[At(elementId)].SectionRow;
  } else if (elementId >= model::TrussIdBase && elementId < model::WallIdBase) {
    const int32_t row = elementId - model::TrussIdBase;
    if (At(row) >= model::TrussTable.size()) return;
    sectionRow = model::TrussTable[At(row)].SectionRow;
  } else {
    return;
  }
  const model::SectionRecord* sec = SectionAt(sectionRow);
  // Counts from 1 like the record's dimensions. All stay zero for a missing section or a mode
  // other than 0 and 1, and the zero d[1] then ends the call with count 0.
  double d[5] = {0, 0, 0, 0, 0};
  if (sec) {
    const bool drawDims = mode == 1 && model::ShapeOf(sec->DrawShape) != model::SectionShape::Direct;
    if (drawDims) {
      for (int k = 1; k <= 4; ++k) d[k] = sec->DrawDim[At(k)];
    } else if (mode == 0 || mode == 1) {
      const std::array<double, 5> p = model::SectionDimensionsOf(*sec);
      for (int k = 1; k <= 4; ++k) d[k] = p[At(k)];
    }
  }
  using model::SectionShape;
  const SectionShape code = model::ShapeOf(shape);
  // Tested before the swap below, so for the web shapes it is the depth that must not be zero, for
  // the others the first side or the diameter.
  if (d[1] == 0 || !model::IsOutlinedShape(code)) {
    count = 0;
    shape = model::ShapeCode(SectionShape::Direct);
    return;
  }
  // Brings the dimensions to the unit of the point they are added to: 40 becomes 0.4.
  if (UnitsInCentimetres())
    for (int k = 1; k <= 4; ++k) d[k] /= 100;
  // The shapes with a web give their depth first.
  if (code == SectionShape::StrongH || code == SectionShape::WeakH || code == SectionShape::Channel ||
      code == SectionShape::Angle || code == SectionShape::Tee)
    std::swap(d[1], d[2]);
  // Leaving units aside, a StrongH with 400, 200, 8, 13 is swapped to 200, 400, 8, 13 and gives h
  // = 100, k = 200, w = 4, s = 8, t = 13: half width, half depth, half and full web thickness,
  // flange thickness.
  const double h = d[1] / 2, k = d[2] / 2, w = d[3] / 2, s = d[3], t = d[4];

  std::vector<std::pair<double, double>> pts;
  switch (code) {
    // A box gets the same four points as a full rectangle; its wall thickness plays no part in the
    // outline.
    case SectionShape::Rectangle:
    case SectionShape::Box:
      pts = {{-h, k}, {-h, -k}, {h, -k}, {h, k}};
      break;
    // d[1] sets both sides, so d[2] is not needed here.
    case SectionShape::Square:
      pts = {{-h, h}, {-h, -h}, {h, -h}, {h, h}};
      break;
    case SectionShape::Circle:
    case SectionShape::Pipe: {
      // Twelve points 30 degrees apart, from the cosine 0.866025404 and the sine 0.5. A diameter
      // of 2 starts at (-0.5, 0.866) and ends at (0, 1).
      const double r = h, a = 0.866025404 * r, b = 0.5 * r;
      pts = {{-b, a}, {-a, b}, {-r, 0}, {-a, -b}, {-b, -a}, {0, -r},
             {b, -a}, {a, -b}, {r, 0},  {a, b},   {b, a},   {0, r}};
      break;
    }
    case SectionShape::StrongH:
      pts = {{-h, k},      {-h, k - t},  {-w, k - t}, {-w, -k + t}, {-h, -k + t}, {-h, -k},
             {h, -k},      {h, -k + t},  {w, -k + t}, {w, k - t},   {h, k - t},   {h, k}};
      break;
    // The H turned a quarter: the depth now runs along local y, with the flanges at ±k there, and
    // h and w move to local z.
    case SectionShape::WeakH:
      pts = {{-k, -h},     {-k + t, -h}, {-k + t, -w}, {k - t, -w}, {k - t, -h}, {k, -h},
             {k, h},       {k - t, h},   {k - t, w},   {-k + t, w}, {-k + t, h}, {-k, h}};
      break;
    // The web lies on the negative y side and the flanges run from it towards positive y. The
    // origin is the middle of the enclosing rectangle, not the centroid.
    case SectionShape::Channel:
      pts = {{h, k},  {-h, k}, {-h, -k}, {h, -k}, {h, -(k - t)}, {-h + s, -(k - t)},
             {-h + s, k - t}, {h, k - t}};
      break;
    case SectionShape::Angle:
      pts = {{-h, k}, {-h, -k}, {h, -k}, {h, -(k - t)}, {-h + s, -(k - t)}, {-h + s, k}};
      break;
    case SectionShape::Tee:
      // Here z = 0 is the underside of the flange, not the middle of the depth. With depth 0.5 and
      // flange 0.1 the flange spans 0 to 0.1 and the web ends at 0.1 - 0.5 = -0.4.
      pts = {{-h, t}, {-h, 0}, {-w, 0}, {-w, t - 2 * k}, {w, t - 2 * k}, {w, 0}, {h, 0}, {h, t}};
      break;
    default:
      break;
  }
  const int32_t n = static_cast<int32_t>(pts.size());
  // Twelve points plus the closing one reach index 13, which takes 14 entries; shorter outlines
  // still get 13.
  const std::size_t need = std::max<std::size_t>(13, At(n) + 2);
  EnsureSize(xs, need);
  EnsureSize(ys, need);
  EnsureSize(zs, need);
  EnsureSize(px, need);
  EnsureSize(py, need);
  for (int32_t i = 1; i <= n; ++i) {
    xs[At(i)] = 0;
    ys[At(i)] = pts[At(i - 1)].first;
    zs[At(i)] = pts[At(i - 1)].second;
  }
  model::AxisMatrix m{};
  model::MemberAxisTranspose(m, elementId, rowI, rowJ);
  Matrix3 mt{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) mt[At(i)][At(j)] = m[At(i)][At(j)];
  PointsTransform(n, xs, ys, zs, mt);
  for (int32_t i = 1; i <= n; ++i) {
    // The shift has to follow the turn: added earlier, it would be rotated about the origin along
    // with the outline.
    xs[At(i)] += x;
    ys[At(i)] += y;
    zs[At(i)] += z;
    // The projection works on copies, so the stored global points do not depend on what it does to
    // its arguments.
    double a = xs[At(i)], b = ys[At(i)], c = zs[At(i)];
    PointProject(a, b, c, 0, 0, 0, px[At(i)], py[At(i)]);
  }
  px[At(n + 1)] = px[1];
  py[At(n + 1)] = py[1];
  count = n;
}

// A panel given as a frame member has no corner nodes of its own: its section names two members
// whose ends supply them. From there walls and panels share one path, where the midpoints of edges
// 1-2 and 3-4 give the axis and corner 2 fixes the plane.
void WallSlabPointsBuild(int32_t elementId, std::vector<double>& xs, std::vector<double>& ys,
                         std::vector<double>& zs, std::vector<double>& px,
                         std::vector<double>& py, int32_t& count, std::vector<double>& xs2,
                         std::vector<double>& ys2, std::vector<double>& zs2,
                         std::vector<double>& px2, std::vector<double>& py2, double scale) {
  int32_t n[5] = {0, 0, 0, 0, 0};
  double thickness = 0;
  if (elementId >= 1 && elementId < model::TrussIdBase) {
    if (At(elementId) >= model::FrameMemberTable.size()) {
      count = 0;
      return;
    }
    const model::SectionRecord* sec = SectionAt(model::FrameMemberTable[At(elementId)].SectionRow);
    thickness = sec ? sec->DrawDim[1] : 0;
    if (thickness == 0) {
      count = 0;
      return;
    }
    // The member number is stored as a float, so it is rounded first. Numbers outside the table
    // give 0, and so does a NaN, which fails both comparisons.
    const auto memberRow = [](float v) {
      const double r = std::nearbyint(v);
      return r >= 1 && r < static_cast<double>(model::MemberNodeI.size()) ? static_cast<int32_t>(r)
                                                                          : 0;
    };
    const int32_t m1 = memberRow(sec->DrawDim[2]), m2 = memberRow(sec->DrawDim[3]);
    // Corners 1 and 4 are the ends of the first member, 2 and 3 those of the second, so edges 1-2
    // and 4-3 join like ends.
    n[1] = NodeRow(model::MemberNodeI[At(m1)]);
    n[4] = NodeRow(model::MemberNodeJ[At(m1)]);
    n[2] = NodeRow(model::MemberNodeI[At(m2)]);
    n[3] = NodeRow(model::MemberNodeJ[At(m2)]);
  } else if (elementId > model::WallIdBase) {
    const int32_t row = elementId - model::WallIdBase;
    if (At(row) >= model::WallTable.size()) {
      count = 0;
      return;
    }
    const auto& w = model::WallTable[At(row)];
    for (int c = 1; c <= 4; ++c) n[c] = NodeRow(w.WallNode[At(c)]);
    // Any other method leaves the thickness at 0. For a wall this does not end the call: the two
    // sides of the slab then coincide.
    if (w.WallMethod == 0) {
      thickness = vb::Val(w.WallPText[1]);
    } else if (w.WallMethod == 1) {
      // P1 names the section by its symbol; the row it names is kept with
      // the wall (P1 read as a row number would find some other section).
      const model::SectionRecord* sec = w.SectionRow > 0 ? SectionAt(w.SectionRow) : nullptr;
      thickness = sec ? sec->DrawDim[1] : 0;
    }
  } else {
    count = 0;
    return;
  }
  // An unusable corner falls back to the coordinates of row 0 and the slab is still built.
  for (int c = 1; c <= 4; ++c)
    if (!RowValid(n[c])) n[c] = 0;
  if (UnitsInCentimetres()) thickness /= 100;
  // A thickness of 20 in centimetres becomes 0.2 above, so each side lies 0.1 from the plane of
  // the nodes.
  const double e = thickness / 2;
  const auto coord = [&](int c, int axis) {
    const auto r = At(n[c]);
    return axis == 1 ? model::NodeX[r] : axis == 2 ? model::NodeY[r] : model::NodeZ[r];
  };
  model::AxisPoint b{}, t{}, ref{};
  for (int a = 1; a <= 3; ++a) {
    b[At(a)] = (coord(1, a) + coord(2, a)) / 2;
    t[At(a)] = (coord(3, a) + coord(4, a)) / 2;
    ref[At(a)] = coord(2, a);
  }
  // Coinciding midpoints leave no direction for the axis. The comparison is exact, without a
  // tolerance.
  if (b == t) {
    count = 0;
    return;
  }
  model::AxisMatrix m{};
  int32_t status = 0;
  double length = 0;
  model::DirectionCosine(m, 3, ref, b, t, model::AxisPoint{}, status, length);
  // The slab normal is local z; the offsets (0, 0, ±e) turn into ±e·z.
  const double nx = m[3][1], ny = m[3][2], nz = m[3][3];
  const bool displaced = DiagramFlags[5] == 1 && (ViewMode == ViewModeResults || ViewMode == ViewModePrintResults) &&
      analysis::CaseResultsShown();
  const int corner[9] = {0, 1, 2, 2, 1, 3, 4, 4, 3};
  const double side[9] = {0, -1, -1, 1, 1, -1, -1, 1, 1};
  for (auto* v : {&xs, &ys, &zs, &px, &py}) EnsureSize(*v, 13);
  for (auto* v : {&xs2, &ys2, &zs2, &px2, &py2}) EnsureSize(*v, 13);
  for (int i = 1; i <= 8; ++i) {
    const int c = corner[i];
    double gx = coord(c, 1) + side[i] * e * nx;
    double gy = coord(c, 2) + side[i] * e * ny;
    double gz = coord(c, 3) + side[i] * e * nz;
    // Both points of a corner get the same displacement, so the offset along the undeformed
    // normal, and with it the drawn thickness, is kept.
    if (displaced && At(n[c]) < analysis::NodeDisplacement.size()) {
      const auto& d = analysis::NodeDisplacement[At(n[c])].Value;
      gx += d[0] * scale;
      gy += d[1] * scale;
      gz += d[2] * scale;
    }
    xs2[At(i)] = gx;
    ys2[At(i)] = gy;
    zs2[At(i)] = gz;
    double a = gx, bb = gy, cc = gz;
    PointProject(a, bb, cc, 0, 0, 0, px2[At(i)], py2[At(i)]);
  }
  for (int i = 1; i <= 4; ++i) {
    xs[At(i)] = xs2[At(i + 4)];
    ys[At(i)] = ys2[At(i + 4)];
    zs[At(i)] = zs2[At(i + 4)];
    px[At(i)] = px2[At(i + 4)];
    py[At(i)] = py2[At(i + 4)];
  }
  px[5] = px[1];
  py[5] = py[1];
  count = 4;
}

void SectionFacesBuild(int32_t shape, int32_t /*elementId*/, FaceTable& table) {
  using Faces = std::initializer_list<std::array<int32_t, 4>>;
  const auto fill = [&table](Faces faces) {
    int32_t f = 0;
    for (const auto& face : faces) {
      ++f;
      for (int c = 0; c < 4; ++c) table[At(f)][At(c + 1)] = face[At(c)];
    }
    table[0][0] = f;
  };
  using model::SectionShape;
  switch (model::ShapeOf(shape)) {
    case SectionShape::Rectangle:
    case SectionShape::Box:
    case SectionShape::Square:
    case SectionShape::Panel:
      fill({{1, 4, 8, 5}, {2, 1, 5, 6}, {3, 2, 6, 7}, {4, 3, 7, 8}, {1, 2, 3, 4}, {7, 6, 5, 8}});
      return;
    case SectionShape::Circle:
    case SectionShape::Pipe: {
      // Face 1 closes the ring from point 12 back to 1. Face j spans points j - 1 and j, so j = 2
      // gives 1, 13, 14, 2.
      table[1] = {0, 12, 24, 13, 1};
      for (int32_t j = 2; j <= 12; ++j) table[At(j)] = {0, j - 1, j + 11, j + 12, j};
      // Four points a quarter turn apart are enough to give the cap its normal. The J cap runs the
      // other way round, so the two normals point in opposite directions.
      table[13] = {0, 1, 4, 7, 10};
      table[14] = {0, 22, 19, 16, 13};
      table[0][0] = 14;
      return;
    }
    // The order of the rows matters: MembersSolidRender paints them in turn without comparing
    // depths, so the faces between the flanges come first and the outer faces and caps can cover
    // them.
    case SectionShape::StrongH:
    case SectionShape::WeakH:
      fill({{2, 14, 15, 3},
            {4, 16, 17, 5},
            {8, 20, 21, 9},
            {10, 22, 23, 11},
            {3, 15, 16, 4},
            {9, 21, 22, 10},
            {1, 13, 14, 2},
            {5, 17, 18, 6},
            {7, 19, 20, 8},
            {11, 23, 24, 12},
            {12, 24, 13, 1},
            {6, 18, 19, 7},
            {1, 4, 7, 10},
            {22, 19, 16, 13}});
      return;
    // The three faces inside the opening, on edges 7-8, 5-6 and 6-7, come first for the same
    // reason.
    case SectionShape::Channel:
      fill({{7, 15, 16, 8},
            {5, 13, 14, 6},
            {6, 14, 15, 7},
            {8, 16, 9, 1},
            {4, 12, 13, 5},
            {1, 9, 10, 2},
            {2, 10, 11, 3},
            {3, 11, 12, 4},
            {2, 3, 4, 1},
            {10, 9, 12, 11}});
      return;
    case SectionShape::Angle:
      fill({{5, 11, 12, 6},
            {4, 10, 11, 5},
            {6, 12, 7, 1},
            {3, 9, 10, 4},
            {1, 7, 8, 2},
            {2, 8, 9, 3},
            {1, 2, 5, 6},
            {7, 12, 11, 8}});
      return;
    // The flange undersides and the web sides precede the flange tips, the top, the web's end and
    // the caps.
    case SectionShape::Tee:
      fill({{2, 10, 11, 3},
            {6, 14, 15, 7},
            {3, 11, 12, 4},
            {5, 13, 14, 6},
            {1, 9, 10, 2},
            {7, 15, 16, 8},
            {4, 12, 13, 5},
            {8, 16, 9, 1},
            {1, 2, 7, 8},
            {9, 16, 15, 10}});
      return;
    default:
      return;
  }
}

}  // namespace zelk::view
