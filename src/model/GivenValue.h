#pragma once
// Whether a number the user typed is given: the one rule every reader of a
// design input asks, in the model's rules (blanks, refusals) and in the
// design alike, so that a blank, a slip too small to be a size and a text
// that is not a number are passed over the same way everywhere.
#include <string>

#include "platform/vb/Vb.h"

namespace zelk::model {

// The least value an input counts as given: the rows hold mm, N/mm2 and
// plain factors, so anything smaller is a blank (a blank reads as 0) or a
// slip, never a size. Not a number is not given either.
constexpr double GivenLeast = 0.0001;

inline bool IsGiven(double value) { return value >= GivenLeast; }
inline bool IsGiven(const std::string& text) { return IsGiven(vb::Val(text)); }

}  // namespace zelk::model
