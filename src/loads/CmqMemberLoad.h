#pragma once
// A member-load record turned into the shape arguments of CmqTermsCalc: the
// user's load type and direction through the code tables, the record's P1..P6
// as the shape's parameters, positions scaled by the member length when the
// record gives them as fractions of it.
#include <array>
#include <cstdint>

#include "loads/CmqTerms.h"
#include "model/LoadTables.h"

namespace zelk::loads {

struct CmqShapeArgs {
  int32_t Shape = 0;
  int32_t Direction = 0;
  double A1 = 0, A2 = 0, A3 = 0, A4 = 0;
};

// The record's factor: the number in FactorText, 1 when that is 0 or empty.
double MemberLoadFactor(const model::MemberLoadRecord& record);

// Fills the passes of one record on a member of length L and returns their
// number: 1, 2 for the two concentrated forces of type 1, 0 for types 10 and
// above and negative types, which carry no load.
int MemberLoadCmqArgs(const model::MemberLoadRecord& record, double L, std::array<CmqShapeArgs, 2>& passes);

}  // namespace zelk::loads
