#pragma once
// The numbers of the model's texts as the analysis takes them. A text beyond
// the range of a Double cannot be analysed: it reads as 0, the first one is
// remembered, and the model is refused naming it, so that no clamped value
// (the largest Double for 1E999) is ever analysed as if it had been typed.
#include <string>
#include <string_view>
#include <vector>

namespace zelk::engine {

// The leading number of a model text (empty or no number = 0).
double ModelNumber(std::string_view text);

// Forgets the texts read so far (the start of a model build).
void ModelNumbersReset();

// False, with the reason put first in `errors`, when a text read since the
// last reset lay beyond the range of a Double.
bool ModelNumbersInRange(std::vector<std::string>& errors);

}  // namespace zelk::engine
