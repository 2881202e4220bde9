/*
 * Turns small figures into device coordinates: the global axes, an element's local axes and a
 * node's square. AxesGlyphDraw runs ViewAnglesSet first, projects an origin and three arm ends,
 * and draws them itself; LocalAxisMarksDraw only fills outX and outY with projected points for its
 * caller to draw. NodeMarkDraw projects nothing and reads the stored NodeScreenX and NodeScreenY,
 * so its square is only as current as those tables.
 */
#include "view/draw/AxesGlyph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/LocalAxes.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/DisplayRange.h"

namespace zelk::view {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

}  // namespace

void AxesGlyphDraw(const Device& dev) {
  draw::DrawTarget* t = &dev.target;
  const bool screen = dev.screen;
  ViewAnglesSet();
  double ox[4] = {0, 0, 0, 0}, oy[4] = {0, 0, 0, 0};  // 0 origin, 1..3 X, Y, Z ends
  if (PerspectiveFlag == 0) {
    // A MarkBaseSize of 40 gives arms of 50 on the screen.
    const double L = screen ? MarkBaseSize * 50 / 40 : 0.5;
    double base[4][3] = {{0, 0, 0}, {L, 0, 0}, {0, L, 0}, {0, 0, L}};
    double px[4], py[4];
    for (int k = 0; k < 4; ++k) PointProject(base[k][0], base[k][1], base[k][2], 0, 0, 0, px[k], py[k]);
    double cx, cy;
    if (screen) {
      const double f = MarkBaseSize / 40;
      cx = ViewCentreX - ViewWidth / 2 + 0.6 * ViewMarginX * f;
      cy = ViewCentreY - ViewHeight / 2 + 1.5 * ViewMarginY * f;
      for (int k = 0; k < 4; ++k) {
        // Subtracting the projected origin leaves only the arm's direction and length, so the
        // glyph keeps its corner however the view is turned.
        ox[k] = cx + (px[k] - px[0]);
        oy[k] = cy + (py[k] - py[0]);
      }
    } else {
      for (int k = 0; k < 4; ++k) {
        ox[k] = PrintZoneOriginX - 1.0 + (px[k] - px[0]);
        // Paper y is measured the other way, so the projected height is subtracted.
        oy[k] = PrintPaperHeight + 1.1 - (PrintZoneOriginY + (py[k] - py[0]));
      }
    }
  } else {
    const auto rows = DisplayedNodeRows();
    // With nothing displayed there is no corner to stand the glyph on.
    if (rows.empty()) return;
    double ux[4], uy[4];
    double unit[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int k = 0; k < 4; ++k) PointProject(unit[k][0], unit[k][1], unit[k][2], 0, 0, 0, ux[k], uy[k]);
    const auto len = [&](int k) { return std::hypot(ux[k] - ux[0], uy[k] - uy[0]); };
    const double lx = len(1), ly = len(2), lz = len(3);
    // Stretches the X and Y arms until they project as long as the Z arm: lengths of 0.5 for X and
    // 1 for Z give fx = 2. An axis seen end-on projects to 0 and keeps factor 1, which avoids the
    // division.
    const double fx = lx == 0 ? 1 : std::fabs(lz / lx), fy = ly == 0 ? 1 : std::fabs(lz / ly);
    double mx = 1e10, my = 1e10, mz = 1e10;
    for (int32_t r : rows) {
      mx = std::min(mx, model::NodeX[At(r)]);
      my = std::min(my, model::NodeY[At(r)]);
      mz = std::min(mz, model::NodeZ[At(r)]);
    }
    // The smallest x, y and z may come from different nodes, so this corner need not be a node
    // itself.
    double pts[4][3] = {{mx, my, mz}, {mx + fx, my, mz}, {mx, my + fy, mz}, {mx, my, mz + 1}};
    for (int k = 0; k < 4; ++k) {
      double px = 0, py = 0;
      PointProject(pts[k][0], pts[k][1], pts[k][2], 0, 0, 0, px, py);
      ox[k] = dev.MapX(px);
      oy[k] = dev.MapY(py);
    }
  }
  static const char* const letters[4] = {"", "X", "Y", "Z"};
  for (int k = 1; k <= 3; ++k) {
    t->Line(ox[0], oy[0], ox[k], oy[k]);
    t->SetCurrentX(ox[k]);
    t->SetCurrentY(oy[k]);
    t->Print(letters[k]);
  }
}

