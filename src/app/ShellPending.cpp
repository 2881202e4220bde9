#include "app/ShellPending.h"

namespace zelk::app {

void ZELK3DIOini_INP() { ++SettingsFileReadCalls; }
void ZELK3DIOini_Save() { ++SettingsFileSaveCalls; }

namespace pending {

namespace {
std::string printComment;
}

void CmqTablesInit() {}
void DisplayDefaultsSet() {}
void LabelOffsetSet() {}
void ValueFormatBuild() {}
void ColourTableSet() {}
void InitDispTurning() {}
void ResultMenuEnable(int) {}
void ElementDialogsPrepare() {}
void AxesGlyphDraw() {}
void ModelNew() {}
void ModelChanged() {}
void ViewItemsReset() {}
void CanvasWidthAtStartSet(double) {}
std::string PrintCommentGet() { return printComment; }
void PrintCommentSet(const std::string& comment) { printComment = comment; }
void MaterialTableShow() {}
void HelpPageOpen(const std::string&) {}
void NodeSelectionEnd() {}
void MemberSelectionEnd() {}

}  // namespace pending
}  // namespace zelk::app
