#pragma once
// What a member check takes of the design conditions, read from them once by
// the run and passed to each check: whether the bars and hoops the user gave
// are checked or the least that carry the forces are designed, and the rule
// of the kind's design shear. A check reads no design condition itself.
#include <cstdint>

#include "model/DesignTables.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

struct CheckControl {
  bool checkGiven = false;    // 検定: the bars and hoops given are checked; 選定: they are designed
  int32_t shearMethod = 1;    // 0 the smaller of the magnified and the yield-moment shear, 1 the magnified, 2 the yield-moment one
  double momentFactor = 1.1;  // the factor on the shear of the yield moments
  double axialFactor = 2.0;   // a column's factor on the horizontal loads' axial force, for its ultimate moments
  double pwLeast = 0.002;     // a column's least hoop ratio (a ratio, not percent)
};

// The beams' control (RC and SRC beams) of the conditions `d`.
inline CheckControl BeamCheckControl(const DesignControlRecord& d) {
  return {.checkGiven = d.DesignMethod == 1,
          .shearMethod = d.RcBeamShearMethod,
          .momentFactor = vb::Val(d.RcBeamMyFactor),
          .axialFactor = 0,
          .pwLeast = 0};
}

// The columns' control (RC, SRC and the tube's casing) of the conditions `d`.
inline CheckControl ColumnCheckControl(const DesignControlRecord& d) {
  return {.checkGiven = d.DesignMethod == 1,
          .shearMethod = d.RcColumnShearMethod,
          .momentFactor = vb::Val(d.RcColumnMyFactor),
          .axialFactor = vb::Val(d.RcColumnNeFactor),
          .pwLeast = vb::Val(d.RcColumnPwMin) / 100};
}

}  // namespace zelk::design
