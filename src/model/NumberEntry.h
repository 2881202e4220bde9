#pragma once
// A number the user types into a dialog box or a grid cell, judged by the
// rule of the data-file field it ends up in and refused in that reader's
// words: no entry path keeps a number that the next open would refuse, or
// keeps as another number than the one typed.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/NumberRule.h"

namespace zelk::model {

struct NumberEntry {
  std::string text;   // the trimmed text in half-width digits: what the model keeps
  double value = 0;   // the value it stands for (a whole number rounded); 0 when empty
  std::string fault;  // the refusal's words, empty when the rule takes the text
  NumberFault kind = NumberFault::None;  // what the text breaks (OutOfBounds also for a text too long)
  bool Taken() const { return fault.empty(); }
};

// The verdict on a typed text: full-width digits, signs and points are the
// ones they show. `width` is the number of characters of the text field the
// value is kept in (0: the value is kept, not its text); a longer text is
// refused rather than cut to another number.
NumberEntry NumberEntryJudge(std::string_view typed, const NumberRule& rule, int width = 0);

// The words of a text that a field of `width` characters cannot hold.
std::string TooLongWords(std::string_view text, int width);

// A refusal naming a grid cell (row and column from 1 as the user counts
// them; `col` from 0): "表の 2 行目 3 列目の" followed by the words.
std::string CellRefusal(int32_t row, int32_t col, std::string_view words);

// The rule of a wall's parameter P1..P4 under its method: with method 1 the
// first is a section symbol (no number); every other one is a number.
NumberRule WallParameterRule(int32_t method, int k);

}  // namespace zelk::model
