#pragma once
// A drawing surface with the state a classic picture-box canvas shared with
// its device context: one user scale, one pen, one brush, one current
// position, the classic font properties for Print/TextWidth/TextHeight and a
// separately selected device font for TextOut. The state lives here; the
// backends (recording, raster image, printer) only implement the primitive
// operations in device pixels, so every drawing procedure is written once.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::draw {

// A colour is 0x00BBGGRR, red in the low byte.
using Colour = int32_t;

constexpr Colour RGB(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colour c) { return c & 0xFF; }
constexpr int GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(Colour c) { return (c >> 16) & 0xFF; }
// The sixteen-colour palette (0..15); other indices wrap into it.
Colour QBColor(int n);

// A system colour has the high bit set and its index in the low byte (15
// the button face). Drawing resolves it through the host's palette; other
// colours pass unchanged.
constexpr bool IsSystemColour(Colour c) { return (static_cast<uint32_t>(c) & 0x80000000u) != 0; }
Colour ResolveColour(Colour c);
// The host installs its palette; without one a light default palette is used.
using SystemColourHook = std::function<Colour(int index)>;
SystemColourHook SetSystemColourHook(SystemColourHook hook);

// Nearest integer, an exact half to the even neighbour (device pixels, font
// sizes, scroll values), whatever rounding mode the floating-point unit is
// in; clamped to the 32-bit range, NaN gives the lowest value. Inline: every
// point drawn goes through it.
inline int RoundHalfEven(double v) {
  if (v != v) return -2147483647 - 1;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  // Adding and taking away 1.5 * 2^52 rounds to a whole number as the
  // floating-point unit rounds: to nearest, halves to even, unless a library
  // left another rounding behind. The result is taken only when it lies less
  // than half from the value, where it is the one nearest whatever the
  // rounding; halves and the rest are decided exactly below.
  constexpr double kWhole = 6755399441055744.0;
  const double near = (v + kWhole) - kWhole;
  const double off = v - near;
  if (off < 0.5 && off > -0.5) return static_cast<int>(near);
  // Within the 32-bit range the truncation is exact; the half point between
  // two integers is exact too, so the comparisons decide without rounding.
  const auto t = static_cast<long long>(v);
  const long long below = t - static_cast<long long>(static_cast<double>(t) > v);
  const double half = static_cast<double>(below) + 0.5;
  const long long up = static_cast<long long>(v > half) | (static_cast<long long>(v == half) & (below & 1));
  const long long r = below + up;
  if (r > 2147483647LL) return 2147483647;
  return static_cast<int>(r);
}

enum ScaleModeCode : int {
  ScaleUser = 0, ScaleTwips = 1, ScalePoints = 2, ScalePixels = 3,
  ScaleCharacters = 4, ScaleInches = 5, ScaleMillimetres = 6, ScaleCentimetres = 7,
};

enum DrawStyleCode : int {
  StyleSolid = 0, StyleDash = 1, StyleDot = 2, StyleDashDot = 3, StyleDashDotDot = 4,
  StyleInvisible = 5, StyleInsideSolid = 6,
};

// Raster operations by their classic numbers (only these three are used).
enum DrawModeCode : int { ModeMaskNotPen = 3, ModeXorPen = 7, ModeCopyPen = 13 };

enum FillStyleCode : int {
  FillSolid = 0, FillTransparent = 1, FillHorizontal = 2, FillVertical = 3,
  FillUpwardDiagonal = 4, FillDownwardDiagonal = 5, FillCross = 6, FillDiagonalCross = 7,
};

