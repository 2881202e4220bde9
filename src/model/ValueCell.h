#pragma once
// A value in a cell of a window or list that shows values side by side.
#include <string>

namespace zelk::model {

// A value in a cell of `width` characters with at least one blank before
// it, so that cells written side by side never touch: `decimals` fixed
// decimals when they fit, else exponent form with as many digits as fit
// ("-1.4239E+10"); never cut. A value that is not finite fills the cell
// after its blank with "*", which no number reads as.
std::string ValueCell(double x, int width, int decimals);

}  // namespace zelk::model
