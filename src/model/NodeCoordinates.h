#pragma once
// A coordinate an edit computes (a move, a copy, a division, a generated
// grid) becomes the text a node keeps and the file holds: it must be one the
// reader takes at the next open. A sum past the largest Double (1E308 +
// 1E308) is infinite and would be written as a text that no open reads.
#include <string_view>

namespace zelk::model {

// True when the node can keep the coordinates: each is finite and the text
// the node keeps of it (SignificantFormat) is a number the reader takes.
bool NodeCoordinatesHeld(double x, double y, double z);

// The refusal of an edit whose resulting coordinates a node cannot keep;
// nothing has been changed when it is shown.
inline constexpr std::string_view NodeCoordinatesOverflowMessage =
    "結果の節点座標が扱える数値の範囲を超えるため、実行できません。何も変更していません。入力した値を見直して下さい。";

}  // namespace zelk::model
