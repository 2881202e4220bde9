// A table opened and closed with "データ更新" without an edit leaves the model
// as it was: every numbered row keeps the number it shows, also where the
// numbers run out of order or leave gaps (an end spring stored by position
// would hand a member another spring), so the file a save writes afterwards
// is, byte for byte, the file that was opened.
#include <gtest/gtest.h>

#include <string>

#include "model/PropertyTables.h"
#include "platform/text/Cp932.h"
#include "support/ReaderModel.h"
#include "tables/DataTableFixture.h"

namespace zelk::tables {
namespace {

TEST_F(DataTableTest, EveryTableUneditedKeepsNumbersOutOfOrderAndTheSavedFileByteForByte) {
  const std::string path = std::string(ZELK_FIXTURES_DIR) + "/tables/numbers_out_of_order.dat";
  model::reader_test::EmptyModel();
  model::reader_test::ReadV75(path);
  ASSERT_EQ(model::DataFilePath, path);
  // The file's spring types as it holds them: a member's end code 3 names the
  // first row's spring.
  ASSERT_EQ(model::ModelHeader.EndSpringCount, 2);
  ASSERT_EQ(model::EndSpringTable[1].TypeNo, 3);
  ASSERT_EQ(model::EndSpringTable[2].TypeNo, 2);
  const std::string opened = FileText();
  // The fixture is a file the program saved: the model writes it again as it is.
  ASSERT_EQ(text::Utf8ToCp932(opened), model::reader_test::ReadBytes(path));
  const int32_t kinds[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 24, 101, 110};
  for (const int32_t kind : kinds) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Play(kind, [](FrmDataTable&) {});
    EXPECT_FALSE(frmDataTableLoaded());
    EXPECT_EQ(FileText(), opened);
  }
  EXPECT_EQ(model::EndSpringTable[1].TypeNo, 3);
  EXPECT_EQ(model::EndSpringTable[2].TypeNo, 2);
}

}  // namespace
}  // namespace zelk::tables
