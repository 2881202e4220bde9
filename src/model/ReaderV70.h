#pragma once
// Readers of the older input data file formats 7.00, 6.00 and 5.00. They read
// like the 7.50 reader (keywords, comment lines, counts committed at "STOP")
// with the older keyword set and row layouts: "LOAD-CASE" in place of
// "LOAD-DEFINITION" (with the load definition's uplift code), "COMBI-LOAD" in
// place of "CALCULATION-CASE" (without one), shorter NODE, MEMBER and TRUSS
// rows, and SECTION rows that carry the old stiffness values. OldDataUpgrade
// (InputFileRead.h) then brings the model to the current layout.
#include <cstdint>

namespace zelk::model {

// Format 7.00. Channel 1 open for input after the header line; the model
// emptied. Closes channel 1 on every path; a read that stops at bad data
// shows the read-error message and leaves the model bound to no file.
void InputFileReadV70();

// Formats 5.00 and 6.00. Channel 1 open for input after the header line; the
// model emptied. Closes channel 1 on every path.
void InputFileReadV5();

enum class OldFormat { V70, V5 };

// The read loop shared by the readers of the older formats.
void OldFormatFileRead(OldFormat format);

}  // namespace zelk::model
