#pragma once
// The Edit menu's node commands: adding nodes in the node dialog, the
// equal-displacement and rigid-floor groups, and the batch changes of the
// supports and nodal loads of a window of nodes.
namespace zelk::app {

// Edit menu item: 0 "節点追加", 13 "同一変位・剛床変位データ"; the other
// items are left to their own dialogs.
void mnuDataModifyItem_Click(int index);
// "まとめて修正" item: 6 "支点条件", 7 "節点荷重" start a window selection.
void mnuDataModifyMemberItem_Click(int index);

}  // namespace zelk::app
