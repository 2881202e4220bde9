/*
 * Turns drawing calls into device-pixel operations, which derived targets carry out in the Do...
 * methods. The classic calls take coordinates in the current scale, convert them with ToDevice,
 * build a pen and brush from the stored state and then move currentX_ and currentY_. The device
 * calls take pixels directly and keep a position of their own, devicePos_. Text follows the same
 * split: Print uses the font settings, TextOut the font chosen with SelectObject. All scale
 * arithmetic goes through twips, so the device size and the twips per pixel must be right before
 * coordinates are converted.
 */
#include "platform/draw/DrawTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Cp932.h"

namespace zelk::draw {

namespace {

// Sets the name of the public call for the length of one call.
class CallScope {
 public:
  // The slot is emptied at the end, not put back to what it held, so scopes must not nest. That is
  // why the overloads without a colour call the full ones before any scope is open. The slot keeps
  // only a view, so the name must outlive the call, as a literal does.
  CallScope(std::string_view& slot, std::string_view name) : slot_(slot) { slot_ = name; }
  ~CallScope() { slot_ = {}; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  std::string_view& slot_;
};

constexpr double TwipsPerInch = 1440.0;

// Device coordinates are clamped to the 32-bit range; sums saturate there.
int Plus(int v, long long d) {
  // The sum is made in 64 bits, where it cannot wrap: 2147483647 + 1 stays at 2147483647.
  const long long r = static_cast<long long>(v) + d;
  if (r > 2147483647LL) return 2147483647;
  if (r < -2147483648LL) return -2147483647 - 1;
  return static_cast<int>(r);
}

}  // namespace

Colour QBColor(int n) {
  // The old sixteen-colour palette: 1 blue, 4 red, 9 light blue, 12 light red.
  static constexpr Colour qb[16] = {
      RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(0, 128, 128),
      RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),   RGB(0, 255, 255),
      RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0), RGB(255, 255, 255)};
  // The remainder of a negative number is negative in C++, so 16 is added and the remainder taken
  // again: -1 gives 15 and 17 gives 1.
  return qb[((n % 16) + 16) % 16];
}

namespace {
SystemColourHook& SystemColours() {
  static SystemColourHook hook;
  return hook;
}
}  // namespace

SystemColourHook SetSystemColourHook(SystemColourHook hook) {
  // The old hook is handed back so that a caller can put it in again later.
  SystemColourHook previous = std::move(SystemColours());
  SystemColours() = std::move(hook);
  return previous;
}

Colour ResolveColour(Colour c) {
  if (!IsSystemColour(c)) return c;
  const int index = c & 0xFF;
  // The mask drops everything above the 24 colour bits of the hook's answer. The table below
  // serves only while no hook is set.
  if (SystemColours()) return SystemColours()(index) & 0xFFFFFF;
  switch (index) {
    case 5: return RGB(255, 255, 255);   // window
    case 13: return RGB(0, 120, 215);    // highlight
    case 14: return RGB(255, 255, 255);  // highlighted text
    case 15: return RGB(240, 240, 240);  // button face
    case 16: return RGB(160, 160, 160);  // button shadow
    case 17: return RGB(109, 109, 109);  // grey text
    default: return RGB(0, 0, 0);        // texts and frames
  }
}

namespace {
bool Ascii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
}  // namespace

std::string TextPrefixByBytes(std::string_view text, int count) {
  std::string out;
  if (count <= 0) return out;
  // One byte a character: the prefix is the first `count` bytes.
  if (Ascii(text)) return std::string(text.substr(0, static_cast<std::size_t>(count)));
  int used = 0;
  // `count` is in CP932 bytes although the text is UTF-8. For "aあb" and 2, "a" uses one byte and
  // "あ" would bring it to three, so only "a" is returned; with 3 both fit.
  for (char32_t cp : text::Utf8ToU32(text)) {
    const int w = text::Cp932Width(cp);
    if (used + w > count) break;
    used += w;
    text::AppendUtf8(out, cp);
  }
  return out;
}

