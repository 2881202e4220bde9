#pragma once
// The design texts that belong to one end of a frame member: the symbol at
// the end, the symbol and the position of the joint on that side, and the
// face lengths there. They describe the member at that node, so an edit that
// moves a member's ends (a division, a join) moves them with the end.
#include <string>

#include "model/ElementTables.h"

namespace zelk::edit {

struct EndDesign {
  std::string symbol, jointSymbol, jointPosition, faceX, faceY;
};

enum class MemberEnd { I, J };

inline EndDesign EndDesignOf(const model::FrameMemberRecord& m, MemberEnd end) {
  if (end == MemberEnd::I)
    return {m.DesignSymbol[1], m.DesignSymbol[2], m.JointPosition[1], m.FaceLength[1], m.FaceLength[2]};
  return {m.DesignSymbol[5], m.DesignSymbol[4], m.JointPosition[2], m.FaceLength[3], m.FaceLength[4]};
}

inline void EndDesignSet(model::FrameMemberRecord& m, MemberEnd end, const EndDesign& d) {
  const bool i = end == MemberEnd::I;
  m.DesignSymbol[i ? 1 : 5] = d.symbol;
  m.DesignSymbol[i ? 2 : 4] = d.jointSymbol;
  m.JointPosition[i ? 1 : 2] = d.jointPosition;
  m.FaceLength[i ? 1 : 3] = d.faceX;
  m.FaceLength[i ? 2 : 4] = d.faceY;
}

}  // namespace zelk::edit
