#pragma once
// The label each element carries for a view item (its number, section
// symbol, CMQ mark, rigid-zone number, section comment …), and the titles of
// the view items.
#include <array>
#include <cstdint>
#include <string>

#include "view/draw/ViewSettings.h"

namespace zelk::view {

// Rewrites ElementLabel for every frame member, truss and wall for `item`.
// Never changes the model: a wall's section symbol is compared trimmed
// without storing it back.
void MemberLabelTextSet(ViewItemCode item);

// The title of a view item in a printed model's caption; empty for one
// without a title.
std::string ViewItemTitle(ViewItemCode item);

// The label as drawn text: a number in plain decimal form, a text as stored.
// Empty for no label (nothing, or the number 0).
std::string ElementLabelText(int32_t elementId);

}  // namespace zelk::view