// Leaves the target at the size found, so a caller that wants the old size back must save it
// first. The returned width can still exceed `width` when even the smallest size is too wide.
double FontSizeFitWidth(DrawTarget& target, const std::vector<std::string>& lines, double width,
                        double smallest) {
  const auto widestOf = [&] {
    double widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, target.TextWidth(line));
    return widest;
  };
  double widest = widestOf();
  // Each round scales the size by the ratio of the widths and rounds down to a tenth: 12 points,
  // 500 wide for a width of 400, gives 9.6. It measures again because text width need not follow
  // the size exactly. The size falls every round until the text fits or `smallest` is reached.
  for (double fitted = target.FontSize(); widest > width && fitted > smallest;) {
    fitted = std::max(smallest, std::floor(fitted * width / widest * 10) / 10);
    target.SetFontSize(static_cast<float>(fitted));
    widest = widestOf();
  }
  return widest;
}

std::vector<std::string> TextLinesWrapped(const DrawTarget& target, const std::vector<std::string>& lines,
                                          double width) {
  const auto blank = [](char32_t c) { return c == U' ' || c == U'\u3000'; };
  const auto utf8 = [](std::u32string_view s) {
    std::string t;
    for (char32_t cp : s) text::AppendUtf8(t, cp);
    return t;
  };
  const auto trimmedRight = [&](std::u32string_view s) {
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
  };
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    // Splitting works on whole code points, so a line is never broken inside a UTF-8 sequence.
    const std::u32string whole = text::Utf8ToU32(line);
    std::u32string_view rest = whole;
    // At least one character leaves `rest` in each round, even when `width` is narrower than any
    // character, so the loop ends.
    while (!rest.empty() && target.TextWidth(utf8(rest)) > width) {
      // The longest head that fits, one character at the least...
      std::size_t fits = 1;
      while (fits < rest.size() && target.TextWidth(utf8(rest.substr(0, fits + 1))) <= width) ++fits;
      // ...ended at its last blank when the next character is no blank.
      std::size_t cut = fits;
      // With room for five characters, "ab cde" fits up to "ab cd". The next character is "e", so
      // the search goes back to the blank at 2 and gives "ab" and then "cde". A blank with nothing
      // but blanks before it is passed over, as it would yield an empty line.
      if (fits < rest.size() && !blank(rest[fits])) {
        for (std::size_t i = fits - 1; i > 0; --i) {
          if (blank(rest[i]) && !trimmedRight(rest.substr(0, i)).empty()) {
            cut = i;
            break;
          }
        }
      }
      const std::u32string_view head = trimmedRight(rest.substr(0, cut));
      // A head made only of blanks is kept as it is.
      out.push_back(utf8(head.empty() ? rest.substr(0, cut) : head));
      rest.remove_prefix(cut);
      while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    }
    // An empty input line still yields one empty line, while a rest that ran out when its blanks
    // were dropped yields none.
    if (!rest.empty() || whole.empty()) out.push_back(utf8(rest));
  }
  return out;
}

// ---- Construction and geometry ---------------------------------------------

DrawTarget::DrawTarget(int deviceWidth, int deviceHeight, double twipsPerPixelX,
                       double twipsPerPixelY)
    : deviceWidth_(deviceWidth),
      deviceHeight_(deviceHeight),
      twipsPerPixelX_(twipsPerPixelX),
      twipsPerPixelY_(twipsPerPixelY) {
  stockFont_.height = -12;
  stockFont_.width = 0;
  stockFont_.weight = 400;
  stockFont_.face = fontName_;
  // Must come after the sizes and twips per pixel are set, since the scale is computed from them.
  SetFixedScale();
}

void DrawTarget::SetDeviceSize(int w, int h) {
  deviceWidth_ = w;
  deviceHeight_ = h;
  // A user scale keeps its extents, so the same coordinates spread over the new size; in the other
  // modes a unit keeps its length and the extents are worked out again.
  if (scaleMode_ != ScaleUser) SetFixedScale();
}

