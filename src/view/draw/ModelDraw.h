#pragma once
// The model itself, on the screen or on the printer, in a fixed layer order:
// supports and origin mark, the elements once per label set, rendered solids,
// node numbers, node marks and attribute labels, loads and temperatures, the
// axes glyph, the node selection, and on paper the comment block.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace zelk::view {

struct Device;

// Layers drawn by other parts of the view. Each keeps its place in the order;
// one that is not installed draws nothing. Each draws on the device it is
// given (the screen or paper, see DrawDevice.h) with the attributes the model
// drawing has set on it.
struct ModelLayerSet {
  std::function<void(const Device&)> SupportsDraw;
  std::function<void(const Device&)> OriginMarkDraw;
  std::function<void(const Device&)> MembersSolidRender;
  // Paper's own element loop and node labels (the screen's are in ElementDraw
  // and DrawDevice).
  std::function<void(const Device&, int32_t frameCount, int32_t position)> ElementsPrintDraw;
  std::function<void(const Device&, int32_t number, int32_t row)> NodeNumberDraw;
  std::function<void(const Device&, double value, const std::string& pattern, int32_t row)> NodeTextDraw;
  // Loads: kind 1 as entered, 2 expanded from floor loads; the nodal loads
  // write the unit heading the printed title shows.
  std::function<void(const Device&, int32_t kind, std::string& unitHeading)> NodeLoadsDraw;
  std::function<void(const Device&, int32_t kind)> MemberLoadsDraw;
};
inline ModelLayerSet ModelLayers;
// The view's own layers (supports, origin mark, solids, paper's element loop
// and node labels, loads) into their slots; the composition root calls it.
void ModelLayersInstall();

// The model on the device: on the screen or on paper by the device's kind.
void ModelDraw(const Device& dev, int32_t withNodeNumbers);

// The printed comment block on paper: `lines` one under the other, from 8 mm
// below the zone's drawing origin (with the default bottom margin), in the
// display font at 9 points. Lines wider than the room from the drawing origin
// to the zone's right edge (PrintZoneRightX, else the paper's width) take a
// smaller font, 6 points at the least, and break at blanks beyond that.
void PrintedCommentLines(const Device& paper, std::initializer_list<std::string> lines);

// The main window's work label for the current view item, and the member
// attribute the labels and batch editors work on.
void DataModeLabelSet();
// The main window installs how its work label is written.
inline std::function<void(const std::string&)> WorkLabelSet;

}  // namespace zelk::view
