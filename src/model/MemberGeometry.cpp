/*
 * Looks up node rows by number and derives a line's length and direction cosines from the shared
 * coordinate arrays, reporting failure through the global OperationCancelled.
 */
#include "model/MemberGeometry.h"

#include <cmath>

#include "model/ModelHeader.h"
#include "model/NodeTables.h"

namespace zelk::model {

int32_t NodeRowByNumber(int32_t number) {
  // Widened before the sign goes: -2147483648 has no 32-bit magnitude.
  const int64_t key = number < 0 ? -static_cast<int64_t>(number) : number;
  if (key > 100000 || key >= static_cast<int64_t>(NodeIndexByNumber.size())) return 0;
  return NodeIndexByNumber[static_cast<std::size_t>(key)];
}

void LengthCosinesCalc(int32_t nI, int32_t nJ, double& length, double& cx, double& cy, double& cz) {
  // Reset on each call, so a caller must read it before the next one.
  OperationCancelled = 0;
  length = cx = cy = cz = 0;
  const int32_t ri = NodeRowByNumber(nI), rj = NodeRowByNumber(nJ);
  if (ri == 0 || rj == 0 || ri == rj) {
    OperationCancelled = -1;
    return;
  }
  const auto i = static_cast<std::size_t>(ri), j = static_cast<std::size_t>(rj);
  const double dx = NodeX[j] - NodeX[i];
  const double dy = NodeY[j] - NodeY[i];
  const double dz = NodeZ[j] - NodeZ[i];
  length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Leaves the cosines at zero instead of dividing 0 by 0; otherwise a difference of (3, 0, 4)
  // gives length 5 and cosines 0.6, 0, 0.8.
  if (length == 0) return;
  cx = dx / length;
  cy = dy / length;
  cz = dz / length;
}

}  // namespace zelk::model
