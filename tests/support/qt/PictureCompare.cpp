/*
 * Compares a rendered picture pixel by pixel with a stored control image and turns the result into
 * a test assertion. PictureDiff does the counting and paints the difference image;
 * PictureMatchesControl loads the control, applies the tolerance and writes files to explain a
 * failure. An environment variable switches the latter to writing the control, in which case
 * nothing is compared.
 */
#include "support/qt/PictureCompare.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace zelk::testing {

namespace {

// Creates the folder when needed, as saving an image does not; one that exists is left as it is.
// The macro must be a string literal, since it is joined to the text at compile time.
std::string OutputPath(const std::string& file) {
  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR "/pictures");
  return std::string(ZELK_TEST_OUTPUT_DIR "/pictures/") + file;
}

// Gives both pictures the same 32-bit layout, which the casts to QRgb rely on, and keeps alpha out
// of the comparison.
QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

}  // namespace

PictureDifference PictureDiff(const QImage& actual, const QImage& control, int channel) {
  PictureDifference d;
  const QImage a = Rgb(actual), c = Rgb(control);
  d.sameSize = a.size() == c.size();
  // Pictures of different size have no matching pixels, so the counts stay 0 and the difference
  // image stays null.
  if (!d.sameSize) return d;
  d.total = static_cast<long>(a.width()) * a.height();
  // The pixels start out uninitialised; the loop below sets every one.
  d.diff = QImage(a.size(), QImage::Format_RGB32);
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pc = reinterpret_cast<const QRgb*>(c.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(d.diff.scanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      // The largest of the three channel differences decides: (10, 20, 30) against (12, 15, 30) is
      // a step of 5, which counts as differing at tolerance 4 but not at 5.
      const int step = std::max({std::abs(qRed(pa[x]) - qRed(pc[x])), std::abs(qGreen(pa[x]) - qGreen(pc[x])),
                                 std::abs(qBlue(pa[x]) - qBlue(pc[x]))});
      // Recorded for tolerated pixels too, so it can show how near the limit they come.
      d.largestChannelStep = std::max(d.largestChannelStep, step);
      if (step > channel) {
        ++d.differing;
        out[x] = qRgb(255, 0, 255);
      } else {
        // The control faded to a quarter, so the differences stand out.
        const int grey = 191 + qGray(pc[x]) / 4;
        out[x] = qRgb(grey, grey, grey);
      }
    }
  }
  return d;
}

::testing::AssertionResult PictureMatchesControl(const QImage& actual, const std::string& name,
                                                 PictureTolerance tolerance) {
  const std::string controlPath = std::string(ZELK_CONTROL_DIR "/") + name + ".png";
  const char* update = std::getenv("ZELK_CONTROL_UPDATE");
  // Any value other than exactly "1" leaves the comparison on.
  if (update && std::string(update) == "1") {
    if (!Rgb(actual).save(QString::fromStdString(controlPath)))
      return ::testing::AssertionFailure() << "could not write the control image " << controlPath;
    return ::testing::AssertionSuccess() << "control image written: " << controlPath;
  }
  const std::string actualPath = OutputPath(name + ".actual.png");
  const QImage control(QString::fromStdString(controlPath));
  // A control that is absent and one that cannot be decoded both load as a null image.
  if (control.isNull()) {
    Rgb(actual).save(QString::fromStdString(actualPath));
    return ::testing::AssertionFailure()
           << "no control image " << controlPath << "; the picture is " << actualPath
           << " (review it, then run with ZELK_CONTROL_UPDATE=1)";
  }
  const PictureDifference d = PictureDiff(actual, control, tolerance.channel);
  if (!d.sameSize) {
    Rgb(actual).save(QString::fromStdString(actualPath));
    return ::testing::AssertionFailure()
           << name << ": the picture is " << actual.width() << " x " << actual.height()
           << ", the control " << control.width() << " x " << control.height() << "; picture: " << actualPath;
  }
  // An empty picture has no pixels to divide by and counts as no difference.
  const double fraction = d.total > 0 ? static_cast<double>(d.differing) / d.total : 0;
  // The limit itself still passes: 50 of 10000 pixels is 0.005 and meets a tolerance of 0.005. No
  // image is saved in that case.
  if (fraction <= tolerance.maxDifferingFraction)
    return ::testing::AssertionSuccess() << name << ": " << d.differing << " pixels differ";
  const std::string diffPath = OutputPath(name + ".diff.png");
  Rgb(actual).save(QString::fromStdString(actualPath));
  d.diff.save(QString::fromStdString(diffPath));
  std::ostringstream text;
  text << name << ": " << d.differing << " of " << d.total << " pixels differ by more than "
       << tolerance.channel << " (" << fraction * 100 << " %, allowed " << tolerance.maxDifferingFraction * 100
       << " %; largest step " << d.largestChannelStep << ")\n  control: " << controlPath
       << "\n  picture: " << actualPath << "\n  difference: " << diffPath;
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace zelk::testing
