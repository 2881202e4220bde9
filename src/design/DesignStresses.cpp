/*
 * Scales one member's forces as read, moves its end moments to the check points and forms the
 * short-term combinations and design shears. DesignPositionsSet fixes the check distances in mm;
 * DesignStressesMake then uses them, with a QE factor per position, and rewrites the tables in
 * place. A second run on the same tables would scale and reduce them again, so they must be
 * freshly read for each member.
 */
#include "design/DesignStresses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

double Sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

// The rigid-zone row of type number `type` (0 when there is none); the
// types are usually numbered by their rows, so that row is tried first.
const model::RigidZoneRecord* RigidZoneOf(int32_t type) {
  if (type <= 0) return nullptr;
  // Row 0 is unused, so the last usable row is one below the table size; an empty table gives -1,
  // and no row is then touched.
  const int32_t count =
      std::min<int32_t>(model::ModelHeader.RigidZoneCount, static_cast<int32_t>(model::RigidZoneTable.size()) - 1);
  if (type <= count && model::RigidZoneTable[At(type)].TypeNo == type) return &model::RigidZoneTable[At(type)];
  for (int32_t z = 1; z <= count; ++z)
    if (model::RigidZoneTable[At(z)].TypeNo == type) return &model::RigidZoneTable[At(z)];
  return nullptr;
}

}  // namespace

bool QeFactorOf(DesignKindCode memberKind, double& factor) {
  factor = 1.0;
  switch (memberKind) {
    case KindRcBeam:
    case KindSrcBeam: return vb::TryCDbl(DesignControl.RcBeamQeFactor, factor);
    case KindRcColumn:
    case KindSrcColumn:
    case KindEncasedTube:
    case KindFilledEncasedTube: return vb::TryCDbl(DesignControl.RcColumnQeFactor, factor);
    default: return true;
  }
}

double MemberLargest(const ForceTable& table, int component, int c) {
  double largest = 0;
  for (int p = 1; p <= 5; ++p) largest = std::max(largest, std::abs(table[At(component)][At(c)][At(p)]));
  return largest;
}

// Uses row 2, so the long-term distances have no effect: 6000 mm with 300 and 350 mm gives 5350
// mm.
double ClearLength(double lengthMm, const PositionOffsetTable& offsets, int axis) {
  const AxisOffsetTable& o = offsets[At(axis)];
  return lengthMm - o[2][1] - o[2][5];
}

// A row outside the member table throws through at(). A positive zone number that matches no row
// still counts as rigid, but its distances are 0.
void DesignPositionsSet(int32_t memberRow, PositionOffsetTable& offsets) {
  offsets = {};
  const model::FrameMemberRecord& m = model::FrameMemberTable.at(At(memberRow));
  const model::RigidZoneRecord* zone = RigidZoneOf(m.RigidZoneNo);
  const bool rigid = m.RigidZoneNo > 0;
  // Axis 1 (about X) bends in the plane of lambda y and of the faces about X,
  // axis 2 (about Y) in that of lambda z and of the faces about Y.
  struct AxisInputs {
    const std::string model::RigidZoneRecord::*lambdaI;
    const std::string model::RigidZoneRecord::*lambdaJ;
    std::size_t faceI, faceJ;
  };
  const AxisInputs inputs[3] = {{},
                                {&model::RigidZoneRecord::LambdaYiText, &model::RigidZoneRecord::LambdaYjText, 1, 3},
                                {&model::RigidZoneRecord::LambdaZiText, &model::RigidZoneRecord::LambdaZjText, 2, 4}};
  for (int axis = 1; axis <= 2; ++axis) {
    const AxisInputs& in = inputs[axis];
    AxisOffsetTable& o = offsets[At(axis)];
    const double lambdaI = zone ? vb::Val(zone->*in.lambdaI) * model::CoordToMm : 0;
    const double lambdaJ = zone ? vb::Val(zone->*in.lambdaJ) * model::CoordToMm : 0;
    if (DesignControl.LongTermEndPosition == 1 && rigid) {
      o[1][1] = lambdaI;
      o[1][5] = lambdaJ;
    }
    switch (DesignControl.HorizontalEndPosition) {
      case 1:
        if (rigid) {
          o[2][1] = lambdaI;
          o[2][5] = lambdaJ;
        }
        break;
      case 2: {
        const double faceI = vb::Val(m.FaceLength[in.faceI]) * model::CoordToMm;
        const double faceJ = vb::Val(m.FaceLength[in.faceJ]) * model::CoordToMm;
        // A face length of 0 is kept and puts the check at the member end. Faces 300 and -1 with
        // lambda J 250 give 300 and 250.
        o[2][1] = faceI < 0 ? lambdaI : faceI;
        o[2][5] = faceJ < 0 ? lambdaJ : faceJ;
        break;
      }
      default: break;
    }
  }
}

