#pragma once
// The display range: which part of the model the view shows (a box in model
// coordinates chosen by DisplayRangeMode), the projection of every node, the
// displayed element and node lists, and the fit of the projected drawing into
// the canvas (its terms are the projection's, Projection.h).
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::view {

// The last node list file and its comment, kept for the run.
inline std::string NodeListFilePath;
inline std::string NodeListComment;
// Member list file of range mode 20 and its comment line.
inline std::string MemberListFilePath;
inline std::string MemberListComment;
// A fault found while reading the member list file, kept for one message
// after the redraw (drawing never shows one itself); empty when none.
inline std::string DisplayRangeFault;

// The text shown (once, after the redraw) for a member list file that does
// not hold a comment line, a count and kind/number pairs.
std::string MemberListFileFaultText(const std::string& path);

void DisplayRangeApply();

// Element lists from a box (X min, X max, Y min, Y max, Z min, Z max).
void FrameRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2);
void TrussRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2);
void WallRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2);
void ElementRangeFilter(double x1, double x2, double y1, double y2, double z1, double z2);

// Node list builders.
void NodeRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2);
void NodeRangeFilter(double x1, double x2, double y1, double y2, double z1, double z2);
void NodeWindowFilter(double x1, double x2, double y1, double y2);
void ElementEndNodesOnly();

void PendingDeletionsHide();

// The model extents were set (grown: past the old ones): the zoom range takes
// them; a window range gives way to the whole model when the model grew; the
// perspective depth and shifts start from the new extents.
void ModelExtentsFollow(bool grown);

// 1 when node `number` is in the displayed node list (elements 2..n, n being
// element 0 while isolated nodes are shown, else element 1), else 0.
void DisplayedNodeCheck(int32_t number, int32_t& answer);
// The displayed node rows in list order (isolated nodes only when shown).
std::vector<int32_t> DisplayedNodeRows();
void ProjectedExtentsFind(double& maxX, double& minX, double& maxY, double& minY);
void DisplayedExtentsFind(double& x1, double& x2, double& y1, double& y2, double& z1, double& z2);

// Masks for result diagrams drawn for an output selection.
void ClippingMaskApply();
void ClippingMaskClear();

// Floor loads inside a box (PlaneLoadList): rebuilt, narrowed, or rebuilt
// with the corner check of the member-file range.
void PlaneLoadRangeSelect(double x1, double x2, double y1, double y2, double z1, double z2);
void PlaneLoadRangeFilter(double x1, double x2, double y1, double y2, double z1, double z2);
void PlaneLoadRangeSelectChecked(double x1, double x2, double y1, double y2, double z1, double z2);

}  // namespace zelk::view
