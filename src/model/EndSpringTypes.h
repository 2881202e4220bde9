#pragma once
// The types a member-end spring can have: a member's end code c (2 to 9,
// "バネ２" to "バネ９") names the spring of type c, wherever its row is.
#include <cstdint>

namespace zelk::model {

inline constexpr int32_t EndSpringTypeFirst = 2;
inline constexpr int32_t EndSpringTypeLast = 9;

}  // namespace zelk::model
