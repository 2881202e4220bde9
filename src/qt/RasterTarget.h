#pragma once
// The screen canvas: a drawing target on a persistent QImage (the picture a
// widget shows when it repaints). Pixel-exact and without anti-aliasing, so
// that XOR twice restores and over-drawing in the background colour erases;
// copy, XOR and mask-not-pen work for pens and brushes alike; flood fill
// works on the pixels.
//
// The pixels are painted on a worker thread of the target's own, in the
// order the drawing calls came: a redraw's view work and its painting then
// overlap. Everything that reads the picture waits for what was drawn.
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QTransform>
#include <QRawFont>
#include <QString>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class QPainter;
class QPainterPath;

#include "platform/draw/DrawTarget.h"

namespace zelk::qt {

class RasterTarget : public draw::DrawTarget {
 public:
  // A surface of the given pixel size, white; 15 twips a pixel (96 dpi).
  RasterTarget(int width, int height, double twipsPerPixel = 15.0);
  ~RasterTarget() override;

  // The picture with everything drawn so far on it (waits for the
  // painting of what was drawn).
  const QImage& Image() const;
  QImage& Image();
  // New size in pixels; the picture is kept where it fits, the rest is the
  // background colour.
  void Resize(int width, int height);
  draw::Colour PixelAt(int x, int y) const;
  // Turned labels put together from their glyphs' kept pixels and those
  // painted whole, since the surface was made (after what was drawn is
  // painted): a store that never serves shows here, not in the pixels.
  struct TurnedLabelCounts {
    std::size_t kept = 0, painted = 0;
  };
  TurnedLabelCounts TurnedLabels() const;

 protected:
  void DoClear(draw::Colour background) override;
  void DoLine(draw::Point a, draw::Point b, const draw::Pen& pen) override;
  void DoLinePairs(std::span<const draw::Point> ends, const draw::Pen& pen) override;
  void DoPolyline(std::span<const draw::Point> points, const draw::Pen& pen) override;
  void DoRectangle(int left, int top, int right, int bottom, const draw::Pen* outline,
                   const draw::Brush* fill) override;
  void DoEllipse(int left, int top, int right, int bottom, const draw::Pen* outline,
                 const draw::Brush* fill) override;
  void DoPolygon(const std::vector<draw::Point>& points, const draw::Pen& pen,
                 const draw::Brush& brush) override;
  void DoPixel(draw::Point p, draw::Colour colour, int mode) override;
  void DoText(draw::Point topLeft, std::string_view text, const draw::FontSpec& font,
              draw::Colour colour, int bkMode, draw::Colour background) override;
  void DoFloodFill(draw::Point seed, draw::Colour colour, int type,
                   const draw::Brush& brush) override;
  draw::TextExtent MeasureText(const draw::FontSpec& font, std::string_view text) const override;

 private:
  // The calls queued for the worker, in batches: one filled here while the
  // worker paints the other.
  struct Command {
    enum class Kind : uint8_t { Clear, Line, LinePairs, Polyline, Rectangle, Ellipse, Polygon, Pixel, Text, FloodFill };
    Kind kind = Kind::Clear;
    bool outline = false, fill = false;
    // Two points, or a box's left, top, right, bottom.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Points (or text bytes) of the batch from `first`, and the font.
    uint32_t first = 0, count = 0, font = 0;
    // The pixel's mode, the text's background mode or the fill's type.
    int mode = 0;
    draw::Colour colour = 0, background = 0;
    draw::Pen pen;
    draw::Brush brush;
  };
  struct Batch {
    std::vector<Command> commands;
    std::vector<draw::Point> points;
    std::string text;
    std::vector<draw::FontSpec> fonts;
    void Clear();
  };
  Command& Queue(Command::Kind kind);
  uint32_t QueuePoints(std::span<const draw::Point> points);
  // A rectangle or an ellipse by its box, with a null outline or fill left out.
  void QueueBox(Command::Kind kind, int left, int top, int right, int bottom, const draw::Pen* outline,
                const draw::Brush* fill);
  // Hands the filled batch to the worker once it has painted the last one.
  void Submit();
  // Waits until every queued call is painted.
  void Drain() const;
  void WorkerRun();
  void Execute(const Batch& batch);
  std::array<Batch, 2> batches_;
  std::size_t filling_ = 0;
  // The calls the filling batch takes before it is handed over.
  std::size_t batchLimit_ = 2048;
  mutable std::mutex queueMutex_;
  mutable std::condition_variable queueWake_, queueDone_;
  // The batch the worker paints, none when it is idle.
  Batch* handed_ = nullptr;
  bool stopping_ = false;
  // Set when no worker could be started: batches are painted here.
  bool inline_ = false;
  std::thread worker_;

