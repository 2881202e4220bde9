#pragma once
// The forces of a column's shear design with one axial force at both ends,
// as a column without load along it carries.
#include "design/members/RcColumn.h"

namespace zelk::design {

inline ColumnShearForces SameAxialAtBothEnds(double NL, double dN, double M = 0, double Q = 0, double QD = 0) {
  ColumnShearForces forces;
  forces.ends = {ColumnEndAxial{NL, dN}, ColumnEndAxial{NL, dN}};
  forces.M = M;
  forces.Q = Q;
  forces.QD = QD;
  return forces;
}

}  // namespace zelk::design
