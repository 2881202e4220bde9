#pragma once
// What a menu knows of the main window: the work label, the load-case label,
// the input file's label and tip, the pointer, the layout after a bar is shown
// or hidden, and the controls it enables, checks and captions. The menus
// include this header, never the main window's: the window implements the
// status and gives it here, and a test may give a scripted one in its place.
#include <string>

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
  // The input file's name under "入力ファイル", and its full path as the tip.
  virtual void InputFileTextSet(const std::string& text) = 0;
  virtual void InputFilePathSet(const std::string& path) = 0;
  // The pointer over the window (forms::vbHourglass while busy).
  virtual int Pointer() const = 0;
  virtual void PointerSet(int code) = 0;
  // Lays the canvas out again once the tool strip or a scroll bar is shown or
  // hidden.
  virtual void Relayout() = 0;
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