void DrawTarget::SetTwipsPerPixel(double x, double y) {
  twipsPerPixelX_ = x;
  twipsPerPixelY_ = y;
  if (scaleMode_ != ScaleUser) SetFixedScale();
}

double DrawTarget::TwipsPerUnitX(int mode) const {
  switch (mode) {
    case ScaleUser:
      // The scale's width spans the whole device: 400 pixels of 15 twips are 6000 twips, so a
      // scale 100 wide has 60 twips a unit, or 4 pixels. A negative width gives a negative factor,
      // which turns the axis round. Zero would divide by zero, so a unit is then one pixel.
      return scaleWidth_ != 0 ? deviceWidth_ * twipsPerPixelX_ / scaleWidth_ : twipsPerPixelX_;
    case ScaleTwips: return 1.0;
    case ScalePoints: return 20.0;
    case ScalePixels: return twipsPerPixelX_;
    case ScaleCharacters: return 120.0;
    case ScaleInches: return TwipsPerInch;
    case ScaleMillimetres: return TwipsPerInch / 25.4;
    case ScaleCentimetres: return TwipsPerInch / 2.54;
    default: return 1.0;
  }
}

double DrawTarget::TwipsPerUnitY(int mode) const {
  switch (mode) {
    case ScaleUser:
      return scaleHeight_ != 0 ? deviceHeight_ * twipsPerPixelY_ / scaleHeight_
                               : twipsPerPixelY_;
    case ScalePixels: return twipsPerPixelY_;
    case ScaleCharacters: return 240.0;
    // The remaining modes have the same unit on both axes.
    default: return TwipsPerUnitX(mode);
  }
}

void DrawTarget::SetFixedScale() {
  scaleLeft_ = 0;
  scaleTop_ = 0;
  // Not for ScaleUser, whose twips per unit depend on the very extents computed here. 400 pixels
  // of 15 twips in points give 6000 / 20 = 300.
  scaleWidth_ = deviceWidth_ * twipsPerPixelX_ / TwipsPerUnitX(scaleMode_);
  scaleHeight_ = deviceHeight_ * twipsPerPixelY_ / TwipsPerUnitY(scaleMode_);
}

void DrawTarget::SetScaleMode(int mode) {
  scaleMode_ = mode;
  // Going to ScaleUser keeps the present origin and extents, so coordinates map as before until
  // one of them is changed.
  if (mode != ScaleUser) SetFixedScale();
}

void DrawTarget::Scale(double x1, double y1, double x2, double y2) {
  scaleMode_ = ScaleUser;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  // The corners may come in any order. Scale(0, 100, 200, 0) on a device 300 pixels high gives a
  // height of -100 and -3 pixels a unit, so y = 100 falls on pixel 0 and y = 0 on pixel 300: y
  // grows upward.
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
}

void DrawTarget::ScaleReset() { SetScaleMode(ScaleTwips); }

// Setting one term switches to a user scale, and the other three keep the values the previous mode
// left.
void DrawTarget::SetScaleLeft(double v) { scaleMode_ = ScaleUser; scaleLeft_ = v; }
void DrawTarget::SetScaleTop(double v) { scaleMode_ = ScaleUser; scaleTop_ = v; }
void DrawTarget::SetScaleWidth(double v) { scaleMode_ = ScaleUser; scaleWidth_ = v; }
void DrawTarget::SetScaleHeight(double v) { scaleMode_ = ScaleUser; scaleHeight_ = v; }

double DrawTarget::ScaleX(double value, int fromMode, int toMode) const {
  // Converts a length, not a position, as the origin plays no part: 72 points are 1440 twips, or 1
  // inch.
  return value * TwipsPerUnitX(fromMode) / TwipsPerUnitX(toMode);
}

double DrawTarget::ScaleY(double value, int fromMode, int toMode) const {
  return value * TwipsPerUnitY(fromMode) / TwipsPerUnitY(toMode);
}

