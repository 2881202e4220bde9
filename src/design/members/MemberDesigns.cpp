// The member calculations that are built, in the run's one table. A kind
// left out here stops the run before it writes anything.
#include "design/SectionDesignRun.h"
#include "design/members/RcBeamDesign.h"
#include "design/members/SteelMemberDesign.h"
#include "design/members/TubeColumnDesign.h"

namespace zelk::design {

void MemberDesignsRegister() {
  MemberDesignRegister(1, [](int32_t& lastRow, int32_t) { RcBeamDesign(lastRow); });
  MemberDesignRegister(2, [](int32_t& lastRow, int32_t) { RcColumnDesign(lastRow); });
  MemberDesignRegister(3, [](int32_t& lastRow, int32_t kind) { SteelMemberDesign(lastRow, kind); });
  MemberDesignRegister(4, [](int32_t& lastRow, int32_t kind) { SteelMemberDesign(lastRow, kind); });
  MemberDesignRegister(5, [](int32_t& lastRow, int32_t) { SrcBeamDesign(lastRow); });
  MemberDesignRegister(6, [](int32_t& lastRow, int32_t) { SrcColumnDesign(lastRow); });
  for (int32_t kind : {61, 62, 63})
    MemberDesignRegister(kind, [](int32_t& lastRow, int32_t k) { TubeColumnDesign(lastRow, k); });
}

}  // namespace zelk::design
