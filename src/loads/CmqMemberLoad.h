#pragma once
// The factor of a member-load record: the multiplier of its unit-load value
// when the node weights take the record's intensity. The record's pieces come
// from model/MemberLoadSegments.h, the one reduction the analysis takes too.
#include "model/LoadTables.h"

namespace zelk::loads {

// The record's factor: the number in FactorText, 1 when that is 0 or empty.
double MemberLoadFactor(const model::MemberLoadRecord& record);

}  // namespace zelk::loads
