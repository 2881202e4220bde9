#include "loads/CmqMemberLoad.h"

#include "model/MemberLoadTypes.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

double MemberLoadFactor(const model::MemberLoadRecord& record) {
  const double f = vb::Val(record.FactorText);
  return f == 0 ? 1.0 : f;
}

int MemberLoadCmqArgs(const model::MemberLoadRecord& record, double L, std::array<CmqShapeArgs, 2>& passes) {
  passes = {};
  const int32_t type = record.LoadType;
  const model::MemberLoadType* kind = model::MemberLoadTypeOf(type);
  if (kind == nullptr || !kind->cmqOfRow) return 0;
  double p[7] = {};
  for (std::size_t k = 1; k <= 6; ++k) {
    p[k] = vb::Val(record.MemberLoadPText[k]);
    // Positions are lengths, or fractions of the member length with basis 1.
    if (kind->position[k] && record.LengthBasis == 1) p[k] *= L;
  }
  const int32_t dirCode = record.LoadDirection >= 0 && record.LoadDirection <= 20 ? record.LoadDirection : 0;
  CmqShapeArgs a;
  a.Shape = CmqLoadTypeMap[static_cast<std::size_t>(type)];
  a.Direction = CmqDirectionMap[static_cast<std::size_t>(dirCode)];
  switch (type) {
    case 0: a.A1 = p[1]; break;
    case 1: {
      a.A1 = p[1];
      a.A2 = p[2];
      a.A3 = p[3];
      CmqShapeArgs second = a;
      second.A1 = p[4];
      second.A2 = p[5];
      second.A3 = p[6];
      passes[0] = a;
      passes[1] = second;
      return 2;
    }
    case 2:
      a.A1 = p[1];
      a.A3 = p[2];
      a.A4 = L - a.A3;
      break;
    case 3:
    case 9:
      a.A1 = p[1];
      a.A2 = p[2];
      a.A3 = p[3];
      a.A4 = p[4];
      break;
    case 4: a.A1 = L / 2; break;
    case 5:
      a.A1 = p[1];
      a.A2 = p[1];
      break;
    default:  // 6, 7, 8: two, three, four panels of width 2 P1
      a.A1 = 2 * p[1];
      a.A2 = type - 4;
      break;
  }
  passes[0] = a;
  return 1;
}

}  // namespace zelk::loads
