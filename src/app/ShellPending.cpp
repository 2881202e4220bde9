#include "app/ShellPending.h"

#include "edit/FrmMemberInf.h"

namespace zelk::app {

namespace pending {

void ElementDialogsPrepare() { edit::MemberDialogPrepare(); }

}  // namespace pending
}  // namespace zelk::app
