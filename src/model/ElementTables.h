#pragma once
// Element tables: frame members, trusses, wall elements, distributed member
// springs and stress-output points, all sized by the member tier
// (rows 0..MemberArrayCapacity). The row of a frame member is its element
// identifier; trusses and walls add 18000 and 36000 (ElementId.h).
// Arrays of n items inside a record are indexed 1..n, element 0 unused, unless
// a comment says otherwise.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/CheckRatio.h"
#include "model/FixedText.h"
#include "model/ModelHeader.h"

namespace zelk::model {

// End codes of a frame member: 0 rigid ("剛"), 1 pin ("ピン"), 2..9 end spring
// of that type ("バネ２" .. "バネ９").
inline constexpr int16_t EndCodeRigid = 0;
inline constexpr int16_t EndCodePin = 1;

// MEMBER row. The end node numbers stand in MemberNodeI and MemberNodeJ.
// Fields marked "design" belong to the section design; the model only clears them.
struct FrameMemberRecord {
  int32_t MemberNo = 0;                   // 1
  std::array<int16_t, 7> EndCode{};       // 4-9: x, y, z at I, then at J (1..6)
  std::string SectionName = Blank(7);     // 10
  int32_t SectionRow = 0;                 // row in SectionTable, 0 none (derived)
  int32_t RigidZoneNo = 0;                // 11 rigid-zone type number, 0 none
  int16_t AxisMethod = 0;                 // 12
  std::string AxisP1Text = Blank(12);     // 13 axis angle
  std::string AxisP2Text = Blank(12);     // 14
  std::string AxisP3Text = Blank(12);     // 15
  std::string DrawIText = Blank(12);      // 16 drawing value of the I end ("作図Ｉ端")
  std::string DrawJText = Blank(12);      // 17 drawing value of the J end ("作図Ｊ端")
  double Length = 0;                      // design: working length, copied with the member
  int32_t IntermediatePointCount = 0;     // set by the result pick-up; not cleared with the row
  std::array<double, 3> DesignWorkValue{};  // design: three working Doubles (0..2)
  double MemberLength = 0;                // distance between the end nodes (ModelExtentSet)
  int32_t DesignWorkLong = 0;             // design: working Long
  // 18-22: design symbol at 1 I end, 2 I-side joint, 3 middle, 4 J-side joint,
  // 5 J end (the file writes them as I end, J end, middle, I joint, J joint).
  std::array<std::string, 6> DesignSymbol{};
  std::array<std::string, 6> PositionSymbol{};    // design: symbol in use at check positions 1..5
  std::array<int32_t, 6> PositionSectionRow{};    // design: working row per position, 0..5
  // 23-26: face length 1 I end about X, 2 I end about Y, 3 J end about X, 4 J end about Y.
  std::array<std::string, 5> FaceLength{};
  std::array<std::string, 3> JointPosition{};     // 27-28: 1 I side, 2 J side
  std::array<int32_t, 4> DesignWorkLongs{};       // design: four working Longs (0..3)
  // 29-30: buckling-length factor 1 about X, 2 about Y (for a beam: the lateral
  // bracing kind and the bracing interval).
  std::array<std::string, 3> BucklingFactor{};
  double DesignLengthX = 0;                       // design: five working Doubles
  double DesignLengthY = 0;
  double SteelCheckLength = 0;
  double MemberPtMax = 0;
  double MemberPwMax = 0;
  float MemberAngleRatio = 0;                     // design: n of the beam's member angle 1/n, 0 none
  MemberCheckRatios CheckRatios;                  // design: the check ratios

