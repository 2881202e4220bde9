/*
 * Moves chosen node and member numbers between the selection files, the grids and the model's
 * selection lists. Loading fills the selected lists from the files and sizes the grids, while a
 * separate call puts the files' numbers into the cells; saving goes from the cells to the lists
 * and then, unless told otherwise, to the files. Nodes travel as plain numbers, but members become
 * element identifiers on the way into the lists and member numbers again on the way out. A refusal
 * is shown where it is found, and the caller gets just a flag.
 */
#include "output/OutputSelection.h"

#include <algorithm>
#include <cmath>

#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

namespace {

// Rows a grid needs for `count` numbers when it has fewer: count / 6 + 1,
// made whole.
void GridRowsFor(forms::FlexGrid& grid, double count, int rowsCompared) {
  const double want = count / SelectionGridColumns + 1;
  // The caller sets the threshold: with 2 rows and 12 numbers `want` is 3, so a caller passing
  // Rows() + 1 keeps the 2 rows that hold them exactly, while one passing Rows() grows the grid.
  if (want > rowsCompared) {
    int32_t rows = 0;
    if (SelectionWholeOf(want, rows)) grid.SetRows(rows);
  }
}

// The texts of the cells whose leading number is not 0, row by row.
std::vector<std::string> FilledCells(const forms::FlexGrid& grid) {
  std::vector<std::string> cells;
  const int cols = std::min(grid.Cols(), SelectionGridColumns);
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < cols; ++c) {
      const std::string& text = grid.TextMatrix(r, c);
      // Val reads a leading number, so blank cells, words and a typed 0 all drop out; the text
      // itself is kept because a refusal quotes the cell.
      if (vb::Val(text) != 0) cells.push_back(text);
    }
  return cells;
}

void TooMany(int64_t limit) { platform::MsgBox(SelectionTooManyMessage(limit)); }

bool Written(const std::string& path, const std::vector<int32_t>& numbers) {
  std::string error;
  if (SelectionFileWrite(path, numbers, &error)) return true;
  // The file and the cause: a folder that cannot be written is told as one.
  platform::MsgBox(std::string(SelectionNotWrittenMessage) + "\r" + error);
  return false;
}

}  // namespace

void SelectionGridClear(forms::FlexGrid& grid) {
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c)
      if (!grid.TextMatrix(r, c).empty()) grid.SetTextMatrix(r, c, "");
}

std::string SelectionTooManyMessage(int64_t limit) {
  return "編集出きるデータ数は" + std::to_string(limit) + "です。データを減らして下さい。";
}

std::string SelectionMissingMemberMessage(int kind, const std::string& cellText) {
  const char* head = kind == SelectionTrusses ? "トラス部材 " : kind == SelectionWalls ? "壁ｴﾚﾒﾝﾄ部材 " : "骨組部材 ";
  return head + vb::Trim(cellText) + "は存在しません。";
}

void SelectionGridFill(forms::FlexGrid& grid, const std::vector<int32_t>& numbers) {
  GridRowsFor(grid, static_cast<double>(numbers.size()), grid.Rows() + 1);
  int row = 0, col = 0;
  for (int32_t n : numbers) {
    // Adds a row when the sizing above left too few, so no number is written below the grid. The
    // eighth number lands in row 1, column 1. Old texts past the last number stay, so callers
    // clear first.
    if (row >= grid.Rows()) grid.SetRows(row + 1);
    grid.SetTextMatrix(row, col, vb::Str(n));
    if (++col > SelectionGridColumns - 1) {
      col = 0;
      ++row;
    }
  }
}

void ClippingDataSetTable(const SelectionGrids& grids) {
  for (int kind = 0; kind < SelectionKinds; ++kind) {
    forms::FlexGrid& grid = *grids[static_cast<std::size_t>(kind)];
    const int bars = grid.ScrollBars();
    grid.SetScrollBars(0);
    SelectionGridClear(grid);
    const SelectionFileContents file = SelectionFileRead(SelectionFilePath(kind));
    // A count the file does not hold adds no rows for numbers that never come.
    if (file.opened) SelectionGridFill(grid, file.numbers);
    // Scroll bars are off while the cells change; a grid that had none gets 3 rather than its old
    // 0.
    grid.SetScrollBars(bars == 0 ? 3 : bars);
  }
}

