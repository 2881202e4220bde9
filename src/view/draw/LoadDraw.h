#pragma once
// The nodal and member loads of the current load definition on the view, on
// the screen or on paper: arrows and arcs with their values (or a column of
// values above the node when the marks are hidden), distributed loads as
// shapes standing on the members, "熱" on members carrying a thermal load.
// Kind 1 draws the loads as entered, kind 2 those expanded from floor loads.
// Drawing never changes the load tables or their counts.
#include <cstdint>
#include <string>

namespace zelk::view {

struct Device;

// Extends `heading` with the shown components and the units.
void NodeLoadsDraw(const Device& dev, int32_t kind, std::string& heading);
void MemberLoadsDraw(const Device& dev, int32_t kind);

}  // namespace zelk::view
