#pragma once
// What the model's steps need of the layers above it (results, view, menus,
// dialogs, the main window, the edit deletions). The model never includes
// those layers: it calls these slots, at the point of its step where the work
// is due, and the application's composition root (app/CompositionRoot.h)
// installs every one of them. A slot that is not installed does nothing, so
// the model alone (its tests, a tool that only reads and writes files) runs
// without the layers above.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/HeldEdits.h"
#include "platform/forms/Form.h"

namespace zelk::model {

struct ModelHookSet {
  // ---- Table capacity ---------------------------------------------------------
  // The node tier became `rows` (rows 0..rows): per-node tables above the
  // model (node results, projected positions) follow it.
  std::function<void(int32_t rows)> NodeCapacityGrown;
  // The member array tier became `rows`: per-element result tables follow it.
  std::function<void(int32_t rows)> MemberCapacityGrown;
  // Member rows 0..rows were cleared: the per-element drawing scratch too.
  std::function<void(int32_t rows)> MemberRowsCleared;

  // ---- New model (ModelNew) ---------------------------------------------------
  // After the tables and lists are cleared, before ModelModified goes to 0:
  // menus of the old definitions hidden, results cleared, the floor-load
  // expansion state reset, view, canvas scale and dialog presets back to
  // their start values.
  std::function<void()> NewModelReset;
  // After load definition 1 is made current: no analysis case, backup timer
  // off, the first load-definition menu item shown.
  std::function<void()> NewModelFinish;

  // ---- Model changed (ModelChanged) -------------------------------------------
  // The first change after a read or a save: the loaded results are stale.
  std::function<void()> ResultsDiscard;
  // Every change, before the pending deletions run: the option result list
  // off and the outside converters told that results are stale.
  std::function<void()> ResultsStale;
  // Every change, after the pending deletions: the backup timer runs.
  std::function<void()> BackupTimerStart;
  // Every change, after the member geometry: loads expanded from floor loads
  // since the last discard are discarded.
  std::function<void()> ExpandedLoadsDiscard;

  // ---- Pending deletions (PendingDeleteRun) -----------------------------------
  // The elements in SelectedElementList, then the nodes in SelectedNodeList,
  // are deleted with everything that hangs on them.
  std::function<void()> ElementsDelete;
  std::function<void()> SelectedNodesDelete;
  // After the deletions: the view refits to the remaining model.
  std::function<void()> DeletionsShown;

  // ---- Extents (ModelExtentSet) -----------------------------------------------
  // The model extents are set; `grown` when they grew past the old ones. The
  // view takes them as its zoom range and perspective.
  std::function<void(bool grown)> ModelExtentsSet;

  // ---- Reading the data file (InputFileRead) ----------------------------------
  // A data file is about to be opened: the solver settings learn its name.
  std::function<void()> DataFileOpening;
  // Before the read, while results are on view: the view goes back to the model.
  std::function<void()> ResultsViewLeave;
  // The converter of older files, run in the program folder.
  std::function<void()> OldDataConvert;
  // After a read: the load-definition and analysis-case menus rebuilt from the
  // tables just read and put on the main window, the first analysis case current.
  std::function<void()> ReadMenusRebuild;
  // After a read: the backup timer resumes.
  std::function<void()> BackupTimerResume;
  // The number of end-spring types was read: the member dialog's end-code
  // lists hold `entries` entries.
  std::function<void(int32_t entries)> EndCodeListsSet;
  // The file held no load definition: the load-definition dialog adds the
  // first (it cannot be cancelled), and the menus follow.
  std::function<void()> LoadDefinitionFirstAdd;

  // ---- Nodes renumbered (NodeRenumber) ---------------------------------------
  // After the model is renumbered: old number -> new number of every node.
  // What is held in memory beside the model follows it at once.
  std::function<void(const std::unordered_map<int32_t, int32_t>& renumbered)> NodesRenumbered;
  // Nodes were deleted (their numbers, sorted): what is held in memory
  // beside the model names them no more, so that a node given the number
  // later does not take over what they had.
  std::function<void(const std::vector<int32_t>& deleted)> NodesDeleted;
  // The model was saved with edits held since the last read or save that
  // change what the files beside the data file name (HeldEdits.h), in
  // order; `anotherFile`: saved under another name than it had. The files
  // the session names follow them.
  std::function<void(const std::vector<HeldEdit>& edits, bool anotherFile)> HeldEditsSaved;

  // ---- Case rows moved (CaseRowsMoved) -----------------------------------------
  // The case table's rows were deleted, inserted or moved: old row -> new
  // row (0 gone). What is held in memory beside the model that names cases by
  // row follows at once.
  std::function<void(const std::vector<int32_t>& moved)> CaseRowsMoved;
  // The model was saved after its case rows moved: original row -> row now
  // since the last read or save. The files beside the data file follow.
  std::function<void(const std::vector<int32_t>& moved)> CaseRowsMovedSaved;
  // The references to case rows held beside the model (the stiffness-ratio
  // conditions' cases): what each is, and the row it names; the case
  // table's store names those whose case goes before it lets them follow.
  std::function<std::vector<std::pair<std::string, int32_t>>()> CaseRowsNamed;

  // ---- Design data changed (DesignControlStore and its siblings) ---------------
  // The user's edit changed the section-design data (already marked changed,
  // a run of them not yet saved forgotten): the design listing and the
  // check-ratio plot no longer describe them. `first`: the first change
  // since they were read or saved.
  std::function<void(bool first)> DesignDataChanged;

  // ---- Menus and labels -------------------------------------------------------
  // Check mark of data-table menu item `item` (the items that have data).
  std::function<void(int item, bool checked)> DataTableMenuMark;
  // The unit labels changed: the result diagrams' legends follow.
  std::function<void()> UnitLabelsChanged;

  // ---- The text board ---------------------------------------------------------
  // The board on which checks and reports print their lines.
  std::function<forms::Form&()> TextBoard;
};
inline ModelHookSet ModelHooks;

// The board the model prints on: the installed one, or a headless stand-in.
forms::Form& TextBoard();

}  // namespace zelk::model
