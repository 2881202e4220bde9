#pragma once
// What member division and grid generation share: they create their nodes
// through NodeAddAt (edit/NodeAdd.h) and their frame members through
// MemberAddBetween (edit/MemberAdd.h), and check beforehand that everything
// they are about to add fits the tables and the number range.
#include <cstdint>

namespace zelk::edit {

// Whether `nodes` new nodes up to number `highestNode` and `members` new frame
// members up to number `highestMember` fit the tables and the number range;
// otherwise the first refusal's message is shown and false returned.
bool BulkAddFits(int64_t nodes, int64_t highestNode, int64_t members, int64_t highestMember);

}  // namespace zelk::edit
