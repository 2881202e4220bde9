#pragma once
// A number written into a text field of fixed width as the number it is.
// The file's fields are texts of fixed width; a number longer than its
// field, cut as text, would be another number ("2.50E+01" cut to 7
// characters is "2.50E+0", 2.5). Whoever puts a number into such a field
// writes it through here, and refuses it where no text of the field's width
// holds it.
#include <optional>
#include <string>

namespace zelk::model {

// How near a text must come to a number to hold it: a billionth of its
// size, or of 1 for a number below 1 (digits that far down are let go).
double NumberHeldWithin(double value);

// A number written into a text field of `width` characters as a number,
// never cut as text: its general form (up to 15 significant digits, "1.5",
// ".025", "1.234567E-05") where that fits, else the text of at most `width`
// characters nearest its value ("25" for 2.50E+01 in 7 characters). Nothing
// when none holds it (NumberHeldWithin): the field cannot hold the number,
// and whoever writes it refuses it.
std::optional<std::string> NumberTextWithin(double value, int width);

// The last place SignificantFormat (model/TextUtil.h) writes for a value of
// x's size, taken as not negative: 1e-10 below 1, 1e-9 below 10 and so on.
double SignificantFormatUnit(double x);

}  // namespace zelk::model
