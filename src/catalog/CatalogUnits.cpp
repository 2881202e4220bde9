#include "catalog/CatalogUnits.h"

#include <cmath>

#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::catalog {

namespace {

// g of the model: the number its gravity text begins with, standard gravity
// when that is 0 (an empty text, "0" or no number).
double Gravity() {
  const double g = vb::Val(model::ModelHeader.SiFactorText);
  return g == 0 ? model::StandardGravity : g;
}

// The model's length unit: 1 cm, 2 m, 3 mm, 4 the unitless system, 0 unknown.
int LengthUnit() {
  switch (model::ModelHeader.UnitSystem) {
    case 1: case 3: case 5: case 7: case 8: case 11: case 12: return 1;
    case 2: case 6: case 10: return 2;
    case 9: return 3;
    case 4: return 4;
    default: return 0;
  }
}

}  // namespace

double DbStressFactor() {
  const double g = Gravity();
  switch (model::ModelHeader.UnitSystem) {
    case 1: case 3: case 4: case 11: return 1;
    case 2: case 10: return 10;
    case 5: case 12: return 0.001;
    case 6: return 10 * g;
    case 7: return g;
    case 8: return 0.001 * g;
    case 9: return g / 100;
    default: return 0;
  }
}

double DbUnitWeightFactor() {
  const double g = Gravity();
  switch (model::ModelHeader.UnitSystem) {
    case 1: case 2: case 4: case 10: return 1;
    case 3: case 11: return 0.001;
    case 5: case 12: return 0.000001;
    case 6: return g;
    case 7: return 0.001 * g;
    case 8: case 9: return 0.000001 * g;
    default: return 0;
  }
}

double DbCmPowerFactor(int16_t n) {
  switch (LengthUnit()) {
    case 1: case 4: return 1;
    case 2: return std::pow(0.01, n);
    case 3: return std::pow(10.0, n);
    default: return 0;
  }
}

double DbMmPowerFactor(int16_t n) {
  switch (LengthUnit()) {
    case 1: return std::pow(0.1, n);
    case 2: return std::pow(0.001, n);
    case 3: case 4: return 1;
    default: return 0;
  }
}

}  // namespace zelk::catalog
