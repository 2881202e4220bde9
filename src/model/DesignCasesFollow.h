#pragma once
// The design conditions name their horizontal cases by the direction of
// their loads (X+, X−, Y+, Y−): when the building turns, the case that loads
// it along X is the one that loaded it along the direction now X.
#include <array>

namespace zelk::model {

using Vector3 = std::array<double, 3>;

// Turns the design conditions' horizontal cases by `linear` (row i gives
// component i of a direction's image). False, nothing changed, when the
// turn takes a case's direction off the X and Y axes.
bool DesignCasesTurnBy(const std::array<Vector3, 3>& linear);

inline constexpr const char* DesignCasesNotTurnedNote =
    "断面算定の設計条件のＸ方向・Ｙ方向の解析ケースは、この回転では荷重の向きがＸ・Ｙ方向にならないため、そのままにしました。"
    "設計条件を確かめて下さい。";

}  // namespace zelk::model
