/*
 * Moves the four horizontal load cases of the design conditions to the directions their loads
 * point in after a turn. The new assignment is built aside and stored only once every direction
 * has landed on an axis, so a refusal leaves DesignControl as it was.
 */
#include "model/DesignCasesFollow.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "model/DesignTables.h"
#include "model/FieldMotions.h"

namespace zelk::model {

bool DesignCasesTurnBy(const std::array<Vector3, 3>& linear) {
  const design::DesignControlRecord& c = design::DesignControl;
  // With no case set there is nothing to move, so even a 45 degree turn succeeds.
  if (c.CaseXPlus == 0 && c.CaseXMinus == 0 && c.CaseYPlus == 0 && c.CaseYMinus == 0) return true;
  struct Slot {
    const char* field;
    const int32_t* value;
    double sign;
    std::size_t axis;
  };
  const std::array<Slot, 4> slots = {{{"CaseXPlus", &c.CaseXPlus, 1, 0},
                                      {"CaseXMinus", &c.CaseXMinus, -1, 0},
                                      {"CaseYPlus", &c.CaseYPlus, 1, 1},
                                      {"CaseYMinus", &c.CaseYMinus, -1, 1}}};
  std::array<int32_t, 4> turned{};
  for (const Slot& s : slots) {
    if (MotionOf<design::DesignControlRecord>(s.field) != Motion::CaseDirection)
      throw std::logic_error("the design conditions' horizontal cases go with the direction of their loads");
    // The image of the case's load direction: column `axis` of the turn.
    int to = -1;
    for (std::size_t j = 0; j < 2; ++j) {
      const double t = linear[j][s.axis] * s.sign;
      // Slots run X+, X−, Y+, Y−, so the index is twice the axis plus one for a negative sense. A
      // quarter turn taking X to Y makes cases 1, 2, 3, 4 into 4, 3, 1, 2.
      if (std::abs(std::abs(t) - 1) < 1e-9) to = static_cast<int>(2 * j) + (t < 0 ? 1 : 0);
    }
    if (to < 0) return false;
    turned[static_cast<std::size_t>(to)] = *s.value;
  }
  design::DesignControlRecord now = c;
  const std::array<int32_t*, 4> values{&now.CaseXPlus, &now.CaseXMinus, &now.CaseYPlus, &now.CaseYMinus};
  bool changed = false;
  for (std::size_t k = 0; k < values.size(); ++k) {
    changed = changed || *values[k] != turned[k];
    *values[k] = turned[k];
  }
  if (changed) design::DesignControlStore(now);
  return true;
}

}  // namespace zelk::model
