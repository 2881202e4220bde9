#include "app/ShellPending.h"

#include "edit/FrmMemberInf.h"

namespace zelk::app {

namespace pending {

void ElementDialogsPrepare() { edit::MemberDialogPrepare(); }
void CopyDeleteUndo(int) {}
void NodeSelectionEnd() {}
void MemberSelectionEnd() {}

}  // namespace pending
}  // namespace zelk::app
