/*
 * Turns the drawing calls of a DrawTarget into QPainter calls on a printer. Painter() opens the
 * document on first use, and nearly every drawing method goes through it, so there is no separate
 * start call. Rectangles, ellipses, polygons and flood fills become paths that Shape fills and
 * outlines, while Prepare sets the pen for lines and outlines. The last ellipse is remembered for
 * a later flood fill and forgotten when the page or the document ends.
 */
#include "qt/PrinterTarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPrinter>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "qt/QtDrawText.h"

namespace zelk::qt {

using draw::Brush;
using draw::Colour;
using draw::Pen;
using draw::Point;

namespace {

Qt::PenStyle QtPenStyle(int style) {
  switch (style) {
    case draw::StyleDash: return Qt::DashLine;
    case draw::StyleDot: return Qt::DotLine;
    case draw::StyleDashDot: return Qt::DashDotLine;
    case draw::StyleDashDotDot: return Qt::DashDotDotLine;
    case draw::StyleInvisible: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// Mask-not-pen keeps the destination AND NOT colour. Paper is white under
// most of it: a translucent colour that gives exactly NOT colour over white
// leaves the lines below dark and visible, as on the screen.
Colour Complement(Colour c) { return ~c & 0xFFFFFF; }

// Finds the most transparent colour that still gives the wanted one over white. A pen of (51, 0,
// 0) wants (204, 255, 255): the darkest channel is 204, so alpha is 51 / 255 = 0.2 and the colour
// becomes (0, 255, 255). Over white, red is then 0.8 * 255 = 204. A black pen wants white, which
// gives alpha 0 and returns early, before the division.
QColor MaskNotPenColour(Colour pen) {
  const Colour t = Complement(pen);
  const int r = draw::RedOf(t), g = draw::GreenOf(t), b = draw::BlueOf(t);
  const int darkest = std::min({r, g, b});
  const double a = (255 - darkest) / 255.0;
  if (a <= 0) return QColor(0, 0, 0, 0);
  auto channel = [a](int v) { return std::clamp(static_cast<int>(255 - (255 - v) / a + 0.5), 0, 255); };
  QColor c(channel(r), channel(g), channel(b));
  c.setAlphaF(static_cast<float>(a));
  return c;
}

}  // namespace

// The base class gets a 1 by 1 size until UpdateGeometry can ask the printer. 1440 twips to the
// inch give 2.4 twips a pixel at 600 dpi, and hatchScale_ is then 600 / 96 = 6.25.
PrinterTarget::PrinterTarget(const std::string& pdfPath, int dpi)
    : DrawTarget(1, 1, 1440.0 / dpi, 1440.0 / dpi),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      hatchScale_(dpi / 96.0) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(pdfPath));
  printer_->setResolution(dpi);
  printer_->setPageSize(QPageSize(QPageSize::A4));
  printer_->setPageOrientation(QPageLayout::Portrait);
  printer_->setFullPage(false);
  SetBackColor(draw::RGB(255, 255, 255));
  UpdateGeometry();
}

// The printer must not be null. The base class is initialised before printer_ takes the pointer
// over, so it reads the parameter; hatchScale_ is declared after printer_ and reads the member.
PrinterTarget::PrinterTarget(std::unique_ptr<QPrinter> printer)
    : DrawTarget(1, 1, 1440.0 / printer->resolution(), 1440.0 / printer->resolution()),
      printer_(std::move(printer)),
      hatchScale_(printer_->resolution() / 96.0) {
  SetBackColor(draw::RGB(255, 255, 255));
  UpdateGeometry();
}

// Ends a document still open while the printer exists; the result is lost, so a caller who needs
// it calls EndDoc first.
PrinterTarget::~PrinterTarget() { EndDoc(); }

void PrinterTarget::UpdateGeometry() {
  // The paint rectangle leaves out the margins, so the device size is the printable area, not the
  // sheet.
  const QRect paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
  SetDeviceSize(paint.width(), paint.height());
}

void PrinterTarget::PageLayoutChanged() {
  if (!painter_) UpdateGeometry();
}

void PrinterTarget::PaintImage(const QImage& image, int left, int top, int width, int height) {
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(QRect(left, top, width, height), image);
}

QPainter& PrinterTarget::Painter() {
  if (!painter_) {
    // Runs before begin, which opens the output, so the file name can still be set. The callback
    // must not draw: painter_ is still null and the call would come back here.
    if (documentStart_) documentStart_(*printer_);
    painter_ = std::make_unique<QPainter>();
    painter_->begin(printer_.get());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    pages_ = 1;
  }
  return *painter_;
}

void PrinterTarget::NewPage() {
  // Makes sure a document is open. Called before any drawing, NewPage therefore leaves the first
  // sheet blank and counts two pages.
  Painter();
  printer_->newPage();
  // An ellipse on the finished sheet must not be filled on the new one.
  lastEllipse_.reset();
  ++pages_;
}

bool PrinterTarget::EndDoc() {
  if (!painter_) return true;
  // When begin failed, the painter exists but is not active, so the failure shows up here as
  // false. With no document open there is nothing to fail and the result is true.
  const bool written = painter_->isActive() && painter_->end();
  // Without a painter the next drawing starts a new document, calling documentStart_ again and
  // setting the page count back to 1.
  painter_.reset();
  lastEllipse_.reset();
  return written;
}

void PrinterTarget::Prepare(const Pen* pen) {
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.setBrush(Qt::NoBrush);
  if (!pen || pen->style == draw::StyleInvisible) {
    p.setPen(Qt::NoPen);
    return;
  }
  // XOR has no meaning on paper: it draws as the copy pen.
  const QColor colour = pen->mode == draw::ModeMaskNotPen ? MaskNotPenColour(pen->colour)
                                                          : QColorOf(pen->colour);
  QPen qp(colour);
  qp.setWidth(std::max(1, pen->width));
  // Dash patterns apply to thin pens alone; a pen wider than 1 is drawn solid whatever its style.
  qp.setStyle(pen->width > 1 ? Qt::SolidLine : QtPenStyle(pen->style));
  qp.setCapStyle(Qt::RoundCap);
  qp.setJoinStyle(Qt::RoundJoin);
  // A black pen under mask-not-pen leaves the paper unchanged.
  p.setPen(colour.alpha() == 0 ? QPen(Qt::NoPen) : qp);
}

// The fill comes first so that the outline lies on top of it. Either pointer may be null to leave
// that part out.
void PrinterTarget::Shape(const QPainterPath& path, const Pen* outline, const Brush* fill) {
  QPainter& p = Painter();
  if (fill && fill->style != draw::FillTransparent) {
    const QColor colour = fill->mode == draw::ModeMaskNotPen ? MaskNotPenColour(fill->colour)
                                                             : QColorOf(fill->colour);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (fill->style == draw::FillSolid) {
      p.fillPath(path, colour);
    } else {
      // Hatch lines as far apart and as thick as on a 96-dpi screen, the
      // gaps left as they are.
      p.save();
      // The hatch lines run past the shape and are cut to it by this clip, which restore takes
      // away again.
      p.setClipPath(path, Qt::IntersectClip);
      p.setPen(QPen(colour, std::max(1.0, hatchScale_)));
      const QRectF r = path.boundingRect();
      // At 600 dpi the lines are 8 * 6.25 = 50 pixels apart. Each loop starts on a multiple of the
      // step counted from the page origin, so the hatching of neighbouring shapes lines up.
      const double step = 8 * hatchScale_;
      const double span = r.width() + r.height();
      const int style = fill->style;
      if (style == draw::FillHorizontal || style == draw::FillCross)
        for (double y = std::floor(r.top() / step) * step; y <= r.bottom(); y += step)
          p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
      if (style == draw::FillVertical || style == draw::FillCross)
        for (double x = std::floor(r.left() / step) * step; x <= r.right(); x += step)
          p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
      if (style == draw::FillUpwardDiagonal || style == draw::FillDiagonalCross)
        for (double d = std::floor((r.left() + r.top()) / step) * step; d <= r.right() + r.bottom(); d += step)
          p.drawLine(QPointF(d - r.top(), r.top()), QPointF(d - r.top() - span, r.top() + span));
      if (style == draw::FillDownwardDiagonal || style == draw::FillDiagonalCross)
        for (double d = std::floor((r.left() - r.bottom()) / step) * step; d <= r.right() - r.top(); d += step)
          p.drawLine(QPointF(d + r.top(), r.top()), QPointF(d + r.top() + span, r.top() + span));
      p.restore();
    }
  }
  if (outline) {
    Prepare(outline);
    p.drawPath(path);
  }
}

void PrinterTarget::DoClear(Colour background) {
  // Paper has no background to clear unless a colour other than white is asked for.
  if (!painter_ || background == draw::RGB(255, 255, 255)) return;
  painter_->fillRect(QRect(0, 0, DeviceWidth(), DeviceHeight()), QColorOf(background));
}

void PrinterTarget::DoLine(Point a, Point b, const Pen& pen) {
  Prepare(&pen);
  Painter().drawLine(a.x, a.y, b.x, b.y);
}

void PrinterTarget::DoRectangle(int left, int top, int right, int bottom, const Pen* outline,
                                const Brush* fill) {
  QPainterPath path;
  // Right and bottom are exclusive: from 10 to 20 the path is 9 wide and its edge lies on 19.
  path.addRect(QRectF(left, top, right - left - 1, bottom - top - 1));
  Shape(path, outline, fill);
}

void PrinterTarget::DoEllipse(int left, int top, int right, int bottom, const Pen* outline,
                              const Brush* fill) {
  QPainterPath path;
  path.addEllipse(QRectF(left, top, right - left - 1, bottom - top - 1));
  Shape(path, outline, fill);
  lastEllipse_ = Box{left, top, right, bottom};
}

void PrinterTarget::DoPolygon(const std::vector<Point>& points, const Pen& pen, const Brush& brush) {
  QPolygonF poly;
  for (const Point& pt : points) poly << QPointF(pt.x, pt.y);
  QPainterPath path;
  // Where the outline crosses itself, areas enclosed twice stay unfilled.
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(poly);
  path.closeSubpath();
  Shape(path, &pen, &brush);
}

void PrinterTarget::DoPixel(Point p, Colour colour, int mode) {
  // A white point only moves the print position on paper.
  if (colour == draw::RGB(255, 255, 255)) return;
  (void)mode;  // paper has no raster operations
  Prepare(nullptr);
  Painter().fillRect(QRect(p.x, p.y, 1, 1), QColorOf(colour));
}

void PrinterTarget::DoText(Point topLeft, std::string_view text, const draw::FontSpec& font,
                           Colour colour, int bkMode, Colour background) {
  QPainter& p = Painter();
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  PaintText(p, topLeft, text, font, colour, bkMode, background);
}

void PrinterTarget::DoFloodFill(Point seed, Colour /*colour*/, int /*type*/, const Brush& brush) {
  // Paper has no pixels to read: the region is the ellipse just drawn
  // around the seed (the hinge circle), filled with the brush.
  if (!lastEllipse_ || brush.style == draw::FillTransparent) return;
  const Box& e = *lastEllipse_;
  // The seed is tested against the ellipse's box, with right and bottom exclusive.
  if (seed.x < e.left || seed.x >= e.right || seed.y < e.top || seed.y >= e.bottom) return;
  QPainterPath path;
  // The same path as in DoEllipse, so the fill meets the outline already drawn.
  path.addEllipse(QRectF(e.left, e.top, e.right - e.left - 1, e.bottom - e.top - 1));
  Shape(path, nullptr, &brush);
}

// Needs no painter, so text can be measured without starting a document.
draw::TextExtent PrinterTarget::MeasureText(const draw::FontSpec& font, std::string_view text) const {
  return MeasureTextWith(font, text);
}

}  // namespace zelk::qt
