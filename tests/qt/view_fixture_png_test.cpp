// The frame fixture drawn by the view onto the raster canvas, compared with
// its reviewed control image; and the tolerance of that comparison shown to
// be tight enough: a picture with one member missing or one class in the
// wrong colour does not pass.
#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <string>

#include "model/ElementId.h"
#include "model/ListAccess.h"
#include "model/ModelLists.h"
#include "qt/RasterTarget.h"
#include "support/ModelFixtures.h"
#include "support/qt/PictureCompare.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "mainwindow_qt_support.h"

namespace zelk::view {
namespace {

using testing::PictureMatchesControl;
using testing::PictureTolerance;

// Anti-aliased label edges may differ by a few levels between font builds;
// 24 differing pixels of 480 000 is far below the shortest member's line.
constexpr PictureTolerance FrameTolerance{64, 0.00005};

void EnsureApp() { zelk::testing::EnsureQApplication(); }

class FramePicture : public ::testing::Test {
 protected:
  qt::RasterTarget canvas{800, 600};

  void SetUp() override {
    EnsureApp();
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas, 800 * 15, 600 * 15);
  }
  void TearDown() override {
    model::ListClear(model::SelectedElementList);
    Canvas = nullptr;
  }

  // Member numbers and section symbols, node numbers, the sloping member 12
  // selected; `alter` changes the state just before the redraw.
  const QImage& Draw(const std::function<void()>& alter = {}) {
    DisplayItems.ShowNodeNumbers = 1;
    ViewItemList = {ItemMemberNumbers, ItemSectionSymbols};
    ViewItem = ItemMemberNumbers;
    model::ListAssign(model::SelectedElementList, {testsupport::FrameFixtureIds::Sloping});
    DisplayRangeMode = RangeCurrentWindow;
    ViewUpdateKind = 1;
    if (alter) alter();
    ViewRedraw();
    return canvas.Image();
  }
};

TEST_F(FramePicture, MatchesTheControlImage) {
  EXPECT_TRUE(PictureMatchesControl(Draw(), "view_frame_fixture", FrameTolerance));
  EXPECT_EQ(canvas.LiveFontCount(), 0);
  EXPECT_EQ(canvas.SelectedFont(), draw::DrawTarget::StockFont);
}

TEST_F(FramePicture, AnAlteredPictureDoesNotMatch) {
  const QImage control(QString::fromUtf8(ZELK_CONTROL_DIR "/view_frame_fixture.png"));
  ASSERT_FALSE(control.isNull());
  struct Case {
    const char* what;
    std::function<void()> alter;
  } cases[] = {
      {"the roof diagonal not drawn",
       [] {
         auto& shown = model::DisplayedElementList;
         const int32_t k = model::ListIndexOf(shown, testsupport::FrameFixtureIds::RoofDiagonal);
         ASSERT_NE(k, 0);
         model::ListRemoveAt(shown, k);
       }},
      {"horizontal members in the colour of vertical ones",
       [] { ColourTable[StyleItem::MemberClass1] = ColourTable[StyleItem::MemberClass2]; }},
      {"the selection not drawn", [] { model::ListClear(model::SelectedElementList); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d = testing::PictureDiff(Draw(c.alter), control, FrameTolerance.channel);
    ASSERT_TRUE(d.sameSize);
    EXPECT_GT(static_cast<double>(d.differing) / d.total, FrameTolerance.maxDifferingFraction)
        << d.differing << " pixels differ";
    ColourTableSet();
  }
}

}  // namespace
}  // namespace zelk::view
