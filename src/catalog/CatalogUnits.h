#pragma once
// Factors from the catalogues' fixed units (kg/cm2, t/m3, cm, mm) to the
// current model's unit system (`UnitSystem` and the gravity `SiFactorText` of
// the model header). A wrong factor puts a wrong stiffness into every
// analysis, so each system is listed explicitly; a system outside 1..12 gives 0.
#include <cstdint>

namespace zelk::catalog {

// kg/cm2 to the model's stress unit.
double DbStressFactor();
// t/m3 to the model's unit weight.
double DbUnitWeightFactor();
// cm to the n-th power to the model's length unit to the n-th power.
double DbCmPowerFactor(int16_t n);
// mm to the n-th power to the model's length unit to the n-th power.
double DbMmPowerFactor(int16_t n);

}  // namespace zelk::catalog