enum BkModeCode : int { BkTransparent = 1, BkOpaque = 2 };
enum FloodFillType : int { FloodFillBorder = 0, FloodFillSurface = 1 };

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// A device font as created by CreateFont. Height < 0 is a character height
// in pixels, > 0 a cell height; escapement in tenths of a degree,
// counter-clockwise.
struct FontSpec {
  int height = 0;
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 128;
  std::string face;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

using Handle = int32_t;

// The pen and brush in force, as handed to a primitive.
struct Pen {
  Colour colour = 0;
  int width = 1;
  int style = StyleSolid;
  int mode = ModeCopyPen;
};
struct Brush {
  Colour colour = 0;
  int style = FillTransparent;  // FillStyleCode
  int mode = ModeCopyPen;
};

struct TextExtent {
  double width = 0;   // device pixels
  double height = 0;  // device pixels (line height)
};

class DrawTarget {
 public:
  // The default device font every device starts with (cannot be deleted).
  static constexpr Handle StockFont = 1;

  virtual ~DrawTarget() = default;

  // ---- Device geometry -------------------------------------------------
  int DeviceWidth() const { return deviceWidth_; }
  int DeviceHeight() const { return deviceHeight_; }
  double TwipsPerPixelX() const { return twipsPerPixelX_; }
  double TwipsPerPixelY() const { return twipsPerPixelY_; }

  // ---- Scale -------------------------------------------------------------
  int ScaleMode() const { return scaleMode_; }
  void SetScaleMode(int mode);
  // Scale (x1, y1)-(x2, y2): user mode; y grows upward when y1 > y2.
  void Scale(double x1, double y1, double x2, double y2);
  // Scale with no arguments: back to twips.
  void ScaleReset();
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const { return scaleWidth_; }
  double ScaleHeight() const { return scaleHeight_; }
  void SetScaleLeft(double v);
  void SetScaleTop(double v);
  void SetScaleWidth(double v);
  void SetScaleHeight(double v);
  // Conversion of a length between scale modes (ScaleUser = this target's
  // user scale); ScaleY is negative between a y-up user scale and pixels.
  double ScaleX(double value, int fromMode, int toMode) const;
  double ScaleY(double value, int fromMode, int toMode) const;
  // Device pixels per scale unit.
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;
  // Device pixel of a point in scale units (nearest, halves to even).
  Point ToDevice(double x, double y) const;
  int ToDeviceX(double x) const;
  int ToDeviceY(double y) const;
  // Scale units of a device pixel (mouse positions).
  double FromDeviceX(double px) const;
  double FromDeviceY(double py) const;

  // ---- Pen, brush, colours, position -------------------------------------
  Colour ForeColor() const { return foreColor_; }
  void SetForeColor(Colour c) { foreColor_ = c; }
  Colour BackColor() const { return backColor_; }
  // Setting the background clears the surface to it, as a picture box does.
  void SetBackColor(Colour c);
  Colour FillColor() const { return fillColor_; }
  void SetFillColor(Colour c) { fillColor_ = c; }
  int FillStyle() const { return fillStyle_; }
  void SetFillStyle(int s) { fillStyle_ = s; }
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
  int DrawStyle() const { return drawStyle_; }
  void SetDrawStyle(int s) { drawStyle_ = s; }
  int DrawMode() const { return drawMode_; }
  void SetDrawMode(int m) { drawMode_ = m; }
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double v) { currentX_ = v; }
  void SetCurrentY(double v) { currentY_ = v; }
  // The pen and brush the state gives (the styled pen draws solid when
  // wider than one pixel).
  Pen CurrentPen() const;
  Pen CurrentPen(Colour colour) const;
  Brush CurrentBrush() const;

