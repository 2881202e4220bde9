#include "app/ShellPending.h"

namespace zelk::app {

namespace pending {

void CmqTablesInit() {}
void InitDispTurning() {}
void ResultMenuEnable(int) {}
void ElementDialogsPrepare() {}
void AxesGlyphDraw() {}
void ModelNew() {}
void ModelChanged() {}
void MaterialTableShow() {}
void HelpPageOpen(const std::string&) {}
void NodeSelectionEnd() {}
void MemberSelectionEnd() {}

}  // namespace pending
}  // namespace zelk::app
