#pragma once
// What the formats 5.00 and 6.00 (read alike) add to format 7.00's rules,
// for the shared reader of the older formats (ReaderV70.h): five-field NODE
// rows, a SPRING section whose constants become elastic-spring codes, the
// uplift Z codes shifted up by one, and F-MEMBER rows of eleven fields whose
// old load types are converted to the current member-load layout.
#include <cstdint>
#include <string>

#include "model/LoadTables.h"

namespace zelk::model {

struct ReaderState;

// Unit systems 5, 8 and 12 give line loads per centimetre.
bool PerCentimetreUnitSystem(int32_t unitSystem);

// Converts `row`, an F-MEMBER row as the old formats give it (LoadType holds
// the old load type, P1..P6 the old parameters, UnitLoadValue 0), to the
// current layout. True when old types 1 and 10 split into a second row, which
// is then in `second`. A P1 that is not one number where the old types 4 to 8
// take it as the unit-load value throws the platform's conversion error.
bool OldMemberLoadConvert(MemberLoadRecord& row, int32_t unitSystem, MemberLoadRecord& second);

// Row handlers of the old formats, used by the shared read loop. `springs`
// counts the SPRING rows.
void OldNodeRowRead(ReaderState& s, const std::string& first, bool withAttributes);
void OldBoundaryRowRead(ReaderState& s, const std::string& first);
void SpringRowRead(int32_t& springs, const std::string& first);
void OldMemberLoadRowRead(ReaderState& s, const std::string& first);

}  // namespace zelk::model