double DrawTarget::PixelsPerUnitX() const {
  return TwipsPerUnitX(scaleMode_) / twipsPerPixelX_;
}

double DrawTarget::PixelsPerUnitY() const {
  return TwipsPerUnitY(scaleMode_) / twipsPerPixelY_;
}

namespace {

// A coordinate of the scale as the device pixel it falls on.
int DevicePixel(double v, double origin, double pixelsPerUnit) { return RoundHalfEven((v - origin) * pixelsPerUnit); }

}  // namespace

int DrawTarget::ToDeviceX(double x) const { return DevicePixel(x, scaleLeft_, PixelsPerUnitX()); }
int DrawTarget::ToDeviceY(double y) const { return DevicePixel(y, scaleTop_, PixelsPerUnitY()); }
Point DrawTarget::ToDevice(double x, double y) const { return {ToDeviceX(x), ToDeviceY(y)}; }
// Undoes ToDeviceX except for its rounding: with 4 pixels a unit and origin 0, 1.1 falls on pixel
// 4, which comes back as 1.0.
double DrawTarget::FromDeviceX(double px) const { return px / PixelsPerUnitX() + scaleLeft_; }
double DrawTarget::FromDeviceY(double py) const { return py / PixelsPerUnitY() + scaleTop_; }

// ---- State ----------------------------------------------------------------

void DrawTarget::SetBackColor(Colour c) {
  // The colour is stored unresolved, so a system colour is looked up again at each use. Setting it
  // clears the surface, but unlike Cls it leaves the current position alone.
  backColor_ = c;
  CallScope scope(callName_, "BackColor");
  DoClear(ResolveColour(c));
}

Pen DrawTarget::CurrentPen() const { return CurrentPen(foreColor_); }

Pen DrawTarget::CurrentPen(Colour colour) const {
  // StyleInvisible is the exception to the rule below: such a pen stays invisible at any width.
  Pen pen;
  pen.colour = ResolveColour(colour);
  pen.width = drawWidth_;
  // A pen wider than one pixel draws solid whatever its style.
  pen.style = (drawWidth_ > 1 && drawStyle_ != StyleInvisible) ? StyleSolid : drawStyle_;
  pen.mode = drawMode_;
  return pen;
}

Brush DrawTarget::CurrentBrush() const {
  Brush brush;
  brush.colour = ResolveColour(fillColor_);
  brush.style = fillStyle_;
  brush.mode = drawMode_;
  return brush;
}

// Built afresh from the settings on each call, so a changed setting counts from the next text on.
// At 15 twips a pixel, 9 points give 9 * 20 / 15 = 12, stored as -12.
FontSpec DrawTarget::ClassicFont() const {
  FontSpec f;
  // Points to device pixels: 20 twips a point.
  f.height = -RoundHalfEven(static_cast<double>(fontSize_) * 20.0 / twipsPerPixelY_);
  f.width = 0;
  f.weight = fontBold_ ? 700 : 400;
  f.italic = fontItalic_;
  f.underline = fontUnderline_;
  f.strikeOut = fontStrikethru_;
  f.charset = 128;
  f.face = fontName_;
  return f;
}

// ---- Classic calls ---------------------------------------------------------

void DrawTarget::Cls() {
  CallScope scope(callName_, "Cls");
  DoClear(ResolveColour(backColor_));
  // Zero in scale units, which is the top left corner only while the scale's origin is 0.
  currentX_ = 0;
  currentY_ = 0;
}

void DrawTarget::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, foreColor_); }

void DrawTarget::Line(double x1, double y1, double x2, double y2, Colour colour) {
  CallScope scope(callName_, "Line");
  DoLine(ToDevice(x1, y1), ToDevice(x2, y2), CurrentPen(colour));
  // The position is kept in scale units and unrounded, so pixel rounding does not add up over a
  // chain of lines.
  currentX_ = x2;
  currentY_ = y2;
}

void DrawTarget::LineB(double x1, double y1, double x2, double y2) { LineB(x1, y1, x2, y2, foreColor_); }

