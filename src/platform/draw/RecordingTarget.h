#pragma once
// A drawing target that keeps every call with the state in force, for tests:
// "a line in colour X from (x1, y1) to (x2, y2)", "the text " 12" with
// escapement 900", "every created font was deleted".
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/DrawTarget.h"

namespace zelk::draw {

enum class CallKind { Clear, Line, Rectangle, Ellipse, Polygon, Pixel, Text, FloodFill };

struct DrawCall {
  CallKind kind = CallKind::Line;
  std::string call;           // the public call: "Line", "LineB", "LineTo", "TextOut", ...
  std::vector<Point> points;  // line ends, polygon corners, text anchor, pixel, seed
  int left = 0, top = 0, right = 0, bottom = 0;  // rectangles and ellipses
  bool outlined = false;
  bool filled = false;
  Pen pen;
  Brush brush;
  Colour colour = 0;          // text, pixel, clear and flood-fill border colour
  std::string text;
  FontSpec font;              // text only
  int bkMode = BkTransparent;
  int floodType = FloodFillBorder;
};

struct FontEvent {
  std::string what;  // "CreateFont", "SelectObject", "DeleteObject", "Deleted"
  Handle font = 0;
};

class RecordingTarget : public DrawTarget {
 public:
  using Metrics = std::function<TextExtent(const FontSpec&, std::string_view)>;

  // A device of the given pixel size; 15 twips a pixel is a 96-dpi screen.
  explicit RecordingTarget(int deviceWidth = 1000, int deviceHeight = 800,
                           double twipsPerPixelX = 15.0, double twipsPerPixelY = 15.0);

  // Text metrics of the device (default: a cell of |height| pixels per line
  // and width (or |height| / 2) per CP932 byte).
  void SetMetrics(Metrics metrics) { metrics_ = std::move(metrics); }
  using DrawTarget::SetDeviceSize;
  using DrawTarget::SetTwipsPerPixel;

  const std::vector<DrawCall>& Calls() const { return calls_; }
  const std::vector<FontEvent>& FontEvents() const { return fontEvents_; }
  void ClearLog() { calls_.clear(); fontEvents_.clear(); }

  // ---- Queries ---------------------------------------------------------
  std::vector<DrawCall> Of(CallKind kind) const;
  std::vector<DrawCall> Lines() const { return Of(CallKind::Line); }
  std::vector<DrawCall> Texts() const { return Of(CallKind::Text); }
  // A line between the two device points (either direction) in the colour.
  bool HasLine(Colour colour, Point a, Point b) const;
  const DrawCall* FindLine(Point a, Point b) const;
  // The first text call with exactly this text, or null.
  const DrawCall* FindText(std::string_view text) const;
  // Fonts created and not freed; true when none is left and the stock font
  // is selected again.
  bool AllFontsReleased() const {
    return LiveFontCount() == 0 && SelectedFont() == StockFont;
  }
  int CreatedFontCount() const;

 protected:
  void DoClear(Colour background) override;
  void DoLine(Point a, Point b, const Pen& pen) override;
  void DoRectangle(int left, int top, int right, int bottom, const Pen* outline,
                   const Brush* fill) override;
  void DoEllipse(int left, int top, int right, int bottom, const Pen* outline,
                 const Brush* fill) override;
  void DoPolygon(const std::vector<Point>& points, const Pen& pen, const Brush& brush) override;
  void DoPixel(Point p, Colour colour, int mode) override;
  void DoText(Point topLeft, std::string_view text, const FontSpec& font, Colour colour,
              int bkMode, Colour background) override;
  void DoFloodFill(Point seed, Colour colour, int type, const Brush& brush) override;
  TextExtent MeasureText(const FontSpec& font, std::string_view text) const override;
  void OnFontEvent(std::string_view what, Handle font) override;

 private:
  DrawCall& Add(CallKind kind);

  Metrics metrics_;
  std::vector<DrawCall> calls_;
  std::vector<FontEvent> fontEvents_;
};

// Default metrics shared by the headless targets.
TextExtent CellMetrics(const FontSpec& font, std::string_view text);

}  // namespace zelk::draw
