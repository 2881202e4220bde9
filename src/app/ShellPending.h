#pragma once
// Steps of the start-up and of the shell dialogs whose subsystems are built
// by later work. Each keeps its place in the calling sequence under its own
// name; each does nothing yet unless its comment says otherwise.
#include <string>

namespace zelk::app {

// Settings file Zelk3dio.ini: read (overriding the display defaults, filling
// the recent-file menu) and write back. Later work reads and writes the file;
// for now each call is only counted.
void ZELK3DIOini_INP();
void ZELK3DIOini_Save();
inline int SettingsFileReadCalls = 0;
inline int SettingsFileSaveCalls = 0;

namespace pending {

// Member-load type and direction tables of the fixed-end terms.
void CmqTablesInit();
// Default display, diagram and print settings.
void DisplayDefaultsSet();
// Label metrics, drawn-value format, colour table and rotation display
// derived from the settings.
void LabelOffsetSet();
void ValueFormatBuild();
void ColourTableSet();
void InitDispTurning();
// Result menus and diagram check boxes disabled and cleared (flag 0).
void ResultMenuEnable(int flag);
// The element dialogs loaded hidden with their start-up buttons.
void ElementDialogsPrepare();
// The coordinate-axes glyph on the canvas.
void AxesGlyphDraw();
// Empty model with the CONTROL defaults.
void ModelNew();
// The step after every model change.
void ModelChanged();
// View item 9 (model only, no labels) as current, previous and only entry.
void ViewItemsReset();
// Canvas width in twips at start-up.
void CanvasWidthAtStartSet(double twips);
// Print comment of the diagram zones: read and set by the initial settings.
std::string PrintCommentGet();
void PrintCommentSet(const std::string& comment);
// The table editor filled with the material table (kind 8) and shown modally.
void MaterialTableShow();
// Help page opened through the shell.
void HelpPageOpen(const std::string& path);
// Node and member pick of a result board ended (highlight off, selection cleared).
void NodeSelectionEnd();
void MemberSelectionEnd();

}  // namespace pending
}  // namespace zelk::app
