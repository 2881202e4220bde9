#pragma once
// The check of the design data before a design run: every value the run
// reads (the design conditions, the materials, each design section's fields)
// against the one rule of what it may hold, the rule the dialogs, the table
// and the reader ask. Data that reached the program by a way that did not ask
// it (an older dialog, a file written by another program) is refused here,
// naming the value, instead of being read as some other number or turned
// into a pass.
#include <string>

namespace zelk::design {

// The refusal of the first value of the design data (the conditions, the
// materials, then the design sections in their order) that its rule does not
// take, naming where it stands, the entry, the text and the dialog that
// mends it; "" when every one holds what its rule takes. A QE factor that
// holds no number is left to the run, which needs it only for the kinds
// that use it, and so is a steel grade that names none (a name the list
// lacks, or the "0" or nothing older dialogs kept in the materials): the run
// names the members that need it. A grade given as a number is held to the
// rule of a grade (a code or a strength the design takes).
std::string DesignDataNumbersRefusal();

}  // namespace zelk::design
