#pragma once
// The printer: a drawing target on a QPrinter that writes a PDF file (or a
// real printer). The document starts with the first drawing; NewPage starts
// the next sheet and EndDoc ends the document. Shapes stay vector shapes:
// the XOR pen draws as a copy pen, mask-not-pen becomes a translucent fill
// that gives exactly destination AND NOT brush on white paper and keeps the
// lines below visible, and a flood fill fills the ellipse that encloses its
// seed (paper has no pixels to read).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/draw/DrawTarget.h"

class QImage;
class QPainter;
class QPainterPath;
class QPrinter;

namespace zelk::qt {

class PrinterTarget : public draw::DrawTarget {
 public:
  // A PDF file at the given resolution (600 dpi: 2.4 twips a pixel), A4
  // portrait unless changed before the first drawing.
  explicit PrinterTarget(const std::string& pdfPath, int dpi = 600);
  // A printer the host has set up (a real device chosen in the print dialog,
  // or a PDF file); its resolution gives the twips per pixel.
  explicit PrinterTarget(std::unique_ptr<QPrinter> printer);
  ~PrinterTarget() override;

  QPrinter& Printer() { return *printer_; }
  // Called just before a document starts on the printer (to name its file).
  void SetDocumentStart(std::function<void(QPrinter&)> start) { documentStart_ = std::move(start); }
  // Takes the printer's page layout again (after a change of paper,
  // orientation or margins); only before the document starts.
  void PageLayoutChanged();
  // An image scaled into a rectangle of device pixels (the hard copy).
  void PaintImage(const QImage& image, int left, int top, int width, int height);
  void NewPage();
  // Ends the document; false when it could not be written (the file or the
  // device did not open), so nothing of it reached the paper.
  bool EndDoc();
  bool DocumentStarted() const { return painter_ != nullptr; }
  int PagesPrinted() const { return pages_; }

 protected:
  void DoClear(draw::Colour background) override;
  void DoLine(draw::Point a, draw::Point b, const draw::Pen& pen) override;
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
  QPainter& Painter();
  void UpdateGeometry();
  // Sets the pen (no brush) for lines and outlines.
  void Prepare(const draw::Pen* pen);
  // Fills (solid or hatched) and outlines one shape.
  void Shape(const QPainterPath& path, const draw::Pen* outline, const draw::Brush* fill);

  std::unique_ptr<QPrinter> printer_;
  std::function<void(QPrinter&)> documentStart_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
  struct Box { int left, top, right, bottom; };
  std::optional<Box> lastEllipse_;
  double hatchScale_;
};

}  // namespace zelk::qt
