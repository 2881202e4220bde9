#include "qt/RasterTarget.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "qt/QtDrawText.h"

namespace zelk::qt {

using draw::Brush;
using draw::Colour;
using draw::Pen;
using draw::Point;

namespace {

QRgb ToRgb(Colour c) { return qRgb(draw::RedOf(c), draw::GreenOf(c), draw::BlueOf(c)); }
Colour FromRgb(QRgb p) { return draw::RGB(qRed(p), qGreen(p), qBlue(p)); }

// The sixteen binary raster operations by their classic numbers (1..16) on
// the 24 colour bits; 13 copies the pen.
quint32 RasterOp(int mode, quint32 dst, quint32 pen) {
  switch (mode) {
    case 1: return 0;
    case 2: return ~(dst | pen);
    case 3: return dst & ~pen;
    case 4: return ~pen;
    case 5: return ~dst & pen;
    case 6: return ~dst;
    case 7: return dst ^ pen;
    case 8: return ~(dst & pen);
    case 9: return dst & pen;
    case 10: return ~(dst ^ pen);
    case 11: return dst;
    case 12: return dst | ~pen;
    case 14: return ~dst | pen;
    case 15: return dst | pen;
    case 16: return 0xFFFFFF;
    default: return pen;
  }
}

// Whether a hatch brush covers the device pixel (8-pixel pattern anchored
// at the device origin; the gaps stay as they are).
bool HatchCovers(int style, int x, int y) {
  const int d1 = ((x + y) % 8 + 8) % 8;
  const int d2 = ((x - y) % 8 + 8) % 8;
  switch (style) {
    case draw::FillSolid: return true;
    case draw::FillHorizontal: return (y & 7) == 0;
    case draw::FillVertical: return (x & 7) == 0;
    case draw::FillUpwardDiagonal: return d1 == 0;
    case draw::FillDownwardDiagonal: return d2 == 0;
    case draw::FillCross: return (y & 7) == 0 || (x & 7) == 0;
    case draw::FillDiagonalCross: return d1 == 0 || d2 == 0;
    default: return false;
  }
}

// Dash patterns of one-pixel styled pens: lengths of on, off, on, off, ...
// At file scope: a line asks for its pattern every time, and a function's
// own statics cost a check on each call.
const std::vector<int> kSolidPattern;
const std::vector<int> kDashPattern = {18, 6};
const std::vector<int> kDotPattern = {3, 3};
const std::vector<int> kDashDotPattern = {9, 6, 3, 6};
const std::vector<int> kDashDotDotPattern = {9, 3, 3, 3, 3, 3};

// The pattern of a pen's style; none (solid) for every other style.
const std::vector<int>& StylePattern(int style) {
  switch (style) {
    case draw::StyleDash: return kDashPattern;
    case draw::StyleDot: return kDotPattern;
    case draw::StyleDashDot: return kDashDotPattern;
    case draw::StyleDashDotDot: return kDashDotDotPattern;
    default: return kSolidPattern;
  }
}

// A coverage mask of a shape painted without anti-aliasing, clipped to the
// surface; its origin is bounds.topLeft().
template <typename PaintFn>
QImage RenderMask(const QRect& bounds, PaintFn paint) {
  QImage mask(bounds.size(), QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  QPainter p(&mask);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.translate(-bounds.left(), -bounds.top());
  paint(p);
  return mask;
}

// The pixels of the RGB32 surface for one primitive: the image is detached
// once, not for every pixel.
class PixelWriter {
 public:
  explicit PixelWriter(QImage& image)
      : bits_(image.bits()), stride_(image.bytesPerLine()), width_(image.width()),
        height_(image.height()) {}
  void Plot(int x, int y, Colour colour, int mode) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    QRgb* line = reinterpret_cast<QRgb*>(bits_ + y * stride_);
    const quint32 dst = line[x] & 0xFFFFFF;
    const quint32 src = ToRgb(colour) & 0xFFFFFF;
    line[x] = 0xFF000000u | (RasterOp(mode, dst, src) & 0xFFFFFF);
  }
  // The pixels x0 <= x < x1 of row y, as Plot paints each of them.
  void Span(int y, int x0, int x1, Colour colour, int mode) {
    if (y < 0 || y >= height_) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_);
    if (x0 >= x1) return;
    QRgb* line = reinterpret_cast<QRgb*>(bits_ + y * stride_);
    const quint32 src = ToRgb(colour) & 0xFFFFFF;
    if (mode == draw::ModeCopyPen) {
      std::fill(line + x0, line + x1, 0xFF000000u | src);
      return;
    }
    for (int x = x0; x < x1; ++x)
      line[x] = 0xFF000000u | (RasterOp(mode, line[x] & 0xFFFFFF, src) & 0xFFFFFF);
  }

 private:
  uchar* bits_;
  qsizetype stride_;
  int width_;
  int height_;
};

// Appends what identifies a device font to a cache key.
void AppendFontKey(std::string& key, const draw::FontSpec& f) {
  const int fields[] = {f.height, f.width,     f.escapement, f.orientation,
                        f.weight, f.italic,    f.underline,  f.strikeOut,
                        f.charset};
  key.append(reinterpret_cast<const char*>(fields), sizeof fields);
  key.append(f.face);
  key.push_back('\0');
}

// Fonts told apart in the label store before it starts afresh (zooming
// changes the label height; each height is one font).
constexpr std::size_t kMaxLabelFonts = 256;

// Labels kept per surface before the store starts afresh (a largest model
// numbers about 25,000 members, nodes and walls).
constexpr std::size_t kMaxLabels = 1 << 16;
// Larger labels are painted directly.
constexpr int kMaxLabelSide = 2048;

// Marker colours of a label captured on a scratch image: nothing, the
// opaque cell, the text. Any other value means partial coverage.
constexpr QRgb kNoInk = 0xFF000000u;
constexpr QRgb kCellInk = 0xFF0000FFu;
constexpr QRgb kTextInk = 0xFFFF0000u;

}  // namespace

RasterTarget::RasterTarget(int width, int height, double twipsPerPixel)
    : DrawTarget(width, height, twipsPerPixel, twipsPerPixel),
      image_(std::max(1, width), std::max(1, height), QImage::Format_RGB32) {
  image_.fill(ToRgb(BackColor()));
}

RasterTarget::~RasterTarget() {
  // Nobody reads the picture any more: calls not yet handed over are dropped
  // (they may need fonts of an application already gone); the batch being
  // painted is finished.
  batches_[filling_].Clear();
  if (!worker_.joinable()) return;
  {
    const std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueWake_.notify_one();
  worker_.join();
}

namespace {

// Calls queued before a batch goes to the worker. Waking a thread costs as
// much as painting hundreds of calls, so a redraw hands over a few large
// batches; the first after the picture was read is small, so that the
// worker starts early, and each next one twice as large.
constexpr std::size_t kFirstBatchCommands = 2048;
constexpr std::size_t kBatchCommands = 16384;

}  // namespace

void RasterTarget::Batch::Clear() {
  commands.clear();
  points.clear();
  text.clear();
  fonts.clear();
}

RasterTarget::Command& RasterTarget::Queue(Command::Kind kind) {
  Batch& batch = batches_[filling_];
  if (batch.commands.size() >= batchLimit_) Submit();
  Command& c = batches_[filling_].commands.emplace_back();
  c.kind = kind;
  return c;
}

uint32_t RasterTarget::QueuePoints(std::span<const Point> points) {
  std::vector<Point>& kept = batches_[filling_].points;
  const auto first = static_cast<uint32_t>(kept.size());
  kept.insert(kept.end(), points.begin(), points.end());
  return first;
}

void RasterTarget::Submit() {
  Batch& batch = batches_[filling_];
  if (batch.commands.empty()) return;
  if (!worker_.joinable() && !inline_) {
    try {
      worker_ = std::thread(&RasterTarget::WorkerRun, this);
    } catch (const std::system_error&) {
      inline_ = true;
    }
  }
  if (inline_) {
    Execute(batch);
    batch.Clear();
    return;
  }
  std::unique_lock lock(queueMutex_);
  queueDone_.wait(lock, [this] { return handed_ == nullptr; });
  // The other batch was painted and emptied by the worker.
  handed_ = &batch;
  filling_ ^= 1;
  batchLimit_ = std::min(2 * batchLimit_, kBatchCommands);
  lock.unlock();
  queueWake_.notify_one();
}

void RasterTarget::Drain() const {
  auto* self = const_cast<RasterTarget*>(this);
  self->Submit();
  self->batchLimit_ = kFirstBatchCommands;
  std::unique_lock lock(queueMutex_);
  queueDone_.wait(lock, [this] { return handed_ == nullptr; });
}

void RasterTarget::WorkerRun() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueWake_.wait(lock, [this] { return handed_ != nullptr || stopping_; });
    if (!handed_) return;
    Batch* batch = handed_;
    lock.unlock();
    try {
      Execute(*batch);
    } catch (...) {
      // Out of memory while painting: the rest of the batch is dropped and
      // the picture stays as far as it got; the caller goes on.
    }
    batch->Clear();
    lock.lock();
    handed_ = nullptr;
    queueDone_.notify_all();
  }
}

void RasterTarget::Execute(const Batch& batch) {
  // The batch's text painter ends with the batch, thrown out of or not.
  struct TextPainterEnd {
    RasterTarget& target;
    ~TextPainterEnd() {
      target.textPainter_.reset();
      target.textFont_ = nullptr;
    }
  } textPainterEnd{*this};
  imageWidth_ = image_.width();
  imageHeight_ = image_.height();
  // `first` of a text command counts text bytes, not points: only a range
  // that lies in the points is one.
  const auto pointsOf = [&batch](const Command& c) {
    return std::size_t{c.first} + c.count <= batch.points.size()
               ? std::span<const Point>(batch.points).subspan(c.first, c.count)
               : std::span<const Point>();
  };
  for (const Command& c : batch.commands) {
    const Point a{c.x0, c.y0}, b{c.x1, c.y1};
    switch (c.kind) {
      case Command::Kind::Clear: PaintClear(c.background); break;
      case Command::Kind::Line: PaintLine(a, b, c.pen); break;
      case Command::Kind::LinePairs: PaintLinePairs(pointsOf(c), c.pen); break;
      case Command::Kind::Polyline: {
        const std::span<const Point> points = pointsOf(c);
        for (std::size_t i = 1; i < points.size(); ++i) PaintLine(points[i - 1], points[i], c.pen);
        break;
      }
      case Command::Kind::Rectangle:
        PaintRectangle(c.x0, c.y0, c.x1, c.y1, c.outline ? &c.pen : nullptr, c.fill ? &c.brush : nullptr);
        break;
      case Command::Kind::Ellipse:
        PaintEllipse(c.x0, c.y0, c.x1, c.y1, c.outline ? &c.pen : nullptr, c.fill ? &c.brush : nullptr);
        break;
      case Command::Kind::Polygon: PaintPolygon(pointsOf(c), c.pen, c.brush); break;
      case Command::Kind::Pixel: Plot(c.x0, c.y0, c.colour, c.mode); break;
      case Command::Kind::Text:
        PaintLabel(a, std::string_view(batch.text).substr(c.first, c.count), batch.fonts[c.font], c.colour, c.mode,
                   c.background);
        break;
      case Command::Kind::FloodFill: PaintFloodFill(a, c.colour, c.mode, c.brush); break;
    }
  }
}

