#pragma once
// The output selection: the nodes, frame members, trusses and wall elements
// whose results are listed or drawn when output is limited to chosen items.
// It lives in four small files in the program folder, one per kind: a count,
// then that many numbers, one a line, each printed as a whole number (sign
// place, digits, one blank). Readers take blank-, comma- or line-separated
// fields. The output-selection editor moves the numbers between these files,
// its four grids (six numbers to a row) and the program-wide selection lists.
//
// Nothing is written past a list: a selection that does not fit the
// selection lists is refused with the editing limit. Numbers that name no
// member of their kind never become element identifiers; the grids still
// show them and saving the grids reports them. A file that cannot be written
// is reported, never passed over.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/FlexGrid.h"

namespace zelk::output {

enum SelectionKind : int { SelectionNodes, SelectionFrames, SelectionTrusses, SelectionWalls, SelectionKinds };

inline constexpr std::array<const char*, SelectionKinds> SelectionFileNames = {
    "Clipping.NOD", "ClippingF.MEM", "ClippingT.MEM", "ClippingW.MEM"};
// The file of one kind in the program folder.
std::string SelectionFilePath(int kind);

inline constexpr int SelectionGridColumns = 6;
// Most numbers a member file may hold.
inline constexpr int32_t SelectionMemberFileLimit = 18000;

// "編集出きるデータ数は" + limit + "です。データを減らして下さい。"
std::string SelectionTooManyMessage(int64_t limit);
// Ours: a selection file could not be written.
inline constexpr std::string_view SelectionNotWrittenMessage = "出力指定ファイルを書き込めませんでした。";
// "骨組部材 ", "トラス部材 " or "壁ｴﾚﾒﾝﾄ部材 " + the cell text + "は存在しません。"
std::string SelectionMissingMemberMessage(int kind, const std::string& cellText);

// One selection file as read: whether it opened, the count it states and
// the numbers it holds (at most the count; fewer when the file ends early),
// each rounded to a whole number.
struct SelectionFileContents {
  bool opened = false;
  double count = 0;
  std::vector<int32_t> numbers;
};
SelectionFileContents SelectionFileRead(const std::string& path);
// Writes the count and the numbers, replacing the file atomically; false
// when it could not be written.
bool SelectionFileWrite(const std::string& path, const std::vector<int32_t>& numbers);

// A typed or read value as a whole number, a half going to the even
// neighbour; false when it lies outside the 32-bit range.
bool SelectionWholeOf(double value, int32_t& whole);
// The element identifier of member `number` of a kind (SelectionFrames,
// SelectionTrusses, SelectionWalls); 0 when the model has no such member.
int32_t SelectionMemberId(int kind, int32_t number);
// Entries a selection list can hold.
int32_t SelectionListRoom(const std::vector<int32_t>& list);

// The editor's grids: nodes, frame members, trusses, wall elements.
using SelectionGrids = std::array<forms::FlexGrid*, SelectionKinds>;

// The numbers placed six to a row from the top-left cell, each in print
// form with its sign place; rows are added when the count asks for more.
void SelectionGridFill(forms::FlexGrid& grid, const std::vector<int32_t>& numbers);
// Empties every cell.
void SelectionGridClear(forms::FlexGrid& grid);

// Files to grids: each grid cleared and refilled from its file (no limit,
// no look-up in the model).
void ClippingDataSetTable(const SelectionGrids& grids);

// Grids to lists and, unless `saveOption` is 1, lists to files. The node
// grid fills SelectedNodeList and OutputNodeList; the member grids, looked up
// by number, fill SelectedElementList and OutputElementList. A member number
// not in the model, a selection that does not fit the lists or a file that
// cannot be written is reported and sets `saveOption` to -1.
void ClippingDataSave(const SelectionGrids& grids, int32_t& saveOption);

// Files to SelectedNodeList and SelectedElementList, sizing the grids. A file
// holding more than its limit (or more than the lists hold) is reported and
// false returned: the editor's opening step ends there.
bool SelectionFilesLoad(const SelectionGrids& grids);

// SelectedNodeList to the node file; SelectedElementList to the three member
// files (identifiers of each kind in list order, written as member numbers).
// A failure is reported and false returned.
bool NodeSelectionFileWrite();
bool ElementSelectionFilesWrite();

}  // namespace zelk::output
