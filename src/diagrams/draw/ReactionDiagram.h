#pragma once
// The support reactions of the loaded case at every displayed node that
// carries one: numbers stacked beside the node, or force arrows and moment
// arcs with their values.
#include <string>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Diagram code 6. Title part "反力 " and the shown components ("X ", "Y ",
// "Z ", "MX ", "MY ", "MZ "); unit part "単位：" and the reaction unit.
void ReactionDiagram(const view::Device& dev, std::string& title, std::string& unit);

// The arrow length and arc radius of the reaction marks on the device: 16
// canvas units at the mark base size 40 on the screen, -0.2 page units on
// paper, times the mark scale; the radius 1.5 times the length.
void ReactionMarkSize(const view::Device& dev, double& length, double& radius);

}  // namespace zelk::diagrams
