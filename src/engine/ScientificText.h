#pragma once
// A number in the listings' exponent form, written without the general
// floating-point formatter: the listings of the largest runs hold hundreds of
// millions of numbers, and formatting them was most of a run's work.
#include <cstddef>

namespace zelk::engine {

// Writes into `out` (room for 32 characters) the text std::to_chars gives
// `v` in scientific form with 4 decimals, with "E" for "e"
// ("-1.2345E+01", "0.0000E+00", "1.0000E+100"), and returns its length.
// Exactly those characters for every double: where the number's last digit
// cannot be settled quickly (a value halfway between two texts, one outside
// the common range, not a finite number) it asks std::to_chars itself.
std::size_t ScientificText4(double v, char* out);

}  // namespace zelk::engine