  // What the calls paint, on the worker.
  void PaintClear(draw::Colour background);
  void PaintLine(draw::Point a, draw::Point b, const draw::Pen& pen);
  void PaintLinePairs(std::span<const draw::Point> ends, const draw::Pen& pen);
  void PaintRectangle(int left, int top, int right, int bottom, const draw::Pen* outline,
                      const draw::Brush* fill);
  void PaintEllipse(int left, int top, int right, int bottom, const draw::Pen* outline,
                    const draw::Brush* fill);
  void PaintPolygon(std::span<const draw::Point> points, const draw::Pen& pen, const draw::Brush& brush);
  void PaintLabel(draw::Point topLeft, std::string_view text, const draw::FontSpec& font,
                  draw::Colour colour, int bkMode, draw::Colour background);
  void PaintFloodFill(draw::Point seed, draw::Colour colour, int type, const draw::Brush& brush);

  // Pixels the pen copies in one colour are first kept as a bit each and
  // put on the picture together, before anything else is drawn or the
  // picture is read: a dense load layer paints each of its pixels many times
  // over, and setting a bit in a small mask costs far less than writing a
  // pixel of the large picture. The picture comes out the same, since the
  // pixels of one colour copied in any order are the same pixels.
  // Two colours are kept at once, each in a plane of its own, a pixel in the
  // plane of the colour it was given last: a diagram draws each member and
  // then its curve, and putting the pixels on the picture at each change of
  // colour cost more than keeping them.
  // CopyStart says whether the pen can be kept so (flushing what was kept
  // when a third colour comes); CopySpan keeps the pixels x0 <= x < x1 of a
  // row.
  bool CopyStart(draw::Colour colour, int mode);
  void CopySpan(int y, int x0, int x1);
  // The pixels of a kept figure (a symbol, an outline, a label) as bits a
  // row at a time: its box relative to its anchor and each row of the box
  // as `words` words, the box's left edge at bit 0; none when the box is
  // wider than kMaxRowBitsWidth pixels.
  struct RowBits {
    int left = 0, top = 0, width = 0, words = 0;
    std::vector<uint64_t> rows;
  };
  static constexpr int kMaxRowBitsWidth = 1024;
  // From runs on rows (dy, dx, length), those that `keep` takes.
  template <typename Run, typename Keep>
  static RowBits RowBitsOf(const std::vector<Run>& runs, Keep keep);
  // Keeps a figure anchored at (x, y) when its box lies inside the picture;
  // false otherwise.
  bool CopyRows(long x, long y, const RowBits& figure);
  // CopyRows's rows, once the box is known to be inside; kOtherPlane when
  // the other plane holds pixels that the figure's must leave.
  template <bool kOtherPlane>
  void CopyRowsInto(const RowBits& figure, long top, int count, int base, int shift, int reach);
  // Puts the kept pixels on the picture.
  void CopyFlush();
  // The planes' words side by side: word k of row y of plane p at
  // (y * copyWords_ + k) * kCopyPlanes + p.
  static constexpr std::size_t kCopyPlanes = 2;
  std::vector<uint64_t> copyBits_;
  // The first and last word holding a kept pixel in any row of each band of
  // eight rows: a figure notes them once for each band it covers, not for
  // each row.
  static constexpr int kBandShift = 3;
  static constexpr std::size_t kBandMask = (std::size_t{1} << kBandShift) - 1;
  std::vector<int> copyFirst_, copyLast_;
  int copyWords_ = 0;
  int copyWidth_ = 0, copyHeight_ = 0;
  int copyTop_ = 0, copyBottom_ = -1;
  std::array<QRgb, kCopyPlanes> copyColours_{};
  std::array<bool, kCopyPlanes> copyUsed_{};
  // Each plane's colour as the pen or brush last gave it: the same value
  // again is the same colour, told without converting it.
  std::array<draw::Colour, kCopyPlanes> copyGiven_{};
  // The plane of the colour kept last.
  int copyPlane_ = 0;
  bool copying_ = false;

