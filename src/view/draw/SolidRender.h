#pragma once
// The rendered display: members and trusses as shaded prisms of their
// sections, walls and panels as slabs, floor loads in between, drawn from the
// farthest to the nearest with only the faces turned to the viewer; and the
// turn of three-dimensional offsets by the view angles that the support and
// load symbols share.
#include <cstdint>
#include <span>

#include "platform/draw/DrawTarget.h"
#include "view/draw/PlaneLoadDraw.h"

namespace zelk::view {

struct Device;

// Offsets along the global axes (entries 1..n) turned by the rotation of the
// parallel projection (Z, then X, then Y; no perspective) into target offsets
// and moved to the base point; out entry 0 is the base point itself. On paper
// the X offsets and the Y and Z angles change sign, for the page's downward y
// axis. The caller's offsets are never changed.
void PointsRotate2D(const Device& dev, int32_t n, std::span<const double> dx,
                    std::span<const double> dy, std::span<const double> dz, std::span<double> outX,
                    std::span<double> outY, double baseX, double baseY);

// Highlight colour of a rendering colour: each channel c becomes
// (255 - c) / 2 + c (nearest, halves to even).
draw::Colour RenderHighlight(draw::Colour base);

// Every displayed member, truss, wall and floor load as a solid on the device.
void MembersSolidRender(const Device& dev);


}  // namespace zelk::view
