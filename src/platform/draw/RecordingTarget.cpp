/*
 * Carries out each drawing primitive by appending a DrawCall to a list instead of painting, so
 * that what was drawn can be looked up afterwards. The base class turns the public calls into
 * device pixels and invokes the Do methods, which take a fresh entry from Add and fill in what
 * their primitive was given. Font events go to a list of their own. The lookups at the end search
 * both lists from the oldest entry on.
 */
#include "platform/draw/RecordingTarget.h"

#include <cstdlib>

#include "platform/text/Cp932.h"

namespace zelk::draw {

// Every byte counted by AnsiByteLength takes one cell, and a missing width becomes half the
// height. Height -12 with width 0 gives 6 pixels a byte, so a count of 3 measures 18 by 12; height
// 0 is taken as 12.
TextExtent CellMetrics(const FontSpec& font, std::string_view text) {
  const double h = std::abs(font.height) > 0 ? std::abs(font.height) : 12;
  const double w = font.width > 0 ? font.width : h / 2;
  return {w * text::AnsiByteLength(text), h};
}

RecordingTarget::RecordingTarget(int deviceWidth, int deviceHeight, double twipsPerPixelX,
                                 double twipsPerPixelY)
    : DrawTarget(deviceWidth, deviceHeight, twipsPerPixelX, twipsPerPixelY) {}

// Callers complete the returned entry before another is added.
DrawCall& RecordingTarget::Add(CallKind kind) {
  DrawCall& c = calls_.emplace_back();
  c.kind = kind;
  c.call = std::string(CallName());
  c.bkMode = BkMode();
  return c;
}

void RecordingTarget::DoClear(Colour background) { Add(CallKind::Clear).colour = background; }

void RecordingTarget::DoLine(Point a, Point b, const Pen& pen) {
  DrawCall& c = Add(CallKind::Line);
  c.points = {a, b};
  c.pen = pen;
  c.colour = pen.colour;
  c.outlined = true;
}

void RecordingTarget::DoRectangle(int left, int top, int right, int bottom, const Pen* outline,
                                  const Brush* fill) {
  DrawCall& c = Add(CallKind::Rectangle);
  c.left = left, c.top = top, c.right = right, c.bottom = bottom;
  // Without an outline the entry's colour stays at its default; the fill's colour is found only in
  // the brush.
  if (outline) c.pen = *outline, c.outlined = true, c.colour = outline->colour;
  if (fill) c.brush = *fill, c.filled = true;
}

void RecordingTarget::DoEllipse(int left, int top, int right, int bottom, const Pen* outline,
                                const Brush* fill) {
  DrawCall& c = Add(CallKind::Ellipse);
  c.left = left, c.top = top, c.right = right, c.bottom = bottom;
  if (outline) c.pen = *outline, c.outlined = true, c.colour = outline->colour;
  if (fill) c.brush = *fill, c.filled = true;
}

void RecordingTarget::DoPolygon(const std::vector<Point>& points, const Pen& pen,
                                const Brush& brush) {
  DrawCall& c = Add(CallKind::Polygon);
  c.points = points;
  c.pen = pen;
  c.colour = pen.colour;
  c.outlined = true;
  c.brush = brush;
  // The brush is stored even when transparent, so test this flag before reading it as a fill.
  c.filled = brush.style != FillTransparent;
}

void RecordingTarget::DoPixel(Point p, Colour colour, int mode) {
  DrawCall& c = Add(CallKind::Pixel);
  c.points = {p};
  c.colour = colour;
  // A pixel comes without a pen, so its colour and mode are put in the pen fields, with outlined
  // left unset.
  c.pen.colour = colour;
  c.pen.mode = mode;
}

void RecordingTarget::DoText(Point topLeft, std::string_view text, const FontSpec& font,
                             Colour colour, int bkMode, Colour /*background*/) {
  DrawCall& c = Add(CallKind::Text);
  c.points = {topLeft};
  c.text = std::string(text);
  c.font = font;
  c.colour = colour;
  // The pen is derived from the target's present state, with the text's colour.
  c.pen = CurrentPen(colour);
  c.bkMode = bkMode;
}

void RecordingTarget::DoFloodFill(Point seed, Colour colour, int type, const Brush& brush) {
  DrawCall& c = Add(CallKind::FloodFill);
  c.points = {seed};
  c.colour = colour;
  c.floodType = type;
  c.brush = brush;
  c.filled = true;
}

TextExtent RecordingTarget::MeasureText(const FontSpec& font, std::string_view text) const {
  return metrics_ ? metrics_(font, text) : CellMetrics(font, text);
}

void RecordingTarget::OnFontEvent(std::string_view what, Handle font) {
  fontEvents_.push_back({std::string(what), font});
}

std::vector<DrawCall> RecordingTarget::Of(CallKind kind) const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls_)
    if (c.kind == kind) out.push_back(c);
  return out;
}

// Matches either direction and returns the first hit, or null.
const DrawCall* RecordingTarget::FindLine(Point a, Point b) const {
  for (const DrawCall& c : calls_) {
    if (c.kind != CallKind::Line) continue;
    if ((c.points[0] == a && c.points[1] == b) || (c.points[0] == b && c.points[1] == a)) return &c;
  }
  return nullptr;
}

// Colour is tested inside the loop, so a line of another colour between the same points doesn't
// hide a later match.
bool RecordingTarget::HasLine(Colour colour, Point a, Point b) const {
  for (const DrawCall& c : calls_) {
    if (c.kind != CallKind::Line || c.pen.colour != colour) continue;
    if ((c.points[0] == a && c.points[1] == b) || (c.points[0] == b && c.points[1] == a)) return true;
  }
  return false;
}

const DrawCall* RecordingTarget::FindText(std::string_view text) const {
  for (const DrawCall& c : calls_)
    if (c.kind == CallKind::Text && c.text == text) return &c;
  return nullptr;
}

// Counts creation events, so fonts deleted since are still included, unlike in LiveFontCount.
int RecordingTarget::CreatedFontCount() const {
  int n = 0;
  for (const FontEvent& e : fontEvents_)
    if (e.what == "CreateFont") ++n;
  return n;
}

}  // namespace zelk::draw
