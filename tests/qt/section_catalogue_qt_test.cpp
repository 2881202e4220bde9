// The section catalogue in reference mode as a real window (offscreen), with
// the sections the program ships and two of them ticked, saved as a picture
// for a person to look at.
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/CatalogTables.h"
#include "catalog/forms/FrmZlkSection.h"
#include "mainwindow_qt_support.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class SectionCatalogueQtTest : public testing::DialogPictureTest {
 protected:
  void TearDown() override {
    catalog::DatabaseMode = 0;
    DialogPictureTest::TearDown();
  }
};

TEST_F(SectionCatalogueQtTest, ReferenceModeShowsTheTicks) {
  std::filesystem::copy_file(std::string(ZELK_FIXTURES_DIR) + "/../../data/ZLK_SECTION.DBL",
                             folder_ + "/ZLK_SECTION.DBL");
  catalog::DatabaseMode = 1;
  catalog::SectionDbRead();
  catalog::SectionDbGridFill();
  catalog::FrmZlkSection& d = catalog::frmZLK_SECTION();
  forms::FlexGrid& g = d.msgTable;
  ASSERT_GT(g.Rows(), 3);
  Show(d);
  for (int row : {1, 3}) {
    g.UserMoveTo(row, 1);
    g.Click();
  }
  testing::Settle();
  EXPECT_EQ(g.CellPictureAt(1, 1), forms::GridPictureTicked);
  EXPECT_EQ(g.CellPictureAt(2, 1), forms::GridPictureTickEmpty);
  EXPECT_EQ(g.CellPictureAt(3, 1), forms::GridPictureTicked);
  Save(d, "frmZLK_SECTION_reference.png");
  d.Hide();
}

}  // namespace
}  // namespace zelk
