// The frame fixture drawn by the view onto the raster canvas, saved as a
// picture for a person to look at, with a few pixel checks that the model
// landed inside the canvas in its class colours.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>

#include "model/ModelLists.h"
#include "platform/qt/RasterTarget.h"
#include "support/ModelFixtures.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {
namespace {

void EnsureApp() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_qt";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

int PixelsOf(const qt::RasterTarget& t, draw::Colour c) {
  int n = 0;
  for (int y = 0; y < t.DeviceHeight(); ++y)
    for (int x = 0; x < t.DeviceWidth(); ++x) n += t.PixelAt(x, y) == c ? 1 : 0;
  return n;
}

TEST(ViewQt, FrameFixturePicture) {
  EnsureApp();
  qt::RasterTarget canvas(800, 600);
  testsupport::FrameFixtureBuild();
  testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
  DisplayItems.ShowNodeNumbers = 1;
  ViewItemList = {};
  ViewItemList[0] = 2;
  ViewItemList[1] = 2;
  ViewItemList[2] = 3;
  ViewItem = 2;
  model::SelectedElementList[0] = 1;
  model::SelectedElementList[1] = 12;
  DisplayRangeMode = 2;
  ViewUpdateKind = 1;
  ViewRedraw();
  model::SelectedElementList[0] = 0;

  std::filesystem::create_directories(ZELK_TEST_OUTPUT_DIR);
  const std::string path = std::string(ZELK_TEST_OUTPUT_DIR) + "/view_frame_fixture.png";
  ASSERT_TRUE(canvas.Image().save(QString::fromStdString(path)));
  for (int item : {1, 2, 3, 4, 5, 6}) EXPECT_GT(PixelsOf(canvas, ItemColour(item)), 10) << item;
  EXPECT_GT(PixelsOf(canvas, draw::RGB(255, 0, 0)), 20);  // the selection
  EXPECT_EQ(canvas.LiveFontCount(), 0);
  EXPECT_EQ(canvas.SelectedFont(), draw::DrawTarget::StockFont);
  Canvas = nullptr;
}

}  // namespace
}  // namespace zelk::view