void RasterTarget::DoClear(Colour background) { Queue(Command::Kind::Clear).background = background; }

void RasterTarget::DoLine(Point a, Point b, const Pen& pen) {
  Command& c = Queue(Command::Kind::Line);
  c.x0 = a.x;
  c.y0 = a.y;
  c.x1 = b.x;
  c.y1 = b.y;
  c.pen = pen;
}

void RasterTarget::DoLinePairs(std::span<const Point> ends, const Pen& pen) {
  Command& c = Queue(Command::Kind::LinePairs);
  c.first = QueuePoints(ends);
  c.count = static_cast<uint32_t>(ends.size());
  c.pen = pen;
}

void RasterTarget::DoPolyline(std::span<const Point> points, const Pen& pen) {
  Command& c = Queue(Command::Kind::Polyline);
  c.first = QueuePoints(points);
  c.count = static_cast<uint32_t>(points.size());
  c.pen = pen;
}

void RasterTarget::QueueBox(Command::Kind kind, int left, int top, int right, int bottom, const Pen* outline,
                            const Brush* fill) {
  Command& c = Queue(kind);
  c.x0 = left;
  c.y0 = top;
  c.x1 = right;
  c.y1 = bottom;
  c.outline = outline != nullptr;
  c.fill = fill != nullptr;
  if (outline) c.pen = *outline;
  if (fill) c.brush = *fill;
}

void RasterTarget::DoRectangle(int left, int top, int right, int bottom, const Pen* outline, const Brush* fill) {
  QueueBox(Command::Kind::Rectangle, left, top, right, bottom, outline, fill);
}

void RasterTarget::DoEllipse(int left, int top, int right, int bottom, const Pen* outline, const Brush* fill) {
  QueueBox(Command::Kind::Ellipse, left, top, right, bottom, outline, fill);
}

void RasterTarget::DoPolygon(const std::vector<Point>& points, const Pen& pen, const Brush& brush) {
  Command& c = Queue(Command::Kind::Polygon);
  c.first = QueuePoints(points);
  c.count = static_cast<uint32_t>(points.size());
  c.pen = pen;
  c.brush = brush;
}

void RasterTarget::DoPixel(Point p, Colour colour, int mode) {
  Command& c = Queue(Command::Kind::Pixel);
  c.x0 = p.x;
  c.y0 = p.y;
  c.colour = colour;
  c.mode = mode;
}

void RasterTarget::DoText(Point topLeft, std::string_view text, const draw::FontSpec& font, Colour colour,
                          int bkMode, Colour background) {
  Command& c = Queue(Command::Kind::Text);
  Batch& batch = batches_[filling_];
  c.x0 = topLeft.x;
  c.y0 = topLeft.y;
  c.first = static_cast<uint32_t>(batch.text.size());
  c.count = static_cast<uint32_t>(text.size());
  batch.text.append(text);
  // Labels of a layer share a font, or a few that take turns (a diagram's
  // labels turned to each member): each is kept once while it is among the
  // last few.
  const std::size_t kept = batch.fonts.size();
  std::size_t at = kept;
  for (std::size_t k = kept; k > 0 && k + 8 > kept; --k)
    if (batch.fonts[k - 1] == font) {
      at = k - 1;
      break;
    }
  if (at == kept) batch.fonts.push_back(font);
  c.font = static_cast<uint32_t>(at);
  c.colour = colour;
  c.mode = bkMode;
  c.background = background;
}

void RasterTarget::DoFloodFill(Point seed, Colour colour, int type, const Brush& brush) {
  Command& c = Queue(Command::Kind::FloodFill);
  c.x0 = seed.x;
  c.y0 = seed.y;
  c.colour = colour;
  c.mode = type;
  c.brush = brush;
}

