#pragma once
// Property tables that elements refer to: materials, sections, rigid zones and
// member-end springs. Fixed capacities; rows 1..count in use.
// Arrays of n items inside a record are indexed 1..n, element 0 unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/FixedText.h"
#include "model/ModelHeader.h"
#include "model/SectionShape.h"

namespace zelk::model {

// MATERIAL row.
struct MaterialRecord {
  int32_t MaterialNo = 0;                    // 1
  std::string YoungText = Blank(12);         // 2 Young's modulus
  std::string ShearModulusText = Blank(12);  // 3
  std::string ExpansionText = Blank(12);     // 4 coefficient of thermal expansion
  std::string PoissonText = Blank(12);       // 5
  std::string UnitWeightText = Blank(12);    // 6
  std::string MaterialName = Blank(20);      // 7 (quoted in the file)
};

// Member class of a section (Kind, SectionKind): 1..4 the four member
// categories, 5 truss, 6 wall element, 7 floor load, 8 without class; 0 cleared.
inline constexpr int16_t SectionKindTruss = 5;
inline constexpr int16_t SectionKindWall = 6;
inline constexpr int16_t SectionKindPlaneLoad = 7;
inline constexpr int16_t SectionKindUnclassified = 8;

// SECTION row.
struct SectionRecord {
  std::string Symbol = Blank(7);             // 1 key by which members name the section
  int16_t MaterialNo = 0;                    // 2
  int16_t Kind = 0;                          // 3 member class (mirrored in SectionKind)
  int16_t Shape = 0;                         // 4 SectionShape: 0 direct, 1..8 shapes, 91 member slots
  std::string P1Text = Blank(12);            // 5-8 A, Ix, Iy, Iz (Shape 0) or dimensions
  std::string P2Text = Blank(12);
  std::string P3Text = Blank(12);
  std::string P4Text = Blank(12);
  std::string RText = Blank(12);             // 9 value r
  std::string WeightAdjustText = Blank(12);  // 10
  std::string KyText = Blank(7);             // 11-12 shear shape factors
  std::string KzText = Blank(7);
  std::string PhiYText = Blank(12);          // 13-14
  std::string PhiZText = Blank(12);
  std::string ZyText = Blank(12);            // 15-16 section moduli
  std::string ZzText = Blank(12);
  int16_t AxialIgnore = 0;                   // 17 1 = axial deformation ignored
  int16_t DrawShape = 0;                     // 18 SectionShape; 0 = draw from P1Text..P4Text
  std::string DrawP1Text = Blank(7);         // 19-22 drawing dimensions
  std::string DrawP2Text = Blank(7);
  std::string DrawP3Text = Blank(7);
  std::string DrawP4Text = Blank(7);
  std::string Comment = Blank(30);           // 23 (quoted in the file)
  // Values used only while an older file is upgraded; elements 1..4, 12 each.
  std::array<std::string, 5> OldValueText{Blank(12), Blank(12), Blank(12), Blank(12), Blank(12)};
  // Numeric drawing dimensions, elements 1..4; for Shape 91 elements 2 and 3
  // hold the member slots.
  std::array<float, 5> DrawDim{};
  // Stiffness values set when a row is read, elements 1..4: A, Iy, Iz, Ix for
  // Shape 0, else 1.0 each.
  std::array<float, 5> SectionAuxValue{};
};

// RIGID-ZONE row.
struct RigidZoneRecord {
  int32_t TypeNo = 0;                    // 1 referred to by RigidZoneNo of members
  std::string LambdaYiText = Blank(12);  // 2-5
  std::string LambdaYjText = Blank(12);
  std::string LambdaZiText = Blank(12);
  std::string LambdaZjText = Blank(12);
};

// MEM1-SPRING row (member-end spring types 2..9).
struct EndSpringRecord {
  int16_t TypeNo = 0;                  // 1
  int16_t SpringMethod = 0;            // 2
  std::string KthetaText = Blank(12);  // 3
};

inline std::vector<MaterialRecord> MaterialTable = std::vector<MaterialRecord>(MaterialBound + 1);
inline std::vector<SectionRecord> SectionTable = std::vector<SectionRecord>(SectionBound + 1);
// Each section row's Kind; every store of Kind stores it here too.
inline std::vector<int32_t> SectionKind = std::vector<int32_t>(SectionBound + 1);
inline std::vector<RigidZoneRecord> RigidZoneTable = std::vector<RigidZoneRecord>(RigidZoneBound + 1);
inline std::vector<EndSpringRecord> EndSpringTable = std::vector<EndSpringRecord>(EndSpringBound + 1);

}  // namespace zelk::model
