#pragma once
// The output selection: the nodes, frame members, trusses and wall elements
// whose results are listed or drawn when output is limited to chosen items.
// It lives in four small files in the program folder, one per kind: a count,
// then that many numbers, one a line, each printed as a whole number (sign
// place, digits, one blank). This is the one reader and writer of them: the
// output-selection editor, the result lists and the result diagrams all go
// through it.
//
// The files are untrusted on reading (edited by hand, left over from another
// model, cut short). Fields are separated by any run of commas, blanks and
// line ends, so the line structure does not matter. The count and every number
// are made whole, a half going to the even neighbour, as the lists hold whole
// numbers. A field that is not a number, or the end of the file, stops the
// file with what was read before it; a number beyond the 32-bit range is
// passed over. Numbers come back as they stand: a node number is kept even
// when no node has it (nothing indexes by it unchecked), while a member number
// becomes an element identifier only through SelectionMemberId, which gives
// none for a number that names no member of its kind.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/ModelLists.h"

namespace zelk::model {

enum SelectionKind : int { SelectionNodes, SelectionFrames, SelectionTrusses, SelectionWalls, SelectionKinds };

inline constexpr std::array<const char*, SelectionKinds> SelectionFileNames = {
    "Clipping.NOD", "ClippingF.MEM", "ClippingT.MEM", "ClippingW.MEM"};
// The file of one kind among the work files (platform::WorkFilesFolder).
std::string SelectionFilePath(int kind);

// One selection file as read: whether it opened, the count it states (made
// whole; 0 when the first field is not a number) and the numbers it holds:
// at most the count and at most the `most` asked for, fewer when the file
// ends or stops early.
struct SelectionFileContents {
  bool opened = false;
  double count = 0;
  std::vector<int32_t> numbers;
};
SelectionFileContents SelectionFileRead(const std::string& path,
                                        int32_t most = std::numeric_limits<int32_t>::max());
// Writes the count and the numbers, replacing the file atomically; false
// when it could not be written.
bool SelectionFileWrite(const std::string& path, const std::vector<int32_t>& numbers,
                        std::string* error = nullptr);

// A typed or read value as a whole number, a half going to the even
// neighbour; false when it lies outside the 32-bit range.
bool SelectionWholeOf(double value, int32_t& whole);
// The element identifier of member `number` of a kind (SelectionFrames,
// SelectionTrusses, SelectionWalls); 0 when the model has no such member and
// for any other kind, so a stale number never stands for another element.
int32_t SelectionMemberId(int kind, int32_t number);
// Entries a selection list can hold.
int32_t SelectionListRoom(const ModelList& list);
// Makes `entries` the list's entries and count, as many as it holds; the
// list is never enlarged.
void SelectionListFill(ModelList& list, const std::vector<int32_t>& entries);

// The output selection as the result diagrams take it from the files: the
// node numbers as they stand and, from the three member files in turn, the
// identifiers of the members their numbers name by magnitude (a file written
// by hand may carry a sign). At most `nodeRoom` nodes and `elementRoom`
// identifiers in all; a member file that does not open adds nothing.
struct OutputSelection {
  bool nodesOpened = false;
  std::vector<int32_t> nodes;
  std::vector<int32_t> elements;
};
OutputSelection OutputSelectionRead(int32_t nodeRoom, int32_t elementRoom);

// OutputNodeList from the node file (kept as it was when the file does not
// open) and OutputElementList from the three member files, within the lists'
// room.
void OutputListsRebuild();

}  // namespace zelk::model