void RasterTarget::Resize(int width, int height) {
  Drain();
  CopyFlush();
  QImage next(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  next.fill(ToRgb(BackColor()));
  {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  SetDeviceSize(width, height);
}

const QImage& RasterTarget::Image() const {
  Drain();
  const_cast<RasterTarget*>(this)->CopyFlush();
  return image_;
}

RasterTarget::TurnedLabelCounts RasterTarget::TurnedLabels() const {
  Drain();
  return turnedCounts_;
}

QImage& RasterTarget::Image() {
  Drain();
  CopyFlush();
  return image_;
}

bool RasterTarget::CopyStart(Colour colour, int mode) {
  if (mode != draw::ModeCopyPen) return false;
  const QRgb c = 0xFF000000u | (ToRgb(colour) & 0xFFFFFF);
  if (copying_) {
    if (c == copyColours_[copyPlane_]) {
      copyGiven_[copyPlane_] = colour;
      return true;
    }
    // Figures that take turns in two colours (a member and its diagram)
    // keep both: each pixel is in the plane of the colour it was given last.
    const int other = copyPlane_ ^ 1;
    if (copyUsed_[other] && c == copyColours_[other]) {
      copyPlane_ = other;
      copyGiven_[other] = colour;
      return true;
    }
    if (!copyUsed_[other]) {
      copyPlane_ = other;
      copyUsed_[other] = true;
      copyColours_[other] = c;
      copyGiven_[other] = colour;
      return true;
    }
    CopyFlush();
  }
  const int words = (image_.width() + 63) / 64;
  const auto rows = static_cast<std::size_t>(image_.height());
  const std::size_t bands = (rows >> kBandShift) + 1;
  const std::size_t size = rows * static_cast<std::size_t>(words) * kCopyPlanes;
  if (words != copyWords_ || copyBits_.size() != size) {
    copyWords_ = words;
    copyBits_.assign(size, 0);
    copyFirst_.assign(bands, words);
    copyLast_.assign(bands, -1);
  }
  copyWidth_ = image_.width();
  copyHeight_ = image_.height();
  copyPlane_ = 0;
  copyColours_ = {c, c};
  copyGiven_[0] = colour;
  copyUsed_ = {true, false};
  copyTop_ = copyHeight_;
  copyBottom_ = -1;
  copying_ = true;
  return true;
}

void RasterTarget::CopySpan(int y, int x0, int x1) {
  if (y < 0 || y >= copyHeight_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, copyWidth_);
  if (x0 >= x1) return;
  const auto row = static_cast<std::size_t>(y);
  uint64_t* bits = copyBits_.data() + row * kCopyPlanes * static_cast<std::size_t>(copyWords_) +
                   static_cast<std::size_t>(copyPlane_);
  const std::ptrdiff_t other = copyPlane_ == 0 ? 1 : -1;
  const int w0 = x0 >> 6, w1 = (x1 - 1) >> 6;
  const uint64_t first = ~uint64_t{0} << (x0 & 63);
  const uint64_t last = ~uint64_t{0} >> (63 - ((x1 - 1) & 63));
  const auto set = [bits, other](int k, uint64_t m) {
    uint64_t* at = bits + kCopyPlanes * static_cast<std::size_t>(k);
    at[0] |= m;
    at[other] &= ~m;
  };
  if (w0 == w1) {
    set(w0, first & last);
  } else {
    set(w0, first);
    for (int k = w0 + 1; k < w1; ++k) set(k, ~uint64_t{0});
    set(w1, last);
  }
  const std::size_t band = row >> kBandShift;
  copyFirst_[band] = std::min(copyFirst_[band], w0);
  copyLast_[band] = std::max(copyLast_[band], w1);
  copyTop_ = std::min(copyTop_, y);
  copyBottom_ = std::max(copyBottom_, y);
}

template <typename Run, typename Keep>
RasterTarget::RowBits RasterTarget::RowBitsOf(const std::vector<Run>& runs, Keep keep) {
  RowBits out;
  bool any = false;
  int right = 0, bottom = 0;
  for (const Run& r : runs) {
    if (!keep(r)) continue;
    const int dx = r.dx, dy = r.dy, end = r.dx + r.length;
    out.left = any ? std::min(out.left, dx) : dx;
    out.top = any ? std::min(out.top, dy) : dy;
    right = any ? std::max(right, end) : end;
    bottom = any ? std::max(bottom, dy) : dy;
    any = true;
  }
  if (!any || right - out.left > kMaxRowBitsWidth) return RowBits{};
  out.width = right - out.left;
  out.words = (out.width + 63) / 64;
  const auto words = static_cast<std::size_t>(out.words);
  out.rows.assign(words * static_cast<std::size_t>(bottom - out.top + 1), 0);
  for (const Run& r : runs) {
    if (!keep(r)) continue;
    const std::size_t row = words * static_cast<std::size_t>(r.dy - out.top);
    for (int x = r.dx - out.left; x < r.dx - out.left + r.length; ++x)
      out.rows[row + static_cast<std::size_t>(x >> 6)] |= uint64_t{1} << (x & 63);
  }
  return out;
}

bool RasterTarget::CopyRows(long x, long y, const RowBits& figure) {
  if (figure.words == 0) return false;
  const auto words = static_cast<std::size_t>(figure.words);
  // (Most figures are a word wide: no division for them.)
  const int count = static_cast<int>(words == 1 ? figure.rows.size() : figure.rows.size() / words);
  const long left = x + figure.left, top = y + figure.top;
  if (count == 0 || left < 0 || top < 0 || left + figure.width > copyWidth_ || top + count > copyHeight_)
    return false;
  const int shift = static_cast<int>(left & 63);
  const int base = static_cast<int>(left >> 6);
  // Words a row of the box reaches, all inside the row: the figure's own
  // words, and one more where the shift carries bits over.
  const int reach = ((shift + figure.width - 1) >> 6) + 1;
  if (copyUsed_[copyPlane_ ^ 1])
    CopyRowsInto<true>(figure, top, count, base, shift, reach);
  else
    CopyRowsInto<false>(figure, top, count, base, shift, reach);
  const auto firstBand = static_cast<std::size_t>(top) >> kBandShift;
  const auto lastBand = static_cast<std::size_t>(top + count - 1) >> kBandShift;
  for (std::size_t band = firstBand; band <= lastBand; ++band) {
    copyFirst_[band] = std::min(copyFirst_[band], base);
    copyLast_[band] = std::max(copyLast_[band], base + reach - 1);
  }
  copyTop_ = std::min(copyTop_, static_cast<int>(top));
  copyBottom_ = std::max(copyBottom_, static_cast<int>(top) + count - 1);
  return true;
}

template <bool kOtherPlane>
void RasterTarget::CopyRowsInto(const RowBits& figure, long top, int count, int base, int shift, int reach) {
  const auto words = static_cast<std::size_t>(figure.words);
  const std::size_t rowWords = kCopyPlanes * static_cast<std::size_t>(copyWords_);
  const uint64_t* from = figure.rows.data();
  uint64_t* bits = copyBits_.data() + static_cast<std::size_t>(top) * rowWords +
                   kCopyPlanes * static_cast<std::size_t>(base) + static_cast<std::size_t>(copyPlane_);
  // The pixels set in this plane leave the other one.
  const std::ptrdiff_t other = copyPlane_ == 0 ? 1 : -1;
  // (The row moves on under it: `bits` is taken by reference.)
  const auto set = [&bits, other](std::size_t k, uint64_t m) {
    uint64_t* at = bits + kCopyPlanes * k;
    at[0] |= m;
    if constexpr (kOtherPlane) at[other] &= ~m;
  };
  if (words == 1) {
    // Most figures (labels, arrows, small outlines): a word a row.
    if (shift == 0) {
      for (int r = 0; r < count; ++r, bits += rowWords) set(0, from[r]);
    } else if (reach == 1) {
      for (int r = 0; r < count; ++r, bits += rowWords) set(0, from[r] << shift);
    } else {
      for (int r = 0; r < count; ++r, bits += rowWords) {
        set(0, from[r] << shift);
        set(1, from[r] >> (64 - shift));
      }
    }
  } else {
    for (int r = 0; r < count; ++r, from += words, bits += rowWords) {
      if (shift == 0) {
        for (std::size_t k = 0; k < words; ++k) set(k, from[k]);
        continue;
      }
      uint64_t carry = 0;
      for (std::size_t k = 0; k < words; ++k) {
        set(k, (from[k] << shift) | carry);
        carry = from[k] >> (64 - shift);
      }
      if (static_cast<std::size_t>(reach) > words) set(words, carry);
    }
  }
}

void RasterTarget::CopyFlush() {
  if (!copying_) return;
  copying_ = false;
  uchar* pixels = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  for (int y = copyTop_; y <= copyBottom_; ++y) {
    const auto row = static_cast<std::size_t>(y);
    const std::size_t band = row >> kBandShift;
    uint64_t* bits = copyBits_.data() + row * kCopyPlanes * static_cast<std::size_t>(copyWords_);
    QRgb* line = reinterpret_cast<QRgb*>(pixels + y * stride);
    for (int k = copyFirst_[band]; k <= copyLast_[band]; ++k) {
      uint64_t* pair = bits + kCopyPlanes * static_cast<std::size_t>(k);
      if ((pair[0] | pair[1]) == 0) continue;
      // The planes hold no pixel in common: either may go first.
      for (std::size_t plane = 0; plane < kCopyPlanes; ++plane) {
        uint64_t word = pair[plane];
        if (word == 0) continue;
        pair[plane] = 0;
        const QRgb colour = copyColours_[plane];
        QRgb* at = line + 64 * k;
        if (word == ~uint64_t{0}) {
          std::fill(at, at + 64, colour);
          continue;
        }
        for (; word != 0; word &= word - 1) at[std::countr_zero(word)] = colour;
      }
    }
    // The band's words are read; the last row of the band (or of what was
    // kept) forgets them.
    if ((row & kBandMask) == kBandMask || y == copyBottom_) {
      copyFirst_[band] = copyWords_;
      copyLast_[band] = -1;
    }
  }
}

Colour RasterTarget::PixelAt(int x, int y) const {
  Drain();
  const_cast<RasterTarget*>(this)->CopyFlush();
  if (!image_.valid(x, y)) return 0;
  return FromRgb(image_.pixel(x, y));
}

void RasterTarget::Plot(int x, int y, Colour colour, int mode) {
  CopyFlush();
  PixelWriter(image_).Plot(x, y, colour, mode);
}

void RasterTarget::ApplyBrush(const QImage& mask, int ox, int oy, const Brush& brush) {
  ApplyBrush(mask, mask.width(), mask.height(), ox, oy, brush);
}

void RasterTarget::ApplyBrush(const QImage& mask, int width, int height, int ox, int oy, const Brush& brush) {
  CopyFlush();
  PixelWriter px(image_);
  if (brush.style == draw::FillTransparent) return;
  for (int y = 0; y < height; ++y) {
    const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < width;) {
      if (qAlpha(m[x]) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < width && qAlpha(m[x]) != 0) ++x;
      // A solid brush covers the whole run; a hatch its pattern's pixels.
      if (brush.style == draw::FillSolid) {
        px.Span(oy + y, ox + start, ox + x, brush.colour, brush.mode);
        continue;
      }
      for (int k = start; k < x; ++k)
        if (HatchCovers(brush.style, ox + k, oy + y)) px.Plot(ox + k, oy + y, brush.colour, brush.mode);
    }
  }
}

void RasterTarget::ApplyPen(const QImage& mask, int ox, int oy, const Pen& pen) {
  // A pen paints every pixel of its mask: a solid brush of its colour.
  ApplyBrush(mask, mask.width(), mask.height(), ox, oy, Brush{pen.colour, draw::FillSolid, pen.mode});
}

namespace {

// The covered pixels of a mask as runs on its rows: each(y, x, length).
template <typename Each>
void MaskRunsEach(const QImage& mask, Each each) {
  for (int y = 0; y < mask.height(); ++y) {
    const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < mask.width();) {
      if (qAlpha(m[x]) == 0) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < mask.width() && qAlpha(m[x]) != 0) ++x;
      each(y, start, x - start);
    }
  }
}

}  // namespace

// Clips a far-reaching segment to the surface with a margin (Liang-Barsky)
// so that drawing time stays bounded; segments of sensible length are left
// exactly as given, so the same call always paints the same pixels.
bool ClipFarSegment(Point& a, Point& b, int width, int height) {
  // Nearly every segment is near: told in whole numbers, as exactly as below.
  const long long reach = 4LL * (width + height) + 64;
  const auto inReach = [reach](int v) { return std::llabs(static_cast<long long>(v)) < reach; };
  if (inReach(a.x) && inReach(a.y) && inReach(b.x) && inReach(b.y)) return true;
  const double limit = 4.0 * (width + height) + 64;
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  const bool near = std::fabs(ax) < limit && std::fabs(ay) < limit && std::fabs(bx) < limit &&
                    std::fabs(by) < limit;
  if (near) return true;
  const double xmin = -2, ymin = -2, xmax = width + 2, ymax = height + 2;
  const double dx = bx - ax, dy = by - ay;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - xmin, xmax - ax, ay - ymin, ymax - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  const Point na{static_cast<int>(std::lround(ax + t0 * dx)), static_cast<int>(std::lround(ay + t0 * dy))};
  const Point nb{static_cast<int>(std::lround(ax + t1 * dx)), static_cast<int>(std::lround(ay + t1 * dy))};
  // A clipped far end lies off the surface: painting up to it is the same.
  a = na;
  b = nb;
  return true;
}

namespace {
// The tallest steep line kept as bits: 2 dy^2 < 2^32.
constexpr int kKeptSteepRows = 46340;
}  // namespace

