#pragma once
// The strokes of the member force diagrams: one member-end value and where
// that end lies on the device, a strip of a distribution, the axial arrow
// beside an element and the shear arrows across it. Each is built as a few
// points in the element's local axes, turned for the view and drawn as open
// lines on the device.
#include <cstddef>
#include <cstdint>

#include "model/LocalAxes.h"
#include "platform/draw/DrawTarget.h"

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Value of component `code` at `end` (1 or 2) of element e, times factor,
// and the device position of that end (a wall's: the mean of its edge's two
// corners). Codes: 1 N at i (a truss: N), 12 N at j (a truss: -N), 2/3 Qy,
// 4/5 Qz, 6/7 Mx, 8/9 My, 10/11 Mz at i/j, 21/22 the plotted check ratios; a
// wall has only N, Qy and Mz, a truss only N and the ratios; every other code
// gives 0.
double DiagramValueLookup(const view::Device& dev, int32_t e, int32_t end, int32_t code, double factor,
                          double& x, double& y);

// The strips of one element's distribution drawn one after another. A strip
// runs from the base point a (from end 1) to the base point at b from end 2,
// offsets w1 at its start and w2 at its end (model units, times factor and the
// device's offset factor) along local axis `axis` (1 x, 2 y, 3 z), drawn as
// start base, start offset, end offset, end base; a and b both 0 run from end
// 1 to end 2 whatever L is. The element's axes,
// the view's turn and the device's scaling are taken once for all of them,
// and the strips go to the device one after another, each its own open line
// of four points, at Draw (a long run also on the way); what is not drawn by
// then is dropped. Nothing else may draw on the device between the first Add and
// Draw.
struct TurnTerms;
class StressStrips {
 public:
  StressStrips(const view::Device& dev, int32_t axis, int32_t e, int32_t nodeI, int32_t nodeJ, double L, double xi,
               double yi, double xj, double yj, double factor);
  // The device is kept by reference until Draw: a temporary one would be gone
  // before the strips reach it.
  StressStrips(view::Device&&, int32_t, int32_t, int32_t, int32_t, double, double, double, double, double,
               double) = delete;
  StressStrips(const StressStrips&) = delete;
  StressStrips& operator=(const StressStrips&) = delete;
  // The strip from a (from end 1) to b (from end 2) with offsets w1 and w2.
  void Add(double w1, double w2, double a, double b);
  void Draw();

 private:
  // Add's strip placed and kept for the next Draw.
  void Hold(double w1, double w2, double a, double b);
  const view::Device& dev_;
  int32_t axis_, e_, nodeI_, nodeJ_;
  double L_, xi_, yi_, xj_, yj_, factor_, k_;
  // 0 axes not asked for yet, 1 found, -1 the element has none (no strip).
  int axesState_ = 0;
  model::AxisMatrix m_{};
  const TurnTerms* turn_ = nullptr;
  bool oneByOne_;
  // Room for the strips waiting, not cleared: only the points written are
  // handed on.
  static constexpr std::size_t kHeld = 64;
  std::size_t count_ = 0;
  union Held {
    Held() {}
    draw::Point points[kHeld];
  } held_;
};

// While one lives, each strip of a StressStrips run is handed to the device
// as it is added, as a run of one strip hands it on, so that a
// picture drawn strip by strip can be set beside one drawn in runs.
class StressStripsOneByOne {
 public:
  StressStripsOneByOne();
  ~StressStripsOneByOne();
  StressStripsOneByOne(const StressStripsOneByOne&) = delete;
  StressStripsOneByOne& operator=(const StressStripsOneByOne&) = delete;
};

// The axial arrow of value v (u drawn one length unit long) beside the
// element or piece from projected (X1, Y1) to (X2, Y2), across in local z
// for axis 3, else local y: heads outward for tension (v > 0), inward for
// compression; none for 0.
void AxialArrowDraw(const view::Device& dev, int32_t e, double v, double u, double X1, double Y1, double X2,
                    double Y2, int32_t axis);

// Shear arrows across the element or piece: at 1/6 and 5/6 of its length
// with vs and -ve, or (mode 0 and vs + ve about 0, a constant shear) one
// centre mark of vs.
void ShearArrowDraw(const view::Device& dev, int32_t e, double vs, double ve, double u, double X1, double Y1,
                    double X2, double Y2, int32_t axis, int32_t mode);

}  // namespace zelk::diagrams
