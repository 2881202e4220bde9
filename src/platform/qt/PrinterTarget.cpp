/*
 * Draws on a QPrinter that writes a PDF. The document begins lazily: the first call of Painter()
 * opens it, after which the page orientation is fixed until EndDoc, which the destructor also
 * calls. Lines, shapes and pixels pass through Prepare, which sets pen, brush and composition mode
 * for the draw that follows. The bounds of the latest ellipse are kept so that a flood fill has a
 * region to paint, and are dropped at a new page or the document's end.
 */
#include "platform/qt/PrinterTarget.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>

#include "platform/qt/QtDrawText.h"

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
    // An unlisted pen style still draws, as a solid line, while an unlisted brush style fills
    // nothing.
    default: return Qt::SolidLine;
  }
}

Qt::BrushStyle QtBrushStyle(int style) {
  switch (style) {
    case draw::FillSolid: return Qt::SolidPattern;
    case draw::FillHorizontal: return Qt::HorPattern;
    case draw::FillVertical: return Qt::VerPattern;
    case draw::FillUpwardDiagonal: return Qt::BDiagPattern;
    case draw::FillDownwardDiagonal: return Qt::FDiagPattern;
    case draw::FillCross: return Qt::CrossPattern;
    case draw::FillDiagonalCross: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
  }
}

// Mask-not-pen keeps the destination AND NOT colour: on paper that is a
// multiplied fill in the complement colour.
Colour Complement(Colour c) { return ~c & 0xFFFFFF; }

}  // namespace

// The scale is twips per pixel, 1440 to the inch: 300 dpi gives 4.8. The 1 by 1 size lasts only
// until UpdateGeometry reads the page layout.
PrinterTarget::PrinterTarget(const std::string& pdfPath, int dpi)
    : DrawTarget(1, 1, 1440.0 / dpi, 1440.0 / dpi),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(QString::fromStdString(pdfPath));
  printer_->setResolution(dpi);
  printer_->setPageSize(QPageSize(QPageSize::A4));
  printer_->setPageOrientation(QPageLayout::Portrait);
  // Puts the painter's origin at the corner of the printable area, the same area UpdateGeometry
  // measures.
  printer_->setFullPage(false);
  SetBackColor(draw::RGB(255, 255, 255));
  UpdateGeometry();
}

PrinterTarget::~PrinterTarget() { EndDoc(); }

void PrinterTarget::UpdateGeometry() {
  const QRect paint = printer_->pageLayout().paintRectPixels(printer_->resolution());
  SetDeviceSize(paint.width(), paint.height());
}

void PrinterTarget::SetLandscape(bool landscape) {
  // Ignored without notice once the document has begun, as the device size would change under a
  // page in progress.
  if (painter_) return;
  printer_->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  UpdateGeometry();
}

QPainter& PrinterTarget::Painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>();
    painter_->begin(printer_.get());
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // A document begun after EndDoc counts from 1 again; until then PagesPrinted keeps the last
    // total.
    pages_ = 1;
  }
  return *painter_;
}

void PrinterTarget::NewPage() {
  // Opens the document if nothing was drawn yet, so a first call here leaves page 1 empty and
  // makes pages_ 2.
  Painter();
  printer_->newPage();
  lastEllipse_.reset();
  ++pages_;
}

void PrinterTarget::EndDoc() {
  if (!painter_) return;
  painter_->end();
  painter_.reset();
  lastEllipse_.reset();
}