template <int kOther>
void RasterTarget::ThinLineKept(Point a, Point b) {
  // The same pixels as ThinLine paints, kept as bits. ThinLine's walk takes
  // L = max(|dx|, |dy|) pixels, one along the longer axis each, and puts
  // pixel i floor((2 m i + L) / (2 L)) pixels across, m = min(|dx|, |dy|):
  // i m / L rounded, halves away from the start. Told so, no pixel waits
  // for the error of the one before, which the walk's data-dependent step
  // across made the processor guess or wait for.
  const auto words = static_cast<std::ptrdiff_t>(kCopyPlanes * static_cast<std::size_t>(copyWords_));
  // The pixels set in this plane leave the other one, kOther words on.
  const auto set = [](uint64_t* at, uint64_t m) {
    at[0] |= m;
    if constexpr (kOther != 0) at[kOther] &= ~m;
  };
  const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  uint64_t* row = copyBits_.data() + static_cast<std::ptrdiff_t>(a.y) * words + copyPlane_;
  const std::ptrdiff_t rowStep = sy * words;
  // x moves one way only, so the words a band of rows reaches are those
  // from the first pixel the line set in the band to the last.
  int band = a.y >> kBandShift;
  int bandWord = a.x >> 6, lastWord = bandWord;
  const auto bandNote = [this](int at, int w0, int w1) {
    const auto k = static_cast<std::size_t>(at);
    copyFirst_[k] = std::min(copyFirst_[k], std::min(w0, w1));
    copyLast_[k] = std::max(copyLast_[k], std::max(w0, w1));
  };
  if (dy > dx) {
    // A bit a row. The offset across is the whole part of i dx / dy + 1/2,
    // summed in 32-bit fractions from a step rounded up: the sum never
    // falls short, and it stays less than 1 / (2 dy) over, short of the next
    // whole number, while 2 dy^2 < 2^32 (ThinLine keeps no taller line).
    const uint64_t num = static_cast<uint64_t>(dx) << 32;
    const auto den = static_cast<uint64_t>(dy);
    const uint64_t step = num / den + (num % den != 0 ? 1 : 0);
    // x = a.x + sx * offset, as (offset ^ flip) - flip.
    const int flip = sx > 0 ? 0 : -1;
    const auto xAt = [&a, step, flip](int i) {
      const uint64_t across = (uint64_t{1} << 31) + step * static_cast<uint64_t>(i);
      return a.x + ((static_cast<int>(across >> 32) ^ flip) - flip);
    };
    // The bands first, from the pixels where the line enters and leaves
    // each (x moves one way only): the walk below then sets bits alone.
    const int bandRows = 1 << kBandShift;
    int bandLeft = sy > 0 ? bandRows - (a.y & (bandRows - 1)) : (a.y & (bandRows - 1)) + 1;
    for (int i = 0; i < dy; band += sy, bandLeft = bandRows) {
      const int n = std::min(bandLeft, dy - i);
      bandNote(band, xAt(i) >> 6, xAt(i + n - 1) >> 6);
      i += n;
    }
    // The last band, noted again below with the other kinds of line.
    band -= sy;
    bandWord = lastWord = xAt(dy - 1) >> 6;
    uint64_t across = uint64_t{1} << 31;
    for (int i = dy; i > 0; --i) {
      const int x = a.x + ((static_cast<int>(across >> 32) ^ flip) - flip);
      set(row + kCopyPlanes * static_cast<std::size_t>(x >> 6), uint64_t{1} << (x & 63));
      across += step;
      row += rowStep;
    }
  } else if (dx > 0) {
    // Runs along a row. Pixels i (0 <= i < dx) from `start` to the run's
    // end `next` share a row; run k ends at the first i with
    // 2 dy i >= (2k + 1) dx, so the next run ends q = dx / dy or q + 1
    // pixels on: one more where `rest`, next * 2dy - (2k + 1) dx, would fall
    // below zero.
    const int q = dy > 0 ? dx / dy : dx, r = dy > 0 ? dx % dy : 0;
    int next = dy == 0 ? dx : (q & 1) != 0 ? (q + 1) / 2 : q / 2 + (r > 0 ? 1 : 0);
    int rest = 2 * dy * next - dx;
    int start = 0, y = a.y;
    for (;;) {
      const int end = std::min(next, dx);
      // The run's pixels from left to right.
      const int lo = sx > 0 ? a.x + start : a.x - (end - 1);
      const int hi = sx > 0 ? a.x + end - 1 : a.x - start;
      const int w0 = lo >> 6, w1 = hi >> 6;
      const uint64_t first = ~uint64_t{0} << (lo & 63);
      const uint64_t last = ~uint64_t{0} >> (63 - (hi & 63));
      if (w0 == w1) {
        set(row + kCopyPlanes * static_cast<std::size_t>(w0), first & last);
      } else {
        set(row + kCopyPlanes * static_cast<std::size_t>(w0), first);
        for (int k = w0 + 1; k < w1; ++k) set(row + kCopyPlanes * static_cast<std::size_t>(k), ~uint64_t{0});
        set(row + kCopyPlanes * static_cast<std::size_t>(w1), last);
      }
      lastWord = sx > 0 ? w1 : w0;
      if (end == dx) break;
      start = end;
      next += q;
      rest -= 2 * r;
      if (rest < 0) {
        rest += 2 * dy;
        ++next;
      }
      row += rowStep;
      y += sy;
      if ((y >> kBandShift) != band) {
        bandNote(band, bandWord, lastWord);
        band = y >> kBandShift;
        bandWord = (a.x + sx * start) >> 6;
      }
    }
  }
  // A line of no length sets nothing.
  if (dx != 0 || dy != 0) bandNote(band, bandWord, lastWord);
  copyTop_ = std::min({copyTop_, a.y, b.y});
  copyBottom_ = std::max({copyBottom_, a.y, b.y});
}

void RasterTarget::ThinLine(Point a, Point b, const Pen& pen) {
  if (pen.style == draw::StyleInvisible) return;
  const int w = imageWidth_, h = imageHeight_;
  const auto within = [w, h](Point p) {
    return static_cast<unsigned>(p.x) < static_cast<unsigned>(w) && static_cast<unsigned>(p.y) < static_cast<unsigned>(h);
  };
  // A segment inside the picture is near: clipping leaves it as it is.
  bool inside = within(a) && within(b);
  if (!inside) {
    if (!ClipFarSegment(a, b, w, h)) return;
    inside = within(a) && within(b);
  }
  const std::vector<int>& pattern = StylePattern(pen.style);
  // A steep line is kept while its offsets across can be summed exactly in
  // 32-bit fractions (see ThinLineKept): on any picture of fewer rows.
  const bool keepable = std::abs(b.y - a.y) <= kKeptSteepRows;
  // The pen kept last goes on without CopyStart's look at its colour.
  const bool kept = copying_ && pen.mode == draw::ModeCopyPen && pen.colour == copyGiven_[copyPlane_];
  if (pattern.empty() && inside && keepable && (kept || CopyStart(pen.colour, pen.mode))) {
    if (!copyUsed_[copyPlane_ ^ 1])
      ThinLineKept<0>(a, b);
    else if (copyPlane_ == 0)
      ThinLineKept<1>(a, b);
    else
      ThinLineKept<-1>(a, b);
    return;
  }
  CopyFlush();
  PixelWriter px(image_);
  if (pattern.empty() && inside) {
    // A solid line inside the surface (the outlines of load shapes): the
    // same pixels as below, without a test per pixel.
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const quint32 src = ToRgb(pen.colour) & 0xFFFFFF;
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    while (!(x == b.x && y == b.y)) {
      QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
      line[x] = 0xFF000000u |
                (pen.mode == draw::ModeCopyPen ? src : RasterOp(pen.mode, line[x] & 0xFFFFFF, src) & 0xFFFFFF);
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
    return;
  }
  std::size_t segment = 0;
  int left = pattern.empty() ? 0 : pattern[0];
  // Bresenham from a towards b; b itself is not painted.
  int x = a.x, y = a.y;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  while (!(x == b.x && y == b.y)) {
    const bool on = pattern.empty() || segment % 2 == 0;
    if (on) px.Plot(x, y, pen.colour, pen.mode);
    if (!pattern.empty() && --left == 0) {
      segment = (segment + 1) % pattern.size();
      left = pattern[segment];
    }
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

namespace {

// Wide segments up to this extent and width are painted from their kept runs
// (symbol strokes); longer ones, such as members drawn bold, each differ and
// are rendered directly, so that the kept runs stay a few megabytes at most.
constexpr int kKeptSegmentExtent = 128;
constexpr int kKeptSegmentWidth = 8;
constexpr std::size_t kMaxKeptSegments = 4096;

QPainterPath SegmentPath(Point a, Point b) {
  QPainterPath path(QPointF(a.x + 0.5, a.y + 0.5));
  path.lineTo(b.x + 0.5, b.y + 0.5);
  return path;
}

// A wide outline as the mask of every wide stroke is painted.
void OutlinePaint(QPainter& p, const QPainterPath& path, int width) {
  p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

}  // namespace

void RasterTarget::WideOutline(const QPainterPath& path, const Pen& pen) {
  const int half = pen.width / 2 + 2;
  const QRect bounds = path.boundingRect().toAlignedRect().adjusted(-half, -half, half, half)
                           .intersected(image_.rect());
  if (bounds.isEmpty()) return;
  const QImage mask = RenderMask(bounds, [&](QPainter& p) { OutlinePaint(p, path, pen.width); });
  ApplyPen(mask, bounds.left(), bounds.top(), pen);
}

void RasterTarget::PaintClear(Colour background) {
  CopyFlush();
  image_.fill(ToRgb(background));
}

const std::vector<RasterTarget::SegmentRun>& RasterTarget::SegmentRunsFor(int dx, int dy, int width) {
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(dx) & 0xFFFFFu) << 40) |
                       (static_cast<uint64_t>(static_cast<uint32_t>(dy) & 0xFFFFFu) << 20) |
                       static_cast<uint64_t>(width);
  SegmentRecent& recent = segmentRecent_[(key ^ (key >> 20) ^ (key >> 40)) & 255u];
  if (recent.key == key) return *recent.runs;
  auto it = segmentRuns_.find(key);
  if (it != segmentRuns_.end()) {
    recent = {key, &it->second};
    return it->second;
  }
  if (segmentRuns_.size() >= kMaxKeptSegments) {
    segmentRuns_.clear();
    segmentRecent_.fill({});
  }
  // Rendered as WideOutline renders it, with the start point at the origin.
  const QPainterPath path = SegmentPath({0, 0}, {dx, dy});
  const int half = width / 2 + 2;
  const QRect bounds = path.boundingRect().toAlignedRect().adjusted(-half, -half, half, half);
  const QImage mask = RenderMask(bounds, [&](QPainter& p) { OutlinePaint(p, path, width); });
  std::vector<SegmentRun> runs;
  MaskRunsEach(mask, [&](int y, int x, int length) { runs.push_back({bounds.top() + y, bounds.left() + x, length}); });
  const std::vector<SegmentRun>& kept = segmentRuns_.emplace(key, std::move(runs)).first->second;
  recent = {key, &kept};
  return kept;
}

void RasterTarget::PaintLine(Point a, Point b, const Pen& pen) {
  if (pen.width <= 1) {
    ThinLine(a, b, pen);
    return;
  }
  const int dx = b.x - a.x, dy = b.y - a.y;
  if (std::abs(dx) > kKeptSegmentExtent || std::abs(dy) > kKeptSegmentExtent || pen.width > kKeptSegmentWidth) {
    WideOutline(SegmentPath(a, b), pen);
    return;
  }
  const std::vector<SegmentRun>& runs = SegmentRunsFor(dx, dy, pen.width);
  if (CopyStart(pen.colour, pen.mode)) {
    for (const SegmentRun& r : runs) CopySpan(a.y + r.dy, a.x + r.dx, a.x + r.dx + r.length);
    return;
  }
  CopyFlush();
  PixelWriter px(image_);
  for (const SegmentRun& r : runs) {
    const int x = a.x + r.dx;
    px.Span(a.y + r.dy, x, x + r.length, pen.colour, pen.mode);
  }
}

template <typename Figure>
const Figure* RasterTarget::FigureStore<Figure>::Find() {
  Recent<Figure>& recent = recent_[hash_ >> (64 - kRecentBits)];
  const std::string_view key = KeyBytes();
  if (recent.value && recent.hash == hash_ && *recent.key == key) return recent.value;
  auto it = figures_.find(std::string(key));
  if (it == figures_.end()) return nullptr;
  recent = {hash_, &it->first, &it->second};
  return &it->second;
}

template <typename Figure>
const Figure* RasterTarget::FigureStore<Figure>::Add(Figure figure) {
  if (figures_.size() >= capacity_) {
    figures_.clear();
    recent_.fill({});
  }
  const auto kept = figures_.insert_or_assign(std::string(KeyBytes()), std::move(figure)).first;
  recent_[hash_ >> (64 - kRecentBits)] = {hash_, &kept->first, &kept->second};
  return &kept->second;
}

const RasterTarget::SymbolPixels* RasterTarget::SymbolRunsFor(std::span<const Point> ends, int width) {
  // The key: the width and every point relative to the first; strokes that
  // reach too far are painted one by one.
  const Point o = ends[0];
  symbols_.KeyStart();
  symbols_.KeyAdd(width);
  for (const Point& p : ends) {
    const int dx = p.x - o.x, dy = p.y - o.y;
    if (std::abs(dx) > kKeptSegmentExtent / 2 || std::abs(dy) > kKeptSegmentExtent / 2) return nullptr;
    if (!symbols_.KeyAdd(static_cast<int>(static_cast<uint32_t>(dx) << 16 | static_cast<uint16_t>(dy))))
      return nullptr;
  }
  if (const SymbolPixels* kept = symbols_.Find()) return kept;
  // Every stroke's runs moved to its start, then joined where they touch on
  // a row: a pen that paints a pixel once paints it as often.
  std::vector<SegmentRun>& all = symbolScratch_;
  all.clear();
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
    const Point a = ends[i], b = ends[i + 1];
    for (const SegmentRun& r : SegmentRunsFor(b.x - a.x, b.y - a.y, width))
      all.push_back({r.dy + a.y - o.y, r.dx + a.x - o.x, r.length});
  }
  std::sort(all.begin(), all.end(),
            [](const SegmentRun& p, const SegmentRun& q) { return p.dy != q.dy ? p.dy < q.dy : p.dx < q.dx; });
  SymbolPixels symbol;
  std::vector<SegmentRun>& joined = symbol.runs;
  for (const SegmentRun& r : all) {
    if (!joined.empty() && joined.back().dy == r.dy && r.dx <= joined.back().dx + joined.back().length) {
      SegmentRun& last = joined.back();
      last.length = std::max(last.length, r.dx + r.length - last.dx);
      continue;
    }
    joined.push_back(r);
  }
  symbol.bits = RowBitsOf(joined, [](const SegmentRun&) { return true; });
  return symbols_.Add(std::move(symbol));
}

const RasterTarget::RowBits* RasterTarget::ThinOutlineFor(std::span<const Point> points) {
  const Point o = points[0];
  thinOutlines_.KeyStart();
  for (const Point& p : points) {
    const int dx = p.x - o.x, dy = p.y - o.y;
    if (std::abs(dx) > kKeptOutlineExtent || std::abs(dy) > kKeptOutlineExtent) return nullptr;
    if (!thinOutlines_.KeyAdd(static_cast<int>(static_cast<uint32_t>(dx) << 16 | static_cast<uint16_t>(dy))))
      return nullptr;
  }
  if (const RowBits* kept = thinOutlines_.Find()) return kept;
  // Each edge's pixels as ThinLine steps them, from its start to just
  // before its end.
  std::vector<SegmentRun>& pixels = symbolScratch_;
  pixels.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point a = points[i], b = points[(i + 1) % points.size()];
    int x = a.x - o.x, y = a.y - o.y;
    const int ex = b.x - o.x, ey = b.y - o.y;
    const int dx = std::abs(ex - x), dy = -std::abs(ey - y);
    const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
    int err = dx + dy;
    while (!(x == ex && y == ey)) {
      pixels.push_back({y, x, 1});
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
  }
  return thinOutlines_.Add(RowBitsOf(pixels, [](const SegmentRun&) { return true; }));
}

void RasterTarget::PaintLinePairs(std::span<const Point> ends, const Pen& pen) {
  // Joined runs paint what the strokes one after another paint only where a
  // pixel painted twice comes out as painted once: the pen copied or masked.
  const bool once = pen.mode == draw::ModeCopyPen || pen.mode == draw::ModeMaskNotPen;
  const SymbolPixels* symbol =
      once && pen.width > 1 && pen.width <= kKeptSegmentWidth && pen.style != draw::StyleInvisible
          ? SymbolRunsFor(ends, pen.width)
          : nullptr;
  if (!symbol) {
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) PaintLine(ends[i], ends[i + 1], pen);
    return;
  }
  const Point o = ends[0];
  if (CopyStart(pen.colour, pen.mode)) {
    if (CopyRows(o.x, o.y, symbol->bits)) return;
    for (const SegmentRun& r : symbol->runs) CopySpan(o.y + r.dy, o.x + r.dx, o.x + r.dx + r.length);
    return;
  }
  CopyFlush();
  PixelWriter px(image_);
  for (const SegmentRun& r : symbol->runs) {
    const int x = o.x + r.dx;
    px.Span(o.y + r.dy, x, x + r.length, pen.colour, pen.mode);
  }
}