void DesignStressesMake(int32_t layout, const DesignStressFactors& factors, const PositionOffsetTable& offsets,
                        const PositionRowTable& positionRows, ForceTable& S, ForceTable& M, ForceTable& D) {
  const double a = factors.longTerm, b = factors.horizontal, c = factors.shear;
  constexpr int L = CombinationL;
  // Shear times distance must come out in the moments' length unit: with CoordToMm 1000, an offset
  // of 350 mm becomes 0.35.
  const double toModel = model::CoordToMm != 0 ? 1.0 / model::CoordToMm : 0.0;
  // The distance of a moment about its own axis: component 1 about X, 2 about Y.
  const auto d = [&](int row, int p, int moment) { return offsets[At(moment)][At(row)][At(p)] * toModel; };

  // Held per position because the positions may carry sections of different kinds; a position
  // without a valid row gets 1.
  std::array<double, 6> n{};
  for (int p = 1; p <= 5; ++p) {
    const int32_t row = positionRows[At(p)];
    const DesignKindCode kind =
        row > 0 && At(row) < WorkDesignSections.size() ? WorkDesignSections[At(row)].MemberKind : KindNone;
    if (!QeFactorOf(kind, n[At(p)])) n[At(p)] = 1.0;
  }

  for (int k = 0; k <= 2; ++k)
    for (int p = 1; p <= 5; ++p) {
      S[At(k)][L][At(p)] *= a;
      M[At(k)][L][At(p)] *= a;
      D[At(k)][L][At(p)] = S[At(k)][L][At(p)];
    }

  // Long-term end moments at the check points: My with Qz, Mz with Qy.
  for (int p : {1, 5}) {
    // Must run before the combinations below, since layout 2 adds its horizontal moments to these
    // reduced ones. A zero moment stays zero, its sign being 0.
    for (auto [q, m] : {std::pair{2, 1}, std::pair{1, 2}}) {
      double& moment = M[At(m)][L][At(p)];
      moment -= Sgn(moment) * std::abs(S[At(q)][L][At(p)]) * d(1, p, m) * b;
    }
  }

  if (layout == 2) {
    for (int p = 1; p <= 5; ++p) {
      const std::size_t P = At(p);
      for (auto [h, plus, minus] : {std::array{2, 3, 4}, std::array{5, 6, 7}}) {
        S[0][At(plus)][P] = S[0][L][P] + b * S[0][At(h)][P];
        S[0][At(minus)][P] = S[0][L][P] - b * S[0][At(h)][P];
        M[0][At(plus)][P] = M[0][L][P] + b * M[0][At(h)][P];
        M[0][At(minus)][P] = M[0][L][P] - b * M[0][At(h)][P];
        for (auto [q, m] : {std::pair{2, 1}, std::pair{1, 2}}) {
          // With qL 20, qH 30, b and c 1 and n 1.5, the shears are 50 and -10 and the design
          // shears 65 and -25.
          const double qL = S[At(q)][L][P], qH = S[At(q)][At(h)][P];
          S[At(q)][At(plus)][P] = qL + b * c * qH;
          S[At(q)][At(minus)][P] = qL - b * c * qH;
          D[At(q)][At(plus)][P] = qL + b * n[P] * qH;
          D[At(q)][At(minus)][P] = qL - b * n[P] * qH;
          const double mH = M[At(m)][At(h)][P];
          // The reduction shrinks the horizontal moment whatever its sign: mH -100, qH 30 and 0.5
          // give -85. Between the ends the distance is 0, so nothing changes.
          const double reduced = mH - Sgn(mH) * std::abs(qH) * d(2, p, m);
          M[At(m)][At(plus)][P] = M[At(m)][L][P] + b * reduced;
          M[At(m)][At(minus)][P] = M[At(m)][L][P] - b * reduced;
        }
      }
    }
  } else if (layout == 3) {
    for (int p = 1; p <= 5; ++p) {
      const std::size_t P = At(p);
      for (auto [slot, plus, minus] : {std::array{2, 3, 4}, std::array{5, 6, 7}}) {
        // Recovers the horizontal part by taking the long-term force from the short-term one, so
        // that QE magnifies that part alone. The plus and minus calls share the slot, so each must
        // finish with its difference before the next overwrites it.
        const auto shortTerm = [&](int q, int m, int s) {
          const std::size_t Q = At(q), Mi = At(m), Sl = At(slot), Si = At(s);
          S[Q][Sl][P] = S[Q][Si][P] - S[Q][L][P];
          M[Mi][Sl][P] = M[Mi][Si][P] - M[Mi][L][P];
          D[Q][Si][P] = S[Q][L][P] + b * n[P] * S[Q][Sl][P];
          // The sign comes from the horizontal part, not the total: long-term 80 and short-term 30
          // leave -50, so shear 30 at 0.5 raises the total to 45, with b 1.
          M[Mi][Si][P] -= Sgn(M[Mi][Sl][P]) * std::abs(S[Q][Sl][P]) * d(2, p, m) * b;
        };
        shortTerm(2, 1, plus);
        shortTerm(2, 1, minus);
        S[0][At(slot)][P] = S[0][At(plus)][P] - S[0][L][P];
        M[0][At(slot)][P] = M[0][At(plus)][P] - M[0][L][P];
        shortTerm(1, 2, plus);
        shortTerm(1, 2, minus);
      }
    }
  }
}

}  // namespace zelk::design
