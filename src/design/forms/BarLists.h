#pragma once
// The reinforcing-bar lists of the design dialogs: grade names by code
// (model/DesignGrades.h) and the nominal diameters offered for round bars
// (grades 1 and 2) and for deformed bars (grades 3 to 6).
#include <array>
#include <cstdint>
#include <string>

#include "model/DesignGrades.h"

namespace zelk::design {

inline constexpr std::array<int32_t, 9> RoundBarDiameters = {9, 12, 13, 16, 19, 22, 25, 28, 32};
inline constexpr std::array<int32_t, 11> DeformedBarDiameters = {10, 13, 16, 19, 22, 25, 29, 32, 35, 38, 41};

// The bar grade code (1..6) of a grade name, 0 when it is none.
inline int32_t BarGradeCode(const std::string& name) {
  for (std::size_t i = 0; i < BarGradeTexts.size(); ++i)
    if (name == BarGradeTexts[i]) return static_cast<int32_t>(i) + 1;
  return 0;
}

// 0-based position of `diameter` in the round or deformed list, -1 when it
// is not there.
inline int BarDiameterPosition(bool deformed, int32_t diameter) {
  if (deformed) {
    for (std::size_t i = 0; i < DeformedBarDiameters.size(); ++i)
      if (DeformedBarDiameters[i] == diameter) return static_cast<int>(i);
  } else {
    for (std::size_t i = 0; i < RoundBarDiameters.size(); ++i)
      if (RoundBarDiameters[i] == diameter) return static_cast<int>(i);
  }
  return -1;
}

// Adds the diameters of the round or deformed list to a box, as texts.
template <class Box>
void BarDiametersAdd(Box& box, bool deformed) {
  if (deformed) {
    for (int32_t d : DeformedBarDiameters) box.AddItem(std::to_string(d));
  } else {
    for (int32_t d : RoundBarDiameters) box.AddItem(std::to_string(d));
  }
}

}  // namespace zelk::design