void RasterTarget::PaintRectangle(int left, int top, int right, int bottom, const Pen* outline,
                                  const Brush* fill) {
  CopyFlush();
  PixelWriter px(image_);
  if (right <= left || bottom <= top) return;
  if (fill && fill->style != draw::FillTransparent) {
    const int y0 = std::max(top, 0), y1 = std::min(bottom, image_.height());
    const int x0 = std::max(left, 0), x1 = std::min(right, image_.width());
    for (int y = y0; y < y1; ++y) {
      // A solid brush covers whole rows (node marks: thousands a redraw).
      if (fill->style == draw::FillSolid) {
        px.Span(y, x0, x1, fill->colour, fill->mode);
        continue;
      }
      for (int x = x0; x < x1; ++x)
        if (HatchCovers(fill->style, x, y)) px.Plot(x, y, fill->colour, fill->mode);
    }
  }
  if (!outline) return;
  const Point c[4] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}};
  if (outline->width <= 1) {
    if (right - left == 1 || bottom - top == 1) {
      // A one-pixel-thin box: its pixels once each.
      for (int y = std::max(top, 0); y < std::min(bottom, image_.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image_.width()); ++x)
          px.Plot(x, y, outline->colour, outline->mode);
      return;
    }
    for (int i = 0; i < 4; ++i) ThinLine(c[i], c[(i + 1) % 4], *outline);
    return;
  }
  QPainterPath path;
  path.addRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
  WideOutline(path, *outline);
}

namespace {

// Each shape's mask as PaintEllipse paints it, for a box at (0, 0) seen from an
// origin `inset` pixels further up and left: the rasterisation of a shape
// moved by whole pixels is the same shape moved.
void PaintEllipseFill(QPainter& p, int left, int top, int right, int bottom) {
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(left, top, right - left, bottom - top));
}
void PaintEllipseOutline(QPainter& p, int left, int top, int right, int bottom, int width) {
  QPen qp(Qt::black, std::max(1, width));
  qp.setCosmetic(width <= 1);
  p.setPen(qp);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
}

// Masks of ellipses up to this size are kept; larger ones (a zoomed view)
// are painted clipped to the surface instead.
constexpr int kCachedEllipseSize = 64;

}  // namespace

const RasterTarget::EllipseFigure& RasterTarget::EllipseMask(int width, int height, int outlineWidth, int inset) {
  const uint64_t key = (static_cast<uint64_t>(width) << 40) | (static_cast<uint64_t>(height) << 24) |
                       (static_cast<uint64_t>(outlineWidth + 1) << 8) | static_cast<uint64_t>(inset);
  EllipseRecent& recent = ellipseRecent_[(key ^ (key >> 8) ^ (key >> 24) ^ (key >> 40)) % ellipseRecent_.size()];
  if (recent.figure && recent.key == key) return *recent.figure;
  auto it = ellipseMasks_.find(key);
  if (it != ellipseMasks_.end()) {
    recent = {key, &it->second};
    return it->second;
  }
  if (ellipseMasks_.size() > 256) {
    ellipseMasks_.clear();
    ellipseRecent_.fill({});
  }
  const QRect bounds(-inset, -inset, width + 2 * inset + 1, height + 2 * inset + 1);
  QImage mask = RenderMask(bounds, [&](QPainter& p) {
    if (outlineWidth == 0)
      PaintEllipseFill(p, 0, 0, width, height);
    else
      PaintEllipseOutline(p, 0, 0, width, height, outlineWidth);
  });
  std::vector<SegmentRun> runs;
  MaskRunsEach(mask, [&runs](int y, int x, int length) { runs.push_back({y, x, length}); });
  RowBits bits = RowBitsOf(runs, [](const SegmentRun&) { return true; });
  const EllipseFigure& made = ellipseMasks_.emplace(key, EllipseFigure{std::move(mask), std::move(bits)}).first->second;
  recent = {key, &made};
  return made;
}

void RasterTarget::PaintEllipse(int left, int top, int right, int bottom, const Pen* outline,
                                const Brush* fill) {
  if (right <= left || bottom <= top) return;
  const int inset = outline ? outline->width : 0;
  const QRect whole = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-inset, -inset, inset, inset);
  const QRect bounds = whole.intersected(image_.rect());
  if (bounds.isEmpty()) return;
  if (right - left <= kCachedEllipseSize && bottom - top <= kCachedEllipseSize && inset < 256) {
    // Pixels off the surface are skipped by the pen and brush. A solid one
    // that copies its colour keeps the pixels as bits (hinge marks stand at
    // thousands of member ends).
    const auto copied = [&](const EllipseFigure& figure, draw::Colour colour, int mode) {
      return CopyStart(colour, mode) && CopyRows(whole.left(), whole.top(), figure.bits);
    };
    if (fill && fill->style != draw::FillTransparent) {
      const EllipseFigure& figure = EllipseMask(right - left, bottom - top, 0, inset);
      if (fill->style != draw::FillSolid || !copied(figure, fill->colour, fill->mode))
        ApplyBrush(figure.mask, whole.left(), whole.top(), *fill);
    }
    if (outline && outline->style != draw::StyleInvisible) {
      const EllipseFigure& figure = EllipseMask(right - left, bottom - top, std::max(1, outline->width), inset);
      if (!copied(figure, outline->colour, outline->mode)) ApplyPen(figure.mask, whole.left(), whole.top(), *outline);
    }
    return;
  }
  if (fill && fill->style != draw::FillTransparent) {
    const QImage mask =
        RenderMask(bounds, [&](QPainter& p) { PaintEllipseFill(p, left, top, right, bottom); });
    ApplyBrush(mask, bounds.left(), bounds.top(), *fill);
  }
  if (outline && outline->style != draw::StyleInvisible) {
    const QImage mask = RenderMask(
        bounds, [&](QPainter& p) { PaintEllipseOutline(p, left, top, right, bottom, outline->width); });
    ApplyPen(mask, bounds.left(), bounds.top(), *outline);
  }
}

