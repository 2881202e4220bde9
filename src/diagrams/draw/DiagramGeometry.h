#pragma once
// What the member force diagrams share below their procedures: element end
// nodes and positions, local axes, the turn of global offsets into view
// offsets, and the guarded line writer (a non-finite point never reaches the
// device).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "model/LocalAxes.h"

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Node row of a node number, 0 when the number names no node.
int32_t NodeRowOfNumber(int32_t number);

// The nodes that fix an element's two ends: a frame member's or truss's end
// nodes (a and b; c, d 0); a wall's bottom corners Node1, Node2 (a, b) and
// top corners Node3, Node4 (c, d). False for an identifier naming no element.
bool ElementEndNodes(int32_t e, int32_t& a, int32_t& b, int32_t& c, int32_t& d);

// Projected positions of end 1 and end 2 (a wall's edge midpoints).
bool ElementEndsProjected(int32_t e, double& x1, double& y1, double& x2, double& y2);

// The device's length of one model unit of offset: ViewScaleY on the screen,
// -PrintScaleFactor on paper.
double OffsetFactor(const view::Device& dev);

// Local axes of an element (rows: local x, y, z in global components): a
// frame member or truss from its end-node rows, a wall from its corners;
// false for a wall whose edge midpoints coincide.
bool ElementAxes(int32_t e, int32_t nodeI, int32_t nodeJ, model::AxisMatrix& m);

// Global offset of a local point.
void LocalToGlobal(const model::AxisMatrix& m, double lx, double ly, double lz, double& gx, double& gy,
                   double& gz);

// Turns offsets along the global axes into horizontal and vertical view
// offsets by the view angles (the parallel projection's rotation, no
// perspective); on paper the x offset and the y and z angles change sign, so
// that a figure keeps its shape on the page's downward y axis. The caller's
// offsets are not changed.
void GlobalOffsetTurn(const view::Device& dev, double gx, double gy, double gz, double& h, double& v);

// One open line through target points; nothing is drawn when a point is not
// finite.
void OpenLineDraw(const view::Device& dev, std::initializer_list<std::pair<double, double>> points);
void OpenLineDraw(const view::Device& dev, const std::pair<double, double>* points, std::size_t count);

}  // namespace zelk::diagrams
