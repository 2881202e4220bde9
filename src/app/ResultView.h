#pragma once
// The result view of the main window: the pick-up of the data file's current
// results after an open, a run or a case chosen, and the switch between the
// model and its results with the menus, labels and boxes that follow it. The
// File menu and the Analysis menu both call it; it calls neither.
#include <string_view>

namespace zelk::app {

// "応力表示へ" asked for without results of the model as it stands.
inline constexpr std::string_view NoCurrentResultsMessage =
    "表示できる解析結果がありません（解析をしていないか、解析の後でモデルが変更されています）。"
    "解析を実行してから応力表示へ切り替えてください。";
// A case shown that was not computed: "解析ケース n", this, then its reasons.
inline constexpr std::string_view UncomputedCaseMessage = " は計算できませんでした。このケースの結果はありません。";

// Set while the run's own message has named the uncomputed cases: the result
// view then does not name them a second time.
inline bool UncomputedCaseTold = false;

// Loads current results of the data file: converts them when the result
// menus are off (not converted since they went stale), reads the current
// case (case 1 when none) and, with the results on screen, enables the
// result menus and redraws. Reports nothing, except that a case the analysis
// could not compute is named, with why, when the results are on screen (no
// diagram is drawn for it).
void ResultFilesCheck();

// The work label names the diagram kinds switched on.
void DiagramKindLabelSet();

// The View menu's model/result switch (item 12, and the tool button
// Command11 with the same caption): from the model to the results of the
// current analysis case when they are current, or back to the model.
void ModelResultSwitch();

}  // namespace zelk::app
