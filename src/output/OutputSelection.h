#pragma once
// The output selection: the nodes, frame members, trusses and wall elements
// whose results are listed or drawn when output is limited to chosen items.
// It lives in four small files in the program folder, one per kind
// (model/OutputSelectionFiles.h). The output-selection editor moves the
// numbers between these files, its four grids (six numbers to a row) and the
// program-wide selection lists.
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

#include "model/OutputSelectionFiles.h"
#include "platform/forms/FlexGrid.h"

namespace zelk::output {

// The files' format, their reader and writer, and the look-up of member
// numbers are the model's (model/OutputSelectionFiles.h), shared with the
// result diagrams.
using model::SelectionFileContents;
using model::SelectionFileNames;
using model::SelectionFilePath;
using model::SelectionFileRead;
using model::SelectionFileWrite;
using model::SelectionFrames;
using model::SelectionKind;
using model::SelectionKinds;
using model::SelectionListRoom;
using model::SelectionMemberId;
using model::SelectionNodes;
using model::SelectionTrusses;
using model::SelectionWalls;
using model::SelectionWholeOf;

inline constexpr int SelectionGridColumns = 6;
// Most numbers a member file may hold.
inline constexpr int32_t SelectionMemberFileLimit = 18000;

// "編集出きるデータ数は" + limit + "です。データを減らして下さい。"
std::string SelectionTooManyMessage(int64_t limit);
// Ours: a selection file could not be written.
inline constexpr std::string_view SelectionNotWrittenMessage = "出力指定ファイルを書き込めませんでした。";
// "骨組部材 ", "トラス部材 " or "壁ｴﾚﾒﾝﾄ部材 " + the cell text + "は存在しません。"
std::string SelectionMissingMemberMessage(int kind, const std::string& cellText);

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
