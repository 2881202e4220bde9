#pragma once
// Solid geometry of members and walls: the cross-section outline of a member
// placed at a point of the member and projected, the eight corners of a wall
// or panel slab, and the face tables that join two outlines into a prism.
#include <array>
#include <cstdint>
#include <vector>

namespace zelk::view {

// Faces 0..15, corners 0..4: (0, 0) the face count F; (f, 1..4) the corner
// points of face f; the last two faces are the end caps (I end, then J end).
using FaceTable = std::array<std::array<int32_t, 5>, 16>;

// Outline of the section of frame member or truss `elementId` (shape code
// passed by the caller), centred at (x, y, z) in the member's local y-z plane,
// in global coordinates (xs, ys, zs, 1..count) and projected (px, py,
// 1..count + 1, the last repeating the first). Mode 1 takes the drawing
// dimensions when the section has a drawing shape, else the typed texts;
// mode 0 always the typed texts. count 0 and shape 0 when there is nothing to
// draw; an id that is no frame member or truss writes nothing at all. The
// arrays are enlarged to 13 entries when shorter.
void SectionOutlineProject(int32_t& shape, int32_t elementId, int32_t rowI, int32_t rowJ, double x,
                           double y, double z, std::vector<double>& xs, std::vector<double>& ys,
                           std::vector<double>& zs, std::vector<double>& px,
                           std::vector<double>& py, int32_t& count, int32_t mode);

// Slab of a wall (36000 + row) or of a frame member whose section is a panel
// (shape 91): the second set receives the eight projected corners (and their
// global points), the first set the corners 5..8 as 1..4 with 5 repeating 1;
// count 4. count 0 and nothing written when there is no slab. `scale`
// magnifies node displacements while the displacement diagram is shown.
void WallSlabPointsBuild(int32_t elementId, std::vector<double>& xs, std::vector<double>& ys,
                         std::vector<double>& zs, std::vector<double>& px,
                         std::vector<double>& py, int32_t& count, std::vector<double>& xs2,
                         std::vector<double>& ys2, std::vector<double>& zs2,
                         std::vector<double>& px2, std::vector<double>& py2, double scale);

// Face table of a shape code (1..8, 90, 91, 100); any other code leaves the
// table as it was.
void SectionFacesBuild(int32_t shape, int32_t elementId, FaceTable& table);

}  // namespace zelk::view
