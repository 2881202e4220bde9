#pragma once
// Steps of the element dialogs whose editors are built elsewhere (the table
// editor, the member-load editor). Each records what was asked; until its
// editor installs itself it returns as an editor closed without storing,
// which activates the asking dialog again as the end of a modal show does.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::edit::pending {

// The table editor asked for table `TableKind` with the grid's current row,
// selection-end row and top row `Row`, and current and selection-end column
// `Column`. For the CMQ table (kind 21) `Row` is 0 and `MemberNo` names the
// member: the row is the first grid row whose column 0 reads as that number,
// else the last row (1 when the grid has no data rows).
struct TableEditorRequest {
  int32_t TableKind = 0;
  int32_t Row = 0;
  int32_t Column = 0;
  int32_t MemberNo = 0;
};

// What was asked, in order (tests empty them).
inline std::vector<TableEditorRequest> TableEditorAsked;
inline std::vector<int32_t> MemberLoadEditAsked;

// Installed by the editors: fill and show modally for the asking dialog.
inline std::function<void(forms::Form& asker, const TableEditorRequest&)> TableEditorShowStep;
// The member loads of element 1 of SelectedElementList edited; `origin` 1
// from the member dialog. An editor that stores sets ElementDialogMode to LoadsStored.
inline std::function<void(forms::Form& asker, int32_t origin)> MemberLoadEditStep;

void TableEditorShow(forms::Form& asker, const TableEditorRequest& request);
void MemberLoadEdit(forms::Form& asker, int32_t origin);

}  // namespace zelk::edit::pending
