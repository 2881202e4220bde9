#pragma once
// The twelve unit systems: the unit texts shown beside the model's numbers,
// the name of the system, and the factors the section design uses to bring
// forces and lengths to newtons and millimetres. The model's numbers are never
// converted; the code only decides what is shown and how results are scaled.
#include <functional>
#include <string>
#include <string_view>

namespace zelk::model {

// Unit texts of the current system, each left-aligned and filled with blanks
// to its width in characters. Displays trim them.
struct UnitLabels {
  std::string UnitCoordinate = std::string(16, ' ');        // coordinates, member lengths
  std::string UnitLength = std::string(7, ' ');             // section dimensions
  std::string UnitArea = std::string(12, ' ');              // section areas
  std::string UnitSectionModulus = std::string(12, ' ');    // section moduli
  std::string UnitInertia = std::string(12, ' ');           // second moments of area
  std::string UnitStress = std::string(12, ' ');            // stresses, elastic moduli
  std::string UnitWeight = std::string(12, ' ');            // unit weights per volume
  std::string UnitForce = std::string(12, ' ');             // input forces
  std::string UnitMoment = std::string(12, ' ');            // input moments
  std::string UnitDisplacement = std::string(7, ' ');       // displacements and rotations
  std::string UnitResultMoment = std::string(10, ' ');      // result moments
  std::string UnitResultForce = std::string(10, ' ');       // result forces
  std::string UnitRotation = std::string(12, ' ');          // rotations
  std::string UnitLineLoad = std::string(12, ' ');          // line loads
  std::string UnitAreaLoad = std::string(12, ' ');          // area loads
  std::string UnitRotationalSpring = std::string(12, ' ');  // rotational spring constants
  std::string UnitFloorArea = std::string(12, ' ');         // floor areas
};

// The 17 fields in their order, with their widths in characters.
struct UnitLabelField {
  std::string UnitLabels::*field;
  int width;
};
inline constexpr UnitLabelField UnitLabelFields[17] = {
    {&UnitLabels::UnitCoordinate, 16},     {&UnitLabels::UnitLength, 7},
    {&UnitLabels::UnitArea, 12},           {&UnitLabels::UnitSectionModulus, 12},
    {&UnitLabels::UnitInertia, 12},        {&UnitLabels::UnitStress, 12},
    {&UnitLabels::UnitWeight, 12},         {&UnitLabels::UnitForce, 12},
    {&UnitLabels::UnitMoment, 12},         {&UnitLabels::UnitDisplacement, 7},
    {&UnitLabels::UnitResultMoment, 10},   {&UnitLabels::UnitResultForce, 10},
    {&UnitLabels::UnitRotation, 12},       {&UnitLabels::UnitLineLoad, 12},
    {&UnitLabels::UnitAreaLoad, 12},       {&UnitLabels::UnitRotationalSpring, 12},
    {&UnitLabels::UnitFloorArea, 12},
};

// The program-wide unit texts.
inline UnitLabels UnitLabelsRecord;

// Conversion factors read by the section design.
inline double GravityValue = 9.80665;   // g, to turn mass-based force units into newtons
inline double ForceToNewton = 0;        // model force unit to N
inline double ResultForceToNewton = 0;  // result force unit to N
inline double SectionLengthToMm = 0;    // section-dimension length unit to mm
inline double CoordToMm = 0;            // coordinate (member length) unit to mm

// The name of the unit system the main window shows in its unit label.
inline std::string UnitSystemCaption;
// Shows the caption wherever it is displayed; the main window installs it
// while it exists, so every caller of UnitSystemSet updates the label.
inline std::function<void(const std::string&)> UnitSystemCaptionShow;

inline constexpr double StandardGravity = 9.80665;

// Sets the unit texts, the factors, the caption and the six diagram unit
// labels for a unit-system code and the gravity text of the model header. The
// gravity is the number the text begins with, 9.80665 when that is 0 (empty or
// not a number). A code outside 1..12 shows system 1's texts, factors and name
// (the caller's code itself is left as it is).
void UnitSystemSet(int unitSystem, std::string_view siFactorText);

// The same for the current model: reads `UnitSystem` and `SiFactorText` of the
// model header.
void UnitSystemSet();

}  // namespace zelk::model
