/*
 * Reads a load's multiplier from text; a blank or zero field leaves the load unscaled.
 */
#include "loads/CmqMemberLoad.h"

#include "platform/vb/Vb.h"

namespace zelk::loads {

double MemberLoadFactor(const model::MemberLoadRecord& record) {
  const double f = vb::Val(record.FactorText);
  return f == 0 ? 1.0 : f;
}

}  // namespace zelk::loads
