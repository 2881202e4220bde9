#pragma once
// The main window: the form that carries the tool strip on the left, the
// canvas with its scroll bars and the menu bar of every program mode
// (MainWindowControls), wires the menus' handlers, gives the menus its status
// (MainWindowStatus), and runs the loading sequence that puts the
// program-wide state in order before the user can act.
#include <initializer_list>
#include <string>
#include <utility>

#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "platform/forms/Form.h"
#include "view/interact/CanvasWindow.h"

namespace zelk::app {

class Form1Window : public forms::Form, public MainWindowControls, public MainWindowStatus {
 public:
  Form1Window();
  ~Form1Window() override;

  // The labels and picture boxes a menu cannot reach: the window writes them
  // (as the status, below), hands the canvas's to the view, and the
  // composition root and tests of the window read them here.
  using MainWindowControls::pct2;
  using MainWindowControls::lblInputFileName;
  using MainWindowControls::lblInput;
  using MainWindowControls::Label3;
  using MainWindowControls::lblUnit;
  using MainWindowControls::Label2;
  using MainWindowControls::lblwork;
  using MainWindowControls::lblLoadCase;
  using MainWindowControls::pct1;
  using MainWindowControls::lblRXYZ;
  using MainWindowControls::lblDispComment;
  using MainWindowControls::txtpct1;

  // Lays the canvas and the scroll bars out in the client area; once the
  // view is attached, the model is refitted to the new canvas and redrawn.
  void aFormResize();

  // The status the menus see.
  std::string WorkText() const override;
  void WorkTextSet(const std::string& text) override;
  void CaseTextSet(const std::string& text) override;
  void DataFileShow(const std::string& path) override;
  void InputFileShow(const std::string& path) override;
  int Pointer() const override;
  void PointerSet(int code) override;
  void Relayout() override;
  void ToolStripShow(bool shown) override;
  void CanvasCommentShow(bool shown) override;
  void CanvasCommentClear() override;
  void CanvasLookSet(forms::Colour back, const std::string& fontName, float fontSize) override;
  void CanvasLabelColoursSet(forms::Colour fore) override;
  void CanvasClear() override;
  MainWindowControls& WindowControls() override;

 private:
  // The menus' handlers.
  void MenusWire();
  void Form_Load();
  void Form_QueryUnload(int& cancel, int unloadMode);
  // The commands that need a model, disabled.
  void ModelCommandsDisable();
  void mnuFileEnd_Click(int index);
  // The view draws on pct1's drawing target (the host's picture of the
  // canvas; none headless) and talks to the labels, pointer and bars.
  view::MainCanvasControls CanvasControls();
  void CanvasAttach();
  // The canvas's mouse and key events go to the view's handlers.
  void CanvasMouseWire();
  bool canvasAttached_ = false;
};

// The main window, loaded (Form_Load run) on first reference.
Form1Window& Form1();
bool Form1Loaded();

// Single instance: takes the program folder's instance lock and keeps it for
// the life of the process. False when another running process holds it.
bool SingleInstanceLock();
// The same for the lock of `folder`; it reads no other static object of the
// program, so it can run before they are made.
bool SingleInstanceLockIn(const std::string& folder);

}  // namespace zelk::app
