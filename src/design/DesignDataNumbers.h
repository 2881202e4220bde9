#pragma once
// The numbers of the design data that are kept as the user typed them (the
// design conditions' factors and limits, the materials' Fc and n, a design
// section's sizes, pitch, areas and properties). Older dialogs stored any
// text there and files hold it; such a file opens, and the design run
// refuses to work with a text it would read as some other number.
#include <string>

namespace zelk::design {

// The refusal of the first number text of the design data (the conditions,
// the materials, then the design sections in their order) that is neither
// empty nor a number, naming where it stands, the entry and the text; "" when
// every one holds a number or nothing.
std::string DesignDataNumbersRefusal();

}  // namespace zelk::design
