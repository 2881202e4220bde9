#pragma once
// The canvas the view benchmarks draw on: the screen's raster target when
// the Qt host is built (ZELK_BENCH_RASTER), else a recording target; and the
// redraw that keeps the lists, as every zoom, scroll and edit does.
#include <cstdlib>

#include "platform/draw/RecordingTarget.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

#if ZELK_BENCH_RASTER
#include <QApplication>

#include "qt/RasterTarget.h"
#endif

namespace zelk::bench {

inline draw::DrawTarget& BenchCanvas() {
#if ZELK_BENCH_RASTER
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(argc, argv);
  }
  static qt::RasterTarget canvas(1920, 1080);
#else
  static draw::RecordingTarget canvas(1920, 1080);
#endif
  return canvas;
}

// One label item for the redraw.
inline void Items(view::ViewItemCode item) {
  view::ViewItemList = {item};
  view::ViewItem = item;
}

// Waits until the screen canvas has painted what was drawn on it: a redraw
// counts until its picture can be shown. The benchmarks report real time,
// as the canvas paints on a thread of its own.
inline void CanvasPainted() {
#if ZELK_BENCH_RASTER
  if (auto* raster = dynamic_cast<qt::RasterTarget*>(view::Canvas)) raster->Image();
#endif
}

inline void KeepListsRedraw() {
  view::DisplayRangeMode = view::RangeCurrentWindow;
  view::ViewUpdateKind = 1;
  view::ViewRedraw();
  CanvasPainted();
}

}  // namespace zelk::bench