  // ---- Classic font properties (Print, TextWidth, TextHeight) -------------
  const std::string& FontName() const { return fontName_; }
  void SetFontName(const std::string& n) { fontName_ = n; }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s; }
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool b) { fontBold_ = b; }
  bool FontItalic() const { return fontItalic_; }
  void SetFontItalic(bool b) { fontItalic_ = b; }
  bool FontUnderline() const { return fontUnderline_; }
  void SetFontUnderline(bool b) { fontUnderline_ = b; }
  bool FontStrikethru() const { return fontStrikethru_; }
  void SetFontStrikethru(bool b) { fontStrikethru_ = b; }
  // The device font that the classic properties stand for.
  FontSpec ClassicFont() const;

  // ---- Classic drawing calls (scale units) -------------------------------
  void Cls();
  void Line(double x1, double y1, double x2, double y2);
  void Line(double x1, double y1, double x2, double y2, Colour colour);
  // Line ... B: outline in the colour, filled with the brush unless the
  // fill style is transparent.
  void LineB(double x1, double y1, double x2, double y2);
  void LineB(double x1, double y1, double x2, double y2, Colour colour);
  // Line ... BF: box filled with the colour whatever the fill style.
  void LineBF(double x1, double y1, double x2, double y2);
  void LineBF(double x1, double y1, double x2, double y2, Colour colour);
  // Radius in x units; outline in the pen, filled per the fill style.
  void Circle(double x, double y, double r);
  void Circle(double x, double y, double r, Colour colour);
  void PSet(double x, double y);
  void PSet(double x, double y, Colour colour);
  // Print text: top-left at CurrentX/Y; with a line end CurrentY moves down
  // one line and CurrentX to 0, otherwise CurrentX moves past the text.
  void Print(std::string_view text, bool lineEnd = true);
  double TextWidth(std::string_view text) const;
  double TextHeight(std::string_view text) const;

  // ---- Device-level calls (device pixels) --------------------------------
  Handle CreateFont(int height, int width, int escapement, int orientation, int weight,
                    bool italic, bool underline, bool strikeOut, int charset,
                    int outPrecision, int clipPrecision, int quality, int pitchAndFamily,
                    const std::string& face);
  Handle CreateFont(const FontSpec& fontSpec);
  // Selects a font; returns the previous one, 0 for an unknown handle.
  Handle SelectObject(Handle font);
  // Deletes a created font. Deleting the selected font is deferred until it
  // is deselected; the stock font and unknown handles give false.
  bool DeleteObject(Handle font);
  Handle SelectedFont() const { return selectedFont_; }
  const FontSpec& SelectedFontSpec() const;
  // Fonts created and not yet deleted (a deferred deletion still counts).
  int LiveFontCount() const { return static_cast<int>(fonts_.size()); }
  std::optional<FontSpec> FontOf(Handle font) const;
  // What a live created font was made as, null for the stock font and any
  // handle not (or no longer) alive: a look without a copy, for callers that
  // keep handles between calls and must know they still stand for that font.
  const FontSpec* LiveCreatedFont(Handle font) const;
  // End of a redraw: the stock font back in the device, every created font freed.
  void ReleaseCreatedFonts();

  void MoveToEx(int x, int y);
  void LineTo(int x, int y);
  // Lines between the points of each pair (0-1, 2-3, ...), each one as
  // MoveToEx and LineTo draw it; the position ends at the last point. A
  // symbol's few strokes in one call, which a backend may paint as one figure.
  void LinePairs(std::span<const Point> ends);
  // Lines from each point to the next, as MoveToEx to the first and LineTo
  // to each of the others draw them; the position ends at the last point.
  // A diagram's curve in one call, which a backend may queue as one.
  void Polyline(std::span<const Point> points);
  Point DevicePosition() const { return devicePos_; }
  // Writes the characters whose CP932 bytes fit in `count`.
  void TextOut(int x, int y, std::string_view text, int count);
  void Polygon(const std::vector<Point>& points, int count);
  void Ellipse(int left, int top, int right, int bottom);
  void ExtFloodFill(int x, int y, Colour colour, int type);
  int SetBkMode(int mode);
  int BkMode() const { return bkMode_; }

  // Text extent of the device font (pixels).
  TextExtent DeviceTextExtent(const FontSpec& font, std::string_view text) const {
    return MeasureText(font, text);
  }

 protected:
  DrawTarget(int deviceWidth, int deviceHeight, double twipsPerPixelX, double twipsPerPixelY);
  void SetDeviceSize(int w, int h);
  void SetTwipsPerPixel(double x, double y);
  // Name of the public call being carried out ("Line", "LineB", "Circle",
  // "LineTo", "TextOut", ...), for backends that record.
  std::string_view CallName() const { return callName_; }

  // ---- Primitive operations of a backend (device pixels) ----------------
  virtual void DoClear(Colour background) = 0;
  // A line from a to b; the end pixel b is not painted, so the segments of
  // a polyline never paint their joints twice.
  virtual void DoLine(Point a, Point b, const Pen& pen) = 0;
  // The lines of LinePairs; by default each one as DoLine paints it.
  virtual void DoLinePairs(std::span<const Point> ends, const Pen& pen);
  // The lines of Polyline; by default each one as DoLine paints it.
  virtual void DoPolyline(std::span<const Point> points, const Pen& pen);
  // Rectangles and ellipses take bounding boxes whose right and bottom edges
  // lie outside the figure. A null outline or fill is not drawn.
  virtual void DoRectangle(int left, int top, int right, int bottom, const Pen* outline,
                           const Brush* fill) = 0;
  virtual void DoEllipse(int left, int top, int right, int bottom, const Pen* outline,
                         const Brush* fill) = 0;
  virtual void DoPolygon(const std::vector<Point>& points, const Pen& pen,
                         const Brush& brush) = 0;
  virtual void DoPixel(Point p, Colour colour, int mode) = 0;
  virtual void DoText(Point topLeft, std::string_view text, const FontSpec& font,
                      Colour colour, int bkMode, Colour background) = 0;
  virtual void DoFloodFill(Point seed, Colour colour, int type, const Brush& brush) = 0;
  virtual TextExtent MeasureText(const FontSpec& font, std::string_view text) const = 0;
  // Font bookkeeping, for backends that record (default: nothing).
  virtual void OnFontEvent(std::string_view /*what*/, Handle /*font*/) {}

 private:
  double TwipsPerUnitX(int mode) const;
  double TwipsPerUnitY(int mode) const;
  void SetFixedScale();
  void Box(double x1, double y1, double x2, double y2, Colour colour, const Brush* fill);

  int deviceWidth_;
  int deviceHeight_;
  double twipsPerPixelX_;
  double twipsPerPixelY_;
  // Always one of the call names written in this class (static storage).
  std::string_view callName_;

  int scaleMode_ = ScaleTwips;
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 0, scaleHeight_ = 0;

  Colour foreColor_ = 0;
  Colour backColor_ = RGB(255, 255, 255);
  Colour fillColor_ = 0;
  int fillStyle_ = FillTransparent;
  int drawWidth_ = 1;
  int drawStyle_ = StyleSolid;
  int drawMode_ = ModeCopyPen;
  double currentX_ = 0, currentY_ = 0;

  std::string fontName_ = "ＭＳ ゴシック";
  float fontSize_ = 9.0f;
  bool fontBold_ = false, fontItalic_ = false, fontUnderline_ = false, fontStrikethru_ = false;

  struct FontEntry {
    FontSpec fontSpec;
    bool deletePending = false;
  };
  FontSpec stockFont_;
  std::map<Handle, FontEntry> fonts_;
  Handle selectedFont_ = StockFont;
  Handle nextHandle_ = 100;
  Point devicePos_;
  int bkMode_ = BkTransparent;
};

// The part of a UTF-8 text whose CP932 bytes fit in `count` bytes.
std::string TextPrefixByBytes(std::string_view text, int count);

// Makes the classic font smaller, from its present size down to `smallest`
// points at the least, until the widest of `lines` fits `width` (user scale
// units). Returns the widest line's width at the size left set.
double FontSizeFitWidth(DrawTarget& target, const std::vector<std::string>& lines, double width,
                        double smallest);

// `lines` in the classic font, each one wider than `width` broken into lines
// that fit: after the last blank that fits (the blanks at the break dropped),
// or between two characters where a word alone is wider. Every character is
// kept; a line holds at least one character, however narrow the width.
std::vector<std::string> TextLinesWrapped(const DrawTarget& target, const std::vector<std::string>& lines,
                                          double width);

}  // namespace zelk::draw
