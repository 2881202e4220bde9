#pragma once
// The face names the program stores (its own keys such as "ＭＳ ゴシック",
// and the names of installed faces chosen in a font dialog) and the
// installed faces that draw them. A name is matched whole, blanks and the
// case of Latin letters aside, so that a fixed-pitch face is never taken
// for its proportional sibling ("IPAGothic" is not "IPAPGothic").
#include <string>
#include <string_view>

namespace zelk::platform {

// The installed family that draws `name`: the program's Japanese keys and
// every name of the Japanese faces the program installs give that face's
// family; an empty name the Gothic face; any other name is itself.
std::string FontFamilyOf(std::string_view name);

// The name to show for a stored face name: the face actually used ("ＭＳ
// ゴシック" shows as "IPAゴシック"); a name of no known face as it is.
std::string FontFaceShown(std::string_view name);

// Whether the face drawing `name` gives every half-width character the same
// width, as the columns of the printed lists need; false for a face the
// program does not know.
bool FontFaceFixedPitch(std::string_view name);

// The fixed-pitch Japanese face the result lists print in until the user
// chooses another, and its size in points.
inline constexpr std::string_view ListFontDefaultName = "IPAゴシック";
inline constexpr float ListFontDefaultSize = 9;

}  // namespace zelk::platform
