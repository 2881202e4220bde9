#pragma once
// The main window's side of the model view, in two calls its form makes:
// attach (the canvas surface, the angle and comment labels, the pointer, the
// rotation scroll bars) and resize (the layout of the canvas and the bars).
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DrawTarget.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace zelk::view {

struct MainCanvasControls {
  forms::Form& window;
  forms::PictureBox& pct1;            // the canvas
  forms::PictureBox& pct2;            // the tool strip left of it
  forms::Label& lblRXYZ;              // view angles, on the canvas
  forms::Label& lblDispComment;       // diagram title, on the canvas
  forms::HScrollBar& hsb1;            // view angle Z
  forms::VScrollBar& vsb1;            // view angle X, or the eye height in perspective
};

// One line of the diagram title over the canvas, in twips.
inline constexpr float CommentLineTwips = 255;

// The title's lines for a label `width` wide (as `measure` measures): the
// diagrams' parts, separated, as many to a line as fit; a part is never
// broken between lines.
std::vector<std::string> TitleLines(const std::string& title, float width,
                                    const std::function<float(const std::string&)>& measure);

// The view draws on `surface` from now on; its captions, the pointer, the
// refresh and the scroll bars go through these controls.
void MainCanvasAttach(const MainCanvasControls& c, draw::DrawTarget* surface);

// The canvas and the bars laid out in the window, and the canvas's user
// scale set; nothing is drawn (for a window whose canvas is not attached yet).
void MainCanvasLayout(const MainCanvasControls& c);

// The window's resize: the canvas and bars laid out, the canvas scale and
// view window reset, the model refitted and redrawn.
void MainCanvasResize(const MainCanvasControls& c);

// The canvas's picture was replaced (made when the window is shown, remade
// when it is rebuilt): the view draws on `surface` from now on, in the user
// scale it keeps for the canvas.
void MainCanvasSurfaceSet(draw::DrawTarget* surface);

// The window is going: the view draws nowhere and calls none of its controls.
void MainCanvasDetach();

}  // namespace zelk::view
