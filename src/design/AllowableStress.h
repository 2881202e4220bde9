#pragma once
// Material data of the member design: bar geometry, allowable stresses of bars
// and concrete (with the Young's modulus ratio), design strength of steel.
// Stresses in N/mm2, lengths in mm unless stated.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace zelk::design {

// Looks the bar up (deformed table for grades 3..6, round table otherwise).
// A bar in the table sets area (mm2), outer diameter (mm) and perimeter (cm,
// as tabulated). A bar not in the table leaves the perimeter unchanged and
// turns the area and outer diameter passed in into mm units (x100, x10).
void BarDataGet(int32_t grade, int32_t diameter, double& area, double& outerDiameter, double& perimeter);

// Allowable tensile stress of a bar grade 1..6: term 1 long-term, 2
// short-term (any other term 0); use 2 is shear reinforcement, anything else
// main bars. A grade outside 1..6 gives 0.
double BarAllowableStressGet(int32_t grade, int32_t diameter, int32_t term, int32_t use);
// Allowable compressive stress of main bars of grade 1..6 (term as above):
// the tensile one without its reduction for thick bars, which holds for
// tension only.
double BarCompressionAllowableGet(int32_t grade, int32_t term);

// Allowable stresses of concrete, index 1 long-term and 2 short-term:
// compression, shear, bond of top bars, bond of other bars; and the Young's
// modulus ratio n of the strength, which the bars' stresses in a cracked
// section are read with.
struct ConcreteAllowables {
  std::array<double, 3> compression{}, shear{}, bondTop{}, bondOther{};
  double n = 0;
};
// The allowables of concrete of strength fc (N/mm2) and kind 1..4 with main
// bars of grade barGrade: the bond is that of those bars (deformed from
// grade 3, round below), never of the stirrups. Reads and writes nothing
// else.
ConcreteAllowables ConcreteAllowableStressGet(double fc, int32_t concreteKind,
                                              int32_t barGrade);

// The Young's modulus ratio n of concrete of strength fc by its band.
double YoungRatioOfStrength(double fc);

// Steel of grade text "1".."7" (else the text is a strength F, whatever the
// thickness) and plate thickness t (mm): which 1 long-term allowable stress
// F/1.5, 2 F; mode 1 normal stress, anything else shear (divided by the
// square root of 3). A plate of a grade code thicker than 100 gives 1.0.
double SteelStrengthGet(const std::string& grade, double thickness, int32_t which, int32_t mode);

// The Young's modulus of structural steel, N/mm2.
inline constexpr double SteelYoungModulus = 205000;

// The numerator of the first lateral-buckling allowable of a steel flange,
// fb = FlangeBucklingNumerator / (lb h / Af) (N/mm2, long-term).
inline constexpr double FlangeBucklingNumerator = 89000;

// The Young's modulus (N/mm2) of the concrete filling a steel tube, of
// strength Fc (N/mm2): (3.32 √Fc + 6.9) × 10³.
inline double FillingConcreteYoungModulus(double Fc) { return (3.32 * std::sqrt(Fc) + 6.9) * 1000; }

// The critical slenderness Λ = π √(E / 0.6 F) of a steel of strength F
// (N/mm2): the slenderness past which the compression allowable is elastic.
double CriticalSlendernessOf(double F);

}  // namespace zelk::design
