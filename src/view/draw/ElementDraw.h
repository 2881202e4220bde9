#pragma once
// Line drawing of the elements: members as lines with hinge circles, section
// outlines, local-axis marks and labels; walls as inset outlines with a
// centre line; coloured by class, in class passes or back to front; and the
// selected elements again in red. These are the screen's figures: points go
// through the device's mapping and labels through its label font and text
// angle sign, but marks are sized in canvas units (the printed loop of the
// model drawing is a layer of its own).
#include <cstdint>
#include <string>
#include <vector>

#include "view/draw/ViewSettings.h"

namespace zelk::view {

struct Device;

// Per-redraw switches (set by ViewRedraw from the display items).
inline int32_t DrawMemberAxes = 0;
inline int32_t DrawSectionShapes = 0;
inline int32_t DrawMemberEndPins = 0;
inline int32_t RenderActive = 0;
inline int32_t RenderPerMemberActive = 0;

// 1-based position of the label pass in ViewItemList; 0 outside the passes.
inline int32_t ViewItemListPosition = 0;

// Whether the screen's element pass for a view item writes the members'
// labels: the bare lines (1) and the result view's model (9) write none.
bool ElementLabelsWritten(ViewItemCode viewItem);

// All displayed elements for one label pass (position 0: bare lines).
void ElementsDraw(const Device& dev, int32_t frameCount, int32_t position);

// One frame member or truss (A, B the node rows of its I and J ends).
void MemberDraw(const Device& dev, int32_t elementId, ViewItemCode viewItem, int32_t rowA,
                int32_t rowB, const std::string& label);
// One wall element.
void WallDraw(const Device& dev, int32_t elementId, ViewItemCode viewItem, const std::string& label);
// One element again with the label chosen by MemberLabelField (picks, new elements).
void ElementDraw(const Device& dev, int32_t elementId);

// Hinge circle near the pinned end (x1, y1) towards (x2, y2), canvas units.
void HingeCircleScreenDraw(const Device& dev, double x1, double x2, double y1, double y2,
                           double tolerance, double radius);

// Paper's element loop for one label pass: black and white or coloured by
// the scheme, floor loads between the elements in depth order on a model
// print's first pass.
void ElementsPrintDraw(const Device& paper, int32_t frameCount, int32_t position);
// The printed member and wall: the screen's figures with paper's marks
// (hinge circles in device pixels, outlines and marks for the bare pass too,
// labels placed by the printed line and character).
void MemberPrintDraw(const Device& paper, int32_t elementId, ViewItemCode viewItem, int32_t rowA,
                     int32_t rowB, const std::string& label);
void WallPrintDraw(const Device& paper, int32_t elementId, ViewItemCode viewItem,
                   const std::string& label);
// Printed hinge circle of `radius` device pixels near the pinned end (x1, y1)
// towards (x2, y2), in printer units: bounded in red and filled with the
// brush, then outlined again in the pen.
inline constexpr int32_t PrintedHingeRadius = 9;
void HingeCircleDraw(const Device& paper, double x1, double x2, double y1, double y2,
                     double tolerance, int32_t radius);


// Class of an element for the direction scheme (0 for a member too short to
// have a direction): 1 horizontal, 2 vertical, 3 sloping, 4 class 8, 5 truss, 6 wall.
StyleItem ElementClassByDirection(int32_t elementId, int32_t kind, int32_t rowA, int32_t rowB);

}  // namespace zelk::view
