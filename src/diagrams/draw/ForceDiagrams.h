#pragma once
// The member force diagrams of the loaded analysis case over the view: the
// bending moment (My, Mz), torsion (Mx), shear (Qy, Qz) and axial force (N)
// of the displayed elements, with their values stacked beside each element.
// Each fills its title part (the kind's word, the chosen classes' tags and
// its scale) and its unit part ("単位：" and the kind's unit).
#include <string>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

void BendingMomentDiagram(const view::Device& dev, std::string& title, std::string& unit);
void TorsionDiagram(const view::Device& dev, std::string& title, std::string& unit);
void ShearForceDiagram(const view::Device& dev, std::string& title, std::string& unit);
void AxialForceDiagram(const view::Device& dev, std::string& title, std::string& unit);

}  // namespace zelk::diagrams