void RasterTarget::PaintPolygon(std::span<const Point> points, const Pen& pen, const Brush& brush) {
  // Thin outlines of unfilled polygons (load shapes, tens of thousands a
  // redraw) need no painter path.
  const bool filled = brush.style != draw::FillTransparent && points.size() >= 3;
  if (!filled && pen.width <= 1) {
    // A solid copied outline inside the picture: its kept pixels.
    if (pen.style != draw::StyleInvisible && StylePattern(pen.style).empty() && CopyStart(pen.colour, pen.mode)) {
      const RowBits* outline = ThinOutlineFor(points);
      if (outline && CopyRows(points[0].x, points[0].y, *outline)) return;
    }
    for (std::size_t i = 0; i < points.size(); ++i)
      ThinLine(points[i], points[(i + 1) % points.size()], pen);
    return;
  }
  QPolygonF poly;
  for (const Point& p : points) poly << QPointF(p.x + 0.5, p.y + 0.5);
  if (filled) {
    const QRect bounds = poly.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1)
                             .intersected(image_.rect());
    if (!bounds.isEmpty()) {
      // Rendered as RenderMask renders it, on the kept mask cut to the
      // bounds: rendered solids fill tens of thousands of faces a redraw.
      QPainter& p = FillMaskPainter(bounds.size());
      p.translate(-bounds.left(), -bounds.top());
      p.drawPolygon(poly, Qt::OddEvenFill);
      ApplyBrush(fillMask_, bounds.width(), bounds.height(), bounds.left(), bounds.top(), brush);
    }
  }
  if (pen.width <= 1) {
    for (std::size_t i = 0; i < points.size(); ++i)
      ThinLine(points[i], points[(i + 1) % points.size()], pen);
    return;
  }
  QPainterPath path;
  path.addPolygon(poly);
  path.closeSubpath();
  WideOutline(path, pen);
}

QPainter& RasterTarget::FillMaskPainter(const QSize& size) {
  if (fillMask_.width() < size.width() || fillMask_.height() < size.height()) {
    fillMaskPainter_.reset();
    fillMask_ = QImage(std::max(size.width(), fillMask_.width()), std::max(size.height(), fillMask_.height()),
                       QImage::Format_ARGB32_Premultiplied);
    fillMask_.fill(Qt::transparent);
    fillMaskPainter_ = std::make_unique<QPainter>(&fillMask_);
    fillMaskPainter_->setRenderHint(QPainter::Antialiasing, false);
    fillMaskPainter_->setPen(Qt::NoPen);
    fillMaskPainter_->setBrush(Qt::black);
  }
  // Clear what the last shape left inside the size, then draw inside it only.
  uchar* bits = fillMask_.bits();
  const qsizetype stride = fillMask_.bytesPerLine();
  for (int y = 0; y < size.height(); ++y)
    std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride), size.width(), QRgb{0});
  QPainter& p = *fillMaskPainter_;
  p.resetTransform();
  p.setClipRect(QRect(QPoint(0, 0), size));
  return p;
}

const RasterTarget::FontInfo& RasterTarget::FontInfoFor(FontInfos& fonts, const draw::FontSpec& font) {
  std::string key;
  AppendFontKey(key, font);
  auto it = fonts.find(key);
  if (it == fonts.end()) {
    const QFont qf = QFontFor(font);
    it = fonts.emplace(std::move(key), FontInfo{qf, QFontMetricsF(qf)}).first;
  }
  return it->second;
}

// Renders the label exactly as PaintText would, but onto a scratch image in
// marker colours and shifted by whole pixels (the same sub-pixel phase, so
// the same pixels), and records the covered pixels.
RasterTarget::LabelPixels RasterTarget::CaptureLabel(std::string_view text,
                                                     const draw::FontSpec& font, bool opaque) {
  LabelPixels out;
  const FontInfo& info = FontInfoFor(fonts_, font);
  const QFontMetricsF& m = info.metrics;
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  // The cell of an opaque label needs the exact advance; otherwise the
  // widest character times the length bounds the text without shaping it
  // once more.
  const double advance = opaque ? m.horizontalAdvance(s) : 0;
  const double reach = opaque ? advance : m.maxWidth() * s.size();
  const double height = m.height();
  const double ascent = m.ascent();
  // Room for overhangs (italics, accents); ink reaching the border makes
  // the label one that is painted directly.
  const double margin = 2 + height / 4;
  const QRect box =
      QRectF(0, 0, reach, height).adjusted(-margin, -margin, margin, margin).toAlignedRect();
  if (box.isEmpty() || box.width() > kMaxLabelSide || box.height() > kMaxLabelSide) {
    out.direct = true;
    return out;
  }
  if (scratch_.size() != box.size()) {
    scratchPainter_.reset();
    scratch_ = QImage(box.size(), QImage::Format_RGB32);
    scratchPainter_ = std::make_unique<QPainter>(&scratch_);
    scratchPainter_->setRenderHint(QPainter::Antialiasing, false);
    scratchPainter_->setRenderHint(QPainter::TextAntialiasing, false);
    scratchPainter_->setPen(QColor::fromRgb(kTextInk));
    scratchFont_ = nullptr;
  }
  const QImage& scratch = scratch_;
  scratch_.fill(kNoInk);
  QPainter& p = *scratchPainter_;
  p.resetTransform();
  p.translate(-box.left(), -box.top());
  if (opaque) p.fillRect(QRectF(0, 0, advance, height), QColor::fromRgb(kCellInk));
  if (scratchFont_ != &info) {
    p.setFont(info.font);
    scratchFont_ = &info;
  }
  p.drawText(QPointF(0, ascent), s);
  out.left = box.left();
  out.top = box.top();
  const int w = scratch.width(), h = scratch.height();
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < w;) {
      const QRgb ink = row[x];
      if (ink == kNoInk) {
        ++x;
        continue;
      }
      // Partial coverage cannot be replayed in another colour; ink on the
      // border may have been cut off.
      if ((ink != kCellInk && ink != kTextInk) || x == 0 || y == 0 || y == h - 1) {
        out.direct = true;
        out.runs.clear();
        return out;
      }
      int end = x + 1;
      while (end < w && row[end] == ink) ++end;
      if (end == w) {
        out.direct = true;
        out.runs.clear();
        return out;
      }
      out.runs.push_back({static_cast<int16_t>(y), static_cast<int16_t>(x),
                          static_cast<int16_t>(end - x), ink == kTextInk});
      x = end;
    }
  }
  out.textBits = RowBitsOf(out.runs, [](const LabelRun& r) { return r.text; });
  return out;
}

namespace {

// Labels of each font rendered beside being put together, before the font's
// glyphs are trusted to make its labels.
constexpr int kComposedCompared = 16;

// The text pixels of a label as runs on rows relative to its top-left
// anchor, sorted: two captures with other boxes compare equal when they
// cover the same pixels.
template <typename Run>
std::vector<std::array<int, 3>> AnchoredRuns(int left, int top, const std::vector<Run>& runs) {
  std::vector<std::array<int, 3>> out;
  for (const Run& r : runs)
    if (r.text) out.push_back({top + r.dy, left + r.dx, r.length});
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

bool RasterTarget::ComposeLabel(std::string_view text, const draw::FontSpec& font, LabelPixels& out) {
  constexpr std::size_t kLongest = 64;
  if (text.empty() || text.size() > kLongest || font.escapement != 0) return false;
  const FontInfo& info = FontInfoFor(fonts_, font);
  const AsciiGlyphs& ascii = AsciiGlyphsOf(info);
  if (!ascii.usable) return false;
  glyphKey_.clear();
  AppendFontKey(glyphKey_, font);
  GlyphSet& set = glyphSets_[glyphKey_];
  if (!set.usable) return false;
  // Each character's place: the advances before it, whole pixels only.
  std::array<int, kLongest> at{};
  int x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x20 || ch >= 0x7F) return false;
    const qreal advance = ascii.advance[ch];
    if (advance != std::floor(advance) || advance < 0 || advance > kMaxLabelSide) return false;
    at[i] = x;
    x += static_cast<int>(advance);
    std::unique_ptr<LabelPixels>& glyph = set.glyphs[ch];
    if (!glyph) glyph = std::make_unique<LabelPixels>(CaptureLabel(text.substr(i, 1), font, false));
    if (glyph->direct) return false;
  }
  // The box of every character's ink, relative to the anchor.
  int left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const LabelPixels& g = *set.glyphs[static_cast<unsigned char>(text[i])];
    for (const LabelRun& r : g.runs) {
      const int x0 = at[i] + g.left + r.dx, y = g.top + r.dy;
      left = any ? std::min(left, x0) : x0;
      right = any ? std::max(right, x0 + r.length) : x0 + r.length;
      top = any ? std::min(top, y) : y;
      bottom = any ? std::max(bottom, y) : y;
      any = true;
    }
  }
  out = LabelPixels{};
  if (any) {
    if (right - left > kMaxRowBitsWidth) return false;
    const auto words = static_cast<std::size_t>((right - left + 63) / 64);
    const auto rows = static_cast<std::size_t>(bottom - top + 1);
    composeBits_.assign(words * rows, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const LabelPixels& g = *set.glyphs[static_cast<unsigned char>(text[i])];
      for (const LabelRun& r : g.runs) {
        const std::size_t row = words * static_cast<std::size_t>(g.top + r.dy - top);
        const int x0 = at[i] + g.left + r.dx - left;
        for (int k = x0; k < x0 + r.length; ++k)
          composeBits_[row + static_cast<std::size_t>(k >> 6)] |= uint64_t{1} << (k & 63);
      }
    }
    // Back to runs on rows, as a rendered capture holds them.
    out.left = left;
    out.top = top;
    for (std::size_t row = 0; row < rows; ++row) {
      const uint64_t* bits = composeBits_.data() + row * words;
      const auto on = [bits](int k) { return (bits[static_cast<std::size_t>(k >> 6)] >> (k & 63) & 1) != 0; };
      for (int k = 0; k < right - left;) {
        if (!on(k)) {
          ++k;
          continue;
        }
        int end = k + 1;
        while (end < right - left && on(end)) ++end;
        out.runs.push_back(
            {static_cast<int16_t>(row), static_cast<int16_t>(k), static_cast<int16_t>(end - k), true});
        k = end;
      }
    }
    out.textBits = RowBitsOf(out.runs, [](const LabelRun& r) { return r.text; });
  }
  if (set.compared < kComposedCompared) {
    const LabelPixels rendered = CaptureLabel(text, font, false);
    if (rendered.direct || AnchoredRuns(rendered.left, rendered.top, rendered.runs) !=
                               AnchoredRuns(out.left, out.top, out.runs)) {
      set.usable = false;
      return false;
    }
    ++set.compared;
  }
  return true;
}

