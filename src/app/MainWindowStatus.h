#pragma once
// What a menu knows of the main window: the work label, the load-case label,
// the input file's name and tips, the canvas's title, colours and clearing,
// the tool strip shown or hidden, the pointer, the layout after a bar is shown
// or hidden, and the controls it enables, checks and captions. The menus
// include this header, never the main window's: the window implements the
// status and gives it here, and a test may give a scripted one in its place.
//
// The labels and picture boxes are written only through this status: the
// controls a menu gets (WindowControls) keep them protected, so a menu that
// writes a label past the status does not compile.
#include <string>

#include "platform/forms/Control.h"

namespace zelk::app {

class MainWindowControls;

class MainWindowStatus {
 public:
  virtual ~MainWindowStatus() = default;

  // "作業内容": what the user is doing now.
  virtual std::string WorkText() const = 0;
  virtual void WorkTextSet(const std::string& text) = 0;
  // The load case (or analysis case) shown under the work label.
  virtual void CaseTextSet(const std::string& text) = 0;
  // The model's data file under the heading "入力ファイル": its name (see
  // InputFileShow) and its whole path as the tip of the name and of the
  // heading. An empty path: no file, no name, no tips.
  virtual void DataFileShow(const std::string& path) = 0;
  // The file an option mode works on (its condition file, or the data file it
  // reads) in the name's place: its name, the middle elided where it is wider
  // than the label as the window's font measures it, and its whole path as
  // the name's tip; the heading's tip keeps the data file's path. An empty
  // path empties the name and its tip.
  virtual void InputFileShow(const std::string& path) = 0;
  // The pointer over the window (forms::vbHourglass while busy).
  virtual int Pointer() const = 0;
  virtual void PointerSet(int code) = 0;
  // Lays the canvas out again once the tool strip or a scroll bar is shown or
  // hidden.
  virtual void Relayout() = 0;
  // The tool strip on the left shown or hidden (Relayout then fits the canvas).
  virtual void ToolStripShow(bool shown) = 0;
  // The diagram title over the canvas shown or hidden; its text is the view's.
  virtual void CanvasCommentShow(bool shown) = 0;
  // The title hidden and emptied: a mode's pictures leave no title behind.
  virtual void CanvasCommentClear() = 0;
  // The canvas's background and the font its texts are written in.
  virtual void CanvasLookSet(forms::Colour back, const std::string& fontName, float fontSize) = 0;
  // The colour of the angle and title labels over the canvas (they must stand
  // out from its background).
  virtual void CanvasLabelColoursSet(forms::Colour fore) = 0;
  // The canvas's picture wiped (a new, empty model).
  virtual void CanvasClear() = 0;
  // The buttons, boxes and menu items a menu enables, checks and captions.
  virtual MainWindowControls& WindowControls() = 0;
};

// The main window's status, the window loaded on first reference (as the
// window itself is). Only a status has been given.
MainWindowStatus& MainStatus();
// Whether the main window is loaded; no window is made for the question.
bool MainStatusLoaded();
// The controls of the loaded main window (MainStatus().WindowControls()).
MainWindowControls& MainControls();

// The work label becomes the status text a command's end puts back; while
// another command's pick runs the label names that pick, and the status
// from before it stays.
void StatusTextKeep();
// A command's own name in the work label, the label before it kept as the
// status text that its end, cancel or close puts back.
void CommandLabelShow(const std::string& label);

// Gives the status the menus use: `get` loads the window when needed,
// `loaded` answers without loading it. The main window gives its own; a test
// gives a scripted one and restores the previous with the returned pair.
struct MainStatusSource {
  MainWindowStatus& (*get)() = nullptr;
  bool (*loaded)() = nullptr;
};
MainStatusSource MainStatusProvide(MainStatusSource source);

}  // namespace zelk::app
