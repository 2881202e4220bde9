#pragma once
// How a diagram writes a computed result (a displacement, a rotation, a
// reaction, a member force or moment) on its labels, on the screen and on
// paper alike: in the kind's value format wherever that shows the value with
// at least two significant digits, otherwise with two significant digits in
// the short exponent form. A drift of 5.98 mm in metres with three decimals
// would read "0.006", a value a sixth too high, and 4.2 mm in the same form
// "0.004"; the engineer reads both as "6.0E-03" and "4.2E-03".
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace zelk::diagrams {

// The value's label text: the value format's text (padded to the format's
// width when `padded`, else trimmed) when it shows two significant digits or
// more; the value itself as zero, exactly or as round-off below `roundOff`
// in magnitude, keeps the format's zeros ("0.00"); any other value is written
// "6.0E-03" / "-1.5E-02", right-aligned in the format's width when padded.
std::string ResultValueText(double value, int32_t padded, double roundOff);

// Round-off of a diagram whose values reach `largest` in magnitude: values a
// billion times smaller are what the solution leaves where the answer is
// zero (the moment at a pin, the sway of a symmetric frame under gravity),
// and keep the format's zeros. No value at all: nothing counts as round-off
// but zero itself.
inline double RoundOffBelow(double largest) { return largest > 0 && std::isfinite(largest) ? largest * 1e-9 : 0.0; }

}  // namespace zelk::diagrams
