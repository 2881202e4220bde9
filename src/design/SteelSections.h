#pragma once
// Steel section properties of a working design section (WorkDesignSections),
// from the steel-section catalogue or from the dimensions of its shape, and
// the checks and lookups the preparation of the design sections makes on it.
// Working rows hold the values as texts in mm units.
#include <cstdint>
#include <string>

#include "model/DesignTables.h"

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

// Whether the design conditions of member kind `kind` deduct the flange
// bolt holes (「ﾌﾗﾝｼﾞボルト穴欠損」 控除する): a steel beam's or a steel
// column's; no other kind deducts any.
bool SteelHolesDeducted(DesignKindCode kind);

// The bolt holes a steel member in tension loses: whether its kind's
// design conditions deduct the flange holes, and the hole's diameter (mm):
// the column bolt of the conditions, for every kind, and 2 mm of clearance.
// A run builds it from the conditions; the checks take it as it is given.
struct TensionHoles {
  bool deducted = false;
  double diameter = 0;
};
TensionHoles TensionHolesOf(DesignKindCode kind, const DesignControlRecord& conditions);

// The net area (mm2) that working row `r` carries tension by where it is not
// its DirectA: a bolted plate, channel or angle (one whose `holes` are
// deducted) loses a hole of `holes`' diameter and, a channel or an angle,
// the part its connection leaves idle. 0 where DirectA carries it (a section
// flagged as a tension member holds its net area there), below 0 where
// nothing is left. Reads nothing but its arguments.
double SteelTensionNetArea(const DesignSectionRecord& r, const TensionHoles& holes);

// The parts of a steel section that take their own grade's strength: the
// flanges (FlangeSteelGrade; the whole of a shape of one piece) and the web
// (WebSteelGrade).
enum class SteelPart { Flange, Web };

// The thickness (mm) whose band decides the strength of `part` of working
// row `r`: the plate's own. A plate (四角形) is as thick as its thinner side,
// a round bar as its diameter, a tube as its wall; a box's flanges are t2
// and its webs t1, as are an H's, a channel's, a T's and an angle's legs
// (t2 the B leg's, t1 the H leg's). Values given directly: t2 and t1 as
// typed (none: the thinnest band).
double SteelPartThickness(const DesignSectionRecord& r, SteelPart part);

// The strength of `part` of working row `r` at its own thickness:
// SteelStrengthGet of its grade (which: 1 long-term, 2 F; mode 1 normal
// stress, else shear).
double SteelPartStrength(const DesignSectionRecord& r, SteelPart part, int32_t which, int32_t mode);

// The thickest a plate of a grade code may be: the strength table of the
// grades stops there. A strength given as such holds at any thickness.
inline constexpr double SteelTableThicknessMax = 100;
// The part of the steel of working row `r` whose thickness lies past the
// strength table of its grade code, named by its entry and thickness
// ("ｔ２ 120.0 mm", "径 120.0 mm"), the first-shape flange and web before a
// second shape's; "" when every part's strength is in the table.
std::string SteelThicknessPastTable(const DesignSectionRecord& r);

// What a steel section carries: an axial force (by its area), or a moment
// about X or about Y (by its second moment).
enum class SteelAction { Axial, BendingX, BendingY };

// The normal-stress allowable (which as for SteelPartStrength) of the whole
// steel of working row `r` under `action`, each plate at its own grade's
// strength at its own thickness, weighted by what the plate carries of the
// action: its area, or its second moment about the section's centroid. The
// second shape of an SRC column counts with its own plates. The flanges'
// allowable where the flanges and the web are of one strength, and where
// the section gives no plates (values given directly, a round bar, a tube).
double SteelSectionAllowable(const DesignSectionRecord& r, SteelAction action, int32_t which);

// The radius of gyration (mm) of an angle about its minor principal axis,
// which lies across the corner, inclined to the legs: the least radius of
// the section and the one it buckles about. From the two legs without
// fillets (the leg along the depth H thick t1, the leg along X B thick t2);
// 0 when the legs give no area.
double AngleMinorRadius(double H, double B, double t1, double t2);

// Sets WidthThicknessNG of working section `r` to 1 when a plate of its
// shape exceeds its width-thickness limit (a tension member's and an
// unmeasured shape's to 0). Reads nothing but the section and the steel
// strengths of its grades.
void WidthThicknessCheck(DesignSectionRecord& r);

// For an SRC column row whose user row gives no steel area: the properties of
// its first shape and its second shape (ShapeY 11, 12, 13) combined.
void SrcColumnWebShape(int32_t row);

}  // namespace zelk::design