  void Plot(int x, int y, draw::Colour colour, int mode);
  // Applies the brush (solid or hatch) with its raster operation wherever
  // the mask is set; the mask's origin is at (ox, oy) on the surface.
  void ApplyBrush(const QImage& mask, int ox, int oy, const draw::Brush& brush);
  // The same for the top-left width x height pixels of the mask.
  void ApplyBrush(const QImage& mask, int width, int height, int ox, int oy, const draw::Brush& brush);
  // The painter of the kept fill mask, its top-left `size` pixels cleared
  // and the drawing clipped to them.
  QPainter& FillMaskPainter(const QSize& size);
  QImage fillMask_;
  std::unique_ptr<QPainter> fillMaskPainter_;
  void ApplyPen(const QImage& mask, int ox, int oy, const draw::Pen& pen);
  void ThinLine(draw::Point a, draw::Point b, const draw::Pen& pen);
  // The picture's size, read once a batch: the picture is replaced only
  // between batches, and every line asks for it.
  int imageWidth_ = 0, imageHeight_ = 0;
  // A solid line inside the picture, kept as bits in the current plane;
  // kOther the step from its words to the other plane's, 0 when that one is
  // empty.
  template <int kOther>
  void ThinLineKept(draw::Point a, draw::Point b);
  // The coverage mask of a small ellipse of the given size (outline width 0
  // for the fill), its origin `inset` pixels left of and above the ellipse's
  // box: the same for every position, so each is rendered once. Hinge marks
  // repeat at thousands of member ends in one redraw.
  // With it, the mask's pixels as bits, for a solid pen or brush that
  // copies its colour: kept like a line's pixels, not painted one by one.
  struct EllipseFigure {
    QImage mask;
    RowBits bits;
  };
  const EllipseFigure& EllipseMask(int width, int height, int outlineWidth, int inset);
  std::unordered_map<uint64_t, EllipseFigure> ellipseMasks_;
  // The masks found last under each small hash of the key, looked at before
  // the map: a hinge mark's fill and ring come one after the other, thousands
  // of times a redraw, and the map's lookup cost more than copying the bits.
  struct EllipseRecent {
    uint64_t key = 0;
    const EllipseFigure* figure = nullptr;
  };
  std::array<EllipseRecent, 16> ellipseRecent_{};
  void WideOutline(const QPainterPath& path, const draw::Pen& pen);
  // The pixels a short wide segment covers, relative to its start point, as
  // runs on rows: the same for every position, so each length, direction and
  // width is rendered once. Load arrows and arcs repeat a few such strokes
  // tens of thousands of times in one redraw.
  struct SegmentRun {
    int dy = 0;
    int dx = 0;
    int length = 0;
  };
  const std::vector<SegmentRun>& SegmentRunsFor(int dx, int dy, int width);
  std::unordered_map<uint64_t, std::vector<SegmentRun>> segmentRuns_;
  // The runs found last under each small hash of the key: a symbol's few
  // strokes come back one after another, and the map's lookup costs more
  // than painting such a stroke.
  struct SegmentRecent {
    uint64_t key = ~uint64_t{0};
    const std::vector<SegmentRun>* runs = nullptr;
  };
  std::array<SegmentRecent, 256> segmentRecent_{};
  // The pixels of a symbol's wide strokes together, relative to its first
  // point, as runs on rows sorted and joined: the same for every position,
  // so each shape of strokes is put together once. Load arrows and arcs
  // repeat a few such shapes tens of thousands of times in one redraw.
  struct SymbolPixels {
    std::vector<SegmentRun> runs;
    RowBits bits;
  };
  const SymbolPixels* SymbolRunsFor(std::span<const draw::Point> ends, int width);
  // What a store found last under each hash of a key (its top kRecentBits
  // bits), looked at before the store: a load layer asks for a few hundred
  // shapes and labels a hundred thousand times, and hashing a whole key and
  // walking the store's bucket cost about as much as painting such a shape.
  // The key and the entry stay where the store keeps them until it starts
  // afresh, which empties the table too.
  template <typename T>
  struct Recent {
    uint64_t hash = 0;
    const std::string* key = nullptr;
    const T* value = nullptr;
  };
  static constexpr int kRecentBits = 14;
  template <typename T>
  using RecentTable = std::array<Recent<T>, std::size_t{1} << kRecentBits>;
  // Figures stored by a key of small numbers (a pen width, points relative
  // to the first), with the recent ones.
  template <typename Figure>
  class FigureStore {
   public:
    // At most `capacity` figures are kept before the store starts afresh.
    explicit FigureStore(std::size_t capacity) : capacity_(capacity) {}
    void KeyStart() {
      count_ = 0;
      hash_ = 0;
    }
    // False when the key grows too long to be kept.
    bool KeyAdd(int value) {
      if (count_ == key_.size()) return false;
      key_[count_++] = value;
      hash_ = (hash_ ^ static_cast<uint32_t>(value)) * 0x9E3779B97F4A7C15u;
      return true;
    }
    const Figure* Find();
    const Figure* Add(Figure figure);

