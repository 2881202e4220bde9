#pragma once
// The steel member checks' arguments gathered as the run's driver gathers
// them, on the tables a test has loaded: the working section of a row with
// the bolt holes of its kind's design conditions, and a frame member's
// lengths with the conditions' common bracing. A test of a check on records
// it builds itself passes them directly.
#include <cstddef>
#include <cstdint>

#include "design/SteelSections.h"
#include "design/members/SteelMember.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"

namespace zelk::design {

inline SteelSection LoadedSteelSection(std::size_t row, bool tension = false) {
  const DesignSectionRecord& s = WorkDesignSections.at(row);
  return SteelSectionOf(s, TensionHolesOf(s.MemberKind, DesignControl), tension);
}

inline double LoadedTensionNetArea(const DesignSectionRecord& s) {
  return SteelTensionNetArea(s, TensionHolesOf(s.MemberKind, DesignControl));
}

inline SteelBeamLengths LoadedSteelBeamLengths(int32_t memberRow) {
  return SteelBeamLengthsOf(model::FrameMemberTable.at(static_cast<std::size_t>(memberRow)),
                            CommonBracingOf(DesignControl));
}

}  // namespace zelk::design
