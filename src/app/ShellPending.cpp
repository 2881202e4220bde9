#include "app/ShellPending.h"

namespace zelk::app {

namespace pending {

void ElementDialogsPrepare() {}
void MaterialTableShow() {}
void CopyDeleteUndo(int) {}
void NodeSelectionEnd() {}
void MemberSelectionEnd() {}

}  // namespace pending
}  // namespace zelk::app
