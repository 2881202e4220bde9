#pragma once
// The encased tube column the casing walks share, and the kind's member
// design as the run calls it.
#include <cstdint>
#include <memory>
#include <vector>

#include "design/MemberEndForces.h"
#include "design/members/DesignedMembers.h"
#include "design/members/KindSteps.h"
#include "design/members/RoundOffForces.h"
#include "design/members/TubeColumnDesign.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/UnitSystem.h"

namespace zelk::design {

// A box 300 x 300 x 9 SS400 (A 10476, Z 986630, Aw 5400 each way) inside a
// casing 600 wide and 1000 deep of Fc 24, dt 60, 4-D25 SD345 on each X face
// and 2 on each Y face, hoops of 2 legs D13 SD295 at 100, b' 300 across X
// and 700 across Y.
inline DesignSectionRecord TubeCasingSection(DesignKindCode kind) {
  DesignSectionRecord r{};
  r.Symbol = "CT1";
  r.MemberKind = kind;
  r.FlangeSteelGrade = r.WebSteelGrade = "1";
  r.ShapeX = 4;
  r.ShapeXH = r.ShapeXB = "300";
  r.ShapeXT1 = r.ShapeXT2 = "9";
  r.DirectA = "10476";
  r.SecondMomentX = "147994452";
  r.DirectZX = r.DirectZY = "986630";
  r.DirectAWX = r.DirectAWY = "5400";
  r.DirectIX = r.DirectIY = "118.86";
  r.ConcreteKind = 1;
  r.ConcreteFc = "24";
  r.RcShape = 1;
  r.RcWidth = "600";
  r.RcDepth = "1000";
  r.RcDt = "60";
  r.MainBarGrade = 5;
  r.MainBarDiameter = 25;
  r.MainBarCount1 = 4;
  r.MainBarCount2 = 2;
  r.ShearBarGrade = 4;
  r.ShearBarDiameter = 13;
  r.ShearBarCountX = r.ShearBarCountY = 2;
  r.ShearBarPitch = "100";
  r.BPrimeX = "300";
  r.BPrimeY = "700";
  return r;
}

// The kind's member design the run runs on a 3 m column (frame member row
// 1) or truss (`truss`, row 1 of the truss table) whose positions take
// `rows`: the round-off zeroed as the run does, then the kind's design of the
// member at its positions.
inline void TubeMemberDesign(DesignKindCode kind, const SectionRows& rows, ForceTable& forces, ForceTable& moments,
                             ForceTable& shears, bool truss = false) {
  MemberInHand m;
  m.row = 1;
  m.rows = rows;
  if (truss) {
    model::TrussRecord& t = model::TrussTable[1];
    t.MemberLength = 3;
    t.DesignLengthX = t.DesignLengthY = 3000;
    m.truss = &t;
  } else {
    model::FrameMemberRecord& member = model::FrameMemberTable[1];
    member.Length = 3;
    member.DesignLengthX = member.DesignLengthY = 3000;
    m.member = &member;
  }
  PositionOffsetTable offsets{};
  std::vector<int32_t> angleRows;
  DesignPositionResults = {};
  RoundOffForcesZero(rows, forces, moments, shears);
  const std::unique_ptr<KindSteps> steps = TubeKindSteps(kind);
  steps->Begin(kind, 3, 100, 0);
  steps->Design(m, 1, rows, rows, offsets, forces, moments, shears, angleRows);
}

// What a casing walk leaves behind, taken away.
inline void TubeWalkEnd() {
  WorkDesignSections.clear();
  DesignControlDefaultsSet();
  DesignPositionResults = {};
  TubeShares = {};
  model::FrameMemberTable.clear();
  model::TrussTable.clear();
  model::ResultForceToNewton = model::CoordToMm = 0;
}

}  // namespace zelk::design
