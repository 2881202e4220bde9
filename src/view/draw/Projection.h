#pragma once
// The geometry of the model picture: view angles to rotation terms, model
// points to projected points (parallel or perspective), point lists rotated
// by a matrix, and projected points to canvas units or to centimetres on the
// printed page.
#include <array>
#include <cstdint>
#include <vector>

namespace zelk::view {

// Degrees to radians with pi rounded to fourteen decimals, the factor the
// display range uses too, so both projections agree to the last bit.
inline constexpr double AngleFactor = 0.017453292519943278;

// Projection state (filled by ViewAnglesSet).
inline double ViewAngleXRad = 0, ViewAngleYRad = 0, ViewAngleZRad = 0;
inline double CosAngleZ = 0, SinAngleZ = 0;
inline double CosAngleX = 0, SinAngleX = 0;
inline double CosAngleY = 0, SinAngleY = 0;
inline double PerspectiveDepthUsed = 0;
inline double PerspectiveShiftXUsed = 0;
inline double PerspectiveShiftYUsed = 0;
inline double PerspectiveShiftZUsed = 0;

// A perspective point whose w is at most this lies at or behind the eye
// plane and is not drawn.
inline constexpr double PerspectiveMinW = 1e-6;

// Canvas mapping terms (written by the display range).
inline double ViewMarginX = 0, ViewMarginY = 0;
inline double ProjectedMinX = 0, ProjectedMinY = 0;
inline double ViewScaleX = 1, ViewScaleY = 1;
// The rest of the fit: the projected drawing's far corner, the printed
// extent, the fit scale, the visible window and the pick tolerance.
inline double ProjectedMaxX = 0, ProjectedMaxY = 0;
inline double PrintExtentMaxX = 0, PrintExtentMaxY = 0;
inline double FitScale = 1;
inline double VisibleMinX = 0, VisibleMaxX = 0, VisibleMinY = 0, VisibleMaxY = 0;
inline double PickTolerance = 0;
// The range box as finally used.
inline double DisplayedMinX = 0, DisplayedMaxX = 0;
inline double DisplayedMinY = 0, DisplayedMaxY = 0;
inline double DisplayedMinZ = 0, DisplayedMaxZ = 0;

// Printer mapping terms: the projected point at the zone origin (display
// range), centimetres per projected unit, the zone origin and the printable
// paper height in centimetres (print layout).
inline double PrintOriginX = 0, PrintOriginY = 0;
inline double PrintScaleFactor = 1;
inline double PrintZoneOriginX = 0, PrintZoneOriginY = 0;
inline double PrintPaperHeight = 0;
// The right edge of the zone being printed, where its title must end (0: no
// zone laid out, the paper's printable width bounds the title).
inline double PrintZoneRightX = 0;
// The rest of the print layout (centimetres): the printable width, the
// printer's top-left corner (always 0, 0) and the pick radius of the paper
// preview (a third of the smaller zone side).
inline double PrintPaperWidth = 0;
inline double PrintScaleLeft = 0, PrintScaleTop = 0;
inline double PaperPreviewScale = 0;

// 3 x 3 matrix with indices 1..3 (row 0 and column 0 unused).
using Matrix3 = std::array<std::array<double, 4>, 4>;

void ViewAnglesSet();
// Adds the displacement to (x, y, z) in place and projects. Returns false
// (and leaves outX, outY at 0) for a perspective point at or behind the eye
// plane, which the caller does not draw.
bool PointProject(double& x, double& y, double& z, double dx, double dy, double dz,
                  double& outX, double& outY);
// Projects node `row` moved by the displacement; the node table is not changed.
bool NodeProject(int32_t row, double dx, double dy, double dz, double& outX, double& outY);
// Rotates elements 1..count of the three arrays in place by m.
void PointsTransform(int32_t count, std::vector<double>& xs, std::vector<double>& ys,
                     std::vector<double>& zs, const Matrix3& m);

// Canvas mapping and its inverse.
double CanvasMapX(double x);
double CanvasMapY(double y);
double CanvasUnmapX(double canvasX);
double CanvasUnmapY(double canvasY);
// Printer mapping (centimetres, y down).
double PrinterMapX(double x);
double PrinterMapY(double y);


}  // namespace zelk::view
