#pragma once
// Small shared pieces of the result diagrams that need no drawing: the unit
// caption of a diagram kind and the standard list of diagram scales.
#include <cstdint>
#include <string>

namespace zelk::forms {
class ComboBox;
}

namespace zelk::diagrams {

// Kinds 1..6: factor 1.0 and "単位：" with the kind's unit label trimmed;
// kinds 9 and 10: factor 1.0 and no text; any other kind leaves both alone.
void DiagramUnitLabel(int32_t kind, double& factor, std::string& text);

// Clears the list and fills the scales "1" .. "5000", headed by "0"
// (automatic) unless withoutZero is non-zero.
void DiagramScaleListFill(forms::ComboBox& list, int32_t withoutZero);

}  // namespace zelk::diagrams
