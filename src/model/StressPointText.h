#pragma once
// The texts of stress points: the save writes a member's face positions, and
// its length less the second, as points of a fixed width.
#include <string>
#include <string_view>

namespace zelk::model {

// A value as a text of at most `width` characters that reads back as the
// value: its shortest text (15 significant digits) when that fits, else the
// same rounded to as many decimals as fit, else (a whole part too long) the
// exponent form with as many digits as fit. Never the first characters of a
// longer text, which would read as another number.
std::string NumberFitText(double value, int width);

// The characters of a stress point in the data file.
inline constexpr int StressPointWidth = 10;
// The refusal of a member's face position (the distance of a joint face from
// its end), or empty when it is fine. The save writes it, and the member's
// length less it, as stress points of 10 characters: it must be empty or a
// number whose value those characters keep (fraction digits beyond them go),
// below 1E9 in magnitude so that the length less it fits as well.
std::string FacePositionRefusal(std::string_view text);

}  // namespace zelk::model
