#pragma once
// The deformed shape over the model: the displacement diagram of the loaded
// case (its chosen components written at every node) and the mode-shape
// diagram of one eigen mode. Every node of a shown element moves by its
// result vector times a magnification; a frame or truss member becomes one
// straight line between its moved ends, a wall a three-line symbol.
#include <string>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Diagram code 5. Title part "変位 ", the shown components and the
// magnification; unit part "単位：", the unit and " 変位図の拡大率 ... 倍 ".
void DisplacementDiagram(const view::Device& dev, std::string& title, std::string& unit);
// Diagram code 9. Title part "モード図 <mode>次", no unit part, no values.
void ModeShapeDiagram(const view::Device& dev, std::string& title, std::string& unit);

// Which results move the nodes.
enum class DeformedSource { Displacement, ModeShape };

// The deformed elements on the screen canvas and on the printed page. The
// magnification multiplies the result values (translations in centimetres
// for unit system 1, where it is taken over 100 to give metres). Every
// displayed element is drawn whatever the output selection; the displayed
// list is left masked as it was found. `factor` is accepted and not used.
void DeformedShapeDraw(const view::Device& dev, double factor, double magnification,
                       DeformedSource source = DeformedSource::Displacement);
void DeformedElementsDraw(const view::Device& dev, double magnification,
                          DeformedSource source = DeformedSource::Displacement);

}  // namespace zelk::diagrams