void ClippingDataSave(const SelectionGrids& grids, int32_t& saveOption) {
  // Nodes: the numbers as typed, made whole, not looked up.
  const std::vector<std::string> nodeCells = FilledCells(*grids[SelectionNodes]);
  // The same numbers go into both lists, so the smaller one sets the limit, checked before either
  // is touched.
  const int32_t nodeRoom = std::min(SelectionListRoom(model::SelectedNodeList), SelectionListRoom(model::OutputNodeList));
  if (static_cast<int64_t>(nodeCells.size()) > nodeRoom) {
    TooMany(nodeRoom);
    saveOption = -1;
    return;
  }
  std::vector<int32_t> nodes;
  for (const std::string& text : nodeCells) {
    int32_t n = 0;
    // A value that cannot be made whole still takes its place in the list, as 0.
    if (!SelectionWholeOf(vb::Val(text), n)) n = 0;
    nodes.push_back(n);
  }
  model::SelectionListFill(model::SelectedNodeList, nodes);
  model::SelectionListFill(model::OutputNodeList, nodes);
  // Slot 0 holds the count and entries start at 1, so a list without slots is skipped. This
  // happens before the member look-up: a refusal further down leaves the node lists new, this list
  // emptied and SelectedElementList as it was.
  if (!model::OutputElementList.empty()) {
    const int32_t old = std::min(model::ListCount(model::OutputElementList), SelectionListRoom(model::OutputElementList));
    for (int32_t k = 1; k <= old; ++k) model::OutputElementList[static_cast<std::size_t>(k)] = 0;
    model::OutputElementList[0] = 0;
  }
  // Members: each number looked up in its kind; the first one not in the
  // model stops the save.
  std::vector<int32_t> ids;
  for (int kind = SelectionFrames; kind <= SelectionWalls; ++kind) {
    for (const std::string& text : FilledCells(*grids[static_cast<std::size_t>(kind)])) {
      int32_t number = 0;
      // The sign is ignored, so "-12" looks up member 12; a value that cannot be made whole counts
      // as not found.
      const int32_t id = SelectionWholeOf(std::fabs(vb::Val(text)), number) ? SelectionMemberId(kind, number) : 0;
      if (id <= 0) {
        platform::MsgBox(SelectionMissingMemberMessage(kind, text));
        saveOption = -1;
        return;
      }
      ids.push_back(id);
    }
  }
  const int32_t elementRoom =
      std::min(SelectionListRoom(model::SelectedElementList), SelectionListRoom(model::OutputElementList));
  if (static_cast<int64_t>(ids.size()) > elementRoom) {
    TooMany(elementRoom);
    saveOption = -1;
    return;
  }
  model::SelectionListFill(model::SelectedElementList, ids);
  model::SelectionListFill(model::OutputElementList, ids);
  // With 1 the selection ends in the lists and the files keep their earlier contents.
  if (saveOption == 1) return;
  // The member files are not tried once the node file fails; the message has been shown by then,
  // so only the flag is set.
  if (!NodeSelectionFileWrite() || !ElementSelectionFilesWrite()) saveOption = -1;
}

bool SelectionFilesLoad(const SelectionGrids& grids) {
  const SelectionFileContents nodes = SelectionFileRead(SelectionFilePath(SelectionNodes));
  forms::FlexGrid& nodeGrid = *grids[SelectionNodes];
  if (nodes.opened) {
    const int32_t limit = std::min(model::NodeCapacity, SelectionListRoom(model::SelectedNodeList));
    // Tests the count the file states before the list changes, so a refusal here leaves list and
    // grid alone.
    if (nodes.count > limit) {
      TooMany(limit);
      return false;
    }
    model::SelectionListFill(model::SelectedNodeList, nodes.numbers);
    GridRowsFor(nodeGrid, nodes.count, nodeGrid.Rows());
  } else {
    // Without a node file the grid goes to two rows and SelectedNodeList keeps its entries.
    nodeGrid.SetRows(2);
  }
  std::vector<int32_t> ids;
  const int32_t room = SelectionListRoom(model::SelectedElementList);
  bool fits = true;
  for (int kind = SelectionFrames; kind <= SelectionWalls && fits; ++kind) {
    forms::FlexGrid& grid = *grids[static_cast<std::size_t>(kind)];
    const SelectionFileContents file = SelectionFileRead(SelectionFilePath(kind));
    if (!file.opened) {
      grid.SetRows(2);
      continue;
    }
    if (file.count > SelectionMemberFileLimit) {
      TooMany(SelectionMemberFileLimit);
      fits = false;
      break;
    }
    // Numbers that name no member of the kind give no identifier.
    for (int32_t number : file.numbers) {
      const int32_t id = SelectionMemberId(kind, number);
      if (id <= 0) continue;
      // The room is shared by the three kinds: with room for 100 and 80 frame members taken, the
      // 21st truss found is refused.
      if (static_cast<int32_t>(ids.size()) >= room) {
        TooMany(room);
        fits = false;
        break;
      }
      ids.push_back(id);
    }
    // Sizes by the stated count, which includes numbers that gave no identifier, since the grid
    // shows those too.
    if (fits) GridRowsFor(grid, file.count, grid.Rows());
  }
  // The identifiers taken before a file that is too long stay in the list.
  model::SelectionListFill(model::SelectedElementList, ids);
  return fits;
}

bool NodeSelectionFileWrite() {
  return Written(SelectionFilePath(SelectionNodes), model::ListEntries(model::SelectedNodeList));
}

bool ElementSelectionFilesWrite() {
  std::array<std::vector<int32_t>, SelectionKinds> numbers;
  for (int32_t id : model::ListEntries(model::SelectedElementList)) {
    const int32_t row = model::ElementIdRow(id);
    // Rows count from 1, so an identifier without a positive row names no table entry and is
    // passed over.
    if (id <= 0 || row <= 0) continue;
    const auto r = static_cast<std::size_t>(row);
    switch (model::ElementIdKind(id)) {
      case model::ElementKind::FrameMember:
        // The row must lie within both the model's member count and the table's size before the
        // table is read.
        if (row <= model::ModelHeader.FrameMemberCount && r < model::FrameMemberTable.size())
          numbers[SelectionFrames].push_back(model::FrameMemberTable[r].MemberNo);
        break;
      case model::ElementKind::Truss:
        if (row <= model::ModelHeader.TrussCount && r < model::TrussTable.size())
          numbers[SelectionTrusses].push_back(model::TrussTable[r].TrussNo);
        break;
      case model::ElementKind::Wall:
        if (row <= model::ModelHeader.WallCount && r < model::WallTable.size())
          numbers[SelectionWalls].push_back(model::WallTable[r].WallNo);
        break;
      // Plane loads have no selection file, so their identifiers are left out.
      case model::ElementKind::PlaneLoad: break;
    }
  }
  // A kind with no numbers is still written, which replaces its earlier selection; a failure
  // leaves the kinds after it unwritten.
  for (int kind = SelectionFrames; kind <= SelectionWalls; ++kind)
    if (!Written(SelectionFilePath(kind), numbers[static_cast<std::size_t>(kind)])) return false;
  return true;
}

}  // namespace zelk::output
