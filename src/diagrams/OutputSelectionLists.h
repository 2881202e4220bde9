#pragma once
// The output selection as the result diagrams use it: the node numbers and
// element identifiers of the four selection files in the program folder
// ("Clipping.NOD", "ClippingF.MEM", "ClippingT.MEM", "ClippingW.MEM"; each a
// count, then that many numbers, separated by commas, blanks or line ends).
// The files are written by the output selection editor and read here as
// untrusted: a count is held to the list's capacity, a number outside
// 1..100000 (a member's by its absolute value) is passed over, and a field
// that is not a number or an early end stops that file with what was read.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::diagrams {

inline constexpr const char* OutputSelectionFileNames[4] = {"Clipping.NOD", "ClippingF.MEM", "ClippingT.MEM",
                                                           "ClippingW.MEM"};

struct OutputSelectionFile {
  bool opened = false;
  std::vector<int32_t> numbers;  // node numbers, or element identifiers
};

// File `kind` (0 nodes, 1 frame members, 2 trusses, 3 walls) of the program
// folder, at most `capacity` entries. Member numbers become element
// identifiers (frame member row, truss row + 18000, wall row + 36000; the
// base alone for a number naming no member).
OutputSelectionFile OutputSelectionFileRead(int kind, int32_t capacity);

// OutputNodeList from the node file (kept as it was when the file does not
// open) and OutputElementList from the three member files (a file that does
// not open adds nothing).
void OutputListsRebuild();

}  // namespace zelk::diagrams
