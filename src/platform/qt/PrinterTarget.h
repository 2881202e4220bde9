#pragma once
// The printer: a drawing target on a QPrinter that writes a PDF file (or a
// real printer). The document starts with the first drawing; NewPage starts
// the next sheet and EndDoc ends the document. Shapes stay vector shapes:
// the XOR pen draws as a copy pen, mask-not-pen becomes a multiplied fill in
// the complement of the brush (destination AND colour on white paper), and a
// flood fill fills the ellipse that encloses its seed.
#include <memory>
#include <optional>
#include <string>

#include "platform/draw/DrawTarget.h"

class QPainter;
class QPrinter;

namespace zelk::qt {

class PrinterTarget : public draw::DrawTarget {
 public:
  // A PDF file at the given resolution (600 dpi: 2.4 twips a pixel), A4
  // portrait unless changed before the first drawing.
  explicit PrinterTarget(const std::string& pdfPath, int dpi = 600);
  ~PrinterTarget() override;

  QPrinter& Printer() { return *printer_; }
  // Landscape (true) or portrait; only before the document starts.
  void SetLandscape(bool landscape);
  void NewPage();
  void EndDoc();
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
  // Sets pen and brush for a shape; false when nothing at all is to be drawn.
  void Prepare(const draw::Pen* pen, const draw::Brush* brush);

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
  struct Box { int left, top, right, bottom; };
  std::optional<Box> lastEllipse_;
};

}  // namespace zelk::qt
