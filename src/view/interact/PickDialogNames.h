#pragma once
// The names of the dialogs a pick can hand to (PickDialogs.h), for walking
// them all.
#include <string>
#include <vector>

namespace zelk::view {

// The names of every registered dialog, in name order.
std::vector<std::string> PickDialogNames();

}  // namespace zelk::view