void PrinterTarget::Prepare(const Pen* pen, const Brush* brush) {
  QPainter& p = Painter();
  bool multiply = false;
  if (pen && pen->style != draw::StyleInvisible) {
    const bool mask = pen->mode == draw::ModeMaskNotPen;
    QPen qp(QColorOf(mask ? Complement(pen->colour) : pen->colour));
    qp.setWidth(std::max(1, pen->width));
    // Dashes and dots apply only to pens of width 1 or less; a wider pen is solid whatever its
    // style.
    qp.setStyle(pen->width > 1 ? Qt::SolidLine : QtPenStyle(pen->style));
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
    // A black pen under mask-not-pen leaves the paper unchanged.
    if (mask && Complement(pen->colour) == 0xFFFFFF) qp = QPen(Qt::NoPen);
    p.setPen(qp);
    multiply = multiply || mask;
  } else {
    p.setPen(Qt::NoPen);
  }
  if (brush && brush->style != draw::FillTransparent) {
    const bool mask = brush->mode == draw::ModeMaskNotPen;
    // A mask brush of 0x0000FF is painted as 0xFFFF00 and multiplied: white paper turns 0xFFFF00
    // and a black line stays black.
    p.setBrush(QBrush(QColorOf(mask ? Complement(brush->colour) : brush->colour),
                      QtBrushStyle(brush->style)));
    multiply = multiply || mask;
  } else {
    p.setBrush(Qt::NoBrush);
  }
  // The mode holds for outline and fill together, so a mask on either one multiplies both.
  p.setCompositionMode(multiply ? QPainter::CompositionMode_Multiply
                                : QPainter::CompositionMode_SourceOver);
}

// Before the document starts even a coloured clear draws nothing and does not start it.
void PrinterTarget::DoClear(Colour background) {
  // Paper has no background to clear unless a colour other than white is asked for.
  if (!painter_ || background == draw::RGB(255, 255, 255)) return;
  painter_->fillRect(QRect(0, 0, DeviceWidth(), DeviceHeight()), QColorOf(background));
}

void PrinterTarget::DoLine(Point a, Point b, const Pen& pen) {
  Prepare(&pen, nullptr);
  Painter().drawLine(a.x, a.y, b.x, b.y);
}

void PrinterTarget::DoRectangle(int left, int top, int right, int bottom, const Pen* outline,
                                const Brush* fill) {
  Prepare(outline, fill);
  // Right and bottom are exclusive. A 1-pixel outline reaches one pixel past the QRect, so 10 to
  // 20 gives width 9 and covers pixels 10 to 19.
  Painter().drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void PrinterTarget::DoEllipse(int left, int top, int right, int bottom, const Pen* outline,
                              const Brush* fill) {
  Prepare(outline, fill);
  Painter().drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
  lastEllipse_ = Box{left, top, right, bottom};
}

void PrinterTarget::DoPolygon(const std::vector<Point>& points, const Pen& pen, const Brush& brush) {
  QPolygon poly;
  for (const Point& pt : points) poly << QPoint(pt.x, pt.y);
  Prepare(&pen, &brush);
  Painter().drawPolygon(poly, Qt::OddEvenFill);
}

void PrinterTarget::DoPixel(Point p, Colour colour, int mode) {
  // A white point only moves the print position on paper.
  if (colour == draw::RGB(255, 255, 255)) return;
  (void)mode;  // paper has no raster operations
  // Called for its side effect: it sets the mode back to source-over, which an earlier mask shape
  // may have left at multiply.
  Prepare(nullptr, nullptr);
  Painter().fillRect(QRect(p.x, p.y, 1, 1), QColorOf(colour));
}

void PrinterTarget::DoText(Point topLeft, std::string_view text, const draw::FontSpec& font,
                           Colour colour, int bkMode, Colour background) {
  QPainter& p = Painter();
  // Text bypasses Prepare and so has to reset the mode itself.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  PaintText(p, topLeft, text, font, colour, bkMode, background);
}

void PrinterTarget::DoFloodFill(Point seed, Colour /*colour*/, int /*type*/, const Brush& brush) {
  // Paper has no pixels to read: the region is the ellipse just drawn
  // around the seed (the hinge circle), filled with the brush.
  if (!lastEllipse_ || brush.style == draw::FillTransparent) return;
  const Box& e = *lastEllipse_;
  if (seed.x < e.left || seed.x >= e.right || seed.y < e.top || seed.y >= e.bottom) return;
  // No pen, so only the inside is painted; a solid brush covers whatever was drawn there since the
  // ellipse.
  Prepare(nullptr, &brush);
  Painter().drawEllipse(QRect(e.left, e.top, e.right - e.left - 1, e.bottom - e.top - 1));
}

// Uses no painter, so measuring text does not start the document.
draw::TextExtent PrinterTarget::MeasureText(const draw::FontSpec& font, std::string_view text) const {
  return MeasureTextWith(font, text);
}

}  // namespace zelk::qt