const RasterTarget::LabelPixels& RasterTarget::LabelFor(std::string_view text,
                                                        const draw::FontSpec& font, bool opaque) {
  if (labels_.size() >= kMaxLabels || labelFonts_.size() >= kMaxLabelFonts) {
    labels_.clear();
    labelFonts_.clear();
    labelRecent_.fill({});
  }
  // The font by its number among the fonts seen: a short key, mostly kept
  // in the string itself.
  if (labelFont_ >= labelFonts_.size() || labelFonts_[labelFont_] != font) {
    labelFont_ = 0;
    while (labelFont_ < labelFonts_.size() && labelFonts_[labelFont_] != font) ++labelFont_;
    if (labelFont_ == labelFonts_.size()) labelFonts_.push_back(font);
  }
  const auto number = static_cast<uint32_t>(labelFont_);
  labelKey_.clear();
  labelKey_.push_back(opaque ? 'o' : 't');
  labelKey_.append(reinterpret_cast<const char*>(&number), sizeof number);
  labelKey_.append(text);
  uint64_t hash = (static_cast<uint64_t>(number) << 1 | (opaque ? 1u : 0u)) * 0x9E3779B97F4A7C15u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  hash *= 0x9E3779B97F4A7C15u;
  Recent<LabelPixels>& recent = labelRecent_[hash >> (64 - kRecentBits)];
  if (recent.value && recent.hash == hash && *recent.key == labelKey_) return *recent.value;
  auto it = labels_.find(labelKey_);
  if (it == labels_.end()) {
    LabelPixels composed;
    it = labels_.emplace(labelKey_, !opaque && ComposeLabel(text, font, composed) ? std::move(composed)
                                                                                 : CaptureLabel(text, font, opaque))
             .first;
  }
  recent = {hash, &it->first, &it->second};
  return it->second;
}

void RasterTarget::PaintLabel(Point topLeft, std::string_view text, const draw::FontSpec& font,
                              Colour colour, int bkMode, Colour background) {
  // Turned text is rasterised along the turned outlines, and those pixels
  // do not always follow a whole-pixel shift exactly: it is painted directly.
  const LabelPixels* captured =
      font.escapement == 0 ? &LabelFor(text, font, bkMode == draw::BkOpaque) : nullptr;
  const long ox = static_cast<long>(topLeft.x) + (captured ? captured->left : 0);
  const long oy = static_cast<long>(topLeft.y) + (captured ? captured->top : 0);
  if (captured && !captured->direct && bkMode != draw::BkOpaque && CopyStart(colour, draw::ModeCopyPen)) {
    // Text runs only: the ink copied.
    if (CopyRows(ox, oy, captured->textBits)) return;
    const long far = 1L << 30;
    for (const LabelRun& run : captured->runs) {
      const long y = oy + run.dy, x0 = ox + run.dx;
      if (y < -far || y > far || x0 < -far || x0 > far) continue;
      CopySpan(static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x0 + run.length));
    }
    return;
  }
  // Text in the colour of the pixels kept for copying, without a cell, ends
  // on the picture the same whichever goes first: those pixels are the ink's
  // colour either way. A diagram writes its values after each curve in the
  // curve's colour, so they stay kept rather than put on the picture before
  // every value.
  const FontInfo* turnedInfo = nullptr;
  const AsciiGlyphs* turnedGlyphs = nullptr;
  bool printable = false;
  if (!captured || captured->direct) {
    // A diagram turns its labels to each member's angle: a few fonts take
    // turns, each found among the last ones before the store is asked.
    std::size_t found = 0;
    while (found < lastFonts_.size() && !(lastFonts_[found].info && lastFonts_[found].font == font)) ++found;
    if (found == lastFonts_.size()) {
      found = lastFontNext_;
      lastFontNext_ = (lastFontNext_ + 1) % lastFonts_.size();
      lastFonts_[found] = {font, &FontInfoFor(fonts_, font)};
    }
    turnedInfo = lastFonts_[found].info;
    turnedGlyphs = &AsciiGlyphsOf(*turnedInfo);
    printable = std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; });
    if (font.escapement != 0) {
      if (turnedGlyphs->usable && printable && bkMode != draw::BkOpaque &&
          TurnedLabelCopy(topLeft, text, font, *turnedInfo, *turnedGlyphs, colour)) {
        ++turnedCounts_.kept;
        return;
      }
      ++turnedCounts_.painted;
    }
  }
  // A label painted now goes over kept pixels of its own colour unseen; kept
  // pixels of another colour would come out over it.
  const bool sameInk = copying_ && bkMode != draw::BkOpaque && !copyUsed_[copyPlane_ ^ 1] &&
                       (0xFF000000u | (ToRgb(colour) & 0xFFFFFFu)) == copyColours_[copyPlane_];
  if (!sameInk) CopyFlush();
  if (!captured || captured->direct) {
    const FontInfo& info = *turnedInfo;
    QPainter& p = TextPainter();
    const QRgb ink = ToRgb(colour) | 0xFF000000u;
    if (ink != textInk_) {
      p.setPen(QColor::fromRgb(ink));
      textInk_ = ink;
    }
    const AsciiGlyphs& glyphs = *turnedGlyphs;
    if (!glyphs.usable || !printable || bkMode == draw::BkOpaque) {
      // Only text the painter lays out itself takes its font: a glyph run
      // brings its own, and labels at several angles would set it for each.
      if (textFont_ != &info) {
        p.setFont(info.font);
        textFont_ = &info;
      }
      p.resetTransform();
      PaintTextWithPainterState(p, topLeft, QString::fromUtf8(text.data(), static_cast<int>(text.size())),
                                info.metrics, font.escapement, bkMode, background);
      return;
    }
    // The glyphs from the font's table, one after the other, in buffers kept
    // from label to label; the transform is the painter's translate and then
    // rotate, with the rotation's sine and cosine worked out once an angle.
    GlyphRunFill(text, glyphs);
    if (glyphRunFont_ != &glyphs) {
      glyphRun_.setRawFont(glyphs.raw);
      glyphRunFont_ = &glyphs;
    }
    glyphRun_.setRawData(glyphIndexes_.data(), glyphPositions_.data(), static_cast<int>(text.size()));
    if (font.escapement != turnEscapement_) {
      turn_ = QTransform().rotate(-font.escapement / 10.0);
      turnEscapement_ = font.escapement;
    }
    p.setTransform(QTransform(turn_.m11(), turn_.m12(), turn_.m21(), turn_.m22(), topLeft.x, topLeft.y));
    p.drawGlyphRun(QPointF(0, info.metrics.ascent()), glyphRun_);
    return;
  }
  const QRgb ink = ToRgb(colour);
  const QRgb cell = ToRgb(background);
  const int w = image_.width(), h = image_.height();
  const qsizetype stride = image_.bytesPerLine();
  uchar* bits = image_.bits();
  for (const LabelRun& run : captured->runs) {
    const long y = oy + run.dy;
    if (y < 0 || y >= h) continue;
    const long x0 = std::max<long>(ox + run.dx, 0);
    const long x1 = std::min<long>(ox + run.dx + run.length, w);
    if (x0 >= x1) continue;
    QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill(line + x0, line + x1, run.text ? ink : cell);
  }
}

namespace {

// Fonts and angles of turned labels kept before the store starts afresh: a
// scroll step brings each direction of members on the screen a new angle.
constexpr std::size_t kMaxTurnedSets = 512;

// A pixel relative to a label's anchor as one number, for comparing sets.
uint64_t PixelKey(long x, long y) {
  return (static_cast<uint64_t>(y + (1L << 30)) << 32) | static_cast<uint64_t>(x + (1L << 30));
}

}  // namespace

std::vector<RasterTarget::LabelRun> RasterTarget::CaptureTurned(const FontInfo& info, const AsciiGlyphs& glyphs,
                                                                int escapement, std::span<const quint32> indexes,
                                                                std::span<const QPointF> places, bool& exact) {
  exact = false;
  std::vector<LabelRun> runs;
  if (indexes.empty() || indexes.size() != places.size()) return runs;
  const QTransform turn = QTransform().rotate(-escapement / 10.0);
  const QFontMetricsF& m = info.metrics;
  // The glyphs' cell unturned, with room for overhangs, turned: ink reaching
  // the border of that box makes the capture one that is not used.
  const double margin = 2 + m.height() / 4;
  const qreal first = places.front().x(), last = places.back().x();
  const QRectF cell(first - margin, -margin, last - first + m.maxWidth() + 2 * margin, m.height() + 2 * margin);
  const QRect box = turn.mapRect(cell).toAlignedRect().adjusted(-1, -1, 1, 1);
  if (box.isEmpty() || box.width() > kMaxLabelSide || box.height() > kMaxLabelSide) return runs;
  if (turnScratch_.size() != box.size()) turnScratch_ = QImage(box.size(), QImage::Format_RGB32);
  turnScratch_.fill(kNoInk);
  {
    // The transform and the glyph run as the picture's painter takes them,
    // the anchor moved by whole pixels.
    QPainter p(&turnScratch_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(QColor::fromRgb(kTextInk));
    QGlyphRun run;
    run.setRawFont(glyphs.raw);
    run.setRawData(indexes.data(), places.data(), static_cast<int>(indexes.size()));
    p.setTransform(QTransform(turn.m11(), turn.m12(), turn.m21(), turn.m22(), -box.left(), -box.top()));
    p.drawGlyphRun(QPointF(0, m.ascent()), run);
  }
  const int w = turnScratch_.width(), h = turnScratch_.height();
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(turnScratch_.constScanLine(y));
    for (int x = 0; x < w;) {
      if (row[x] == kNoInk) {
        ++x;
        continue;
      }
      if (row[x] != kTextInk || x == 0 || y == 0 || y == h - 1) {
        runs.clear();
        return runs;
      }
      int end = x + 1;
      while (end < w && row[end] == kTextInk) ++end;
      if (end == w) {
        runs.clear();
        return runs;
      }
      runs.push_back({static_cast<int16_t>(y + box.top()), static_cast<int16_t>(x + box.left()),
                      static_cast<int16_t>(end - x), true});
      x = end;
    }
  }
  exact = true;
  return runs;
}