void LocalAxisMarksDraw(const Device& dev, int32_t element, int32_t rowI, int32_t rowJ, double x,
                        double y, double z, std::array<double, 7>& outX,
                        std::array<double, 7>& outY) {
  double L;
  if (dev.screen) {
    const double dx = ProjectedMaxX - ProjectedMinX, dy = ProjectedMaxY - ProjectedMinY;
    L = std::sqrt(dx * dx + dy * dy) * MarkBaseSize / 1500;
  } else {
    // The arm shrinks as the print scale grows: a scale of 0.5 gives 0.7. A scale of 0 puts all
    // seven points on the origin.
    L = PrintScaleFactor != 0 ? 0.35 / PrintScaleFactor : 0;
  }
  model::AxisMatrix m{};
  if (element < model::WallIdBase) {
    model::MemberAxisTranspose(m, element, rowI, rowJ);
  } else {
    // Copied out before the loop below clears outX and outY, which hold the wall's edge midpoints
    // until then.
    model::AxisPoint start{0, outX[1], outX[2], outX[3]};
    model::AxisPoint end{0, outY[1], outY[2], outY[3]};
    model::AxisPoint ref{};
    const int32_t row = element - model::WallIdBase;
    if (row >= 1 && At(row) < model::WallTable.size()) {
      const int32_t number = model::WallTable[At(row)].WallNode[1];
      // A number out of range falls back to row 0 of the node tables.
      const int32_t r = model::UserNumberInRange(number) ? model::NodeIndexByNumber[At(number)] : 0;
      ref = {0, model::NodeX[At(r)], model::NodeY[At(r)], model::NodeZ[At(r)]};
    }
    for (int k = 1; k <= 3; ++k) outX[At(k)] = outY[At(k)] = 0;
    int32_t status = 0;
    double length = 0;
    model::DirectionCosine(m, 3, ref, start, end, model::AxisPoint{}, status, length);
    model::AxisTranspose(m);
  }
  std::vector<double> xs(7, 0.0), ys(7, 0.0), zs(7, 0.0);
  xs[1] = L;
  ys[2] = L;
  zs[3] = L;
  xs[4] = 1.5 * L;
  ys[5] = 1.5 * L;
  zs[6] = 1.5 * L;
  Matrix3 mt{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) mt[At(i)][At(j)] = m[At(i)][At(j)];
  PointsTransform(6, xs, ys, zs, mt);
  // Entry 0 was left at zero, so it projects the point (x, y, z) itself.
  for (int d = 0; d <= 6; ++d) {
    double px = xs[At(d)] + x, py = ys[At(d)] + y, pz = zs[At(d)] + z;
    PointProject(px, py, pz, 0, 0, 0, outX[At(d)], outY[At(d)]);
  }
}

void NodeMarkDraw(const Device& dev, int32_t /*number*/, int32_t row) {
  if (DisplayItems.ShowNodePositions != 1) return;
  if (row < 0 || At(row) >= NodeScreenX.size()) return;
  const double cx = CanvasMapX(NodeScreenX[At(row)]), cy = CanvasMapY(NodeScreenY[At(row)]);
  // Half the side: a MarkBaseSize of 40 gives 3, a square 6 wide.
  const double s = MarkBaseSize * 3 / 40;
  dev.target.LineBF(cx - s, cy - s, cx + s, cy + s, dev.target.ForeColor());
}

}  // namespace zelk::view