void DrawTarget::LineB(double x1, double y1, double x2, double y2, Colour colour) {
  CallScope scope(callName_, "LineB");
  const Brush brush = CurrentBrush();
  // The outline takes `colour` and the inside the fill settings; a null brush leaves the inside
  // undrawn.
  Box(x1, y1, x2, y2, colour, fillStyle_ == FillTransparent ? nullptr : &brush);
}

void DrawTarget::LineBF(double x1, double y1, double x2, double y2) { LineBF(x1, y1, x2, y2, foreColor_); }

void DrawTarget::LineBF(double x1, double y1, double x2, double y2, Colour colour) {
  CallScope scope(callName_, "LineBF");
  // The inside takes the line's colour and is solid whatever the fill settings say.
  Brush brush;
  brush.colour = ResolveColour(colour);
  brush.style = FillSolid;
  brush.mode = drawMode_;
  Box(x1, y1, x2, y2, colour, &brush);
}

void DrawTarget::Box(double x1, double y1, double x2, double y2, Colour colour, const Brush* fill) {
  // The corners can arrive in any order and a turned axis swaps them too, hence the min and max
  // below. Right and bottom are one past the last pixel: corners at 2 and 5 are passed as 2 and 6.
  const Point a = ToDevice(x1, y1), b = ToDevice(x2, y2);
  const Pen pen = CurrentPen(colour);
  // Both corner pixels belong to the box.
  DoRectangle(std::min(a.x, b.x), std::min(a.y, b.y), Plus(std::max(a.x, b.x), 1),
              Plus(std::max(a.y, b.y), 1), &pen, fill);
  currentX_ = x2;
  currentY_ = y2;
}

void DrawTarget::Circle(double x, double y, double r) { Circle(x, y, r, foreColor_); }

void DrawTarget::Circle(double x, double y, double r, Colour colour) {
  CallScope scope(callName_, "Circle");
  // The scale's terms once for the centre and the radius: hinge marks come
  // in thousands.
  const double perX = PixelsPerUnitX(), perY = PixelsPerUnitY();
  const Point c{DevicePixel(x, scaleLeft_, perX), DevicePixel(y, scaleTop_, perY)};
  // The horizontal scale serves both directions, so the figure has equal pixel radii even where
  // the two axes differ. The fabs covers a negative radius or a turned axis.
  const int rp = RoundHalfEven(std::fabs(r * perX));
  const Pen pen = CurrentPen(colour);
  const Brush brush = CurrentBrush();
  // Centre 10 and radius 3 pass 7 and 14, seven pixels with the centre in the middle. The sums are
  // made in 64 bits, since rp + 1 could overflow an int.
  DoEllipse(Plus(c.x, -static_cast<long long>(rp)), Plus(c.y, -static_cast<long long>(rp)),
            Plus(c.x, rp + 1LL), Plus(c.y, rp + 1LL), &pen,
            fillStyle_ == FillTransparent ? nullptr : &brush);
  currentX_ = x;
  currentY_ = y;
}

void DrawTarget::PSet(double x, double y) { PSet(x, y, foreColor_); }

void DrawTarget::PSet(double x, double y, Colour colour) {
  CallScope scope(callName_, "PSet");
  DoPixel(ToDevice(x, y), ResolveColour(colour), drawMode_);
  currentX_ = x;
  currentY_ = y;
}

void DrawTarget::Print(std::string_view text, bool lineEnd) {
  CallScope scope(callName_, "Print");
  const FontSpec font = ClassicFont();
  // Empty text draws nothing but can still end the line. The background mode is fixed here;
  // SetBkMode affects TextOut only.
  if (!text.empty())
    DoText(ToDevice(currentX_, currentY_), text, font, ResolveColour(foreColor_), BkTransparent,
           ResolveColour(backColor_));
  if (lineEnd) {
    // Empty text takes the height of "A", so an empty Print still moves down a line. On an upward
    // y axis TextHeight is negative, which moves the position down the surface all the same.
    currentY_ += TextHeight(text.empty() ? std::string_view("A") : text);
    currentX_ = 0;
  } else {
    currentX_ += TextWidth(text);
  }
}