void RasterTarget::CopyRowsClipped(long x, long y, const RowBits& figure) {
  if (figure.words == 0 || CopyRows(x, y, figure)) return;
  const long far = 1L << 30;
  const auto words = static_cast<std::size_t>(figure.words);
  const std::size_t count = figure.rows.size() / words;
  for (std::size_t r = 0; r < count; ++r) {
    const long row = y + figure.top + static_cast<long>(r);
    if (row < 0 || row >= copyHeight_ || row > far) continue;
    const uint64_t* bits = figure.rows.data() + r * words;
    const auto on = [bits](int k) { return (bits[static_cast<std::size_t>(k >> 6)] >> (k & 63) & 1) != 0; };
    for (int k = 0; k < figure.width;) {
      if (!on(k)) {
        ++k;
        continue;
      }
      int end = k + 1;
      while (end < figure.width && on(end)) ++end;
      const long x0 = x + figure.left + k, x1 = x + figure.left + end;
      if (x1 > -far && x0 < far)
        CopySpan(static_cast<int>(row), static_cast<int>(std::max(x0, -far)), static_cast<int>(std::min(x1, far)));
      k = end;
    }
  }
}

bool RasterTarget::TurnedLabelCopy(Point topLeft, std::string_view text, const draw::FontSpec& font,
                                   const FontInfo& info, const AsciiGlyphs& glyphs, Colour colour) {
  constexpr std::size_t kLongest = 64;
  if (text.empty() || text.size() > kLongest) return false;
  TurnedSet* set = turnedLast_;
  if (set == nullptr || !(turnedLastFont_ == font)) {
    if (turnedSets_.size() >= kMaxTurnedSets) turnedSets_.clear();
    turnedKey_.clear();
    AppendFontKey(turnedKey_, font);
    set = &turnedSets_[turnedKey_];
    turnedLast_ = set;
    turnedLastFont_ = font;
  }
  if (!set->usable) return false;
  // Each character by its place along the label: the advances before it,
  // summed as the painted run sums them.
  GlyphRunFill(text, glyphs);
  std::array<const TurnedGlyph*, kLongest> parts{};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    const qreal x = glyphPositions_[i].x();
    std::size_t place = i < set->places.size() && set->places[i] == x ? i : 0;
    if (!(place < set->places.size() && set->places[place] == x)) {
      place = 0;
      while (place < set->places.size() && set->places[place] != x) ++place;
      if (place == set->places.size()) {
        set->places.push_back(x);
        set->glyphs.emplace_back();
      }
    }
    std::unique_ptr<TurnedGlyph>& glyph = set->glyphs[place][ch];
    if (!glyph) {
      const quint32 index = glyphs.index[ch];
      const QPointF at(x, 0);
      glyph = std::make_unique<TurnedGlyph>();
      const std::vector<LabelRun> runs = CaptureTurned(info, glyphs, font.escapement, {&index, 1}, {&at, 1}, glyph->exact);
      glyph->bits = RowBitsOf(runs, [](const LabelRun&) { return true; });
      if (!runs.empty() && glyph->bits.words == 0) glyph->exact = false;
    }
    if (!glyph->exact) return false;
    parts[i] = glyph.get();
  }
  if (set->compared < kComposedCompared) {
    // The label rendered whole must cover the pixels its glyphs do.
    bool exact = false;
    const std::vector<LabelRun> whole =
        CaptureTurned(info, glyphs, font.escapement, glyphIndexes_, glyphPositions_, exact);
    std::vector<uint64_t> rendered, composed;
    for (const LabelRun& r : whole)
      for (int k = 0; k < r.length; ++k) rendered.push_back(PixelKey(r.dx + k, r.dy));
    for (std::size_t i = 0; i < text.size(); ++i) {
      const RowBits& b = parts[i]->bits;
      for (std::size_t w = 0; w < b.rows.size(); ++w)
        for (int k = 0; k < 64; ++k)
          if (b.rows[w] >> k & 1)
            composed.push_back(PixelKey(b.left + static_cast<long>(w % static_cast<std::size_t>(b.words)) * 64 + k,
                                        b.top + static_cast<long>(w / static_cast<std::size_t>(b.words))));
    }
    std::sort(rendered.begin(), rendered.end());
    std::sort(composed.begin(), composed.end());
    composed.erase(std::unique(composed.begin(), composed.end()), composed.end());
    if (!exact || rendered != composed) {
      set->usable = false;
      return false;
    }
    ++set->compared;
  }
  if (!CopyStart(colour, draw::ModeCopyPen)) return false;
  for (std::size_t i = 0; i < text.size(); ++i) CopyRowsClipped(topLeft.x, topLeft.y, parts[i]->bits);
  return true;
}

void RasterTarget::GlyphRunFill(std::string_view text, const AsciiGlyphs& glyphs) {
  glyphIndexes_.resize(text.size());
  glyphPositions_.resize(text.size());
  qreal x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    glyphIndexes_[i] = glyphs.index[ch];
    glyphPositions_[i] = QPointF(x, 0);
    x += glyphs.advance[ch];
  }
}

const RasterTarget::AsciiGlyphs& RasterTarget::AsciiGlyphsOf(const FontInfo& info) {
  if (info.ascii) return *info.ascii;
  std::unique_ptr<AsciiGlyphs>& stored = asciiGlyphs_[info.font.key()];
  if (!stored) {
    stored = std::make_unique<AsciiGlyphs>();
    AsciiGlyphs& g = *stored;
    g.raw = QRawFont::fromFont(info.font);
    QString chars;
    for (char16_t c = 0x20; c < 0x7F; ++c) chars.append(QChar(c));
    const QList<quint32> indexes = g.raw.isValid() ? g.raw.glyphIndexesForString(chars) : QList<quint32>();
    const QList<QPointF> advances = g.raw.advancesForGlyphIndexes(indexes);
    bool usable = !info.font.underline() && !info.font.strikeOut() && indexes.size() == chars.size() &&
                  advances.size() == chars.size() &&
                  std::none_of(indexes.begin(), indexes.end(), [](quint32 i) { return i == 0; });
    if (usable) {
      for (qsizetype i = 0; i < chars.size(); ++i) {
        g.index[chars[i].unicode()] = indexes[i];
        g.advance[chars[i].unicode()] = advances[i].x();
      }
      // Every pair of characters once, shaped as the painter shapes a text.
      QString probe;
      for (const QChar a : chars)
        for (const QChar b : chars) probe.append(a).append(b);
      QTextLayout layout(probe, info.font);
      QTextOption option;
      option.setWrapMode(QTextOption::NoWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      const QList<QGlyphRun> runs = layout.glyphRuns();
      usable = runs.size() == 1 && runs[0].glyphIndexes().size() == probe.size();
      if (usable) {
        const QList<quint32> shaped = runs[0].glyphIndexes();
        const QList<QPointF> at = runs[0].positions();
        const qreal x0 = at[0].x(), y0 = at[0].y();
        qreal x = 0;
        for (qsizetype i = 0; usable && i < probe.size(); ++i) {
          const char16_t c = probe[i].unicode();
          usable = shaped[i] == g.index[c] && at[i].x() - x0 == x && at[i].y() == y0;
          x += g.advance[c];
        }
      }
    }
    g.usable = usable;
  }
  info.ascii = stored.get();
  return *info.ascii;
}

QPainter& RasterTarget::TextPainter() {
  if (!textPainter_) {
    textPainter_ = std::make_unique<QPainter>(&image_);
    textPainter_->setRenderHint(QPainter::Antialiasing, false);
    textPainter_->setRenderHint(QPainter::TextAntialiasing, false);
    textFont_ = nullptr;
    textInk_ = 0;
  }
  return *textPainter_;
}

void RasterTarget::PaintFloodFill(Point seed, Colour colour, int type, const Brush& brush) {
  CopyFlush();
  PixelWriter px(image_);
  if (brush.style == draw::FillTransparent || !image_.valid(seed.x, seed.y)) return;
  const QRgb target = ToRgb(colour) & 0xFFFFFF;
  auto inside = [&](int x, int y) {
    const QRgb px = image_.pixel(x, y) & 0xFFFFFF;
    return type == draw::FloodFillSurface ? px == target : px != target;
  };
  if (!inside(seed.x, seed.y)) return;
  const int w = image_.width(), h = image_.height();
  std::vector<char> region(static_cast<std::size_t>(w) * h, 0);
  std::vector<Point> stack{seed};
  region[static_cast<std::size_t>(seed.y) * w + seed.x] = 1;
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    const Point next[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
    for (const Point& n : next) {
      if (n.x < 0 || n.y < 0 || n.x >= w || n.y >= h) continue;
      char& seen = region[static_cast<std::size_t>(n.y) * w + n.x];
      if (seen || !inside(n.x, n.y)) continue;
      seen = 1;
      stack.push_back(n);
    }
  }
  // Paint only after the region is known, so the fill colour cannot leak.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (region[static_cast<std::size_t>(y) * w + x] && HatchCovers(brush.style, x, y))
        px.Plot(x, y, brush.colour, brush.mode);
}

draw::TextExtent RasterTarget::MeasureText(const draw::FontSpec& font, std::string_view text) const {
  const QFontMetricsF& m = FontInfoFor(measureFonts_, font).metrics;
  const QString s = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  return {m.horizontalAdvance(s), m.height()};
}

}  // namespace zelk::qt
