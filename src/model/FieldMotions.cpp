#include "model/FieldMotions.h"

#include <stdexcept>
#include <string>

namespace zelk::model {

Motion MotionIn(std::span<const FieldMotion> motions, std::string_view name, int index) {
  if (const FieldMotion* row = MotionRowOf(motions, name, index)) return row->motion;
  // Carried as it stands, a field with a place or a direction would make a
  // copy or a move that is not the image of its source: no edit may meet one.
  throw std::logic_error("no motion is declared for the field " + std::string(name) +
                         (index != 0 ? "(" + std::to_string(index) + ")" : std::string()));
}

}  // namespace zelk::model