   private:
    std::string_view KeyBytes() const {
      return {reinterpret_cast<const char*>(key_.data()), count_ * sizeof(int32_t)};
    }
    std::size_t capacity_;
    std::array<int32_t, 64> key_{};
    std::size_t count_ = 0;
    uint64_t hash_ = 0;
    std::unordered_map<std::string, Figure> figures_;
    RecentTable<Figure> recent_{};
  };
  FigureStore<SymbolPixels> symbols_{std::size_t{1} << 14};
  // The pixels of a thin solid polygon outline, relative to its first point:
  // the edges as one-pixel lines paint them, each shape put together once;
  // none for an outline reaching farther than kKeptOutlineExtent pixels
  // from its first point. Load shapes repeat a few outlines tens of
  // thousands of times a redraw.
  static constexpr int kKeptOutlineExtent = 128;
  const RowBits* ThinOutlineFor(std::span<const draw::Point> points);
  FigureStore<RowBits> thinOutlines_{std::size_t{1} << 12};
  std::vector<SegmentRun> symbolScratch_;

  // A device font ready to draw: building a QFont and its metrics costs
  // more than painting a short label, so each font is built once.
  struct AsciiGlyphs;
  struct FontInfo {
    QFont font;
    QFontMetricsF metrics;
    // The font's printable ASCII glyphs, looked up on its first turned label.
    mutable const AsciiGlyphs* ascii = nullptr;
  };
  // Turned labels are mostly numbers: their glyphs and advances are looked
  // up once per font instead of shaping every label, where shaping a text of
  // printable ASCII in the font gives exactly those glyphs and advances one
  // after the other (checked once for every pair of characters); otherwise
  // `usable` is false and each label is shaped.
  struct AsciiGlyphs {
    QRawFont raw;
    std::array<quint32, 128> index{};
    std::array<qreal, 128> advance{};
    bool usable = false;
  };
  const AsciiGlyphs& AsciiGlyphsOf(const FontInfo& info);
  // By the font's key: every angle of one font shares them.
  std::unordered_map<QString, std::unique_ptr<AsciiGlyphs>> asciiGlyphs_;
  using FontInfos = std::unordered_map<std::string, FontInfo>;
  static const FontInfo& FontInfoFor(FontInfos& fonts, const draw::FontSpec& font);

  // The pixels a label covers, relative to its top-left anchor, as runs on
  // rows: text runs take the text colour, cell runs (opaque background mode
  // only) the background colour. Labels repeat from one redraw to the next
  // (member and node numbers), so each is rendered once and then copied.
  struct LabelRun {
    int16_t dy = 0;
    int16_t dx = 0;
    int16_t length = 0;
    bool text = false;
  };
  struct LabelPixels {
    int left = 0;
    int top = 0;
    // Set when the label could not be captured exactly (partial coverage,
    // too large): it is then painted directly every time.
    bool direct = false;
    std::vector<LabelRun> runs;
    // The text runs as bits, relative to the anchor.
    RowBits textBits;
  };
  const LabelPixels& LabelFor(std::string_view text, const draw::FontSpec& font, bool opaque);
  LabelPixels CaptureLabel(std::string_view text, const draw::FontSpec& font, bool opaque);
  // A label of printable ASCII in a font whose advances are whole pixels is
  // its characters' pixels side by side: put together from each character
  // captured once, far cheaper than rendering the label, which a first
  // picture of the largest model does for twenty thousand member numbers.
  // The first labels of each font are also rendered and compared; a font
  // where the two ever differ is rendered label by label from then on. False
  // when the label is not one that can be put together so.
  bool ComposeLabel(std::string_view text, const draw::FontSpec& font, LabelPixels& out);
  struct GlyphSet {
    std::array<std::unique_ptr<LabelPixels>, 128> glyphs;
    int compared = 0;
    bool usable = true;
  };
  // By the font's key (the font's fields and face).
  std::unordered_map<std::string, GlyphSet> glyphSets_;