double DrawTarget::TextWidth(std::string_view text) const {
  // Measured with the font settings, not with the font chosen by SelectObject.
  return MeasureText(ClassicFont(), text).width / PixelsPerUnitX();
}

double DrawTarget::TextHeight(std::string_view text) const {
  return MeasureText(ClassicFont(), text).height / PixelsPerUnitY();
}

// ---- Device fonts ------------------------------------------------------------

Handle DrawTarget::CreateFont(int height, int width, int escapement, int orientation, int weight,
                              bool italic, bool underline, bool strikeOut, int charset,
                              int /*outPrecision*/, int /*clipPrecision*/, int /*quality*/,
                              int /*pitchAndFamily*/, const std::string& face) {
  FontSpec fontSpec;
  fontSpec.height = height;
  fontSpec.width = width;
  fontSpec.escapement = escapement;
  fontSpec.orientation = orientation;
  fontSpec.weight = weight;
  fontSpec.italic = italic;
  fontSpec.underline = underline;
  fontSpec.strikeOut = strikeOut;
  fontSpec.charset = charset;
  fontSpec.face = face;
  return CreateFont(fontSpec);
}

Handle DrawTarget::CreateFont(const FontSpec& fontSpec) {
  const Handle h = nextHandle_++;
  // Stored before the event goes out, so a handler can already look the handle up. Handles are
  // handed out in rising order, so an old one does not come to name a newer font.
  fonts_[h] = FontEntry{fontSpec, false};
  OnFontEvent("CreateFont", h);
  return h;
}

Handle DrawTarget::SelectObject(Handle font) {
  // An unknown handle leaves the selection as it was.
  if (font != StockFont && fonts_.find(font) == fonts_.end()) return 0;
  const Handle previous = selectedFont_;
  selectedFont_ = font;
  OnFontEvent("SelectObject", font);
  // A deletion asked for while the font was selected takes effect now.
  if (previous != font) {
    auto it = fonts_.find(previous);
    if (it != fonts_.end() && it->second.deletePending) {
      fonts_.erase(it);
      OnFontEvent("Deleted", previous);
    }
  }
  // This may name a font erased just above; selecting it again then returns 0.
  return previous;
}

bool DrawTarget::DeleteObject(Handle font) {
  auto it = fonts_.find(font);
  if (it == fonts_.end()) return false;
  OnFontEvent("DeleteObject", font);
  // The selected font stays in the map until another is selected, so TextOut goes on drawing with
  // it. "Deleted" is reported only when the entry is really gone.
  if (font == selectedFont_) {
    it->second.deletePending = true;
    return true;
  }
  fonts_.erase(it);
  OnFontEvent("Deleted", font);
  return true;
}

// The reference holds only until the font is erased.
const FontSpec& DrawTarget::SelectedFontSpec() const {
  auto it = fonts_.find(selectedFont_);
  return it == fonts_.end() ? stockFont_ : it->second.fontSpec;
}

std::optional<FontSpec> DrawTarget::FontOf(Handle font) const {
  if (font == StockFont) return stockFont_;
  auto it = fonts_.find(font);
  if (it == fonts_.end()) return std::nullopt;
  return it->second.fontSpec;
}

// Null for the stock font and for a font waiting to be deleted, whereas FontOf still answers for
// both.
const FontSpec* DrawTarget::LiveCreatedFont(Handle font) const {
  auto it = fonts_.find(font);
  return it == fonts_.end() || it->second.deletePending ? nullptr : &it->second.fontSpec;
}

void DrawTarget::ReleaseCreatedFonts() {
  // The stock font goes in first, so that the selection does not name an erased font. A deletion
  // waiting on the old one is carried out by this call.
  if (selectedFont_ != StockFont) SelectObject(StockFont);
  while (!fonts_.empty()) {
    // Copied out because erasing destroys the entry it is read from.
    const Handle h = fonts_.begin()->first;
    fonts_.erase(fonts_.begin());
    OnFontEvent("Deleted", h);
  }
}

