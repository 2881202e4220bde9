#pragma once
// What a dialog box or a grid cell adds to the verdict on a number typed in
// it: the words naming the cell of a refusal, and the rule of a wall's
// parameters. The verdict and its words are NumberEntryJudge (NumberRule.h),
// the rule of the data-file field the value ends up in, so no entry path
// keeps a number that the next open would refuse, or keeps as another number
// than the one typed.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/NumberRule.h"

namespace zelk::model {

// A refusal naming a grid cell (row and column from 1 as the user counts
// them; `col` from 0): "表の 2 行目 3 列目の" followed by the words.
std::string CellRefusal(int32_t row, int32_t col, std::string_view words);

// The rule of a wall's parameter P1..P4 under its method: with method 1 the
// first is a section symbol (no number); every other one is a number.
NumberRule WallParameterRule(int32_t method, int k);

}  // namespace zelk::model