  // A turned label of printable ASCII is the pixels of its glyphs, each
  // painted alone at its own place along the label: the painter puts every
  // glyph of a turned run down on its own. So each character at each place
  // along the label (the advances before it) is captured once per font and
  // angle and its bits are copied, where painting the label turned costs
  // several times as much. A diagram writes its values along the members, and
  // every scroll step writes them again. The first labels of each font and
  // angle are also rendered whole and compared; where the two ever differ
  // the font is painted label by label at that angle from then on.
  struct TurnedGlyph {
    // False when the capture was not exact (partial coverage, ink cut off).
    bool exact = false;
    RowBits bits;
  };
  struct TurnedSet {
    // The places along the label seen so far, and the glyphs at each.
    std::vector<qreal> places;
    std::vector<std::array<std::unique_ptr<TurnedGlyph>, 128>> glyphs;
    int compared = 0;
    bool usable = true;
  };
  // True when the label was kept for copying in its colour (pixels on the
  // picture the next time the kept pixels are put there).
  bool TurnedLabelCopy(draw::Point topLeft, std::string_view text, const draw::FontSpec& font,
                       const FontInfo& info, const AsciiGlyphs& glyphs, draw::Colour colour);
  // The pixels of glyphs at their places along a turned label, relative to
  // its anchor, as runs on rows; `exact` false when they could not be taken.
  std::vector<LabelRun> CaptureTurned(const FontInfo& info, const AsciiGlyphs& glyphs, int escapement,
                                      std::span<const quint32> indexes, std::span<const QPointF> places,
                                      bool& exact);
  // Copies a figure's bits to the kept pixels, cut at the picture's edges.
  void CopyRowsClipped(long x, long y, const RowBits& figure);
  // By the font's key (its fields, the angle among them, and face).
  std::unordered_map<std::string, TurnedSet> turnedSets_;
  std::string turnedKey_;
  TurnedSet* turnedLast_ = nullptr;
  TurnedLabelCounts turnedCounts_;
  draw::FontSpec turnedLastFont_;
  QImage turnScratch_;
  std::string glyphKey_;
  std::vector<uint64_t> composeBits_;

  QImage image_;
  // The worker's fonts, and those measured by the caller's thread (a font
  // serves the thread that built it).
  FontInfos fonts_;
  mutable FontInfos measureFonts_;
  std::unordered_map<std::string, LabelPixels> labels_;
  std::string labelKey_;
  // The labels found last, looked at before the store (as the figures are).
  RecentTable<LabelPixels> labelRecent_{};
  // The fonts the stored labels were captured in, and the last one used.
  std::vector<draw::FontSpec> labelFonts_;
  std::size_t labelFont_ = 0;
  // The scratch picture labels are captured on, with its painter kept open
  // while the size fits (labels of one length share a size).
  QImage scratch_;
  std::unique_ptr<QPainter> scratchPainter_;
  const FontInfo* scratchFont_ = nullptr;
  // The painter of labels painted directly (turned ones), kept open over one
  // batch: opening a painter on the picture for each label cost as much as
  // painting it. It is closed before the picture is handed out or replaced.
  QPainter& TextPainter();
  std::unique_ptr<QPainter> textPainter_;
  const FontInfo* textFont_ = nullptr;
  QRgb textInk_ = 0;
  // The last fonts labels were painted directly in.
  struct LastFont {
    draw::FontSpec font;
    const FontInfo* info = nullptr;
  };
  std::array<LastFont, 8> lastFonts_{};
  std::size_t lastFontNext_ = 0;
  // The glyph run of a turned ASCII label and what it is built from.
  QGlyphRun glyphRun_;
  const AsciiGlyphs* glyphRunFont_ = nullptr;
  std::vector<quint32> glyphIndexes_;
  std::vector<QPointF> glyphPositions_;
  // The glyphs of a printable ASCII text and their places, one after the
  // other, into the two buffers above.
  void GlyphRunFill(std::string_view text, const AsciiGlyphs& glyphs);
  QTransform turn_;
  int turnEscapement_ = 0;
};

}  // namespace zelk::qt
