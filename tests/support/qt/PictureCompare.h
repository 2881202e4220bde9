#pragma once
// Pictures compared against reviewed control images.
//
// A control image is a PNG checked in under tests/qt/control, looked at by a
// person before it was committed. A picture matches when the pixels that
// differ from the control by more than `channel` in any of red, green and blue
// are at most `maxDifferingFraction` of all pixels. On a mismatch the picture
// and a difference image (differing pixels in magenta over a faded control)
// are written to the test output folder and their paths are in the message.
//
// To make or renew a control image, run the test with ZELK_CONTROL_UPDATE=1:
// the picture is written into tests/qt/control; review it by eye before
// committing it.
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace zelk::testing {

struct PictureTolerance {
  // Per-channel difference a pixel may have and still count as equal
  // (anti-aliased text edges may vary by a few levels).
  int channel = 0;
  // Share of the picture's pixels that may differ by more than that.
  double maxDifferingFraction = 0;
};

struct PictureDifference {
  bool sameSize = false;
  long differing = 0;  // pixels beyond the channel tolerance
  long total = 0;
  int largestChannelStep = 0;
  QImage diff;  // differing pixels in magenta over the faded control
};

// The pixel-by-pixel difference of two pictures of the same size.
PictureDifference PictureDiff(const QImage& actual, const QImage& control, int channel);

// The picture against tests/qt/control/<name>.png.
::testing::AssertionResult PictureMatchesControl(const QImage& actual, const std::string& name,
                                                 PictureTolerance tolerance);

}  // namespace zelk::testing
