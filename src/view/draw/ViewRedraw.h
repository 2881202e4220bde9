#pragma once
// The one entry that repaints the model view, on the screen or on the
// printer: per-redraw switches, display range and fit, the model, the result
// diagrams in result mode, and the view-angle label.
#include <cstdint>
#include <functional>
#include <string>

namespace zelk::view {

struct Device;

// The result diagram of kind 1..6, 9 or 10 over the model on the device (the
// screen or paper), filling its two title lines (installed by the result
// diagrams; none draws nothing).
inline std::function<void(const Device& dev, int32_t kind, std::string& title1, std::string& title2)>
    ResultDiagramDraw;

// The program modes: the main program and the Option menu's modes.
enum class ProgramModeCode : int32_t {
  ModeStartUp = -1,  // while the main window loads
  ModeMain = 0,
  ModeF = 1,  // stiffness ratio and eccentricity
  ModeE = 2,  // eigenvalue analysis
  ModeM = 3,  // section design
  ModeL = 4,  // load generation
};
using enum ProgramModeCode;
// The option modes that analyse the model as it stands (stiffness ratio,
// eigenvalues, section design): the node, frame member and wall dialogs only
// show their data there, and the toolbar opens the mode's own data file.
constexpr bool AnalysisOptionMode(ProgramModeCode mode) { return mode == ModeF || mode == ModeE || mode == ModeM; }
// The modes in which the truss dialog only shows a truss: its own set, which
// keeps a truss editable in the stiffness-ratio mode and not in load
// generation.
constexpr bool TrussShownOnlyMode(ProgramModeCode mode) { return mode == ModeE || mode == ModeM || mode == ModeL; }
// The program mode the application runs in, installed by the composition
// root; none: the main program.
inline std::function<ProgramModeCode()> ProgramModeOf;
inline ProgramModeCode ProgramModeNow() { return ProgramModeOf ? ProgramModeOf() : ModeMain; }

// Captions the redraw last wrote.
inline std::string AngleLabelCaption;
inline std::string DisplayCommentCaption;

void ViewRedraw();

// The angle label for the current projection: "θx=  35:θy=   0:θz= -35 "
// in parallel, "Ｖx=…:Ｖz=…:θz=… " in perspective.
std::string AngleLabelText();

}  // namespace zelk::view
