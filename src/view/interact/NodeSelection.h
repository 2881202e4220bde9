#pragma once
// Node picks in the view and the node selection: the click on a displayed
// node in the node-pick mouse modes (`NodePickMode`), the elements a dialog adds by
// clicking their nodes, and the routines that redraw, fill, clear and bring
// back SelectedNodeList (node numbers, element 0 the count).
#include <cstdint>
#include <optional>

#include "platform/draw/DrawTarget.h"
#include "view/draw/DrawDevice.h"

namespace zelk::view {

// Canvas position of the first node of a two-node pick (start of its band).
inline float RubberAnchorX = 0;
inline float RubberAnchorY = 0;

// Pick colours.
inline constexpr draw::Colour PickRed = draw::RGB(255, 0, 0);
inline constexpr draw::Colour PointPickBlue = draw::RGB(0, 0, 255);
inline constexpr draw::Colour ReferenceNodeOlive = draw::RGB(128, 128, 0);
inline constexpr draw::Colour RubberBandGreen = draw::RGB(0, 255, 0);

// One click at (DragStartX, DragStartY) in a node-pick mode.
void NodePick();
// The selected nodes drawn again in their normal colours.
void NodeSelectionHighlight();
// The node in the last row drawn in red; the displayed extents take it in.
void NewNodeDraw();
// The node selection becomes every displayed node (isolated ones included).
void DisplayedNodesSelectAll();
// The node selection becomes the displayed isolated nodes.
void IsolatedNodesSelect();
// A non-empty selection moves to PreviousNodeSelection and is emptied.
void NodeSelectionClear();
// PreviousNodeSelection comes back and the view is redrawn (nothing when it is empty).
void NodeSelectionRestore();

// The rubber band of a two-node pick, XOR dotted green from the anchor to
// (DragEndX, DragEndY) on the canvas: drawn once it shows, drawn again it is
// gone. Without a canvas nothing is drawn.
void RubberBandToggle(const std::optional<Device>& canvas);
void RubberBandToggle();

// The click (DragStartX, DragStartY) as a projected point; false before the
// first drawing (no scale yet).
bool ClickProjected(double& px, double& py);

}  // namespace zelk::view
