#pragma once
// Floor loads over the model view: each panel of the current load definition
// filled in the floor-load colour, its sub-panels with the dotted pattern of
// how the load is carried, the outline, a dashed mark inside the first edge
// and the label; a light-red cross-hatched mark where the panel is not flat
// or its edges are not covered by members; and the outline of picked floor
// loads. Nothing here opens a message box: a floor load that repeats a corner
// node is noted and reported once the picture is complete.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::view {

struct Device;

// Draws floor load `row` of PlaneLoadTable on the device (nothing for another
// load definition or while a plane view of the zoom menu is drawn). The
// device's attributes are back at the plain drawing's afterwards.
void PlaneLoadsDraw(const Device& dev, int32_t row);

// The warning mark over a panel given by its corners' target coordinates in
// elements 1..corners (3 or 4): the polygon through its edges' midpoints. The
// mark's attributes stay in force; the caller restores them.
void PlaneLoadWarningMark(const Device& dev, const double* xs, const double* ys, int32_t corners);

// The outline (pen width 2, the target's pen colour and fill) of entry k of
// SelectedElementList, or of every entry when k = 0; the entries are
// floor-load rows. The pen width is 1 again afterwards.
void PlaneLoadHighlight(const Device& dev, int32_t k);

// The checks the drawing and the checked range share for floor load `row`:
// false when a corner names no node or repeats one (noted for the message);
// otherwise the plane angles of corners 1, 2, 3 and `notFlat` 1 when a fourth
// corner lies off that plane (2 degrees, cosines 1e-7 apart), else 0.
bool PlaneLoadCornersCheck(int32_t row, double& a, double& b, double& c, int32_t& notFlat);

// Floor loads found to repeat a corner node (or name a missing one) since the
// last report, by number, each once.
void PlaneLoadFaultNote(int32_t number);
// Shows one message per noted floor load and forgets them.
void PlaneLoadFaultsShow();
// The message for floor load `number`.
std::string PlaneLoadFaultMessage(int32_t number);

}  // namespace zelk::view