  // Names the section design uses for the entered texts.
  std::string& DesignSymbolI() { return DesignSymbol[1]; }
  std::string& DesignSymbolJointI() { return DesignSymbol[2]; }
  std::string& DesignSymbolCentre() { return DesignSymbol[3]; }
  std::string& DesignSymbolJointJ() { return DesignSymbol[4]; }
  std::string& DesignSymbolJ() { return DesignSymbol[5]; }
  std::string& FaceLengthIX() { return FaceLength[1]; }
  std::string& FaceLengthIY() { return FaceLength[2]; }
  std::string& FaceLengthJX() { return FaceLength[3]; }
  std::string& FaceLengthJY() { return FaceLength[4]; }
  std::string& JointPositionI() { return JointPosition[1]; }
  std::string& JointPositionJ() { return JointPosition[2]; }
  std::string& BracingX() { return BucklingFactor[1]; }
  std::string& BracingY() { return BucklingFactor[2]; }
};

// Length and direction of a frame member, recomputed at every model change,
// and the value labels already placed on it in the current diagram.
struct MemberGeometryRecord {
  int16_t LabelCount1 = 0;
  int16_t LabelCount2 = 0;
  double GeometryLength = 0;
  double DirCosX = 0;
  double DirCosY = 0;
  double DirCosZ = 0;
  int16_t StressPointTotal = 0;
};

// TRUSS row; element identifier 18000 + row.
struct TrussRecord {
  int32_t TrussNo = 0;                 // 1
  int32_t NodeI = 0;                   // 2-3 node numbers
  int32_t NodeJ = 0;
  std::string SectionName = Blank(7);  // 4
  int32_t SectionRow = 0;              // derived
  int32_t TensionOnly = 0;             // 5 1 = tension-only member ("引張材")
  std::string DrawIText = Blank(12);   // 6-7
  std::string DrawJText = Blank(12);
  double MemberLength = 0;             // distance between the end nodes (ModelExtentSet)
  std::string TrussDesignSymbol;       // 8
  std::string WorkingSymbol;           // design: symbol in use
  int32_t DesignSectionRow0 = 0;       // design: cleared per kind; the truss takes part while 0
  int32_t DesignSectionRow = 0;        // design: working row for the kind in hand
  std::array<std::string, 3> BucklingFactor{};  // 9-10: 1 about X, 2 about Y
  double DesignLengthX = 0;            // design: three working Doubles
  double DesignLengthY = 0;
  double SteelCheckLength = 0;
  MemberCheckRatios CheckRatios;       // design: the check ratios

  std::string& BucklingX() { return BucklingFactor[1]; }
  std::string& BucklingY() { return BucklingFactor[2]; }
};

// Value labels already placed on a truss or wall in the current diagram.
struct ElementLabelCounter {
  int16_t LabelCount1 = 0;
  int16_t LabelCount2 = 0;
};

// WALL row; element identifier 36000 + row.
struct WallRecord {
  int32_t WallNo = 0;                  // 1
  // 2-5: corner nodes 1 bottom left, 2 bottom right, 3 top left, 4 top right.
  std::array<int32_t, 5> WallNode{};
  int32_t MaterialNo = 0;              // 6
  int32_t WallMethod = 0;              // 7
  std::array<std::string, 5> WallPText{Blank(12), Blank(12), Blank(12), Blank(12), Blank(12)};  // 8-11
  int32_t SectionRow = 0;              // section named by WallPText 1 when WallMethod is 1 (derived)
};

// MEM2-SPRING row.
struct DistributedSpringRecord {
  int32_t MemberNo = 0;                 // 1
  int16_t DistSpringMethod = 0;         // 2 0 value k, 1 per unit length
  std::string KxText = Blank(12);       // 3-6
  std::string KyText2 = Blank(12);
  std::string KzText2 = Blank(12);
  std::string KthetaText2 = Blank(12);
};

// STRESS-POINT and STRESS-POINT2 row.
struct StressPointRecord {
  int32_t MemberNo = 0;   // 1
  int16_t PointMethod = 0;  // 2 0 divisions, 1 lengths, 2 ratios
  // 3-10: P1..P8, texts of 10 (element 0 unused).
  std::array<std::string, 9> PointText{Blank(10), Blank(10), Blank(10), Blank(10), Blank(10),
                                       Blank(10), Blank(10), Blank(10), Blank(10)};
};

// ---- Member-tier arrays, rows 0..MemberArrayCapacity --------------------------------
inline std::vector<FrameMemberRecord> FrameMemberTable;
inline std::vector<MemberGeometryRecord> MemberGeometryTable;
inline std::vector<int32_t> MemberNodeI;  // node number at the I end
inline std::vector<int32_t> MemberNodeJ;  // node number at the J end
inline std::vector<int32_t> MemberPinI;   // 1 when the I end is pinned
inline std::vector<int32_t> MemberPinJ;   // 1 when the J end is pinned
inline std::vector<TrussRecord> TrussTable;
inline std::vector<ElementLabelCounter> TrussLabelCounters;
inline std::vector<WallRecord> WallTable;
inline std::vector<ElementLabelCounter> WallLabelCounters;
inline std::vector<DistributedSpringRecord> DistributedSpringTable;
inline std::vector<StressPointRecord> StressPointTable;
inline std::vector<StressPointRecord> StressPoint2Table;

}  // namespace zelk::model
