#pragma once
// Steel section properties of a working design section (WorkDesignSections),
// from the steel-section catalogue or from the dimensions of its shape, and
// the checks and lookups the preparation of the design sections makes on it.
// Working rows hold the values as texts in mm units.
#include <cstdint>
#include <string>

namespace zelk::design {

// Properties of working row `row` from the catalogue row of its shape and
// dimensions (A, the second moments and moduli as tabulated, shear areas from
// the dimensions), reduced for bolt holes and web loss as the design
// conditions of its member kind say. Writes nothing when no row matches. A
// catalogue box row with no fourth dimension matches as t2 = t1; the catalogue
// itself is not changed.
void SteelSectionFromCatalogue(int32_t row);

// Properties of working row `row` computed from its shape and dimensions.
void SteelSectionProperties(int32_t row);

// The radius of gyration (mm) of an angle about its minor principal axis,
// which lies across the corner, inclined to the legs: the least radius of
// the section and the one it buckles about. From the two legs without
// fillets (the leg along the depth H thick t1, the leg along X B thick t2);
// 0 when the legs give no area.
double AngleMinorRadius(double H, double B, double t1, double t2);

// Sets WidthThicknessNG of working row `row` to 1 when a plate of its shape
// exceeds its width-thickness limit.
void WidthThicknessCheck(int32_t row);

// For an SRC column row whose user row gives no steel area: the properties of
// its first shape and its second shape (ShapeY 11, 12, 13) combined.
void SrcColumnWebShape(int32_t row);

}  // namespace zelk::design