// ---- Device drawing ----------------------------------------------------------

void DrawTarget::MoveToEx(int x, int y) { devicePos_ = {x, y}; }

void DrawTarget::LineTo(int x, int y) {
  CallScope scope(callName_, "LineTo");
  const Point to{x, y};
  DoLine(devicePos_, to, CurrentPen());
  devicePos_ = to;
}

void DrawTarget::LinePairs(std::span<const Point> ends) {
  CallScope scope(callName_, "LineTo");
  // An odd last point has no partner and is dropped: five points give two lines, and the position
  // ends at the fourth.
  const std::size_t n = ends.size() & ~std::size_t{1};
  if (n == 0) return;
  DoLinePairs(ends.first(n), CurrentPen());
  devicePos_ = ends[n - 1];
}

void DrawTarget::DoLinePairs(std::span<const Point> ends, const Pen& pen) {
  // Draws pair by pair; a target that can take the lines in one go may override it.
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) DoLine(ends[i], ends[i + 1], pen);
}

void DrawTarget::Polyline(std::span<const Point> points) {
  CallScope scope(callName_, "LineTo");
  if (points.empty()) return;
  // A single point draws nothing and only moves the position.
  if (points.size() > 1) DoPolyline(points, CurrentPen());
  devicePos_ = points.back();
}

void DrawTarget::DoPolyline(std::span<const Point> points, const Pen& pen) {
  for (std::size_t i = 1; i < points.size(); ++i) DoLine(points[i - 1], points[i], pen);
}

void DrawTarget::TextOut(int x, int y, std::string_view text, int count) {
  CallScope scope(callName_, "TextOut");
  if (count <= 0 || text.empty()) return;
  // Labels are mostly numbers: one byte a character, nothing to convert.
  if (Ascii(text)) {
    // A count beyond the text is harmless, as substr stops at its end. The position is not moved,
    // unlike in Print.
    DoText({x, y}, text.substr(0, static_cast<std::size_t>(count)), SelectedFontSpec(),
           ResolveColour(foreColor_), bkMode_, ResolveColour(backColor_));
    return;
  }
  const std::string shown = TextPrefixByBytes(text, count);
  // Happens when the first character needs two bytes and the count is 1.
  if (shown.empty()) return;
  DoText({x, y}, shown, SelectedFontSpec(), ResolveColour(foreColor_), bkMode_,
         ResolveColour(backColor_));
}

void DrawTarget::Polygon(const std::vector<Point>& points, int count) {
  CallScope scope(callName_, "Polygon");
  const int n = std::min<int>(count, static_cast<int>(points.size()));
  if (n < 2) return;
  // Passes the caller's points on directly when all are used; a copy is made only for a shorter
  // count.
  if (n == static_cast<int>(points.size())) {
    DoPolygon(points, CurrentPen(), CurrentBrush());
    return;
  }
  DoPolygon(std::vector<Point>(points.begin(), points.begin() + n), CurrentPen(), CurrentBrush());
}

void DrawTarget::Ellipse(int left, int top, int right, int bottom) {
  CallScope scope(callName_, "Ellipse");
  const Pen pen = CurrentPen();
  const Brush brush = CurrentBrush();
  DoEllipse(left, top, right, bottom, &pen, fillStyle_ == FillTransparent ? nullptr : &brush);
}

void DrawTarget::ExtFloodFill(int x, int y, Colour colour, int type) {
  CallScope scope(callName_, "ExtFloodFill");
  DoFloodFill({x, y}, ResolveColour(colour), type, CurrentBrush());
}

int DrawTarget::SetBkMode(int mode) {
  const int previous = bkMode_;
  // Any other mode is ignored, and the current one is still returned.
  if (mode == BkTransparent || mode == BkOpaque) bkMode_ = mode;
  return previous;
}

}  // namespace zelk::draw
