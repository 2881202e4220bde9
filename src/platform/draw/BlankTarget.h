#pragma once
// A drawing target that keeps nothing: the state of a surface without its
// pictures (a printer that does not answer, a benchmark of the drawing's own
// cost). Text is measured by the headless cell metrics.
#include "platform/draw/RecordingTarget.h"

namespace zelk::draw {

class BlankTarget : public DrawTarget {
 public:
  BlankTarget(int deviceWidth, int deviceHeight, double twipsPerPixelX, double twipsPerPixelY)
      : DrawTarget(deviceWidth, deviceHeight, twipsPerPixelX, twipsPerPixelY) {}

 protected:
  void DoClear(Colour) override {}
  void DoLine(Point, Point, const Pen&) override {}
  void DoRectangle(int, int, int, int, const Pen*, const Brush*) override {}
  void DoEllipse(int, int, int, int, const Pen*, const Brush*) override {}
  void DoPolygon(const std::vector<Point>&, const Pen&, const Brush&) override {}
  void DoPixel(Point, Colour, int) override {}
  void DoText(Point, std::string_view, const FontSpec&, Colour, int, Colour) override {}
  void DoFloodFill(Point, Colour, int, const Brush&) override {}
  TextExtent MeasureText(const FontSpec& font, std::string_view text) const override {
    return CellMetrics(font, text);
  }
};

}  // namespace zelk::draw
