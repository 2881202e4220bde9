#include "app/ShellPending.h"

#include "edit/FrmMemberInf.h"

namespace zelk::app {

namespace pending {

void ElementDialogsPrepare() { edit::MemberDialogPrepare(); }
void NodeSelectionEnd() {}
void MemberSelectionEnd() {}

}  // namespace pending
}  // namespace zelk::app
