/*
 * Ties the main window's controls to the view: it installs the hooks through which the view
 * reaches pointer, labels and scroll bars, and lays out the canvas with its bars. Traffic runs
 * both ways, since the view's scroll states set the real bars and the real bars report back
 * through RotationScrollEvent. The hooks keep plain addresses of the controls, so MainCanvasDetach
 * has to run before the controls go.
 */
#include "view/interact/CanvasWindow.h"

#include <algorithm>
#include <utility>

#include "view/draw/DrawDevice.h"
#include "view/draw/DiagramTitle.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"
#include "view/interact/ViewLayout.h"

namespace zelk::view {

// Fills lines greedily. With parts 40 wide, a separator of 10 and a width of 100, two parts make
// 90 and share a line, and a third would make 140 and starts the next. The first part of a line is
// not measured, so one that is too wide stands alone. An empty title gives one empty line, never
// none.
std::vector<std::string> TitleLines(const std::string& title, float width,
                                    const std::function<float(const std::string&)>& measure) {
  std::vector<std::string> parts;
  const std::string separator = DiagramTitleSeparator;
  std::size_t at = 0;
  while (true) {
    const std::size_t next = title.find(separator, at);
    parts.push_back(title.substr(at, next == std::string::npos ? std::string::npos : next - at));
    if (next == std::string::npos) break;
    at = next + separator.size();
  }
  std::vector<std::string> lines;
  for (const std::string& part : parts) {
    if (!lines.empty() && measure(lines.back() + separator + part) <= width) lines.back() += separator + part;
    else lines.push_back(part);
  }
  return lines;
}

void MainCanvasAttach(const MainCanvasControls& c, draw::DrawTarget* surface) {
  Canvas = surface;
  // The hooks outlive this call, so they capture the controls' addresses and not the reference
  // `c`, whose struct may be gone by then.
  forms::Form* window = &c.window;
  forms::PictureBox* pct1 = &c.pct1;
  forms::Label* angles = &c.lblRXYZ;
  forms::Label* comment = &c.lblDispComment;
  forms::HScrollBar* hsb1 = &c.hsb1;
  forms::VScrollBar* vsb1 = &c.vsb1;
  ViewWindow.MousePointer = [window] { return window->MousePointer(); };
  ViewWindow.SetMousePointer = [window](int code) { window->SetMousePointer(code); };
  ViewWindow.AngleLabelShow = [angles](const std::string& s) { angles->SetCaption(s); };
  // The title takes as many lines as its diagrams' parts need, each part whole.
  // The label has no font of its own: it is measured in the window's.
  ViewWindow.CommentLabelShow = [window, pct1, comment](const std::string& s) {
    // The label is measured in canvas units, the text in twips. A canvas 8000 twips wide has 0.25
    // units to a twip, so a label of 1600 units is 6400 twips, less 120 for a margin. Height goes
    // the other way: a line takes 255 * 0.25 = 63.75 units.
    const float unitsPerTwip = pct1->Width() > 0 ? 2000.0f / pct1->Width() : 1.0f;
    const float widthTwips = comment->Width() / unitsPerTwip - 120;
    const std::vector<std::string> lines =
        TitleLines(s, widthTwips, [window](const std::string& t) { return window->TextWidth(t); });
    std::string caption;
    for (const std::string& line : lines) caption += (caption.empty() ? "" : "\n") + line;
    comment->SetCaption(caption);
    const float height = CommentLineTwips * unitsPerTwip * static_cast<float>(std::max<std::size_t>(lines.size(), 1));
    // The label's upper edge stays at the canvas's top and the lines go down.
    // The canvas counts y upwards, so the edge on top is Top + Height there.
    const float top = pct1->ScaleHeight() < 0 ? comment->Top() + comment->Height() - height : comment->Top();
    comment->Move(comment->Left(), top, comment->Width(), height);
  };
  ViewWindow.CanvasAutoRedraw = [pct1](bool on) { pct1->SetAutoRedraw(on); };
  ViewWindow.CanvasRefresh = [pct1] { pct1->Refresh(); };
  // The headless bars the view sets from code stand for the real ones.
  HorizontalRotationScroll.Change = [hsb1] { hsb1->SetValue(HorizontalRotationScroll.Value); };
  // The vertical bar serves either an angle or the eye height, so its limits change too. They go
  // in before the value, which has to meet the range it belongs to.
  VerticalRotationScroll.Change = [vsb1] {
    vsb1->SetMin(VerticalRotationScroll.Min);
    vsb1->SetMax(VerticalRotationScroll.Max);
    vsb1->SetSmallChange(VerticalRotationScroll.SmallChange);
    vsb1->SetLargeChange(VerticalRotationScroll.LargeChange);
    vsb1->SetValue(VerticalRotationScroll.Value);
  };
  const auto bar = [](forms::ScrollBar* b, bool horizontal, bool change) {
    return [b, horizontal, change] {
      RotationScrollEvent(horizontal, change, b->Value(), [b](int32_t v) { b->SetValue(v); });
      RotationScrollState& state = horizontal ? HorizontalRotationScroll : VerticalRotationScroll;
      // Read back from the control because the event may have changed the value through its
      // callback.
      state.Value = b->Value();
    };
  };
  hsb1->Change = bar(hsb1, true, true);
  hsb1->Scroll = bar(hsb1, true, false);
  vsb1->Change = bar(vsb1, false, true);
  vsb1->Scroll = bar(vsb1, false, false);
}

namespace {

// Lays the controls out; the canvas size in twips.
std::pair<double, double> LayOut(const MainCanvasControls& c) {
  CanvasLayoutInput in;
  in.ScaleWidth = c.window.ScaleWidth();
  in.ScaleHeight = c.window.ScaleHeight();
  in.OuterWidth = c.window.Width();
  in.OuterHeight = c.window.Height();
  in.ToolStripVisible = c.pct2.Visible();
  in.ToolStripWidth = c.pct2.Width();
  in.VScrollVisible = c.vsb1.Visible();
  in.VScrollWidth = c.vsb1.Width();
  in.HScrollVisible = c.hsb1.Visible();
  in.HScrollHeight = c.hsb1.Height();
  const CanvasLayout layout = CanvasLayoutCompute(in);
  const auto f = [](double v) { return static_cast<float>(v); };
  c.pct1.Move(f(layout.Canvas.Left), f(layout.Canvas.Top), f(layout.Canvas.Width), f(layout.Canvas.Height));
  // A hidden bar is not moved and keeps its last place.
  if (in.HScrollVisible)
    c.hsb1.Move(f(layout.HScroll.Left), f(layout.HScroll.Top), f(layout.HScroll.Width), f(layout.HScroll.Height));
  if (in.VScrollVisible)
    c.vsb1.Move(f(layout.VScroll.Left), f(layout.VScroll.Top), f(layout.VScroll.Width), f(layout.VScroll.Height));
  // The canvas keeps a user scale 2000 units wide with y up; the angle label
  // lies on it, at its right edge.
  const double w = layout.Canvas.Width, h = layout.Canvas.Height;
  // The same unit on both axes, so nothing is stretched: 8000 by 6000 twips gives a top of 1500
  // and a bottom of 0.
  c.pct1.Scale(0, f(2000 * h / w), 2000, 0);
  c.lblRXYZ.SetLeft(2000 - c.lblRXYZ.Width());
  return {w, h};
}

}  // namespace

void MainCanvasLayout(const MainCanvasControls& c) { LayOut(c); }

void MainCanvasResize(const MainCanvasControls& c) {
  const auto [w, h] = LayOut(c);
  CanvasLayoutApply(w, h);
}

void MainCanvasSurfaceSet(draw::DrawTarget* surface) {
  Canvas = surface;
  // Before the first layout there is no scale to hand on. The second corner is given as start plus
  // extent, which also holds for a negative height with y upwards.
  if (surface && CanvasScaleWidth != 0 && CanvasScaleHeight != 0)
    surface->Scale(CanvasScaleLeft, CanvasScaleTop, CanvasScaleLeft + CanvasScaleWidth,
                   CanvasScaleTop + CanvasScaleHeight);
}

void MainCanvasDetach() {
  Canvas = nullptr;
  // Empties all these hooks at once; the mouse handlers test a hook before calling it.
  ViewWindow = {};
  HorizontalRotationScroll.Change = nullptr;
  VerticalRotationScroll.Change = nullptr;
}

}  // namespace zelk::view
